// The video stream over real files made by the encoder: pictures on the scheduler's clock, the end
// notice, seeking back to loop, every way a file can fail, its sound in the real mix, the node, and
// the decoding module mapped only once a file is opened.

#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "support/fresh_process.h"
#include "support/mapped.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace brellum::platform {
namespace {

using testing::mapped;

// Both clips are joined to VIDEO_FIXTURES at compile time, so that macro must be a string literal.
// The tests lean on what the clips hold: TONE is 64 by 36 at 25 pictures a second, lasts about 400
// ms, has sound, and turns from red to blue at 200 ms. MUTE starts red, lasts about as long and
// has no sound.
const std::string TONE = VIDEO_FIXTURES "/tone.mp4";
const std::string MUTE = VIDEO_FIXTURES "/mute.mp4";

// `statuses` and `at` grow together in the status handler, so the same index in both describes one
// report.
struct Heard {
    std::vector<VideoStatus> statuses;
    std::vector<std::int64_t> at; // clock time of each status
    std::vector<VideoMetadata> metadata;
    // Holds the text of the latest status alone, since each report overwrites it.
    std::string detail;
    int count(VideoStatus s) const { return int(std::count(statuses.begin(), statuses.end(), s)); }
};

// Assigning the handlers replaces whatever was set before, so a test that needs its own `onStatus`
// sets it after this call. Both handlers keep references, so `heard` and `clock` must still exist
// whenever the stream reports.
void listen(VideoStream& stream, Heard& heard, const Scheduler& clock) {
    stream.onStatus = [&heard, &clock](VideoStatus s, const std::string& detail) {
        heard.statuses.push_back(s);
        heard.at.push_back(clock.now());
        heard.detail = detail;
    };
    stream.onMetadata = [&heard](const VideoMetadata& m) { heard.metadata.push_back(m); };
}

/// Moves the clock in 10 ms frames, letting the decoder catch up before each, until `done` or the limit.
void run(ManualScheduler& clock, VideoStream& stream, std::int64_t forMs,
         const std::function<bool()>& done = {}, SoundSystem* sound = nullptr) {
    // The limit counts the scheduler's time, not real time, so a long run costs only what the
    // decoding costs.
    const auto end = clock.now() + forMs;
    while (clock.now() < end) {
        // Waiting here makes the outcome independent of how fast the machine decodes: the clock
        // never moves on while a picture is still being made. A failed assertion leaves only this
        // function, and the calling test goes on.
        ASSERT_TRUE(BackgroundWork::waitIdle(5000));
        if (sound) sound->poll();
        stream.update();
        // Returning before the advance leaves the clock at the very moment the condition came
        // true, which callers use as a time stamp.
        if (done && done()) return;
        clock.advance(10);
    }
}

// Takes the centre pixel and drops the top byte, leaving 0xRRGGBB. For a 64 by 36 picture the
// index is 18 * 64 + 32 = 1184. The picture must not be null, and its rows must follow each other
// without padding.
std::uint32_t rgb(const VideoPicture& p) {
    return p.pixels[std::size_t(p.height / 2) * p.width + p.width / 2] & 0xFFFFFF;
}

// Compares channel by channel, because lossy encoding shifts colours a little. A channel of 0xC0
// accepts 0xA8 to 0xD8, while the clip's red and blue halves lie 160 apart in two channels and
// cannot be confused.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) return false;
    return true;
}

