#include "platform/loop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

namespace brellum::platform {

namespace {
// The newest living scheduler is the current one; runDue makes its own current while it runs.
std::vector<Scheduler*>& living() {
    static std::vector<Scheduler*> all;
    return all;
}
Scheduler* g_running = nullptr;
} // namespace

struct Timer::State {
    Scheduler* owner = nullptr;
    std::int64_t due = 0;
    std::int64_t period = 0;
    std::uint64_t order = 0;
    Scheduler::Task task;
    bool cancelled = false;
};

struct Scheduler::Queue {
    std::vector<std::shared_ptr<Timer::State>> timers;
    std::deque<Task> posted;
    std::uint64_t nextOrder = 0;
    std::size_t keptAtLastPrune = 0;
};

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        stop();
        _state = std::move(other._state);
    }
    return *this;
}

void Timer::stop() {
    if (_state) _state->cancelled = true;
    _state.reset();
}

bool Timer::running() const {
    return _state && !_state->cancelled;
}

Scheduler::Scheduler()
    : _queue(std::make_unique<Queue>())
    , _random(std::random_device{}()) {
    living().push_back(this);
}

Scheduler::~Scheduler() {
    // A timer can never run again: its call goes now, with what it holds (often the very object
    // that holds the timer's handle, which would otherwise keep both alive).
    for (auto& t : _queue->timers) {
        t->cancelled = true;
        t->task = nullptr;
    }
    std::erase(living(), this);
    if (g_running == this) g_running = nullptr;
}

Scheduler* Scheduler::current() {
    if (g_running) return g_running;
    return living().empty() ? nullptr : living().back();
}

double Scheduler::random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random);
}

Timer Scheduler::after(std::int64_t delayMs, Task task) {
    return schedule(delayMs, 0, std::move(task));
}

Timer Scheduler::every(std::int64_t periodMs, Task task) {
    if (periodMs <= 0) throw std::invalid_argument("a repeating timer needs a period above 0 ms");
    return schedule(periodMs, periodMs, std::move(task));
}

Timer Scheduler::every(std::int64_t periodMs, std::int64_t firstMs, Task task) {
    if (periodMs <= 0) throw std::invalid_argument("a repeating timer needs a period above 0 ms");
    return schedule(firstMs, periodMs, std::move(task));
}

Timer Scheduler::schedule(std::int64_t delayMs, std::int64_t period, Task task) {
    auto state = std::make_shared<Timer::State>();
    state->owner = this;
    state->due = now() + std::max<std::int64_t>(0, delayMs);
    state->period = period;
    state->order = _queue->nextOrder++;
    state->task = std::move(task);
    // Stopped timers wait for the next turn to leave; a timer restarted over and over before a turn
    // comes (or on a clock that never runs) would keep every stopped one and what its call holds.
    auto& timers = _queue->timers;
    if (timers.size() >= 2 * _queue->keptAtLastPrune + 64) {
        std::erase_if(timers, [](auto& t) { return t->cancelled; });
        _queue->keptAtLastPrune = timers.size();
    }
    timers.push_back(state);
    wake();
    return Timer(state);
}

void Scheduler::post(Task task) {
    _queue->posted.push_back(std::move(task));
    wake();
}

void Scheduler::release(std::shared_ptr<const void> object) {
    if (object) _released.push_back(std::move(object));
}

void Scheduler::enter(const Task& entry) {
    ++_depth;
    try {
        entry();
    } catch (...) {
        reportUncaught();
    }
    if (--_depth == 0) endTurn();
}

void Scheduler::reportUncaught() {
    if (!_uncaught) return;
    try {
        _uncaught(std::current_exception());
    } catch (...) {
    }
}

void Scheduler::enterNotice(const Task& entry) {
    if (_depth == 0 && beforeNotice) {
        try {
            beforeNotice();
        } catch (...) {
            reportUncaught();
        }
    }
    enter(entry);
    if (_depth == 0 && afterNotice) enter(afterNotice);
}

