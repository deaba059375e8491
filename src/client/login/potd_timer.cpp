/*
 * Runs a timer that re-arms itself on each tick, with _delay choosing how long the next wait
 * lasts.
 */
#include "client/login/potd_timer.h"

namespace brellum::client::login {

void PotdTimerManager::setActive(bool active) {
    _active = active;
    if (!active) {
        _timer.stop();
        return;
    }
    _delay = TIMER_SHORT_DELAY;
    restart();
}

void PotdTimerManager::rollOut() {
    if (_active) restart();
}

void PotdTimerManager::userChange() {
    if (!_active) return;
    _delay = TIMER_LONG_DELAY;
    restart();
}

void PotdTimerManager::restart() {
    _timer = _scheduler.after(_delay, [this] { tick(); });
}

void PotdTimerManager::tick() {
    if (_delay == TIMER_LONG_DELAY) _delay = TIMER_SHORT_DELAY;
    // Re-armed before the event goes out, so a listener that stops the clock also stops this new
    // wait.
    restart();
    platform::Event ticked(TIMER_TICK);
    dispatchEvent(ticked);
}

} // namespace brellum::client::login
