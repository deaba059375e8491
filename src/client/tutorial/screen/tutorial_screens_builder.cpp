/*
 * Assembles the tutorial as a list of screen builders and hands that list to the caller. Each add
 * helper gets a builder from the factory, appends it to _list and returns a reference, so the
 * order of the add calls in build() is the order of the course. says() then sets speaker and text,
 * the numbered field methods lay out characters and ball, and once() adds an effect. The number in
 * a field or local name is the screen's place in the list, counted from one. build() stores the
 * repository first, because the strategic helpers dereference it.
 */
#include "client/tutorial/screen/tutorial_screens_builder.h"

#include "audio/audio_controller.h"
#include "audio/script_sounds.h"

namespace brellum::client::tutorial {

namespace {
using S = TutorialSpeechCharacters;
using A = TutorialAdvanceType;
using M = UserInteractionMode;
using R = TutorialFieldEntitiesRepository;
using E = match::Element;
using Ball = protocol::BrellballStatus;
using Channels = audio::AudioConfiguration;

// True for the two JORRIK values alone. BRELLDOZER_2, DORVIKETTE and any speaker added later give
// false, and says() hands the result on to speech().
bool standsLeft(S speaker) {
    return speaker == S::JORRIK || speaker == S::JORRIK_2;
}

// Every screen's sound but the music and the ambience plays once.
void once(ITutorialScreenBuilder& screen, const char* url) {
    // Taking the interface lets this serve every kind of builder. Nothing is returned, so it has
    // to be the last call in a chain.
    screen.playSound(Channels::FX, url, audio::LoopsData::NO_LOOP);
}

// B is deduced from the builder passed in, so setters of one kind, such as videoFile() or
// overlayClip(), can still follow in the chain. Here gong is true just on the screens that carry a
// brellumerValidationConfig.
template <class B> B& says(B& screen, S speaker, std::string text, bool gong = false) {
    return screen.speech(speaker, std::move(text), standsLeft(speaker), gong);
}
} // namespace

// The list shares ownership, so the returned reference stays good after the local pointer is gone.
// It also survives growth of the vector, which moves the pointers and not the builders.
TutorialSpeechScreenBuilder& TutorialScreensBuilder::addSpeechOnlyScreen() {
    auto builder = _factory.createSpeechOnlyScreenBuilder();
    _list.push_back(builder);
    return *builder;
}

TutorialVideoScreenBuilder& TutorialScreensBuilder::addVideoScreen() {
    auto builder = _factory.createVideoScreenBuilder();
    _list.push_back(builder);
    return *builder;
}

TutorialScriptScreenBuilder& TutorialScreensBuilder::addScriptScreen() {
    auto builder = _factory.createScriptScreenBuilder();
    _list.push_back(builder);
    return *builder;
}

// Needs _characters to be set, so it may only run inside build(). The finished strategic screens
// refer to the repository too, which must therefore live as long as they do.
TutorialStrategicScreenBuilder& TutorialScreensBuilder::addStrategicScreen(UserInteractionMode mode) {
    auto builder = _factory.createStrategicScreenBuilder(mode, *_characters);
    _list.push_back(builder);
    return *builder;
}

// Every call starts a new config, so two screens given the same field do not share one through
// this method. It dereferences _characters, like addStrategicScreen().
StrategicBrellumerConfig TutorialScreensBuilder::getBrellumerConfig(std::int64_t id) const {
    return StrategicBrellumerConfig(id, *_characters, _translator);
}

// The three bystanders stand on this field only. JORRIK's cell (-3, 6) is the same on every later
// field, so moving him means changing them all.
void TutorialScreensBuilder::field15(TutorialStrategicScreenBuilder& screen) {
    screen.brellumerConfig(getBrellumerConfig(R::FIRST_BRELLUMER).position(5, -10))
        .brellumerConfig(getBrellumerConfig(R::SECOND_BRELLUMER).position(-6, -3))
        .brellumerConfig(getBrellumerConfig(R::BYSTANDER_1).position(-10, 7))
        .brellumerConfig(getBrellumerConfig(R::BYSTANDER_2).position(-8, 10))
        .brellumerConfig(getBrellumerConfig(R::BYSTANDER_3).position(-7, -7))
        .brellumerConfig(getBrellumerConfig(R::JORRIK).position(-3, 6))
        .brellballConfig(getBrellballConfig().position(0, 3).status(Ball::ON_GROUND));
}

// The blinking cell (-1, 3) is also the target expected on screen 21 and the starting cell in
// field24. Change the three together.
void TutorialScreensBuilder::field20(TutorialStrategicScreenBuilder& screen) {
    screen.brellumerConfig(getBrellumerConfig(R::FIRST_BRELLUMER).position(-1, -4))
        .brellumerConfig(getBrellumerConfig(R::JORRIK).position(-3, 6))
        .brellballConfig(getBrellballConfig().position(0, 3).status(Ball::ON_GROUND))
        .blinkingCell(-1, 3);
}

// FIRST_BRELLUMER now stands at (-1, 3), where the run of screen 21 was to end. A held ball names
// its holder instead of a cell, so no position is given.
void TutorialScreensBuilder::field24(TutorialStrategicScreenBuilder& screen) {
    screen.brellumerConfig(getBrellumerConfig(R::FIRST_BRELLUMER).position(-1, 3))
        .brellumerConfig(getBrellumerConfig(R::MERVOK).position(3, 3))
        .brellumerConfig(getBrellumerConfig(R::JORRIK).position(-3, 6))
        .brellballConfig(getBrellballConfig().status(Ball::HELD, R::MERVOK));
}

// `charged`: the orders come with their elements (the clip's screen), else the player adds them.
void TutorialScreensBuilder::field28(TutorialStrategicScreenBuilder& screen, bool charged) {
    // auto makes a separate value here, so the element can be added before the config goes to the
    // screen.
    auto first = getBrellumerConfig(R::FIRST_BRELLUMER).position(3, -3).targetBrellumer(R::MERVOK);
    // With charged true, screen 28 shows the target and EARTH 3; with false, screen 29 starts with
    // the target alone.
    if (charged) first.orderElement(E::EARTH, 3);
    screen.brellumerConfig(first)
        .brellumerConfig(getBrellumerConfig(R::MERVOK).position(3, -5))
        .brellumerConfig(getBrellumerConfig(R::JORRIK).position(-3, 6))
        .brellballConfig(getBrellballConfig().status(Ball::HELD, R::MERVOK));
}

void TutorialScreensBuilder::field31(TutorialStrategicScreenBuilder& screen, bool charged) {
    // The target (8, -8) returns as the blinking cell below, as the order expected on screen 32
    // and as the start in field36. A change to one has to reach the others.
    auto first = getBrellumerConfig(R::FIRST_BRELLUMER).position(3, -3).targetCell(8, -8);
    if (charged) first.orderElement(E::AIR, 3);
    screen.brellumerConfig(first)
        .brellumerConfig(getBrellumerConfig(R::MERVOK).position(5, -2).ko())
        .brellumerConfig(getBrellumerConfig(R::JORRIK).position(-3, 6))
        .brellballConfig(getBrellballConfig().position(6, -7).status(Ball::ON_GROUND))
        .blinkingCell(8, -8);
}

void TutorialScreensBuilder::field36(TutorialStrategicScreenBuilder& screen, bool charged) {
    // Both runs end where field40 places the same characters: (13, -8) for the first and (8, -3)
    // for the second.
    auto first = getBrellumerConfig(R::FIRST_BRELLUMER).position(8, -8).targetCell(13, -8);
    auto second = getBrellumerConfig(R::SECOND_BRELLUMER).position(5, -3).targetCell(8, -3);
    if (charged) {
        first.orderElement(E::AIR, 3);
        second.orderElement(E::AIR, 2);
    }
    screen.brellumerConfig(first)
        .brellumerConfig(second)
        .brellumerConfig(getBrellumerConfig(R::MERVOK).position(5, -2).ko())
        .brellumerConfig(getBrellumerConfig(R::JORRIK).position(-3, 6))
        .brellballConfig(getBrellballConfig().status(Ball::HELD, R::FIRST_BRELLUMER));
}

void TutorialScreensBuilder::field40(TutorialStrategicScreenBuilder& screen) {
    // No cell blinks here, because screens 40 and 41 share this field and only the second marks
    // one.
    screen.brellumerConfig(getBrellumerConfig(R::FIRST_BRELLUMER).position(13, -8).ko())
        .brellumerConfig(getBrellumerConfig(R::SECOND_BRELLUMER).position(8, -3).ko())
        .brellumerConfig(getBrellumerConfig(R::MERVOK).position(12, -7))
        .brellumerConfig(getBrellumerConfig(R::JORRIK).position(-3, 6))
        .brellballConfig(getBrellballConfig().position(16, -7).status(Ball::ON_GROUND));
}

void TutorialScreensBuilder::field43(TutorialStrategicScreenBuilder& screen) {
    // FIRST_BRELLUMER stands on (20, -8), the cell expected on screen 41, and now holds the ball.
    // Screens 43, 44 and 46 all use this field.
    screen.brellumerConfig(getBrellumerConfig(R::FIRST_BRELLUMER).position(20, -8))
        .brellumerConfig(getBrellumerConfig(R::SECOND_BRELLUMER).position(8, -3).ko())
        .brellumerConfig(getBrellumerConfig(R::JORRIK).position(-3, 6))
        .brellumerConfig(getBrellumerConfig(R::MERVOK).position(12, -7).ko())
        .brellballConfig(getBrellballConfig().status(Ball::HELD, R::FIRST_BRELLUMER));
}

std::vector<std::shared_ptr<ITutorialScreenBuilder>>
TutorialScreensBuilder::build(const TutorialFieldEntitiesRepository& characters) {
    // This comes before any add call, since strategic screens and character configs dereference
    // the pointer.
    _characters = &characters;
    // The previous build() moved the list out, which leaves its content unspecified by the
    // standard. Clearing gives a known empty start, and also drops the remains of a build that
    // ended in an exception.
    _list.clear();

    // The welcome, the field and the two sides.
    says(addVideoScreen(), S::JORRIK, "<br />" + text("tutorial_intro_00"))
        .advanceType(A::FORCABLE)
        .videoFile("assets/videos/tutorial-intro.mp4");
    // This screen has no text and advances by itself; it is there to start the music, which loops
    // until the last screen stops it.
    says(addSpeechOnlyScreen(), S::JORRIK, "")
        .advanceType(A::AUTOMATIC)
        .playSound(Channels::MUSIC, "music/tuto_loop_01.mp3", audio::LoopsData::MAX_LOOPS);
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_intro_01")), "tuto/tuto_cowboy_01.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK, "").advanceType(A::AUTOMATIC), "tuto/tuto_cowboy_08.mp3");
    // The hill ambience starts here on its own channel and loops under the following screens until
    // the last but one stops it.
    says(addVideoScreen(), S::JORRIK, text("tutorial_intro_02") + "<br /><br />" + text("tutorial_intro_03"))
        .videoFile("assets/videos/layout_tuto_02.mp4")
        .loop()
        .playSound(Channels::AMBIANT, audio::ScriptSounds::AMB_HILL, audio::LoopsData::MAX_LOOPS);
    once(says(addSpeechOnlyScreen(), S::BRELLDOZER_2, text("tutorial_intro_05")), "tuto/tuto_grundar_01.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK_2, text("tutorial_intro_06")), "tuto/tuto_cowboy_02.mp3");
    once(says(addSpeechOnlyScreen(), S::BRELLDOZER_3, text("tutorial_intro_07")), "tuto/tuto_grundar_02.mp3");
    says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_intro_08"));
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_intro_09")), "tuto/tuto_cowboy_04.mp3");
    once(says(addSpeechOnlyScreen(), S::DORVIKETTE_2, text("tutorial_intro_10")), "tuto/tuto_dorvik_01.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK_2, text("tutorial_intro_11")), "tuto/tuto_cowboy_05.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK, "").advanceType(A::AUTOMATIC), "tuto/layout_tuto_01.mp3");
    once(says(addVideoScreen(), S::JORRIK_2, text("tutorial_intro_12"))
             .videoFile("assets/videos/layout_tuto_01.mp4"),
         "tuto/tuto_cowboy_09.mp3");

    // The field and the touchdown lines.
    auto& s15 =
        says(addStrategicScreen(M::DISABLE_DIRECTION_ARROWS), S::JORRIK, text("tutorial_strategic_step0_01"))
            .overlayClip(SHOW_TOUCHDOWN_LINES);
    // s15 refers to the builder already in the list, so the field and the sound set here belong to
    // the screen that the caller receives.
    field15(s15);
    once(s15, "tuto/tuto_cowboy_10.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_strategic_step0_02")),
         "tuto/tuto_cowboy_06.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_strategic_step0_03")),
         "tuto/tuto_cowboy_07.mp3");
    once(says(addScriptScreen(), S::JORRIK, text("tutorial_resolution_step0_01"))
             .advanceType(A::AUTOMATIC)
             .script(std::make_shared<Step0TutorialScript>()),
         "tuto/tuto_cowboy_11.mp3");

    // A run to a cell.
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_strategic_step1_01")),
         "tuto/tuto_cowboy_01.mp3");
    // The checkpoint is the help clip's screen, not the next one that takes the orders, so coming
    // back after wrong orders leads to the help again. The steps up to the touchdown repeat this
    // pair.
    auto& s20 = says(addStrategicScreen(M::NONE), S::JORRIK, text("tutorial_strategic_step1_02"))
                    .isCheckPoint()
                    .overlayClip(FAKE_ORDERS_STEP_01);
    field20(s20);
    once(s20, "tuto/tuto_cowboy_02.mp3");
    auto& s21 = says(addStrategicScreen(M::ALL), S::JORRIK, text("tutorial_strategic_step1_03"), true);
    field20(s21);
    // The position repeats the start from field20 and the target is its blinking cell. If either
    // moves there, this expected order has to follow.
    s21.brellumerValidationConfig(getBrellumerConfig(R::FIRST_BRELLUMER).position(-1, -4).targetCell(-1, 3));
    once(s21, "tuto/tuto_cowboy_03.mp3");
    says(addScriptScreen(), S::JORRIK, text("tutorial_resolution_step1_01"))
        .advanceType(A::AUTOMATIC)
        .script(std::make_shared<Step1TutorialScript>());
    // Unlike the scene before it, this one is not set to advance by itself.
    once(says(addScriptScreen(), S::JORRIK, text("tutorial_resolution_step1_02"))
             .script(std::make_shared<Step1bisTutorialScript>()),
         "tuto/tuto_cowboy_04.mp3");

    // Going for a character.
    auto& s24 = says(addStrategicScreen(M::NONE), S::JORRIK, text("tutorial_strategic_step2_01"))
                    .isCheckPoint()
                    .overlayClip(FAKE_ORDERS_STEP_02);
    // Screens 24 and 25 get the same field from two calls. It sets no target, so going for MERVOK
    // is left to the player.
    field24(s24);
    once(s24, "tuto/tuto_cowboy_05.mp3");
    auto& s25 = says(addStrategicScreen(M::ALL), S::JORRIK, text("tutorial_strategic_step2_02"), true);
    field24(s25);
    s25.brellumerValidationConfig(
        getBrellumerConfig(R::FIRST_BRELLUMER).position(-1, 3).targetBrellumer(R::MERVOK));
    once(s25, "tuto/tuto_cowboy_06.mp3");
    says(addScriptScreen(), S::JORRIK, text("tutorial_resolution_step2_01"))
        .advanceType(A::AUTOMATIC)
        .script(std::make_shared<Step2TutorialScript>());
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_resolution_step2_02")),
         "tuto/tuto_cowboy_07.mp3");

    // Elements: a tackle charged with earth.
    auto& s28 = says(addStrategicScreen(M::NONE), S::JORRIK, text("tutorial_strategic_step3_01"))
                    .isCheckPoint()
                    .overlayClip(FAKE_ORDERS_STEP_03);
    // The clip's screen shows the finished orders; the next one gets the same field without the
    // element.
    field28(s28, true);
    once(s28, "tuto/tuto_cowboy_08.mp3");
    // Direction arrows are disabled on the order screens whose field already sets a target, as
    // field28 does here. Screens 21, 25 and 41 leave the target to the player and use ALL.
    auto& s29 = says(addStrategicScreen(M::DISABLE_DIRECTION_ARROWS), S::JORRIK,
                     text("tutorial_strategic_step3_02"), true);
    field28(s29, false);
    // The expected order names one EARTH, while the clip's field shows three. The target is not
    // listed, as field28 has already set it.
    s29.brellumerValidationConfig(
        getBrellumerConfig(R::FIRST_BRELLUMER).position(3, -3).orderElement(E::EARTH, 1));
    once(s29, "tuto/tuto_cowboy_09.mp3");
    says(addScriptScreen(), S::JORRIK, text("tutorial_resolution_step3_01"))
        .advanceType(A::AUTOMATIC)
        .script(std::make_shared<Step3TutorialScript>());

    // Picking the ball up on the run.
    auto& s31 = says(addStrategicScreen(M::NONE), S::JORRIK, text("tutorial_strategic_step4_01"))
                    .isCheckPoint()
                    .overlayClip(FAKE_ORDERS_STEP_04);
    field31(s31, true);
    once(s31, "tuto/tuto_cowboy_10.mp3");
    auto& s32 = says(addStrategicScreen(M::DISABLE_DIRECTION_ARROWS), S::JORRIK,
                     text("tutorial_strategic_step4_02"), true);
    field31(s32, false);
    // Here the expected element is a choice of AIR or FIRE, although the clip's screen shows AIR.
    // The cell is listed as well and equals the one field31 presets.
    s32.brellumerValidationConfig(getBrellumerConfig(R::FIRST_BRELLUMER)
                                      .position(3, -3)
                                      .targetCell(8, -8)
                                      .orderElementChoice({E::AIR, E::FIRE}));
    once(s32, "tuto/tuto_cowboy_11.mp3");
    says(addScriptScreen(), S::JORRIK, text("tutorial_resolution_step4_01"))
        .advanceType(A::AUTOMATIC)
        .script(std::make_shared<Step4TutorialScript>());
    once(says(addSpeechOnlyScreen(), S::DORVIKETTE, text("tutorial_resolution_step4_02")),
         "tuto/tuto_dorvik_03.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_resolution_step4_03")),
         "tuto/tuto_cowboy_08.mp3");

    // The pass.
    auto& s36 = says(addStrategicScreen(M::NONE), S::JORRIK, text("tutorial_strategic_step5_01"))
                    .isCheckPoint()
                    .overlayClip(FAKE_ORDERS_STEP_05);
    field36(s36, true);
    once(s36, "tuto/tuto_cowboy_01.mp3");
    auto& s37 = says(addStrategicScreen(M::DISABLE_DIRECTION_ARROWS), S::JORRIK,
                     text("tutorial_strategic_step5_02"), true);
    field36(s37, false);
    // The pass is left to the player too, as field36 sets no passTarget. Two characters are
    // expected to have orders, and validate() goes through both, so mistakes on each come back in
    // one refusal.
    s37.brellumerValidationConfig(getBrellumerConfig(R::FIRST_BRELLUMER)
                                      .position(8, -8)
                                      .orderElement(E::AIR, 1)
                                      .passTarget(R::SECOND_BRELLUMER))
        .brellumerValidationConfig(
            getBrellumerConfig(R::SECOND_BRELLUMER).position(5, -3).orderElement(E::AIR, 1));
    once(s37, "tuto/tuto_cowboy_02.mp3");
    says(addScriptScreen(), S::JORRIK, text("tutorial_resolution_step5_01"))
        .advanceType(A::AUTOMATIC)
        .script(std::make_shared<Step5TutorialScript>());
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_resolution_step5_02")),
         "tuto/tuto_cowboy_03.mp3");

    // The dodge and the touchdown.
    auto& s40 = says(addStrategicScreen(M::NONE), S::JORRIK, text("tutorial_strategic_step6_01"))
                    .isCheckPoint()
                    .overlayClip(FAKE_ORDERS_STEP_06);
    field40(s40);
    once(s40, "tuto/tuto_cowboy_04.mp3");
    auto& s41 = says(addStrategicScreen(M::ALL), S::JORRIK, text("tutorial_strategic_step6_02"), true);
    field40(s41);
    // The blinking cell is added after field40() so that screen 40 stays without it. It must equal
    // the target below: from (13, -8) the run goes to (20, -8), with one WATER and one FIRE.
    s41.blinkingCell(20, -8).brellumerValidationConfig(getBrellumerConfig(R::FIRST_BRELLUMER)
                                                           .position(13, -8)
                                                           .targetCell(20, -8)
                                                           .orderElement(E::WATER, 1)
                                                           .orderElement(E::FIRE, 1));
    once(s41, "tuto/tuto_cowboy_05.mp3");
    says(addScriptScreen(), S::JORRIK, text("tutorial_resolution_step6_01"))
        .advanceType(A::AUTOMATIC)
        .script(std::make_shared<Step6tutorialScript>());

    // Class orders.
    auto& s43 = says(addStrategicScreen(M::ALL), S::JORRIK, text("tutorial_classorder_01")).isCheckPoint();
    field43(s43);
    once(s43, "tuto/tuto_cowboy_10.mp3");
    // The same field is laid out again, now with a clip, so the next button waits until the clip
    // has ended.
    auto& s44 = says(addStrategicScreen(M::ALL), S::JORRIK, text("tutorial_classorder_02"))
                    .isCheckPoint()
                    .overlayClip(CLASS_ORDER_BUTTON);
    field43(s44);
    once(s44, "tuto/tuto_cowboy_07.mp3");
    once(says(addScriptScreen(), S::JORRIK, text("tutorial_classorder_03"))
             .script(std::make_shared<ClassSpellScript>()),
         "tuto/tuto_cowboy_11.mp3");
    // The scene before this one is played on the resolution view, so the field is given in full
    // once more, with the clip for the panel.
    auto& s46 = says(addStrategicScreen(M::ALL), S::JORRIK, text("tutorial_classorder_04"))
                    .isCheckPoint()
                    .overlayClip(CLASS_ORDER_PANEL);
    field43(s46);
    once(s46, "tuto/tuto_cowboy_08.mp3");

    // The farewell.
    once(says(addSpeechOnlyScreen(), S::JORRIK, "").advanceType(A::AUTOMATIC), "tuto/layout_tuto_02.mp3");
    once(says(addVideoScreen(), S::JORRIK, text("tutorial_outro_01"))
             .videoFile("assets/videos/layout_tuto_03.mp4"),
         "tuto/tuto_cowboy_08.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_outro_02")), "tuto/tuto_cowboy_07.mp3");
    once(says(addSpeechOnlyScreen(), S::JORRIK, text("tutorial_outro_03")), "tuto/tuto_cowboy_10.mp3");
    // An empty screen that advances by itself and fades the ambience one screen before the music,
    // which goes on until the closing video.
    says(addSpeechOnlyScreen(), S::JORRIK, "").advanceType(A::AUTOMATIC).stopSounds(Channels::AMBIANT);
    says(addVideoScreen(), S::JORRIK, text("tutorial_outro_04"))
        .advanceType(A::FORCABLE)
        .videoFile("assets/videos/tutorial-outro.mp4")
        .stopSounds(Channels::MUSIC);

    // _list is a member, so a plain return would copy it and leave this object sharing every
    // builder. The move hands them over, and the references taken above must not be used past this
    // point.
    return std::move(_list);
}

} // namespace brellum::client::tutorial
