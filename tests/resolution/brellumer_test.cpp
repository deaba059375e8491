/*
 * Checks how the Brellumer character reports what happens to it, by comparing the exact sequence
 * of notices it raises. A test sets the character up, empties the log, makes one call and then
 * reads what that call alone produced. Time enters only through the numbers passed to moveTo and
 * update, so movements and effects are stepped by hand. Watched does the recording, and the tests
 * on refused arguments and forbidden values look at the state left behind instead.
 */
#include "resolution/scene/character.h"
#include "resolution/script/errors.h"
#include "scene_fakes.h"
#include "toolkit/utils/network_event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace brellum::resolution {
namespace {

using sprites::BrellumerAnimKeys;
using toolkit::PropertyChangedEvent;

/// The character's notices in order: "property <id>", "done <clip>", "arrived", "fx+", "fx-".
struct Watched {
    Brellumer b{nullptr, BrellumTeam::RED};
    std::vector<std::string> log;
    // Declared last so that it is destroyed first: the listeners are dropped before the log they
    // write to and the character they hang on. They capture this, so a Watched must stay where it
    // was built.
    platform::Listeners listeners;
    Watched() {
        listeners += b.on(PropertyChangedEvent::PROPERTY_CHANGED, [this](platform::Event& e) {
            log.push_back("property " + std::to_string(static_cast<PropertyChangedEvent&>(e).property));
        });
        listeners += b.on(AnimationDoneEvent::ANIMATION_DONE, [this](platform::Event& e) {
            log.push_back("done " + static_cast<AnimationDoneEvent&>(e).animationKey.value());
        });
        listeners += b.on(DestinationReachedEvent::DESTINATION_REACHED,
                          [this](platform::Event&) { log.push_back("arrived"); });
        listeners += b.on(FxChangedEvent::FX_REMOVED, [this](platform::Event&) { log.push_back("fx-"); });
    }
    // Returns the notices gathered since the last call and leaves the log empty, so successive
    // expectations don't see each other's notices.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

// The catalogue's keys are made at start-up in another file: read them once the tests run.
#define IDLE BrellumerAnimKeys::BRELLUMER_STATIC.value()
#define RUN BrellumerAnimKeys::BRELLUMER_RUN.value()
const std::string ANIMATION = "property " + std::to_string(BrellumerProperties::ANIMATION);
const std::string DIRECTION = "property " + std::to_string(BrellumerProperties::DIRECTION);
const std::string POSITION = "property " + std::to_string(BrellumerProperties::POSITION);

TEST(Brellumer, ClipsCountAsDoneWhenReplacedAndReturnToTheDefaultAfterTheirLoops) {
    Watched w;
    // Standing idle with the endless repeat.
    w.b.stop();
    // Throws away whatever stop raised, so the next log starts from a character already idle.
    w.take();
    const auto current = w.b.repeat();
    w.b.setAnimation(w.b.animation(), current);
    EXPECT_EQ(w.take(), std::vector<std::string>{"done " + IDLE}) << "the same clip: done, no change";

    // The direction goes from 0 to 90, so its notice follows the done notice. The clip is the same
    // one, so no animation notice appears.
    w.b.setAnimationAndDirection(w.b.animation(), current, 90);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"done " + IDLE, DIRECTION}));

    w.b.setAnimation(BrellumerAnimKeys::TACLE_OK, std::make_shared<AnimationRepeat>(1));
    EXPECT_EQ(w.take(), (std::vector<std::string>{"done " + IDLE, ANIMATION}));
    // One loop was asked for, so this single end frame finishes the clip. It is reported done
    // twice, once for the loop played and once for being replaced by the idle clip, and only then
    // does the animation change.
    w.b.onAnimationReachesEndFrame();
    const std::string tackle = BrellumerAnimKeys::TACLE_OK.value();
    EXPECT_EQ(w.take(), (std::vector<std::string>{"done " + tackle, "done " + tackle, ANIMATION}));
    EXPECT_EQ(w.b.animation(), BrellumerAnimKeys::BRELLUMER_STATIC);

    w.b.onAnimationReachesEndFrame();
    EXPECT_EQ(w.take(), std::vector<std::string>{"done " + IDLE}) << "the endless idle clip goes on";
}

