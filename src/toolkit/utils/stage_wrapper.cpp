#include "toolkit/utils/stage_wrapper.h"

#include "platform/display_stage.h"

#include <stdexcept>

namespace brellum::toolkit::utils {

namespace {
platform::Stage& requireStage(platform::DisplayObjectContainer& container) {
    auto* stage = dynamic_cast<platform::Stage*>(&container);
    if (!stage)
        throw std::invalid_argument("Parameter should be an instance of Stage, but is " +
                                    container.className() + ".");
    return *stage;
}
} // namespace

StageWrapper::StageWrapper(platform::DisplayObjectContainer& container)
    : _stage(requireStage(container)) {}

platform::DisplayObjectContainer& StageWrapper::stage() const {
    return _stage;
}
int StageWrapper::stageWidth() const {
    return _stage.stageWidth;
}
int StageWrapper::stageHeight() const {
    return _stage.stageHeight;
}
std::shared_ptr<platform::DisplayObject> StageWrapper::focus() const {
    return _stage.focus();
}
void StageWrapper::setFocus(const std::shared_ptr<platform::DisplayObject>& object) {
    _stage.setFocus(object);
}
double StageWrapper::frameRate() const {
    return _stage.frameRate();
}
void StageWrapper::setFrameRate(double fps) {
    _stage.setFrameRate(fps);
}

std::shared_ptr<platform::DisplayObject> StageLaxWrapper::focus() const {
    if (auto* stage = dynamic_cast<platform::Stage*>(&_container)) return stage->focus();
    return _focus.lock();
}

void StageLaxWrapper::setFocus(const std::shared_ptr<platform::DisplayObject>& object) {
    if (auto* stage = dynamic_cast<platform::Stage*>(&_container))
        stage->setFocus(object);
    else
        _focus = object;
}

void FocusManager::initialize(IStageWrapper& stageWrapper) {
    if (_stageWrapper) throw std::logic_error("Instance is already initialized.");
    _stageWrapper = &stageWrapper;
    // Removal notices do not bubble, but every one passes the stage in the capture phase.
    _removed = stageWrapper.events().on(
        platform::DisplayEvent::REMOVED_FROM_STAGE,
        [this](platform::Event& event) {
            auto focused = _stageWrapper->focus();
            if (focused && event.target == focused.get()) _stageWrapper->setFocus(nullptr);
        },
        0, true);
}

} // namespace brellum::toolkit::utils
