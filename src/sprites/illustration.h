#pragma once
// Still, coloured pictures of characters: art symbols whose figures ("cig_<n>" groups) show one
// frame "cg_<skin id>" each and whose grey zones take the colours of character n. Give the
// illustration its characters (initFrom) before it reaches the stage; figures and zones prepare
// themselves when they first arrive there.

#include "platform/display.h"
#include "sprites/character.h"
#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace brellum::sprites {

using ColorMap = std::map<std::uint32_t, toolkit::Color3>;

/// The number after the first underscore of a name ("cig_3" is 3, "colorGray_1_head" is 1); 0 when
/// there is none.
std::uint32_t numberAfterUnderscore(std::string_view name);

class ColorizableIllustration : public platform::MovieClip {
public:
    /// Group number (from 1) to its colours.
    void applyColorGroups(std::map<std::uint32_t, ColorMap> groups);
    bool hasColorGroups() const { return _groups.has_value(); }
    /// Throws std::logic_error before applyColorGroups; none for a number without colours.
    const ColorMap* getColorsMap(std::uint32_t number) const;

private:
    std::optional<std::map<std::uint32_t, ColorMap>> _groups;
};

class BrellumerIllustration : public ColorizableIllustration {
public:
    /// Figure n shows sprite n (from 1); the ball is drawn on the holder's figure when the holder is
    /// one of the sprites.
    void initFrom(const std::vector<const IBrellumerSprite*>& sprites, const IBrellumerSprite* ballHolder);
    /// 0 for a number without a character.
    int getClassGenderIndex(std::uint32_t number) const;
    /// The skin of the character's class and gender, also for a unique character; 0 without one.
    int classSkinIndex(std::uint32_t number) const;
    bool hasBall(std::uint32_t number) const { return _ballHolder == number; }
    /// Takes the sprites' colours into the figures already drawn, as when only the colours of the
    /// same characters changed: nothing is made anew, so nothing is drawn anew but the tints.
    void recolor(const std::vector<const IBrellumerSprite*>& sprites);

private:
    std::map<std::uint32_t, int> _skins, _classSkins;
    std::uint32_t _ballHolder = 0;
};

/// Something inside an illustration that prepares itself once, at its first arrival on the stage.
class IllustrationElement : public platform::MovieClip {
public:
    IllustrationElement();
    /// The nearest ancestor of class T, or null.
    template <class T> T* getAncestor() const {
        for (auto* p = parent(); p; p = p->parent())
            if (auto* found = dynamic_cast<T*>(p)) return found;
        return nullptr;
    }

protected:
    virtual void addedToStage() = 0;

private:
    platform::Listener _firstArrival;
};

class ColorizableIllustrationGroup : public platform::MovieClip {
public:
    std::uint32_t number() const { return numberAfterUnderscore(name); }
    /// The colour of an index: black while the illustration has none for this group.
    std::optional<toolkit::Color3> getColor(std::uint32_t index);
    /// The illustration's colours changed: they are read again at the next getColor.
    void forgetColors() { _colors = nullptr; }

private:
    const ColorMap* _colors = nullptr;
};

/// A character figure: hidden until it has jumped to its character's frame.
class BrellumerIllustrationGroup : public ColorizableIllustrationGroup {
public:
    BrellumerIllustrationGroup();
    bool hasBall() const;
    /// Jumps to the frame of the character that its illustration now gives its number, and shows.
    void showCharacter();

private:
    platform::Listener _firstArrival;
};

/// A grey zone tinted with multipliers colour / 128 of its group's colour of its index.
class ColorizableIllustrationElement : public IllustrationElement {
public:
    void applyColor();

protected:
    void addedToStage() override { applyColor(); }
};

/// A word drawn on an illustration. An illustration shown mirrored would print it backwards, so its
/// letters are turned back: the word keeps its place and still reads from left to right.
class IllustrationLettering : public IllustrationElement {
protected:
    void addedToStage() override;
};

/// The drawn ball: hidden in a figure that does not hold it.
class BrellballIllustration : public IllustrationElement {
protected:
    void addedToStage() override;
};

void registerIllustrationClasses();

} // namespace brellum::sprites
