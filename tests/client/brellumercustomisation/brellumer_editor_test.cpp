// The character editor screen on its built art, filled by its mediator from a real edition model:
// which pedestals and portraits each session offers, the road of a pedestal and a portrait click,
// the order of sounds and events, a name typed and followed at once by OK, a fourth hero of one
// class, and the pickers' own rules.
#include "client/brellumercustomisation/brellumer_editor_view.h"

#include "../../support/application.h"
#include "audio/interface_sounds.h"
#include "client/assets/art_libs.h"
#include "client/config/brellum_config.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/text_field.h"
#include "support/pointer.h"
#include "toolkit/ui/toolkit_classes.h"
#include "toolkit/ui_fixture.h"

#include "support/thrown.h"

#include <gtest/gtest.h>

namespace brellum::client::brellumercustomisation {
namespace {

using premiumservice::BrellumerEditionModel;
using premiumservice::BrellumerPaletteItem;
using premiumservice::BrellumersBySkin;
using premiumservice::OrderedItems;
using protocol::CustomisationType;

// Builds the art on the first call and shares it between the tests, since the local static is
// initialised once. The widget classes are registered before the libraries are added, so that
// symbols can be created as their own classes.
const platform::ArtLibraries& libraries() {
    static platform::ArtLibraries all = [] {
        test::application();
        platform::TextField::registerForArt();
        toolkit::ui::registerToolkitClasses();
        premiumservice::registerPremiumWidgetClasses();
        premiumservice::registerClubWidgetClasses();
        match::registerFieldClasses();
        registerBrellumerEditorClasses();
        platform::ArtLibraries libs;
        test::addUiLibraries(libs, {"ui_kit", "ui_home", "ui_club"});
        return libs;
    }();
    return all;
}

toolkit::Color3 rgb(std::uint32_t c) {
    return toolkit::Color3::fromRgbUInt(c);
}

// Makes consecutive colours so that a test can tell a cell by its value: row(0x100000, 3) holds
// 0x100000, 0x100001 and 0x100002. A count of 0 gives an empty row.
premiumservice::ColorRow row(std::uint32_t base, int count) {
    premiumservice::ColorRow out;
    for (int i = 0; i < count; ++i)
        out.push_back(rgb(base + static_cast<std::uint32_t>(i)));
    return out;
}

// The gender is the last digit of an ordinary skin id: class 2 has skins 21 (male) and 22
// (female).
constexpr int MALE = 1, FEMALE = 2;

// Heroes 201 and 202 are of class 2, 203 of class 5.
constexpr int HERO_A = 201, HERO_B = 202, HERO_C = 203;

// Holds the screen with the model, the club and the services it is built from. The members that
// take others by constructor, such as factory, tooltips and palettes, must stay below the ones
// they are given.
struct EditorScreen : ::testing::Test {
    // Holds just the texts the tests read: class 2 has an order, palettes 2 and 9 have names, and
    // the role count is written as "$1/$2".
    i18n::JSONTranslator translator{R"({"premiumservice_role_count_short": {"en": "$1/$2"},
        "class_order_title": {"en": "Order: "}, "classes_order_name_enum": {"en": {"2": "Trip"}},
        "classes_order_tooltip_desc_enum": {"en": {"2": "Trips the neighbours."}},
        "brellumer_palette_name_enum": {"en": {"2": "Meadow", "9": "Harbour"}},
        "ok": {"en": "OK"}, "cancel": {"en": "Cancel"}})"};
    club::RulesConstants rules;
    club::ClubBrellumerFactory factory{rules};
    shell::ColorScheme colors;
    assets::ArtLibRegistry registry;
    config::IBrellumConfig config;
    illustrations::BrellumerTooltipBuilder tooltips{translator};
    illustrations::IllustrationViewFactory illustrationFactory{registry, config, tooltips};
    premiumservice::PaletteLineFactory palettes{translator, libraries()};
    platform::ManualScheduler clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(clock);
    platform::Context context{nullptr, std::make_shared<platform::ModuleDispatcher>()};
    std::shared_ptr<BrellumerEditionModel> model;
    std::shared_ptr<BrellumerEditorView> view;
    std::shared_ptr<club::ClubModel> club = std::make_shared<club::ClubModel>();
    std::vector<std::string> heard;
    platform::Listeners listeners;

