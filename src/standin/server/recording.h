#pragma once
// Recorded matches between two automatic sides, as the match connection carries them, for tests that
// play turns back without a server.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/match/match.h"
#include "standin/referee/simulation.h"

namespace brellum::standin::server {

/// The game envelopes a spectator of the match receives, encoded, in order: the match information,
/// then for every turn the field state that opens its orders phase and the turn's resolution, and at
/// last the match end.
std::vector<std::string> recordedMessages(const referee::PlayedMatch& match);

/// The same messages read back, as a playback of the recorded turns takes them: turn i opens with
/// fields[i] and resolves with scenarios[i].
struct RecordedMatch {
    protocol::MatchInformationMessage information;
    std::vector<protocol::FieldStateMessage> fields;
    std::vector<protocol::ResolutionScenarioMessage> scenarios;
};
RecordedMatch recordedMatch(std::uint64_t seed);

/// Writes matches of seeds 1 to count into the folder, one file "match-SEED.frames" each: every
/// message as a frame of the match connection (4-byte big-endian length, then the payload). Returns
/// the files written; throws std::runtime_error when a file cannot be written.
std::vector<std::filesystem::path> dumpMatches(int count, const std::filesystem::path& folder);

} // namespace brellum::standin::server
