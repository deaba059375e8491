#pragma once
// A playback with no display: the resolution view's mediator over a scene of stubs, a clip source
// that plays every character clip for a fixed time on the game clock and passes its frame labels,
// the real overlay over small test clips, and sound and presenter stubs that note what they were
// asked.

#include "client/match/resolution/playback.h"
#include "client/match/resolution/script_builder.h"
#include "client/match/resolution/view/resolution_mediator.h"
#include "client/match/resolution/view/resolution_view_part.h"
#include "platform/display_stage.h"
#include "resolution/overlay_fakes.h"
#include "resolution/scene/camera_controller.h"
#include "resolution/scene/character.h"
#include "resolution/scene/overlay.h"
#include "resolution/script/character_actions.h"
#include "resolution/script/scene_controller.h"
#include "resolution/view/ui_presenter.h"
#include "support/application.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace brellum::client::match::resolution::testing {

using namespace brellum::resolution;

struct Presenter : IScenePresenter {
    toolkit::Point2 sceneViewCenterOffset() const override { return offset; }
    void setSceneViewCenterOffset(toolkit::Point2 p) override { offset = p; }
    void destroy() override {}
    void reset() override { offset = {}; }
    void highlightBrellumer(IBrellumer&, double) override { ++highlighted; }
    void unhighlightBrellumer(IBrellumer&) override { --highlighted; }
    void setupDisplay() override {}
    toolkit::Point2 offset;
    int highlighted = 0;
};

/// The real overlay over the test art, each library standing for its kind of clip.
struct Overlay {
    explicit Overlay(const client::config::IBrellumConfig& config) {
        art.standIns = {{config.moviesFile(), "movie"},
                        {config.illustrationCutscenesFile(), "still"},
                        {config.animatedCutscenesFile(), "animated"},
                        {config.pomPomGirlCutscenesFile(), "period"},
                        {config.versusCutsceneFile(), "versus"}};
    }
    /// How many clips the overlay shows.
    int shown() const { return presenter.clips().numChildren(); }
    platform::Application& app = test::application();
    brellum::resolution::testing::OverlayArt art;
    brellum::resolution::testing::OverlaySize size;
    std::shared_ptr<platform::Sprite> view = std::make_shared<platform::Sprite>();
    UIPresenter presenter{art, view, size};
};

struct Sprites : ISpriteSlowMotion {
    void slowAnimations(double f) override { factor = f; }
    double factor = 1;
};

struct Audio : audio::IAudioController {
    audio::VolumeData getVolume(const std::string& c) const override {
        auto it = volumes.find(c);
        return audio::VolumeData(it == volumes.end() ? 1 : it->second);
    }
    void setVolume(const std::string& c, audio::VolumeData v) override { volumes[c] = v.value(); }
    void applyUserSettings(const audio::SoundUserSettings&) override {}
    void playSound(const std::string& c, const audio::AudioRequest& r) override {
        played.push_back(c + " " + r.url());
    }
    void fadeOutAllSounds(const std::string&, std::uint32_t) override {}
    void update(std::int32_t) override {}
    std::map<std::string, double> volumes;
    std::vector<std::string> played;
};

struct Translator : i18n::ITranslator {
    std::string getTextWithParams(const std::string& key, const std::vector<std::string>&) const override {
        return key;
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>&) const override {
        enumerated.push_back(key + ":" + value);
        return key;
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
    /// Each enumerated text asked for, as "key:value".
    mutable std::vector<std::string> enumerated;
};

/// Plays every clip of every character for `LENGTH` ms of game time, passing the frame labels at
/// fixed times, as the character presenter does from the sprite's frames.
class Clips {
public:
    static constexpr std::int32_t LENGTH = 400;
    void step(SceneModel& scene, std::int32_t gameTime) {
        static const std::vector<std::pair<std::int32_t, std::string>> LABELS{
            {80, "Freeze"},     {100, "MoveBegin"}, {120, "Sound"}, {160, "ThrowBall"},
            {160, "CatchBall"}, {200, "Strike"},    {240, "Fx"},    {300, "MoveEnd"}};
        for (auto id : scene.brellumers()) {
            auto character = scene.getBrellumer(id);
            auto& clip = _clips[id];
            if (clip.key != character->animation().value() || clip.repeat != character->repeat().get()) {
                clip = {character->animation().value(), character->repeat().get(), gameTime, 0};
                if (missing.count(clip.key)) {
                    character->onAnimationMissing();
                    continue;
                }
            }
            for (; clip.fired < LABELS.size() && LABELS[clip.fired].first <= gameTime - clip.start;
                 ++clip.fired)
                character->onAnimationEventKey(
                    std::make_shared<AnimationEventKey>(LABELS[clip.fired].second));
            if (gameTime - clip.start >= LENGTH) {
                clip.start = gameTime;
                clip.fired = 0;
                character->onAnimationReachesEndFrame();
            }
        }
    }
    std::set<std::string> missing;

private:
    struct Clip {
        std::string key;
        const AnimationRepeat* repeat = nullptr;
        std::int32_t start = 0;
        std::size_t fired = 0;
    };
    std::map<std::int64_t, Clip> _clips;
};

/// The scene's objects over the stubs, and the resolution view's mediator that plays what is raised
/// with PLAY_SCRIPT in `dispatcher`; each turn or script reports its end once, as SCRIPT_ENDED does.
class Playback {
public:
    Playback(IScenePresenter& presenter, IUIPresenter& overlay, ISpriteSlowMotion& sprites,
             audio::IAudioController& audio, const i18n::ITranslator& translator,
             const client::config::IBrellumConfig& config, ScriptRandom random,
             std::function<std::int32_t()> now, std::function<void(std::uint32_t)> turnEnded)
        : _translator(translator)
        , _random(std::move(random))
        , _runtime(std::move(now))
        , _factory(sceneBrellumers(),
                   [](std::int32_t start) -> std::shared_ptr<IFrameController> {
                       return std::make_shared<DurationFrameController>(start, 600, false);
                   })
        , _ui(overlay, sceneSettings(config))
        , _controller(_model, presenter, _clock, sprites, audio, _ui, sceneSettings(config))
        , _turnEnded(std::move(turnEnded)) {
        _ended = dispatcher.on(ResolutionEvents::SCRIPT_ENDED, [this](platform::Event&) {
            auto ended = std::move(_onEnd);
            _onEnd = nullptr;
            if (ended) ended();
        });
        show();
    }
    ~Playback() { _mediator->onRemove(); }

