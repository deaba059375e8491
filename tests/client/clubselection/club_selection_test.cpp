// The club selection screen's commands against a scripted lobby: the offered clubs, browsing, the
// sigil and palette picks, and what leaves (or does not) when the player validates.
#include "client/clubselection/club_selection_module.h"
#include "client/clubselection/club_selection_view.h"
#include "client/matchmaking/home_fixture.h"

namespace brellum::test {
namespace {

using namespace client::clubselection;
using client::premiumservice::ClubColorSelectionModel;
using protocol::ItemAvailability;
using Type = protocol::BrellumMessage::Type;

// The web id comes last here so that it can be left out, although the item itself stores it in
// second place.
protocol::ContentDataItem item(ItemAvailability availability, protocol::ContentDataDescription d,
                               std::uint32_t webId = 0) {
    return protocol::ContentDataItem{availability, webId, std::move(d)};
}

std::vector<protocol::ColorData> colours(std::initializer_list<std::uint32_t> rgb) {
    std::vector<protocol::ColorData> out;
    for (auto c : rgb)
        out.push_back(protocol::ColorData{c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF});
    return out;
}

/// Palette 5 with an empty sigil row, then 1 and a locked 2; sigil parts 1 and 2 open, 3 locked.
protocol::PremiumAssetListMessage catalogue() {
    protocol::PremiumAssetListMessage list;
    // The light row has three colours against two in the dark one, so a pick at position 2 is
    // possible in the light row alone.
    const auto palette = [&](ItemAvailability a, int id, std::vector<protocol::ColorData> sigil) {
        protocol::ContentDataDescription d;
        d.clubPalette = protocol::ClubPaletteDescription{
            id, colours({0x101010, 0x202020}), colours({0xE0E0E0, 0xF0F0F0, 0xFAFAFA}), std::move(sigil)};
        list.contentData.push_back(item(a, d, 40 + static_cast<std::uint32_t>(id)));
    };
    // Open, but its sigil row is empty. It stands first so that simply taking the first palette
    // would give 5 instead of 1.
    palette(ItemAvailability::BASE, 5, {});
    palette(ItemAvailability::BASE, 1, colours({0xAA0000}));
    palette(ItemAvailability::LOCKED, 2, colours({0x00AA00}));
    for (int part = 1; part <= 3; ++part) {
        const auto a = part == 3 ? ItemAvailability::LOCKED : ItemAvailability::BASE;
        protocol::ContentDataDescription background, charge;
        background.sigilBackground =
            protocol::SigilBackgroundDescription{static_cast<protocol::SigilBackground>(part)};
        charge.sigilCharge = protocol::SigilChargeDescription{static_cast<protocol::SigilCharge>(part)};
        list.contentData.push_back(item(a, background, 60 + static_cast<std::uint32_t>(part)));
        list.contentData.push_back(item(a, charge, 70 + static_cast<std::uint32_t>(part)));
    }
    return list;
}

// Builds one club of eight characters for each id. Character ids are the club id times 100 plus
// the position, so club 7 has 700 to 707 and no two clubs of a test share one.
protocol::PredefinedClubsMessage offered(std::vector<std::uint64_t> ids) {
    protocol::PredefinedClubsMessage message;
    for (auto id : ids) {
        protocol::PredefinedClubInformation club;
        club.clubId = id;
        for (int i = 0; i < 8; ++i) {
            protocol::BrellumerData b;
            b.id = static_cast<std::int64_t>(id * 100 + static_cast<std::uint64_t>(i));
            b.name = "Player" + std::to_string(i);
            b.attributes = protocol::BrellumerAttributes{1, 1, 1, 1, 10, 1};
            // Classes 1 to 8 in order; with eight characters the remainder does not wrap.
            b.brellumerClass = static_cast<protocol::BrellumerClass>(1 + i % 14);
            club.brellumer.push_back(b);
        }
        message.club.push_back(club);
    }
    return message;
}

// Fixture for the club selection screen. The constructor installs the module and records the views
// and boxes raised on the root dispatcher. open() then creates the screen, as the tests do once
// the lobby has offered clubs, and raise() or send() play the player's part.
struct ClubSelection : Home {
    std::unique_ptr<ClubSelectionModuleContext> screen;
    std::vector<std::uint32_t> shownScreens;
    std::vector<platform::Markup> markups;
    platform::Listeners listeners;

