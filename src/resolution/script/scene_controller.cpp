/*
 * Each frame reads both clocks once, then hands the same two times to the overlay, the updatables
 * and the model, in that order, before the view shift moves on. Updatables may add or remove
 * others while they are being stepped, so the frame walks a copy that both operations keep in line
 * with the lasting list. Speed is applied to the clock and the sprites separately, since a game
 * pause holds only the clock.
 */
#include "resolution/script/scene_controller.h"

#include <algorithm>

namespace brellum::resolution {

SceneController::SceneController(SceneModel& model, IScenePresenter& presenter, ITimeProvider& clock,
                                 ISpriteSlowMotion& sprites, audio::IAudioController& audio,
                                 IUIController& ui, SceneSettings settings)
    : _model(model)
    , _presenter(presenter)
    , _clock(clock)
    , _sprites(sprites)
    , _audio(audio)
    , _ui(ui)
    , _settings(std::move(settings)) {}

void SceneController::playSound(const std::string& channelId, const audio::AudioRequest& request) {
    _audio.playSound(channelId,
                     audio::AudioRequest(_settings.soundBasePath + request.url(), request.volume(),
                                         request.pan(), request.loops(), request.crossFadeIfPossible()));
}

void SceneController::stopAllSounds(const std::string& channelId, std::uint32_t fade) {
    _audio.fadeOutAllSounds(channelId, fade);
}

void SceneController::setVolume(const std::string& channelId, double volume) {
    _audio.setVolume(channelId, audio::VolumeData(volume));
}

void SceneController::setSpeed(double speed) {
    // During a game pause the clock must stay at 0, so the new speed reaches the sprites alone.
    if (!_gamePause) _clock.setSpeed(speed);
    _sprites.slowAnimations(speed);
}

void SceneController::pauseGame(double factor) {
    if (factor > 0) {
        _gamePause = false;
        _clock.setSpeed(factor);
    } else {
        _gamePause = true;
        _savedSpeed = _clock.speed();
        _clock.setSpeed(0);
    }
}

void SceneController::setPaused(bool paused) {
    _clock.setPaused(paused);
    if (_clock.paused()) {
        // In a game pause the clock already reads 0 and `_savedSpeed` was taken by pauseGame().
        // With a speed of 0.5, pauseGame(0) then setPaused(true) keeps 0.5 for the sprites to
        // resume at.
        if (!_gamePause) _savedSpeed = _clock.speed();
        _sprites.slowAnimations(0);
    } else {
        _sprites.slowAnimations(_savedSpeed);
    }
}

void SceneController::end() {
    if (auto callback = _endCallback) callback(); // the owner may clear it from inside
}

void SceneController::addUpdatable(std::shared_ptr<IUpdatable> updatable) {
    _updatables.push_back(updatable);
    if (_inPass) _pass.push_back(std::move(updatable));
}

void SceneController::removeUpdatable(const IUpdatable& updatable) {
    auto it = std::find_if(_updatables.begin(), _updatables.end(),
                           [&](const auto& u) { return u.get() == &updatable; });
    if (it != _updatables.end()) _updatables.erase(it);
    if (!_inPass) return;
    // Entries are blanked rather than erased so that the indexes of the running pass hold: if the
    // first of three removes the third, slot 2 becomes null and is skipped this frame.
    for (std::size_t i = _passIndex + 1; i < _pass.size(); ++i)
        if (_pass[i].get() == &updatable) {
            _pass[i] = nullptr;
            break;
        }
}

void SceneController::update() {
    _frameGameTime = _clock.current();
    _frameRealTime = _clock.realTime();
    _ui.update(_frameGameTime, _frameRealTime);
    _pass = _updatables;
    _inPass = true;
    // The size is read again each turn because the pass can grow, and the local shared_ptr keeps
    // an updatable alive if it removes itself.
    for (_passIndex = 0; _passIndex < _pass.size(); ++_passIndex)
        if (auto updatable = _pass[_passIndex]) updatable->update(_frameGameTime, _frameRealTime);
    _inPass = false;
    _pass.clear();
    _model.update(_frameGameTime, _frameRealTime);
    if (_viewTween) {
        _presenter.setSceneViewCenterOffset(_viewTween->getValue(_frameRealTime));
        if (_viewTween && _viewTween->complete()) finishViewMove();
    }
}

void SceneController::finishViewMove() {
    _viewTween.reset();
    // Tween and callback are both cleared before the call, since `done` may start another move
    // that sets them anew.
    if (auto done = std::move(_viewMoveDone)) {
        _viewMoveDone = nullptr;
        done();
    }
}

void SceneController::moveSceneViewByFromCenter(std::int32_t start, double x, double y, std::int32_t duration,
                                                std::function<void()> done) {
    // A move still under way is cut short: its `done` runs now and the view stays where it is,
    // which is where the new tween starts. `start` is a real time, as update() reads the tween at
    // `_frameRealTime`.
    finishViewMove();
    _viewMoveDone = std::move(done);
    if (duration == 0) {
        _presenter.setSceneViewCenterOffset({x, y});
        finishViewMove();
        return;
    }
    const std::int64_t end = static_cast<std::int64_t>(start) + duration;
    _viewTween.emplace(start, _presenter.sceneViewCenterOffset(), static_cast<std::int32_t>(end),
                       toolkit::Point2{x, y}, toolkit::easing::cubicInOut);
}

void SceneController::reset() {
    _updatables.clear();
    _model.stopMovements();
    _model.removeAllBrellumerFxs();
    _ui.reset();
    _presenter.reset();
    _viewTween.reset();
    // The callback of an unfinished move is dropped without being called, unlike in
    // finishViewMove().
    _viewMoveDone = nullptr;
    _gamePause = false;
    _clock.setSpeed(1);
    _sprites.slowAnimations(1);
}

} // namespace brellum::resolution