    /// Plays a turn as the resolution command does: nothing with the 3D scene off or a scenario
    /// that cannot be played, else the scene put where the field stands and the script raised.
    void playTurn(const protocol::ResolutionScenarioMessage& scenario, const TurnSituation& before,
                  const StadiumSettings& stadium, toolkit::Color3 playerColor, bool scene3d = true) {
        const std::uint32_t turn = scenario.turn;
        auto tree =
            scene3d ? scriptTurn(scenario, before, stadium, playerColor, _translator, _random) : nullptr;
        if (!tree) return _turnEnded(turn);
        synchronizeScene(_model, before, _clock.current(), nullptr);
        playScript(tree, [this, turn] { _turnEnded(turn); });
    }
    void playScript(std::shared_ptr<ScriptTreeBuilder> tree, std::function<void()> ended) {
        _onEnd = std::move(ended);
        PlayScriptEvent play(MatchModel::PLAY_SCRIPT, std::move(tree));
        dispatcher.dispatchEvent(play);
    }
    /// The view leaves the stage (its mediator is removed), and comes back with a new mediator, as
    /// the mediator map makes one each time.
    void hide() {
        _onEnd = nullptr;
        _mediator->onRemove();
    }
    void show() {
        _mediator.emplace(_controller, _wrapper, *_view, dispatcher);
        _mediator->onRegister();
    }
    /// The view leaves and comes back: what played ends without a report.
    void stop() {
        hide();
        show();
    }
    bool playing() const { return _mediator->playing(); }
    SceneModel& scene() { return _model; }
    SceneController& controller() { return _controller; }
    UIController& overlay() { return _ui; }
    ResolutionView& view() { return *_view; }
    BrellumCamera& camera() { return _camera; }
    platform::Stage& stage() { return _stage; }

    platform::ContextDispatcher dispatcher;

private:
    const i18n::ITranslator& _translator;
    ScriptRandom _random;
    RuntimeTimeProvider _runtime;
    SlowableTimeProvider _clock{_runtime};
    BrellumCamera _camera;
    BrellumCameraController _cameraController{_camera};
    MobileFactory _factory;
    SceneModel _model{_factory, _cameraController};
    UIController _ui;
    SceneController _controller;
    platform::ManualScheduler _loop;
    platform::Stage _stage{_loop};
    toolkit::utils::StageWrapper _wrapper{_stage};
    std::shared_ptr<ResolutionView> _view = std::make_shared<ResolutionView>();
    std::optional<ResolutionMediator> _mediator;
    std::function<void(std::uint32_t)> _turnEnded;
    std::function<void()> _onEnd;
    platform::Listener _ended;
};

/// A playback over the stubs above, on a manual clock.
struct Bench {
    /// One frame of `ms`: the clip source, then the controller the mediator handed to the view, as
    /// the view's frame steps it.
    void frame(std::int32_t ms = 20) {
        now += ms;
        clips.step(playback.scene(), playback.controller().updateGameTime());
        if (auto* controller = stepped()) controller->update();
    }
    /// Frames until the playback ends or the time runs out; gives whether it ended.
    bool playOut(std::int32_t limit) {
        const std::int32_t until = now + limit;
        while (playback.playing() && now < until)
            frame();
        return !playback.playing();
    }
    /// The controller that the view steps each frame, if any.
    ISceneController* stepped() { return playback.view().sceneController(); }
    client::config::IBrellumConfig config = [] {
        client::config::IBrellumConfig c;
        c.soundBasePath = "sounds/";
        return c;
    }();
    Presenter presenter;
    Overlay overlay{config};
    Sprites sprites;
    Audio audio;
    Translator translator;
    Clips clips;
    std::uint64_t seed = 7;
    std::vector<std::uint32_t> ended;
    std::int32_t now = 1000;
    Playback playback{presenter,
                      overlay.presenter,
                      sprites,
                      audio,
                      translator,
                      config,
                      [this] {
                          seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
                          return static_cast<double>(seed >> 11) / 9007199254740992.0;
                      },
                      [this] { return now; },
                      [this](std::uint32_t turn) { ended.push_back(turn); }};
};

} // namespace brellum::client::match::resolution::testing
