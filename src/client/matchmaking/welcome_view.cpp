/*
 * Builds the lobby's home screen from library artwork and keeps it in step with the player's club,
 * ranking and credits. WelcomeView creates the panel, labels it and pushes model values into the
 * card, the character lines and the counters. WelcomeMediator fills the view once in its
 * constructor, then in onRegister subscribes to later changes and turns button clicks into events
 * on the module or context dispatcher. The components find their children by instance name in
 * initArtworkInstances, and their other methods use those pointers untested, so it has to run
 * first. The sigil and the cubes go in before the club's data, because the updates skip one that
 * is absent.
 */
#include "audio/interface_sounds.h"
#include "client/i18n/lang_constants.h"
#include "client/matchmaking/match_creation_model.h"
#include "client/matchmaking/matchmaking_events.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/premiumservice/sessions.h"
#include "client/shell/screens.h"
#include "platform/art.h"
#include "platform/modules.h"

#include <cmath>

namespace brellum::client::matchmaking {

namespace L = i18n::LangConstants;
using audio::InterfaceSoundEvents;
using namespace toolkit::ui;

// The cast gives null when the symbol is not a Blason. MyClubCard accepts that: setBlason then
// adds nothing and fill leaves the sigil out.
std::shared_ptr<premiumservice::Blason> HomeArt::blason(const assets::ArtLibRegistry& registry,
                                                        const config::IBrellumConfig& config) {
    return std::dynamic_pointer_cast<premiumservice::Blason>(
        registry.instanciate(sigils(config), "BlasonUI"));
}

// Null when the symbol is not a ClassCube; BrellumerLine tests for it in setCube and update, so
// such a line still shows its name and buttons.
std::shared_ptr<premiumservice::ClassCube> HomeArt::cube(const assets::ArtLibRegistry& registry,
                                                         const config::IBrellumConfig& config) {
    return std::dynamic_pointer_cast<premiumservice::ClassCube>(
        registry.instanciate(cubes(config), "BrellumerCubeSprite"));
}

// Frames 1 to SUBLEAGUE_FRAME_OFFSET carry the league of the same number. A league outside that
// range, such as 0, goes to the last frame.
void LeagueCube::setLeague(int league) {
    gotoAndStop(league >= 1 && league <= SUBLEAGUE_FRAME_OFFSET ? league : totalFrames());
}

void LeagueCube::setSubleague(int subleague) {
    // Seven subleagues share a frame: 1 to 7 give the first frame after the offset, 8 to 14 the
    // second. Dividing by 7.0 matters, since integer division would round down before ceil and
    // leave 1 to 6 on the offset itself. Negative values count as 0 and stay on the offset frame.
    const int frame = SUBLEAGUE_FRAME_OFFSET + static_cast<int>(std::ceil(std::max(subleague, 0) / 7.0));
    // Stops one frame short of the end, because setLeague uses the last frame for a league out of
    // range.
    gotoAndStop(std::min(frame, totalFrames() - 1));
}

// The strings are instance names in the artwork, so renaming a child there means renaming it here.
// setBlason relies on _blasonHolder and fill on _leagueIcon.
void MyClubCard::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _blasonHolder = getArtworkInstance<platform::DisplayObjectContainer>("blasonSprite");
    _teamName = getArtworkInstance<platform::TextField>("teamNameField");
    _ladderPosition = getArtworkInstance<platform::TextField>("ladderPositionField");
    _stats = getArtworkInstance<platform::TextField>("statsField");
    _totalScore = getArtworkInstance<platform::TextField>("totalScoreField");
    _leagueIcon = getArtworkInstance<LeagueCube>("leagueIconSprite");
}

// Replaces the sigil. The old one is taken off its parent before the pointer is overwritten;
// otherwise the holder would keep it and show both. Passing null just removes the current one.
void MyClubCard::setBlason(std::shared_ptr<premiumservice::Blason> blason) {
    if (_blason && _blason->parent()) _blason->parent()->removeChild(*_blason);
    _blason = std::move(blason);
    if (_blason) _blasonHolder->addChild(_blason);
}

