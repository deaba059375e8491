#pragma once
// Script actions on the characters and the ball of the scene, each with its builder. An action
// names its character by id and looks it up when it runs.

#include "resolution/scene/character.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/builders.h"
#include "toolkit/utils/geometry.h"
#include "toolkit/utils/stats.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace brellum::resolution {

using toolkit::HexPoint;
using toolkit::Point2;

inline constexpr double NO_DIRECTION = std::numeric_limits<double>::quiet_NaN();

/// The art libraries of the effect and onomatopoeia clips, under the resource root.
inline constexpr const char* FX_LIBRARY = "assets/fx/fx.lib";

/// An effect clip's frames on one clock. A clip with a loop section repeats it as often as it takes
/// to last its duration, then plays the frames after it; any other clip, and any clip given -1,
/// plays once through its frames (`ONCE_DURATION` long while they are unknown).
class DurationFrameController : public IFrameController {
public:
    static constexpr std::int32_t ONCE_DURATION = 1000;
    static constexpr std::int32_t FRAME_MS = 40; // effect clips run at 25 frames a second
    DurationFrameController(std::int32_t startTime, std::int32_t duration, bool realTime)
        : _start(startTime)
        , _end(static_cast<std::int64_t>(startTime) + (duration < 0 ? ONCE_DURATION : duration))
        , _duration(duration)
        , _once(duration < 0)
        , _realTime(realTime) {}
    bool lastFrameReached() const override { return _reached; }
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    std::int32_t currentFrame() const override { return _frame; }
    /// A clip lasts as long as its frames once they are known: only a clip with a loop section
    /// stretches to the duration, so a short duration never cuts a clip off.
    void setTotalFrames(std::int32_t frames) override;
    void setLoop(std::int32_t beginFrame, std::int32_t endFrame) override;

private:
    bool looping() const;
    void plan();

    std::int64_t _start, _end, _loopsEnd = 0;
    std::int32_t _duration;
    bool _once, _realTime;
    bool _reached = false;
    std::int32_t _frames = 0, _frame = -1, _loopBegin = -1, _loopEnd = -1;
};

/// Moves a character on a straight segment to a ground point; ends when it arrives, at once when
/// it already stands there, and when it is stopped.
class MoveBrellumerToAction : public BaseAction {
public:
    void execute(ISceneController& controller) override;

protected:
    MoveBrellumerToAction(std::int64_t id, Point2 destination)
        : _id(id)
        , _destination(destination) {}
    virtual void move(IBrellumer& character, std::int32_t gameTime, const Point3& destination) = 0;
    std::string fields() const;

private:
    std::int64_t _id;
    Point2 _destination;
    std::shared_ptr<IBrellumer> _character;
    platform::Listener _arrival;
};

/// At a velocity in ground units per 40 ms.
class MoveBrellumerToWithVelocityAction : public MoveBrellumerToAction {
public:
    MoveBrellumerToWithVelocityAction(std::int64_t id, Point2 destination, std::int32_t velocity)
        : MoveBrellumerToAction(id, destination)
        , _velocity(velocity) {}
    std::string toString() const override;

protected:
    void move(IBrellumer& character, std::int32_t gameTime, const Point3& destination) override;

private:
    std::int32_t _velocity;
};

/// Over a duration in ms; 0 or less puts the character there at once.
class MoveBrellumerToWithDurationAction : public MoveBrellumerToAction {
public:
    MoveBrellumerToWithDurationAction(std::int64_t id, Point2 destination, std::int32_t duration)
        : MoveBrellumerToAction(id, destination)
        , _duration(duration) {}
    std::string toString() const override;

protected:
    void move(IBrellumer& character, std::int32_t gameTime, const Point3& destination) override;

private:
    std::int32_t _duration;
};

class StopBrellumerAction : public BaseAction {
public:
    explicit StopBrellumerAction(std::int64_t id)
        : _id(id) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override { return "StopBrellumerAction{_id:" + std::to_string(_id) + "}"; }

private:
    std::int64_t _id;
};

class SetDirectionAction : public BaseAction {
public:
    SetDirectionAction(std::int64_t id, double direction)
        : _id(id)
        , _direction(direction) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::int64_t _id;
    double _direction;
};

