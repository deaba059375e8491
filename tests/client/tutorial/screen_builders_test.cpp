// The screen builders: each kind's mode and defaults, a loop only on screens that wait for the
// player, and fresh screens that share what their builder holds.

#include "client/tutorial/controller/tutorial_commands.h"
#include "client/tutorial/screen/builder/screen_builders.h"
#include "client/tutorial/tutorial_art.h"

#include <gtest/gtest.h>

namespace brellum::client::tutorial {
namespace {

// True when the call compiles for the pair of types, false when it does not. The call must sit in
// a template for this: written directly, an ill-formed cloneAs() would stop the build and could
// not be asserted as refused.
template <class E, class Type>
concept ReraisableAs = requires(const E& event, Type type) {
    event.cloneAs(type);
};

using A = TutorialAdvanceType;
using M = UserInteractionMode;
using S = TutorialSpeechCharacters;
using R = TutorialFieldEntitiesRepository;

// The members are made in the order of their declaration, and each one is built on those above it:
// the skins on the translator, the builder factory on the skins, the cast on the field factory.
// The language is chosen in the constructor before init(), because init() is when the characters
// get their names.
struct ScreenBuildersTest : ::testing::Test {
    i18n::JSONTranslator translator{R"({"tutorial_characters_jorrik": {"en": "Coach Jorrik"},
        "tutorial_characters_1": {"en": "A"}, "tutorial_characters_2": {"en": "B"},
        "tutorial_characters_3": {"en": "C"}, "tutorial_characters_4": {"en": "D"},
        "tutorial_characters_5": {"en": "E"}, "tutorial_characters_mervokette": {"en": "M"}})"};
    TutorialSpeechSkinFactory skins{translator, libraries()};
    TutorialScreenBuilderFactory factory{skins};
    match::FieldFactory fieldFactory{nullptr};
    R cast{fieldFactory, translator};
    ScreenBuildersTest() {
        translator.setLanguage("en");
        cast.init();
    }
};

TEST_F(ScreenBuildersTest, EachKindHasItsModeAndDefaults) {
    auto speech = factory.createSpeechOnlyScreenBuilder();
    speech->speech(S::JORRIK, "Hello");
    auto video = factory.createVideoScreenBuilder();
    video->speech(S::JORRIK, "");
    auto field = factory.createStrategicScreenBuilder(M::DISABLE_DIRECTION_ARROWS, cast);
    field->speech(S::JORRIK, "");
    // The first element names std::pair so that the type of the list can be deduced; the braced
    // ones after it are then converted to it. None of the three builders was given an advance type
    // or a checkpoint, so what the loop reads are defaults.
    for (auto [screen, mode] : {std::pair{speech->buildScreen(), M::NO_CHANGE},
                                {video->buildScreen(), M::NONE},
                                {field->buildScreen(), M::DISABLE_DIRECTION_ARROWS}}) {
        EXPECT_EQ(screen->userInteractionMode(), mode);
        EXPECT_EQ(screen->advanceType(), A::USER);
        EXPECT_FALSE(screen->isCheckPoint());
    }
    EXPECT_EQ(speech->buildScreen()->speech()->text, "Hello");
    // The refusal comes from speech() itself, with no buildScreen() needed, so a wrong speaker
    // shows up while the list of screens is being put together and not when the player reaches the
    // screen.
    EXPECT_THROW(speech->speech(S(9), ""), ArgumentError)
        << "a speaker outside the list fails when the list is made";
}

TEST_F(ScreenBuildersTest, AVideoLoopsOnlyOnAScreenThatWaitsForThePlayer) {
    // loop() is called in all three cases, and only USER keeps it. With FORCABLE or AUTOMATIC the
    // request is dropped without an error.
    for (auto [type, loops] : {std::pair{A::USER, true}, {A::FORCABLE, false}, {A::AUTOMATIC, false}}) {
        auto video = factory.createVideoScreenBuilder();
        video->advanceType(type).videoFile("assets/videos/layout_tuto_02.mp4").loop().speech(S::JORRIK, "");
        auto screen = std::dynamic_pointer_cast<TutorialVideoScreen>(video->buildScreen());
        // The loop flag belongs to the video screen, and buildScreen() returns the general type,
        // hence the cast and the ASSERT before the pointer is used.
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->loop, loops);
        auto init = screen->getInitEvent();
        EXPECT_EQ(init->type, TutorialVideoScreen::EXECUTE);
        // Casting to a reference throws if the event has another payload, so a wrong type of event
        // cannot pass unnoticed.
        EXPECT_EQ(dynamic_cast<VideoTutorialEvent&>(*init).videoFile, "assets/videos/layout_tuto_02.mp4");
    }
}

