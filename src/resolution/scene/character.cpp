/*
 * Holds the state of one scene character and raises a notice when it changes. A movement starts in
 * moveTo() or moveToDuration(), is carried on by update() in game time and finishes in
 * endMovement(). The clip on show is either one that was asked for or the fallback _defaultClip,
 * which is the run clip during a movement and the static clip after it; returnToDefault() decides
 * when the fallback takes over, and the presenter's end-frame calls use up the repeats. Listeners
 * run inside the dispatch and may call back in, so the order of storing and dispatching matters
 * throughout.
 */
#include "resolution/scene/character.h"

#include "resolution/script/errors.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace brellum::resolution {

using toolkit::PropertyChangedEvent;
using K = sprites::BrellumerAnimKeys;

namespace {
// Atomic, so characters made on different threads still get different numbers.
std::atomic<std::uint32_t> nextUid{0};

// Ordered by class number, counted from 1: class 3 reads index 2 and gives "FX_caster_meloste".
// Reordering the names would give classes each other's clips.
constexpr std::array<const char*, 14> CLASS_NAMES{"talven",  "quirran", "meloste", "dorvik",  "bastel",
                                                  "grundar", "tamrive", "brumlok", "skellin", "havrok",
                                                  "verdell", "nyxel",   "pellias", "orvane"};
constexpr std::int32_t QUIRRAN = 2, ORVANE = 14;
} // namespace

std::string FxSprites::classCaster(std::int32_t brellumerClass) {
    if (brellumerClass < 1 || brellumerClass > 14) return {};
    return std::string("FX_caster_") + CLASS_NAMES[brellumerClass - 1];
}

std::string FxSprites::classTarget(std::int32_t brellumerClass) {
    if (brellumerClass < 1 || brellumerClass > 14 || brellumerClass == QUIRRAN || brellumerClass == ORVANE)
        return {};
    return std::string("FX_target_") + CLASS_NAMES[brellumerClass - 1];
}

Brellumer::Brellumer(std::shared_ptr<IBrellumerSprite> sprite, const BrellumTeam& team)
    : _uid(nextUid++)
    , _sprite(std::move(sprite))
    , _team(team)
    , _animation(K::DEFAULT)
    , _defaultClip(K::DEFAULT)
    , _staticClip(K::BRELLUMER_STATIC)
    , _runClip(K::BRELLUMER_RUN) {}

void Brellumer::setPosition(Point3 position) {
    // From outside, a jump: a movement in progress would carry the character off its new place.
    _movement.reset();
    place(position);
}

// The steps of a movement come here and not to setPosition(), which would drop the trajectory they
// are following.
void Brellumer::place(Point3 position) {
    if (position == _position) return;
    _position = position;
    dispatchEvent(PropertyChangedEvent(BrellumerProperties::POSITION));
}

void Brellumer::setDirection(double direction) {
    // NaN equals nothing, itself included, so once stored it would make every later call count as
    // a change.
    if (std::isnan(direction)) throw ArgumentError("value can't be null");
    if (direction == _direction) return;
    _direction = direction;
    dispatchEvent(PropertyChangedEvent(BrellumerProperties::DIRECTION));
}

void Brellumer::setForcedDirection(double direction) {
    if (direction == _forcedDirection) return; // NaN never equals: setting NaN always raises
    _forcedDirection = direction;
    dispatchEvent(PropertyChangedEvent(BrellumerProperties::FORCED_DIRECTION));
}

void Brellumer::setGlow(bool glow) {
    if (glow == _glow) return;
    _glow = glow;
    dispatchEvent(PropertyChangedEvent(BrellumerProperties::GLOW));
}

void Brellumer::setColorFilter(ColorFilter filter) {
    if (filter == _colorFilter) return;
    _colorFilter = std::move(filter);
    dispatchEvent(PropertyChangedEvent(BrellumerProperties::COLOR));
}

void Brellumer::setHasBall(bool hasBall) {
    if (hasBall == _hasBall) return;
    _hasBall = hasBall;
    dispatchEvent(PropertyChangedEvent(BrellumerProperties::HAS_BALL));
}

