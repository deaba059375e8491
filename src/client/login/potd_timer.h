#pragma once
// The login adverts' clock: one advert every 5 s, a longer 7 s pause after the player picks one, and
// no change while the pointer rests on the advert. Ticks are announced as TIMER_TICK.

#include "platform/events.h"
#include "platform/loop.h"

#include <cstdint>

namespace brellum::client::login {

class PotdTimerManager : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<platform::Event> TIMER_TICK{
        "com.zizivazadadir.brellum.ui.components.login.LoginPotd.TIMER_TICK"};
    static constexpr std::int64_t TIMER_SHORT_DELAY = 5000;
    static constexpr std::int64_t TIMER_LONG_DELAY = 7000;

    explicit PotdTimerManager(platform::Scheduler& scheduler)
        : _scheduler(scheduler) {}

    /// On the stage: active with the short delay, counting from now. Off the stage: stopped.
    void setActive(bool active);
    /// The pointer rests on the advert: the clock stops, the active flag stays.
    void rollOver() { _timer.stop(); }
    /// The pointer left the advert, or the application regained the focus: the whole delay again.
    void rollOut();
    /// An arrow or a news button: the long delay, counting from now.
    void userChange();

    bool active() const { return _active; }
    std::int64_t delay() const { return _delay; }

private:
    void restart();
    void tick();
    platform::Scheduler& _scheduler;
    platform::Timer _timer;
    bool _active = false;
    std::int64_t _delay = TIMER_SHORT_DELAY;
};

/// The advert after `current` (numbered from 1), wrapping from the last to the first.
inline std::uint32_t nextAdvertising(std::uint32_t current, std::uint32_t count) {
    return current >= count ? 1 : current + 1;
}
/// The advert before `current`, wrapping from the first to the last.
inline std::uint32_t prevAdvertising(std::uint32_t current, std::uint32_t count) {
    return current <= 1 ? count : current - 1;
}

} // namespace brellum::client::login
