/*
 * Shows a leaderboard through a small window of lines bound to entries of one shared vector. The
 * mediator hands a received board to the view, which gives the entries to the list and then has
 * the scroll manager and the list refresh. The scroll position is one ratio from 0 to 1; from it
 * the list works out the entries in view and binds a pooled line to each. Search and own-place
 * jumps set that same ratio, then announce the change. The art classes registered at the end must
 * be known before the views are built, as the constructors cast the artwork to them.
 */
#include "client/matchmaking/tournament_ladder_view.h"

#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/modules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace brellum::client::matchmaking {

using namespace toolkit::ui;
using platform::Event;
using platform::MouseEvent;

namespace {
// The cast to unsigned char matters: tolower is undefined for the negative values that bytes above
// 127 have in a signed char.
std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

void TournamentLadderLine::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    rank = getArtworkInstance<platform::TextField>("rankFieldInstance");
    nickname = getArtworkInstance<platform::TextField>("nicknameFieldInstance");
    points = getArtworkInstance<platform::TextField>("pointsFieldInstance");
    eliminated = getArtworkInstance<platform::TextField>("eliminatedFieldInstance");
    // A podium's three medals keep to the line's one row.
    reward = textFieldToTextZone("rewardFieldInstance", 1);
    background = getArtworkInstance<ColorableZone>("backgroundInstance");
}

TournamentLadderLineUIImpl::TournamentLadderLineUIImpl(const i18n::ITranslator& translator,
                                                       const shell::IColorScheme& colors,
                                                       const TournamentRewardTooltipFactory& rewards,
                                                       const platform::ArtLibraries& libraries)
    : _translator(translator)
    , _colors(colors)
    , _rewards(rewards)
    , _medals(libraries, translator) {
    _skin = std::dynamic_pointer_cast<TournamentLadderLine>(
        libraries.create("ui_tournament:TournamentLadderLineUI"));
    if (!_skin) throw std::logic_error("no ladder line in ui_tournament");
    addChild(_skin);
}

// The entry is kept by address and only compared, never read through later. A new vector could put
// another entry at an old address, so the list unbinds all lines whenever it gets new items.
void TournamentLadderLineUIImpl::setData(const TournamentParticipantData& e, int index) {
    // A scroll step within a line's height leaves most lines on their entries: nothing to lay out.
    if (&e == _boundEntry && index == _boundIndex) return;
    _boundEntry = &e;
    _boundIndex = index;
    auto& s = *_skin;
    s.rank->setText(std::to_string(e.rank));
    s.nickname->setText(e.nickname);
    s.points->setText(i18n::countText(_translator, "ladder_line_score", e.points));
    s.eliminated->setText(e.eliminated ? _translator.getText("tournament_ladder_participant_eliminated")
                                       : "");
    // Lines are rebound on every scroll step: the medals are made again only when the reward changes.
    const int reward = e.hasReward() ? e.reward() : 0;
    // The shown reward starts at 0 and outlives unbind, so a line passing from one entry with
    // reward 3 to another with reward 3 keeps its medals, even across ladders.
    if (reward != _shownReward) {
        _shownReward = reward;
        s.reward->setContent(reward ? TournamentTextZoneRewardElements::markup(
                                          _translator.getEnumTranslation("tournament_rewards_desc", reward))
                                    : platform::Markup(),
                             _medals.elementsList());
    }
    // The colour depends on the index too, so the early return above has to compare both index and
    // entry.
    s.background->setColor(_colors.getLadderColor(static_cast<unsigned>(index), e.isSelfParticipant));
    // Every binding draws anew: one key per binding, never shared with another line's.
    static std::uint64_t bindings = 0;
    // A call that returned early keeps its old key. Whatever changes the look of a line must come
    // with a new key, or the renderer goes on placing the old picture.
    _pictureKey = 0x1adde7'0000'0000ull + ++bindings;
}

