/*
 * Turns a played match into the encoded game messages, then either decodes them into typed lists
 * or writes them to disk as length-prefixed frames. Both uses go through recordedMessages, so the
 * lists and the files come from the same encoding. Nothing is kept between calls: a match is
 * played afresh from its seed.
 */
#include "standin/server/recording.h"

#include <fstream>
#include <stdexcept>

#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/server/convert.h"

namespace brellum::standin::server {

std::vector<std::string> recordedMessages(const referee::PlayedMatch& match) {
    auto id = static_cast<std::int64_t>(match.seed);
    ClubLook left{"Left Auto", match.left, 0};
    ClubLook right{"Right Auto", match.right, 1};
    std::vector<std::string> messages;
    messages.push_back(gameFrame(matchInformation(id, std::nullopt, left, right, match.stadium, true)));
    // The field state before the turn goes ahead of its resolution, so a match of 3 turns gives 1
    // + 3 * 2 + 1 = 8 messages.
    for (const referee::PlayedTurn& turn : match.turns) {
        messages.push_back(
            gameFrame(fieldState(turn.before, protocol::ClientMatchPhase::ORDERS, std::nullopt)));
        messages.push_back(gameFrame(toWire(turn.scenario)));
    }
    messages.push_back(gameFrame(matchEnd(id, match.final)));
    return messages;
}

RecordedMatch recordedMatch(std::uint64_t seed) {
    RecordedMatch match;
    for (const auto& bytes : recordedMessages(referee::playMatch(seed))) {
        auto message = protocol::decode<protocol::BrellumMessage>(bytes);
        // The part that is set tells the kind of message; a message with none of these three adds
        // nothing to the result.
        if (message.matchInformation) match.information = *message.matchInformation;
        if (message.fieldState) match.fields.push_back(*message.fieldState);
        if (message.resolutionScenario) match.scenarios.push_back(*message.resolutionScenario);
    }
    return match;
}

std::vector<std::filesystem::path> dumpMatches(int count, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> files;
    for (int seed = 1; seed <= count; ++seed) {
        std::filesystem::path file = folder / ("match-" + std::to_string(seed) + ".frames");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + file.string());
        for (const std::string& message :
             recordedMessages(referee::playMatch(static_cast<std::uint64_t>(seed)))) {
            auto n = static_cast<std::uint32_t>(message.size());
            // Shifting puts the high byte first whatever the host's byte order: a message of 300
            // bytes gets the header 0, 0, 1, 44.
            const char header[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                                    static_cast<char>(n >> 8), static_cast<char>(n)};
            out.write(header, 4);
            out.write(message.data(), static_cast<std::streamsize>(message.size()));
        }
        if (!out) throw std::runtime_error("cannot write " + file.string());
        files.push_back(file);
    }
    return files;
}

} // namespace brellum::standin::server
