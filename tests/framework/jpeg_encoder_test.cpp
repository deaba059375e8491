/*
 * Tests the JPEG encoder from its tables and file layout up to whole pictures, and checks the
 * result with two decoders that share no code with it. Synthetic pictures are encoded, decoded
 * back to packed RGB and compared by their mean error per channel. The asynchronous tests drive a
 * stage frame by frame while the encoder reads a fake clock, so the number of clock readings shows
 * how much work a slice did. Frame dispatcher, shared stage and overlay are global, so the fixture
 * resets them around each test.
 */
#include "framework/enter_frame.h"
#include "framework/fps.h"
#include "framework/jpeg_encoder.h"
#include "platform/render.h"
#include "support/application.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

using namespace brellum;
using namespace brellum::framework;

namespace {
// Pixels are packed as R, G, B without row padding, so pixel (x, y) starts at (y * width + x) * 3.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

/// An independent decoder: the system's JPEG library.
Decoded decode(const std::string& jpeg) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // jpeg_std_error fills in the handlers, so error_exit can be replaced only after it. The
    // library expects error_exit not to return, and its default ends the process; throwing turns a
    // bad file into a failed test.
    info.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr) { throw std::runtime_error("the JPEG library refused the file"); };
    jpeg_create_decompress(&info);
    Decoded out;
    try {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
        jpeg_read_header(&info, TRUE);
        // Must stand between reading the header, which sets the default output space, and starting
        // the decompression, which uses it.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        out.width = static_cast<int>(info.output_width);
        out.height = static_cast<int>(info.output_height);
        out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
        // jpeg_read_scanlines advances output_scanline, so the row pointer has to be worked out
        // anew on each pass.
        while (info.output_scanline < info.output_height) {
            unsigned char* row =
                out.rgb.data() + static_cast<std::size_t>(info.output_scanline) * out.width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    jpeg_destroy_decompress(&info);
    // libjpeg repairs some damage and goes on with only a warning, so a file that merely decodes
    // is not enough. The counter lives in `errors`, which outlasts the destroyed decompressor.
    if (errors.num_warnings) throw std::runtime_error("the JPEG library warned about the file");
    return out;
}

/// A second independent decoder: the toolkit's image reader.
Decoded decodeWithQt(const std::string& jpeg) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()), static_cast<int>(jpeg.size()),
                            "JPG"))
        throw std::runtime_error("the toolkit's image reader refused the file");
    image = image.convertToFormat(QImage::Format_RGB888);
    Decoded out{image.width(), image.height(), {}};
    // QImage pads its lines to 4 bytes, so rows are copied one at a time: a row 17 pixels wide has
    // 51 bytes of pixels in a line of 52.
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgb.data() + static_cast<std::size_t>(y) * out.width * 3, image.constScanLine(y),
                    static_cast<std::size_t>(out.width) * 3);
    return out;
}

/// Soft gradients with a few hard edges, as a screen capture has.
std::shared_ptr<platform::BitmapData> picture(int width, int height) {
    auto image = std::make_shared<platform::BitmapData>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Dividing by width - 1 brings the last column to exactly 255, and the max avoids
            // dividing by zero for a picture one pixel wide. Blue flips between 60 and 200 every
            // 64 pixels, a multiple of 8, so its hard edges lie on the borders of JPEG's 8 by 8
            // blocks.
            std::uint32_t r = static_cast<std::uint32_t>(255 * x / std::max(1, width - 1));
            std::uint32_t g = static_cast<std::uint32_t>(255 * y / std::max(1, height - 1));
            std::uint32_t b = (x / 64 + y / 64) % 2 ? 200 : 60;
            image->setPixel32(x, y, 0xFF000000 | r << 16 | g << 8 | b);
        }
    return image;
}

