/*
 * Draws the club selection screen on the ClubEditor symbol and links it to the models. The view
 * turns clicks, picks and focus changes into events or text changes; its mediator copies the picks
 * into the context, where commands change the models, and the models' events come back through the
 * mediator as calls on the view. The view keeps only what it needs to redraw itself: the default
 * name, the palette id, the last colours and the sigil pictures to tint. The mediator fills the
 * view once when built and follows changes after onRegister.
 */
#include "client/clubselection/club_selection_view.h"

#include "audio/interface_sounds.h"
#include "platform/text_format.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::clubselection {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.clubselection.view.ClubSelectionView");
using platform::Event;
using platform::MouseEvent;
using premiumservice::ColorGrid;
using premiumservice::ColorGridEvent;
using toolkit::ui::IndexEvent;
using toolkit::ui::ItemSelectedEvent;
using toolkit::ui::ItemSelectorList;

// Charges show in one warm colour on their light tiles, so that their inner lines stay readable;
// the club's own colour is the sigil preview's.
constexpr toolkit::Color3 CHARGE_INK{0xA1, 0x30, 0x2A};
} // namespace

// The module loads the library under this path and the view looks pictures up by it, so both must
// call this function. No separator is added: a resource root that is not empty has to end with its
// own slash.
std::string sigilLibrary(const config::IBrellumConfig& config) {
    return config.resourceRoot + "assets/artworks/sigils.lib";
}

// A derived view passes its own palette and colour event types in events, so the same controls
// raise its events in place of this class's. Throws ArtError when the symbol is missing or of
// another class, since nothing below works without it.
ClubSelectionView::ClubSelectionView(
    const club::RulesConstants& rules, const illustrations::IllustrationViewFactory& illustrations,
    const premiumservice::PaletteLineFactory& palettes, const i18n::ITranslator& translator,
    const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry,
    const config::IBrellumConfig& config, PickEvents events, bool clickableFigures)
    : _maxPerRole(rules.maxBrellumerCountPerRole())
    , _events(events)
    , _palettes(palettes)
    , _translator(translator)
    , _libraries(libraries)
    , _registry(registry)
    , _sigilLibrary(sigilLibrary(config)) {
    _skin = std::dynamic_pointer_cast<premiumservice::ClubEditor>(
        libraries.create(premiumservice::ClubEditor::SYMBOL));
    if (!_skin)
        throw platform::ArtError(std::string(premiumservice::ClubEditor::SYMBOL) + " is not a ClubEditor");
    addChild(_skin);
    auto& s = *_skin;
    s.title->setText(translator.getText("clubselection_title"));
    s.teamLabel->setText(translator.getText("clubselection_teamname_label"));
    // Goes in as markup, so tags in this translation take effect, unlike in the plain title above.
    s.explainText(platform::Markup::trusted(translator.getText("clubselection_explanation")));
    s.explainBottomText->visible = false;
    s.cutsceneHolder->scaleX = s.cutsceneHolder->scaleY = 0.9;
    _illustration = illustrations.getClubIllustration(clickableFigures);
    s.cutsceneHolder->addChild(_illustration);
    // When the library gives no Blason the cast yields null, which is why later uses test blason()
    // first.
    s.setBlason(
        std::dynamic_pointer_cast<premiumservice::Blason>(registry.instanciate(_sigilLibrary, "BlasonUI")));
    // Built here and not in the initialiser list because it needs the name field of the symbol
    // created above.
    _nameColor.emplace(s.teamName, TYPED_NAME_COLOR, 0xFFFFFF, 0x000000);
    s.teamName->setText("");
    s.teamDescription->setText("");
    s.refreshButton->setTooltip(translator.getText("brellumereditor_refresh_button_tooltip"));
    s.validateButton->setComponentLabel(translator.getText("ok"));
    s.paletteSelector->list()->setTitle(translator.getText("palette_selector_title"));
    s.paletteSelector->setTooltip(translator.getText("palette_selector_tooltip"));
    s.paletteSelector->openButton()->setComponentLabel(translator.getText("palette_selector_title"));
    s.sigilChargeSelector->list()->setTitle(translator.getText("premiumservice_sigilcharge_selector_title"));
    s.sigilChargeSelector->setTooltip(translator.getText("premiumservice_open_sigilcharge_selector_tooltip"));
    s.sigilBackgroundSelector->list()->setTitle(
        translator.getText("premiumservice_sigilbackground_selector_title"));
    s.sigilBackgroundSelector->setTooltip(
        translator.getText("premiumservice_open_sigilbackground_selector_tooltip"));
    // Comes last, as it attaches to the controls of the finished symbol.
    listen();
}

