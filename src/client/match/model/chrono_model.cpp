/*
 * Turns a duration into an absolute end time and works out the seconds left from the clock; start
 * and the ticks both report through process, which also ends the countdown.
 */
#include "client/match/model/chrono_model.h"

#include <algorithm>
#include <stdexcept>

namespace brellum::client::match {

void ChronoModel::start(int seconds) {
    if (seconds < 0) throw std::invalid_argument("duration can't be negative : " + std::to_string(seconds));
    _ticks.stop();
    _duration = seconds;
    _endTime = _clock.now() + std::int64_t(seconds) * 1000;
    _ticks = _clock.every(TICK_MS, [this] { tick(); });
    // Reports the full duration at once; with 0 seconds END is raised too, before start returns.
    process(seconds);
}

void ChronoModel::reset() {
    if (!running()) return;
    _endTime = -1;
    _lastRaised = -1;
    _ticks.stop();
}

void ChronoModel::tick() {
    const auto left = std::max<std::int64_t>(0, _endTime - _clock.now());
    process(static_cast<int>(left / 1000));
}

void ChronoModel::process(int remaining) {
    if (remaining != _lastRaised) {
        _lastRaised = remaining;
        ChronoEvent progress(PROGRESS, remaining, _duration);
        _dispatcher.dispatchEvent(progress);
    }
    // Stopping before END leaves a listener free to start the next countdown.
    if (remaining <= 0 && running()) {
        reset();
        PhaseEndEvent end(END);
        _dispatcher.dispatchEvent(end);
    }
}

} // namespace brellum::client::match
