/*
 * Turns the fixed fields of a tutorial screen into the event that starts it and, for strategic
 * screens, checks the player's orders. Each getInitEvent() builds a fresh event around the speech
 * and sounds kept in the base, under the EXECUTE type of its own class. Speech, video and script
 * screens clear the checkpoint flag on the way in, while a strategic screen keeps what it is
 * given.
 */
#include "client/tutorial/screen/tutorial_screens.h"

namespace brellum::client::tutorial {

namespace {
// Neither kind is ever a checkpoint, whatever its builder said.
TutorialScreenFields withoutCheckPoint(TutorialScreenFields fields) {
    fields.isCheckPoint = false;
    return fields;
}
} // namespace

TutorialSpeechScreen::TutorialSpeechScreen(TutorialScreenFields fields)
    : BaseTutorialScreen(withoutCheckPoint(std::move(fields))) {}

std::unique_ptr<AbstractTutorialEvent> TutorialSpeechScreen::getInitEvent() const {
    return std::make_unique<SpeechTutorialEvent>(EXECUTE, speech(), sounds());
}

TutorialVideoScreen::TutorialVideoScreen(TutorialScreenFields fields, std::string videoFile, bool loop)
    : BaseTutorialScreen(withoutCheckPoint(std::move(fields)))
    , videoFile(std::move(videoFile))
    , loop(loop) {}

std::unique_ptr<AbstractTutorialEvent> TutorialVideoScreen::getInitEvent() const {
    return std::make_unique<VideoTutorialEvent>(EXECUTE, speech(), sounds(), videoFile, loop);
}

// Only a reference to the repository is kept, so it must outlive the screen; validate() reads the
// player's current orders through it.
TutorialStrategicScreen::TutorialStrategicScreen(TutorialScreenFields fields,
                                                 const TutorialFieldEntitiesRepository& characters,
                                                 Field field)
    : BaseTutorialScreen(std::move(fields))
    , _characters(characters)
    , _field(std::move(field)) {}

std::unique_ptr<AbstractTutorialEvent> TutorialStrategicScreen::getInitEvent() const {
    // The expected orders stay out of the event; only validate() uses them.
    return std::make_unique<StrategicTutorialEvent>(EXECUTE, speech(), sounds(), _field.brellballConfig,
                                                    _field.brellumersConfig, _field.blinkingCell,
                                                    _field.overlayClip);
}

ScreenValidationResult TutorialStrategicScreen::validate() const {
    std::vector<std::string> errors;
    if (_field.brellumersValidationConfig)
        for (const auto& expected : *_field.brellumersValidationConfig) {
            const auto character = _characters.getBrellumer(expected.brellumerId);
            // An expected character that is not found adds no error.
            if (!character) continue;
            const auto result = expected.validate(*character);
            // errorEvent is read only after a refusal. Two failures with one and two texts give a
            // list of three.
            if (!result.validated)
                errors.insert(errors.end(), result.errorEvent->errorMessages.begin(),
                              result.errorEvent->errorMessages.end());
        }
    if (errors.empty()) return ScreenValidationResult::valid();
    return ScreenValidationResult::refused(std::move(errors));
}

TutorialScriptScreen::TutorialScriptScreen(TutorialScreenFields fields,
                                           std::shared_ptr<resolution::ScriptTreeBuilder> script)
    : BaseTutorialScreen(withoutCheckPoint(std::move(fields)))
    , _script(std::move(script)) {}

std::unique_ptr<AbstractTutorialEvent> TutorialScriptScreen::getInitEvent() const {
    // Each event shares this one script builder, not a copy.
    return std::make_unique<ScriptTutorialEvent>(EXECUTE, speech(), sounds(), _script);
}

} // namespace brellum::client::tutorial
