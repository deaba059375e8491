#pragma once
// The 2D overlay over the 3D scene: one cut scene (an illustration or an animated scene) or movie at
// a time, timed on the clock it names, with the scene hidden under an illustration. What draws the
// clips is the presenter; this player only decides what shows and for how long.

#include "resolution/scene/scene_model.h"
#include "resolution/script/contracts.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::resolution {

/// One clip to put on the overlay.
struct OverlayClipRequest {
    enum class Library { ILLUSTRATION_CUTSCENES, ANIMATED_CUTSCENES, MOVIES, PERIODS, VERSUS };
    Library library;
    std::string name;
    std::int32_t alignment = 1;
    bool flipped = false;
    /// The characters' sprite sources, in the cut scene's order, and the ball holder's.
    std::vector<std::shared_ptr<IBrellumerSprite>> characters;
    std::shared_ptr<IBrellumerSprite> ballHolder;
    /// An animated cut scene's characters and the scene controller its slots drive them through.
    std::vector<std::int64_t> characterIds;
    ISceneController* sceneController = nullptr;
    /// A period screen's title and the colours of its two cheerleaders, by colour index.
    std::string title;
    std::vector<std::map<std::uint32_t, toolkit::Color3>> colorGroups;
    /// The versus screen's left and right clubs.
    std::shared_ptr<const ResolutionClubInformation> left, right;
};

/// A clip on the overlay as its player times it: its frames, and the section between its
/// "LoopBegin" and "LoopEnd" frames (numbered from 1) where it has both.
struct OverlayClip {
    OverlayClip(std::int32_t frames, std::int32_t loopBegin = -1, std::int32_t loopEnd = -1)
        : frames(frames)
        , loopBegin(loopBegin)
        , loopEnd(loopEnd) {}
    std::int32_t frames;
    std::int32_t loopBegin, loopEnd;
};

class IUIPresenter {
public:
    static constexpr std::int32_t ALIGN_TOPLEFT = 0, ALIGN_CENTER = 1;
    virtual ~IUIPresenter() = default;
    /// Makes the clip and adds it on top of the overlay; gives its frames, or nothing when its
    /// library holds no such clip (nothing is added then).
    virtual std::optional<OverlayClip> addClip(int handle, const OverlayClipRequest& request) = 0;
    /// Shows the frame of the clip; a handle not on the overlay changes nothing.
    virtual void showFrame(int handle, std::int32_t frame) = 0;
    virtual void removeClip(int handle) = 0;
    /// Takes every clip off the overlay.
    virtual void reset() = 0;
};

class UIController : public IUIController {
public:
    /// Clip frames are 40 ms long.
    static constexpr std::int32_t FRAME_DURATION = 40;
    UIController(IUIPresenter& presenter, SceneModel& model)
        : _presenter(presenter)
        , _model(model) {}
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    IUIPresenter& presenter() override { return _presenter; }
    /// Takes everything off the overlay and shows the scene again; pending completions are dropped.
    void reset() override;
    void playCutScene(std::int32_t startTime, const std::string& name, bool illustration,
                      const std::vector<std::int64_t>& characters, std::optional<std::int64_t> ballHolder,
                      bool flipped, ISceneController& sceneController,
                      std::function<void()> completion) override;
    void playMovie(std::int32_t startTime, const std::string& name, std::int32_t duration,
                   std::int32_t alignment, bool realTime, bool flipped,
                   std::function<void()> completion) override;
    void playPeriod(std::int32_t startTime, const std::string& name, const std::string& title,
                    toolkit::Color3 teamColor, std::function<void()> completion) override;
    void playVersus(std::int32_t startTime, const std::string& name,
                    std::shared_ptr<const ResolutionClubInformation> left,
                    std::shared_ptr<const ResolutionClubInformation> right,
                    std::function<void()> completion) override;
    /// The random source of the cheerleaders' colours: a number in [0, 1).
    void setRandom(std::function<double()> random) { _random = std::move(random); }
    bool playing() const { return _cutScene.has_value() || !_movies.empty(); }

private:
    /// A clip's frames as time goes by: with a duration, its marked section repeats until the whole
    /// lasts at least that long.
    struct Timeline {
        Timeline(const OverlayClip& clip, std::int32_t duration);
        /// The frames the clip plays for, repeats included.
        std::int64_t length;
        /// The clip's frame (from 0) shown at the given frame of the timeline (from 0).
        std::int32_t frameAt(std::int64_t step) const;

    private:
        std::int32_t _frames, _loopBegin = -1, _loopLength = 0, _loopEnd = -1;
        std::int64_t _loopsEnd = -1;
    };
    struct Playing {
        int handle;
        std::int64_t start, end;
        Timeline timeline;
        bool realTime;
        /// The clip stays on the overlay, at its last frame, until the overlay is reset.
        bool keep;
        std::function<void()> completion;
    };
    std::optional<Playing> start(const OverlayClipRequest& request, std::int32_t startTime,
                                 std::int32_t duration, bool realTime, std::function<void()>& completion);
    void stopCutScene();
    void restoreScene();

    IUIPresenter& _presenter;
    SceneModel& _model;
    int _nextHandle = 1;
    std::optional<Playing> _cutScene;
    std::vector<std::int64_t> _hidden;
    std::vector<Playing> _movies;
    std::function<double()> _random;
};

} // namespace brellum::resolution
