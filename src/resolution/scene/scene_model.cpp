/*
 * Holds the state of the scene and announces changes to it by events. Characters are reached by
 * id, while one ball and one grid, made by the factory at construction, serve for the model's
 * whole life. Each tick enters through update, which hands the clocks on to everything that moves.
 * A change is stored before its event goes out, except in reset, where the onomatopoeias' removal
 * events precede the clearing of the list.
 */
#include "resolution/scene/scene_model.h"

#include "resolution/script/errors.h"

#include <algorithm>

namespace brellum::resolution {

// Three equal rows give red, green and blue the same weighted sum, hence a grey. The weights add
// up to 1, so white stays white, while a pure red of 255 becomes about 79 in each channel. Alpha
// passes unchanged.
const platform::ColorMatrixFilter SceneModel::GREY{{0.3086, 0.6094, 0.082, 0, 0, //
                                                    0.3086, 0.6094, 0.082, 0, 0, //
                                                    0.3086, 0.6094, 0.082, 0, 0, //
                                                    0,      0,      0,     1, 0}};

std::shared_ptr<IBall> MobileFactory::createBall() {
    return std::make_shared<Ball>(ArtLibSprite::BRELLBALL, ArtLibSprite::BRELLBALL_SHADOW);
}

std::shared_ptr<IGrid> MobileFactory::createGrid() {
    return std::make_shared<Grid>(SceneModel::DEFAULT_GRID_WIDTH, SceneModel::DEFAULT_GRID_HEIGHT,
                                  SceneModel::DEFAULT_GRID_VISIBILITY);
}

std::shared_ptr<Onomatopeia> MobileFactory::createOnomatopeia(double x, double y, const std::string& name,
                                                              std::int32_t startTime,
                                                              std::function<void()> doneCallback) {
    return std::make_shared<Onomatopeia>(x, y, name, _frameControllerMaker(startTime), startTime,
                                         std::move(doneCallback));
}

// Factory and camera are held by reference and must outlive the model.
SceneModel::SceneModel(IMobileFactory& factory, BrellumCameraController& camera)
    : _factory(factory)
    , _camera(camera)
    , _ball(factory.createBall())
    , _grid(factory.createGrid()) {}

void SceneModel::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    dispatchEvent(VisibilityChangedEvent(visible));
}

std::vector<std::int64_t> SceneModel::brellumers() const {
    std::vector<std::int64_t> ids;
    // The map yields ids in ascending order. The result is a copy, which lets reset remove
    // characters while walking it.
    for (const auto& [id, character] : _characters)
        ids.push_back(id);
    return ids;
}

std::shared_ptr<IBrellumer>
SceneModel::addBrellumer(std::int64_t id, std::shared_ptr<IBrellumerSprite> sprite, const BrellumTeam& team) {
    auto character = _factory.createBrellumer(std::move(sprite), team);
    _characters[id] = character;
    dispatchEvent(BrellumerChangeEvent::brellumerAdded(character));
    return character;
}

std::shared_ptr<IBrellumer> SceneModel::removeBrellumer(std::int64_t id) {
    auto it = _characters.find(id);
    // An unknown id gives null and no event here, whereas getBrellumer throws for one.
    if (it == _characters.end()) return nullptr;
    // Keeps the character alive for the clean-up, the event and the caller once the map has
    // dropped it.
    auto character = it->second;
    _characters.erase(it);
    character->removeAllFxs();
    dispatchEvent(BrellumerChangeEvent::brellumerRemoved(character));
    return character;
}

std::shared_ptr<IBrellumer> SceneModel::getBrellumer(std::int64_t id) const {
    auto it = _characters.find(id);
    if (it == _characters.end())
        throw IllegalStateError("Retrieving unknown brellumer " + std::to_string(id));
    return it->second;
}

std::shared_ptr<Onomatopeia> SceneModel::addOnomatopeia(double x, double y, const std::string& name,
                                                        std::int32_t startTime,
                                                        std::function<void()> doneCallback) {
    auto onomatopeia = _factory.createOnomatopeia(x, y, name, startTime, std::move(doneCallback));
    _onomatopeias.push_back(onomatopeia);
    dispatchEvent(OnomatopeiaChangeEvent::onomatopeiaAdded(onomatopeia));
    return onomatopeia;
}

std::shared_ptr<Onomatopeia> SceneModel::removeOnomatopeia(const std::shared_ptr<Onomatopeia>& onomatopeia) {
    // Holds the object for the event and the return value after the list lets go of it. The event
    // goes out even if the list did not contain it.
    auto keep = onomatopeia;
    std::erase(_onomatopeias, onomatopeia);
    dispatchEvent(OnomatopeiaChangeEvent::onomatopeiaRemoved(keep));
    return keep;
}

void SceneModel::addColorFX(const std::shared_ptr<IBrellumer>& brellumer) {
    _coloured.push_back(brellumer);
    brellumer->setColorFilter(nullptr);
    auto grey = std::make_shared<const platform::ColorMatrixFilter>(GREY);
    for (const auto& [id, character] : _characters) {
        // After calls for A and then B, A stays in colour because _coloured remembers it, B loses
        // its grey, and a third character keeps the filter it already has.
        if (character == brellumer || character->colorFilter()) continue;
        if (std::find(_coloured.begin(), _coloured.end(), character) != _coloured.end()) continue;
        character->setColorFilter(grey);
    }
    _ball->setColorFilter(grey);
    dispatchEvent(ColorMatrixFilterEvent::colorAdded(grey));
}

void SceneModel::removeColorFX() {
    for (const auto& [id, character] : _characters)
        character->setColorFilter(nullptr);
    // Otherwise the next addColorFX would still spare these characters from the grey.
    _coloured.clear();
    _ball->setColorFilter(nullptr);
    dispatchEvent(ColorMatrixFilterEvent::colorRemoved());
}

void SceneModel::removeAllBrellumerFxs() {
    // The loop walks its own copy of the map, so a call that leads to a character being added or
    // removed cannot invalidate the iteration.
    for (auto characters = _characters; auto& [id, character] : characters)
        character->removeAllFxs();
}

void SceneModel::stopMovements() {
    for (auto characters = _characters; auto& [id, character] : characters)
        if (character->moving()) character->stop();
    _ball->stopFlight();
}

void SceneModel::update(std::int32_t gameTime, std::int32_t realTime) {
    for (auto characters = _characters; auto& [id, character] : characters)
        character->update(gameTime, realTime);
    // The ball gets game time alone and the camera real time alone. The camera comes after the
    // movers, so positions it reads from them belong to this tick.
    _ball->update(gameTime);
    _camera.update(realTime);
    // An onomatopoeia's end removes it from the list during its own update.
    for (auto onomatopeias = _onomatopeias; auto& onomatopeia : onomatopeias)
        onomatopeia->update(gameTime, realTime);
}

// Visibility and the grid are left as they are.
void SceneModel::reset() {
    for (auto id : brellumers())
        removeBrellumer(id);
    for (auto onomatopeias = _onomatopeias; auto& onomatopeia : onomatopeias)
        dispatchEvent(OnomatopeiaChangeEvent::onomatopeiaRemoved(onomatopeia));
    _onomatopeias.clear();
    _ball->reset();
    _camera.reset();
    dispatchEvent(ColorMatrixFilterEvent::colorRemoved());
}

} // namespace brellum::resolution
