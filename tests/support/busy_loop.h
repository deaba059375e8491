#pragma once
// A loop whose clock only the calls themselves move, as a real one moves while they work.

#include "platform/loop.h"

#include <algorithm>
#include <cstdint>

namespace brellum::testing {

class BusyLoop : public platform::Scheduler {
public:
    std::int64_t clock = 0;
    std::int64_t now() const override { return clock; }
    std::int64_t wallTime() const override { return clock; }
    /// Runs what is due, then sleeps until the next deadline, until the clock reaches `until`.
    void run(std::int64_t until) {
        while (clock < until)
            clock += std::max<std::int64_t>(0, runDue());
    }
};

} // namespace brellum::testing
