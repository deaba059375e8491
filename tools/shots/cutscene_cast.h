// The two figures the illustration cut scenes are shown with, in the shots and in their benchmark:
// two characters in two clubs' colours.
#pragma once

#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "sprites/character.h"
#include "sprites/illustration.h"

#include <memory>
#include <string>

namespace brellum::shots {

struct CutsceneCast {
    CutsceneCast()
        : first(10, 1, 0, Color3::fromRgbUInt(0xE8E0D0), Color3::fromRgbUInt(0xB8822A),
                Color3::fromRgbUInt(0xC98D64), Color3::fromRgbUInt(0xC8322C))
        , second(7, 2, 0, Color3::fromRgbUInt(0x2F6FA0), Color3::fromRgbUInt(0x1F8F8F),
                 Color3::fromRgbUInt(0xA8D4D0), Color3::fromRgbUInt(0x2E6CC0)) {}
    const sprites::BrellumerSprite first, second;

    /// The scene `name` of `library` played by the two, at its first frame in the middle of
    /// `stage`, once its figures show (from the display frame after their arrival).
    std::shared_ptr<sprites::BrellumerIllustration> showIn(platform::Stage& stage,
                                                           platform::ManualScheduler& loop,
                                                           const platform::ArtLibrary& library,
                                                           const std::string& name) const {
        auto clip = library.createAs<sprites::BrellumerIllustration>(name);
        clip->initFrom({&first, &second}, &first);
        clip->gotoAndStop(1);
        clip->x = 512, clip->y = 300;
        stage.addChild(clip);
        loop.advance(80);
        return clip;
    }

private:
    using Color3 = toolkit::Color3;
};

} // namespace brellum::shots
