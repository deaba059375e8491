// The client as a player has it, in a real window on a display of its own (Xvfb), against the
// stand-in: input latency (a synthetic pointer or key to the first changed pixels), the idle share
// of a core on the home screen, and at each window size the frame intervals of a 3D match's
// playback, the longest stall between pressing Play and the first 3D frame, and the match's peak
// memory. Every figure is measured from outside the client's process, and printed beside its
// target with the machine's load, which a shared machine makes matter. Never fails; prints why
// when a figure could not be had.
//
//   bench_window [--intervals DIR] [--display :N] [WIDTHxHEIGHT ...] [SECONDS [BIN_DIR]]
//       the window sizes to play a match at (default 1024x600 1920x1080 2560x1440 3840x2160), the
//       longest a match may take (default 240), and the folder of the client and stand-in to
//       measure (default this build's); with --intervals, each size's frame intervals and the
//       steps they were judged by go to DIR/intervals-WIDTHxHEIGHT.txt; with --display, the
//       windows open on that running display (its screen as large as the largest window) instead
//       of one of their own

#include "window/window_session.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace brellum;
using namespace brellum::bench;

namespace {

/// Where each size's intervals and the steps they were judged by are written, if anywhere.
std::string& intervalsFolder() {
    static std::string dir;
    return dir;
}

void report(const char* what, double value, const char* unit, const char* target, double load) {
    std::printf("%-58s %8.1f %-4s (target %s; load %.1f)\n", what, value, unit, target, load);
}

void measureHome(Session& s) {
    const double load = loadAverage();
    const auto hover = s.latencies(40, PLAY_X, PLAY_Y, 40, [&](int i) { s.hover(i % 2 == 0); });
    s.hover(false);
    s.clickAt(CHAT_X, CHAT_Y);
    s.settle(300, 3000);
    // Typing a letter and rubbing it out again: the field never fills.
    const auto typing = s.latencies(40, CHAT_X, CHAT_Y, 60, [&](int i) { s.key(i % 2 == 0 ? 'a' : 0xFF08); });
    std::vector<double> all = hover;
    all.insert(all.end(), typing.begin(), typing.end());
    std::printf("input: %zu hovers and %zu keys seen of 40 each\n", hover.size(), typing.size());
    report("input to the first changed pixels, median", percentile(all, 50), "ms", "10 ms", load);
    report("input to the first changed pixels, 90th percentile", percentile(all, 90), "ms", "16 ms", load);
    report("  hover alone, median", percentile(hover, 50), "ms", "", load);
    report("  typing alone, median", percentile(typing, 50), "ms", "", load);
    // The pointer off every button, the chat's field left: nothing moves.
    s.clickAt(SKY_X, SKY_Y);
    s.settle(1000, 5000);
    const double idleLoad = loadAverage();
    report("idle on the home screen, share of a core", 100 * s.idleShare(10), "%", "0.5%", idleLoad);
}

/// The step of what is playing at each interval: the stadium steps 50 times a second (20 ms) and
/// the full-window scenes 25 (40 ms). It is told by the intervals round it, whose median lies near
/// the step even where a few are late. A scene cut short after four to eight pictures (the
/// half-time screen, when the planning phase comes) is not the median round them, the stadium's:
/// such a run opens on its first picture, due 60 ms, and none of its steps comes within 22 ms
/// (where the stadium's come within 2 ms of their 20).
///
/// A scene's first picture is due longer. Its clip is at frame 0 at its start and at frame 1 for
/// any time up to 40 ms later, and both show the first picture: at 50 frames a second it stays
/// from the start's frame through the first frame past 40 ms, 60 ms. The interval that ends on the
/// second picture, the first or the second of the scene's steps (the one that brings the first
/// picture may already count as the scene's), is judged by that.
std::vector<double> stepsOf(const std::vector<double>& intervals) {
    constexpr std::size_t AROUND = 4;
    std::vector<double> steps(intervals.size());
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const auto from = intervals.begin() + static_cast<std::ptrdiff_t>(i > AROUND ? i - AROUND : 0);
        const auto to =
            intervals.begin() + static_cast<std::ptrdiff_t>(std::min(intervals.size(), i + AROUND + 1));
        steps[i] = percentile(std::vector<double>(from, to), 50) > 30 ? 40 : 20;
    }
    // A short scene: a run that opens on an interval over 55 ms after one of 25 or less and goes
    // on in intervals over 22, four to eight long.
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        if (intervals[i] <= 55 || (i > 0 && intervals[i - 1] > 25)) continue;
        std::size_t end = i + 1;
        while (end < intervals.size() && intervals[end] > 22)
            ++end;
        if (end - i >= 4 && end - i <= 8) std::fill(steps.begin() + i, steps.begin() + end, 40);
    }
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i - 1] != 20 || steps[i] != 40) continue;
        const std::size_t second = i + 1 < steps.size() && intervals[i] <= 45 ? i + 1 : i;
        if (steps[second] == 40) steps[second] = 60;
    }
    return steps;
}

