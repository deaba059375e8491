/*
 * Puts 2D clips on billboards in the 3D scene and keeps a character's billboard following its
 * model. Model, camera and sprite events arrive through listeners set up in the constructor and
 * become calls on the animation provider (clip, angle, ball, effects), on the billboard's
 * presenter (place, visibility, clip) or changes to the filter list. The provider belongs to the
 * model's sprite, so it is fetched again when the sprite announces a new one and dropped in
 * destroy. Without a sprite there is no provider, and the steps that need one are skipped.
 */
#include "resolution/view/sprite_presenters.h"

#include "resolution/script/errors.h"
#include "sprites/sprite.h"
#include "sprites/stepping.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace brellum::resolution {

namespace s3d = platform::scene3d;
using toolkit::PropertyChangedEvent;

ClipSpritePresenter::ClipSpritePresenter(double scale, std::shared_ptr<platform::DisplayObject> clip)
    : _billboard(std::make_shared<s3d::Billboard>()) {
    _billboard->scale = scale;
    _billboard->distanceScaling = true;
    if (clip) _billboard->setClip(std::move(clip));
}

void ClipSpritePresenter::setVisible(bool visible) {
    // A repeated call returns here, so a second hide cannot disturb the remembered layer.
    if (visible == _visible) return;
    _visible = visible;
    if (!visible) {
        if (!_layer && _billboard->parent()) {
            // The layer is kept as a plain pointer, so it must outlive the time the billboard is
            // hidden. A billboard that is in no layer when hidden changes its flag and nothing
            // else, and showing it again adds it nowhere.
            _layer = _billboard->parent();
            _layer->removeSprite(*_billboard);
        }
    } else if (_layer) {
        _layer->addSprite(_billboard);
        _layer = nullptr;
        invalidate();
    }
}

void ClipSpritePresenter::setPosition(Point3 point) {
    _billboard->position = {point.x, point.z, point.y};
}

std::shared_ptr<platform::DisplayObject> ClipSpritePresenter::sprite() const {
    return _billboard->clip();
}

void ClipSpritePresenter::setSprite(std::shared_ptr<platform::DisplayObject> clip) {
    _billboard->setClip(std::move(clip));
}

void ClipSpritePresenter::invalidate() {
    // The billboard holds scene axes, so y and z are swapped back before setPosition swaps them
    // again: model point (1, 2, 3) is stored as (1, 3, 2) and read back as (1, 2, 3).
    const auto p = _billboard->position;
    setPosition({p.x, p.z, p.y});
}

void ClipSpritePresenter::destroy() {
    // Lets go of the clip alone; the billboard stays in whatever layer holds it.
    _billboard->setClip(nullptr);
}

const platform::GlowFilter BrellumerPresenter::GLOW{0xFFFFFF, 1, 10, 10, 20, false, false};

BrellumerPresenter::BrellumerPresenter(std::shared_ptr<IBrellumer> model,
                                       std::shared_ptr<ISpritePresenter> presenter, BrellumCamera& camera,
                                       const IClipRegistry& registry)
    : _model(std::move(model))
    , _presenter(std::move(presenter))
    , _camera(&camera)
    , _registry(&registry) {
    auto sprite = _model->sprite();
    _provider = sprite ? sprite->getAnimationProvider() : nullptr;
    _listeners += _model->on(PropertyChangedEvent::PROPERTY_CHANGED, [this](platform::Event& e) {
        onProperty(static_cast<PropertyChangedEvent&>(e).property);
    });
    _listeners += _model->on(FxChangedEvent::FX_ADDED,
                             [this](platform::Event& e) { addFx(static_cast<FxChangedEvent&>(e).fx); });
    _listeners += _model->on(FxChangedEvent::FX_REMOVED,
                             [this](platform::Event& e) { removeFx(static_cast<FxChangedEvent&>(e).fx); });
    _listeners += _model->on(InvalidateViewEvent::REDISPLAY_SPRITE,
                             [this](platform::Event&) { _presenter->setVisible(true); });
    _listeners += _model->on(InvalidateViewEvent::HIDE_SPRITE,
                             [this](platform::Event&) { _presenter->setVisible(false); });
    _listeners += camera.on(PropertyChangedEvent::PROPERTY_CHANGED, [this](platform::Event& e) {
        onCamera(static_cast<PropertyChangedEvent&>(e).property);
    });
    if (sprite)
        _listeners += sprite->on(IBrellumerSprite::ANIMATION_PROVIDER_CHANGED, [this](platform::Event&) {
            // The provider held until now went with the released sprite. It must be replaced
            // before any step below uses it.
            _provider = _model->sprite()->getAnimationProvider();
            listenToProvider();
            startAnimation();
            // The new sprite of a changed class (an ORVANE mask) carries what the old one did.
            if (_provider && _model->hasBall())
                _provider->displayBall(true, EquipementData::CARRIED_BRELLBALL);
            // startAnimation has put another clip on the billboard and empty containers in the
            // effect slots, so the filters and the running effects have to be applied again, in
            // that order after it.
            applyFilters();
            for (auto& [key, entry] : _fxClips)
                if (_provider && entry.second) _provider->addFx(entry.first->slot, entry.second->clip());
        });
    // Listening comes before starting, so that an event raised while the first animation is being
    // set is heard.
    listenToProvider();
    startAnimation();
    // The billboard keeps a callback that points at this presenter; destroy takes it away again.
    _presenter->sprite3d()->pictureKey = [this] { return pictureKey(); };
}

