// The club selection screen in every language: before a club is shown, a club in a light main
// colour with its sigil, the palette and charge lists open, and the faults of a refused name.

#include "shots.h"

#include "client/application/application_context.h"
#include "client/club/club_model.h"
#include "client/clubcustomisation/club_editor_view.h"
#include "client/clubselection/club_selection_module.h"
#include "client/clubselection/club_selection_view.h"
#include "client/network/lobby_handlers.h"
#include "client/network/rules_receiver.h"
#include "platform/display_stage.h"
#include "standin/server/convert.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace brellum::shots {
namespace {

using namespace client::clubselection;
using client::network::LobbyMessageHandler;
using protocol::ItemAvailability;

// offered() takes one name for each of the ten characters of a club, by index 0 to 9, and uses the
// same ten in all three clubs.
const char* NAMES[] = {"Brindle", "Mossa", "Tuck Fenn", "Oakley",  "Pip Rook",
                       "Gorm",    "Wren",  "Ysolde",    "Barnaby", "Quill"};

// Takes red, green and blue from the high, middle and low bytes: 0x2A5A8A becomes 42, 90, 138.
protocol::ColorData rgb(std::uint32_t c) {
    return {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
}

// Three clubs of ten, built from plain arithmetic so that each run gives the same picture.
// clubSelection() sends them all, and clubEditor() uses the characters of the first as the
// player's own club.
protocol::PredefinedClubsMessage offered() {
    protocol::PredefinedClubsMessage m;
    // Five hair and four skin colours are walked in step. The lengths share no factor, so a pair
    // would repeat only after twenty characters and the ten of a club all differ.
    const std::uint32_t hair[] = {0x3A2414, 0xD8A040, 0x8A3A1A, 0x1E1E22, 0xC8C0B0};
    const std::uint32_t skin[] = {0xF2C8A0, 0xC88A5A, 0x8A5A3A, 0xF6D8B8};
    for (std::uint64_t id = 1; id <= 3; ++id) {
        protocol::PredefinedClubInformation club;
        club.clubId = id;
        for (int i = 0; i < 10; ++i) {
            protocol::BrellumerData b;
            // Ids are unique across the clubs: club 2 holds 200 to 209. More than a hundred
            // characters to a club would run into the next one's range.
            b.id = static_cast<std::int64_t>(id * 100) + i;
            b.name = NAMES[i];
            b.attributes =
                protocol::BrellumerAttributes{static_cast<std::uint32_t>(4 + i % 5), 6, 5, 7, 12, 2};
            // Steps through the classes by three and wraps into 1 to 14. In club 1, index 0 gives
            // 2, index 4 gives 14 and index 5 wraps to 3. Three and fourteen share no factor, so
            // the ten classes of a club are all different.
            b.brellumerClass = static_cast<protocol::BrellumerClass>(1 + (i * 3 + static_cast<int>(id)) % 14);
            b.gender = static_cast<protocol::Gender>(1 + i % 2);
            b.paletteId = 1;
            b.hairColor = rgb(hair[i % 5]);
            b.eyeColor = rgb(0x2A5A8A);
            b.skinColor = rgb(skin[i % 4]);
            club.brellumer.push_back(b);
        }
        m.club.push_back(club);
    }
    return m;
}

// Three palettes of unlike size, one for each availability, test the colour grids: eight colours
// in each row, then sixteen, sixteen and eight, then four, four and three. Both screens of this
// file get the same catalogue.
protocol::PremiumAssetListMessage catalogue() {
    protocol::PremiumAssetListMessage m;
    // The web id is zero unless given, and the calls below give one to locked items alone: 31 for
    // the palette, 225 to 232 for backgrounds and 321 to 327 for charges.
    const auto add = [&](ItemAvailability a, protocol::ContentDataDescription d, std::uint32_t webId = 0) {
        m.contentData.push_back(protocol::ContentDataItem{a, webId, std::move(d)});
    };
    const auto row = [](std::initializer_list<std::uint32_t> colours) {
        std::vector<protocol::ColorData> out;
        for (auto c : colours)
            out.push_back(rgb(c));
        return out;
    };
    protocol::ContentDataDescription forge, harbour, royal;
    forge.clubPalette = protocol::ClubPaletteDescription{
        1, row({0x1F4E9C, 0xB22A2A, 0x2E7D32, 0x1E1E1E, 0x5A2D82, 0x8C4A1E, 0x0E6E6E, 0x3B3B3B}),
        row({0xF2C230, 0xF5F5F5, 0xF0E6D2, 0xFFB0A0, 0xA8D8F0, 0xC8E6A0, 0xFFD8A8, 0xE0C8F0}),
        row({0xFFFFFF, 0xF0E6D2, 0x6D4C41, 0x1E1E1E, 0xF2C230, 0xB22A2A, 0x1F4E9C, 0x2E7D32})};
    harbour.clubPalette = protocol::ClubPaletteDescription{
        3,
        row({0x0B2545, 0x13315C, 0x134074, 0x1B4F8A, 0x5C1A1B, 0x7A2020, 0x1D3B2A, 0x2D5A3C, 0x3A2E5C,
             0x4B3A78, 0x4A2F1B, 0x6B4226, 0x222222, 0x333340, 0x404A3A, 0x503030}),
        row({0xEEF4ED, 0xDDE8F0, 0xC9DCEF, 0xB6CFEA, 0xF6D8C8, 0xF3C2B0, 0xD8EED8, 0xC2E3C7, 0xE2DAF2,
             0xD2C6EC, 0xF2E2C8, 0xEAD0A8, 0xF5F5F5, 0xE8E8F0, 0xF0F0D8, 0xF8E0E0}),
        row({0xFFFFFF, 0xF2C230, 0xE07A20, 0xC02020, 0x20A040, 0x2060C0, 0x8030A0, 0x202020})};
    royal.clubPalette = protocol::ClubPaletteDescription{4, row({0x3A0F4A, 0x4A0F2A, 0x0F2A4A, 0x2A2A0F}),
                                                         row({0xF7E7A0, 0xE7D0F7, 0xA0E7F7, 0xF7C0A0}),
                                                         row({0xF2C230, 0xE0E0E0, 0xC08030})};
    add(ItemAvailability::BASE, forge);
    add(ItemAvailability::UNLOCKED, harbour);
    add(ItemAvailability::LOCKED, royal, 31);
    // The first 24 backgrounds are base and the last eight locked, so the list holds both states.
    for (int b = 1; b <= 32; ++b) {
        protocol::ContentDataDescription d;
        d.sigilBackground = protocol::SigilBackgroundDescription{static_cast<protocol::SigilBackground>(b)};
        add(b <= 24 ? ItemAvailability::BASE : ItemAvailability::LOCKED, d, b <= 24 ? 0 : 200 + b);
    }
    // Same split for the charges: 1 to 20 are base and 21 to 27 locked.
    for (int c = 1; c <= 27; ++c) {
        protocol::ContentDataDescription d;
        d.sigilCharge = protocol::SigilChargeDescription{static_cast<protocol::SigilCharge>(c)};
        add(c <= 20 ? ItemAvailability::BASE : ItemAvailability::LOCKED, d, c <= 20 ? 0 : 300 + c);
    }
    return m;
}

// Feeds the client rules, catalogue and clubs as the server would, waits for the screen, then
// works it by pointer. The shots build on one another: the palette, charge and name shots all show
// the club and colours picked before them, so moving a step changes the pictures after it.
void clubSelection(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        const std::string l = lang;
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        auto* root = client->mainApp().context();
        if (!root) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        root->injector.get<client::network::RulesConstantsReceiver>().applyRulesConstants(
            standin::server::rulesConstants(standin::referee::Rules{}));
        serverSays(*root, LobbyMessageHandler::PREMIUM_ASSET_LIST, catalogue());
        serverSays(*root, LobbyMessageHandler::PREDEFINED_CLUBS, offered());
        ClubSelectionView* view = nullptr;
        // The lookup sits in the condition, so the loop stops as soon as the view is found. With
        // nothing found it gives up after 400 sleeps of 10 ms, at least 4 seconds.
        for (int i = 0; i < 400 && !(view = find<ClubSelectionView>(*stage)); ++i) {
            shots.loop.advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!view) throw std::runtime_error("the club selection screen did not come");
        settle(shots.loop, *stage);
        shots.shootStage(*stage, "club-selection-" + l);

        // The second club, in the light main colour of the first palette, with a chosen sigil.
        auto& s = *view->skin();
        // Presses the centre of the target's bounds, measured in stage coordinates, then settles
        // so that a list or grid changed by the press is ready for the next lookup.
        const auto press = [&](platform::DisplayObject& target) {
            const auto b = target.getBounds(stage.get());
            const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
            stage->pointerMove(at);
            stage->pointerDown(at);
            stage->pointerUp(at);
            settle(shots.loop, *stage);
        };
        // The screen opens with no club shown, so the first press brings up the first club and the
        // second press the second.
        press(*s.next);
        press(*s.next);
        press(*s.colorGrid1->cell(1, 2));
        press(*s.colorGrid2->cell(0, 1));
        press(*s.colorGrid3->cell(0, 5));
        // The selector is opened before its list is used, since the item must be on the stage to
        // be pressed. Items count from zero: at(10) is the eleventh, and a shorter list would
        // throw.
        press(*s.sigilBackgroundSelector->openButton());
        press(*s.sigilBackgroundSelector->list()->items().at(10));
        press(*s.sigilChargeSelector->openButton());
        press(*s.sigilChargeSelector->list()->items().at(6));
        // Moves the pointer off the charge just picked, so the shot is not taken with it still
        // resting there.
        stage->pointerMove({600, 590});
        settle(shots.loop, *stage);
        shots.shootStage(*stage, "club-selection-club-" + l);

        press(*s.paletteSelector->openButton());
        shots.shootStage(*stage, "club-selection-palettes-" + l);
        // The open button also closes: this second press folds the palette list away before the
        // charge list is opened for its own shot.
        press(*s.paletteSelector->openButton());
        press(*s.sigilChargeSelector->openButton());
        shots.shootStage(*stage, "club-selection-charges-" + l);
        press(*s.sigilChargeSelector->openButton());

        // A name the rules refuse: its faults in their order.
        s.teamName->setText("-Brrr  Zzzz3");
        // The name was put straight into the field without key events, so this press is what asks
        // for the check. The text combines a leading hyphen, repeated letters, a double space and
        // a digit to bring out several faults at once.
        press(*s.validateButton);
        shots.shootStage(*stage, "club-selection-name-errors-" + l);
    }
}

const bool registered = add("club-selection", clubSelection);

} // namespace

