// From the match information on the match connection to the loaded match screen: the new module,
// its context and parts, the set-up of both rosters, the views and the introduction's start, until
// the match view shows. Target: 1 s or less.
#include "client/match/match_flow_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brellum;
namespace p = brellum::protocol;

namespace {

p::Roster roster(const std::string& nickname, std::int64_t firstId) {
    p::Roster r{};
    for (int k = 0; k < 10; ++k) {
        p::BrellumerData b{};
        b.id = firstId + k;
        b.name = nickname + std::to_string(k);
        b.attributes = p::BrellumerAttributes{5, 5, 5, 5, 10, 1};
        b.brellumerClass = p::BrellumerClass(1 + k);
        b.gender = p::Gender(1);
        r.characters.push_back(b);
    }
    r.nickname = nickname;
    r.name = nickname + " Club";
    r.firstColor = p::ColorData{200, 0, 0};
    r.secondColor = p::ColorData{0, 0, 200};
    r.patternColor = p::ColorData{20, 20, 20};
    r.firstColorIsDark = false;
    r.ranking = p::RankingData{};
    r.sigilBackground = p::SigilBackground(1);
    r.sigilCharge = p::SigilCharge(1);
    return r;
}

void matchInformationToLoadedMatch(benchmark::State& state) {
    client::match::testing::MatchClient client;
    p::MatchInformationMessage info{};
    info.id = 1;
    info.side = p::Side::LEFT;
    info.leftRoster = roster("Ann", 1);
    info.rightRoster = roster("Ben", 101);
    info.matchStadium = p::Stadium::BEACH;
    info.skipIntro = false;
    for (auto _ : state) {
        client.receive(info);
        client.clock.flush();
        if (!client.view().visible) state.SkipWithError("the match view did not show");
    }
}
BENCHMARK(matchInformationToLoadedMatch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("target: from the match information to the loaded match in 1 s or less\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
