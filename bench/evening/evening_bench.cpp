// A long evening as a player has it, in a real window of 1,024 by 600 on a display of its own
// (Xvfb), against the stand-in's automaton: the resident memory, threads and descriptors on the
// home screen after each of N short matches, and how fast the memory grows by a straight-line fit
// from the 5th match on, in all and by kind of memory (the allocator's heaps, other anonymous
// memory, the pages of files); and before it the share of a core the login screen takes left
// alone, with its account field's cursor blinking and without. Every figure is read from outside
// the client's process and printed beside its target with the machine's load. Never fails; prints
// why when a figure could not be had.
//
//   bench_evening [--display NAME] [MATCHES [BIN_DIR]]
//       the matches to play (default 30; none measures the login screen alone), the folder of the client and
//       stand-in to measure (default this build's); with --display, a display that runs already instead of
//       one of its own

#include "window/window_session.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace brellum::bench;

namespace {

// The stage's points this benchmark presses or looks at: the login screen's account field, its Play
// button, a spot of its crowd where nothing answers, and the end billboard's way back to the village.
constexpr double ACCOUNT_X = 237, ACCOUNT_Y = 219, LOGIN_PLAY_X = 170, LOGIN_PLAY_Y = 445, LOGIN_SKY_X = 456,
                 LOGIN_SKY_Y = 560, VILLAGE_X = 832, VILLAGE_Y = 559;
constexpr int FIT_FROM = 5; // the matches before fill what every match needs once

void report(const char* what, double value, const char* unit, const char* target, double load) {
    std::printf("%-58s %8.2f %-4s (target %s; load %.1f)\n", what, value, unit, target, load);
}

/// What the resident memory is made of: the allocator's heap of the main thread, its heaps of the
/// other threads, the other anonymous memory (blocks mapped on their own, stacks, the drivers'), and
/// the pages of files (code, fonts, art libraries read).
enum Kind { MAIN_HEAP, THREAD_HEAPS, ANONYMOUS, FILES, KINDS };
constexpr const char* KIND_NAMES[KINDS] = {"main heap", "other heaps", "other anonymous", "files"};

struct Resident {
    double mib = -1;
    double kinds[KINDS] = {};
    int threads = 0, descriptors = 0;
};

/// Sums the resident sizes of the process's mappings by kind. A thread's heap is an anonymous
/// mapping at a boundary of the allocator's 64 MiB reservation, followed by the rest of that
/// reservation, unreadable, or filling it whole.
void residentKinds(const std::string& proc, Resident& r) {
    constexpr unsigned long long RESERVED = 64ull << 20;
    struct Mapping {
        unsigned long long from = 0, to = 0;
        std::string perms, name;
        double kib = 0;
    };
    std::vector<Mapping> all;
    std::ifstream smaps(proc + "/smaps");
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream in(line);
        std::string range, perms, offset, device, inode, name;
        if (line.rfind("Rss:", 0) == 0 && !all.empty()) {
            all.back().kib = std::stod(line.substr(4));
        } else if (in >> range >> perms >> offset >> device >> inode &&
                   range.find('-') != std::string::npos &&
                   std::isxdigit(static_cast<unsigned char>(range[0]))) {
            std::getline(in >> std::ws, name);
            const auto dash = range.find('-');
            all.push_back({std::stoull(range.substr(0, dash), nullptr, 16),
                           std::stoull(range.substr(dash + 1), nullptr, 16), perms, name, 0});
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& m = all[i];
        const bool reserved = m.to - m.from == RESERVED || (i + 1 < all.size() && all[i + 1].from == m.to &&
                                                            all[i + 1].perms.rfind("---", 0) == 0);
        const Kind kind = m.name == "[heap]"                                     ? MAIN_HEAP
                          : m.name.empty() && m.from % RESERVED == 0 && reserved ? THREAD_HEAPS
                          : m.name.empty() || m.name[0] == '['                   ? ANONYMOUS
                                                                                 : FILES;
        r.kinds[kind] += m.kib / 1024;
    }
}

Resident residentOf(int pid) {
    Resident r;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) r.mib = std::stod(line.substr(6)) / 1024;
    residentKinds(proc, r);
    std::error_code ec;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(proc + "/task", ec))
        ++r.threads;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(proc + "/fd", ec))
        ++r.descriptors;
    return r;
}

