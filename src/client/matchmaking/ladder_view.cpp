/*
 * Draws the ladder screen from the model and turns its clicks, typed text and list picks into
 * context events. The mediator pulls the state from the model on registration and again on each
 * UPDATED event, rebuilding the two selectors' lists before the view fills the lines and marks the
 * current league. Nothing here changes the model: a page move, a nickname or a league pick leaves
 * as an event, and the screen follows when the model announces its new state. The skins' children
 * are bound by name, and registerLadderClasses supplies the types that those bindings and casts
 * expect.
 */
#include "client/matchmaking/ladder_view.h"

#include "audio/interface_sounds.h"
#include "client/club/converters.h"
#include "client/i18n/lang_constants.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/modules.h"

#include <cctype>
#include <stdexcept>

namespace brellum::client::matchmaking {

namespace L = i18n::LangConstants;
using namespace toolkit::ui;
using platform::Event;
using platform::MouseEvent;

void LadderTabs::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _general = getArtworkInstance<platform::DisplayObject>("generalTabSprite");
    _tournament = getArtworkInstance<platform::DisplayObject>("tournamentTabSprite");
    _guild = getArtworkInstance<platform::DisplayObject>("guildTabSprite");
}

// Puts the remembered flags back on the instances bound last; a frame change brings new children
// that know nothing of them.
void LadderTabs::applyVisibility() {
    _general->visible = _generalVisible;
    _tournament->visible = _tournamentVisible;
    _guild->visible = _guildVisible;
}

// Kept in a field as well as on the sprite, so that the setting survives setActiveTab replacing
// the children.
void LadderTabs::setGeneralTabVisibility(bool visible) {
    _generalVisible = visible;
    _general->visible = visible;
}

void LadderTabs::setTournamentTabVisibility(bool visible) {
    _tournamentVisible = visible;
    _tournament->visible = visible;
}

void LadderTabs::setGuildTabVisibility(bool visible) {
    _guildVisible = visible;
    _guild->visible = visible;
}

// Waits for the frame because the new children cannot be bound until the label is reached. Another
// call before then changes _active and replaces the wait, so the handler serves the latest label.
void LadderTabs::setActiveTab(const std::string& label) {
    _active = label;
    gotoAndStop(label);
    // The frame's children are new instances: bind them and show them as asked once it is drawn.
    _waitFrame = on(platform::DisplayEvent::ENTER_FRAME, [this](Event&) {
        if (currentLabel() != _active) return;
        _waitFrame.reset();
        initArtworkInstances();
        applyVisibility();
    });
}

void LadderLine::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _orderNumber = getArtworkInstance<platform::TextField>("orderNumberField");
    _blasonHolder = getArtworkInstance<platform::DisplayObjectContainer>("blasonSprite");
    _accountName = getArtworkInstance<platform::TextField>("accountNameField");
    _grade = getArtworkInstance<platform::TextField>("gradeField");
    _teamName = getArtworkInstance<platform::TextField>("teamNameField");
    _stats = getArtworkInstance<platform::TextField>("statsField");
    _totalScore = getArtworkInstance<platform::TextField>("totalScoreField");
    _background = getArtworkInstance<ColorableZone>("backgroundSprite.colorableShape");
    for (const auto& f : {_orderNumber, _accountName, _grade, _teamName, _stats, _totalScore})
        f->setText("");
}

// Looks a text field up by its name. A name not listed, "grade" included, ends at _grade, so a new
// field needs its own line here.
const std::shared_ptr<platform::TextField>& LadderLine::field(const std::string& name) const {
    if (name == "orderNumber") return _orderNumber;
    if (name == "accountName") return _accountName;
    if (name == "teamName") return _teamName;
    if (name == "stats") return _stats;
    if (name == "totalScore") return _totalScore;
    return _grade;
}

// Swaps the blason shown in the line. The old one leaves its parent first, so two never lie over
// each other; null just removes it.
void LadderLine::setBlason(std::shared_ptr<premiumservice::Blason> blason) {
    if (_blason && _blason->parent()) _blason->parent()->removeChild(*_blason);
    _blason = std::move(blason);
    if (_blason) _blasonHolder->addChild(_blason);
}

