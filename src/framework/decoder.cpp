#include "framework/decoder.h"

#include "platform/loop.h"
#include "platform/memory.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace brellum::framework {

namespace {

constexpr std::int64_t POLL_MS = 4;

class Worker {
public:
    struct Result {
        std::any value;
        std::exception_ptr error;
        std::function<void(std::any, std::exception_ptr)> done;
    };

    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _quit = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    void submit(std::function<std::any()> job, std::function<void(std::any, std::exception_ptr)> done) {
        auto* loop = platform::Scheduler::current();
        if (!loop) throw std::logic_error("decoding needs a running loop");
        if (loop != _loop || !_poll.running()) {
            _loop = loop;
            _poll = loop->every(POLL_MS, [this] { deliver(); });
        }
        ++_outstanding;
        {
            std::lock_guard lock(_mutex);
            if (!_thread.joinable()) _thread = std::thread([this] { run(); });
            _jobs.push_back({std::move(job), std::move(done)});
        }
        _wake.notify_all();
    }

private:
    struct Job {
        std::function<std::any()> work;
        std::function<void(std::any, std::exception_ptr)> done;
    };

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _quit || !_jobs.empty(); });
                if (_quit) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            Result result{{}, nullptr, std::move(job.done)};
            try {
                result.value = job.work();
            } catch (...) {
                result.error = std::current_exception();
            }
            platform::returnFreedMemory(); // the job's temporaries
            std::lock_guard lock(_mutex);
            _results.push_back(std::move(result));
        }
    }

    /// On the loop: hands back what is finished; stops polling once nothing is outstanding.
    void deliver() {
        std::vector<Result> finished;
        {
            std::lock_guard lock(_mutex);
            finished.swap(_results);
        }
        _outstanding -= static_cast<int>(finished.size());
        if (_outstanding <= 0) {
            _outstanding = 0;
            _poll.stop();
        }
        for (auto& result : finished)
            result.done(std::move(result.value), result.error);
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<Result> _results;
    bool _quit = false;
    std::thread _thread;
    platform::Scheduler* _loop = nullptr;
    platform::Timer _poll;
    int _outstanding = 0;
};

Worker& worker() {
    static Worker w;
    return w;
}

} // namespace

void decodeOffThread(std::function<std::any()> job, std::function<void(std::any, std::exception_ptr)> done) {
    worker().submit(std::move(job), std::move(done));
}

} // namespace brellum::framework
