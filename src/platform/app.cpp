#include "platform/app.h"

#include "platform/diagnostics.h"
#include "platform/memory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace brellum::platform {

namespace {
Application* g_app = nullptr;

/// Qt's own lines join the log, by their category and at their level, instead of standard error.
void routeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const char* category = context.category;
    const std::string source = category && std::strcmp(category, "default") != 0 ? category : "qt";
    Severity severity = Severity::ERROR;
    if (type == QtDebugMsg)
        severity = Severity::DEBUG;
    else if (type == QtInfoMsg)
        severity = Severity::INFO;
    else if (type == QtWarningMsg)
        severity = Severity::WARN;
    report(severity, source, message.toStdString());
}

/// A session without XDG_RUNTIME_DIR (a bare X server, a container) makes Qt warn and fall back to
/// TMPDIR/runtime-USER. That fallback is taken here first, quietly, when the folder is ours alone;
/// any other folder of that name is left for Qt to refuse aloud.
void provideRuntimeDirectory() {
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) return;
    const passwd* user = ::getpwuid(::geteuid());
    const std::string name = user && user->pw_name ? user->pw_name : std::to_string(::geteuid());
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec) / ("runtime-" + name);
    if (ec) return;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return;
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 0777) != 0700)
        return;
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

/// Runs the shared queue from one precise Qt timer, re-armed for the earliest deadline.
class QtScheduler final : public Scheduler {
public:
    QtScheduler() {
        _clock.start();
        _timer.setSingleShot(true);
        _timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_timer, &QTimer::timeout, [this] { tick(); });
    }
    std::int64_t now() const override { return _clock.elapsed(); }
    std::int64_t wallTime() const override { return QDateTime::currentMSecsSinceEpoch(); }

protected:
    void wake() override {
        if (!_running) _timer.start(0);
    }

private:
    void tick() {
        _running = true;
        const std::int64_t started = now();
        const std::int64_t next = runDue();
        _running = false;
        // After a long run the window's own events (input, paint, the window manager's pings) go
        // first: a run due at once would otherwise follow straight on, and the two stand as one.
        if (now() - started >= LONG_RUN_MS && !_yielding) {
            _yielding = true; // a run inside those events does not nest another
            QCoreApplication::processEvents();
            _yielding = false;
            _timer.start(0); // what those events scheduled is not in `next`
            return;
        }
        if (next >= 0) _timer.start(static_cast<int>(std::min<std::int64_t>(next, 1 << 30)));
    }
    QElapsedTimer _clock;
    QTimer _timer;
    bool _running = false, _yielding = false;
};
} // namespace

struct Application::Impl {
    std::unique_ptr<QCoreApplication> qt;
    std::unique_ptr<QtScheduler> scheduler;
    FreedMemoryReturner trimmer;
    Timer awake; // the end of each turn tells the trimmer that the loop is awake
};

Application::Application(int& argc, char** argv, Kind kind)
    : _impl(std::make_unique<Impl>()) {
    if (g_app) throw std::logic_error("only one Application may exist");
    qInstallMessageHandler(routeQtMessage);
    keepLargeBlocksApart();
    shareFewArenas();
    provideRuntimeDirectory();
    if (kind == Kind::GUI)
        _impl->qt = std::make_unique<QGuiApplication>(argc, argv);
    else
        _impl->qt = std::make_unique<QCoreApplication>(argc, argv);
    // Qt takes the user's locale for the C library; numbers are read and written the same way
    // everywhere, as the files and logs write them.
    std::setlocale(LC_NUMERIC, "C");
    _impl->scheduler = std::make_unique<QtScheduler>();
    _impl->awake = _impl->scheduler->watchTurns([this] { _impl->trimmer.awake(); });
    g_app = this;
}

Application::~Application() {
    _impl->awake.stop();
    _impl->scheduler.reset();
    _impl->qt.reset();
    g_app = nullptr;
}

SystemInfo systemInfo() {
    SystemInfo info{std::string("Qt ") + qVersion(), QSysInfo::prettyProductName().toStdString(),
                    QSysInfo::currentCpuArchitecture().toStdString()};
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize size = screen->size() * screen->devicePixelRatio();
            info.screenWidth = size.width();
            info.screenHeight = size.height();
        }
    return info;
}

Application& Application::instance() {
    if (!g_app) throw std::logic_error("no Application is running");
    return *g_app;
}

Scheduler& Application::scheduler() {
    return *_impl->scheduler;
}

int Application::exec() {
    return _impl->qt->exec();
}

void Application::quit(int code) {
    _impl->qt->exit(code);
}

void Application::processPending() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool Application::runUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

} // namespace brellum::platform
