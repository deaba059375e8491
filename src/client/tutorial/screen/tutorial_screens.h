#pragma once
// The contract of a tutorial screen and of its builder as the sequencer sees them, the base that
// every kind of screen shares, and the speech and video screens.

#include "client/tutorial/event/tutorial_events.h"
#include "client/tutorial/strategic/strategic_config.h"
#include "resolution/script/builders.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::tutorial {

class ITutorialScreen {
public:
    virtual ~ITutorialScreen() = default;
    virtual UserInteractionMode userInteractionMode() const = 0;
    virtual TutorialAdvanceType advanceType() const = 0;
    /// A screen to come back to after wrong orders.
    virtual bool isCheckPoint() const = 0;
    virtual const std::shared_ptr<const SpeechData>& speech() const = 0;
    /// The screen's end condition holds when it is shown: nothing on it has to play to its end.
    virtual bool canAdvanceImmediately() const = 0;
    /// A new event that starts the screen.
    virtual std::unique_ptr<AbstractTutorialEvent> getInitEvent() const = 0;
    virtual ScreenValidationResult validate() const = 0;
};

class ITutorialScreenBuilder {
public:
    virtual ~ITutorialScreenBuilder() = default;
    /// The sound that starts with the screen on a channel, its path below the sound base path.
    virtual ITutorialScreenBuilder& playSound(std::string tracksControllerId, std::string url,
                                              audio::LoopsData loop) = 0;
    /// The channel whose sounds fade out when the screen starts.
    virtual ITutorialScreenBuilder& stopSounds(std::string tracksControllerId) = 0;
    /// A new screen on every call; what the builder holds is shared between them.
    virtual std::shared_ptr<ITutorialScreen> buildScreen() = 0;
};

/// What every kind of screen holds, fixed when it is made.
struct TutorialScreenFields {
    UserInteractionMode userInteractionMode = UserInteractionMode::NO_CHANGE;
    TutorialAdvanceType advanceType = TutorialAdvanceType::USER;
    bool isCheckPoint = false;
    std::shared_ptr<const SpeechData> speech;
    AbstractTutorialEvent::Sounds sounds;
};

class BaseTutorialScreen : public ITutorialScreen {
public:
    explicit BaseTutorialScreen(TutorialScreenFields fields)
        : _fields(std::move(fields)) {}
    UserInteractionMode userInteractionMode() const override { return _fields.userInteractionMode; }
    TutorialAdvanceType advanceType() const override { return _fields.advanceType; }
    bool isCheckPoint() const override { return _fields.isCheckPoint; }
    const std::shared_ptr<const SpeechData>& speech() const override { return _fields.speech; }
    const AbstractTutorialEvent::Sounds& sounds() const { return _fields.sounds; }

private:
    TutorialScreenFields _fields;
};

/// Speech alone: never a checkpoint, always validated.
class TutorialSpeechScreen : public BaseTutorialScreen {
public:
    static constexpr platform::EventType<SpeechTutorialEvent> EXECUTE{
        "com.zizivazadadir.brellum.client.tutorial.screen.TutorialSpeechScreen.EXECUTE"};
    explicit TutorialSpeechScreen(TutorialScreenFields fields);
    bool canAdvanceImmediately() const override { return true; }
    std::unique_ptr<AbstractTutorialEvent> getInitEvent() const override;
    ScreenValidationResult validate() const override { return ScreenValidationResult::valid(); }
};

/// A video under the speech: never a checkpoint, always validated.
class TutorialVideoScreen : public BaseTutorialScreen {
public:
    static constexpr platform::EventType<VideoTutorialEvent> EXECUTE{
        "com.zizivazadadir.brellum.client.tutorial.screen.TutorialVideoScreen.EXECUTE"};
    TutorialVideoScreen(TutorialScreenFields fields, std::string videoFile, bool loop);
    bool canAdvanceImmediately() const override { return true; }
    std::unique_ptr<AbstractTutorialEvent> getInitEvent() const override;
    ScreenValidationResult validate() const override { return ScreenValidationResult::valid(); }

    /// The video's path under the application's resource root.
    const std::string videoFile;
    const bool loop;
};

/// A strategic screen's set-ups, shared by every screen of one builder and never changed.
using StrategicBrellumerConfigs = std::shared_ptr<const std::vector<StrategicBrellumerConfig>>;