    ClubSelection() {
        // Home may have mapped the descriptors already, so they are added only when absent, and
        // before the installation that follows.
        if (!root.injector.has<platform::ViewDescriptors>("viewDescriptors"))
            root.injector.mapValue(std::make_shared<platform::ViewDescriptors>(), "viewDescriptors");
        installClubSelection(root);
        listeners += root.moduleDispatcher->on(platform::DisplayViewEvent::EVENT, [this](platform::Event& e) {
            shownScreens.push_back(e.as<platform::DisplayViewEvent>()->viewType);
        });
        listeners +=
            root.moduleDispatcher->on(client::shell::MessageBoxEvent::EVENT, [this](platform::Event& e) {
                markups.push_back(e.as<client::shell::MessageBoxEvent>()->text);
            });
    }
    ~ClubSelection() override {
        if (screen) screen->dispose();
    }
    // May be called again in the same test, but dispose the previous screen first: the new context
    // is built before the assignment destroys the old one.
    void open() {
        screen = std::make_unique<ClubSelectionModuleContext>(root.injector);
        screen->startup();
    }
    // Belongs to the current screen, so a reference kept from before another open() must not be
    // used.
    ClubSelectionModel& selection() { return screen->injector.get<ClubSelectionModel>(); }
    ClubColorSelectionModel& colors() { return screen->injector.get<ClubColorSelectionModel>(); }
    void raise(platform::Event&& e) { screen->dispatcher.dispatchEvent(e); }
    void send(const std::string& name) { raise(SendClubSelectionEvent(name)); }
    // Filters the sent messages by type, but reading them empties the list, so messages of other
    // types are lost to later checks.
    std::vector<protocol::PredefinedClubSelectionMessage> selectionsSent() {
        std::vector<protocol::PredefinedClubSelectionMessage> out;
        for (const auto& m : sentToLobby())
            if (m.type == Type::PREDEFINED_CLUB_SELECTION) out.push_back(*m.predefinedClubSelection);
        return out;
    }
};

// The offer alone stores the clubs and asks for the screen; the arrows then walk through them,
// starting from no selection.
TEST_F(ClubSelection, TheOfferedClubsOpenTheScreenAndTheArrowsWrap) {
    lobbySends(catalogue());
    lobbySends(offered({7, 8, 9}));
    ASSERT_TRUE(clubs().predefinedClubs());
    EXPECT_EQ(clubs().predefinedClubs()->size(), 3u);
    EXPECT_EQ(shownScreens, (std::vector<std::uint32_t>{client::shell::BrellumViews::CLUB_SELECTION}));
    open();
    EXPECT_EQ(selection().selectedClubIndex(), -1);
    EXPECT_EQ(selection().brellumerCountByRole().size(), 4u);
    // Returns 0 when nothing is selected, an id that none of the offered clubs has.
    const auto press = [&](platform::EventType<platform::Event> arrow) {
        raise(platform::Event(arrow));
        return selection().selectedClubId().value_or(0);
    };
    // The index goes from -1 to 2, wraps to 0 and then back to 2, which gives clubs 9, 7 and 9.
    EXPECT_EQ(press(ClubSelectionMediator::PREVIOUS_CLICKED), 9u) << "from none, back is the last";
    EXPECT_EQ(press(ClubSelectionMediator::NEXT_CLICKED), 7u) << "on the last, next wraps";
    EXPECT_EQ(press(ClubSelectionMediator::PREVIOUS_CLICKED), 9u) << "on the first, back wraps";
    // The figures wear the chosen main colour: the first usable palette's first dark colour.
    EXPECT_EQ(colors().paletteId(), 1) << "palette 5 has an empty row and is never offered";
    const auto figures = selection().selectedClubBrellumers();
    ASSERT_TRUE(figures);
    ASSERT_EQ(figures->size(), 8u);
    EXPECT_EQ(figures->front()->teamColor(), toolkit::Color3::fromRgbUInt(0x101010));
}

// Covers the two smallest lists. With one club the arrows wrap onto the same entry, and with none
// there is no index to move to.
TEST_F(ClubSelection, ASingleClubIsShownOnceAndAnEmptyListNeverSelects) {
    lobbySends(catalogue());
    lobbySends(offered({4}));
    open();
    int updates = 0;
    listeners +=
        screen->dispatcher.on(ClubSelectionModel::CLUB_UPDATED, [&](platform::Event&) { ++updates; });
    for (int i = 0; i < 3; ++i)
        raise(platform::Event(ClubSelectionMediator::NEXT_CLICKED));
    // The first press moves the index from -1 to 0 and raises the event; the next two land on 0
    // again and must stay silent.
    EXPECT_EQ(updates, 1);
    screen->dispose();
    lobbySends(offered({}));
    open();
    raise(platform::Event(ClubSelectionMediator::NEXT_CLICKED));
    raise(platform::Event(ClubSelectionMediator::PREVIOUS_CLICKED));
    EXPECT_EQ(selection().selectedClubIndex(), -1);
    // The name is one that is accepted elsewhere, so the missing club is the sole reason for the
    // box.
    send("Les Fougères");
    EXPECT_EQ(lastBox().text, "clubselection_no_club_selected");
    EXPECT_TRUE(selectionsSent().empty());
}

// Goes through validation from the first refusal to the lobby's answer: no club, a bad name,
// locked and unknown picks, then a message that must carry precisely the choices that were
// accepted.
TEST_F(ClubSelection, ValidatingChecksTheNameThenSendsItAsTypedWithTheChosenLook) {
    lobbySends(catalogue());
    lobbySends(offered({7, 8}));
    open();
    send("Les Fougères");
    EXPECT_EQ(lastBox().text, "clubselection_no_club_selected");
    EXPECT_FALSE(clubs().predefinedClubs()) << "every attempt drops the player's list";
    EXPECT_EQ(selection().clubsCount(), 2u) << "the screen keeps its own";
    // Two steps from no selection reach index 1, which is club 8, the id expected in the message.
    raise(platform::Event(ClubSelectionMediator::NEXT_CLICKED));
    raise(platform::Event(ClubSelectionMediator::NEXT_CLICKED));

    // The faults in their order, the player's text escaped where it enters the box.
    send("<b>3 Brrr");
    EXPECT_EQ(markups.back().str(), "validation_error_name\n!validation_error_name_enum:1!\n");
    EXPECT_TRUE(selectionsSent().empty());

    // A locked sigil part offers the store and stays unapplied; an open one is applied.
    raise(toolkit::ui::IndexEvent(ClubSelectionView::SELECTED_SIGIL_CHARGE_CHANGED, 3));
    EXPECT_EQ(lastBox().buttons.size(), 2u) << "the store prompt";
    // Still 1, the value the screen starts with; the locked part was not taken over while the
    // prompt was open.
    EXPECT_EQ(selection().sigilCharge(), 1);
    raise(toolkit::ui::IndexEvent(ClubSelectionView::SELECTED_SIGIL_CHARGE_CHANGED, 2));
    raise(toolkit::ui::IndexEvent(ClubSelectionView::SELECTED_SIGIL_BACKGROUND_CHANGED, 2));
    raise(toolkit::ui::IndexEvent(ClubSelectionView::SELECTED_SIGIL_BACKGROUND_CHANGED, 99));
    EXPECT_EQ(selection().sigilBackground(), 2) << "a part the catalogue lacks is refused";
    raise(toolkit::ui::IndexEvent(ClubSelectionView::SELECTED_PALETTE_CHANGED, 2));
    EXPECT_EQ(colors().paletteId(), 1) << "a locked palette stays unapplied";
    // Kind 0 is the main colour, row 1 the light one and position 2 its third entry, 0xFAFAFA.
    raise(client::premiumservice::ColorSelectedEvent(ClubSelectionView::SELECTED_COLOR_CHANGED, 0, 1, 2));

    // The spaces at both ends pass the check and are sent unchanged.
    send("  Les Fougères ");
    EXPECT_EQ(lastBox().text, "clubselection_club_creation");
    EXPECT_TRUE(lastBox().buttons.empty()) << "a waiting box";
    auto sent = selectionsSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].clubId, 8u);
    EXPECT_EQ(sent[0].clubName, "  Les Fougères ");
    EXPECT_EQ(sent[0].paletteId, 1);
    EXPECT_FALSE(sent[0].firstColorIsDark);
    EXPECT_EQ(sent[0].firstColor, (protocol::ColorData{0xFA, 0xFA, 0xFA}));
    // Not picked by the player: the alternate comes from the row opposite the main colour, so with
    // a light main it is the first dark colour, 0x101010.
    EXPECT_EQ(sent[0].secondColor, (protocol::ColorData{0x10, 0x10, 0x10}));
    EXPECT_EQ(sent[0].patternColor, (protocol::ColorData{0xAA, 0, 0}));
    EXPECT_EQ(static_cast<int>(sent[0].sigilBackground), 2);
    EXPECT_EQ(static_cast<int>(sent[0].sigilCharge), 2);

