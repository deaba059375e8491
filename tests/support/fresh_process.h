#pragma once
// For a test whose subject lasts as long as its process (a module once mapped stays mapped): the
// body runs in a new run of the test program, so the tests run before it in the same process
// decide nothing. Its failures are reported by that run and fail the test.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace brellum::testing {

inline void inFreshProcess(const std::function<void()>& body) {
    // "threadsafe" starts the program again for the body; "fast" would fork this very process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            std::fflush(stdout);
            std::fflush(stderr);
            // No static teardown: the application object is never destroyed (support/application.h).
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "the body failed in its own run of the program (its report is above)";
}

} // namespace brellum::testing
