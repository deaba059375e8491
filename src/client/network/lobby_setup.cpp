/*
 * Sets up the lobby connection: its commands, its injected objects and the stages of its pipeline.
 * configure() maps the pipeline and the dispatcher before it asks the injector for the handlers,
 * which need the dispatcher when they are built. Incoming bytes are cut into frames, decoded to
 * envelopes and given to the two lobby handlers; outgoing messages enter at the other end and pass
 * the blocker, the wrapper and the encoders. The free functions supply the frame decoder, the
 * loggers and the limit on waiting for the server.
 */
#include "client/network/lobby_setup.h"

#include "client/config/brellum_config.h"
#include "client/network/lobby_handlers.h"
#include "net/stages.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/socket.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event_dispatcher.h"

namespace brellum::client::network {

// A blocked write is dropped and not queued, so clearing block later does not send it.
void DownstreamBlocker::writeRequested(net::ChannelHandlerContext& context,
                                       const net::ChannelDownstreamDataEvent& event) {
    if (!block) context.sendDownstream(event);
}

void DownstreamBlocker::openRequested(net::ChannelHandlerContext& context,
                                      const net::OpenChannelRequestEvent& event) {
    if (!block) context.sendDownstream(event);
}

// Close requests are swallowed too: while block is set, a close asked for from above this stage
// does not reach the connection.
void DownstreamBlocker::closeRequested(net::ChannelHandlerContext& context,
                                       const net::CloseChannelRequestEvent& event) {
    if (!block) context.sendDownstream(event);
}

// Without a mapped configuration or stage the result is an empty function. Otherwise the setting
// is read anew at each call, so a changed timeout counts from the next call on.
std::function<net::Connection::AnswerLimit()> answerLimit(platform::Injector& injector, bool untilFirstByte) {
    if (!injector.has<config::IBrellumConfig>() || !injector.has<platform::Stage>()) return {};
    // Weak pointers, so that the connection holding this function does not keep the configuration
    // or the stage alive. Once either is gone, the function gives a default limit, as it does for
    // a timeout of zero or less.
    std::weak_ptr<const config::IBrellumConfig> config = injector.getShared<config::IBrellumConfig>();
    std::weak_ptr<platform::Stage> stage = injector.getShared<platform::Stage>();
    return [config, stage, untilFirstByte]() -> net::Connection::AnswerLimit {
        const auto settings = config.lock();
        const auto on = stage.lock();
        if (!settings || !on || settings->serverAnswerTimeout <= 0) return {};
        // Widened before the multiplication: a setting of 3000000 gives 3000000000, which would
        // overflow a 32-bit int.
        return {std::int64_t{settings->serverAnswerTimeout} * 1000, untilFirstByte, &on->scheduler()};
    };
}

void CloseConnectionCommand::execute() {
    pipeline->closeConnection();
}

std::shared_ptr<net::FixedLengthFrameDecoder> frameDecoder() {
    return std::make_shared<net::FixedLengthFrameDecoder>(
        net::MAX_FRAME_LENGTH, networkLogger("com.zizivazadadir.nexplay.net.codec.FixedLengthFrameDecoder"),
        [](std::exception_ptr error) {
            // The loop's entry reports what it catches to the uncaught-error handler.
            if (auto* loop = platform::Scheduler::current())
                loop->enter([&] { std::rethrow_exception(error); });
            else
                std::rethrow_exception(error);
        });
}

// The text is passed as an argument to "{}" and not as the format itself, so braces inside it are
// printed as they are.
net::Logger networkLogger(const std::string& qualifiedClassName) {
    auto logger = toolkit::logging::LoggerFactory::getLogger(qualifiedClassName);
    return [logger](net::LogLevel level, const std::string& text) {
        switch (level) {
        case net::LogLevel::DEBUG:
            return logger.debug("{}", text);
        case net::LogLevel::INFO:
            return logger.info("{}", text);
        case net::LogLevel::WARN:
            return logger.warn("{}", text);
        case net::LogLevel::ERROR:
            return logger.error("{}", text);
        }
    };
}

// An empty factory falls back to platform TCP sockets.
LobbyServerNetworkSetupContextPart::LobbyServerNetworkSetupContextPart(
    net::Connection::SocketFactory makeSocket)
    : _makeSocket(makeSocket ? std::move(makeSocket)
                             : net::Connection::SocketFactory(platform::makeTcpSocket)) {}

void LobbyServerNetworkSetupContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    injector.mapSingleton<SlaverServerConnectionManager>();

    context.moduleCommandMap.mapEvent<CloseConnectionCommand>(CloseConnectionEvent::EVENT);
    context.moduleCommandMap.mapEvent<LoginReferralCommand, toolkit::NetworkMessageEvent>(
        LobbyNexplayMessageHandler::LOGIN_REFERRAL);
    // At the root, so that MATCH closes even when the screen that would close it is already gone.
    context.moduleCommandMap.mapEvent<CloseMatchConnectionCommand>(LobbyMessageHandler::CHANNEL_CLOSED);
    context.moduleCommandMap.mapEvent<CloseMatchConnectionCommand>(LobbyMessageHandler::CHANNEL_ERROR);

    auto connection = std::make_shared<net::Connection>(_makeSocket);
    connection->answerLimit = answerLimit(injector, true);
    auto pipeline = net::buildPipeline(connection);
    injector.mapValue(pipeline, PIPELINE_MAPPING_NAME);
    injector.mapSingleton<toolkit::NetworkEventDispatcher>(PIPELINE_MAPPING_NAME);

    // A receiver that is already mapped stays in use. A new one is given the mapped rules
    // constants, or null when there are none.
    if (!injector.has<RulesConstantsReceiver>())
        injector.mapValue(std::make_shared<RulesConstantsReceiver>(
            injector.has<club::RulesConstants>() ? injector.getShared<club::RulesConstants>() : nullptr));
    injector.mapSingleton<LobbyMessageHandler>();
    injector.mapSingleton<LobbyNexplayMessageHandler>();
    injector.mapSingleton<DownstreamBlocker>();

    pipeline->addLast(frameDecoder());
    pipeline->addLast(std::make_shared<net::ProtobufMessageDecoder<protocol::BrellumMessage>>());
    // The mapped singleton itself goes into the pipeline, so whoever has it injected and calls
    // deliverHeldNotice() reaches the instance that holds the notice.
    pipeline->addLast(injector.getShared<LobbyMessageHandler>());
    pipeline->addLast(injector.getShared<LobbyNexplayMessageHandler>());
    pipeline->addLast(std::make_shared<net::FixedLengthFrameEncoder>());
    pipeline->addLast(std::make_shared<net::ProtobufMessageEncoder>());
    pipeline->addLast(std::make_shared<net::BrellumMessageWrapper>(
        net::Sender::CLIENT,
        networkLogger("com.zizivazadadir.brellum.client.network.BrellumMessageWrapper")));
    // Added last, hence the first stage that outgoing requests meet: a blocked message is stopped
    // before it is wrapped or encoded.
    pipeline->addLast(injector.getShared<DownstreamBlocker>());
}

} // namespace brellum::client::network
