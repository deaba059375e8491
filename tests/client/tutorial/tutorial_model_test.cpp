// The sequencer over a list of small screens: how each advance type moves on, the checkpoints and
// the return to them after wrong orders, the interaction modes, and a tutorial closed or torn down
// while a return waits.

#include "audio/interface_sounds.h"
#include "client/config/brellum_config.h"
#include "client/match/model/match_model.h"
#include "client/tutorial/model/tutorial_model.h"
#include "client/tutorial/tutorial_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace brellum::client::tutorial {
namespace {

using A = TutorialAdvanceType;
using M = UserInteractionMode;

/// A screen whose check and medium the test decides: a stand-in for the strategic and scene kinds.
class TestScreen : public BaseTutorialScreen {
public:
    TestScreen(TutorialScreenFields fields, bool immediate, const bool& ordersRight, std::string name)
        : BaseTutorialScreen(std::move(fields))
        , _immediate(immediate)
        , _ordersRight(ordersRight)
        , _name(std::move(name)) {}
    bool canAdvanceImmediately() const override { return _immediate; }
    // The screen's name is part of the event type, so add can listen for this one screen and note
    // the moment it is shown.
    std::unique_ptr<AbstractTutorialEvent> getInitEvent() const override {
        return std::make_unique<SpeechTutorialEvent>(
            platform::EventType<SpeechTutorialEvent>("init:" + _name), speech(), sounds());
    }
    ScreenValidationResult validate() const override {
        // A refusal carries two messages, which is why the tests with wrong orders expect
        // "errors:2".
        return _ordersRight ? ScreenValidationResult::valid()
                            : ScreenValidationResult::refused({_name + ": wrong cell", _name + ": no pass"});
    }

private:
    bool _immediate;
    // Held by reference: a test flips the flag after the screen is built, and the next validate
    // sees the new value.
    const bool& _ordersRight;
    std::string _name;
};

class TestBuilder : public ITutorialScreenBuilder {
public:
    explicit TestBuilder(std::function<std::shared_ptr<ITutorialScreen>()> make)
        : _make(std::move(make)) {}
    ITutorialScreenBuilder& playSound(std::string, std::string, audio::LoopsData) override { return *this; }
    ITutorialScreenBuilder& stopSounds(std::string) override { return *this; }
    std::shared_ptr<ITutorialScreen> buildScreen() override {
        ++built;
        return _make();
    }
    // Counts the calls to buildScreen, so a test can tell a screen built anew from one that is
    // merely shown again.
    int built = 0;

private:
    std::function<std::shared_ptr<ITutorialScreen>()> _make;
};

struct TutorialModelTest : TutorialMatchFixture {
    std::vector<std::string> heard; // what the model raised, in order
    std::vector<std::string> sounds;
    std::vector<std::string> progress; // "shown/count" as each screen starts
    platform::Listeners listeners;
    bool ordersRight = true;
    std::vector<std::shared_ptr<TestBuilder>> builders;
    // Kept apart from listeners because restart drops only these. Names start again at "0" for
    // each tutorial, so a leftover listener would note the same screen twice.
    platform::Listeners screenListeners;

    /// A new tutorial with no screen yet.
    void restart() {
        builders.clear();
        screenListeners.clear();
        // The new model is made before the assignment destroys the old one, so for a moment both
        // exist on the same dispatchers. After a test has reset the model, there is no old one to
        // destroy.
        model = makeModel();
        ordersRight = true;
    }

