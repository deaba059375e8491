#pragma once
// The club editor screen: the club selection's symbol with the club browser hidden, a name field
// that gives back the current name when left empty, OK and cancel; and its mediator, which fills
// it from the edited club and the colour choice and passes its events into the module's context.

#include "client/clubselection/club_selection_view.h"
#include "client/premiumservice/club_edition.h"
#include "client/premiumservice/sessions.h"

namespace brellum::client::clubcustomisation {

#define BRELLUM_CLUB_EDITOR_EVENT(NAME)                                                                      \
    "com.zizivazadadir.brellum.client.premiumservice.clubcustomisation.view.ClubEditorView." NAME

/// The name field's text, for OK and for the field losing the focus.
struct ClubNameEvent : platform::Event {
    ClubNameEvent(platform::EventType<ClubNameEvent> type, std::string text)
        : Event(type)
        , text(std::move(text)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ClubNameEvent>(*this); }
    const std::string text;
};

class ClubEditorView : public clubselection::ClubSelectionView {
public:
    static constexpr platform::EventType<platform::Event> CANCEL_CLICKED{
        BRELLUM_CLUB_EDITOR_EVENT("CANCEL_CLICKED")};
    static constexpr platform::EventType<ClubNameEvent> OK_CLICKED{BRELLUM_CLUB_EDITOR_EVENT("OK_CLICKED")};
    static constexpr platform::EventType<toolkit::ui::IndexEvent> SELECTED_PALETTE_CHANGED{
        BRELLUM_CLUB_EDITOR_EVENT("SELECTED_PALETTE_CHANGED")};
    static constexpr platform::EventType<client::premiumservice::ColorSelectedEvent> SELECTED_COLOR_CHANGED{
        BRELLUM_CLUB_EDITOR_EVENT("SELECTED_COLOR_CHANGED")};
    static constexpr platform::EventType<ClubNameEvent> CLUB_NAME_CHANGED{
        BRELLUM_CLUB_EDITOR_EVENT("CLUB_NAME_CHANGED")};

    ClubEditorView(const club::RulesConstants& rules,
                   const illustrations::IllustrationViewFactory& illustrations,
                   const premiumservice::PaletteLineFactory& palettes, const i18n::ITranslator& translator,
                   const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry,
                   const config::IBrellumConfig& config);

    /// The club's characters posing together; their pictures raise BRELLUMER_CLICKED when clicked.
    const std::shared_ptr<illustrations::ClubIllustrationView>& clubIllustration() const {
        return illustration();
    }
    /// Redraws the club illustration with these characters, in this order.
    void updateClub(const std::vector<club::ClubBrellumerPtr>& brellumers) { updateIllustration(brellumers); }
    /// The name becomes the one the field gives back, shown in grey until the player types.
    void updateClubName(const std::string& name) { setDefaultName(name); }
    void updateTexts(const std::string& title, const std::string& explanation);

private:
    platform::Listeners _own;
};

class ClubEditorMediator : public shell::BrellumMediator {
public:
    ClubEditorMediator(ClubEditorView& view, const premiumservice::ClubEditionModel& edition,
                       const premiumservice::ClubColorSelectionModel& colors,
                       const premiumservice::PremiumContentModel& catalogue,
                       const i18n::ITranslator& translator,
                       const premiumservice::PremiumServiceModel& session,
                       platform::ModuleDispatcher& modules, platform::ContextDispatcher& context);
    void onRegister() override;

private:
    void showClub(const premiumservice::ClubEditionModel& edition);
    void showSelectableColors(const premiumservice::ClubColorSelectionModel& colors);
    void showSelectedColors(const premiumservice::ClubColorSelectionModel& colors);
    ClubEditorView& _view;
    platform::ContextDispatcher& _context;
    int _customisationType;
};

#undef BRELLUM_CLUB_EDITOR_EVENT

} // namespace brellum::client::clubcustomisation
