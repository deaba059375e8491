// A burst of 1,000 chat lines in one read of the chat connection, through frames, envelopes, the
// handler's events, the commands and the model (which keeps the last 100). Target: the burst within
// 200 ms, and memory level from one burst to the next.
#include "client/chat/chat_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

using namespace brellum;

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

/// The fixture's root and scripted socket, outside a test.
struct Burst : test::ChatRoot {
    void TestBody() override {}
    std::string bytes;
    Burst() {
        openChat();
        announce({option(client::chat::ClientChannelType::GENERAL, "en", false)});
        for (int i = 0; i < 1000; ++i) {
            protocol::chat::ReceiveFromChannelMessage line;
            line.fromChannel = client::chat::ChatNetworkMessageFactory::identify(2, std::string("en"));
            line.fromNickname = "Player" + std::to_string(i % 40);
            line.message =
                "line " + std::to_string(i) + ": who is up for a match on the beach before the cup?";
            bytes += test::frame(protocol::wrap<protocol::chat::ChatMessage>(line));
        }
    }
};

void chatBurst(benchmark::State& state) {
    Burst burst;
    long before = 0;
    int rounds = 0;
    for (auto _ : state) {
        burst.chatSocket->peerSends(burst.bytes);
        if (++rounds == 3) before = residentKilobytes();
    }
    if (burst.model().messages().size() != 100)
        state.SkipWithError("the model did not keep the last 100 lines");
    state.counters["rss_growth_kB"] = static_cast<double>(residentKilobytes() - before);
}
BENCHMARK(chatBurst)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("target: a burst of 1,000 lines under 200 ms; rss_growth_kB near 0 after the first bursts\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