/// The targets of a window of `width` by `height`, by its pixels: late intervals in percent, and
/// the match's peak in MiB where one is set.
struct Targets {
    const char* late;
    const char* peak;
};
Targets targetsAt(int width, int height) {
    const auto pixels = static_cast<std::int64_t>(width) * height;
    if (pixels <= 1024 * 600) return {"0.2%", "230 MiB"};
    if (pixels <= 1920 * 1080) return {"0.2%", "250 MiB"};
    if (pixels <= 2560 * 1440) return {"0.3%", nullptr};
    return {"0.5%", pixels <= 3840 * 2160 ? "300 MiB" : nullptr};
}

void measureMatch(Session& s, Layout layout) {
    const std::string size = std::to_string(layout.width) + " by " + std::to_string(layout.height);
    const double load = loadAverage();
    const auto m = s.playMatch();
    if (!m.played) {
        std::printf("playback at %s: not measured (%s)\n", size.c_str(), m.why.c_str());
        return;
    }
    const double n = static_cast<double>(std::max<std::size_t>(1, m.intervals.size()));
    const auto share = [&](double from, double to) {
        return 100 *
               static_cast<double>(std::count_if(m.intervals.begin(), m.intervals.end(),
                                                 [&](double v) { return v > from && v <= to; })) /
               n;
    };
    const double after = loadAverage(), during = (load + after) / 2;
    // Late: longer than the step of what is playing by more than 5 ms.
    const auto steps = stepsOf(m.intervals);
    std::size_t late = 0, late20 = 0, late40 = 0, at40 = 0, lateAtChange = 0;
    // Within two intervals of a change of step: where a full-window scene starts or ends.
    const auto atChange = [&](std::size_t i) {
        for (std::size_t j = i > 2 ? i - 2 : 0; j + 1 < std::min(steps.size(), i + 3); ++j)
            if ((steps[j] >= 40) != (steps[j + 1] >= 40)) return true;
        return false;
    };
    for (std::size_t i = 0; i < m.intervals.size(); ++i) {
        at40 += steps[i] >= 40;
        if (m.intervals[i] <= steps[i] + 5) continue;
        ++late;
        ++(steps[i] >= 40 ? late40 : late20);
        lateAtChange += atChange(i);
    }
    if (!intervalsFolder().empty()) {
        std::ofstream out(intervalsFolder() + "/intervals-" + std::to_string(layout.width) + "x" +
                          std::to_string(layout.height) + ".txt");
        for (std::size_t i = 0; i < m.intervals.size(); ++i)
            out << m.intervals[i] << ' ' << steps[i] << '\n';
    }
    const Targets targets = targetsAt(layout.width, layout.height);
    std::printf("playback at %s: %zu frame intervals\n", size.c_str(), m.intervals.size());
    report(("playback at " + size + ", late intervals").c_str(), 100 * static_cast<double>(late) / n, "%",
           targets.late, during);
    report("  of them in the stadium's steps of 20 ms", 100 * static_cast<double>(late20) / n, "%", "",
           during);
    report("  of them in the scenes' steps of 40 ms", 100 * static_cast<double>(late40) / n, "%", "", during);
    report("  of them where a scene starts or ends", 100 * static_cast<double>(lateAtChange) / n, "%", "",
           during);
    report("  intervals in steps of 40 ms", 100 * static_cast<double>(at40) / n, "%", "", during);
    report(("playback at " + size + ", median interval").c_str(), percentile(m.intervals, 50), "ms", "20 ms",
           during);
    // One or two in a match round to 0.0%: they are counted.
    const auto over = std::count_if(m.intervals.begin(), m.intervals.end(), [](double v) { return v > 100; });
    report(("playback at " + size + ", intervals over 100 ms").c_str(), static_cast<double>(over), "", "none",
           during);
    // Those the late ones hold at least: a step of 40 ms late by 5.
    report("  intervals over 45 ms", share(45, INFINITY), "%", "", during);
    report(("Play to the first 3D frame at " + size + ", longest stall").c_str(), m.firstFrameStallMs, "ms",
           "no stall over 100 ms", load);
    report(("a whole 3D match at " + size + ", peak").c_str(), m.peakMiB, "MiB",
           targets.peak ? targets.peak : "none set", after);
}

