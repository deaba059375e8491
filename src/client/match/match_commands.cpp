/*
 * Each command here reacts to one event by moving the MatchModel on, answering the match server
 * through sendToMatch, or raising a further event. A server snapshot starts a placement or order
 * phase; PhaseEndCommand closes it and sends what the player set up. A resolution scenario is
 * stored first and played later, once its screen shows, and ScriptEndedCommand reports the end of
 * both the introduction and a turn. The commands hold references to shared objects; what must last
 * from one to the next sits in the match, the ConcessionOffer or the timing record. Several test
 * the match state first, so the order of state changes and dispatches matters.
 */
#include "client/match/match_commands.h"
#include "client/match/resolution/script_builder.h"

#include "audio/audio_controller.h"
#include "client/chat/chat_lines.h"
#include "client/club/club_model.h"
#include "client/match/music/match_music.h"
#include "client/network/builders.h"
#include "client/network/channel_events.h"
#include "client/shell/message_box.h"
#include "platform/modules.h"
#include "resolution/scene/overlay.h"
#include "toolkit/logging/logger.h"

#include <cstdlib>

namespace brellum::client::match {

namespace {

const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.match.controller.MatchCommands");

using shell::MessageBoxEvent;
using Events = MatchEvents;

// Taking the box by value gives the temporaries made by MessageBoxEvent a named object to
// dispatch.
void showBox(platform::ModuleDispatcher& modules, MessageBoxEvent box) {
    modules.dispatchEvent(box);
}

// Wraps a bare event type as the shared event that a message box carries for its "yes" button.
std::shared_ptr<const platform::Event> plain(platform::EventType<platform::Event> type) {
    return std::make_shared<platform::Event>(type);
}

/// LEFT keeps its first colour; RIGHT takes its second when the two first colours are too close.
void applySidesColorToScheme(MatchColorScheme& colors, const protocol::Roster& left,
                             const protocol::Roster& right) {
    // The optionals are dereferenced unchecked here, so the caller must have passed both rosters
    // through hasColors.
    const auto l = network::Converters::toColor3(*left.firstColor);
    const auto r = network::Converters::toColor3(*right.firstColor);
    // The channels are unsigned: the larger operand has to come first, or 180 - 200 would wrap to
    // a huge distance.
    const auto d = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; };
    // Sum of the three channel differences, from 0 to 765 for 8-bit channels. Reds of (200, 0, 0)
    // and (180, 30, 20) give 20 + 30 + 20 = 70, under 90, so RIGHT takes its second colour; a sum
    // of exactly 90 keeps the first. The second colour is not itself compared with LEFT's.
    const std::uint32_t distance = d(l.r, r.r) + d(l.g, r.g) + d(l.b, r.b);
    // Packs the channels as 0xRRGGBB: (200, 16, 0) becomes 0xC81000.
    const auto rgb = [](const toolkit::Color3& c) { return (c.r << 16) | (c.g << 8) | c.b; };
    colors.setSideColor(protocol::Side::LEFT, rgb(l));
    colors.setSideColor(protocol::Side::RIGHT,
                        rgb(distance < 90 ? network::Converters::toColor3(*right.secondColor) : r));
}

// Both colours are required, even though a roster's second one is read only for RIGHT and only
// when the first colours are close.
bool hasColors(const protocol::Roster& roster) {
    return roster.firstColor && roster.secondColor;
}

} // namespace

protocol::PlacementMessage buildPlacementMessage(const FieldModel& field, std::uint32_t turn) {
    protocol::PlacementMessage message{};
    message.turn = turn;
    // The zones drive the loop, not the roster: a zone with nobody in it adds no entry, and a
    // character standing outside the zones is not reported.
    for (const auto& [zone, cells] : field.placementZones()) {
        (void)cells;
        if (auto b = field.getBrellumerInPlacementZone(zone))
            message.brellumerPositions.push_back(
                {b->id(), network::Converters::toGridCoodinates(b->position)});
    }
    return message;
}

