/*
 * Collects the values of a tutorial screen call by call and turns them into a screen object when
 * buildScreen is called. Values common to all kinds (mode, advance type, speech, sounds) sit in
 * the base builder, and fields() packs them; the derived builder adds its own data, such as a
 * video path or a field set-up. The factory at the end creates the builders and hands them
 * references to objects it does not own, which must outlive them.
 */
#include "client/tutorial/screen/builder/screen_builders.h"

#include "resolution/script/errors.h"

namespace brellum::client::tutorial {

// There is one slot for a sound to play and a separate one for sounds to stop, so a screen can
// carry both, but a second playSound replaces the first. The return type is the general interface,
// so in a chain the setters of a particular kind must come before this call.
ITutorialScreenBuilder& TutorialBaseScreenBuilder::playSound(std::string tracksControllerId, std::string url,
                                                             audio::LoopsData loop) {
    _sounds.playSoundTracksControllerId = std::move(tracksControllerId);
    _sounds.playSoundUrl = std::move(url);
    _sounds.playSoundLoop = loop;
    return *this;
}

ITutorialScreenBuilder& TutorialBaseScreenBuilder::stopSounds(std::string tracksControllerId) {
    _sounds.stopSoundsTracksControllerId = std::move(tracksControllerId);
    return *this;
}

void TutorialBaseScreenBuilder::setSpeech(TutorialSpeechCharacters character, std::string text,
                                          bool leftAlign, bool nextButtonIsGong) {
    // A second call replaces the whole speech; screens built earlier keep the old one through
    // their shared pointer.
    _speech = std::make_shared<const SpeechData>(
        SpeechData{leftAlign, _skins.getSpeechSkin(character), std::move(text), nextButtonIsGong});
}

// The speech pointer is null when no speech was set. Only the strategic builder passes a
// checkPoint value; the others take the default, false.
TutorialScreenFields TutorialBaseScreenBuilder::fields(bool checkPoint) const {
    return {_mode, _advanceType, checkPoint, _speech, _sounds};
}

// Repeated in the derived builders so that it returns the derived type and the chain can go on
// with that kind's setters. Without a call the type stays USER.
TutorialSpeechScreenBuilder& TutorialSpeechScreenBuilder::advanceType(TutorialAdvanceType type) {
    _advanceType = type;
    return *this;
}

TutorialSpeechScreenBuilder& TutorialSpeechScreenBuilder::speech(TutorialSpeechCharacters character,
                                                                 std::string text, bool leftAlign,
                                                                 bool nextButtonIsGong) {
    setSpeech(character, std::move(text), leftAlign, nextButtonIsGong);
    return *this;
}

std::shared_ptr<ITutorialScreen> TutorialSpeechScreenBuilder::buildScreen() {
    return std::make_shared<TutorialSpeechScreen>(fields());
}

TutorialVideoScreenBuilder& TutorialVideoScreenBuilder::advanceType(TutorialAdvanceType type) {
    _advanceType = type;
    return *this;
}

TutorialVideoScreenBuilder& TutorialVideoScreenBuilder::speech(TutorialSpeechCharacters character,
                                                               std::string text, bool leftAlign,
                                                               bool nextButtonIsGong) {
    setSpeech(character, std::move(text), leftAlign, nextButtonIsGong);
    return *this;
}

TutorialVideoScreenBuilder& TutorialVideoScreenBuilder::videoFile(std::string path) {
    _videoFile = std::move(path);
    return *this;
}

TutorialVideoScreenBuilder& TutorialVideoScreenBuilder::loop() {
    _loop = true;
    return *this;
}

std::shared_ptr<ITutorialScreen> TutorialVideoScreenBuilder::buildScreen() {
    // Decided here rather than in loop(), so the order of the setters doesn't matter: loop()
    // followed by advanceType(AUTOMATIC) still gives false. A looping video would not reach the
    // end that an automatic advance waits for.
    return std::make_shared<TutorialVideoScreen>(fields(), _videoFile,
                                                 _loop && _advanceType == TutorialAdvanceType::USER);
}

TutorialStrategicScreenBuilder& TutorialStrategicScreenBuilder::advanceType(TutorialAdvanceType type) {
    _advanceType = type;
    return *this;
}

TutorialStrategicScreenBuilder& TutorialStrategicScreenBuilder::speech(TutorialSpeechCharacters character,
                                                                       std::string text, bool leftAlign,
                                                                       bool nextButtonIsGong) {
    setSpeech(character, std::move(text), leftAlign, nextButtonIsGong);
    return *this;
}

// A setter despite its name, and nothing here turns the mark off again.
TutorialStrategicScreenBuilder& TutorialStrategicScreenBuilder::isCheckPoint() {
    _checkPoint = true;
    return *this;
}

TutorialStrategicScreenBuilder&
TutorialStrategicScreenBuilder::brellballConfig(StrategicBrellballConfig config) {
    // Replaces any earlier ball set-up, whereas the two character lists below grow with every
    // call.
    _brellball = std::make_shared<const StrategicBrellballConfig>(std::move(config));
    return *this;
}

TutorialStrategicScreenBuilder&
TutorialStrategicScreenBuilder::brellumerConfig(StrategicBrellumerConfig config) {
    // Screens already built hold this same vector, so a set-up added after a build reaches them
    // too.
    _setUps->push_back(std::move(config));
    return *this;
}

TutorialStrategicScreenBuilder&
TutorialStrategicScreenBuilder::brellumerValidationConfig(StrategicBrellumerConfig config) {
    _expected->push_back(std::move(config));
    return *this;
}

TutorialStrategicScreenBuilder& TutorialStrategicScreenBuilder::blinkingCell(int x, int y) {
    // No call means no cell, which differs from blinkingCell(0, 0), a real cell.
    _blinkingCell = HexPoint{x, y};
    return *this;
}

TutorialStrategicScreenBuilder& TutorialStrategicScreenBuilder::overlayClip(std::string name) {
    _overlayClip = std::move(name);
    return *this;
}

std::shared_ptr<ITutorialScreen> TutorialStrategicScreenBuilder::buildScreen() {
    return std::make_shared<TutorialStrategicScreen>(
        fields(_checkPoint), _characters,
        TutorialStrategicScreen::Field{_brellball, _setUps, _expected, _blinkingCell, _overlayClip});
}

TutorialScriptScreenBuilder& TutorialScriptScreenBuilder::advanceType(TutorialAdvanceType type) {
    _advanceType = type;
    return *this;
}

TutorialScriptScreenBuilder& TutorialScriptScreenBuilder::speech(TutorialSpeechCharacters character,
                                                                 std::string text, bool leftAlign,
                                                                 bool nextButtonIsGong) {
    setSpeech(character, std::move(text), leftAlign, nextButtonIsGong);
    return *this;
}

TutorialScriptScreenBuilder& TutorialScriptScreenBuilder::script(std::shared_ptr<BaseTutorialScript> scene) {
    _scene = std::move(scene);
    return *this;
}

std::shared_ptr<ITutorialScreen> TutorialScriptScreenBuilder::buildScreen() {
    // A missing or null scene is noticed only here, when the screen is built, not while the chain
    // is written.
    if (!_scene) throw resolution::IllegalOperationError("a scene screen needs its scene");
    return std::make_shared<TutorialScriptScreen>(fields(), _scene->getTree());
}

std::shared_ptr<TutorialStrategicScreenBuilder> TutorialScreenBuilderFactory::createStrategicScreenBuilder(
    UserInteractionMode mode, const TutorialFieldEntitiesRepository& characters) const {
    // The builder keeps the repository by reference, so it must be the one the tutorial uses and
    // must live as long as the builder.
    return std::make_shared<TutorialStrategicScreenBuilder>(mode, characters, _skins);
}

std::shared_ptr<TutorialSpeechScreenBuilder>
TutorialScreenBuilderFactory::createSpeechOnlyScreenBuilder() const {
    return std::make_shared<TutorialSpeechScreenBuilder>(UserInteractionMode::NO_CHANGE, _skins);
}

std::shared_ptr<TutorialVideoScreenBuilder> TutorialScreenBuilderFactory::createVideoScreenBuilder() const {
    return std::make_shared<TutorialVideoScreenBuilder>(UserInteractionMode::NONE, _skins);
}

std::shared_ptr<TutorialScriptScreenBuilder> TutorialScreenBuilderFactory::createScriptScreenBuilder() const {
    return std::make_shared<TutorialScriptScreenBuilder>(UserInteractionMode::NONE, _skins);
}

} // namespace brellum::client::tutorial
