#pragma once
// The match's commands, one reaction each: the set-up and the introduction, the snapshots and the
// phase ends, the resolution hand-off and the match end, surrender, spectating and the loss of a
// connection. Server records are checked before they change a model; what does not fit is logged
// and skipped, and a phase is still answered.

#include "client/config/brellum_config.h"
#include "client/i18n/translator.h"
#include "client/match/model/match_model.h"
#include "client/options/options.h"
#include "client/shell/screens.h"
#include "client/shell/uncaught_errors.h"
#include "net/pipeline.h"
#include "platform/context.h"
#include "platform/loop.h"
#include "resolution/script/tree.h"
#include "toolkit/utils/network_event.h"

namespace brellum::client::match {

using MatchPipeline = platform::Named<net::ChannelPipeline, "MATCH">;

/// A played script ended (the introduction's or a turn's), or none was played.
struct ResolutionEvents {
    static constexpr platform::EventType<platform::Event> SCRIPT_ENDED{
        "com.zizivazadadir.brellum.client.match.resolution.view.ResolutionMediator.SCRIPT_ENDED"};
    /// A turn's playback has begun its last stretch (a second of the stadium standing still).
    static constexpr platform::EventType<platform::Event> SCRIPT_CLOSING{
        "com.zizivazadadir.brellum.client.match.resolution.view.ResolutionMediator.SCRIPT_CLOSING"};
};

/// The resolution screen is on show: the turn's playback may start.
struct InitSceneEvent : platform::Event {
    static constexpr platform::EventType<InitSceneEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.resolution.controller.InitSceneEvent.EVENT"};
    InitSceneEvent()
        : Event(EVENT) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<InitSceneEvent>(); }
};

/// Carries a whole script tree to the resolution view's mediator, which plays it: the match opening
/// and every turn's script arrive this way. Raised with the type `MatchModel::PLAY_SCRIPT`.
struct PlayScriptEvent : platform::Event {
    PlayScriptEvent(platform::EventType<PlayScriptEvent> type,
                    std::shared_ptr<brellum::resolution::ScriptTreeBuilder> tree)
        : Event(type)
        , tree(std::move(tree)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<PlayScriptEvent>(platform::EventType<PlayScriptEvent>(type), tree);
    }
    const std::shared_ptr<brellum::resolution::ScriptTreeBuilder> tree;
};

/// The match's 3D scene, mapped when the match has one. Without one, or with the 3D scene off, a
/// script "ends" as soon as it would start.
class IMatchPlayback {
public:
    virtual ~IMatchPlayback() = default;
    /// Plays the introduction; SCRIPT_ENDED comes at its end.
    virtual void playIntroduction(MatchModel& match) = 0;
    /// Runs `play` once the stadium and the characters' art are there (at once when they are), with
    /// whether the scene can show anything. Dropped once the match leaves the resolution.
    virtual void whenLoaded(std::function<void(bool ready)> play) = 0;
    /// Runs `then` once the scene has loaded or failed to (at once when it has), whatever state
    /// the match is in by then; dropped only with the playback.
    virtual void whenSettled(std::function<void()> then) = 0;
    /// Copies the field's characters and ball into the scene model.
    virtual void synchronizeSceneModel(const MatchModel& match) = 0;
};

/// The concession box of the current phase, so that the phase's end hides it and a late "yes"
/// concedes nothing.
struct ConcessionOffer {
    std::optional<std::uint32_t> turn;
};

struct ConcedeTouchdownEvent : PhaseEndEvent {
    static constexpr platform::EventType<ConcedeTouchdownEvent> CONCEDE_TOUCHDOWN{
        "com.zizivazadadir.brellum.client.match.controller.DisplaySituationCommand.ConcedeTouchdown"};
    explicit ConcedeTouchdownEvent(std::uint32_t turn)
        : PhaseEndEvent(CONCEDE_TOUCHDOWN)
        , turn(turn) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ConcedeTouchdownEvent>(*this); }
    const std::uint32_t turn;
};

