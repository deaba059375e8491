/*
 * Draws the character editor and keeps it in step with the edition model, which the view can read
 * but not change. The mediator fills the view once when it is built, then turns each model event
 * into an update call; in the other direction it passes the view's events on to the context, where
 * they can run commands. The view remembers the character, animation and palettes it last showed,
 * both to skip needless redrawing and to bring a preview attached later up to date. Palettes go in
 * before colours, since the colour update ticks cells of grids that the palette fills.
 */
#include "client/brellumercustomisation/brellumer_editor_view.h"

#include "audio/interface_sounds.h"
#include "client/i18n/lang_constants.h"
#include "platform/art.h"
#include "platform/text_field.h"
#include "toolkit/logging/logger.h"

#include <algorithm>

namespace brellum::client::brellumercustomisation {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.view.BrellumerEditorView");
namespace LC = i18n::LangConstants;
using audio::InterfaceSoundEvents;
using platform::Event;
using platform::Markup;
using platform::MouseEvent;
using premiumservice::BrellumerEditionEvent;
using premiumservice::BrellumerEditionModel;
using premiumservice::BrellumerPaletteItem;
using premiumservice::ColorGrid;
using premiumservice::ColorGridEvent;
using toolkit::ui::IndexEvent;

constexpr int ROLES[] = {1, 2, 3, 4}; // BLOCKER, DODGER, RUNNER, THROWER
constexpr const char* BREAK = "<br />";

// Creates a library symbol as the class the screen needs. A null object and one of another class
// both throw here, so the members built with it can be dereferenced without a test.
template <class T> std::shared_ptr<T> made(const platform::ArtLibraries& libraries, const char* symbol) {
    auto object = std::dynamic_pointer_cast<T>(libraries.create(symbol));
    if (!object) throw platform::ArtError(std::string(symbol) + " is not of the class its screen needs");
    return object;
}

/// A colour past the sixteen cells of a line is worn without a ticked cell.
void tick(ColorGrid& grid, int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < ColorGrid::MAX_LINE_LENGTH)
        grid.selectColorId(0, static_cast<std::size_t>(id));
}
} // namespace

// Building fails with an ArtError when the editor or the class selector cannot be made from the
// libraries. The limit per role is read once here, so the rule book has to be filled before the
// view is made; a later change of the rules does not reach the counts of this view.
BrellumerEditorView::BrellumerEditorView(const shell::IColorScheme& colors,
                                         const i18n::ITranslator& translator,
                                         const illustrations::IllustrationViewFactory& illustrations,
                                         const club::RulesConstants& rules,
                                         const illustrations::BrellumerTooltipBuilder& tooltips,
                                         const premiumservice::PaletteLineFactory& palettes,
                                         const platform::ArtLibraries& libraries)
    : _colors(colors)
    , _translator(translator)
    , _illustrations(illustrations)
    , _tooltips(tooltips)
    , _palettes(palettes)
    , _maxPerRole(rules.maxBrellumerCountPerRole())
    , _skin(made<BrellumerEditor>(libraries, BrellumerEditor::SYMBOL))
    , _selector(made<ClassSelector>(libraries, ClassSelector::SYMBOL)) {
    addChild(_skin);
    auto& s = *_skin;
    _big = illustrations.getBrellumerIllustration(ILLUSTRATION, true);
    _team = illustrations.getClubIllustration(false);
    s.skinLabelIcon->setIcon(EditorLabelIcon::LOOK_SKIN);
    s.hairLabelIcon->setIcon(EditorLabelIcon::LOOK_HAIRS);
    s.eyesLabelIcon->setIcon(EditorLabelIcon::LOOK_EYES);
    s.brellumerHolder->addChild(_big);
    s.teamCutsceneHolder->addChild(_team);
    s.classSelectorPlaceHolder->setContent(_selector);
    _selector->setTitle(translator.getText(LC::BRELLUMEREDITOR_CLASSSELECTOR_TITLE));
    s.brellumerName->setInput(true);
    s.paletteSelector->setListState(toolkit::ui::ItemSelectorList::BOTTOM_LEFT);
    // The animation buttons wait for a character to animate.
    s.prevFieldPostureButton->visible = s.nextFieldPostureButton->visible = false;

    s.cancelButton->setComponentLabel(translator.getText("cancel"));
    s.title->setText(translator.getText(LC::BRELLUMEREDITOR_TITLE));
    s.skinLabelIcon->setTooltip(translator.getText("brellumereditor_skin_labelicon_tooltip"));
    s.hairLabelIcon->setTooltip(translator.getText("brellumereditor_hair_labelicon_tooltip"));
    s.eyesLabelIcon->setTooltip(translator.getText("brellumereditor_eyes_labelicon_tooltip"));
    s.brellumerLabel->setText(translator.getText(LC::BRELLUMEREDITOR_BRELLUMER_LABEL));
    s.paletteSelector->list()->setTitle(translator.getText("palette_selector_title"));
    s.paletteSelector->setTooltip(translator.getText("palette_selector_tooltip"));
    s.paletteSelector->openButton()->setComponentLabel(translator.getText("palette_selector_title"));
    s.prevFieldPostureButton->setTooltip(translator.getText("brellumereditor_posture_prev_button_tooltip"));
    s.nextFieldPostureButton->setTooltip(translator.getText("brellumereditor_posture_next_button_tooltip"));
    s.refreshButton->setTooltip(translator.getText("brellumereditor_refresh_button_tooltip"));
    s.validateButton->setComponentLabel(translator.getText("ok"));
    s.validateButton->setTooltip(translator.getText("brellumereditor_validate_button_tooltip"));
    // Listening starts last, so nothing set up above can go out as if the player had chosen it.
    listen();
}

