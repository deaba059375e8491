#pragma once
// The tutorial's speech box: a speaker's portrait and name in a left or a right layout. A portrait
// or a name given before the layout's frame shows reach that layout once it shows, whichever came
// first; later values go to the children bound when the box was built.

#include "toolkit/ui/artwork.h"

#include <string>

namespace brellum::client::match {

/// The speaker portrait, one frame per portrait; built on JORRIK1.
class Character : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* JORRIK1 = "JORRIK1";
    static constexpr const char* JORRIK2 = "JORRIK2";
    static constexpr const char* GRUNDAR1 = "GRUNDAR1";
    static constexpr const char* GRUNDAR2 = "GRUNDAR2";
    static constexpr const char* GRUNDAR3 = "GRUNDAR3";
    static constexpr const char* DORVIK1 = "DORVIK1";
    static constexpr const char* DORVIK2 = "DORVIK2";

    const std::string& portrait() const { return _portrait; }
    /// Stops on the label; a label the symbol lacks throws as any jump does.
    void setPortrait(const std::string& label);

protected:
    void onConstruct() override;

private:
    std::string _portrait = JORRIK1;
};

class CharacterBox : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* LEFT = "LEFT";
    static constexpr const char* RIGHT = "RIGHT";

    void setSpeaker(const std::string& portrait);
    void setSpeakerName(const std::string& name);
    /// Jumps to the layout and, once its frame shows, hands it the stored portrait and name.
    void setOrientation(const std::string& orientation);
    const std::string& orientation() const { return _orientation; }

protected:
    void initArtworkInstances() override;

private:
    void checkFrame();
    std::shared_ptr<Character> _character;
    std::shared_ptr<platform::TextField> _nameField;
    std::string _portrait = Character::JORRIK1, _name, _orientation;
    platform::Listener _waitFrame;
};

/// Registers the match's art classes ("Character", "CharacterBox").
void registerMatchArtClasses();

} // namespace brellum::client::match
