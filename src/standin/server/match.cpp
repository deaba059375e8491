// The match port: rooms of two seats and their spectators, driven phase by phase by the referee.
#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/server/internal.h"

#include <algorithm>

namespace brellum::standin::server {

namespace wire = protocol;
namespace ref = referee;

namespace {

// The opening wait lasts at least this long; createMatch() stretches it when playbackGraceMs is
// larger, so a grace of 45,000 ms gives 45,000.
constexpr std::int64_t INTRODUCTION_LIMIT_MS = 30000;
constexpr std::int64_t ABANDON_AFTER_MS = 60000;

bool humansPresent(const Standin::MatchRoom& room);

} // namespace

// Encodes the record once and sends it to both players and to the spectators of this room. A seat
// value of -1 marks a spectator; connections that have not signed in hold -2 and are left out.
template <class T> void Standin::broadcast(MatchRoom& room, const T& record) {
    std::string frame = gameFrame(record);
    for (Seat& seat : room.seats)
        if (seat.connection && seat.connection->open()) seat.connection->send(frame);
    for (auto& [id, binding] : _matchConnections)
        if (binding.matchId == room.id && binding.seat == -1 && binding.connection->open())
            binding.connection->send(frame);
}

// Finds the running match in which the account has a seat, or nullptr. Ended rooms are skipped, so
// having played before does not count.
Standin::MatchRoom* Standin::matchOf(const Account& account) {
    for (auto& [id, room] : _matches)
        if (room->stage != MatchRoom::Stage::ENDED)
            for (Seat& seat : room->seats)
                if (seat.account == &account) return room.get();
    return nullptr;
}

// Builds a room, hands tickets to players who are in the lobby and starts the opening timer. A
// null account gives that seat to an automatic player.
Standin::MatchRoom& Standin::createMatch(Account* left, Account* right, ref::Stadium stadium) {
    auto owned = std::make_unique<MatchRoom>();
    MatchRoom& room = *owned;
    room.id = _nextMatchId++;
    room.state.stadium = stadium;
    std::uint32_t uses = static_cast<std::uint32_t>(ref::stadiumRules(stadium).classOrderUseByMatch);
    Account* players[2] = {left, right};
    for (int i = 0; i < 2; ++i) {
        Seat& seat = room.seats[i];
        seat.side = i == 0 ? ref::Side::LEFT : ref::Side::RIGHT;
        seat.account = players[i];
        // Match 7 numbers its left club from 7,001,000 and its right one from 7,002,000, which
        // keeps the two apart for up to 1,000 members each.
        std::int64_t firstId = 1000000 * room.id + 1000 * (i + 1);
        if (players[i]) {
            // Match ids are fresh for every match, so that two clubs built from one line-up never collide.
            ref::Club club = *players[i]->club;
            for (std::size_t m = 0; m < club.members.size(); ++m)
                club.members[m].id = firstId + static_cast<std::int64_t>(m);
            room.looks[i] = ClubLook{*players[i]->nickname, club, players[i]->colours, players[i]->look};
        } else {
            seat.automatic.emplace(seat.side, _seeds++);
            room.looks[i] = ClubLook{"Automaton", ref::automatonClub(static_cast<int>(room.id % 3), firstId),
                                     static_cast<int>(room.id + 1)};
        }
        for (ref::MatchCharacter& c : ref::matchCharacters(room.looks[i].club, seat.side, uses))
            room.state.characters.push_back(c);
    }
    room.referee = std::make_unique<ref::Referee>(room.state, _seeds++, _rules);
    room.state.periodKickoff = ref::Side::LEFT;
    room.referee->beginPlacement(room.state.periodKickoff);
    _matches[room.id] = std::move(owned);
    log::info("match {} made in stadium {}: {} against {}", room.id, static_cast<int>(stadium),
              room.looks[0].nickname, room.looks[1].nickname);
    for (Seat& seat : room.seats) {
        // A ticket travels over the lobby connection, so an account without one gets none here.
        // The false below marks a player's ticket, not a spectator's.
        if (!seat.account || !seat.account->lobby) continue;
        std::erase(_waiting, seat.account);
        std::string token = newToken();
        _matchTickets[token] = MatchTicket{room.id, seat.account, false};
        refer(*seat.account->lobby, "MATCH", _matchPort, token);
    }
    std::int64_t id = room.id;
    // A stand-in told to wait long for playbacks waits as long for the openings.
    room.timer = _loop.after(std::max(INTRODUCTION_LIMIT_MS, _options.playbackGraceMs), [this, id] {
        // The callback carries the id and looks the room up again, so the room must still be in
        // the map when a timer fires. The handle is reset first because this timer is already
        // spent; startPlacement() would otherwise cancel an old id.
        MatchRoom& r = *_matches.at(id);
        r.timer.reset();
        if (r.stage == MatchRoom::Stage::INTRODUCTION) startPlacement(r);
    });
    return room;
}

void Standin::acceptMatch(std::shared_ptr<Connection> connection) {
    std::uint64_t id = connection->id();
    // The seat starts at -2, not signed in; matchFrame() later sets -1 for a spectator or 0 or 1
    // for a player.
    _matchConnections[id] = MatchBinding{connection, 0, -2, ""};
    log::info("match connection {} opened", id);
    connection->onFrame = [this](Connection& c, const std::string& payload) { matchFrame(c, payload); };
    connection->onClose = [this, id](Connection&) {
        auto it = _matchConnections.find(id);
        if (it == _matchConnections.end()) return;
        // Copied and erased before anything is sent, so the broadcast below no longer finds the
        // connection that is closing, and the copy keeps it alive meanwhile.
        MatchBinding binding = it->second;
        _matchConnections.erase(it);
        log::info("match connection {} closed", id);
        auto room = _matches.find(binding.matchId);
        if (room == _matches.end() || room->second->stage == MatchRoom::Stage::ENDED) return;
        MatchRoom& r = *room->second;
        if (binding.seat == -1) {
            broadcast(r, wire::MatchSpectatorPartNotificationMessage{binding.nickname});
            if (binding.account) closeMatchChannel(*binding.account, r.id);
            return;
        }
        if (binding.seat < 0) return;
        Seat& seat = r.seats[binding.seat];
        // The seat is emptied only by the connection that holds it now; one that has been replaced
        // leaves its successor alone.
        if (seat.connection.get() != binding.connection.get()) return;
        seat.connection.reset();
        Seat& other = r.seats[1 - binding.seat];
        if (other.connection && other.connection->open())
            other.connection->send(gameFrame(wire::OpponentDisconnectedMessage{}));
        maybeAbandon(r);
    };
}

// Decodes and screens a frame, then treats it as a sign-in or passes it to matchGame(). Refused
// messages are logged and the connection stays open, except that a bad token closes it.
void Standin::matchFrame(Connection& connection, const std::string& payload) {
    std::uint64_t id = connection.id();
    wire::BrellumMessage message;
    try {
        message = wire::decode<wire::BrellumMessage>(payload);
    } catch (const wire::DecodeError& e) {
        log::warn("match connection {}: malformed message refused: {}", id, e.what());
        return;
    }
    auto direction = wire::directionOf<wire::BrellumMessage>(message.type);
    if (!direction || !wire::clientSends(*direction)) {
        log::warn("match connection {}: message {} refused", id, typeName(message.type));
        return;
    }
    MatchBinding& binding = _matchConnections.at(id);
    if (binding.seat == -2) {
        const wire::NexplayMessage* content = message.nexplayWrapper && message.nexplayWrapper->content
                                                  ? &*message.nexplayWrapper->content
                                                  : nullptr;
        if (message.type != wire::BrellumMessage::Type::NEXPLAY_WRAPPER || !content ||
            content->type != wire::NexplayMessage::Type::REFERRED_SLAVE_LOGIN ||
            !content->referredSlaveLogin) {
            log::warn("match connection {}: {} before the referred sign-in refused", id,
                      typeName(message.type));
            return;
        }
        auto ticket = _matchTickets.find(content->referredSlaveLogin->token.value_or(""));
        // An unknown token and a vanished room both end up as end(), so the next test covers them
        // together with an ended match.
        auto room = ticket == _matchTickets.end() ? _matches.end() : _matches.find(ticket->second.matchId);
        if (room == _matches.end() || room->second->stage == MatchRoom::Stage::ENDED) {
            log::warn("match connection {}: unknown token refused", id);
            if (ticket != _matchTickets.end()) _matchTickets.erase(ticket);
            // Closing runs the close handler, which erases this binding, so nothing may use it
            // afterwards.
            connection.close();
            return;
        }
        MatchTicket used = ticket->second;
        _matchTickets.erase(ticket); // single use
        MatchRoom& r = *room->second;
        binding.matchId = r.id;
        binding.nickname = used.account ? used.account->shownName() : "";
        binding.account = used.account;
        std::shared_ptr<Connection> shared = binding.connection;
        if (used.spectator) {
            // Set before the broadcast below, so the new spectator gets its own join notice too,
            // after the match information.
            binding.seat = -1;
            bool started = r.stage != MatchRoom::Stage::INTRODUCTION;
            connection.send(gameFrame(
                matchInformation(r.id, std::nullopt, r.looks[0], r.looks[1], r.state.stadium, started)));
            broadcast(r, wire::MatchSpectatorJoinNotificationMessage{binding.nickname});
            if (started) snapshot(r, connection);
            if (used.account) openMatchChannel(*used.account, r.id, true);
            log::info("match {}: {} watches", r.id, binding.nickname);
            return;
        }
        for (int i = 0; i < 2; ++i) {
            Seat& seat = r.seats[i];
            if (seat.account != used.account) continue;
            // True as well for a player who first connects after the openings are over, or who
            // finished them and came back while the other has not. In that last case snapshot()
            // sends nothing, since the stage is still INTRODUCTION.
            bool resuming = r.stage != MatchRoom::Stage::INTRODUCTION || seat.introductionDone;
            // The old connection goes before the new one takes the seat. Its close handler then
            // still matches the seat, empties it, tells the opponent and may start the abandon
            // timer, which is cancelled further down.
            if (seat.connection && seat.connection->open()) seat.connection->close();
            binding.seat = i;
            seat.connection = shared;
            connection.send(gameFrame(
                matchInformation(r.id, seat.side, r.looks[0], r.looks[1], r.state.stadium, resuming)));
            if (resuming) {
                snapshot(r, connection);
                Seat& other = r.seats[1 - i];
                if (other.connection && other.connection->open())
                    other.connection->send(gameFrame(wire::OpponentReconnectedMessage{}));
            }
            if (r.abandonTimer) {
                _loop.cancel(*r.abandonTimer);
                r.abandonTimer.reset();
            }
            openMatchChannel(*seat.account, r.id, false);
            log::info("match {}: {} plays on side {}", r.id, binding.nickname, i + 1);
            return;
        }
        return;
    }
    auto room = _matches.find(binding.matchId);
    if (room == _matches.end()) return;
    Seat* seat = binding.seat >= 0 ? &room->second->seats[binding.seat] : nullptr;
    matchGame(*room->second, seat, connection, message);
}

// Applies a signed-in client's message to its match. A null seat is a spectator, who can do
// nothing but leave; a player's message moves the match on only in the stage that awaits it, apart
// from a surrender.
void Standin::matchGame(MatchRoom& room, Seat* seat, Connection& connection,
                        const wire::BrellumMessage& message) {
    using Type = wire::BrellumMessage::Type;
    std::uint64_t id = connection.id();
    auto refuse = [&](const std::string& why) {
        log::warn("match connection {}: message {} refused: {}", id, typeName(message.type), why);
    };
    if (!seat) {
        if (message.type == Type::STOP_SPECTATING) {
            connection.close();
            return;
        }
        if (message.type != Type::INTRODUCTION_DONE && message.type != Type::RESOLUTION_DONE)
            refuse("a spectator only watches");
        return;
    }
    switch (message.type) {
    case Type::INTRODUCTION_DONE:
        seat->introductionDone = true;
        if (room.stage == MatchRoom::Stage::INTRODUCTION) {
            bool all = true;
            // Waits for players who are connected and not finished. An automatic seat or a player
            // who has not arrived does not hold the start back.
            for (Seat& s : room.seats)
                if (s.account && s.connection && !s.introductionDone) all = false;
            if (all) startPlacement(room);
        }
        return;
    case Type::PLACEMENT: {
        if (room.stage != MatchRoom::Stage::PLACEMENT || seat->placed || !message.placement)
            return refuse("no placement is awaited");
        if (message.placement->turn != room.state.turn) return refuse("placement for another turn");
        std::vector<ref::PlacementEntry> entries;
        for (const wire::BrellumerPosition& p : message.placement->brellumerPositions)
            if (p.id && p.position) entries.push_back({*p.id, fromWire(*p.position)});
        for (const ref::Refusal& refusal : room.referee->place(seat->side, entries))
            refuse(refusal.reason);
        // Refused entries do not reopen the answer; endPlacement() fills the zones left empty.
        seat->placed = true;
        // An automatic opponent has placed already, so one message then ends the phase.
        if (room.seats[0].placed && room.seats[1].placed) endPlacement(room);
        return;
    }
    case Type::ORDERS: {
        if (room.stage != MatchRoom::Stage::ORDERS || seat->ordered || !message.orders)
            return refuse("no orders are awaited");
        if (message.orders->turn != room.state.turn) return refuse("orders for another turn");
        std::vector<ref::Order> orders;
        for (const wire::Order& order : message.orders->orders) {
            // An order that cannot be converted is refused alone, and the others still count.
            try {
                orders.push_back(fromWire(order));
            } catch (const std::invalid_argument& e) {
                refuse(e.what());
            }
        }
        for (const ref::Refusal& refusal : room.referee->validate(seat->side, orders))
            refuse(refusal.reason);
        seat->orders = std::move(orders);
        seat->concedes = message.orders->concedeTouchdown.value_or(false);
        // Set even when orders were refused, so a second set for this turn is turned away.
        seat->ordered = true;
        if (room.seats[0].ordered && room.seats[1].ordered) resolveTurn(room);
        return;
    }
    case Type::SURRENDER:
        if (room.stage == MatchRoom::Stage::ENDED) return;
        room.referee->surrender(seat->side);
        endMatch(room);
        return;
    case Type::RESOLUTION_DONE:
        if (room.stage != MatchRoom::Stage::PLAYBACK || !message.resolutionDone) return;
        seat->playbackDone = true;
        // Playback lasts until the slowest connected player is done; automatic and absent seats
        // are not waited for. If a reply does not come, the timer from resolveTurn() moves on.
        for (Seat& s : room.seats)
            if (s.account && s.connection && s.connection->open() && !s.playbackDone) return;
        afterPlayback(room);
        return;
    default:
        refuse("not a message of a player in a match");
    }
}

// Tells a connection that joins midway where the match stands. With phaseEnds at 90,000 and the
// clock at 72,500 it reports 17,500 ms left; a deadline already passed gives 0, which also keeps
// the unsigned cast from wrapping.
void Standin::snapshot(MatchRoom& room, Connection& connection) {
    std::int64_t left = std::max<std::int64_t>(0, room.phaseEnds - _loop.now());
    auto remaining = static_cast<std::uint32_t>(left);
    if (room.stage == MatchRoom::Stage::PLACEMENT) {
        wire::TeamStateMessage state = teamState(room.state);
        state.phaseInfos = wire::ClientMatchPhaseInfos{wire::ClientMatchPhase::PLACEMENT, remaining};
        connection.send(gameFrame(state));
    } else if (room.stage == MatchRoom::Stage::ORDERS) {
        connection.send(gameFrame(fieldState(room.state, wire::ClientMatchPhase::ORDERS, remaining)));
    } else if (room.stage == MatchRoom::Stage::PLAYBACK) {
        connection.send(gameFrame(fieldState(room.state, std::nullopt, std::nullopt)));
    }
}

// Opens a placement phase, after the openings or when a played turn leaves the referee in that
// phase. It ends through endPlacement(), once both seats have placed or on the timer.
void Standin::startPlacement(MatchRoom& room) {
    if (room.timer) _loop.cancel(*room.timer);
    room.stage = MatchRoom::Stage::PLACEMENT;
    for (Seat& seat : room.seats) {
        seat.placed = false;
        if (seat.automatic) {
            room.referee->place(seat.side, seat.automatic->placement(room.state));
            seat.placed = true;
        }
    }
    // Widened to 64 bits before multiplying; 60 seconds give 60,000 ms. snapshot() later works out
    // the time left from phaseEnds.
    std::int64_t ms = std::int64_t{_options.placementSeconds} * 1000;
    room.phaseEnds = _loop.now() + ms;
    wire::TeamStateMessage state = teamState(room.state);
    state.phaseInfos =
        wire::ClientMatchPhaseInfos{wire::ClientMatchPhase::PLACEMENT, static_cast<std::uint32_t>(ms)};
    broadcast(room, state);
    std::int64_t id = room.id;
    room.timer = _loop.after(ms, [this, id] {
        MatchRoom& r = *_matches.at(id);
        r.timer.reset();
        if (r.stage == MatchRoom::Stage::PLACEMENT) endPlacement(r);
    });
}

// Ends the phase with whatever was placed. The timer has to be cancelled when both players were
// quick: left running, it could fire in a later placement phase and cut that one short.
void Standin::endPlacement(MatchRoom& room) {
    if (room.timer) _loop.cancel(*room.timer);
    room.timer.reset();
    // Zones left empty, by an absent player or on purpose, get the club's next characters.
    for (Seat& seat : room.seats)
        room.referee->fillPlacement(seat.side);
    room.referee->kickOff();
    startOrders(room);
}

void Standin::startOrders(MatchRoom& room) {
    room.stage = MatchRoom::Stage::ORDERS;
    for (Seat& seat : room.seats) {
        seat.ordered = false;
        seat.concedes = false;
        // Last turn's orders go, so a player who sends nothing in time enters resolve() with an
        // empty list.
        seat.orders.clear();
        if (seat.automatic) {
            ref::AutoOrders orders = seat.automatic->orders(room.state, _rules);
            room.referee->validate(seat.side, orders.orders);
            seat.orders = std::move(orders.orders);
            seat.concedes = orders.concedeTouchdown;
            seat.ordered = true;
        }
    }
    const std::int32_t seconds = room.state.turn == 1 ? _options.firstTurnSeconds : _options.turnSeconds;
    std::int64_t ms = std::int64_t{seconds} * 1000;
    room.phaseEnds = _loop.now() + ms;
    broadcast(room, fieldState(room.state, wire::ClientMatchPhase::ORDERS, static_cast<std::uint32_t>(ms)));
    std::int64_t id = room.id;
    room.timer = _loop.after(ms, [this, id] {
        MatchRoom& r = *_matches.at(id);
        r.timer.reset();
        if (r.stage == MatchRoom::Stage::ORDERS) resolveTurn(r);
    });
}

void Standin::resolveTurn(MatchRoom& room) {
    if (room.timer) _loop.cancel(*room.timer);
    room.timer.reset();
    std::optional<ref::Side> concedes;
    // Left is looked at first and the first claim wins: if both concede the touchdown, the left
    // side's counts.
    for (Seat& seat : room.seats)
        if (seat.concedes && !concedes) concedes = seat.side;
    ref::Scenario scenario = room.referee->resolve(room.seats[0].orders, room.seats[1].orders, concedes);
    room.stage = MatchRoom::Stage::PLAYBACK;
    for (Seat& seat : room.seats)
        seat.playbackDone = false;
    broadcast(room, toWire(scenario));
    // A lost player's side plays on at the pace of a present one, so that it may come back in time.
    std::int64_t ms = std::int64_t{scenario.turnEndTick} * 50 + _options.playbackGraceMs;
    std::int64_t id = room.id;
    // A tick counts 50 ms here: turnEndTick 240 with a grace of 5,000 waits 17,000 ms. The wait is
    // cut short once the connected players report the playback done.
    room.timer = _loop.after(ms, [this, id] {
        MatchRoom& r = *_matches.at(id);
        r.timer.reset();
        if (r.stage == MatchRoom::Stage::PLAYBACK) afterPlayback(r);
    });
}

void Standin::afterPlayback(MatchRoom& room) {
    if (room.timer) _loop.cancel(*room.timer);
    room.timer.reset();
    // The referee's next phase is already in room.state after resolve(); the room's own stage
    // follows it only once the playback is over.
    switch (room.state.phase) {
    case ref::Phase::ENDED:
        endMatch(room);
        break;
    case ref::Phase::PLACEMENT:
        startPlacement(room);
        break;
    case ref::Phase::ORDERS:
        startOrders(room);
        break;
    }
}

void Standin::endMatch(MatchRoom& room) {
    // Surrender, the last playback and the abandon timer all lead here; this check keeps the
    // results from being counted twice.
    if (room.stage == MatchRoom::Stage::ENDED) return;
    if (room.timer) _loop.cancel(*room.timer);
    if (room.abandonTimer) _loop.cancel(*room.abandonTimer);
    room.timer.reset();
    room.abandonTimer.reset();
    // From here on close handlers and game messages leave the result alone, and matchOf() no
    // longer finds the match.
    room.stage = MatchRoom::Stage::ENDED;
    std::optional<ref::Side> winner = room.state.winner();
    for (Seat& seat : room.seats) {
        if (!seat.account) continue;
        if (!winner)
            ++seat.account->draws;
        else if (*winner == seat.side)
            ++seat.account->wins;
        else
            ++seat.account->defeats;
    }
    wire::MatchEndMessage end = matchEnd(room.id, room.state);
    // Read after the counting above, so the figures sent include this match; a null account gives
    // an empty record.
    auto ranking = [](const Account* a) {
        return a ? wire::RankingData{a->wins, a->draws, a->defeats, std::nullopt, std::nullopt, std::nullopt}
                 : wire::RankingData{};
    };
    if (room.seats[0].account) end.leftRanking = ranking(room.seats[0].account);
    if (room.seats[1].account) end.rightRanking = ranking(room.seats[1].account);
    broadcast(room, end);
    log::info("match {} ended {} to {}", room.id, room.state.leftScore, room.state.rightScore);
    for (Seat& seat : room.seats)
        if (seat.account && seat.account->lobby)
            sendLobby(*seat.account->lobby, wire::RankingDataMessage{ranking(seat.account)});
    // Unused tickets go with the match, so the store does not keep tokens for a room nobody can
    // join.
    std::erase_if(_matchTickets, [&](const auto& entry) { return entry.second.matchId == room.id; });
    for (Seat& seat : room.seats)
        if (seat.account) closeMatchChannel(*seat.account, room.id);
    // Spectators hold no seat, so their channels are closed through their connections; players
    // still connected are covered by both loops.
    for (auto& [id, binding] : _matchConnections)
        if (binding.matchId == room.id && binding.account) closeMatchChannel(*binding.account, room.id);
}

// Starts the countdown once no player is connected. Spectators and automatic seats do not count,
// and a countdown already running is not restarted.
void Standin::maybeAbandon(MatchRoom& room) {
    if (humansPresent(room) || room.abandonTimer || room.stage == MatchRoom::Stage::ENDED) return;
    std::int64_t id = room.id;
    room.abandonTimer = _loop.after(ABANDON_AFTER_MS, [this, id] {
        MatchRoom& r = *_matches.at(id);
        r.abandonTimer.reset();
        if (humansPresent(r) || r.stage == MatchRoom::Stage::ENDED) return;
        // Nobody came back: the first absent player gives the match up.
        for (Seat& seat : r.seats)
            if (seat.account) {
                // With both players gone the left seat is the one that surrenders; against an
                // automatic player it is the human seat, whichever side that is.
                r.referee->surrender(seat.side);
                break;
            }
        endMatch(r);
    });
}

namespace {

bool humansPresent(const Standin::MatchRoom& room) {
    for (const Standin::Seat& seat : room.seats)
        if (seat.account && seat.connection && seat.connection->open()) return true;
    return false;
}

} // namespace

} // namespace brellum::standin::server
