/*
 * Keeps the displayed scene in step with the scene model. Small presenters copy the state of a
 * ball, its shadow or the grid onto a sprite or plane, first on construction and then on each
 * relevant property change. The scene presenter adds and removes characters and onomatopoeias as
 * the model announces them, getting their presenters from the factory, while ball, shadow and grid
 * wait for setupDisplay. Its destroy ends the subscriptions and takes the display apart, after
 * which setupDisplay, reset and artwork events do nothing.
 */
#include "resolution/view/presenters.h"

#include "platform/render.h"
#include "resolution/script/errors.h"
#include "sprites/sprite.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace brellum::resolution {

namespace s3d = platform::scene3d;
using toolkit::PropertyChangedEvent;

BallPresenter::BallPresenter(std::shared_ptr<IBall> ball, std::shared_ptr<ISpritePresenter> presenter,
                             bool shadow)
    : _ball(std::move(ball))
    , _presenter(std::move(presenter))
    , _shadow(shadow) {
    // Events report changes only, so the starting state is applied by hand before subscribing. The
    // listener captures this presenter, so the subscription must not outlast it; destroy ends it.
    applyVisibility();
    applyPosition();
    _listener = _ball->on(PropertyChangedEvent::PROPERTY_CHANGED, [this](platform::Event& e) {
        switch (static_cast<PropertyChangedEvent&>(e).property) {
        case BallProperties::POSITION:
            applyPosition();
            break;
        case BallProperties::IS_HELD:
            applyVisibility();
            applyPosition();
            break;
        case BallProperties::ANGLE:
            break;
        case BallProperties::COLOR:
            if (auto clip = _presenter->sprite()) {
                // The list is emptied before the new filter goes in, so the clip carries at most
                // one, and none when the ball has no colour filter.
                clip->filters.edit().clear();
                if (auto filter = _ball->colorFilter()) clip->filters.edit().push_back(*filter);
            }
            break;
        // A property without a case throws out of the listener, so a new ball property needs a
        // case here even if nothing is drawn for it, as with the angle.
        default:
            throw std::runtime_error("On a un update d'une propriété inconnue");
        }
    });
}

// To be called once the sprite stands in its layer. The constructor has already hidden a held
// ball, so the sprite is first shown and then set from the model again, which makes the hiding
// take effect on the layer.
void BallPresenter::attach() {
    _presenter->setVisible(true);
    applyVisibility();
}

void BallPresenter::applyVisibility() {
    _presenter->setVisible(!_ball->isHeld());
}

void BallPresenter::applyPosition() {
    const auto p = _ball->position();
    // The shadow follows the ball on the ground: a ball at (120, -40, 30) has its shadow at (120,
    // -40, 0).
    _presenter->setPosition(_shadow ? Point3{p.x, p.y, 0} : p);
}

void BallPresenter::destroy() {
    _listener.reset();
}

// The sine of 60 degrees is about 0.866, so a cell 100 wide would be about 86.6 high.
const double GridPresenter::CELL_HEIGHT = GridPresenter::CELL_WIDTH * std::sin(M_PI / 3);

GridPresenter::GridPresenter(std::shared_ptr<IGrid> grid, std::shared_ptr<s3d::Plane> plane)
    : _grid(std::move(grid))
    , _plane(std::move(plane)) {
    _plane->setPosition({0, 0, 0});
    size();
    _listener = _grid->on(PropertyChangedEvent::PROPERTY_CHANGED, [this](platform::Event& e) {
        if (static_cast<PropertyChangedEvent&>(e).property == GridProperties::SIZE) size();
    });
}

void GridPresenter::size() {
    // Read as doubles so that the divisions below keep their fractions. Neighbouring columns
    // overlap by a quarter of a cell: the first takes a whole cell width and each further one adds
    // three quarters. Five columns thus span (15 + 1) / 4 = 4 cell widths, and four columns 3.25.
    const double w = _grid->width(), h = _grid->height();
    // Before the quarter turn the width runs along x; after it, along the model's y.
    _plane->setSize((w * 3 + 1) / 4 * CELL_WIDTH, h * CELL_HEIGHT);
    // One repeat of the texture covers two columns, or 1.5 cell widths, and one cell height. For
    // five columns u is (4 * 1.5 + 2) / 3, about 2.67, which over 4 cell widths gives that 1.5.
    // Vertically the texture starts half a cell in, so four rows run from 0.5 to 4.5. A change to
    // the plane's size must be matched here, or the drawn cells drift from the real ones.
    const double u = ((w - 1) * 1.5 + 2) / 3;
    _plane->setCornerUVs({{{0, 0.5}, {u, 0.5}, {0, 0.5 + h}, {u, 0.5 + h}}});
}

