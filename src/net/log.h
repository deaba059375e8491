#pragma once
// How the network stages report what they send and drop. The owner of a pipeline hands each stage a
// Logger (normally one over the toolkit's logging); the default writes WARN and above to standard error.
// The network library stays free of the toolkit so that its fuzz targets build without the platform.

#include <functional>
#include <string>

namespace brellum::net {

enum class LogLevel { DEBUG, INFO, WARN, ERROR };

using Logger = std::function<void(LogLevel, const std::string&)>;

Logger standardErrorLogger();

} // namespace brellum::net
