/*
 * Finds the table row of a speaker value and builds a fresh box from it, with portrait, side and
 * translated name. Moods of one speaker are separate rows that differ in portrait and share a name
 * key.
 */
#include "client/tutorial/view/tutorial_speakers.h"

#include <optional>

namespace brellum::client::tutorial {

namespace {

using match::Character;
using match::CharacterBox;

struct Speaker {
    TutorialSpeechCharacters value;
    /// None leaves the box on its artwork's first frame.
    const char* orientation;
    const char* portrait;
    const char* nameKey;
};

// Each value of the enum needs its row here, or getSpeechSkin() throws for it. BRELLDOZER_3, for
// example, takes the last row: turned right, third portrait, and the same name as the other two
// BRELLDOZER rows.
constexpr Speaker SPEAKERS[] = {
    {TutorialSpeechCharacters::JORRIK, nullptr, Character::JORRIK1, "tutorial_characters_jorrik"},
    {TutorialSpeechCharacters::DORVIKETTE, CharacterBox::RIGHT, Character::DORVIK1, "tutorial_characters_2"},
    {TutorialSpeechCharacters::BRELLDOZER, CharacterBox::RIGHT, Character::GRUNDAR1, "tutorial_characters_1"},
    {TutorialSpeechCharacters::JORRIK_2, nullptr, Character::JORRIK2, "tutorial_characters_jorrik"},
    {TutorialSpeechCharacters::DORVIKETTE_2, CharacterBox::RIGHT, Character::DORVIK2,
     "tutorial_characters_2"},
    {TutorialSpeechCharacters::BRELLDOZER_2, CharacterBox::RIGHT, Character::GRUNDAR2,
     "tutorial_characters_1"},
    {TutorialSpeechCharacters::BRELLDOZER_3, CharacterBox::RIGHT, Character::GRUNDAR3,
     "tutorial_characters_1"},
};

} // namespace

std::shared_ptr<CharacterBox> TutorialSpeechSkinFactory::getSpeechSkin(TutorialSpeechCharacters value) const {
    for (const auto& s : SPEAKERS) {
        if (s.value != value) continue;
        auto box = std::dynamic_pointer_cast<CharacterBox>(_libraries.create(SKIN));
        // The cast gives null when the library's symbol is of another class, which is a fault of
        // the art and not of the caller's value.
        if (!box) throw std::logic_error(std::string(SKIN) + " is not a speaker box");
        if (s.orientation) box->setOrientation(s.orientation);
        box->setSpeaker(s.portrait);
        box->setSpeakerName(_translator.getText(s.nameKey));
        return box;
    }
    // Reached only when no row matched, as for a number outside 1 to 7 cast to the enum.
    throw ArgumentError("'character' parameter has unsupported value.");
}

} // namespace brellum::client::tutorial
