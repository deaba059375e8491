// Ten running characters on a 1024 by 600 stage: one display frame steps every clip under the
// engine's clock and repaints what moved.

#include "framework/enter_frame.h"
#include "platform/app.h"
#include "platform/display_stage.h"
#include "platform/render.h"
#include "sprites/character.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace brellum;
using namespace brellum::sprites;

namespace {

platform::Application* application = nullptr;

struct Pitch {
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);
    platform::Renderer renderer;
    platform::BitmapData target{platform::Stage::WIDTH, platform::Stage::HEIGHT};
    SpindrelProxy proxy;
    std::vector<std::unique_ptr<BrellumerSprite>> characters;
    std::size_t damageRects = 0;
    double damageArea = 0;
    double damageMs = 0;

    Pitch() {
        setPartImageCaching(!std::getenv("BRELLUM_VECTOR_PARTS")); // compare with parts drawn as vectors
        const std::string share = std::string(BRELLUM_SHARE_DIR) + "/assets/sprites/";
        framework::StageShareManager::setStage(stage); // the clips step on its frames
        proxy.initPaths(share + "bones/", share + "skins/", share + "bones/index.xml");
        pump();
        if (proxy.state() != SpindrelProxy::INITIALIZED)
            throw std::runtime_error("the sprite engine did not start");
        for (int i = 0; i < 10; ++i) {
            characters.push_back(std::make_unique<BrellumerSprite>(
                i + 1, i % 2 + 1, 0, toolkit::Color3{90, 60, 30}, toolkit::Color3{30, 90, 160},
                toolkit::Color3{226, 180, 140},
                i < 5 ? toolkit::Color3{200, 40, 40} : toolkit::Color3{40, 90, 200}));
            auto* provider = characters.back()->getAnimationProvider();
            provider->setAnimationAndAngle(
                i % 3 ? BrellumerAnimKeys::COURSE_NORMALE : BrellumerAnimKeys::LANCER_DEVANT, i * 60 + 30);
            auto sprite = provider->currentAnimation();
            sprite->x = 80 + (i % 5) * 200;
            sprite->y = 220 + (i / 5) * 250;
            stage->addChild(sprite);
        }
        pump();
        for (int i = 0; i < 30; ++i) // warm the part images
            frame();
        if (const char* png = std::getenv("BRELLUM_SPRITES_PNG")) target.savePng(png); // to look at
    }
    ~Pitch() {
        proxy.destroy();
        framework::StageShareManager::setStage(nullptr);
    }
    void pump() {
        for (int i = 0; i < 400; ++i)
            loop.flush();
    }
    void step() {
        loop.advance(40);
        stage->frame();
    }
    void frame() {
        step();
        const auto t0 = std::chrono::steady_clock::now();
        auto rects = renderer.damage(*stage, platform::Stage::WIDTH, platform::Stage::HEIGHT, 1);
        damageMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        damageRects = rects.size();
        damageArea = 0;
        for (auto& r : rects)
            damageArea += r.width * r.height;
        renderer.paint(target, 0xFF2E5A1C);
    }
};

void tenCharacters(benchmark::State& state) {
    Pitch pitch;
    for (auto _ : state)
        pitch.frame();
    state.counters["drawn"] = pitch.renderer.drawnCount();
    state.counters["damage_ms"] = pitch.damageMs / static_cast<double>(state.iterations() + 30);
    state.counters["damage_rects"] = static_cast<double>(pitch.damageRects);
    state.counters["damage_area"] = pitch.damageArea;
    state.counters["part_images"] = static_cast<double>(partImageCacheSize());
}
BENCHMARK(tenCharacters)->Unit(benchmark::kMillisecond);

/// The stepping alone: frame moves, parts dressed, labels fired.
void tenCharactersStepOnly(benchmark::State& state) {
    Pitch pitch;
    for (auto _ : state)
        pitch.step();
}
BENCHMARK(tenCharactersStepOnly)->Unit(benchmark::kMillisecond);

/// A camera turned at once: every figure shows its next side, in the frame that turns it. Each
/// iteration turns all ten by a sixth of a circle, so that after six every side has been shown.
void tenCharactersTurn(benchmark::State& state) {
    Pitch pitch;
    double angle = 0;
    for (auto _ : state) {
        angle += 60;
        for (std::size_t i = 0; i < pitch.characters.size(); ++i)
            pitch.characters[i]->getAnimationProvider()->setAngle(static_cast<double>(i) * 60 + 30 + angle);
        pitch.frame();
    }
}
BENCHMARK(tenCharactersTurn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);         // drawn into a picture: no window needed
    application = new platform::Application(argc, argv); // kept to the end: see the test support
    std::printf(
        "target: stepping and drawing ten animated characters at 1024x600 takes 2 ms a frame or less\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
