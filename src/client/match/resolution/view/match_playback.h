#pragma once
// The match screen's playback: the 3D stadium and its 2D overlay inside the resolution view, the
// scene's presenters over the scene model, and one ResolutionPlayback that plays the match opening
// and each resolved turn. Its end raises SCRIPT_ENDED in the match context, once per script; a
// script that cannot play ends at once. The stadium model and the sprite engine load when the
// playback is made; a script asked for before they are there starts once they are.

#include "audio/audio_controller.h"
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
#include "resolution/view/presenters.h"
#include "resolution/view/scene_container.h"
#include "resolution/view/scene_view.h"
#include "resolution/view/ui_presenter.h"
#include "sprites/character.h"
#include "toolkit/utils/stage_wrapper.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace brellum::client::match {
class InGameSetup;
}

namespace brellum::client::match::resolution {

/// Answers the scene's relative library addresses ("assets/fx/fx.lib", "assets/sprites/brellball")
/// from the match's registry, which holds them under the resource root.
class RootedClipRegistry : public brellum::resolution::IClipRegistry {
public:
    RootedClipRegistry(const assets::ArtLibRegistry& registry, std::string root)
        : _registry(registry)
        , _root(std::move(root)) {}
    bool isLoaded(const std::string& file) const override { return !resolve(file).empty(); }
    std::shared_ptr<platform::DisplayObject> instanciate(const std::string& file,
                                                         const std::string& className) const override;

private:
    std::string resolve(const std::string& file) const;
    const assets::ArtLibRegistry& _registry;
    std::string _root;
};

class MatchPlayback : public IMatchPlayback {
public:
    /// The stage's frame rate while a script plays, and otherwise.
    static constexpr double RESOLUTION_FPS = 50, STANDARD_FPS = 25;
    /// Reads the stage, the resolution view, the match context's dispatcher, the settings, the
    /// stadiums, the translator, the match's art registry, and the sound controller when mapped.
    explicit MatchPlayback(platform::Injector& injector);
    ~MatchPlayback() override;
    MatchPlayback(const MatchPlayback&) = delete;
    MatchPlayback& operator=(const MatchPlayback&) = delete;

    void playIntroduction(MatchModel& match) override;
    void playResolution(MatchModel& match) override;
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
    ResolutionPlayback& playback() { return *_playback; }
    brellum::resolution::UIPresenter& overlay() { return *_overlay; }
    brellum::resolution::SceneContainer& container() { return *_container; }

    /// The field before the turn, as the scripts read it, with the match's number of periods.
    static TurnSituation situationOf(const MatchModel& match, const club::RulesConstants& rules);
    /// A side's captain for the versus screen of a recorded opening, the eighth character of its
    /// roster (or its last), in the club's colours as a match dresses it; none for an empty roster.
    static std::shared_ptr<club::IBrellumerModel>
    recordedCaptain(const protocol::MatchInformationMessage& information, protocol::Side side);

private:
    struct SpriteSlowMotion : brellum::resolution::ISpriteSlowMotion {
        void slowAnimations(double factor) override;
    };
    struct Silence : audio::IAudioController {
        audio::VolumeData getVolume(const std::string&) const override { return audio::VolumeData(1); }
        void setVolume(const std::string&, audio::VolumeData) override {}
        void applyUserSettings(const audio::SoundUserSettings&) override {}
        void playSound(const std::string&, const audio::AudioRequest&) override {}
        void fadeOutAllSounds(const std::string&, std::uint32_t) override {}
        void update(std::int32_t) override {}
    };

