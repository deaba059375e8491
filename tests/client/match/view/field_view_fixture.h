/*
 * Gives each test a new FieldScene on the toolkit's stage and forwards the scene's helpers, so a
 * test body can call at(), b() or drag() directly. SetUp reads `spectator` while it builds the
 * scene, so a derived fixture has to set it earlier, in its constructor.
 */
#pragma once
// The field scene of field_scene.h as a test fixture, on the offscreen stage of the toolkit's tests.

#include "field_scene.h"
#include "toolkit/ui_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace brellum::client::match::testing {

inline std::string englishTexts() {
    auto read = platform::readFileNow(std::string(BRELLUM_SOURCE_DIR) + "/resources/lang.json");
    if (!read.ok) throw std::runtime_error("cannot read lang.json");
    return read.data;
}

inline platform::ArtLibraries& fieldLibraries() {
    test::uiLibraries(); // the application and the text class first
    return fieldLibraries(BRELLUM_SHARE_DIR);
}

class FieldViewTest : public test::UiTest {
protected:
    void SetUp() override {
        test::UiTest::SetUp();
        // Called without a root so that uiLibraries() runs before the first load; the scene's own
        // call then finds the libraries ready.
        fieldLibraries();
        scene = std::make_unique<FieldScene>(BRELLUM_SHARE_DIR, englishTexts(), stage, spectator);
        context = &scene->context;
        view = scene->view;
        match = scene->match;
        scheme = scene->scheme;
    }
    void TearDown() override { scene.reset(); }

    FieldModel& field() { return scene->field(); }
    FieldView& fieldView() { return scene->fieldView(); }
    OrderPanelView& panel() { return scene->panel(); }
    BrellumerPtr b(BrellumerId id) { return scene->b(id); }
    platform::Point at(HexPoint cell) { return scene->at(cell); }
    platform::Point centre(const platform::DisplayObject& o) { return scene->centre(o); }
    void press(platform::Point p) { scene->press(p); }
    void drag(platform::Point from, std::vector<platform::Point> over, platform::Point to) {
        scene->drag(from, std::move(over), to);
    }
    void clickAt(platform::Point p) { scene->clickAt(p); }

    bool spectator = false;
    std::unique_ptr<FieldScene> scene;
    // Points into the scene, so it is good only until the scene is reset; the shared pointers
    // below keep their objects beyond that.
    platform::Context* context = nullptr;
    std::shared_ptr<StrategicView> view;
    std::shared_ptr<StandInMatch> match;
    std::shared_ptr<MatchColorScheme> scheme;
};

} // namespace brellum::client::match::testing