void BrellumerEditorView::sound(const char* key) {
    dispatchEvent(audio::InterfaceSoundEvent(key));
}

// Connects the controls to the view's own events. The handlers capture this, so their
// registrations are kept in a member of the view instead of being left to the controls.
void BrellumerEditorView::listen() {
    auto& s = *_skin;
    // The holder lets its figure go when the screen leaves: the next showing makes one again.
    _listeners += on(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](Event&) { _figureShown = false; });
    // The platform moves the focus on the press, so a name typed and followed at once by any
    // button is committed before that button's click.
    _listeners += s.brellumerName->on(platform::FocusEvent::FOCUS_OUT, [this](Event&) {
        dispatchEvent(premiumservice::BrellumerNameEvent(NAME_CHANGED, _skin->brellumerName->text()));
    });
    _listeners += s.cancelButton->on(MouseEvent::CLICK, [this](Event&) {
        dispatchEvent(Event(CANCEL_CLICKED));
        sound(InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_BACKBUTTON_CLICKED);
    });
    const std::pair<ColorGrid*, std::uint32_t> grids[] = {
        {s.hairColorGrid.get(), BrellumerPaletteItem::HAIR_COLOR},
        {s.eyesColorGrid.get(), BrellumerPaletteItem::EYE_COLOR},
        {s.skinColorGrid.get(), BrellumerPaletteItem::SKIN_COLOR}};
    // The kind is captured by value under its own name: the table is local to this method, and
    // C++17 does not let a lambda capture a structured binding directly.
    for (const auto& [grid, kind] : grids)
        _listeners += grid->on(ColorGridEvent::CHANGE, [this, kind = kind](Event& e) {
            auto* change = e.as<ColorGridEvent>();
            if (!change) return;
            dispatchEvent(premiumservice::ColorSelectedEvent(SELECTED_COLOR_CHANGED, kind, change->lineIndex,
                                                             change->cellLineIndex));
            sound(InterfaceSoundEvents::CUSTOMIZATION_COLOR_CHOSEN);
        });
    _listeners +=
        s.paletteSelector->list()->on(toolkit::ui::ItemSelectorList::ITEM_SELECTED, [this](Event& e) {
            auto* picked = e.as<toolkit::ui::ItemSelectedEvent>();
            // An item that is not a BaseComponentItem has no id to send, so it causes neither an
            // event nor a sound.
            auto* item = picked ? dynamic_cast<toolkit::ui::BaseComponentItem*>(picked->item.get()) : nullptr;
            if (!item) return;
            dispatchEvent(IndexEvent(SELECTED_PALETTE_CHANGED, item->id));
            sound(InterfaceSoundEvents::CUSTOMIZATION_PALETTESELECTOR_CLOSED);
        });
    _listeners += s.paletteSelector->openButton()->on(MouseEvent::CLICK, [this](Event&) {
        sound(InterfaceSoundEvents::CUSTOMIZATION_PALETTESELECTOR_OPEN);
    });
    // The pickers' events stop at the selector and leave the view as the screen's own.
    _listeners += _selector->on(ClassPedestal::CLASS_SELECTED, [this](IndexEvent& e) {
        e.stopPropagation();
        dispatchEvent(IndexEvent(CLASS_SELECTED, e.index));
    });
    _listeners += _selector->on(BrellumerPictures::SKIN_SELECTED, [this](IndexEvent& e) {
        e.stopPropagation();
        sound(InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_PORTRAIT_CLICKED);
        dispatchEvent(IndexEvent(SKIN_SELECTED, e.index));
    });
}

