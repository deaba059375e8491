#pragma once
// The per-frame driver of the resolution scene and what every action sees of it: reads both
// clocks, steps the overlay, the updatables, the scene model and the eased shift of the view, and
// owns speed, game pause, sounds, highlights and the end of the script.

#include "audio/audio_controller.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/clocks.h"
#include "resolution/script/contracts.h"
#include "toolkit/utils/tweens.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::resolution {

/// The sprite engine's global slow motion: 0 stops every clip, 1 is full speed.
class ISpriteSlowMotion {
public:
    virtual ~ISpriteSlowMotion() = default;
    virtual void slowAnimations(double factor) = 0;
};

class SceneController : public ISceneController {
public:
    /// The settings' `soundBasePath` is put in front of every sound address that the scripts play.
    SceneController(SceneModel& model, IScenePresenter& presenter, ITimeProvider& clock,
                    ISpriteSlowMotion& sprites, audio::IAudioController& audio, IUIController& ui,
                    SceneSettings settings);

    const SceneSettings& assetsConfig() const override { return _settings; }

    SceneModel& model() override { return _model; }
    IUIController* uiController() override { return &_ui; }
    audio::IAudioController& audioController() override { return _audio; }
    void playSound(const std::string& channelId, const audio::AudioRequest& request) override;
    void stopAllSounds(const std::string& channelId, std::uint32_t fade = 0) override;
    void setVolume(const std::string& channelId, double volume) override;
    std::int32_t updateGameTime() const override { return _frameGameTime; }
    std::int32_t updateRealTime() const override { return _frameRealTime; }
    bool paused() const override { return _clock.paused(); }
    void setPaused(bool paused) override;
    void pauseGame(double factor) override;
    void end() override;
    void setEndCallback(std::function<void()> callback) override { _endCallback = std::move(callback); }
    void closing() override {
        if (auto callback = _closingCallback) callback();
    }
    void setClosingCallback(std::function<void()> callback) override {
        _closingCallback = std::move(callback);
    }
    void highlight(IBrellumer& character, double alpha) override {
        _presenter.highlightBrellumer(character, alpha);
    }
    void unhighlight(IBrellumer& character) override { _presenter.unhighlightBrellumer(character); }
    double speed() const override { return _clock.speed(); }
    void setSpeed(double speed) override;
    void addUpdatable(std::shared_ptr<IUpdatable> updatable) override;
    void removeUpdatable(const IUpdatable& updatable) override;
    void update() override;
    void reset() override;
    void moveSceneViewByFromCenter(std::int32_t start, double x, double y, std::int32_t duration,
                                   std::function<void()> done) override;

private:
    void finishViewMove();
    SceneModel& _model;
    IScenePresenter& _presenter;
    ITimeProvider& _clock;
    ISpriteSlowMotion& _sprites;
    audio::IAudioController& _audio;
    IUIController& _ui;
    const SceneSettings _settings;
    double _savedSpeed = 1;
    bool _gamePause = false;
    std::vector<std::shared_ptr<IUpdatable>> _updatables;
    // The pass over the updatables in progress: added ones join it, removed ones leave it.
    std::vector<std::shared_ptr<IUpdatable>> _pass;
    std::size_t _passIndex = 0;
    bool _inPass = false;
    std::int32_t _frameGameTime = -1, _frameRealTime = -1;
    std::optional<toolkit::Point2Tweener> _viewTween;
    std::function<void()> _viewMoveDone;
    std::function<void()> _endCallback, _closingCallback;
};

} // namespace brellum::resolution