    void load();
    /// Ends everything that plays and takes the scene off the view; a second call does nothing.
    void tearDown();
    void loaded(bool ok, const std::string& error);
    void whenLoaded(std::function<void()> play);
    void ended();
    std::shared_ptr<sprites::IBrellumerSprite> spriteOf(const MatchModel& match, std::int64_t id);
    /// A club's sigil from the match's art.
    std::shared_ptr<platform::DisplayObject> sigilOf(const club::ClubInformation& club) const;
    void playOpening(const TurnSituation& field, std::shared_ptr<const club::ClubInformation> leftClub,
                     std::shared_ptr<const club::ClubInformation> rightClub,
                     std::shared_ptr<const club::IBrellumerModel> leftCaptain,
                     std::shared_ptr<const club::IBrellumerModel> rightCaptain);
    void recordedSprites(const protocol::MatchInformationMessage& information);
    StadiumSettings stadiumSettings() const;
    static toolkit::Color3 playerColor(const MatchModel& match);

    std::shared_ptr<platform::Stage> _stage;
    std::shared_ptr<ResolutionView> _view;
    platform::ContextDispatcher& _dispatcher;
    const config::IBrellumConfig& _config;
    const config::StadiumSpecificData* _stadium = nullptr;
    const i18n::ITranslator& _translator;
    std::shared_ptr<const club::RulesConstants> _rules;
    std::shared_ptr<assets::ArtLibRegistry> _registry;
    /// The interface's libraries, which may hold the sigils.
    std::shared_ptr<platform::ArtLibraries> _interface;
    std::shared_ptr<audio::IAudioController> _audio;
    Silence _silence;
    SpriteSlowMotion _slowMotion;
    RootedClipRegistry _clips;

    /// The match's sprite engine start, when the match draws characters.
    std::shared_ptr<assets::ISpriteEngineStart> _engine;
    assets::ColladaModelLoader _model;
    Loading _loading = Loading::PENDING;
    /// The match's art set-up, when the playback plays a running match.
    std::shared_ptr<InGameSetup> _setup;
    bool _modelLoaded = false, _artLoaded = false;
    std::vector<std::function<void()>> _waiting;

    std::shared_ptr<platform::scene3d::Scene3D> _scene;
    std::unique_ptr<brellum::resolution::SceneView> _sceneView;
    std::unique_ptr<toolkit::utils::StageWrapper> _wrapper;
    std::unique_ptr<brellum::resolution::StageSizeProvider> _size;
    std::shared_ptr<platform::Sprite> _overlayLayer;
    std::unique_ptr<brellum::resolution::UIPresenter> _overlay;

    struct ScenePresenterSlot : brellum::resolution::IScenePresenter {
        brellum::resolution::IScenePresenter* target = nullptr;
        toolkit::Point2 sceneViewCenterOffset() const override {
            return target ? target->sceneViewCenterOffset() : toolkit::Point2{};
        }
        void setSceneViewCenterOffset(toolkit::Point2 offset) override {
            if (target) target->setSceneViewCenterOffset(offset);
        }
        void destroy() override {
            if (target) target->destroy();
        }
        void reset() override {
            if (target) target->reset();
        }
        void highlightBrellumer(brellum::resolution::IBrellumer& c, double alpha) override {
            if (target) target->highlightBrellumer(c, alpha);
        }
        void unhighlightBrellumer(brellum::resolution::IBrellumer& c) override {
            if (target) target->unhighlightBrellumer(c);
        }
        void setupDisplay() override {
            if (target) target->setupDisplay();
        }
    };
    ScenePresenterSlot _presenterSlot;
    std::unique_ptr<ResolutionPlayback> _playback;
    std::unique_ptr<brellum::resolution::View3DFactory> _viewFactory;
    std::shared_ptr<brellum::resolution::SceneContainer> _container;
    std::unique_ptr<brellum::resolution::PresenterFactory> _presenters;
    std::unique_ptr<brellum::resolution::ScenePresenter> _presenter;

    std::map<std::int64_t, std::shared_ptr<sprites::BrellumerSprite>> _characterSprites;
    /// The turn being played, so that its end is told once.
    std::optional<std::uint32_t> _turn;
    platform::Listener _state, _shutdown, _engineReady;
    platform::Timer _patience;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace brellum::client::match::resolution