// Replaces the preview, at any time. If a character has already been shown, the new preview gets
// it at once, followed by the last animation if there was one; otherwise the next update brings
// them.
void BrellumerEditorView::setPreview(BrellumerEditorPreview preview) {
    // The old holder is taken out of its present parent before the structure that refers to it is
    // overwritten. On the first call there is none.
    if (_preview && _preview->holder && _preview->holder->parent())
        _preview->holder->parent()->removeChild(*_preview->holder);
    _preview = std::move(preview);
    // The new holder has drawn nothing yet. Without this reset, showFigure() would find the same
    // character and leave the holder empty.
    _figureShown = false;
    if (_preview->holder) _skin->inGameHolder->addChild(_preview->holder);
    if (!_shown) return;
    showFigure(*_shown);
    if (_animation && _preview->updateAnimation) _preview->updateAnimation(*_animation, *_shown);
}

namespace {
/// Whether two characters make the same figure: what the sprite factory reads of them.
bool sameFigure(const club::ClubBrellumerModel& a, const club::ClubBrellumerModel& b) {
    // Ordinary characters count as 0, so uniqueCharacter() is read from unique ones alone and two
    // ordinary characters agree on this point.
    const auto unique = [](const club::ClubBrellumerModel& c) {
        return c.isUniqueCharacter() ? c.uniqueCharacter() : 0;
    };
    // Name and attributes are left out on purpose of the comparison: a change in them does not
    // alter the figure. Anything new that the figure depends on has to be added here, or its
    // change will not be drawn.
    return a.brellumerClass() == b.brellumerClass() && a.gender() == b.gender() && unique(a) == unique(b) &&
           a.hairColor().toRgbInt() == b.hairColor().toRgbInt() &&
           a.eyeColor().toRgbInt() == b.eyeColor().toRgbInt() &&
           a.skinColor().toRgbInt() == b.skinColor().toRgbInt() &&
           a.teamColor().toRgbInt() == b.teamColor().toRgbInt();
}
} // namespace

// Remembers the character and has its figure made when it differs from the one on show, or when
// none is on show, as after the view has left the stage.
void BrellumerEditorView::showFigure(const club::ClubBrellumerModel& brellumer) {
    // One change reaches the view as several model events: a figure already showing this
    // character is kept rather than made again.
    const bool same = _shown && _figureShown && sameFigure(*_shown, brellumer);
    // The comparison above has to come first, because this overwrites what it compares with. The
    // copy is renewed even when the figure is kept, so a preview set later gets the current
    // character.
    _shown = std::make_shared<club::ClubBrellumerModel>(brellumer);
    if (same) return;
    // Stays false while there is no callback to draw with, so the figure is still made once a
    // preview arrives.
    _figureShown = _preview && _preview->updateBrellumer;
    if (_preview && _preview->updateBrellumer) _preview->updateBrellumer(*_shown);
}