    // Listens on two dispatchers: the context's for what the model says about its screens, and the
    // modules' for sounds. Sounds have a list of their own, so the checks on the order in heard
    // need not mention them.
    TutorialModelTest() {
        // The returned listener copies the text, since the parameter is gone by the time an event
        // arrives.
        auto note = [this](std::string what) {
            return [this, what](platform::Event&) { heard.push_back(what); };
        };
        listeners += context.dispatcher.on(TutorialModel::EVT_TUTORIAL_END, note("end"));
        listeners += context.dispatcher.on(ScreenValidationErrorEvent::EVENT, [this](platform::Event& e) {
            heard.push_back("errors:" +
                            std::to_string(e.as<ScreenValidationErrorEvent>()->errorMessages.size()));
        });
        listeners += context.dispatcher.on(DisplayNextScreenButtonEvent::EVENT, [this](platform::Event& e) {
            heard.push_back(e.as<DisplayNextScreenButtonEvent>()->nextButtonIsGong ? "gong" : "arrow");
        });
        listeners += context.dispatcher.on(UserInteractionModeChanged::EVENT, [this](platform::Event& e) {
            // The mode is noted as its number. In the expectations below 1 is ALL, 2 is NONE and 3
            // is DISABLE_DIRECTION_ARROWS.
            heard.push_back(
                "mode:" + std::to_string(unsigned(e.as<UserInteractionModeChanged>()->userInteractionMode)));
        });
        listeners += context.dispatcher.on(TutorialProgressEvent::EVENT, [this](platform::Event& e) {
            const auto& p = *e.as<TutorialProgressEvent>();
            progress.push_back(std::to_string(p.shown) + "/" + std::to_string(p.count));
        });
        listeners += modules.on(audio::InterfaceSoundEvent::PLAY_SOUND, [this](platform::Event& e) {
            sounds.push_back(e.as<audio::InterfaceSoundEvent>()->id);
        });
    }

    /// Adds a screen named by its position; its init event is heard as "init:N".
    void add(A advance, bool immediate, M mode = M::NO_CHANGE, bool checkPoint = false, bool gong = false) {
        // Taken before the builder is added, so the first screen is "0" and a name equals the
        // index the model reports for that screen.
        const std::string name = std::to_string(builders.size());
        screenListeners +=
            context.dispatcher.on("init:" + name, [this, name](platform::Event&) { heard.push_back(name); });
        auto speech = std::make_shared<const SpeechData>(SpeechData{true, nullptr, "", gong});
        TutorialScreenFields fields{mode, advance, checkPoint, speech, {}};
        // The lambda copies fields, immediate and name, which end with this call. ordersRight is
        // reached through this instead, so every TestScreen binds to the fixture's own flag and
        // not to a copy that a test could no longer change.
        builders.push_back(std::make_shared<TestBuilder>(
            [=, this] { return std::make_shared<TestScreen>(fields, immediate, ordersRight, name); }));
    }
    // The model gets a list of its own, but the builders in it are shared with the fixture, so
    // their built counts can be read after the run.
    void run() { model->run({builders.begin(), builders.end()}); }
    // Empties the list as it hands it over, so each expectation sees only what was raised since
    // the last take.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

using Heard = std::vector<std::string>;

// Screens 0 and 1 are automatic and may advance at once, so the single call to run passes through
// both. It stops at screen 2, which waits for the user and therefore shows the arrow.
TEST_F(TutorialModelTest, AutomaticScreensPassInOneGoAndTheLastOneEndsTheTutorial) {
    add(A::AUTOMATIC, true);
    add(A::AUTOMATIC, true);
    add(A::USER, true);
    run();
    EXPECT_EQ(take(), (Heard{"0", "1", "2", "arrow"}));
    EXPECT_EQ(progress, (std::vector<std::string>{"1/3", "2/3", "3/3"})) << "each screen, before its own";
    model->userAdvance();
    EXPECT_EQ(take(), Heard{"end"});
    // One sound for three screens: the two automatic moves make none, only the click does.
    EXPECT_EQ(sounds,
              std::vector<std::string>{audio::InterfaceSoundEvents::TUTORIAL_NEXTARROWBUTTON_CLICKED});
    model->automaticAdvance(); // a medium that ends after the tutorial did
    model->userAdvance();
    EXPECT_TRUE(take().empty());
}

TEST_F(TutorialModelTest, EachAdvanceTypeMovesOnAsItsTableSays) {
    struct Case {
        A advance;
        bool immediate;
        Heard shown, mediumEnds, clicked; // what follows each, from a fresh tutorial
    };
    const Heard next{"1"}, button{"arrow"}, none{};
    // Each row gives what is heard on showing the screen, then when its medium ends, then on a
    // click. For USER the end of the medium only brings the button, and it does so even when the
    // arrow is already there: {"0", "arrow"} is followed by a second "arrow". FORCABLE moves on
    // either way, and AUTOMATIC refuses the click with an exception.
    const std::vector<Case> cases = {
        {A::AUTOMATIC, false, {"0"}, next, {"refused"}}, {A::USER, true, {"0", "arrow"}, button, next},
        {A::USER, false, {"0"}, button, next},           {A::FORCABLE, true, {"0", "arrow"}, next, next},
        {A::FORCABLE, false, {"0"}, next, next},
    };
    for (const auto& c : cases) {
        // Each row runs twice from a new tutorial, because the end of the medium may already have
        // moved the first one on to the next screen.
        for (bool click : {false, true}) {
            SCOPED_TRACE(std::to_string(unsigned(c.advance)) + (c.immediate ? " immediate" : " waits") +
                         (click ? " clicked" : " ends"));
            restart();
            add(c.advance, c.immediate);
            // The second screen waits, so it raises no button of its own. That is why moving on
            // reads as just "1".
            add(A::USER, false);
            run();
            EXPECT_EQ(take(), c.shown);
            if (click) {
                try {
                    model->userAdvance();
                } catch (const IllegalStateError& e) {
                    // The refusal becomes an entry in heard, so it can be compared with the table
                    // like any other outcome.
                    EXPECT_STREQ(e.what(), "The screen end type must be USER or FORCABLE");
                    heard.push_back("refused");
                }
                EXPECT_EQ(take(), c.clicked);
            } else {
                model->automaticAdvance();
                EXPECT_EQ(take(), c.mediumEnds);
            }
        }
    }
}

TEST_F(TutorialModelTest, WrongOrdersGoBackToTheLastCheckpointOnce3000MsAfterTheLastClick) {
    add(A::USER, true, M::ALL, true);  // 0: an earlier checkpoint
    add(A::USER, true, M::ALL, true);  // 1: the later checkpoint
    add(A::USER, true, M::NO_CHANGE);  // 2: a speech between
    add(A::USER, true, M::ALL, false); // 3: expects orders
    run();
    model->userAdvance();
    model->userAdvance();
    model->userAdvance();
    take();
    ordersRight = false;
    model->userAdvance();
    // Interaction is switched off before the errors are raised, so the player cannot change the
    // orders while the return is pending.
    EXPECT_EQ(take(), (Heard{"mode:2", "errors:2"}));
    EXPECT_EQ(model->interactionMode(), M::NONE);
    clock.advance(2000);
    model->userAdvance(); // again within the delay: the delay starts afresh
    // No second "mode:2": the mode is NONE already, and only a change is announced.
    EXPECT_EQ(take(), Heard{"errors:2"});
    // The first delay would have run out 1000 ms into this step. Silence up to 2999 ms shows that
    // the second click replaced it instead of adding another timer.
    clock.advance(2999);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(*model->currentIndex(), 3u);
    clock.advance(1);
    // The checkpoint's own mode, ALL, is restored before the screen is shown. Its index is 1,
    // hence "2/4" in the progress.
    EXPECT_EQ(take(), (Heard{"mode:1", "1", "arrow"})) << "back to the later checkpoint, once";
    EXPECT_EQ(progress.back(), "2/4") << "the progress goes back with it";
    clock.advance(10000);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(),
                         audio::InterfaceSoundEvents::TUTORIAL_NEXTWRONGBUTTON_CLICKED),
              2);

