#pragma once
// The values and events that the tutorial's sequencer, screens, commands and views pass between
// them. Every event copies its whole payload when cloned; an init event's cloneAs gives the same
// payload under another type of its own class (a command raises its screen's init event again as
// its PLAY type), so that a type of another payload does not compile.

#include "audio/values.h"
#include "platform/display.h"
#include "platform/events.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::tutorial {

/// How a screen ends.
enum class TutorialAdvanceType : unsigned {
    /// By itself, as soon as its end condition holds; no next button.
    AUTOMATIC = 1,
    /// Only by the next button, once the screen validates; the end of its medium shows the button.
    USER = 2,
    /// Both: by itself when its medium ends, and earlier by the button.
    FORCABLE = 3,
};

/// What the player may do on the field while a screen is shown.
enum class UserInteractionMode : unsigned {
    NO_CHANGE = 0,
    ALL = 1,
    NONE = 2,
    DISABLE_DIRECTION_ARROWS = 3,
};

/// What the speech box shows for one screen; made once per screen builder.
struct SpeechData {
    bool leftAlign = true;
    /// The speaker's box; the same object each time the screen is shown.
    std::shared_ptr<platform::DisplayObject> speakerIllustration;
    /// Rich text, "<br />" for a line break; may be empty.
    std::string text;
    bool nextButtonIsGong = false;
};

/// The errors of refused orders, in validation order.
struct ScreenValidationErrorEvent : platform::Event {
    static constexpr platform::EventType<ScreenValidationErrorEvent> EVENT{
        "com.zizivazadadir.brellum.client.tutorial.event.ScreenValidationErrorEvent.VALIDATION_ERROR"};
    explicit ScreenValidationErrorEvent(std::vector<std::string> errorMessages)
        : Event(EVENT)
        , errorMessages(std::move(errorMessages)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<ScreenValidationErrorEvent>(errorMessages);
    }
    const std::vector<std::string> errorMessages;
};

struct ScreenValidationResult {
    static ScreenValidationResult valid() { return {true, nullptr}; }
    static ScreenValidationResult refused(std::vector<std::string> errors) {
        return {false, std::make_shared<const ScreenValidationErrorEvent>(std::move(errors))};
    }
    const bool validated;
    /// Null when validated.
    const std::shared_ptr<const ScreenValidationErrorEvent> errorEvent;
};

/// The base of the screens' init events: the speech and the sounds that start with the screen.
struct AbstractTutorialEvent : platform::Event {
    struct Sounds {
        /// The audio channel on which the screen plays its sound; none plays nothing.
        std::optional<std::string> playSoundTracksControllerId;
        /// Relative to the configuration's sound base path.
        std::string playSoundUrl;
        std::optional<audio::LoopsData> playSoundLoop;
        /// The audio channel that fades out when the screen starts; none fades nothing.
        std::optional<std::string> stopSoundsTracksControllerId;
    };

    /// Built from the names of this class and of the classes below it.

    template <class E>

    requires std::is_base_of_v<AbstractTutorialEvent, E>

    AbstractTutorialEvent(platform::EventType<E> type, std::shared_ptr<const SpeechData> speech,
                          Sounds sounds)
        : Event(type)
        , speech(std::move(speech))
        , sounds(std::move(sounds)) {}

    /// Null leaves the speech box as it is.
    const std::shared_ptr<const SpeechData> speech;
    const Sounds sounds;
};

struct SpeechTutorialEvent : AbstractTutorialEvent {
    using AbstractTutorialEvent::AbstractTutorialEvent;
    std::unique_ptr<Event> clone() const override {
        return cloneAs(platform::EventType<SpeechTutorialEvent>(type));
    }
    std::unique_ptr<SpeechTutorialEvent> cloneAs(platform::EventType<SpeechTutorialEvent> other) const {
        return std::make_unique<SpeechTutorialEvent>(other, speech, sounds);
    }
};

