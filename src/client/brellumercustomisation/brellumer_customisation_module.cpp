/*
 * Runs the editing of one character as a screen module. The accepted session fills the edition
 * model from a copy of the club; from then on the view's events run commands on the context's
 * dispatcher, and the messages between modules go over the module dispatcher. The editor's
 * mappings and its assets sit in two separate context parts, each with its own clean-up when it is
 * disposed of. The module shows the loading view first and attaches the animated preview just
 * before it switches to the editor.
 */
#include "client/brellumercustomisation/brellumer_customisation_module.h"

#include "client/brellumercustomisation/brellumer_preview.h"
#include "client/config/brellum_config.h"
#include "client/match/planning_screen.h"
#include "client/match/sprite_engine.h"
#include "client/network/lobby_handlers.h"
#include "client/network/rules_receiver.h"
#include "client/shell/message_box.h"
#include "client/shell/screens.h"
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
using V = BrellumerEditorView;
using M = BrellumerEditorMediator;
} // namespace

void BrellumerCustomisationSessionAcceptedCommand::execute() {
    const auto& accepted = event.message<protocol::CustomisationSessionAcceptedMessage>();
    // The club's characters with the roles of their classes as the rules now give them, for the
    // editor's role counts: the club may have been read before the rules were.
    club::ClubRoster roster;
    // A club without a main colour gives its characters the default-constructed colour.
    const toolkit::Color3 team = clubs.clubInformation()->mainColor().value_or(toolkit::Color3{});
    for (const auto& brellumer : clubs.brellumers().all())
        roster.add(brellumers.teamColorizedBrellumer(*brellumer, team));
    auto edited = std::make_shared<club::ClubModel>();
    // The club's information is copied too, so the edition gets its own object and not the one the
    // club holds.
    edited->setup(std::make_shared<club::ClubInformation>(*clubs.clubInformation()), std::move(roster),
                  clubs.isPredefinedClub());
    const std::shared_ptr<const club::ClubModel> club = edited;
    const bool known = accepted.brellumerId && club->getBrellumer(*accepted.brellumerId);
    // The order of the tests matters: the optional id is dereferenced for setup() only after known
    // has shown that it is there and belongs to the club. A setup() that returns false ends the
    // session in the same way as an unknown id.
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
    // Run by hand because the catalogue may have been filled before the session was accepted. When
    // it is filled later, the same command runs through its mapping to ASSETS_UPDATED.
    premiumservice::UpdateBrellumerEditionAssetsCommand{model, catalogue, clubs, factory}.execute();
}

void BrellumerEditorContextPart::configure(platform::Context& context) {
    using namespace premiumservice;
    // The classes' roles and attributes: the lobby writes each rules message into the run's rule book;
    // the latest one is written again here for a rule book that the lobby does not know.
    auto& injector = context.injector;
    // Both objects have to be mapped, and a rules message has to have arrived, before anything is
    // applied; otherwise the rule book stays as it is.
    if (injector.has<network::RulesConstantsReceiver>() && injector.has<club::RulesConstants>())
        if (const auto& latest = injector.get<network::RulesConstantsReceiver>().latest)
            injector.get<club::RulesConstants>().apply(*latest);
    context.moduleCommandMap.mapEvent<UpdateBrellumerEditionAssetsCommand>(
        PremiumContentModel::ASSETS_UPDATED);
    // These events come from the view and its mediator, which dispatches them on the context and
    // not between modules. Each event class named here has to match the one dispatched, since the
    // command reads its index, name or colour from it.
    auto& commands = context.commandMap;
    commands.mapEvent<DisplayPreviousAnimationCommand>(M::PREV_ANIMATION);
    commands.mapEvent<DisplayNextAnimationCommand>(M::NEXT_ANIMATION);
    commands.mapEvent<SetBrellumerNameCommand, BrellumerNameEvent>(V::NAME_CHANGED);
    commands.mapEvent<SelectBrellumerPaletteCommand, IndexEvent>(V::SELECTED_PALETTE_CHANGED);
    commands.mapEvent<SelectBrellumerColorCommand, ColorSelectedEvent>(V::SELECTED_COLOR_CHANGED);
    commands.mapEvent<BrellumerSelectorClassSelectedCommand, IndexEvent>(V::CLASS_SELECTED);
    commands.mapEvent<SetBrellumerAttributesCommand, IndexEvent>(V::SKIN_SELECTED);

    injector.mapSingleton<BrellumerEditionModel>();
    injector.mapSingleton<DefaultBrellumerFactory>();
    injector.mapValue(std::make_shared<std::vector<sprites::AnimationKey>>(editorAnimations()),
                      std::string(BrellumerEditionModel::DisplayableAnimations::NAME));
    // Mapped under the interface, which is also the key that dispose() uses to find the factory
    // and clear it.
    injector.mapSingleton<match::IBrellumerSpriteFactory, UniqueBrellumerSpriteFactory>();
    injector.mapSingleton<BrellumerEditorView>();
    context.mediatorMap->mapView<BrellumerEditorView, BrellumerEditorMediator>();
    injector.mapSingleton<BrellumerEditorSpriteHolderView>();
    context.mediatorMap->mapView<BrellumerEditorSpriteHolderView, BrellumerEditorSpriteHolderMediator>();
}

