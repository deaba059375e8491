#pragma once
// The pieces of a benchmark that plays the client in a real window: a child process, a display of
// its own, and a session of a client signed in against its stand-in, watched from outside.

#include "window/x_probe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/standin.h"

namespace brellum::bench {

namespace fs = std::filesystem;

inline std::string& binaries() {
    static std::string dir = BRELLUM_BINARY_DIR;
    return dir;
}

/// A child process in a process group of its own, ended with the whole group.
class Child {
public:
    Child(std::vector<std::string> args, std::map<std::string, std::string> env, const std::string& log,
          int passFd = -1) {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) {
            const std::string var = *e;
            if (!env.count(var.substr(0, var.find('=')))) vars.push_back(var);
        }
        for (auto& [k, v] : env)
            vars.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& v : vars)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t parent = ::getpid();
        _pid = ::fork();
        if (_pid == 0) {
            ::setpgid(0, 0);
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(126);
            ::dup2(out, 1);
            ::dup2(out, 2);
            if (passFd >= 0) ::dup2(passFd, 3);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out);
        if (_pid < 0) throw std::runtime_error("cannot start " + args[0]);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        ::kill(-_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
    int pid() const { return _pid; }
    bool alive() const { return ::waitpid(_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t _pid = -1;
};

/// A display of its own, with a screen of `width` by `height`: large enough for the largest window.
struct Display {
    std::unique_ptr<Child> server;
    std::string name;

    /// One that runs already, by its name (":12").
    explicit Display(std::string running)
        : name(std::move(running)) {}

    Display(const std::string& work, int width, int height) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        server = std::make_unique<Child>(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3",
                                                                  "-screen", "0", screen, "-nolisten", "tcp"},
                                         std::map<std::string, std::string>{}, work + "/xvfb.log", fds[1]);
        ::close(fds[1]);
        char buffer[16] = {};
        const auto got = ::read(fds[0], buffer, sizeof buffer - 1);
        ::close(fds[0]);
        if (got <= 0) throw std::runtime_error("the display did not start");
        name = ":" + std::string(buffer, static_cast<std::size_t>(got));
        name.erase(name.find_last_not_of("\n") + 1);
    }
};

/// User and system time of a process, in milliseconds.
inline double cpuMsOf(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    const auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// The peak resident set of a process, in MiB.
inline double peakMiBOf(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}

inline double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = -1;
    in >> one;
    return one;
}

inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

/// Tells whether a text has been written to a growing file, reading only what was added since
/// the last look: a log of a whole match read again at every look costs the watcher more as it
/// grows.
class LogTail {
public:
    LogTail(std::string path, std::string text)
        : _path(std::move(path))
        , _text(std::move(text)) {}

