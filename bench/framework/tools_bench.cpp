// The framework's JPEG encoder beside the system's JPEG library on the same 1024 by 600 picture,
// the encoder's slices on a stage at 25 frames per second, and 10,000 lines logged to a socket
// target whose log server listens on the loopback interface.

#include "framework/enter_frame.h"
#include "framework/jpeg_encoder.h"
#include "platform/app.h"
#include "platform/display_stage.h"
#include "platform/render.h"
#include "toolkit/logging/targets.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <jpeglib.h>
#include <thread>

using namespace brellum;

namespace {
using Clock = std::chrono::steady_clock;

// Elapsed wall time in fractional milliseconds. The steady clock never goes back, so a difference
// cannot turn negative.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A screen-like picture: gradients, hard-edged panels and fine stripes.
const platform::BitmapData& capture() {
    // Built once, on the first call, and shared by reference afterwards, so drawing the picture
    // happens outside the timed sections and both encoders get identical pixels.
    static const platform::BitmapData image = [] {
        platform::BitmapData out(1024, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 1024; ++x) {
                // Both gradients stay within 0 to 255: x = 1023 gives 1023 / 4 = 255, and y = 599
                // gives 599 * 255 / 599 = 255.
                std::uint32_t r = static_cast<std::uint32_t>(x / 4),
                              g = static_cast<std::uint32_t>(y * 255 / 599);
                // Panels of 96 by 80 pixels take blue 0, 100 or 200. At x = 100, y = 90 the sum is
                // 1 + 1 = 2, so blue is 200.
                std::uint32_t b = ((x / 96 + y / 80) % 3) * 100;
                if (y % 7 == 0 && x > 600) r = g = b = 250;
                out.setPixel32(x, y, 0xFF000000 | r << 16 | g << 8 | b);
            }
        return out;
    }();
    return image;
}

// Shared by both encoders, since sizes and speeds compare only at the same quality setting.
constexpr int QUALITY = 80;
// 128 * 75 = 9600 blocks of 8 by 8 pixels. Both divisions are exact, so this holds only for the
// picture size used in capture().
constexpr double BLOCKS = (1024 / 8) * (600 / 8);

std::size_t encodeWithLibjpeg(const platform::BitmapData& image) {
    // libjpeg is fed packed RGB here, so alpha is dropped. This conversion runs inside the time
    // measured for libjpeg.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width()) * image.height() * 3);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto argb = image.getPixel32(x, y);
            auto* p = &rgb[(static_cast<std::size_t>(y) * image.width() + x) * 3];
            p[0] = (argb >> 16) & 0xFF;
            p[1] = (argb >> 8) & 0xFF;
            p[2] = argb & 0xFF;
        }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be set before jpeg_create_compress, which may already report through
    // it. The standard handler ends the process on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself and updates both
    // variables. The buffer belongs to the caller, and jpeg_destroy_compress does not release it,
    // hence the free below.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset quality and
    // sampling factors, so those changes must come after this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, QUALITY, TRUE);
    for (int c = 0; c < 3; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1; // as ours: no subsampling
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is both the loop's counter and the index
    // of the next row.
    while (info.next_scanline < info.image_height) {
        unsigned char* row = &rgb[static_cast<std::size_t>(info.next_scanline) * image.width() * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::free(out);
    return size;
}

void JpegEncoderBesideLibjpeg(benchmark::State& state) {
    const auto& image = capture();
    framework::AsyncJPGEncoder encoder(QUALITY);
    double ours = 0, theirs = 0;
    std::size_t ourSize = 0, theirSize = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        ourSize = encoder.encodeNow(image).size();
        ours += msSince(start);
        start = Clock::now();
        theirSize = encodeWithLibjpeg(image);
        theirs += msSince(start);
    }
    // The times are sums over all iterations, so dividing by n gives the mean per picture. A mean
    // of 48 ms would report 9600 / 48 = 200 blocks per ms.
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_blocks_per_ms"] = BLOCKS / (ours / n);
    state.counters["libjpeg_blocks_per_ms"] = BLOCKS / (theirs / n);
    // A ratio of speeds, not of times: 20 ms for ours against 10 ms for libjpeg gives 0.5, and
    // above 1 ours is the faster.
    state.counters["ours_over_libjpeg"] = theirs / ours;
    state.counters["ours_kB"] = static_cast<double>(ourSize) / 1000;
    state.counters["libjpeg_kB"] = static_cast<double>(theirSize) / 1000;
}
BENCHMARK(JpegEncoderBesideLibjpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The encoder's slices on a stage at 25 frames per second with the real clock: the longest slice
/// against the budget it was given.
void JpegSlicesAt25Fps(benchmark::State& state) {
    const auto image = std::make_shared<platform::BitmapData>(capture());
    double longestSlice = 0, worstOverBudget = 0, finalBudget = 0;
    int frames = 0;
    for (auto _ : state) {
        platform::ManualScheduler loop;
        auto stage = std::make_shared<platform::Stage>(loop);
        framework::StageShareManager::setStage(stage);
        framework::AsyncJPGEncoder encoder(QUALITY);
        const auto origin = Clock::now();
        // The encoder measures its slices in real time, while the loop's own clock moves only
        // through advance().
        encoder.clock = [origin] { return msSince(origin); };
        bool done = false;
        encoder.encode(image, [&](const std::string&, const std::any&) { done = true; });
        frames = 0;
        auto next = Clock::now();
        while (!done) {
            // Read before the frame runs, because the budget may differ afterwards and the slice
            // has to be judged against the one it started with.
            const int budget = encoder.budget();
            // Frames start 40 ms apart; the rest of each frame is the display's.
            next += std::chrono::milliseconds(40);
            // The deadline moves from the previous deadline, not from now, so delays do not add
            // up. After a 15 ms slice this sleeps about 25 ms; after one longer than 40 ms it
            // returns at once.
            std::this_thread::sleep_until(next);
            const auto start = Clock::now();
            loop.advance(40);
            stage->frame();
            const double slice = msSince(start);
            longestSlice = std::max(longestSlice, slice);
            // Starts at 0, so a run whose slices all keep within budget reports 0 rather than a
            // negative margin. The slice includes the loop's turn and the stage's frame, not the
            // encoder alone.
            worstOverBudget = std::max(worstOverBudget, slice - budget);
            ++frames;
            finalBudget = encoder.budget();
        }
        // The stage was handed over through a static call, so it is withdrawn before the local
        // loop it was built on goes out of scope.
        framework::StageShareManager::setStage(nullptr);
        framework::EnterFrameDispatcher::resetForTests();
    }
    state.counters["frames"] = frames;
    state.counters["longest_slice_ms"] = longestSlice;
    state.counters["worst_ms_over_budget"] = worstOverBudget;
    state.counters["final_budget_ms"] = finalBudget;
}
BENCHMARK(JpegSlicesAt25Fps)->Unit(benchmark::kMillisecond)->Iterations(1);

/// 10,000 lines, 100 a frame, to a socket target; the log server reads on the same loop.
void SocketTargetTenThousandLines(benchmark::State& state) {
    auto& app = platform::Application::instance();
    double longestFrame = 0;
    std::size_t received = 0;
    for (auto _ : state) {
        QTcpServer server;
        // No port is given, so the system picks a free one. The target's port can therefore be
        // read from the server only after this call.
        server.listen(QHostAddress::LocalHost);
        // The sockets are children of the server, which deletes them when it is destroyed; nothing
        // here may delete them.
        std::vector<QTcpSocket*> peers;
        received = 0;
        toolkit::logging::SocketTarget target("bench");
        target.properties.setHost("127.0.0.1");
        target.properties.setPort(server.serverPort());
        const std::string text(80, 'x');
        const toolkit::logging::LogLine line{0, 0, toolkit::logging::Level::WARN, "bench", text};
        for (int frame = 0; frame < 100; ++frame) {
            const auto start = Clock::now();
            for (int i = 0; i < 100; ++i)
                target.print(line);
            // Taken before the loop runs, so a frame's figure covers only its 100 print calls, not
            // the server's reading.
            longestFrame = std::max(longestFrame, msSince(start));
            app.runUntil(
                [&] {
                    while (server.hasPendingConnections())
                        peers.push_back(server.nextPendingConnection());
                    for (auto* peer : peers)
                        received += static_cast<std::size_t>(peer->readAll().size());
                    // Never reports completion, so each frame gives the loop its full time limit
                    // to move data on.
                    return false;
                },
                1);
        }
        app.runUntil(
            [&] {
                for (auto* peer : peers)
                    received += static_cast<std::size_t>(peer->readAll().size());
                // Each line counts as its 80 characters plus 2 bytes, so the wait ends at 820,000
                // bytes or at its time limit.
                return received >= 10000 * (text.size() + 2);
            },
            3000);
    }
    state.counters["longest_frame_ms"] = longestFrame;
    // 82 is the 80 characters plus the same 2 bytes, and has to change together with the length of
    // text.
    state.counters["lines_received"] = static_cast<double>(received) / 82;
    state.counters["within_5_ms"] = longestFrame < 5 ? 1 : 0;
}
BENCHMARK(SocketTargetTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