/// The club editor of a club look session: as it opens on the player's club, after colour and
/// sigil picks, the cancel question and the confirmation.
void clubEditor(Shots& shots) {
    using client::clubcustomisation::ClubEditorView;
    // A new stage and client for each language, so the picks and the confirmation of one round
    // leave nothing behind for the next.
    for (const char* lang : LANGUAGES) {
        const std::string l = lang;
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        auto* root = client->mainApp().context();
        if (!root) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        root->injector.get<client::network::RulesConstantsReceiver>().applyRulesConstants(
            standin::server::rulesConstants(standin::referee::Rules{}));
        serverSays(*root, LobbyMessageHandler::PREMIUM_ASSET_LIST, catalogue());
        serverSays(*root, LobbyMessageHandler::CREDIT_INFO, protocol::CreditInfoMessage{1, 3, 5, 5});
        // The roles come from the class table, as the home screen's club information has them.
        root->injector.get<client::club::RulesConstants>().apply(
            standin::server::rulesConstants(standin::referee::Rules{}));
        const auto& factory = root->injector.get<client::club::ClubBrellumerFactory>();
        // The green 0x2E7D32 is given twice, as the club's first colour and as the colour passed
        // to the characters, and the two must agree. Ids run from 100 to 109, those of the first
        // offered club.
        root->injector.get<client::club::ClubModel>().setup(
            std::make_shared<client::club::ClubInformation>(
                7, "Les Fougères", 3, 4, 1, toolkit::Color3::fromRgbUInt(0x2E7D32),
                toolkit::Color3::fromRgbUInt(0xF5F5F5), toolkit::Color3::fromRgbUInt(0xF2C230)),
            factory.createBrellumersFromData(offered().club[0].brellumer,
                                             static_cast<int>(ItemAvailability::BASE), rgb(0x2E7D32)),
            false);
        root->injector.get<client::shell::IBrellumViewDisplayer>().displayPremiumService(2);
        // A club look session concerns the whole club, so the character id stays empty.
        serverSays(*root, LobbyMessageHandler::CUSTOMISATION_SESSION_ACCEPTED,
                   protocol::CustomisationSessionAcceptedMessage{protocol::CustomisationType::CLUB_APPEARANCE,
                                                                 std::nullopt});
        ClubEditorView* view = nullptr;
        for (int i = 0; i < 400 && !(view = find<ClubEditorView>(*stage)); ++i) {
            shots.loop.advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!view) throw std::runtime_error("the club editor did not come");
        settle(shots.loop, *stage);
        shots.shootStage(*stage, "club-editor-" + l);

        // A reference into the view's skin, good for as long as this editor stays open; the steps
        // below all keep it open.
        auto& s = *view->skin();
        const auto press = [&](platform::DisplayObject& target) {
            const auto b = target.getBounds(stage.get());
            const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
            stage->pointerMove(at);
            stage->pointerDown(at);
            stage->pointerUp(at);
            settle(shots.loop, *stage);
        };
        // One pick from each of the three colour grids, made after the opening shot so that the
        // two pictures can be compared.
        press(*s.colorGrid1->cell(0, 4));
        press(*s.colorGrid2->cell(0, 0));
        press(*s.colorGrid3->cell(0, 4));
        press(*s.sigilChargeSelector->openButton());
        // Third item of the list, which the press before has opened.
        press(*s.sigilChargeSelector->list()->items().at(2));
        stage->pointerMove({600, 590});
        settle(shots.loop, *stage);
        shots.shootStage(*stage, "club-editor-colours-" + l);

        press(*s.cancelButton);
        shots.shootStage(*stage, "club-editor-cancel-" + l);
        // Answers the cancel question with its second button, which leaves the editor open. The
        // next press needs that: it uses the same skin, and the message box has to be gone first.
        press(*client->mainApp().context()->injector.get<client::shell::MessageBoxView>().secondButton());
        press(*s.validateButton);
        shots.shootStage(*stage, "club-editor-confirm-" + l);
    }
}

// Stands outside the unnamed namespace, where the name `registered` is already visible from the
// block above, so it needs a name of its own. clubEditor() is likewise visible to the linker and
// must stay unique in brellum::shots.
const bool editorRegistered = add("club-editor", clubEditor);

} // namespace brellum::shots
