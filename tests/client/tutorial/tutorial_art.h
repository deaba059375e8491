#pragma once
// The built interface libraries that the tutorial's speaker boxes come from, loaded once a run.

#include "client/match/speech_box.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/text_field.h"
#include "toolkit/ui/toolkit_classes.h"
#include "toolkit/ui_fixture.h"

#include <stdexcept>
#include <string>

namespace brellum::client::tutorial {

inline const platform::ArtLibraries& libraries() {
    static platform::ArtLibraries all = [] {
        test::application();
        platform::TextField::registerForArt();
        toolkit::ui::registerToolkitClasses();
        match::registerMatchArtClasses();
        platform::ArtLibraries out;
        test::addUiLibraries(out, {"ui_kit", "ui_overlays", "ui_match"});
        return out;
    }();
    return all;
}

} // namespace brellum::client::tutorial
