#pragma once
// The tutorial's screen commands: each turns its screen's init event into that kind's steps (the
// content view, the sounds, the field, the overlay clip) and the PLAY event that the speech box and
// the content view show; and the commands that hand the player's clicks, the ends of media and the
// close button back to the sequencer.

#include "audio/audio_controller.h"
#include "client/config/brellum_config.h"
#include "client/tutorial/model/tutorial_model.h"
#include "platform/context.h"

namespace brellum::client::tutorial {

struct SpeechScreenCommandEvents {
    static constexpr platform::EventType<SpeechTutorialEvent> PLAY{
        "com.zizivazadadir.brellum.client.tutorial.controller.SpeechScreenCommand.PLAY"};
};
struct StrategicScreenCommandEvents {
    static constexpr platform::EventType<platform::Event> DISPLAY_VIEW{
        "com.zizivazadadir.brellum.client.tutorial.controller.StrategicScreenCommand.DISPLAY_VIEW"};
    static constexpr const char* PLAY =
        "com.zizivazadadir.brellum.client.tutorial.controller.StrategicScreenCommand.PLAY";
};

struct ScriptScreenCommandEvents {
    static constexpr platform::EventType<platform::Event> DISPLAY_VIEW{
        "com.zizivazadadir.brellum.client.tutorial.controller.ScriptScreenCommand.DISPLAY_VIEW"};
    static constexpr const char* PLAY =
        "com.zizivazadadir.brellum.client.tutorial.controller.ScriptScreenCommand.PLAY";
};

/// The sounds of a screen: its channel faded out over FADE_MS first, then its sound played.
/// Nothing else stops a sound between screens.
void playScreenSounds(const AbstractTutorialEvent& event, audio::IAudioController& audio,
                      const config::IBrellumConfig& config);

struct SpeechScreenCommand {
    audio::IAudioController& audio;
    config::IBrellumConfig& config;
    platform::ContextDispatcher& context;
    const SpeechTutorialEvent& event;
    void execute();
};

/// The video view shows first, so that its mediator hears the PLAY that follows.
struct VideoScreenCommand {
    audio::IAudioController& audio;
    config::IBrellumConfig& config;
    platform::ContextDispatcher& context;
    const VideoTutorialEvent& event;
    void execute();
};

/// The view switches before the field is set up; the speech changes once the field and the clip
/// are in place.
struct StrategicScreenCommand {
    audio::IAudioController& audio;
    config::IBrellumConfig& config;
    platform::ContextDispatcher& context;
    TutorialModel& model;
    const StrategicTutorialEvent& event;
    void execute();
};

/// The resolution view shows first, then it is handed the scene; the speech follows.
struct ScriptScreenCommand {
    audio::IAudioController& audio;
    config::IBrellumConfig& config;
    platform::ContextDispatcher& context;
    const ScriptTutorialEvent& event;
    void execute();
};

/// A click on the speech box's next button.
struct NextScreenRequestCommand {
    TutorialModel& model;
    void execute() { model.userAdvance(); }
};

/// The end of a scene, of a video's first play or of an overlay clip.
struct ScreenEndedCommand {
    TutorialModel& model;
    void execute() { model.automaticAdvance(); }
};

/// The close button: every channel fades, then the tutorial ends as after its last screen.
struct TerminateTutorialCommand {
    audio::IAudioController& audio;
    TutorialModel& model;
    void execute();
};

/// Fades every channel over FADE_MS.
void fadeOutTutorialSounds(audio::IAudioController& audio);

inline constexpr std::uint32_t FADE_MS = 500;

} // namespace brellum::client::tutorial
