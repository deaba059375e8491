// A character session against a scripted lobby: the acceptance sets the edition up (or ends a
// session that names no character), the checks and the yes or no, and the change message of each
// session type.
#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "client/matchmaking/home_fixture.h"

namespace brellum::test {
namespace {

using namespace client::brellumercustomisation;
using client::premiumservice::BrellumerCustomisationConfirmCommand;
using client::premiumservice::BrellumerEditionModel;
using client::premiumservice::BrellumerNameEvent;
using protocol::CustomisationType;
using Type = protocol::BrellumMessage::Type;

// The type names are spelled out here so that the tests can dispatch into the editor's context
// what a view would send. Adjacent literals join into one string with nothing between them.
constexpr platform::EventType<toolkit::ui::IndexEvent> SKIN_SELECTED{
    "com.zizivazadadir.brellum.client.premiumservice."
    "brellumercustomisation.view.BrellumerEditorView.SKIN_SELECTED"};
constexpr platform::EventType<BrellumerNameEvent> NAME_CHANGED{
    "com.zizivazadadir.brellum.client.premiumservice.view.brellumer.BrellumerEditorView.NAME_CHANGED"};
constexpr platform::EventType<platform::Event> OK_CLICKED{
    "com.zizivazadadir.brellum.client.premiumservice.view.brellumer."
    "BrellumerEditorMediator.CUSTOMISATION_VALIDATION"};

// Splits 0xRRGGBB into its three channels; the shifts bind tighter than the masks. For palette
// 301, 0x100000 + 301 is 0x10012D, which gives 16, 1 and 45.
protocol::ColorData rgb(std::uint32_t c) {
    return {c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF};
}

/// Palettes 1 (class 1) and 2 (class 2), hero 201 of class 2 with its palette 301.
protocol::PremiumAssetListMessage catalogue() {
    protocol::PremiumAssetListMessage list;
    // Adds one palette, the default of a class, of a hero, or of neither, depending on which
    // optional is filled.
    const auto palette = [&](int id, std::optional<int> forClass, std::optional<int> forHero) {
        protocol::ContentDataDescription d;
        protocol::BrellumerPaletteDescription p;
        p.paletteId = id;
        if (forClass) p.defaultForClass = static_cast<protocol::BrellumerClass>(*forClass);
        p.defaultForCharacter = forHero;
        // The id is added into the first hair colour, so a test can tell from the colour which
        // palette was applied. Eye and skin colours are the same in all palettes and prove nothing
        // about the choice.
        p.hairColor = {rgb(0x100000 + id), rgb(0x010101)};
        p.eyeColor = {rgb(0x222222), rgb(0x020202)};
        p.skinColor = {rgb(0x333333), rgb(0x030303)};
        d.brellumerPalette = p;
        list.contentData.push_back(protocol::ContentDataItem{protocol::ItemAvailability::BASE, 0, d});
    };
    palette(1, 1, std::nullopt);
    palette(2, 2, std::nullopt);
    palette(301, std::nullopt, 201);
    protocol::ContentDataDescription hero;
    // Hero 201 is a woman of class 2, so choosing her for a class 1 character has to change class
    // and palette together.
    hero.uniqueCharacter = protocol::UniqueCharacterDescription{201, protocol::Gender::FEMALE,
                                                                static_cast<protocol::BrellumerClass>(2)};
    list.contentData.push_back(protocol::ContentDataItem{protocol::ItemAvailability::BASE, 0, hero});
    return list;
}

// Adds a club of three and an editor context to the home screen fixture. The editor pointer stays
// null until accept() builds it, so edition() and inEditor() may be called only after that.
struct CharacterSessions : Home {
    std::unique_ptr<BrellumerCustomisationModuleContext> editor;
    // View types asked for on the root's module dispatcher, in order of arrival.
    std::vector<std::uint32_t> shown;
    platform::Listeners listeners;