TEST_F(ScreenBuildersTest, TwoScreensOfOneBuilderShareItsSpeechAndSetUps) {
    auto field = factory.createStrategicScreenBuilder(M::ALL, cast);
    // On a builder isCheckPoint() sets the mark and returns the builder for the chain; on a built
    // screen, below, the same name reads it.
    field->isCheckPoint()
        .speech(S::JORRIK, "Run!", false, true)
        .brellumerConfig(StrategicBrellumerConfig(R::FIRST_BRELLUMER, cast, translator).position(1, 1))
        .brellumerConfig(StrategicBrellumerConfig(R::FIRST_BRELLUMER, cast, translator).position(2, 1))
        .brellballConfig(StrategicBrellballConfig().position(0, 3))
        .blinkingCell(-1, 3)
        .overlayClip("Step00");
    field->playSound("fx", "tuto/tuto_cowboy_10.mp3", audio::LoopsData(0));
    auto first = field->buildScreen(), second = field->buildScreen();
    EXPECT_NE(first, second);
    // These are comparisons of pointers: the two screens are separate objects, but the speech and
    // its speaker box exist once and belong to both. A change made to the box through one screen
    // is therefore seen through the other.
    EXPECT_EQ(first->speech(), second->speech());
    EXPECT_EQ(first->speech()->speakerIllustration, second->speech()->speakerIllustration);
    EXPECT_TRUE(first->speech()->nextButtonIsGong);
    EXPECT_FALSE(first->speech()->leftAlign);
    EXPECT_TRUE(first->isCheckPoint());
    EXPECT_FALSE(first->canAdvanceImmediately()) << "the clip plays first";
    // a and b own the events, and initA and initB only refer into them, so both must stay in scope
    // until the last check.
    auto a = first->getInitEvent(), b = second->getInitEvent();
    auto& initA = dynamic_cast<StrategicTutorialEvent&>(*a);
    auto& initB = dynamic_cast<StrategicTutorialEvent&>(*b);
    // Equal here means the same shared list and not two lists with like contents; the events of
    // both screens point to what the builder holds.
    EXPECT_EQ(initA.brellumersConfig, initB.brellumersConfig);
    EXPECT_EQ(initA.brellballConfig, initB.brellballConfig);
    ASSERT_EQ(initA.brellumersConfig->size(), 2u) << "two set-ups of one character, in append order";
    EXPECT_EQ(initA.blinkingCell, (HexPoint{-1, 3}));
    EXPECT_EQ(initA.overlayClip, "Step00");
    EXPECT_EQ(initA.sounds.playSoundUrl, "tuto/tuto_cowboy_10.mp3");
    // The copy gets a new type but keeps the payload, so the set-ups are passed along and not
    // rebuilt.
    auto again = initA.cloneAs(StrategicScreenCommandEvents::PLAY);
    // Raised again only under a type of its own payload: a mismatch does not compile.
    static_assert(ReraisableAs<StrategicTutorialEvent, decltype(StrategicScreenCommandEvents::PLAY)>);
    // Each refused pair mixes the payload of one kind of screen with the event type of another.
    // Without this check at compile time, a listener could receive an event whose payload is not
    // the one its type promises.
    static_assert(!ReraisableAs<StrategicTutorialEvent, decltype(SpeechScreenCommandEvents::PLAY)>);
    static_assert(!ReraisableAs<SpeechTutorialEvent, decltype(ScriptScreenCommandEvents::PLAY)>);
    // A bare string is refused as well, since it says nothing about the payload that goes with it.
    static_assert(!ReraisableAs<SpeechTutorialEvent, std::string>);
    EXPECT_EQ(again->type, StrategicScreenCommandEvents::PLAY);
    EXPECT_EQ(again->brellumersConfig, initA.brellumersConfig);
}

} // namespace
} // namespace brellum::client::tutorial
