// The customisation sessions against a scripted lobby: the home screen's request (or the store),
// the editor's set-up, checks, confirmation and change message, and the refusals that keep or end
// the session.
#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "client/clubcustomisation/club_customisation_module.h"
#include "client/matchmaking/home_fixture.h"
#include "client/matchmaking/matchmaking_views.h"
#include "platform/display_stage.h"
#include "toolkit/utils/stage_wrapper.h"

namespace brellum::test {
namespace {

using namespace client::clubcustomisation;
using client::premiumservice::ClubEditionModel;
using client::premiumservice::CustomisationSessionRequestEvent;
using client::premiumservice::PromptToCancelCustomisationCommand;
using protocol::CustomisationError;
using protocol::CustomisationType;
using Type = protocol::BrellumMessage::Type;

// Splits 0xRRGGBB into its three bytes; 0xE03030 becomes {224, 48, 48}. The shift binds tighter
// than the mask, so no parentheses are needed.
protocol::ColorData rgb(std::uint32_t c) {
    return {c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF};
}

/// Club palette 3, then 1; sigil parts 1 and 2 open, 3 locked.
protocol::PremiumAssetListMessage catalogue() {
    protocol::PremiumAssetListMessage list;
    // The rows are dark, light and sigil colours, two entries in each. The tests address a colour
    // by its row and its position there, so reordering a row changes the expected values.
    const auto palette = [&](int id, std::uint32_t dark, std::uint32_t light) {
        protocol::ContentDataDescription d;
        d.clubPalette = protocol::ClubPaletteDescription{
            id, {rgb(dark), rgb(0x202020)}, {rgb(light), rgb(0xF0F0F0)}, {rgb(0xAA0000), rgb(0x00AA00)}};
        list.contentData.push_back(protocol::ContentDataItem{protocol::ItemAvailability::BASE, 0, d});
    };
    // Palette 3 comes first on purpose: a club that wears palette 1 must be matched by id, and a
    // fallback to the first entry shows up as 3.
    palette(3, 0x300000, 0xE03030);
    palette(1, 0x101010, 0xE0E0E0);
    for (int part = 1; part <= 3; ++part) {
        const auto a = part == 3 ? protocol::ItemAvailability::LOCKED : protocol::ItemAvailability::BASE;
        protocol::ContentDataDescription background, charge;
        background.sigilBackground =
            protocol::SigilBackgroundDescription{static_cast<protocol::SigilBackground>(part)};
        charge.sigilCharge = protocol::SigilChargeDescription{static_cast<protocol::SigilCharge>(part)};
        list.contentData.push_back(protocol::ContentDataItem{a, 60, background});
        list.contentData.push_back(protocol::ContentDataItem{a, 70, charge});
    }
    return list;
}

// Sets the type alone; the other fields of the item keep their defaults.
protocol::NameErrorItem fault(protocol::NameErrorItem::Type type) {
    protocol::NameErrorItem item;
    item.type = type;
    return item;
}

// Fixture for the editor tests. It builds on the home screen's scripted lobby, gives the player a
// known club, and records the boxes and view changes raised on the root dispatcher. A test then
// calls accept() to swap the home screen for the editor, drives it with inEditor(), press() or
// toModules(), and reads what left with sentToLobby() or sentTypes().
struct Sessions : Home {
    // The editor's shortcuts listen on the stage.
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(*clock);
    // Null until accept() or the test itself creates it, so edition(), press results and
    // inEditor() make sense only after that.
    std::unique_ptr<ClubCustomisationModuleContext> editor;
    // View types requested on the root dispatcher. They pile up over the whole test, so clear this
    // before checking a single step.
    std::vector<std::uint32_t> shown;
    std::vector<std::string> markups;
    // Declared after the vectors its handlers write to, so it is destroyed before them.
    platform::Listeners listeners;

