#pragma once
// The match screen's views: one main view at a time (the planning screen, the playback, the end
// billboard or the waiting screen), switched by the mediator on every state of the match model.
// Before a playback both teams' orders show for 6,000 ms; that timer and every pending screen
// change die with the mediator, and a state change cancels a pending playback.

#include "client/i18n/translator.h"
#include "client/illustrations/illustrations.h"
#include "client/match/end_billboard.h"
#include "client/match/match_commands.h"
#include "client/match/match_module.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/screens.h"
#include "platform/art.h"
#include "platform/display.h"
#include "platform/loop.h"
#include "platform/text_field.h"
#include "resolution/script/contracts.h"

#include <memory>

namespace brellum::client::match {

enum class WaitingMaskState { VISIBLE_NOCLICK, LESSVISIBLE_NOCLICK, INVISIBLE_CLICK };

/// The planning screen as the match screen places it (the field's screen with its panels).
class IStrategicScreen {
public:
    virtual ~IStrategicScreen() = default;
    virtual std::shared_ptr<platform::DisplayObject> view() = 0;
    virtual void changeWaitingMaskState(WaitingMaskState state) = 0;
};

/// The waiting screen: "waitField" says who we wait for, the spectator's text for a spectator.
class WaitingScreenView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_match:WaitScreenUI";
    WaitingScreenView(const i18n::ITranslator& translator, const shell::MatchLaunchDatas& launch,
                      const platform::ArtLibraries& libraries);
    std::string text() const { return _field->text(); }

private:
    std::shared_ptr<platform::TextField> _field;
};

/// The screen of a resumed match, from the lobby's notice until the match server's information
/// opens the match screen itself: the waiting screen's art with the loading text.
class ResumingMatchView : public platform::Sprite {
public:
    ResumingMatchView(const i18n::ITranslator& translator, const platform::ArtLibraries& libraries);
    std::string text() const { return _field->text(); }

private:
    std::shared_ptr<platform::TextField> _field;
};

/// The resolution screen: the playback's 3D scene under its overlay, or, while this client has no
/// playback, the field under a veil. While a script runs it steps the scene controller once a
/// display frame.
class ResolutionView : public platform::Sprite {
public:
    ResolutionView();
    /// The 3D scene's container under the overlay's.
    ResolutionView(std::shared_ptr<platform::DisplayObject> scene,
                   std::shared_ptr<platform::DisplayObject> overlay);
    /// The controller to step; null stops the stepping.
    void setSceneController(brellum::resolution::ISceneController* controller) { _controller = controller; }
    brellum::resolution::ISceneController* sceneController() const { return _controller; }
    /// Stops stepping and lets both containers go.
    void destroy();

private:
    brellum::resolution::ISceneController* _controller = nullptr;
    platform::Listener _frame;
};

/// The result seen from the player.
enum class ScoreState { WINNER = 1, LOOSER = 2, DRAW = 3 };
enum class PosingType { WINNER, LOOSER, WINNER_BY_DEFAULT, LOOSER_BY_DEFAULT, DRAW };

/// The end billboard: title, score, both clubs with sigil, league and record, both captains posing
/// by the winning side, the combat log's place, the way home and the combat log's button.
/// Each captain is its own illustration when the character illustrations are loaded (they come
/// with the 3D scene), else a plain figure in the club's kit; the sigil is the club's own when the
/// sigils are loaded, else a plain shield in the club's colours.
class EndBillboardView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_match:EndBillboardUI";
    struct Side {
        std::shared_ptr<club::ClubInformation> club;
        BrellumerPtr captain;
        std::uint32_t score = 0;
    };
    EndBillboardView(const i18n::ITranslator& translator, const shell::MatchLaunchDatas& launch,
                     const platform::ArtLibraries& libraries, assets::ArtLibRegistry& registry,
                     const config::IBrellumConfig& config);

    /// Fills the billboard and plays its animation from "draw" or "winLoose". Names are plain text.
    void display(ScoreState result, bool givenUp, bool leftWon, const Side& left, const Side& right);
    static PosingType posing(ScoreState result, bool givenUp, bool won);
    static const char* soundKey(ScoreState result);

    const std::shared_ptr<EndBillboard>& art() const { return _art; }
    std::shared_ptr<platform::DisplayObject> closeButton() const;
    std::shared_ptr<platform::DisplayObject> combatLogButton() const;
    /// Takes the match's combat log window into the billboard's place for it.
    void holdCombatLog(std::shared_ptr<platform::DisplayObject> log);
    std::string title() const;
    std::string score() const;
    /// The line under the score that tells of a forfeit; empty and hidden otherwise.
    const platform::TextField& forfeitLine() const { return *_forfeit; }
    bool showsConfetti() const;