// The search is linear over the free lines. Index -1, asked for the place above the first entry,
// matches a line that is not bound.
std::shared_ptr<TournamentLadderLineUIImpl> TournamentLadderItemPool::getObject(int index) {
    const auto same = std::find_if(_free.begin(), _free.end(),
                                   [index](const auto& line) { return line->boundIndex() == index; });
    if (same == _free.end()) return getObject();
    auto line = *same;
    _free.erase(same);
    return line;
}

std::shared_ptr<TournamentLadderLineUIImpl> TournamentLadderItemPool::getObject() {
    if (!_free.empty()) {
        auto line = _free.back();
        _free.pop_back();
        return line;
    }
    // The new line goes into the full list only, since the caller holds it now; the next
    // releaseAll makes it free.
    auto line = _factory.create();
    _all.push_back(line);
    return line;
}

void TournamentLadderScrollableList::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    mask = getArtworkInstance<platform::DisplayObject>("itemsMaskInstance");
    holder = getArtworkInstance<PlaceHolder>("itemsHolderInstance");
}

TournamentLadderScrollableListUIImpl::TournamentLadderScrollableListUIImpl(
    const TournamentLadderItemFactory& factory, const platform::ArtLibraries& libraries)
    : _factory(factory)
    , _pool(factory) {
    _skin = std::dynamic_pointer_cast<TournamentLadderScrollableList>(
        libraries.create("ui_tournament:TournamentLadderScrollableListUI"));
    if (!_skin) throw std::logic_error("no scrollable ladder in ui_tournament");
    addChild(_skin);
    _lines = std::make_shared<platform::Sprite>();
    _skin->holder->setContent(_lines);
}

double TournamentLadderScrollableListUIImpl::visibleHeight() const {
    return _skin->mask->height();
}

double TournamentLadderScrollableListUIImpl::listHeight() const {
    // The last line has no gap below it; an empty ladder has no height at all.
    if (!_items || _items->empty()) return 0;
    return static_cast<double>(_items->size()) * _step - _gap;
}

// Needs a non-null vector, which may be empty. It draws nothing and leaves the scroll ratio alone,
// so a refreshed ladder keeps its relative position; the caller must follow with updateScroll.
void TournamentLadderScrollableListUIImpl::setItems(
    std::shared_ptr<const std::vector<TournamentParticipantData>> items, int gap) {
    _items = std::move(items);
    _pool.unbindAll();
    _gap = gap;
    // One line made to be measured, and not kept.
    _itemHeight = _factory.create()->height();
    _step = _itemHeight + _gap;
    // Reset first, so that a ladder without the player does not keep the old place. If several
    // entries were flagged, the last would count.
    _ownIndex = -1;
    for (std::size_t i = 0; i < _items->size(); ++i)
        if ((*_items)[i].isSelfParticipant) _ownIndex = static_cast<long long>(i);
}

// An empty list counts as fully visible, which makes canScroll false and avoids a division by
// zero.
double TournamentLadderScrollableListUIImpl::viewportRatio() const {
    const double h = listHeight();
    return h > 0 ? visibleHeight() / h : 1;
}

double TournamentLadderScrollableListUIImpl::preferedScrollStepRatio() const {
    const double h = listHeight();
    // Ten pixels as a share of the list's height: 0.01 for a list 1000 high.
    return h > 0 ? 10 / h : 1;
}

void TournamentLadderScrollableListUIImpl::setScrollRatio(double ratio) {
    // NaN would pass through clamp unchanged and reach the conversion to a whole number in
    // updateScroll, so anything not finite becomes 0.
    _ratio = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0;
    updateScroll();
}