    CharacterSessions() {
        listeners += root.moduleDispatcher->on(platform::DisplayViewEvent::EVENT, [this](platform::Event& e) {
            shown.push_back(e.as<platform::DisplayViewEvent>()->viewType);
        });
        lobbySends(catalogue());
        lobbySends(protocol::CreditInfoMessage{1, 3, 5, 5});
        const auto& factory = root.injector.get<client::club::ClubBrellumerFactory>();
        client::club::ClubRoster roster;
        // Gives 1 Jean and 2 Anna of class 1, and 3 Paul of class 2, all of gender 1. The palette
        // id equals the class, which matches the class palettes 1 and 2 of the catalogue.
        for (int i = 1; i <= 3; ++i) {
            client::club::ClubBrellumerModel::Fields f;
            f.id = i;
            f.name = std::vector<std::string>{"Jean", "Anna", "Paul"}[i - 1];
            f.brellumerClass = i == 3 ? 2 : 1;
            f.gender = 1;
            f.paletteId = f.brellumerClass;
            roster.add(factory.createBrellumer(std::move(f)));
        }
        clubs().setup(std::make_shared<client::club::ClubInformation>(
                          5, "Les Cimes", 2, 2, 1, toolkit::Color3::fromRgbUInt(0xE0E0E0),
                          toolkit::Color3::fromRgbUInt(0x202020), toolkit::Color3::fromRgbUInt(0x00AA00)),
                      std::move(roster), false);
        // The result is dropped on purpose: it empties what the setup sent, so that later checks
        // on the lobby's messages count those of the session alone.
        sentToLobby();
    }
    ~CharacterSessions() override {
        // The editor is built over the root's injector, so it is disposed here, before the base
        // fixture and its root go. It is null when a test has already reset it.
        if (editor) editor->dispose();
    }
    // Plays the start of a session. The editor has to be started before the acceptance arrives,
    // since it is the editor that acts on the message. An empty id stands for an acceptance that
    // names no character.
    void accept(CustomisationType type, std::optional<std::int64_t> id) {
        module->dispose(); // the switcher replaces the home screen
        editor = std::make_unique<BrellumerCustomisationModuleContext>(root.injector);
        editor->startup();
        lobbySends(protocol::CustomisationSessionAcceptedMessage{type, id});
    }
    BrellumerEditionModel& edition() { return editor->injector.get<BrellumerEditionModel>(); }
    // Takes a temporary, which has a name here and so can be passed on as an lvalue. Being a
    // reference, it keeps the derived event whole, with its index or name.
    void inEditor(platform::Event&& e) { editor->dispatcher.dispatchEvent(e); }
    // Walks through the whole confirmation: the OK click opens a box, nothing is sent while it
    // waits, the yes notification triggers the sending, and a waiting box takes over. Returns what
    // the lobby was sent after yes.
    std::vector<protocol::BrellumMessage> confirmAndSend() {
        inEditor(platform::Event(OK_CLICKED));
        // The box fixture shows a button as its label key, a space, then the notification it
        // raises; that same notification is dispatched by hand below.
        EXPECT_EQ(lastBox().buttons.at(0),
                  "premiumservice_customisation_apply_confirmation_yes APPLY_BRELLUMER_CUSTOMISATION");
        EXPECT_TRUE(sentToLobby().empty()) << "nothing before yes";
        toModules(BrellumerCustomisationConfirmCommand::APPLY_BRELLUMER_CUSTOMISATION);
        EXPECT_EQ(lastBox().text, "premiumservice_customisation_waiting");
        return sentToLobby();
    }
};

TEST_F(CharacterSessions, ALookSessionSendsTheNameTypedAndTheGenderButNoClass) {
    accept(CustomisationType::BRELLUMER_APPEARANCE, 2);
    // An assertion rather than an expectation, since the next line dereferences the character.
    ASSERT_TRUE(edition().customizedBrellumer());
    EXPECT_EQ(edition().customizedBrellumer()->name(), "Anna");
    EXPECT_EQ(edition().brellumerBySkinId().size(), 29u);
    // Hero 201 is refused in a look session, which is why the change message below carries no
    // unique character. Skin 12 is accepted and turns the gender to FEMALE, while palette 1 of the
    // class stays.
    inEditor(toolkit::ui::IndexEvent(SKIN_SELECTED, 201)); // another skin kind: ignored
    inEditor(toolkit::ui::IndexEvent(SKIN_SELECTED, 12));  // the other gender of the class
    // Jean is the name of character 1, and the one being edited is character 2, so the name is
    // taken.
    inEditor(BrellumerNameEvent(NAME_CHANGED, "Jean"));
    inEditor(platform::Event(OK_CLICKED));
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means that the text starts with this prefix.
    EXPECT_EQ(lastBox().text.rfind("validation_error", 0), 0u) << "a name of the club: " << lastBox().text;
    inEditor(BrellumerNameEvent(NAME_CHANGED, "Annabel"));
    auto sent = confirmAndSend();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].type, Type::BRELLUMER_APPEARANCE_CHANGE);
    const auto& change = *sent[0].brellumerAppearanceChange;
    EXPECT_EQ(change.id, 2);
    EXPECT_EQ(change.appearance->name, "Annabel");
    EXPECT_EQ(change.appearance->gender, protocol::Gender::FEMALE);
    EXPECT_FALSE(change.appearance->uniqueCharacter);
    EXPECT_EQ(change.appearance->paletteId, 1);
    EXPECT_EQ(clubs().getBrellumer(2)->name(), "Anna") << "the server's answer changes the club";
}