/// Plays a clip (or, without one, only sets the idle clip) and relays the frame labels named with
/// `addActionKey` while it plays. A finite clip ends when it is done or replaced.
class SetAnimationAction : public BaseAction {
public:
    SetAnimationAction(std::int64_t id, std::optional<AnimationKey> clip, double repeat,
                       double direction = NO_DIRECTION)
        : _id(id)
        , _clip(std::move(clip))
        , _repeat(repeat)
        , _direction(direction) {}
    void setFollowingStatic(std::optional<AnimationKey> clip) { _followingStatic = std::move(clip); }
    void addActionKey(const AnimationEventKey& key) { _keys.push_back(key); }
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    void finish();
    std::int64_t _id;
    std::optional<AnimationKey> _clip, _followingStatic;
    double _repeat;
    double _direction;
    std::vector<AnimationEventKey> _keys;
    std::shared_ptr<IBrellumer> _character;
    std::map<std::string, platform::Listener> _keyListeners;
    platform::Listener _doneListener;
};

class SetDefaultRunAnimationAction : public BaseAction {
public:
    SetDefaultRunAnimationAction(std::int64_t id, AnimationKey clip)
        : _id(id)
        , _clip(std::move(clip)) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::int64_t _id;
    AnimationKey _clip;
};

class ChangeClassSkinAction : public BaseAction {
public:
    ChangeClassSkinAction(std::int64_t id, std::int32_t skinClass)
        : _id(id)
        , _class(skinClass) {}
    void execute(ISceneController& controller) override;

private:
    std::int64_t _id;
    std::int32_t _class;
};

/// Adds an effect clip to a character; ends at its last frame.
class PlayFxAction : public BaseAction {
public:
    PlayFxAction(std::int64_t id, std::string name, std::uint32_t slot, bool glow, std::int32_t duration,
                 bool gameTime)
        : _id(id)
        , _name(std::move(name))
        , _slot(slot)
        , _glow(glow)
        , _duration(duration)
        , _gameTime(gameTime) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::int64_t _id;
    std::string _name;
    std::uint32_t _slot;
    bool _glow;
    std::int32_t _duration;
    bool _gameTime;
    std::shared_ptr<IBrellumer> _character;
    platform::Listener _lastFrame;
};

/// Highlights a character for a duration; a negative one keeps the highlight and ends at once.
class AddColorFXAction : public BaseAction, public IUpdatable {
public:
    AddColorFXAction(std::int64_t id, std::int32_t duration, double alpha, bool realTime)
        : _id(id)
        , _duration(duration)
        , _alpha(alpha)
        , _realTime(realTime) {}
    void execute(ISceneController& controller) override;
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    std::string toString() const override;

private:
    std::int64_t _id;
    std::int32_t _duration;
    double _alpha;
    bool _realTime;
    std::int64_t _end = 0;
    std::shared_ptr<IBrellumer> _character;
};

class RemoveColorFXAction : public BaseAction {
public:
    explicit RemoveColorFXAction(std::int64_t id)
        : _id(id) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override { return "RemoveColorFXAction{_id:" + std::to_string(_id) + "}"; }

private:
    std::int64_t _id;
};

class AddOnomatopeiaAction : public BaseAction {
public:
    AddOnomatopeiaAction(std::int64_t id, std::string name)
        : _id(id)
        , _name(std::move(name)) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::int64_t _id;
    std::string _name;
};

/// Throws the ball from a character to a point; ends when the ball lies there.
class ThrowBallAction : public BaseAction {
public:
    /// A free ball thrown `fromWhereItLies` leaves from its own place, not the character's hands.
    ThrowBallAction(std::int64_t id, Point3 destination, std::int32_t duration, double angle,
                    double startingHeight, bool fromWhereItLies = false)
        : _id(id)
        , _destination(destination)
        , _duration(duration)
        , _angle(angle)
        , _startingHeight(startingHeight)
        , _fromWhereItLies(fromWhereItLies) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::int64_t _id;
    Point3 _destination;
    std::int32_t _duration;
    double _angle, _startingHeight;
    bool _fromWhereItLies;
    platform::Listener _arrival;
};

