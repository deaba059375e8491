#pragma once
// One connection's chain of handlers. Received bytes and connection notices walk upstream, from the
// first handler added to the last; outgoing messages and open and close requests walk downstream, from
// the last handler to the first, and then into the sink, which acts on the connection.
//
// A walk runs to its end inside the call that started it; a handler may start another walk, or remove
// a handler, from inside its hook. Each step finds its successor from the caller's place at the moment
// of the call, so a removed handler is visited no more. A handler ends a walk by not passing the event on.
// Nothing here catches: a handler's exception leaves through the call that started the walk.

#include "net/events.h"

#include <memory>
#include <string>
#include <vector>

namespace brellum::net {

class ChannelPipeline;
class ChannelHandlerContext;

class ChannelHandler {
public:
    virtual ~ChannelHandler() = default;
    virtual bool canHandleUpstream() const { return false; }
    virtual bool canHandleDownstream() const { return false; }
    virtual void handleUpstream(ChannelHandlerContext& context, const ChannelEvent& event);
    virtual void handleDownstream(ChannelHandlerContext& context, const ChannelEvent& event);
};

/// Base of every upstream handler: routes each kind to its hook; every hook passes the event on.
class SimpleChannelUpstreamHandler : public ChannelHandler {
public:
    void handleUpstream(ChannelHandlerContext& context, const ChannelEvent& event) override;
    bool canHandleUpstream() const override { return true; }
    bool canHandleDownstream() const override { return false; }

protected:
    virtual void messageReceived(ChannelHandlerContext& context, const ChannelUpstreamDataEvent& event);
    virtual void channelOpened(ChannelHandlerContext& context, const ChannelOpenedEvent& event);
    virtual void channelClosed(ChannelHandlerContext& context, const ChannelClosedEvent& event);
    /// ERROR, IO_ERROR and SECURITY_ERROR alike.
    virtual void channelError(ChannelHandlerContext& context, const ChannelErrorEvent& event);
};

/// Base of every downstream handler: routes each kind to its hook; every hook passes the event on.
class SimpleChannelDownstreamHandler : public ChannelHandler {
public:
    void handleDownstream(ChannelHandlerContext& context, const ChannelEvent& event) override;
    bool canHandleUpstream() const override { return false; }
    bool canHandleDownstream() const override { return true; }

protected:
    virtual void writeRequested(ChannelHandlerContext& context, const ChannelDownstreamDataEvent& event);
    virtual void openRequested(ChannelHandlerContext& context, const OpenChannelRequestEvent& event);
    virtual void closeRequested(ChannelHandlerContext& context, const CloseChannelRequestEvent& event);
};

/// One handler's place in one pipeline.
class ChannelHandlerContext {
public:
    ChannelHandlerContext(ChannelPipeline* pipeline, std::shared_ptr<ChannelHandler> handler)
        : _pipeline(pipeline)
        , _handler(std::move(handler)) {}

    ChannelHandler& handler() const { return *_handler; }
    /// To the handlers after this place; dropped past the last. A removed place passes nothing on.
    void sendUpstream(const ChannelEvent& event);
    /// To the handlers before this place, then the sink.
    void sendDownstream(const ChannelEvent& event);

private:
    friend class ChannelPipeline;
    ChannelPipeline* _pipeline;
    std::shared_ptr<ChannelHandler> _handler;
};

/// Where every downstream walk ends.
class ChannelSink {
public:
    virtual ~ChannelSink() = default;
    virtual void handleDownstream(const ChannelEvent& event) = 0;
    virtual bool connected() const = 0;
    /// A request sent with sendRequest still waits for its answer.
    virtual bool awaitingAnswer() const { return false; }
    /// Above 0 while a request's walk runs (ChannelPipeline::sendRequest).
    int requestWalks = 0;
};

class ChannelPipeline {
public:
    ChannelPipeline() = default;
    ~ChannelPipeline();
    ChannelPipeline(const ChannelPipeline&) = delete;
    ChannelPipeline& operator=(const ChannelPipeline&) = delete;

    void addLast(std::shared_ptr<ChannelHandler> handler);
    /// Removes the first place of this very handler; nothing when it has none.
    void remove(const ChannelHandler& handler);

    /// Starts an upstream walk of the data at the first handler, or at the given handler's own place
    /// (nothing happens when that handler is not in the pipeline).
    void sendDataUpstream(Message data, const ChannelHandler* handler = nullptr);
    /// Starts a downstream walk of the message at the last handler.
    void sendDownstream(Message message);
    /// The same, for a request whose answer the caller waits for: when it reaches the socket, the
    /// connection gives the server its answer limit to say something (Connection::awaitAnswer). A
    /// handler that drops it starts no wait.
    void sendRequest(Message message);
    /// A request of sendRequest waits for its answer on the open connection.
    bool awaitingAnswer() const { return _sink && _sink->awaitingAnswer(); }
    /// Stores host and port, then walks an open request down.
    void openConnection(const std::string& host, int port);
    void closeConnection();
    /// Walks an open request down with the stored host and port; nothing before the first open.
    void reopenConnection();
    bool connected() const;

    void setSink(std::shared_ptr<ChannelSink> sink) { _sink = std::move(sink); }
    /// Walks a connection notice (OPENED, CLOSED, an error) up from the first handler.
    void transmitConnectionEvent(const ChannelEvent& event);

    const std::string& host() const { return _host; }
    int port() const { return _port; }

private:
    friend class ChannelHandlerContext;
    std::vector<std::shared_ptr<ChannelHandlerContext>> _contexts;
    std::shared_ptr<ChannelSink> _sink;
    std::string _host;
    int _port = 0;
    bool _opened = false;

    std::ptrdiff_t indexOf(const ChannelHandlerContext* context) const;
    void walkUpstream(std::ptrdiff_t from, const ChannelEvent& event);
    void walkDownstream(std::ptrdiff_t from, const ChannelEvent& event);
};

} // namespace brellum::net
