// The advert carousel's clock and its wrapping, on a hand-driven clock.

#include "client/login/potd_timer.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using client::login::PotdTimerManager;

struct PotdTimer : ::testing::Test {
    // Declared before the timer, which is built on it and so must not outlive it.
    platform::ManualScheduler clock;
    PotdTimerManager timer{clock};
    std::vector<std::int64_t> ticks;
    // Each tick records the time at which it fires, so the expected lists hold absolute times.
    platform::Listener listener =
        timer.on(PotdTimerManager::TIMER_TICK, [this](platform::Event&) { ticks.push_back(clock.now()); });
};

TEST_F(PotdTimer, TicksEveryFiveSecondsOnlyWhileActive) {
    clock.advance(10000);
    EXPECT_TRUE(ticks.empty()) << "inactive until the advert is on the stage";
    timer.setActive(true);
    clock.advance(15000);
    // Counting starts at activation, at 10000, so the first tick is at 15000; the last falls
    // exactly on the end of the advance.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{15000, 20000, 25000}));
    timer.setActive(false);
    clock.advance(20000);
    EXPECT_EQ(ticks.size(), 3u);
    timer.userChange();
    timer.rollOut();
    clock.advance(20000);
    EXPECT_EQ(ticks.size(), 3u) << "an inactive clock ignores picks and the pointer";
}

TEST_F(PotdTimer, APickWaitsSevenSecondsThenFiveAgain) {
    timer.setActive(true);
    clock.advance(3000);
    timer.userChange();
    clock.advance(17000);
    // The pick at 3000 replaces the tick due at 5000 with one at 3000 + 7000 = 10000.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{10000, 15000, 20000}));
}

TEST_F(PotdTimer, ThePointerOnTheAdvertStopsItAndLeavingRestartsTheWholeDelay) {
    timer.setActive(true);
    timer.userChange();
    clock.advance(6000);
    timer.rollOver();
    clock.advance(30000);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(timer.active());
    timer.rollOut(); // still the long delay: no tick has followed the pick
    clock.advance(12000);
    // The pointer leaves at 6000 + 30000 = 36000; the full 7000 gives 43000, and 5000 more gives
    // 48000.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{43000, 48000}));
}

TEST(PotdAdverts, MovingWrapsAtBothEnds) {
    using client::login::nextAdvertising;
    using client::login::prevAdvertising;
    EXPECT_EQ(nextAdvertising(1, 10), 2u);
    // Adverts are numbered from 1, so the one after 10 is 1, not 0.
    EXPECT_EQ(nextAdvertising(10, 10), 1u);
    EXPECT_EQ(prevAdvertising(1, 10), 10u);
    EXPECT_EQ(prevAdvertising(4, 10), 3u);
    EXPECT_EQ(nextAdvertising(1, 1), 1u);
    EXPECT_EQ(prevAdvertising(1, 1), 1u);
}

} // namespace
} // namespace brellum::test