void GridPresenter::destroy() {
    _listener.reset();
}

OnomatopeiaPresenter::OnomatopeiaPresenter(const Onomatopeia& onomatopeia,
                                           std::shared_ptr<ControlledClip> clip,
                                           std::shared_ptr<ISpritePresenter> presenter)
    : _clip(std::move(clip))
    , _presenter(std::move(presenter)) {
    _presenter->setSprite(_clip->clip());
    // The position is read once, with no subscription: moving the onomatopoeia later does not move
    // its clip.
    _presenter->setPosition({onomatopeia.x, onomatopeia.y, 0});
}

PresenterFactory::PresenterFactory(const IClipRegistry& registry, std::string onomatopoeiasFile,
                                   BrellumCamera& camera, std::shared_ptr<platform::BitmapData> gridTexture)
    : _registry(registry)
    , _onomatopoeiasFile(std::move(onomatopoeiasFile))
    , _camera(camera)
    , _gridTexture(std::move(gridTexture)) {}

std::shared_ptr<IBrellumerPresenter>
PresenterFactory::createBrellumer(std::shared_ptr<IBrellumer> character) {
    return std::make_shared<BrellumerPresenter>(
        std::move(character), std::make_shared<ClipSpritePresenter>(SPRITE_SCALE_FACTOR), _camera, _registry);
}

std::shared_ptr<BallPresenter> PresenterFactory::createBall(std::shared_ptr<IBall> ball) {
    auto clip = ball->sprite().createSprite(_registry);
    return std::make_shared<BallPresenter>(
        ball, std::make_shared<ClipSpritePresenter>(SPRITE_SCALE_FACTOR, std::move(clip)));
}

std::shared_ptr<BallShadowPresenter> PresenterFactory::createBallShadow(std::shared_ptr<IBall> ball) {
    auto clip = ball->shadowSprite().createSprite(_registry);
    return std::make_shared<BallShadowPresenter>(
        ball, std::make_shared<ClipSpritePresenter>(SPRITE_SCALE_FACTOR, std::move(clip)));
}

std::shared_ptr<GridPresenter> PresenterFactory::createGrid(std::shared_ptr<IGrid> grid) {
    auto plane = std::make_shared<s3d::Plane>();
    // This is the quarter turn that GridPresenter::size counts on when it lays the grid's width
    // along the plane's x.
    plane->transform = s3d::Mat4::rotationY(90);
    auto material = std::make_shared<s3d::BitmapMaterial>(_gridTexture);
    material->smooth = true;
    // Needed because the grid's texture coordinates go beyond 1; the image holds just two columns
    // and one row of the pattern.
    material->repeat = true;
    material->blend = true;
    plane->material = material;
    return std::make_shared<GridPresenter>(std::move(grid), std::move(plane));
}

std::shared_ptr<OnomatopeiaPresenter> PresenterFactory::createOnomatopeia(const Onomatopeia& onomatopeia) {
    // An exception raised here passes to the scene presenter's listener, which logs it and ends
    // the onomatopoeia.
    auto clip = std::make_shared<ControlledClipFromResource>(onomatopeia.frameController, onomatopeia.name,
                                                             _registry, _onomatopoeiasFile);
    return std::make_shared<OnomatopeiaPresenter>(onomatopeia, std::move(clip),
                                                  std::make_shared<ClipSpritePresenter>(SPRITE_SCALE_FACTOR));
}

std::shared_ptr<platform::BitmapData> PresenterFactory::loadGridTexture(const std::string& resourceRoot) {
    // The root is joined as it stands, so it must end with its separator: "data/" gives
    // "data/assets/textures/grid/simple.png".
    const std::string path = resourceRoot + "assets/textures/grid/simple.png";
    try {
        // Opening a file that does not exist throws nothing with these streams; the decoder then
        // gets no bytes. The log line and the null result come only from an exception, such as one
        // the decoder throws.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return platform::BitmapData::decode(bytes.str());
    } catch (const std::exception& e) {
        toolkit::logging::LoggerFactory::getStringLogger("PresenterFactory")
            .error("The grid texture {} cannot be read: {}", path, e.what());
        return nullptr;
    }
}

