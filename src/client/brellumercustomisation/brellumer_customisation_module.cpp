#include "client/brellumercustomisation/brellumer_customisation_module.h"

#include "client/network/lobby_handlers.h"
#include "client/shell/message_box.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::brellumercustomisation {

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.premiumservice."
                                               "brellumercustomisation.module.BrellumerCustomisationModule");
using network::LobbyMessageHandler;
using premiumservice::BrellumerCustomisationConfirmCommand;
using premiumservice::BrellumerEditionModel;
using toolkit::NetworkMessageEvent;
using toolkit::ui::IndexEvent;

// The events of the editor screen and its mediator that the editing commands answer.
#define BRELLUM_EDITOR_VIEW_EVENT(NAME) "com.zizivazadadir.brellum.client.premiumservice.view.brellumer." NAME
#define BRELLUM_EDITOR_PICK_EVENT(NAME)                                                                      \
    "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.view.BrellumerEditorView." NAME
} // namespace

void BrellumerCustomisationSessionAcceptedCommand::execute() {
    const auto& accepted = event.message<protocol::CustomisationSessionAcceptedMessage>();
    const auto club = std::make_shared<const club::ClubModel>(clubs);
    const bool known = accepted.brellumerId && club->getBrellumer(*accepted.brellumerId);
    if (!known || !model.setup(static_cast<int>(accepted.customisationType), club, *accepted.brellumerId)) {
        // Nothing to edit: the session ends at once rather than leaving a screen without a character.
        LOGGER.error("The accepted session names no character of the club");
        auto box = shell::MessageBoxEvent::infos(
            platform::escape(translator.getText("brellumereditor_unknown_brellumer")),
            translator.getText("ok"));
        modules.dispatchEvent(box);
        premiumservice::QuitCustomisationCommand{pipeline, modules}.execute();
        return;
    }
    premiumservice::UpdateBrellumerEditionAssetsCommand{model, catalogue, clubs, factory}.execute();
}

void BrellumerEditorContextPart::configure(platform::Context& context) {
    using namespace premiumservice;
    context.moduleCommandMap.mapEvent<UpdateBrellumerEditionAssetsCommand>(
        PremiumContentModel::ASSETS_UPDATED);
    auto& commands = context.commandMap;
    commands.mapEvent<DisplayPreviousAnimationCommand>(
        BRELLUM_EDITOR_VIEW_EVENT("BrellumerEditorMediator.PREV_ANIMATION"));
    commands.mapEvent<DisplayNextAnimationCommand>(
        BRELLUM_EDITOR_VIEW_EVENT("BrellumerEditorMediator.NEXT_ANIMATION"));
    commands.mapEvent<SetBrellumerNameCommand, BrellumerNameEvent>(
        BRELLUM_EDITOR_VIEW_EVENT("BrellumerEditorView.NAME_CHANGED"));
    commands.mapEvent<SelectBrellumerPaletteCommand, IndexEvent>(
        BRELLUM_EDITOR_PICK_EVENT("SELECTED_PALETTE_CHANGED"));
    commands.mapEvent<SelectBrellumerColorCommand, ColorSelectedEvent>(
        BRELLUM_EDITOR_PICK_EVENT("SELECTED_COLOR_CHANGED"));
    commands.mapEvent<BrellumerSelectorClassSelectedCommand, IndexEvent>(
        BRELLUM_EDITOR_PICK_EVENT("CLASS_SELECTED"));
    commands.mapEvent<SetBrellumerAttributesCommand, IndexEvent>(BRELLUM_EDITOR_PICK_EVENT("SKIN_SELECTED"));
    context.injector.mapSingleton<BrellumerEditionModel>();
    context.injector.mapSingleton<DefaultBrellumerFactory>();
}

BrellumerCustomisationModuleContext::BrellumerCustomisationModuleContext(platform::Injector& parent)
    : Context(&parent, parent.getShared<platform::ModuleDispatcher>()) {}

void BrellumerCustomisationModuleContext::startup() {
    using namespace premiumservice;
    install<PremiumServiceContextPart>();
    install<BrellumerEditorContextPart>();
    moduleCommandMap.mapEvent<BrellumerCustomisationSessionAcceptedCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CUSTOMISATION_SESSION_ACCEPTED);
    commandMap.mapEvent<PromptToCancelCustomisationCommand>(
        BRELLUM_EDITOR_VIEW_EVENT("BrellumerEditorView.CANCEL_CLICKED"));
    moduleCommandMap.mapEvent<QuitCustomisationCommand>(PromptToCancelCustomisationCommand::CANCEL_CONFIRMED);
    commandMap.mapEvent<BrellumerCustomisationConfirmCommand>(
        BRELLUM_EDITOR_VIEW_EVENT("BrellumerEditorMediator.CUSTOMISATION_VALIDATION"));
    moduleCommandMap.mapEvent<SendBrellumerCustomisationChangeCommand>(
        BrellumerCustomisationConfirmCommand::APPLY_BRELLUMER_CUSTOMISATION);
    Context::startup();
}

} // namespace brellum::client::brellumercustomisation