    // Builds the model and the view but leaves the view off the stage, so a test can prepare the
    // model before show() lets the mediator fill the screen.
    EditorScreen() {
        translator.setLanguage("en");
        std::map<protocol::BrellumerClass, club::ClassAttributesModel> table;
        // The numbers follow from the class id so that expectations can be worked out. Class 2
        // gets role 1 + 2 % 4 = 3, an air value of 4 and a health of 12.
        for (int c = 1; c <= 14; ++c)
            table[static_cast<protocol::BrellumerClass>(c)] = {
                static_cast<protocol::BrellumerClass>(c), static_cast<protocol::Role>(1 + c % 4),
                std::make_shared<club::BrellumerAttributesModel>(c, 2 * c, 3, 25, 10 + c, 2)};
        rules.setClassAttributes(table);
        model = std::make_shared<BrellumerEditionModel>(
            BrellumerEditionModel::DisplayableAnimations{premiumservice::editorAnimations()}, rules, factory,
            translator, context.dispatcher);
        // The model has to be in the injector before show() puts the view on the stage and the
        // mediator comes to life.
        context.injector.mapValue(model);
        view = std::make_shared<BrellumerEditorView>(colors, translator, illustrationFactory, rules, tooltips,
                                                     palettes, libraries());
        for (const auto type : {BrellumerEditorView::CLASS_SELECTED, BrellumerEditorView::SKIN_SELECTED,
                                BrellumerEditorView::SELECTED_PALETTE_CHANGED})
            listeners += context.dispatcher.on(type, [this, type](toolkit::ui::IndexEvent& e) {
                // Keeps the part of the event type after its last dot, as in "CLASS_SELECTED 5".
                // If there were no dot, rfind gives npos, adding 1 wraps to 0 and the full type is
                // kept.
                heard.push_back(std::string(type).substr(std::string(type).rfind('.') + 1) + " " +
                                std::to_string(e.index));
            });
        listeners += context.dispatcher.on(BrellumerEditorView::SELECTED_COLOR_CHANGED,
                                           [this](premiumservice::ColorSelectedEvent& e) {
                                               // The first number is the grid (0 hair, 1 eyes, 2
                                               // skin) and the second the cell in its line.
                                               heard.push_back("COLOR " + std::to_string(e.gridIndex) + " " +
                                                               std::to_string(e.cellLineIndex));
                                           });
        listeners += context.dispatcher.on(BrellumerEditorView::NAME_CHANGED,
                                           [this](premiumservice::BrellumerNameEvent& e) {
                                               heard.push_back("NAME " + e.text);
                                               // The name is written to the model at once, so any
                                               // event recorded later shows whether the name was
                                               // committed before it.
                                               model->setBrellumerName(e.text);
                                           });
        for (const auto type : {BrellumerEditorView::CANCEL_CLICKED, BrellumerEditorMediator::OK_CLICKED,
                                BrellumerEditorMediator::NEXT_ANIMATION})
            listeners += context.dispatcher.on(type, [this, type](platform::Event&) {
                // Notes the name the model holds while the event is being handled, which is how
                // the tests prove that the name came first.
                heard.push_back(std::string(type).substr(std::string(type).rfind('.') + 1) + " with " +
                                model->customizedBrellumer()->name());
            });
        // Sounds travel on the module dispatcher but land in the same list, so their place among
        // the screen's events can be checked.
        listeners +=
            context.moduleDispatcher->on(audio::InterfaceSoundEvent::PLAY_SOUND, [this](platform::Event& e) {
                heard.push_back("sound " + e.as<audio::InterfaceSoundEvent>()->id);
            });
    }