// The model, view, container and factory are kept as plain pointers and must outlive this
// presenter's use of them. Characters and onomatopoeias already in the model get no presenter
// here, so the presenter has to exist before they are added.
ScenePresenter::ScenePresenter(SceneModel& model, SceneView& view, SceneContainer& container,
                               IPresenterFactory& factory)
    : _model(&model)
    , _view(&view)
    , _container(&container)
    , _factory(&factory) {
    _listeners += model.on(VisibilityChangedEvent::VISIBILITY_CHANGED, [this](platform::Event& e) {
        _container->visible = static_cast<VisibilityChangedEvent&>(e).visible;
    });
    _listeners += model.on(BrellumerChangeEvent::BRELLUMER_ADDED, [this](platform::Event& e) {
        const auto& character = static_cast<BrellumerChangeEvent&>(e).brellumer;
        auto presenter = _factory->createBrellumer(character);
        _brellumers[character.get()] = presenter;
        _view->brellumers().addSprite(presenter->sprite3d());
    });
    _listeners += model.on(BrellumerChangeEvent::BRELLUMER_REMOVED, [this](platform::Event& e) {
        const auto& character = static_cast<BrellumerChangeEvent&>(e).brellumer;
        auto it = _brellumers.find(character.get());
        if (it == _brellumers.end()) return;
        // This copy keeps the presenter alive once its map entry is erased. Erasing first means
        // that a lookup made during the removal no longer finds the character.
        auto presenter = it->second;
        _brellumers.erase(it);
        _view->brellumers().removeSprite(*presenter->sprite3d());
        presenter->destroy();
    });
    _listeners += model.on(OnomatopeiaChangeEvent::ONOMATOPEIA_ADDED, [this](platform::Event& e) {
        const auto& onomatopeia = static_cast<OnomatopeiaChangeEvent&>(e).onomatopeia;
        std::shared_ptr<OnomatopeiaPresenter> presenter;
        try {
            presenter = _factory->createOnomatopeia(*onomatopeia);
        } catch (const std::exception& error) {
            // Without its clip it would wait for ever for its end: it ends at once instead.
            toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR").error("{}", error.what());
            onomatopeia->frameController->setTotalFrames(0);
            return;
        }
        _onomatopeias[onomatopeia.get()] = presenter;
        _view->scenery().addSprite(presenter->object3d());
    });
    _listeners += model.on(OnomatopeiaChangeEvent::ONOMATOPEIA_REMOVED, [this](platform::Event& e) {
        auto it = _onomatopeias.find(static_cast<OnomatopeiaChangeEvent&>(e).onomatopeia.get());
        // An onomatopoeia whose clip could not be made was never stored, so its removal stops
        // here.
        if (it == _onomatopeias.end()) return;
        _view->scenery().removeSprite(*it->second->object3d());
        _onomatopeias.erase(it);
    });
    _listeners += model.on(ColorMatrixFilterEvent::COLOR_ADDED, [this](platform::Event& e) {
        _view->applyFilters({*static_cast<ColorMatrixFilterEvent&>(e).filter});
    });
    _listeners +=
        model.on(ColorMatrixFilterEvent::COLOR_REMOVED, [this](platform::Event&) { _view->removeFilters(); });
    sprites::SpindrelEventsManager::addListener(this, sprites::SpindrelEvent::EVT_EVENT);
}

ScenePresenter::~ScenePresenter() {
    // Repeats what destroy does, for a presenter that is deleted without it: the events manager
    // was given the bare pointer.
    sprites::SpindrelEventsManager::removeListener(this);
}

toolkit::Point2 ScenePresenter::sceneViewCenterOffset() const {
    return _container ? _container->sceneViewCenterOffset() : toolkit::Point2{0, 0};
}

void ScenePresenter::setSceneViewCenterOffset(toolkit::Point2 offset) {
    if (_container) _container->setSceneViewCenterOffset(offset);
}

