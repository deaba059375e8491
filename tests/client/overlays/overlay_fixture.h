#pragma once
// A root context over the offscreen stage, with the interface libraries mapped for the views.

#include "client/shell/overlays/overlay_classes.h"
#include "platform/context.h"
#include "platform/mediators.h"
#include "toolkit/ui_fixture.h"

namespace brellum::client::shell::overlays {

class OverlayTest : public test::UiTest {
protected:
    void SetUp() override {
        registerOverlayClasses();
        UiTest::SetUp();
        context.injector.mapValue(std::shared_ptr<platform::ArtLibraries>(
            std::shared_ptr<platform::ArtLibraries>{}, &test::uiLibraries()));
        context.setContextView(stage);
    }
    void TearDown() override { context.dispose(); }

    platform::Context context{nullptr, std::make_shared<platform::ModuleDispatcher>()};
};

} // namespace brellum::client::shell::overlays
