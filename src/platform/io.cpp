#include "platform/io.h"

#include "platform/app.h"
#include "platform/diagnostics.h"
#include "platform/load_read.h"
#include "platform/loop.h"
#include "platform/memory.h"
#include "platform/worker.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

namespace brellum::platform {

struct Load::State {
    std::function<void(LoadResult, Read)> done;
    bool cancelled = false;
    QNetworkReply* reply = nullptr;
};

void Load::cancel() {
    if (!_state) return;
    _state->cancelled = true;
    if (_state->reply) {
        _state->reply->abort();
        _state->reply = nullptr;
    }
    _state.reset();
}

bool Load::pending() const {
    return _state && !_state->cancelled && _state->done;
}

LoadResult readFileNow(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {false, {}, "Error #2032: cannot open " + path};
    // Read into one buffer of the file's size: a library of megabytes is held once, not twice.
    const std::streamoff size = in.tellg();
    std::string data;
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(data.data(), size);
        if (in.gcount() != size) return {false, {}, "Error #2032: cannot read " + path};
    } else {
        // No size known (a pipe, a special file): read to the end.
        in.clear();
        in.seekg(0);
        std::ostringstream rest;
        rest << in.rdbuf();
        data = rest.str();
    }
    if (in.bad()) return {false, {}, "Error #2032: cannot read " + path};
    return {true, std::move(data), {}};
}

QNetworkAccessManager& sharedNetwork() {
    static QNetworkAccessManager manager;
    return manager;
}

namespace {

/// One file read on the loader's thread. The loop looks at nothing but `ready` (under the lock)
/// until it is set, and then takes what the job left.
struct Job {
    std::string path;
    std::optional<LoadResult> fetched; // bytes that came by HTTP: only the reader is left to run
    Reader read;
    std::mutex mutex;
    std::condition_variable finished;
    bool ready = false;
    LoadResult file;
    Read outcome;

    void run() {
        LoadResult loaded = fetched ? std::move(*fetched) : readFileNow(path);
        Read made;
        if (loaded.ok && read) try {
                made.made = read(loaded.data);
            } catch (...) {
                made.failed = std::current_exception();
            }
        read = nullptr; // what it holds goes here, not on the loop
        returnFreedMemory();
        std::lock_guard lock(mutex);
        file = std::move(loaded);
        outcome = std::move(made);
        ready = true;
        finished.notify_all();
    }
    bool isReady() {
        std::lock_guard lock(mutex);
        return ready;
    }
    void wait() {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return ready; });
    }
};

void finish(const std::shared_ptr<Load::State>& state, LoadResult result, Read read = {}) {
    if (state->cancelled || !state->done) return;
    auto done = std::move(state->done);
    state->done = nullptr;
    done(std::move(result), std::move(read));
}

struct Pending {
    std::shared_ptr<Load::State> state;
    std::shared_ptr<Job> job;
};

/// Hands a running loop its finished loads in the order they were asked for, from a timer that
/// looks every few milliseconds while any is out. The queue lives in the timer's call, so that it
/// goes with its loop, and the timer stops once the queue is empty.
class HandBack {
public:
    static void add(Scheduler& loop, Pending pending) {
        static std::vector<std::pair<Scheduler*, std::weak_ptr<Queue>>> all;
        std::erase_if(all, [](auto& entry) { return entry.second.expired(); });
        for (auto& [owner, held] : all)
            if (auto queue = held.lock(); owner == &loop && queue->poll.running())
                return queue->pending.push_back(std::move(pending));
        auto queue = std::make_shared<Queue>();
        queue->pending.push_back(std::move(pending));
        queue->poll = loop.every(POLL_MS, [queue] { deliver(*queue); });
        all.emplace_back(&loop, queue);
    }

private:
    static constexpr std::int64_t POLL_MS = 4;
    struct Queue {
        std::deque<Pending> pending;
        Timer poll;
    };

    static void deliver(Queue& queue) {
        auto& pending = queue.pending;
        while (!pending.empty() && pending.front().job->isReady()) {
            Pending next = std::move(pending.front());
            pending.pop_front();
            finish(next.state, std::exchange(next.job->file, {}), std::exchange(next.job->outcome, {}));
        }
        if (pending.empty()) queue.poll.stop();
    }
};

