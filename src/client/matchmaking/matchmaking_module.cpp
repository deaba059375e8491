/*
 * Wires the home screen together: commands to events, mediators to views, and the character art to
 * a queue loader whose first loaded group opens the first sub-view. The module context maps what
 * belongs to one showing of the screen, while the global part maps models and reactions into the
 * context that installs it. The two meet in MatchCreationModel, which the global part maps and the
 * module reads, so the global part must be installed before the module starts. The loader is
 * mapped in startup() but started in startupComplete(), once the sub-views are registered.
 */
#include "client/matchmaking/matchmaking_module.h"

#include "client/assets/bundles.h"
#include "client/match/match_network.h"
#include "client/matchmaking/ladder_view.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_commands.h"
#include "client/matchmaking/tournament_commands.h"
#include "client/matchmaking/tournament_ladder_view.h"
#include "client/network/lobby_handlers.h"
#include "client/premiumservice/sessions.h"
#include "client/shell/screens.h"
#include "platform/mediators.h"

namespace brellum::client::matchmaking {

using network::LobbyMessageHandler;
using toolkit::NetworkMessageEvent;

// Takes the module dispatcher from the parent's injector, so that events sent to modules from here
// travel on the dispatcher the parent uses.
MatchmakingModuleContext::MatchmakingModuleContext(platform::Injector& parent)
    : Context(&parent, parent.getShared<platform::ModuleDispatcher>()) {}

// Everything is mapped before the base start-up runs at the end, so that it finds the commands,
// views and loader in place. moduleCommandMap serves events that travel between modules;
// commandMap serves those raised inside this context.
void MatchmakingModuleContext::startup() {
    auto& modules = moduleCommandMap;
    modules.mapEvent<ClubInformationCommand, NetworkMessageEvent>(LobbyMessageHandler::CLUB_INFORMATION);
    modules.mapEvent<WaitingListUpdatedCommand, NetworkMessageEvent>(LobbyMessageHandler::WAITING_LIST);
    modules.mapEvent<ChallengeCreatedCommand, NetworkMessageEvent>(LobbyMessageHandler::CHALLENGE_CREATED);
    modules.mapEvent<CancelMatchRequestCommand>(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    modules.mapEvent<DisplayMatchCreationTypeCommand, DisplayMatchCreationTypeEvent>(
        DisplayMatchCreationTypeEvent::EVENT);
    modules.mapEvent<ChallengeFromChatCommand, chat::ChatNicknameEvent>(chat::ChatLobbyRoads::CHALLENGE);
    modules.mapEvent<LadderFromChatCommand, chat::ChatNicknameEvent>(chat::ChatLobbyRoads::LADDER);
    modules.mapEvent<LadderDisplayCommand, DisplayLadderRequestEvent>(
        DisplayLadderRequestEvent::DISPLAY_LADDER_REQUEST);

    commandMap.mapEvent<RequestRandomMatchCommand>(MatchCreationMediator::REQUEST_RANDOM_MATCH);
    commandMap.mapEvent<CreateChallengeCommand, CreateChallengeEvent>(CreateChallengeEvent::EVENT);
    commandMap.mapEvent<SelectStadiumCommand>(MatchCreationView::STADIUM_CLICKED);
    using premiumservice::CustomisationSessionRequestEvent;
    commandMap.mapEvent<premiumservice::CustomisationSessionRequestCommand, CustomisationSessionRequestEvent>(
        WelcomeView::CUSTOMISATION_CLICKED);
    modules.mapEvent<premiumservice::CustomisationSessionRejectedCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CUSTOMISATION_SESSION_REJECTED);
    modules.mapEvent<premiumservice::CustomisationSessionWithoutEditorCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CUSTOMISATION_SESSION_ACCEPTED);

