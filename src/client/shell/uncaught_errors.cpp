/*
 * Writes uncaught exceptions to the log, and separately the durations of a turn's phases. handle()
 * words decode errors by their reason and leaves everything else to describe(). Both rethrow the
 * stored exception, since its type can only be told in a catch clause.
 */
#include "client/shell/uncaught_errors.h"

#include "protocol/codec.h"
#include "toolkit/logging/logger.h"

#include <typeinfo>

namespace brellum::client::shell {

using toolkit::logging::LoggerFactory;

namespace {
/// The reason alone, as peers print it.
std::string_view reasonText(protocol::DecodeError::Reason reason) {
    switch (reason) {
    case protocol::DecodeError::Reason::BAD_FORMAT:
        return protocol::BAD_DATA_FORMAT;
    case protocol::DecodeError::Reason::MALFORMED:
        return "Malformed data.";
    case protocol::DecodeError::Reason::END_OF_DATA:
        break;
    }
    return "End of data.";
}
} // namespace

// The pointer must hold an exception: rethrowing a null one is undefined.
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
    // A record that does not read is told by its reason alone, as peers print it; where it failed
    // is for whoever debugs.
    try {
        // A decode error is logged and returns from its own clause; anything else falls through
        // the empty one to the general line below.
        std::rethrow_exception(error);
    } catch (const protocol::DecodeError& e) {
        LOGGER.error("{}", reasonText(e.reason()));
        LOGGER.debug("{}", e.what());
        return;
    } catch (...) {
    }
    LOGGER.error("{}", describe(error));
}

void BrellumClientState::setResolutionPhaseEnd(int value) {
    static const auto LOGGER = LoggerFactory::getStringLogger(BrellumLoggers::STATS);
    resolutionPhaseEnd = value;
    // -1 marks a phase time not yet set, and nothing is logged until all four are known. Begins at
    // 1000, 31000 and 33000 with an end at 40000 give strategic = 30000, waiting = 2000,
    // resolution = 7000.
    if (strategicPhaseBegin == -1 || preresolutionPhaseBegin == -1 || resolutionPhaseBegin == -1 ||
        resolutionPhaseEnd == -1)
        return;
    LOGGER.info("Turn durations : strategic = {}, waiting = {}, resolution = {}",
                preresolutionPhaseBegin - strategicPhaseBegin, resolutionPhaseBegin - preresolutionPhaseBegin,
                resolutionPhaseEnd - resolutionPhaseBegin);
}

} // namespace brellum::client::shell
