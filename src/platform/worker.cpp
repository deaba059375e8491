#include "platform/worker.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace brellum::platform {

namespace {

constexpr std::size_t LANES = 3;

class WorkerQueue;
WorkerQueue& queue();

class WorkerQueue {
public:
    ~WorkerQueue() { stop(); }

    /// Drops the queued jobs and waits for the running ones.
    void stop() {
        {
            std::lock_guard lock(_mutex);
            _quit = true;
        }
        _wake.notify_all();
        for (auto& lane : _lanes)
            if (lane.thread.joinable()) lane.thread.join();
    }

    void submit(WorkLane which, std::function<void()> job) {
        const auto index = static_cast<std::size_t>(which);
        bool stopAtExit = false;
        {
            std::lock_guard lock(_mutex);
            auto& lane = _lanes[index];
            lane.jobs.push_back(std::move(job));
            if (!lane.thread.joinable()) lane.thread = std::thread([this, index] { run(index); });
            stopAtExit = std::exchange(_wentIdle, false);
        }
        _wake.notify_all();
        // What a job uses may have been made on first use after this queue (Qt makes its shared
        // pens, brushes and parsers' tables so), and goes at exit before it: a job still running
        // then would use it gone. The queue stops first at exit when it was last asked for work
        // after all the jobs that made such things had run.
        if (stopAtExit) std::atexit([] { queue().stop(); });
    }

private:
    struct Lane {
        std::deque<std::function<void()>> jobs;
        std::thread thread;
    };

    void run(std::size_t index) {
        auto& lane = _lanes[index];
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _quit || !lane.jobs.empty(); });
                if (_quit) return;
                job = std::move(lane.jobs.front());
                lane.jobs.pop_front();
            }
            job();
            std::lock_guard lock(_mutex);
            if (std::all_of(_lanes.begin(), _lanes.end(), [](const Lane& l) { return l.jobs.empty(); }))
                _wentIdle = true;
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::array<Lane, LANES> _lanes;
    bool _quit = false;
    bool _wentIdle = true;
};

WorkerQueue& queue() {
    static WorkerQueue q;
    return q;
}

} // namespace

void runInBackground(WorkLane lane, std::function<void()> job) {
    queue().submit(lane, std::move(job));
}

} // namespace brellum::platform