/// Mean absolute error per channel against the source.
double meanError(const platform::BitmapData& source, const Decoded& decoded) {
    // The loops follow the decoded size, so callers compare the dimensions first. An empty decoded
    // picture gives 0 / 0, a NaN, which fails the less-than checks.
    double sum = 0;
    for (int y = 0; y < decoded.height; ++y)
        for (int x = 0; x < decoded.width; ++x) {
            const auto argb = source.getPixel32(x, y);
            const auto* p = &decoded.rgb[(static_cast<std::size_t>(y) * decoded.width + x) * 3];
            sum += std::abs(int((argb >> 16) & 0xFF) - p[0]) + std::abs(int((argb >> 8) & 0xFF) - p[1]) +
                   std::abs(int(argb & 0xFF) - p[2]);
        }
    return sum / (3.0 * decoded.width * decoded.height);
}

// Reads a big-endian 16-bit value. The casts matter where char is signed: the bytes 00 84 mean
// 132, but an uncast 84 would extend its sign and give FF84.
std::uint16_t word(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) << 8 |
                                      static_cast<std::uint8_t>(b[at + 1]));
}

/// A stage at 25 frames per second; the encoder's clock moves one millisecond per reading.
struct Slices : ::testing::Test {
    void SetUp() override {
        (void)test::application();
        EnterFrameDispatcher::resetForTests();
        FPS::resetForTests();
        stage = std::make_shared<platform::Stage>(loop);
        StageShareManager::setStage(stage);
    }
    void TearDown() override {
        EnterFrameDispatcher::resetForTests();
        StageShareManager::setStage(nullptr);
        FPS::resetForTests();
    }
    // The readings are set back to zero just before the stage runs, so afterwards they count what
    // this one frame's slice read. The frame time is fixed first because the encoder's clock is
    // built on it.
    void frame(int ms = 40) {
        loop.advance(ms);
        frameTime = loop.now();
        readings = 0;
        stage->frame();
    }
    // The n-th reading in a frame, counted from 0, returns frameTime + n, so one block appears to
    // cost 1 ms. The lambda refers to the fixture, which has to outlive the encoder.
    void ticking(AsyncJPGEncoder& encoder) {
        encoder.clock = [this] { return frameTime + readings++; };
    }
    // Declared before the stage so that it is destroyed after it, as the stage is built on this
    // scheduler.
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage;
    std::int64_t frameTime = 0, readings = 0;
};
} // namespace

TEST(JpegTables, QualityScalesTheAnnexTables) {
    const AsyncJPGEncoder annex(50), finest(100), coarsest(1);
    EXPECT_EQ(annex.quantisationTable(0)[0], 16);
    EXPECT_EQ(annex.quantisationTable(0)[2], 12) << "zig-zag order: natural position 8 comes third";
    EXPECT_EQ(annex.quantisationTable(1)[63], 99);
    // At the finest quality the entries bottom out at 1, since a step of 0 could not divide a
    // coefficient.
    for (int v : finest.quantisationTable(1))
        EXPECT_EQ(v, 1);
    EXPECT_EQ(AsyncJPGEncoder(0).quality(), 1);
    EXPECT_EQ(AsyncJPGEncoder(150).quality(), 100);
    EXPECT_EQ(coarsest.quantisationTable(0)[0], 255) << "raised entries stop at 255";
}