// Updates the large portrait and the club picture. The whole team is handed over each time, and
// the highlight follows so that it is applied to the new list.
void BrellumerEditorView::showIllustrations(const club::ClubBrellumerModel& brellumer,
                                            const club::ClubModel& club) {
    _big->update(brellumer);
    std::vector<const club::IBrellumerModel*> team;
    for (const auto& b : club.brellumers().all())
        team.push_back(b.get());
    _team->update(team);
    _team->highlightBrellumer(brellumer.id());
}

// Leaves the figure alone, since a name plays no part in it. The illustrations are redrawn from
// the character and club given.
void BrellumerEditorView::updateName(const club::ClubBrellumerModel& brellumer, const club::ClubModel& club) {
    _skin->brellumerName->setText(brellumer.name());
    showIllustrations(brellumer, club);
}

void BrellumerEditorView::updateAttributes(const club::ClubBrellumerModel& brellumer,
                                           const club::ClubModel& club) {
    auto& s = *_skin;
    s.prevFieldPostureButton->visible = s.nextFieldPostureButton->visible = true;
    _selector->setSelectedPicture(brellumer.skinId());
    // The indicator takes two skins: the one worn, and the one computed for the same class and
    // gender with 0 as the unique character. For a unique character the two can differ.
    s.actualClassIndicator->updateSkin(
        brellumer.skinId(), club::computeSkinId(brellumer.brellumerClass(), brellumer.gender(), 0));
    showClassOrder(brellumer.brellumerClass());
    showRoleCounts(club);
    // A character without attributes leaves the gauges and tags at their previous values.
    if (brellumer.attributes()) showAttributes(*brellumer.attributes());
    showIllustrations(brellumer, club);
    showFigure(brellumer);
}

void BrellumerEditorView::showClassOrder(int brellumerClass) {
    auto& s = *_skin;
    // The icon's parent is switched, so whatever shares it appears and disappears with the icon.
    // It is set in both directions: a class chosen after class 0 brings it back.
    s.orderClassIcon->parent()->visible = brellumerClass != 0;
    if (brellumerClass == 0) {
        s.classOrderDesc->setContent(Markup());
        return;
    }
    s.orderClassIcon->setClassIcon(brellumerClass);
    // Just the fixed tags go in as markup. The translations are escaped, so a less-than sign in
    // one of them appears as a character and cannot open a tag.
    s.classOrderDesc->setContent(
        Markup::trusted("<span fontWeight=\"bold\" fontSize=\"12\">") +
        platform::escape(_translator.getText(LC::CLASS_ORDER_TITLE) +
                         _translator.getEnumTranslation(LC::CLASSES_ORDER_NAME_ENUM, brellumerClass)) +
        Markup::trusted(std::string("</span>") + BREAK) +
        platform::escape(_translator.getEnumTranslation("classes_order_tooltip_desc_enum", brellumerClass)));
}

// Writes how many characters of the club have each role, against the limit read when the view was
// made.
void BrellumerEditorView::showRoleCounts(const club::ClubModel& club) {
    using protocol::Role;
    auto& s = *_skin;
    const auto counts = club.getBrellumerCountByRole();
    const std::pair<Role, platform::TextField*> fields[] = {{Role::THROWER, s.throwerCount.get()},
                                                            {Role::DODGER, s.dodgerCount.get()},
                                                            {Role::RUNNER, s.runnerCount.get()},
                                                            {Role::BLOCKER, s.blockerCount.get()}};
    for (const auto& [role, field] : fields) {
        const auto found = counts.find(role);
        // A role that nobody in the club has may be absent from the map, and counts as 0.
        const int count = found == counts.end() ? 0 : found->second;
        auto text =
            platform::escape(_translator.getText(LC::PREMIUMSERVICE_ROLE_COUNT_SHORT, count, _maxPerRole));
        // Reaching the limit is not exceeding it: with a limit of 4, a count of 4 keeps the normal
        // colour and 5 turns red.
        if (count > _maxPerRole)
            text = Markup::trusted("<font color=\"#ff0000\">") + text + Markup::trusted("</font>");
        field->setHtmlText(text);
    }
}