/// Throws the ball to where the receiver stands; the receiver holds it on arrival.
class PassBallAction : public BaseAction {
public:
    PassBallAction(std::int64_t thrower, std::int64_t receiver, std::int32_t velocity, double angle,
                   double arrivalHeight, double startingHeight)
        : _thrower(thrower)
        , _receiver(receiver)
        , _velocity(velocity)
        , _angle(angle)
        , _arrivalHeight(arrivalHeight)
        , _startingHeight(startingHeight) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::int64_t _thrower, _receiver;
    std::int32_t _velocity;
    double _angle, _arrivalHeight, _startingHeight;
    platform::Listener _arrival;
};

class PickupBallAction : public BaseAction {
public:
    explicit PickupBallAction(std::int64_t id)
        : _id(id) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override { return "PickupBallAction{_id:" + std::to_string(_id) + "}"; }

private:
    std::int64_t _id;
};

/// Lays the ball free at a point.
class AddBallAction : public BaseAction {
public:
    explicit AddBallAction(Point3 position)
        : _position(position) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override { return "AddBallAction{_position:" + _position.toString() + "}"; }

private:
    Point3 _position;
};

/// Puts a new character on the scene, standing on a ground point and facing a direction.
class AddBrellumerAction : public BaseAction {
public:
    /// Throws ArgumentError "position cannot be null" without a position.
    AddBrellumerAction(std::int64_t id, std::optional<Point2> position, double direction,
                       std::shared_ptr<IBrellumerSprite> sprite, const BrellumTeam& team);
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::int64_t _id;
    Point2 _position;
    double _direction;
    std::shared_ptr<IBrellumerSprite> _sprite;
    const BrellumTeam* _team;
};

/// Checks a sprite's clips: puts a character with the sprite on a ground point and, after a second
/// of real time, plays each clip of its bone library one after the other (the idle, death and
/// knock-out clips aside), naming each clip that ends to the statistics when there are any. Ends
/// when the last clip starts.
class PlayAllAnimationsAction : public BaseAction, public IUpdatable {
public:
    static constexpr std::int32_t START_DELAY = 1000;
    /// Throws ArgumentError "position cannot be null" without a position.
    PlayAllAnimationsAction(std::shared_ptr<IBrellumerSprite> sprite, std::int64_t id,
                            std::optional<Point2> position,
                            std::shared_ptr<toolkit::utils::SpriteStats> stats);
    void execute(ISceneController& controller) override;
    /// The one-shot start timer, on the real clock.
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    /// The kept clip names of a bone library, in its order.
    static std::vector<std::string> surveyedClips(const std::vector<std::string>& definitions);

private:
    void begin();
    void clipEnded();
    void startClip(std::size_t position);

    std::shared_ptr<IBrellumerSprite> _sprite;
    std::int64_t _id;
    Point2 _position;
    std::shared_ptr<toolkit::utils::SpriteStats> _stats;
    std::int64_t _startAt = 0;
    bool _started = false;
    std::shared_ptr<IBrellumer> _character;
    std::vector<std::string> _clips;
    std::size_t _counter = 0;
    platform::Listener _clipEnd;
};

// --- Builders -------------------------------------------------------------------------------------

class MoveBrellumerToActionBuilder : public BaseActionBuilder {
public:
    MoveBrellumerToActionBuilder(std::int64_t id, Point2 destination)
        : _id(id)
        , _destination(destination) {}
    MoveBrellumerToActionBuilder& velocity(std::int32_t velocity);
    MoveBrellumerToActionBuilder& duration(std::int32_t duration);
    std::shared_ptr<IAction> build() override;

private:
    std::int64_t _id;
    Point2 _destination;
    std::optional<std::int32_t> _velocity, _duration;
};

class IBrellumerReference;