// Connects the controls to the view's events and sounds. The handlers capture this, so their
// registrations are kept in _listeners, a member of the view.
void ClubSelectionView::listen() {
    auto& s = *_skin;
    const auto sound = [this](const char* key) { dispatchEvent(audio::InterfaceSoundEvent(key)); };
    // Entering the field clears a default name, and leaving it empty brings the default back. With
    // the default "Foxes", a click gives an empty field and leaving it gives "Foxes" again; a
    // typed "Owls" survives both.
    _listeners += s.teamName->on(platform::FocusEvent::FOCUS_IN, [this](Event&) {
        if (_skin->teamName->text() == _predefinedName) _skin->teamName->setText("");
        updateNameColor();
    });
    _listeners += s.teamName->on(platform::FocusEvent::FOCUS_OUT, [this](Event&) {
        if (_skin->teamName->text().empty()) _skin->teamName->setText(_predefinedName);
        updateNameColor();
    });
    for (const auto& grid : {s.colorGrid1, s.colorGrid2, s.colorGrid3}) {
        // The handler is stored in the grid itself, so a shared pointer captured here would make
        // the grid keep itself alive.
        std::weak_ptr<ColorGrid> weak = grid;
        _listeners += grid->on(ColorGridEvent::CHANGE, [this, weak, sound](Event& e) {
            auto* change = e.as<ColorGridEvent>();
            auto source = weak.lock();
            if (!change || !source) return;
            // "colorGrid_" is ten characters: the number after it, from 1, names the grid.
            const auto index = static_cast<std::uint32_t>(std::stoi(source->name.substr(10)) - 1);
            dispatchEvent(premiumservice::ColorSelectedEvent(_events.color, index, change->lineIndex,
                                                             change->cellLineIndex));
            sound(audio::InterfaceSoundEvents::CUSTOMIZATION_COLOR_CHOSEN);
        });
    }
    // Sets up one selector: a pick raises the given event type and the closing sound, and the open
    // button plays the opening sound. The palette's type comes from _events and can differ in a
    // derived view; the two sigil types are fixed.
    const auto onPick = [this, sound](const std::shared_ptr<toolkit::ui::ItemSelector>& selector,
                                      platform::EventType<IndexEvent> type, const char* key) {
        _listeners +=
            selector->list()->on(ItemSelectorList::ITEM_SELECTED, [this, type, key, sound](Event& e) {
                auto* picked = e.as<ItemSelectedEvent>();
                auto* item =
                    picked ? dynamic_cast<toolkit::ui::BaseComponentItem*>(picked->item.get()) : nullptr;
                if (!item) return;
                // The event's index is the item's catalogue id, not its position in the list. The
                // commands and the protocol message rely on that.
                dispatchEvent(IndexEvent(type, item->id));
                sound(key);
            });
        _listeners += selector->openButton()->on(MouseEvent::CLICK, [sound](Event&) {
            sound(audio::InterfaceSoundEvents::CUSTOMIZATION_PALETTESELECTOR_OPEN);
        });
    };
    onPick(s.paletteSelector, _events.palette,
           audio::InterfaceSoundEvents::CUSTOMIZATION_PALETTESELECTOR_CLOSED);
    onPick(s.sigilChargeSelector, SELECTED_SIGIL_CHARGE_CHANGED,
           audio::InterfaceSoundEvents::TEAMCUSTOMIZATION_SIGILSELECTOR_CLOSED);
    onPick(s.sigilBackgroundSelector, SELECTED_SIGIL_BACKGROUND_CHANGED,
           audio::InterfaceSoundEvents::TEAMCUSTOMIZATION_SIGILSELECTOR_CLOSED);
}