void BrellumerEditorView::showAttributes(const club::BrellumerAttributesModel& a) {
    using club::Element;
    auto& card = *_skin->brellumerInfos;
    // One row for each element keeps gauge, value and tooltip together, so the loop treats the
    // four alike. The gauges are held by reference and belong to the card.
    const struct {
        toolkit::ui::Gauge& gauge;
        Element element;
        int value;
        const char* tooltip;
    } rows[] = {{*card.airGauge, Element::AIR, a.air, LC::TEAMPANEL_GAUGE_AIR_TOOLTIP},
                {*card.earthGauge, Element::EARTH, a.earth, LC::TEAMPANEL_GAUGE_EARTH_TOOLTIP},
                {*card.fireGauge, Element::FIRE, a.fire, LC::TEAMPANEL_GAUGE_FIRE_TOOLTIP},
                {*card.waterGauge, Element::WATER, a.water, LC::TEAMPANEL_GAUGE_WATER_TOOLTIP}};
    for (const auto& row : rows) {
        row.gauge.setMaxValue(club::BrellumerAttributesModel::MAX_ELEMENT_ATTRIBUTE_VALUE);
        // The bar stops at zero while the tooltip gives the real figure: a value of -5 shows an
        // empty gauge and a tooltip with -5.
        row.gauge.setValue(std::max(0, row.value));
        row.gauge.setColor(_colors.getElementColor(static_cast<int>(row.element)));
        row.gauge.setTooltip(_translator.getText(row.tooltip, row.value));
    }
    card.healthTag->setAttribute(premiumservice::HealthRegenTag::HEALTH);
    // The tag shows the maximum health; the current health appears in the tooltip alone.
    card.healthTag->setValue(std::to_string(a.maxHealth));
    card.healthTag->setTooltip(
        _translator.getText(LC::TEAMPANEL_CARAC_HEALTH_TOOLTIP, a.health, a.maxHealth));
    card.regenTag->setAttribute(premiumservice::HealthRegenTag::REGENERATION);
    card.regenTag->setValue(std::to_string(a.regeneration));
    card.regenTag->setTooltip(_translator.getText(LC::TEAMPANEL_CARAC_REGEN_TOOLTIP, a.regeneration));
}

// The ids come in the order hair, skin, eyes. All three are plain integers, so a caller that swaps
// two of them still compiles and ticks the wrong grids.
void BrellumerEditorView::updateColors(int hairColorId, int skinColorId, int eyeColorId,
                                       const club::ClubBrellumerModel& brellumer,
                                       const club::ClubModel& club) {
    tick(*_skin->hairColorGrid, hairColorId);
    tick(*_skin->skinColorGrid, skinColorId);
    tick(*_skin->eyesColorGrid, eyeColorId);
    showIllustrations(brellumer, club);
    showFigure(brellumer);
}

// Plays the animation on the preview and shows the buttons that step through the animations.
// Without a preview the key is just remembered.
void BrellumerEditorView::updateAnimation(const sprites::AnimationKey& key,
                                          const club::ClubBrellumerModel& brellumer) {
    _skin->prevFieldPostureButton->visible = _skin->nextFieldPostureButton->visible = true;
    // Kept for setPreview(), which replays it on a preview attached after this call.
    _animation = key;
    // Set here only when no character is known yet. A character already remembered is left to
    // showFigure(), which has to compare the next one with what the figure was made from. The
    // figure itself is not marked as shown, so the next showFigure() still makes it.
    if (!_shown) _shown = std::make_shared<club::ClubBrellumerModel>(brellumer);
    if (_preview && _preview->updateAnimation) _preview->updateAnimation(key, brellumer);
}