void Scheduler::endTurn() {
    // Destructors of released objects may release more; drain until nothing is left.
    while (!_released.empty()) {
        auto batch = std::move(_released);
        _released.clear();
        batch.clear();
    }
    std::erase_if(_turnWatchers, [](auto& w) { return w->cancelled; });
    if (_turnWatchers.empty()) return;
    ++_depth; // what a watcher does belongs to this turn and starts none of its own
    const auto watchers = _turnWatchers; // a watcher may stop watching, or its owner go
    for (auto& watcher : watchers)
        if (!watcher->cancelled) {
            try {
                watcher->task(); // held by `watchers`, also where it stops its own watch
            } catch (...) {
                reportUncaught();
            }
        }
    --_depth;
}

Timer Scheduler::watchTurns(Task task) {
    auto state = std::make_shared<Timer::State>();
    state->owner = this;
    state->task = std::move(task);
    _turnWatchers.push_back(state);
    return Timer(state);
}

std::int64_t Scheduler::nextDelay() const {
    std::int64_t best = -1;
    for (auto& t : _queue->timers) {
        if (t->cancelled) continue;
        const std::int64_t d = std::max<std::int64_t>(0, t->due - now());
        if (best < 0 || d < best) best = d;
    }
    return best;
}

std::int64_t Scheduler::runDue() {
    Scheduler* previous = g_running;
    g_running = this;
    // Calls that together stand longer than a frame leave the rest for the next run: the window
    // answers its input and paints between two long calls (a match's set-up, then the first slice
    // of its stadium), which one run would have made a single stall of both.
    const std::int64_t started = now();
    const auto spent = [&] { return now() - started >= LONG_RUN_MS; };
    bool stopped = false;
    // Posted calls first: they were asked for on an earlier turn.
    for (std::size_t n = _queue->posted.size(); n > 0 && !_queue->posted.empty(); --n) {
        if (spent()) {
            stopped = true;
            break;
        }
        Task task = std::move(_queue->posted.front());
        _queue->posted.pop_front();
        enter(task);
    }
    auto& timers = _queue->timers;
    std::erase_if(timers, [](auto& t) { return t->cancelled; });
    std::vector<std::shared_ptr<Timer::State>> due;
    for (auto& t : timers)
        if (!stopped && t->due <= now()) due.push_back(t);
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a->due != b->due ? a->due < b->due : a->order < b->order; });
    for (auto& t : due) {
        if (t->cancelled) continue;
        if (spent()) {
            stopped = true; // the timers not run stay due
            break;
        }
        const std::int64_t due = t->due;
        if (t->period > 0) {
            t->due += t->period;
            if (t->due <= now()) t->due = now() + t->period; // a stall skips missed periods
        } else {
            t->cancelled = true;
        }
        auto task = t->task; // the task may stop its own timer
        const auto outer = std::exchange(_runningDue, due);
        enter(task); // catches what the task throws
        _runningDue = outer;
    }
    std::erase_if(_queue->timers, [](auto& t) { return t->cancelled; });
    g_running = previous;
    return _queue->posted.empty() && !stopped ? nextDelay() : 0;
}

void ManualScheduler::advance(std::int64_t ms) {
    const std::int64_t end = _now + std::max<std::int64_t>(0, ms);
    for (;;) {
        std::int64_t next = runDue();
        if (next < 0 || _now + next > end) break;
        if (next == 0) continue;
        _now += next;
    }
    _now = end;
    runDue();
}

namespace {
struct Busy {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};
Busy& busy() {
    static Busy b;
    return b;
}
} // namespace

BackgroundWork::Token::Token() {
    std::lock_guard lock(busy().mutex);
    ++busy().running;
}

void BackgroundWork::Token::release() {
    if (!std::exchange(_held, false)) return;
    std::lock_guard lock(busy().mutex);
    if (--busy().running == 0) busy().idle.notify_all();
}

bool BackgroundWork::waitIdle(int limitMs) {
    std::unique_lock lock(busy().mutex);
    return busy().idle.wait_for(lock, std::chrono::milliseconds(limitMs), [] { return busy().running == 0; });
}

} // namespace brellum::platform