TEST(JpegLayout, HeadersAndScanFollowTheJfifLayout) {
    // Neither 17 nor 9 is a multiple of 8, so the right and bottom blocks are only partly covered
    // by the picture.
    const auto image = picture(17, 9);
    const std::string jpeg = AsyncJPGEncoder(75).encodeNow(*image);
    EXPECT_EQ(word(jpeg, 0), 0xFFD8);
    // The explicit length 18 is needed because the text holds zero bytes: without it the string
    // would end before the 00 of the segment length.
    EXPECT_EQ(jpeg.substr(2, 18),
              std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18));
    EXPECT_EQ(word(jpeg, 20), 0xFFDB);
    // A segment length counts its own two bytes but not the marker: 2 + 2 * (1 + 64) = 132 for two
    // tables of one-byte entries. The offsets below therefore add 2 for the marker.
    EXPECT_EQ(word(jpeg, 22), 132);
    const std::size_t sof = 20 + 2 + 132;
    EXPECT_EQ(word(jpeg, sof), 0xFFC0);
    EXPECT_EQ(word(jpeg, sof + 5), 9) << "height";
    EXPECT_EQ(word(jpeg, sof + 7), 17) << "width";
    const std::size_t dht = sof + 2 + 17;
    EXPECT_EQ(word(jpeg, dht), 0xFFC4);
    // Four Huffman tables in one segment: 2 + 2 * (1 + 16 + 12) for DC and 2 * (1 + 16 + 162) for
    // AC make 418.
    EXPECT_EQ(word(jpeg, dht + 2), 418);
    const std::size_t sos = dht + 2 + 418;
    EXPECT_EQ(word(jpeg, sos), 0xFFDA);
    EXPECT_EQ(word(jpeg, sos + 2), 12);
    EXPECT_EQ(word(jpeg, jpeg.size() - 2), 0xFFD9);
    // Coded data starts after the 2-byte marker and the 12-byte scan header. An FF in it must be
    // followed by a stuffed 00, or a decoder takes it for a marker; the bound leaves out the
    // closing end marker.
    for (std::size_t i = sos + 14; i + 2 < jpeg.size(); ++i)
        if (static_cast<std::uint8_t>(jpeg[i]) == 0xFF) {
            EXPECT_EQ(jpeg[i + 1], 0) << "at " << i;
        }

    const auto decoded = decode(jpeg);
    EXPECT_EQ(decoded.width, 17);
    EXPECT_EQ(decoded.height, 9);
    EXPECT_LT(meanError(*image, decoded), 4.0);
}

