/*
 * Handles a customisation session from request to end, with one short command per event. A request
 * needs credit, puts up a waiting box and goes to the server; the answers arrive as lobby
 * messages, of which PremiumServiceContextPart maps acceptance, club information and the verdict
 * on a change. The accepted type is kept in PremiumServiceModel for the editor. Quitting, a
 * closing refusal and a session without an editor each send the server the same cancel message.
 */
#include "client/premiumservice/sessions.h"

#include "client/network/lobby_handlers.h"
#include "client/premiumservice/club_widgets.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/screens.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::premiumservice {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.premiumservice.common.controller.CustomisationRefusedCommand");
using shell::MessageBoxEvent;
using E = protocol::CustomisationError;
} // namespace

int creditStoreId(int customisationType) {
    switch (static_cast<CustomisationType>(customisationType)) {
    case CustomisationType::FULL_TEAM:
        return 2325;
    case CustomisationType::CLUB_APPEARANCE:
        return 2324;
    case CustomisationType::BRELLUMER_ATTRIBUTES:
        return 2323;
    case CustomisationType::BRELLUMER_APPEARANCE:
        return 2322;
    // The cast accepts any int, so a number that names no session type ends here as well.
    default:
        return 0;
    }
}

// CustomisationRefusedCommand uses this one answer twice, for where "ok" leads and for whether the
// session is cancelled. A reason added here therefore changes both together.
bool refusalKeepsSession(E reason) {
    return reason == E::NO_CHANGES || reason == E::INVALID_CLUB_NAME || reason == E::INVALID_BRELLUMER_NAME ||
           reason == E::INVALID_ROLE_COUNTS;
}

void CustomisationSessionRequestCommand::execute() {
    // Without credit nothing is sent and no waiting box opens; the player gets the store prompt
    // for the matching credit instead.
    if (catalogue.getCustomisationCredits(event.customisationType) == 0) {
        checker.showStorePrompt(creditStoreId(event.customisationType));
        return;
    }
    // The box is dispatched before the request is sent, so the server's answer cannot be handled
    // ahead of it.
    auto waiting = MessageBoxEvent::waiting(
        platform::escape(translator.getText("premiumservice_customisation_session_request")));
    modules.dispatchEvent(waiting);
    protocol::CustomisationSessionRequestMessage request;
    request.type = static_cast<CustomisationType>(event.customisationType);
    request.brellumerId = event.brellumerId;
    pipeline->sendRequest(std::move(request));
}

void CustomisationSessionRejectedCommand::execute() {
    const auto& message = event.message<protocol::CustomisationSessionRejectedMessage>();
    // No session exists after a rejection, so unlike a closing refusal this sends no cancel
    // message and gives "ok" no view to open.
    auto box = MessageBoxEvent::infos(
        platform::escape(translator.getText("premiumservice_customisation_session_rejected") +
                         translator.getEnumTranslation("premiumservice_customisation_error",
                                                       static_cast<int>(message.reason))),
        translator.getText("ok"));
    modules.dispatchEvent(box);
}

void PremiumServiceCustomisationSessionAcceptedCommand::execute() {
    // Two kinds of message lead here. Club information is not a
    // CustomisationSessionAcceptedMessage and so has no session type to read; the handler type
    // must be tested before the message is read as one.
    if (event.type == network::LobbyMessageHandler::CLUB_INFORMATION)
        model.customisationType = static_cast<int>(CustomisationType::CLUB_REBUILD);
    else
        model.customisationType = static_cast<int>(
            event.message<protocol::CustomisationSessionAcceptedMessage>().customisationType);
    // Runs for both kinds of message, so a club rebuild gets the palettes and skins too.
    UpdateBrellumerEditionAssetsCommand{brellumerEdition, catalogue, clubs, defaults}.execute();
}

