#include "resolution/script/sound_actions.h"

#include "resolution/scene/scene_model.h"
#include "resolution/script/script_base.h"

#include <sstream>

namespace brellum::resolution {

namespace {
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}
} // namespace

void PlaySoundAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.playSound(_channel, _request);
    done();
}

std::string PlaySoundAction::toString() const {
    return "PlaySoundAction{_tracksControllerId:" + quoted(_channel) + ", _request:" + _request.toString() +
           "}";
}

void StopAllSoundsAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.stopAllSounds(_channel, _duration);
    if (_duration == 0) {
        done();
        return;
    }
    _end = static_cast<std::int64_t>(controller.updateRealTime()) + _duration;
    controller.addUpdatable(std::dynamic_pointer_cast<StopAllSoundsAction>(shared_from_this()));
}

void StopAllSoundsAction::update(std::int32_t, std::int32_t realTime) {
    if (realTime < _end) return;
    auto keep = shared_from_this();
    sceneController()->removeUpdatable(*this);
    done();
}

std::string StopAllSoundsAction::toString() const {
    return "StopAllSoundsAction{_tracksControllerId:" + quoted(_channel) +
           ", _duration:" + std::to_string(_duration) + "}";
}

void SetVolumeAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.setVolume(_channel, _volume);
    done();
}

std::string SetVolumeAction::toString() const {
    std::ostringstream out;
    out << "SetVolumeAction{_tracksControllerId:" << quoted(_channel) << ", _volume:" << _volume << "}";
    return out.str();
}

void GridSizeAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().grid().setWidth(_width);
    controller.model().grid().setHeight(_height);
    done();
}

std::string GridSizeAction::toString() const {
    return "GridSizeAction{_width:" + std::to_string(_width) + ", _height:" + std::to_string(_height) + "}";
}

void DisplayGridAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().grid().setVisible(_show);
    done();
}

void PlayCutSceneAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    IUIController* ui = controller.uiController();
    if (!ui) {
        fail("no overlay to play the cut scene " + _name);
        return;
    }
    std::weak_ptr<BaseAction> weak = shared_from_this();
    ui->playCutScene(controller.updateRealTime(), _name, _illustration, _characters, _ballHolder, _flipped,
                     controller, [weak, this] {
                         if (auto self = weak.lock()) done();
                     });
}

std::string PlayCutSceneAction::toString() const {
    std::string ids;
    for (auto id : _characters)
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    return "PlayCutSceneAction{_name:" + quoted(_name) + ", _brellumerIds:[" + ids + "]}";
}

void PlayMovieAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    IUIController* ui = controller.uiController();
    if (!ui) {
        fail("no overlay to play the movie " + _name);
        return;
    }
    std::weak_ptr<BaseAction> weak = shared_from_this();
    const std::int32_t start = _realTime ? controller.updateRealTime() : controller.updateGameTime();
    ui->playMovie(start, _name, _duration, _alignment, _realTime, _flipped, [weak, this] {
        if (auto self = weak.lock()) done();
    });
}

void PlayPeriodAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    IUIController* ui = controller.uiController();
    if (!ui) {
        fail("no overlay to play the period screen " + _name);
        return;
    }
    std::weak_ptr<BaseAction> weak = shared_from_this();
    ui->playPeriod(controller.updateGameTime(), _name, _title, _color, [weak, this] {
        if (auto self = weak.lock()) done();
    });
}

void PlayVersusAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    IUIController* ui = controller.uiController();
    if (!ui) {
        fail("no overlay to play the versus screen " + _name);
        return;
    }
    std::weak_ptr<BaseAction> weak = shared_from_this();
    ui->playVersus(controller.updateGameTime(), _name, _left, _right, [weak, this] {
        if (auto self = weak.lock()) done();
    });
}

std::shared_ptr<IAction> PlaySoundActionBuilder::build() {
    return std::make_shared<PlaySoundAction>(
        _channel, audio::AudioRequest(_url, audio::VolumeData(_volume), _pan, _loops, _crossFade));
}

PlayCutSceneActionBuilder& PlayCutSceneActionBuilder::ballHolder(const IBrellumerReference& holder) {
    _ballHolder = holder.id();
    return *this;
}

std::shared_ptr<IAction> PlayCutSceneActionBuilder::build() {
    if (!_illustration) return std::make_shared<PlayCutSceneAction>(_name, _characters);
    return std::make_shared<PlayCutSceneIllustrationAction>(_name, _characters, _ballHolder, _flipped);
}

} // namespace brellum::resolution
