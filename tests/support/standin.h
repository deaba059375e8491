#pragma once
// The stand-in server as a child process on a free loopback port, stopped when the test ends.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace brellum::testing {

/// A loopback port that was free a moment ago, with the two above it free as well. It lies below
/// the system's range of ports for outgoing connections: a port that range gave out could be taken
/// by a client's connection before the stand-in listens on it.
inline std::uint16_t freePort() {
    auto bindable = [](std::uint16_t port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return free;
    };
    std::mt19937 pick(std::random_device{}());
    std::uniform_int_distribution<int> below(20000, 32000);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port = static_cast<std::uint16_t>(below(pick));
        if (bindable(port) && bindable(port + 1) && bindable(port + 2)) return port;
    }
    throw std::runtime_error("no free port");
}

/// True once something accepts connections on the loopback port.
inline bool waitListening(std::uint16_t port, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (ok) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

/// The stand-in as a child that dies with the test's process, also when the test aborts or is killed.
class StandinProcess {
public:
    /// `binary` is the stand-in's path; `args` follow "--port PORT". With `logPath` its log lines go
    /// to that file, for a test that reads what the stand-in received.
    StandinProcess(const std::string& binary, std::uint16_t port, std::vector<std::string> args = {},
                   std::string logPath = {}) {
        args.insert(args.begin(), {binary, "--port", std::to_string(port)});
        // Built before the fork: the child of a process with threads may only make async-signal-safe
        // calls until it executes, and allocating is none.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        _pid = ::fork();
        if (_pid == 0) {
            // Ends the stand-in when the thread that started it ends, and covers a parent that died
            // before this line.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(126);
            if (!logPath.empty()) {
                const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(125);
                ::close(fd);
            }
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        if (_pid < 0) throw std::runtime_error("cannot start the stand-in");
    }
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;
    ~StandinProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    pid_t pid() const { return _pid; }

private:
    pid_t _pid = -1;
};

} // namespace brellum::testing