void BrellumerEditorView::setApplicablePalettes(
    const premiumservice::OrderedItems<premiumservice::BrellumerPaletteItem>& palettes) {
    // Another gender or a class with the same palettes: the lines would be drawn as they are.
    std::vector<std::uint32_t> shown;
    // Flattens the palettes into one list of numbers that can be compared as a whole. Each row of
    // colours is preceded by its length, which keeps different divisions apart: rows A and B C
    // give 1 A 2 B C, while A B and C give 2 A B 1 C.
    for (const auto& [id, palette] : palettes) {
        shown.insert(shown.end(),
                     {static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(palette.availability)});
        for (const auto* row : {&palette.eyeColors(), &palette.hairColors(), &palette.skinColors()}) {
            shown.push_back(static_cast<std::uint32_t>(row->size()));
            for (const auto& color : *row)
                shown.push_back(color.toRgbInt());
        }
    }
    // Equal numbers mean the same ids, availabilities and colours in the same order, so the lines
    // already in the list are kept.
    if (_shownPalettes && *_shownPalettes == shown) return;
    _shownPalettes = std::move(shown);
    auto lines = _palettes.createBrellumerPaletteLines(palettes);
    _skin->paletteSelector->setListItems({lines.begin(), lines.end()});
    // The list items are new objects, so the chosen palette has to be marked again.
    showChosenPalette();
}

// Used after the list is rebuilt and after the choice changes, as either can happen without the
// other.
void BrellumerEditorView::showChosenPalette() {
    premiumservice::showChosenPalette(
        *_skin->paletteSelector, _paletteId,
        _translator.getEnumTranslation("brellumer_palette_name_enum", _paletteId),
        _translator.getText("palette_selector_title"));
}

// Stores the choice and puts the palette's colours into the three grids. It ticks no colour
// itself: fill() calls updateColors() after it, once the cells are those of the new palette.
void BrellumerEditorView::updatePalette(const premiumservice::BrellumerPaletteItem& palette) {
    _paletteId = palette.id();
    showChosenPalette();
    _skin->eyesColorGrid->update(palette.eyeColors());
    _skin->hairColorGrid->update(palette.hairColors());
    _skin->skinColorGrid->update(palette.skinColors());
}

void BrellumerEditorView::initClassSelectorTooltips(const premiumservice::BrellumersBySkin& defaults) {
    for (const auto& [skin, brellumer] : defaults) {
        const int cls = brellumer->brellumerClass();
        // The selector has pedestals for classes 1 to 14. A class of 0 or 15 is logged and
        // skipped, and the remaining defaults still get their tooltips.
        if (cls < 1 || cls > 14) {
            LOGGER.warn("A default character of unknown class {} has no pedestal", cls);
            continue;
        }
        // The defaults are listed by skin, so a class with several skins has its tooltip set once
        // for each of them.
        _selector->setClassIconTooltip(cls,
                                       platform::escape(_translator.getEnumTranslation("classes_desc", cls)) +
                                           Markup::trusted(std::string(BREAK) + BREAK) +
                                           _tooltips.buildBrellumerClassTooltip(*brellumer));
    }
    for (int role : ROLES)
        _selector->setRoleTooltip(role, platform::escape(_translator.getEnumTranslation("roles_desc", role)));
}

