/*
 * Builds and drives the screen on which a player starts a random match or challenges another
 * player. The component classes look up their named children in the skin, the view fills them with
 * translated texts and stadiums, and the mediator links them to the module and context
 * dispatchers. A stadium click travels from the selector through the view and the mediator to the
 * context; the mark on the thumbnail follows the model's stadium, not the click itself.
 * registerMatchCreationClasses() has to run before a view is made, because the view needs its
 * symbol to come out as a MatchCreation.
 */
#include "client/matchmaking/match_creation_view.h"

#include "audio/interface_sounds.h"
#include "client/i18n/lang_constants.h"
#include "client/matchmaking/matchmaking_events.h"
#include "platform/art.h"
#include "platform/modules.h"
#include "protocol/schema.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui/layouts.h"

#include <stdexcept>

namespace brellum::client::matchmaking {

namespace L = i18n::LangConstants;
using namespace toolkit::ui;
using namespace platform::literals;

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.matchmaking.view.MatchCreationView");

/// The art's sample text goes: the screen writes the stadium's own.
std::shared_ptr<TextZone> emptied(std::shared_ptr<TextZone> zone) {
    zone->setContent(platform::Markup());
    return zone;
}
} // namespace

void StadiumSelector::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    // The suffix in the art is the slot index itself, from 0 to SLOTS - 1, so a renamed or missing
    // instance breaks the pairing.
    for (std::size_t i = 0; i < SLOTS; ++i)
        _slots[i] =
            getArtworkInstance<StadiumPreviewWithAvailability>("miniStadiumSprite_" + std::to_string(i));
}

// Takes a slot position, not a stadium number: position 0 holds the first entry of the last list
// given to setup(). Slots hidden past the end of that list are returned too; a position from SLOTS
// on throws.
StadiumPreviewWithAvailability& StadiumSelector::getStadium(std::size_t slot) const {
    if (slot >= SLOTS)
        throw std::out_of_range("Stadium index must be a number between 0 and " + std::to_string(SLOTS - 1) +
                                " !");
    return *_slots[slot];
}

// Binds the slots to the list in its order. With five entries, slots 0 to 4 show a stadium and the
// others are hidden and left without listeners. A list that is too long throws before any slot has
// been touched.
void StadiumSelector::setup(const StadiumList& list) {
    if (list.size() > SLOTS) throw std::invalid_argument("a stadium selector holds twelve stadiums at most");
    for (std::size_t i = 0; i < SLOTS; ++i) {
        auto& slot = *_slots[i];
        // Dropping the old listeners first keeps a repeated setup() from stacking handlers, which
        // would report one click several times, some of them holding the stadium number of the
        // former list.
        _slotListeners[i].clear();
        // A slot that is hidden below gets no roll-out listener, so a hover mark from before has
        // to be cleared here.
        slot.setHovered(false);
        if (i >= list.size()) {
            slot.visible = false;
            continue;
        }
        slot.visible = true;
        slot.buttonMode = true;
        // The slot as a whole becomes the target of the pointer events, not the pieces drawn
        // inside it.
        slot.setMouseChildren(false);
        slot.update(list[i].first, list[i].second.availability);
        const int stadium = list[i].first;
        _slotListeners[i] += slot.on(platform::MouseEvent::ROLL_OUT,
                                     [this, i](platform::Event&) { _slots[i]->setHovered(false); });
        _slotListeners[i] += slot.on(platform::MouseEvent::ROLL_OVER, [this, i, stadium](platform::Event&) {
            _slots[i]->setHovered(true);
            // Remembered before the event goes out, because the click handler reports _current and
            // not a number of its own.
            _current = stadium;
            IndexEvent over(STADIUM_ROLLED_OVER, stadium);
            dispatchEvent(over);
            // Without a tooltip function the roll-over has still been reported; just the tooltip
            // is left out. The availability is read from the slot at this moment, while the
            // stadium number is the one captured by setup().
            if (!tooltipText) return;
            ShowTooltipEvent tooltip(_slots[i],
                                     platform::escapeLines(tooltipText(stadium, _slots[i]->availability())));
            _slots[i]->dispatchEvent(tooltip);
        });
        _slotListeners[i] += slot.on(platform::MouseEvent::CLICK, [this, i](platform::Event&) {
            // When stadiums are not selectable, a click raises nothing and merely takes the
            // selected mark off the slot.
            if (!_selectable) {
                _slots[i]->setSelected(false);
                return;
            }
            IndexEvent clicked(STADIUM_CLICKED, _current);
            dispatchEvent(clicked);
        });
    }
}