    // Makes a club character. A hero of 0 means an ordinary one, whose skin follows from class and
    // gender; any other value is the hero's own skin id.
    club::ClubBrellumerPtr brellumer(club::BrellumerId id, std::string name, int cls, int gender,
                                     int hero = 0, int palette = 0) {
        club::ClubBrellumerModel::Fields f;
        f.id = id;
        f.name = std::move(name);
        f.brellumerClass = cls;
        f.gender = gender;
        f.uniqueCharacter = hero;
        f.paletteId = palette;
        f.availability = static_cast<int>(protocol::ItemAvailability::BASE);
        // The colours are picked from palette 2's rows: the second hair colour, the first eye
        // colour and the third skin colour.
        f.hairColor = rgb(0x100001);
        f.eyeColor = rgb(0x200000);
        f.skinColor = rgb(0x300002);
        return factory.createBrellumer(std::move(f));
    }

    /// A male and a female skin of every class, then the heroes, as the assets command builds them.
    BrellumersBySkin defaults(std::vector<std::pair<int, int>> heroes) {
        // The ordinary skins run from 11 to 142, so they never collide with hero ids from 201 up.
        BrellumersBySkin out;
        for (int c = 1; c <= 14; ++c)
            for (int g : {MALE, FEMALE})
                out.put(club::computeSkinId(c, g, 0), brellumer(0, "", c, g));
        // Heroes go in after the ordinary skins and in the order given, which is the order their
        // portraits are expected in. They are all female here.
        for (const auto& [hero, cls] : heroes)
            out.put(hero, brellumer(0, "Hero" + std::to_string(hero), cls, FEMALE, hero));
        return out;
    }

    /// Opens the screen on character `id` of the club.
    void open(CustomisationType type, std::vector<club::ClubBrellumerPtr> members,
              std::vector<std::pair<int, int>> heroes = {{HERO_A, 2}, {HERO_B, 2}, {HERO_C, 5}},
              club::BrellumerId id = 1) {
        // Two palettes of different sizes, so that the number of visible cells tells which one is
        // in use. Palette 2 has 3 hair, 2 eye and 4 skin colours, palette 9 has 5 of each.
        OrderedItems<BrellumerPaletteItem> available;
        available.put(
            2, BrellumerPaletteItem({1, 0}, 2, 2, 0, row(0x100000, 3), row(0x200000, 2), row(0x300000, 4)));
        available.put(
            9, BrellumerPaletteItem({1, 0}, 9, 0, 0, row(0x400000, 5), row(0x500000, 5), row(0x600000, 5)));
        model->availablePalettes(available);
        club::ClubRoster roster;
        for (auto& m : members)
            roster.add(m);
        club->setup(std::make_shared<club::ClubInformation>(5, "Les Cimes", 2, 2, 1, rgb(0xE0E0E0),
                                                            rgb(0x202020), rgb(0x00AA00)),
                    std::move(roster), false);
        // The session is set up from the club, so the roster has to be in the club first.
        model->setup(static_cast<int>(type), club, id);
        model->setBrellumerBySkinId(defaults(std::move(heroes)));
        // Comes last, so the mediator meets a model that is already complete.
        show();
    }
    void show() {
        // A test may show several views one after another, but the mapping and the context view
        // are set up once. Both have to be in place before the view is added to the stage.
        if (!mapped) {
            context.mediatorMap->mapView<BrellumerEditorView, BrellumerEditorMediator>();
            context.mediatorMap->setContextView(stage);
            mapped = true;
        }
        stage->addChild(view);
    }
    bool mapped = false;

