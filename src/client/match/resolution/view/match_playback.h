#pragma once
// The match screen's playback: loads the stadium's model and the sprite engine, puts the scene's
// characters and ball where the field stands, and raises the scripts of the match opening and of
// recorded turns with PLAY_SCRIPT for the resolution view's mediator to play. What cannot play
// raises SCRIPT_ENDED at once. The scene's objects come from the resolution view's context part.

#include "client/assets/art_libs.h"
#include "client/assets/bundles.h"
#include "client/assets/model_loader.h"
#include "client/club/rules.h"
#include "client/config/brellum_config.h"
#include "client/config/stadiums_config.h"
#include "client/i18n/translator.h"
#include "client/match/match_commands.h"
#include "client/match/match_view.h"
#include "client/match/resolution/playback.h"
#include "client/match/resolution/view/map_playback.h"
#include "platform/display_stage.h"
#include "platform/inject.h"
#include "resolution/script/scene_controller.h"
#include "resolution/view/presenters.h"
#include "resolution/view/scene_container.h"
#include "resolution/view/scene_view.h"
#include "resolution/view/ui_presenter.h"
#include "sprites/character.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace brellum::client::match {
class InGameSetup;
}

namespace brellum::client::match::resolution {

class MatchPlayback : public IMatchPlayback {
public:
    /// Reads the stage, the match context's dispatcher, the settings, the stadiums, the translator,
    /// the match's art registry and the resolution scene's objects.
    explicit MatchPlayback(platform::Injector& injector);
    ~MatchPlayback() override;
    MatchPlayback(const MatchPlayback&) = delete;
    MatchPlayback& operator=(const MatchPlayback&) = delete;

    void playIntroduction(MatchModel& match) override;
    void whenLoaded(std::function<void(bool ready)> play) override;
    void whenSettled(std::function<void()> then) override;
    void synchronizeSceneModel(const MatchModel& match) override;
    /// Ends what plays without a notice (the match ended or left the screen).
    void stop();
    /// Plays a recorded turn from the match's rosters and the field state before it, without a
    /// match model (pictures and benchmarks); its end raises SCRIPT_ENDED like any other.
    void playRecorded(const protocol::MatchInformationMessage& information,
                      const protocol::FieldStateMessage& before,
                      const protocol::ResolutionScenarioMessage& scenario);
    /// The match opening from recorded records: the stadium's flight, then the versus screen.
    void playRecordedOpening(const protocol::MatchInformationMessage& information,
                             const protocol::FieldStateMessage& field);

    /// The state of the stadium's model and the sprite engine.
    enum class Loading { PENDING, READY, FAILED };
    Loading loading() const { return _loading; }
    brellum::resolution::SceneModel& scene() { return *_scene; }
    brellum::resolution::SceneController& controller() { return *_controller; }
    brellum::resolution::UIPresenter& overlay() { return *_overlay; }
    brellum::resolution::SceneContainer& container() { return *_container; }
    /// Whether a script raised here or by a command plays now, and which: pictures and benchmarks
    /// watch its nodes run.
    bool playing() const { return _script != nullptr; }
    const std::shared_ptr<brellum::resolution::ScriptTreeBuilder>& script() const { return _script; }

    /// The field before the turn, as the scripts read it, with the match's number of periods.
    static TurnSituation situationOf(const MatchModel& match, const club::RulesConstants& rules);
    /// A side's captain for the versus screen of a recorded opening, the eighth character of its
    /// roster (or its last), in the club's colours as a match dresses it; none for an empty roster.
    static std::shared_ptr<club::IBrellumerModel>
    recordedCaptain(const protocol::MatchInformationMessage& information, protocol::Side side);

private:
    void load();
    /// Ends everything that plays and takes the scene off the view; a second call does nothing.
    void tearDown();
    void loaded(bool ok, const std::string& error);
    /// Hands the stadium to OpenGL a slice at a time, then lets the waiting scripts play.
    void preload();
    void nextPreloadSlice();
    void settle(Loading state);
    void ended();
    /// Puts the scene where the field stands as soon as the turn's resolution comes, while both
    /// teams' orders show on the planning screen and the scene is out of sight. The first turn adds
    /// every character (some 13 ms at 1920 by 1080, then their skins' libraries, 5 to 11 ms each
    /// as they arrive), which otherwise fell in the playback's first frames; the synchronisation
    /// the playback starts with then only puts them where they already stand.
    void synchronizeAhead(const MatchModel& match);
    void play(std::shared_ptr<brellum::resolution::ScriptTreeBuilder> tree);
    std::shared_ptr<sprites::IBrellumerSprite> spriteOf(const MatchModel& match, std::int64_t id);
    /// The sprites made so far, by character.
    SpriteOf spriteSource() const;
    /// A club's sigil from the match's art.
    std::shared_ptr<platform::DisplayObject> sigilOf(const club::ClubInformation& club) const;
    void playOpening(const TurnSituation& field, std::shared_ptr<const club::ClubInformation> leftClub,
                     std::shared_ptr<const club::ClubInformation> rightClub,
                     std::shared_ptr<const club::IBrellumerModel> leftCaptain,
                     std::shared_ptr<const club::IBrellumerModel> rightCaptain);
    void recordedSprites(const protocol::MatchInformationMessage& information);

    std::shared_ptr<platform::Stage> _stage;
    platform::ContextDispatcher& _dispatcher;
    const config::IBrellumConfig& _config;
    const config::StadiumSpecificData* _stadium = nullptr;
    const i18n::ITranslator& _translator;
    std::shared_ptr<const club::RulesConstants> _rules;
    std::shared_ptr<assets::ArtLibRegistry> _registry;
    /// The interface's libraries, which may hold the sigils.
    std::shared_ptr<platform::ArtLibraries> _interface;

    /// The match's sprite engine start, when the match draws characters.
    std::shared_ptr<assets::ISpriteEngineStart> _engine;
    assets::ColladaModelLoader _model;
    Loading _loading = Loading::PENDING;
    /// The match's art set-up, when the playback plays a running match.
    std::shared_ptr<InGameSetup> _setup;
    bool _modelLoaded = false, _artLoaded = false;
    /// The stadium is on the scene and going up to OpenGL: loading is over but for that.
    bool _preloadStarted = false;
    std::vector<std::function<void(bool)>> _waiting;
    std::vector<std::function<void()>> _settling;

    std::shared_ptr<brellum::resolution::SceneModel> _scene;
    std::shared_ptr<brellum::resolution::SceneController> _controller;
    std::shared_ptr<brellum::resolution::ITimeProvider> _clock;
    std::shared_ptr<brellum::resolution::SceneView> _sceneView;
    std::shared_ptr<brellum::resolution::IScenePresenter> _presenter;
    std::shared_ptr<brellum::resolution::SceneContainer> _container;
    std::shared_ptr<brellum::resolution::UIPresenter> _overlay;
    std::shared_ptr<brellum::resolution::ScriptTreeBuilder> _script;

    std::map<std::int64_t, std::shared_ptr<sprites::BrellumerSprite>> _characterSprites;
    platform::Listener _state, _shutdown, _engineReady, _played, _ended;
    platform::Timer _patience, _preloading;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace brellum::client::match::resolution
