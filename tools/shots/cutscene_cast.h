// The two figures the illustration cut scenes are shown with, in the shots and in their benchmark:
// two characters in two clubs' colours.
#pragma once

#include "sprites/character.h"

namespace brellum::shots {

struct CutsceneCast {
    CutsceneCast()
        : first(10, 1, 0, Color3::fromRgbUInt(0xE8E0D0), Color3::fromRgbUInt(0xB8822A),
                Color3::fromRgbUInt(0xC98D64), Color3::fromRgbUInt(0xC8322C))
        , second(7, 2, 0, Color3::fromRgbUInt(0x2F6FA0), Color3::fromRgbUInt(0x1F8F8F),
                 Color3::fromRgbUInt(0xA8D4D0), Color3::fromRgbUInt(0x2E6CC0)) {}
    const sprites::BrellumerSprite first, second;

private:
    using Color3 = toolkit::Color3;
};

} // namespace brellum::shots
