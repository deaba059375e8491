#include "platform/worker.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace brellum::platform {

namespace {

constexpr std::size_t LANES = 3;

class WorkerQueue {
public:
    ~WorkerQueue() {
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
        {
            std::lock_guard lock(_mutex);
            auto& lane = _lanes[index];
            lane.jobs.push_back(std::move(job));
            if (!lane.thread.joinable()) lane.thread = std::thread([this, index] { run(index); });
        }
        _wake.notify_all();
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
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::array<Lane, LANES> _lanes;
    bool _quit = false;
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
