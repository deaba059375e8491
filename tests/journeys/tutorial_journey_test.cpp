// The tutorial as a new player takes it, in the real client without any server: opened at start-up
// or by its key, every screen passed with the pointer (the orders given on the field, the arrows and
// the gongs clicked), untouched orders refused, and the way out at any moment.

#include "whole_client.h"

#include "client/club/rules.h"
#include "client/match/strategic/view/coords.h"
#include "client/match/strategic/view/field_view.h"
#include "client/match/strategic/view/field_widgets.h"
#include "client/match/strategic/view/order_panel.h"
#include "client/tutorial/characters/tutorial_field_entities.h"
#include "client/tutorial/model/tutorial_model.h"
#include "client/tutorial/module/tutorial_module.h"
#include "client/tutorial/screen/tutorial_screens.h"
#include "client/tutorial/view/tutorial_view.h"
#include "resolution/scene/camera.h"
#include "resolution/script/contracts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace brellum::test {
namespace {

using client::shell::BrellumViews;
using client::tutorial::TutorialModel;
using client::tutorial::TutorialModule;
using client::tutorial::TutorialView;
using toolkit::HexPoint;

struct Tutorial {
    WholeClient& client;

    TutorialModule* module() const {
        if (client.screens().currentViewType() != BrellumViews::TUTORIAL) return nullptr;
        return client.find<TutorialModule>();
    }
    platform::Injector& injector() const { return module()->context()->injector; }
    TutorialModel& model() const { return injector().get<TutorialModel>(); }
    TutorialView& view() const { return injector().get<TutorialView>(); }
    bool started() const { return module() && module()->context() && model().currentIndex(); }
    /// The screen shown, counted from 1.
    std::size_t number() const { return *model().currentIndex() + 1; }
    bool nextShown() const { return view().speech().nextButton()->visible; }
    bool gongShown() const {
        const auto& next = *view().speech().nextButton();
        return next.numChildren() && next.getChildAt(0) == view().speech().gongButton();
    }

    platform::Point at(HexPoint cell) const {
        auto& field = injector().get<client::match::FieldView>();
        const auto p = injector().get<client::match::GridViewCoordConverter>().viewPointFromGridPoint(cell);
        return field.localToGlobal({p.x, p.y});
    }
    platform::Point centre(const platform::DisplayObject& o) const { return middleOf(*client.stage, o); }
    client::match::OrderPanel& panel() const {
        return injector().get<client::match::OrderPanelView>().panel();
    }
    void clickAt(platform::Point p) {
        test::clickAt(*client.stage, p);
        client.step();
    }
    void drag(platform::Point from, platform::Point to) {
        auto& stage = *client.stage;
        stage.pointerMove(from);
        stage.pointerDown(from);
        client.step();
        // Through a point on the way, so that the drag starts before the release.
        stage.pointerMove({(from.x * 3 + to.x) / 4, (from.y * 3 + to.y) / 4});
        client.step();
        stage.pointerMove(to);
        client.step();
        stage.pointerUp(to);
        client.step();
    }
    void select(HexPoint cell) { clickAt(at(cell)); }

