#include "client/shell/screens.h"

#include "../club/fake_translator.h"
#include "overlay_fixture.h"

namespace brellum::client::shell::overlays {
namespace {

TEST_F(OverlayTest, TheLoadingScreenAsksForABoundedResolutionWhileItIsOnTheStage) {
    // It fills the window: a large window paints it at the bound, and its first paint, between
    // Play and the stadium, costs what it costs at 1920 by 1080.
    const club::testing::FakeTranslator translator;
    auto loading = std::make_shared<LoadingScreenView>(translator, test::uiLibraries());
    EXPECT_EQ(stage->boundedResolution(), 0);
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(loading);
    stage->addChild(holder);
    EXPECT_EQ(stage->boundedResolution(), 1);
    stage->removeChild(*holder);
    EXPECT_EQ(stage->boundedResolution(), 0);
    stage->addChild(loading);
    loading.reset(); // the stage holds it still
    EXPECT_EQ(stage->boundedResolution(), 1);
    stage->removeChildren();
    EXPECT_EQ(stage->boundedResolution(), 0);
}

} // namespace
} // namespace brellum::client::shell::overlays
