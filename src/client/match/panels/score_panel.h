#pragma once
// The score panel (clubs' names and sigils, scores, turn, periods, countdown, gong) and the
// stadium panel (the stadium's picture, name, match length and class-order rule). Their mediators
// read the running match through IScoreSource, also when they register in a match under way.

#include "client/club/rules.h"
#include "client/i18n/translator.h"
#include "client/match/model/chrono_model.h"
#include "client/match/panels/panel_widgets.h"
#include "client/match/panels/team_panel_model.h"
#include "client/match/strategic/model/commands.h"
#include "client/shell/brellum_mediator.h"

#include <cstdint>

namespace brellum::client::match {

/// What the score and stadium panels read of the running match (the match model gives it).
class IScoreSource {
public:
    virtual ~IScoreSource() = default;
    virtual bool initialized() const = 0;
    virtual bool spectator() const = 0;
    virtual std::uint32_t turn() const = 0;
    virtual bool placement() const = 0;
    virtual std::uint32_t period() const = 0;
    virtual std::uint32_t leftScore() const = 0;
    virtual std::uint32_t rightScore() const = 0;
    virtual ClubInformationPtr leftClubInformation() const = 0;
    virtual ClubInformationPtr rightClubInformation() const = 0;
    virtual protocol::Stadium stadiumId() const = 0;
};

/// IScoreSource over any model with those accessors.
template <class Match> class ScoreSourceOf : public IScoreSource {
public:
    explicit ScoreSourceOf(const Match& match)
        : _m(match) {}
    bool initialized() const override { return _m.initialized(); }
    bool spectator() const override { return _m.spectator(); }
    std::uint32_t turn() const override { return _m.turn(); }
    bool placement() const override {
        return _m.state() == MatchState::PLACEMENT_PHASE || _m.state() == MatchState::PLACEMENT_PHASE_DONE;
    }
    std::uint32_t period() const override { return _m.period(); }
    std::uint32_t leftScore() const override { return _m.leftScore(); }
    std::uint32_t rightScore() const override { return _m.rightScore(); }
    ClubInformationPtr leftClubInformation() const override { return _m.leftClubInformation(); }
    ClubInformationPtr rightClubInformation() const override { return _m.rightClubInformation(); }
    protocol::Stadium stadiumId() const override { return _m.stadiumId(); }

private:
    const Match& _m;
};

/// A club's sigil from its information: used by the score panel, the end billboard and the versus.
struct BlasonFactory {
    static constexpr const char* SYMBOL = "sigils:BlasonUI";
    /// Null when the sigil art is not loaded.
    static std::shared_ptr<Blason> createFromClubInformation(const club::ClubInformation& club,
                                                             const ArtMaker& art);
};

class ScorePanelView : public ScoreBoard {
public:
    static constexpr const char* SYMBOL = "ui_panels:ScorePanelUI";
    static constexpr int DEFAULT_MAX_TURN = 18;

    void init(const i18n::ITranslator& translator, ArtMaker art, bool spectator);
    void setMaxPeriod(int count);
    void setMaxTurn(int turns) { _maxTurn = turns; }
    int maxTurn() const { return _maxTurn; }
    void setCurrentTurn(std::uint32_t turn);
    void setClubInfos(int side, const club::ClubInformation& club);
    void updateNewTurnInfos(std::uint32_t turn, int leftScore, int rightScore, int period);
    void updateChrono(int remaining, int total);
    /// While the gong sleeps at a phase's start its face counts the seconds until it wakes, so
    /// that a grey gong says why; 0 gives it its own label again.
    void setGongWait(int seconds);

private:
    const i18n::ITranslator* _translator = nullptr;
    ArtMaker _art;
    int _maxTurn = DEFAULT_MAX_TURN;
};

/// What the score and stadium panels' mediators share: their view, the match's own bus, the rules
/// and the running match.
template <class View> class RulesPanelMediator : public shell::BrellumMediator {
public:
    RulesPanelMediator(View& view, platform::ContextDispatcher& context, platform::ModuleDispatcher& modules,
                       const club::RulesConstants& rules, const IScoreSource& match)
        : BrellumMediator(view, modules)
        , _view(view)
        , _context(context)
        , _rules(rules)
        , _match(match) {}

protected:
    View& _view;
    platform::ContextDispatcher& _context;
    const club::RulesConstants& _rules;
    const IScoreSource& _match;
};

class ScorePanelMediator : public RulesPanelMediator<ScorePanelView> {
public:
    static constexpr int GONG_ACTIVATION_DELAY = 3;
    static constexpr platform::EventType<PhaseEndEvent> GONG_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view.scorepanel.ScorePanelMediator.GONG_CLICKED"};
    static constexpr platform::EventType<ChronoEvent> CHRONO_PROGRESS{
        "com.zizivazadadir.brellum.client.match.model.ChronoModel.PROGRESS"};

    using RulesPanelMediator::RulesPanelMediator;
    void onRegister() override;

private:
    void showRules();
    void showClubs();
    void showTurn();
};

class StadiumPanelView : public StadiumPanel {
public:
    static constexpr const char* SYMBOL = "ui_panels:StadiumPanelUI";
    void init(const i18n::ITranslator& translator) { _translator = &translator; }
    void update(int stadium, int turns, int periods, int turnsPerPeriod, int classOrderUses);

private:
    const i18n::ITranslator* _translator = nullptr;
};

class StadiumPanelMediator : public RulesPanelMediator<StadiumPanelView> {
public:
    using RulesPanelMediator::RulesPanelMediator;
    void onRegister() override;

private:
    void show();
};

} // namespace brellum::client::match
