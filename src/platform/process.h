#pragma once
// Facts about the running process that diagnostics show.

#include <cstdint>

namespace brellum::platform {

/// The process's resident memory in bytes; 0 when the system does not tell.
std::uint64_t processMemoryBytes();

} // namespace brellum::platform