void BrellumerEditorContextPart::dispose(platform::Injector& injector) {
    if (injector.has<match::IBrellumerSpriteFactory>())
        injector.get<match::IBrellumerSpriteFactory>().clear();
}

void BrellumerEditorAssetsContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    // The result can be null. The loading is then mapped with a null engine start instead of
    // asking the injector for one.
    _engine = match::mapSpriteEngine(injector);
    premiumservice::mapPremiumServiceLoading(
        injector, _engine ? injector.getShared<assets::ISpriteEngineStart>() : nullptr);
    // A tooltip builder that is already mapped is kept rather than replaced.
    if (!injector.has<illustrations::BrellumerTooltipBuilder>())
        injector.mapSingleton<illustrations::BrellumerTooltipBuilder>();
    injector.mapSingleton<illustrations::IllustrationViewFactory>();
}

void BrellumerEditorAssetsContextPart::dispose(platform::Injector&) {
    // The pointer is dropped after destroy(), so a second disposal finds nothing left to destroy.
    if (_engine) _engine->destroy();
    _engine.reset();
}

std::shared_ptr<BrellumerEditorView> editorWithPreview(platform::Injector& injector) {
    auto view = injector.getShared<BrellumerEditorView>();
    // A view that has its preview is returned untouched, so this can be called again without
    // adding a second holder or resetting the figure.
    if (view->hasPreview()) return view;
    auto holder = injector.getShared<BrellumerEditorSpriteHolderView>();
    // The callbacks hold the holder weakly, as the shared pointer beside them in the same
    // structure already owns it. Once it is gone, a late call does nothing.
    const std::weak_ptr<BrellumerEditorSpriteHolderView> weak = holder;
    view->setPreview({holder,
                      [weak](const club::ClubBrellumerModel& b) {
                          if (auto h = weak.lock()) h->updateBrellumer(b);
                      },
                      [weak](const sprites::AnimationKey& key, const club::ClubBrellumerModel& b) {
                          if (auto h = weak.lock()) {
                              // updateAnimation() is given the character alone, so the key has to
                              // be set before it.
                              h->setCurrentAnimationKey(key);
                              h->updateAnimation(b);
                          }
                      }});
    return view;
}

BrellumerCustomisationModuleContext::BrellumerCustomisationModuleContext(platform::Injector& parent)
    : Context(&parent, parent.getShared<platform::ModuleDispatcher>()) {}

void BrellumerCustomisationModuleContext::startup() {
    using namespace premiumservice;
    install<PremiumServiceContextPart>();
    install<BrellumerEditorContextPart>();
    install<BrellumerEditorAssetsContextPart>();
    moduleCommandMap.mapEvent<BrellumerCustomisationSessionAcceptedCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CUSTOMISATION_SESSION_ACCEPTED);
    // Leaving and confirming both take two steps. A click on cancel runs the prompt, and quitting
    // waits for CANCEL_CONFIRMED on the module dispatcher; OK runs the confirm command, and the
    // change is sent on APPLY_BRELLUMER_CUSTOMISATION.
    commandMap.mapEvent<PromptToCancelCustomisationCommand>(V::CANCEL_CLICKED);
    moduleCommandMap.mapEvent<QuitCustomisationCommand>(PromptToCancelCustomisationCommand::CANCEL_CONFIRMED);
    commandMap.mapEvent<BrellumerCustomisationConfirmCommand>(M::OK_CLICKED);
    moduleCommandMap.mapEvent<SendBrellumerCustomisationChangeCommand>(
        BrellumerCustomisationConfirmCommand::APPLY_BRELLUMER_CUSTOMISATION);
    // The base class starts last, when the parts are installed and the commands above are mapped.
    Context::startup();
}

BrellumerCustomisationModule::BrellumerCustomisationModule(platform::Injector& parent)
    : PremiumServiceBaseModule(parent,
                               [](platform::Injector& p, BaseModule&) -> std::unique_ptr<platform::Context> {
                                   return std::make_unique<BrellumerCustomisationModuleContext>(p);
                               }) {}

void BrellumerCustomisationModule::startupComplete() {
    addView<shell::LoadingScreenView>(Views::LOADING_VIEW);
    addView<BrellumerEditorView>(Views::BRELLUMER_EDITOR_VIEW);
    // Shown before the base class continues: a load that completed within that call would
    // otherwise have its editor covered by the loading view.
    displayView(Views::LOADING_VIEW);
    PremiumServiceBaseModule::startupComplete();
}

void BrellumerCustomisationModule::loadComplete() {
    // The preview is attached before the view is displayed, so the editor does not first appear
    // without its figure.
    editorWithPreview(context()->injector);
    displayView(Views::BRELLUMER_EDITOR_VIEW);
}

void installBrellumerCustomisation(platform::Context& root) {
    root.injector.get<platform::ViewDescriptors>(
        "viewDescriptors")[shell::BrellumViews::BRELLUMER_CUSTOMISATION] =
        platform::ViewDescriptor::of<BrellumerCustomisationModule>(
            shell::BrellumViews::BRELLUMER_CUSTOMISATION, false, true, false);
}

} // namespace brellum::client::brellumercustomisation
