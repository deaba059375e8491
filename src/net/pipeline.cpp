/*
 * Passes events along an ordered list of handlers: upstream from the first to the last, downstream
 * from the last to the first and then into the sink. A walk delivers an event to one handler and
 * returns; the event goes further only if that handler sends it on through its context. It all
 * happens in nested calls, so a send returns after the handlers it reached have finished. Handlers
 * may be removed during a walk, which is why contexts are shared and look up their position at
 * each send.
 */
#include "net/pipeline.h"

#include <algorithm>
#include <stdexcept>

namespace brellum::net {

void ChannelHandler::handleUpstream(ChannelHandlerContext& context, const ChannelEvent& event) {
    context.sendUpstream(event);
}

void ChannelHandler::handleDownstream(ChannelHandlerContext& context, const ChannelEvent& event) {
    context.sendDownstream(event);
}

void SimpleChannelUpstreamHandler::handleUpstream(ChannelHandlerContext& context, const ChannelEvent& event) {
    // The type string picks the branch and the cast confirms the class. An event whose class does
    // not fit its string, or of another kind, is passed on unchanged instead of being lost.
    const std::string_view kind = event.type;
    if (kind == ChannelEvent::UPSTREAM_DATA) {
        if (auto* e = dynamic_cast<const ChannelUpstreamDataEvent*>(&event))
            return messageReceived(context, *e);
    } else if (kind == ChannelEvent::OPENED) {
        if (auto* e = dynamic_cast<const ChannelOpenedEvent*>(&event)) return channelOpened(context, *e);
    } else if (kind == ChannelEvent::CLOSED) {
        if (auto* e = dynamic_cast<const ChannelClosedEvent*>(&event)) return channelClosed(context, *e);
    } else if (kind == ChannelEvent::ERROR || kind == ChannelEvent::IO_ERROR ||
               kind == ChannelEvent::SECURITY_ERROR) {
        if (auto* e = dynamic_cast<const ChannelErrorEvent*>(&event)) return channelError(context, *e);
    }
    context.sendUpstream(event);
}

// This default and those below pass the event on. An override that does not call sendUpstream ends
// the event's way here.
void SimpleChannelUpstreamHandler::messageReceived(ChannelHandlerContext& context,
                                                   const ChannelUpstreamDataEvent& event) {
    context.sendUpstream(event);
}

void SimpleChannelUpstreamHandler::channelOpened(ChannelHandlerContext& context,
                                                 const ChannelOpenedEvent& event) {
    context.sendUpstream(event);
}

void SimpleChannelUpstreamHandler::channelClosed(ChannelHandlerContext& context,
                                                 const ChannelClosedEvent& event) {
    context.sendUpstream(event);
}

void SimpleChannelUpstreamHandler::channelError(ChannelHandlerContext& context,
                                                const ChannelErrorEvent& event) {
    context.sendUpstream(event);
}

void SimpleChannelDownstreamHandler::handleDownstream(ChannelHandlerContext& context,
                                                      const ChannelEvent& event) {
    // Sorts requests as the upstream handler sorts notices: a kind that is not known, or a class
    // that does not fit, goes on towards the sink.
    const std::string_view kind = event.type;
    if (kind == ChannelEvent::DOWNSTREAM_DATA) {
        if (auto* e = dynamic_cast<const ChannelDownstreamDataEvent*>(&event))
            return writeRequested(context, *e);
    } else if (kind == ChannelEvent::OPEN_REQUEST) {
        if (auto* e = dynamic_cast<const OpenChannelRequestEvent*>(&event)) return openRequested(context, *e);
    } else if (kind == ChannelEvent::CLOSE_REQUEST) {
        if (auto* e = dynamic_cast<const CloseChannelRequestEvent*>(&event))
            return closeRequested(context, *e);
    }
    context.sendDownstream(event);
}

// An override that changes the data sends a new event down in place of this one; one that sends
// nothing drops the write.
void SimpleChannelDownstreamHandler::writeRequested(ChannelHandlerContext& context,
                                                    const ChannelDownstreamDataEvent& event) {
    context.sendDownstream(event);
}

void SimpleChannelDownstreamHandler::openRequested(ChannelHandlerContext& context,
                                                   const OpenChannelRequestEvent& event) {
    context.sendDownstream(event);
}

void SimpleChannelDownstreamHandler::closeRequested(ChannelHandlerContext& context,
                                                    const CloseChannelRequestEvent& event) {
    context.sendDownstream(event);
}

void ChannelHandlerContext::sendUpstream(const ChannelEvent& event) {
    // Null once the handler has been removed or the pipeline destroyed; a context still held
    // elsewhere then sends nothing.
    if (!_pipeline) return;
    // Looked up each time, because removing a handler shifts those after it. The context at index
    // 2 sends upstream from 3 and downstream from 1.
    auto index = _pipeline->indexOf(this);
    if (index >= 0) _pipeline->walkUpstream(index + 1, event);
}

void ChannelHandlerContext::sendDownstream(const ChannelEvent& event) {
    if (!_pipeline) return;
    auto index = _pipeline->indexOf(this);
    // For the first handler this passes -1, which walkDownstream takes as the way straight to the
    // sink.
    if (index >= 0) _pipeline->walkDownstream(index - 1, event);
}

// Contexts are shared and can outlive the pipeline, for instance in a walk still under way;
// cutting the link keeps them from calling into a destroyed object.
ChannelPipeline::~ChannelPipeline() {
    for (auto& context : _contexts)
        context->_pipeline = nullptr;
}

// The last handler added is the furthest from the connection: it sees upstream events last and
// downstream ones first.
void ChannelPipeline::addLast(std::shared_ptr<ChannelHandler> handler) {
    if (!handler) throw std::invalid_argument("ChannelPipeline::addLast: no handler");
    _contexts.push_back(std::make_shared<ChannelHandlerContext>(this, std::move(handler)));
}

void ChannelPipeline::remove(const ChannelHandler& handler) {
    // Compared by address, so this finds the very object given, at its first place if it was added
    // more than once. An unknown handler changes nothing.
    auto it = std::find_if(_contexts.begin(), _contexts.end(),
                           [&](const auto& context) { return context->_handler.get() == &handler; });
    if (it == _contexts.end()) return;
    (*it)->_pipeline = nullptr;
    _contexts.erase(it);
}

std::ptrdiff_t ChannelPipeline::indexOf(const ChannelHandlerContext* context) const {
    for (std::size_t i = 0; i < _contexts.size(); ++i)
        if (_contexts[i].get() == context) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// Gives the event to the first handler at or after `from` that takes upstream events. When none is
// left, the event is dropped without notice.
void ChannelPipeline::walkUpstream(std::ptrdiff_t from, const ChannelEvent& event) {
    for (auto i = std::max<std::ptrdiff_t>(from, 0); i < static_cast<std::ptrdiff_t>(_contexts.size()); ++i) {
        if (!_contexts[static_cast<std::size_t>(i)]->_handler->canHandleUpstream()) continue;
        auto context = _contexts[static_cast<std::size_t>(i)]; // stays alive if removed meanwhile
        context->_handler->handleUpstream(*context, event);
        return;
    }
}

void ChannelPipeline::walkDownstream(std::ptrdiff_t from, const ChannelEvent& event) {
    // The start is capped at the last index. With no handlers or a start of -1 the loop does not
    // run and the event goes to the sink.
    for (auto i = std::min<std::ptrdiff_t>(from, static_cast<std::ptrdiff_t>(_contexts.size()) - 1); i >= 0;
         --i) {
        if (!_contexts[static_cast<std::size_t>(i)]->_handler->canHandleDownstream()) continue;
        // Copied so that a handler that removes itself does not destroy the context it is working
        // with.
        auto context = _contexts[static_cast<std::size_t>(i)];
        context->_handler->handleDownstream(*context, event);
        return;
    }
    // Reached when no remaining handler takes downstream events; without a sink the event ends
    // here.
    if (_sink) _sink->handleDownstream(event);
}

void ChannelPipeline::sendDataUpstream(Message data, const ChannelHandler* handler) {
    ChannelUpstreamDataEvent event(std::move(data));
    // Without a handler the data enters at the connection's end. With one it starts at that
    // handler itself, not after it, and is dropped if the handler is not in the pipeline.
    if (!handler) return walkUpstream(0, event);
    for (std::size_t i = 0; i < _contexts.size(); ++i)
        if (_contexts[i]->_handler.get() == handler)
            return walkUpstream(static_cast<std::ptrdiff_t>(i), event);
}

void ChannelPipeline::sendDownstream(Message message) {
    walkDownstream(static_cast<std::ptrdiff_t>(_contexts.size()) - 1,
                   ChannelDownstreamDataEvent(std::move(message)));
}

void ChannelPipeline::sendRequest(Message message) {
    // Without a sink there is nothing to count the request on, so it goes down as a plain message.
    if (!_sink) return sendDownstream(std::move(message));
    // Held, as a handler may replace the sink during the walk.
    const auto sink = _sink;
    // Marks the sink for as long as the walk lasts, so that a write made inside it is known as a
    // request's. It is a count, not a flag, because a handler may send another request during the
    // walk. A write that a handler puts off until after the walk is not covered.
    ++sink->requestWalks;
    struct Done {
        ChannelSink& sink;
        // Runs on an exception as well; otherwise every later write would count as a request's.
        ~Done() { --sink.requestWalks; }
    } done{*sink};
    sendDownstream(std::move(message));
}

void ChannelPipeline::openConnection(const std::string& host, int port) {
    // Remembered before the walk, so that reopenConnection has the address even when this attempt
    // fails or a handler reopens from within it.
    _host = host;
    _port = port;
    _opened = true;
    walkDownstream(static_cast<std::ptrdiff_t>(_contexts.size()) - 1, OpenChannelRequestEvent(host, port));
}

void ChannelPipeline::closeConnection() {
    walkDownstream(static_cast<std::ptrdiff_t>(_contexts.size()) - 1, CloseChannelRequestEvent());
}

void ChannelPipeline::reopenConnection() {
    // Without an earlier openConnection there is no address to use. Closing does not clear it, so
    // a closed connection can be reopened.
    if (!_opened) return;
    walkDownstream(static_cast<std::ptrdiff_t>(_contexts.size()) - 1, OpenChannelRequestEvent(_host, _port));
}

bool ChannelPipeline::connected() const {
    return _sink && _sink->connected();
}

void ChannelPipeline::transmitConnectionEvent(const ChannelEvent& event) {
    // Notices enter at the first handler, the one nearest the connection, as received data does.
    walkUpstream(0, event);
}

} // namespace brellum::net
