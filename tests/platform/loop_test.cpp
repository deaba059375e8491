/*
 * Exercises the loop's timers, posted calls, turns and notices. Time is moved by hand, with
 * advance or by setting a clock, so due times and order can be checked exactly. Callbacks append
 * letters to a string, which then shows what ran and when.
 */
#include "platform/loop.h"
#include "support/busy_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace brellum::platform;

TEST(Loop, TimersNeverFireEarlyAndRunInDueOrder) {
    ManualScheduler s;
    std::string order;
    std::vector<std::int64_t> when;
    // Started first but due last. The two due at 100 run in the order they were started, which
    // gives "acb".
    auto b = s.after(200, [&] { order += "b", when.push_back(s.now()); });
    auto a = s.after(100, [&] { order += "a", when.push_back(s.now()); });
    auto c = s.after(100, [&] { order += "c", when.push_back(s.now()); });
    s.advance(99);
    EXPECT_EQ(order, "");
    // Jumps from 99 to 249, past all three. Inside each callback now() still reads that timer's
    // own due time, not the end of the jump.
    s.advance(150);
    EXPECT_EQ(order, "acb");
    EXPECT_EQ(when, (std::vector<std::int64_t>{100, 100, 200}));
}

TEST(Loop, RepeatingTimerStopsItselfAndHandleCancels) {
    ManualScheduler s;
    int ticks = 0;
    // Declared ahead of the callback, which reaches it by reference to stop its own timer. 5000 ms
    // would hold 15 ticks of 333.
    Timer t;
    t = s.every(333, [&] {
        if (++ticks == 3) t.stop();
    });
    s.advance(5000);
    EXPECT_EQ(ticks, 3);
    int fired = 0;
    {
        Timer scoped = s.after(10, [&] { ++fired; });
    }
    s.advance(100);
    EXPECT_EQ(fired, 0);
}

TEST(Loop, ATimerRestartedBeforeAnyTurnLetsGoOfItsStoppedCalls) {
    ManualScheduler s;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> first = held;
    Timer t = s.after(3000, [held] { ++*held; });
    // From here the stored callback is the only owner, so the weak pointer shows whether the
    // scheduler still keeps it.
    held.reset();
    // No turn runs in between, so stopped calls have to be cleared as new ones start, not only
    // when the loop next runs.
    for (int i = 0; i < 10'000; ++i)
        t = s.after(3000, [] {});
    EXPECT_TRUE(first.expired()) << "the first call, stopped, still holds what it captured";
    int fired = 0;
    t = s.after(3000, [&] { ++fired; });
    s.advance(3000);
    EXPECT_EQ(fired, 1) << "only the last start runs";
}

TEST(Loop, PostedCallsRunLaterNotInline) {
    ManualScheduler s;
    bool ran = false;
    s.enter([&] {
        s.post([&] { ran = true; });
        // Neither the call to post nor the end of the turn runs it; only the flush does.
        EXPECT_FALSE(ran);
    });
    EXPECT_FALSE(ran);
    s.flush();
    EXPECT_TRUE(ran);
}

TEST(Loop, ARunThatHasGoneLongLeavesTheRestForTheNextInTheirOrder) {
    brellum::testing::BusyLoop s;
    std::string order;
    // Each job moves the clock on by its own cost, so a run can go long without any real waiting.
    const auto work = [&](char name, std::int64_t ms) {
        return [&, name, ms] { order += name, s.clock += ms; };
    };
    auto slow = s.after(0, work('a', 30));
    auto next = s.after(0, work('b', 5));
    auto periodic = s.every(1, work('c', 1));
    s.clock = 1;
    // The first job takes the clock from 1 to 31, and the run stops there with two timers still
    // due.
    EXPECT_EQ(s.runDue(), 0) << "calls are left: the loop comes straight back";
    EXPECT_EQ(order, "a");
    s.post(work('p', 1));
    s.runDue();
    // The repeating timer has missed some 30 periods by now, but it runs once and does not catch
    // up.
    EXPECT_EQ(order, "apbc") << "posted first, then the timers left due, each once";
    s.post(work('q', 1));
    s.post(work('r', 1));
    s.runDue();
    EXPECT_EQ(order, "apbcqrc") << "short calls all run in one run";
}

TEST(Loop, ReleaseWaitsForTheEndOfTheTurnAndErrorsReachTheHandler) {
    ManualScheduler s;
    std::string error;
    s.setUncaughtHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            error = x.what();
        }
    });
    auto object = std::make_shared<int>(5);
    std::weak_ptr<int> watch = object;
    s.enter([&] {
        s.release(std::move(object));
        // The inner call ends and its error goes to the handler, so the outer one carries on to
        // the next line. The released object has to wait for the outer end, not this one.
        s.enter([&] { throw std::runtime_error("boom"); });
        EXPECT_FALSE(watch.expired()) << "still inside the turn";
    });
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(error, "boom");
}

TEST(Loop, APeersNoticeIsFramedByItsHooksOutsideTheTurnOnly) {
    ManualScheduler s;
    std::vector<std::string> seen;
    s.beforeNotice = [&] { seen.push_back("before"); };
    s.afterNotice = [&] { seen.push_back("after"); };
    s.enterNotice([&] {
        seen.push_back("notice");
        // A notice handled inside a turn leaves the hooks to the outer one.
        s.enterNotice([&] { seen.push_back("inner"); });
    });
    // Each hook is heard once, around the outermost notice.
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "notice", "inner", "after"}));
}
