#pragma once
// A match server that lies. It plays a recorded match of the stand-in's referee to one player over
// loopback TCP, with seeded wrong contents and a seeded order of arrival, and notes what the client
// answers. It runs on the test's own thread, polled between two steps of the client's clock, so a
// case plays the same way every time.

#include "protocol/envelopes.h"
#include "record_mutator.h"
#include "standin/referee/simulation.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace brellum::test::hostile {

using Type = protocol::BrellumMessage::Type;

/// One message of the server, and the answer it then waits for (a real server waits until its
/// phase ends; this one for AWAIT_MS of the client's clock).
struct Exchange {
    protocol::BrellumMessage message;
    std::optional<Type> awaited;
};

/// What the left player of a recorded match receives, for the turns [first, first + count): the
/// match information (a resume when the window starts late), each turn's placement, orders phase
/// and resolution, and the match end.
std::vector<Exchange> playerTraffic(const standin::referee::PlayedMatch& match, std::size_t first,
                                    std::size_t count);

/// One case: a recorded match, a window of its turns and a few wrong contents or arrivals, all
/// drawn from the seed. `what` says what was changed.
struct Case {
    std::uint64_t seed = 0;
    std::vector<Exchange> traffic;
    std::vector<std::string> what;
    /// Payloads sent before the traffic, answered by nothing: bytes that need not read. Each that does
    /// not read is one line on "UNCAUGHT_ERROR".
    std::vector<std::string> before;
};
Case makeCase(std::uint64_t seed);

class HostileMatchServer {
public:
    /// The planning screen shows both teams' arrows for 6 s before a turn is played.
    static constexpr std::int64_t AWAIT_MS = 10000;
    HostileMatchServer();
    ~HostileMatchServer();
    HostileMatchServer(const HostileMatchServer&) = delete;
    HostileMatchServer& operator=(const HostileMatchServer&) = delete;

    std::uint16_t port() const { return _port; }
    /// Serves the next connection with this traffic; closes any connection still open.
    void serve(std::vector<std::string> frames, std::vector<std::optional<Type>> awaited);
    void serve(const Case& c);
    /// Accepts, reads and sends what is due at `nowMs` of the client's clock. Never blocks.
    void poll(std::int64_t nowMs);
    /// Every frame sent and the connection closed by the server, or lost.
    bool finished() const { return _finished; }
    /// The types of what the client sent on this case's connection, in order.
    const std::vector<Type>& received() const { return _received; }
    /// Since when, on the client's clock, the server has waited for an answer.
    std::optional<std::int64_t> awaitingSince() const { return _awaitingSince; }

private:
    void closeConnection();
    bool flush();
    void readFrames();

    int _listener = -1;
    int _connection = -1;
    std::uint16_t _port = 0;
    std::vector<std::string> _frames;
    std::vector<std::optional<Type>> _awaited;
    std::size_t _next = 0;
    std::optional<std::int64_t> _awaitingSince;
    std::optional<std::int64_t> _closeAt;
    bool _signedIn = false;
    bool _finished = true;
    std::string _in, _out;
    std::vector<Type> _received;
};

/// Which of the stand-in's connections a relay stands on, and so how its frames read.
enum class Road { LOBBY, CHAT };

/// A relay between the client and the stand-in's lobby or chat port that lies in what the stand-in
/// sends: a seeded share of its frames is changed in one place of the record, a text included, as
/// the hostile match server changes its. What the client sends goes through as it is. The lobby's
/// relay sends the client to the chat relay instead of the chat port. Polled on the test's thread.
class LyingRelay {
public:
    LyingRelay(Road road, std::uint16_t upstreamPort);
    ~LyingRelay();
    LyingRelay(const LyingRelay&) = delete;
    LyingRelay& operator=(const LyingRelay&) = delete;

    std::uint16_t port() const { return _port; }
    /// Lies from this seed on, one frame in `share`; closes the connections still open.
    void lie(std::uint64_t seed, unsigned share);
    /// The chat referral's port, for the lobby's relay.
    std::optional<std::uint16_t> chatPort;
    /// Accepts, relays and lies. Never blocks.
    void poll();
    /// Frames sent to the client, of which some were sent before as a copy that does not read, and
    /// what was changed in them.
    std::size_t frames = 0;
    std::size_t unreadable = 0;
    std::vector<std::string> what;

private:
    void closeConnections();
    std::string relayFrame(std::string payload);

    Road _road;
    std::uint16_t _upstreamPort;
    int _listener = -1;
    int _client = -1, _server = -1;
    std::uint16_t _port = 0;
    Random _random;
    unsigned _share = 0;
    std::string _fromServer, _toClient, _toServer;
};

} // namespace brellum::test::hostile
