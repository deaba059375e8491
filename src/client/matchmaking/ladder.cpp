/*
 * Keeps the last ladder answer in a model and runs the commands that request, receive and page
 * through it. A request command sets the search flag, shows a waiting box and sends the message;
 * when the answer arrives, LadderDataCommand fills the model, which announces itself so that the
 * screen redraws. Paging works on the rows already held and sends nothing. The flag has to be set
 * before the answer comes, since update reads it to decide whether the centre is a found player.
 */
#include "client/matchmaking/ladder.h"

#include "client/i18n/lang_constants.h"
#include "client/matchmaking/ladder_view.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/network/lobby_handlers.h"
#include "platform/mediators.h"
#include "platform/modules.h"

#include <algorithm>
#include <cmath>

namespace brellum::client::matchmaking {

namespace L = i18n::LangConstants;
using shell::MessageBoxEvent;

void LadderModel::update(std::optional<LadderRow> ownRow, unsigned centre, std::vector<LadderRow> rows,
                         int league, int subLeague,
                         std::vector<protocol::LeagueInformation> leagueInformations) {
    _ownRow = std::move(ownRow);
    _rows = std::move(rows);
    _foundIndex = _searching ? centre : 0;
    // With 20 rows and centre 10, 10 - 3.5 = 6.5 is cut to index 6, so places 7 to 12 show and
    // place 10 is on the fourth line; centre 19 wants 15.5 and is held at 14, the last full page.
    // The new rows must be in place by now, as the upper limit comes from their number.
    const double wanted = static_cast<double>(centre) - (NUM_DISPLAYED_ROWS + 1) / 2.0;
    const double held = std::max(0.0, std::min(wanted, static_cast<double>(lastAllowedFirstIndex())));
    _firstIndex = static_cast<std::size_t>(std::trunc(held));
    _league = league;
    _subLeague = subLeague;
    std::stable_sort(leagueInformations.begin(), leagueInformations.end(), [](const auto& a, const auto& b) {
        return LeagueInformationComparator::compare(a, b) < 0;
    });
    _subLeagues.clear();
    // emplace keeps the first record of a league listed twice, and the stable sort makes that the
    // first one received.
    for (const auto& info : leagueInformations)
        _subLeagues.emplace(static_cast<int>(info.league), info.nonEmptySubleagues);
    announce();
}

std::size_t LadderModel::lastAllowedFirstIndex() const {
    return _rows.size() > NUM_DISPLAYED_ROWS ? _rows.size() - NUM_DISPLAYED_ROWS : 0;
}

// Clamps in long long, so a negative index cannot wrap in the unsigned _firstIndex. It announces
// even when the page stays put, which makes the view write the place indicator again over what the
// player typed.
void LadderModel::showFrom(long long index) {
    index = std::clamp<long long>(index, 0, static_cast<long long>(lastAllowedFirstIndex()));
    _firstIndex = static_cast<std::size_t>(index);
    announce();
}

void LadderModel::announce() {
    LadderModelEvent updated(UPDATED, *this);
    _context.dispatchEvent(updated);
}

std::vector<LadderRow> LadderModel::getDisplayedRows() const {
    const std::size_t end = std::min(_firstIndex + NUM_DISPLAYED_ROWS, _rows.size());
    if (_firstIndex >= end) return {};
    return {_rows.begin() + static_cast<std::ptrdiff_t>(_firstIndex),
            _rows.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::vector<std::uint32_t> LadderModel::getSubLeagues(int league) const {
    auto it = _subLeagues.find(league);
    return it == _subLeagues.end() ? std::vector<std::uint32_t>{} : it->second;
}

std::vector<int> LadderModel::getLeagues() const {
    std::vector<int> out;
    for (const auto& [league, subLeagues] : _subLeagues)
        out.push_back(league);
    return out;
}

void LadderDisplayCommand::execute() {
    // The model is reset before the screen comes, so that its first drawing shows the first league
    // and not the model as built, which names no league and has no texts.
    model.update(std::nullopt, 0, {}, static_cast<int>(protocol::League::LEAGUE_GRAVLOCK), 1, {});
    platform::DisplayViewEvent view(Views::LADDER);
    context.dispatchEvent(view);
    LadderByNickRequestEvent request(!event.nickName.has_value(), event.nickName);
    context.dispatchEvent(request);
}

void LadderByNickRequestCommand::execute() {
    // An empty nickname does not count as a search, so the row the answer centres on gets no ring.
    model.setSearching(!event.self && event.nickName && !event.nickName->empty());
    auto box = MessageBoxEvent::waiting(platform::escape(translator.getText(L::LADDER_LOADING_DATA)));
    modules.dispatchEvent(box);
    pipeline->sendRequest(protocol::LadderByNickRequestMessage{event.self, event.nickName});
}

void LadderByLeagueRequestCommand::execute() {
    model.setSearching(false);
    auto box = MessageBoxEvent::waiting(platform::escape(translator.getText(L::LADDER_LOADING_DATA)));
    modules.dispatchEvent(box);
    pipeline->sendRequest(protocol::LadderByLeagueRequestMessage{static_cast<protocol::League>(event.league),
                                                                 static_cast<std::int32_t>(event.subLeague)});
}

void LadderNavigationCommand::execute() {
    if (event.pageIndex != -1)
        model.goTo(event.pageIndex);
    else
        model.navigate(event.offset);
}

void LadderDataCommand::execute() {
    auto hide = MessageBoxEvent::hide();
    modules.dispatchEvent(hide);
    auto again = std::make_shared<platform::Event>(PendingRequestBox::SHOW_AGAIN);
    // Both kinds of answer arrive here and the type tells them apart. An error leaves the model as
    // it was, and SHOW_AGAIN goes along with the error box instead of being dispatched at once.
    if (event.type == network::LobbyMessageHandler::LADDER_ERROR) {
        const auto& m = event.message<protocol::LadderRequestErrorMessage>();
        auto box = MessageBoxEvent::infos(
            platform::escape(translator.getEnumTranslation(L::LADDER_ERROR_ENUM, m.error)),
            translator.getText(L::OK), again);
        modules.dispatchEvent(box);
        return;
    }
    const auto& m = event.message<protocol::LadderDataMessage>();
    model.update(m.ownData, m.firstIndexToDisplay, m.rows, static_cast<int>(m.league),
                 static_cast<int>(m.subLeague), m.leagueInformations);
    // The club model must already hold club and ranking information here. An answer without the
    // player's own row leaves the ranking unchanged, but the event is still sent.
    auto& ranking = *clubs.clubInformation()->rankingInformation();
    if (m.ownData) ranking.update(*m.ownData);
    RankingUpdatedEvent updated(clubs.clubInformation()->rankingInformation());
    modules.dispatchEvent(updated);
    // The waiting box took the place of a pending request's box: give it back.
    modules.dispatchEvent(*again);
}

void LadderContextPart::configure(platform::Context& context) {
    using network::LobbyMessageHandler;
    using toolkit::NetworkMessageEvent;
    context.moduleCommandMap.mapEvent<LadderDataCommand, NetworkMessageEvent>(
        LobbyMessageHandler::LADDER_DATA);
    context.moduleCommandMap.mapEvent<LadderDataCommand, NetworkMessageEvent>(
        LobbyMessageHandler::LADDER_ERROR);
    context.commandMap.mapEvent<LadderNavigationCommand, LadderNavigationEvent>(LadderNavigationEvent::EVENT);
    context.commandMap.mapEvent<LadderByLeagueRequestCommand, LadderByLeagueRequestEvent>(
        LadderByLeagueRequestEvent::EVENT);
    context.commandMap.mapEvent<LadderByNickRequestCommand, LadderByNickRequestEvent>(
        LadderByNickRequestEvent::EVENT);
    // The commands and the mediator both work on the model by reference; as a singleton they meet
    // in the same rows and page.
    context.injector.mapSingleton<LadderModel>();
    context.injector.mapSingleton<LadderView>();
    context.mediatorMap->mapView<LadderView, LadderMediator>();
}

} // namespace brellum::client::matchmaking