// Marks the slot that shows this stadium and unmarks the others. Zero or a negative number means
// no choice: with -1 the second half of the test is false for each slot, so none stays marked,
// even if a slot's own number were -1.
void StadiumSelector::setSelectedStadium(int stadium) {
    for (auto& slot : _slots)
        slot->setSelected(slot->stadiumId() == stadium && stadium > 0);
    _current = stadium;
}

void RandomMatchTab::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    playButton = getArtworkInstance<Button>("playButtonSprite");
    fastMatchButton = getArtworkInstance<Button>("fastMatchButtonSprite");
    championshipButton = getArtworkInstance<Button>("championshipButtonSprite");
    allStadiumsButton = getArtworkInstance<Button>("allStadiumsButtonSprite");
    buyStadiumsButton = getArtworkInstance<Button>("buyStadiumsButtonSprite");
    titleField = getArtworkInstance<platform::TextField>("titleField");
    stadiumsSelector = getArtworkInstance<StadiumSelector>("stadiumSelectorSprite");
    // Converted once: if this method runs again, the zone and the text already in it are kept,
    // while the buttons and fields above are looked up anew.
    if (!descriptionTextZone) descriptionTextZone = emptied(textFieldToTextZone("descriptionField"));
    if (!rulesTextZone) rulesTextZone = emptied(textFieldToTextZone("rulesField"));
    // This tab shows the stadiums for reading: hovering fills its two text zones, but there is
    // nothing to choose.
    stadiumsSelector->setSelectableStadiums(false);
}

void FriendlyMatchTab::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    playButton = getArtworkInstance<Button>("playButtonSprite");
    buyStadiumsButton = getArtworkInstance<Button>("buyStadiumsButtonSprite");
    opponentLabel = getArtworkInstance<platform::TextField>("opponentLabelField");
    opponentName = getArtworkInstance<platform::TextField>("opponentNameField");
    opponentExplain = getArtworkInstance<platform::TextField>("opponentExplainField");
    explain = getArtworkInstance<platform::TextField>("explainField");
    stadiumSelector = getArtworkInstance<StadiumSelector>("stadiumSelectorSprite");
    // The same guard as on the random tab; here it protects the texts that selectStadium() has
    // written.
    if (!descriptionTextZone) descriptionTextZone = emptied(textFieldToTextZone("descriptionField"));
    if (!rulesTextZone) rulesTextZone = emptied(textFieldToTextZone("rulesField"));
}

void MatchCreationTabs::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    randomTab = getArtworkInstance<Button>("randomTabSprite");
    friendlyTab = getArtworkInstance<Button>("friendlyTabSprite");
    randomContent = getArtworkInstance<RandomMatchTab>("randomContent");
    friendlyContent = getArtworkInstance<FriendlyMatchTab>("friendlyContent");
}

void MatchCreationTabs::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // Gives the strip a defined state before the first click, so one content is hidden from the
    // start. The clicks below switch the tab at once, without waiting for an answer from the
    // model.
    setCurrentTab(RANDOM);
    _tabClicks +=
        randomTab->on(platform::MouseEvent::CLICK, [this](platform::Event&) { setCurrentTab(RANDOM); });
    _tabClicks +=
        friendlyTab->on(platform::MouseEvent::CLICK, [this](platform::Event&) { setCurrentTab(CHALLENGE); });
}

// The name doubles as the frame label of the clip, so RANDOM and CHALLENGE must both exist there.
// Contents and buttons are derived from the same name, which keeps them in step: one content
// visible, and its button selected.
void MatchCreationTabs::setCurrentTab(const std::string& name) {
    _current = name;
    gotoAndStop(name);
    randomContent->visible = name == RANDOM;
    friendlyContent->visible = name == CHALLENGE;
    randomTab->setSelected(name == RANDOM);
    friendlyTab->setSelected(name == CHALLENGE);
}

// An unknown name is ignored and the present tab stays; passed on to setCurrentTab(), it would
// hide both contents.
void MatchCreationTabs::displayTab(const std::string& name) {
    if (name == RANDOM || name == CHALLENGE) setCurrentTab(name);
}

void MatchCreation::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    tabs = getArtworkInstance<MatchCreationTabs>("tabsSprite");
    clubCard = getArtworkInstance<MyClubCard>("clubCardSprite");
    backButton = getArtworkInstance<Button>("backButtonSprite");
}

