/*
 * Writes two kinds of log line, each under its own logger: the text of an error nobody caught, and
 * the lengths of a turn's three phases once the last one ends.
 */
#include "client/application/uncaught_errors.h"

#include "toolkit/logging/logger.h"

#include <typeinfo>

namespace brellum::client::application {

using toolkit::logging::LoggerFactory;

// An exception pointer can't be inspected directly, so it is thrown again and sorted by the catch
// clauses. It must not be null.
std::string UncaughtErrorsHandler::describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "A non-Error, non-ErrorEvent type was thrown and uncaught : unknown";
    }
}

void UncaughtErrorsHandler::handle(std::exception_ptr error) const {
    static const auto LOGGER = LoggerFactory::getStringLogger(BrellumLoggers::UNCAUGHT_ERROR);
    LOGGER.error("{}", describe(error));
}

void BrellumClientState::setResolutionPhaseEnd(int value) {
    static const auto LOGGER = LoggerFactory::getStringLogger(BrellumLoggers::STATS);
    resolutionPhaseEnd = value;
    // A phase start of -1 means not known: the end is kept but nothing is logged. With starts at
    // 100, 400 and 450 and an end of 900, the line gives 300, 50 and 450.
    if (strategicPhaseBegin == -1 || preresolutionPhaseBegin == -1 || resolutionPhaseBegin == -1) return;
    LOGGER.info("Turn durations : strategic = {}, waiting = {}, resolution = {}",
                preresolutionPhaseBegin - strategicPhaseBegin, resolutionPhaseBegin - preresolutionPhaseBegin,
                resolutionPhaseEnd - resolutionPhaseBegin);
}

} // namespace brellum::client::application