    // From the checkpoint every screen is shown again, each built anew.
    ordersRight = true;
    // The two clicks lead from screen 1 to 2 and from 2 to 3. Screen 3 was built once on the way
    // to the error and once now, which makes 2.
    model->userAdvance();
    model->userAdvance();
    EXPECT_EQ(take(), (Heard{"2", "arrow", "3", "arrow"}));
    EXPECT_EQ(builders[3]->built, 2);
}

TEST_F(TutorialModelTest, AnErrorWithoutACheckpointRaisesFromTheTimer) {
    std::exception_ptr caught;
    // The return runs inside the clock's callback, so its exception cannot come out of
    // userAdvance. The handler keeps it so that its type can be checked after the delay.
    clock.setUncaughtHandler([&](std::exception_ptr e) { caught = e; });
    add(A::USER, true, M::ALL);
    add(A::USER, true);
    run();
    ordersRight = false;
    model->userAdvance();
    clock.advance(TutorialModel::ERROR_DELAY);
    ASSERT_TRUE(caught);
    EXPECT_THROW(std::rethrow_exception(caught), IllegalStateError);
}

TEST_F(TutorialModelTest, APendingReturnNeverReachesAClosedOrTornDownTutorial) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "torn down" : "closed");
        restart();
        add(A::USER, true, M::ALL, true);
        add(A::USER, true);
        run();
        ordersRight = false;
        model->userAdvance();
        take();
        // Without a return really pending, the silence checked below would prove nothing.
        ASSERT_TRUE(model->returnPending());
        if (destroy)
            model.reset();
        else
            model->terminate();
        clock.advance(5000);
        // Closing announces the end once, while destroying the model says nothing. The 5000 ms
        // step runs past the delay in both cases, so a timer still alive would show here.
        EXPECT_EQ(take(), destroy ? Heard{} : Heard{"end"});
        EXPECT_EQ(builders[0]->built, 1) << "the checkpoint is not shown again";
    }
}

