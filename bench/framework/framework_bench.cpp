// Loading a bundle of the real built sprite libraries must never hold the main thread for more than
// one 40 ms frame. Each benchmark iteration loads every bone and skin library through a serial
// loader, as the sprite engine does, and reports the longest single turn of the loop.

#include "framework/loaders.h"
#include "platform/app.h"
#include "platform/loop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

using namespace brellum;
using namespace brellum::framework;

namespace {

std::vector<std::string> builtLibraries() {
    std::vector<std::string> files;
    const std::filesystem::path sprites = std::filesystem::path(BRELLUM_SHARE_DIR) / "assets/sprites";
    for (const char* folder : {"bones", "skins"}) {
        if (!std::filesystem::exists(sprites / folder)) continue;
        for (const auto& file : std::filesystem::directory_iterator(sprites / folder))
            if (file.path().extension() == ".anb") files.push_back(file.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void BundleOfBuiltLibraries(benchmark::State& state) {
    const auto files = builtLibraries();
    if (files.empty()) {
        state.SkipWithError("the sprite libraries are not built");
        return;
    }
    double longestTurnMs = 0;
    for (auto _ : state) {
        platform::ManualScheduler loop;
        auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::SERIAL_LOADER);
        bool complete = false;
        std::uint32_t failed = 0;
        auto done = loader->on(ResourceLoaderProgressEvent::LOADER_COMPLETE,
                               [&](platform::Event&) { complete = true; });
        auto errors = loader->on(ResourceErrorEvent::ERROR, [&](platform::Event&) { ++failed; });
        // The sprite engine keeps what it loads; dropping a library is not part of loading it.
        std::vector<Resource> kept;
        auto loaded = loader->on(ResourceLoadedEvent::LOADED, [&](platform::Event& e) {
            kept.push_back(e.as<ResourceLoadedEvent>()->resource);
        });
        std::vector<UriPtr> uris;
        for (const auto& file : files)
            uris.push_back(makeUri(file));
        loader->load(uris);
        while (!complete) {
            const auto start = std::chrono::steady_clock::now();
            loop.advance(1);
            const std::chrono::duration<double, std::milli> turn = std::chrono::steady_clock::now() - start;
            longestTurnMs = std::max(longestTurnMs, turn.count());
        }
        if (failed > 0) state.SkipWithError("a built library failed to load");
        state.PauseTiming();
        kept.clear();
        state.ResumeTiming();
    }
    state.counters["libraries"] = static_cast<double>(files.size());
    state.counters["longest_turn_ms"] = longestTurnMs;
    state.counters["within_one_frame"] = longestTurnMs <= 40 ? 1 : 0;
}
BENCHMARK(BundleOfBuiltLibraries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    static int appArgc = 1;
    static char name[] = "bench_framework";
    static char* appArgv[] = {name, nullptr};
    static auto* app = new platform::Application(appArgc, appArgv, platform::Application::Kind::HEADLESS);
    (void)app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
