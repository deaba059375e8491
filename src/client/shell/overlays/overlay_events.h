#pragma once
// Requests the overlays raise or answer: the options panel's visibility and the statistics
// read-out's.

#include "platform/events.h"

#include <memory>

namespace brellum::client::shell::overlays {

/// Shows (true) or hides (false) the options panel; raised to all modules.
struct ShowOptionsEvent : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.options.event.ShowOptionsEvent.EVENT";
    explicit ShowOptionsEvent(bool display, bool bubbles = false)
        : Event(EVENT, bubbles)
        , display(display) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ShowOptionsEvent>(*this); }
    const bool display;
};

/// Shows or hides the statistics read-out; raised on the root context.
struct StatsDisplayEvent : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.application.event.StatsDisplayEvent.EVENT";
    explicit StatsDisplayEvent(bool showsStats)
        : Event(EVENT)
        , showsStats(showsStats) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<StatsDisplayEvent>(*this); }
    const bool showsStats;
};

} // namespace brellum::client::shell::overlays
