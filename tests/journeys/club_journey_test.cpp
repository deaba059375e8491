// A new account chooses its first club as a player would, with pointer clicks and key presses on the
// whole client's stage, against the stand-in over loopback: the arrows, a colour that repaints the
// figures and the sigil, a locked sigil part, a name the client refuses, a long one the lobby takes, and
// the home screen with the chosen club; then the club editor on a credit (Escape is its Cancel), and
// the store without one.

#include "whole_client.h"

#include "client/clubcustomisation/club_customisation_module.h"
#include "client/clubselection/club_selection_module.h"
#include "client/clubselection/club_selection_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/premiumservice/premium_content.h"
#include "client/shell/brellum_mediator.h"
#include "platform/http.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace brellum::test {
namespace {

using namespace client::clubselection;
using client::shell::BrellumViews;
using toolkit::ui::DisplayListUtils;

struct ClubJourney : ::testing::Test {
    std::uint16_t port = brellum::testing::freePort();
    // What the stand-in logs of each message it reads: the proof that a message left the client.
    std::string standinLog = brellum::testing::tempDir() + "/club-journey-standin.log";
    brellum::testing::StandinProcess standin{
        STANDIN, port, {"--match-port", "0", "--chat-port", "0", "--version", "0.1.0"}, standinLog};
    WholeClient client{brellum::testing::tempDir() + "/club-journey"};

    std::size_t standinLogged(const std::string& line) {
        std::ifstream in(standinLog);
        const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::size_t count = 0;
        for (auto at = all.find(line); at != std::string::npos; at = all.find(line, at + 1))
            ++count;
        return count;
    }

    ClubSelectionView& view() { return *client.find<ClubSelectionView>(); }
    client::premiumservice::ClubEditor& skin() { return *view().skin(); }
    ClubSelectionModel& selection() {
        return client.find<ClubSelectionModule>()->context()->injector.get<ClubSelectionModel>();
    }
    std::string text(const std::string& key) {
        return client.root().get<client::i18n::ITranslator>().getText(key);
    }
    std::string plainOf(const std::string& key, int value) {
        return client.root().get<client::i18n::ITranslator>().getEnumTranslation(key, value);
    }
    void pressBoxOk() {
        ASSERT_TRUE(client.box().visible);
        client.click(*client.box().firstButton());
    }
    std::uint32_t sigilZone(const char* chain) {
        return DisplayListUtils::getArtworkInstance<toolkit::ui::ColorableZone>(*skin().blason(), chain)
            ->color();
    }
    /// Turns the wheel over the opened list until the item shows, then clicks it.
    void pickFromList(toolkit::ui::ItemSelector& selector, const toolkit::ui::ComponentItem& item) {
        auto& list = *selector.list();
        const auto area = DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*list.scrollContent(),
                                                                                        "contentMask")
                              ->getBounds(client.stage.get());
        const auto shown = [&] {
            const auto at = middleOf(*client.stage, *item);
            return at.y > area.y && at.y < area.y + area.height;
        };
        for (int i = 0; i < 60 && !shown(); ++i) {
            const bool below = middleOf(*client.stage, *item).y >= area.y + area.height;
            client.stage->wheel({area.x + area.width / 2, area.y + area.height / 2}, below ? -3 : 3);
            client.step();
        }
        ASSERT_TRUE(shown()) << middleOf(*client.stage, *item).y << " in " << area.y << "+" << area.height
                             << " ratio " << list.scrollContent()->scrollRatio() << " can "
                             << list.scrollContent()->canScroll();
        client.click(*item);
    }
};

