/*
 * Wires the club selection screen and decides when it becomes visible. The root gets the screen's
 * descriptor and the command that answers the lobby's offer; opening the screen builds a module
 * whose context maps events to commands and holds the models for that one visit. The context picks
 * the first colours during startup, then the module shows a loading view, starts the art queue and
 * switches to the selection view once the group has loaded.
 */
#include "client/clubselection/club_selection_module.h"

#include "client/assets/bundles.h"
#include "client/clubselection/club_selection_view.h"
#include "client/network/lobby_handlers.h"
#include "client/shell/screens.h"
#include "platform/mediators.h"

namespace brellum::client::clubselection {

using network::LobbyMessageHandler;
using premiumservice::ClubColorSelectionEvent;
using premiumservice::ClubColorSelectionModel;
using premiumservice::ColorSelectedEvent;
using toolkit::NetworkMessageEvent;
using toolkit::ui::IndexEvent;

// Shares the parent's module dispatcher, so catalogue updates and lobby errors reach this context,
// while the screen's own events stay on the context's dispatcher.
ClubSelectionModuleContext::ClubSelectionModuleContext(platform::Injector& parent)
    : Context(&parent, parent.getShared<platform::ModuleDispatcher>()) {}

// The mappings must be installed first: the command needs both selection models, and a colour
// event raised while it runs must find ApplySelectedColorsCommand. Making the command also builds
// ClubSelectionModel, which copies the offered clubs at this moment. Running it here covers a
// catalogue that was filled before the screen opened.
void ClubSelectionModuleContext::startup() {
    install<ClubSelectionContextPart>();
    injector.make<UpdateClubSelectionColorSelectionCommand>()->execute();
    Context::startup();
}

void ClubSelectionContextPart::configure(platform::Context& context) {
    auto& modules = context.moduleCommandMap;
    modules.mapEvent<premiumservice::InvalidClubNameErrorCommand, NetworkMessageEvent>(
        LobbyMessageHandler::INVALID_CLUB_NAME_ERROR);
    modules.mapEvent<UpdateClubSelectionColorSelectionCommand>(
        premiumservice::PremiumContentModel::ASSETS_UPDATED);

    // Events from the view reach these mappings through the mediator, which passes them into the
    // context.
    auto& commands = context.commandMap;
    commands.mapEvent<DisplayPreviousClubCommand>(ClubSelectionMediator::PREVIOUS_CLICKED);
    commands.mapEvent<DisplayNextClubCommand>(ClubSelectionMediator::NEXT_CLICKED);
    commands.mapEvent<premiumservice::SelectClubColorCommand, ColorSelectedEvent>(
        ClubSelectionView::SELECTED_COLOR_CHANGED);
    // Raised by the OK button and, for a name that waited for a palette, by
    // UpdateClubSelectionColorSelectionCommand.
    commands.mapEvent<SendClubSelectionCommand, SendClubSelectionEvent>(SendClubSelectionEvent::EVENT);
    commands.mapEvent<ValidationErrorCommand, ValidationErrorEvent>(ValidationErrorEvent::EVENT);
    // Copies the colours into ClubSelectionModel, whose CLUB_UPDATED then redraws the figures; the
    // mediator listens to the same colour event for the ticks and the sigil.
    commands.mapEvent<ApplySelectedColorsCommand, ClubColorSelectionEvent>(
        ClubColorSelectionModel::SELECTED_COLORS_UPDATED);
    commands.mapEvent<premiumservice::SelectClubPaletteCommand, IndexEvent>(
        ClubSelectionView::SELECTED_PALETTE_CHANGED);
    commands.mapEvent<SelectSigilBackgroundForClubSelectionCommand, IndexEvent>(
        ClubSelectionView::SELECTED_SIGIL_BACKGROUND_CHANGED);
    commands.mapEvent<SelectSigilChargeForClubSelectionCommand, IndexEvent>(
        ClubSelectionView::SELECTED_SIGIL_CHARGE_CHANGED);

    auto& injector = context.injector;
    injector.mapSingleton<ClubSelectionModel>();
    injector.mapSingleton<ClubColorSelectionModel>();
    injector.mapSingleton<premiumservice::ClubNameValidator>();
    injector.mapSingleton<premiumservice::InvalidNameErrorTextBuilder>();
    context.mediatorMap->mapView<ClubSelectionView, ClubSelectionMediator>();
    injector.mapSingleton<premiumservice::PaletteLineFactory>();
    // The loader below and the view must share this one registry: the view takes its sigil
    // pictures from what the loader put there.
    auto registry = std::make_shared<assets::ArtLibRegistry>();
    injector.mapValue(registry);
    injector.mapSingleton<illustrations::IllustrationViewFactory>();

    // The character pictures and the sigils, into the shared domain.
    const auto& config = injector.get<config::IBrellumConfig>();
    assets::LoaderFactory loaders(registry, injector.get<i18n::ITranslator>(),
                                  injector.get<platform::ModuleDispatcher>(), {});
    injector.mapValue<assets::IArtLibQueueLoader>(loaders.createArtLibQueueLoader(
        {{config.cutscenesBrellumerRepositoryFile(), false}, {sigilLibrary(config), false}}));
}

ClubSelectionModule::ClubSelectionModule(platform::Injector& parent)
    : BaseModule(parent, [](platform::Injector& p, BaseModule&) -> std::unique_ptr<platform::Context> {
        return std::make_unique<ClubSelectionModuleContext>(p);
    }) {}

// The selection view is displayed only after loading, because its constructor already takes the
// sigil preview from the loaded library.
void ClubSelectionModule::startupComplete() {
    addView<shell::LoadingScreenView>(LOADING_VIEW);
    addView<ClubSelectionView>(MAIN_VIEW);
    displayView(LOADING_VIEW);
    _queue = context()->injector.getShared<assets::IArtLibQueueLoader>();
    // A module disposed meanwhile drops these listeners with itself, so a late load shows nothing.
    _queueListeners += _queue->on(assets::IArtLibQueueLoader::ARTLIB_GROUP_LOADED, [this](platform::Event&) {
        _queueListeners.clear();
        if (!context() || context()->disposed()) return;
        displayView(MAIN_VIEW);
    });
    // Started after the listener is in place, so that a group that loads at once is not missed.
    _queue->start();
}

// The lobby command is mapped on the root and not in the module's context, because it is the
// command that opens the screen: no module exists yet when the offer arrives.
void installClubSelection(platform::Context& root) {
    root.injector.get<platform::ViewDescriptors>("viewDescriptors")[shell::BrellumViews::CLUB_SELECTION] =
        platform::ViewDescriptor::of<ClubSelectionModule>(shell::BrellumViews::CLUB_SELECTION, true, true,
                                                          false);
    root.moduleCommandMap.mapEvent<PredefinedClubsCommand, NetworkMessageEvent>(
        LobbyMessageHandler::PREDEFINED_CLUBS);
}

} // namespace brellum::client::clubselection
