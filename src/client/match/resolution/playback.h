#pragma once
// The playback of resolved turns for one match: the match module makes one per match, hands it
// each resolved turn with the field as it stood before, and hears once per turn that the turn's
// playback has ended (it then sends the resolution-done message). While a script runs, the view it
// is given steps the scene controller once a display frame.

#include "audio/audio_controller.h"
#include "client/config/brellum_config.h"
#include "client/i18n/translator.h"
#include "client/match/resolution/turn_data.h"
#include "resolution/scene/overlay.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/runner.h"
#include "resolution/script/scene_controller.h"

#include <functional>
#include <memory>

namespace brellum::client::match::resolution {

/// What the playback draws and plays through; the display builds the real ones.
struct PlaybackOutputs {
    brellum::resolution::IScenePresenter& presenter;
    brellum::resolution::IUIPresenter& overlay;
    brellum::resolution::ISpriteSlowMotion& sprites;
    audio::IAudioController& audio;
    const i18n::ITranslator& translator;
    /// The client's settings, which the scene controller hands to the actions.
    const config::IBrellumConfig& config;
    /// The sprite source of a character of the match; may give none.
    std::function<std::shared_ptr<sprites::IBrellumerSprite>(std::int64_t id)> spriteOf;
    /// Makes a scene character; the default is the scene's own `Brellumer`.
    brellum::resolution::MobileFactory::BrellumerMaker brellumerMaker;
    /// The clip clock of an onomatopoeia, from its start on the game clock.
    brellum::resolution::MobileFactory::FrameControllerMaker onomatopoeiaFrames;
    /// A number in [0, 1) for the scripts' random choices.
    std::function<double()> random;
    /// The runtime's millisecond clock.
    std::function<std::int32_t()> now;
    /// Hands the scene controller to the view that steps it once a frame while a script runs;
    /// null takes it back.
    std::function<void(brellum::resolution::ISceneController*)> stepWith;
};

class ResolutionPlayback {
public:
    /// Called once per turn played, with the turn's number, when its playback has ended.
    using TurnEnded = std::function<void(std::uint32_t turn)>;
    ResolutionPlayback(PlaybackOutputs outputs, TurnEnded turnEnded);
    ~ResolutionPlayback();
    ResolutionPlayback(const ResolutionPlayback&) = delete;
    ResolutionPlayback& operator=(const ResolutionPlayback&) = delete;

    /// Plays the turn from the field as it stood before it. With the 3D scene switched off, or a
    /// scenario that cannot be played (logged), the turn ends at once. A turn still playing is
    /// replaced without its end being reported.
    void playTurn(const protocol::ResolutionScenarioMessage& scenario, const TurnSituation& before,
                  const StadiumSettings& stadium, toolkit::Color3 playerColor, bool scene3d = true);
    /// Plays any script on the scene (the match opening: an introduction, the versus screen and an
    /// end step); `ended` comes once when it ends. A script still playing is replaced silently.
    void playScript(std::shared_ptr<brellum::resolution::ScriptTreeBuilder> tree,
                    std::function<void()> ended);
    /// Puts the scene's characters and ball where the field has them, without playing anything.
    void place(const TurnSituation& situation) { synchronize(situation); }
    /// Ends the playback without reporting it (the match left the resolution screen).
    void stop();
    bool playing() const { return _runner != nullptr; }
    /// The script playing now, or null: pictures and benchmarks watch its nodes run.
    const std::shared_ptr<brellum::resolution::ScriptTreeBuilder>& script() const { return _script; }

    brellum::resolution::SceneModel& scene() { return _model; }
    brellum::resolution::BrellumCamera& camera() { return _camera; }
    brellum::resolution::SceneController& controller() { return _controller; }
    brellum::resolution::UIController& overlay() { return _ui; }

private:
    void synchronize(const TurnSituation& before);
    void scriptEnded();
    void clean();

    PlaybackOutputs _outputs;
    TurnEnded _turnEnded;
    brellum::resolution::RuntimeTimeProvider _runtime{_outputs.now};
    brellum::resolution::SlowableTimeProvider _clock{_runtime};
    brellum::resolution::BrellumCamera _camera;
    brellum::resolution::BrellumCameraController _cameraController{_camera};
    brellum::resolution::MobileFactory _factory;
    brellum::resolution::SceneModel _model{_factory, _cameraController};
    brellum::resolution::UIController _ui{_outputs.overlay, _outputs.config};
    brellum::resolution::SceneController _controller;
    std::shared_ptr<brellum::resolution::ScriptRunner> _runner;
    std::shared_ptr<brellum::resolution::ScriptTreeBuilder> _script;
    std::function<void()> _ended;
};

} // namespace brellum::client::match::resolution