void CustomisationRefusedCommand::execute() {
    const auto& message = event.message<protocol::CustomisationRefusedMessage>();
    // The pattern is the translator's; the server's name goes in escaped, in one pass.
    platform::Markup text =
        platform::escape(translator.getText("premiumservice_customisation_refused")) +
        platform::fillMarkup(platform::escape(translator.getEnumTranslation(
                                 "premiumservice_customisation_error", static_cast<int>(message.reason))),
                             {platform::MarkupValue(message.invalidName.value_or(""))});
    // The name error is explained only for the two reasons that concern a name, as a separate
    // paragraph below the reason.
    if (message.reason == E::INVALID_CLUB_NAME || message.reason == E::INVALID_BRELLUMER_NAME)
        text += platform::escape("\n\n") + names.build(message.clubNameError);
    // NO_CHANGES, for example, gives a box whose "ok" carries no event, and the method returns.
    // WRONG_CUSTOMISATION_TYPE gives a box whose "ok" opens MATCHMAKING, and the cancel message
    // goes out right away, without waiting for the click.
    const bool goesOn = refusalKeepsSession(message.reason);
    auto box = MessageBoxEvent::infos(
        std::move(text), translator.getText("ok"),
        goesOn ? nullptr : std::make_shared<platform::DisplayViewEvent>(shell::BrellumViews::MATCHMAKING));
    modules.dispatchEvent(box);
    if (goesOn) return;
    LOGGER.info("The server ended the customisation session (reason {})", static_cast<int>(message.reason));
    pipeline->sendDownstream(network::ProtocolMessageBuilder().buildCancelCustomisationSessionMessage());
}

// This only asks. "ok" raises CANCEL_CONFIRMED, and until something acts on that event the session
// stays open; "cancel" is given no event.
void PromptToCancelCustomisationCommand::execute() {
    auto box = MessageBoxEvent::infos(
        platform::escape(translator.getText("confirm_customisation_cancel")), translator.getText("ok"),
        std::make_shared<platform::Event>(CANCEL_CONFIRMED), translator.getText("cancel"));
    modules.dispatchEvent(box);
}

// The server is told first, then the home view is requested, so the cancel message is already
// handed over when the screen changes.
void QuitCustomisationCommand::execute() {
    pipeline->sendDownstream(network::ProtocolMessageBuilder().buildCancelCustomisationSessionMessage());
    platform::DisplayViewEvent home(shell::BrellumViews::MATCHMAKING);
    modules.dispatchEvent(home);
}

} // namespace brellum::client::premiumservice

namespace brellum::client::premiumservice {

// The server did grant this session, so it must be told to end it. The player sees the usual
// rejection text with the wrong-type reason; the actual type goes to the log only.
void CustomisationSessionWithoutEditorCommand::execute() {
    const auto type =
        static_cast<int>(event.message<protocol::CustomisationSessionAcceptedMessage>().customisationType);
    LOGGER.warn("A customisation session of type {} has no editor: it is ended", type);
    auto box = MessageBoxEvent::infos(
        platform::escape(translator.getText("premiumservice_customisation_session_rejected") +
                         translator.getEnumTranslation("premiumservice_customisation_error",
                                                       static_cast<int>(E::WRONG_CUSTOMISATION_TYPE))),
        translator.getText("ok"));
    modules.dispatchEvent(box);
    pipeline->sendDownstream(network::ProtocolMessageBuilder().buildCancelCustomisationSessionMessage());
}

void PremiumServiceContextPart::configure(platform::Context& context) {
    using network::LobbyMessageHandler;
    using toolkit::NetworkMessageEvent;
    auto& modules = context.moduleCommandMap;
    modules.mapEvent<PremiumServiceCustomisationSessionAcceptedCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CUSTOMISATION_SESSION_ACCEPTED);
    modules.mapEvent<PremiumServiceCustomisationSessionAcceptedCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CLUB_INFORMATION);
    // Mapped without an event type because the command takes no event; running it changes nothing.
    modules.mapEvent<CustomisationAcceptedCommand>(LobbyMessageHandler::CUSTOMISATION_ACCEPTED);
    modules.mapEvent<CustomisationRefusedCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CUSTOMISATION_REFUSED);
    auto& injector = context.injector;
    // A singleton, so the type written by the accepted command is the one the editor reads.
    // BrellumerEditionModel, which that command also needs, is not mapped by this part and must
    // come from the module that uses it.
    injector.mapSingleton<PremiumServiceModel>();
    injector.mapSingleton<ClubNameValidator>();
    injector.mapSingleton<BrellumerNameValidator>();
    injector.mapSingleton<InvalidNameErrorTextBuilder>();
    injector.mapSingleton<ClubRolesValidator>();
    injector.mapSingleton<ClubDataValidator>();
    injector.mapSingleton<PaletteLineFactory>();
}

} // namespace brellum::client::premiumservice