    // The server's own refusal, its texts escaped, replaces the waiting box.
    protocol::NameErrorItem refused;
    refused.type = protocol::NameErrorItem::Type::INVALID_CHARACTER;
    refused.offendingText = "<&>";
    // The server can still turn down a name that passed the local check, and its faults are shown
    // in the same format.
    lobbySends(protocol::InvalidNameErrorMessage{{refused}});
    EXPECT_EQ(markups.back().str(), "validation_error_name\n!validation_error_name_enum:1!\n");
    EXPECT_EQ(lastBox().buttons, (std::vector<std::string>{"ok -"}));
}

// Moves the club, the sigil and the colours away from their starting values, then sends the
// catalogue again to see which of them survive.
TEST_F(ClubSelection, ACatalogueUpdateResetsTheColoursButKeepsTheClubAndTheSigil) {
    lobbySends(catalogue());
    lobbySends(offered({7, 8}));
    open();
    raise(platform::Event(ClubSelectionMediator::NEXT_CLICKED));
    raise(toolkit::ui::IndexEvent(ClubSelectionView::SELECTED_SIGIL_CHARGE_CHANGED, 2));
    raise(toolkit::ui::IndexEvent(ClubSelectionView::SELECTED_SIGIL_BACKGROUND_CHANGED, 2));
    using client::premiumservice::ColorSelectedEvent;
    raise(ColorSelectedEvent(ClubSelectionView::SELECTED_COLOR_CHANGED, 0, 1, 2));
    raise(ColorSelectedEvent(ClubSelectionView::SELECTED_COLOR_CHANGED, 1, 0, 1));
    // The second step changes the club from 7 to 8 after the look was chosen, which shows that the
    // look does not belong to a club.
    raise(platform::Event(ClubSelectionMediator::NEXT_CLICKED));
    // Browsing keeps the look.
    EXPECT_EQ(selection().selectedClubId(), 8u);
    EXPECT_EQ(selection().mainColor(), toolkit::Color3::fromRgbUInt(0xFAFAFA));
    EXPECT_EQ(selection().sigilCharge(), 2);

    // The same content as before: the arrival of a catalogue resets the colours, whether or not a
    // palette has changed.
    lobbySends(catalogue());
    EXPECT_EQ(colors().paletteId(), 1);
    EXPECT_TRUE(colors().mainColorIsDark());
    EXPECT_EQ(colors().mainColorId(), 0u);
    EXPECT_EQ(colors().alternateColorId(), 0u);
    EXPECT_EQ(colors().sigilColorId(), 0u);
    EXPECT_EQ(selection().mainColor(), toolkit::Color3::fromRgbUInt(0x101010));
    // The main colour is dark again, so the alternate returns to the first colour of the light
    // row.
    EXPECT_EQ(selection().alternateColor(), toolkit::Color3::fromRgbUInt(0xE0E0E0));
    EXPECT_EQ(selection().selectedClubId(), 8u);
    EXPECT_EQ(selection().sigilBackground(), 2);
    EXPECT_EQ(selection().sigilCharge(), 2);
}

// The offer may arrive before the catalogue. A valid choice is then held back behind the waiting
// box and leaves once a palette is available to complete it.
TEST_F(ClubSelection, WithoutAPaletteTheChoiceWaitsForTheCatalogue) {
    lobbySends(offered({7}));
    open();
    raise(platform::Event(ClubSelectionMediator::NEXT_CLICKED));
    send("Les Fougères");
    EXPECT_EQ(lastBox().text, "clubselection_club_creation");
    EXPECT_TRUE(selectionsSent().empty());
    // The catalogue sets palette 1 first and the held choice goes out with it, with no further
    // action by the player.
    lobbySends(catalogue());
    auto sent = selectionsSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].paletteId, 1);
    EXPECT_EQ(sent[0].clubName, "Les Fougères");
    // A second catalogue would send the choice again if it were still marked as waiting.
    lobbySends(catalogue());
    EXPECT_TRUE(selectionsSent().empty()) << "it leaves once";
}

} // namespace
} // namespace brellum::test
