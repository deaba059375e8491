#include "resolution/scene/brellumer.h"

#include "resolution/script/errors.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

#include <algorithm>
#include <cmath>

namespace brellum::resolution {

using toolkit::PropertyChangedEvent;

const std::vector<unsigned> FxSlots::SLOTS{LEGS_FRONT, LEGS_BACK, LEFT_HAND, RIGHT_HAND, FACE, CUSTOM};

EquipementData EquipementData::CARRIED_BRELLBALL{
    ArtLibSprite::BRELLBALL.artLibFile, "brellballe", {0, 1, 2, 3, 4, 5, 6, 7}};

namespace {
std::shared_ptr<platform::DisplayObject> make(const IClipRegistry& registry, const std::string& file,
                                              const std::string& exportName, const std::string& text) {
    auto clip = registry.instanciate(file, exportName);
    if (!clip) throw std::runtime_error("On a pas réussi à instancier le clip " + text);
    return clip;
}

std::uint32_t nextUid() {
    static std::uint32_t uid = 0;
    return uid++;
}
} // namespace

std::shared_ptr<platform::DisplayObject> ArtLibSprite::createSprite(const IClipRegistry& registry) const {
    return make(registry, artLibFile, exportName, toString());
}

void EquipementData::init(const IClipRegistry& registry) {
    _clips.clear();
    for (auto direction : _directions) {
        if (!registry.isLoaded(_file)) throw IllegalStateError(_file + " was not properly loaded");
        const auto name = _base + "_" + std::to_string(direction);
        _clips[direction] = make(registry, _file, name, name);
    }
}

std::shared_ptr<platform::DisplayObject> EquipementData::getSprite(unsigned direction) {
    auto it = _clips.find(direction);
    return it == _clips.end() ? nullptr : it->second;
}

Brellumer::Brellumer(std::shared_ptr<IBrellumerSprite> sprite, const BrellumTeam& team)
    : _uid(nextUid())
    , _sprite(std::move(sprite))
    , _team(team) {}

void Brellumer::place(Point3 position) {
    if (position == _position) return;
    _position = position;
    dispatchEvent(PropertyChangedEvent(BrellumerProperties::POSITION));
}

void Brellumer::setPosition(Point3 position) {
    // Left running, a movement would carry the character away from where it was put.
    _movement.reset();
    place(position);
}

void Brellumer::turn(double direction) {
    if (direction == _direction) return;
    _direction = direction;
    dispatchEvent(PropertyChangedEvent(BrellumerProperties::DIRECTION));
}

void Brellumer::setDirection(double direction) {
    if (std::isnan(direction)) throw ArgumentError("value can't be null");
    turn(direction);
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

void Brellumer::setClassSkin(int brellumerClass) {
    if (_sprite) _sprite->setBrellumerClass(brellumerClass);
}

bool Brellumer::setClip(const AnimationKey& key, const RepeatPtr& repeat) {
    // A clip replaced counts as done: the actions waiting for it end.
    dispatchEvent(AnimationDoneEvent(_animation.value()));
    if (repeat->done()) {
        dispatchEvent(AnimationDoneEvent(_animation.value()));
        return false;
    }
    if (key == _animation && (repeat == _repeat || repeat->equals(_repeat.get()))) return false;
    _animation = key;
    _repeat = repeat;
    return true;
}

void Brellumer::setAnimation(const std::optional<AnimationKey>& key, const RepeatPtr& repeat) {
    if (!key) throw ArgumentError("animation can't be null");
    if (!repeat) throw ArgumentError("repeat can't be null");
    if (setClip(*key, repeat)) dispatchEvent(PropertyChangedEvent(BrellumerProperties::ANIMATION));
}

void Brellumer::setAnimationAndDirection(const std::optional<AnimationKey>& key, const RepeatPtr& repeat,
                                         double angle) {
    if (!key) throw ArgumentError("animation can't be null");
    if (!repeat) throw ArgumentError("repeat can't be null");
    if (std::isnan(angle)) throw ArgumentError("direction can't be NaN");
    const bool clip = setClip(*key, repeat);
    const bool turned = angle != _direction;
    _direction = angle;
    if (clip && turned)
        dispatchEvent(PropertyChangedEvent(BrellumerProperties::ANIMATION_AND_DIRECTION));
    else if (clip)
        dispatchEvent(PropertyChangedEvent(BrellumerProperties::ANIMATION));
    else if (turned)
        dispatchEvent(PropertyChangedEvent(BrellumerProperties::DIRECTION));
}

void Brellumer::setStatic(const AnimationKey& key) {
    if (_defaultClip == _staticClip) _defaultClip = key;
    _staticClip = key;
}

void Brellumer::returnToDefault() {
    const bool done = _repeat && _repeat->done();
    if (done) dispatchEvent(AnimationDoneEvent(_animation.value()));
    if (!_repeat || done || _repeat == AnimationRepeat::DEFAULT)
        setAnimation(_defaultClip, AnimationRepeat::DEFAULT);
}

void Brellumer::start(std::unique_ptr<ITrajectory> movement) {
    const double heading = movement->getDirection(0);
    _movement = std::move(movement);
    _defaultClip = _runClip;
    returnToDefault();
    turn(heading);
}

void Brellumer::moveTo(std::int32_t time, Point3 destination, std::int32_t velocity) {
    toolkit::logging::LoggerFactory::getStringLogger("movement")
        .info("{} : {} depuis {} -> {}", toString(), time, _position, destination);
    if (_movement) place(_movement->getPosition(time));
    if (_position == destination) {
        _movement.reset();
        arrive();
        return;
    }
    start(TrajectoryFactory().createSegmentTrajectory(time, _position, destination, velocity));
}

void Brellumer::moveToDuration(std::int32_t time, Point3 destination, std::int32_t duration) {
    if (_movement) place(_movement->getPosition(time));
    if (_position == destination || duration <= 0) {
        // A jump ends the movement in progress; a movement begun from the arrival is kept.
        _movement.reset();
        place(destination);
        arrive();
        return;
    }
    start(std::make_unique<SegmentTrajectory>(_position, destination, time, time + duration));
}

void Brellumer::endMovement() {
    _movement.reset();
    arrive();
    if (_movement) return; // a listener chained the next movement: no flicker of the idle clip
    _defaultClip = _staticClip;
    returnToDefault();
}

void Brellumer::stop() {
    endMovement();
}

void Brellumer::addFx(FxPtr fx) {
    _fxs.push_back(fx);
    dispatchEvent(FxChangedEvent::fxAdded(std::move(fx)));
}

void Brellumer::removeFx(const FxPtr& fx) {
    auto keep = fx;
    if (auto it = std::find(_fxs.begin(), _fxs.end(), fx); it != _fxs.end()) _fxs.erase(it);
    dispatchEvent(FxChangedEvent::fxRemoved(std::move(keep)));
}

void Brellumer::removeAllFxs() {
    while (!_fxs.empty())
        removeFx(_fxs.front());
}

void Brellumer::onAnimationReachesEndFrame() {
    if (_repeat) _repeat->advance();
    returnToDefault();
}

void Brellumer::onAnimationEventKey(const AnimationEventKey& key) {
    dispatchEvent(AnimationEvent(std::make_shared<AnimationEventKey>(key)));
}

void Brellumer::update(std::int32_t gameTime, std::int32_t realTime) {
    if (_movement) turn(_movement->getDirection(gameTime));
    if (_movement) place(_movement->getPosition(gameTime));
    if (_movement && _movement->isComplete(gameTime)) endMovement();
    std::vector<FxPtr> ended;
    for (auto fxs = _fxs; const auto& fx : fxs) {
        if (!fx->frameController) continue;
        fx->frameController->update(gameTime, realTime);
        if (fx->frameController->lastFrameReached()) ended.push_back(fx);
    }
    for (const auto& fx : ended)
        removeFx(fx);
}

} // namespace brellum::resolution