    ClassSelector& selector() { return *view->classSelector(); }
    // Frames 0 to 2 are for heroes, 3 is the male skin and 4 the female one. The index is not
    // checked.
    BrellumerPictureFrame& frame(int index) { return *selector().pictures()->frames()[index]; }
    /// The portraits on show as "skin:enabled", in frame order (unique1..3, male, female).
    std::vector<std::string> portraits() {
        std::vector<std::string> out;
        // Hidden frames are left out, so a position in the result is not a frame index.
        for (const auto& f : selector().pictures()->frames())
            if (f->visible) out.push_back(std::to_string(f->skinId()) + (f->compEnabled() ? ":on" : ":off"));
        return out;
    }
    std::vector<int> enabledPedestals() {
        std::vector<int> out;
        for (int c = 1; c <= 14; ++c)
            if (selector().classPedestal(c).compEnabled()) out.push_back(c);
        return out;
    }
    // Gives the first selected portrait's skin, or 0 if none is selected.
    int selectedSkin() {
        for (const auto& f : selector().pictures()->frames())
            if (f->selected()) return f->skinId();
        return 0;
    }
};

TEST_F(EditorScreen, ALookSessionOffersOnlyTheCharactersOwnClassAndKindOfSkin) {
    // A regular character: its class's two skins, no hero; a hero: its own portrait alone.
    open(CustomisationType::BRELLUMER_APPEARANCE,
         {brellumer(1, "Jean", 2, MALE), brellumer(2, "Ulgor", 2, FEMALE, HERO_A)});
    EXPECT_EQ(enabledPedestals(), std::vector<int>{2});
    // Both heroes of class 2 stay visible but cannot be chosen, because the character is an
    // ordinary one.
    EXPECT_EQ(portraits(), (std::vector<std::string>{"201:off", "202:off", "21:on", "22:on"}));
    EXPECT_EQ(selectedSkin(), 21);
    EXPECT_EQ(selector().selectedClass(), 2);

    model->setup(static_cast<int>(CustomisationType::BRELLUMER_APPEARANCE), club, 2);
    // Puts the same skins back after the new setup. The screen is already on the stage and must
    // refill without being shown again.
    model->setBrellumerBySkinId(model->brellumerBySkinId());
    EXPECT_EQ(portraits(), (std::vector<std::string>{"201:on", "202:off", "21:off", "22:off"}));
    EXPECT_EQ(selectedSkin(), HERO_A);
}

TEST_F(EditorScreen, AnAttributesSessionOffersEveryClassButHeroesOthersAlreadyAre) {
    open(CustomisationType::BRELLUMER_ATTRIBUTES,
         {brellumer(1, "Ulgor", 2, FEMALE, HERO_A), brellumer(2, "Selvine", 2, FEMALE, HERO_B)});
    EXPECT_EQ(enabledPedestals().size(), 14u);
    // Hero 201 is the edited character's own skin and stays on; 202 is off because the club's
    // second character already has it.
    EXPECT_EQ(portraits(), (std::vector<std::string>{"201:on", "202:off", "21:on", "22:on"}));

    // A pedestal only browses: that class's skins, the pedestal selected, nothing raised but the
    // class and no sound; the character and its own selection stay.
    listeners +=
        context.dispatcher.on(BrellumerEditorView::CLASS_SELECTED, [this](toolkit::ui::IndexEvent& e) {
            // The fixture merely records the event, so the test runs the command itself to make
            // the model switch to the clicked class.
            premiumservice::BrellumerSelectorClassSelectedCommand{*model, context.dispatcher, e}.execute();
        });
    test::click(*stage, selector().classPedestal(5));
    EXPECT_EQ(heard, std::vector<std::string>{"CLASS_SELECTED 5"});
    EXPECT_EQ(portraits(), (std::vector<std::string>{"203:on", "51:on", "52:on"}));
    EXPECT_EQ(selector().selectedClass(), 5);
    EXPECT_EQ(selectedSkin(), 0) << "the character's own portrait is of another class";
    EXPECT_EQ(view->skin()->brellumerName->text(), "Ulgor");
    // Browsing leaves the indicator on the skin the character really has.
    EXPECT_EQ(view->skin()->actualClassIndicator->shownSkin(), HERO_A);

    // A portrait's sound comes before its skin; a disabled portrait raises nothing.
    heard.clear();
    // Class 5 is on show now, so the first frame holds its hero, 203.
    test::click(*stage, frame(0));
    EXPECT_EQ(heard, (std::vector<std::string>{"sound brellumercustomization_portrait_clicked",
                                               "SKIN_SELECTED 203"}));
    test::click(*stage, selector().classPedestal(2));
    // Going back to class 2 has itself been recorded, so the list is emptied before the click that
    // must add nothing. Frame 1 is hero 202, which is disabled.
    heard.clear();
    test::click(*stage, frame(1));
    EXPECT_TRUE(heard.empty());
}

TEST_F(EditorScreen, AFourthHeroOfOneClassShowsThreeAlwaysTheCharactersOwn) {
    // Four heroes of class 2 in the catalogue; the edited character is the last of them.
    open(CustomisationType::BRELLUMER_ATTRIBUTES, {brellumer(1, "Borrag", 2, FEMALE, 205)},
         {{HERO_A, 2}, {HERO_B, 2}, {HERO_C, 2}, {205, 2}});
    // With three hero frames for four heroes, the first two keep theirs and the character's own,
    // 205, takes the last place from 203.
    EXPECT_EQ(portraits(), (std::vector<std::string>{"201:on", "202:on", "205:on", "21:on", "22:on"}));
    EXPECT_EQ(selectedSkin(), 205);

    // The row itself still refuses a picture it has no frame for.
    EXPECT_EQ(brellum::testing::thrownMessage<std::runtime_error>(
                  [&] { selector().setPicture(nullptr, FEMALE, true, true, 1, 0, 999, {}); }),
              "No free pedestal for this picture.");
    // The ordinary skins have one frame per gender, and the male one is already taken by skin 21.
    EXPECT_EQ(brellum::testing::thrownMessage<std::runtime_error>(
                  [&] { selector().setPicture(nullptr, MALE, false, true, 1, 0, 21, {}); }),
              "No free pedestal for this picture.");
}

TEST_F(EditorScreen, ANameTypedAndFollowedAtOnceByOkIsCommittedOnThePress) {
    open(CustomisationType::BRELLUMER_APPEARANCE, {brellumer(1, "Jean", 2, MALE)});
    auto& name = *view->skin()->brellumerName;
    test::click(*stage, name);
    // Selects the whole text so that the typed letters replace "Jean" instead of being added to
    // it.
    name.setSelection(0, static_cast<int>(name.text().size()));
    // The key code is that of the capital letter while the character keeps its case: "r" is sent
    // as key 82 with character 114.
    for (char c : std::string("Brom"))
        stage->keyDown(static_cast<std::uint32_t>(std::toupper(c)), static_cast<unsigned char>(c),
                       std::string(1, c));
    EXPECT_EQ(name.text(), "Brom");
    // The pointer jumps onto OK and presses: no move before, the name still focused.
    const auto ok = test::middleOf(*stage, *view->skin()->validateButton);
    stage->pointerDown(ok);
    stage->pointerUp(ok);
    // The press takes the focus from the name, which commits it, and the release then completes
    // the click. If the order were reversed, the validation would be recorded "with Jean".
    EXPECT_EQ(heard, (std::vector<std::string>{"NAME Brom", "sound brellumercustomization_okbutton_clicked",
                                               "CUSTOMISATION_VALIDATION with Brom"}));

    // Leaving the field unchanged commits it again; any button's press does it.
    test::click(*stage, name);
    heard.clear();
    test::click(*stage, *view->skin()->nextFieldPostureButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"NAME Brom",
                                               "sound brellumercustomization_animationnavbutton_clicked",
                                               "NEXT_ANIMATION with Brom"}));
}

