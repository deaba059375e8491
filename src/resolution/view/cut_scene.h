#pragma once
// Animated cut scenes: the root of such a clip is a `CutSceneController`, its character slots are
// `SpriteController` clips. A slot borrows the animated clip of a scene character and drives that
// character through script actions that the cut scene's own timeline calls.
//
// The timeline calls them with "call:" frame actions, the operation's name and its arguments
// separated by spaces: "registerSpriteControllers slotA slotB" (instance names of the slots, in
// the order of the characters), "slow 0.25"; on a slot "playAnimation AnimTacleOk 90 1",
// "setDirection 45", "playFx FX_ko 4 false 600 true", "pickupBall", "throwBallAt 120 -40 500 10".

#include "platform/display.h"
#include "resolution/script/contracts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::resolution {

class SpriteController : public platform::MovieClip {
public:
    std::optional<std::int64_t> brellumerId() const { return _id; }

    void playAnimation(const std::string& clip, double direction, double repeat = 1);
    void setDirection(double direction);
    void playFx(const std::string& name, std::uint32_t slot, bool glow = false, std::int32_t duration = -1,
                bool gameTime = true);
    void pickupBall();
    /// Towards (x, y) at the carried ball's height, from that height; -1 throws at the ball's velocity.
    void throwBallAt(std::int32_t x, std::int32_t y, std::int32_t duration = -1, double angle = 10);

    /// Shows the character's current animated clip in this slot. Throws IllegalOperationError when
    /// the character has none.
    void setupBrellumer(std::int64_t id, ISceneController& sceneController);
    /// Gives the borrowed clip back to where it was shown and drops the character.
    void destroy();

    void frameHook(std::string_view call) override;
    std::string className() const override { return "SpriteController"; }

private:
    void run(std::shared_ptr<IAction> action);
    std::optional<std::int64_t> _id;
    ISceneController* _sceneController = nullptr;
    std::shared_ptr<platform::DisplayObject> _borrowed;
    std::weak_ptr<platform::DisplayObject> _lender;
    double _lentX = 0, _lentY = 0, _lentScaleX = 1, _lentScaleY = 1;
    /// Actions still running: they outlive the call that started them.
    std::vector<std::shared_ptr<IAction>> _actions;
};

class CutSceneController : public platform::MovieClip {
public:
    const std::vector<std::shared_ptr<SpriteController>>& spriteControllers() const { return _slots; }
    /// By the player, as the cut scene is made.
    void registerBrellumers(std::vector<std::int64_t> ids, ISceneController& sceneController);
    /// By the timeline: the slots, in the order of the characters. Throws IllegalOperationError
    /// when there are fewer characters than slots, or one has no animated clip.
    void registerSpriteControllers(const std::vector<std::shared_ptr<SpriteController>>& controllers);
    /// Slow motion of the scene, from the timeline.
    void slow(double speed);
    /// By the player when the cut scene stops: every slot gives its character back.
    void destroy();

    void frameHook(std::string_view call) override;
    std::string className() const override { return "CutSceneController"; }

private:
    void setupSlots();
    std::vector<std::shared_ptr<SpriteController>> _slots;
    std::vector<std::int64_t> _ids;
    ISceneController* _sceneController = nullptr;
};

/// Registers the two art classes, so that animated cut scenes can be made from their library.
void registerCutSceneClasses();

} // namespace brellum::resolution
