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

/// The source of the lines that name something asked for and not there.
inline constexpr const char* MISSING = "MISSING";
/// A text, symbol or sound that was asked for by name and is not in the build: a fault of the
/// build or of its caller, never of the player. Reported once per kind and name, as a warning on
/// MISSING, so that tests and a player's log see every miss of a run.
void reportMissing(const std::string& kind, const std::string& name);

} // namespace brellum::platform