protocol::OrdersMessage buildOrdersMessage(const FieldModel& field, std::uint32_t turn) {
    protocol::OrdersMessage message{};
    message.turn = turn;
    for (const auto& b : field.brellumersOnField()) {
        const auto& order = b->order();
        // Leaves out idle characters and those of the other side, so a turn without orders still
        // gives a valid message with an empty list.
        if (order.emptyOrder() || !b->onPlayerSide) continue;
        protocol::Order o{};
        o.brellumerId = b->id();
        // An order goes out either as a class order with its mask or as a regular order, never
        // both; regularOrder stays unset in this branch.
        if (order.classOrderActivated()) {
            o.classOrder = true;
            o.orvaneMask = order.orvaneMask();
        } else {
            // The target is a cell or a character according to the target type. A character target
            // that is no longer there leaves both fields unset, and the order still goes out with
            // its elements.
            protocol::RegularOrderData regular{};
            regular.elements = order.elements();
            if (order.targetType() == TargetType::TARGETING_CELL)
                regular.targetCell = network::Converters::toGridCoodinates(order.targetCell());
            else if (auto target = order.targetBrellumer())
                regular.targetBrellumer = target->id();
            // The pass is independent of the target above: an order may carry both.
            if (auto pass = order.passTarget()) regular.passTargetId = pass->id();
            o.regularOrder = std::move(regular);
        }
        message.orders.push_back(std::move(o));
    }
    return message;
}

bool sendToMatch(net::ChannelPipeline& pipeline, net::Message message) {
    // Exceptions stop here so that callers finish their own work; ScriptEndedCommand, for one,
    // still reaches endResolutionPhase() after a failed send.
    try {
        pipeline.sendDownstream(std::move(message));
        return true;
    } catch (const std::exception& e) {
        LOGGER.warn("The match server was not reached: {}", e.what());
        return false;
    }
}

void InitializeFieldCommand::execute() {
    const auto& message = event.message<protocol::MatchInformationMessage>();
    // Colours are set only when both rosters bring both of theirs; otherwise the scheme keeps what
    // it had and the set-up goes on.
    if (message.leftRoster && message.rightRoster && hasColors(*message.leftRoster) &&
        hasColors(*message.rightRoster))
        applySidesColorToScheme(colors, *message.leftRoster, *message.rightRoster);
    // Without a readable set-up the match is not initialised and no chat line is written.
    auto setup = readMatchSetup(message, factory, grid);
    if (!setup) return;
    match.init(*setup, FieldFactory::createBrellball(protocol::BrellballStatus::ON_GROUND, HexPoint{0, 0}));

    // The chat is optional. The test comes after match.init, so a client without it still gets its
    // field.
    if (!injector.has<chat::IChatModel>() || !injector.has<chat::ChatMessageFactory>()) return;
    const auto& left = *message.leftRoster;
    const auto& right = *message.rightRoster;
    std::string text;
    // No side means that the viewer plays for neither club: the text then names both, right before
    // left. A player's text names the opponent only.
    if (!setup->side)
        text =
            translator.getText("chat_match_started_spectator_mode", right.nickname.value_or(""),
                               right.name.value_or(""), left.nickname.value_or(""), left.name.value_or(""));
    else {
        const auto& opponent = *setup->side == protocol::Side::LEFT ? right : left;
        text = translator.getText("chat_match_started", opponent.nickname.value_or(""),
                                  opponent.name.value_or(""));
    }
    injector.get<chat::IChatModel>().addMessage(
        injector.get<chat::ChatMessageFactory>().createInfoMessage(text));
}

void PlayIntroductionCommand::execute() {
    // When the introduction is skipped, no SCRIPT_ENDED is raised here, and so no
    // IntroductionDoneMessage follows from this command.
    if (match.skipIntro()) return;
    // Must precede both paths below: ScriptEndedCommand chooses its answer by the match state when
    // SCRIPT_ENDED arrives.
    match.introduction();
    if (config.activate3DScene && injector.has<IMatchPlayback>()) {
        injector.get<IMatchPlayback>().playIntroduction(match);
        return;
    }
    // With no scene to play in, the end is raised at once, so the server is still told that the
    // introduction is done.
    platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
    dispatcher.dispatchEvent(ended);
}