// Overwrites the field even if the player has typed something, unlike updateClubInfos. The default
// is stored before the colour is worked out, so the new text counts as the default.
void ClubSelectionView::setDefaultName(const std::string& name) {
    _predefinedName = name;
    _skin->teamName->setText(name);
    updateNameColor();
}

// Compares text only, so a player who types exactly the default name sees it in the default colour
// too.
void ClubSelectionView::updateNameColor() {
    _nameColor->setTextColor(_skin->teamName->text() == _predefinedName ? DEFAULT_NAME_COLOR
                                                                        : TYPED_NAME_COLOR);
}

// Makes the club's translated name the new default while keeping a typed one. Moving from "Foxes"
// to "Owls" changes a field that holds "Foxes" or nothing, but leaves a typed "Bears" alone.
// Without a club the default becomes empty and the description stays as it is.
void ClubSelectionView::updateClubInfos(std::optional<std::uint64_t> clubId) {
    const std::string name =
        clubId ? _translator.getText("clubselection_team_name_" + std::to_string(*clubId)) : std::string();
    auto& field = *_skin->teamName;
    // Has to run before _predefinedName changes: it tests against the old default to tell an
    // untouched field from a typed name.
    if (field.text() == _predefinedName || field.text().empty()) field.setText(name);
    _predefinedName = name;
    updateNameColor();
    if (clubId)
        _skin->teamDescription->setText(
            _translator.getText("clubselection_team_desc_" + std::to_string(*clubId)));
}

// Writes one line per role, with a role absent from the map counted as 0. A count above the limit
// turns red: with a limit of 3, 4 is red and 3 is not.
void ClubSelectionView::updateRolesCount(const std::map<protocol::Role, int>& counts) {
    using protocol::Role;
    auto& s = *_skin;
    const std::pair<Role, platform::TextField*> fields[] = {{Role::THROWER, s.throwerCount.get()},
                                                            {Role::DODGER, s.dodgerCount.get()},
                                                            {Role::RUNNER, s.runnerCount.get()},
                                                            {Role::BLOCKER, s.blockerCount.get()}};
    for (const auto& [role, field] : fields) {
        const auto found = counts.find(role);
        const int count = found == counts.end() ? 0 : found->second;
        // The translation is escaped first and the font tags are added around it, so those tags
        // are the only markup in the line.
        auto text = platform::escape(_translator.getEnumTranslation(
            "premiumservice_role_count_enum", static_cast<int>(role), count, _maxPerRole));
        if (count > _maxPerRole)
            text = platform::Markup::trusted("<font color=\"#ff0000\">") + text +
                   platform::Markup::trusted("</font>");
        field->setHtmlText(text);
    }
}

// The position counts from 1. The mediator passes the index plus one, so the unselected -1 shows
// as 0.
void ClubSelectionView::updateTeamIndicator(std::int32_t position, std::uint32_t count) {
    _skin->teamIndicator->setText(_translator.getText("clubselection_team_indicator", position, count));
}

// Switches between the explanation and the figures. No value shows the explanation; an empty list
// shows the illustration with no figures. The explanation's ground is optional in the symbol,
// hence the test.
void ClubSelectionView::updateIllustration(
    const std::optional<std::vector<club::ClubBrellumerPtr>>& brellumers) {
    _skin->explainTextField->visible = !brellumers;
    if (_skin->explainGround) _skin->explainGround->visible = !brellumers;
    _illustration->visible = brellumers.has_value();
    if (!brellumers) return;
    // These pointers borrow from the caller's list, which showClub passes as a temporary that ends
    // with the call.
    std::vector<const club::IBrellumerModel*> shown;
    for (const auto& b : *brellumers)
        shown.push_back(b.get());
    _illustration->update(shown);
}

void ClubSelectionView::updateSelectableColors(const premiumservice::ColorRow& dark,
                                               const premiumservice::ColorRow& light,
                                               const premiumservice::ColorRow& alternate,
                                               const premiumservice::ColorRow& sigil) {
    _skin->colorGrid1->update(dark, &light);
    _skin->colorGrid2->update(alternate);
    _skin->colorGrid3->update(sigil);
}

