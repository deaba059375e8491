/*
 * Drives a portrait and a name field inside a box that has one timeline frame per layout. Values
 * are stored and passed to the bound children at once; a jump to another layout starts a per-frame
 * check, which passes the stored values on when that layout's frame is current. Registration ties
 * the class names to factories.
 */
#include "client/match/speech_box.h"

#include "client/match/end_billboard.h"
#include "client/match/panels/match_panels.h"
#include "client/match/strategic/view/field_widgets.h"
#include "platform/art.h"
#include "platform/text_field.h"

namespace brellum::client::match {

void Character::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The label starts as JORRIK1, so a new portrait stops there unless another was stored first.
    gotoAndStop(_portrait);
}

void Character::setPortrait(const std::string& label) {
    _portrait = label;
    gotoAndStop(label);
}

void CharacterBox::initArtworkInstances() {
    if (_character) return; // bound when the box was built; the layout's own are taken on its frame
    _character = getArtworkInstance<Character>("character");
    _nameField = getArtworkInstance<platform::TextField>("nameField");
}

void CharacterBox::setSpeaker(const std::string& portrait) {
    _portrait = portrait;
    // Needs the bound child, so initArtworkInstances must have run before this call.
    _character->setPortrait(portrait);
}

void CharacterBox::setSpeakerName(const std::string& name) {
    _name = name;
    _nameField->setText(name);
}

void CharacterBox::setOrientation(const std::string& orientation) {
    _orientation = orientation;
    gotoAndStop(orientation);
    // A second call before the frame shows replaces this wait, and checkFrame then compares with
    // the newer orientation.
    _waitFrame = on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) { checkFrame(); });
}

void CharacterBox::checkFrame() {
    if (currentLabel() != _orientation) return;
    // Ends the wait first, so the values are handed over once per jump and not on every later
    // frame.
    _waitFrame.reset();
    // Looked up by name again, because _character may still be the child bound when the box was
    // built.
    getArtworkInstance<Character>("character")->setPortrait(_portrait);
    getArtworkInstance<platform::TextField>("nameField")->setText(_name);
}

void registerMatchArtClasses() {
    platform::registerArtClass("Character", [] { return std::make_shared<Character>(); });
    platform::registerArtClass("CharacterBox", [] { return std::make_shared<CharacterBox>(); });
    registerEndBillboardClasses();
    // The planning screen's: its libraries load with each match, after the classes are known.
    registerMatchPanelClasses();
    registerFieldClasses();
}

} // namespace brellum::client::match
