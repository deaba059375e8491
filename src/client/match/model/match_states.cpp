/*
 * Names match states for the logs and decides which state may follow which. validate() groups its
 * table by target: each case lists the states that may lead there, and the shared lambda looks the
 * current state up in that list. It keeps no state of its own, so the caller passes both ends of a
 * move and acts on the result.
 */
#include "client/match/model/match_states.h"

#include "client/club/errors.h"
#include "toolkit/logging/logger.h"

#include <initializer_list>

namespace brellum::client::match {

std::string toString(MatchState state) {
    switch (state) {
    case MatchState::NONE:
        return "NONE";
    case MatchState::RESUMING:
        return "RESUMING";
    case MatchState::INTRODUCTION:
        return "INTRODUCTION";
    case MatchState::PLACEMENT_PHASE:
        return "PLACEMENT_PHASE";
    case MatchState::PLACEMENT_PHASE_DONE:
        return "PLACEMENT_PHASE_DONE";
    case MatchState::ORDER_PHASE:
        return "ORDER_PHASE";
    case MatchState::ORDER_PHASE_DONE:
        return "ORDER_PHASE_DONE";
    case MatchState::RESOLUTION:
        return "RESOLUTION";
    case MatchState::RESOLUTION_DONE:
        return "RESOLUTION_DONE";
    case MatchState::MATCH_END:
        return "MATCH_END";
    }
    // Reached only by a value that has no case above, so a bad number still shows up readably in a
    // log line.
    return std::to_string(static_cast<int>(state));
}

bool MatchStateSequentialityValidator::validate(MatchState current, MatchState next) const {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.client.match.model.MatchStateSequentialityValidator");
    using S = MatchState;
    // Tested before the switch, so after RESUMING even a target of NONE is accepted instead of
    // reaching the throw below.
    if (current == S::RESUMING) return true;
    const auto in = [current](std::initializer_list<S> from) {
        for (S allowed : from)
            if (allowed == current) return true;
        return false;
    };
    bool ok = false;
    switch (next) {
    case S::RESUMING:
    case S::INTRODUCTION:
        ok = in({S::NONE});
        break;
    case S::PLACEMENT_PHASE:
        // A state missing from its own list cannot repeat: PLACEMENT_PHASE to PLACEMENT_PHASE is
        // refused, while RESOLUTION to PLACEMENT_PHASE passes without RESOLUTION_DONE in between.
        ok = in({S::INTRODUCTION, S::RESOLUTION, S::RESOLUTION_DONE});
        break;
    case S::PLACEMENT_PHASE_DONE:
        ok = in({S::PLACEMENT_PHASE});
        break;
    case S::ORDER_PHASE:
        ok = in({S::PLACEMENT_PHASE, S::PLACEMENT_PHASE_DONE, S::RESOLUTION, S::RESOLUTION_DONE});
        break;
    case S::ORDER_PHASE_DONE:
        ok = in({S::ORDER_PHASE});
        break;
    case S::RESOLUTION:
        ok = in({S::ORDER_PHASE, S::ORDER_PHASE_DONE});
        break;
    case S::RESOLUTION_DONE:
        ok = in({S::RESOLUTION});
        break;
    case S::MATCH_END:
        break;
    default:
        throw club::IllegalStateError("Not handled match state : " + std::to_string(static_cast<int>(next)));
    }
    if (ok) return true;
    LOGGER.error("Failed to validate state sequentiality with currentState = {} and newState = {}",
                 toString(current), toString(next));
    return false;
}

} // namespace brellum::client::match
