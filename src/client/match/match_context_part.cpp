// The match screen's commands and views: which event runs which command, by the player's role.
#include "client/match/match_module.h"

#include "client/config/brellum_config.h"
#include "client/config/stadiums_config.h"
#include "client/match/match_commands.h"
#include "client/match/match_network.h"
#include "client/match/match_view.h"
#include "client/match/music/match_music.h"
#include "client/match/resolution/view/match_script_builder.h"
#include "client/network/lobby_handlers.h"
#include "client/network/lobby_setup.h"
#include "client/options/options.h"
#include "platform/display_stage.h"
#include "platform/mediators.h"

namespace brellum::client::match {

namespace {
using toolkit::NetworkMessageEvent;
} // namespace

// Commands on the module map answer events that cross modules, such as server messages and message
// box answers; those on the context map answer the match's own events. An event raised on one
// dispatcher needs its mapping on the matching map.
void MatchContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    auto& modules = context.moduleCommandMap;
    auto& commands = context.commandMap;
    // The role is read once, while mapping: it decides which commands exist for the whole life of
    // this context.
    const bool spectator = injector.get<shell::MatchLaunchDatas>().spectatorMode();
    using H = MatchMessageHandler;
    using L = network::LobbyMessageHandler;

    modules.mapEvent<InitializeFieldCommand, NetworkMessageEvent>(H::MATCH_INFORMATION);
    modules.mapEvent<DisplaySituationCommand, NetworkMessageEvent>(H::TEAM_STATE);
    modules.mapEvent<DisplaySituationCommand, NetworkMessageEvent>(H::FIELD_STATE);
    modules.mapEvent<MatchEndCommand, NetworkMessageEvent>(H::MATCH_END);
    modules.mapEvent<StartResolutionCommand, NetworkMessageEvent>(H::RESOLUTION_SCENARIO);
    commands.mapEvent<ComputeMatchPhaseDurationCommand, MatchModelEvent>(MatchModel::STATE_CHANGED);
    // The music follows the state, after the turn's timing; a client without sound has none.
    if (injector.has<audio::IAudioController>() && injector.has<config::IStadiumsConfig>()) {
        const auto* stadium = injector.get<config::IStadiumsConfig>().getStadiumData(
            injector.get<shell::MatchLaunchDatas>().stadiumId());
        // The random source captures the stage by shared pointer, so the stage lives as long as
        // the music part holds the function.
        auto stage = injector.getShared<platform::Stage>();
        context.install<MatchMusicContextPart>(stadium, [stage] { return stage->scheduler().random(); });
        commands.mapEvent<ChooseMusicCommand>(MatchModel::STATE_CHANGED);
    }
    // Mapped for spectators too, where it returns at once: DisplaySituationCommand makes them no
    // offer.
    commands.mapEvent<ExpireConcessionCommand>(MatchModel::STATE_CHANGED);
    if (!spectator) {
        // Three events end a phase: the gong, the chrono running out and a concession. The last is
        // on the module map because it comes back from a message box.
        commands.mapEvent<PhaseEndCommand, PhaseEndEvent>(MatchEvents::GONG_CLICKED);
        commands.mapEvent<PhaseEndCommand, PhaseEndEvent>(ChronoModel::END);
        modules.mapEvent<PhaseEndCommand, PhaseEndEvent>(ConcedeTouchdownEvent::CONCEDE_TOUCHDOWN);
        // The click only opens the confirmation; its "yes" raises SURRENDER, which does the
        // sending.
        commands.mapEvent<ConfirmSurrenderCommand>(MatchEvents::SURRENDER_CLICKED);
        modules.mapEvent<SurrenderCommand>(MatchEvents::SURRENDER);
        modules.mapEvent<ConfirmSurrenderAndCloseConnectionCommand>(
            options::OptionsEvents::CONFIRM_SURRENDER_AND_CLOSECONNECTION);
        // Two commands share this event. The surrender is mapped ahead of the close because
        // SurrenderCommand sends nothing once the pipeline is disconnected.
        modules.mapEvent<SurrenderCommand>(MatchEvents::SURRENDER_AND_CLOSECONNECTION);
        modules.mapEvent<network::CloseConnectionCommand>(MatchEvents::SURRENDER_AND_CLOSECONNECTION);
    } else {
        // The same button lets a spectator leave, without confirmation.
        commands.mapEvent<StopSpectatingCommand>(MatchEvents::SURRENDER_CLICKED);
    }
    // Serves both roles and both kinds of script; ScriptEndedCommand tells the introduction from a
    // turn by the match state.
    commands.mapEvent<ScriptEndedCommand>(ResolutionEvents::SCRIPT_ENDED);
    commands.mapEvent<PlayIntroductionCommand>(MatchEvents::PLAY_INTRODUCTION);
    commands.mapEvent<ComputeResolutionCommand>(InitSceneEvent::EVENT);
    // A new builder for each turn: it reads the turn's scenario when it is made.
    injector.mapClass<resolution::IScriptBuilder, resolution::ScriptBuilder>();
    modules.mapEvent<MatchChannelClosedCommand>(H::CHANNEL_CLOSED);
    modules.mapEvent<MatchChannelErrorCommand>(H::CHANNEL_ERROR);
    // Losing the lobby counts as an error of the match: the command closes the match connection as
    // well.
    modules.mapEvent<MatchChannelErrorCommand>(L::CHANNEL_CLOSED);
    modules.mapEvent<MatchChannelErrorCommand>(L::CHANNEL_ERROR);

    // One timing record for the whole context, as each state change stamps only part of it.
    injector.mapSingleton<shell::BrellumClientState>();
    // This view is made right here, while the singletons around it are only declared.
    injector.mapValue(std::make_shared<ResolutionView>());
    injector.mapSingleton<WaitingScreenView>();
    injector.mapSingleton<EndBillboardView>();
    context.mediatorMap->mapView<EndBillboardView, EndBillboardMediator>();
    injector.mapSingleton<MatchView>();
    // Mapped during start-up, before MatchModule::startupComplete adds the MatchView, so that the
    // view finds its mediator.
    context.mediatorMap->mapView<MatchView, MatchMediator>();
}

} // namespace brellum::client::match
