#pragma once
// The one-threaded loop: clocks, timers, later calls and the end-of-turn release.
//
// Time is read from the scheduler, never from the system, so a test drives a ManualScheduler and
// plays minutes of game in milliseconds. Every entry from outside (frame, input, timer, socket,
// load) goes through `enter`, which hands exceptions to the uncaught-error handler and releases
// what was disposed during the turn once the outermost entry returns.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace brellum::platform {

class Scheduler;

/// Holds one scheduled call; destroying or stopping it cancels the call.
class Timer {
public:
    Timer() = default;
    Timer(Timer&&) noexcept = default;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    void stop();
    bool running() const;

private:
    friend class Scheduler;
    struct State;
    explicit Timer(std::shared_ptr<State> state)
        : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class Scheduler {
public:
    using Task = std::function<void()>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    virtual ~Scheduler();

    /// Monotonic milliseconds.
    virtual std::int64_t now() const = 0;
    /// Milliseconds since the Unix epoch.
    virtual std::int64_t wallTime() const = 0;
    /// A number in [0, 1).
    double random();
    void seed(std::uint64_t value) { _random.seed(value); }

    /// Runs once, no earlier than `delayMs` from now.
    [[nodiscard]] Timer after(std::int64_t delayMs, Task task);
    /// Runs every `periodMs`, first after one period (or after `firstMs`); a late call does not
    /// bunch the next ones.
    [[nodiscard]] Timer every(std::int64_t periodMs, Task task);
    [[nodiscard]] Timer every(std::int64_t periodMs, std::int64_t firstMs, Task task);
    /// Runs on a later turn of the loop, before any timer that is due then.
    void post(Task task);
    /// The time the timer now running was due, now() outside one: a call that comes a few
    /// milliseconds late, behind a long one, still knows the time it stands for.
    std::int64_t dueTime() const { return _runningDue ? *_runningDue : now(); }

    /// Keeps `object` alive until the current turn ends: disposal is immediate, release is not.
    void release(std::shared_ptr<const void> object);

    /// Runs an entry from outside the loop: catches, reports, and releases at the end of the turn.
    void enter(const Task& entry);
    /// As enter, for a notice from a peer (a socket's data): then `afterNotice` runs, so that
    /// the window shows what it changed at once rather than at the next frame. `beforeNotice` runs
    /// first, outside the turn: the window shows the picture that waits, which the notice's work
    /// would hold up.
    void enterNotice(const Task& entry);
    Task beforeNotice, afterNotice;
    /// Runs `task` at the end of every turn (after what the turn released) while the handle lives:
    /// whoever rests while nothing happens looks there at what a turn did. The handle may outlive
    /// the scheduler, as a timer's does.
    [[nodiscard]] Timer watchTurns(Task task);
    void setUncaughtHandler(ErrorHandler handler) { _uncaught = std::move(handler); }

    /// Runs the posted calls and the timers that are due, or as many as fit in LONG_RUN_MS of
    /// this scheduler's clock (the one that goes over it is the last). Returns the delay until the
    /// next timer (-1 when none is waiting), 0 when calls were left.
    std::int64_t runDue();
    static constexpr std::int64_t LONG_RUN_MS = 20;

    /// The scheduler of the running loop, for the platform's own display objects only.
    static Scheduler* current();

protected:
    /// Told whenever the earliest deadline may have moved; a real loop re-arms its wake-up.
    virtual void wake() {}

private:
    friend class Timer;
    Timer schedule(std::int64_t delayMs, std::int64_t period, Task task);
    std::int64_t nextDelay() const;
    void endTurn();
    void reportUncaught();

    struct Queue;
    std::unique_ptr<Queue> _queue;
    std::vector<std::shared_ptr<const void>> _released;
    std::vector<std::shared_ptr<Timer::State>> _turnWatchers;
    ErrorHandler _uncaught;
    std::mt19937_64 _random;
    int _depth = 0;
    std::optional<std::int64_t> _runningDue;
};

/// A scheduler whose time only moves when told: for tests and for stepping a match by hand.
class ManualScheduler : public Scheduler {
public:
    explicit ManualScheduler(std::int64_t start = 0, std::int64_t wallStart = 1'767'225'600'000)
        : _now(start)
        , _wallOffset(wallStart - start) {}
    std::int64_t now() const override { return _now; }
    std::int64_t wallTime() const override { return _now + _wallOffset; }
    /// Moves time forward in steps, running every timer at its own due time.
    void advance(std::int64_t ms);
    /// Runs what is due now (posted calls included) without moving time.
    void flush() { advance(0); }

private:
    std::int64_t _now;
    std::int64_t _wallOffset;
};

/// Work that runs off the loop (decoding, parsing models) holds a token while it runs. A test that
/// moves a ManualScheduler waits for it before moving time, so that the clock never runs ahead of
/// work that a real run does beside its frames: the journey plays the same at any machine speed.
class BackgroundWork {
public:
    class Token {
    public:
        Token();
        Token(Token&& other) noexcept
            : _held(std::exchange(other._held, false)) {}
        Token& operator=(Token&& other) noexcept {
            if (this != &other) {
                release();
                _held = std::exchange(other._held, false);
            }
            return *this;
        }
        ~Token() { release(); }

    private:
        void release();
        bool _held = true;
    };
    /// Waits until no token is held, for at most `limitMs` of real time; false when work still runs.
    static bool waitIdle(int limitMs);
};

} // namespace brellum::platform
