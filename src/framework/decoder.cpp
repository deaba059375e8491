#include "framework/decoder.h"

#include "platform/loop.h"
#include "platform/memory.h"
#include "platform/worker.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace brellum::framework {

namespace {

constexpr std::int64_t POLL_MS = 4;

/// Hands the background lane's results back on the loop that gave the jobs.
class Worker {
public:
    void submit(std::function<std::any()> job, std::function<void(std::any, std::exception_ptr)> done) {
        auto* loop = platform::Scheduler::current();
        if (!loop) throw std::logic_error("decoding needs a running loop");
        if (loop != _loop || !_poll.running()) {
            _loop = loop;
            _poll = loop->every(POLL_MS, [this] { deliver(); });
        }
        ++_outstanding;
        platform::runInBackground(platform::WorkLane::DECODING,
                                  [finished = _finished, work = std::move(job), done = std::move(done),
                                   busy = std::make_shared<platform::BackgroundWork::Token>()]() mutable {
                                      Result result{{}, nullptr, std::move(done)};
                                      try {
                                          result.value = work();
                                      } catch (...) {
                                          result.error = std::current_exception();
                                      }
                                      platform::returnFreedMemory(); // the job's temporaries
                                      std::lock_guard lock(finished->mutex);
                                      finished->results.push_back(std::move(result));
                                      busy.reset(); // held from submission to the result
                                  });
    }

private:
    struct Result {
        std::any value;
        std::exception_ptr error;
        std::function<void(std::any, std::exception_ptr)> done;
    };
    struct Finished {
        std::mutex mutex;
        std::vector<Result> results;
    };

    /// On the loop: hands back what is finished; stops polling once nothing is outstanding.
    void deliver() {
        std::vector<Result> finished;
        {
            std::lock_guard lock(_finished->mutex);
            finished.swap(_finished->results);
        }
        _outstanding -= static_cast<int>(finished.size());
        if (_outstanding <= 0) {
            _outstanding = 0;
            _poll.stop();
        }
        for (auto& result : finished)
            result.done(std::move(result.value), result.error);
    }

    // Shared with the jobs, which may finish after the process has begun to end.
    std::shared_ptr<Finished> _finished = std::make_shared<Finished>();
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
