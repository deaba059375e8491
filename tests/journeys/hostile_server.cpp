/*
 * Plays lying servers to a client over loopback TCP, in two ways that share the record mutator and
 * a framing of a four-byte big-endian length followed by the payload. For a match, a seed picks a
 * recorded match, a run of its turns and some changes, and the resulting case is handed to a
 * server that sends it frame by frame, holding back wherever an answer from the client is awaited.
 * For the lobby and chat, a relay passes the client's bytes on untouched and decodes, changes and
 * re-encodes the frames coming back. Both run without threads of their own: nothing moves unless
 * poll is called again and again.
 */
#include "hostile_server.h"

#include "protocol/codec.h"
#include "record_mutator.h"
#include "standin/server/convert.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

namespace brellum::test::hostile {

namespace ref = standin::referee;
namespace server = standin::server;

namespace {

constexpr std::uint32_t PHASE_MS = 60000;
constexpr std::int64_t LINGER_MS = 1000; // after the last frame, before the server hangs up

template <class T> protocol::BrellumMessage envelope(T record) {
    return protocol::wrap<protocol::BrellumMessage>(std::move(record));
}

// Plays each match once per process and keeps it. The returned reference stays good as later
// matches are added, because std::map does not move its elements.
const ref::PlayedMatch& recorded(std::uint64_t seed) {
    static std::map<std::uint64_t, ref::PlayedMatch> matches;
    auto found = matches.find(seed);
    if (found == matches.end()) found = matches.emplace(seed, ref::playMatch(seed)).first;
    return found->second;
}

/// Changes one place of one message. False when the drawn message has nothing to change.
bool mutateContent(std::vector<Exchange>& traffic, Random& random, std::vector<std::string>& what) {
    const std::size_t index = random() % traffic.size();
    // The walker's slots change the message in place, so a copy is taken first to put back if the
    // result does not encode.
    protocol::BrellumMessage before = traffic[index].message;
    RecordWalker walker;
    walker.record(traffic[index].message, std::string(protocol::Schema<protocol::BrellumMessage>::NAME));
    if (walker.slots.empty()) return false;
    MutationSlot& slot = walker.slots[random() % walker.slots.size()];
    const std::string done = slot.mutate(random);
    // The encoded bytes are thrown away: only whether encoding throws matters here, so that
    // serving the case later does not fail on this message.
    try {
        (void)protocol::encode(traffic[index].message);
    } catch (const protocol::EncodeError&) {
        traffic[index].message = std::move(before); // not well-formed any more: not this test's matter
        return false;
    }
    what.push_back("message " + std::to_string(index) + " " + slot.path + ": " + done);
    return true;
}

/// Changes the order of arrival: a message lost, repeated, early or swapped with the next.
void mutateOrder(std::vector<Exchange>& traffic, Random& random, std::vector<std::string>& what) {
    // The traffic must not be empty, as the draw is a remainder by its size. Indexes in the notes
    // count in the list as it stands at that moment, so after a loss or a move, later notes refer
    // to the changed list.
    const std::size_t i = random() % traffic.size();
    const std::string name(protocol::nameOf(traffic[i].message.type).value_or("?"));
    switch (random() % 4) {
    case 0:
        what.push_back("message " + std::to_string(i) + " (" + name + ") lost");
        traffic.erase(traffic.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    case 1:
        what.push_back("message " + std::to_string(i) + " (" + name + ") repeated");
        // The copy goes in just before the original and carries the same awaited answer, so the
        // server waits once for each of the two.
        traffic.insert(traffic.begin() + static_cast<std::ptrdiff_t>(i), traffic[i]);
        break;
    case 2: {
        // The target runs from 0 to i, so a message only moves earlier or stays put: with i = 3 it
        // lands at 0, 1, 2 or 3. That index is still valid after the erase below.
        const std::size_t to = random() % (i + 1);
        what.push_back("message " + std::to_string(i) + " (" + name + ") moved to " + std::to_string(to));
        Exchange moved = traffic[i];
        traffic.erase(traffic.begin() + static_cast<std::ptrdiff_t>(i));
        traffic.insert(traffic.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
        break;
    }
    default:
        // The last message has no next one to swap with; then nothing changes and nothing is
        // noted.
        if (i + 1 < traffic.size()) {
            what.push_back("messages " + std::to_string(i) + " and " + std::to_string(i + 1) + " swapped");
            std::swap(traffic[i], traffic[i + 1]);
        }
    }
}

} // namespace

// Builds what one player is sent: the match information, then for each turn the placement if it
// has one, the field state and the scenario, and last the match end. With first = 5 and count = 3
// it covers turns 5, 6 and 7, or fewer if the match is shorter. The match end carries the final
// result even when the turns stop before it.
std::vector<Exchange> playerTraffic(const ref::PlayedMatch& match, std::size_t first, std::size_t count) {
    const auto id = static_cast<std::int64_t>(match.seed);
    const server::ClubLook left{"Left Auto", match.left, 0};
    const server::ClubLook right{"Right Auto", match.right, 1};
    std::vector<Exchange> traffic;
    // Starting past turn 0 sets the last flag of the match information, and then no end of the
    // introduction is awaited.
    traffic.push_back(
        {envelope(server::matchInformation(id, ref::Side::LEFT, left, right, match.stadium, first > 0)),
         first > 0 ? std::nullopt : std::optional(Type::INTRODUCTION_DONE)});
    for (std::size_t t = first; t < match.turns.size() && t < first + count; ++t) {
        const ref::PlayedTurn& turn = match.turns[t];
        if (turn.placement) {
            protocol::TeamStateMessage placement = server::teamState(*turn.placement);
            placement.phaseInfos =
                protocol::ClientMatchPhaseInfos{protocol::ClientMatchPhase::PLACEMENT, PHASE_MS};
            traffic.push_back({envelope(std::move(placement)), Type::PLACEMENT});
        }
        traffic.push_back(
            {envelope(server::fieldState(turn.before, protocol::ClientMatchPhase::ORDERS, PHASE_MS)),
             Type::ORDERS});
        traffic.push_back({envelope(server::toWire(turn.scenario)), Type::RESOLUTION_DONE});
    }
    protocol::MatchEndMessage end = server::matchEnd(id, match.final);
    end.leftRanking = end.rightRanking =
        protocol::RankingData{3, 1, 2, std::nullopt, std::nullopt, std::nullopt};
    traffic.push_back({envelope(std::move(end)), std::nullopt});
    return traffic;
}

// Everything is drawn from one generator in a fixed order, so a seed gives the same case again.
// Adding, dropping or reordering a draw changes what every existing seed stands for.
Case makeCase(std::uint64_t seed) {
    Random random(seed);
    Case c;
    c.seed = seed;
    // Draws match seeds 1 to 24, so at most 24 matches are ever played and kept.
    const ref::PlayedMatch& match = recorded(1 + random() % 24);
    // Most cases play a few turns from somewhere in the match; some play it from its start.
    const std::size_t first = random() % 3 == 0 ? 0 : random() % match.turns.size();
    const std::size_t count = 1 + random() % 4;
    c.traffic = playerTraffic(match, first, count);
    c.what.push_back("match " + std::to_string(match.seed) + ", turns " + std::to_string(first) + " to " +
                     std::to_string(first + count - 1));
    const int changes = 1 + static_cast<int>(random() % 4);
    // Losing messages can empty the traffic, which would leave nothing to draw from, hence the
    // check on each round. One change in five is to the order; the others get up to four tries,
    // since a drawn message may have no slot or may no longer encode.
    for (int i = 0; i < changes && !c.traffic.empty(); ++i) {
        if (random() % 5 == 0)
            mutateOrder(c.traffic, random, c.what);
        else
            for (int tries = 0; tries < 4 && !mutateContent(c.traffic, random, c.what); ++tries) {
            }
    }
    // A share of the cases first sends a message cut short, which never reads: its refusal is logged.
    if (!c.traffic.empty() && random() % 4 == 0) {
        const std::size_t i = random() % c.traffic.size();
        const std::string whole = protocol::encode(c.traffic[i].message);
        if (whole.size() >= 2) { // an empty frame would close the connection instead
            c.before.push_back(whole.substr(0, whole.size() - 1));
            c.what.push_back("before the traffic, message " + std::to_string(i) + " cut short");
        }
    }
    return c;
}

// Port 0 lets the system choose a free port, which getsockname then reads back. The listener does
// not block, so poll can look for a client and return at once.
HostileMatchServer::HostileMatchServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(_listener, 4) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        throw std::runtime_error("the hostile match server cannot listen");
    _port = ntohs(a.sin_port);
}

HostileMatchServer::~HostileMatchServer() {
    closeConnection();
    ::close(_listener);
}

// Drops any current client and starts over with new frames on the same port. The two lists run
// side by side, one awaited entry for each frame, and the frames come without their length head,
// which poll adds.
void HostileMatchServer::serve(std::vector<std::string> frames, std::vector<std::optional<Type>> awaited) {
    closeConnection();
    _frames = std::move(frames);
    _awaited = std::move(awaited);
    _next = 0;
    _awaitingSince.reset();
    _closeAt.reset();
    _signedIn = false;
    _finished = false;
    _in.clear();
    _out.clear();
    _received.clear();
}

void HostileMatchServer::serve(const Case& c) {
    std::vector<std::string> frames = c.before;
    // The cut frames sent first await nothing, so they go out together with the first message of
    // the traffic.
    std::vector<std::optional<Type>> awaited(frames.size());
    for (const Exchange& e : c.traffic) {
        frames.push_back(protocol::encode(e.message));
        awaited.push_back(e.awaited);
    }
    serve(std::move(frames), std::move(awaited));
}

// The descriptor goes back to -1, so a second call does nothing and poll can tell that no client
// is there.
void HostileMatchServer::closeConnection() {
    if (_connection >= 0) ::close(_connection);
    _connection = -1;
}

// Sends as much as the socket takes and keeps the rest for the next poll. A full socket buffer
// still counts as success; false means the connection failed. MSG_NOSIGNAL turns a write to a
// closed peer into an error instead of a signal that would end the process.
bool HostileMatchServer::flush() {
    while (!_out.empty()) {
        const ssize_t n = ::send(_connection, _out.data(), _out.size(), MSG_NOSIGNAL);
        if (n <= 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        _out.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

void HostileMatchServer::readFrames() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(_connection, buffer, sizeof buffer, 0);
        if (n > 0) {
            _in.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // Zero bytes is the peer's orderly close, and any error but "nothing there yet" is treated
        // the same. What arrived before it is still cut into frames below.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            closeConnection(); // the client hung up
            _finished = true;
        }
        break;
    }
    // A frame is taken only when it is whole; a partial one stays in the buffer for a later poll.
    // The head 0, 0, 1, 44 means 300 bytes, so 304 must have arrived.
    while (_in.size() >= 4) {
        const auto* h = reinterpret_cast<const unsigned char*>(_in.data());
        const std::size_t length = (std::size_t{h[0]} << 24) | (h[1] << 16) | (h[2] << 8) | h[3];
        if (_in.size() < 4 + length) break;
        const auto message = protocol::decode<protocol::BrellumMessage>(_in.substr(4, length));
        _in.erase(0, 4 + length);
        _received.push_back(message.type);
        if (message.type == Type::NEXPLAY_WRAPPER) _signedIn = true;
        // While an answer is awaited _next does not advance, so the frame that awaits it is the
        // one at _next - 1. An answer of another type is recorded but leaves the wait running.
        if (_awaitingSince && _next > 0 && _awaited[_next - 1] == message.type) _awaitingSince.reset();
    }
}

// Takes the time from the caller, and the waits are measured on that clock. One call to serve
// covers one connection: once it ends, polls do nothing until the next serve.
void HostileMatchServer::poll(std::int64_t nowMs) {
    if (_finished) return;
    if (_connection < 0) {
        _connection = ::accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK);
        if (_connection < 0) return;
    }
    readFrames();
    if (_connection < 0) return;
    // No frame goes out before the client's first wrapper message has been read.
    if (!_signedIn) return;
    // An answer that never comes, as may happen after a changed message, holds the traffic up for
    // AWAIT_MS at most.
    if (_awaitingSince && nowMs - *_awaitingSince >= AWAIT_MS) _awaitingSince.reset();
    // Queues frames until one awaits an answer, so several can leave in a single poll.
    while (!_awaitingSince && _next < _frames.size()) {
        const std::string& frame = _frames[_next];
        const auto n = static_cast<std::uint32_t>(frame.size());
        _out += {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                 static_cast<char>(n)};
        _out += frame;
        if (_awaited[_next]) _awaitingSince = nowMs;
        ++_next;
    }
    if (!flush()) {
        closeConnection();
        _finished = true;
        return;
    }
    // The linger starts only when all frames are sent and the last wait is over. If that is seen
    // at 5000, the connection closes at the first poll at or after 6000.
    if (_next == _frames.size() && !_awaitingSince && _out.empty()) {
        if (!_closeAt) _closeAt = nowMs + LINGER_MS;
        if (nowMs >= *_closeAt) {
            closeConnection();
            _finished = true;
        }
    }
}

namespace {
int listenOnLoopback(std::uint16_t& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        throw std::runtime_error("a hostile server cannot listen");
    port = ntohs(a.sin_port);
    return listener;
}

/// Reads what has arrived; false once the peer has hung up or failed.
bool readInto(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

/// Writes what the socket takes; false once the peer has gone.
bool writeFrom(int fd, std::string& from) {
    // What the socket does not take stays in the string, so the caller must pass the same buffer
    // again next time.
    while (!from.empty()) {
        const ssize_t n = ::send(fd, from.data(), from.size(), MSG_NOSIGNAL);
        if (n <= 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        from.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

// Big-endian, as the readers here expect: a size of 300 gives the bytes 0, 0, 1, 44.
std::string lengthHead(std::size_t size) {
    const auto n = static_cast<std::uint32_t>(size);
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

// Finds the envelope's member for record type T at compile time; null when that record is not set.
// The pointer leads into the envelope, so writing through it changes the message.
template <class T, class E> T* field(E& envelope) {
    auto& f = envelope.*protocol::EnvelopeSlot<E, T>::MEMBER;
    return f ? &*f : nullptr;
}

/// Changes one place of the record; false when it has none, or the change does not encode.
template <class Root> bool mutateRecord(Root& message, Random& random, std::string& done) {
    // Put back if the change does not encode, so that the caller can try again on an unchanged
    // message.
    const Root before = message;
    RecordWalker walker;
    walker.record(message, std::string(protocol::Schema<Root>::NAME));
    if (walker.slots.empty()) return false;
    MutationSlot& slot = walker.slots[random() % walker.slots.size()];
    done = slot.path + ": " + slot.mutate(random);
    try {
        (void)protocol::encode(message);
    } catch (const protocol::EncodeError&) {
        message = before;
        return false;
    }
    return true;
}
} // namespace

LyingRelay::LyingRelay(Road road, std::uint16_t upstreamPort)
    : _road(road)
    , _upstreamPort(upstreamPort) {
    _listener = listenOnLoopback(_port);
}

LyingRelay::~LyingRelay() {
    closeConnections();
    ::close(_listener);
}

// Starts a new case: closes both connections, reseeds the draws and clears the counts and notes,
// so read those before calling it again. About one frame in `share` is picked for a lie, and 0
// picks none. The port stays the same.
void LyingRelay::lie(std::uint64_t seed, unsigned share) {
    closeConnections();
    _random.seed(seed);
    _share = share;
    frames = 0;
    unreadable = 0;
    what.clear();
}

void LyingRelay::closeConnections() {
    for (int* fd : {&_client, &_server})
        if (*fd >= 0) ::close(*fd);
    _client = _server = -1;
    // Leftover bytes must go too: half a frame from the old connection would put the next one out
    // of step.
    _fromServer.clear();
    _toClient.clear();
    _toServer.clear();
}

// Takes one payload from the server and returns the bytes for the client, length head included. A
// frame picked for a lie may get a cut copy in front of it, a changed record, or both.
std::string LyingRelay::relayFrame(std::string payload) {
    const auto index = frames++;
    const bool lying = _share > 0 && _random() % _share == 0;
    std::string done;
    // A share of the lies is a copy of the frame cut short before it, which never reads: the client
    // logs its refusal and reads the whole frame behind it. An empty copy would close the connection.
    std::string cut;
    if (lying && payload.size() >= 2 && _random() % 4 == 0) {
        // The head states the shortened size, so the stream stays in step. For a payload of 300
        // bytes the client gets a frame of 299 bytes and then the whole one. The copy is made from
        // the payload before any change to the record.
        cut = lengthHead(payload.size() - 1) + payload.substr(0, payload.size() - 1);
        ++unreadable;
        what.push_back("frame " + std::to_string(index) + " preceded by a copy cut short");
    }
    // Takes the message by value and is generic, so the same code serves both the chat and the
    // lobby record types.
    auto change = [&](auto message) {
        if (lying) {
            for (int tries = 0; tries < 4 && !mutateRecord(message, _random, done); ++tries) {
            }
        }
        return message;
    };
    try {
        if (_road == Road::CHAT) {
            payload = protocol::encode(change(protocol::decode<protocol::chat::ChatMessage>(payload)));
        } else {
            auto message = change(protocol::decode<protocol::BrellumMessage>(payload));
            auto* wrapper = field<protocol::NexplayWrapperMessage>(message);
            auto* referral = wrapper && wrapper->content
                                 ? field<protocol::LoginReferralMessage>(*wrapper->content)
                                 : nullptr;
            if (referral && referral->slaveType == "CHAT" && referral->slaveAddress && chatPort)
                referral->slaveAddress->port = *chatPort;
            payload = protocol::encode(message);
        }
    } catch (const std::exception&) {
        // A frame of the stand-in that this relay does not read goes as it is.
    }
    if (!done.empty()) what.push_back("frame " + std::to_string(index) + " " + done);
    return cut + lengthHead(payload.size()) + payload;
}

void LyingRelay::poll() {
    if (const int accepted = ::accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK); accepted >= 0) {
        closeConnections(); // one client at a time: a new connection replaces the old one
        _client = accepted;
        // This socket blocks until it is connected, and only then is it made non-blocking for the
        // reads and writes below.
        _server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(_upstreamPort);
        if (::connect(_server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("the relay cannot reach the stand-in");
        ::fcntl(_server, F_SETFL, ::fcntl(_server, F_GETFL) | O_NONBLOCK);
    }
    if (_client < 0) return;
    // Bytes from the client are not cut into frames: they go to the server just as they came.
    bool open = readInto(_client, _toServer) && readInto(_server, _fromServer);
    // Only whole frames are relayed, as each must be decoded on its own; the rest waits for the
    // next poll. Frames read just before a hang-up are still handled.
    while (_fromServer.size() >= 4) {
        const auto* h = reinterpret_cast<const unsigned char*>(_fromServer.data());
        const std::size_t length = (std::size_t{h[0]} << 24) | (h[1] << 16) | (h[2] << 8) | h[3];
        if (_fromServer.size() < 4 + length) break;
        _toClient += relayFrame(_fromServer.substr(4, length));
        _fromServer.erase(0, 4 + length);
    }
    // The earlier result stands last so that a hang-up seen while reading does not skip the
    // writes: what was already read gets one attempt at delivery before both sides are closed.
    open = writeFrom(_server, _toServer) && writeFrom(_client, _toClient) && open;
    if (!open) closeConnections(); // either side hung up: so does the other
}

} // namespace brellum::test::hostile
