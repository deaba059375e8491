/*
 * Carries out the script's actions on characters and the ball. Each execute() first registers with
 * the base action, then looks up what it needs in the scene model by id. Actions with an instant
 * effect end in the same call; the others leave a listener or an updatable behind and call done()
 * when the arrival, the last frame or the end time comes. As done() may release the action, the
 * waiting ones hold a shared pointer to themselves while they still work. DurationFrameController
 * times the effects, and the builders at the end turn the authored options into a new action at
 * every build.
 */
#include "resolution/script/character_actions.h"

#include "resolution/script/errors.h"
#include "resolution/script/script_base.h"
#include "sprites/engine.h"
#include "sprites/events.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace brellum::resolution {

namespace {
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
std::string id(std::int64_t value) {
    return std::to_string(value);
}
} // namespace

void DurationFrameController::setTotalFrames(std::int32_t frames) {
    _frames = frames;
    plan();
}

void DurationFrameController::setLoop(std::int32_t beginFrame, std::int32_t endFrame) {
    _loopBegin = beginFrame;
    _loopEnd = endFrame;
    plan();
}

bool DurationFrameController::looping() const {
    // The section must be non-empty and have at least one frame after it; a section that runs to
    // the very end of the clip is not looped.
    return !_once && _loopEnd > _loopBegin && _loopBegin >= 0 && _frames > _loopEnd;
}

// The frames before the loop section, the section a whole number of times, so that the clip
// lasts at least the duration, then the frames after it; any other clip plays its frames once.
void DurationFrameController::plan() {
    // Without a frame count there is nothing to plan, and the end time stays as it was.
    if (_frames <= 0) return;
    if (!looping()) {
        _end = _start + static_cast<std::int64_t>(_frames) * FRAME_MS;
        return;
    }
    // Worked in frames: a clip of 30 with its section from 10 to 20 has a length of 10 and a tail
    // of 10. For a duration of 45 frames, 25 are wanted, so the section plays 3 times, the loops
    // end at 40 and the clip at 50.
    const std::int32_t length = _loopEnd - _loopBegin, tail = _frames - _loopEnd;
    const double wanted = _duration / double(FRAME_MS) - _loopBegin - tail;
    // At least once: a duration shorter than the clip does not skip its section.
    const auto times = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(wanted / length)));
    _loopsEnd = _loopBegin + times * length;
    _end = _start + (_loopsEnd + tail) * FRAME_MS;
}

void DurationFrameController::update(std::int32_t gameTime, std::int32_t realTime) {
    if (_reached) return;
    const std::int64_t now = _realTime ? realTime : gameTime;
    if (_frames > 0) {
        // Maps elapsed frames to clip frames; a clock that is still before the start counts as
        // frame 0. With the 30-frame clip of plan(), elapsed frame 37 shows 10 + 27 % 10 = 17, and
        // elapsed frame 42 shows 20 + 2 = 22.
        std::int64_t frame = std::max<std::int64_t>(0, (now - _start) / FRAME_MS);
        if (looping() && frame >= _loopBegin)
            frame = frame < _loopsEnd ? _loopBegin + (frame - _loopBegin) % (_loopEnd - _loopBegin)
                                      : _loopEnd + (frame - _loopsEnd);
        // An update that comes late can land past the clip, so the last frame is the limit.
        _frame = static_cast<std::int32_t>(std::min<std::int64_t>(frame, _frames - 1));
        dispatchEvent(platform::Event(FRAME_CHANGED));
    }
    if (now < _end) return;
    // Marked before the event goes out, so an update made from inside a listener cannot announce
    // the end twice.
    _reached = true;
    dispatchEvent(platform::Event(LAST_FRAME_REACHED));
}

// --- Characters -----------------------------------------------------------------------------------

void MoveBrellumerToAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    _character = controller.model().getBrellumer(_id);
    // An arrival inside move() ends the action while this call is still running; the extra
    // reference keeps the object alive until it returns.
    auto keep = shared_from_this();
    // Listening first: an arrival raised inside the move call ends the action at once.
    _arrival = _character->on(DestinationReachedEvent::DESTINATION_REACHED, [this](platform::Event&) {
        // The listener is dropped before done(), so a later move of the same character does not
        // come back to this action.
        _arrival.reset();
        _character = nullptr;
        done();
    });
    move(*_character, controller.updateGameTime(), Point3::fromPoint2(_destination));
}

std::string MoveBrellumerToAction::fields() const {
    return "_id:" + id(_id) + ", _destination:" + _destination.toString();
}

void MoveBrellumerToWithVelocityAction::move(IBrellumer& character, std::int32_t gameTime,
                                             const Point3& destination) {
    // The base class does the listening and the lookup; the subclass chooses only whether speed or
    // time governs the move.
    character.moveTo(gameTime, destination, _velocity);
}

std::string MoveBrellumerToWithVelocityAction::toString() const {
    return "MoveBrellumerToWithVelocityAction{" + fields() + ", _velocity:" + std::to_string(_velocity) + "}";
}

void MoveBrellumerToWithDurationAction::move(IBrellumer& character, std::int32_t gameTime,
                                             const Point3& destination) {
    character.moveToDuration(gameTime, destination, _duration);
}

std::string MoveBrellumerToWithDurationAction::toString() const {
    return "MoveBrellumerToWithDurationAction{" + fields() + ", _duration:" + std::to_string(_duration) + "}";
}

void StopBrellumerAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().getBrellumer(_id)->stop();
    done();
}

void SetDirectionAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().getBrellumer(_id)->setDirection(_direction);
    done();
}

std::string SetDirectionAction::toString() const {
    return "SetDirectionAction{_id:" + id(_id) + ", _direction:" + number(_direction) + "}";
}

void SetAnimationAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    auto character = controller.model().getBrellumer(_id);
    auto repeat = std::make_shared<AnimationRepeat>(_repeat);
    // The static clip is set before the check for a clip, so an action may change the static alone
    // and end here.
    if (_followingStatic) character->setStatic(*_followingStatic);
    if (!_clip) {
        done();
        return;
    }
    auto keep = shared_from_this();
    if (!std::isnan(_direction)) {
        character->setAnimationAndDirection(*_clip, repeat, _direction);
        // Only a finite clip forces the direction, because finish() is what lifts it again and an
        // endless clip never gets there.
        if (repeat->isFinite()) character->setForcedDirection(_direction);
    } else {
        character->setAnimation(*_clip, repeat);
    }
    if (!repeat->isFinite()) {
        done(); // an endless clip relays no frame event
        return;
    }
    _character = character;
    for (const auto& key : _keys) {
        const std::string type = key.id();
        // One listener per key id, even if the key was added twice.
        if (_keyListeners.count(type)) continue;
        _keyListeners[type] = character->on(type, [this, type](platform::Event& event) {
            auto self = shared_from_this();
            // Each key is relayed once: a clip that plays three times passes its labelled frame
            // three times, but the script hears of the first only.
            _keyListeners.erase(type);
            // The cast is unchecked: whatever a character raises under one of these ids must be an
            // AnimationEvent.
            raiseEvent(static_cast<AnimationEvent&>(event).key());
        });
    }
    _doneListener = character->on(AnimationDoneEvent::ANIMATION_DONE, [this](platform::Event& event) {
        // The character reports the end of other clips too; only the end of this action's own clip
        // finishes it.
        if (static_cast<AnimationDoneEvent&>(event).animationKey == *_clip) finish();
    });
}

void SetAnimationAction::finish() {
    // A null character means that the end was already handled.
    if (!_character) return;
    auto keep = shared_from_this();
    // Gives the character back its free direction before the script goes on, so the next action
    // does not inherit the forced one.
    if (!std::isnan(_direction)) _character->setForcedDirection(NO_DIRECTION);
    _doneListener.reset();
    _keyListeners.clear();
    _character = nullptr;
    done();
}

std::string SetAnimationAction::toString() const {
    return "SetAnimationAction{_id:" + id(_id) + ", _animation:" + (_clip ? _clip->value() : "null") +
           ", _repeat:" + number(_repeat) + ", _direction:" + number(_direction) + "}";
}

void SetDefaultRunAnimationAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().getBrellumer(_id)->setDefaultRunAnimation(_clip);
    done();
}

std::string SetDefaultRunAnimationAction::toString() const {
    return "SetDefaultRunAnimationAction{_id:" + id(_id) + ", _animation:" + _clip.value() + "}";
}

void ChangeClassSkinAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().getBrellumer(_id)->setClassSkin(_class);
    done();
}

void PlayFxAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    _character = controller.model().getBrellumer(_id);
    // The start must come from the same clock that the frame controller compares with, hence the
    // negated flag passed to it below.
    const std::int32_t start = _gameTime ? controller.updateGameTime() : controller.updateRealTime();
    if (_glow) _character->setGlow(true);
    auto frames = std::make_shared<DurationFrameController>(start, _duration, !_gameTime);
    auto keep = shared_from_this();
    // The action follows the frame controller, not the bare duration: since the loop section plays
    // a whole number of times, the end may come later than asked.
    _lastFrame = frames->on(IFrameController::LAST_FRAME_REACHED, [this](platform::Event&) {
        _lastFrame.reset();
        if (_character) _character->setGlow(false);
        _character = nullptr;
        done();
    });
    _character->addFx(std::make_shared<const Fx>(Fx{ArtLibSprite{FX_LIBRARY, _name}, _slot, frames}));
}

std::string PlayFxAction::toString() const {
    return "PlayFxAction{_id:" + id(_id) + ", _fxName:\"" + _name + "\", _slot:" + std::to_string(_slot) +
           ", _duration:" + std::to_string(_duration) + "}";
}

void AddColorFXAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    _character = controller.model().getBrellumer(_id);
    const std::int32_t now = _realTime ? controller.updateRealTime() : controller.updateGameTime();
    // Added in 64 bits: a clock of 2,000,000,000 plus a duration of 500,000,000 would not fit in
    // 32.
    _end = static_cast<std::int64_t>(now) + _duration;
    controller.highlight(*_character, _alpha);
    // A negative duration leaves the highlight on with no timer; it then lasts until something
    // else removes it, such as RemoveColorFXAction. A duration of 0 still goes through update()
    // and ends at the first one.
    if (_duration < 0) {
        _character = nullptr;
        done();
        return;
    }
    // The scene's update list takes an IUpdatable, which the base action is not, so the pointer is
    // cast back to the concrete type.
    controller.addUpdatable(std::dynamic_pointer_cast<AddColorFXAction>(shared_from_this()));
}

void AddColorFXAction::update(std::int32_t gameTime, std::int32_t realTime) {
    if ((_realTime ? realTime : gameTime) < _end || !_character) return;
    // Leaving the update list may drop the scene's reference to this action, and done() the
    // script's; both happen while members are still in use.
    auto keep = shared_from_this();
    sceneController()->unhighlight(*_character);
    sceneController()->removeUpdatable(*this);
    _character = nullptr;
    done();
}

std::string AddColorFXAction::toString() const {
    return "AddColorFXAction{_id:" + id(_id) + ", _duration:" + std::to_string(_duration) +
           ", _alpha:" + number(_alpha) + "}";
}

void RemoveColorFXAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.unhighlight(*controller.model().getBrellumer(_id));
    done();
}

void AddOnomatopeiaAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    SceneModel& model = controller.model();
    const Point3 at = model.getBrellumer(_id)->position();
    // The removal callback has to be passed before the onomatopeia it removes exists, so both
    // share a slot that is filled on return. The slot is weak: a strong pointer would let the
    // object own itself through its own callback.
    auto holder = std::make_shared<std::weak_ptr<Onomatopeia>>();
    SceneModel* scene = &model;
    *holder = model.addOnomatopeia(at.x, at.y, _name, controller.updateGameTime(), [scene, holder] {
        if (auto onomatopeia = holder->lock()) scene->removeOnomatopeia(onomatopeia);
    });
    // The script does not wait for the onomatopeia to disappear.
    done();
}

