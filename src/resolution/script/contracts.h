#pragma once
// The contracts through which the script tree, its actions and the running scene meet.

#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::audio {
class AudioRequest;
class IAudioController;
} // namespace brellum::audio

namespace brellum::resolution {

class SceneModel;
class IBrellumer;
class ISceneController;
class IUIPresenter;
struct ResolutionClubInformation;

/// A key raised by a running action; nodes compare keys by id only. Made from "id|p1,p2".
class ActionEventKey {
public:
    explicit ActionEventKey(const std::string& text);
    virtual ~ActionEventKey() = default;
    ActionEventKey(const ActionEventKey&) = default;
    ActionEventKey& operator=(const ActionEventKey&) = default;

    const std::string& id() const { return _id; }
    const std::vector<std::string>& params() const { return _params; }
    bool operator==(const ActionEventKey& other) const { return _id == other._id; }
    /// "[id]".
    std::string toString() const { return "[" + _id + "]"; }

    /// The end of an action, raised once when it is done.
    static const ActionEventKey END;

private:
    std::string _id;
    std::vector<std::string> _params;
};

/// Stepped once a frame with both clocks, integer milliseconds.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void update(std::int32_t gameTime, std::int32_t realTime) = 0;
};

class IAction {
public:
    using EventCallback = std::function<void(const ActionEventKey&, IAction&)>;
    virtual ~IAction() = default;
    /// Set by the action node just before `execute`; an empty callback detaches the action.
    virtual void setEventCallback(EventCallback callback) = 0;
    virtual void execute(ISceneController& sceneController) = 0;
    virtual std::string toString() const = 0;
};

/// An illustration cut scene as it will start, for the player to make ready while a movie plays
/// before it.
struct CutSceneAhead {
    std::string name;
    std::vector<std::int64_t> characters;
    std::optional<std::int64_t> ballHolder;
    bool flipped = false;
};

/// The overlay's cut-scene player as the actions and the scene controller see it.
class IUIController : public IUpdatable {
public:
    /// What shows the clips on the overlay.
    virtual IUIPresenter& presenter() = 0;
    /// Stops the cut scene, if any, and clears the overlay.
    virtual void reset() = 0;
    /// Starts a cut scene from the real time `startTime`; `completion` comes once, at its end or
    /// when the next one starts, and never after a reset.
    virtual void playCutScene(std::int32_t startTime, const std::string& name, bool illustration,
                              const std::vector<std::int64_t>& characters,
                              std::optional<std::int64_t> ballHolder, bool flipped,
                              ISceneController& sceneController, std::function<void()> completion) = 0;
    /// Makes ready what the first picture of a cut scene still to start will draw; shows nothing.
    virtual void prepareCutScene(const CutSceneAhead&, ISceneController&) {}
    /// Makes ready what the later pictures of a movie that has just started will draw, once what
    /// was asked for before is; shows nothing.
    virtual void prepareMovie(const std::string& /*library*/, const std::string& /*name*/,
                              std::int32_t /*alignment*/, bool /*flipped*/) {}
};

/// The presentation of the scene as the scene controller drives it.
class IScenePresenter {
public:
    virtual ~IScenePresenter() = default;
    virtual toolkit::Point2 sceneViewCenterOffset() const = 0;
    virtual void setSceneViewCenterOffset(toolkit::Point2 offset) = 0;
    virtual void destroy() = 0;
    virtual void reset() = 0;
    virtual void highlightBrellumer(IBrellumer& character, double alpha) = 0;
    virtual void unhighlightBrellumer(IBrellumer& character) = 0;
    virtual void setupDisplay() = 0;
};

/// Where the overlay's art libraries and the scripts' sounds lie, as whoever builds the scene
/// configures them.
struct SceneSettings {
    std::string soundBasePath; // put in front of every sound address of the scripts
    std::string moviesFile;
    std::string animatedCutscenesFile;
    std::string illustrationCutscenesFile;
    std::string pomPomGirlCutscenesFile;
    std::string versusCutsceneFile;
};

/// What a running action sees of the scene. The settings are held by the scene controller that
/// implements this.
class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual const SceneSettings& assetsConfig() const = 0;
    virtual SceneModel& model() = 0;
    virtual IUIController* uiController() = 0;
    virtual audio::IAudioController& audioController() = 0;
    virtual void playSound(const std::string& channelId, const audio::AudioRequest& request) = 0;
    virtual void stopAllSounds(const std::string& channelId, std::uint32_t fade = 0) = 0;
    virtual void setVolume(const std::string& channelId, double volume) = 0;
    /// The clocks as read at the start of the current frame.
    virtual std::int32_t updateGameTime() const = 0;
    virtual std::int32_t updateRealTime() const = 0;
    virtual bool paused() const = 0;
    virtual void setPaused(bool paused) = 0;
    /// A factor of 0 or less stops game time alone; a positive one restarts it at that speed.
    virtual void pauseGame(double factor) = 0;
    virtual void end() = 0;
    virtual void setEndCallback(std::function<void()> callback) = 0;
    /// The script's last stretch has begun (ClosingAction): the screens after it may get ready.
    virtual void closing() = 0;
    virtual void setClosingCallback(std::function<void()> callback) = 0;
    virtual void highlight(IBrellumer& character, double alpha) = 0;
    virtual void unhighlight(IBrellumer& character) = 0;
    virtual double speed() const = 0;
    virtual void setSpeed(double speed) = 0;
    /// Held until removed or until `reset`; one object may stand in the list more than once.
    virtual void addUpdatable(std::shared_ptr<IUpdatable> updatable) = 0;
    /// Removes one occurrence.
    virtual void removeUpdatable(const IUpdatable& updatable) = 0;
    virtual void update() = 0;
    virtual void reset() = 0;
    virtual void moveSceneViewByFromCenter(std::int32_t start, double x, double y, std::int32_t duration,
                                           std::function<void()> done) = 0;
};

} // namespace brellum::resolution
