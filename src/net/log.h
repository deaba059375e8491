#pragma once
// How the network stages report what they drop. The owner of a pipeline hands each stage a Logger; the
// default writes to the standard error stream.

#include <functional>
#include <string>

namespace brellum::net {

enum class LogLevel { DEBUG, INFO, WARN, ERROR };

using Logger = std::function<void(LogLevel, const std::string&)>;

Logger standardErrorLogger();

} // namespace brellum::net