/// Builds the action that adds a character; its reference must be set before it is built.
class AddBrellumerActionBuilder : public BaseActionBuilder {
public:
    AddBrellumerActionBuilder& brellumer(const IBrellumerReference& reference);
    AddBrellumerActionBuilder& ofTeam(const BrellumTeam& team) {
        _team = &team;
        return *this;
    }
    AddBrellumerActionBuilder& atHexa(std::int32_t x, std::int32_t y) { return atPoint(HexPoint{x, y}); }
    AddBrellumerActionBuilder& atPoint(HexPoint cell) {
        _position = toolkit::hexaToOrtho(cell);
        return *this;
    }
    AddBrellumerActionBuilder& facing(double degrees) {
        _direction = degrees;
        return *this;
    }
    /// The sprite is made here, once; every action built gets this same sprite.
    AddBrellumerActionBuilder& fromSprite(const std::string& look, std::uint32_t uniqueCharacter = 0);
    AddBrellumerActionBuilder& fromCustomLook(const std::string& look);
    /// Throws IllegalOperationError without a reference.
    std::shared_ptr<IAction> build() override;

private:
    std::optional<std::int64_t> _id;
    const BrellumTeam* _team = &BrellumTeam::BLUE;
    Point2 _position{0, 0};
    double _direction = 0;
    std::shared_ptr<IBrellumerSprite> _sprite;
};

/// Builds any action whose options are all given up front.
template <class A, class... Args> class FixedActionBuilder : public BaseActionBuilder {
public:
    explicit FixedActionBuilder(Args... args)
        : _args(std::move(args)...) {}
    std::shared_ptr<IAction> build() override {
        return std::apply([](const auto&... a) { return std::make_shared<A>(a...); }, _args);
    }

private:
    std::tuple<Args...> _args;
};

using StopBrellumerActionBuilder = FixedActionBuilder<StopBrellumerAction, std::int64_t>;
using SetDirectionActionBuilder = FixedActionBuilder<SetDirectionAction, std::int64_t, double>;
using SetDefaultRunAnimationActionBuilder =
    FixedActionBuilder<SetDefaultRunAnimationAction, std::int64_t, AnimationKey>;
using ChangeClassSkinBuilder = FixedActionBuilder<ChangeClassSkinAction, std::int64_t, std::int32_t>;
using RemoveColorFXActionBuilder = FixedActionBuilder<RemoveColorFXAction, std::int64_t>;
using AddOnomatopeiaActionBuilder = FixedActionBuilder<AddOnomatopeiaAction, std::int64_t, std::string>;
using PickupBallActionBuilder = FixedActionBuilder<PickupBallAction, std::int64_t>;
using AddBallActionBuilder = FixedActionBuilder<AddBallAction, Point3>;

class PlayAllAnimationsActionBuilder : public BaseActionBuilder {
public:
    explicit PlayAllAnimationsActionBuilder(const IBrellumerReference& reference);
    PlayAllAnimationsActionBuilder& fromSprite(std::shared_ptr<IBrellumerSprite> sprite) {
        _sprite = std::move(sprite);
        return *this;
    }
    PlayAllAnimationsActionBuilder& atHexa(HexPoint cell) {
        _position = toolkit::hexaToOrtho(cell);
        return *this;
    }
    PlayAllAnimationsActionBuilder& stats(std::shared_ptr<toolkit::utils::SpriteStats> stats) {
        _stats = std::move(stats);
        return *this;
    }
    /// Throws IllegalOperationError without a sprite.
    std::shared_ptr<IAction> build() override;

private:
    std::int64_t _id;
    std::shared_ptr<IBrellumerSprite> _sprite;
    std::optional<Point2> _position;
    std::shared_ptr<toolkit::utils::SpriteStats> _stats;
};

class SetAnimationActionBuilder : public BaseActionBuilder {
public:
    SetAnimationActionBuilder(std::int64_t id, std::optional<AnimationKey> clip)
        : _id(id)
        , _clip(std::move(clip)) {}
    SetAnimationActionBuilder& times(std::int32_t count) {
        _times = count;
        return *this;
    }
    SetAnimationActionBuilder& facing(double direction) {
        _direction = direction;
        return *this;
    }
    SetAnimationActionBuilder& toStatic(AnimationKey clip) {
        _static = std::move(clip);
        return *this;
    }
    std::shared_ptr<IAction> build() override;

private:
    std::int64_t _id;
    std::optional<AnimationKey> _clip, _static;
    std::int32_t _times = 1;
    double _direction = NO_DIRECTION;
};