void ClubSelectionView::updateSelectedColors(bool mainIsDark, std::uint32_t mainId, std::uint32_t alternateId,
                                             std::uint32_t sigilId, toolkit::Color3 main,
                                             toolkit::Color3 alternate, toolkit::Color3 sigil) {
    // A colour past the sixteen cells of a line is chosen without a ticked cell.
    const auto tick = [](ColorGrid& grid, std::size_t line, std::size_t position) {
        // Position 15 is the last that gets a tick; 16 and above are skipped, while the preview
        // below still takes the chosen colour.
        if (position < ColorGrid::MAX_LINE_LENGTH) grid.selectColorId(line, position);
    };
    tick(*_skin->colorGrid1, mainIsDark ? 0 : 1, mainId);
    tick(*_skin->colorGrid2, 0, alternateId);
    tick(*_skin->colorGrid3, 0, sigilId);
    if (_skin->blason()) _skin->blason()->updateColors(main, alternate, sigil);
    // Kept so that sigil tiles built later, when the catalogue changes, can be tinted without a
    // new colour event.
    _main = main;
    _alternate = alternate;
    tintSigilItems();
}

// Tints the pictures collected by sigilItem. Backgrounds follow the club's main and alternate
// colours; charges keep the fixed ink whatever the club's colours are.
void ClubSelectionView::tintSigilItems() {
    for (const auto& part : _backgroundParts)
        part->setColors(_main.toRgbInt(), _alternate.toRgbInt());
    for (const auto& part : _chargeParts)
        part->setColor(CHARGE_INK.toRgbInt());
}

// New lines replace the old ones, so the palette last shown is marked again from _paletteId.
void ClubSelectionView::setAvailablePalettes(
    const premiumservice::OrderedItems<premiumservice::ClubPaletteItem>& palettes) {
    auto lines = _palettes.createClubPaletteLines(palettes);
    _skin->paletteSelector->setListItems({lines.begin(), lines.end()});
    updatePalette(_paletteId);
}

// Remembers the id for the next time the list is filled. The mediator passes -1 when no palette is
// chosen.
void ClubSelectionView::updatePalette(int paletteId) {
    _paletteId = paletteId;
    premiumservice::showChosenPalette(*_skin->paletteSelector, paletteId,
                                      _translator.getEnumTranslation("club_palette_name_enum", paletteId),
                                      _translator.getText("palette_selector_title"));
}

// Builds one tile for a sigil part and files its picture under charges or backgrounds by its
// actual class, so that tintSigilItems can colour it. A missing tile symbol throws, but a missing
// picture only logs a warning and leaves the tile empty with its id set.
std::shared_ptr<premiumservice::SigilAvailability>
ClubSelectionView::sigilItem(int id, int availability, const std::string& className) {
    auto item = std::dynamic_pointer_cast<premiumservice::SigilAvailability>(
        _libraries.create(premiumservice::SigilAvailability::SYMBOL));
    if (!item)
        throw platform::ArtError(std::string(premiumservice::SigilAvailability::SYMBOL) +
                                 " is not a SigilAvailability");
    item->id = id;
    item->setAvailability(availability);
    auto part = _registry.instanciate(_sigilLibrary, className);
    if (auto charge = std::dynamic_pointer_cast<premiumservice::BlasonIcon>(part)) {
        charge->setIconType(id);
        _chargeParts.push_back(std::move(charge));
    } else if (auto background = std::dynamic_pointer_cast<premiumservice::BlasonBackground>(part)) {
        background->setBackgroundType(id);
        _backgroundParts.push_back(std::move(background));
    } else {
        LOGGER.warn("No {} in the sigil art", className);
        // Drops a picture of an unexpected class as well, so the tile does not show something that
        // can be neither typed nor tinted.
        part = nullptr;
    }
    item->setContent(part);
    return item;
}