/// "WIDTHxHEIGHT", or nothing where the argument is no size.
std::optional<Layout> sizeOf(const std::string& arg) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(arg.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 64 ||
        height < 64 || width > 8192 || height > 8192)
        return std::nullopt;
    return Layout{width, height};
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<Layout> layouts;
    std::vector<std::string> rest;
    std::optional<std::string> running;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--intervals" && i + 1 < argc)
            intervalsFolder() = argv[++i];
        else if (std::string_view(argv[i]) == "--display" && i + 1 < argc)
            running = argv[++i];
        else if (const auto layout = sizeOf(argv[i]))
            layouts.push_back(*layout);
        else
            rest.emplace_back(argv[i]);
    }
    if (layouts.empty()) layouts = {{1024, 600}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    const int matchSeconds = !rest.empty() ? std::atoi(rest[0].c_str()) : 240;
    if (rest.size() > 1) binaries() = rest[1];
    const std::string work =
        fs::temp_directory_path() / ("brellum-window-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    std::printf("the client in a real window, software OpenGL, %u cores, load %.1f at the start\n",
                std::thread::hardware_concurrency(), loadAverage());
    bool complete = true;
    try {
        int screenWidth = 0, screenHeight = 0;
        for (const Layout& layout : layouts) {
            screenWidth = std::max(screenWidth, layout.width);
            screenHeight = std::max(screenHeight, layout.height);
        }
        const Display display = running ? Display(*running) : Display(work, screenWidth, screenHeight);
        // The home screen's figures are measured once, in the first window of the stage's own size
        // (or the first window).
        const auto home = std::find_if(layouts.begin(), layouts.end(),
                                       [](const Layout& l) { return l.width == 1024 && l.height == 600; });
        const std::size_t homeAt =
            home != layouts.end() ? static_cast<std::size_t>(home - layouts.begin()) : 0;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const Layout layout = layouts[i];
            const std::string dir = work + "/" + std::to_string(i) + "-" + std::to_string(layout.width) +
                                    "x" + std::to_string(layout.height);
            fs::create_directories(dir);
            Session s(dir, display, layout, matchSeconds);
            if (!s.waitHome(90000)) {
                std::printf("%dx%d: the home screen did not come (see %s)\n", layout.width, layout.height,
                            dir.c_str());
                complete = false;
                continue;
            }
            if (i == homeAt) measureHome(s);
            measureMatch(s, layout);
        }
    } catch (const std::exception& e) {
        std::printf("bench_window: %s (see %s)\n", e.what(), work.c_str());
        return 0;
    }
    // The logs stay where a figure could not be had.
    if (complete) fs::remove_all(work);
    return 0;
}