// Rebuilds the portraits for the class being browsed, which need not be the character's own, and
// sets which classes and portraits can be picked. Without an edited character it leaves the
// selector as it is.
void BrellumerEditorView::updateBrellumerSelector(const BrellumerEditionModel& edition, int browsedClass) {
    const auto& own = edition.customizedBrellumer();
    if (!own) return;
    const bool classChange = edition.classChangeAllowed();
    const auto inClub = edition.uniqueCharactersInClub();
    // 0 stands for an ordinary character here and in the test below.
    const int ownUnique = own->isUniqueCharacter() ? own->uniqueCharacter() : 0;
    // A portrait is offered unless another character of the club already is that unique character;
    // a look session keeps the kind of skin: both ordinary, or the same unique character.
    const auto offered = [&](const club::ClubBrellumerModel& b) {
        const int unique = b.isUniqueCharacter() ? b.uniqueCharacter() : 0;
        // If the edited character is unique 7 and the club also has 9, portrait 7 stays open
        // because it is the character's own, and 9 is refused. Ordinary portraits have 0 and pass.
        bool enabled = !(unique && unique != ownUnique &&
                         std::find(inClub.begin(), inClub.end(), unique) != inClub.end());
        // An ordinary character, 0, is then offered the ordinary portraits alone, and unique 7
        // just the portraits of 7.
        if (!classChange) enabled = enabled && unique == ownUnique;
        return enabled;
    };
    // The portraits are made anew below, so the old ones have to go first or they would remain
    // beside those of the new class. Browsing class 0 leaves the selector without portraits.
    _selector->clearPictures();
    for (const auto& [skin, b] : edition.brellumerBySkinId()) {
        const int cls = b->brellumerClass();
        // When the class cannot change, the browsed class is the one icon left enabled.
        if (cls >= 1 && cls <= 14) _selector->setClassIconEnabled(cls, classChange || cls == browsedClass);
    }
    if (browsedClass != 0)
        for (const auto& b : edition.portraitsOf(browsedClass)) {
            auto picture = _illustrations.getBrellumerIllustration(ILLUSTRATION, false);
            picture->update(*b);
            _selector->setPicture(picture, b->gender(), b->isUniqueCharacter(), offered(*b),
                                  b->availability(), b->role(), b->skinId(),
                                  _tooltips.buildCompleteBrellumerTooltip(*b));
        }
    // Selected after the new portraits are in place. The skin is the character's own, so while
    // another class is browsed it may match none of them.
    _selector->setSelectedPicture(own->skinId());
    // A class outside 1 to 14 has no pedestal and is passed as 0.
    _selector->setSelectedClass(browsedClass >= 1 && browsedClass <= 14 ? browsedClass : 0);
}

BrellumerEditorMediator::BrellumerEditorMediator(BrellumerEditorView& view,
                                                 const BrellumerEditionModel& edition,
                                                 platform::ModuleDispatcher& modules,
                                                 platform::ContextDispatcher& context)
    : BrellumMediator(view, modules)
    , _view(view)
    , _context(context) {
    // The view is filled at construction from the model's present state, because events raised
    // before onRegister() do not reach this mediator.
    fill(edition);
}

// Calls show with the character and its club if both are set, and otherwise does nothing, which
// spares the update calls their own null tests.
void BrellumerEditorMediator::withBrellumer(
    const BrellumerEditionModel& edition,
    const std::function<void(const club::ClubBrellumerModel&, const club::ClubModel&)>& show) {
    if (edition.customizedBrellumer() && edition.customizedClub())
        show(*edition.customizedBrellumer(), *edition.customizedClub());
}

void BrellumerEditorMediator::fill(const BrellumerEditionModel& edition) {
    // Not fatal: the view stays unfilled, and the listeners added in onRegister() can still bring
    // the parts in when the model raises its events.
    if (!edition.customizedBrellumer()) {
        LOGGER.warn("The character editor opened before its character was set up");
        return;
    }
    withBrellumer(edition, [this](const auto& b, const auto& club) { _view.updateName(b, club); });
    withBrellumer(edition, [this](const auto& b, const auto& club) { _view.updateAttributes(b, club); });
    // Follows updateAttributes(), which has the figure made, so there is a figure for the
    // animation to play on.
    _view.updateAnimation(edition.currentAnimation(), *edition.customizedBrellumer());
    _view.initClassSelectorTooltips(edition.brellumerBySkinId());
    _view.updateBrellumerSelector(edition, edition.customizedBrellumer()->brellumerClass());
    _view.setApplicablePalettes(edition.applicablePalettes());
    // Has to precede updateColors(), whose ticks would otherwise be set on the cells of the
    // previous palette.
    _view.updatePalette(edition.currentPalette());
    withBrellumer(edition, [&edition, this](const auto& b, const auto& club) {
        _view.updateColors(edition.hairColorId(), edition.skinColorId(), edition.eyeColorId(), b, club);
    });
}