// Expects a club that has ranking information, which is dereferenced untested. The league icon's
// frame is set here but not its visibility: WelcomeView::updateRanking and
// ClubCardMediator::onRegister each decide that by their own rule.
void MyClubCard::fill(const club::ClubInformation& club, const i18n::ITranslator& translator) {
    setTeamName(club.name());
    if (_blason) {
        _blason->update(club.sigilCharge(), club.sigilBackground());
        using toolkit::Color3;
        // Each colour is optional in the club and falls back to black by itself, so a club with
        // only a main colour keeps it and gets black for the other two.
        _blason->updateColors(club.mainColor().value_or(Color3::BLACK),
                              club.alternateColor().value_or(Color3::BLACK),
                              club.sigilColor().value_or(Color3::BLACK));
    }
    const auto& ranking = *club.rankingInformation();
    setLadderPosition(ranking.getLocalizedFullRankInfos(translator));
    setStats(ranking.getLocalizedVNDString(translator));
    setTotalScore("");
    _leagueIcon->setLeague(ranking.league());
}

void CreditsIndicator::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _value = getArtworkInstance<platform::TextField>("valueField");
}

// Plain decimal digits without grouping: 1200 reads "1200".
void CreditsIndicator::setValue(std::uint32_t value) {
    _value->setText(std::to_string(value));
}

void BrellumerLine::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _cubeHolder = getArtworkInstance<platform::DisplayObjectContainer>("classCubeSprite");
    _name = getArtworkInstance<platform::TextField>("nameField");
    _appearance = getArtworkInstance<Button>("appearanceCustomisationButtonSprite");
    _attributes = getArtworkInstance<Button>("attributesCustomisationButtonSprite");
    _bcg = getArtworkInstance<ColorableZone>("bcgSprite");
}

// Swaps the cube as MyClubCard::setBlason swaps the sigil. Call it before update, which hands the
// skin only to a cube already in place: one set afterwards keeps its own look until the next
// update.
void BrellumerLine::setCube(std::shared_ptr<premiumservice::ClassCube> cube) {
    if (_cube && _cube->parent()) _cube->parent()->removeChild(*_cube);
    _cube = std::move(cube);
    if (_cube) _cubeHolder->addChild(_cube);
}

// Storing the id is also what brings the line's buttons to life: the click handlers in
// WelcomeMediator::onRegister do nothing on a line without one.
void BrellumerLine::update(club::BrellumerId id, const std::string& name, int skinId, int classSkinId) {
    _id = id;
    _name->setText(name);
    if (_cube) _cube->updateSkin(skinId, classSkinId);
}

void BrellumersList::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    // Lines are named from zero: line0Sprite, line1Sprite and so on up to LINE_COUNT - 1.
    for (std::size_t i = 0; i < LINE_COUNT; ++i)
        _lines[i] = getArtworkInstance<BrellumerLine>("line" + std::to_string(i) + "Sprite");
}

void PremiumServicesList::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _predef = getArtworkInstance<platform::DisplayObjectContainer>("predefClubPanelSprite");
    _custo = getArtworkInstance<platform::DisplayObjectContainer>("custoClubPanelSprite");
    // Both panels hold children of the same names, so one routine binds either. The lookup name
    // joins panel and child with a dot, as in "custoClubPanelSprite.newTeamButtonSprite".
    auto bind = [this](Panel& p, const std::string& panel) {
        p.title = getArtworkInstance<platform::TextField>(panel + ".boxTitleField");
        p.createTeam = getArtworkInstance<CreditsIndicator>(panel + ".createTeamCreditsIndicatorSprite");
        p.teamLook = getArtworkInstance<CreditsIndicator>(panel + ".modifyTeamLookCreditsIndicatorSprite");
        p.teamComposition =
            getArtworkInstance<CreditsIndicator>(panel + ".modifyTeamCompositionCreditsIndicatorSprite");
        p.brellumer = getArtworkInstance<CreditsIndicator>(panel + ".modifyBrellumerCreditsIndicatorSprite");
        p.editTeam = getArtworkInstance<Button>(panel + ".editTeamButtonSprite");
        p.newTeam = getArtworkInstance<Button>(panel + ".newTeamButtonSprite");
    };
    bind(_predefParts, "predefClubPanelSprite");
    bind(_custoParts, "custoClubPanelSprite");
    // The character list is taken from this panel alone, so lines filled while the other panel is
    // showing stay out of sight until setState changes over.
    _brellumers = getArtworkInstance<BrellumersList>("custoClubPanelSprite.brellumersListSprite");
    _explain = getArtworkInstance<platform::TextField>("predefClubPanelSprite.explainField");
    _modifyBrellumerLabel = getArtworkInstance<Button>("predefClubPanelSprite.modifyBrellumerLabelSprite");
    _modifyTeamCompositionLabel =
        getArtworkInstance<Button>("predefClubPanelSprite.modifyTeamCompositionLabelSprite");
}