// The clock starts at 1000, not 0, so a stream that took the raw clock reading for its own
// position would be a second out.
TEST(VideoStream, PlaysOnTheClockAndReportsItsEndOnce) {
    ManualScheduler clock(1000);
    VideoStream stream(clock, nullptr);
    Heard heard;
    listen(stream, heard, clock);
    stream.play(TONE);
    run(clock, stream, 1000, [&] { return stream.picture() != nullptr; });
    // The first picture's moment, from which the playing time is measured below.
    const auto started = clock.now();
    ASSERT_EQ(heard.metadata.size(), 1u);
    EXPECT_EQ(heard.metadata[0].width, 64);
    EXPECT_EQ(heard.metadata[0].height, 36);
    EXPECT_NEAR(heard.metadata[0].frameRate, 25, 0.01);
    // The tolerance is less than the 40 ms one picture lasts at 25 a second, so a duration wrong
    // by a whole picture fails.
    EXPECT_NEAR(double(heard.metadata[0].durationMs), 400, 30);
    EXPECT_TRUE(heard.metadata[0].hasSound);
    EXPECT_EQ(heard.statuses, std::vector{VideoStatus::STARTED});
    EXPECT_TRUE(near(rgb(*stream.picture()), 0xC02020));

    run(clock, stream, 150);
    EXPECT_TRUE(near(rgb(*stream.picture()), 0xC02020)) << "the blue half comes only at 200 ms";
    run(clock, stream, 100);
    EXPECT_TRUE(near(rgb(*stream.picture()), 0x2040C0));
    // The two runs cover 250 ms, but `run` advances after updating, so the stream's last update
    // came at 240 ms.
    EXPECT_GE(stream.timeMs(), 240);

    // A pause holds the picture and the time, however long it lasts.
    stream.pause();
    const auto held = stream.timeMs();
    // Kept to compare the pointer itself: the pause must hold the same picture object, not merely
    // one of the same colour.
    const auto picture = stream.picture();
    // About 150 ms of the clip remain, so 500 ms would carry it past its end if the pause let time
    // through.
    run(clock, stream, 500);
    EXPECT_EQ(stream.timeMs(), held);
    EXPECT_EQ(stream.picture(), picture);
    EXPECT_EQ(heard.count(VideoStatus::STOPPED_AT_END), 0);
    stream.resume();

    run(clock, stream, 1000, [&] { return heard.count(VideoStatus::STOPPED_AT_END) > 0; });
    ASSERT_EQ(heard.count(VideoStatus::STOPPED_AT_END), 1);
    // The 500 ms spent paused are taken off. An end reported 900 ms after the first picture means
    // 400 ms of playing, and the bounds leave room for the 10 ms frames.
    const auto played = heard.at.back() - started - 500;
    EXPECT_GE(played, 390);
    EXPECT_LE(played, 440);
    EXPECT_FALSE(stream.playing());
    run(clock, stream, 500);
    EXPECT_EQ(heard.count(VideoStatus::STOPPED_AT_END), 1) << "a stopped stream reports nothing more";
    EXPECT_TRUE(near(rgb(*stream.picture()), 0x2040C0)) << "it rests on its last picture";
}

TEST(VideoStream, SeekingToTheStartAtTheEndLoops) {
    ManualScheduler clock;
    VideoStream stream(clock, nullptr);
    Heard heard;
    listen(stream, heard, clock);
    int ends = 0;
    // Replaces the handler `listen` has just set, so `heard` gets no statuses here. The seek is
    // made from inside the report of the end, so the stream must accept one at that point.
    stream.onStatus = [&](VideoStatus s, const std::string&) {
        // `ends` rises only on an end, because && stops at any other status. The first two ends
        // seek back and the third does not, which gives three plays from two seeks.
        if (s == VideoStatus::STOPPED_AT_END && ++ends < 3) stream.seek(0);
    };
    stream.play(MUTE);
    run(clock, stream, 3000, [&] { return ends == 3; });
    EXPECT_EQ(ends, 3);
    // Three plays of about 400 ms make 1200. A pause at each seek would add up and break the
    // tolerance.
    EXPECT_NEAR(double(clock.now()), 1200, 80);
    EXPECT_FALSE(stream.metadata().hasSound);
}