TEST_F(ClubJourney, ANewAccountBrowsesPicksItsLookAndNamesItsClub) {
    client.signIn(port, "chooser", "Chooser", 0);
    ASSERT_TRUE(client.waitFor([&] { return client.find<ClubSelectionView>() != nullptr; }))
        << client.log->tail();
    ASSERT_EQ(client.screens().currentViewType(), BrellumViews::CLUB_SELECTION);
    EXPECT_TRUE(skin().explainTextField->visible);
    EXPECT_FALSE(view().illustration()->visible);
    EXPECT_EQ(skin().teamName->text(), "");
    const auto& translator = client.root().get<client::i18n::ITranslator>();
    EXPECT_EQ(skin().teamIndicator->text(), translator.getText("clubselection_team_indicator", 0, 3));
    EXPECT_EQ(platform::plainTextOf(skin().throwerCount->htmlText()),
              translator.getEnumTranslation(
                  "premiumservice_role_count_enum", static_cast<int>(protocol::Role::THROWER), 0,
                  client.root().get<client::club::RulesConstants>().maxBrellumerCountPerRole()));

    // Nothing is chosen yet: validating only says so.
    client.click(*skin().validateButton);
    EXPECT_EQ(client.boxText(), text("clubselection_no_club_selected"));
    pressBoxOk();

    // The arrows wrap, and the default name follows the shown club until the player types one.
    client.click(*skin().prev);
    EXPECT_EQ(selection().selectedClubIndex(), 2);
    EXPECT_EQ(skin().teamName->text(), text("clubselection_team_name_3"));
    client.click(*skin().next);
    EXPECT_EQ(selection().selectedClubIndex(), 0);
    EXPECT_EQ(skin().teamName->text(), text("clubselection_team_name_1"));
    EXPECT_FALSE(skin().explainTextField->visible);
    EXPECT_EQ(skin().teamIndicator->text(), translator.getText("clubselection_team_indicator", 1, 3));
    // A typed name stays through browsing; the description follows the shown club.
    client.typeInto(*skin().teamName, "Les Fougères");
    client.click(*skin().next);
    EXPECT_EQ(skin().teamName->text(), "Les Fougères");
    EXPECT_EQ(skin().teamDescription->text(), text("clubselection_team_desc_2"));
    client.click(*skin().prev);
    EXPECT_EQ(skin().teamDescription->text(), text("clubselection_team_desc_1"));

    // A light main colour: the figures and the sigil take it in the same click.
    auto& cell = *skin().colorGrid1->cell(1, 2);
    ASSERT_TRUE(cell.visible);
    client.click(cell);
    const auto light = selection().mainColor();
    ASSERT_TRUE(light);
    EXPECT_EQ(*light, toolkit::Color3::fromRgbUInt(0xF0E6D2));
    const auto figures = selection().selectedClubBrellumers();
    ASSERT_TRUE(figures);
    for (const auto& figure : *figures)
        EXPECT_EQ(figure->teamColor(), *light);
    EXPECT_EQ(sigilZone("backgroundSprite.patternSprite.primaryZone"), 0xF0E6D2u);
    EXPECT_TRUE(cell.selected());

    // A locked charge offers the store and stays off the sigil; an open one goes on it.
    auto& charges = *skin().sigilChargeSelector;
    client.click(*charges.openButton());
    ASSERT_TRUE(charges.list()->visible);
    pickFromList(charges, charges.list()->items().back());
    EXPECT_EQ(client.boxText(), text("premiumservice_goto_store_confirmation"));
    client.click(*client.box().secondButton()); // no
    EXPECT_EQ(selection().sigilCharge(), 1);
    client.click(*charges.openButton());
    pickFromList(charges, charges.list()->items().at(4));
    EXPECT_EQ(selection().sigilCharge(), 5);
    EXPECT_EQ(skin().blason()->numChildren(), 2);

    // A name the client's rules refuse lists its faults and sends nothing; the next, past 30
    // characters and within the 50 of both sides, gets the club.
    client.typeInto(*skin().teamName, "Brrr Zzzz");
    client.click(*skin().validateButton);
    const auto faults = client.boxText();
    EXPECT_EQ(faults.rfind(text("validation_error_name"), 0), 0u) << faults;
    EXPECT_NE(faults.find("Brrr"), std::string::npos) << faults;
    EXPECT_LT(faults.find("Brrr"), faults.find("Zzzz")) << "the first word's faults first";
    pressBoxOk();
    EXPECT_EQ(client.screens().currentViewType(), BrellumViews::CLUB_SELECTION);
    client.typeInto(*skin().teamName, " The Merry Wanderers of the Valley ");
    client.click(*skin().validateButton);
    auto& clubs = client.root().get<client::club::ClubModel>();
    ASSERT_TRUE(client.waitFor([&] {
        return client.screens().currentViewType() == BrellumViews::MATCHMAKING && !clubs.brellumers().empty();
    })) << client.log->tail();
    const auto& club = *clubs.clubInformation();
    EXPECT_EQ(club.name(), "The Merry Wanderers of the Valley");
    EXPECT_EQ(club.mainColor(), light);
    EXPECT_EQ(club.sigilCharge(), 5);
    EXPECT_EQ(clubs.brellumers().size(), 10u);
    EXPECT_EQ(client.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0) << client.log->tail();
    EXPECT_EQ(client.log->count(platform::MISSING), 0) << client.log->tail();
}

