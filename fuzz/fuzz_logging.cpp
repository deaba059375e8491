// Any bytes as the logging configuration: it is taken or refused with std::runtime_error.

#include "toolkit/logging/logger.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brellum::toolkit::logging;
    LoggingConfiguration::reset(Level::INFO, {});
    try {
        LoggingConfiguration::load(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