void BrellumerEditorMediator::onRegister() {
    BrellumMediator::onRegister();
    // Links one model event to one update. The handler keeps its own copy of show, because the
    // parameter is gone when the event arrives; the registration goes into eventMap.
    const auto follow = [this](platform::EventType<BrellumerEditionEvent> type,
                               std::function<void(const BrellumerEditionModel&)> show) {
        eventMap += _context.on(type, [show](BrellumerEditionEvent& e) { show(e.brellumerEdition); });
    };
    follow(BrellumerEditionModel::NAME_UPDATED, [this](const BrellumerEditionModel& m) {
        withBrellumer(m, [this](const auto& b, const auto& club) { _view.updateName(b, club); });
    });
    follow(BrellumerEditionModel::ATTRIBUTES_UPDATED, [this](const BrellumerEditionModel& m) {
        withBrellumer(m, [this](const auto& b, const auto& club) { _view.updateAttributes(b, club); });
    });
    follow(BrellumerEditionModel::COLORS_UPDATED, [this](const BrellumerEditionModel& m) {
        withBrellumer(m, [&m, this](const auto& b, const auto& club) {
            _view.updateColors(m.hairColorId(), m.skinColorId(), m.eyeColorId(), b, club);
        });
    });
    follow(BrellumerEditionModel::ANIMATION_UPDATED, [this](const BrellumerEditionModel& m) {
        if (m.customizedBrellumer()) _view.updateAnimation(m.currentAnimation(), *m.customizedBrellumer());
    });
    // A changed list takes the selector back to the character's own class, even if the player was
    // browsing another.
    follow(BrellumerEditionModel::BRELLUMERS_LIST_CHANGED, [this](const BrellumerEditionModel& m) {
        if (m.customizedBrellumer())
            _view.updateBrellumerSelector(m, m.customizedBrellumer()->brellumerClass());
    });
    follow(BrellumerEditionModel::APPLICABLE_PALETTES_CHANGED,
           [this](const BrellumerEditionModel& m) { _view.setApplicablePalettes(m.applicablePalettes()); });
    follow(BrellumerEditionModel::SELECTED_PALETTE_CHANGED,
           [this](const BrellumerEditionModel& m) { _view.updatePalette(m.currentPalette()); });
    // Browsing changes the selector alone. The class comes from the event and not from the
    // character, who keeps the present class until a portrait is picked.
    eventMap += _context.on(premiumservice::BrellumerSelectorClassSelectedCommand::CLASS_SELECTED,
                            [this](premiumservice::BrellumerSelectorClassSelectedEvent& e) {
                                _view.updateBrellumerSelector(e.brellumerEdition, e.brellumerClass);
                            });
    // Passes the view's events on to the context's dispatcher, where the commands are mapped.
    // clone() keeps the event's real class, so an index, name or colour is still there for the
    // command that reads it. A new view event has to be listed here, or its command will not run.
    for (const std::string& type : std::initializer_list<std::string>{
             BrellumerEditorView::NAME_CHANGED, BrellumerEditorView::CANCEL_CLICKED,
             BrellumerEditorView::SELECTED_PALETTE_CHANGED, BrellumerEditorView::SELECTED_COLOR_CHANGED,
             BrellumerEditorView::CLASS_SELECTED, BrellumerEditorView::SKIN_SELECTED})
        eventMap += _view.on(type, [this](Event& e) { _context.dispatchEvent(*e.clone()); });
    auto& s = *_view.skin();
    // These three buttons are wired straight to context events, without an event of the view
    // between. Key and type are captured by value since they are parameters; the button is needed
    // just for the registration.
    const auto button = [this](toolkit::ui::Button& b, const char* key, platform::EventType<Event> type) {
        eventMap += b.on(MouseEvent::CLICK, [this, key, type](Event&) {
            playSound(key);
            _context.dispatchEvent(Event(type));
        });
    };
    button(*s.prevFieldPostureButton, InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_ANIMATIONNAVBUTTON_CLICKED,
           PREV_ANIMATION);
    button(*s.nextFieldPostureButton, InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_ANIMATIONNAVBUTTON_CLICKED,
           NEXT_ANIMATION);
    button(*s.validateButton, InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_OKBUTTON_CLICKED, OK_CLICKED);
}

} // namespace brellum::client::brellumercustomisation