struct VideoTutorialEvent : AbstractTutorialEvent {
    VideoTutorialEvent(platform::EventType<VideoTutorialEvent> type, std::shared_ptr<const SpeechData> speech,
                       Sounds sounds, std::string videoFile, bool loop)
        : AbstractTutorialEvent(std::move(type), std::move(speech), std::move(sounds))
        , videoFile(std::move(videoFile))
        , loop(loop) {}
    std::unique_ptr<Event> clone() const override {
        return cloneAs(platform::EventType<VideoTutorialEvent>(type));
    }
    std::unique_ptr<VideoTutorialEvent> cloneAs(platform::EventType<VideoTutorialEvent> other) const {
        return std::make_unique<VideoTutorialEvent>(other, speech, sounds, videoFile, loop);
    }
    /// The address of the video file.
    const std::string videoFile;
    const bool loop;
};

struct DisplayNextScreenButtonEvent : platform::Event {
    static constexpr platform::EventType<DisplayNextScreenButtonEvent> EVENT{
        "com.zizivazadadir.brellum.client.tutorial.event.DisplayNextScreenButtonEvent.EVENT"};
    explicit DisplayNextScreenButtonEvent(bool nextButtonIsGong)
        : Event(EVENT)
        , nextButtonIsGong(nextButtonIsGong) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<DisplayNextScreenButtonEvent>(nextButtonIsGong);
    }
    const bool nextButtonIsGong;
};

/// How far the course has come: the screen shown, counted from 1, of all its screens. Raised as
/// each screen starts, also when a checkpoint is shown again.
struct TutorialProgressEvent : platform::Event {
    static constexpr platform::EventType<TutorialProgressEvent> EVENT{
        "com.zizivazadadir.brellum.client.tutorial.event.TutorialProgressEvent.EVENT"};
    TutorialProgressEvent(std::size_t shown, std::size_t count)
        : Event(EVENT)
        , shown(shown)
        , count(count) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<TutorialProgressEvent>(shown, count);
    }
    const std::size_t shown, count;
};

/// The medium of the screen shown (video, overlay clip) has ended.
struct TutorialScreenEndedEvent : platform::Event {
    static constexpr platform::EventType<TutorialScreenEndedEvent> EVENT{
        "com.zizivazadadir.brellum.client.tutorial.event.TutorialScreenEndedEvent.EVENT"};
    TutorialScreenEndedEvent()
        : Event(EVENT) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<TutorialScreenEndedEvent>(); }
};

struct UserInteractionModeChanged : platform::Event {
    static constexpr platform::EventType<UserInteractionModeChanged> EVENT{
        "com.zizivazadadir.brellum.client.tutorial.event.UserInteractionModeChanged.EVENT"};
    explicit UserInteractionModeChanged(UserInteractionMode userInteractionMode)
        : Event(EVENT)
        , userInteractionMode(userInteractionMode) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<UserInteractionModeChanged>(userInteractionMode);
    }
    const UserInteractionMode userInteractionMode;
};

struct OverlayTutorialEvent : platform::Event {
    static constexpr platform::EventType<OverlayTutorialEvent> PLAY{
        "com.zizivazadadir.brellum.client.tutorial.event.OverlayTutorialEvent.PLAY"};
    static constexpr platform::EventType<OverlayTutorialEvent> CLEAN{
        "com.zizivazadadir.brellum.client.tutorial.event.OverlayTutorialEvent.CLEAN"};
    OverlayTutorialEvent(platform::EventType<OverlayTutorialEvent> type, std::optional<std::string> clip)
        : Event(type)
        , clip(std::move(clip)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<OverlayTutorialEvent>(platform::EventType<OverlayTutorialEvent>(type), clip);
    }
    /// The clip's name for PLAY, none for CLEAN.
    const std::optional<std::string> clip;
};

/// The PLAY type under which the video screen's command raises its init event again.
struct VideoScreenCommandEvents {
    static constexpr platform::EventType<platform::Event> DISPLAY_VIEW{
        "com.zizivazadadir.brellum.client.tutorial.controller.VideoScreenCommand.DISPLAY_VIEW"};
    static constexpr platform::EventType<VideoTutorialEvent> PLAY{
        "com.zizivazadadir.brellum.client.tutorial.controller.VideoScreenCommand.PLAY"};
};

} // namespace brellum::client::tutorial