TEST_F(EditorScreen, GridsPalettesAndCancelRaiseTheirEventsThenTheirSounds) {
    open(CustomisationType::BRELLUMER_APPEARANCE, {brellumer(1, "Jean", 2, MALE, 0, 2)});
    auto& s = *view->skin();
    // Palette 2's rows: hair 3, eyes 2, skin 4 colours, each on its grid's first line.
    const auto shown = [](const premiumservice::ColorGrid& grid) {
        int n = 0;
        // Adds 1 for each visible cell among the first 16 of the first line.
        for (std::size_t p = 0; p < 16; ++p)
            n += grid.cell(0, p)->visible;
        return n;
    };
    EXPECT_EQ(shown(*s.hairColorGrid), 3);
    EXPECT_EQ(shown(*s.eyesColorGrid), 2);
    EXPECT_EQ(shown(*s.skinColorGrid), 4);
    EXPECT_TRUE(s.hairColorGrid->cell(0, 1)->selected()) << "the stored hair colour is the row's second";
    EXPECT_TRUE(s.skinColorGrid->cell(0, 2)->selected());

    test::click(*stage, *s.hairColorGrid->cell(0, 2));
    test::click(*stage, *s.eyesColorGrid->cell(0, 1));
    test::click(*stage, *s.skinColorGrid->cell(0, 3));
    test::click(*stage, *s.paletteSelector->openButton());
    // Stops the test here if the count is wrong, since the second line is clicked further down.
    ASSERT_EQ(s.paletteSelector->list()->items().size(), 2u);
    // The button names the palette in use and its line, not only its badge, shows it chosen.
    EXPECT_EQ(s.paletteSelector->openButton()->componentLabel(), "Meadow");
    const auto linesChosen = [&s] {
        std::vector<bool> out;
        // The cast to a reference throws if an item is not a PaletteLine, so a wrong kind of line
        // cannot pass as unselected.
        for (const auto& line : s.paletteSelector->list()->items())
            out.push_back(dynamic_cast<premiumservice::PaletteLine&>(*line).selected());
        return out;
    };
    EXPECT_EQ(linesChosen(), (std::vector<bool>{true, false}));
    clock.advance(40);
    stage->frame();
    // The second line is palette 9, as the list keeps the order in which the palettes were put in.
    test::click(*stage, *s.paletteSelector->list()->items().at(1));
    test::click(*stage, *s.cancelButton);
    const std::string chosen = "sound customization_color_chosen";
    // The full list is compared, so an extra or missing entry fails too. Opening the selector
    // gives a sound and no event; choosing a palette, choosing a colour and cancelling raise their
    // event before their sound.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "COLOR 0 2", chosen, "COLOR 1 1", chosen, "COLOR 2 3", chosen,
                         "sound customization_paletteselector_open", "SELECTED_PALETTE_CHANGED 9",
                         "sound customization_paletteselector_closed", "CANCEL_CLICKED with Jean",
                         "sound brellumercustomization_backbutton_clicked"}));
}