TEST_F(CharacterSessions, AnAttributesSessionSendsTheClassAndTheHeroWithoutGender) {
    accept(CustomisationType::BRELLUMER_ATTRIBUTES, 1);
    // With the name emptied first, choosing the hero fills in her translated name, seen here as
    // the translator's key and value. The name typed afterwards replaces it.
    inEditor(BrellumerNameEvent(NAME_CHANGED, ""));
    inEditor(toolkit::ui::IndexEvent(SKIN_SELECTED, 201));
    EXPECT_EQ(edition().customizedBrellumer()->name(), "!unique_character_name_enum:201!");
    inEditor(BrellumerNameEvent(NAME_CHANGED, "Vela"));
    auto sent = confirmAndSend();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].type, Type::BRELLUMER_ATTRIBUTES_CHANGE);
    const auto& change = *sent[0].brellumerAttributesChange;
    EXPECT_EQ(change.id, 1);
    // Character 1 was of class 1; the 2 comes from the hero.
    EXPECT_EQ(change.brellumerClass, static_cast<protocol::BrellumerClass>(2));
    EXPECT_EQ(change.appearance->uniqueCharacter, 201);
    EXPECT_FALSE(change.appearance->gender);
    // The hero's own palette wins over palette 2, the default of her class, and the hair colour
    // below confirms it by its encoded id.
    EXPECT_EQ(change.appearance->paletteId, 301);
    EXPECT_EQ(change.appearance->hairColor, rgb(0x100000 + 301));
}

TEST_F(CharacterSessions, AnAcceptanceNamingNoCharacterOfTheClubEndsTheSessionAndGoesHome) {
    // Two ways to name nobody: no id at all, and 99, which is absent from a roster of ids 1 to 3.
    for (std::optional<std::int64_t> id : {std::optional<std::int64_t>{}, std::optional<std::int64_t>{99}}) {
        // Cleared on each pass, so that the comparison below sees the views of this session alone.
        shown.clear();
        accept(CustomisationType::BRELLUMER_ATTRIBUTES, id);
        EXPECT_EQ(boxes.back().text, "brellumereditor_unknown_brellumer");
        std::vector<Type> sent;
        for (const auto& m : sentToLobby())
            sent.push_back(m.type);
        // Comparing whole lists also proves that nothing else was sent and that the cancellation
        // went out once.
        EXPECT_EQ(sent, (std::vector<Type>{Type::CANCEL_CUSTOMISATION_SESSION}));
        EXPECT_EQ(shown, (std::vector<std::uint32_t>{client::shell::BrellumViews::MATCHMAKING}));
        EXPECT_FALSE(edition().customizedBrellumer());
        editor->dispose();
        // Leaves the pointer null, so the fixture's destructor does not dispose the same editor a
        // second time.
        editor.reset();
    }
}

} // namespace
} // namespace brellum::test