void LeagueLine::initArtworkInstances() {
    BaseComponentItem::initArtworkInstances();
    _icon = getArtworkInstance<LeagueCube>("iconSprite");
}

void LeagueSelector::initArtworkInstances() {
    ItemSelector::initArtworkInstances();
    _icon = getArtworkInstance<LeagueCube>("iconSprite");
}

void LeagueSelector::onConstruct() {
    ItemSelector::onConstruct();
    // The face takes the picked line's cube; the label follows through the selector itself.
    _picked = list()->on(ItemSelectorList::ITEM_SELECTED, [this](Event& e) {
        const auto* selected = e.as<ItemSelectedEvent>();
        if (auto* line = selected ? dynamic_cast<LeagueLine*>(selected->item.get()) : nullptr)
            _icon->gotoAndStop(line->icon()->currentFrame());
    });
}

// Empty while nothing is picked or the picked item carries no id; the mediator sends no request in
// that case.
std::optional<int> LeagueSelector::selectedId() const {
    const auto* line = dynamic_cast<const BaseComponentItem*>(list()->selectedItem().get());
    if (!line) return std::nullopt;
    return line->id;
}

// Selects the first item with this id. When none matches, as with the empty lists after a reset,
// the selection stays as it was.
void LeagueSelector::selectId(int id) {
    for (const auto& item : list()->items())
        if (const auto* line = dynamic_cast<const BaseComponentItem*>(item.get()); line && line->id == id) {
            list()->setSelectedItem(item);
            return;
        }
}

LadderLine& LadderPanel::getLine(int i) const {
    if (i < 0 || i >= LINES_AMOUNT) throw std::out_of_range("A LadderLine Index must be between 0 and 5 !");
    return *_lines[static_cast<std::size_t>(i)];
}

void LadderPanel::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    clubCard = getArtworkInstance<MyClubCard>("clubCardSprite");
    generalTabButton = getArtworkInstance<Button>("generalTabButtonSprite");
    tournamentTabButton = getArtworkInstance<Button>("tournamentTabButtonSprite");
    guildTabButton = getArtworkInstance<Button>("guildTabButtonSprite");
    backButton = getArtworkInstance<Button>("backButtonSprite");
    ladderTabs = getArtworkInstance<LadderTabs>("ladderTabsSprite");
    for (int i = 0; i < LINES_AMOUNT; ++i)
        _lines[static_cast<std::size_t>(i)] =
            getArtworkInstance<LadderLine>("line" + std::to_string(i) + "Sprite");
    leagueSelector = getArtworkInstance<LeagueSelector>("leagueSelectorSprite");
    subLeagueSelector = getArtworkInstance<LeagueSelector>("subleagueSelectorSprite");
    seeMyPlaceButton = getArtworkInstance<Button>("seeMyPlaceButtonSprite");
    searchPlayerLabel = getArtworkInstance<platform::TextField>("searchPlayerLabelField");
    searchPlayerName = getArtworkInstance<platform::TextField>("searchPlayerNameField");
    currentIndex = getArtworkInstance<platform::TextField>("gotoItemField");
    fastPreviousIndexButton = getArtworkInstance<Button>("fastPreviousItemButtonSprite");
    previousIndexButton = getArtworkInstance<Button>("previousItemButtonSprite");
    nextIndexButton = getArtworkInstance<Button>("nextItemButtonSprite");
    fastNextIndexButton = getArtworkInstance<Button>("fastNextItemButtonSprite");
    // Gathers the field, its buttons and their frames so that the whole box is shown or hidden in
    // one go; a sprite added to the box has to join this list too.
    _navigationBox = {currentIndex,
                      fastPreviousIndexButton,
                      previousIndexButton,
                      nextIndexButton,
                      fastNextIndexButton,
                      getArtworkInstance<platform::DisplayObject>("gotoItemFieldBoxSprite"),
                      getArtworkInstance<platform::DisplayObject>("gotoItemBoxSprite")};
    _searchBox = {searchPlayerLabel, searchPlayerName,
                  getArtworkInstance<platform::DisplayObject>("searchPlayerFieldBoxSprite"),
                  getArtworkInstance<platform::DisplayObject>("searchPlayerBoxSprite")};
}

