#pragma once
// The replay console's work: captured game envelopes, one a line in hexadecimal, are injected into
// the LOBBY or MATCH pipeline just after its decoders, or described as text. Lines that are empty or
// start with "//" are skipped. Every line is read before anything is injected or described, so a bad
// line changes nothing.

#include "client/network/lobby_handlers.h"
#include "client/network/lobby_setup.h"
#include "platform/context.h"

#include <memory>
#include <string>
#include <vector>

namespace brellum::client::replay {

/// An application event carrying one text.
struct StringDataEvent : platform::Event {
    StringDataEvent(platform::EventType<StringDataEvent> type, std::string text)
        : Event(type)
        , data(std::move(text)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<StringDataEvent>(platform::EventType<StringDataEvent>(type), data);
    }
    const std::string data;
};

/// The console's three requests, raised on the root context's own bus.
struct ReplayConsoleRequests {
    static constexpr platform::EventType<StringDataEvent> INJECT_IN_LOBBY{
        "com.zizivazadadir.brellum.client.application.replay.view.ReplayConsoleMediator.INJECT_IN_LOBBY"};
    static constexpr platform::EventType<StringDataEvent> INJECT_IN_MATCH{
        "com.zizivazadadir.brellum.client.application.replay.view.ReplayConsoleMediator.INJECT_IN_MATCH"};
    static constexpr platform::EventType<StringDataEvent> DESCRIBE{
        "com.zizivazadadir.brellum.client.application.replay.view.ReplayConsoleMediator.DESCRIBE"};
};

/// The lines that carry envelopes: carriage returns and line feeds each end a line.
std::vector<std::string> replayLines(const std::string& text);
/// Two hexadecimal digits a byte, either case. Throws std::runtime_error for an odd count ("Message
/// character count must be even") or a pair that is not two digits ("Failed to parse '1G' to int").
std::string hexToBytes(const std::string& line);

struct ProcessCommand {
    static constexpr platform::EventType<StringDataEvent> DESCRIBE_RESULT{
        "com.zizivazadadir.brellum.client.application.replay.controller.ProcessCommand.DESCRIBE_RESULT"};

    platform::Named<net::ChannelPipeline, "LOBBY"> lobby;
    network::LobbyMessageHandler& lobbyHandler;
    network::DownstreamBlocker& blocker;
    /// The MATCH pipeline and its message handler, once the match connection is registered.
    network::SlaverServerConnectionManager& servers;
    platform::ContextDispatcher& context;
    const StringDataEvent& event;

    void execute();
};

/// Maps the three console requests to ProcessCommand on the context's own command map.
void mapReplayConsole(platform::CommandMap& commandMap);

} // namespace brellum::client::replay