void Brellumer::show() {
    dispatchEvent(InvalidateViewEvent(InvalidateViewEvent::REDISPLAY_SPRITE));
}

void Brellumer::hide() {
    dispatchEvent(InvalidateViewEvent(InvalidateViewEvent::HIDE_SPRITE));
}

void Brellumer::setClassSkin(std::int32_t brellumerClass) {
    if (_sprite) _sprite->setBrellumerClass(brellumerClass);
}

// Returns whether a new clip was taken and leaves the notice to the caller, which can then join it
// with a turn. The done event goes out first, with the key of the outgoing clip, even if the
// request then changes nothing. The key is copied because a listener may set another clip during
// the dispatch.
bool Brellumer::changeClip(const AnimationKey& key, const std::shared_ptr<AnimationRepeat>& repeat) {
    const AnimationKey current = _animation;
    dispatchEvent(AnimationDoneEvent(current));
    // A repeat with no loops left does not get its clip shown: the clip on show stays.
    if (repeat->done()) {
        dispatchEvent(AnimationDoneEvent(current));
        return false;
    }
    // The same clip with an equal repeat plays on without a restart. _repeat then remains the
    // earlier object, so the one passed in is not the one that gets advanced.
    if (key == _animation && (repeat == _repeat || repeat->equals(_repeat.get()))) return false;
    _animation = key;
    _repeat = repeat;
    return true;
}

void Brellumer::setAnimation(const AnimationKey& key, std::shared_ptr<AnimationRepeat> repeat) {
    if (!repeat) throw ArgumentError("repeat can't be null");
    if (changeClip(key, repeat)) dispatchEvent(PropertyChangedEvent(BrellumerProperties::ANIMATION));
}

void Brellumer::setAnimationAndDirection(const AnimationKey& key, std::shared_ptr<AnimationRepeat> repeat,
                                         double angle) {
    // Both arguments are checked before changeClip(), which already raises events.
    if (!repeat) throw ArgumentError("repeat can't be null");
    if (std::isnan(angle)) throw ArgumentError("direction can't be NaN");
    const bool clip = changeClip(key, repeat);
    const bool turned = angle != _direction;
    // Stored directly, since setDirection() would raise a notice of its own. A new clip together
    // with a new angle thus gives one ANIMATION_AND_DIRECTION notice instead of two.
    _direction = angle;
    if (clip && turned)
        dispatchEvent(PropertyChangedEvent(BrellumerProperties::ANIMATION_AND_DIRECTION));
    else if (clip)
        dispatchEvent(PropertyChangedEvent(BrellumerProperties::ANIMATION));
    else if (turned)
        dispatchEvent(PropertyChangedEvent(BrellumerProperties::DIRECTION));
}

void Brellumer::setStatic(const AnimationKey& key) {
    // Must compare before _staticClip is overwritten. At rest the fallback follows the new key;
    // during a movement it stays the run clip, and endMovement() picks up the new static clip
    // later. The clip on show does not change here.
    if (_defaultClip == _staticClip) _defaultClip = key;
    _staticClip = key;
}

void Brellumer::returnToDefault() {
    if (_repeat && _repeat->done()) dispatchEvent(AnimationDoneEvent(_animation));
    // A clip with loops left is not cut short, even when a movement starts or ends. _repeat is
    // read again after the dispatch above, so a clip set by a listener is kept as well. DEFAULT is
    // matched by identity: another endless repeat is not replaced here.
    if (!_repeat || _repeat->done() || _repeat == AnimationRepeat::DEFAULT)
        setAnimation(_defaultClip, AnimationRepeat::DEFAULT);
}

// Moves the character to where the running trajectory has it at this time, so that a new segment
// starts there and not at the place of the last update().
void Brellumer::bringUpTo(std::int32_t time) {
    if (_movement) place(_movement->getPosition(time));
}

void Brellumer::startMovement(std::unique_ptr<ITrajectory> movement) {
    _movement = std::move(movement);
    // Set before returnToDefault(), which shows whatever the fallback is at that moment.
    _defaultClip = _runClip;
    returnToDefault();
    setDirection(_movement->getDirection(0));
}