TEST_F(ClubJourney, ACreditChangesTheClubsLookInTheEditorAndCancelAsksFirst) {
    using client::clubcustomisation::ClubCustomisationModule;
    using client::clubcustomisation::ClubEditorView;
    client.signIn(port, "painter", "Painter", 2);
    ASSERT_TRUE(client.waitFor([&] {
        return client.screens().currentViewType() == BrellumViews::MATCHMAKING;
    })) << client.log->tail();
    auto& clubs = client.root().get<client::club::ClubModel>();
    ASSERT_TRUE(client.waitFor([&] { return !clubs.brellumers().empty(); }));
    const auto openEditor = [&]() -> ClubEditorView* {
        client::matchmaking::WelcomeView* welcome = nullptr;
        if (!client.waitFor([&] {
                welcome = client.find<client::matchmaking::WelcomeView>();
                return welcome && welcome->stage();
            }))
            return nullptr;
        // The chosen club's panel: its Club button asks for a session.
        client.click(*welcome->panel()->premiumServicesList()->teamButtons()[2]);
        if (!client.waitFor([&] {
                auto* editor = client.find<ClubEditorView>();
                return editor && editor->stage() && !client.box().visible;
            }))
            return nullptr;
        return client.find<ClubEditorView>();
    };
    auto* editor = openEditor();
    ASSERT_TRUE(editor) << client.log->tail();
    EXPECT_EQ(client.screens().currentViewType(), BrellumViews::CLUB_CUSTOMISATION);
    auto& s = *editor->skin();
    EXPECT_FALSE(s.clubSelector->visible);
    EXPECT_TRUE(s.cancelButton->visible);
    EXPECT_EQ(s.teamName->text(), "Painter Rovers");
    EXPECT_NE(s.throwerCount->text().find("/3"), std::string::npos) << s.throwerCount->text();
    EXPECT_EQ(s.throwerCount->text().find(" 0/3"), std::string::npos) << "the roles are the club's own";
    auto& edition = client.find<ClubCustomisationModule>()
                        ->context()
                        ->injector.get<client::premiumservice::ClubEditionModel>();

    // A dark colour repaints all the figures and the sigil in the same click.
    client.click(*s.colorGrid1->cell(0, 3));
    const auto chosen = edition.customizedClub()->clubInformation()->mainColor();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(edition.customizedClub()->brellumers().size(), 10u);
    for (const auto& figure : edition.customizedClub()->brellumers().all())
        EXPECT_EQ(figure->teamColor(), *chosen);
    EXPECT_EQ(DisplayListUtils::getArtworkInstance<toolkit::ui::ColorableZone>(
                  *s.blason(), "backgroundSprite.patternSprite.primaryZone")
                  ->color(),
              chosen->toRgbInt());

    // Cancel asks first; "cancel" keeps the editor and its edits.
    client.click(*s.cancelButton);
    EXPECT_EQ(client.boxText(), text("confirm_customisation_cancel"));
    client.click(*client.box().secondButton());
    EXPECT_EQ(client.screens().currentViewType(), BrellumViews::CLUB_CUSTOMISATION);
    EXPECT_EQ(edition.customizedClub()->clubInformation()->mainColor(), chosen);

    // Escape is Cancel, and asks the same; in the box it is the box's.
    client.stage->keyDown(platform::Key::ESCAPE, 27);
    client.step();
    EXPECT_EQ(client.boxText(), text("confirm_customisation_cancel"));
    client.stage->keyDown(platform::Key::ESCAPE, 27);
    client.step();
    EXPECT_EQ(client.boxText(), text("confirm_customisation_cancel"));
    client.click(*client.box().secondButton());
    EXPECT_EQ(client.screens().currentViewType(), BrellumViews::CLUB_CUSTOMISATION);

    // A name the rules refuse sends nothing; "no" in the confirmation sends nothing either.
    client.typeInto(*s.teamName, "Jo3l");
    client.click(*s.validateButton);
    EXPECT_EQ(client.boxText().rfind(text("validation_error_name"), 0), 0u) << client.boxText();
    pressBoxOk();
    client.typeInto(*s.teamName, "Les Cimes");
    client.click(*s.validateButton);
    ASSERT_TRUE(client.box().visible);
    client.click(*client.box().secondButton());
    EXPECT_FALSE(client.box().visible);
    client.click(*s.validateButton);
    EXPECT_EQ(client.boxText(), plainOf("premiumservice_customisation_apply_confirmation_enum", 2));
    pressBoxOk(); // confirm: one change leaves, then the lobby's acceptance and the new club
    ASSERT_TRUE(client.waitFor([&] {
        return client.screens().currentViewType() == BrellumViews::MATCHMAKING &&
               clubs.clubInformation()->name() == "Les Cimes";
    })) << client.log->tail();
    EXPECT_EQ(clubs.clubInformation()->mainColor(), chosen);
    EXPECT_EQ(client.root().get<client::premiumservice::PremiumContentModel>().getCustomisationCredits(2),
              2u);

    // A palette whose colours the lobby has changed since the client's copy of the catalogue: the
    // lobby refuses them (11) and ends the session, and "ok" leads home.
    auto& catalogue = client.root().get<client::premiumservice::PremiumContentModel>();
    editor = openEditor();
    ASSERT_TRUE(editor) << client.log->tail();
    {
        using client::premiumservice::ClubPaletteItem;
        client::premiumservice::PremiumContentModel::Assets stale{
            catalogue.stadiumItems(),         catalogue.uniqueCharacterItems(),
            catalogue.clubPaletteItems(),     catalogue.brellumerPaletteItems(),
            catalogue.sigilBackgroundItems(), catalogue.sigilChargeItems()};
        const client::premiumservice::ColorRow dark{toolkit::Color3::fromRgbUInt(0x102030)},
            light{toolkit::Color3::fromRgbUInt(0xF0E0D0)}, sigil{toolkit::Color3::fromRgbUInt(0x405060)};
        stale.clubPalettes.put(
            2, ClubPaletteItem(client::premiumservice::BaseItem{1, 0}, 2, light, dark, sigil));
        catalogue.updateCustomisationAssetsLists(std::move(stale));
    }
    auto& palettes = *editor->skin()->paletteSelector;
    client.click(*palettes.openButton());
    ASSERT_TRUE(palettes.list()->visible);
    pickFromList(palettes, palettes.list()->items().at(1));
    client.click(*editor->skin()->colorGrid1->cell(0, 0));
    client.typeInto(*editor->skin()->teamName, "Les Sommets");
    client.click(*editor->skin()->validateButton);
    pressBoxOk();
    ASSERT_TRUE(client.waitFor([&] {
        return client.boxText().find(plainOf("premiumservice_customisation_error", 11)) != std::string::npos;
    })) << client.boxText()
        << client.log->tail();
    EXPECT_EQ(client.screens().currentViewType(), BrellumViews::CLUB_CUSTOMISATION) << "until ok";
    // The client's cancel (2802) reaches the lobby while the box still waits for its "ok": the lobby
    // has ended the session already and finds none to cancel.
    const std::string cancelled = "customisation session already closed";
    ASSERT_TRUE(client.waitFor([&] { return standinLogged(cancelled) == 1; })) << client.log->tail();
    EXPECT_TRUE(client.box().visible);
    pressBoxOk();
    ASSERT_TRUE(
        client.waitFor([&] { return client.screens().currentViewType() == BrellumViews::MATCHMAKING; }));
    EXPECT_EQ(clubs.clubInformation()->name(), "Les Cimes");
    EXPECT_EQ(catalogue.getCustomisationCredits(2), 2u) << "a refused change costs nothing";
    EXPECT_EQ(standinLogged(cancelled), 1u) << "and \"ok\" sends no second cancel";

    // Again, and this time leave: the session ends and the club stays.
    editor = openEditor();
    ASSERT_TRUE(editor) << client.log->tail();
    client.click(*editor->skin()->cancelButton);
    pressBoxOk();
    ASSERT_TRUE(
        client.waitFor([&] { return client.screens().currentViewType() == BrellumViews::MATCHMAKING; }));
    EXPECT_EQ(clubs.clubInformation()->name(), "Les Cimes");
    EXPECT_EQ(client.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0) << client.log->tail();
    EXPECT_EQ(client.log->count(platform::MISSING), 0) << client.log->tail();
}

