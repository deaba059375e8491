/*
 * Checks how a controller turns game time into a frame number, and how a clip made from a library
 * follows that number. The expected values rest on 25 frames a second, 40 ms each, with a started
 * frame counted as reached. A frame of -1 means that nothing is shown yet, and passing the last
 * frame raises an event to which the tests react as "end".
 */
#include "client/assets/art_libs.h"
#include "client/assets/frame_controller.h"
#include "platform/art.h"
#include "platform/display.h"
#include "resolution/script/errors.h"

#include <gtest/gtest.h>

using namespace brellum;
using namespace brellum::client::assets;

namespace {
/// The frame after each game time, or "end" once the last frame was passed.
std::vector<std::string> play(FrameController& c, std::initializer_list<int> times) {
    bool ended = false;
    auto listener = c.on(FrameController::LAST_FRAME_REACHED, [&](platform::Event&) { ended = true; });
    std::vector<std::string> frames;
    for (int t : times) {
        // Cleared before each update, so an entry says "end" only if that very update raised the
        // event.
        ended = false;
        c.update(t, 0);
        frames.push_back(ended ? "end" : std::to_string(c.currentFrame()));
    }
    return frames;
}
} // namespace

TEST(FrameController, CountsFramesFromItsStartTime) {
    FrameController c(1000);
    c.update(1000, 0);
    EXPECT_EQ(c.currentFrame(), -1) << "nothing before totalFrames is set";
    c.setTotalFrames(10);
    // Elapsed time is divided by 40 and rounded up: 1001 is 1 ms in and gives 1, 1400 gives 400 /
    // 40 = 10, and 1401 is past the tenth frame.
    EXPECT_EQ(play(c, {999, 1000, 1001, 1040, 1400, 1401, 1500}),
              (std::vector<std::string>{"-1", "0", "1", "1", "10", "end", "end"}));
    EXPECT_TRUE(c.lastFrameReached());
}

TEST(FrameController, StretchesTheMarkedSectionToTheDuration) {
    FrameController c(0, 2000);
    c.setTotalFrames(30);
    c.setLoop(10, 20);
    // Thirty frames last 1200 ms and the section 400 ms, so 2000 ms leaves room for two extra
    // passes. At 840 the count is 21, less one pass of 10, which shows 11 again.
    EXPECT_EQ(play(c, {400, 440, 800, 840, 1200, 1600, 1640, 2000, 2001}),
              (std::vector<std::string>{"10", "11", "10", "11", "10", "20", "21", "30", "end"}));

    // 2100 ms does not hold a whole number of passes, so another full one is played: 1200 + 3 *
    // 400 = 2400.
    FrameController longer(0, 2100);
    longer.setTotalFrames(30);
    longer.setLoop(10, 20);
    EXPECT_EQ(play(longer, {2400, 2401}), (std::vector<std::string>{"30", "end"}));

    // Without a duration the section is played once.
    FrameController straight(0);
    straight.setTotalFrames(30);
    straight.setLoop(10, 20);
    EXPECT_EQ(play(straight, {1200, 1201}), (std::vector<std::string>{"30", "end"}));
}

TEST(FrameController, RefusesABadSection) {
    FrameController unset(0, 1000);
    EXPECT_THROW(unset.setLoop(1, 2), resolution::IllegalOperationError);
    FrameController c(0, 1000);
    c.setTotalFrames(5);
    try {
        c.setLoop(3, 3);
        FAIL();
    } catch (const resolution::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "beginFrame must be less than endFrame (beginFrame = 3, endFrame = 3");
    }
}

TEST(FrameController, StepsOneFrameAtATimeWithoutSkipping) {
    FrameController c(0, -1, false, false);
    c.setTotalFrames(20);
    // 120 ms would be frame 3 and 280 ms frame 7, but each update moves on by one frame at most.
    EXPECT_EQ(play(c, {120, 280, 280, 280, 280}), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    FrameController real(0, -1, true);
    real.setTotalFrames(20);
    // The second argument counts here: 200 / 40 = 5.
    real.update(0, 200);
    EXPECT_EQ(real.currentFrame(), 5) << "a real-time controller ignores the game time";
}

TEST(SkinId, JoinsClassAndGenderUnlessUnique) {
    EXPECT_EQ(computeSkinId(4, 2, 0), 42);
    EXPECT_EQ(computeSkinId(11, 1, 0), 111);
    EXPECT_EQ(computeSkinId(3, 1, 1001), 1001);
    // Appending the 1 would give 21474836471, which does not fit in an int.
    EXPECT_EQ(computeSkinId(2147483647, 1, 0), 0) << "digits beyond an int name no skin";
}

TEST(ControlledClip, ShowsTheControllersFrameAndRepeatsTheMarkedSection) {
    auto registry = std::make_shared<ArtLibRegistry>();
    auto library = platform::ArtLibrary::load(
        R"({"format":"brellum-art/1","name":"fx","frameRate":25,"symbols":{"Burst":{"frames":30,)"
        R"("labels":[[9,"LoopBegin"],[19,"LoopEnd"]]},"Still":{"base":"Sprite"}}})");
    registry->registerLibrary({"fx.lib", std::make_shared<platform::ArtLibraries>(), library});
    // The total and the section are never set by hand here; they come with the clip and its two
    // labels.
    auto controller = std::make_shared<FrameController>(0, 2000);
    auto controlled = std::make_shared<ControlledClipFromResource>(controller, "Burst", *registry, "fx.lib");
    controller->update(0, 0);
    EXPECT_EQ(controlled->clip()->currentFrame(), 1) << "frame 0 shows the first frame";
    controller->update(840, 0);
    EXPECT_EQ(controlled->clip()->currentFrame(), 11) << "the section repeats";
    // 1640 ms is 41 frames, less two passes of 10.
    controller->update(1640, 0);
    EXPECT_EQ(controlled->clip()->currentFrame(), 21);
    controller->update(2001, 0);
    controller->update(2040, 0);
    EXPECT_EQ(controlled->clip()->currentFrame(), 21) << "detached at the end";

    try {
        (void)std::make_shared<ControlledClipFromResource>(controller, "Missing", *registry, "fx.lib");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to instantiate Missing from fx.lib failed.");
    }
}