struct StrategicTutorialEvent : AbstractTutorialEvent {
    StrategicTutorialEvent(platform::EventType<StrategicTutorialEvent> type,
                           std::shared_ptr<const SpeechData> speech, Sounds sounds,
                           std::shared_ptr<const StrategicBrellballConfig> brellballConfig,
                           StrategicBrellumerConfigs brellumersConfig, std::optional<HexPoint> blinkingCell,
                           std::optional<std::string> overlayClip)
        : AbstractTutorialEvent(std::move(type), std::move(speech), std::move(sounds))
        , brellballConfig(std::move(brellballConfig))
        , brellumersConfig(std::move(brellumersConfig))
        , blinkingCell(blinkingCell)
        , overlayClip(std::move(overlayClip)) {}
    std::unique_ptr<Event> clone() const override {
        return cloneAs(platform::EventType<StrategicTutorialEvent>(type));
    }
    std::unique_ptr<StrategicTutorialEvent> cloneAs(platform::EventType<StrategicTutorialEvent> other) const {
        return std::make_unique<StrategicTutorialEvent>(other, speech, sounds, brellballConfig,
                                                        brellumersConfig, blinkingCell, overlayClip);
    }
    /// Null: no ball on the field.
    const std::shared_ptr<const StrategicBrellballConfig> brellballConfig;
    /// Null: nobody is placed.
    const StrategicBrellumerConfigs brellumersConfig;
    const std::optional<HexPoint> blinkingCell;
    const std::optional<std::string> overlayClip;
};

/// The real orders field with a prepared situation; it checks the expected orders on a click.
class TutorialStrategicScreen : public BaseTutorialScreen {
public:
    static constexpr platform::EventType<StrategicTutorialEvent> EXECUTE{
        "com.zizivazadadir.brellum.client.tutorial.screen.TutorialStrategicScreen.EXECUTE"};
    struct Field {
        std::shared_ptr<const StrategicBrellballConfig> brellballConfig;
        StrategicBrellumerConfigs brellumersConfig;
        StrategicBrellumerConfigs brellumersValidationConfig;
        std::optional<HexPoint> blinkingCell;
        std::optional<std::string> overlayClip;
    };
    TutorialStrategicScreen(TutorialScreenFields fields, const TutorialFieldEntitiesRepository& characters,
                            Field field);
    /// Only without an overlay clip: with one, the next button waits for the clip's end.
    bool canAdvanceImmediately() const override { return !_field.overlayClip; }
    std::unique_ptr<AbstractTutorialEvent> getInitEvent() const override;
    /// Every expected order, in list order; the texts of all that fail in one list.
    ScreenValidationResult validate() const override;

private:
    const TutorialFieldEntitiesRepository& _characters;
    Field _field;
};

struct ScriptTutorialEvent : AbstractTutorialEvent {
    ScriptTutorialEvent(platform::EventType<ScriptTutorialEvent> type,
                        std::shared_ptr<const SpeechData> speech, Sounds sounds,
                        std::shared_ptr<resolution::ScriptTreeBuilder> script)
        : AbstractTutorialEvent(std::move(type), std::move(speech), std::move(sounds))
        , script(std::move(script)) {}
    std::unique_ptr<Event> clone() const override {
        return cloneAs(platform::EventType<ScriptTutorialEvent>(type));
    }
    std::unique_ptr<ScriptTutorialEvent> cloneAs(platform::EventType<ScriptTutorialEvent> other) const {
        return std::make_unique<ScriptTutorialEvent>(other, speech, sounds, script);
    }
    /// The scene's script tree, played on the resolution view.
    const std::shared_ptr<resolution::ScriptTreeBuilder> script;
};

/// A scene played on the resolution view: its next button, if it has one, waits for the scene's
/// end. Never a checkpoint, always validated.
class TutorialScriptScreen : public BaseTutorialScreen {
public:
    static constexpr platform::EventType<ScriptTutorialEvent> EXECUTE{
        "com.zizivazadadir.brellum.client.tutorial.screen.TutorialScriptScreen.EXECUTE"};
    TutorialScriptScreen(TutorialScreenFields fields, std::shared_ptr<resolution::ScriptTreeBuilder> script);
    bool canAdvanceImmediately() const override { return false; }
    std::unique_ptr<AbstractTutorialEvent> getInitEvent() const override;
    ScreenValidationResult validate() const override { return ScreenValidationResult::valid(); }

private:
    std::shared_ptr<resolution::ScriptTreeBuilder> _script;
};

} // namespace brellum::client::tutorial
