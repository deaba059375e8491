/*
 * Sends each report to the installed sink, or to standard error while there is none, and filters
 * repeated misses before they reach that path.
 */
#include "platform/diagnostics.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace brellum::platform {

namespace {
DiagnosticSink& sink() {
    static DiagnosticSink s;
    return s;
}
} // namespace

void setDiagnosticSink(DiagnosticSink s) {
    sink() = std::move(s);
}

void report(Severity severity, const std::string& source, const std::string& text) {
    if (sink()) {
        sink()(severity, source, text);
        return;
    }
    // Indexed by the enum's value, so the order must follow Severity.
    static const char* names[] = {"INFO", "WARN", "ERROR"};
    std::fprintf(stderr, "%s %s %s\n", names[static_cast<int>(severity)], source.c_str(), text.c_str());
}

void reportMissing(const std::string& kind, const std::string& name) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> told;
    {
        std::lock_guard lock(mutex);
        if (!told.emplace(kind, name).second) return;
    }
    // Called after the lock is released, so a sink that reports a miss itself cannot deadlock.
    report(Severity::WARN, MISSING, kind + " " + name);
}

} // namespace brellum::platform
