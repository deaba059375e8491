#pragma once
// The stand-in's log: one line per event on standard error. Tokens, challenge answers, nonces and
// passwords are never passed to it.
#include <fmt/format.h>

namespace brellum::standin::server::log {

void write(const char* level, const std::string& line);

template <typename... Args> void info(fmt::format_string<Args...> format, Args&&... args) {
    write("INFO", fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args> void warn(fmt::format_string<Args...> format, Args&&... args) {
    write("WARN", fmt::format(format, std::forward<Args>(args)...));
}
/// Silences INFO lines; the tests use it.
void setQuiet(bool quiet);

} // namespace brellum::standin::server::log
