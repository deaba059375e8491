/*
 * Plays one cut scene at a time on the overlay and, around it, paints hidden copies of coming
 * clips ahead of need. Starting a cut scene drops the waiting copies, ends the earlier one, builds
 * and checks the new clip, and only then puts it on the overlay. Each update advances the queue of
 * copies by one step, then the cut scene, whose completion runs after everything of it is cleared.
 * A reset instead discards the completion and gives back what was hidden.
 */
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
// Empties the function before running it, so it cannot run twice; an empty one is skipped.
void call(std::function<void()>& completion) {
    if (auto done = std::exchange(completion, nullptr)) done();
}
} // namespace

void UIController::playCutScene(std::int32_t startTime, const std::string& name, bool illustration,
                                const std::vector<std::int64_t>& characters,
                                std::optional<std::int64_t> ballHolder, bool flipped,
                                ISceneController& sceneController, std::function<void()> completion) {
    // What was made ahead for it is ready or too late.
    dropAhead();
    // The earlier cut scene ends first, and leaves the overlay with it.
    if (_clip) {
        // Taken out first because stopCutScene leaves _completion alone, and the new cut scene
        // will overwrite it below.
        auto previous = std::exchange(_completion, nullptr);
        stopCutScene();
        call(previous);
    }
    // The last argument selects the real clock, so startTime must be a real time too. With a
    // duration of -1, loop labels in the clip have no effect.
    auto frames = std::make_shared<FrameController>(startTime, -1, true);
    const std::string library =
        illustration ? _settings.illustrationCutscenesFile : _settings.animatedCutscenesFile;
    auto clip = std::make_shared<ControlledClipFromResource>(frames, name, _presenter.registry(), library);
    // Multiplying keeps the clip's own scale: 1.5 becomes -1.5. An animated cut scene ignores the
    // flip.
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
    // Set after the checks above, so a clip of the wrong kind throws while _clip is still null.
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
    // Holds the sprites while initFrom works with the raw pointers below. Without a ball holder it
    // receives null.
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
        // A copy with one frame is asked for frame 1 only, as there is no second picture to
        // prepare.
        ask({copy, IUIPresenter::ALIGN_CENTER, copy->totalFrames() > 1 ? std::vector{1, 2} : std::vector{1}});
    } catch (const std::exception&) {
        // Only time is at stake: the cut scene itself reports what is wrong when it starts.
    }
}

void UIController::prepareMovie(const std::string& library, const std::string& name, std::int32_t alignment,
                                bool flipped) {
    try {
        auto copy =
            std::dynamic_pointer_cast<platform::MovieClip>(_presenter.registry().instanciate(library, name));
        // A movie of four frames or fewer is over too soon to be worth preparing.
        if (!copy || copy->totalFrames() <= MOVIE_LEAD) return;
        if (flipped) copy->scaleX *= -1;
        // Each frame twice, as the stadium paints it: the first judged against the frame before.
        std::vector<int> frames{MOVIE_LEAD};
        // For a movie of 6 frames the list becomes 4, 5, 5, 6, 6: five steps.
        for (int frame = MOVIE_LEAD + 1; frame <= copy->totalFrames(); ++frame)
            frames.insert(frames.end(), {frame, frame});
        ask({copy, alignment, std::move(frames)});
    } catch (const std::exception&) {
        // Only time is at stake: the movie itself shows what it can.
    }
}

void UIController::ask(Ahead ahead) {
    ahead.copy->stop();
    ahead.copy->visible = false;
    _ahead.push_back(std::move(ahead));
    // A copy alone in the queue is shown at once; others wait until stepAhead reaches them.
    if (_ahead.size() == 1) showAhead();
}

void UIController::showAhead() {
    auto& ahead = _ahead.front();
    if (!ahead.copy->parent()) _presenter.addSprite(ahead.copy, ahead.alignment);
    // Needs an unused entry in frames, which stepAhead checks beforehand. A repeated frame skips
    // the jump but still goes to the stage below.
    if (const int frame = ahead.frames[ahead.next++]; ahead.copy->currentFrame() != frame)
        ahead.copy->gotoAndStop(frame);
    if (auto* stage = ahead.copy->stage()) stage->makeShapesAhead(ahead.copy);
}

void UIController::stepAhead() {
    if (_ahead.empty()) return;
    // With frames 1 and 2, ask shows 1, the next update shows 2, and the one after removes the
    // copy and starts the following one in the same step.
    if (_ahead.front().next == _ahead.front().frames.size()) {
        _presenter.removeSprite(*_ahead.front().copy);
        _ahead.pop_front();
    }
    if (!_ahead.empty()) showAhead();
}

void UIController::dropAhead() {
    // Copies still waiting were never added, and removeSprite does nothing for those.
    for (auto& ahead : std::exchange(_ahead, {}))
        _presenter.removeSprite(*ahead.copy);
}

void UIController::update(std::int32_t gameTime, std::int32_t realTime) {
    stepAhead();
    if (!_clip) return;
    // A copy of the pointer, so the controller outlives its update even if a listener takes the
    // cut scene down meanwhile.
    const auto frames = _clip->frameController();
    frames->update(gameTime, realTime);
    if (!frames->lastFrameReached()) return;
    // Stopping comes before the call, so the completion finds the player idle and may start
    // another cut scene.
    auto completion = std::exchange(_completion, nullptr);
    stopCutScene();
    call(completion);
}

void UIController::stopCutScene() {
    if (!_clip) return;
    // The animated controller is destroyed while its clip is still on the overlay and held by
    // _clip.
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
    // Must run before stopCutScene, which clears both _hidden and _sceneController.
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
    // No removal one by one: the presenter's reset takes the copies off with everything else.
    _ahead.clear();
    _presenter.reset();
}

} // namespace brellum::resolution
