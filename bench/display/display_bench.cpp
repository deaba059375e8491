// Painting the planning field: 745 stroked hexagons at 1024 by 600, drawn every time or kept as one
// cached image, and a still screen, which must paint nothing.

#include "platform/display_stage.h"
#include "platform/render.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>

using namespace brellum::platform;

namespace {

struct Field {
    ManualScheduler scheduler;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);
    std::shared_ptr<Sprite> grid = std::make_shared<Sprite>();
    Renderer renderer;
    BitmapData target{Stage::WIDTH, Stage::HEIGHT};

    explicit Field(bool cached) {
        // 745 cells: 35 columns of 21 or 22 rows of flat-topped hexagons, as the planning field.
        const double r = 17.5;
        int cells = 0;
        for (int col = 0; col < 35 && cells < 745; ++col)
            for (int row = 0; row < 22 && cells < 745; ++row, ++cells) {
                auto cell = std::make_shared<Shape>();
                std::vector<Point> corners;
                for (int i = 0; i < 6; ++i)
                    corners.push_back(
                        {r * std::cos(std::numbers::pi / 3 * i), r * std::sin(std::numbers::pi / 3 * i)});
                cell->graphics.lineStyle(1.5, 0x1f3d12, 0.8);
                cell->graphics.beginFill((row + col) % 2 ? 0x5a8f2e : 0x4f8227, 0.9);
                cell->graphics.drawPolygon(corners);
                cell->graphics.endFill();
                cell->x = 20 + col * r * 1.5 * 0.95;
                cell->y = 18 + row * r * std::sqrt(3.0) * 0.75 + (col % 2) * r * 0.75;
                grid->addChild(cell);
            }
        grid->cacheAsBitmap = cached;
        stage->addChild(grid);
        renderer.damage(*stage, Stage::WIDTH, Stage::HEIGHT, 1);
        renderer.paint(target, 0xFF000000);
    }
    /// Repaints the whole stage although nothing changed, as after an expose.
    void repaintAll() {
        renderer.addDamage({0, 0, double(Stage::WIDTH), double(Stage::HEIGHT)});
        renderer.damage(*stage, Stage::WIDTH, Stage::HEIGHT, 1);
        renderer.paint(target, 0xFF000000);
    }
};

void hexagonsUncached(benchmark::State& state) {
    Field field(false);
    for (auto _ : state)
        field.repaintAll();
    state.counters["drawn"] = field.renderer.drawnCount();
}
BENCHMARK(hexagonsUncached)->Unit(benchmark::kMillisecond);

void hexagonsCached(benchmark::State& state) {
    Field field(true);
    for (auto _ : state)
        field.repaintAll();
    state.counters["drawn"] = field.renderer.drawnCount();
}
BENCHMARK(hexagonsCached)->Unit(benchmark::kMillisecond);

void stillScreen(benchmark::State& state) {
    Field field(false);
    int drawn = 0;
    for (auto _ : state) {
        field.renderer.damage(*field.stage, Stage::WIDTH, Stage::HEIGHT, 1);
        field.renderer.paint(field.target, 0xFF000000);
        drawn += field.renderer.drawnCount();
    }
    state.counters["drawn"] = drawn; // must stay 0
}
BENCHMARK(stillScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Antialiased strokes are slow in the raster engine (tens of ms for the whole field): the
    // field therefore keeps its cells as one image, and that cached repaint is what counts.
    std::printf("target: 745 stroked hexagons at 1024x600 cached in well under a frame (uncached for "
                "comparison); a still screen draws 0 objects\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