void PremiumServicesList::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // These two are buttons by type but serve here without a click: they are disabled and their
    // text is emptied.
    for (const auto& label : disabledLabels()) {
        label->setCompEnabled(false);
        label->setComponentLabel("");
    }
    // Neither panel is seen until setState picks one.
    _predef->visible = false;
    _custo->visible = false;
    // Buttons of both panels lead to the same two callbacks. Each callback is tested when the
    // click comes, not here, so it may be set after construction or left empty.
    eachPanel([this](Panel& p) {
        _clicks += p.editTeam->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
            if (_editTeam) _editTeam();
        });
        _clicks += p.newTeam->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
            if (_newTeam) _newTeam();
        });
    });
}

// The order is a contract: edit then new of the first panel, edit then new of the second.
// WelcomeMediator::onRegister takes indexes 0 and 2 for the club's look and 1 and 3 for a new
// team, so a reordering would change what the buttons ask for.
std::vector<std::shared_ptr<Button>> PremiumServicesList::teamButtons() const {
    return {_predefParts.editTeam, _predefParts.newTeam, _custoParts.editTeam, _custoParts.newTeam};
}

std::vector<std::shared_ptr<Button>> PremiumServicesList::disabledLabels() const {
    return {_modifyBrellumerLabel, _modifyTeamCompositionLabel};
}

void PremiumServicesList::setBoxTitle(const std::string& title) {
    eachPanel([&](Panel& p) { p.title->setText(title); });
}

namespace {
void setCounter(CreditsIndicator& counter, std::uint32_t count, const std::string& tooltip) {
    counter.setValue(count);
    counter.setTooltip(tooltip);
}
} // namespace

// The four credit setters write to both panels, shown or hidden, so a later setState has no
// counter to refill.
void PremiumServicesList::setTeamCreationCredits(std::uint32_t count, const std::string& tooltip) {
    eachPanel([&](Panel& p) { setCounter(*p.createTeam, count, tooltip); });
}
void PremiumServicesList::setTeamLookCutomisationCredits(std::uint32_t count, const std::string& tooltip) {
    eachPanel([&](Panel& p) { setCounter(*p.teamLook, count, tooltip); });
}
void PremiumServicesList::setTeamCompositionCredits(std::uint32_t count, const std::string& tooltip) {
    eachPanel([&](Panel& p) { setCounter(*p.teamComposition, count, tooltip); });
}
void PremiumServicesList::setBrellumerCustomisationCredits(std::uint32_t count, const std::string& tooltip) {
    eachPanel([&](Panel& p) { setCounter(*p.brellumer, count, tooltip); });
}

void PremiumServicesList::setEditTeamButtonLabel(const std::string& label, const std::string& tooltip) {
    eachPanel([&](Panel& p) {
        p.editTeam->setComponentLabel(label);
        p.editTeam->setTooltip(tooltip);
    });
}

void PremiumServicesList::setCreateTeamButtonLabel(const std::string& label, const std::string& tooltip) {
    eachPanel([&](Panel& p) {
        p.newTeam->setComponentLabel(label);
        p.newTeam->setTooltip(tooltip);
    });
}