// Without a credit the Club button offers the item page of the stand-in's store; buying there and
// refreshing the catalogue brings the credit, and the editor opens again.
TEST(ClubStoreJourney, WithoutACreditTheClubButtonOffersTheStoreWhoseCreditARefreshShows) {
    using client::clubcustomisation::ClubEditorView;
    const auto port = brellum::testing::freePort(), socialPort = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(STANDIN, port,
                                             {"--match-port", "0", "--chat-port", "0", "--version", "0.1.0",
                                              "--social-port", std::to_string(socialPort)});
    ASSERT_TRUE(brellum::testing::waitListening(socialPort));
    WholeClient client(brellum::testing::tempDir() + "/club-store-journey");
    client.signIn(port, "spender", "Spender", 1);
    auto& catalogue = client.root().get<client::premiumservice::PremiumContentModel>();
    auto& clubs = client.root().get<client::club::ClubModel>();
    const auto clubButton = [&]() -> toolkit::ui::Button* {
        client::matchmaking::WelcomeView* welcome = nullptr;
        if (!client.waitFor([&] {
                welcome = client.find<client::matchmaking::WelcomeView>();
                return welcome && welcome->stage() && !client.box().visible;
            }))
            return nullptr;
        return welcome->panel()->premiumServicesList()->teamButtons()[2].get();
    };
    const auto editorShown = [&] {
        return client.waitFor([&] {
            auto* editor = client.find<ClubEditorView>();
            return editor && editor->stage() && !client.box().visible;
        });
    };

    // The stand-in's three club look credits, spent.
    for (const char* name : {"Les Pins", "Les Saules", "Les Chenes"}) {
        auto* button = clubButton();
        ASSERT_TRUE(button) << client.log->tail();
        client.click(*button);
        ASSERT_TRUE(editorShown()) << client.log->tail();
        auto& s = *client.find<ClubEditorView>()->skin();
        client.typeInto(*s.teamName, name);
        client.click(*s.validateButton);
        client.click(*client.box().firstButton());
        ASSERT_TRUE(client.waitFor([&] {
            return client.screens().currentViewType() == BrellumViews::MATCHMAKING &&
                   clubs.clubInformation()->name() == name;
        })) << client.log->tail();
    }
    ASSERT_EQ(catalogue.getCustomisationCredits(2), 0u);

    // No credit: the store's page of a club look credit is offered, and nothing leaves.
    std::optional<std::string> offered;
    platform::Listeners listeners;
    listeners += client.context()->moduleDispatcher->on(
        client::shell::MessageBoxEvent::EVENT, [&](platform::Event& e) {
            const auto& box = *e.as<client::shell::MessageBoxEvent>();
            if (const auto* go =
                    dynamic_cast<const client::shell::NavigateToUrlEvent*>(box.firstButtonEvent.get()))
                offered = go->url;
        });
    client.click(*clubButton());
    const auto& translator = client.root().get<client::i18n::ITranslator>();
    EXPECT_EQ(client.boxText(), translator.getText("premiumservice_goto_store_confirmation"));
    ASSERT_TRUE(offered);
    // The address carries the player's language, in which the page answers, and nickname.
    const std::string lang = translator.language();
    EXPECT_EQ(*offered, "http://127.0.0.1:9994/store/item/2324?lang=" + lang + "&nickname=Spender");
    client.click(*client.box().secondButton()); // the browser stays closed in a test
    client.pass(200);
    EXPECT_EQ(client.screens().currentViewType(), BrellumViews::MATCHMAKING);
    EXPECT_EQ(client.find<ClubEditorView>(), nullptr);

    // The player buys it on that page (here on the test's port), and a refresh brings it.
    const std::string store = "http://127.0.0.1:" + std::to_string(socialPort);
    std::optional<platform::HttpResponse> page;
    auto call = platform::sendHttp({"GET", store + offered->substr(offered->find("/store"))},
                                   [&](platform::HttpResponse r) { page = std::move(r); });
    ASSERT_TRUE(client.waitFor([&] { return page.has_value(); }));
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("value='2324' autofocus"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("<html lang=" + lang + ">"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("name=nickname required value='Spender'"), std::string::npos) << page->body;
    std::optional<platform::HttpResponse> bought;
    call = platform::sendHttp({"POST",
                               store + "/store/buy",
                               {{"Content-Type", "application/x-www-form-urlencoded"}},
                               "nickname=Spender&item=2324&lang=" + lang},
                              [&](platform::HttpResponse r) { bought = std::move(r); });
    ASSERT_TRUE(client.waitFor([&] { return bought.has_value(); }));
    EXPECT_NE(bought->body.find("<html lang=" + lang + ">"), std::string::npos) << bought->body;
    client::premiumservice::RefreshPremiumContentEvent refresh;
    client.context()->dispatchToModules(refresh);
    // The credits come first; the refresh ends with the catalogue's "updated".
    ASSERT_TRUE(client.waitFor([&] {
        return catalogue.getCustomisationCredits(2) == 1 && !catalogue.refreshRequestRunning();
    })) << client.log->tail();
    client.click(*clubButton());
    EXPECT_TRUE(editorShown()) << client.log->tail();
    EXPECT_EQ(client.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0) << client.log->tail();
}

} // namespace
} // namespace brellum::test
