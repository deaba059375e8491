#pragma once
// The module events of the connections themselves: opened, closed and errors, and the request to
// close the lobby connection.

#include "platform/events.h"

#include <memory>
#include <string>

namespace brellum::client::network {

/// A connection opened, closed or failed; `text` is the error's text, empty otherwise.
struct ChannelEvent : platform::Event {
    explicit ChannelEvent(platform::EventType<ChannelEvent> type, std::string errorText = {})
        : Event(type)
        , text(std::move(errorText)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<ChannelEvent>(platform::EventType<ChannelEvent>(type), text);
    }
    const std::string text;
};

/// Any module asks for the lobby connection to be closed.
struct CloseConnectionEvent : platform::Event {
    static constexpr platform::EventType<CloseConnectionEvent> EVENT{
        "com.zizivazadadir.brellum.client.network.event.CloseConnectionEvent.EVENT"};
    CloseConnectionEvent()
        : Event(EVENT) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<CloseConnectionEvent>(); }
};

} // namespace brellum::client::network
