#include "platform/diagnostics.h"

#include <cstdio>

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
    static const char* names[] = {"INFO", "WARN", "ERROR"};
    std::fprintf(stderr, "%s %s %s\n", names[static_cast<int>(severity)], source.c_str(), text.c_str());
}

} // namespace brellum::platform