    Sessions() {
        // Mapped before any editor exists, because the editor's context is built from this
        // injector and its shortcuts need the stage.
        root.injector.mapValue<toolkit::utils::IStageWrapper>(
            std::make_shared<toolkit::utils::StageWrapper>(*stage));
        listeners +=
            root.moduleDispatcher->on(client::shell::MessageBoxEvent::EVENT, [this](platform::Event& e) {
                markups.push_back(e.as<client::shell::MessageBoxEvent>()->text.str());
            });
        listeners += root.moduleDispatcher->on(platform::DisplayViewEvent::EVENT, [this](platform::Event& e) {
            shown.push_back(e.as<platform::DisplayViewEvent>()->viewType);
        });
        lobbySends(catalogue());
        // The second number is the one the store test sets to 0 to leave the player without
        // credit; 3 lets a session request go out.
        lobbySends(protocol::CreditInfoMessage{1, 3, 5, 5});
        // The player's club: palette 1, the light main colour, sigil 2/2, three characters.
        const auto& factory = root.injector.get<client::club::ClubBrellumerFactory>();
        client::club::ClubRoster roster;
        for (int i = 1; i <= 3; ++i) {
            client::club::ClubBrellumerModel::Fields f;
            f.id = i;
            f.name = std::vector<std::string>{"Jean", "Anna", "Paul"}[i - 1];
            f.brellumerClass = i;
            roster.add(factory.createBrellumer(std::move(f)));
        }
        // The main colour is first in palette 1's light row, the alternate second in its dark row
        // and the pattern colour second in its sigil row. The club holds plain colours, so the
        // editor has to work out these positions itself.
        clubs().setup(std::make_shared<client::club::ClubInformation>(
                          5, "Les Cimes", 2, 2, 1, toolkit::Color3::fromRgbUInt(0xE0E0E0),
                          toolkit::Color3::fromRgbUInt(0x202020), toolkit::Color3::fromRgbUInt(0x00AA00)),
                      std::move(roster), false);
        // Reading the sent messages also empties the list, so whatever the set-up sent cannot be
        // mistaken for a test's own traffic.
        sentToLobby();
    }
    // Runs before the members and the Home base are destroyed, so the editor is disposed while the
    // stage and the injector it uses still exist.
    ~Sessions() override {
        if (editor) editor->dispose();
    }
    /// The editor module's context, as the screen switcher makes it, then the lobby's acceptance.
    void accept(CustomisationType type) {
        module->dispose(); // the switcher replaces the home screen
        editor = std::make_unique<ClubCustomisationModuleContext>(root.injector);
        editor->startup();
        lobbySends(protocol::CustomisationSessionAcceptedMessage{type, std::nullopt});
    }
    ClubEditionModel& edition() { return editor->injector.get<ClubEditionModel>(); }
    // Sends a key-down alone, with no key-up after it; modifiers not passed count as released.
    void press(std::uint32_t key, bool ctrl, bool shift = false, bool alt = false) {
        platform::KeyboardEvent down(platform::KeyboardEvent::KEY_DOWN);
        down.keyCode = key;
        down.ctrlKey = ctrl;
        down.shiftKey = shift;
        down.altKey = alt;
        stage->dispatchEvent(down);
    }
    // Takes a temporary so that a test can build the event in the call. It goes to the editor's
    // own dispatcher, unlike toModules().
    void inEditor(platform::Event&& e) { editor->dispatcher.dispatchEvent(e); }
    // Uses up the sent messages just as sentToLobby() does: a later call sees only what left in
    // between, which is what allows checks inside loops.
    std::vector<Type> sentTypes() {
        std::vector<Type> out;
        for (const auto& m : sentToLobby())
            out.push_back(m.type);
        return out;
    }
};

TEST_F(Sessions, TheClubButtonAsksForASessionOrOffersTheStoreAndARejectionSaysWhy) {
    CustomisationSessionRequestEvent request(client::matchmaking::WelcomeView::CUSTOMISATION_CLICKED,
                                             static_cast<int>(CustomisationType::CLUB_APPEARANCE));
    // Takes the credit away, so the same request event that succeeds further down must end at the
    // store prompt.
    lobbySends(protocol::CreditInfoMessage{1, 0, 5, 5});
    toModule(request);
    EXPECT_EQ(lastBox().text, "premiumservice_goto_store_confirmation");
    EXPECT_EQ(lastBox().buttons.at(0), "yes EVENT");
    EXPECT_TRUE(sentToLobby().empty()) << "no credit: nothing leaves";

    lobbySends(protocol::CreditInfoMessage{1, 3, 5, 5});
    toModule(request);
    EXPECT_EQ(lastBox().text, "premiumservice_customisation_session_request");
    // No buttons: this is a waiting box that the lobby's answer will replace.
    EXPECT_TRUE(lastBox().buttons.empty());
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].customisationSessionRequest->type, CustomisationType::CLUB_APPEARANCE);
    // A session for the whole club names no single character.
    EXPECT_FALSE(sent[0].customisationSessionRequest->brellumerId);

