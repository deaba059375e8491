// The whole course on the sequencer, as a player goes through it: every screen in its order, the
// next buttons, the orders each check asks for, and the return to a checkpoint after wrong ones.

#include "client/tutorial/asked_orders.h"
#include "client/tutorial/screen/tutorial_screens_builder.h"
#include "client/tutorial/tutorial_art.h"
#include "client/tutorial/tutorial_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace brellum::client::tutorial {
namespace {

using R = TutorialFieldEntitiesRepository;
using E = match::Element;

struct TutorialCourseTest : TutorialMatchFixture {
    TutorialSpeechSkinFactory skins{translator, libraries()};
    TutorialScreenBuilderFactory factory{skins};
    TutorialScreensBuilder screens{factory, translator};
    platform::Listeners listeners;
    std::vector<std::string> shown;      // the kind of each screen shown, by its number from 1
    std::map<std::size_t, bool> buttons; // screen number: true for the gong
    int errors = 0;

    TutorialCourseTest() {
        // The screen commands' part that the sequencer needs: the field of a strategic screen.
        listeners += context.dispatcher.on(TutorialStrategicScreen::EXECUTE, [this](platform::Event& e) {
            auto& init = *e.as<StrategicTutorialEvent>();
            model->applyStrategicConfig(init.brellumersConfig, init.brellballConfig, init.blinkingCell);
        });
        listeners += context.dispatcher.on(DisplayNextScreenButtonEvent::EVENT, [this](platform::Event& e) {
            buttons[number()] = e.as<DisplayNextScreenButtonEvent>()->nextButtonIsGong;
        });
        listeners += context.dispatcher.on(ScreenValidationErrorEvent::EVENT, [this](platform::Event& e) {
            errors = int(e.as<ScreenValidationErrorEvent>()->errorMessages.size());
        });
    }
    std::size_t number() const { return *model->currentIndex() + 1; }
    match::BrellumerInMatchModel& character(std::int64_t id) { return *cast.getBrellumer(id); }

    /// What the player does on the screen shown to pass its check.
    void giveTheRightOrders() { test::giveTheAskedOrders(number(), cast); }
};

TEST_F(TutorialCourseTest, APlayerWhoDoesWhatTheSpeechSaysGoesThroughAllFiftyTwoScreens) {
    auto list = screens.build(cast);
    ASSERT_EQ(list.size(), 52u);
    model->run(list);
    // The media of the screens that wait for them: videos 1 and 52, the clips, and the scenes.
    const std::set<std::size_t> media{1,  15, 18, 20, 22, 23, 24, 26, 28, 30,
                                      31, 33, 36, 38, 40, 42, 44, 45, 46, 52};
    int clicks = 0;
    std::vector<std::size_t> visited;
    while (!model->ended()) {
        const std::size_t n = number();
        ASSERT_TRUE(visited.empty() || n > visited.back())
            << "went back from " << visited.back() << " to " << n;
        visited.push_back(n);
        if (media.count(n)) {
            EXPECT_EQ(buttons.count(n) != 0, n == 1 || n == 52)
                << "screen " << n << "'s button came before its end";
            model->automaticAdvance();
            if (model->ended() || number() != n) continue;
        }
        ASSERT_EQ(buttons.count(n), 1u) << "screen " << n << " has no next button";
        giveTheRightOrders();
        model->userAdvance();
        ++clicks;
        ASSERT_FALSE(model->returnPending())
            << "screen " << n << " refused the orders: " << errors << " errors";
    }
    int gongs = 0;
    for (auto [n, gong] : buttons)
        gongs += gong;
    EXPECT_EQ(gongs, 6);
    EXPECT_EQ(clicks, 32 + 6);
    // The empty screens that only start or stop a sound pass at once.
    for (std::size_t passing : {2, 4, 13, 47, 51})
        EXPECT_EQ(std::count(visited.begin(), visited.end(), passing), 0) << passing;
    EXPECT_EQ(visited.back(), 52u);
}

TEST_F(TutorialCourseTest, UntouchedOrdersOnTheGongGoBackToTheirCheckpoint) {
    auto list = screens.build(cast);
    model->run(list);
    while (number() != 37) {
        // A screen that refused its orders would be clicked again for ever: stop at the first.
        ASSERT_FALSE(model->ended()) << "the course ended before screen 37";
        const std::size_t n = number();
        if (buttons.count(n) == 0 || n == 1) model->automaticAdvance();
        if (number() != n) continue;
        giveTheRightOrders();
        model->userAdvance();
        ASSERT_FALSE(model->returnPending()) << "screen " << n << " refused the orders";
    }
    model->userAdvance(); // nothing touched: no elements, no pass
    EXPECT_EQ(errors, 3) << "the thrower's element and pass, the receiver's element";
    EXPECT_EQ(model->interactionMode(), UserInteractionMode::NONE) << "the field is locked";
    clock.advance(TutorialModel::ERROR_DELAY);
    EXPECT_EQ(number(), 36u);
    EXPECT_EQ(character(R::SECOND_BRELLUMER).position, (HexPoint{5, -3}));
    EXPECT_EQ(character(R::FIRST_BRELLUMER).order().elements().size(), 3u)
        << "screen 36's charged orders again";
}

TEST_F(TutorialCourseTest, TheTextsAndTheFieldsAreThoseOfTheirScreens) {
    translator.setLanguage("en");
    auto list = screens.build(cast);
    auto first = list[0]->buildScreen();
    EXPECT_EQ(first->speech()->text.rfind("<br />", 0), 0u) << "a line break before the welcome";
    EXPECT_NE(list[4]->buildScreen()->speech()->text.find("<br /><br />"), std::string::npos);
    for (std::size_t empty : {1, 3, 12, 46, 50})
        EXPECT_EQ(list[empty]->buildScreen()->speech()->text, "") << empty + 1;
    auto video5 = list[4]->buildScreen()->getInitEvent();
    EXPECT_TRUE(dynamic_cast<VideoTutorialEvent&>(*video5).loop);
    auto outro = list[51]->buildScreen()->getInitEvent();
    EXPECT_EQ(outro->sounds.stopSoundsTracksControllerId, "music");
    auto again = screens.build(cast);
    EXPECT_NE(again[17], list[17]) << "a new list has new builders";
}

TEST_F(TutorialCourseTest, TheMusicRunsFromScreenTwoAndTheAmbienceFromFiveUntilTheLastTwoScreensFadeThem) {
    auto list = screens.build(cast);
    std::map<std::size_t, std::string> cues; // screen number: what it does to the music or the ambience
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto sounds = list[i]->buildScreen()->getInitEvent()->sounds;
        std::string cue;
        if (sounds.stopSoundsTracksControllerId) cue += "fade " + *sounds.stopSoundsTracksControllerId;
        const auto& channel = sounds.playSoundTracksControllerId;
        if (channel && *channel != "fx")
            cue += "play " + *channel + " " + sounds.playSoundUrl +
                   (sounds.playSoundLoop == audio::LoopsData::MAX_LOOPS ? " looped" : " once");
        if (!cue.empty()) cues[i + 1] = cue;
    }
    EXPECT_EQ(cues, (std::map<std::size_t, std::string>{{2, "play music music/tuto_loop_01.mp3 looped"},
                                                        {5, "play ambiant ambient/amb_hill.mp3 looped"},
                                                        {51, "fade ambiant"},
                                                        {52, "fade music"}}));
}

} // namespace
} // namespace brellum::client::tutorial