BrellumerPresenter::~BrellumerPresenter() = default;

std::optional<std::uint64_t> BrellumerPresenter::pictureKey() const {
    // A frame of a clip in one direction is one picture, once the parts are dressed; effects
    // play on clocks of their own.
    if (!_provider || !_fxClips.empty()) return std::nullopt;
    const auto sprite = _provider->currentAnimation();
    const auto* clip = sprite ? sprite->rawAnimation().get() : nullptr;
    // Until the clip is rendered and its library is there, its look can still change while its
    // frame stays the same, so it gets no key.
    if (!clip || !sprite->rendered() || !sprite->libraryIsAvaible()) return std::nullopt;
    // The clip's serial and the colour's values, not their addresses: a clip or a colour made after
    // another has gone may take its place in memory, and its key would name the pictures of the one
    // before.
    std::uint64_t key = sprite->clipSerial();
    // The key so far is shifted into each step, which makes the order count: a ball without glow
    // and a glow without ball feed in the same two values but do not cancel into one key. A new
    // property that alters the picture needs a mix of its own.
    auto mix = [&key](std::uint64_t v) { key ^= v + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2); };
    mix(std::uint64_t(sprite->currentFrame()));
    mix(sprite->getAnimDirection());
    mix(sprite->fliped());
    mix(std::uint64_t(clip->numChildren()));
    mix(_model->hasBall());
    mix(_model->glow());
    mix(_colorFilter != nullptr);
    if (_colorFilter)
        for (double v : _colorFilter->matrix)
            mix(std::bit_cast<std::uint64_t>(v));
    return key;
}

void BrellumerPresenter::listenToProvider() {
    // Both listeners may belong to an earlier provider or clip, so they go first, even when there
    // is no provider to replace it.
    _providerEnd.reset();
    _renderFailed.reset();
    if (!_provider) return;
    _providerEnd = _provider->on(sprites::AnimationProviderEvent::END_FRAME_REACHED,
                                 [this](platform::Event&) { _model->onAnimationReachesEndFrame(); });
    // A clip the art lacks never reaches its end frame: it counts as played, so that the script
    // step waiting on it ends.
    if (auto sprite = _provider->currentAnimation())
        _renderFailed = sprite->on(sprites::SpindrelEvent::RENDER_FAILED,
                                   [this](platform::Event&) { _model->onAnimationMissing(); });
}

double BrellumerPresenter::viewAngle(double modelAngle) const {
    // A hidden sprite takes the model's own angle, whatever the camera does.
    if (!_presenter->visible()) return modelAngle;
    // The scene's z is the model's y, hence eye.z against at.y. With the eye at scene (0, 5, 10)
    // and the character at the origin, atan2(10, 0) gives 90 degrees; a model angle of 30 leaves
    // 60.
    const auto eye = _camera->camera()->position;
    const auto at = _model->position();
    // A camera straight along an axis gives a whole angle, which must stay whole for the sprite's
    // direction (a hair above a multiple of 60 shows the next one).
    double angle = toolkit::radiansToDegrees(std::atan2(eye.z - at.y, eye.x - at.x)) - modelAngle;
    // For example 60.0000000001 becomes 60 and keeps direction 2, where the unrounded value would
    // give 3.
    if (std::abs(angle - std::round(angle)) < 1e-9) angle = std::round(angle);
    return angle;
}

void BrellumerPresenter::startAnimation() {
    if (!_provider) return;
    _provider->setAngle(viewAngle(_model->direction()));
    _provider->setAnimation(_model->animation());
    // The billboard gets the clip after angle and animation are set on the provider.
    _presenter->setSprite(_provider->currentAnimation());
    // Makes new, empty slots. The provider throws for a slot it does not have, so this must run
    // before an effect is added.
    _provider->initFxSlots(FxSlots::SLOTS);
}

void BrellumerPresenter::applyDirection() {
    if (_provider) _provider->setAngle(viewAngle(_model->direction()));
}

void BrellumerPresenter::applyForcedDirection() {
    if (!_provider) return;
    const double forced = _model->forcedDirection();
    // NaN means that no direction is forced and must reach the provider unchanged, since that is
    // its signal to lift the forced one.
    _provider->setForcedAngle(std::isnan(forced) ? forced : viewAngle(forced));
}