// Builds the duration and class order lines for one stadium. The latest received rules, if there
// are any, are applied at each call, so a text built later follows newer rules, while one already
// on the screen stays until it is built again.
platform::Markup StadiumDescriptionTextBuilder::buildDescription(int id) const {
    // The rules arrive on the lobby connection after the rules object was made.
    if (_received.latest) _rules.apply(*_received.latest);
    const auto stadium = static_cast<protocol::Stadium>(id);
    const int turns = _rules.getMaxTurnDuration(stadium);
    const int periods = _rules.getMaxPeriodNumber(stadium);
    // One period needs just the turn count. A stadium with 30 turns in 3 periods of 10 takes the
    // other text, with 30, 3 and 10 filled in in that order, so translations must keep to this
    // order of arguments.
    std::string text = periods == 1 ? _translator.getText(L::STADIUM_MATCH_DURATION_ONLY_ONE_PERIOD, turns)
                                    : _translator.getText(L::STADIUM_MATCH_DURATION, turns, periods,
                                                          _rules.getPeriodTurnDuration(stadium));
    auto markup = platform::fillMarkup(
        "<br/><br/>$1<br/>$2"_markup,
        {platform::MarkupValue(text),
         platform::MarkupValue(_translator.getText(L::STADIUM_MATCH_CLASSORDER_USES,
                                                   _rules.getClassOrderUseByMatch(stadium)))});
    return markup;
}

MatchCreationView::MatchCreationView(const config::IStadiumsConfig& stadiums,
                                     const i18n::ITranslator& translator,
                                     const StadiumDescriptionTextBuilder& descriptions,
                                     const platform::ArtLibraries& libraries,
                                     const assets::ArtLibRegistry& registry,
                                     const config::IBrellumConfig& config)
    : _stadiums(stadiums)
    , _translator(translator)
    , _descriptions(descriptions) {
    _skin = std::dynamic_pointer_cast<MatchCreation>(libraries.create(SYMBOL));
    // The cast gives null when the symbol is of another class, for instance because the art
    // classes were not registered. Throwing here names the symbol instead of failing at the first
    // use of the skin.
    if (!_skin) throw platform::ArtError(std::string(SYMBOL) + " is not a MatchCreation");
    addChild(_skin);
    _skin->clubCard->setBlason(HomeArt::blason(registry, config));
    auto& random = *_skin->tabs->randomContent;
    auto& friendly = *_skin->tabs->friendlyContent;
    // Neither the view nor the mediator listens to these five buttons, so they are hidden; showing
    // one again needs a handler as well.
    for (auto button : {random.allStadiumsButton, random.fastMatchButton, random.championshipButton,
                        random.buyStadiumsButton, friendly.buyStadiumsButton})
        button->visible = false;
    random.playButton->setComponentLabel(translator.getText(L::MATCHMAKING_PLAY_BUTTON));
    friendly.playButton->setComponentLabel(translator.getText(L::MATCHMAKING_PLAY_BUTTON));
    _skin->backButton->setComponentLabel(translator.getText(L::BACK_BUTTON));
    _skin->tabs->randomTab->setComponentLabel(translator.getText(L::MATCHMAKING_RANDOM_TAB));
    _skin->tabs->friendlyTab->setComponentLabel(translator.getText(L::MATCHMAKING_FRIENDLY_TAB));
    random.allStadiumsButton->setComponentLabel(translator.getText(L::MATCHMAKING_STADIUM_SELECT_ALL_BUTTON));
    random.titleField->setText(translator.getText(L::MATCHMAKING_STADIUMEXPLORATOR_TITLE));
    friendly.opponentLabel->setText(translator.getText(L::MATCHMAKING_OPPONENT_LABEL));
    friendly.explain->setText(translator.getText("match_creation_challenge_explanation"));
    friendly.opponentExplain->setText(translator.getText(L::MATCHMAKING_OPPONENT_EXPLAIN));
    random.descriptionTextZone->setContent({});
    random.rulesTextZone->setContent({});
    // What a thumbnail does on each tab, and what its availability badge (a tick, a padlock) means.
    const auto tooltip = [this](const char* key) {
        // The key is kept as a bare pointer until the hover, so it must outlive the view, as the
        // literals passed below do. The translation is made at that time and has two lines: the
        // sentence naming the stadium, then its availability.
        return [this, key](int stadium, int availability) {
            return _translator.getText(key, _translator.getEnumTranslation(L::STADIUM_NAME_ENUM, stadium)) +
                   "\n" + _translator.getEnumTranslation("stadium_availability_enum", availability);
        };
    };
    random.stadiumsSelector->tooltipText = tooltip("matchmaking_random_stadium_tooltip");
    friendly.stadiumSelector->tooltipText = tooltip("matchmaking_friendly_stadium_tooltip");

    const auto sound = [this](platform::Event&) {
        audio::InterfaceSoundEvent click("matchmaking_tabbutton_clicked");
        dispatchEvent(click);
    };
    _listeners += _skin->tabs->randomTab->on(platform::MouseEvent::CLICK, sound);
    _listeners += _skin->tabs->friendlyTab->on(platform::MouseEvent::CLICK, sound);
    // Rolling out clears no text, so the stadium hovered last stays readable in both zones.
    _listeners +=
        random.stadiumsSelector->on(StadiumSelector::STADIUM_ROLLED_OVER, [this](platform::Event& e) {
            const int stadium = e.as<IndexEvent>()->index;
            auto& tab = *_skin->tabs->randomContent;
            tab.descriptionTextZone->setContent(describe(stadium));
            tab.rulesTextZone->setContent(_descriptions.buildDescription(stadium));
        });
    // Raised again as the view's own event with the same number, so the mediator needs no
    // knowledge of the selector.
    _listeners += friendly.stadiumSelector->on(StadiumSelector::STADIUM_CLICKED, [this](platform::Event& e) {
        IndexEvent clicked(STADIUM_CLICKED, e.as<IndexEvent>()->index);
        dispatchEvent(clicked);
        audio::InterfaceSoundEvent click("matchmaking_stadiumselector_clicked");
        dispatchEvent(click);
    });
}

