#pragma once
// The 2D overlay over the 3D scene. The presenter owns the overlay's layer: it puts clips on it,
// top-left or centred, takes them off and clears it. The cut-scene player plays one cut scene at a
// time on it (a colourised illustration or an animated cut scene), stepped on the real clock and
// taken off at its last frame. Movies and the period and versus screens are played by their script
// actions, which make their clips from the presenter's registry.

#include "platform/display_stage.h"
#include "resolution/scene/clip_registry.h"
#include "resolution/scene/controlled_clip.h"
#include "resolution/script/contracts.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::sprites {
class BrellumerIllustration;
} // namespace brellum::sprites

namespace brellum::resolution {

class CutSceneController;

class IUIPresenter {
public:
    static constexpr std::int32_t ALIGN_TOPLEFT = 0, ALIGN_CENTER = 1;
    virtual ~IUIPresenter() = default;
    /// The art libraries the overlay's clips are made from.
    virtual const IClipRegistry& registry() const = 0;
    virtual void destroy() = 0;
    /// Takes every clip off the overlay; nothing once destroyed.
    virtual void reset() = 0;
    /// Places the clip for the alignment and adds it on top. IllegalOperationError
    /// "Valeur d'alignement inconnue, align = <n>" for another alignment.
    virtual void addSprite(std::shared_ptr<platform::DisplayObject> sprite, std::int32_t align) = 0;
    /// Nothing when the clip is not on the overlay.
    virtual void removeSprite(platform::DisplayObject& sprite) = 0;
};

class UIController : public IUIController {
public:
    UIController(IUIPresenter& presenter, SceneSettings settings)
        : _presenter(presenter)
        , _settings(std::move(settings)) {}
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    IUIPresenter& presenter() override { return _presenter; }
    /// Stops the cut scene without telling its caller, shows what it had hidden of the scene, and
    /// clears the overlay.
    void reset() override;
    /// Throws, with nothing left on the overlay, when the clip cannot be made (IllegalStateError
    /// "Attempt to instantiate ..."), is not of its kind, or names a character not in the scene.
    void playCutScene(std::int32_t startTime, const std::string& name, bool illustration,
                      const std::vector<std::int64_t>& characters, std::optional<std::int64_t> ballHolder,
                      bool flipped, ISceneController& sceneController,
                      std::function<void()> completion) override;
    /// Puts a copy of the illustration's first frame on the overlay, hidden, for the window's next
    /// paint to make its shapes' images from, shows the window its second frame at the next step,
    /// and takes it off at the step after: the images the cut scene's first two pictures would make
    /// in their own frames (some 140 each, its zoom's at the second) are then ready.
    void prepareCutScene(const CutSceneAhead& scene, ISceneController& sceneController) override;
    /// Once what was asked for before is done (the cut scene after the movie), puts a copy of the
    /// movie on the overlay, hidden, and shows the window its frames from MOVIE_LEAD on, one a
    /// step, each after the first twice, as the stadium paints them (a shape whose scale changed at
    /// a step of its zoom, then at its own scale), some 100 ms before those paints: the transition
    /// movie's rays find their images made where they come to rest (some 2,000 by 1,200 pixels
    /// each at 1920 by 1080, 10 to 22 ms each to make in the paint).
    void prepareMovie(const std::string& library, const std::string& name, std::int32_t alignment,
                      bool flipped) override;
    /// The movie's frame its copy shows first: the frames after it come five steps before the
    /// movie's, after the two of the cut scene's copy.
    static constexpr int MOVIE_LEAD = 4;
    bool playing() const { return _clip != nullptr; }

private:
    void stopCutScene();
    void stepAhead();
    void dropAhead();
    /// Colours the illustration's figures from the characters' sprites, and the ball on its holder.
    static void colourFrom(sprites::BrellumerIllustration& illustration, ISceneController& sceneController,
                           const std::vector<std::int64_t>& characters,
                           std::optional<std::int64_t> ballHolder);

    IUIPresenter& _presenter;
    const SceneSettings _settings;
    std::shared_ptr<CutSceneController> _cutScene;
    std::shared_ptr<sprites::BrellumerIllustration> _illustration;
    std::shared_ptr<ControlledClip> _clip;
    std::function<void()> _completion;
    /// What the cut scene's action hid, given back by a reset, which its action never hears of.
    ISceneController* _sceneController = nullptr;
    std::vector<std::int64_t> _hidden;
    /// A cut scene fills the window, and is painted anew at every frame: a large window paints
    /// it at a bounded resolution.
    platform::BoundedResolution _bounded;
    /// A hidden copy of a clip still to be painted, shown to the window at one of `frames` a step.
    struct Ahead {
        std::shared_ptr<platform::MovieClip> copy;
        std::int32_t alignment = IUIPresenter::ALIGN_CENTER;
        std::vector<int> frames;
        std::size_t next = 0;
    };
    void ask(Ahead ahead);
    void showAhead();
    /// The copies in the order asked for: the first on the overlay until the step after its last
    /// frame, the next one then.
    std::deque<Ahead> _ahead;
};

} // namespace brellum::resolution
