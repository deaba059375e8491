/*
 * Declares the widgets, the view and the mediator that make up one screen, nested from the outside
 * in. A MatchCreation holds the tabs, the tabs hold one content per mode, and each content has its
 * own StadiumSelector, so a choice marked in one selector is not shared with the other by itself.
 * MatchCreationView owns that tree and offers stadium and tab operations on it, while
 * MatchCreationMediator works on the view by reference. The rules text comes from a separate
 * builder that the view refers to but does not own.
 */
#pragma once
// The match creation screen: a random tab that browses the stadiums and asks for any opponent, and
// a friendly tab where the player names an opponent, picks a stadium and sends a challenge; beside
// them the club card and the way back. The friendly tab's choice follows the match-creation model.

#include "client/club/rules.h"
#include "client/config/stadiums_config.h"
#include "client/matchmaking/match_creation_model.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/network/rules_receiver.h"
#include "client/premiumservice/stadium_preview.h"
#include "client/shell/brellum_mediator.h"
#include "toolkit/ui/layouts.h"
#include "toolkit/ui/text_zone.h"

#include <array>
#include <functional>
#include <map>

namespace brellum::client::matchmaking {

using premiumservice::StadiumPreview;
using premiumservice::StadiumPreviewWithAvailability;

// What a thumbnail needs besides its stadium number. StadiumList pairs the two in a vector, so the
// order of the list is kept and a repeated stadium is not merged.
struct StadiumViewData {
    int availability = 0;
};
using StadiumList = std::vector<std::pair<int, StadiumViewData>>;

/// Twelve thumbnails "miniStadiumSprite_0" to "_11".
class StadiumSelector : public toolkit::ui::ArtworkInstanceContainer {
public:
    // Sizes both slot arrays below; the valid slots are therefore 0 to 11, and 12 is already out
    // of range.
    static constexpr std::size_t SLOTS = 12;
    static constexpr platform::EventType<toolkit::ui::IndexEvent> STADIUM_ROLLED_OVER{
        "com.zizivazadadir.brellum.ui.components.matchcreation.StadiumSelector.STADIUM_ROLLED_OVER"};
    static constexpr platform::EventType<toolkit::ui::IndexEvent> STADIUM_CLICKED{
        "com.zizivazadadir.brellum.ui.components.matchcreation.StadiumSelector.STADIUM_CLICKED"};

    /// Throws std::invalid_argument for more than twelve stadiums.
    void setup(const StadiumList& list);
    /// Throws std::out_of_range "Stadium index must be a number between 0 and 11 !".
    StadiumPreviewWithAvailability& getStadium(std::size_t slot) const;
    // Gives -1 as long as no stadium has been set.
    int selectedStadium() const { return _current; }
    void setSelectedStadium(int stadium);
    // Stores the flag and nothing else: the current selection stays as it is.
    void setSelectableStadiums(bool selectable) { _selectable = selectable; }
    /// The tooltip of a thumbnail, from its stadium and availability; none when not set.
    std::function<std::string(int stadium, int availability)> tooltipText;

protected:
    void initArtworkInstances() override;

private:
    std::array<std::shared_ptr<StadiumPreviewWithAvailability>, SLOTS> _slots;
    // One set per thumbnail, under the same index as in _slots, so the handlers of one slot can be
    // handled apart from those of the other eleven.
    std::array<platform::Listeners, SLOTS> _slotListeners;
    int _current = -1;
    bool _selectable = true;
};

// The pointers are null until they are assigned, so they must not be used on a freshly made tab
// before its artwork is bound.
class RandomMatchTab : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<toolkit::ui::Button> playButton, fastMatchButton, championshipButton, allStadiumsButton,
        buyStadiumsButton;
    std::shared_ptr<platform::TextField> titleField;
    std::shared_ptr<StadiumSelector> stadiumsSelector;
    std::shared_ptr<toolkit::ui::TextZone> descriptionTextZone, rulesTextZone;

protected:
    void initArtworkInstances() override;
};

class FriendlyMatchTab : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<toolkit::ui::Button> playButton, buyStadiumsButton;
    std::shared_ptr<platform::TextField> opponentLabel, opponentName, opponentExplain, explain;
    std::shared_ptr<StadiumSelector> stadiumSelector;
    std::shared_ptr<toolkit::ui::TextZone> descriptionTextZone, rulesTextZone;

