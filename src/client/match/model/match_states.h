#pragma once
// The moves between match states. A player's match allows only the moves of its table; a watched
// match may join at any point, so a spectator's validator allows every move.

#include "client/match/strategic/model/commands.h"

#include <string>

namespace brellum::client::match {

/// The state's name, as the logs write it ("ORDER_PHASE"); a number for a value outside 1..10.
std::string toString(MatchState state);

class IMatchStateSequentialityValidator {
public:
    virtual ~IMatchStateSequentialityValidator() = default;
    /// Whether the match may move from `current` to `next`.
    virtual bool validate(MatchState current, MatchState next) const = 0;
};

/// From RESUMING anything goes; otherwise the table. A refused move is logged at ERROR; a target
/// the table does not know (NONE, or outside 1..10) throws IllegalStateError.
class MatchStateSequentialityValidator : public IMatchStateSequentialityValidator {
public:
    bool validate(MatchState current, MatchState next) const override;
};

class NullMatchStateSequentialityValidator : public IMatchStateSequentialityValidator {
public:
    bool validate(MatchState, MatchState) const override { return true; }
};

} // namespace brellum::client::match