void BrellumerPresenter::onProperty(int property) {
    switch (property) {
    case BrellumerProperties::HAS_BALL:
        if (_provider) _provider->displayBall(_model->hasBall(), EquipementData::CARRIED_BRELLBALL);
        break;
    case BrellumerProperties::ANIMATION_AND_DIRECTION:
        // One call for both, so the sprite does not pass through the new clip in the old
        // direction.
        if (_provider) _provider->setAnimationAndAngle(_model->animation(), viewAngle(_model->direction()));
        break;
    case BrellumerProperties::ANIMATION:
        if (_provider) _provider->setAnimation(_model->animation());
        break;
    case BrellumerProperties::DIRECTION:
        applyDirection();
        break;
    case BrellumerProperties::FORCED_DIRECTION:
        applyForcedDirection();
        break;
    case BrellumerProperties::POSITION:
        _presenter->setPosition(_model->position());
        // Moving the character changes the line to the camera, and with it the direction to show,
        // even when the model's direction is the same.
        applyDirection();
        break;
    case BrellumerProperties::GLOW:
        if (_model->glow()) {
            // Each switch to glowing adds one entry and each switch back takes the latest one off,
            // so other filters keep their order.
            _filters.push_back(GLOW);
        } else if (auto it = std::find(_filters.rbegin(), _filters.rend(), platform::Filter(GLOW));
                   it != _filters.rend()) {
            // A reverse iterator's base() lies one past its element, hence the step before it. In
            // a list of a colour filter and then GLOW, the search stops at index 1 and this erases
            // index 1.
            _filters.erase(std::next(it).base());
        }
        applyFilters();
        break;
    case BrellumerProperties::COLOR:
        if (auto filter = _model->colorFilter()) {
            _colorFilter = filter;
            _filters.push_back(*filter);
        } else if (_colorFilter) {
            std::erase(_filters, platform::Filter(*_colorFilter));
            _colorFilter = nullptr;
        }
        applyFilters();
        break;
    default:
        throw IllegalStateError("Unknown property, event.property = " + std::to_string(property));
    }
}

void BrellumerPresenter::onCamera(int property) {
    if (property != CameraProperties::PLACEMENT)
        throw std::runtime_error("On a un update d'une propriété inconnue, event.property = " +
                                 std::to_string(property));
    // Forced and normal direction are both measured from the camera, so both are worked out anew
    // when it moves.
    applyForcedDirection();
    applyDirection();
}

void BrellumerPresenter::applyFilters() {
    // The clip gets the whole list, so this must follow each change of _filters and each new clip.
    if (auto clip = _presenter->sprite()) clip->filters = _filters;
}

void BrellumerPresenter::addFx(const FxPtr& fx) {
    if (!fx) return;
    std::shared_ptr<ControlledClip> clip;
    try {
        clip = std::make_shared<ControlledClipFromResource>(fx->frameController, fx->sprite.exportName,
                                                            *_registry, fx->sprite.artLibFile);
    } catch (const std::exception& error) {
        // Without its clip the effect would never reach its end: it ends at the next step.
        toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR").error("{}", error.what());
        if (fx->frameController) fx->frameController->setTotalFrames(0);
        // The effect is entered even without a clip, so that removeFx finds it later. The entry
        // also holds the effect, which keeps its address, the map's key, from being reused.
        _fxClips[fx.get()] = {fx, nullptr};
        return;
    }
    if (_provider) _provider->addFx(fx->slot, clip->clip());
    _fxClips[fx.get()] = {fx, clip};
}

void BrellumerPresenter::removeFx(const FxPtr& fx) {
    auto it = fx ? _fxClips.find(fx.get()) : _fxClips.end();
    if (it == _fxClips.end())
        throw IllegalStateError("Trying to remove an unregistered FX, fx = " +
                                (fx ? fx->toString() : "null"));
    // This copy keeps the clip alive after its entry is erased, until the provider has taken it
    // off. It is null for an effect whose clip could not be made.
    auto clip = it->second.second;
    _fxClips.erase(it);
    if (_provider && clip) _provider->removeFx(fx->slot, *clip->clip());
}

void BrellumerPresenter::destroy() {
    // The callback points at this object and must not outlive it on the billboard.
    if (_presenter) _presenter->sprite3d()->pictureKey = nullptr;
    // Listeners go before the release below, so that events raised by it do not come back to this
    // presenter.
    _listeners.clear();
    _providerEnd.reset();
    if (auto sprite = _model ? _model->sprite() : nullptr) sprite->release();
    // release has just destroyed the provider behind this pointer.
    _provider = nullptr;
    if (_presenter) _presenter->destroy();
}

} // namespace brellum::resolution