protected:
    void initArtworkInstances() override;
};

/// Frames "random" and "friendly"; each tab button switches at once.
class MatchCreationTabs : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* RANDOM = "random";
    static constexpr const char* CHALLENGE = "friendly";
    // Refers to the live member, so the text changes with the next switch; copy it to remember the
    // former tab.
    const std::string& currentTab() const { return _current; }
    void setCurrentTab(const std::string& name);
    /// "random" or "friendly"; any other name is ignored.
    void displayTab(const std::string& name);
    std::shared_ptr<toolkit::ui::Button> randomTab, friendlyTab;
    std::shared_ptr<RandomMatchTab> randomContent;
    std::shared_ptr<FriendlyMatchTab> friendlyContent;

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    // Starts empty, which equals neither RANDOM nor CHALLENGE, so the first real name always
    // counts as a change.
    std::string _current;
    platform::Listeners _tabClicks;
};

class MatchCreation : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<MatchCreationTabs> tabs;
    std::shared_ptr<MyClubCard> clubCard;
    std::shared_ptr<toolkit::ui::Button> backButton;

protected:
    void initArtworkInstances() override;
};

/// The rules text of a stadium: its turns, periods and class orders.
class StadiumDescriptionTextBuilder {
public:
    // Keeps references to its three arguments, so they must outlive the builder.
    StadiumDescriptionTextBuilder(club::RulesConstants& rules,
                                  const network::RulesConstantsReceiver& received,
                                  const i18n::ITranslator& translator)
        : _rules(rules)
        , _received(received)
        , _translator(translator) {}
    platform::Markup buildDescription(int stadium) const;

private:
    // Not const, unlike the other two: buildDescription can change these rules although it is a
    // const method, because constness does not reach through a reference.
    club::RulesConstants& _rules;
    const network::RulesConstantsReceiver& _received;
    const i18n::ITranslator& _translator;
};

class MatchCreationView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_home:MatchCreationUI";
    static constexpr platform::EventType<toolkit::ui::IndexEvent> STADIUM_CLICKED{
        "com.zizivazadadir.brellum.client.matchmaking.view.MatchCreationView.STADIUM_CLICKED"};

    // The stadiums, the translator and the descriptions are kept by reference and must outlive the
    // view; the libraries, the registry and the configuration have no member here.
    MatchCreationView(const config::IStadiumsConfig& stadiums, const i18n::ITranslator& translator,
                      const StadiumDescriptionTextBuilder& descriptions,
                      const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry,
                      const config::IBrellumConfig& config);

    // The caller cannot replace the skin through this reference, but can change the widgets it
    // points to.
    const std::shared_ptr<MatchCreation>& skin() const { return _skin; }
    void updateStadiums(const premiumservice::PremiumContentModel& catalogue);
    void selectStadium(int stadium);
    // Dereferences the skin and its tabs unchecked, so both must exist before the first call.
    void displayTab(const std::string& name) { _skin->tabs->displayTab(name); }

private:
    platform::Markup describe(int stadium) const;
    const config::IStadiumsConfig& _stadiums;
    const i18n::ITranslator& _translator;
    const StadiumDescriptionTextBuilder& _descriptions;
    std::shared_ptr<MatchCreation> _skin;
    // Declared after _skin, and so destroyed before the view gives up its hold on the widgets.
    platform::Listeners _listeners;
};

class MatchCreationMediator : public shell::BrellumMediator {
public:
    static constexpr platform::EventType<platform::Event> REQUEST_RANDOM_MATCH{
        "com.zizivazadadir.brellum.client.matchmaking.view.MatchCreationMediator.REQUEST_RANDOM_MATCH"};
    MatchCreationMediator(MatchCreationView& view, const premiumservice::PremiumContentModel& catalogue,
                          const MatchCreationModel& model, platform::ModuleDispatcher& modules,
                          platform::ContextDispatcher& context);
    void onRegister() override;

private:
    // Receives the model as an argument because this class keeps no reference to it; the view and
    // the context are its only members.
    void creationModeChanged(const MatchCreationModel& model);
    MatchCreationView& _view;
    platform::ContextDispatcher& _context;
};

void registerMatchCreationClasses();

} // namespace brellum::client::matchmaking