std::string AddOnomatopeiaAction::toString() const {
    return "AddOnomatopeiaAction{_id:" + id(_id) + ", _name:\"" + _name + "\"}";
}

// --- Ball -----------------------------------------------------------------------------------------

namespace {
// The ball leaves the thrower's hands: it stands above the thrower, free.
IBall& releaseBall(SceneModel& model, std::int64_t thrower, double height) {
    IBall& ball = model.ball();
    // Measured from the thrower, not from the ball, so the ball jumps to the thrower wherever it
    // was. A thrower at (2, 3, 0) with a height of 1.5 releases it at (2, 3, 1.5).
    const Point3 from = model.getBrellumer(thrower)->position().add({0, 0, height});
    ball.setHolder(nullptr);
    ball.setPosition(from);
    return ball;
}
} // namespace

void ThrowBallAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    // The wish to start from where the ball lies counts only for a free ball; a held one is
    // released above the thrower all the same.
    IBall& ball = _fromWhereItLies && !controller.model().ball().isHeld()
                      ? controller.model().ball()
                      : releaseBall(controller.model(), _id, _startingHeight);
    auto keep = shared_from_this();
    _arrival = ball.on(DestinationReachedEvent::DESTINATION_REACHED, [this](platform::Event&) {
        _arrival.reset();
        done();
    });
    // Only -1 means no duration; 0 is a real duration and does not fall back to the default
    // velocity.
    if (_duration != -1)
        ball.moveToDuration(controller.updateGameTime(), _destination, _duration, _angle);
    else
        ball.moveTo(controller.updateGameTime(), _destination, Physics::DEFAULT_BALL_VELOCITY, _angle);
}

std::string ThrowBallAction::toString() const {
    return "ThrowBallAction{_id:" + id(_id) + ", _destination:" + _destination.toString() +
           ", _duration:" + std::to_string(_duration) + ", _angle:" + number(_angle) + "}";
}

void PassBallAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    SceneModel& model = controller.model();
    auto receiver = model.getBrellumer(_receiver);
    IBall& ball = releaseBall(model, _thrower, _startingHeight);
    // The target is fixed at the throw: a receiver who walks on does not bend the flight, but
    // still gets the ball on arrival.
    const Point3 target = receiver->position().add({0, 0, _arrivalHeight});
    auto keep = shared_from_this();
    // The listener must not keep the receiver alive; if the receiver has left by the arrival, the
    // ball stays free and the action still ends.
    std::weak_ptr<IBrellumer> weakReceiver = receiver;
    IBall* flying = &ball;
    _arrival =
        ball.on(DestinationReachedEvent::DESTINATION_REACHED, [this, weakReceiver, flying](platform::Event&) {
            _arrival.reset();
            if (auto holder = weakReceiver.lock()) flying->setHolder(holder);
            done();
        });
    ball.moveTo(controller.updateGameTime(), target, _velocity, _angle);
}

std::string PassBallAction::toString() const {
    return "PassBallAction{_thrower:" + id(_thrower) + ", _receiver:" + id(_receiver) +
           ", _velocity:" + std::to_string(_velocity) + "}";
}

void PickupBallAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().ball().setHolder(controller.model().getBrellumer(_id));
    done();
}

void AddBallAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    IBall& ball = controller.model().ball();
    ball.setHolder(nullptr);
    // The ball is placed through a move of duration 0, and the action does not listen for its
    // arrival.
    ball.moveToDuration(controller.updateGameTime(), _position, 0, 0);
    done();
}

// Only the address of the team is kept, so the team must outlive the action. A missing position
// throws here, that is when the builder builds, not later while the script runs.
AddBrellumerAction::AddBrellumerAction(std::int64_t id, std::optional<Point2> position, double direction,
                                       std::shared_ptr<IBrellumerSprite> sprite, const BrellumTeam& team)
    : _id(id)
    , _direction(direction)
    , _sprite(std::move(sprite))
    , _team(&team) {
    if (!position) throw ArgumentError("position cannot be null");
    _position = *position;
}

void AddBrellumerAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    auto character = controller.model().addBrellumer(_id, _sprite, *_team);
    character->setPosition(Point3::fromPoint2(_position));
    character->setDirection(_direction);
    done();
}

std::string AddBrellumerAction::toString() const {
    return "AddBrellumerAction{_id:" + id(_id) + ", _position:" + _position.toString() +
           ", _direction:" + number(_direction) + "}";
}

PlayAllAnimationsAction::PlayAllAnimationsAction(std::shared_ptr<IBrellumerSprite> sprite, std::int64_t id,
                                                 std::optional<Point2> position,
                                                 std::shared_ptr<toolkit::utils::SpriteStats> stats)
    : _sprite(std::move(sprite))
    , _id(id)
    , _stats(std::move(stats)) {
    if (!position) throw ArgumentError("position cannot be null");
    _position = *position;
}

void PlayAllAnimationsAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    // The survey's character belongs to neither club: it stands on the scene's default side.
    _character = controller.model().addBrellumer(_id, _sprite, BrellumTeam::BLUE);
    _character->setPosition(Point3::fromPoint2(_position));
    // The survey waits on the real clock, so a stopped game clock does not hold it back. The
    // sprite's look is read only after this delay, in begin().
    _startAt = static_cast<std::int64_t>(controller.updateRealTime()) + START_DELAY;
    controller.addUpdatable(std::dynamic_pointer_cast<PlayAllAnimationsAction>(shared_from_this()));
}

void PlayAllAnimationsAction::update(std::int32_t, std::int32_t realTime) {
    if (_started || realTime < _startAt) return;
    _started = true;
    // Removal from the update list may release the scene's reference, and begin() still needs the
    // action.
    auto keep = shared_from_this();
    sceneController()->removeUpdatable(*this);
    begin();
}

std::vector<std::string> PlayAllAnimationsAction::surveyedClips(const std::vector<std::string>& definitions) {
    std::vector<std::string> kept;
    for (const auto& name : definitions) {
        if (!name.starts_with("Anim")) continue;
        // The excluded words are searched for anywhere in the name, so variants go too:
        // "AnimStatique_1" and "AnimKoBis_0" are dropped, while "AnimCourse_1" stays.
        if (name.find("AnimMort") != std::string::npos || name.find("AnimKo") != std::string::npos ||
            name.find("AnimStatique") != std::string::npos)
            continue;
        kept.push_back(name);
    }
    return kept;
}

void PlayAllAnimationsAction::begin() {
    auto* provider = _sprite ? _sprite->getAnimationProvider() : nullptr;
    auto shown = provider ? provider->currentAnimation() : nullptr;
    // The bone that selects the animation library comes from the look on show, so without a look
    // no clip could ever start and the action has to be failed rather than left waiting.
    if (!shown || !shown->look()) {
        fail("the surveyed sprite shows no look");
        return;
    }
    const std::uint32_t bone = shown->look()->getBone();
    auto library = sprites::Spindrel::skullLibrary().getResourceById(bone);
    if (!library) {
        fail("no animation library is loaded for bone " + std::to_string(bone));
        return;
    }
    _clips = surveyedClips(library->getDefinitions());
    if (_clips.empty()) {
        done();
        return;
    }
    // The listener is in place before the first clip starts, since the end of one clip is what
    // starts the next.
    _clipEnd = shown->on(sprites::SpindrelEvent::ANIMATION_END, [this](platform::Event&) { clipEnded(); });
    startClip(0);
}

void PlayAllAnimationsAction::clipEnded() {
    // Ends that come after the last clip has been started are ignored.
    if (_counter >= _clips.size()) return;
    // startClip() may call done(), and the members below are used after it.
    auto keep = shared_from_this();
    if (_stats) _stats->setCurrentAnimationName(_clips[_counter]);
    startClip(_counter);
    if (++_counter < _clips.size()) return;
    // The last clip has started: the survey keeps nothing of the scene.
    _clipEnd.reset();
    _character = nullptr;
    _sprite = nullptr;
}

