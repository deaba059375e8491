// The character editor on its module in every language, beside the chat: a look session of
// an ordinary character, an attributes session of a hero with its class's three heroes, a female
// of another class picked after browsing, and a blank figure of a new team.

#include "shots.h"

#include "client/application/application_context.h"
#include "client/brellumercustomisation/brellumer_editor_view.h"
#include "client/brellumercustomisation/brellumer_preview.h"
#include "client/clubcustomisation/club_editor_view.h"
#include "client/network/lobby_handlers.h"
#include "client/network/rules_receiver.h"
#include "platform/display_stage.h"
#include "standin/server/convert.h"
#include "toolkit/ui/artwork.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace brellum::shots {
namespace {

using client::brellumercustomisation::BrellumerEditorView;
using client::network::LobbyMessageHandler;
using protocol::CustomisationType;
using protocol::ItemAvailability;

// Indexed by place in the team, so it must hold at least as many names as roster() can choose:
// ten, for indices 0 to 9.
const char* NAMES[] = {"Brindle", "Mossa", "Tuck Fenn", "Oakley",  "Pip Rook",
                       "Gorm",    "Wren",  "Ysolde",    "Barnaby", "Quill"};

// Splits a 0xRRGGBB number into its channels by shift and mask: 0x5A3A22 becomes 90, 58, 34. Bits
// above the lowest 24 are masked away.
protocol::ColorData rgb(std::uint32_t c) {
    return {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
}

// Keeps the order given, so a colour's place in a catalogue row is its place in the message.
std::vector<protocol::ColorData> colours(std::initializer_list<std::uint32_t> row) {
    std::vector<protocol::ColorData> out;
    for (auto c : row)
        out.push_back(rgb(c));
    return out;
}

/// A palette for every class and hero, two for anyone (one locked), and the five heroes the
/// character art draws: three of class 6, one of class 12, one of class 4.
protocol::PremiumAssetListMessage catalogue() {
    // The order of the add() calls below fixes the web ids. The fourteen class palettes take 100
    // to 113, the hero palettes 114 to 118, the two general ones 119 and 120, and the heroes 121
    // to 125. An item put in the middle shifts the ids after it.
    protocol::PremiumAssetListMessage m;
    std::uint32_t webId = 100;
    const auto add = [&](ItemAvailability a, protocol::ContentDataDescription d) {
        m.contentData.push_back(protocol::ContentDataItem{a, webId++, std::move(d)});
    };
    // A zero for forClass or forHero means no default of that kind, and the field is then left
    // unset. Palettes 30 and 31 pass zero for both, which makes them nobody's default.
    const auto palette = [&](int id, int forClass, int forHero, ItemAvailability a,
                             std::vector<protocol::ColorData> hair, std::vector<protocol::ColorData> eyes,
                             std::vector<protocol::ColorData> skin) {
        protocol::BrellumerPaletteDescription p;
        p.paletteId = id;
        if (forClass) p.defaultForClass = static_cast<protocol::BrellumerClass>(forClass);
        if (forHero) p.defaultForCharacter = forHero;
        p.hairColor = std::move(hair);
        p.eyeColor = std::move(eyes);
        p.skinColor = std::move(skin);
        protocol::ContentDataDescription d;
        d.brellumerPalette = p;
        add(a, d);
    };
    // The palette id equals the class number, and roster() relies on it when it sets a character's
    // paletteId from its class.
    for (int c = 1; c <= 14; ++c)
        palette(c, c, 0, ItemAvailability::BASE,
                colours({0x5A3A22, 0x141414, 0xC8A060, 0x8A2A1A, 0xE8E0D0, 0x3A2A60, 0x6B4A2A, 0xB04A20}),
                colours({0x2F6B3A, 0x3C5AA0, 0x6B4A2A, 0x808080, 0x2A2A2A, 0x20A0A0, 0xA06020, 0x5A3A8A}),
                colours({0xE0B28A, 0x8D5524, 0xF1D3B3, 0xC68642, 0x6B4226, 0xFFE0C0, 0xA0E0A0, 0xB0C0E0}));
    // Class 6 has one hero of each availability (201 base, 204 unlocked, 205 locked), so a single
    // class shows the three states side by side. Hero 201 must stay class 6 and gender 1, since
    // roster() builds its fifth character to match.
    const struct {
        int id, cls, gender;
        ItemAvailability availability;
    } heroes[] = {{201, 6, 1, ItemAvailability::BASE},
                  {202, 12, 2, ItemAvailability::BASE},
                  {203, 4, 1, ItemAvailability::LOCKED},
                  {204, 6, 2, ItemAvailability::UNLOCKED},
                  {205, 6, 1, ItemAvailability::LOCKED}};
    // Hero palettes are numbered 100 above their hero, 201 giving 301, which keeps them clear of 1
    // to 14 and of 30 and 31. They are base even where the hero itself is locked.
    for (const auto& h : heroes)
        palette(100 + h.id, 0, h.id, ItemAvailability::BASE, colours({0xC0C0C0, 0x7A1F1F}),
                colours({0xD4A017}), colours({0xF1D3B3, 0x6B4226}));
    palette(30, 0, 0, ItemAvailability::UNLOCKED, colours({0xE8C070, 0x3A2A1A, 0xA04020}),
            colours({0x506070, 0x705030}), colours({0xFFE0C0, 0xC08860, 0x5A3A28}));
    palette(31, 0, 0, ItemAvailability::LOCKED, colours({0x20A0A0, 0xA020A0}), colours({0xC02020}),
            colours({0xB0D0F0}));
    for (const auto& h : heroes) {
        protocol::ContentDataDescription d;
        d.uniqueCharacter = protocol::UniqueCharacterDescription{
            h.id, static_cast<protocol::Gender>(h.gender), static_cast<protocol::BrellumerClass>(h.cls)};
        add(h.availability, d);
    }
    return m;
}

/// The player's club: ten characters of several classes and both genders, no role above the
/// rules' most, and hero 201 of class 6 in fifth place.
client::club::ClubRoster roster(const client::club::ClubBrellumerFactory& factory,
                                const client::club::RulesConstants& rules) {
    // The order matters. With 6, 2, 10 and 3 all accepted, the second 6 arrives when four are
    // chosen and takes index 4, the hero's place. The later entries are spares for classes whose
    // role is already full.
    const int preferred[] = {6, 2, 10, 3, 6, 12, 1, 8, 5, 14, 4, 7, 9, 11, 13, 1, 2, 3, 4, 5};
    std::map<int, int> perRole;
    std::vector<int> classes;
    for (int c : preferred) {
        // A class without a row in the table is counted under role 0 instead of being dropped.
        const auto* row = rules.getClassAttributes(c);
        const int role = row ? static_cast<int>(row->role) : 0;
        // The count is compared before it is raised, so a role stops exactly at the limit. Once
        // ten are chosen the rest of the list is skipped by this same test.
        if (classes.size() == 10 || perRole[role] == rules.maxBrellumerCountPerRole()) continue;
        // Holds the fifth place open for class 6: anything else that comes up at that moment is
        // passed over for good, not put back for later.
        if (classes.size() == 4 && c != 6) continue;
        ++perRole[role];
        classes.push_back(c);
    }
    client::club::ClubRoster out;
    for (int i = 0; i < static_cast<int>(classes.size()); ++i) {
        client::club::ClubBrellumerModel::Fields f;
        // characterEditor() opens its sessions by these ids: 1000 is the ordinary character at
        // index 0, 1001 the class 2 female at index 1 and 1004 the hero at index 4.
        f.id = 1000 + i;
        f.name = NAMES[i];
        f.brellumerClass = classes[static_cast<std::size_t>(i)];
        // Genders alternate, index 0 getting 1 and index 1 getting 2. Index 4 is pinned to 1 to
        // agree with hero 201 in the catalogue.
        f.gender = i == 4 ? 1 : 1 + i % 2;
        f.uniqueCharacter = i == 4 ? 201 : 0;
        f.paletteId = f.brellumerClass;
        // Hair, eye and skin values are all taken from the class palettes in catalogue(), so a
        // character wears colours its own palette offers. Hair changes every second character and
        // skin every third, which varies the pairs.
        f.hairColor = toolkit::Color3::fromRgbUInt(i % 2 ? 0xC8A060 : 0x5A3A22);
        f.eyeColor = toolkit::Color3::fromRgbUInt(0x3C5AA0);
        f.skinColor = toolkit::Color3::fromRgbUInt(i % 3 ? 0xE0B28A : 0x8D5524);
        // The same green as the first colour of the club set up in characterEditor(); the two must
        // be changed together.
        f.teamColor = toolkit::Color3::fromRgbUInt(0x2E7D32);
        out.add(factory.createBrellumer(std::move(f)));
    }
    return out;
}

/// The real screen on its module: a session accepted for that character of the player's club.
void characterEditor(Shots& shots) {
    using client::brellumercustomisation::BrellumerEditorSpriteHolderView;
    // Stage and client are built anew for each language, so a class browsed or a session opened in
    // one language does not carry into the next. The event loop is the one thing shared between
    // rounds.
    for (const char* lang : LANGUAGES) {
        const std::string l = lang;
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        auto* root = client->mainApp().context();
        if (!root) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        auto& rules = root->injector.get<client::club::RulesConstants>();
        // roster() reads the class table and the limit per role from this very object, so it has
        // to be filled before the club is set up below.
        rules.apply(standin::server::rulesConstants(standin::referee::Rules{}));
        root->injector.get<client::network::RulesConstantsReceiver>().applyRulesConstants(
            standin::server::rulesConstants(standin::referee::Rules{}));
        serverSays(*root, LobbyMessageHandler::PREMIUM_ASSET_LIST, catalogue());
        serverSays(*root, LobbyMessageHandler::CREDIT_INFO, protocol::CreditInfoMessage{1, 3, 5, 5});
        const auto& factory = root->injector.get<client::club::ClubBrellumerFactory>();
        auto& clubs = root->injector.get<client::club::ClubModel>();
        clubs.setup(std::make_shared<client::club::ClubInformation>(
                        7, "Les Fougères", 3, 4, 1, toolkit::Color3::fromRgbUInt(0x2E7D32),
                        toolkit::Color3::fromRgbUInt(0xF5F5F5), toolkit::Color3::fromRgbUInt(0xF2C230)),
                    roster(factory, rules), false);
        auto& screens = root->injector.get<client::shell::IBrellumViewDisplayer>();

        // Polls for up to 800 rounds of 10 ms sleep, so a condition that stays false throws after
        // at least 8 seconds, with `what` naming the step. After a success done() runs once more
        // for the final check, so a callback must give the same answer when repeated.
        const auto wait = [&](const std::function<bool()>& done, const char* what) {
            for (int i = 0; i < 800 && !done(); ++i) {
                shots.loop.advance(10);
                stage->frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!done()) throw std::runtime_error(std::string("the character editor did not come: ") + what);
            // Brings the pointer back to one fixed point, wherever the last press left it, and
            // lets the stage settle there before a shot.
            stage->pointerMove({900, 450});
            settle(shots.loop, *stage);
        };
        // Clicks the middle of the target, with bounds taken in stage coordinates because the
        // pointer calls expect those: x 100 and width 40 give 120. The settle at the end lets the
        // screen react before the next press looks anything up.
        const auto press = [&](platform::DisplayObject& target) {
            const auto b = target.getBounds(stage.get());
            const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
            stage->pointerMove(at);
            stage->pointerDown(at);
            stage->pointerUp(at);
            settle(shots.loop, *stage);
        };
        // Not owned here: it points into the stage's display tree and is looked up again whenever
        // a session opens. Do not keep a copy across open().
        BrellumerEditorView* view = nullptr;
        /// A character session; the figure shows once the sprite engine has drawn it.
        const auto open = [&](CustomisationType type, client::club::BrellumerId id) {
            // Passing through matchmaking first takes the screen away from the previous session's
            // editor. The service page is then shown before the acceptance arrives.
            screens.displayMatchmaking();
            screens.displayPremiumService(static_cast<int>(type));
            serverSays(*root, LobbyMessageHandler::CUSTOMISATION_SESSION_ACCEPTED,
                       protocol::CustomisationSessionAcceptedMessage{type, id});
            wait(
                [&] {
                    // View and holder are searched afresh in each round, since they may appear at
                    // different times and the figure later still.
                    view = find<BrellumerEditorView>(*stage);
                    auto* holder = find<BrellumerEditorSpriteHolderView>(*stage);
                    return view && holder && holder->figure();
                },
                "no figure");
        };

        open(CustomisationType::BRELLUMER_APPEARANCE, 1000);
        shots.shootStage(*stage, "character-editor-look-" + l);

        // The hero of class 6 in an attributes session: its class's three heroes, its own selected.
        open(CustomisationType::BRELLUMER_ATTRIBUTES, 1004);
        shots.shootStage(*stage, "character-editor-hero-" + l);

        // A female of class 2 browses class 3, takes its female skin and shows its third animation.
        open(CustomisationType::BRELLUMER_ATTRIBUTES, 1001);
        // The class is chosen before the picture, because the picture frames looked up next belong
        // to what the selector shows after this press.
        press(view->classSelector()->classPedestal(3));
        // Counted from zero, so this is the fifth frame; the selector must be showing at least
        // that many.
        press(*view->classSelector()->pictures()->frames()[4]);
        for (int i = 0; i < 3; ++i)
            press(*view->skin()->nextFieldPostureButton);
        // The last press left the pointer on the posture button, so it is moved off before the
        // shot.
        stage->pointerMove({900, 450});
        settle(shots.loop, *stage);
        shots.shootStage(*stage, "character-editor-attributes-" + l);

        // A new team's blank figure, opened from the club editor of a whole team.
        screens.displayMatchmaking();
        screens.displayPremiumService(static_cast<int>(CustomisationType::FULL_TEAM));
        // A full team session names no character, hence the empty id. open() does not fit here:
        // the club editor comes first, and the character editor follows from a press on a figure.
        serverSays(*root, LobbyMessageHandler::CUSTOMISATION_SESSION_ACCEPTED,
                   protocol::CustomisationSessionAcceptedMessage{CustomisationType::FULL_TEAM, std::nullopt});
        // Filled by the callback below and kept as a shared pointer, so the figure is still alive
        // when it is pressed after the wait.
        std::shared_ptr<platform::DisplayObjectContainer> blank;
        wait(
            [&] {
                auto* club = find<client::clubcustomisation::ClubEditorView>(*stage);
                // The illustration may arrive after its editor; an empty one means another round,
                // not a failure.
                if (!club || club->illustration()->numChildren() == 0) return false;
                const auto drawn = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                    club->illustration()->getChildAt(0));
                blank =
                    drawn
                        ? toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
                              *drawn, "cig_1", false)
                        : nullptr;
                return blank != nullptr;
            },
            "no club editor");
        press(*blank);
        // The lookup overwrites the pointer left from the attributes session. Unlike open(), this
        // waits for the view alone and does not ask for a drawn figure.
        wait([&] { return (view = find<BrellumerEditorView>(*stage)) != nullptr; }, "no blank figure");
        shots.shootStage(*stage, "character-editor-blank-" + l);
        screens.displayMatchmaking();
        settle(shots.loop, *stage);
    }
}

// Initialising this constant is what registers the set under its name; no code here calls
// characterEditor() directly.
const bool registered = add("character-editor", characterEditor);

} // namespace
} // namespace brellum::shots
