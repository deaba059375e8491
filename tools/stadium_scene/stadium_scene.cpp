/*
 * Builds a stadium scene in two stages and then steps it by hand. The constructor starts the
 * sprite engine, registers the ball's art and wires camera, model, view and presenters together,
 * each from the ones made before it. show() then spreads a stadium's model over the view and adds
 * the ten characters, after which aim() and run() set up what the next frame() draws. The scene's
 * clock moves only in frame(), and the moves that run() starts are timed on it.
 */
#include "stadium_scene.h"

#include "client/assets/frame_controller.h"
#include "client/config/stadiums_config.h"
#include "framework/enter_frame.h"
#include "platform/collada.h"
#include "platform/io.h"
#include "resolution/scene/character.h"
#include "toolkit/utils/geometry.h"
#include "toolkit/utils/stage_wrapper.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace brellum::tools {

namespace {

// Binary mode keeps the art library's bytes as they are. A file that cannot be opened throws; an
// empty one gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// One team's five: class, gender and cell (axial); the right side mirrors the left.
struct Member {
    int brellumerClass, gender, hx, hy;
};
// Order matters: show() numbers the characters through both tables, TEAM as 1 to 5 and OTHERS as 6
// to 10, and the recipes in video_frames.cpp pick them by those numbers.
constexpr Member TEAM[] = {{1, 1, -3, 0}, {4, 2, -5, 2}, {7, 1, -5, -2}, {10, 2, -8, 4}, {13, 1, -8, -4}};
constexpr Member OTHERS[] = {{2, 2, 3, 0}, {5, 1, 4, 2}, {8, 2, 6, -2}, {11, 1, 7, 4}, {14, 2, 9, -4}};

resolution::Point3 groundOf(int hx, int hy) {
    // Rows of the planning field run downwards; in the stadium the first row is the far one.
    const auto p = toolkit::hexaToOrtho(hx, hy);
    return {p.x, -p.y, 0};
}

} // namespace

const std::vector<std::string>& StadiumScene::stadiums() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [id, name] : client::config::StadiumsConfig::stadiumNames())
            out.push_back(name);
        return out;
    }();
    return names;
}

StadiumScene::StadiumScene(platform::ManualScheduler& loop, std::string root)
    : _loop(loop)
    , _root(std::move(root))
    , _stage(std::make_shared<platform::Stage>(loop)) {
    framework::StageShareManager::setStage(_stage); // the characters step on its frames
    const std::string sprites = _root + "assets/sprites/";
    _proxy.initPaths(sprites + "bones/", sprites + "skins/", sprites + "bones/index.xml");
    pump();
    if (_proxy.state() != sprites::SpindrelProxy::INITIALIZED)
        throw std::runtime_error("the sprite engine did not start");
    auto ball = platform::ArtLibrary::load(readFile(sprites + "brellball.lib"));
    _registry.registerLibrary(
        {resolution::ArtLibSprite::BRELLBALL.artLibFile, client::assets::sharedDomain(), ball});
    resolution::EquipementData::CARRIED_BRELLBALL.init(_registry);

    _camera.setCenterPoint({0, 0, 0});
    _camera.setRadius(10000);
    _camera.setAzimuth(270);
    _camera.setElevation(30);
    _controller = std::make_unique<resolution::BrellumCameraController>(_camera);
    _factory = std::make_unique<resolution::MobileFactory>(
        [](std::shared_ptr<resolution::IBrellumerSprite> sprite, const resolution::BrellumTeam& team) {
            return std::make_shared<resolution::Brellumer>(std::move(sprite), team);
        },
        [](std::int32_t start) { return std::make_shared<client::assets::FrameController>(start); });
    _model = std::make_unique<resolution::SceneModel>(*_factory, *_controller);
    _scene = std::make_shared<platform::scene3d::Scene3D>();
    _view = std::make_unique<resolution::SceneView>(_scene);
    _viewFactory = std::make_unique<resolution::View3DFactory>(_scene, _camera);
    _wrapper = std::make_unique<toolkit::utils::StageWrapper>(*_stage);
    _size = std::make_unique<resolution::StageSizeProvider>(*_wrapper);
    _container = std::make_shared<resolution::SceneContainer>(*_viewFactory, *_size);
    _presenters =
        std::make_unique<resolution::PresenterFactory>(_registry, "assets/artworks/onomatopoeias", _camera,
                                                       resolution::PresenterFactory::loadGridTexture(_root));
    _presenter = std::make_unique<resolution::ScenePresenter>(*_model, *_view, *_container, *_presenters);
    _stage->addChild(_container);
}

