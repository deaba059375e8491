// The premium catalogue against a scripted lobby: catalogue order, one refresh at a time, the store
// prompt of a locked item, and the empty catalogue after the session ends.

#include "client/premiumservice/premium_widgets.h"
#include "home_fixture.h"
#include "platform/art.h"
#include "support/application.h"
#include "toolkit/logging/logger.h"

namespace brellum::test {
namespace {

using namespace client::premiumservice;
using protocol::ItemAvailability;
using CatalogueTest = Home;

// Makes a catalogue entry that describes a stadium and nothing else. The description is optional
// and must exist before its stadium is set. A webId of 0, the default, leads to the general store
// address in the test of locked items.
protocol::ContentDataItem stadium(ItemAvailability availability, protocol::Stadium which,
                                  std::uint32_t webId = 0) {
    protocol::ContentDataItem item;
    item.availability = availability;
    item.webId = webId;
    item.description.emplace();
    item.description->stadium = protocol::StadiumDescription{which};
    return item;
}

// The model lives in the root's injector. It is looked up on each call, so the tests read its
// current state.
PremiumContentModel& catalogue(Home& home) {
    return home.root.injector.get<PremiumContentModel>();
}

// One message checks the order of the catalogue, an entry replaced by a later one, an empty
// description and the events sent. The expected order is compared by stadium number.
TEST_F(CatalogueTest, AssetListSortsByAvailabilityAndKeepsMessageOrderWithinOne) {
    std::vector<std::string> events;
    platform::Listeners listeners;
    for (const std::string& type : std::initializer_list<std::string>{
             PremiumContentModel::TOURNAMENT_TICKETS_UPDATED, PremiumContentModel::ASSETS_UPDATED})
        listeners += root.moduleDispatcher->on(
            type, [&](platform::Event& e) { events.push_back(e.type.substr(e.type.rfind('.') + 1)); });
    using S = protocol::Stadium;
    protocol::PremiumAssetListMessage list;
    list.tournamentTicketCount = 2;
    // The entries are mixed on purpose. BEACH and NORRAST are both BASE with another kind between
    // them, so they come out next to each other in message order. PIXEL has an availability given
    // as the bare number 7 and lands between the promotional entry and the BASE ones.
    list.contentData = {stadium(ItemAvailability::LOCKED, S::FARMSTEAD),
                        stadium(ItemAvailability::PROMOTIONAL, S::GRIMHOLD),
                        stadium(ItemAvailability::BASE, S::BEACH),
                        stadium(ItemAvailability::UNLOCKED, S::ALBRECY),
                        stadium(ItemAvailability::BASE, S::NORRAST),
                        stadium(static_cast<ItemAvailability>(7), S::PIXEL),
                        stadium(ItemAvailability::LOCKED, S::GRIMHOLD, 17)};
    list.contentData.emplace_back(); // a description holding nothing is skipped
    list.contentData.back().availability = ItemAvailability::BASE;
    list.contentData.back().description.emplace();
    lobbySends(list);

    std::vector<int> order;
    for (const auto& [id, item] : catalogue(*this).stadiumItems())
        order.push_back(id);
    // Grimhold keeps the place of its promotional entry and takes the later, locked one.
    EXPECT_EQ(order, (std::vector<int>{2, 9, 3, 5, 4, 1}));
    EXPECT_TRUE(catalogue(*this).stadiumItems().find(2)->locked());
    EXPECT_EQ(catalogue(*this).tournamentTickets(), 2u);
    // One message gives the ticket event twice, before and after the event for the assets; the
    // full list fixes both the number and the order.
    EXPECT_EQ(events, (std::vector<std::string>{"TOURNAMENT_TICKETS_UPDATED", "ASSETS_UPDATED",
                                                "TOURNAMENT_TICKETS_UPDATED"}));
}

TEST_F(CatalogueTest, OneRefreshAtATimeAndNothingSurvivesTheSession) {
    // Before any message arrives, credits read as 0 and do not fail.
    EXPECT_EQ(catalogue(*this).getCustomisationCredits(1), 0u);
    // The four counts differ, so a count read for the wrong type would show: type 4 gives 4.
    lobbySends(protocol::CreditInfoMessage{1, 2, 3, 4});
    EXPECT_EQ(catalogue(*this).getCustomisationCredits(4), 4u);
    EXPECT_EQ(catalogue(*this).getCustomisationCredits(5), 0u) << "a rebuild never has credits";

    RefreshPremiumContentEvent refresh;
    // Both are dispatched before the lobby answers. The first sets the running flag, and the
    // second finds it set and sends nothing.
    root.dispatchToModules(refresh);
    root.dispatchToModules(refresh);
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, protocol::BrellumMessage::Type::UPDATE_PREMIUM_CONTENT);
    EXPECT_TRUE(catalogue(*this).refreshRequestRunning());

