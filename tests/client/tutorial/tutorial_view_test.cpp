// The speech box on its built art and the layered tutorial view: what each screen's events show,
// the buttons' requests, and the one content view that stays in the layer.

#include "audio/interface_sounds.h"
#include "client/match/match_view.h"
#include "client/shell/overlays/system_menu.h"
#include "client/tutorial/controller/tutorial_commands.h"
#include "client/tutorial/tutorial_art.h"
#include "client/tutorial/view/tutorial_speakers.h"
#include "client/tutorial/view/tutorial_view.h"
#include "support/pointer.h"

#include <gtest/gtest.h>

namespace brellum::client::tutorial {
namespace {

// Puts the real speech view and its mediator on a stage with a manual clock. Tests raise the
// tutorial's events on the context's dispatcher and read what the box shows, with no tutorial
// model involved.
struct SpeechBoxTest : ::testing::Test {
    i18n::JSONTranslator translator{R"({"tutorial_error_try_again": {"en": "Try again!"},
        "tutorial_quit_button": {"en": "Leave"}, "ok": {"en": "OK"},
        "tutorial_characters_jorrik": {"en": "Jorrik"}, "tutorial_characters_1": {"en": "Grundar"}})"};
    platform::ManualScheduler clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(clock);
    platform::Context context{nullptr, std::make_shared<platform::ModuleDispatcher>()};
    std::shared_ptr<SpeechView> view;
    TutorialSpeechSkinFactory skins{translator, libraries()};
    std::vector<std::string> heard;
    platform::Listeners listeners;

