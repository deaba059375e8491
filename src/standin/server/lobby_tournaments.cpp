// The lobby's tournaments: the lists on the tournaments' clock, registration with tickets, tournament
// matches (against another waiting player or the automatic opponent), their points, and the notices
// when a round or a tournament ends.
#include "standin/server/standin.h"

#include "standin/server/internal.h"

#include <utility>

namespace brellum::standin::server {

namespace wire = protocol;
namespace ref = referee;

// Milliseconds as a double: the wall clock moved by a configurable number of hours. An offset of
// 1.5 adds 5,400,000 ms. Every time comparison here uses this clock, so lists, matches and ticks
// agree.
double Standin::tournamentClock() const {
    return static_cast<double>(wallClockMs()) + _options.clockOffsetHours * 3'600'000.0;
}

void Standin::tournamentLists(LobbySession& session) {
    const double now = tournamentClock();
    // The flag is exchanged only when the option is on, and only the first list request from any
    // session gets in here. Later requests must not, since replacing the schedule drops the
    // tournaments and their participants.
    if (_options.tournamentsFromFirstList && !std::exchange(_scheduleRestarted, true)) {
        // The schedule's first cycle starts half a round before the clock it is given.
        const std::int64_t roundMs = std::int64_t{_options.tournamentRoundSeconds} * 1000;
        // Passing half a round extra cancels that shift: with 600-second rounds the schedule is
        // given now + 300,000 ms, so its first cycle starts at now.
        _schedule = TournamentSchedule(now + static_cast<double>(roundMs) / 2, roundMs, _madeUpClubs);
        log::info("The tournaments start again from now");
    }
    const std::string asker = session.account->nickname.value_or("");
    wire::OutstandingTournamentsMessage outstanding;
    outstanding.currentTime = now;
    if (const Tournament* running = _schedule.running(now))
        outstanding.tournaments.push_back(running->record(now, asker));
    for (const Tournament* t : _schedule.future(now, 5))
        outstanding.tournaments.push_back(t->record(now, asker));
    sendLobby(session, outstanding);
    wire::PastTournamentsMessage past;
    for (const Tournament* t : _schedule.past(now, 6))
        past.tournaments.push_back(t->record(now, asker));
    sendLobby(session, past);
}

// Needs an account with a nickname, and with a club when it has to register. One request registers
// the player if necessary, then either pairs them with someone waiting or puts them in the queue.
void Standin::tournamentRequest(LobbySession& session, std::int64_t tournamentId) {
    Account& account = *session.account;
    const double now = tournamentClock();
    Tournament* t = _schedule.running(now);
    // Only the running tournament can be played, so an id from an outdated list is refused before
    // any tickets are taken.
    if (!t || t->id != tournamentId) {
        sendLobby(session, wire::TournamentOfferCanceledMessage{});
        return;
    }
    TournamentEntry* entry = t->find(*account.nickname);
    // Having no rounds marks an open cup. A round cup takes no registration here: its players must
    // already be entered.
    if (t->rounds.empty() && !entry) {
        // Registration: the price is paid once, in tickets.
        const auto price = static_cast<std::uint32_t>(std::max(t->price, 0));
        // The balance is unsigned, so it has to be compared before the subtraction or it would
        // wrap. With 3 tickets and a price of 5, nothing is charged and nobody is entered.
        if (account.tickets < price) {
            sendLobby(session, wire::TournamentOfferCanceledMessage{});
            return;
        }
        account.tickets -= price;
        wire::Roster look = roster(account.clubLook(""));
        t->participants.push_back(
            {*account.nickname,
             wire::ClubSummary{account.club->name, look.firstColor, look.secondColor, look.patternColor,
                               look.sigilBackground, look.sigilCharge},
             0, false, true});
        // An open cup qualifies for the round cup that follows it.
        if (Tournament* next = _schedule.byId(t->id + 1);
            next && next->type == TournamentKinds::ROUND_CUP && !next->find(*account.nickname)) {
            // The entry is copied at registration, so points won later in the open cup stay out of
            // the round cup.
            next->participants.push_back(t->participants.back());
        }
        entry = &t->participants.back();
        log::info("{} registers for tournament {} ({} tickets left)", *account.nickname, t->id,
                  account.tickets);
    }
    // Refuses a player who isn't entered, one already eliminated, and a round cup between two
    // rounds. An open cup skips the last test and can be played for as long as it runs.
    if (!entry || entry->eliminated || (!t->rounds.empty() && !t->roundAt(now))) {
        sendLobby(session, wire::RoundSkippedMessage{});
        return;
    }
    for (const TournamentWait& w : _tournamentWaiting)
        if (w.account != &account && w.tournamentId == t->id) {
            // The account is copied out first because the erase invalidates w; the loop must then
            // be left at once.
            Account* other = w.account;
            std::erase_if(_tournamentWaiting,
                          [other](const TournamentWait& x) { return x.account == other; });
            createMatch(other, &account, static_cast<ref::Stadium>(t->stadium), t->id);
            return;
        }
    // Asking again while waiting doesn't queue the player twice, though it does restart the timer
    // below.
    if (std::none_of(_tournamentWaiting.begin(), _tournamentWaiting.end(),
                     [&](const TournamentWait& w) { return w.account == &account; }))
        _tournamentWaiting.push_back({&account, t->id});
    wire::WaitingListMessage waiting;
    waiting.availableClientCount = static_cast<std::int32_t>(_tournamentWaiting.size());
    waiting.matchType = wire::WaitingListMessage::MatchType::FIXED_SCHEDULE_TOURNAMENT;
    sendLobby(session, waiting);
    // One timer serves the whole queue, so each new arrival postpones the automatic opponent for
    // everyone waiting.
    if (_tournamentOpponentTimer) _loop.cancel(*_tournamentOpponentTimer);
    _tournamentOpponentTimer = _loop.after(_options.automaticOpponentDelayMs, [this] {
        _tournamentOpponentTimer.reset();
        // Nobody came: each waiting player meets the automatic opponent in its tournament's stadium.
        auto waiting = std::move(_tournamentWaiting);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before
        // matches are created.
        _tournamentWaiting.clear();
        for (const TournamentWait& w : waiting)
            if (Tournament* t = _schedule.byId(w.tournamentId); t && !matchOf(*w.account))
                createMatch(w.account, nullptr, static_cast<ref::Stadium>(t->stadium), t->id);
    });
}

// A draw gives both sides 1 point, a win 3 and a defeat none. Seats without an account or an entry
// are passed over. The room must have a tournament id.
void Standin::tournamentMatchEnded(MatchRoom& room) {
    Tournament* t = _schedule.byId(*room.tournamentId);
    if (!t) return;
    const std::optional<ref::Side> winner = room.state.winner();
    for (Seat& seat : room.seats) {
        if (!seat.account || !seat.account->nickname) continue;
        TournamentEntry* entry = t->find(*seat.account->nickname);
        if (!entry) continue;
        if (!winner)
            entry->points += 1;
        else if (*winner == seat.side)
            entry->points += 3;
        else if (!t->rounds.empty())
            entry->eliminated = true; // a round cup is played to the first defeat
    }
}

std::vector<wire::RunningTournamentMatch> Standin::runningTournamentMatches() {
    std::vector<wire::RunningTournamentMatch> out;
    for (auto& [id, room] : _matches) {
        // Friendly or other matches without a tournament id are left out, as are ended rooms still
        // in the map.
        if (!room->tournamentId || room->stage == MatchRoom::Stage::ENDED) continue;
        out.push_back({room->id, room->looks[0].nickname, room->looks[1].nickname});
    }
    return out;
}

// Runs every second by scheduling its successor first, and announces whatever fell due since the
// previous tick.
void Standin::tournamentTick() {
    _loop.after(1000, [this] { tournamentTick(); });
    const double now = tournamentClock();
    const double before = _lastTournamentTick;
    _lastTournamentTick = now;
    // The interval excludes its start and includes its end, so consecutive ticks never report a
    // moment twice, and a late tick still catches it. After ticks at 1000 and 2000, a start at
    // 2000 belongs to the second, not the third.
    auto passed = [&](double at) { return before < at && at <= now; };
    for (Tournament& t : _schedule.all()) {
        // A translation marker: each client shows the announcement in the language it plays in.
        if (passed(t.start))
            broadcastChannel(wire::chat::ChannelType::SYSTEM, "", "Brellum",
                             t.type == TournamentKinds::ROUND_CUP ? "!loc:tournament_round_cup_started!"
                                                                  : "!loc:tournament_open_cup_started!");
        // The tournament's own end counts too, which is how the queue of an open cup without
        // rounds gets emptied.
        bool roundEnded = passed(t.end);
        for (const auto& round : t.rounds)
            roundEnded = roundEnded || passed(round.endTime);
        if (roundEnded) {
            // The players still waiting for a match of this round will not get one.
            for (auto it = _tournamentWaiting.begin(); it != _tournamentWaiting.end();) {
                if (it->tournamentId != t.id) {
                    ++it;
                    continue;
                }
                // A player may have left the lobby while queued; the entry is removed either way.
                if (it->account->lobby) sendLobby(*it->account->lobby, wire::RoundSkippedMessage{});
                it = _tournamentWaiting.erase(it);
            }
        }
        // Comes after the queue is cleared, so waiting players hear that their round was skipped
        // before the closing notice.
        if (passed(t.end)) {
            for (auto& [id, session] : _lobby)
                if (session->ready) sendLobby(*session, wire::TournamentClosedMessage{t.id, t.type, t.start});
            log::info("tournament {} closed", t.id);
        }
    }
}

} // namespace brellum::standin::server