/// The time each thread of a process has run, in nanoseconds, by thread id: a share of a tenth of
/// a percent over 20 s is 20 ms, two clock ticks of the process's own counters.
std::map<std::string, double> nsOfThreads(int pid) {
    std::map<std::string, double> ran;
    std::error_code ec;
    for (auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        if (double ns = 0; in >> ns) ran[task.path().filename().string()] = ns;
    }
    return ran;
}

/// The share of a core the client of `s` takes over `seconds` of wall time: what each thread ran
/// meanwhile, a thread born meanwhile all it ran. A thread that ends meanwhile (the painting pool
/// lets its idle helpers go after 30 s) takes its whole time out of a plain sum, which read below
/// zero so.
double idleShare(const Session& s, int seconds) {
    const auto before = nsOfThreads(s.clientPid());
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    double ns = 0;
    for (const auto& [tid, now] : nsOfThreads(s.clientPid())) {
        const auto was = before.find(tid);
        ns += now - (was != before.end() ? was->second : 0);
    }
    return ns / 1e6 / msBetween(t0, Clock::now());
}

std::size_t countIn(const std::string& file, std::string_view what) {
    std::ifstream in(file);
    const std::string all((std::istreambuf_iterator<char>(in)), {});
    std::size_t n = 0;
    for (auto at = all.find(what); at != std::string::npos; at = all.find(what, at + what.size()))
        ++n;
    return n;
}

/// The slope of the least-squares line through (x, y), per unit of x.
double slope(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

bool measureLogin(const std::string& work, const Display& display) {
    const std::string dir = work + "/login";
    fs::create_directories(dir);
    Session s(dir, display, {1024, 600}, 0, false);
    // The login screen's Play button; the screen has no moment of rest to wait for, as its news
    // turn by themselves.
    if (!s.waitGreen(LOGIN_PLAY_X, LOGIN_PLAY_Y, 90000)) {
        std::printf("login screen: not measured (it did not come; see %s)\n", dir.c_str());
        return false;
    }
    s.settle(1500, 10000);
    s.clickAt(ACCOUNT_X, ACCOUNT_Y);
    s.settle(1000, 5000); // the cursor's blinks change the window: no settling past them
    double load = loadAverage();
    report("idle on the login screen, account field focused", 100 * idleShare(s, 20), "%", "0.1%", load);
    s.clickAt(LOGIN_SKY_X, LOGIN_SKY_Y);
    s.settle(1000, 5000);
    load = loadAverage();
    report("  the same, nothing focused", 100 * idleShare(s, 20), "%", "", load);
    return true;
}

/// From the match's end: presses the way back until the home screen shows, at most `limitMs`. The
/// stand-in ends a match before its playback has shown the last turn, and a stadium's crowd may be
/// green where the home screen's Play button stands: the home screen is the one that comes to rest
/// with it (read in a playback, a match's figure was the stadium's, 50 MiB more).
bool backHome(Session& s, int limitMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < end) {
        s.clickAt(VILLAGE_X, VILLAGE_Y);
        if (s.waitHome(4000) && s.settle(1500, 3000) && s.waitGreen(PLAY_X - 62, PLAY_Y - 10, 1000))
            return true;
    }
    return false;
}