void DisplaySituationCommand::execute() {
    // Stays null when the snapshot names no phase; the field is then updated without starting one.
    const protocol::ClientMatchPhaseInfos* phase = nullptr;
    Situation situation;
    // Two message types are mapped to this command, so whatever is not a field state is read as a
    // team state. Only the field state needs the grid to be read.
    if (event.holds<protocol::FieldStateMessage>()) {
        const auto& m = event.message<protocol::FieldStateMessage>();
        situation = readSituation(m, match.field(), grid);
        if (m.phaseInfos) phase = &*m.phaseInfos;
    } else {
        const auto& m = event.message<protocol::TeamStateMessage>();
        situation = readSituation(m, match.field());
        if (m.phaseInfos) phase = &*m.phaseInfos;
    }
    // The field and the turn are brought up to date before a phase starts, because the steps
    // below, and whatever reacts to the phase change, read them from the match.
    applySituation(match.field(), situation);
    if (situation.team)
        match.setTurnInformations(situation.team->turn, situation.team->leftScore, situation.team->rightScore,
                                  situation.team->period);
    if (phase) {
        const bool placement = phase->phase == protocol::ClientMatchPhase::PLACEMENT;
        // Only placement and orders can be started from a snapshot. Another phase is logged, and
        // the rest of the command still runs.
        if (!placement && phase->phase != protocol::ClientMatchPhase::ORDERS) {
            LOGGER.error("Not handled ClientMatchPhaseInfos {}", static_cast<int>(phase->phase));
        } else {
            // Everyone counts as on the field during placement, and is marked so before the phase
            // starts.
            if (placement)
                for (const auto& b : match.field().allBrellumers())
                    b->onField = true;
            // The server gives milliseconds and the phases take whole seconds, rounded down: 45999
            // becomes 45, and 500 becomes 0. The rules' duration is used only when no time is
            // given, so a remaining time of 0 is kept as 0.
            const int seconds = phase->remainingTime
                                    ? static_cast<int>(*phase->remainingTime / 1000)
                                    : (placement ? rules.placementDuration() : rules.ordersDuration());
            if (placement)
                match.startPlacementPhase(seconds);
            else
                match.startOrderPhase(seconds);
        }
    }
    match.updateCombatLog();
    // The first turn clears what the introduction left: its waiting box and its overlay's clips.
    if (match.turn() == 1) {
        showBox(modules, MessageBoxEvent::hide());
        if (injector.has<brellum::resolution::IUIPresenter>())
            injector.get<brellum::resolution::IUIPresenter>().reset();
    }

    // Read after the phase start above, so the tests see the state this snapshot led to.
    const auto state = match.state();
    // The offer to concede is for a player whose side has nobody left alive while the match is
    // still being played.
    if (launch.spectatorMode() || match.hasBrellumerAlive() || state == MatchState::RESUMING ||
        state == MatchState::PLACEMENT_PHASE_DONE || state == MatchState::MATCH_END)
        return;
    // The turn is kept both here and in the box's event. PhaseEndCommand accepts a "yes" only when
    // the two agree with each other and with the match's current turn.
    offer.turn = match.turn();
    showBox(modules, MessageBoxEvent::infos(
                         platform::escape(translator.getText("concede_touchdown")), translator.getText("yes"),
                         std::make_shared<ConcedeTouchdownEvent>(match.turn()), translator.getText("no")));
}

void PhaseEndCommand::execute() {
    // Sent before anything else, so that a drag in progress is told to stop before the field is
    // read for the message.
    platform::Event stop(Events::STOP_DND);
    dispatcher.dispatchEvent(stop);
    auto& field = match.field();
    // A concession is a phase end that carries its turn; the gong and the chrono bring a plain
    // PhaseEndEvent and fall through to the state tests.
    if (auto* concession = event.as<ConcedeTouchdownEvent>()) {
        // Only the box of the running phase concedes; a late answer from an earlier one is dropped.
        if (offer.turn != concession->turn || concession->turn != match.turn()) {
            // An empty offer also lands here, as it differs from every turn. A "yes" to the box of
            // turn 4 that arrives in turn 5 is dropped without touching the offer.
            LOGGER.warn("A concession of turn {} came in turn {}: ignored", concession->turn, match.turn());
            return;
        }
        // Cleared before the match moves on, so that ExpireConcessionCommand, which runs on state
        // changes, finds nothing left to expire.
        offer.turn.reset();
        match.waitForOpponentOrders();
        protocol::OrdersMessage concede{};
        concede.turn = match.turn();
        concede.concedeTouchdown = true;
        sendToMatch(*pipeline, std::move(concede));
        return;
    }
    // Only these two states have something to send. A phase end that comes in any other state does
    // nothing more than stop the drag.
    if (match.state() == MatchState::PLACEMENT_PHASE) {
        match.waitForOpponentPlacement();
        sendToMatch(*pipeline, buildPlacementMessage(field, match.turn()));
    } else if (match.state() == MatchState::ORDER_PHASE) {
        match.waitForOpponentOrders();
        field.setActiveBrellumer(nullptr);
        sendToMatch(*pipeline, buildOrdersMessage(field, match.turn()));
    }
}

