// brellum-standin: the local lobby, match and chat servers, or a writer of recorded matches.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "standin/server/log.h"
#include "standin/server/recording.h"
#include "standin/server/standin.h"

namespace {

// A signal handler receives only the signal number, so the loop it must stop is reached through
// this pointer; null means there is nothing to stop.
brellum::standin::server::Loop* running = nullptr;

void stopOnSignal(int) {
    if (running) running->stop();
}

const char* USAGE =
    "usage: brellum-standin [--port N] [--match-port N] [--chat-port N] [--moderator NAME]...\n"
    "                       [--administrator NAME]... [--token NICKNAME:TOKEN]... [--club NICKNAME]... "
    "[--invalid-club NICKNAME]...\n"
    "                       [--version "
    "X.Y.Z[-QUALITY]] [--lang fr|en|de|es]\n"
    "                       [--opponent-delay MS] [--phase-seconds N] [--match-turns N] [--playback-grace "
    "MS]\n"
    "                       [--seed N]\n"
    "                       [--ready-club]\n"
    "                       [--social-port N [--social-photos DIR] [--social-auto grant:USER|refuse]\n"
    "                        [--social-decline PERMISSION]... [--social-app ID]]\n"
    "       brellum-standin --dump-matches N DIR\n";

} // namespace

// Exit codes are 0 for success, 2 for bad arguments, shown with the usage text, and 1 for other
// standard exceptions and a port in use.
int main(int argc, char** argv) {
    using namespace brellum::standin::server;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        // Help and the dump mode are recognised only as the first argument; anywhere else these
        // words go to parseOptions.
        if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (!arguments.empty() && arguments[0] == "--dump-matches") {
            // The three are the flag itself, N and DIR.
            if (arguments.size() != 3) throw std::invalid_argument("--dump-matches takes N and DIR");
            // Text such as "abc" throws invalid_argument and exits with 2, while a number too
            // large for int throws out_of_range and exits with 1.
            int count = std::stoi(arguments[1]);
            std::vector<std::filesystem::path> files = dumpMatches(count, arguments[2]);
            std::printf("wrote %zu matches into %s\n", files.size(), arguments[2].c_str());
            return 0;
        }
        Options options = parseOptions(arguments);
        Loop loop;
        // Declared after the loop it uses, so it is destroyed before it.
        Standin standin(loop, options);
        // Set before the handlers are installed, so a signal arriving right after that already
        // finds the loop.
        running = &loop;
        std::signal(SIGINT, stopOnSignal);
        std::signal(SIGTERM, stopOnSignal);
        loop.run();
        running = nullptr;
        return 0;
    } catch (const PortInUse& e) {
        std::fprintf(stderr, "brellum-standin: %s\n", e.what());
        return 1;
    } catch (const std::invalid_argument& e) {
        // Must come before the std::exception handler, which would also match and would leave out
        // the usage text.
        std::fprintf(stderr, "brellum-standin: %s\n%s", e.what(), USAGE);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brellum-standin: %s\n", e.what());
        return 1;
    }
}