    // The error travels into the text as its number, here 5, nested as the argument of the
    // rejection message.
    lobbySends(protocol::CustomisationSessionRejectedMessage{CustomisationError::NOT_ENOUGH_CREDITS});
    EXPECT_EQ(lastBox().text,
              "premiumservice_customisation_session_rejected!premiumservice_customisation_error:5!");
    EXPECT_EQ(lastBox().buttons, (std::vector<std::string>{"ok -"}));

    // A session no editor serves (the home screen stays) is ended at once, never left waiting.
    for (auto type : {CustomisationType::CLUB_REBUILD, static_cast<CustomisationType>(42)}) {
        lobbySends(protocol::CustomisationSessionAcceptedMessage{type, std::nullopt});
        EXPECT_EQ(lastBox().buttons, (std::vector<std::string>{"ok -"}));
        EXPECT_EQ(sentTypes(), (std::vector<Type>{Type::CANCEL_CUSTOMISATION_SESSION}));
    }
}

// Follows one appearance change from acceptance to the message that leaves: set-up from the
// player's club, a refused and an accepted pick, a bad and a good name, then the confirmation.
TEST_F(Sessions, TheEditorStartsFromThePlayersClubChecksItAndSendsOneChangeAfterYes) {
    accept(CustomisationType::CLUB_APPEARANCE);
    ASSERT_TRUE(edition().customizedClub());
    EXPECT_EQ(edition().clubName(), "Les Cimes");
    EXPECT_EQ(edition().sigilCharge(), 2);
    auto& colors = editor->injector.get<client::premiumservice::ClubColorSelectionModel>();
    EXPECT_EQ(colors.paletteId(), 1);
    EXPECT_FALSE(colors.mainColorIsDark()) << "the club's light main colour is found in its palette";
    EXPECT_EQ(clubs().clubInformation()->name(), "Les Cimes");

    // A locked charge is not applied; a dark main colour recolours every character.
    inEditor(toolkit::ui::IndexEvent(ClubEditorView::SELECTED_SIGIL_CHARGE_CHANGED, 3));
    EXPECT_EQ(edition().sigilCharge(), 2);
    // The numbers are the kind of colour (0 for main), the row (0 for dark) and the position: in
    // palette 1 that is the second dark colour, 0x202020.
    inEditor(client::premiumservice::ColorSelectedEvent(ClubEditorView::SELECTED_COLOR_CHANGED, 0, 0, 1));
    for (const auto& c : edition().customizedClub()->brellumers().all())
        EXPECT_EQ(c->teamColor(), toolkit::Color3::fromRgbUInt(0x202020));
    // The roster was built without a team colour. If the editor shared its characters with the
    // player's club instead of working on a copy, the new colour would show up here.
    EXPECT_EQ(clubs().brellumers().all()[0]->teamColor(), toolkit::Color3{})
        << "the player's club is untouched";

    // The digit is the invalid character; it is reported as kind 1 under the common title.
    inEditor(ClubNameEvent(ClubEditorView::OK_CLICKED, "Jo3l"));
    EXPECT_EQ(markups.back(), "validation_error_name\n!validation_error_name_enum:1!\n");
    // The leading space passes the check and must survive into the message, as the clubName check
    // below shows.
    inEditor(ClubNameEvent(ClubEditorView::OK_CLICKED, " Les Monts"));
    EXPECT_EQ(lastBox().text, "!premiumservice_customisation_apply_confirmation_enum:2!");
    // "yes" carries the command that sends the change, while "no" carries none and merely closes
    // the box.
    EXPECT_EQ(lastBox().buttons,
              (std::vector<std::string>{"premiumservice_customisation_apply_confirmation_yes "
                                        "SEND_CLUB_CUSTOMISATION",
                                        "premiumservice_customisation_apply_confirmation_no -"}));
    EXPECT_TRUE(sentToLobby().empty()) << "nothing before yes";

    // Stands in for pressing "yes": the command named on that button is raised directly.
    toModules(ClubCustomisationConfirmCommand::SEND_CLUB_CUSTOMISATION);
    EXPECT_EQ(lastBox().text, "premiumservice_customisation_waiting");
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    const auto& change = *sent[0].clubAppearanceChange;
    EXPECT_EQ(change.clubName, " Les Monts") << "the name leaves as typed";
    EXPECT_EQ(change.paletteId, 1);
    EXPECT_TRUE(change.firstColorIsDark);
    EXPECT_EQ(change.firstColor, rgb(0x202020));
    // The alternate started as 0x202020, second in the dark row. Once the main colour turned dark
    // it had to move to the opposite row, where the second entry is 0xF0F0F0.
    EXPECT_EQ(change.secondColor, rgb(0xF0F0F0)) << "the alternate keeps its position, now in the light row";
    EXPECT_EQ(change.patternColor, rgb(0x00AA00));
    EXPECT_EQ(static_cast<int>(change.blazonField), 2);
    EXPECT_EQ(static_cast<int>(change.blazonCharge), 2);
}