void TournamentLadderScrollableListUIImpl::updateScroll() {
    // The step is 0 until setItems has measured a line, and it is a divisor below.
    if (!_items || _step <= 0) return;
    const double v = viewportRatio();
    const double n = static_cast<double>(_items->size());
    // The position in lines, not pixels: 3.25 means entry 3 is at the top with a quarter of its
    // step scrolled away. With a step of 40 the offset is then -10.
    const double f = v >= 1 ? 0 : (n - _gap / _itemHeight) * _ratio * (1 - v);
    const auto top = static_cast<long long>(std::floor(f));
    const double offset = -(f - std::floor(f)) * _step;
    // A view 400 high with a step of 40 gives 11, and the loop from -1 to 10 uses 12 lines. The
    // one before the top is needed because lines overlap, so its lower edge still reaches into the
    // view.
    const auto count = static_cast<long long>(std::ceil(visibleHeight() / _step)) + 1;
    _pool.releaseAll();
    for (long long k = -1; k <= count - 1; ++k) {
        const long long index = top + k;
        auto line = _pool.getObject(static_cast<int>(index));
        if (index < 0 || index >= static_cast<long long>(_items->size())) {
            // Places past either end still take a line and hide it. Otherwise a line from the
            // previous redraw could stay on show there.
            line->visible = false;
            continue;
        }
        line->setData((*_items)[static_cast<std::size_t>(index)], static_cast<int>(index));
        line->y = offset + static_cast<double>(k) * _step;
        // The shift follows the line's place in the view, not its index, so the slant stays still
        // while entries move along it.
        line->x = SLANT * line->y;
        line->visible = true;
        if (line->parent() != _lines.get()) _lines->addChild(line);
        // Each line over the one above it.
        _lines->setChildIndex(*line, _lines->numChildren() - 1);
    }
}

// Converts an index to a ratio of the scrollable part. With a height of 4022 and a tenth of it
// visible, index 50 gives 2000 / 4022 / 0.9, about 0.55; index 99 gives about 1.09 and is clamped
// to the end.
void TournamentLadderScrollableListUIImpl::scrollToIndex(std::size_t index) {
    const double v = viewportRatio();
    // When everything fits there is nowhere to scroll, and 1 - v would be zero or negative.
    if (v >= 1) return;
    setScrollRatio(_step * static_cast<double>(index) / listHeight() / (1 - v));
    // Sent after the ratio is set, so listeners read the new position. setScrollRatio itself sends
    // nothing.
    Event changed(IScrollableContent::CHANGE);
    dispatchEvent(changed);
}

bool TournamentLadderScrollableListUIImpl::scrollToOwnItem() {
    if (_ownIndex < 0) return false;
    scrollToIndex(static_cast<std::size_t>(_ownIndex));
    return true;
}

// Matches the whole nickname without regard to case and stops at the first hit. True means found,
// even if the list is too short to scroll.
bool TournamentLadderScrollableListUIImpl::scrollToItemByNickname(const std::string& text) {
    if (!_items) return false;
    const std::string wanted = lower(text);
    for (std::size_t i = 0; i < _items->size(); ++i)
        if (lower((*_items)[i].nickname) == wanted) {
            scrollToIndex(i);
            return true;
        }
    return false;
}

void TournamentLadderSearchBar::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    title = getArtworkInstance<platform::TextField>("titleFieldInstance");
    search = getArtworkInstance<platform::TextField>("searchFieldInstance");
    searchButton = getArtworkInstance<Button>("searchButtonInstance");
    myPositionButton = getArtworkInstance<Button>("myPositionButtonInstance");
}

void TournamentLadder::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    backButton = getArtworkInstance<Button>("backButtonInstance");
    title = getArtworkInstance<platform::TextField>("titleFieldInstance");
    rewards = getArtworkInstance<RewardsPresenter>("rewardsPresenterInstance");
    listHolder = getArtworkInstance<PlaceHolder>("scrollableListHolderInstance");
    scrollBar = getArtworkInstance<ScrollBar>("scrollBarInstance");
    searchBar = getArtworkInstance<TournamentLadderSearchBar>("searchBarInstance");
    refreshButton = getArtworkInstance<TournamentRefreshButton>("refreshButtonInstance");
}