TEST_F(TutorialModelTest, AFieldOrSceneScreenWaitsForTheMatchViewsAndIsShownOnceTheyAreIn) {
    int waits = 0;
    // The callback is how the model tells that a screen has to wait for the match views; the count
    // shows that it asks once and not again on each click.
    model->holdMatchScreens([&] { ++waits; });
    add(A::USER, true); // a video or a speech: shown while the match's art loads
    const auto speech = std::make_shared<const SpeechData>();
    // The scene screen is given no script: only its event is of interest here, and the listener
    // below does not read the script.
    builders.push_back(std::make_shared<TestBuilder>([speech] {
        return std::make_shared<TutorialScriptScreen>(
            TutorialScreenFields{M::NONE, A::AUTOMATIC, false, speech, {}}, nullptr);
    }));
    screenListeners += context.dispatcher.on(TutorialScriptScreen::EXECUTE,
                                             [this](platform::Event&) { heard.push_back("scene"); });
    add(A::USER, true);
    run();
    EXPECT_EQ(take(), (Heard{"0", "arrow"}));
    model->userAdvance();
    // Not even the change of mode is announced yet. Mode and scene come together at
    // matchViewsReady, as "mode:2" and "scene".
    EXPECT_EQ(take(), Heard{}) << "the scene waits";
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(model->waitingForMatchViews());
    // Clicks and ends of media while it waits skip nothing.
    model->userAdvance();
    model->automaticAdvance();
    EXPECT_EQ(take(), Heard{});
    model->matchViewsReady();
    EXPECT_EQ(take(), (Heard{"mode:2", "scene"}));
    EXPECT_EQ(*model->currentIndex(), 1u);
    EXPECT_EQ(builders[1]->built, 1) << "the waiting screen is the one shown: a scene writes its tree once";
    model->automaticAdvance();
    EXPECT_EQ(take(), (Heard{"2", "arrow"}));
    EXPECT_EQ(waits, 1) << "once in, nothing waits";
}

TEST_F(TutorialModelTest, TheInteractionModeChangesOnlyOnARealChange) {
    add(A::AUTOMATIC, true, M::ALL);                      // the mode a model starts with
    add(A::AUTOMATIC, true, M::DISABLE_DIRECTION_ARROWS); // arrows off
    add(A::AUTOMATIC, true, M::NO_CHANGE);                // keeps it
    add(A::USER, true, M::NONE, false, true);             // the gong
    run();
    // Screen 0 asks for ALL, which is already set, and screen 2 asks for no change, so neither
    // raises a mode event. Where the mode does change, the event comes before the screen's own, so
    // a screen starts in its right mode.
    EXPECT_EQ(take(), (Heard{"0", "mode:3", "1", "2", "mode:2", "3", "gong"}));
    // Read while the mode is NONE, after screen 1 had turned the arrows off: leaving that mode has
    // to turn them on again.
    EXPECT_TRUE(match.directionArrowsDndEnabled());
    model->userAdvance();
    EXPECT_EQ(sounds, std::vector<std::string>{audio::InterfaceSoundEvents::TUTORIAL_NEXTGONGBUTTON_CLICKED});
}