void LadderPanel::showNavigationBox(bool shown) {
    for (const auto& o : _navigationBox)
        o->visible = shown;
}

void LadderPanel::showSearchPlayerBox(bool shown) {
    for (const auto& o : _searchBox)
        o->visible = shown;
}

// Builds the panel and writes the texts that stay the same whatever the model holds; update fills
// the rest. The skin must come out as a LadderPanel, which takes the factories of
// registerLadderClasses; otherwise the constructor throws.
LadderView::LadderView(const i18n::ITranslator& translator, const shell::IColorScheme& colors,
                       const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry,
                       const config::IBrellumConfig& config)
    : _translator(translator)
    , _colors(colors)
    , _libraries(libraries)
    , _registry(registry)
    , _config(config) {
    _panel = std::dynamic_pointer_cast<LadderPanel>(libraries.create(SYMBOL));
    if (!_panel) throw std::logic_error(std::string("no ladder panel in ") + SYMBOL);
    addChild(_panel);
    auto& p = *_panel;
    // Both the button and the tab sprite of a page are hidden; the flags kept by LadderTabs hide
    // the sprites again after a frame change.
    p.tournamentTabButton->visible = false;
    p.guildTabButton->visible = false;
    p.ladderTabs->setTournamentTabVisibility(false);
    p.ladderTabs->setGuildTabVisibility(false);
    p.generalTabButton->setComponentLabel(translator.getText(L::LADDER_TITLE));
    p.searchPlayerLabel->setText(translator.getText(L::LADDER_SEARCHPLAYER_LABEL));
    p.seeMyPlaceButton->setComponentLabel(translator.getText(L::LADDER_SEEMYPLACEBUTTON_LABEL));
    p.backButton->setComponentLabel(translator.getText(L::LADDER_BACKBUTTON_LABEL));
    const int lines = LadderPanel::LINES_AMOUNT;
    p.previousIndexButton->setTooltip(translator.getText(L::LADDER_PREV_ROW));
    p.fastPreviousIndexButton->setTooltip(translator.getText(L::LADDER_PREV_PAGE, lines));
    p.nextIndexButton->setTooltip(translator.getText(L::LADDER_NEXT_ROW));
    p.fastNextIndexButton->setTooltip(translator.getText(L::LADDER_NEXT_PAGE, lines));
    p.leagueSelector->list()->setTitle(translator.getText("ladder_league_list_title"));
    p.subLeagueSelector->list()->setTitle(translator.getText("ladder_subleague_list_title"));
    for (const auto& selector : {p.leagueSelector, p.subLeagueSelector})
        _listeners += selector->openButton()->on(MouseEvent::CLICK, [this](Event&) {
            audio::InterfaceSoundEvent sound("ladderpanel_leagueseletor_open");
            dispatchEvent(sound);
        });
}

// Leaves missing parts blank so that the order of the lines holds. Rank 12 gives "#12 : " before
// the score, and a row without rank gives "#- : ".
std::string LadderView::lineTooltip(const LadderRow& row, const std::string& score,
                                    const std::string& stats) {
    const std::string nickname = row.player && row.player->nickname ? *row.player->nickname : "";
    const std::string club = row.player && row.player->club ? row.player->club->clubName.value_or("") : "";
    const std::string rank = row.rank ? std::to_string(*row.rank) : "-";
    return nickname + "\n" + club + "\n#" + rank + " : " + score + "\n" + stats;
}

