/*
 * Checks the scene model, its ball and its grid, largely through the notices they send. A test
 * subscribes a Journal to the dispatchers of interest, makes its calls and compares the lines with
 * an exact list, so an extra, lost or reordered notice fails. Subscribing late or clearing the
 * journal keeps set-up notices out. Time is passed in as plain numbers, so nothing waits on a real
 * clock.
 */
#include "resolution/scene/scene_model.h"
#include "resolution/script/errors.h"
#include "scene_fakes.h"
#include "toolkit/utils/network_event.h"

#include <gtest/gtest.h>

namespace brellum::resolution {
namespace {

using namespace testing;
using toolkit::PropertyChangedEvent;

// Every notice of a dispatcher, as "type" or "property <id>", in order.
struct Journal {
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    platform::Listeners listeners;
    void watch(platform::EventDispatcher& d, const std::string& who, const std::vector<std::string>& types) {
        for (const auto& type : types)
            listeners += d.on(type, [lines = lines, who](platform::Event& e) {
                const auto* p = e.as<PropertyChangedEvent>();
                // Keeps what follows the last dot. Without a dot, rfind gives npos and npos + 1
                // wraps to 0, which keeps the whole type.
                const std::string shortType = e.type.substr(e.type.rfind('.') + 1);
                // Ids count per owner: 1 is the holder on a ball but visibility on a grid.
                lines->push_back(who + " " + (p ? std::to_string(p->property) : shortType));
            });
    }
};

struct Scene {
    FakeFactory factory;
    BrellumCamera camera;
    BrellumCameraController controller{camera};
    SceneModel model{factory, controller};
    Journal journal;
    std::shared_ptr<FakeBrellumer> add(std::int64_t id) {
        // The unchecked cast holds because FakeFactory makes each character a FakeBrellumer.
        return std::static_pointer_cast<FakeBrellumer>(model.addBrellumer(id, nullptr, BrellumTeam::RED));
    }
};

// Types not listed here go unrecorded, so the comparisons say nothing about them.
const std::vector<std::string> SCENE_NOTICES = {
    BrellumerChangeEvent::BRELLUMER_ADDED,      BrellumerChangeEvent::BRELLUMER_REMOVED,
    OnomatopeiaChangeEvent::ONOMATOPEIA_ADDED,  OnomatopeiaChangeEvent::ONOMATOPEIA_REMOVED,
    VisibilityChangedEvent::VISIBILITY_CHANGED, ColorMatrixFilterEvent::COLOR_ADDED,
    ColorMatrixFilterEvent::COLOR_REMOVED};
const std::vector<std::string> OBJECT_NOTICES = {PropertyChangedEvent::PROPERTY_CHANGED,
                                                 DestinationReachedEvent::DESTINATION_REACHED,
                                                 FxChangedEvent::FX_REMOVED};

TEST(SceneModel, NewSceneHasAHiddenGridAndAFreeBallAtTheOrigin) {
    Scene s;
    EXPECT_TRUE(s.model.visible());
    EXPECT_EQ(s.model.grid().width(), 21);
    EXPECT_EQ(s.model.grid().height(), 32);
    EXPECT_FALSE(s.model.grid().visible());
    EXPECT_EQ(s.model.ball().position(), (Point3{0, 0, 0}));
    EXPECT_FALSE(s.model.ball().isHeld());
}

TEST(SceneModel, AnnouncesCharactersVisibilityAndRemovesEffectsWithTheCharacter) {
    Scene s;
    s.journal.watch(s.model, "scene", SCENE_NOTICES);
    auto a = s.add(7);
    s.journal.watch(*a, "a", OBJECT_NOTICES);
    a->fxs = 2;
    EXPECT_EQ(s.model.getBrellumer(7), a);
    // A new scene is already visible, so this call is silent and only the change to false is
    // announced.
    s.model.setVisible(true);
    s.model.setVisible(false);
    // The effects are removed first, so their two notices come before the character's own removal
    // notice.
    EXPECT_EQ(s.model.removeBrellumer(7), a);
    // Removing an unknown id gives null and no notice, whereas getBrellumer throws.
    EXPECT_EQ(s.model.removeBrellumer(7), nullptr);
    EXPECT_EQ(*s.journal.lines,
              (std::vector<std::string>{"scene BrellumerAdded", "scene VISIBILITY_CHANGED", "a FX_REMOVED",
                                        "a FX_REMOVED", "scene BrellumerRemoved"}));
    try {
        s.model.getBrellumer(7);
        FAIL();
    } catch (const IllegalStateError& e) {
        EXPECT_STREQ(e.what(), "Retrieving unknown brellumer 7");
    }
}

TEST(SceneModel, StepsCharactersAddedBeforeTheStepOnly) {
    // The first character adds a second one from inside its own step.
    struct Adder : FakeBrellumer {
        std::function<void()> during;
        void update(std::int32_t t, std::int32_t r) override {
            FakeBrellumer::update(t, r);
            // Emptied before it runs, so the second character is added in the step at 40 and not
            // again at 80.
            if (during) std::exchange(during, nullptr)();
        }
    };
    struct OneShot : FakeFactory {
        std::shared_ptr<IBrellumer> next;
        std::shared_ptr<IBrellumer> createBrellumer(std::shared_ptr<IBrellumerSprite> sp,
                                                    const BrellumTeam& t) override {
            // Hands out next once, so the Adder becomes character 1; character 2 is then a plain
            // FakeBrellumer, as the cast in during needs.
            return next ? std::exchange(next, nullptr) : FakeFactory::createBrellumer(sp, t);
        }
    } factory;
    BrellumCamera camera;
    BrellumCameraController controller(camera);
    SceneModel model(factory, controller);
    auto adder = std::make_shared<Adder>();
    factory.next = adder;
    model.addBrellumer(1, nullptr, BrellumTeam::RED);
    std::shared_ptr<FakeBrellumer> late;
    adder->during = [&] {
        late = std::static_pointer_cast<FakeBrellumer>(model.addBrellumer(2, nullptr, BrellumTeam::BLUE));
    };
    model.update(40, 40);
    ASSERT_NE(late, nullptr);
    // A new character waits for the next step, unlike an updatable of SceneController, which joins
    // the running pass.
    EXPECT_TRUE(late->steps.empty());
    model.update(80, 80);
    EXPECT_EQ(late->steps, std::vector<std::int32_t>{80});
    EXPECT_EQ(adder->steps, (std::vector<std::int32_t>{40, 80}));
}

TEST(SceneModel, OnomatopoeiaThatEndsRemovesItselfAndTheNextIsStillStepped) {
    Scene s;
    s.journal.watch(s.model, "scene", SCENE_NOTICES);
    // Declared ahead because the callback captures first by reference and reads it when the clip
    // ends, after addOnomatopeia has returned and filled it in.
    std::shared_ptr<Onomatopeia> first, second;
    int doneFirst = 0;
    first = s.model.addOnomatopeia(1, 2, "ono_bam", 0, [&] {
        ++doneFirst;
        s.model.removeOnomatopeia(first);
    });
    second = s.model.addOnomatopeia(3, 4, "ono_pif", 0, nullptr);
    // Both clips end at 100. The first is removed while the model is stepping its onomatopoeias,
    // and the second must not be skipped for it.
    s.model.update(100, 100);
    EXPECT_EQ(doneFirst, 1);
    EXPECT_TRUE(std::static_pointer_cast<FakeFrames>(second->frameController)->reached);
    // A clip still being stepped would report its end again here, so doneFirst staying at 1 shows
    // the first is gone. The second has no callback to remove it and stays listed.
    s.model.update(200, 200);
    EXPECT_EQ(doneFirst, 1);
    EXPECT_EQ(s.model.onomatopeias(), std::vector<std::shared_ptr<Onomatopeia>>{second});
}

TEST(SceneModel, GreyEffectLeavesChosenCharactersInColour) {
    Scene s;
    auto a = s.add(1), b = s.add(2), c = s.add(3);
    s.journal.watch(s.model, "scene", SCENE_NOTICES);
    s.model.addColorFX(a);
    const auto firstGrey = c->filter;
    ASSERT_NE(firstGrey, nullptr);
    EXPECT_EQ(*firstGrey, SceneModel::GREY);
    // Choices add up: b returns to colour and a keeps its own.
    s.model.addColorFX(b);
    EXPECT_EQ(a->filter, nullptr);
    EXPECT_EQ(b->filter, nullptr);
    EXPECT_EQ(c->filter, firstGrey) << "keeps the filter of the first call";
    EXPECT_NE(s.model.ball().colorFilter(), firstGrey);
    s.model.removeColorFX();
    // A removal with nothing left to remove is still announced.
    s.model.removeColorFX();
    EXPECT_EQ(c->filter, nullptr);
    EXPECT_EQ(*s.journal.lines, (std::vector<std::string>{"scene COLOR_ADDED", "scene COLOR_ADDED",
                                                          "scene COLOR_REMOVED", "scene COLOR_REMOVED"}));
}

TEST(Ball, HolderChangesAreAnnouncedByBothCharactersThenTheBall) {
    Scene s;
    auto a = s.add(1), b = s.add(2);
    Ball& ball = static_cast<Ball&>(s.model.ball());
    s.journal.watch(*a, "a", OBJECT_NOTICES);
    s.journal.watch(*b, "b", OBJECT_NOTICES);
    s.journal.watch(ball, "ball", OBJECT_NOTICES);
    ball.setHolder(a);
    s.journal.lines->clear();
    // The old holder gives up the ball before the new one gets it, and the ball reports last, when
    // both characters are up to date. Setting b again is silent.
    ball.setHolder(b);
    ball.setHolder(b);
    EXPECT_EQ(*s.journal.lines, (std::vector<std::string>{"a 1", "b 1", "ball 1"}));
    b->at = {100, 200, 0};
    // A held ball takes its position from the holder, with no update needed.
    EXPECT_EQ(ball.position(), (Point3{100, 200, 0}));
    s.journal.lines->clear();
    ball.update(40);
    // The holder has not moved since 40, so this update adds no second notice.
    ball.update(80);
    EXPECT_EQ(*s.journal.lines, (std::vector<std::string>{"ball 2"}));
    ball.setHolder(nullptr);
    // The released ball keeps the holder's x and y but sits at height 160.
    EXPECT_EQ(ball.position(), (Point3{100, 200, 160}));
}

TEST(Ball, FlightArrivesOnItsPlannedTime) {
    Ball ball(ArtLibSprite::BRELLBALL, ArtLibSprite::BRELLBALL_SHADOW);
    int arrivals = 0;
    auto l = ball.on(DestinationReachedEvent::DESTINATION_REACHED, [&](platform::Event&) { ++arrivals; });
    // At velocity 110 this flight takes 440 ms, so it lands at 1000 + 440 = 1440 and is still
    // under way at 1439.
    ball.moveTo(1000, {1200, 0, 0}, 110, 10);
    ball.update(1439);
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(ball.flying());
    ball.update(1440);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(ball.position(), (Point3{1200, 0, 0}));
    EXPECT_FALSE(ball.flying());
}

TEST(Ball, FlightsOfNoDistanceOrNoDurationArriveAtOnceAndEndTheFlightInProgress) {
    struct Case {
        const char* what;
        std::function<void(Ball&)> call;
        std::optional<Point3> landsOn; // none: stays where the flight had brought it
        int arrivals;
    };
    const std::vector<Case> cases = {
        {"onto itself at a velocity", [](Ball& b) { b.moveTo(100, b.position(), 110, 10); }, std::nullopt, 1},
        {"onto itself over a duration", [](Ball& b) { b.moveToDuration(100, b.position(), 500, 10); },
         std::nullopt, 1},
        {"a jump",
         [](Ball& b) {
             b.moveToDuration(100, {50, 60, 0}, 0, 10);
         },
         Point3{50, 60, 0}, 1},
        {"a reset", [](Ball& b) { b.reset(); }, Point3{0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        Ball ball(ArtLibSprite::BRELLBALL, ArtLibSprite::BRELLBALL_SHADOW);
        // This flight is due at 1000 and is interrupted at 100, so each case starts with a flight
        // in progress.
        ball.moveToDuration(0, {1000, 0, 0}, 1000, 10);
        ball.update(100);
        const Point3 midFlight = ball.position();
        int arrivals = 0;
        auto l = ball.on(DestinationReachedEvent::DESTINATION_REACHED, [&](platform::Event&) { ++arrivals; });
        c.call(ball);
        EXPECT_FALSE(ball.flying()) << c.what;
        EXPECT_EQ(ball.position(), c.landsOn.value_or(midFlight)) << c.what;
        // The old flight would still be under way at 900, so a leftover of it would show as a
        // changed position.
        ball.update(900);
        EXPECT_EQ(ball.position(), c.landsOn.value_or(midFlight))
            << c.what << ": the old flight no longer moves it";
        // Covers the call and the later update: a new flight announces its own arrival once, the
        // interrupted one stays silent, and a reset announces nothing.
        EXPECT_EQ(arrivals, c.arrivals) << c.what;
    }
}

TEST(Ball, AFlightStartedFromTheArrivalNoticeIsKept) {
    Ball ball(ArtLibSprite::BRELLBALL, ArtLibSprite::BRELLBALL_SHADOW);
    bool chained = false;
    auto l = ball.on(DestinationReachedEvent::DESTINATION_REACHED, [&](platform::Event&) {
        // exchange returns the old value, so the first arrival starts the flight back and the one
        // at 800 does nothing.
        if (std::exchange(chained, true)) return;
        ball.moveToDuration(400, {0, 0, 0}, 400, 10);
    });
    ball.moveToDuration(0, {800, 0, 0}, 400, 10);
    ball.update(400);
    // The ball must finish with the old flight before it sends the notice; clearing it afterwards
    // would wipe out the flight just started.
    EXPECT_TRUE(ball.flying());
    ball.update(800);
    EXPECT_EQ(ball.position(), (Point3{0, 0, 0}));
}

TEST(Grid, AnnouncesRealChangesOnly) {
    Grid grid(21, 32, false);
    Journal j;
    j.watch(grid, "grid", OBJECT_NOTICES);
    grid.setWidth(21);
    grid.setWidth(30);
    grid.setHeight(40);
    grid.setVisible(false);
    grid.setVisible(true);
    // Width and height share id 2 and visibility is 1. The calls that repeat 21 and false send
    // nothing.
    EXPECT_EQ(*j.lines, (std::vector<std::string>{"grid 2", "grid 2", "grid 1"}));
}

} // namespace
} // namespace brellum::resolution
