// The whole client, signed in on the stand-in, plays matches whose server lies: recorded matches of
// the referee with seeded wrong ids, cells, counts, enumerators, texts and orders of arrival, over loopback
// TCP. No case may raise an uncaught error, leave a turn unanswered or keep the loop from returning;
// a share of the cases first sends a frame that does not read, whose refusal must be logged, and a
// share also plays its resolutions through the playback without drawing.
//
// BRELLUM_HOSTILE_CASES (default 50) and BRELLUM_HOSTILE_SEED (default 1) choose the seeds;
// BRELLUM_HOSTILE_TRACE=1 prints each seed before its case, so that a crash names its case.

#include "hostile_server.h"
#include "platform/memory.h"
#include "whole_client.h"

#include "client/match/match_commands.h"
#include "client/match/model/match_states.h"
#include "client/match/resolution/fixture.h"
#include "client/network/slave_servers.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string_view>
#include <thread>

#include <pthread.h>

namespace brellum::test {
namespace {

using client::match::MatchState;
using hostile::HostileMatchServer;

constexpr int STEP_MS = 50;
constexpr std::int64_t CASE_LIMIT_MS = 15 * 60 * 1000;  // of the client's clock
constexpr std::int64_t ANSWER_LIMIT_MS = 2 * 60 * 1000; // an introduction or a turn's playback
constexpr auto RETURN_LIMIT = std::chrono::seconds(20); // of processor time, for one step of the loop
// Waits that a case skips: the planning screen showing both teams' orders before a playback, and
// the server's wait for an answer that has not come in this long.
constexpr std::int64_t ORDERS_SHOWN_MS = client::match::MatchMediator::ORDERS_DISPLAY_MS;
constexpr std::int64_t AWAIT_SKIP_MS = 2000;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : fallback;
}

/// Ends the process, naming the case, when one step of the client spends RETURN_LIMIT of processor
/// time without returning. Processor time of the test's thread, not the wall clock: a machine that
/// stalls the process under load is no hang of the client.
class Watchdog {
public:
    Watchdog() {
        if (::pthread_getcpuclockid(::pthread_self(), &_clock) != 0)
            throw std::runtime_error("no thread clock");
        _thread = std::thread([this] { watch(); });
    }
    ~Watchdog() {
        _stop = true;
        _thread.join();
    }
    /// Called by the watched thread before each step.
    void beat(std::uint64_t seed) {
        _seed = seed;
        _last = used().count();
    }

private:
    std::chrono::nanoseconds used() const {
        timespec t{};
        ::clock_gettime(_clock, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    void watch() {
        while (!_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (_last && used() - std::chrono::nanoseconds(_last.load()) > RETURN_LIMIT) {
                std::fprintf(stderr, "hostile case %llu: the loop did not return\n",
                             static_cast<unsigned long long>(_seed.load()));
                std::abort();
            }
        }
    }
    clockid_t _clock{};
    std::atomic<bool> _stop = false;
    std::atomic<std::uint64_t> _seed = 0;
    std::atomic<std::int64_t> _last = 0;
    std::thread _thread;
};

/// Plays one case to its end; returns the fault, if any.
struct CasePlayer {
    WholeClient& client;
    HostileMatchServer& server;
    Watchdog& watchdog;
    std::optional<MatchState> lastState; // the last state the match screen showed
    int expectedUncaught = 0;            // lines on "UNCAUGHT_ERROR" that the case is meant to cause

    /// Lines on "UNCAUGHT_ERROR" since the case began, but for the refusals of an envelope without
    /// its record (or with another's), each logged there by design.
    int uncaughtSince(std::size_t before) const {
        int count = 0;
        const std::string prefix = std::string(client::shell::BrellumLoggers::UNCAUGHT_ERROR) + ": ";
        for (std::size_t i = before; i < client.log->faults.size(); ++i) {
            std::string_view line = client.log->faults[i];
            if (!line.starts_with(prefix)) continue;
            line.remove_prefix(prefix.size());
            if (!line.starts_with("message null should be of type ") && !line.starts_with("message of type "))
                ++count;
        }
        return count;
    }

    /// Moves the client's clock past a wait in one go, its frames stopped: each frame of the wait
    /// would draw the same screen again, under the sanitizers most of a case's time. Its timers
    /// still run at their due times.
    void skip(std::int64_t ms) {
        client.stage->stopFrames();
        client.step(static_cast<int>(ms));
        client.stage->startFrames();
    }

    std::optional<std::string> play(const hostile::Case& c) {
        lastState.reset();
        server.serve(c);
        auto& root = client.root();
        root.get<client::network::SlaverServerConnectionManager>()
            .getSlaveServerInformation("MATCH")
            .authenticationToken = "hostile-" + std::to_string(c.seed);
        auto& pipeline = root.get<net::ChannelPipeline>("MATCH");
        pipeline.openConnection("127.0.0.1", server.port());
        const std::size_t faultsBefore = client.log->faults.size();
        const std::int64_t start = client.clock.now();
        std::optional<MatchState> state;
        std::int64_t since = start;
        std::set<std::pair<std::uint32_t, MatchState>> struck;
        auto fault = [&]() -> std::optional<std::string> {
            if (uncaughtSince(faultsBefore) > expectedUncaught) return "an uncaught error";
            auto* match = client.match();
            const auto now = client.clock.now();
            if (!match) return std::nullopt;
            if (match->state() != state) {
                if (std::getenv("BRELLUM_HOSTILE_DEBUG"))
                    std::fprintf(stderr, "%lld %s turn %u\n", (long long)now,
                                 client::match::toString(match->state()).c_str(), match->turn());
                state = lastState = match->state();
                since = now;
            }
            const bool phase = *state == MatchState::PLACEMENT_PHASE || *state == MatchState::ORDER_PHASE;
            if (phase && now - since >= 300 && struck.insert({match->turn(), *state}).second) {
                client::match::PhaseEndEvent gong(client::match::MatchEvents::GONG_CLICKED);
                client.matchModule()->context()->dispatcher.dispatchEvent(gong);
            }
            if ((*state == MatchState::INTRODUCTION || *state == MatchState::RESOLUTION) &&
                now - since > ANSWER_LIMIT_MS)
                return "a hang: " + client::match::toString(*state) + " for " +
                       std::to_string(ANSWER_LIMIT_MS / 1000) + " s";
            return std::nullopt;
        };
        while (!server.finished()) {
            watchdog.beat(c.seed);
            const auto now = client.clock.now();
            if (now - start > CASE_LIMIT_MS) return "the case did not end";
            server.poll(now);
            const auto waited = server.awaitingSince();
            if (state == MatchState::RESOLUTION && now - since < ORDERS_SHOWN_MS)
                skip(ORDERS_SHOWN_MS - (now - since));
            else if (waited && now - *waited >= AWAIT_SKIP_MS)
                skip(HostileMatchServer::AWAIT_MS - (now - *waited));
            else
                client.step(STEP_MS);
            if (auto f = fault()) return f;
        }
        // The server has hung up: the client takes the close in its stride.
        for (int i = 0; i < 20; ++i) {
            watchdog.beat(c.seed);
            client.step(STEP_MS);
            if (auto f = fault()) return f;
        }
        if (pipeline.connected()) pipeline.closeConnection();
        if (uncaughtSince(faultsBefore) < expectedUncaught) return "a refused frame left no line";
        return std::nullopt;
    }
};

/// Every fourth case also plays its resolutions through the playback's script builder and runner,
/// without drawing: the whole client plays with the scene off, to keep the run's time.
constexpr std::uint64_t PLAYBACK_SHARE = 4;

/// Plays each resolution of the case through the playback, from the field that the case's last
/// match information and field state give; returns the fault, if any.
std::optional<std::string> playBack(const hostile::Case& c) {
    namespace resolution = client::match::resolution;
    std::optional<protocol::MatchInformationMessage> information;
    std::optional<protocol::FieldStateMessage> field;
    resolution::testing::Bench bench;
    std::size_t played = 0;
    for (const auto& exchange : c.traffic) {
        const auto& m = exchange.message;
        if (auto* info = protocol::subMessage<protocol::MatchInformationMessage>(m)) information = *info;
        if (auto* state = protocol::subMessage<protocol::FieldStateMessage>(m)) field = *state;
        auto* scenario = protocol::subMessage<protocol::ResolutionScenarioMessage>(m);
        if (!scenario || !information || !field) continue;
        bench.playback.playTurn(*scenario, resolution::situationFrom(*information, *field), {},
                                toolkit::Color3{200, 40, 40});
        const std::string turn = "the playback of turn " + std::to_string(scenario->turn);
        const auto ticks = std::min<std::int32_t>(static_cast<std::int32_t>(scenario->turnEndTick), 2400);
        if (!bench.playOut(ticks * 50 * 4 + 60000)) return turn + " never ends";
        if (bench.ended.size() != ++played)
            return turn + " ended " + std::to_string(bench.ended.size()) + " times";
    }
    return std::nullopt;
}

std::string describe(const hostile::Case& c) {
    std::string text;
    for (const auto& w : c.what)
        text += "\n  " + w;
    return text;
}

/// The stand-in for the lobby, the whole client signed in, and the lying match server.
struct Hostile : ::testing::Test {
    std::uint16_t port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin{STANDIN, port, {"--version", "0.1.0"}};
    std::unique_ptr<WholeClient> client;
    HostileMatchServer server;
    Watchdog watchdog;

    void SetUp() override {
        // Each case opens the screens afresh: their art is read once for the whole run.
        platform::keepArtLibrariesRead();
        ASSERT_TRUE(brellum::testing::waitListening(port));
        client = std::make_unique<WholeClient>(brellum::testing::tempDir() + "/hostile-stores");
        client->withoutScene();
        client->signIn(port, "hostile", "Hostile", 2);
    }
    CasePlayer player() { return CasePlayer{*client, server, watchdog}; }
};

TEST_F(Hostile, AnHonestServerIsAnsweredAtEveryStep) {
    hostile::Case honest;
    honest.traffic = hostile::playerTraffic(standin::referee::playMatch(3), 0, 3);
    auto honestPlayer = player();
    ASSERT_EQ(honestPlayer.play(honest), std::nullopt) << client->log->tail();
    EXPECT_EQ(honestPlayer.lastState, MatchState::MATCH_END);
    using T = hostile::Type;
    std::vector<T> answers;
    for (T type : server.received())
        if (type != T::NEXPLAY_WRAPPER) answers.push_back(type);
    std::vector<T> expected;
    for (const auto& exchange : honest.traffic)
        if (exchange.awaited) expected.push_back(*exchange.awaited);
    EXPECT_GE(expected.size(), 7u) << "the introduction, a placement, three orders and three playbacks";
    EXPECT_EQ(answers, expected) << client->log->tail();
}

TEST_F(Hostile, EachFrameThatDoesNotReadIsOneUncaughtErrorAndTheMatchGoesOn) {
    hostile::Case broken;
    broken.traffic = hostile::playerTraffic(standin::referee::playMatch(3), 0, 1);
    ASSERT_FALSE(broken.traffic.empty());
    const std::string first = protocol::encode(broken.traffic.front().message);
    protocol::BrellumMessage empty{};
    empty.type = protocol::BrellumMessage::Type::TEAM_STATE;
    broken.before = {
        first + first.substr(0, 3),        // the envelope's type field twice
        first.substr(0, first.size() - 1), // the last record cut short
        protocol::encode(empty),           // a team state without its record
    };
    auto brokenPlayer = player();
    brokenPlayer.expectedUncaught = 2; // the record-less team state is a refusal, not counted
    const auto before = client->log->faults.size();
    ASSERT_EQ(brokenPlayer.play(broken), std::nullopt) << client->log->tail();
    EXPECT_EQ(brokenPlayer.lastState, MatchState::MATCH_END) << "the frames behind them are read as usual";
    const std::vector<std::string> faults(client->log->faults.begin() + before, client->log->faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "UNCAUGHT_ERROR: Bad data format.", "UNCAUGHT_ERROR: End of data.",
                          "UNCAUGHT_ERROR: message null should be of type " +
                              std::string(protocol::Schema<protocol::TeamStateMessage>::QUALIFIED_NAME)}));
}

TEST_F(Hostile, SeededLiesNeitherCrashNorHangTheWholeClient) {
    const std::uint64_t first = fromEnvironment("BRELLUM_HOSTILE_SEED", 1);
    const std::uint64_t cases = fromEnvironment("BRELLUM_HOSTILE_CASES", 50);
    const bool trace = std::getenv("BRELLUM_HOSTILE_TRACE") != nullptr;
    const auto began = std::chrono::steady_clock::now();
    std::size_t messages = 0, changes = 0, answers = 0, faults = 0, playedBack = 0, refused = 0;
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t seed = first; seed < first + cases; ++seed)
        seeds.push_back(seed);
    // Cases of longer runs that once found a fault, played with the short run: an enumerator whose
    // digits overflow a skin id (161).
    if (!std::getenv("BRELLUM_HOSTILE_CASES")) seeds.insert(seeds.end(), {161});
    for (std::uint64_t seed : seeds) {
        if (trace)
            std::fprintf(stderr, "hostile case %llu at %.1f s\n", static_cast<unsigned long long>(seed),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        const hostile::Case c = hostile::makeCase(seed);
        messages += c.traffic.size();
        changes += c.what.size() - 1;
        auto casePlayer = player();
        casePlayer.expectedUncaught = static_cast<int>(c.before.size());
        refused += c.before.size();
        if (auto fault = casePlayer.play(c)) {
            ++faults;
            ADD_FAILURE() << "case " << seed << ": " << *fault << describe(c) << "\n" << client->log->tail();
        }
        answers += server.received().size() - 1;
        if (seed % PLAYBACK_SHARE == 0) {
            ++playedBack;
            if (auto fault = playBack(c)) {
                ++faults;
                ADD_FAILURE() << "case " << seed << ", played back: " << *fault << describe(c);
            }
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "hostile server: %llu cases from seed %llu (%zu also played back), %zu messages, %zu changes, "
        "%zu answers, %zu frames that do not read (each owed its line), %zu faults, %.1f s\n",
        static_cast<unsigned long long>(seeds.size()), static_cast<unsigned long long>(first), playedBack,
        messages, changes, answers, refused, faults, seconds);
    EXPECT_GT(answers, seeds.size()) << "the client answered the lying server too";
    if (seeds.size() >= 20) {
        EXPECT_GT(refused, 0u) << "some cases sent frames that do not read";
    }
}

} // namespace
} // namespace brellum::test
