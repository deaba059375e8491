// The stand-in that a test starts must not outlive the test: a sanitizer's abort or a time-out's
// kill skips every destructor, and an orphaned stand-in would keep its ports for the next run.

#include "whole_client.h"

#include "support/standin.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brellum::test {
namespace {

TEST(StandinChild, DiesWithAProcessThatIsKilled) {
    const auto port = brellum::testing::freePort();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t test = ::fork();
    if (test == 0) {
        ::close(pipe[0]);
        brellum::testing::StandinProcess standin(STANDIN, port, {"--version", "0.1.0"});
        const char up = brellum::testing::waitListening(port) ? 'y' : 'n';
        (void)!::write(pipe[1], &up, 1);
        ::kill(::getpid(), SIGKILL); // no destructor runs
    }
    ::close(pipe[1]);
    char up = 0;
    ASSERT_EQ(::read(pipe[0], &up, 1), 1);
    ::close(pipe[0]);
    ASSERT_EQ(up, 'y') << "the stand-in listened while its parent lived";
    int status = 0;
    ::waitpid(test, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Once the stand-in is gone nothing accepts on its port any more.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool listening = true;
    while (listening && std::chrono::steady_clock::now() < end)
        listening = brellum::testing::waitListening(port, 50);
    EXPECT_FALSE(listening) << "the stand-in outlived the process that started it";
}

} // namespace
} // namespace brellum::test