// Separates the refusals the player can correct, which leave the session open, from those that end
// it, and checks that cancelling needs a confirmation.
TEST_F(Sessions, ARefusalKeepsTheEditorOrEndsTheSessionAndCancelAsksFirst) {
    accept(CustomisationType::CLUB_APPEARANCE);
    protocol::CustomisationRefusedMessage badName{CustomisationError::INVALID_CLUB_NAME, {}, "<b>"};
    // Six faults, two more than the box lists: the expected text has four lines and then "...".
    for (int i = 0; i < 6; ++i)
        badName.clubNameError.push_back(fault(protocol::NameErrorItem::Type::INVALID_CHARACTER));
    lobbySends(badName);
    std::string fourLines;
    for (int i = 0; i < 4; ++i)
        fourLines += "!validation_error_name_enum:1!\n";
    // The whole text is compared: the refusal with its reason, a blank line, then the name faults.
    // The "<b>" sent with the message does not appear in it.
    EXPECT_EQ(markups.back(),
              "premiumservice_customisation_refused!premiumservice_customisation_error:10!\n\n"
              "validation_error_name\n" +
                  fourLines + "...");
    EXPECT_EQ(lastBox().buttons, (std::vector<std::string>{"ok -"}));
    EXPECT_TRUE(sentToLobby().empty()) << "the session goes on";

    // Closing reasons, an unknown one too: 2802 leaves at once and "ok" leads home.
    for (int reason : {5, 11, 99}) {
        lobbySends(
            protocol::CustomisationRefusedMessage{static_cast<CustomisationError>(reason), {}, std::nullopt});
        EXPECT_EQ(lastBox().buttons, (std::vector<std::string>{"ok EVENT"})) << reason;
        EXPECT_EQ(sentTypes(), (std::vector<Type>{Type::CANCEL_CUSTOMISATION_SESSION})) << reason;
    }
    // Unlike the three reasons above, a refusal for lack of changes sends no cancel, so the player
    // can go on editing.
    lobbySends(protocol::CustomisationRefusedMessage{CustomisationError::NO_CHANGES, {}, std::nullopt});
    EXPECT_TRUE(sentToLobby().empty());

    inEditor(platform::Event(ClubEditorView::CANCEL_CLICKED));
    EXPECT_EQ(lastBox().text, "confirm_customisation_cancel");
    EXPECT_EQ(lastBox().buttons, (std::vector<std::string>{"ok CANCEL_CONFIRMED", "cancel -"}));
    EXPECT_TRUE(sentToLobby().empty());
    // Drops the views recorded so far, leaving just the one the confirmation asks for.
    shown.clear();
    // The confirmed cancel does two things: it tells the lobby that the session is over and it
    // brings the home screen back.
    toModules(PromptToCancelCustomisationCommand::CANCEL_CONFIRMED);
    EXPECT_EQ(sentTypes(), (std::vector<Type>{Type::CANCEL_CUSTOMISATION_SESSION}));
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{client::shell::BrellumViews::MATCHMAKING}));
}