void Brellumer::moveTo(std::int32_t time, Point3 destination, std::int32_t velocity) {
    toolkit::logging::LoggerFactory::getStringLogger("movement")
        .info("{} : {} depuis {} -> {}", toString(), time, _position, destination);
    bringUpTo(time);
    if (_position == destination) {
        // Arrived already: whatever was in progress is over (a stale movement would pull the
        // character away again from the next step on).
        endMovement();
        return;
    }
    startMovement(TrajectoryFactory().createSegmentTrajectory(time, _position, destination, velocity));
}

void Brellumer::moveToDuration(std::int32_t time, Point3 destination, std::int32_t duration) {
    bringUpTo(time);
    if (_position == destination) {
        endMovement();
        return;
    }
    if (duration <= 0) {
        // Placed before the movement ends, so that listeners of DestinationReachedEvent find the
        // character at its destination.
        place(destination);
        endMovement();
        return;
    }
    startMovement(
        TrajectoryFactory().createSegmentTrajectoryWithDuration(time, _position, destination, duration));
}

void Brellumer::stop() {
    endMovement();
}

// Also serves stop(), so DestinationReachedEvent goes out short of the destination too, and even
// when nothing was moving. The old movement is dropped before the dispatch: dropping it afterwards
// would destroy one that a listener has just started.
void Brellumer::endMovement() {
    _movement.reset();
    dispatchEvent(DestinationReachedEvent());
    if (_movement) return; // a listener chained the next movement
    _defaultClip = _staticClip;
    returnToDefault();
}

void Brellumer::addFx(std::shared_ptr<const Fx> fx) {
    // Duplicates are not filtered: an effect added twice is held twice, and removeFx() takes out
    // one entry a call.
    _fxs.push_back(fx);
    dispatchEvent(FxChangedEvent::fxAdded(std::move(fx)));
}

void Brellumer::removeFx(const std::shared_ptr<const Fx>& fx) {
    auto it = std::find(_fxs.begin(), _fxs.end(), fx);
    if (it == _fxs.end()) return;
    // Copied because fx may refer to the very element being erased, as it does when removeAllFxs()
    // passes _fxs.front().
    auto keep = *it;
    _fxs.erase(it);
    dispatchEvent(FxChangedEvent::fxRemoved(std::move(keep)));
}

void Brellumer::removeAllFxs() {
    // Reads the front anew each round, so a listener may alter the list meanwhile; an effect it
    // adds is removed as well.
    while (!_fxs.empty())
        removeFx(_fxs.front());
}

void Brellumer::update(std::int32_t gameTime, std::int32_t realTime) {
    if (_movement) {
        setDirection(_movement->getDirection(gameTime));
        place(_movement->getPosition(gameTime));
        if (_movement->isComplete(gameTime)) endMovement();
    }
    std::vector<std::shared_ptr<const Fx>> finished;
    // Walks a copy and removes only afterwards, so that changes to _fxs cannot upset the loop. An
    // effect without a controller stays until it is removed explicitly.
    for (auto fxs = _fxs; const auto& fx : fxs) {
        if (!fx->frameController) continue;
        fx->frameController->update(gameTime, realTime);
        if (fx->frameController->lastFrameReached()) finished.push_back(fx);
    }
    for (const auto& fx : finished)
        removeFx(fx);
}

void Brellumer::onAnimationReachesEndFrame() {
    // Counted first, so that returnToDefault() sees the repeat as done after its last loop.
    if (_repeat) _repeat->advance();
    returnToDefault();
}

void Brellumer::onAnimationEventKey(std::shared_ptr<const AnimationEventKey> key) {
    dispatchEvent(AnimationEvent(std::move(key)));
}

void Brellumer::onAnimationMissing() {
    toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
        .error("{} has no clip {}: it counts as played", toString(), _animation.value());
    // Uses up a finite repeat so that returnToDefault() raises the done event and falls back. An
    // endless repeat is never done and would keep this loop running for ever, hence the test.
    if (_repeat && _repeat->isFinite())
        while (!_repeat->done())
            _repeat->advance();
    returnToDefault();
}

} // namespace brellum::resolution
