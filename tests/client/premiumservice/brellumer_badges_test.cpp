// The character badges as the built club library makes them: the editor's health and regeneration
// tag and the role icon.
#include <gtest/gtest.h>

#include "../../support/application.h"
#include "client/premiumservice/brellumer_badges.h"
#include "client/premiumservice/premium_widgets.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/text_field.h"
#include "toolkit/ui/toolkit_classes.h"
#include "toolkit/ui_fixture.h"

namespace brellum::client::premiumservice {
namespace {

platform::ArtLibraries& libraries() {
    static platform::ArtLibraries all = [] {
        test::application();
        platform::TextField::registerForArt();
        toolkit::ui::registerToolkitClasses();
        registerPremiumWidgetClasses();
        platform::ArtLibraries made;
        test::addUiLibraries(made, {"ui_kit", "ui_home", "ui_club"});
        return made;
    }();
    return all;
}

TEST(HealthRegenTag, ShowsHealthOrRegenerationAndKeepsItsValue) {
    auto tag = std::dynamic_pointer_cast<HealthRegenTag>(libraries().create("ui_club:HealthRegenTagUI"));
    ASSERT_NE(tag, nullptr);
    tag->setValue("12");
    tag->setAttribute(HealthRegenTag::REGENERATION);
    EXPECT_EQ(tag->currentLabel(), "regen");
    tag->setAttribute(HealthRegenTag::HEALTH);
    EXPECT_EQ(tag->currentLabel(), "pv");
    const auto label =
        toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(*tag, "counter.label");
    EXPECT_EQ(label->text(), "12");

    // The match's attribute tag takes "air"; this one only health and regeneration.
    for (const char* refused : {"air", "FIRE", ""}) {
        EXPECT_THROW(tag->setAttribute(refused), ArgumentError) << refused;
        EXPECT_EQ(tag->currentLabel(), "pv") << refused;
    }
}

TEST(IconRole, ShowsNoRoleUntilOneIsSet) {
    auto icon = std::dynamic_pointer_cast<IconRole>(libraries().create("ui_club:IconRoleUI"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->currentFrame(), 1);
    EXPECT_FALSE(icon->isPlaying());
    icon->setRole(3);
    EXPECT_EQ(icon->currentLabel(), "RUNNER");
    icon->setRole(0);
    EXPECT_EQ(icon->currentFrame(), 1);
    icon->setRole(4);
    icon->setRole(9); // no such role: nothing to show
    EXPECT_EQ(icon->currentFrame(), 1);
}

} // namespace
} // namespace brellum::client::premiumservice