// A full-team session keeps the number and ids of the player's characters but not their look: the
// class is 0, the name is empty and the sigil goes from the club's 2 back to 1.
TEST_F(Sessions, AFullTeamStartsBlankAndCannotBeConfirmedUnchanged) {
    accept(CustomisationType::FULL_TEAM);
    const auto& club = *edition().customizedClub();
    ASSERT_EQ(club.brellumers().size(), 3u);
    EXPECT_EQ(club.brellumers().all()[2]->id(), 3);
    EXPECT_EQ(club.brellumers().all()[2]->brellumerClass(), 0);
    EXPECT_EQ(edition().clubName(), "");
    EXPECT_EQ(edition().sigilBackground(), 1);
    EXPECT_EQ(editor->injector.get<client::premiumservice::ClubColorSelectionModel>().paletteId(), 3)
        << "no palette 0: the catalogue's first";
    inEditor(ClubNameEvent(ClubEditorView::OK_CLICKED, ""));
    // Both faults are reported in one box, one to a line, so the check does not stop at the
    // missing name.
    EXPECT_EQ(lastBox().text,
              "validation_error_club_name_undefined\nvalidation_error_club_missing_customized_brellumer(3)")
        << "the three blank figures are counted";
    EXPECT_TRUE(sentToLobby().empty());
}

// The shortcut needs debug mode, the space bar and Ctrl, with Shift and Alt released. The near
// misses are tried first, since a successful fill would hide a later one.
TEST_F(Sessions, CtrlSpaceFillsTheClubOnlyInDebugModeAndOnlyWithShiftAndAltUp) {
    using platform::Key;
    accept(CustomisationType::FULL_TEAM);
    for (const bool ctrl : {false, true})
        press(Key::SPACE, ctrl);
    EXPECT_EQ(edition().clubName(), "") << "debug mode is off";
    // Disposed by hand because the assignment below builds the new context before it destroys the
    // old one; otherwise both would be active on the same stage for a moment.
    editor->dispose();

    // Set before the new editor is built, so the test does not depend on when the flag is read.
    root.injector.get<client::config::IBrellumConfig>().debugMode = true;
    // The steps of accept() are repeated without its first one, as the home screen is already
    // disposed.
    editor = std::make_unique<ClubCustomisationModuleContext>(root.injector);
    editor->startup();
    lobbySends(protocol::CustomisationSessionAcceptedMessage{CustomisationType::FULL_TEAM, std::nullopt});
    // Four misses, each one detail away from the shortcut: no Ctrl, Shift held, Alt held, and a
    // different key.
    press(Key::SPACE, false);
    press(Key::SPACE, true, true);
    press(Key::SPACE, true, false, true);
    press(Key::ENTER, true);
    EXPECT_EQ(edition().clubName(), "") << "the space bar with Ctrl alone";
    press(Key::SPACE, true);
    EXPECT_EQ(edition().clubName(), "Debug Club");
    editor->dispose();
    editor.reset();
    // The stage outlives the editor, so a listener left behind would run here against a destroyed
    // context.
    press(Key::SPACE, true); // the disposed editor's shortcut is gone with it
}