// Rebuilds both selectors from the catalogue. sigilItem adds to the two part lists, so they are
// cleared first; otherwise the pictures of replaced tiles would be kept and tinted along with the
// new ones.
void ClubSelectionView::setAvailableSigils(
    const premiumservice::OrderedItems<premiumservice::SigilBackgroundItem>& backgrounds,
    const premiumservice::OrderedItems<premiumservice::SigilChargeItem>& charges) {
    using premiumservice::OpenBlasonSelectorButton;
    _backgroundParts.clear();
    _chargeParts.clear();
    std::vector<toolkit::ui::ComponentItem> items;
    for (const auto& [charge, item] : charges)
        items.push_back(sigilItem(charge, item.availability, "BlasonIconUI"));
    _skin->sigilChargeSelector->setListItems(std::move(items));
    // Only this kind of open button has an icon to set; with any other kind the cast gives null
    // and the step is skipped.
    if (auto* open = dynamic_cast<OpenBlasonSelectorButton*>(_skin->sigilChargeSelector->openButton().get()))
        open->setIcon(OpenBlasonSelectorButton::CHARGE);
    // A vector that has been moved from has unspecified content, so it is emptied before it is
    // used again.
    items.clear();
    for (const auto& [background, item] : backgrounds)
        items.push_back(sigilItem(background, item.availability, "BlasonBackgroundUI"));
    _skin->sigilBackgroundSelector->setListItems(std::move(items));
    if (auto* open =
            dynamic_cast<OpenBlasonSelectorButton*>(_skin->sigilBackgroundSelector->openButton().get()))
        open->setIcon(OpenBlasonSelectorButton::BACKGROUND);
    // The new pictures have no club colours yet; they get the ones last passed to
    // updateSelectedColors.
    tintSigilItems();
}

// The preview takes the charge first, the reverse of this method. Both are ints, so the compiler
// would not notice a swap.
void ClubSelectionView::updateBlazon(int background, int charge) {
    if (_skin->blason()) _skin->blason()->update(charge, background);
}

// Fills the view from the current state, because changes made before the mediator existed raise no
// further event. Selectable colours go in before the selected ones, so the grids have their cells
// when the ticks are set.
ClubSelectionMediator::ClubSelectionMediator(ClubSelectionView& view, const ClubSelectionModel& model,
                                             const premiumservice::PremiumContentModel& catalogue,
                                             const premiumservice::ClubColorSelectionModel& colors,
                                             platform::ModuleDispatcher& modules,
                                             platform::ContextDispatcher& context)
    : BrellumMediator(view, modules)
    , _view(view)
    , _context(context) {
    showClub(model);
    _view.setAvailablePalettes(catalogue.clubPaletteItems());
    showSelectableColors(colors);
    showSelectedColors(colors);
    _view.setAvailableSigils(catalogue.sigilBackgroundItems(), catalogue.sigilChargeItems());
    _view.updateBlazon(model.sigilBackground(), model.sigilCharge());
}

// Runs for a new club and also for new colours, since both raise CLUB_UPDATED. Repeating it for
// the same club is harmless to the name field: updateClubInfos leaves a typed name alone.
void ClubSelectionMediator::showClub(const ClubSelectionModel& model) {
    _view.updateClubInfos(model.selectedClubId());
    _view.updateIllustration(model.selectedClubBrellumers());
    _view.updateRolesCount(model.brellumerCountByRole());
    _view.updateTeamIndicator(model.selectedClubIndex() + 1, model.clubsCount());
}

// Refreshes only the lists. The colour choice has its own events, which the module's colour
// command sets off on the same catalogue update.
void ClubSelectionMediator::showCatalogue(const premiumservice::PremiumContentModel& catalogue) {
    _view.setAvailablePalettes(catalogue.clubPaletteItems());
    _view.setAvailableSigils(catalogue.sigilBackgroundItems(), catalogue.sigilChargeItems());
}

// The id is read only when a palette exists; -1 tells the view there is none.
void ClubSelectionMediator::showSelectableColors(const premiumservice::ClubColorSelectionModel& colors) {
    _view.updatePalette(colors.hasPalette() ? colors.paletteId() : -1);
    _view.updateSelectableColors(colors.darkColors(), colors.lightColors(), colors.alternateColors(),
                                 colors.sigilColors());
}

