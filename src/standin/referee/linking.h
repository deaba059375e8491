#pragma once
// The rules that tie a scenario's tracks and interactions together, which the playback relies on.
// The referee's tests and the match server's own checks use this.
#include <string>
#include <vector>

#include "standin/referee/scenario.h"
#include "standin/referee/state.h"

namespace brellum::standin::referee {

/// Every broken rule of the scenario, one line each; empty when the scenario is sound. `onField` lists
/// the characters that stood on the field when the turn began.
std::vector<std::string> linkingFaults(const Scenario& scenario, const std::vector<std::int64_t>& onField);

} // namespace brellum::standin::referee