// Checks the result of the debug fill. Two of the three classes get a default palette, so one run
// covers both the coloured characters and the one without a palette.
TEST_F(Sessions, TheDebugFillKeepsIdsAndOrderInTheDefaultPalettesAndLeavesAClassWithoutOne) {
    // Default palettes for classes 1 and 2; class 3 has none.
    auto list = catalogue();
    for (int cls = 1; cls <= 2; ++cls) {
        protocol::BrellumerPaletteDescription p;
        // Ids 11 and 12, apart from the club palettes' 1 and 3, so the two sorts of palette cannot
        // be confused.
        p.paletteId = 10 + cls;
        p.defaultForClass = static_cast<protocol::BrellumerClass>(cls);
        // The first hair colour depends on the class: 0x110000 for class 1 and 0x220000 for class
        // 2. The fill takes the first entry of each row, and the second entries are there to
        // expose a wrong pick.
        p.hairColor = {rgb(0x110000 * static_cast<std::uint32_t>(cls)), rgb(0x010101)};
        p.eyeColor = {rgb(0x000022), rgb(0x020202)};
        p.skinColor = {rgb(0x003300), rgb(0x030303)};
        protocol::ContentDataDescription d;
        d.brellumerPalette = p;
        list.contentData.push_back(protocol::ContentDataItem{protocol::ItemAvailability::BASE, 0, d});
    }
    lobbySends(list);
    accept(CustomisationType::FULL_TEAM);
    // Raised directly in the editor, which skips the keyboard and with it the debug mode
    // condition; the flag is not set in this test.
    inEditor(platform::Event(ClubCustomisationModuleContext::DEBUG_AUTO_FILL_TEAM_CUSTO));

    EXPECT_EQ(edition().clubName(), "Debug Club");
    EXPECT_EQ(edition().sigilBackground(), 1);
    EXPECT_EQ(edition().sigilCharge(), 1);
    EXPECT_EQ(edition().customisationType, static_cast<int>(CustomisationType::FULL_TEAM));
    const auto& all = edition().customizedClub()->brellumers().all();
    ASSERT_EQ(all.size(), 3u);
    // These are the names and classes of the player's own club. The session began with blank
    // figures, so the fill has to bring them back.
    const std::vector<std::string> names{"Jean", "Anna", "Paul"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->id(), static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(all[i]->name(), names[i]);
        EXPECT_EQ(all[i]->brellumerClass(), static_cast<int>(i + 1));
    }
    // Class 2 is the second character, hence palette 10 + 2 = 12.
    EXPECT_EQ(all[1]->paletteId(), 12);
    EXPECT_EQ(all[1]->hairColor(), toolkit::Color3::fromRgbUInt(0x220000));
    EXPECT_EQ(all[1]->eyeColor(), toolkit::Color3::fromRgbUInt(0x000022));
    EXPECT_EQ(all[1]->skinColor(), toolkit::Color3::fromRgbUInt(0x003300));
    EXPECT_FALSE(all[2]->hasPaletteId()) << "no default palette: the character stays as it was";
    EXPECT_TRUE(sentToLobby().empty());
}

} // namespace
} // namespace brellum::test

