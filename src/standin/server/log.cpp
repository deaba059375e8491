/*
 * Prints log lines to standard error behind a level word, and drops those at level INFO while a
 * shared atomic flag is set.
 */
#include "standin/server/log.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace brellum::standin::server::log {

namespace {
std::atomic<bool> quietly{false};
}

void setQuiet(bool quiet) {
    quietly = quiet;
}

void write(const char* level, const std::string& line) {
    if (quietly && std::strcmp(level, "INFO") == 0) return;
    std::fprintf(stderr, "standin %s %s\n", level, line.c_str());
}

} // namespace brellum::standin::server::log
