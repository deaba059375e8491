/*
 * Carries out the steps of each kind of tutorial screen, and the start and end of the whole
 * course. A kind with a content view of its own switches to it first, then changes the sounds and
 * sets up its medium, and last raises its init event again as PLAY. The start command prepares
 * characters, match and scene before the sequencer runs; the finish command picks the screen on
 * which the player lands.
 */
#include "client/tutorial/controller/tutorial_commands.h"

#include "client/network/lobby_handlers.h"

#include "client/account/account_informations.h"
#include "client/match/match_commands.h"
#include "client/match/match_module.h"
#include "client/match/model/match_model.h"
#include "client/shell/screens.h"
#include "client/tutorial/screen/tutorial_screens_builder.h"
#include "resolution/scene/brellumer.h"
#include "resolution/scene/scene_model.h"
#include "sprites/character.h"

namespace brellum::client::tutorial {

// Either channel may be missing, and both may be the same one. The fade therefore comes first: the
// other way round, a screen that stops and plays on one channel would fade its own new sound.
void playScreenSounds(const AbstractTutorialEvent& event, audio::IAudioController& audio,
                      const config::IBrellumConfig& config) {
    const auto& sounds = event.sounds;
    if (sounds.stopSoundsTracksControllerId)
        audio.fadeOutAllSounds(*sounds.stopSoundsTracksControllerId, FADE_MS);
    // Without a channel the URL is ignored. It is joined to the base path as it stands, with no
    // separator added, and a missing loop value plays the sound without looping.
    if (sounds.playSoundTracksControllerId)
        audio.playSound(*sounds.playSoundTracksControllerId,
                        audio::AudioRequest(config.soundBasePath + sounds.playSoundUrl,
                                            audio::VolumeData::FULL, audio::PanData::CENTER,
                                            sounds.playSoundLoop.value_or(audio::LoopsData::NO_LOOP), true));
}

void SpeechScreenCommand::execute() {
    playScreenSounds(event, audio, config);
    context.dispatchEvent(*event.cloneAs(SpeechScreenCommandEvents::PLAY));
}

void VideoScreenCommand::execute() {
    context.dispatchEvent(platform::Event(VideoScreenCommandEvents::DISPLAY_VIEW));
    playScreenSounds(event, audio, config);
    context.dispatchEvent(*event.cloneAs(VideoScreenCommandEvents::PLAY));
}

void StrategicScreenCommand::execute() {
    context.dispatchEvent(platform::Event(StrategicScreenCommandEvents::DISPLAY_VIEW));
    playScreenSounds(event, audio, config);
    model.applyStrategicConfig(event.brellumersConfig, event.brellballConfig, event.blinkingCell);
    // present() raises CLEAN before the init event that leads here, so a clip started now is not
    // wiped by its own screen.
    if (event.overlayClip) model.playOverlay(*event.overlayClip);
    context.dispatchEvent(*event.cloneAs(StrategicScreenCommandEvents::PLAY));
}

void ScriptScreenCommand::execute() {
    context.dispatchEvent(platform::Event(ScriptScreenCommandEvents::DISPLAY_VIEW));
    playScreenSounds(event, audio, config);
    context.dispatchEvent(match::PlayScriptEvent(match::MatchModel::PLAY_SCRIPT, event.script));
    context.dispatchEvent(*event.cloneAs(ScriptScreenCommandEvents::PLAY));
}

void fadeOutTutorialSounds(audio::IAudioController& audio) {
    for (const char* channel : audio::AudioConfiguration::AUDIO_CHANNELS)
        audio.fadeOutAllSounds(channel, FADE_MS);
}

void TerminateTutorialCommand::execute() {
    fadeOutTutorialSounds(audio);
    model.terminate();
}

namespace {
// The two clubs of the setup differ only in their name, which is a fixed word and not a translated
// one.
std::shared_ptr<club::ClubInformation> placeholderClub(const char* name) {
    const auto white = toolkit::Color3::fromRgbUInt(0xFFFFFF);
    return std::make_shared<club::ClubInformation>(
        0, name, static_cast<int>(protocol::SigilBackground::IBERIAN_BEND_SINISTER),
        static_cast<int>(protocol::SigilCharge::BOUCLIER), 0, white, white, white);
}

/// Every character of the scene plays on the same team, in the look the cast gives it.
void fillScene(brellum::resolution::SceneModel& scene, const TutorialFieldEntitiesRepository& characters) {
    for (const auto& c : characters.getBrellumersList()) {
        // The unique character is read only where there is one; otherwise 0 is passed. Eyes go
        // before skin here, while the cast's rows have skin before eyes.
        auto sprite = std::make_shared<sprites::BrellumerSprite>(
            c->brellumerClass(), c->gender(),
            c->isUniqueCharacter() ? static_cast<std::uint32_t>(c->uniqueCharacter()) : 0, c->hairColor(),
            c->eyeColor(), c->skinColor(), c->teamColor(),
            TutorialFieldEntitiesRepository::getCustomSkin(c->id()));
        scene.addBrellumer(c->id(), std::move(sprite), brellum::resolution::BrellumTeam::RED);
    }
}
} // namespace

void StartTutorialCommand::execute() {
    context.dispatchEvent(platform::Event(StartTutorialCommandEvents::INIT_START));
    // Has to precede the setup and match.init(), which read the list and the ball: before it the
    // list is empty and the ball unset.
    characters.init();
    match::MatchSetup setup;
    setup.side = protocol::Side::LEFT;
    setup.leftClub = placeholderClub("leftClub");
    setup.rightClub = placeholderClub("rightClub");
    setup.brellumers = characters.getBrellumersList();
    setup.stadium = protocol::Stadium::FARMSTEAD;
    match.init(setup, characters.getBrellball());
    if (injector.has<brellum::resolution::SceneModel>()) {
        // The sprites need the sprite engine, which loads with the match's art: the course starts
        // on its videos before that, and its scenes wait for it.
        auto fill = [&scene = injector.get<brellum::resolution::SceneModel>(), &cast = characters] {
            fillScene(scene, cast);
        };
        // The filling may run after this command is gone, so the lambda refers to the scene and
        // the cast themselves, and both must live until then. With no setup to wait for, the scene
        // is filled at once.
        if (injector.has<match::InGameSetup>())
            injector.get<match::InGameSetup>().whenReady(fill);
        else
            fill();
    }
    context.dispatchEvent(platform::Event(StartTutorialCommandEvents::INIT_END));
    // Comes last because run() goes straight to the first screen before it returns.
    model.run(screens.build(characters));
}

// The first case that applies wins: a held notice that was delivered, then an empty nickname, then
// matchmaking for a player who is signed in.
void TutorialFinishedCommand::execute() {
    if (injector.has<audio::IAudioController>())
        fadeOutTutorialSounds(injector.get<audio::IAudioController>());
    // A connection lost during the lesson is told now, on the login screen.
    if (injector.has<network::LobbyMessageHandler>() &&
        injector.get<network::LobbyMessageHandler>().deliverHeldNotice())
        return;
    // Opened at start-up nobody has signed in yet: the login screen comes then.
    if (account.nickname.empty())
        screens.displayLogin();
    else
        screens.displayMatchmaking();
}

} // namespace brellum::client::tutorial
