#pragma once
// The phase countdown in whole seconds. It reads the injected clock at every 333 ms tick, so a late
// tick shifts nothing; it raises PROGRESS when the whole seconds left change and END once, after
// it has stopped, when less than one second is left. Events go to the match context.

#include "platform/context.h"
#include "platform/loop.h"

#include <cstdint>
#include <memory>

namespace brellum::client::match {

struct ChronoEvent : platform::Event {
    ChronoEvent(platform::EventType<ChronoEvent> type, int remainingSeconds, int totalSeconds)
        : Event(type)
        , remainingSeconds(remainingSeconds)
        , totalSeconds(totalSeconds) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChronoEvent>(*this); }
    const int remainingSeconds, totalSeconds;
};

/// What ended a phase: the countdown, the gong or the concession, by its type.
struct PhaseEndEvent : platform::Event {
    /// Built from the names of this class and of the classes below it.
    template <class E>
    requires std::is_base_of_v<PhaseEndEvent, E>
    explicit PhaseEndEvent(platform::EventType<E> type)
        : Event(type) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<PhaseEndEvent>(*this); }
};

class ChronoModel {
public:
    static constexpr platform::EventType<ChronoEvent> PROGRESS{
        "com.zizivazadadir.brellum.client.match.model.ChronoModel.PROGRESS"};
    static constexpr platform::EventType<PhaseEndEvent> END{
        "com.zizivazadadir.brellum.client.match.model.ChronoModel.END"};
    static constexpr std::int64_t TICK_MS = 333;

    ChronoModel(platform::Scheduler& clock, platform::ContextDispatcher& dispatcher)
        : _clock(clock)
        , _dispatcher(dispatcher) {}

    /// Replaces a running countdown. A negative duration throws IllegalArgumentError.
    void start(int seconds);
    /// Stops without a word; nothing when stopped.
    void reset();
    bool running() const { return _endTime != -1; }
    int duration() const { return _duration; }

private:
    void tick();
    void process(int remaining);

    platform::Scheduler& _clock;
    platform::ContextDispatcher& _dispatcher;
    int _duration = 0;
    std::int64_t _endTime = -1;
    int _lastRaised = -1;
    platform::Timer _ticks;
};

} // namespace brellum::client::match