TEST(VideoStream, ANewPlayDropsWhatTheLastOneDecoded) {
    ManualScheduler clock;
    VideoStream stream(clock, nullptr);
    Heard heard;
    listen(stream, heard, clock);
    stream.play(TONE);
    // Far enough to show blue. The next file begins red, so a picture left over from this one
    // would be noticed.
    run(clock, stream, 300);
    ASSERT_TRUE(near(rgb(*stream.picture()), 0x2040C0));
    stream.play(MUTE);
    // Checked before any update: `play` itself must drop the old picture, not the first picture of
    // the new file.
    EXPECT_EQ(stream.picture(), nullptr);
    run(clock, stream, 1000, [&] { return stream.picture() != nullptr; });
    EXPECT_TRUE(near(rgb(*stream.picture()), 0xC02020)) << "the second file starts at its own start";
    EXPECT_EQ(heard.metadata.size(), 2u);

    // Closed, nothing shows or reports, however long the clock runs.
    stream.close();
    // Counted after the close, so only what is reported later can fail the test.
    const auto heardBefore = heard.statuses.size();
    run(clock, stream, 1000);
    EXPECT_EQ(stream.picture(), nullptr);
    EXPECT_EQ(heard.statuses.size(), heardBefore);
}

TEST(VideoStream, EveryFailureIsReportedOnceAndNeverHangs) {
    // The process id keeps test programs running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("video_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before its path is handed out.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    std::ifstream in(TONE, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    std::string scrambled = good;
    // The first third stays as it was. After that every seventh byte changes, since an XOR with a
    // value other than zero always alters it.
    for (std::size_t i = good.size() / 3; i < good.size(); i += 7)
        scrambled[i] = char(scrambled[i] ^ 0x5A);

    // The damaged files list two endings, because a decoder may either give up or play what it can
    // still read.
    struct Case {
        std::string name;
        std::string path;
        std::vector<VideoStatus> ends; // any one of these closes the play
    };
    const std::vector<Case> cases = {
        {"missing file", (dir / "absent.mp4").string(), {VideoStatus::NOT_FOUND}},
        {"a folder", dir.string(), {VideoStatus::NOT_FOUND}},
        {"text", write("text.mp4", "no video in here\n"), {VideoStatus::FAILED}},
        {"empty", write("empty.mp4", ""), {VideoStatus::FAILED}},
        {"sound alone", VIDEO_FIXTURES "/tone.m4a", {VideoStatus::FAILED}},
        {"cut in half",
         write("half.mp4", good.substr(0, good.size() / 2)),
         {VideoStatus::FAILED, VideoStatus::STOPPED_AT_END}},
        {"scrambled", write("scrambled.mp4", scrambled), {VideoStatus::FAILED, VideoStatus::STOPPED_AT_END}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualScheduler clock;
        VideoStream stream(clock, nullptr);
        Heard heard;
        listen(stream, heard, clock);
        stream.play(c.path);
        // No early exit: the full 3000 ms must pass so that a second closing report would be
        // caught.
        run(clock, stream, 3000);
        // STARTED is left out because a damaged file may show something before it fails. What
        // remains must be exactly one report.
        std::vector<VideoStatus> closing;
        for (auto s : heard.statuses)
            if (s != VideoStatus::STARTED) closing.push_back(s);
        ASSERT_EQ(closing.size(), 1u);
        EXPECT_NE(std::find(c.ends.begin(), c.ends.end(), closing[0]), c.ends.end()) << toString(closing[0]);
        if (closing[0] != VideoStatus::STOPPED_AT_END) {
            EXPECT_FALSE(heard.detail.empty());
        }
        EXPECT_FALSE(stream.playing());
        stream.seek(0); // seeking a failed file reports its failure again, and nothing hangs
        run(clock, stream, 100);
    }
    std::filesystem::remove_all(dir);
}

TEST(VideoStream, ItsSoundPlaysInTheMixWhileThePicturesRun) {
    auto sound = SoundSystem::openLoopback(44100);
    ASSERT_TRUE(sound) << "OpenAL's loopback mixer (a package the build installs) did not open";
    ManualScheduler clock;
    VideoStream stream(clock, sound.get());
    Heard heard;
    listen(stream, heard, clock);
    stream.play(TONE);
    // The condition runs after each frame's update, so it also finishes the sound's loading
    // between frames, and it stops once 100 ms of the clip have played.
    run(
        clock, stream, 1000,
        [&] {
            sound->finishLoads();
            return stream.timeMs() >= 100;
        },
        sound.get());
    // The root mean square of a stretch of the mix. Dividing by the number of samples returned
    // makes it independent of the channel count. Each call renders further, so two calls measure
    // different stretches.
    auto energy = [&] {
        double sum = 0;
        auto mix = sound->render(2205);
        for (float v : mix)
            sum += double(v) * v;
        return std::sqrt(sum / double(mix.size()));
    };
    EXPECT_GT(energy(), 0.05) << "the tone is heard while the pictures run";
    stream.pause();
    sound->poll();
    energy(); // the mixer's update already under way when the voice stopped
    EXPECT_LT(energy(), 0.001) << "a pause silences it";
}

TEST(VideoNode, ShowsTheStreamScaledToItsAreaAndClears) {
    ManualScheduler clock;
    auto stage = std::make_shared<Stage>(clock, 200, 100);
    auto video = std::make_shared<Video>(160, 90);
    // The area now covers x from 20 to 180 and y from 0 to 90 on a stage of 200 by 100. The pixels
    // tested below lie just inside two opposite corners, and outside to the left and at the lower
    // right.
    video->x = 20;
    stage->addChild(video);
    auto stream = std::make_shared<VideoStream>(clock, nullptr);
    video->attachStream(stream);
    stream->play(TONE);
    // `run` is not used here because the stage's frames must drive the stream through the node.
    // Stopping at the first picture keeps the red half on show for the checks.
    for (int i = 0; i < 100 && !video->showsPicture(); ++i) {
        ASSERT_TRUE(BackgroundWork::waitIdle(5000));
        stage->frame();
        clock.advance(10);
    }
    ASSERT_TRUE(video->showsPicture());
    auto shot = renderStage(*stage, 200, 100);
    EXPECT_TRUE(near(shot->getPixel32(25, 5), 0xC02020));
    EXPECT_TRUE(near(shot->getPixel32(175, 85), 0xC02020));
    EXPECT_EQ(shot->getPixel32(10, 50) & 0xFFFFFF, 0u) << "nothing outside the area";
    EXPECT_EQ(shot->getPixel32(190, 95) & 0xFFFFFF, 0u);

    // Clearing removes the picture but leaves the stream attached, so the loop below needs no new
    // `attachStream`.
    video->clear();
    EXPECT_FALSE(video->showsPicture());
    EXPECT_EQ(renderStage(*stage, 200, 100)->getPixel32(100, 50) & 0xFFFFFF, 0u);
    for (int i = 0; i < 30 && !video->showsPicture(); ++i) {
        ASSERT_TRUE(BackgroundWork::waitIdle(5000));
        stage->frame();
        clock.advance(10);
    }
    EXPECT_TRUE(video->showsPicture()) << "the next picture shows again";
}

TEST(VideoStream, DestroyedWhileDecodingOrWhileItsSoundLoadsIsClean) {
    ManualScheduler clock;
    auto sound = SoundSystem::openLoopback(44100);
    // Rounds 0 to 2 run without sound and 3 to 5 with it, if the mixer opened. Within each three,
    // the stream goes at once, then after its first updates, then after an explicit close.
    for (int i = 0; i < 6; ++i) {
        auto stream = std::make_unique<VideoStream>(clock, i >= 3 && sound ? sound.get() : nullptr);
        stream->play(TONE);
        if (i % 3 == 0) continue; // gone at once, the worker still opening the file
        ASSERT_TRUE(BackgroundWork::waitIdle(5000));
        stream->update(); // the first picture; its sound track goes to the mixer's decoder
        ASSERT_TRUE(BackgroundWork::waitIdle(5000));
        stream->update();
        if (i % 3 == 2) stream->close();
        stream.reset();
        if (sound) sound->finishLoads(); // a load that finishes for a stream that has gone
    }
    EXPECT_TRUE(BackgroundWork::waitIdle(5000));
}

// Needs a process of its own: once another test has played a file, the module stays mapped and the
// first checks could not hold.
TEST(VideoModule, IsMappedFromTheFirstFileAStreamOpensOn) {
    testing::inFreshProcess([] {
        ASSERT_FALSE(mapped("libavcodec")) << "the program itself links the codec libraries";
        ManualScheduler clock;
        auto stream = std::make_unique<VideoStream>(clock, nullptr);
        Heard heard;
        listen(*stream, heard, clock);
        // Creating a stream and listening to it must not load anything; only `play` does.
        EXPECT_FALSE(mapped("libbrellum_video_codec"));

        stream->play(MUTE);
        run(clock, *stream, 1000, [&] { return stream->picture() != nullptr; });
        ASSERT_EQ(heard.statuses, std::vector{VideoStatus::STARTED}) << heard.detail;
        EXPECT_TRUE(mapped("libbrellum_video_codec"));
        EXPECT_TRUE(mapped("libavcodec"));

        // Kept past the last close (its libraries cannot be closed cleanly), and shared by the next.
        stream.reset();
        EXPECT_TRUE(mapped("libbrellum_video_codec"));
        VideoStream other(clock, nullptr);
        other.play(TONE);
        run(clock, other, 1000, [&] { return other.picture() != nullptr; });
        EXPECT_NE(other.picture(), nullptr);
    });
}

TEST(VideoModule, AModuleThatCannotBeLoadedIsAVideoThatFailsToOpen) {
    testing::inFreshProcess([] {
        ASSERT_FALSE(mapped("libbrellum_video_codec")) << "a module once open stays: run alone";
        const auto dir =
            std::filesystem::temp_directory_path() / ("video_module_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "text.so") << "not a library\n";
        struct Case {
            std::string name;
            std::filesystem::path module;
            // A fragment the failure's detail must contain, so that each cause can be told from
            // the others.
            std::string says;
        };
        const std::vector<Case> cases = {
            {"missing", dir / "absent.so", "absent.so"},
            {"not a library", dir / "text.so", "text.so"},
            {"no entry", VIDEO_TEST_MODULES "/libbrellum_video_codec_without_entry.so",
             "exports no brellum_video_codec"},
            {"another version", VIDEO_TEST_MODULES "/libbrellum_video_codec_stale.so", "another version"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The choice holds for the whole process, so it is made before `play` and set back
            // after the loop.
            useVideoModule(c.module);
            ManualScheduler clock;
            VideoStream stream(clock, nullptr);
            Heard heard;
            listen(stream, heard, clock);
            stream.play(MUTE);
            run(clock, stream, 1000, [&] { return !stream.playing(); });
            // The list must be FAILED alone: no STARTED may come before it.
            EXPECT_EQ(heard.statuses, std::vector{VideoStatus::FAILED});
            EXPECT_NE(heard.detail.find("video decoding module"), std::string::npos) << heard.detail;
            EXPECT_NE(heard.detail.find(c.says), std::string::npos) << heard.detail;
            EXPECT_EQ(stream.picture(), nullptr);
            // A module that was turned down must not stay mapped, even one that got as far as
            // being searched for its entry.
            EXPECT_FALSE(mapped(c.module.filename().string()));
        }
        // The installed module again: the same stream plays.
        useVideoModule({});
        ManualScheduler clock;
        VideoStream stream(clock, nullptr);
        stream.play(MUTE);
        run(clock, stream, 1000, [&] { return stream.picture() != nullptr; });
        EXPECT_NE(stream.picture(), nullptr);
        std::filesystem::remove_all(dir);
    });
}

} // namespace
} // namespace brellum::platform