TEST_F(TutorialModelTest, AStrategicScreenSetsTheFieldUpAndChecksTheExpectedOrders) {
    using R = TutorialFieldEntitiesRepository;
    auto setUps = std::make_shared<std::vector<StrategicBrellumerConfig>>();
    setUps->push_back(StrategicBrellumerConfig(R::FIRST_BRELLUMER, cast, translator));
    setUps->back().position(-2, 1).targetCell(0, 1);
    setUps->push_back(StrategicBrellumerConfig(R::MERVOK, cast, translator));
    setUps->back().position(3, 1).ko();
    auto expected = std::make_shared<std::vector<StrategicBrellumerConfig>>();
    expected->push_back(StrategicBrellumerConfig(R::FIRST_BRELLUMER, cast, translator));
    expected->back().position(1, 1);
    auto ball = std::make_shared<StrategicBrellballConfig>();
    ball->status(protocol::BrellballStatus::HELD, R::MERVOK);
    auto speech = std::make_shared<const SpeechData>();
    int applied = 0;
    // Does the controller's part: it takes the set-up from the screen's event and hands it back to
    // the model. The count shows how often a set-up was applied.
    listeners += context.dispatcher.on(TutorialStrategicScreen::EXECUTE, [&](platform::Event& e) {
        auto& init = *e.as<StrategicTutorialEvent>();
        model->applyStrategicConfig(init.brellumersConfig, init.brellballConfig, init.blinkingCell);
        if (init.overlayClip) model->playOverlay(*init.overlayClip);
        ++applied;
    });
    listeners += context.dispatcher.on(OverlayTutorialEvent::PLAY, [&](platform::Event& e) {
        heard.push_back("clip:" + *e.as<OverlayTutorialEvent>()->clip);
    });
    // Makes two screens from one body. The first plays a clip and expects no orders; the second
    // has no clip and expects the first brellumer on (1, 1). Both are checkpoints.
    for (std::optional<std::string> clip :
         {std::optional<std::string>("Step01"), std::optional<std::string>()}) {
        builders.push_back(std::make_shared<TestBuilder>([=, this] {
            return std::make_shared<TutorialStrategicScreen>(
                TutorialScreenFields{M::ALL, A::USER, true, speech, {}}, cast,
                TutorialStrategicScreen::Field{ball, setUps, clip ? nullptr : expected, HexPoint{1, 1},
                                               clip});
        }));
    }
    // Put on the field by hand, so that its absence after the run comes from the set-up and not
    // from how it started.
    cast.getBrellumer(R::BYSTANDER_1)->onField = true;
    run();
    EXPECT_EQ(take(), Heard{"clip:Step01"}) << "no next button before the clip's end";
    const auto first = cast.getBrellumer(R::FIRST_BRELLUMER);
    EXPECT_TRUE(first->onField);
    EXPECT_EQ(first->attributes()->health, 10);
    EXPECT_EQ(first->order().targetCell(), (HexPoint{0, 1}));
    EXPECT_EQ(cast.getBrellumer(R::MERVOK)->status, protocol::BrellumerStatus::KO);
    EXPECT_TRUE(cast.getBrellumer(R::MERVOK)->hasBall());
    EXPECT_FALSE(cast.getBrellumer(R::BYSTANDER_1)->onField) << "whoever no set-up names leaves the field";
    EXPECT_EQ(cast.getBrellumer(R::BYSTANDER_1)->attributes()->health, 0);
    EXPECT_EQ(field.blinkingCell(), (HexPoint{1, 1}));
    model->automaticAdvance();
    EXPECT_EQ(take(), Heard{"arrow"});
    model->userAdvance(); // nothing expected on the first: always passes
    // The second screen has no clip to wait for, so its arrow comes at once.
    EXPECT_EQ(take(), Heard{"arrow"});

    model->userAdvance(); // the player's character still stands on its set-up's cell
    // The character stands on (-2, 1) and (1, 1) is expected: one mismatch, one message.
    EXPECT_EQ(take(), (Heard{"mode:2", "errors:1"}));
    // Moved during the delay, so that finding it on (-2, 1) afterwards shows a set-up applied
    // again and not a position left alone.
    first->position = {1, 1};
    clock.advance(TutorialModel::ERROR_DELAY);
    EXPECT_EQ(take(), (Heard{"mode:1", "arrow"})) << "the checkpoint is the second screen itself";
    EXPECT_EQ(first->position, (HexPoint{-2, 1})) << "its set-up applied afresh";
    first->position = {1, 1};
    model->userAdvance();
    EXPECT_EQ(take(), Heard{"end"});
    // Once for the first screen, once for the second, and once more for the second after the
    // return.
    EXPECT_EQ(applied, 3);
}

} // namespace
} // namespace brellum::client::tutorial
