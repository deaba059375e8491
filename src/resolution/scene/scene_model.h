#pragma once
// The observable state of the resolution scene: characters by id, the ball, the grid, the camera
// controller, the onomatopoeias on display, the scene's visibility and a grey colour effect.

#include "resolution/scene/ball.h"
#include "resolution/scene/camera_controller.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace brellum::resolution {

class IMobileFactory {
public:
    virtual ~IMobileFactory() = default;
    virtual std::shared_ptr<IBrellumer> createBrellumer(std::shared_ptr<IBrellumerSprite> sprite,
                                                        const BrellumTeam& team) = 0;
    virtual std::shared_ptr<IBall> createBall() = 0;
    virtual std::shared_ptr<IGrid> createGrid() = 0;
    virtual std::shared_ptr<Onomatopeia> createOnomatopeia(double x, double y, const std::string& name,
                                                           std::int32_t startTime,
                                                           std::function<void()> doneCallback) = 0;
};

/// Makes the scene's objects. The character and the clip's frame controller come from their own
/// modules, handed in as makers.
class MobileFactory : public IMobileFactory {
public:
    using BrellumerMaker =
        std::function<std::shared_ptr<IBrellumer>(std::shared_ptr<IBrellumerSprite>, const BrellumTeam&)>;
    /// A frame controller that starts at the given game time, follows the game clock and may skip frames.
    using FrameControllerMaker = std::function<std::shared_ptr<IFrameController>(std::int32_t startTime)>;
    MobileFactory(BrellumerMaker brellumerMaker, FrameControllerMaker frameControllerMaker)
        : _brellumerMaker(std::move(brellumerMaker))
        , _frameControllerMaker(std::move(frameControllerMaker)) {}
    std::shared_ptr<IBrellumer> createBrellumer(std::shared_ptr<IBrellumerSprite> sprite,
                                                const BrellumTeam& team) override {
        return _brellumerMaker(std::move(sprite), team);
    }
    std::shared_ptr<IBall> createBall() override;
    std::shared_ptr<IGrid> createGrid() override;
    std::shared_ptr<Onomatopeia> createOnomatopeia(double x, double y, const std::string& name,
                                                   std::int32_t startTime,
                                                   std::function<void()> doneCallback) override;

private:
    BrellumerMaker _brellumerMaker;
    FrameControllerMaker _frameControllerMaker;
};

/// One club as the versus screen shows it. The two illustrations are display objects of the
/// overlay, held opaquely here.
struct ResolutionClubInformation {
    std::string name;
    std::shared_ptr<void> sigilIllustration;
    toolkit::Color3 firstColor, secondColor, patternColor;
    std::string league;
    std::string ranking;
    std::shared_ptr<void> brellumerIllustration;
};

class SceneModel : public platform::EventDispatcher, public IUpdatable {
public:
    static constexpr std::int32_t DEFAULT_GRID_WIDTH = 21;
    static constexpr std::int32_t DEFAULT_GRID_HEIGHT = 32;
    static constexpr bool DEFAULT_GRID_VISIBILITY = false;
    /// The grey of the colour effect, on (red, green, blue, alpha, 1).
    static const platform::ColorMatrixFilter GREY;

    SceneModel(IMobileFactory& factory, BrellumCameraController& camera);

    bool visible() const { return _visible; }
    void setVisible(bool visible);
    IBall& ball() { return *_ball; }
    const std::shared_ptr<IBall>& sharedBall() const { return _ball; }
    IGrid& grid() { return *_grid; }
    const std::shared_ptr<IGrid>& sharedGrid() const { return _grid; }
    BrellumCameraController& camera() { return _camera; }

    std::vector<std::int64_t> brellumers() const;
    std::shared_ptr<IBrellumer> addBrellumer(std::int64_t id, std::shared_ptr<IBrellumerSprite> sprite,
                                             const BrellumTeam& team);
    std::shared_ptr<IBrellumer> removeBrellumer(std::int64_t id);
    /// Throws IllegalStateError for an id that is not on the scene.
    std::shared_ptr<IBrellumer> getBrellumer(std::int64_t id) const;
    std::shared_ptr<Onomatopeia> addOnomatopeia(double x, double y, const std::string& name,
                                                std::int32_t startTime, std::function<void()> doneCallback);
    std::shared_ptr<Onomatopeia> removeOnomatopeia(const std::shared_ptr<Onomatopeia>& onomatopeia);
    const std::vector<std::shared_ptr<Onomatopeia>>& onomatopeias() const { return _onomatopeias; }

    /// Greys every character but this one and those already left in colour, and the ball.
    void addColorFX(const std::shared_ptr<IBrellumer>& brellumer);
    void removeColorFX();
    void removeAllBrellumerFxs();
    /// Ends every movement and flight in progress, so that none outlives its script.
    void stopMovements();
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    void reset();

private:
    IMobileFactory& _factory;
    BrellumCameraController& _camera;
    bool _visible = true;
    std::map<std::int64_t, std::shared_ptr<IBrellumer>> _characters;
    std::vector<std::shared_ptr<IBrellumer>> _coloured;
    std::shared_ptr<IBall> _ball;
    std::shared_ptr<IGrid> _grid;
    std::vector<std::shared_ptr<Onomatopeia>> _onomatopeias;
};

} // namespace brellum::resolution