// May be called repeatedly, since each part is built only while it is absent. The check on the
// destroyed flag matters because destroy empties these same fields, and a late call would
// otherwise build them anew.
void ScenePresenter::setupDisplay() {
    if (_destroyed) return;
    if (!_ball) {
        _ball = _factory->createBall(_model->sharedBall());
        _shadow = _factory->createBallShadow(_model->sharedBall());
        _view->ball().addSprite(_ball->sprite3d());
        _view->brellumers().addSprite(_shadow->sprite3d());
        // A ball held from the start leaves its layer now, and comes back when it is let go.
        _ball->attach();
        _shadow->attach();
    }
    if (!_grid) {
        _grid = _factory->createGrid(_model->sharedGrid());
        applyGridVisibility();
        // A second subscription beside the grid presenter's own: that one handles the size, this
        // one the visibility, which here means whether the plane is a child of the view's grid
        // layer.
        _gridListener = _model->grid().on(PropertyChangedEvent::PROPERTY_CHANGED, [this](platform::Event& e) {
            if (static_cast<PropertyChangedEvent&>(e).property == GridProperties::VISIBILITY)
                applyGridVisibility();
        });
    }
}

void ScenePresenter::applyGridVisibility() {
    if (_model->grid().visible())
        _view->grid().addChild(_grid->object3d());
    else
        _view->grid().removeChild(*_grid->object3d());
}

// The result is borrowed from the map and lasts only until the character is removed. Null means
// that no presenter is known, and highlighting such a character does nothing.
IBrellumerPresenter* ScenePresenter::presenterOf(const IBrellumer& character) const {
    auto it = _brellumers.find(&character);
    return it == _brellumers.end() ? nullptr : it->second.get();
}

void ScenePresenter::highlightBrellumer(IBrellumer& character, double alpha) {
    if (auto* presenter = presenterOf(character)) _view->highlight(presenter->sprite3d(), alpha);
}

void ScenePresenter::unhighlightBrellumer(IBrellumer& character) {
    if (auto* presenter = presenterOf(character)) _view->unhighlight(presenter->sprite3d());
}

void ScenePresenter::reset() {
    if (_destroyed) return;
    // Also after a cut scene cut short: the scene shows again.
    _container->visible = true;
    // The container normally follows the model's visibility event, but it is also set directly
    // above, so the result does not depend on the model reporting a change.
    _model->setVisible(true);
    _container->setSceneViewCenterOffset({0, 0});
    _view->resetHighlight();
}

// Goes from the sprite to its presenter, and from there to the character's address. The map holds
// no ownership of the character, so the address is only compared, and the model is searched by id
// for the matching shared pointer.
void ScenePresenter::handleArtworkEvent(const std::string&, const std::string& label,
                                        sprites::SpindrelSprite* sprite) {
    if (!sprite || _destroyed) return;
    for (const auto& [character, presenter] : _brellumers)
        if (presenter->sprite().get() == static_cast<platform::DisplayObject*>(sprite)) {
            // The model may be removed by a listener: keep it for the call.
            for (const auto& id : _model->brellumers()) {
                auto model = _model->getBrellumer(id);
                if (model.get() == character) {
                    model->onAnimationEventKey(std::make_shared<const AnimationEventKey>(label));
                    // Returning at once is essential: the listeners may have removed the
                    // character, which erases its entry from the map this loop is walking.
                    return;
                }
            }
            // The sprite was found but its character is no longer in the model, so the event is
            // dropped.
            return;
        }
}

void ScenePresenter::destroy() {
    if (_destroyed) return;
    // Set before the teardown starts, so that a call arriving in the middle of it returns at once.
    _destroyed = true;
    _listeners.clear();
    sprites::SpindrelEventsManager::removeListener(this);
    if (_ball) {
        _view->ball().removeSprite(*_ball->sprite3d());
        _ball->destroy();
    }
    if (_shadow) {
        // The shadow lies in the characters' layer, not the ball's, as setupDisplay placed it.
        _view->brellumers().removeSprite(*_shadow->sprite3d());
        _shadow->destroy();
    }
    if (_grid) {
        // Must come before the listener is reset: it is that listener which takes the plane out of
        // the view when the grid turns invisible.
        _model->grid().setVisible(false);
        _gridListener.reset();
        _grid->destroy();
    }
    _container->destroy();
    _ball.reset();
    _shadow.reset();
    _grid.reset();
    _brellumers.clear();
    _onomatopeias.clear();
}

} // namespace brellum::resolution