// Writes one row into a line that is reused for page after page, so a part that the new row lacks
// must be cleared. A null row hides the line and leaves its old contents, which the next row
// replaces.
void LadderView::fillLine(LadderLine& line, const LadderRow* row, bool highlighted, bool found) {
    if (!row) {
        line.visible = false;
        return;
    }
    line.visible = true;
    // The player a search found is ringed, beside the player's own row in its colour.
    line.filters = found ? std::vector<platform::Filter>{FOUND_RING} : std::vector<platform::Filter>{};
    line.setOrderNumber(row->rank ? std::to_string(*row->rank) : "-");
    const std::string score = i18n::countText(_translator, L::LADDER_LINE_SCORE, row->rating);
    const std::string stats =
        _translator.getText(L::LADDER_CLUBSTATS_LINE, row->wins, row->draws, row->losses);
    const auto* club = row->player && row->player->club ? &*row->player->club : nullptr;
    line.setTotalScore(score);
    line.setAccountName(row->player ? row->player->nickname.value_or("") : "");
    line.setTeamName(club ? club->clubName.value_or("") : "");
    line.setGrade("");
    line.setStats(stats);
    line.setTooltip(lineTooltip(*row, score, stats));
    // The sigils may load after the first drawing, so the blason is made at the first row with a
    // club that finds them loaded, then kept and recoloured.
    if (club && !line.blason() && _registry.isLoaded(HomeArt::sigils(_config)))
        line.setBlason(HomeArt::blason(_registry, _config));
    if (line.blason()) {
        // Without this a row with no club would show the sigil of the row drawn here before.
        line.blason()->visible = club != nullptr;
        if (club) {
            using club::Converters;
            line.blason()->update(static_cast<int>(club->sigilCharge),
                                  static_cast<int>(club->sigilBackground));
            line.blason()->updateColors(Converters::toColor3(club->clubFirstColor),
                                        Converters::toColor3(club->clubSecondColor),
                                        Converters::toColor3(club->clubPatternColor));
        }
    }
    // A row without index (0) wraps to the largest index: an odd one's colour.
    const unsigned index = static_cast<std::uint32_t>(row->index.value_or(0)) - 1u;
    // The colour follows the row's place and not its line on screen, so a row keeps it while the
    // page moves: place 7 passes 6 wherever it lands.
    line.setBackgroundColor(_colors.getLadderColor(index, highlighted));
}

void LadderView::update(const std::optional<LadderRow>& ownRow, unsigned firstDisplayedIndex,
                        const std::vector<LadderRow>& rows, int league, int subLeague,
                        const club::ClubModel& clubModel, unsigned foundIndex) {
    auto& p = *_panel;
    // The card is filled once, together with its blason, in the first update that finds the sigils
    // loaded; later updates change just its score.
    if (!p.clubCard->blason() && _registry.isLoaded(HomeArt::sigils(_config))) {
        p.clubCard->setBlason(HomeArt::blason(_registry, _config));
        p.clubCard->fill(*clubModel.clubInformation(), _translator);
    }
    p.clubCard->setTotalScore(ownRow ? i18n::countText(_translator, L::LADDER_LINE_SCORE, ownRow->rating)
                                     : "");
    const auto& ranking = *clubModel.clubInformation()->rankingInformation();
    // Rows are compared by index below, and the same index can occur in another sub-league, so the
    // player's row is highlighted just where the ranking places the player.
    const bool ownSubLeague = ranking.league() == league && ranking.subleague() == subLeague;
    for (int i = 0; i < LadderPanel::LINES_AMOUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const LadderRow* row = at < rows.size() ? &rows[at] : nullptr;
        // A row without index is at place 0, as one whose 0 was written.
        const bool own = row && ownRow && ownSubLeague && row->index.value_or(0) == ownRow->index.value_or(0);
        // A foundIndex of 0 means that no search found anyone; without the test it would match a
        // row that has no index.
        const bool found = row && foundIndex > 0 && row->index.value_or(0) == foundIndex;
        fillLine(p.getLine(i), row, own, found);
    }
    p.currentIndex->setText(_translator.getText(L::LADDER_PAGE_INDICATOR, firstDisplayedIndex));
    updateLeaguesSelectors(league, subLeague);
}

