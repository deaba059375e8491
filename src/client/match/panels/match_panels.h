#pragma once
// The panels' part of a match: the team panel and combat log models that follow the match model,
// and the context part that maps the panels' models, views, mediators and commands.
//
// The match module installs MatchPanelsContextPart after it has mapped MatchModel, FieldModel,
// IMatchColorScheme, club::RulesConstants and the loaded ArtLibraries (with ui_kit, ui_panels, the
// character cubes and the sigils); it may map an OnMatchReady (runs callbacks once the match's art
// and scene are ready) and the carried ball's sprites::IEquipementData. The strategic screen then
// adds the four views (TeamPanelView, ScorePanelView, StadiumPanelView, CombatLogView) to its holders.

#include "client/match/combatlog/combat_log_view.h"
#include "client/match/model/match_model.h"
#include "client/match/panels/score_panel.h"
#include "client/match/panels/team_panel_view.h"
#include "platform/art.h"
#include "platform/context.h"

namespace brellum::client::match {

/// Attached to the match model: sets up and resets the team panel, stores each resolved turn in the
/// combat log and publishes its content.
class MatchPanelModels : public IMatchPanelModels {
public:
    MatchPanelModels(TeamPanelModel& teamPanel, CombatLogModel& combatLog,
                     platform::ContextDispatcher& context)
        : _teamPanel(teamPanel)
        , _combatLog(combatLog)
        , _context(context) {}
    void setup(const MatchModel& match) override;
    void update(const MatchModel& match) override;
    void addTurn(const protocol::ResolutionScenarioMessage& scenario,
                 const std::vector<BrellumerPtr>& onField) override;
    void publishCombatLog() override;
    void select(const BrellumerPtr& brellumer) override;

private:
    TeamPanelModel& _teamPanel;
    CombatLogModel& _combatLog;
    platform::ContextDispatcher& _context;
};

/// Makes the art's symbols by "library:Symbol", and the combat log's effects by their class names.
ArtMaker artMakerOf(std::shared_ptr<const platform::ArtLibraries> libraries);

class MatchPanelsContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

/// Registers every art class of the panels and the combat log. Call once before loading ui_panels.
void registerMatchPanelClasses();

} // namespace brellum::client::match