namespace brellum::test {
namespace {

// A complete character as the lobby sends it. Only id, name and class vary; the three colours
// differ from one another so that swapped fields would be noticed.
protocol::BrellumerData record(std::int64_t id, std::string name, int brellumerClass) {
    protocol::BrellumerData b;
    b.id = id;
    b.name = std::move(name);
    b.attributes = protocol::BrellumerAttributes{1, 1, 1, 1, 10, 1};
    b.brellumerClass = static_cast<protocol::BrellumerClass>(brellumerClass);
    b.gender = protocol::Gender::FEMALE;
    b.paletteId = 7;
    b.hairColor = rgb(0x112233);
    b.eyeColor = rgb(0x445566);
    b.skinColor = rgb(0x778899);
    return b;
}

// A rebuild begins without a session request: the club message marked invalid opens it by itself.
// That is why the editor is started by hand here instead of through accept().
TEST_F(Sessions, AClubTheLobbyCallsInvalidIsRebuiltAndSentWholeInClubOrder) {
    module->dispose();
    editor = std::make_unique<ClubCustomisationModuleContext>(root.injector);
    editor->startup();
    protocol::ClubInformationMessage invalid;
    invalid.clubId = 5;
    invalid.clubName = "Les Cimes";
    // The ids are deliberately out of order. 30, 10, 20 must come back in that order, which
    // sorting by id would break.
    invalid.brellumer = {record(30, "Zora", 2), record(10, "Yann", 3), record(20, "Xavier", 1)};
    invalid.paletteId = 1;
    invalid.firstColor = rgb(0xE0E0E0);
    invalid.secondColor = rgb(0x202020);
    invalid.patternColor = rgb(0x00AA00);
    invalid.sigilBackground = static_cast<protocol::SigilBackground>(2);
    invalid.sigilCharge = static_cast<protocol::SigilCharge>(2);
    invalid.isPredefinedClub = false;
    invalid.isInvalidClub = true;
    // The player's club as the run's own club command stores it from the same message.
    const auto& factory = root.injector.get<client::club::ClubBrellumerFactory>();
    // The club information is copied and only the roster is replaced. This has to come before the
    // message, because the editor starts from the player's club.
    clubs().setup(std::make_shared<client::club::ClubInformation>(*clubs().clubInformation()),
                  factory.createBrellumersFromData(invalid.brellumer, 1, invalid.firstColor), false);
    lobbySends(invalid);
    ASSERT_EQ(edition().customisationType, static_cast<int>(CustomisationType::CLUB_REBUILD));
    // The first box shown is looked at, since later ones may already have followed it.
    EXPECT_EQ(boxes.front().text, "premiumservice_rebuild_explanation");

    inEditor(ClubNameEvent(ClubEditorView::OK_CLICKED, "Les Neuves"));
    // Number 5 here against 2 for an appearance change: the question depends on the type of
    // session.
    EXPECT_EQ(lastBox().text, "!premiumservice_customisation_apply_confirmation_enum:5!");
    toModules(ClubCustomisationConfirmCommand::SEND_CLUB_CUSTOMISATION);
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    // A rebuild has its own message type, which wraps the same kind of content as an ordinary
    // full-team change.
    ASSERT_EQ(sent[0].type, Type::FORCED_FULL_TEAM_CHANGE);
    const auto& change = *sent[0].forcedFullTeamChange->change;
    EXPECT_EQ(change.clubAppearanceChange->clubName, "Les Neuves");
    std::vector<std::int64_t> ids;
    for (const auto& c : change.brellumerAttributesChange)
        ids.push_back(*c.id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{30, 10, 20}));
    // Character 30 was not edited, yet its data is sent in full: a rebuild repeats every character
    // rather than just the differences.
    const auto& first = change.brellumerAttributesChange[0];
    EXPECT_EQ(first.brellumerClass, static_cast<protocol::BrellumerClass>(2));
    EXPECT_EQ(first.appearance->name, "Zora");
    EXPECT_EQ(first.appearance->gender, protocol::Gender::FEMALE);
    EXPECT_EQ(first.appearance->paletteId, 7);
    EXPECT_EQ(first.appearance->skinColor, rgb(0x778899));
}

// The successful counterpart of the blank team: once the three figures have a name and a class,
// one message carries the club and its characters together.
TEST_F(Sessions, AFullTeamOfNamedCharactersLeavesAsOneFullTeamChange) {
    accept(CustomisationType::FULL_TEAM);
    const auto& factory = root.injector.get<client::club::ClubBrellumerFactory>();
    for (int i = 1; i <= 3; ++i) {
        client::club::ClubBrellumerModel::Fields f;
        f.id = i;
        f.name = std::vector<std::string>{"Lina", "Marc", "Nora"}[i - 1];
        f.brellumerClass = i;
        f.gender = 1;
        // Only the second character is a unique one, so its neighbours serve as the ordinary case.
        f.uniqueCharacter = i == 2 ? 201 : 0;
        // Ids 1 to 3 are those of the blank figures, so each call fills an existing place and the
        // team stays at three.
        edition().updateBrellumer(*factory.createBrellumer(std::move(f)));
    }
    inEditor(ClubNameEvent(ClubEditorView::OK_CLICKED, "Les Neuves"));
    toModules(ClubCustomisationConfirmCommand::SEND_CLUB_CUSTOMISATION);
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].type, Type::FULL_TEAM_CHANGE);
    const auto& characters = sent[0].fullTeamChange->change->brellumerAttributesChange;
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[1].appearance->name, "Marc");
    EXPECT_EQ(characters[1].appearance->uniqueCharacter, 201);
    // The gender was set to 1 above but is left out for a unique character.
    EXPECT_FALSE(characters[1].appearance->gender);
    EXPECT_EQ(characters[2].brellumerClass, static_cast<protocol::BrellumerClass>(3));
}

} // namespace
} // namespace brellum::test