// Makes one list entry. The id is what selectId and selectedId work with, so it has to be the
// league or sub-league number that a request sends; the cube's picture comes from frameOf.
ComponentItem LadderView::makeLine(int id, const std::string& label, int frameOf, bool league) {
    auto line = std::dynamic_pointer_cast<LeagueLine>(_libraries.create(LINE_SYMBOL));
    if (!line) throw std::logic_error(std::string("no league line in ") + LINE_SYMBOL);
    line->id = id;
    line->setComponentLabel(label);
    if (league)
        line->icon()->setLeague(frameOf);
    else
        line->icon()->setSubleague(frameOf);
    return line;
}

// Replaces both lists with new lines, which is why the selection has to be set again afterwards by
// updateLeaguesSelectors.
void LadderView::updateSubLeagues(const std::vector<int>& leagues,
                                  const std::vector<std::uint32_t>& subLeagues) {
    std::vector<ComponentItem> leagueLines, subLeagueLines;
    for (int league : leagues)
        leagueLines.push_back(
            makeLine(league, _translator.getEnumTranslation("league_enum", league, ""), league, true));
    for (std::uint32_t sub : subLeagues) {
        const int n = static_cast<int>(sub);
        subLeagueLines.push_back(
            makeLine(n, _translator.getEnumTranslation("subleague_enum", n, ""), n, false));
    }
    _panel->leagueSelector->setListItems(std::move(leagueLines));
    _panel->subLeagueSelector->setListItems(std::move(subLeagueLines));
}

// Face and label are written straight from the numbers, so they show even when the lists have no
// such item, as on the first drawing after a reset; selectId then marks the line in the list where
// there is one.
void LadderView::updateLeaguesSelectors(int league, int subLeague) {
    auto& leagues = *_panel->leagueSelector;
    leagues.icon()->setLeague(league);
    leagues.openButton()->setComponentLabel(_translator.getEnumTranslation("league_enum", league, ""));
    leagues.selectId(league);
    auto& subs = *_panel->subLeagueSelector;
    subs.icon()->setSubleague(subLeague);
    subs.openButton()->setComponentLabel(_translator.getEnumTranslation("subleague_enum", subLeague, ""));
    subs.selectId(subLeague);
}

LadderMediator::LadderMediator(LadderView& view, const LadderModel& model,
                               platform::ModuleDispatcher& modules, platform::ContextDispatcher& context)
    : BrellumMediator(view, modules)
    , _view(view)
    , _model(model)
    , _context(context) {}

// Reads a place from the start of the text: leading spaces are skipped and reading stops at the
// first character that is no digit, so "  12/40" gives 12. Text without digits there, such as
// "-3", gives nothing, and so does 0. The result is at least 1 and cannot be taken for the -1 that
// means a move by offset.
std::optional<int> LadderMediator::readPosition(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    long long value = 0;
    std::size_t digits = 0;
    // Holding the value at one billion keeps a long run of digits from overflowing and lets the
    // result fit an int; the model clamps it to the last page anyway.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1'000'000'000);
    if (digits == 0 || value < 1) return std::nullopt;
    return static_cast<int>(value);
}

// The lists must be rebuilt first: update ends by selecting the current league in them, and lines
// made afterwards would not have that selection.
void LadderMediator::redraw() {
    _view.updateSubLeagues(_model.getLeagues(), _model.getSubLeagues(_model.league()));
    _view.update(_model.ownRow(), _model.firstDisplayedIndex(), _model.getDisplayedRows(), _model.league(),
                 _model.subLeague(), _model.clubModel(), _model.foundIndex());
}