bool measureEvening(const std::string& work, const Display& display, int matches) {
    const std::string dir = work + "/evening";
    fs::create_directories(dir);
    Session s(dir, display, {1024, 600}, 0);
    if (!s.waitHome(90000)) {
        std::printf("long evening: the home screen did not come (see %s)\n", dir.c_str());
        return false;
    }
    const double load0 = loadAverage();
    std::vector<Resident> home{residentOf(s.clientPid())};
    const auto print = [](const std::string& which, const Resident& r) {
        std::printf("%s %6.1f MiB (%s %.1f, %s %.1f, %s %.1f, %s %.1f), %d threads, %d descriptors\n",
                    which.c_str(), r.mib, KIND_NAMES[0], r.kinds[0], KIND_NAMES[1], r.kinds[1], KIND_NAMES[2],
                    r.kinds[2], KIND_NAMES[3], r.kinds[3], r.threads, r.descriptors);
    };
    print("match  0 (before any):", home[0]);
    double loadSum = 0;
    for (int m = 1; m <= matches; ++m) {
        const auto ended = countIn(dir + "/standin.log", " ended ");
        s.clickAt(PLAY_X, PLAY_Y);
        s.settle(800, 10000);
        s.clickAt(RANDOM_PLAY_X, RANDOM_PLAY_Y);
        const auto end = Clock::now() + std::chrono::seconds(300);
        while (countIn(dir + "/standin.log", " ended ") == ended && s.alive() && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        if (!s.alive() || Clock::now() >= end || !backHome(s, 120000)) {
            std::printf("match %2d: %s (see %s)\n", m,
                        s.alive() ? "did not end on the home screen" : "the client died", dir.c_str());
            return false;
        }
        loadSum += loadAverage();
        home.push_back(residentOf(s.clientPid()));
        char which[32];
        std::snprintf(which, sizeof which, "match %2d:", m);
        print(which, home.back());
    }
    const int played = static_cast<int>(home.size()) - 1;
    const double load = played > 0 ? loadSum / played : load0;
    if (played < FIT_FROM + 2) {
        std::printf("long evening: %d matches played, too few for a fit from the %dth\n", played, FIT_FROM);
        return false;
    }
    std::vector<double> x, y, kinds[KINDS];
    for (int m = FIT_FROM; m <= played; ++m) {
        const auto& r = home[static_cast<std::size_t>(m)];
        x.push_back(m);
        y.push_back(r.mib);
        for (int k = 0; k < KINDS; ++k)
            kinds[k].push_back(r.kinds[k]);
    }
    const std::string range = "matches " + std::to_string(FIT_FROM) + " to " + std::to_string(played);
    report(("home screen's memory by a fit over " + range + ", per match").c_str(), slope(x, y), "MiB",
           "0.1 MiB", load);
    for (int k = 0; k < KINDS; ++k)
        report(("  of which the " + std::string(KIND_NAMES[k])).c_str(), slope(x, kinds[k]), "MiB", "", load);
    report("  on the home screen before the first match", home.front().mib, "MiB", "", load0);
    report(("  on the home screen after match " + std::to_string(played)).c_str(), home.back().mib, "MiB", "",
           load);
    std::printf("  threads %d before and %d after, descriptors %d before and %d after\n",
                home.front().threads, home.back().threads, home.front().descriptors, home.back().descriptors);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::optional<std::string> running;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--display" && i + 1 < argc)
            running = argv[++i];
        else
            rest.emplace_back(argv[i]);
    }
    const int matches = !rest.empty() ? std::atoi(rest[0].c_str()) : 30;
    if (rest.size() > 1) binaries() = rest[1];
    const std::string work =
        fs::temp_directory_path() / ("brellum-evening-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    std::printf("the client in a real window, software OpenGL, %u cores, load %.1f at the start\n",
                std::thread::hardware_concurrency(), loadAverage());
    try {
        const Display display = running ? Display(*running) : Display(work, 1024, 600);
        const bool login = measureLogin(work, display);
        // The logs stay where a figure could not be had.
        if ((matches == 0 || measureEvening(work, display, matches)) && login) fs::remove_all(work);
    } catch (const std::exception& e) {
        std::printf("bench_evening: %s (see %s)\n", e.what(), work.c_str());
    }
    return 0;
}