// The presenter goes first, while the model and view it was built on still exist; the members
// themselves are freed after this body.
StadiumScene::~StadiumScene() {
    _presenter->destroy();
    _model->reset();
    _proxy.destroy();
}

void StadiumScene::pump() {
    for (int i = 0; i < 400; ++i)
        _loop.flush();
}

// Call it once for a scene: the ids start again at 1 and nothing here removes characters added
// before. An unknown name leaves data null and throws before anything is added.
void StadiumScene::show(const std::string& stadium) {
    client::config::StadiumsConfig config(readFile(_root + "resources/stadiums.json"), _root);
    const client::config::StadiumSpecificData* data = nullptr;
    for (const auto& [id, name] : client::config::StadiumsConfig::stadiumNames())
        if (name == stadium) data = config.getStadiumData(id);
    if (!data) throw std::runtime_error("no stadium " + stadium);
    auto model = platform::scene3d::loadCollada(data->path);
    resolution::SceneAdapter adapter;
    adapter.arrangeMaterialLibrary(model.materials);
    adapter.distributeToLayers(*_view, *model.root);
    _presenter->setupDisplay();
    _model->grid().setVisible(true);

    std::int64_t id = 1;
    // Comparing addresses tells the sides apart. Both tables must have the same length, as the
    // list needs pointers of one type: a sixth member on one side alone would not compile.
    for (const auto* team : {&TEAM, &OTHERS}) {
        const bool left = team == &TEAM;
        for (const auto& m : *team) {
            auto sprite = std::make_shared<sprites::BrellumerSprite>(
                m.brellumerClass, m.gender, 0, toolkit::Color3{70, 44, 24}, toolkit::Color3{40, 90, 150},
                m.gender == 1 ? toolkit::Color3{224, 172, 128} : toolkit::Color3{190, 130, 90},
                left ? toolkit::Color3{204, 52, 40} : toolkit::Color3{44, 96, 200});
            _sprites.push_back(sprite);
            auto character = _model->addBrellumer(
                id++, sprite, left ? resolution::BrellumTeam::RED : resolution::BrellumTeam::BLUE);
            character->setPosition(groundOf(m.hx, m.hy));
            if (!left) character->setDirection(180);
        }
    }
    _model->ball().setPosition({0, 0, 0});
    pump();
    // Six frames of the default 20 ms leave the clock at 120 on a new scene, so a move started
    // afterwards must take its start from time(), not from 0.
    for (int i = 0; i < 6; ++i)
        frame();
}

void StadiumScene::aim(double azimuth, double elevation, double zoom, double x, double y) {
    _controller->setDirection(azimuth);
    _controller->setElevation(elevation);
    _controller->setZoom(zoom);
    _controller->setCenterPoint({x, y, 0});
}

// Each character heads 900 towards the middle and may pass it: x = 500 goes to -400 and x = -500
// to 400. One at exactly 0 goes to 900.
void StadiumScene::run() {
    for (auto id : _model->brellumers()) {
        auto character = _model->getBrellumer(id);
        auto p = character->position();
        character->moveTo(_time, {p.x > 0 ? p.x - 900 : p.x + 900, p.y, 0}, 12);
    }
}

// The loop advances first, then the model takes the new time, and the stage comes last so that the
// picture shows this step's positions. update() gets the absolute time, not the step.
void StadiumScene::frame(int ms) {
    _loop.advance(ms);
    _time += ms;
    _model->update(_time, _time);
    _stage->frame();
}

} // namespace brellum::tools