private:
    /// Fills the club's panel and returns its captain's plate.
    std::shared_ptr<platform::DisplayObject> fillClub(ClubInfosDisplayer& panel, const Side& side,
                                                      PosingType posing);
    std::shared_ptr<platform::DisplayObject> sigilOf(const club::ClubInformation& club) const;
    /// The captain's own illustration in its posing, or null when the illustrations are not loaded.
    std::shared_ptr<platform::DisplayObject> captainOf(const Side& side, PosingType posing) const;
    const i18n::ITranslator& _translator;
    const shell::MatchLaunchDatas& _launch;
    const platform::ArtLibraries& _libraries;
    assets::ArtLibRegistry& _registry;
    const config::IBrellumConfig& _config;
    illustrations::BrellumerTooltipBuilder _tooltips;
    std::shared_ptr<EndBillboard> _art;
    std::shared_ptr<platform::TextField> _forfeit;
};

class MatchView : public platform::Sprite {
public:
    MatchView(std::shared_ptr<IStrategicScreen> strategic, std::shared_ptr<ResolutionView> resolution,
              std::shared_ptr<EndBillboardView> billboard, std::shared_ptr<WaitingScreenView> waiting);

    void displayStrategicView();
    void displayResolutionView();
    void displayEndBillboardView();
    void displayWaitingView();
    /// The screen a turn's playback ends on, readied in its last second: put, hidden, under the
    /// view shown, and the window asked to make its shape images before its first paint (its
    /// full-window ground took 22 to 40 ms of the paint after the last 3D frame at 1920 by 1080).
    /// The next view shown takes it off. (The end billboard is not readied so: a still copy of it
    /// held through the match raised the match's peak at 1920 by 1080 by some 10 MiB.)
    void prepareWaitingView();
    void displayWaitingSprite() { _strategic->changeWaitingMaskState(WaitingMaskState::VISIBLE_NOCLICK); }
    void hideWaitingSprite() { _strategic->changeWaitingMaskState(WaitingMaskState::LESSVISIBLE_NOCLICK); }
    /// Asks the window to make the images of the strategic view's shapes while another view is
    /// shown, for its first picture when it comes back: after a turn's period screen, the planning
    /// screen's first picture made some 270 to 330 of them, 30 ms of its paint at 1920 by 1080.
    /// Asked when the period screen starts (the server's next phase may cut it short), when the
    /// waiting screen comes, and as the opening's versus screen nears its end.
    void prepareStrategicView();
    /// The main view shown.
    const std::shared_ptr<platform::DisplayObject>& shown() const { return _shown; }

private:
    void show(std::shared_ptr<platform::DisplayObject> view);
    void prepare(const std::shared_ptr<platform::DisplayObject>& view);
    std::shared_ptr<platform::Sprite> _layer, _ahead;
    std::shared_ptr<IStrategicScreen> _strategic;
    std::shared_ptr<ResolutionView> _resolution;
    std::shared_ptr<EndBillboardView> _billboard;
    std::shared_ptr<WaitingScreenView> _waiting;
    std::shared_ptr<platform::DisplayObject> _shown;
    platform::Listener _periodShown, _versusEnding;
};

class MatchMediator : public shell::BrellumMediator {
public:
    static constexpr std::int64_t ORDERS_DISPLAY_MS = 6000;
    MatchMediator(MatchView& view, MatchModel& match, InGameSetup& setup,
                  platform::ContextDispatcher& context, platform::ModuleDispatcher& modules,
                  platform::Scheduler& clock, shell::IBrellumViewDisplayer& screens);
    void onRegister() override;
    void onRemove() override;

private:
    void stateChanged();
    void coverChat(bool covered);
    /// Runs `f` once the set-up is ready, unless this mediator or its state has gone meanwhile.
    void whenReady(std::function<void()> f);

    MatchView& _view;
    MatchModel& _match;
    InGameSetup& _setup;
    platform::ContextDispatcher& _context;
    platform::Scheduler& _clock;
    shell::IBrellumViewDisplayer& _screens;
    // The introduction and a turn's playback have the whole screen: the versus screen shows the
    // opponent's club where the chat stands, and the stadium's players and the cut scenes' titles
    // pass under it. Only this mediator's own covering is lifted (the combat log has its own).
    bool _chatCovered = false;
    platform::Timer _ordersTimer;
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

class EndBillboardMediator : public shell::BrellumMediator {
public:
    EndBillboardMediator(EndBillboardView& view, MatchModel& match, platform::ContextDispatcher& context,
                         platform::ModuleDispatcher& modules, platform::Injector& injector)
        : BrellumMediator(view, modules)
        , _view(view)
        , _match(match)
        , _context(context)
        , _injector(injector) {}
    void onRegister() override;

private:
    EndBillboardView& _view;
    MatchModel& _match;
    platform::ContextDispatcher& _context;
    platform::Injector& _injector;
};

} // namespace brellum::client::match