void ExpireConcessionCommand::execute() {
    if (!offer.turn) return;
    const auto state = match.state();
    // The box survives state changes only while the order phase of its own turn is running. An
    // offer of turn 3 is withdrawn when turn 3 leaves ORDER_PHASE, or when turn 4 begins.
    if (state == MatchState::ORDER_PHASE && match.turn() == *offer.turn) return;
    offer.turn.reset();
    showBox(modules, MessageBoxEvent::hide());
}

void ComputeMatchPhaseDurationCommand::execute() {
    const int now = static_cast<int>(clock.now());
    switch (event.match.state()) {
    case MatchState::ORDER_PHASE:
        // Entering the order phase closes the previous resolution and opens the strategic phase
        // with the same time stamp, so no gap lies between them. States not listed leave the
        // stamps alone.
        timing.setResolutionPhaseEnd(now);
        timing.strategicPhaseBegin = now;
        break;
    case MatchState::ORDER_PHASE_DONE:
        timing.preresolutionPhaseBegin = now;
        break;
    case MatchState::RESOLUTION:
        timing.resolutionPhaseBegin = now;
        break;
    default:
        break;
    }
}

void StartResolutionCommand::execute() {
    // The match gets its own shared copy of the scenario, because the playback starts later, on
    // InitSceneEvent, when this network event is over.
    match.switchToResolution(std::make_shared<protocol::ResolutionScenarioMessage>(
        event.message<protocol::ResolutionScenarioMessage>()));
}

void ComputeResolutionCommand::execute() {
    // The screen may show after the match has left the resolution; nothing is then worn, played or
    // reported.
    if (match.state() != MatchState::RESOLUTION) return;
    // The masks the class orders put on are worn from this turn on, played back or not.
    if (const auto& scenario = match.resolutionMessage())
        for (const auto& order : scenario->classOrder)
            if (order.orvaneMask)
                if (auto character = match.field().getBrellumer(order.brellumerId))
                    character->currentOrvaneMask = *order.orvaneMask;
    // Captures the dispatcher itself and not this command, since whenLoaded may call it after
    // execute() has returned.
    auto ended = [&dispatcher = dispatcher] {
        platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
        dispatcher.dispatchEvent(ended);
    };
    if (!config.activate3DScene || !injector.has<IMatchPlayback>()) return ended();
    // Built before the scene changes: a turn that cannot be played leaves the scene as it was.
    std::shared_ptr<brellum::resolution::ScriptTreeBuilder> tree;
    try {
        // The error is caught here so that the turn still ends: tree stays null, and SCRIPT_ENDED
        // lets the server get its answer.
        tree = injector.getShared<resolution::IScriptBuilder>()->build();
    } catch (const std::exception& error) {
        toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
            .error("The turn {} is not played back: {}", match.turn(), error.what());
    }
    if (!tree) return ended();
    auto& playback = injector.get<IMatchPlayback>();
    // The callback shares ownership of the tree, which keeps it alive while the stadium and the
    // art are still loading.
    playback.whenLoaded([&playback, &match = match, &dispatcher = dispatcher, tree, ended](bool ready) {
        if (!ready) return ended();
        // The scene takes over the field's characters and ball before the script is raised, so
        // that the script starts from the current positions.
        playback.synchronizeSceneModel(match);
        PlayScriptEvent play(MatchModel::PLAY_SCRIPT, tree);
        dispatcher.dispatchEvent(play);
    });
}