    /// What the speech of the screen shown asks for, given with the pointer.
    void giveTheAskedOrders() {
        switch (number()) {
        case 21:
            drag(at({-1, -4}), at({-1, 3}));
            break;
        case 25:
            drag(at({-1, 3}), at({3, 3}));
            break;
        case 29:
            select({3, -3});
            clickAt(centre(*panel().earthButton()));
            break;
        case 32:
            select({3, -3});
            clickAt(centre(*panel().fireButton()));
            break;
        case 37:
            select({8, -8});
            clickAt(centre(*panel().airButton()));
            drag(centre(*panel().ballHolder()), at({5, -3}));
            select({5, -3});
            clickAt(centre(*panel().airButton()));
            break;
        case 41:
            drag(at({13, -8}), at({20, -8}));
            select({13, -8});
            clickAt(centre(*panel().waterButton()));
            clickAt(centre(*panel().fireButton()));
            break;
        }
    }
};

constexpr int VIDEO_MS = 30000;

TEST(TutorialJourney, TheStartUpSwitchPlaysTheIntroductionAndTheCloseButtonLeavesDuringAVideo) {
    WholeClient client(
        ClientStart{testing::tempDir() + "/tutorial-start", {{"tuto", "1"}}, BRELLUM_SHARE_DIR, true, false});
    Tutorial tutorial{client};
    ASSERT_TRUE(client.waitFor([&] { return tutorial.started(); }, 60000)) << client.log->tail();
    // The intro video under the coach's speech, its arrow offered at once; no server was asked.
    EXPECT_EQ(tutorial.number(), 1u);
    EXPECT_TRUE(dynamic_cast<client::tutorial::VideoView*>(tutorial.view().currentView().get()));
    EXPECT_TRUE(tutorial.nextShown());
    EXPECT_FALSE(client.root().has<net::ChannelPipeline>("LOBBY") &&
                 client.root().get<net::ChannelPipeline>("LOBBY").connected());
    // The scenes are seen under the speech box: their lens fits the stage's picture in what it leaves.
    ASSERT_TRUE(tutorial.injector().has<brellum::resolution::BrellumCamera>());
    const double share = (600 - tutorial.view().speech().boxHeight()) / 600;
    EXPECT_LT(share, 0.75);
    EXPECT_DOUBLE_EQ(tutorial.injector().get<brellum::resolution::BrellumCamera>().framing(), share);
    // Its end moves on by itself, past the music's screen, to the coach's first words.
    ASSERT_TRUE(client.waitFor([&] { return tutorial.number() == 3; }, VIDEO_MS)) << client.log->tail();
    // On to the looping video of screen 5, which the close button stops while it plays: leaving
    // before anybody signed in leads to the login screen.
    client.click(*tutorial.view().speech().nextButton());
    ASSERT_EQ(tutorial.number(), 5u);
    client.pass(500);
    auto& video = dynamic_cast<client::tutorial::VideoView&>(*tutorial.view().currentView());
    EXPECT_TRUE(video.area().showsPicture());
    client.click(*tutorial.view().speech().closeButton());
    ASSERT_TRUE(client.waitFor([&] { return client.screens().currentViewType() == BrellumViews::LOGIN; }));
    // Opened again, it starts from its first screen.
    client.root().get<client::config::IBrellumConfig>().debugMode = true;
    client.stage->keyDown(84, 0, {}, {.ctrl = true}); // Ctrl+T
    ASSERT_TRUE(client.waitFor([&] { return tutorial.started(); }, 60000)) << client.log->tail();
    EXPECT_EQ(tutorial.number(), 1u);
    EXPECT_EQ(client.log->faults, std::vector<std::string>{}) << client.log->tail();
}

TEST(TutorialJourney, APlayerWhoDoesWhatTheSpeechesSayGoesThroughAllFiftyTwoScreensWithThePointer) {
    WholeClient client(testing::tempDir() + "/tutorial-course");
    client.withoutScene();
    client.root().get<client::config::IBrellumConfig>().debugMode = true;
    client.stage->keyDown(84, 0, {}, {.ctrl = true}); // Ctrl+T
    Tutorial tutorial{client};
    ASSERT_TRUE(client.waitFor([&] { return tutorial.started(); }, 60000)) << client.log->tail();

    // The tutorial plays by its own fixed rules, inside the tutorial only.
    using Fixed = client::tutorial::TutorialRulesConstants;
    EXPECT_TRUE(dynamic_cast<const Fixed*>(&tutorial.injector().get<client::club::Rules>().constants()));
    EXPECT_FALSE(dynamic_cast<const Fixed*>(&client.root().get<client::club::Rules>().constants()));
    // Every screen shown, those that pass at once too.
    std::set<std::size_t> seen{1};
    platform::Listeners shown;
    for (const std::string& kind : {std::string(client::tutorial::TutorialSpeechScreen::EXECUTE),
                                    std::string(client::tutorial::TutorialVideoScreen::EXECUTE),
                                    std::string(client::tutorial::TutorialStrategicScreen::EXECUTE),
                                    std::string(client::tutorial::TutorialScriptScreen::EXECUTE)})
        shown += tutorial.module()->context()->dispatcher.on(
            kind, [&](platform::Event&) { seen.insert(tutorial.number()); });
    const std::set<std::size_t> playedOut{1, 52};
    int arrows = 0, gongs = 0;
    bool refused = false;
    while (tutorial.module() && !tutorial.model().ended()) {
        const auto n = tutorial.number();
        if (playedOut.contains(n)) {
            client.step();
            continue;
        }
        if (!tutorial.nextShown()) {
            client.step();
            continue;
        }
        if (n == 20) {
            // Its button came with the help clip's last frame (at once when the clips are absent).
            const auto& clip = tutorial.injector().get<client::tutorial::ClipView>().clip();
            EXPECT_TRUE(!clip || clip->currentFrame() >= clip->totalFrames());
        }
        if (n == 37 && !refused) {
            // The gong on untouched orders: three numbered errors, the field locked, and 3,000 ms
            // later the checkpoint again.
            refused = true;
            client.click(*tutorial.view().speech().nextButton());
            const auto shown = tutorial.view().speech().textZone().text();
            EXPECT_NE(shown.find("1 ) "), std::string::npos) << shown;
            EXPECT_NE(shown.find("3 ) "), std::string::npos) << shown;
            EXPECT_EQ(shown.find("4 ) "), std::string::npos) << shown;
            EXPECT_TRUE(tutorial.model().returnPending());
            EXPECT_FALSE(
                std::dynamic_pointer_cast<platform::DisplayObjectContainer>(tutorial.view().currentView())
                    ->mouseChildren());
            for (int ms = 0; ms < 2800; ms += WholeClient::FRAME_MS)
                client.step();
            EXPECT_EQ(tutorial.number(), 37u);
            ASSERT_TRUE(client.waitFor([&] { return tutorial.number() == 36; }, 400));
            continue;
        }
        tutorial.giveTheAskedOrders();
        const bool gong = tutorial.gongShown();
        client.click(*tutorial.view().speech().nextButton());
        ASSERT_FALSE(tutorial.module() && !tutorial.model().ended() && tutorial.model().returnPending())
            << "screen " << n << " refused the asked orders: " << tutorial.view().speech().textZone().text();
        (gong ? gongs : arrows) += 1;
        if (n == 36 && refused) arrows -= 1; // the checkpoint's second showing
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(arrows, 32);
    EXPECT_EQ(gongs, 6);
    // Opened from the login screen by nobody signed in: back there.
    ASSERT_TRUE(client.waitFor([&] { return client.screens().currentViewType() == BrellumViews::LOGIN; }));
    EXPECT_FALSE(dynamic_cast<const Fixed*>(&client.root().get<client::club::Rules>().constants()));
    // A build without the help clips' art counts each clip as played, and says it is missing.
    const auto help = client.root().get<client::config::IBrellumConfig>().tutoStrategicHelpFile();
    if (!std::filesystem::exists(help))
        std::erase_if(client.log->faults,
                      [&](const std::string& f) { return f.find(help) != std::string::npos; });
    EXPECT_EQ(client.log->faults, std::vector<std::string>{}) << client.log->tail();
}

TEST(TutorialJourney, TheCloseButtonLeavesCleanlyWhileAReturnToTheCheckpointWaits) {
    WholeClient client(testing::tempDir() + "/tutorial-pending");
    client.withoutScene();
    client.root().get<client::config::IBrellumConfig>().debugMode = true;
    client.stage->keyDown(84, 0, {}, {.ctrl = true}); // Ctrl+T
    Tutorial tutorial{client};
    ASSERT_TRUE(client.waitFor([&] { return tutorial.started(); }, 60000)) << client.log->tail();
    // On to the first gong, each next button clicked as it shows.
    ASSERT_TRUE(client.waitFor(
        [&] {
            if (tutorial.number() == 21 && tutorial.nextShown()) return true;
            if (tutorial.nextShown()) client.click(*tutorial.view().speech().nextButton());
            return false;
        },
        120000))
        << client.log->tail();
    client.click(*tutorial.view().speech().nextButton()); // nothing ordered
    ASSERT_TRUE(tutorial.model().returnPending());
    client.click(*tutorial.view().speech().closeButton());
    ASSERT_TRUE(client.waitFor([&] { return client.screens().currentViewType() == BrellumViews::LOGIN; }));
    // The return's time passes over the login screen: nothing of the closed tutorial acts.
    client.pass(int(TutorialModel::ERROR_DELAY) + 1000);
    EXPECT_EQ(client.screens().currentViewType(), BrellumViews::LOGIN);
    EXPECT_EQ(client.log->faults, std::vector<std::string>{}) << client.log->tail();
}

TEST(TutorialJourney, TheCloseButtonLeavesCleanlyWhileAScenesFreezeHoldsItsClock) {
    WholeClient client(testing::tempDir() + "/tutorial-freeze");
    client.root().get<client::config::IBrellumConfig>().debugMode = true;
    client.stage->keyDown(84, 0, {}, {.ctrl = true}); // Ctrl+T
    Tutorial tutorial{client};
    ASSERT_TRUE(client.waitFor([&] { return tutorial.started(); }, 60000)) << client.log->tail();
    // On to the tackle of screen 30 in the stadium, doing what each speech asks.
    ASSERT_TRUE(client.waitFor(
        [&] {
            if (tutorial.number() == 30) return true;
            if (tutorial.nextShown()) {
                tutorial.giveTheAskedOrders();
                client.click(*tutorial.view().speech().nextButton());
            }
            return false;
        },
        300000))
        << client.log->tail();
    auto& scene = tutorial.injector().get<brellum::resolution::ISceneController>();
    ASSERT_TRUE(client.waitFor([&] { return scene.speed() == 0; }, 20000)) << "the tackle's freeze";
    client.click(*tutorial.view().speech().closeButton());
    ASSERT_TRUE(client.waitFor([&] { return client.screens().currentViewType() == BrellumViews::LOGIN; }));
    client.pass(3000);
    EXPECT_EQ(client.screens().currentViewType(), BrellumViews::LOGIN);
    EXPECT_EQ(client.log->faults, std::vector<std::string>{}) << client.log->tail();
}

/// The built resource root with the help clips' library replaced by bytes that are no library.
std::string rootWithDamagedHelpClips() {
    namespace fs = std::filesystem;
    const fs::path share = BRELLUM_SHARE_DIR, root = testing::tempDir() + "/damaged-root";
    fs::remove_all(root);
    // Links to everything but the folders on the way to the one file.
    const auto mirror = [](const fs::path& from, const fs::path& to, const std::string& except) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != except)
                fs::create_symlink(entry.path(), to / entry.path().filename());
    };
    mirror(share, root, "assets");
    mirror(share / "assets", root / "assets", "artworks");
    mirror(share / "assets" / "artworks", root / "assets" / "artworks", "tuto-strategic-help.lib");
    std::ofstream(root / "assets" / "artworks" / "tuto-strategic-help.lib") << "no library";
    return root.string() + "/";
}

TEST(TutorialJourney, AHelpClipsLibraryThatDoesNotLoadIsSaidAndLeadsOut) {
    WholeClient client(ClientStart{
        testing::tempDir() + "/tutorial-damaged", {{"tuto", "1"}}, rootWithDamagedHelpClips(), true, false});
    // Not a loading screen that waits for ever: the box names the file, over the login screen.
    ASSERT_TRUE(
        client.waitFor([&] { return client.screens().currentViewType() == BrellumViews::LOGIN; }, 30000))
        << client.log->tail();
    EXPECT_NE(client.boxText().find("tuto-strategic-help.lib"), std::string::npos) << client.boxText();
}

} // namespace
} // namespace brellum::test
