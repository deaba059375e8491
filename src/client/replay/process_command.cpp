/*
 * Turns the text of a console request into messages and acts on them by the request's type.
 * replayLines picks the lines, hexToBytes makes each one bytes, protocol::decode makes those a
 * message, and execute sends the list upstream or prints it. An exception from hexToBytes leaves
 * execute before it reaches a branch.
 */
#include "client/replay/process_command.h"

#include "protocol/codec.h"

#include <stdexcept>

namespace brellum::client::replay {

// Spaces are not trimmed, so a line such as " //" is kept and hexToBytes then refuses it.
std::vector<std::string> replayLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    auto flush = [&] {
        if (!line.empty() && line.rfind("//", 0) != 0) lines.push_back(line);
        line.clear();
    };
    for (char c : text) {
        // A "\r\n" pair flushes twice; the second flush finds an empty line and adds nothing.
        if (c == '\r' || c == '\n')
            flush();
        else
            line += c;
    }
    flush();
    return lines;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::string hexToBytes(const std::string& line) {
    // With an even count, line[i + 1] is in range for each pair below. An empty line passes and
    // gives no bytes.
    if (line.size() % 2 != 0) throw std::runtime_error("Message character count must be even");
    std::string bytes;
    bytes.reserve(line.size() / 2);
    for (std::size_t i = 0; i < line.size(); i += 2) {
        // A pair is refused whole unless both are digits: a lenient parse would read "1G" as 1.
        int high = hexDigit(line[i]), low = hexDigit(line[i + 1]);
        if (high < 0 || low < 0)
            throw std::runtime_error("Failed to parse '" + line.substr(i, 2) + "' to int");
        // "1b" gives 1 * 16 + 11 = 27.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

void ProcessCommand::execute() {
    std::vector<protocol::BrellumMessage> envelopes;
    for (const auto& line : replayLines(event.data))
        envelopes.push_back(protocol::decode<protocol::BrellumMessage>(hexToBytes(line)));

    if (event.type == ReplayConsoleRequests::INJECT_IN_LOBBY) {
        // Nothing may reach the lobby server while it is being impersonated, now or later.
        blocker.block = true;
        for (auto& envelope : envelopes)
            lobby->sendDataUpstream(std::move(envelope), &lobbyHandler);
    } else if (event.type == ReplayConsoleRequests::INJECT_IN_MATCH) {
        auto& match = servers.getSlaveServerInformation("MATCH");
        // Checked ahead of the loop, so no envelope is sent when the handler is missing.
        if (!match.messageHandler) throw std::logic_error("the MATCH connection names no message handler");
        for (auto& envelope : envelopes)
            match.pipeline->sendDataUpstream(std::move(envelope), match.messageHandler);
    } else if (event.type == ReplayConsoleRequests::DESCRIBE) {
        // With no envelopes the text stays empty and is still dispatched, which empties the
        // console's result area.
        std::string description;
        for (const auto& envelope : envelopes)
            description +=
                protocol::toText(envelope, protocol::TextForm::PLAIN) + "\n" + std::string(60, '-') + "\n";
        StringDataEvent result(DESCRIBE_RESULT, std::move(description));
        context.dispatchEvent(result);
    }
}

// execute tells the requests apart by event.type, so a further request needs a mapping here and a
// branch there.
void mapReplayConsole(platform::CommandMap& commandMap) {
    commandMap.mapEvent<ProcessCommand, StringDataEvent>(ReplayConsoleRequests::INJECT_IN_LOBBY);
    commandMap.mapEvent<ProcessCommand, StringDataEvent>(ReplayConsoleRequests::INJECT_IN_MATCH);
    commandMap.mapEvent<ProcessCommand, StringDataEvent>(ReplayConsoleRequests::DESCRIBE);
}

} // namespace brellum::client::replay
