/*
 * Declares a sprite that holds an editor skin, an illustration and the sigil parts, and a mediator
 * that refers to that sprite and to the context dispatcher. Data enters the view through its set
 * and update methods, and picks leave it as typed events. A derived screen can swap two of those
 * event types through the protected constructor, and everything else is shared with it. Both
 * classes keep plain references to objects they do not own, so those objects have to outlive them.
 */
#pragma once
// The club selection screen's view, drawn on the club editor's symbol with the club browser shown,
// and its mediator. The view shows what the mediator hands it and raises events; it never changes
// a model.

#include "client/assets/art_libs.h"
#include "client/club/rules.h"
#include "client/clubselection/club_selection_model.h"
#include "client/config/brellum_config.h"
#include "client/illustrations/illustrations.h"
#include "client/premiumservice/club_widgets.h"
#include "client/premiumservice/color_selection.h"
#include "client/shell/brellum_mediator.h"
#include "toolkit/ui/layouts.h"
#include "toolkit/ui/text_field_color.h"

#include <optional>

namespace brellum::client::clubselection {

/// Where the sigil pictures live, under the resource root.
std::string sigilLibrary(const config::IBrellumConfig& config);

class ClubSelectionView : public platform::Sprite {
public:
    static constexpr platform::EventType<toolkit::ui::IndexEvent> SELECTED_PALETTE_CHANGED{
        "com.zizivazadadir.brellum.client.clubselection.view.ClubSelectionView.SELECTED_PALETTE_CHANGED"};
    static constexpr platform::EventType<client::premiumservice::ColorSelectedEvent> SELECTED_COLOR_CHANGED{
        "com.zizivazadadir.brellum.client.clubselection.view.ClubSelectionView.SELECTED_COLOR_CHANGED"};
    // The string names ClubEditorView rather than this class, and so does the one for the charge.
    // Neither type is part of PickEvents, so a derived screen cannot replace them through the
    // constructor.
    static constexpr platform::EventType<toolkit::ui::IndexEvent> SELECTED_SIGIL_BACKGROUND_CHANGED{
        "com.zizivazadadir.brellum.client.premiumservice.clubcustomisation.view.ClubEditorView."
        "SELECTED_SIGIL_BACKGROUND_CHANGED"};
    static constexpr platform::EventType<toolkit::ui::IndexEvent> SELECTED_SIGIL_CHARGE_CHANGED{
        "com.zizivazadadir.brellum.client.premiumservice.clubcustomisation.view.ClubEditorView."
        "SELECTED_SIGIL_CHARGE_CHANGED"};
    static constexpr std::uint32_t DEFAULT_NAME_COLOR = 0x888888, TYPED_NAME_COLOR = 0xFFFFFF;

    /// The types of the pick events that a screen drawn on this view raises.
    struct PickEvents {
        // Each default is the view's own event type, so a screen that sets only one of the two
        // fields keeps the standard type for the other.
        platform::EventType<toolkit::ui::IndexEvent> palette = SELECTED_PALETTE_CHANGED;
        platform::EventType<premiumservice::ColorSelectedEvent> color = SELECTED_COLOR_CHANGED;
    };

    // Delegates to the protected constructor with the default event types and clickableFigures
    // false, so both ways of building the view run the same set-up code.
    ClubSelectionView(const club::RulesConstants& rules,
                      const illustrations::IllustrationViewFactory& illustrations,
                      const premiumservice::PaletteLineFactory& palettes, const i18n::ITranslator& translator,
                      const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry,
                      const config::IBrellumConfig& config)
        : ClubSelectionView(rules, illustrations, palettes, translator, libraries, registry, config,
                            PickEvents{}, false) {}

    // Returns a reference to the member itself. Copy the shared_ptr to keep the skin beyond the
    // life of the view.
    const std::shared_ptr<premiumservice::ClubEditor>& skin() const { return _skin; }
    const std::shared_ptr<illustrations::ClubIllustrationView>& illustration() const { return _illustration; }
    const std::string& predefinedClubName() const { return _predefinedName; }