// Covers the four club buttons only. The two buttons on each character line are switched
// separately, in WelcomeView's constructor, from the same setting.
void PremiumServicesList::setPremiumServiceEnabled(bool enabled) {
    for (const auto& button : teamButtons())
        button->visible = enabled;
}

// Shows the panel whose constant equals the state and hides the other; a string equal to neither
// hides both. Repeating the current state returns early and leaves the visibility as it stands.
void PremiumServicesList::setState(const std::string& state) {
    if (_state == state) return;
    _state = state;
    _predef->visible = state == PREDEF_CLUB;
    _custo->visible = state == CUSTO_CLUB;
}

void WelcomePanel::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _clubCard = getArtworkInstance<MyClubCard>("clubCardSprite");
    _illustrationHolder = getArtworkInstance<platform::DisplayObjectContainer>("illustrationHolder");
    _play = getArtworkInstance<Button>("playButtonSprite");
    _tournament = getArtworkInstance<Button>("tournamentButtonInstance");
    _tuto = getArtworkInstance<Button>("standardTutoButtonSprite");
    _advancedTuto = getArtworkInstance<Button>("advancedTutoButtonSprite");
    _ladder = getArtworkInstance<Button>("ladderButtonSprite");
    _facebook = getArtworkInstance<Button>("facebookButtonSprite");
    _premium = getArtworkInstance<PremiumServicesList>("premiumServicesListSprite");
}

WelcomeView::WelcomeView(const illustrations::IllustrationViewFactory& illustrations,
                         const config::IBrellumConfig& config, const i18n::ITranslator& translator,
                         const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry)
    : _config(config)
    , _translator(translator) {
    _panel = std::dynamic_pointer_cast<WelcomePanel>(libraries.create(SYMBOL));
    // Every later step goes through _panel, so a symbol of another type ends the construction
    // here, before anything is added to the view.
    if (!_panel) throw platform::ArtError(std::string(SYMBOL) + " is not a WelcomePanel");
    addChild(_panel);
    // Only fetched here. updateClub puts it on the panel once it has been given the characters to
    // draw.
    _illustration = illustrations.getClubIllustration(false);
    // Has to precede the first updateClub, since MyClubCard::fill draws the charge and colours
    // only on a sigil that is already there.
    _panel->clubCard()->setBlason(HomeArt::blason(registry, config));

    auto& p = *_panel;
    p.playButton()->setComponentLabel(translator.getText("matchmaking_welcome_play_button"));
    p.ladderButton()->setComponentLabel(translator.getText(L::MATCHMAKING_LADDER_BUTTON));
    p.standardTutoButton()->setComponentLabel(translator.getText(L::LOGIN_TUTO_BUTTON));
    p.advancedTutoButton()->setComponentLabel(translator.getText(L::LOGIN_ADVANCEDTUTO_BUTTON));
    p.tournamentButton()->setComponentLabel(translator.getText(L::MATCHMAKING_TOURNAMENT_BUTTON));
    p.facebookButton()->setComponentLabel(translator.getText("facebook_connection_button"));
    p.advancedTutoButton()->visible = false;
    // Starts as disconnected; WelcomeMediator's constructor then passes the status the model
    // reports.
    setFacebookConnected(false);

    // The number picks the tooltip: 1 for a new team, 2 for the club's look, 3 for a character's
    // attributes, 4 for its appearance.
    const auto details = [&](int type) {
        return translator.getEnumTranslation("welcomepanel_premiumservice_customisation_details_enum", type);
    };
    auto& premium = *p.premiumServicesList();
    premium.setEditTeamButtonLabel(translator.getText("modify_team_button"), details(2));
    premium.setCreateTeamButtonLabel(translator.getText("new_team_button"), details(1));
    premium.setExplain(translator.getText("welcome_first_customisation_explanation"));
    premium.setPremiumServiceEnabled(config.premiumServiceEnabled);
    for (std::size_t i = 0; i < BrellumersList::LINE_COUNT; ++i) {
        auto& line = *premium.brellumersList()->getLine(i);
        // One request per line, as each line attaches its cube to its own holder. It comes ahead
        // of updateClub so that the first update already finds a cube to dress.
        line.setCube(HomeArt::cube(registry, config));
        line.appearanceCustomisationButton()->setTooltip(details(4));
        line.attributesCustomisationButton()->setTooltip(details(3));
        line.appearanceCustomisationButton()->visible = config.premiumServiceEnabled;
        line.attributesCustomisationButton()->visible = config.premiumServiceEnabled;
    }
}