    SpeechBoxTest() {
        translator.setLanguage("en");
        view = std::make_shared<SpeechView>(translator, libraries());
        // The mapping and the context view are in place before the view joins the stage, so that a
        // mediator can be made for it then. Without the mediator the events below would not reach
        // the box.
        context.mediatorMap->mapView<SpeechView, SpeechMediator>();
        context.mediatorMap->setContextView(stage);
        stage->addChild(view);
        for (const auto type :
             {SpeechMediator::NEXT_SCREEN_REQUEST, SpeechMediator::TERMINATE_TUTORIAL_REQUEST})
            listeners += context.dispatcher.on(
                type, [this, type](platform::Event&) { heard.push_back(std::string(type)); });
        // Sounds go into the same list as the requests, so a test also sees which of the two came
        // first.
        listeners +=
            context.moduleDispatcher->on(audio::InterfaceSoundEvent::PLAY_SOUND, [this](platform::Event& e) {
                heard.push_back("sound " + e.as<audio::InterfaceSoundEvent>()->id);
            });
    }
    std::shared_ptr<const SpeechData> speech(TutorialSpeechCharacters who, std::string text, bool left) {
        return std::make_shared<const SpeechData>(
            SpeechData{left, skins.getSpeechSkin(who), std::move(text)});
    }
    // Each kind of screen has an event type of its own C++ type, hence the template. All of them
    // are sent as the same SpeechTutorialEvent.
    template <class E> void play(platform::EventType<E> type, std::shared_ptr<const SpeechData> data) {
        context.dispatcher.dispatchEvent(SpeechTutorialEvent(type, std::move(data), {}));
    }
    std::string text() const { return view->textZone().text(); }
    // A colour that was never set counts as black, and below an alignment never set counts as
    // left.
    std::uint32_t colour() const {
        return view->textZone().defaultTextColor.value_or(toolkit::Color3::BLACK).toRgbInt();
    }
    platform::TextAlign align() const {
        return view->textZone().defaultTextAlign.value_or(platform::TextAlign::LEFT);
    }
};

TEST_F(SpeechBoxTest, EachScreensSpeechShowsItsSpeakerOnItsSideAndHidesTheNextButton) {
    auto coach = speech(TutorialSpeechCharacters::JORRIK, "Hello<br />there", true);
    play(SpeechScreenCommandEvents::PLAY, coach);
    EXPECT_EQ(view->speakerSlot(true)->numChildren(), 1);
    EXPECT_EQ(view->speakerSlot(true)->getChildAt(0), coach->speakerIllustration);
    EXPECT_EQ(view->speakerSlot(false)->numChildren(), 0);
    // The line break written as markup in the speech arrives in the text zone as a plain newline.
    EXPECT_EQ(text(), "Hello\nthere");
    EXPECT_EQ(colour(), SpeechView::TEXT_COLOR);
    EXPECT_FALSE(view->nextButton()->visible);

    context.dispatcher.dispatchEvent(DisplayNextScreenButtonEvent(false));
    EXPECT_TRUE(view->nextButton()->visible);
    EXPECT_EQ(view->nextButton()->getChildAt(0), view->arrowButton());

    // Every kind's PLAY feeds the box; a right-hand speaker aligns the text right.
    const auto playEach = [&](auto type) {
        // The event's own name serves as the text, so a kind that failed to feed the box would
        // leave the name of the kind before it and be noticed.
        const std::string name(type);
        play(type, speech(TutorialSpeechCharacters::BRELLDOZER, name, false));
        EXPECT_EQ(text(), name);
        EXPECT_EQ(align(), platform::TextAlign::RIGHT);
        EXPECT_EQ(view->speakerSlot(true)->numChildren(), 0);
        EXPECT_EQ(view->speakerSlot(false)->numChildren(), 1);
        EXPECT_FALSE(view->nextButton()->visible);
    };
    playEach(VideoScreenCommandEvents::PLAY);
    playEach(ScriptScreenCommandEvents::PLAY);
    playEach(StrategicScreenCommandEvents::PLAY);
    // A PLAY without a speech leaves the box as it is, button included.
    context.dispatcher.dispatchEvent(DisplayNextScreenButtonEvent(true));
    // The last text came from the strategic kind, so that name must still be shown. The button was
    // made visible just before, as otherwise a speech that wrongly hid it could not be told from
    // one that left it alone.
    play(SpeechScreenCommandEvents::PLAY, nullptr);
    EXPECT_EQ(text(), std::string(StrategicScreenCommandEvents::PLAY));
    EXPECT_TRUE(view->nextButton()->visible);
    // The gong takes the arrow's place in the button: one child, not two.
    EXPECT_EQ(view->nextButton()->numChildren(), 1);
    EXPECT_EQ(view->nextButton()->getChildAt(0), view->gongButton());
}

TEST_F(SpeechBoxTest, RefusedOrdersAreNumberedInRedUntilTheNextSpeech) {
    play(SpeechScreenCommandEvents::PLAY, speech(TutorialSpeechCharacters::JORRIK, "Go", true));
    context.dispatcher.dispatchEvent(DisplayNextScreenButtonEvent(true));
    // Messages are numbered from 1, with a blank line before the closing sentence. "<fire>" comes
    // out as written, unlike the line break in a speech, so a message cannot turn into markup.
    // With no messages at all, the closing sentence still appears after one newline.
    const struct {
        std::vector<std::string> errors;
        std::string shown;
    } cases[] = {{{"Not there", "No <fire>"}, "1 ) Not there\n2 ) No <fire>\n\nTry again!"},
                 {{}, "\nTry again!"}};
    for (const auto& c : cases) {
        context.dispatcher.dispatchEvent(ScreenValidationErrorEvent(c.errors));
        EXPECT_EQ(text(), c.shown);
        EXPECT_EQ(colour(), SpeechView::ERROR_TEXT_COLOR);
        EXPECT_EQ(align(), platform::TextAlign::LEFT);
        // The speaker and the gong stay: the player may click again.
        EXPECT_EQ(view->speakerSlot(true)->numChildren(), 1);
        EXPECT_TRUE(view->nextButton()->visible);
    }
    play(SpeechScreenCommandEvents::PLAY, speech(TutorialSpeechCharacters::BRELLDOZER, "Mine", false));
    // Colour and side both have to be set again by the new speech; otherwise it would stay in the
    // error's red and on the left.
    EXPECT_EQ(colour(), SpeechView::TEXT_COLOR);
    EXPECT_EQ(align(), platform::TextAlign::RIGHT);
}

TEST_F(SpeechBoxTest, TheTwoButtonsAskForTheNextScreenAndForTheEnd) {
    // Every test starts with the button not yet offered, so it is shown first to have something to
    // click.
    context.dispatcher.dispatchEvent(DisplayNextScreenButtonEvent(false));
    test::click(*stage, *view->nextButton());
    // No sound here: the box only asks. The sound of the next button comes from the tutorial
    // model, which knows whether the orders were right.
    EXPECT_EQ(heard, (std::vector<std::string>{SpeechMediator::NEXT_SCREEN_REQUEST}));
    heard.clear();
    test::click(*stage, *view->closeButton());
    // The close button makes its own sound, and makes it before the request that ends the
    // tutorial.
    EXPECT_EQ(heard, (std::vector<std::string>{"sound tutorial_closebutton_clicked",
                                               SpeechMediator::TERMINATE_TUTORIAL_REQUEST}));
    EXPECT_EQ(std::dynamic_pointer_cast<toolkit::ui::BaseComponent>(view->closeButton())->tooltip(), "Leave");
}

TEST_F(SpeechBoxTest, TheChalkOnTheLedgeMovesWithTheCourse) {
    const auto& art = dynamic_cast<platform::DisplayObjectContainer&>(*view->getChildAt(0));
    auto mark =
        toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObject>(art, "progressMark");
    auto line =
        toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObject>(art, "progressLine");
    // Taken before any progress event, so that the first of the 52 screens can be shown to move
    // the mark already.
    const double start = mark->getBounds(view.get()).x;
    std::vector<double> marks, lines;
    // As shares of the course these are 1/52, 26/52, 27/52, 20/52 and the full 52/52. The indices
    // below follow this order: marks[3] is the return to screen 20 and marks[4] the end.
    for (std::size_t shown : {1, 26, 27, 20, 52}) { // 20: back to a checkpoint
        context.dispatcher.dispatchEvent(TutorialProgressEvent(shown, 52));
        marks.push_back(mark->getBounds(view.get()).x);
        lines.push_back(line->getBounds(view.get()).width);
    }
    EXPECT_DOUBLE_EQ(view->progress(), 1);
    EXPECT_GT(marks[0], start);
    EXPECT_GT(marks[2], marks[1]) << "one screen moves it";
    EXPECT_LT(marks[3], marks[1]) << "a return to a checkpoint takes it back";
    // Over the whole course the mark must travel as far as the line grows, to within half a pixel.
    EXPECT_NEAR(marks[4] - marks[0], (lines[4] - lines[0]), 0.5) << "the stick rides the line's end";
    // The whole ledge stays on the board, under the text and clear of the next button.
    // The board is the text zone's box, whatever its lines fill.
    const auto& zone = view->textZone();
    // Line and text zone have different parents, so the zone's corner is brought into the view's
    // coordinates before they are compared.
    const auto board = view->globalToLocal(zone.localToGlobal({0, 0}));
    EXPECT_GE(line->getBounds(view.get()).x, board.x - 30);
    // Uses lines[4], the width at 52 of 52, so the right end is checked where the line is longest.
    EXPECT_LE(line->getBounds(view.get()).x + lines[4], board.x + zone.boxWidth() + 30);
    EXPECT_GE(line->getBounds(view.get()).y, board.y + zone.boxHeight() - 4);
}

// The shell's settings sign hangs over the stage's top right corner, above the speech box: no
// speaker's portrait ring may lie under it, on either side, nor under the gong beside it.
TEST_F(SpeechBoxTest, NoPortraitLiesUnderTheSettingsSignOrTheGong) {
    shell::overlays::SystemMenuView menu(libraries(), translator);
    // Measured in the menu's own coordinates and compared below with bounds on the stage, which
    // fits as long as the menu stands at the stage's origin.
    const auto sign = menu.systemMenu()->getBounds(&menu);
    stage->startFrames();
    // Puts the gong rather than the arrow into the next button, so that it has a place on the
    // stage to be measured.
    context.dispatcher.dispatchEvent(DisplayNextScreenButtonEvent(true));
    // Goes through the speakers by number, 1 to 7, each on both sides. A speaker added after 7 is
    // not covered until the bound is raised.
    for (int who = 1; who <= 7; ++who)
        for (const bool left : {true, false}) {
            SCOPED_TRACE(std::to_string(who) + (left ? " left" : " right"));
            play(SpeechScreenCommandEvents::PLAY, speech(TutorialSpeechCharacters(who), "Hi", left));
            // Lets frames run after the speech is set, before anything is measured.
            clock.advance(100);
            const auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                view->speakerSlot(left)->getChildAt(0));
            const auto portrait =
                std::dynamic_pointer_cast<platform::DisplayObjectContainer>(box->getChildByName("character"));
            ASSERT_TRUE(portrait);
            // The ring and its shadow: the head inside is masked to it.
            const auto ring = portrait->getChildAt(0)->getBounds(stage.get());
            EXPECT_FALSE(ring.intersects(sign)) << ring.x << "," << ring.y;
            EXPECT_FALSE(ring.intersects(view->gongButton()->getBounds(stage.get())))
                << ring.x << "," << ring.y;
            // The ring must not be cut off at the sides either, between 0 and 1024.
            EXPECT_GE(ring.x, 0);
            EXPECT_LE(ring.right(), 1024);
        }
}

