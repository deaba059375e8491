#pragma once
// The events that travel a pipeline. They never reach an application bus. Each is made with all its
// fields and then only read; a stage that changes the data makes a new event.

#include "net/message.h"

#include <string>
#include <string_view>

namespace brellum::net {

struct ChannelEvent {
    static constexpr std::string_view UPSTREAM_DATA =
        "com.zizivazadadir.nexplay.net.events.ChannelEvent.UPSTREAM_DATA";
    static constexpr std::string_view DOWNSTREAM_DATA =
        "com.zizivazadadir.nexplay.net.events.ChannelEvent.DOWNSTREAM_DATA";
    static constexpr std::string_view OPENED = "com.zizivazadadir.nexplay.net.events.ChannelEvent.OPENED";
    static constexpr std::string_view CLOSED = "com.zizivazadadir.nexplay.net.events.ChannelEvent.CLOSED";
    static constexpr std::string_view ERROR = "com.zizivazadadir.nexplay.net.events.ChannelEvent.ERROR";
    static constexpr std::string_view IO_ERROR = "com.zizivazadadir.nexplay.net.events.ChannelEvent.IO_ERROR";
    static constexpr std::string_view SECURITY_ERROR =
        "com.zizivazadadir.nexplay.net.events.ChannelEvent.SECURITY_ERROR";
    static constexpr std::string_view OPEN_REQUEST =
        "com.zizivazadadir.nexplay.net.events.ChannelEvent.OPEN_CHANNEL_REQUEST";
    static constexpr std::string_view CLOSE_REQUEST =
        "com.zizivazadadir.nexplay.net.events.ChannelEvent.CLOSE_CHANNEL_REQUEST";

    explicit ChannelEvent(std::string_view kind)
        : type(kind) {}
    virtual ~ChannelEvent() = default;

    const std::string type;
};

struct ChannelDataEvent : ChannelEvent {
    ChannelDataEvent(std::string_view kind, Message data)
        : ChannelEvent(kind)
        , message(std::move(data)) {}
    const Message message;
};

struct ChannelUpstreamDataEvent : ChannelDataEvent {
    explicit ChannelUpstreamDataEvent(Message data)
        : ChannelDataEvent(UPSTREAM_DATA, std::move(data)) {}
};

struct ChannelDownstreamDataEvent : ChannelDataEvent {
    explicit ChannelDownstreamDataEvent(Message data)
        : ChannelDataEvent(DOWNSTREAM_DATA, std::move(data)) {}
};

/// Kind ERROR (a connect request refused at once), IO_ERROR or SECURITY_ERROR, with the platform's text.
struct ChannelErrorEvent : ChannelEvent {
    ChannelErrorEvent(std::string_view kind, std::string errorText)
        : ChannelEvent(kind)
        , text(std::move(errorText)) {}
    const std::string text;
};

struct ChannelOpenedEvent : ChannelEvent {
    ChannelOpenedEvent()
        : ChannelEvent(OPENED) {}
};

struct ChannelClosedEvent : ChannelEvent {
    explicit ChannelClosedEvent(bool lost = false)
        : ChannelEvent(CLOSED)
        , lost(lost) {}
    /// The peer went away or stopped answering; false when this side closed.
    bool lost;
};

struct OpenChannelRequestEvent : ChannelEvent {
    OpenChannelRequestEvent(std::string h, int p)
        : ChannelEvent(OPEN_REQUEST)
        , host(std::move(h))
        , port(p) {}
    const std::string host;
    const int port;
};

struct CloseChannelRequestEvent : ChannelEvent {
    CloseChannelRequestEvent()
        : ChannelEvent(CLOSE_REQUEST) {}
};

} // namespace brellum::net