// Redraws all that depends on the club: the card, the picture, the character lines and the choice
// of panel. The club must have ranking information.
void WelcomeView::updateClub(const club::ClubInformation& club, const club::ClubRoster& characters,
                             bool isPredefinedClub) {
    auto& card = *_panel->clubCard();
    card.fill(club, _translator);
    // Writes the ranking fields again after fill and adds what fill leaves out, hiding the league
    // icon of an unranked club.
    updateRanking(*club.rankingInformation());

    // The panel has ten lines and the picture ten figures: a longer club shows its first ten.
    std::vector<const club::IBrellumerModel*> shown;
    for (const auto& b : characters.all()) {
        if (shown.size() == BrellumersList::LINE_COUNT) break;
        // Borrowed pointers: the roster keeps ownership, and this list lasts no longer than the
        // call.
        shown.push_back(b.get());
    }
    _illustration->update(shown);
    // True on the first update only; afterwards the picture already has a parent and is redrawn
    // where it is.
    if (!_illustration->parent()) _panel->illustrationHolder()->addChild(_illustration);
    // The scale is assigned to the holder, not multiplied, so repeated updates stay at 85 percent
    // instead of shrinking the picture further.
    _panel->illustrationHolder()->scaleX = _panel->illustrationHolder()->scaleY = 0.85;

    auto& premium = *_panel->premiumServicesList();
    premium.setBoxTitle(_translator.getText(L::MATCHMAKING_WELCOME_BRELLUMER_LIST_LABEL));
    for (std::size_t i = 0; i < shown.size(); ++i)
        premium.brellumersList()->getLine(i)->update(
            shown[i]->id(), shown[i]->name(), shown[i]->skinId(),
            club::computeSkinId(shown[i]->brellumerClass(), shown[i]->gender(), 0));
    premium.setState(isPredefinedClub ? PremiumServicesList::PREDEF_CLUB : PremiumServicesList::CUSTO_CLUB);
}

// Runs as part of updateClub and alone on a RANKING_UPDATED event, when the name, sigil and
// character lines have no need to be redrawn.
void WelcomeView::updateRanking(const club::RankingInformation& ranking) {
    auto& card = *_panel->clubCard();
    card.setLadderPosition(ranking.getLocalizedFullRankInfos(_translator));
    card.setStats(ranking.getLocalizedVNDString(_translator));
    card.setTotalScore("");
    card.leagueIcon()->setLeague(ranking.league());
    // setLeague settles on some frame whatever the league, so an unranked club needs the icon
    // hidden, not just a different frame.
    card.leagueIcon()->visible = ranking.isRanked();
}

// Reads the four counts afresh from the catalogue at each call, so one changed count refreshes
// every counter and its tooltip together.
void WelcomeView::updateCredits(const premiumservice::PremiumContentModel& catalogue) {
    using T = premiumservice::CustomisationType;
    auto& premium = *_panel->premiumServicesList();
    const auto tooltip = [&](T type) {
        const int t = static_cast<int>(type);
        const int count = catalogue.getCustomisationCredits(t);
        // The language takes part in the choice because the rule differs between them: a count of
        // 0 is singular in French but plural in English.
        return _translator.getText(
            i18n::takesSingular(_translator.language(), count) ? L::PREMIUMSERVICE_CREDIT_COUNT_TOOLTIP_ONE
                                                               : L::PREMIUMSERVICE_CREDIT_COUNT_TOOLTIP,
            count, _translator.getEnumTranslation("welcomepanel_premiumservice_customisation_enum", t));
    };
    const auto credits = [&](T type) { return catalogue.getCustomisationCredits(static_cast<int>(type)); };
    premium.setTeamCreationCredits(credits(T::FULL_TEAM), tooltip(T::FULL_TEAM));
    premium.setTeamLookCutomisationCredits(credits(T::CLUB_APPEARANCE), tooltip(T::CLUB_APPEARANCE));
    // The composition counter shows BRELLUMER_ATTRIBUTES credits, the type that a character line's
    // replacement button asks for in WelcomeMediator::onRegister.
    premium.setTeamCompositionCredits(credits(T::BRELLUMER_ATTRIBUTES), tooltip(T::BRELLUMER_ATTRIBUTES));
    premium.setBrellumerCustomisationCredits(credits(T::BRELLUMER_APPEARANCE),
                                             tooltip(T::BRELLUMER_APPEARANCE));
}