void LadderMediator::onRegister() {
    BrellumMediator::onRegister();
    // The model already holds a state, since LadderDisplayCommand resets it before asking for the
    // screen; this drawing does not wait for an UPDATED event.
    redraw();
    eventMap += _context.on(LadderModel::UPDATED, [this](Event&) { redraw(); });
    auto& p = *_view.panel();
    // The inner handler copies `sound` and `then`, because it outlives this call. For `sound` that
    // copies just the pointer, so the name must be a literal or live as long.
    auto click = [this](const std::shared_ptr<Button>& button, const char* sound,
                        std::function<void()> then) {
        eventMap += button->on(MouseEvent::CLICK, [this, sound, then](Event&) {
            playSound(sound);
            then();
        });
    };
    // Returns a handler that carries its own copy of the offset. The ends are not checked here, as
    // the model clamps: from the first row, -6 stays there.
    auto navigate = [this](int offset) {
        return [this, offset] {
            LadderNavigationEvent move(offset);
            _context.dispatchEvent(move);
        };
    };
    click(p.fastPreviousIndexButton, "ladderpanel_fastnav_clicked", navigate(-LadderPanel::LINES_AMOUNT));
    click(p.previousIndexButton, "ladderpanel_simplenav_clicked", navigate(-1));
    click(p.nextIndexButton, "ladderpanel_simplenav_clicked", navigate(1));
    click(p.fastNextIndexButton, "ladderpanel_fastnav_clicked", navigate(LadderPanel::LINES_AMOUNT));
    // self is true, so the empty nickname is not taken as a search and nobody is ringed.
    click(p.seeMyPlaceButton, "ladderpanel_seemebutton_clicked", [this] {
        LadderByNickRequestEvent me(true, std::string());
        _context.dispatchEvent(me);
    });
    click(p.backButton, "ladderpanel_backbutton_clicked", [this] {
        platform::DisplayViewEvent home(Views::WELCOME);
        _context.dispatchEvent(home);
    });
    auto leaveFocus = [this] {
        if (auto* stage = _view.stage()) stage->setFocus(nullptr);
    };
    eventMap += p.searchPlayerName->on(platform::KeyboardEvent::KEY_DOWN,
                                       [this, leaveFocus](platform::KeyboardEvent& e) {
                                           const std::string text = _view.panel()->searchPlayerName->text();
                                           if (e.keyCode != platform::Key::ENTER || text.empty()) return;
                                           leaveFocus();
                                           playSound("ladderpanel_searchplayer_confirm");
                                           LadderByNickRequestEvent search(false, text);
                                           _context.dispatchEvent(search);
                                       });
    eventMap +=
        p.currentIndex->on(platform::KeyboardEvent::KEY_DOWN, [this, leaveFocus](platform::KeyboardEvent& e) {
            if (e.keyCode != platform::Key::ENTER) return;
            const auto position = readPosition(_view.panel()->currentIndex->text());
            // Unreadable text leaves the focus in the field, so the player can go on typing.
            if (!position) return;
            leaveFocus();
            LadderNavigationEvent go(0, *position);
            _context.dispatchEvent(go);
        });
    // Either list triggers the same request, built from both current picks, since a request names
    // a league and a sub-league together. Until both lists have a selection nothing is sent.
    for (const auto& selector : {p.leagueSelector, p.subLeagueSelector})
        eventMap += selector->list()->on(ItemSelectorList::ITEM_SELECTED, [this](Event&) {
            auto& panel = *_view.panel();
            const auto league = panel.leagueSelector->selectedId();
            const auto sub = panel.subLeagueSelector->selectedId();
            if (!league || !sub) return;
            playSound("ladderpanel_leagueselector_close");
            LadderByLeagueRequestEvent pick(static_cast<unsigned>(*league), static_cast<unsigned>(*sub));
            _context.dispatchEvent(pick);
        });
}

// Registers factories under the class names by which the art library makes its objects, so that
// they come out as these types. It has to run before the first LadderView is made, whose casts and
// typed bindings depend on it.
void registerLadderClasses() {
    using platform::registerArtClass;
    registerArtClass("LadderPanel", [] { return std::make_shared<LadderPanel>(); });
    registerArtClass("LadderTabs", [] { return std::make_shared<LadderTabs>(); });
    registerArtClass("LadderLine", [] { return std::make_shared<LadderLine>(); });
    registerArtClass("LeagueSelector", [] { return std::make_shared<LeagueSelector>(); });
    registerArtClass("LeagueLine", [] { return std::make_shared<LeagueLine>(); });
}

} // namespace brellum::client::matchmaking
