/*
 * Runs the nodes of a script and parses the text keys of their events. Each execute first goes
 * through BaseAction::execute, which admits a node once and records the controller, and done
 * announces the end. WaitAction registers for updates and ends in one of them, while the other
 * actions here end within execute.
 */
#include "resolution/script/actions.h"

#include "resolution/script/errors.h"

#include <sstream>

namespace brellum::resolution {

namespace {
const toolkit::logging::Logger& actionLogger() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.resolution.display.script.runner.action.BaseAction");
    return LOGGER;
}

// Stream output drops trailing zeros: 0.5 prints as 0.5, where std::to_string would give 0.500000.
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

// The id is the text before the first bar, the parameters lie between the bars, and what follows a
// second bar is ignored. "Sound|a,,b|c" gives the id Sound and the parameters a, an empty one and
// b; "Sound|" gives none.
ActionEventKey::ActionEventKey(const std::string& text) {
    const auto bar = text.find('|');
    _id = text.substr(0, bar);
    if (bar == std::string::npos) return;
    const auto second = text.find('|', bar + 1);
    const std::string params =
        text.substr(bar + 1, second == std::string::npos ? std::string::npos : second - bar - 1);
    if (params.empty()) return;
    std::size_t from = 0;
    for (auto comma = params.find(',');; comma = params.find(',', from)) {
        // The last piece has no comma after it, so it is stored before the loop breaks.
        _params.push_back(params.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

const ActionEventKey ActionEventKey::END("ActionEnd");

const AnimationEventKey AnimationEventKey::THROW_BALL("ThrowBall");
const AnimationEventKey AnimationEventKey::CATCH_BALL("CatchBall");
const AnimationEventKey AnimationEventKey::FX("Fx");
const AnimationEventKey AnimationEventKey::FREEZE("Freeze");
const AnimationEventKey AnimationEventKey::STRIKE("Strike");
const AnimationEventKey AnimationEventKey::HIT("Hit");
const AnimationEventKey AnimationEventKey::MOVE_BEGIN("MoveBegin");
const AnimationEventKey AnimationEventKey::MOVE_END("MoveEnd");
const AnimationEventKey AnimationEventKey::SOUND("Sound");

const std::shared_ptr<AnimationRepeat> AnimationRepeat::DEFAULT = std::make_shared<AnimationRepeat>(-1);

void BaseAction::execute(ISceneController& sceneController) {
    if (_executed)
        throw IllegalStateError("Script runner should guard a node from running twice " + toString());
    _executed = true;
    actionLogger().debug("Running {} at {}", toString(), sceneController.updateGameTime());
    _sceneController = &sceneController;
    _uiController = sceneController.uiController();
}

void BaseAction::done() {
    if (!_eventCallback) return;
    // Emptied before the call, so a callback that leads back into done does not raise END twice. A
    // moved-from std::function has unspecified content, hence the explicit null.
    auto callback = std::move(_eventCallback);
    _eventCallback = nullptr;
    callback(ActionEventKey::END, *this);
}

void BaseAction::raiseEvent(const ActionEventKey& key) {
    if (!_eventCallback) return;
    auto callback = _eventCallback; // the callback may replace itself
    callback(key, *this);
}

void BaseAction::fail(const std::string& why) {
    toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
        .error("{} is ended: {}", toString(), why);
    // A failed action still raises END, so a listener waiting for it is not left hanging.
    done();
}

void WaitAction::execute(ISceneController& sceneController) {
    BaseAction::execute(sceneController);
    const std::int64_t start =
        _realTime ? sceneController.updateRealTime() : sceneController.updateGameTime();
    _endTime = start + _duration;
    // shared_from_this requires the action to be owned by a shared_ptr. Even a zero duration ends
    // only in update.
    sceneController.addUpdatable(std::dynamic_pointer_cast<WaitAction>(shared_from_this()));
}

void WaitAction::update(std::int32_t gameTime, std::int32_t realTime) {
    const std::int64_t t = _realTime ? realTime : gameTime;
    // A wait of 500 begun at 1000 goes on at 1499 and ends at 1500.
    if (t < _endTime) return;
    // Removal may drop the last other reference, and done still needs this object.
    auto keep = shared_from_this();
    sceneController()->removeUpdatable(*this);
    done();
}

std::string WaitAction::toString() const {
    return "WaitAction{_duration:" + std::to_string(_duration) + ", _endTime:" + std::to_string(_endTime) +
           "}";
}

void ClosingAction::execute(ISceneController& sceneController) {
    BaseAction::execute(sceneController);
    // Keeps the action alive until END is raised, in case closing releases the last other
    // reference.
    auto keep = shared_from_this();
    sceneController.closing();
    done();
}

void EndAction::execute(ISceneController& sceneController) {
    BaseAction::execute(sceneController);
    auto keep = shared_from_this();
    // END is raised only after this call has returned.
    sceneController.end();
    done();
}

void SetSlowMotion::execute(ISceneController& sceneController) {
    BaseAction::execute(sceneController);
    // The flag picks which controller call receives the factor. The action then ends at once and
    // restores nothing itself.
    if (_gameOnly)
        sceneController.pauseGame(_factor);
    else
        sceneController.setSpeed(_factor);
    done();
}

std::string SetSlowMotion::toString() const {
    return "SetSlowMotion{_slomoFactor:" + number(_factor) + ", _gameOnly:" + (_gameOnly ? "true" : "false") +
           "}";
}

} // namespace brellum::resolution