TEST_F(EditorScreen, RoleCountsTurnRedAboveTheMostAndTheClassOrderFollowsTheClass) {
    // Classes 2, 6, 10 and 14 are runners: their role is 1 + class % 4.
    const struct {
        std::vector<int> classes;
        std::string runners;
    } cases[] = {{{2, 6, 10}, "3/3"}, {{2, 6, 10, 14}, "<font color=\"#ff0000\">4/3</font>"}};
    // Each case gets a new view and a new club. Three runners of at most three are plain text, and
    // a fourth turns the count red.
    for (const auto& c : cases) {
        std::vector<club::ClubBrellumerPtr> members;
        // Ids start at 1, because open() edits character 1 by default; here that is a character of
        // class 2 in both cases.
        for (std::size_t i = 0; i < c.classes.size(); ++i)
            members.push_back(brellumer(static_cast<club::BrellumerId>(i + 1), "M" + std::to_string(i),
                                        c.classes[i], MALE));
        view = std::make_shared<BrellumerEditorView>(colors, translator, illustrationFactory, rules, tooltips,
                                                     palettes, libraries());
        open(CustomisationType::BRELLUMER_ATTRIBUTES, members);
        EXPECT_NE(view->skin()->runnerCount->htmlText().str().find(c.runners), std::string::npos)
            << view->skin()->runnerCount->htmlText().str();
        // Takes the old view away before the next one is shown. The last one is off the stage when
        // it is read below, but keeps what it was filled with.
        stage->removeChild(*view);
    }
    auto& s = *view->skin();
    EXPECT_TRUE(s.orderClassIcon->parent()->visible);
    EXPECT_NE(s.classOrderDesc->field()->text().find("Order: Trip"), std::string::npos);
    // Class 2's gauges: air 4, earth 2, fire 3, water 25 shown as the most, 20.
    EXPECT_DOUBLE_EQ(s.brellumerInfos->airGauge->value(), 4);
    EXPECT_DOUBLE_EQ(s.brellumerInfos->waterGauge->value(), 20);
    // The health of class 2 is 10 + 2.
    EXPECT_EQ(s.brellumerInfos->healthTag->value(), "12");

    // A blank character of a new team: no order, no portraits, no pedestal.
    view = std::make_shared<BrellumerEditorView>(colors, translator, illustrationFactory, rules, tooltips,
                                                 palettes, libraries());
    // The blank character has no class, so nothing that depends on a class may be left on the
    // screen.
    open(CustomisationType::FULL_TEAM, {factory.createNullBrellumer(1)});
    EXPECT_FALSE(view->skin()->orderClassIcon->parent()->visible);
    EXPECT_EQ(view->skin()->classOrderDesc->field()->text(), "");
    EXPECT_TRUE(portraits().empty());
    EXPECT_EQ(selector().selectedClass(), 0);
}

