#include "resolution/scene/overlay.h"

#include "resolution/scene/frame_clock.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/errors.h"
#include "resolution/view/cut_scene.h"
#include "sprites/illustration.h"

#include <algorithm>
#include <utility>

namespace brellum::resolution {

namespace {
void call(std::function<void()>& completion) {
    if (auto done = std::exchange(completion, nullptr)) done();
}
} // namespace

void UIController::playCutScene(std::int32_t startTime, const std::string& name, bool illustration,
                                const std::vector<std::int64_t>& characters,
                                std::optional<std::int64_t> ballHolder, bool flipped,
                                ISceneController& sceneController, std::function<void()> completion) {
    // The earlier cut scene ends first, and leaves the overlay with it.
    if (_clip) {
        auto previous = std::exchange(_completion, nullptr);
        stopCutScene();
        call(previous);
    }
    auto frames = std::make_shared<FrameController>(startTime, -1, true);
    const std::string library =
        illustration ? _settings.illustrationCutscenesFile : _settings.animatedCutscenesFile;
    auto clip = std::make_shared<ControlledClipFromResource>(frames, name, _presenter.registry(), library);
    if (flipped && illustration) clip->clip()->scaleX *= -1;
    std::shared_ptr<sprites::BrellumerIllustration> still;
    std::shared_ptr<CutSceneController> animated;
    if (illustration) {
        still = std::dynamic_pointer_cast<sprites::BrellumerIllustration>(clip->clip());
        if (!still) throw IllegalStateError(name + " is not a BrellumerIllustration");
        colourFrom(*still, sceneController, characters, ballHolder);
    } else {
        animated = std::dynamic_pointer_cast<CutSceneController>(clip->clip());
        if (!animated) throw IllegalStateError(name + " is not a CutSceneController");
        animated->registerBrellumers(characters, sceneController);
        _hidden = characters;
    }
    _presenter.addSprite(clip->clip(), IUIPresenter::ALIGN_CENTER);
    _bounded = platform::BoundedResolution(*clip->clip());
    _clip = std::move(clip);
    _illustration = std::move(still);
    _cutScene = std::move(animated);
    _completion = std::move(completion);
    _sceneController = &sceneController;
}

void UIController::colourFrom(sprites::BrellumerIllustration& illustration, ISceneController& sceneController,
                              const std::vector<std::int64_t>& characters,
                              std::optional<std::int64_t> ballHolder) {
    auto& model = sceneController.model();
    std::vector<std::shared_ptr<sprites::IBrellumerSprite>> sprites;
    for (auto id : characters)
        sprites.push_back(model.getBrellumer(id)->sprite());
    std::shared_ptr<sprites::IBrellumerSprite> holder;
    if (ballHolder) holder = model.getBrellumer(*ballHolder)->sprite();
    std::vector<const sprites::IBrellumerSprite*> figures;
    for (const auto& sprite : sprites)
        figures.push_back(sprite.get());
    illustration.initFrom(figures, holder.get());
}

void UIController::prepareCutScene(const CutSceneAhead& scene, ISceneController& sceneController) {
    dropAhead();
    try {
        auto copy = std::dynamic_pointer_cast<sprites::BrellumerIllustration>(
            _presenter.registry().instanciate(_settings.illustrationCutscenesFile, scene.name));
        if (!copy) return;
        copy->stop();
        if (scene.flipped) copy->scaleX *= -1;
        colourFrom(*copy, sceneController, scene.characters, scene.ballHolder);
        copy->visible = false;
        _presenter.addSprite(copy, IUIPresenter::ALIGN_CENTER);
        if (auto* stage = copy->stage()) stage->makeShapesAhead(copy);
        _ahead = std::move(copy);
    } catch (const std::exception&) {
        // Only time is at stake: the cut scene itself reports what is wrong when it starts.
    }
}

void UIController::stepAhead() {
    if (!_ahead) return;
    if (_ahead->currentFrame() == 1 && _ahead->totalFrames() > 1) {
        _ahead->gotoAndStop(2);
        if (auto* stage = _ahead->stage()) stage->makeShapesAhead(_ahead);
        return;
    }
    dropAhead();
}

void UIController::dropAhead() {
    if (auto copy = std::exchange(_ahead, nullptr)) _presenter.removeSprite(*copy);
}

void UIController::update(std::int32_t gameTime, std::int32_t realTime) {
    stepAhead();
    if (!_clip) return;
    const auto frames = _clip->frameController();
    frames->update(gameTime, realTime);
    if (!frames->lastFrameReached()) return;
    auto completion = std::exchange(_completion, nullptr);
    stopCutScene();
    call(completion);
}

void UIController::stopCutScene() {
    if (!_clip) return;
    if (_cutScene) _cutScene->destroy();
    _presenter.removeSprite(*_clip->clip());
    _bounded = {};
    _cutScene.reset();
    _illustration.reset();
    _clip.reset();
    _hidden.clear();
    _sceneController = nullptr;
}

void UIController::reset() {
    if (_clip && _sceneController) {
        auto& model = _sceneController->model();
        const auto present = model.brellumers();
        for (auto id : _hidden)
            if (std::find(present.begin(), present.end(), id) != present.end())
                model.getBrellumer(id)->show();
        model.setVisible(true);
    }
    _completion = nullptr;
    stopCutScene();
    _ahead = nullptr;
    _presenter.reset();
}

} // namespace brellum::resolution