struct TutorialViewTest : SpeechBoxTest {
    std::shared_ptr<platform::Sprite> field = std::make_shared<platform::Sprite>();
    std::shared_ptr<match::ResolutionView> scene = std::make_shared<match::ResolutionView>();
    std::shared_ptr<VideoView> video = std::make_shared<VideoView>(clock, nullptr);
    assets::ArtLibRegistry registry;
    config::IBrellumConfig config;
    std::shared_ptr<ClipView> clip = std::make_shared<ClipView>(registry, config);
    std::shared_ptr<TutorialView> tutorial;

    TutorialViewTest() {
        // The base fixture has already put the speech box on the stage. It is taken off here
        // because the tutorial view holds it from now on, and a display object has one parent at a
        // time.
        stage->removeChild(*view);
        tutorial = std::make_shared<TutorialView>(view, field, scene, video, clip);
        // Mapped before the view is added, for the same reason as the speech box: from then on its
        // mediator answers the display events.
        context.mediatorMap->mapView<TutorialView, TutorialMediator>();
        stage->addChild(tutorial);
    }
    void raise(platform::EventType<platform::Event> type) {
        context.dispatcher.dispatchEvent(platform::Event(type));
    }
    // Lists the layer's children from back to front, so a comparison checks both which views are
    // there and their order.
    std::vector<platform::DisplayObject*> content() const {
        std::vector<platform::DisplayObject*> out;
        for (int i = 0; i < tutorial->contentLayer().numChildren(); ++i)
            out.push_back(tutorial->contentLayer().getChildAt(i).get());
        return out;
    }
};