// The button invites the player to connect, so it shows only while the feature is enabled and the
// player is not connected. The status is recorded first, even when the feature is off and the
// button stays hidden.
void WelcomeView::setFacebookConnected(bool connected) {
    _facebookConnected = connected;
    auto& button = *_panel->facebookButton();
    if (!_config.facebookEnabled || connected) {
        button.visible = false;
        return;
    }
    button.visible = true;
    button.setComponentLabel(_translator.getText("facebook_connection_button"));
    button.setTooltip(_translator.getText("facebook_connection_button_tooltip") + "\n" +
                      _translator.getText("facebook_screenshot_button_tooltip"));
}

// Brings the view up to date before any subscription exists. The club model, catalogue and
// Facebook model are read here and not kept, so later changes reach the view only through the
// events handled in onRegister. The club must already be loaded, as its information is
// dereferenced at once.
WelcomeMediator::WelcomeMediator(WelcomeView& view, const club::ClubModel& clubs,
                                 const premiumservice::PremiumContentModel& catalogue,
                                 platform::ModuleDispatcher& modules, platform::ContextDispatcher& context,
                                 const facebook::IFacebookModel& facebook)
    : BrellumMediator(view, modules)
    , _view(view)
    , _context(context) {
    _view.updateClub(*clubs.clubInformation(), clubs.brellumers(), clubs.isPredefinedClub());
    _view.updateRanking(*clubs.clubInformation()->rankingInformation());
    _view.updateCredits(catalogue);
    _view.setFacebookConnected(facebook.connected());
}