TEST_F(EditorScreen, ThePreviewGetsTheCharacterAndAnimationWhenEverItIsGiven) {
    std::vector<std::string> shown;
    // Makes a preview that records its calls: a bare name when it is given the character, and the
    // name with the animation key when it is given an animation.
    const auto preview = [&shown] {
        return BrellumerEditorPreview{
            std::make_shared<platform::Sprite>(),
            [&shown](const club::ClubBrellumerModel& b) { shown.push_back(b.name()); },
            [&shown](const sprites::AnimationKey& key, const club::ClubBrellumerModel& b) {
                shown.push_back(b.name() + " " + key.value());
            }};
    };
    open(CustomisationType::BRELLUMER_APPEARANCE, {brellumer(1, "Jean", 2, MALE)});
    view->setPreview(preview()); // after the fill: the last character, then its animation
    // The screen was filled before the preview existed, so both values must have been kept and are
    // handed over on arrival, the character first.
    EXPECT_EQ(shown, (std::vector<std::string>{"Jean", "Jean AnimStatique"}));
    model->displayNextAnimation();
    model->setBrellumerAttributes(2, FEMALE, 0);
    // The third entry comes from the change of animation. The last one is the character again,
    // sent because its attributes changed.
    EXPECT_EQ(shown.at(2), "Jean AnimCourseNormale");
    EXPECT_EQ(shown.back(), "Jean");
    // The preview's sprite is added to the holder once, however many updates follow.
    EXPECT_EQ(view->skin()->inGameHolder->numChildren(), 1);
}

