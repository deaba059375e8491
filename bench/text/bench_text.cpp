// The two heaviest uses of text: a log console that appends line after line to a field holding
// a thousand, and a chat list that composes a hundred lines of paragraphs built in code.
#include "platform/text_field.h"
#include "platform/text_flow.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brellum::platform;

namespace {

// The thousand lines go in before the timed loop, so only the append, recolour and scroll are
// measured. Nothing is removed between iterations: the field grows by one line each time, and a
// long run works on more than a thousand.
void consoleAppend(benchmark::State& state) {
    TextField console;
    console.setMultiline(true);
    console.setWordWrap(true);
    console.setSize(1024, 300);
    console.setDefaultTextFormat({.font = "_sans", .size = 11, .color = 0xCCCCCC});
    for (int i = 0; i < 1000; ++i)
        console.appendText("[INFO] line " + std::to_string(i) + " of the console, long enough to matter\n");
    int n = 0;
    for (auto _ : state) {
        // Taken before the append: the old length is where the new line begins, so the yellow
        // covers that line alone.
        const int start = console.length();
        console.appendText("[WARN] one more line " + std::to_string(n++) + "\n");
        console.setTextFormat({.color = 0xFFFF00}, start, console.length());
        // Read after the append, so that the scroll takes in the line just added.
        console.setScrollV(console.maxScrollV());
    }
}
BENCHMARK(consoleAppend)->Unit(benchmark::kMillisecond);

// The paragraphs are built once, outside the timing; each iteration composes the same hundred
// again.
void chatCompose(benchmark::State& state) {
    auto flow = std::make_shared<TextFlow>();
    auto container = std::make_shared<FlowContainer>(390, 170);
    flow->attach(container);
    for (int i = 0; i < 100; ++i) {
        TextParagraph line;
        line.format = {.font = "VerdanaCFF", .size = 12, .color = 0xE0E0E0};
        line.addLink(std::make_shared<TextLink>("event:nameClickedOnChatView"), "Player" + std::to_string(i),
                     {.bold = true});
        line.addText(" : who is up for a match on the beach stadium before the tournament starts?");
        flow->addParagraph(line);
    }
    for (auto _ : state) {
        flow->composeAll();
        benchmark::DoNotOptimize(container->composedBounds());
    }
}
BENCHMARK(chatCompose)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Made before any text is laid out, since Qt's fonts need the application object; never
    // deleted, it outlives every benchmark.
    static auto* app = new QGuiApplication(argc, argv);
    (void)app;
    // Printed for the reader to compare: a missed target does not change the exit code.
    std::printf(
        "targets: consoleAppend under 8 ms a line at 1000 lines; chatCompose under 15 ms for 100 lines\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