void WelcomeMediator::onRegister() {
    BrellumMediator::onRegister();
    using premiumservice::PremiumContentEvent;
    eventMap += modules().on(premiumservice::PremiumContentModel::CUSTOMISATION_CREDITS_UPDATED,
                             [this](platform::Event& e) {
                                 // as gives null for an event of another class, which is then
                                 // ignored rather than misread.
                                 if (auto* credits = e.as<PremiumContentEvent>())
                                     _view.updateCredits(credits->premiumContent);
                             });
    eventMap += modules().on(RankingUpdatedEvent::RANKING_UPDATED, [this](platform::Event& e) {
        if (auto* ranking = e.as<RankingUpdatedEvent>()) _view.updateRanking(*ranking->rankingInformation);
    });
    auto& p = *_view.panel();
    auto click = [this](const std::shared_ptr<Button>& button, std::string sound,
                        std::function<void()> then) {
        // The handler copies the sound and the action, because the parameters of this helper are
        // gone by the time the button is pressed.
        eventMap += button->on(platform::MouseEvent::CLICK, [this, sound, then](platform::Event&) {
            playSound(sound);
            then();
        });
    };
    click(p.playButton(), "welcomepanel_playbutton_clicked", [this] {
        DisplayMatchCreationTypeEvent open(MatchCreationType::RANDOM);
        modules().dispatchEvent(open);
    });
    click(p.standardTutoButton(), "login_tutobutton_clicked", [this] {
        platform::DisplayViewEvent tutorial(shell::BrellumViews::TUTORIAL);
        modules().dispatchEvent(tutorial);
    });
    click(p.tournamentButton(), "login_tutobutton_clicked", [this] {
        DisplayMatchCreationTypeEvent open(MatchCreationType::TOURNAMENT);
        modules().dispatchEvent(open);
    });
    click(p.ladderButton(), "login_tutobutton_clicked", [this] {
        DisplayLadderRequestEvent ladder;
        modules().dispatchEvent(ladder);
    });
    click(p.facebookButton(), "welcomepanel_facebookbutton_clicked", [this] {
        facebook::FacebookConnectEvent connect(facebook::FacebookConnectEvent::CONNECT);
        modules().dispatchEvent(connect);
    });
    // Both panels' club buttons ask for the club's look, their Recruit buttons for a new team, and
    // each character's line for its look or its replacement.
    using premiumservice::CustomisationType;
    // Customisation requests leave on the context dispatcher, unlike the buttons above, which use
    // the module dispatcher; a listener has to be registered on the right one. An empty id means
    // the request concerns the whole club, not one character.
    const auto ask = [this](CustomisationType type, std::optional<club::BrellumerId> brellumer) {
        premiumservice::CustomisationSessionRequestEvent request(WelcomeView::CUSTOMISATION_CLICKED,
                                                                 static_cast<int>(type), brellumer);
        _context.dispatchEvent(request);
    };
    const auto teams = p.premiumServicesList()->teamButtons();
    for (const auto& button : {teams[0], teams[2]})
        click(button, InterfaceSoundEvents::WELCOMEPANEL_CUSTOMIZETEAMBUTTON_CLICKED,
              [ask] { ask(CustomisationType::CLUB_APPEARANCE, std::nullopt); });
    for (const auto& button : {teams[1], teams[3]})
        click(button, InterfaceSoundEvents::WELCOMEPANEL_CREATENEWTEAMBUTTON_CLICKED,
              [ask] { ask(CustomisationType::FULL_TEAM, std::nullopt); });
    for (std::size_t i = 0; i < BrellumersList::LINE_COUNT; ++i) {
        auto line = p.premiumServicesList()->brellumersList()->getLine(i);
        // Held weakly because the line owns the buttons these handlers are attached to: a shared
        // pointer inside a handler could close a cycle and keep line and button alive for good.
        const std::weak_ptr<BrellumerLine> weak = line;
        // The line's character when clicked: a line without one neither sounds nor asks.
        const auto lineButton = [this, ask, weak](const std::shared_ptr<Button>& button, const char* sound,
                                                  CustomisationType type) {
            eventMap +=
                button->on(platform::MouseEvent::CLICK, [this, ask, weak, sound, type](platform::Event&) {
                    const auto l = weak.lock();
                    if (!l || !l->id()) return;
                    playSound(sound);
                    ask(type, *l->id());
                });
        };
        lineButton(line->appearanceCustomisationButton(),
                   InterfaceSoundEvents::WELCOMEPANEL_CUSTOMIZEBRELLUMERBUTTON_CLICKED,
                   CustomisationType::BRELLUMER_APPEARANCE);
        lineButton(line->attributesCustomisationButton(),
                   InterfaceSoundEvents::WELCOMEPANEL_REPLACEBRELLUMERBUTTON_CLICKED,
                   CustomisationType::BRELLUMER_ATTRIBUTES);
    }
    using facebook::FacebookStatusChangeEvent;
    // The event type alone tells which way the status went, so the event itself is not read.
    eventMap += modules().on(FacebookStatusChangeEvent::CONNECTED,
                             [this](platform::Event&) { _view.setFacebookConnected(true); });
    eventMap += modules().on(FacebookStatusChangeEvent::DISCONNECTED,
                             [this](platform::Event&) { _view.setFacebookConnected(false); });
}

// Fills the card once and subscribes to nothing here. The icon is shown even for an unranked club,
// where WelcomeView::updateRanking would hide it.
void ClubCardMediator::onRegister() {
    _card.fill(*_clubs.clubInformation(), _translator);
    _card.leagueIcon()->visible = true;
}

} // namespace brellum::client::matchmaking