TEST_F(EditorScreen, UnknownClassesAndSkinsAreLoggedAndTheScreenStillFills) {
    // A character and a hero of a class the art has no pedestal for, and no palette at all.
    model->availablePalettes({});
    club::ClubRoster roster;
    // Class 99 is outside the 14 classes of the rules table, and the hero 777 belongs to it. The
    // setup is done by hand because open() would put palettes in.
    roster.add(brellumer(1, "Odd", 99, MALE, 777));
    club->setup(std::make_shared<club::ClubInformation>(5, "Les Cimes", 2, 2, 1, rgb(0xE0E0E0), rgb(0x202020),
                                                        rgb(0x00AA00)),
                std::move(roster), false);
    model->setup(static_cast<int>(CustomisationType::BRELLUMER_ATTRIBUTES), club, 1);
    model->setBrellumerBySkinId(defaults({{777, 99}, {HERO_A, 2}}));
    show();
    EXPECT_EQ(view->skin()->brellumerName->text(), "Odd");
    EXPECT_TRUE(view->skin()->nextFieldPostureButton->visible);
    EXPECT_EQ(selector().selectedClass(), 0);
    // Hero 201 is in the catalogue too but belongs to class 2, so its portrait is not shown.
    EXPECT_EQ(portraits(), std::vector<std::string>{"777:on"}) << "its own class's portrait row still shows";
    // With no palette there are no colours to offer, so even the first hair cell is hidden.
    EXPECT_FALSE(view->skin()->hairColorGrid->cell(0, 0)->visible);
}

// The mediator runs here against a model whose setup was never called, and it must leave the
// navigation button hidden and the portraits empty.
TEST_F(EditorScreen, AModelNotSetUpLeavesTheScreenAsMade) {
    show();
    EXPECT_FALSE(view->skin()->nextFieldPostureButton->visible);
    EXPECT_TRUE(portraits().empty());
}

TEST(ClassSelectorArt, PedestalsReadTheirClassFromTheirNameAndLookupsNameTheirFault) {
    // The cast gives null if the symbol was created as another class, and the check below then
    // stops the test.
    auto selector = std::dynamic_pointer_cast<ClassSelector>(libraries().create(ClassSelector::SYMBOL));
    ASSERT_TRUE(selector);
    auto& twelve = selector->classPedestal(12);
    EXPECT_EQ(twelve.classId(), 12);
    EXPECT_EQ(
        std::dynamic_pointer_cast<platform::MovieClip>(twelve.getChildByName("icon"))->currentFrameLabel(),
        "id_12");
    EXPECT_EQ(selector->rolePedestal(3).role(), 3);
    // Pedestals exist for classes 1 to 14. A lookup outside them throws instead of returning
    // nothing, and so does a tooltip for role 0.
    EXPECT_EQ(brellum::testing::thrownMessage<std::runtime_error>([&] { selector->classPedestal(15); }),
              "Bad formated clip name.");
    EXPECT_EQ(brellum::testing::thrownMessage<std::runtime_error>([&] { selector->setRoleTooltip(0, {}); }),
              "Bad formated clip name.");
    selector->setSelectedClass(4);
    // Class 0 stands for no class, so it takes the selection off pedestal 4 without putting it on
    // another.
    selector->setSelectedClass(0);
    EXPECT_FALSE(selector->classPedestal(4).selected());
    EXPECT_EQ(selector->selectedClass(), 0);

    // A cleared frame is hidden and empty; a skin no frame shows selects none; role 0 is frame 1.
    selector->setPicture(std::make_shared<platform::Sprite>(), MALE, false, true, 3, 0, 61, {});
    auto& male = *selector->pictures()->frames()[3];
    EXPECT_TRUE(male.visible);
    EXPECT_EQ(male.availability()->availability(), 3);
    // The role passed above is 0, and the background still has to stand on its first frame.
    EXPECT_EQ(
        std::dynamic_pointer_cast<platform::MovieClip>(male.getChildByName("background"))->currentFrame(), 1);
    selector->setSelectedPicture(61);
    EXPECT_TRUE(male.selected());
    // No frame shows skin 62, so the call just removes the selection from 61.
    selector->setSelectedPicture(62);
    EXPECT_FALSE(male.selected());
    selector->clearPictures();
    EXPECT_FALSE(male.visible);
    EXPECT_EQ(male.skinId(), 0);
    // A cleared frame counts as free again, so a later setPicture can use it.
    EXPECT_TRUE(male.isFree());
}

} // namespace
} // namespace brellum::client::brellumercustomisation