// Both texts are looked up by the stadium number, so a new stadium needs an entry in the name and
// in the description enumeration.
platform::Markup MatchCreationView::describe(int stadium) const {
    return platform::fillMarkup(
        R"(<span fontWeight="bold">$1</span><br/><br/>$2)"_markup,
        {platform::MarkupValue(_translator.getEnumTranslation(L::STADIUM_NAME_ENUM, stadium)),
         platform::MarkupValue(_translator.getEnumTranslation(L::STADIUM_DESCRIPTION_ENUM, stadium))});
}

// Gives both tabs the same list, in the order of the catalogue.
void MatchCreationView::updateStadiums(const premiumservice::PremiumContentModel& catalogue) {
    StadiumList list;
    for (const auto& [stadium, item] : catalogue.stadiumItems()) {
        // A catalogue entry without configured data is logged and skipped before it can take a
        // slot, so the stadiums after it move up.
        if (!_stadiums.getStadiumData(stadium)) {
            LOGGER.warn("No StadiumSpecificData found for stadium {}", stadium);
            continue;
        }
        // Stops at a full list, since setup() throws on a longer one; further stadiums of the
        // catalogue are not shown.
        if (list.size() == StadiumSelector::SLOTS) break;
        list.emplace_back(stadium, StadiumViewData{item.availability});
    }
    _skin->tabs->friendlyContent->stadiumSelector->setup(list);
    _skin->tabs->randomContent->stadiumsSelector->setup(list);
}

// Serves both to choose and to clear: a number above 0 marks the stadium and describes it, while 0
// or the model's -1 removes the mark and empties both zones. It touches the challenge tab alone,
// as the random tab follows the pointer.
void MatchCreationView::selectStadium(int stadium) {
    auto& tab = *_skin->tabs->friendlyContent;
    tab.stadiumSelector->setSelectedStadium(stadium);
    if (stadium > 0) {
        tab.descriptionTextZone->setContent(describe(stadium));
        tab.rulesTextZone->setContent(_descriptions.buildDescription(stadium));
    } else {
        tab.descriptionTextZone->setContent({});
        tab.rulesTextZone->setContent({});
    }
}

MatchCreationMediator::MatchCreationMediator(MatchCreationView& view,
                                             const premiumservice::PremiumContentModel& catalogue,
                                             const MatchCreationModel& model,
                                             platform::ModuleDispatcher& modules,
                                             platform::ContextDispatcher& context)
    : BrellumMediator(view, modules)
    , _view(view)
    , _context(context) {
    // The constructor catches up with the present state, because events raised before onRegister()
    // are not heard. The slots are filled first: selectStadium() compares against the stadium
    // numbers that setup() has put into them.
    _view.updateStadiums(catalogue);
    _view.selectStadium(model.selectedStadium());
    creationModeChanged(model);
}