TournamentLadderView::TournamentLadderView(const i18n::ITranslator& translator,
                                           const TournamentNameBuilder& names,
                                           const TournamentRewardTooltipFactory& rewardTooltips,
                                           std::shared_ptr<TournamentLadderScrollableListUIImpl> list,
                                           const platform::ArtLibraries& libraries)
    : _names(names)
    , _rewardTooltips(rewardTooltips)
    , _list(std::move(list))
    , _medals(libraries, translator) {
    _skin = std::dynamic_pointer_cast<TournamentLadder>(libraries.create(SYMBOL));
    if (!_skin) throw std::logic_error(std::string("no tournament ladder in ") + SYMBOL);
    addChild(_skin);
    auto& s = *_skin;
    s.listHolder->setContent(_list);
    _scrollManager = std::make_unique<ScrollManager>(*_list, s.scrollBar);
    s.backButton->setComponentLabel(translator.getText("back_button"));
    s.searchBar->title->setText(translator.getText("ladder_searchplayer_label"));
    s.searchBar->searchButton->setComponentLabel(translator.getText("search_button"));
    s.searchBar->myPositionButton->setComponentLabel(translator.getText("ladder_seemyplacebutton_label"));
    s.searchBar->search->setText("");
    std::array<std::string, 4> titles;
    for (int i = 0; i < 4; ++i)
        titles[static_cast<std::size_t>(i)] =
            translator.getEnumTranslation("tournament_rewardspresenter_threshold_enum", i + 1);
    s.rewards->setTitles(titles);
    // Shared by the button and the Enter key. The handlers copy it, since this local is gone when
    // they run.
    auto search = [this] { _list->scrollToItemByNickname(_skin->searchBar->search->text()); };
    _listeners += s.searchBar->searchButton->on(MouseEvent::CLICK, [search](Event&) { search(); });
    _listeners +=
        s.searchBar->search->on(platform::KeyboardEvent::KEY_DOWN, [search](platform::KeyboardEvent& e) {
            if (e.keyCode == platform::Key::ENTER) search();
        });
    _listeners +=
        s.searchBar->myPositionButton->on(MouseEvent::CLICK, [this](Event&) { _list->scrollToOwnItem(); });
    _listeners += _list->on(IScrollableContent::CHANGE, [this](Event&) { _scrollManager->update(); });
}

// The entries must not be null. The items go in first because the scroll manager's update and the
// redraw both depend on the new height.
void TournamentLadderView::displayLadder(
    std::shared_ptr<const std::vector<TournamentParticipantData>> entries, const TournamentData& t) {
    _skin->title->setText(_names.computeTournamentName(t.tournamentType, t.startTime));
    _list->setItems(std::move(entries), VERTICAL_GAP);
    _scrollManager->update();
    _list->updateScroll();
    _skin->rewards->updateRewards(t.firstThresholdReward, t.secondThresholdReward, t.thirdThresholdReward,
                                  t.fourthThresholdReward);
    _skin->rewards->setRewardsTooltip(_rewardTooltips.getTooltip(t), _medals.elementsList());
}

void TournamentLadderMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _context.on(TournamentEvents::RECEIVE_TOURNAMENT_LEADERBOARD, [this](Event& e) {
        // Boards without a tournament are ignored, as the title and the rewards are taken from it.
        if (const auto* board = e.as<TournamentLeaderboardEvent>(); board && board->tournament)
            _view.displayLadder(board->entryList, *board->tournament);
    });
    eventMap += _view.skin()->backButton->on(MouseEvent::CLICK, [this](Event&) {
        platform::DisplayViewEvent back(Views::TOURNAMENT);
        _context.dispatchEvent(back);
    });
    // Only asks for fresh data; the view changes when a board arrives through the listener above.
    eventMap += _view.skin()->refreshButton->on(MouseEvent::CLICK, [this](Event&) {
        Event refresh(TournamentEvents::REFRESH_SELECTED_TOURNAMENT_LADDER);
        _context.dispatchEvent(refresh);
    });
}

void registerTournamentLadderClasses() {
    using platform::registerArtClass;
    registerArtClass("TournamentLadderLine", [] { return std::make_shared<TournamentLadderLine>(); });
    registerArtClass("TournamentLadderScrollableList",
                     [] { return std::make_shared<TournamentLadderScrollableList>(); });
    registerArtClass("TournamentLadderSearchBar",
                     [] { return std::make_shared<TournamentLadderSearchBar>(); });
    registerArtClass("TournamentLadder", [] { return std::make_shared<TournamentLadder>(); });
}

} // namespace brellum::client::matchmaking