    bool seen() {
        if (_seen) return true;
        std::ifstream in(_path, std::ios::binary);
        if (!in || !in.seekg(static_cast<std::streamoff>(_read))) return false;
        std::string added((std::istreambuf_iterator<char>(in)), {});
        _read += added.size();
        // The text may straddle two looks: what could be its start stays for the next.
        _carry += added;
        _seen = _carry.find(_text) != std::string::npos;
        if (_carry.size() >= _text.size()) _carry.erase(0, _carry.size() - (_text.size() - 1));
        return _seen;
    }

private:
    std::string _path, _text, _carry;
    std::size_t _read = 0;
    bool _seen = false;
};

/// Where things are on the stage (1,024 by 600), scaled to the window as the window scales it.
struct Layout {
    int width, height;
    double scale() const { return std::min(width / 1024.0, height / 600.0); }
    int x(double stageX) const {
        return static_cast<int>(std::floor((width - 1024 * scale()) / 2) + stageX * scale());
    }
    int y(double stageY) const { return static_cast<int>(stageY * scale()); }
};

// On the home screen: the Play button, a spot of sky beside it where nothing answers the pointer,
// the chat's text field; on the match creation panel, the Random tab's Play button.
constexpr double PLAY_X = 512, PLAY_Y = 60, SKY_X = 610, SKY_Y = 100, CHAT_X = 788, CHAT_Y = 213,
                 RANDOM_PLAY_X = 496, RANDOM_PLAY_Y = 543;

/// One client in a window of one size, its stand-in, and the probe that watches it.
class Session {
public:
    /// Signed in with the stand-in's token, or, without `signedIn`, left on the login screen.
    Session(const std::string& work, const Display& display, Layout layout, int matchSeconds,
            bool signedIn = true)
        : _work(work)
        , _layout(layout)
        , _matchSeconds(matchSeconds) {
        const auto port = testing::freePort();
        _standin = std::make_unique<Child>(
            std::vector<std::string>{binaries() + "/brellum-standin", "--port", std::to_string(port),
                                     "--token", "Bencher:bench-token", "--ready-club", "--opponent-delay",
                                     "300", "--phase-seconds", "3", "--match-turns", "3", "--seed", "24"},
            std::map<std::string, std::string>{}, work + "/standin.log");
        if (!testing::waitListening(port)) throw std::runtime_error("the stand-in did not start");
        // The built resource root, with the lobby on our port.
        const fs::path root = work + "/root";
        fs::create_directories(root / "resources");
        for (auto& entry : fs::directory_iterator(BRELLUM_SHARE_DIR))
            if (entry.path().filename() != "resources")
                fs::create_symlink(entry.path(), root / entry.path().filename());
        for (auto& entry : fs::directory_iterator(fs::path(BRELLUM_SHARE_DIR) / "resources"))
            if (entry.path().filename() != "config.json")
                fs::create_symlink(entry.path(), root / "resources" / entry.path().filename());
        std::ifstream in(fs::path(BRELLUM_SHARE_DIR) / "resources" / "config.json");
        std::string config((std::istreambuf_iterator<char>(in)), {});
        const auto at = config.find("\"9991\"");
        if (at == std::string::npos) throw std::runtime_error("no lobby port in the configuration");
        config.replace(at, 6, "\"" + std::to_string(port) + "\"");
        std::ofstream(root / "resources" / "config.json") << config;
        fs::create_directories(work + "/home");
        std::vector<std::string> args{binaries() + "/brellum", "--root", root.string(), "--lang", "en"};
        std::map<std::string, std::string> env{{"DISPLAY", display.name},
                                               {"QT_QPA_PLATFORM", "xcb"},
                                               {"XDG_DATA_HOME", work + "/home"},
                                               {"HOME", work + "/home"},
                                               {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + work + "/no-bus"}};
        if (signedIn) {
            args.insert(args.end(), {"--nickname", "Bencher", "--game", "1"});
            env["BRELLUM_TOKEN"] = "bench-token";
        }
        _client = std::make_unique<Child>(std::move(args), std::move(env), work + "/client.log");
        _probe = std::make_unique<bench::XProbe>(display.name);
        const auto end = Clock::now() + std::chrono::seconds(60);
        std::optional<xcb_window_t> window;
        while (!(window = _probe->windowOf(_client->pid()))) {
            if (!_client->alive() || Clock::now() > end) throw std::runtime_error("no window came");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        _probe->watch(*window);
        _probe->place(layout.width, layout.height);
    }

    /// Waits until the window has not changed for `quietMs`, at most `limitMs`; false past the limit.
    bool settle(int quietMs, int limitMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        auto last = Clock::now();
        while (Clock::now() < end) {
            if (collect()) last = std::max(last, _damages.back().at);
            const auto quiet = last + std::chrono::milliseconds(quietMs);
            if (Clock::now() >= quiet) return true;
            _probe->waitUntil(std::min(quiet, end));
        }
        return false;
    }

    /// The home screen has come once its Play button is painted green where it stands.
    bool waitHome(int limitMs) {
        if (!waitGreen(PLAY_X - 62, PLAY_Y - 10, limitMs)) return false;
        // What the screen starts as it shows (the chat's greeting) ends first.
        settle(1500, 10000);
        return true;
    }

    /// Waits until the window is painted green at a point of the stage (a Play button has come).
    bool waitGreen(double x, double y, int limitMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        while (Clock::now() < end) {
            if (!_client->alive()) return false;
            collect();
            const auto p = _probe->pixel(_layout.x(x), _layout.y(y));
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            if (g > r + 40 && g > b + 40) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    /// Milliseconds from each input to the first change of the window inside `near` (stage
    /// pixels round the input), for `count` inputs a random fraction of a frame apart.
    template <class Input>
    std::vector<double> latencies(int count, double nearX, double nearY, double radius, Input input) {
        std::vector<double> out;
        std::mt19937 pick(7);
        std::uniform_int_distribution<int> pause(120, 200);
        const int x0 = _layout.x(nearX - radius), x1 = _layout.x(nearX + radius);
        const int y0 = _layout.y(nearY - radius), y1 = _layout.y(nearY + radius);
        for (int i = 0; i < count; ++i) {
            settle(60, 2000);
            _damages.clear();
            const auto sent = Clock::now();
            input(i);
            const auto end = sent + std::chrono::milliseconds(1000);
            std::optional<double> seen;
            while (!seen && Clock::now() < end) {
                collect();
                for (const auto& d : _damages)
                    if (d.x < x1 && d.x + d.width > x0 && d.y < y1 && d.y + d.height > y0) {
                        seen = msBetween(sent, d.at);
                        break;
                    }
                if (!seen) _probe->waitUntil(end);
            }
            if (seen) out.push_back(*seen);
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(pick)));
        }
        return out;
    }

    void hover(bool over) {
        if (over)
            _probe->moveTo(_layout.x(PLAY_X), _layout.y(PLAY_Y));
        else
            _probe->moveTo(_layout.x(SKY_X), _layout.y(SKY_Y));
    }
    void clickAt(double x, double y) {
        _probe->moveTo(_layout.x(x), _layout.y(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        _probe->click();
    }
    void key(std::uint32_t keysym) { _probe->key(keysym); }

    /// The share of a core the client takes over `seconds` of wall time.
    double idleShare(int seconds) {
        const double cpu0 = cpuMsOf(_client->pid());
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        return (cpuMsOf(_client->pid()) - cpu0) / msBetween(t0, Clock::now());
    }

    struct Match {
        bool played = false;
        std::string why;
        std::vector<double> intervals; // between frames of the playback, ms
        double firstFrameStallMs = NAN;
        double sinceTrigger3dMs = NAN;
        double peakMiB = NAN;
    };

    /// Presses Play and Play on the Random tab, then watches the match to its end: the frames that
    /// repaint most of the window are the 3D stadium's (and its full-screen scenes).
    Match playMatch() {
        Match m;
        clickAt(PLAY_X, PLAY_Y);
        if (!settle(800, 10000)) return m.why = "the match creation panel did not settle", m;
        _damages.clear();
        _pongs.clear();
        clickAt(RANDOM_PLAY_X, RANDOM_PLAY_Y);
        const auto pressed = Clock::now();
        const auto end = pressed + std::chrono::seconds(_matchSeconds);
        const double area = static_cast<double>(_layout.width) * _layout.height;
        // The display tells each rectangle a paint changed; those of one paint come together (within
        // 5 ms, where frames are 20 ms apart: a window's full picture at 3840 by 2160 takes the
        // display some 3 ms to copy, and what a paint found changed outside the region it was
        // asked for follows it at once).
        struct Frame {
            Clock::time_point at, last;
            double area = 0;
        };
        std::vector<Frame> frames;
        std::vector<std::size_t> big; // the frames that change half the window or more
        std::optional<std::size_t> first3d;
        std::size_t judged = 0;
        const auto judge = [&](std::size_t upTo) {
            for (; judged < upTo; ++judged) {
                if (frames[judged].area < 0.5 * area) continue;
                big.push_back(judged);
                // The first of a run of full frames at the stadium's 50 a second: not a screen
                // switch, nor the loading screen's 25.
                if (!first3d && big.size() >= 10 &&
                    std::adjacent_find(big.end() - 10, big.end(), [&](auto a, auto b) {
                        return msBetween(frames[a].at, frames[b].at) >= 30;
                    }) == big.end())
                    first3d = big[big.size() - 10];
            }
        };
        // A ping every 10 ms until the first 3D frame and a second after: the longest wait for an
        // answer is the longest the loop stood still.
        std::map<std::uint32_t, Clock::time_point> pings;
        std::uint32_t serial = 0;
        double longest = 0;
        auto lastPing = Clock::now() - std::chrono::seconds(1);
        std::size_t seen = 0;
        LogTail ended(_work + "/standin.log", " ended ");
        auto lastLook = Clock::now();
        while (Clock::now() < end && _client->alive()) {
            collect();
            for (; seen < _damages.size(); ++seen) {
                const auto& d = _damages[seen];
                if (frames.empty() || msBetween(frames.back().last, d.at) > 5) frames.push_back({d.at, d.at});
                frames.back().last = d.at;
                frames.back().area += static_cast<double>(d.width) * d.height;
            }
            if (!frames.empty()) judge(frames.size() - 1); // the newest may have more to come
            for (const auto& p : _pongs)
                if (auto found = pings.find(p.serial); found != pings.end()) {
                    longest = std::max(longest, msBetween(found->second, p.at));
                    pings.erase(found);
                }
            _pongs.clear();
            const bool pinging = !first3d || msBetween(frames[*first3d].at, Clock::now()) < 1000;
            if (pinging && msBetween(lastPing, Clock::now()) >= 10) {
                pings[++serial] = lastPing = Clock::now();
                _probe->ping(serial);
            }
            for (auto& [s, at] : pings)
                longest = std::max(longest, msBetween(at, Clock::now()));
            // The match's end needs no haste: a look at the log's new lines ten times a second.
            if (first3d && msBetween(lastLook, Clock::now()) >= 100) {
                lastLook = Clock::now();
                if (ended.seen()) break;
            }
            _probe->waitUntil(pinging ? lastPing + std::chrono::milliseconds(10)
                                      : Clock::now() + std::chrono::milliseconds(100));
        }
        judge(frames.size());
        if (!first3d) return m.why = "no 3D frame came", m;
        m.firstFrameStallMs = longest;
        m.sinceTrigger3dMs = msBetween(pressed, frames[*first3d].at);
        // Playback: from the first 3D frame (the loading screen before it, still but for its ball
        // and bunting, is the stall's to measure), runs of full frames less than a second apart.
        // Between two of them every frame counts, also one that changes less (a scene coming in).
        const auto start =
            static_cast<std::size_t>(std::find(big.begin(), big.end(), *first3d) - big.begin());
        for (std::size_t k = start + 1; k < big.size(); ++k) {
            const auto from = big[k - 1], to = big[k];
            if (msBetween(frames[from].at, frames[to].at) >= 1000) continue;
            for (auto f = from + 1; f <= to; ++f)
                m.intervals.push_back(msBetween(frames[f - 1].at, frames[f].at));
        }
        m.peakMiB = peakMiBOf(_client->pid());
        m.played = true;
        return m;
    }

    bool alive() const { return _client->alive(); }
    int clientPid() const { return _client->pid(); }

private:
    bool collect() {
        const auto before = _damages.size();
        _probe->poll(_damages, _pongs);
        return _damages.size() != before;
    }

    std::string _work;
    Layout _layout;
    int _matchSeconds;
    std::unique_ptr<Child> _standin, _client;
    std::unique_ptr<bench::XProbe> _probe;
    std::vector<Damage> _damages;
    std::vector<Pong> _pongs;
};

} // namespace brellum::bench