TEST(JpegCoding, FlatBlocksAndFullBlocksDecode) {
    // A flat grey block: DC and the end-of-block code alone. A checkerboard at quality 100 keeps
    // coefficient 63, so its block ends without an end-of-block code. Both must decode faithfully.
    const std::vector<std::pair<const char*, std::function<std::uint32_t(int, int)>>> cases{
        {"flat", [](int, int) { return 0xFF808080u; }},
        {"checkerboard", [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; }},
        {"white", [](int, int) { return 0xFFFFFFFFu; }},
    };
    // At 16 by 16 the flat pictures also cover blocks that repeat the DC value before them, a
    // difference of 0. White is the high end: samples shift to 127, so a block's DC value is 8 *
    // 127 = 1016.
    for (const auto& [what, colour] : cases) {
        platform::BitmapData image(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.setPixel32(x, y, colour(x, y));
        const auto decoded = decode(AsyncJPGEncoder(100).encodeNow(image));
        EXPECT_LT(meanError(image, decoded), 3.0) << what;
    }
}

// The error grows as the quality falls, and both decoders read the same picture from the file.
TEST(JpegCoding, BothDecodersReadEachQualityWithinItsExpectedError) {
    (void)test::application();
    const auto image = picture(200, 120);
    const std::vector<std::pair<int, double>> bounds{{10, 12.0}, {50, 5.0}, {80, 3.0}, {100, 1.5}};
    double previous = 0;
    // The list must stay in order of rising quality, because each error is compared with the
    // previous one; 0 marks that there is none yet.
    for (const auto& [quality, bound] : bounds) {
        const std::string jpeg = AsyncJPGEncoder(quality).encodeNow(*image);
        const auto reference = decode(jpeg);
        const auto qt = decodeWithQt(jpeg);
        const double error = meanError(*image, qt);
        EXPECT_LT(error, bound) << "quality " << quality;
        EXPECT_NEAR(error, meanError(*image, reference), 0.5) << "quality " << quality;
        if (previous) {
            EXPECT_LT(error, previous) << "quality " << quality;
        }
        previous = error;
    }
}

TEST_F(Slices, ACaptureIsCodedInSlicesWithinTheBudgetAndDecodes) {
    const auto image = picture(1024, 600);
    AsyncJPGEncoder encoder(80);
    ticking(encoder);
    std::string jpeg;
    std::any given;
    encoder.encode(
        image,
        [&](const std::string& bytes, const std::any& p) {
            jpeg = bytes;
            given = p;
        },
        7);
    EXPECT_TRUE(jpeg.empty()) << "never during encode";
    std::vector<int> budgets;
    int frames = 0;
    // The frame limit ends the test if the encoder never finishes. The budget is read before the
    // frame, as a slice may change it. With a budget of 1 ms a slice may read the clock three
    // times, which is two blocks.
    while (jpeg.empty() && frames < 20000) {
        const int budget = encoder.budget();
        frame();
        // The last slice leaves the loop before the reading check, so only slices that end on
        // their budget are measured.
        ++frames;
        // A slice reads the clock once at its start and once after each block.
        if (!jpeg.empty()) break;
        EXPECT_LE(readings - 2, budget) << "frame " << frames;
        budgets.push_back(encoder.budget());
    }
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(std::any_cast<int>(given), 7);
    EXPECT_EQ(budgets.front(), 8) << "the first gap counts from 0";
    EXPECT_EQ(budgets.back(), 1) << "at 25 frames per second the budget falls to 1 ms";
    EXPECT_FALSE(encoder.encoding());
    EXPECT_EQ(EnterFrameDispatcher::enterFrameListenerCount(), 0u);
    for (const auto& decoded : {decode(jpeg), decodeWithQt(jpeg)}) {
        ASSERT_EQ(decoded.width, 1024);
        ASSERT_EQ(decoded.height, 600);
        EXPECT_LT(meanError(*image, decoded), 3.0);
    }
    ASSERT_TRUE(FPS::getInstance().curve(3)) << "the slices are sampled on curve 3";
}

TEST_F(Slices, EncodingAgainStartsOverAndDropsTheEarlierCallback) {
    AsyncJPGEncoder encoder(50);
    ticking(encoder);
    int first = 0, second = 0;
    // 64 by 64 pixels are 64 blocks at 1 ms each, so the single frame below leaves this picture
    // unfinished when the next encode call replaces it.
    encoder.encode(picture(64, 64), [&](const std::string&, const std::any&) { ++first; });
    frame(10);
    encoder.encode(picture(8, 8), [&](const std::string&, const std::any&) { ++second; });
    EXPECT_EQ(EnterFrameDispatcher::enterFrameListenerCount(), 1u);
    // The 8 by 8 picture is done well before ten frames are over; the remaining ones show that its
    // callback is not called again.
    for (int i = 0; i < 10; ++i)
        frame(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Slices, ASliceEndsWithinItsBudgetOnAClockOfMillisecondFractions) {
    // Each block takes 0.3 ms: a slice ends at most one block past its budget, never a
    // millisecond past it as whole milliseconds would let it.
    AsyncJPGEncoder encoder(50);
    encoder.clock = [this] { return static_cast<double>(frameTime) + 0.3 * static_cast<double>(readings++); };
    encoder.encode(picture(256, 256), [](const std::string&, const std::any&) {});
    for (int i = 0; i < 3 && encoder.encoding(); ++i) {
        const int budget = encoder.budget();
        frame();
        // The first reading marks the start, so readings - 1 blocks were coded. With a budget of 1
        // ms the slice ends after 4 blocks, at 1.2 ms; a clock cut to whole milliseconds would let
        // it run to 7 blocks, at 2.1 ms. The 1e-9 absorbs rounding in the sums.
        const double elapsed = 0.3 * static_cast<double>(readings - 1);
        EXPECT_GT(elapsed, budget) << "frame " << i;
        EXPECT_LE(elapsed, budget + 0.3 + 1e-9) << "frame " << i;
    }
}
