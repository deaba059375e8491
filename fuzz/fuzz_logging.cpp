// Any bytes as either logging configuration (the client's and the resource framework's): each is
// taken or refused, the first with std::runtime_error, the second with a traced line.

#include "framework/logger.h"
#include "toolkit/logging/logger.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brellum;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    toolkit::logging::LoggingConfiguration::reset(toolkit::logging::Level::INFO, {});
    try {
        toolkit::logging::LoggingConfiguration::load(text);
    } catch (const std::runtime_error&) {
    }
    framework::TraceTarget::setTraceOutput([](const std::string&) {}); // a run prints nothing
    framework::Log::resetForTests();
    framework::Log::configure(text);
    return 0;
}