    // The account signs out before the server answers: the next one starts empty and can refresh.
    lobbySends(
        protocol::PremiumAssetListMessage{{stadium(ItemAvailability::BASE, protocol::Stadium::FOREST)}, 3});
    // The list has just brought a stadium and 3 tickets, so the empty values below come from the
    // reset and not from a catalogue that was never filled.
    lobby.pipeline().closeConnection();
    EXPECT_FALSE(catalogue(*this).refreshRequestRunning());
    EXPECT_EQ(catalogue(*this).getCustomisationCredits(4), 0u);
    EXPECT_TRUE(catalogue(*this).stadiumItems().empty());
    EXPECT_EQ(catalogue(*this).tournamentTickets(), 0u);
}

// A stadium can be usable, locked or absent from the catalogue. The checker returns true for the
// first, returns false and offers the store for the second, and throws for the third, since asking
// for an item nobody listed is an error of the caller.
TEST_F(CatalogueTest, ALockedItemOffersTheStoreAndAnUnknownOneIsAFault) {
    using S = protocol::Stadium;
    // Two locked stadiums, one with store number 17 and one with 0, take the two different
    // addresses. The promotional one needs no store at all.
    lobbySends(protocol::PremiumAssetListMessage{{stadium(ItemAvailability::LOCKED, S::PIXEL, 17),
                                                  stadium(ItemAvailability::LOCKED, S::MESAVORN, 0),
                                                  stadium(ItemAvailability::PROMOTIONAL, S::BEACH)},
                                                 0});
    auto& checker = root.injector.get<ItemAvailabilityChecker>();
    // The store's address names the player, encoded as a query value.
    root.injector.get<client::account::AccountInformations>().nickname = "Ana Bo&Co";
    std::vector<std::string> urls;
    auto listener = root.moduleDispatcher->on(client::shell::MessageBoxEvent::EVENT, [&](platform::Event& e) {
        auto event = e.as<client::shell::MessageBoxEvent>()->firstButtonEvent;
        // The cast is unchecked, so this listener fits only boxes whose first button carries a
        // navigation event with its address set.
        urls.push_back(*static_cast<const client::shell::NavigateToUrlEvent&>(*event).url);
    });
    // BEACH is allowed without a box, which is why only two addresses are collected for three
    // checks.
    EXPECT_TRUE(checker.checkStadium(3));
    EXPECT_FALSE(checker.checkStadium(9));
    EXPECT_FALSE(checker.checkStadium(6));
    // PIXEL leads straight to item 17. MESAVORN has no store number, so its address names the
    // player alone.
    EXPECT_EQ(urls, (std::vector<std::string>{"premiumservice_store_direct_url(17|Ana%20Bo%26Co)",
                                              "premiumservice_store_url(Ana%20Bo%26Co)"}));
    EXPECT_EQ(lastBox().buttons, (std::vector<std::string>{"yes EVENT", "no -"}));
    EXPECT_THROW(checker.checkStadium(1), std::logic_error);
    // The checks are answered from the catalogue held on the client, without asking the lobby.
    EXPECT_TRUE(sentToLobby().empty());
}

TEST(CharacterPalette, DefaultColoursByPaletteAndGender) {
    // The variables are named by the second constructor argument: 2, 7, 9 and 10. Only number 9
    // also has a third argument other than 0.
    const BrellumerPaletteItem p2({1, 0}, 2, 0, 0, {}, {}, {}), p7({1, 0}, 7, 0, 0, {}, {}, {}),
        p9({1, 0}, 9, 4, 0, {}, {}, {}), p10({1, 0}, 10, 0, 0, {}, {}, {});
    constexpr int F = 2, M = 1;
    // Palette 2 gives the same eye colour for both genders, while palette 7 below tells them apart
    // with 2 and 1.
    EXPECT_EQ(p2.getDefaultEyeColorId(0, F), 6);
    EXPECT_EQ(p2.getDefaultEyeColorId(0, M), 6);
    EXPECT_EQ(p10.getDefaultSkinColorId(0, M), 1);
    EXPECT_EQ(p7.getDefaultEyeColorId(0, F), 2);
    EXPECT_EQ(p7.getDefaultEyeColorId(0, M), 1);
    EXPECT_EQ(p9.getDefaultHairColorId(0, F), 1);
    EXPECT_EQ(p9.getDefaultSkinColorId(501, F), 0);
    EXPECT_EQ(p9.getDefaultEyeColorId(0, M), 0);
    EXPECT_TRUE(p9.isDefaultForClass());
    // The casts to void drop the results, as only the exception counts. invalid_argument derives
    // from logic_error, so the check after this one is the narrower of the two.
    EXPECT_THROW((void)p2.defaultForUniqueCharacter(), std::logic_error);
    EXPECT_THROW((void)p2.getColorArray(3), std::invalid_argument);
}

// A sigil (its frames labelled with their names), a badge and a class cube of two frames each: a
// value beyond the art is logged and shows the first frame, or for a cube the class's own skin.
TEST(PremiumWidgets, AValueWithoutArtShowsTheFirstFrameAndIsLogged) {
    application();
    // The "base" names in the library below are those of the widget classes, so the classes are
    // registered before it is loaded and its symbols are created.
    registerPremiumWidgetClasses();
    auto library = platform::ArtLibrary::load(R"({"format": "brellum-art/1", "name": "badges",
        "symbols": {
          "Pattern": {"base": "BlasonBackground", "frames": 2,
                      "labels": [[0, "IBERIAN_BEND_SINISTER"], [1, "IBERIAN_BEND"]], "layers": []},
          "Charge": {"base": "BlasonIcon", "frames": 2, "labels": [[0, "BOUCLIER"], [1, "POUPEE"]],
                     "layers": []},
          "Badge": {"base": "ItemAvailabilityIndicator", "frames": 2, "layers": []},
          "Cube": {"base": "ClassCube", "frames": 2, "labels": [[0, "id_11"], [1, "id_12"]], "layers": []},
          "Sigil": {"base": "Blason", "layers": [
            {"keys": [{"frame": 0, "symbol": "Pattern", "name": "backgroundSprite"}]},
            {"keys": [{"frame": 0, "symbol": "Charge", "name": "iconSprite"}]}]}}})");
    auto log = std::make_shared<toolkit::logging::MemoryTarget>();
    // Logging is configured globally, so from here on messages are collected in memory, where the
    // test can count and read them.
    toolkit::logging::LoggingConfiguration::reset(toolkit::logging::Level::INFO, {log});
    auto sigil = library->createAs<Blason>("Sigil");
    auto badge = library->createAs<ItemAvailabilityIndicator>("Badge");
    auto cube = library->createAs<ClassCube>("Cube");
    // Finds a part by the name given in the library. The part must exist and be a movie clip,
    // because the cast is used without a check.
    auto frameOf = [&](const char* name) {
        return std::dynamic_pointer_cast<platform::MovieClip>(sigil->getChildByName(name))->currentFrame();
    };
    // The valid values come first and move everything to the second frame. The first frame seen
    // later is then a real fallback and not just where the widgets started.
    sigil->update(2, 2);
    badge->setAvailability(2);
    cube->updateSkin(12);
    // The library counts frames from 0 and currentFrame() from 1: "id_12" is labelled on frame 1
    // and read back as 2.
    EXPECT_EQ((std::vector<int>{frameOf("iconSprite"), frameOf("backgroundSprite"), badge->currentFrame(),
                                cube->currentFrame()}),
              (std::vector<int>{2, 2, 2, 2}));
    EXPECT_TRUE(log->lines.empty());
    sigil->update(28, 0);
    badge->setAvailability(9);
    cube->updateSkin(501);
    // Saved now because the same cube is updated again before the comparison.
    const int firstFrame = cube->currentFrame();
    // Skin 501 has no frame here in either call. Alone it gives the first frame; with the class's
    // skin 12 as second argument the cube falls back to "id_12", frame 2.
    cube->updateSkin(501, 12);
    EXPECT_EQ((std::vector<int>{frameOf("iconSprite"), frameOf("backgroundSprite"), badge->currentFrame(),
                                firstFrame, cube->currentFrame()}),
              (std::vector<int>{1, 1, 1, 1, 2}));
    // Two lines come from the sigil, one from the badge and two from the cube. The count is fatal
    // because the lines are indexed next.
    ASSERT_EQ(log->lines.size(), 5u);
    EXPECT_NE(log->lines[0].text.find("sigil charge 28"), std::string::npos) << log->lines[0].text;
    EXPECT_NE(log->lines[1].text.find("sigil background 0"), std::string::npos) << log->lines[1].text;
    EXPECT_NE(log->lines[2].text.find("availability 9"), std::string::npos) << log->lines[2].text;
    EXPECT_NE(log->lines[3].text.find("skin 501"), std::string::npos) << log->lines[3].text;
    EXPECT_NE(log->lines[4].text.find("shows skin 12"), std::string::npos) << log->lines[4].text;
    // Gives the global logging back to its defaults for the tests that follow.
    toolkit::logging::LoggingConfiguration::useDefaults();
}

} // namespace
} // namespace brellum::test
