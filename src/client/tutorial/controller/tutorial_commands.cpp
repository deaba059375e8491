#include "client/tutorial/controller/tutorial_commands.h"

#include "client/match/match_commands.h"
#include "client/match/model/match_model.h"

namespace brellum::client::tutorial {

void playScreenSounds(const AbstractTutorialEvent& event, audio::IAudioController& audio,
                      const config::IBrellumConfig& config) {
    const auto& sounds = event.sounds;
    if (sounds.stopSoundsTracksControllerId)
        audio.fadeOutAllSounds(*sounds.stopSoundsTracksControllerId, FADE_MS);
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

} // namespace brellum::client::tutorial