    // One registry goes both to the injector and to the loader factory below. The views look up
    // sigils and cubes in the injected one, so the loader must work on the same object.
    auto registry = std::make_shared<assets::ArtLibRegistry>();
    injector.mapValue(registry);
    injector.mapSingleton<illustrations::IllustrationViewFactory>();
    injector.mapSingleton<WelcomeView>();
    mediatorMap->mapView<WelcomeView, WelcomeMediator>();
    injector.mapSingleton<MatchCreationView>();
    mediatorMap->mapView<MatchCreationView, MatchCreationMediator>();
    injector.mapSingleton<StadiumDescriptionTextBuilder>();
    mediatorMap->mapView<MyClubCard, ClubCardMediator>();
    install<LadderContextPart>();
    install<TournamentContextPart>();
    // This fires for any change of mode; the command itself returns unless the mode is TOURNAMENT,
    // so the mapping needs no filter.
    modules.mapEvent<RequestTournamentsDatasCommand>(MatchCreationModel::CREATION_MODE_CHANGED);

    // The character pictures, sigils and class cubes, into the shared domain.
    const auto& config = injector.get<config::IBrellumConfig>();
    assets::LoaderFactory loaders(registry, injector.get<i18n::ITranslator>(),
                                  injector.get<platform::ModuleDispatcher>(), {});
    // Mapped under its interface, because startupComplete() asks for IArtLibQueueLoader. Nothing
    // is loaded yet at this point.
    injector.mapValue<assets::IArtLibQueueLoader>(
        loaders.createArtLibQueueLoader({{config.cutscenesBrellumerRepositoryFile(), false},
                                         {HomeArt::sigils(config), false},
                                         {HomeArt::cubes(config), false}}));
    Context::startup();
}

// Hands the base a factory instead of a finished context, so BaseModule decides when the context
// is built.
MatchmakingModule::MatchmakingModule(platform::Injector& parent)
    : BaseModule(parent, [](platform::Injector& p, BaseModule&) -> std::unique_ptr<platform::Context> {
        return std::make_unique<MatchmakingModuleContext>(p);
    }) {}

void MatchmakingModule::startupComplete() {
    addView<WelcomeView>(Views::WELCOME);
    addView<MatchCreationView>(Views::MATCH_CREATION);
    addView<LadderView>(Views::LADDER);
    addView<TournamentView>(Views::TOURNAMENT);
    addView<TournamentLadderView>(Views::TOURNAMENT_LADDER);
    auto& injector = context()->injector;
    // The model belongs to the global part and outlives this module, so what an earlier showing
    // left is cleared here. The listener below reads lastTournamentId() after this call; the
    // return to the tournament depends on that id being present then.
    injector.get<MatchCreationModel>().clear();
    _queue = injector.getShared<assets::IArtLibQueueLoader>();
    // A module disposed meanwhile drops these listeners with itself, so a late load shows nothing.
    _queueListeners += _queue->on(assets::IArtLibQueueLoader::ARTLIB_GROUP_LOADED, [this](platform::Event&) {
        // Makes the reaction one-shot: another loaded group would otherwise switch the sub-view
        // again under the player.
        _queueListeners.clear();
        if (!context() || context()->disposed()) return;
        // Set before a sub-view is requested, so that code reacting to the display already sees
        // artLoaded() as true.
        _loaded = true;
        auto& model = context()->injector.get<MatchCreationModel>();
        // TournamentMatchEndCommand stores the id of a finished tournament match, which brings the
        // player back to tournament creation; with no id the home panel opens. Presence decides,
        // so an id of 0 counts too.
        if (model.lastTournamentId()) {
            DisplayMatchCreationTypeEvent tournament(MatchCreationType::TOURNAMENT);
            // Goes through the modules because DisplayMatchCreationTypeCommand is mapped there;
            // the welcome panel needs no command and is displayed directly.
            context()->dispatchToModules(tournament);
        } else {
            displayView(Views::WELCOME);
        }
    });
    // Started after the listener is attached, so that even a load that ends at once is noticed.
    _queue->start();
}

void MatchmakingGobalContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    // The club classes and the tooltip builder may already be mapped by another part. Mapping them
    // again could split users between two instances, so these are added when absent. The three
    // request and creation singletons further down have no such check: install this part once per
    // context.
    if (!injector.has<club::ClubModel>()) injector.mapSingleton<club::ClubModel>();
    if (!injector.has<club::RulesConstants>()) injector.mapSingleton<club::RulesConstants>();
    if (!injector.has<club::ClubBrellumerFactory>()) injector.mapSingleton<club::ClubBrellumerFactory>();
    if (!injector.has<illustrations::BrellumerTooltipBuilder>())
        injector.mapSingleton<illustrations::BrellumerTooltipBuilder>();
    injector.mapSingleton<MatchCreationModel>();
    injector.mapSingleton<PendingRequestBox>();
    injector.mapSingleton<RequestBoxes>();

    auto& modules = context.moduleCommandMap;
    modules.mapEvent<UpdateRankingCommand, NetworkMessageEvent>(LobbyMessageHandler::RANKING_DATA);
    modules.mapEvent<ChallengeErrorCommand, NetworkMessageEvent>(LobbyMessageHandler::CHALLENGE_ERROR);
    modules.mapEvent<ChallengeProposalCommand, NetworkMessageEvent>(LobbyMessageHandler::CHALLENGE_PROPOSAL);
    modules.mapEvent<ChallengeCanceledCommand, NetworkMessageEvent>(LobbyMessageHandler::CHALLENGE_CANCELED);
    modules.mapEvent<AnswerChallengeCommand>(AnswerChallengeCommand::ABANDON_CHALLENGE);
    modules.mapEvent<AnswerChallengeCommand>(AnswerChallengeCommand::ACCEPT_CHALLENGE);
    modules.mapEvent<SendMatchSpectateRequestCommand, MatchSpectateEvent>(MatchSpectateEvent::EVENT);
    modules.mapEvent<WatchFromChatCommand, chat::WatchRequestEvent>(chat::ChatRemoteCommand::WATCH_REQUEST);
    modules.mapEvent<MatchSpectateErrorCommand, NetworkMessageEvent>(
        LobbyMessageHandler::MATCH_SPECTATE_ERROR);
    modules.mapEvent<ShowPendingRequestBoxCommand>(PendingRequestBox::SHOW_AGAIN);
    modules.mapEvent<MatchStartedCommand>(match::MatchMessageHandler::MATCH_INFORMATION);
    // A closed channel and a failed one lead to the same reset. If both are reported for one
    // session the command runs twice, so it must tolerate a repeat.
    modules.mapEvent<ResetMatchmakingCommand>(LobbyMessageHandler::CHANNEL_CLOSED);
    modules.mapEvent<ResetMatchmakingCommand>(LobbyMessageHandler::CHANNEL_ERROR);
    mapTournamentGlobals(context);
}

// Links class names used by the art libraries to factories. The strings are lookup keys and must
// match the library's names exactly. Each call makes a new object, since one skin may hold several
// of a kind, such as the credit indicators of a panel.
void registerMatchmakingClasses() {
    using platform::registerArtClass;
    registerArtClass("WelcomePanel", [] { return std::make_shared<WelcomePanel>(); });
    registerArtClass("MyClubCard", [] { return std::make_shared<MyClubCard>(); });
    registerArtClass("LeagueCube", [] { return std::make_shared<LeagueCube>(); });
    registerArtClass("PremiumServicesList", [] { return std::make_shared<PremiumServicesList>(); });
    registerArtClass("BrellumersList", [] { return std::make_shared<BrellumersList>(); });
    registerArtClass("BrellumerLine", [] { return std::make_shared<BrellumerLine>(); });
    registerArtClass("CreditsIndicator", [] { return std::make_shared<CreditsIndicator>(); });
    registerMatchCreationClasses();
    registerLadderClasses();
    registerTournamentClasses();
    registerTournamentLadderClasses();
}

// The descriptor table must already be mapped under the name "viewDescriptors". The entry just
// describes how to build the module, whereas the global part is installed at once, so its
// reactions work before the home screen is first shown.
void installMatchmaking(platform::Context& root) {
    root.injector.get<platform::ViewDescriptors>("viewDescriptors")[shell::BrellumViews::MATCHMAKING] =
        platform::ViewDescriptor::of<MatchmakingModule>(shell::BrellumViews::MATCHMAKING, true, true, false);
    root.install<MatchmakingGobalContextPart>();
}

} // namespace brellum::client::matchmaking
