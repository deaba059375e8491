/*
 * A script is written as a series of calls, and each call on a character goes through its proxy to
 * the host script, which returns a builder for the action. The proxy passes itself along as the
 * character reference and does no building of its own, so its host must still exist when it is
 * used. On the script's side, the builder in progress is built before another is pushed, before
 * the reference action changes and before the current time moves.
 */
#include "resolution/script/script_base.h"

namespace brellum::resolution {

// --- BrellumerProxy -------------------------------------------------------------------------------

std::shared_ptr<MoveBrellumerToActionBuilder> BrellumerProxy::moveToHex(std::int32_t x, std::int32_t y) {
    return _host->moveBrellumerToHex(*this, HexPoint{x, y});
}
std::shared_ptr<MoveBrellumerToActionBuilder> BrellumerProxy::moveToPoint(HexPoint cell) {
    return _host->moveBrellumerToHex(*this, cell);
}
std::shared_ptr<StopBrellumerActionBuilder> BrellumerProxy::stop() {
    return _host->stop(*this);
}
std::shared_ptr<PassBallActionBuilder> BrellumerProxy::passBallTo(const IBrellumerReference& other) {
    return _host->passBall(*this, other);
}
std::shared_ptr<ThrowBallActionBuilder> BrellumerProxy::throwBallAtHex(std::int32_t x, std::int32_t y) {
    return throwBallAtPoint(HexPoint{x, y});
}
std::shared_ptr<ThrowBallActionBuilder> BrellumerProxy::throwBallAtPoint(HexPoint cell) {
    // The host's throwBall() takes a 3D point in orthogonal coordinates, whereas moves and the
    // callers of this method speak in cells, so the conversion belongs here.
    return _host->throwBall(*this, Point3::fromPoint2(toolkit::hexaToOrtho(cell)));
}
std::shared_ptr<PickupBallActionBuilder> BrellumerProxy::pickupBall() {
    return _host->pickupBall(*this);
}
std::shared_ptr<SetAnimationActionBuilder> BrellumerProxy::playAnimation(const AnimationKey& key) {
    return _host->setAnimation(*this, key);
}
std::shared_ptr<SetAnimationActionBuilder> BrellumerProxy::setStatic(const AnimationKey& key) {
    return _host->setStatic(*this, key);
}
std::shared_ptr<SetDirectionActionBuilder> BrellumerProxy::setDirection(double angle) {
    return _host->setDirection(*this, angle);
}
std::shared_ptr<SetDefaultRunAnimationActionBuilder>
BrellumerProxy::setDefaultRunAnimation(const AnimationKey& key) {
    return _host->setDefaultRunAnimation(*this, key);
}
std::shared_ptr<PlayFXActionBuilder> BrellumerProxy::playFx(const std::string& name, std::uint32_t slot,
                                                            bool glow) {
    return _host->playFx(*this, name, slot, glow);
}
std::shared_ptr<AddOnomatopeiaActionBuilder> BrellumerProxy::addOnomatopeia(const std::string& name) {
    return _host->addOnomatopeia(*this, name);
}
std::shared_ptr<AddColorFXActionBuilder> BrellumerProxy::addColorFX() {
    return _host->addColorFX(*this);
}
std::shared_ptr<RemoveColorFXActionBuilder> BrellumerProxy::removeColorFX() {
    return _host->removeColorFX(*this);
}
std::shared_ptr<ChangeClassSkinBuilder> BrellumerProxy::changeClassSkin(std::int32_t brellumerClass) {
    return _host->changeClassSkin(*this, brellumerClass);
}

// --- ScriptBase -----------------------------------------------------------------------------------

void ScriptBase::pushActionBuilder(std::shared_ptr<INodeProxy> proxy) {
    // Must come before the push, while the previous builder is still the current one.
    buildCurrentActionBuilder();
    _context->pushActionBuilder(std::move(proxy));
}

std::shared_ptr<WaitActionBuilder> ScriptBase::waitOn(std::int32_t ms, bool realTime) {
    auto builder = push<WaitActionBuilder>(ms, realTime);
    // The wait becomes the reference action at once, so a script need not call then() after
    // waitOn().
    then();
    return builder;
}

void ScriptBase::then() {
    buildCurrentActionBuilder();
    _context->setCurrentReferenceAction();
}

void ScriptBase::at(std::int32_t time) {
    // The pending builder is dealt with while `_currentTime` still holds the old time: in at(500)
    // after at(200), it is built under 200. The last timed action is reset afterwards, so that the
    // new time doesn't carry on from the old one.
    buildCurrentActionBuilder();
    _currentTime = time;
    _context->resetLastTimedAction();
}

std::shared_ptr<EndActionBuilder> ScriptBase::end() {
    auto builder = push<EndActionBuilder>();
    // Built immediately, without waiting for a later call to do it, since end() may be the
    // script's last one.
    buildCurrentActionBuilder();
    return builder;
}

std::shared_ptr<SetSlowMotionBuilder> ScriptBase::slow(double factor) {
    return push<SetSlowMotionBuilder>(factor);
}

} // namespace brellum::resolution
