/*
 * Shows the club editor and links it to the models. The view adapts the club selection screen to
 * editing, and its mediator first fills it from the current models, then follows their update
 * events. In the other direction the mediator passes the view's picks, typed names and button
 * clicks to the context dispatcher, where commands change the models. The view therefore does not
 * write to a model itself, and a change comes back to it as an update event.
 */
#include "client/clubcustomisation/club_editor_view.h"

#include "audio/interface_sounds.h"

namespace brellum::client::clubcustomisation {

using platform::Event;
using platform::MouseEvent;
using premiumservice::ClubColorSelectionEvent;
using premiumservice::ClubColorSelectionModel;
using premiumservice::ClubEditionEvent;
using premiumservice::ClubEditionModel;

// The base view receives this editor's palette and colour events, so picks made in the inherited
// controls are raised under the names that the mediator forwards.
ClubEditorView::ClubEditorView(const club::RulesConstants& rules,
                               const illustrations::IllustrationViewFactory& illustrations,
                               const premiumservice::PaletteLineFactory& palettes,
                               const i18n::ITranslator& translator, const platform::ArtLibraries& libraries,
                               const assets::ArtLibRegistry& registry, const config::IBrellumConfig& config)
    : ClubSelectionView(rules, illustrations, palettes, translator, libraries, registry, config,
                        PickEvents{SELECTED_PALETTE_CHANGED, SELECTED_COLOR_CHANGED}, true) {
    auto& s = *skin();
    s.clubSelector->visible = false;
    s.explainTextField->visible = false;
    // The ground behind the explanation is tested for null as an optional part of the skin; the
    // other parts used here are required.
    if (s.explainGround) s.explainGround->visible = false;
    s.explainBottomText->visible = true;
    s.cancelButton->visible = true;
    s.cancelButton->setComponentLabel(translator.getText("cancel"));
    // Left empty, the field shows the current name again; either way the edit takes what it shows.
    _own += s.teamName->on(platform::FocusEvent::FOCUS_OUT, [this](Event&) {
        // The text is read when focus leaves, not at each key. The mediator forwards the event and
        // SelectClubNameForClubCustoCommand stores the name.
        dispatchEvent(ClubNameEvent(CLUB_NAME_CHANGED, skin()->teamName->text()));
    });
}

void ClubEditorView::updateTexts(const std::string& title, const std::string& explanation) {
    // The explanation goes to the bottom text, because the constructor hides the usual explanation
    // field.
    skin()->title->setText(title);
    skin()->explainBottomText->setText(explanation);
}

ClubEditorMediator::ClubEditorMediator(ClubEditorView& view, const ClubEditionModel& edition,
                                       const ClubColorSelectionModel& colors,
                                       const premiumservice::PremiumContentModel& catalogue,
                                       const i18n::ITranslator& translator,
                                       const premiumservice::PremiumServiceModel& session,
                                       platform::ModuleDispatcher& modules,
                                       platform::ContextDispatcher& context)
    : BrellumMediator(view, modules)
    , _view(view)
    , _context(context)
    , _customisationType(edition.customisationType) {
    // The models may have been filled while the loading view was up, before this mediator existed,
    // so their earlier update events are lost to it. Everything is therefore read once here;
    // onRegister handles later changes.
    _view.updateClubName(edition.clubName());
    _view.updateTexts(
        translator.getEnumTranslation("clubeditor_title_enum", session.customisationType),
        translator.getEnumTranslation("clubeditor_under_team_explanation_enum", session.customisationType));
    // Without a club, the name and sigil still come from the edition, and the roster waits for
    // CLUB_UPDATED.
    if (edition.customizedClub()) showClub(edition);
    _view.updateBlazon(edition.sigilBackground(), edition.sigilCharge());
    _view.setAvailableSigils(catalogue.sigilBackgroundItems(), catalogue.sigilChargeItems());
    _view.setAvailablePalettes(catalogue.clubPaletteItems());
    showSelectableColors(colors);
    showSelectedColors(colors);
}

// The edition must hold a club, since the pointer is dereferenced at once.
void ClubEditorMediator::showClub(const ClubEditionModel& edition) {
    const auto& club = *edition.customizedClub();
    _view.updateRolesCount(club.getBrellumerCountByRole());
    _view.updateClub(club.brellumers().all());
    _view.updateClubName(edition.clubName());
}

void ClubEditorMediator::showSelectableColors(const ClubColorSelectionModel& colors) {
    // -1 tells the view that no palette is chosen; the id is not read from a choice that has none.
    _view.updatePalette(colors.hasPalette() ? colors.paletteId() : -1);
    _view.updateSelectableColors(colors.darkColors(), colors.lightColors(), colors.alternateColors(),
                                 colors.sigilColors());
}

// Kept apart from the selectable colours because each has its own event: picking a colour need not
// rebuild the lists on offer.
void ClubEditorMediator::showSelectedColors(const ClubColorSelectionModel& colors) {
    _view.updateSelectedColors(colors.mainColorIsDark(), colors.mainColorId(), colors.alternateColorId(),
                               colors.sigilColorId(), colors.mainColor(), colors.alternateColor(),
                               colors.sigilColor());
}

void ClubEditorMediator::onRegister() {
    BrellumMediator::onRegister();
    using premiumservice::PremiumContentEvent;
    // Catalogue news comes through the module dispatcher, while the edition and colour events
    // below come through the context's. Each handler casts the event and ignores one of another
    // class.
    eventMap += modules().on(premiumservice::PremiumContentModel::ASSETS_UPDATED, [this](Event& e) {
        if (auto* update = e.as<PremiumContentEvent>()) {
            // A refreshed catalogue refills the palette picker first, then the sigil pickers.
            const auto& catalogue = update->premiumContent;
            _view.setAvailablePalettes(catalogue.clubPaletteItems());
            _view.setAvailableSigils(catalogue.sigilBackgroundItems(), catalogue.sigilChargeItems());
        }
    });
    eventMap += _context.on(ClubEditionModel::CLUB_UPDATED, [this](Event& e) {
        if (auto* edition = e.as<ClubEditionEvent>()) showClub(edition->clubEdition);
    });
    eventMap += _context.on(ClubEditionModel::BLAZON_UPDATED, [this](Event& e) {
        if (auto* edition = e.as<ClubEditionEvent>())
            _view.updateBlazon(edition->clubEdition.sigilBackground(), edition->clubEdition.sigilCharge());
    });
    eventMap += _context.on(ClubColorSelectionModel::SELECTABLE_COLORS_UPDATED, [this](Event& e) {
        if (auto* colors = e.as<ClubColorSelectionEvent>()) showSelectableColors(colors->clubColorSelection);
    });
    eventMap += _context.on(ClubColorSelectionModel::SELECTED_COLORS_UPDATED, [this](Event& e) {
        if (auto* colors = e.as<ClubColorSelectionEvent>()) showSelectedColors(colors->clubColorSelection);
    });
    // These are the view events that ClubEditorContextPart maps to commands. A clone is sent on
    // because the view is still dispatching the original; it carries the index, colour or name
    // that the command reads.
    for (const std::string& type : std::initializer_list<std::string>{
             ClubEditorView::SELECTED_PALETTE_CHANGED, ClubEditorView::SELECTED_COLOR_CHANGED,
             ClubEditorView::SELECTED_SIGIL_BACKGROUND_CHANGED, ClubEditorView::SELECTED_SIGIL_CHARGE_CHANGED,
             ClubEditorView::CLUB_NAME_CHANGED})
        eventMap += _view.on(type, [this](Event& e) { _context.dispatchEvent(*e.clone()); });
    auto& s = *_view.skin();
    // The name is read at the click, so the confirmation gets what the field shows without relying
    // on an earlier focus event.
    eventMap += s.validateButton->on(MouseEvent::CLICK, [this](Event&) {
        _context.dispatchEvent(ClubNameEvent(ClubEditorView::OK_CLICKED, _view.skin()->teamName->text()));
    });
    eventMap += s.cancelButton->on(MouseEvent::CLICK, [this](Event&) {
        // This only asks to leave: the event starts the cancel prompt, and the editor stays until
        // that is confirmed.
        _context.dispatchEvent(Event(ClubEditorView::CANCEL_CLICKED));
        playSound(audio::InterfaceSoundEvents::TEAMCUSTOMIZATION_BACKBUTTON_CLICKED);
    });
    // A club that must be rebuilt cannot be left without a confirmed club.
    using protocol::CustomisationType;
    // Overrides the visible cancel button set in the view's constructor. The type is the copy
    // taken when the mediator was built, so a later change in the edition does not alter the
    // button.
    s.cancelButton->visible = _customisationType != static_cast<int>(CustomisationType::CLUB_REBUILD);
    // Only a whole new team opens its characters; the club's look alone shows them, tooltips and all.
    if (_customisationType == static_cast<int>(CustomisationType::FULL_TEAM) ||
        _customisationType == static_cast<int>(CustomisationType::CLUB_REBUILD))
        eventMap += _view.clubIllustration()->on(illustrations::BaseIllustrationView::BRELLUMER_CLICKED,
                                                 [this](Event& e) { _context.dispatchEvent(*e.clone()); });
}

} // namespace brellum::client::clubcustomisation
