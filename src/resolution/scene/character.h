/*
 * Keeps one character's state in private fields, hands it out through inline getters and takes
 * changes through overrides of the scene's character interface. Whether it moves is no flag of its
 * own: moving() asks if _movement holds a trajectory. Time enters through update(), which gets
 * both clocks, while the end of a clip, its event keys and a missing animation enter through the
 * onAnimation callbacks.
 */
#pragma once
// The scene character: moves on straight ground segments on the game clock, falls back by itself
// on its idle or run clip, plays scripted clips with a loop count, carries effect clips, a glow and
// the ball, and announces each change.

#include "resolution/scene/brellumer.h"

#include <cmath>
#include <limits>
#include <vector>

namespace brellum::resolution {

class Brellumer : public IBrellumer {
public:
    Brellumer(std::shared_ptr<IBrellumerSprite> sprite, const BrellumTeam& team);

    Point3 position() const override { return _position; }
    void setPosition(Point3 position) override;
    double direction() const override { return _direction; }
    /// NaN is refused: "value can't be null".
    void setDirection(double direction) override;
    std::shared_ptr<IBrellumerSprite> sprite() const override { return _sprite; }
    const BrellumTeam& team() const override { return _team; }
    const AnimationKey& animation() const override { return _animation; }
    std::shared_ptr<AnimationRepeat> repeat() const override { return _repeat; }
    double forcedDirection() const override { return _forcedDirection; }
    void setForcedDirection(double direction) override;
    bool glow() const override { return _glow; }
    void setGlow(bool glow) override;
    ColorFilter colorFilter() const override { return _colorFilter; }
    void setColorFilter(ColorFilter filter) override;
    bool hasBall() const override { return _hasBall; }
    void setHasBall(bool hasBall) override;
    // Only stores the key: the clip now playing stays as it is, and this call announces nothing.
    void setDefaultRunAnimation(const AnimationKey& key) override { _runClip = key; }
    void show() override;
    void hide() override;
    void setClassSkin(std::int32_t brellumerClass) override;
    void setAnimation(const AnimationKey& key, std::shared_ptr<AnimationRepeat> repeat) override;
    void setAnimationAndDirection(const AnimationKey& key, std::shared_ptr<AnimationRepeat> repeat,
                                  double angle) override;
    void setStatic(const AnimationKey& key) override;
    void moveTo(std::int32_t time, Point3 destination, std::int32_t velocity) override;
    void moveToDuration(std::int32_t time, Point3 destination, std::int32_t duration) override;
    void stop() override;
    bool moving() const override { return _movement != nullptr; }
    void addFx(std::shared_ptr<const Fx> fx) override;
    void removeFx(const std::shared_ptr<const Fx>& fx) override;
    void removeAllFxs() override;
    // Hands out the live list, not a copy: an effect added or removed during a loop over it can
    // invalidate the loop's iterators.
    const std::vector<std::shared_ptr<const Fx>>& fxs() const { return _fxs; }
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    void onAnimationReachesEndFrame() override;
    void onAnimationEventKey(std::shared_ptr<const AnimationEventKey> key) override;
    void onAnimationMissing() override;
    // With a _uid of 7 this gives [Brellumer #7].
    std::string toString() const override { return "[Brellumer #" + std::to_string(_uid) + "]"; }

private:
    /// Moves the character without touching its movement.
    void place(Point3 position);
    bool changeClip(const AnimationKey& key, const std::shared_ptr<AnimationRepeat>& repeat);
    void returnToDefault();
    void endMovement();
    void startMovement(std::unique_ptr<ITrajectory> movement);
    void bringUpTo(std::int32_t time);

    std::uint32_t _uid;
    std::shared_ptr<IBrellumerSprite> _sprite;
    // Held by reference, so the team has to outlive the character.
    const BrellumTeam& _team;
    Point3 _position{0, 0, 0};
    double _direction = 0;
    // Starts as NaN, which is unequal even to itself: test it with std::isnan, since comparing
    // with == cannot find it.
    double _forcedDirection = std::numeric_limits<double>::quiet_NaN();
    AnimationKey _animation;
    // Shared with whoever gets it from repeat(), so a change made through one pointer shows
    // through the other. Null until one is set.
    std::shared_ptr<AnimationRepeat> _repeat;
    AnimationKey _defaultClip, _staticClip, _runClip;
    // Sole owner of the trajectory. A null pointer is what makes moving() false, so a finished
    // trajectory must not be left here.
    std::unique_ptr<ITrajectory> _movement;
    std::vector<std::shared_ptr<const Fx>> _fxs;
    bool _glow = false;
    ColorFilter _colorFilter;
    bool _hasBall = false;
};

} // namespace brellum::resolution
