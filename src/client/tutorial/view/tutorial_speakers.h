#pragma once
// Who speaks in the tutorial: the coach and the tutorial's two characters, each in a few moods,
// and the speaker box (portrait and name) that the speech box shows beside the text.

#include "client/i18n/translator.h"
#include "client/match/speech_box.h"
#include "platform/art.h"

#include <memory>
#include <stdexcept>

namespace brellum::client::tutorial {

enum class TutorialSpeechCharacters : int {
    JORRIK = 1,
    DORVIKETTE = 2,
    BRELLDOZER = 3,
    JORRIK_2 = 4,
    DORVIKETTE_2 = 5,
    BRELLDOZER_2 = 6,
    BRELLDOZER_3 = 7,
};

struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

class TutorialSpeechSkinFactory {
public:
    static constexpr const char* SKIN = "ui_match:CharacterBoxUI";

    TutorialSpeechSkinFactory(const i18n::ITranslator& translator, const platform::ArtLibraries& libraries)
        : _translator(translator)
        , _libraries(libraries) {}

    /// A new speaker box, named in the language of now. Throws ArgumentError for a value that is
    /// no speaker.
    std::shared_ptr<match::CharacterBox> getSpeechSkin(TutorialSpeechCharacters value) const;

private:
    const i18n::ITranslator& _translator;
    const platform::ArtLibraries& _libraries;
};

} // namespace brellum::client::tutorial