// Passes the positions for the ticks in the grids and the colours themselves for the sigil preview
// and tiles.
void ClubSelectionMediator::showSelectedColors(const premiumservice::ClubColorSelectionModel& colors) {
    _view.updateSelectedColors(colors.mainColorIsDark(), colors.mainColorId(), colors.alternateColorId(),
                               colors.sigilColorId(), colors.mainColor(), colors.alternateColor(),
                               colors.sigilColor());
}

// Subscribes to three sources: the module dispatcher for the catalogue, the context for the two
// selection models, and the view for the player's actions. The subscriptions are collected in
// eventMap. Each handler casts the event and ignores one of another type.
void ClubSelectionMediator::onRegister() {
    BrellumMediator::onRegister();
    using premiumservice::ClubColorSelectionEvent;
    using premiumservice::ClubColorSelectionModel;
    using premiumservice::PremiumContentEvent;
    eventMap += modules().on(premiumservice::PremiumContentModel::ASSETS_UPDATED, [this](Event& e) {
        if (auto* update = e.as<PremiumContentEvent>()) showCatalogue(update->premiumContent);
    });
    eventMap += _context.on(ClubSelectionModel::CLUB_UPDATED, [this](Event& e) {
        if (auto* club = e.as<ClubSelectionEvent>()) showClub(club->clubSelection);
    });
    eventMap += _context.on(ClubSelectionModel::SIGIL_UPDATED, [this](Event& e) {
        if (auto* club = e.as<ClubSelectionEvent>())
            _view.updateBlazon(club->clubSelection.sigilBackground(), club->clubSelection.sigilCharge());
    });
    eventMap += _context.on(ClubColorSelectionModel::SELECTABLE_COLORS_UPDATED, [this](Event& e) {
        if (auto* colors = e.as<ClubColorSelectionEvent>()) showSelectableColors(colors->clubColorSelection);
    });
    eventMap += _context.on(ClubColorSelectionModel::SELECTED_COLORS_UPDATED, [this](Event& e) {
        if (auto* colors = e.as<ClubColorSelectionEvent>()) showSelectedColors(colors->clubColorSelection);
    });
    // The four types carry different payloads, so they are listed as plain strings. These are this
    // class's own constants: picks from a view built with other PickEvents do not pass through
    // here.
    for (const std::string& type : std::initializer_list<std::string>{
             ClubSelectionView::SELECTED_PALETTE_CHANGED, ClubSelectionView::SELECTED_COLOR_CHANGED,
             ClubSelectionView::SELECTED_SIGIL_BACKGROUND_CHANGED,
             ClubSelectionView::SELECTED_SIGIL_CHARGE_CHANGED})
        eventMap += _view.on(type, [this](Event& e) { _context.dispatchEvent(*e.clone()); });
    auto& s = *_view.skin();
    const auto click = [this](const std::shared_ptr<toolkit::ui::Button>& button,
                              std::function<void()> then) {
        eventMap += button->on(MouseEvent::CLICK, [then](Event&) { then(); });
    };
    // The arrows only raise an event. The command moves the model, and the view changes when
    // CLUB_UPDATED comes back.
    click(s.prev, [this] {
        playSound(audio::InterfaceSoundEvents::CLUBSELECTION_NAVIGATION_ARROWS);
        _context.dispatchEvent(Event(PREVIOUS_CLICKED));
    });
    click(s.next, [this] {
        playSound(audio::InterfaceSoundEvents::CLUBSELECTION_NAVIGATION_ARROWS);
        _context.dispatchEvent(Event(NEXT_CLICKED));
    });
    // Sends what the field holds, which is the club's default name if the player typed none. The
    // checks are made in SendClubSelectionCommand.
    click(s.validateButton, [this] {
        playSound(audio::InterfaceSoundEvents::CLUBSELECTION_VALIDATEBUTTON_CLICKED);
        _context.dispatchEvent(SendClubSelectionEvent(_view.skin()->teamName->text()));
    });
    // The symbol also has a cancel button, but this mediator gives it no action, so it is hidden.
    s.cancelButton->visible = false;
}

} // namespace brellum::client::clubselection