struct MatchEvents {
    static constexpr platform::EventType<PhaseEndEvent> GONG_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view.scorepanel.ScorePanelMediator.GONG_CLICKED"};
    static constexpr platform::EventType<platform::Event> STOP_DND{
        "com.zizivazadadir.brellum.client.match.controller.PhaseEndCommand.STOP_DND"};
    static constexpr platform::EventType<platform::Event> PLAY_INTRODUCTION{
        "com.zizivazadadir.brellum.client.match.MatchModule.PLAY_INTRODUCTION"};
    static constexpr platform::EventType<platform::Event> SURRENDER_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view."
        "scorepanel.StrategicMediator.SURRENDER_CLICKED"};
    static constexpr platform::EventType<platform::Event> TOGGLE_COMBATLOG_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view.scorepanel.StrategicMediator.TOGGLE_COMBATLOG_"
        "CLICKED"};
    static constexpr platform::EventType<platform::Event> SURRENDER{
        "com.zizivazadadir.brellum.client.match.controller.ConfirmSurrenderCommand.SURRENDER"};
    static constexpr platform::EventType<platform::Event> SURRENDER_AND_CLOSECONNECTION{
        "com.zizivazadadir.brellum.client.match.controller.LogoutCommand.SURRENDER_AND_CLOSECONNECTION"};
};

/// The placement of the turn: per zone, the first character found on its cells.
protocol::PlacementMessage buildPlacementMessage(const FieldModel& field, std::uint32_t turn);
/// The orders of the turn: each own character on the field with an order, in roster order.
protocol::OrdersMessage buildOrdersMessage(const FieldModel& field, std::uint32_t turn);

/// Sends a record on the match connection; a closed or failing connection is logged, not thrown.
bool sendToMatch(net::ChannelPipeline& pipeline, net::Message message);

struct InitializeFieldCommand {
    MatchModel& match;
    FieldFactory& factory;
    MatchColorScheme& colors;
    const GridModel& grid;
    const i18n::ITranslator& translator;
    platform::Injector& injector;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct PlayIntroductionCommand {
    MatchModel& match;
    const config::IBrellumConfig& config;
    platform::ContextDispatcher& dispatcher;
    platform::Injector& injector;
    void execute();
};

struct DisplaySituationCommand {
    MatchModel& match;
    const GridModel& grid;
    const club::RulesConstants& rules;
    const shell::MatchLaunchDatas& launch;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    ConcessionOffer& offer;
    platform::Injector& injector;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct PhaseEndCommand {
    MatchModel& match;
    MatchPipeline pipeline;
    platform::ContextDispatcher& dispatcher;
    ConcessionOffer& offer;
    const PhaseEndEvent& event;
    void execute();
};

/// Hides the concession box once its phase has ended.
struct ExpireConcessionCommand {
    MatchModel& match;
    ConcessionOffer& offer;
    platform::ModuleDispatcher& modules;
    void execute();
};

struct ComputeMatchPhaseDurationCommand {
    shell::BrellumClientState& timing;
    platform::Scheduler& clock;
    const MatchModelEvent& event;
    void execute();
};

struct StartResolutionCommand {
    MatchModel& match;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The resolution screen shows: puts on the turn's class-order masks, then raises the turn's script
/// with PLAY_SCRIPT, or SCRIPT_ENDED at once when the turn has no playback (3D scene off, or a
/// scenario that cannot be played, which is logged).
struct ComputeResolutionCommand {
    MatchModel& match;
    const config::IBrellumConfig& config;
    platform::ContextDispatcher& dispatcher;
    platform::Injector& injector;
    void execute();
};

struct ScriptEndedCommand {
    MatchModel& match;
    MatchPipeline pipeline;
    const shell::MatchLaunchDatas& launch;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    void execute();
};

struct MatchEndCommand {
    MatchModel& match;
    platform::Injector& injector;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ConfirmSurrenderCommand {
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    void execute();
};

struct SurrenderCommand {
    MatchModel& match;
    MatchPipeline pipeline;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    void execute();
};

struct ConfirmSurrenderAndCloseConnectionCommand {
    MatchModel& match;
    MatchPipeline pipeline;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    options::OptionsModel& options;
    void execute();
};

/// Leaves a watched match, also when its connection is already gone.
struct StopSpectatingCommand {
    MatchPipeline pipeline;
    platform::Injector& injector;
    platform::ModuleDispatcher& modules;
    void execute();
};

struct MatchChannelClosedCommand {
    MatchModel& match;
    const shell::MatchLaunchDatas& launch;
    platform::Named<net::ChannelPipeline, "LOBBY"> lobby;
    void execute();
};

struct MatchChannelErrorCommand {
    MatchPipeline pipeline;
    platform::Named<net::ChannelPipeline, "LOBBY"> lobby;
    void execute();
};

} // namespace brellum::client::match