TEST_F(TutorialViewTest, TheLayerHoldsTheThreeViewsWhileTheMatchIsFilledThenOneAtATime) {
    // A higher index is drawn later, so the speech box lies over the clip.
    EXPECT_EQ(tutorial->getChildAt(1), clip);
    EXPECT_EQ(tutorial->getChildAt(2), view);
    EXPECT_DOUBLE_EQ(video->y, view->boxHeight());
    EXPECT_DOUBLE_EQ(scene->y, view->boxHeight() / 2);
    // During the set-up all three views are in the layer at once; its end empties the layer, and
    // from then on a view appears only when a screen asks for it.
    raise(StartTutorialCommandEvents::INIT_START);
    EXPECT_EQ(content(), (std::vector<platform::DisplayObject*>{field.get(), scene.get(), video.get()}));
    raise(StartTutorialCommandEvents::INIT_END);
    EXPECT_TRUE(content().empty());

    // The video is asked for twice in a row: showing the view that is already there must neither
    // add it again nor leave the layer empty. Each later step must also take out the view before
    // it.
    const struct {
        platform::EventType<platform::Event> display;
        platform::DisplayObject* shown;
    } steps[] = {{VideoScreenCommandEvents::DISPLAY_VIEW, video.get()},
                 {VideoScreenCommandEvents::DISPLAY_VIEW, video.get()}, // a video after a video
                 {StrategicScreenCommandEvents::DISPLAY_VIEW, field.get()},
                 {ScriptScreenCommandEvents::DISPLAY_VIEW, scene.get()}};
    for (const auto& step : steps) {
        raise(step.display);
        EXPECT_EQ(content(), (std::vector<platform::DisplayObject*>{step.shown}));
        EXPECT_EQ(tutorial->currentView().get(), step.shown);
    }
}

TEST_F(TutorialViewTest, TheFieldTakesThePointerInEveryModeButNone) {
    // NONE comes between the other modes, so the pointer is seen to go off again after it was on,
    // and to come back for a mode other than ALL.
    const struct {
        UserInteractionMode mode;
        bool pointer;
    } cases[] = {{UserInteractionMode::NONE, false},
                 {UserInteractionMode::ALL, true},
                 {UserInteractionMode::NONE, false},
                 {UserInteractionMode::DISABLE_DIRECTION_ARROWS, true}};
    for (const auto& c : cases) {
        context.dispatcher.dispatchEvent(UserInteractionModeChanged(c.mode));
        // The pointer is blocked for the field's children, so the field itself stays in the layer
        // and can still be seen.
        EXPECT_EQ(field->mouseChildren(), c.pointer);
    }
}

} // namespace
} // namespace brellum::client::tutorial