// The TOURNAMENT mode matches neither test and leaves the tab as it is. Without a guest in the
// model, the name already in the opponent field is kept.
void MatchCreationMediator::creationModeChanged(const MatchCreationModel& model) {
    if (model.creationType() == MatchCreationType::RANDOM) _view.displayTab(MatchCreationTabs::RANDOM);
    if (model.creationType() == MatchCreationType::CHALLENGE) {
        _view.displayTab(MatchCreationTabs::CHALLENGE);
        if (model.guestNickname())
            _view.skin()->tabs->friendlyContent->opponentName->setText(*model.guestNickname());
    }
}

void MatchCreationMediator::onRegister() {
    BrellumMediator::onRegister();
    using premiumservice::PremiumContentEvent;
    // The new list replaces the content of the slots on both tabs, through the same path as in the
    // constructor.
    eventMap += modules().on(premiumservice::PremiumContentModel::ASSETS_UPDATED, [this](platform::Event& e) {
        if (auto* assets = e.as<PremiumContentEvent>()) _view.updateStadiums(assets->premiumContent);
    });
    eventMap += modules().on(MatchCreationModel::CREATION_MODE_CHANGED, [this](platform::Event& e) {
        if (auto* changed = e.as<MatchCreationEvent>()) creationModeChanged(changed->matchCreation);
    });
    eventMap += modules().on(MatchCreationModel::SELECTED_STADIUM_UPDATED, [this](platform::Event& e) {
        if (auto* changed = e.as<MatchCreationEvent>())
            _view.selectStadium(changed->matchCreation.selectedStadium());
    });
    // A fresh event with the same type and number goes to the context, which carries the choice
    // beyond this screen.
    eventMap += _view.on(MatchCreationView::STADIUM_CLICKED, [this](platform::Event& e) {
        IndexEvent again(MatchCreationView::STADIUM_CLICKED, e.as<IndexEvent>()->index);
        _context.dispatchEvent(again);
    });
    auto& tabs = *_view.skin()->tabs;
    // Read at the moment of the click, not at registration, so the name sent is the one then in
    // the field. The captured reference relies on the skin keeping its tabs while these listeners
    // live.
    const auto opponent = [&tabs] { return tabs.friendlyContent->opponentName->text(); };
    // The tab strip switches itself on the same click; this announces the mode to the modules,
    // together with the opponent's name. If CREATION_MODE_CHANGED follows for this tab,
    // displayTab() just sets the same state again.
    eventMap += tabs.friendlyTab->on(platform::MouseEvent::CLICK, [this, opponent](platform::Event&) {
        DisplayMatchCreationTypeEvent open(MatchCreationType::CHALLENGE, opponent());
        modules().dispatchEvent(open);
    });
    eventMap += tabs.randomTab->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
        DisplayMatchCreationTypeEvent open(MatchCreationType::RANDOM);
        modules().dispatchEvent(open);
    });
    eventMap += _view.skin()->backButton->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
        platform::DisplayViewEvent back(Views::WELCOME);
        _context.dispatchEvent(back);
        playSound("matchmaking_backbutton_clicked");
    });
    // The request carries no data, in contrast to the challenge below, which needs an opponent.
    eventMap += tabs.randomContent->playButton->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
        platform::Event request(REQUEST_RANDOM_MATCH);
        _context.dispatchEvent(request);
        playSound("matchmaking_playbutton_clicked");
    });
    eventMap +=
        tabs.friendlyContent->playButton->on(platform::MouseEvent::CLICK, [this, opponent](platform::Event&) {
            // Sends the opponent's name as it stands in the field, an empty one included. The
            // stadium is not part of the event; the chosen one is held by MatchCreationModel.
            CreateChallengeEvent challenge(opponent());
            _context.dispatchEvent(challenge);
            playSound("matchmaking_playbutton_clicked");
        });
}

// Ties class names used by the art to the types that look up their children. The strings must
// match the art exactly, and a new container class of this screen needs its own entry here.
void registerMatchCreationClasses() {
    using platform::registerArtClass;
    registerArtClass("StadiumSelector", [] { return std::make_shared<StadiumSelector>(); });
    registerArtClass("RandomMatchTab", [] { return std::make_shared<RandomMatchTab>(); });
    registerArtClass("FriendlyMatchTab", [] { return std::make_shared<FriendlyMatchTab>(); });
    registerArtClass("MatchCreationTabs", [] { return std::make_shared<MatchCreationTabs>(); });
    registerArtClass("MatchCreation", [] { return std::make_shared<MatchCreation>(); });
}

} // namespace brellum::client::matchmaking