TEST(Brellumer, RefusesMissingClipsAndNaNDirections) {
    Brellumer b{nullptr, BrellumTeam::BLUE};
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // The two ways of setting a direction word their refusal differently, so each case carries the
    // exact text it must raise.
    const Case cases[] = {
        {[&] { b.setAnimation(BrellumerAnimKeys::TACLE_OK, nullptr); }, "repeat can't be null"},
        {[&] {
             b.setAnimationAndDirection(BrellumerAnimKeys::TACLE_OK, AnimationRepeat::DEFAULT, std::nan(""));
         },
         "direction can't be NaN"},
        {[&] { b.setDirection(std::nan("")); }, "value can't be null"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached only when nothing was thrown. ADD_FAILURE doesn't leave the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A refused call leaves no partial change. The second case passes a valid clip with a bad
    // direction, and the clip must not have been set either.
    EXPECT_EQ(b.direction(), 0);
    EXPECT_EQ(b.animation(), BrellumerAnimKeys::DEFAULT);
}

TEST(Brellumer, AMovementRunsThenArrivesOnItsIdleClip) {
    Watched w;
    w.b.stop();
    w.take();
    w.b.moveTo(0, {300, 0, 0}, 30); // 40 x ceil(300 / 30) = 400 ms
    EXPECT_EQ(w.take(), (std::vector<std::string>{"done " + IDLE, ANIMATION}));
    // Half of the 400 ms has gone, so the character stands at half of the 300 units.
    w.b.update(200, 200);
    EXPECT_EQ(w.b.position(), (Point3{150, 0, 0}));
    w.take();
    // The order matters: the last position comes first, then the arrival, and only then the change
    // from the running clip to the idle one. A listener to the arrival can therefore act before
    // the idle clip is chosen.
    w.b.update(400, 400);
    EXPECT_EQ(w.take(), (std::vector<std::string>{POSITION, "arrived", "done " + RUN, ANIMATION}));
    EXPECT_EQ(w.b.animation(), BrellumerAnimKeys::BRELLUMER_STATIC);
    EXPECT_FALSE(w.b.moving());

    // The character stands at x 300, so the way leads straight along y. The comparison is exact,
    // which a heading left with a rounding remainder would fail.
    w.b.moveTo(400, {300, 300, 0}, 30);
    EXPECT_EQ(w.b.direction(), 90) << "a whole heading stays whole";
}

TEST(Brellumer, AJumpOrAPlacementEndsTheMovementButOneChainedFromTheArrivalIsKept) {
    Watched w;
    // 1000 units at 30 take 34 steps of 40 ms, or 1360 ms, so this movement is still under way
    // when the jump comes at 100.
    w.b.moveTo(0, {1000, 0, 0}, 30);
    w.b.update(100, 100);
    // A duration of zero places the character inside the call, without waiting for an update.
    w.b.moveToDuration(100, {-500, 0, 0}, 0);
    EXPECT_EQ(w.b.position(), (Point3{-500, 0, 0}));
    EXPECT_FALSE(w.b.moving());
    w.b.update(200, 200);
    EXPECT_EQ(w.b.position(), (Point3{-500, 0, 0})) << "the old movement no longer carries it";

    w.b.moveTo(200, {0, 0, 0}, 30);
    w.b.setPosition({50, 50, 0}); // placed for the next turn
    // The movement begun at 200 needs 17 steps, until 880. Had the placement not ended it, this
    // update would pull the character off its new position.
    w.b.update(400, 400);
    EXPECT_EQ(w.b.position(), (Point3{50, 50, 0}));

    w.b.moveToDuration(400, {50, 50, 0}, 300);
    const auto notices = w.take();
    EXPECT_NE(std::find(notices.begin(), notices.end(), "arrived"), notices.end())
        << "a move onto its own cell arrives at once";

    // The next leg begun from the arrival notice keeps running, with no idle clip between.
    auto chain = w.b.on(DestinationReachedEvent::DESTINATION_REACHED, [&](platform::Event&) {
        // The test on the position makes the chain start once: the second arrival, at x 400,
        // begins nothing more.
        if (w.b.position() == Point3{200, 50, 0}) w.b.moveToDuration(700, {400, 50, 0}, 300);
    });
    w.b.moveToDuration(400, {200, 50, 0}, 300);
    w.take();
    // The first leg ends here, at 400 + 300, and the listener starts the second within this same
    // update. Clearing the movement after the notice, not before it, would lose the new leg.
    w.b.update(700, 700);
    EXPECT_TRUE(w.b.moving());
    EXPECT_EQ(w.b.animation(), BrellumerAnimKeys::BRELLUMER_RUN);
    w.b.update(1000, 1000);
    EXPECT_EQ(w.b.position(), (Point3{400, 50, 0}));
}

TEST(Brellumer, StaticClipAndForcedDirection) {
    Watched w;
    w.b.stop();
    w.b.setStatic(BrellumerAnimKeys::STATIC_KO_DOS);
    EXPECT_EQ(w.b.animation(), BrellumerAnimKeys::BRELLUMER_STATIC) << "shows at the next return";
    w.b.moveTo(0, {100, 0, 0}, 50);
    w.b.setStatic(BrellumerAnimKeys::STATIC_AIR);
    EXPECT_EQ(w.b.animation(), BrellumerAnimKeys::BRELLUMER_RUN) << "running: only the idle clip changes";
    // 100 units at 50 take two steps of 40 ms, so the run ends here, on the idle clip set last.
    w.b.update(80, 80);
    EXPECT_EQ(w.b.animation(), BrellumerAnimKeys::STATIC_AIR);

    w.take();
    // NaN never equals itself, so setting it again still counts as a change and raises a second
    // notice.
    w.b.setForcedDirection(std::nan(""));
    w.b.setForcedDirection(std::nan(""));
    const std::string forced = "property " + std::to_string(BrellumerProperties::FORCED_DIRECTION);
    EXPECT_EQ(w.take(), (std::vector<std::string>{forced, forced}));
}

TEST(Brellumer, EffectsEndAtTheirLastFrameInTheStepAfterAllWereStepped) {
    Watched w;
    auto quick = std::make_shared<testing::FakeFrames>();
    quick->endAt = 100;
    auto slow = std::make_shared<testing::FakeFrames>();
    slow->endAt = 500;
    // The test keeps its own reference, so the effect can still be printed after the character has
    // let go of it.
    auto first = std::make_shared<Fx>(Fx{{"fx", "FX_tacle"}, FxSlots::FACE, quick});
    auto second = std::make_shared<Fx>(Fx{{"fx", "FX_ko"}, FxSlots::LEGS_BACK, slow});
    w.b.addFx(first);
    w.b.addFx(second);
    // This brings the quick effect to its end at 100 and leaves the slow one, which ends at 500,
    // in the list.
    w.b.update(100, 100);
    EXPECT_EQ(w.b.fxs(), std::vector<FxPtr>{second});
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "fx-"), 1);
    EXPECT_EQ(first->toString(), "[ name: FX_tacle, slot: 4 ]");
    w.b.removeAllFxs();
    EXPECT_TRUE(w.b.fxs().empty());
}

#undef IDLE
#undef RUN

} // namespace
} // namespace brellum::resolution