void PlayAllAnimationsAction::startClip(std::size_t position) {
    // The script is released when the last clip starts, not when it is over.
    if (position + 1 >= _clips.size()) done();
    const std::string& name = _clips[position];
    // The part before the first underscore names the clip and the number after it the direction,
    // in steps of 60: "AnimCourse_2" plays "AnimCourse" at 120. Without an underscore the whole
    // name is the clip and the direction is 0; text that is not a number also gives 0.
    const auto cut = name.find('_');
    const std::string clip = name.substr(0, cut);
    auto key = sprites::BrellumerAnimKeys::fromString(clip);
    if (!key) throw IllegalStateError("An AnimationKey for the animation '" + clip + "' was not found");
    const int direction = cut == std::string::npos ? 0 : std::atoi(name.c_str() + cut + 1);
    _character->setAnimationAndDirection(*key, std::make_shared<AnimationRepeat>(1), direction * 60.0);
}

// --- Builders -------------------------------------------------------------------------------------

MoveBrellumerToActionBuilder& MoveBrellumerToActionBuilder::velocity(std::int32_t velocity) {
    // The test is whether a duration was given, not its value: even duration(0) rules out a
    // velocity.
    if (_duration) throw IllegalOperationError("velocity and duration can't both be set");
    _velocity = velocity;
    return *this;
}

MoveBrellumerToActionBuilder& MoveBrellumerToActionBuilder::duration(std::int32_t duration) {
    if (_velocity) throw IllegalOperationError("velocity and duration can't both be set");
    _duration = duration;
    return *this;
}

std::shared_ptr<IAction> MoveBrellumerToActionBuilder::build() {
    // With neither option set, the character moves at the default velocity.
    if (_duration) return std::make_shared<MoveBrellumerToWithDurationAction>(_id, _destination, *_duration);
    return std::make_shared<MoveBrellumerToWithVelocityAction>(_id, _destination,
                                                               _velocity.value_or(Physics::DEFAULT_VELOCITY));
}

PlayAllAnimationsActionBuilder::PlayAllAnimationsActionBuilder(const IBrellumerReference& reference)
    : _id(reference.id()) {}

std::shared_ptr<IAction> PlayAllAnimationsActionBuilder::build() {
    // Only the sprite is checked here; a missing position is refused by the action's constructor.
    if (!_sprite) throw IllegalOperationError("must set the sprite and the brellumer before calling build()");
    return std::make_shared<PlayAllAnimationsAction>(_sprite, _id, _position, _stats);
}

std::shared_ptr<IAction> SetAnimationActionBuilder::build() {
    auto action = std::make_shared<SetAnimationAction>(_id, _clip, _times, _direction);
    action->setFollowingStatic(_static);
    // Keys named with on() become the frame keys that the action relays. As run() builds again, a
    // key named after the first build gets into the new action too.
    for (const auto& key : namedEvents())
        action->addActionKey(AnimationEventKey(key.id()));
    return action;
}

AddBrellumerActionBuilder& AddBrellumerActionBuilder::brellumer(const IBrellumerReference& reference) {
    _id = reference.id();
    return *this;
}

AddBrellumerActionBuilder& AddBrellumerActionBuilder::fromSprite(const std::string& look,
                                                                 std::uint32_t uniqueCharacter) {
    // The sprite is made while the script is being written, not when the action runs, and a
    // rebuilt action shares it with the earlier one.
    _sprite = sprites::BrellumerSprite::createFromLook(look, uniqueCharacter);
    return *this;
}

AddBrellumerActionBuilder& AddBrellumerActionBuilder::fromCustomLook(const std::string& look) {
    _sprite = sprites::BrellumerSprite::createFromCustomLook(look);
    return *this;
}

std::shared_ptr<IAction> AddBrellumerActionBuilder::build() {
    if (!_id)
        throw IllegalOperationError("must set brellumer to a non-null reference before calling build()");
    return std::make_shared<AddBrellumerAction>(*_id, _position, _direction, _sprite, *_team);
}

} // namespace brellum::resolution
