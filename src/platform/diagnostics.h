#pragma once
// How the platform reports what goes wrong below the game's logging: the logging facade installs a
// sink at start-up; until then lines go to standard error.

#include <functional>
#include <string>

namespace brellum::platform {

enum class Severity { INFO, WARN, ERROR };
using DiagnosticSink = std::function<void(Severity, const std::string& source, const std::string& text)>;

void setDiagnosticSink(DiagnosticSink sink);
void report(Severity severity, const std::string& source, const std::string& text);

} // namespace brellum::platform
