#pragma once
// A stage with the real interface libraries loaded from the built resource root, driven by a
// manual clock and synthetic pointer input.

#include "platform/app.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/io.h"
#include "platform/render.h"
#include "platform/text_field.h"
#include "support/application.h"
#include "support/pointer.h"
#include "toolkit/ui/toolkit_classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace brellum::test {

/// Adds the built interface libraries of these names, each able to use those added before it.
inline void addUiLibraries(platform::ArtLibraries& into, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/ui/" + name + ".lib");
        if (!read.ok) throw std::runtime_error(std::string("cannot read the library ") + name);
        into.add(platform::ArtLibrary::load(read.data, &into));
    }
}

/// The libraries, loaded once for the whole run.
inline platform::ArtLibraries& uiLibraries() {
    static platform::ArtLibraries libraries = [] {
        application();
        platform::TextField::registerForArt();
        toolkit::ui::registerToolkitClasses();
        platform::ArtLibraries all;
        addUiLibraries(all, {"ui_kit", "ui_overlays"});
        return all;
    }();
    return libraries;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { uiLibraries(); }

    template <class T> std::shared_ptr<T> make(std::string_view qualified) {
        auto made = std::dynamic_pointer_cast<T>(uiLibraries().create(qualified));
        if (!made) throw std::runtime_error("not of the asked class: " + std::string(qualified));
        return made;
    }
    /// Presses and releases at a stage point, with a move first so roll-overs happen.
    void click(double x, double y) { test::clickAt(*stage, {x, y}); }
    void clickOn(const platform::DisplayObject& object) { test::click(*stage, object); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage->frame();
    }
    /// Where the pictures go whatever the working directory, so a run from the sources leaves none there.
    static std::filesystem::path besideBinary() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path();
    }
    /// Saves the stage at 1x and 2x next to the test binary, for a person to look at.
    void shoot(const std::string& name) {
        stage->sendRenderNotices();
        for (double scale : {1.0, 2.0}) {
            auto image =
                platform::renderStage(*stage, platform::Stage::WIDTH, platform::Stage::HEIGHT, scale);
            image->savePng((besideBinary() / (name + (scale == 1 ? "" : "@2x") + ".png")).string());
        }
    }

    /// First, so the application and the libraries exist before any member that needs them.
    platform::ArtLibraries& libraries = uiLibraries();
    platform::ManualScheduler clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(clock);
};

} // namespace brellum::test