    // An absent id stays distinct from an id of 0.
    void updateClubInfos(std::optional<std::uint64_t> clubId);
    // The map is const, so operator[] cannot be used on it. A role may have no entry and has to be
    // looked up in a way that allows for that.
    void updateRolesCount(const std::map<protocol::Role, int>& counts);
    // The position is signed and the count is not. Comparing them directly converts the position,
    // so -1 would become 4294967295 and pass as a very high place.
    void updateTeamIndicator(std::int32_t position, std::uint32_t count);
    // An absent list and an empty one are different inputs, and an implementation has to tell them
    // apart before it reads the vector.
    void updateIllustration(const std::optional<std::vector<club::ClubBrellumerPtr>>& brellumers);
    void updateSelectableColors(const premiumservice::ColorRow& dark, const premiumservice::ColorRow& light,
                                const premiumservice::ColorRow& alternate,
                                const premiumservice::ColorRow& sigil);
    // Four rows can be offered but only three ids are selected, so mainIsDark tells whether mainId
    // belongs to the dark or the light row. The three ids share one type and so do the three
    // colours, so the compiler will not notice swapped arguments.
    void updateSelectedColors(bool mainIsDark, std::uint32_t mainId, std::uint32_t alternateId,
                              std::uint32_t sigilId, toolkit::Color3 main, toolkit::Color3 alternate,
                              toolkit::Color3 sigil);
    void setAvailablePalettes(const premiumservice::OrderedItems<premiumservice::ClubPaletteItem>& palettes);
    /// The palette the colours are chosen from: named on the selector's button, its line selected.
    void updatePalette(int paletteId);
    void
    setAvailableSigils(const premiumservice::OrderedItems<premiumservice::SigilBackgroundItem>& backgrounds,
                       const premiumservice::OrderedItems<premiumservice::SigilChargeItem>& charges);
    void updateBlazon(int background, int charge);

protected:
    ClubSelectionView(const club::RulesConstants& rules,
                      const illustrations::IllustrationViewFactory& illustrations,
                      const premiumservice::PaletteLineFactory& palettes, const i18n::ITranslator& translator,
                      const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry,
                      const config::IBrellumConfig& config, PickEvents events, bool clickableFigures);
    /// The name the field shows in grey and gives back when left empty.
    void setDefaultName(const std::string& name);
    void updateNameColor();

private:
    // Takes no arguments, so any colours and parts it works on must already be stored in the view
    // when it is called.
    void tintSigilItems();
    void listen();
    // The id and the availability are neighbouring ints, so a call with the two swapped still
    // compiles.
    std::shared_ptr<premiumservice::SigilAvailability> sigilItem(int id, int availability,
                                                                 const std::string& className);

    // Has no initialiser here, so every constructor path must set it before it is read.
    int _maxPerRole;
    PickEvents _events;
    const premiumservice::PaletteLineFactory& _palettes;
    const i18n::ITranslator& _translator;
    const platform::ArtLibraries& _libraries;
    const assets::ArtLibRegistry& _registry;
    // Held as a string of its own, and no reference to the config is kept among these members.
    std::string _sigilLibrary;
    // Declared ahead of the name colouring, the sigil parts and the listeners. Members are
    // destroyed in reverse order, so this handle is released after all of those. Keep that order
    // when adding fields.
    std::shared_ptr<premiumservice::ClubEditor> _skin;
    std::shared_ptr<illustrations::ClubIllustrationView> _illustration;
    std::string _predefinedName;
    // Stays at -1 until a palette id is stored.
    int _paletteId = -1;
    // The name field draws through this colouring: its text, highlight and selected text.
    std::optional<toolkit::ui::TextFieldColor> _nameColor;
    std::vector<std::shared_ptr<premiumservice::BlasonBackground>> _backgroundParts;
    std::vector<std::shared_ptr<premiumservice::BlasonIcon>> _chargeParts;
    // Of the three colours handed to updateSelectedColors, only the main and the alternate have a
    // field here.
    toolkit::Color3 _main, _alternate;
    // As the last member it is destroyed first, while the skin, the illustration and the parts are
    // still held.
    platform::Listeners _listeners;
};

class ClubSelectionMediator : public shell::BrellumMediator {
public:
    static constexpr platform::EventType<platform::Event> PREVIOUS_CLICKED{
        "com.zizivazadadir.brellum.client.clubselection.view.ClubSelectionMediator.PREVIOUS_CLICKED"};
    static constexpr platform::EventType<platform::Event> NEXT_CLICKED{
        "com.zizivazadadir.brellum.client.clubselection.view.ClubSelectionMediator.NEXT_CLICKED"};

    ClubSelectionMediator(ClubSelectionView& view, const ClubSelectionModel& model,
                          const premiumservice::PremiumContentModel& catalogue,
                          const premiumservice::ClubColorSelectionModel& colors,
                          platform::ModuleDispatcher& modules, platform::ContextDispatcher& context);
    void onRegister() override;

private:
    // This and the other show methods receive their model with each call, since the class has no
    // model among its own members.
    void showClub(const ClubSelectionModel& model);
    void showCatalogue(const premiumservice::PremiumContentModel& catalogue);
    void showSelectableColors(const premiumservice::ClubColorSelectionModel& colors);
    void showSelectedColors(const premiumservice::ClubColorSelectionModel& colors);
    ClubSelectionView& _view;
    platform::ContextDispatcher& _context;
};

} // namespace brellum::client::clubselection