namespace brellum::test {
namespace {

using client::brellumercustomisation::BrellumerEditorMediator;
using client::brellumercustomisation::BrellumerEditorView;
using client::premiumservice::BrellumerEditionModel;
using client::premiumservice::BrellumerNameEvent;

// Opens two characters from the club editor in turn. The first is refused without a name and then
// accepted, the second is refused for a duplicate name and then cancelled; the results stay in the
// edited club and nothing goes to the lobby.
TEST_F(Sessions, ANewTeamsCharactersAreShapedOneByOneInTheCharacterEditorWithNothingSent) {
    accept(CustomisationType::FULL_TEAM);
    // Records view changes inside the editor, whereas shown records those on the root dispatcher.
    std::vector<std::uint32_t> views;
    listeners += editor->dispatcher.on(platform::DisplayViewEvent::EVENT, [&](platform::Event& e) {
        views.push_back(e.as<platform::DisplayViewEvent>()->viewType);
    });
    auto& character = editor->injector.get<BrellumerEditionModel>();
    const auto open = [&](std::int64_t id) {
        inEditor(client::illustrations::BrellumerClickedEvent(
            client::illustrations::BaseIllustrationView::BRELLUMER_CLICKED, id));
    };
    open(2);
    EXPECT_EQ(views, (std::vector<std::uint32_t>{Views::BRELLUMER_EDITOR_VIEW}));
    ASSERT_TRUE(character.customizedBrellumer());
    EXPECT_EQ(character.customizedBrellumer()->id(), 2);
    EXPECT_EQ(character.customisationType(), static_cast<int>(CustomisationType::FULL_TEAM));
    EXPECT_TRUE(character.classChangeAllowed());

    // The index joins class and gender as class * 10 + gender: 12 is class 1 and gender 2, as the
    // checks after OK confirm.
    inEditor(toolkit::ui::IndexEvent(BrellumerEditorView::SKIN_SELECTED, 12)); // class 1, female
    inEditor(platform::Event(BrellumerEditorMediator::OK_CLICKED));
    // A search backwards from position 0 can match only at the start, so this tests the prefix
    // without fixing which fault is named.
    EXPECT_EQ(lastBox().text.rfind("validation_error", 0), 0u) << "no name yet: " << lastBox().text;
    EXPECT_EQ(views.size(), 1u) << "the editor stays";
    inEditor(BrellumerNameEvent(BrellumerEditorView::NAME_CHANGED, "Lina"));
    inEditor(platform::Event(BrellumerEditorMediator::OK_CLICKED));
    EXPECT_EQ(views.back(), Views::CLUB_EDITOR_VIEW) << lastBox().text;
    const auto& club = *edition().customizedClub();
    // Position 1 is the character with id 2. OK copies the edit back into the club, and until then
    // the club does not change.
    EXPECT_EQ(club.brellumers().all()[1]->name(), "Lina");
    EXPECT_EQ(club.brellumers().all()[1]->brellumerClass(), 1);
    EXPECT_EQ(club.brellumers().all()[1]->gender(), 2);
    EXPECT_EQ(club.brellumers().all()[0]->brellumerClass(), 0) << "the others stay blank";

    open(3); // another name of the club in other letters is refused; cancel drops the edit
    inEditor(toolkit::ui::IndexEvent(BrellumerEditorView::SKIN_SELECTED, 21));
    // Differs from "Lina" in letter case alone, so the comparison with the other names must ignore
    // case.
    inEditor(BrellumerNameEvent(BrellumerEditorView::NAME_CHANGED, "LINA"));
    views.clear();
    inEditor(platform::Event(BrellumerEditorMediator::OK_CLICKED));
    EXPECT_TRUE(views.empty());
    inEditor(platform::Event(BrellumerEditorView::CANCEL_CLICKED));
    EXPECT_EQ(views, (std::vector<std::uint32_t>{Views::CLUB_EDITOR_VIEW}));
    // The skin had already been picked for this character, but that lived in the character
    // editor's model and is lost on cancel.
    EXPECT_EQ(edition().customizedClub()->brellumers().all()[2]->brellumerClass(), 0);
    EXPECT_TRUE(sentToLobby().empty());
}

} // namespace
} // namespace brellum::test