/// Starts the job and has `loop` report it. A clock stepped by hand (tests, pictures) waits for
/// the job at the turn the load reports on, so that it finds it done as a real loop does a few
/// milliseconds later; a real loop goes on with its frames meanwhile. A cancelled load is waited
/// for all the same, so that what its reader made (a library the loop may have drawn) goes on the
/// loop.
void readOffLoop(Scheduler& loop, const std::shared_ptr<Load::State>& state, std::shared_ptr<Job> job) {
    runInBackground(WorkLane::LOADING, [job] { job->run(); });
    if (dynamic_cast<ManualScheduler*>(&loop)) {
        loop.post([state, job] {
            job->wait();
            finish(state, std::exchange(job->file, {}), std::exchange(job->outcome, {}));
        });
        return;
    }
    HandBack::add(loop, {state, std::move(job)});
}

Load startLoad(const std::string& address, Reader read, std::function<void(LoadResult, Read)> done) {
    auto state = std::make_shared<Load::State>();
    state->done = std::move(done);
    const QUrl url(QString::fromStdString(address));
    const QString scheme = url.scheme().toLower();
    Scheduler* loop = Scheduler::current();
    if (scheme == "http" || scheme == "https") {
        QNetworkReply* reply = sharedNetwork().get(QNetworkRequest(url));
        state->reply = reply;
        QObject::connect(reply, &QNetworkReply::finished, [state, reply, read = std::move(read)] {
            reply->deleteLater();
            if (state->cancelled) return;
            state->reply = nullptr;
            LoadResult result;
            if (reply->error() == QNetworkReply::NoError) {
                const QByteArray bytes = reply->readAll();
                result = {true, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), {}};
            } else {
                result = {false, {}, reply->errorString().toStdString()};
            }
            Scheduler& scheduler = Application::instance().scheduler();
            if (!result.ok || !read) return scheduler.enter([&] { finish(state, std::move(result)); });
            auto job = std::make_shared<Job>();
            job->fetched = std::move(result);
            job->read = read;
            readOffLoop(scheduler, state, std::move(job));
        });
        return Load(state);
    }
    if (!loop) throw std::logic_error("a load needs a running loop");
    auto job = std::make_shared<Job>();
    job->path = scheme == "file" ? url.toLocalFile().toStdString() : address;
    job->read = std::move(read);
    readOffLoop(*loop, state, std::move(job));
    return Load(state);
}
} // namespace

Load loadBytes(const std::string& address, std::function<void(LoadResult)> done) {
    return startLoad(address, nullptr,
                     [done = std::move(done)](LoadResult result, Read) { done(std::move(result)); });
}

Load loadAndRead(const std::string& address, Reader read, std::function<void(LoadResult, Read)> done) {
    return startLoad(address, std::move(read), std::move(done));
}

WebAddress webAddress(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return {std::nullopt, "it is not an address"};
    std::string scheme = text.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return {std::nullopt, "only http and https addresses open, not " + scheme + ":"};
    if (text.compare(colon + 1, 2, "//") != 0) return {std::nullopt, "it names no host"};
    const std::size_t hostStart = colon + 3;
    const std::size_t hostEnd = std::min(text.find_first_of("/?#", hostStart), text.size());
    if (hostEnd == hostStart) return {std::nullopt, "it names no host"};
    static constexpr std::string_view KEPT = "-._~:/?#[]@!$&'()*+,;=";
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out = scheme + text.substr(colon, hostEnd - colon);
    for (std::size_t i = hostEnd; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool escapeAlready =
            c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
        if (std::isalnum(c) && c < 0x80)
            out += static_cast<char>(c);
        else if (KEPT.find(static_cast<char>(c)) != std::string_view::npos || escapeAlready)
            out += static_cast<char>(c);
        else {
            static constexpr char HEX[] = "0123456789ABCDEF";
            out += {'%', HEX[c >> 4], HEX[c & 15]};
        }
    }
    const QUrl url(QString::fromStdString(out), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {std::nullopt, "its host is not a host name"};
    return {out, {}};
}

bool openInBrowser(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace brellum::platform