class PlayFXActionBuilder : public BaseActionBuilder {
public:
    PlayFXActionBuilder(std::int64_t id, std::string name, std::uint32_t slot, bool glow)
        : _id(id)
        , _name(std::move(name))
        , _slot(slot)
        , _glow(glow) {}
    IActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        return *this;
    }
    PlayFXActionBuilder& realTime() {
        _gameTime = false;
        return *this;
    }
    std::shared_ptr<IAction> build() override {
        return std::make_shared<PlayFxAction>(_id, _name, _slot, _glow, _duration, _gameTime);
    }

private:
    std::int64_t _id;
    std::string _name;
    std::uint32_t _slot;
    bool _glow;
    std::int32_t _duration = 100;
    bool _gameTime = true;
};

class AddColorFXActionBuilder : public BaseActionBuilder {
public:
    explicit AddColorFXActionBuilder(std::int64_t id)
        : _id(id) {}
    AddColorFXActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        return *this;
    }
    AddColorFXActionBuilder& alpha(double alpha) {
        _alpha = alpha;
        return *this;
    }
    AddColorFXActionBuilder& realTime() {
        _realTime = true;
        return *this;
    }
    std::shared_ptr<IAction> build() override {
        return std::make_shared<AddColorFXAction>(_id, _duration, _alpha, _realTime);
    }

private:
    std::int64_t _id;
    std::int32_t _duration = 100;
    double _alpha = 0.7;
    bool _realTime = false;
};

class ThrowBallActionBuilder : public BaseActionBuilder {
public:
    ThrowBallActionBuilder(std::int64_t id, Point3 destination)
        : _id(id)
        , _destination(destination) {}
    ThrowBallActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        return *this;
    }
    ThrowBallActionBuilder& atAngle(double degrees) {
        _angle = toolkit::clamp(degrees, 0, 89);
        return *this;
    }
    ThrowBallActionBuilder& arrivalHeight(double height) {
        _destination.z = height;
        return *this;
    }
    ThrowBallActionBuilder& startingHeight(double height) {
        _startingHeight = height;
        return *this;
    }
    /// A ball that the character does not hold leaves from where it lies (a fumbled pick-up).
    ThrowBallActionBuilder& fromWhereItLies() {
        _fromWhereItLies = true;
        return *this;
    }
    std::shared_ptr<IAction> build() override {
        return std::make_shared<ThrowBallAction>(_id, _destination, _duration, _angle, _startingHeight,
                                                 _fromWhereItLies);
    }

private:
    std::int64_t _id;
    Point3 _destination;
    std::int32_t _duration = -1;
    double _angle = Physics::DEFAULT_BALL_TRAJECTORY_ANGLE;
    double _startingHeight = Physics::DEFAULT_BALL_HEIGHT;
    bool _fromWhereItLies = false;
};

class PassBallActionBuilder : public BaseActionBuilder {
public:
    PassBallActionBuilder(std::int64_t thrower, std::int64_t receiver)
        : _thrower(thrower)
        , _receiver(receiver) {}
    PassBallActionBuilder& velocity(std::int32_t v) {
        _velocity = v;
        return *this;
    }
    PassBallActionBuilder& atAngle(double degrees) {
        _angle = toolkit::clamp(degrees, 0, 89);
        return *this;
    }
    PassBallActionBuilder& arrivalHeight(double h) {
        _arrivalHeight = h;
        return *this;
    }
    PassBallActionBuilder& startingHeight(double h) {
        _startingHeight = h;
        return *this;
    }
    std::shared_ptr<IAction> build() override {
        return std::make_shared<PassBallAction>(_thrower, _receiver, _velocity, _angle, _arrivalHeight,
                                                _startingHeight);
    }

private:
    std::int64_t _thrower, _receiver;
    std::int32_t _velocity = Physics::DEFAULT_BALL_VELOCITY;
    double _angle = Physics::DEFAULT_BALL_TRAJECTORY_ANGLE;
    double _arrivalHeight = Physics::DEFAULT_BALL_HEIGHT, _startingHeight = Physics::DEFAULT_BALL_HEIGHT;
};

} // namespace brellum::resolution