void ScriptEndedCommand::execute() {
    // The same event ends the introduction and a turn's playback, so the state tells which one to
    // report. In other states it is ignored.
    if (match.state() == MatchState::INTRODUCTION) {
        const char* key = launch.spectatorMode() ? "awaiting_opponent_spectator_mode" : "awaiting_opponent";
        showBox(modules, MessageBoxEvent::waiting(platform::escape(translator.getText(key))));
        sendToMatch(*pipeline, protocol::IntroductionDoneMessage{});
    } else if (match.state() == MatchState::RESOLUTION) {
        protocol::ResolutionDoneMessage done{};
        done.turn = match.turn();
        // The turn is read and reported before endResolutionPhase() moves the match on.
        sendToMatch(*pipeline, done);
        match.endResolutionPhase();
    }
}

void MatchEndCommand::execute() {
    const auto& m = event.message<protocol::MatchEndMessage>();
    if (!m.leftRanking || !m.rightRanking)
        LOGGER.error("A match end without both rankings: a club keeps its record");
    // A missing ranking is passed as null and the match still ends. Of givenUp, only its presence
    // counts here.
    match.matchEnd(m.winner, m.givenUp.has_value(), m.leftScore, m.rightScore,
                   m.leftRanking ? &*m.leftRanking : nullptr, m.rightRanking ? &*m.rightRanking : nullptr);
    if (m.tournamentId) match.tournamentId = *m.tournamentId;
    // A viewer without a side has no own club in this match, so no club record is updated.
    const auto side = match.field().side();
    if (side && injector.has<club::ClubModel>()) {
        const auto& own = *side == protocol::Side::LEFT ? m.leftRanking : m.rightRanking;
        if (own) injector.get<club::ClubModel>().updateFromRankingData(*own);
    }
}

void ConfirmSurrenderCommand::execute() {
    showBox(modules, MessageBoxEvent::infos(platform::escape(translator.getText("surrender_confirmation")),
                                            translator.getText("yes"), plain(Events::SURRENDER),
                                            translator.getText("no")));
}

void SurrenderCommand::execute() {
    // A confirmation box can be answered late: once the match has ended or the connection is
    // closed, the "yes" has no effect.
    if (match.state() == MatchState::MATCH_END || !pipeline->connected()) return;
    showBox(modules, MessageBoxEvent::waiting(platform::escape(translator.getText("surrender_sending"))));
    sendToMatch(*pipeline, protocol::SurrenderMessage{});
}

void ConfirmSurrenderAndCloseConnectionCommand::execute() {
    // With nothing left to surrender, the logout goes ahead without asking. Otherwise the box's
    // "yes" raises the event that both surrenders and closes the connection.
    if (match.state() == MatchState::MATCH_END || !pipeline->connected()) {
        options.logoutAsked = true;
        network::CloseConnectionEvent close;
        modules.dispatchEvent(close);
        return;
    }
    showBox(modules,
            MessageBoxEvent::infos(platform::escape(translator.getText("surrender_confirmation")),
                                   translator.getText("yes"), plain(Events::SURRENDER_AND_CLOSECONNECTION),
                                   translator.getText("no")));
}

void StopSpectatingCommand::execute() {
    if (pipeline->connected()) sendToMatch(*pipeline, protocol::StopSpectatingMessage{});
    // The sound and the change of screen do not depend on the connection, so a spectator gets home
    // even when no message could be sent.
    if (injector.has<audio::IAudioController>()) fadeOutMatchSounds(injector.get<audio::IAudioController>());
    platform::DisplayViewEvent home(shell::BrellumViews::MATCHMAKING);
    modules.dispatchEvent(home);
}

void MatchChannelClosedCommand::execute() {
    // A close is expected at the match end, and a spectator may stay on; in other cases losing the
    // match connection takes the lobby's down too.
    if (launch.spectatorMode() || match.state() == MatchState::MATCH_END) return;
    lobby->closeConnection();
}

void MatchChannelErrorCommand::execute() {
    // Unlike a plain close, an error ends both connections whatever the role or the match state.
    pipeline->closeConnection();
    lobby->closeConnection();
}

} // namespace brellum::client::match
