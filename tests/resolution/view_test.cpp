/*
 * Checks how the scene's model turns into a picture: the camera's orbit, the container that
 * renders the 3D view, the sorting of a loaded model into layers, and the presenters that show
 * balls, characters, grid and effects. Tests change the model or camera, and the presenters answer
 * through events, so layers can be inspected straight after a call. Where pictures matter, frames
 * are stepped by hand and a pixel is read back, the background colour telling which render is on
 * show. Scene coordinates (x, y, z) become engine coordinates (x, z, y), as height is the engine's
 * second axis.
 */
#include "overlay_fakes.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "resolution/scene/character.h"
#include "resolution/script/errors.h"
#include "resolution/view/presenters.h"
#include "resolution/view/ui_presenter.h"
#include "scene_fakes.h"
#include "support/application.h"
#include "toolkit/utils/network_event.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brellum::resolution {
namespace {

namespace s3d = platform::scene3d;

// The tolerance allows for expected values written to three decimals, such as 8660.254 for 10000 *
// cos(30°).
void expectNear(s3d::Vec3 got, s3d::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.z, want.z, 1e-3);
}

TEST(BrellumCamera, PlacesTheEngineCameraOnItsOrbit) {
    BrellumCamera camera;
    camera.setCenterPoint({0, 0, 0});
    camera.setRadius(10000);
    camera.setAzimuth(270);
    camera.setElevation(30);
    // Height is 10000 * sin(30°) = 5000 and the ground distance 10000 * cos(30°) = 8660.254.
    // Azimuth 270 puts that distance on negative z, azimuth 0 on positive x.
    expectNear(camera.camera()->position, {0, 5000, -8660.254});
    expectNear(camera.camera()->target, {0, 0, 0});
    camera.setAzimuth(0);
    expectNear(camera.camera()->position, {8660.254, 5000, 0});
    camera.setZoom(31);
    EXPECT_EQ(camera.camera()->zoom, 31);

    // Counts change events, to show that a refused value is turned down before anything is changed
    // or announced.
    int placements = 0;
    auto l =
        camera.on(toolkit::PropertyChangedEvent::PROPERTY_CHANGED, [&](platform::Event&) { ++placements; });
    try {
        camera.setCenterPoint({1, std::nan(""), 0});
        FAIL();
    } catch (const ArgumentError& e) {
        // The message names the faulty coordinate. A bad point throws ArgumentError, a bad radius
        // IllegalArgumentError, so callers can't catch both under the first name alone.
        EXPECT_STREQ(e.what(), "the Vector3D y property can't be NaN");
    }
    try {
        camera.setRadius(std::nan(""));
        FAIL();
    } catch (const IllegalArgumentError& e) {
        EXPECT_STREQ(e.what(), "radius can't be NaN");
    }
    EXPECT_EQ(placements, 0);
}

// A fixed 1024 by 600 area. It is also an event source: the container listens to it for RESIZE,
// which a test can dispatch by hand.
struct FixedSize : ISizeProvider {
    double width() const override { return 1024; }
    double height() const override { return 600; }
    bool clip() const override { return false; }
    void destroy() override {}
    std::string toString() const override { return "[FixedSize]"; }
};

TEST(SceneContainer, CentresTheViewPlusItsShiftAndStopsListeningOnceDestroyed) {
    auto scene = std::make_shared<s3d::Scene3D>();
    BrellumCamera camera;
    View3DFactory factory(scene, camera);
    FixedSize size;
    auto container = std::make_shared<SceneContainer>(factory, size);
    container->setSceneViewCenterOffset({0, 80});
    EXPECT_EQ(container->view()->x, 512);
    // Half the height plus the shift: 600 / 2 + 80 = 380.
    EXPECT_EQ(container->view()->y, 380);
    // The viewport starts at minus the view's own position, so it covers the whole area from its
    // top left corner whatever the shift.
    EXPECT_EQ(container->view()->viewport, (platform::Rect{-512, -380, 1024, 600}));
    container->setSceneViewCenterOffset({0, 0});
    EXPECT_EQ(container->view()->y, 300);
    container->destroy();
    // A second destroy must do nothing, since owners may each call it.
    container->destroy();
    EXPECT_FALSE(container->initialised());
    // 7 is a marker: had the container still been listening, the resize would have put y back to
    // 300.
    container->view()->y = 7;
    size.dispatchEvent(platform::Event(platform::DisplayEvent::RESIZE));
    EXPECT_EQ(container->view()->y, 7);
}

TEST(SceneContainer, ItsRendererTakesTheDepthCoefficientFromTheZoomOfEachRender) {
    test::application(); // OpenGL starts within the application
    // The base projection type has no lens to offer and throws; the camera must come with a
    // perspective lens, as checked below.
    EXPECT_THROW(ProjectionType().createLens(), IllegalOperationError);
    auto scene = std::make_shared<s3d::Scene3D>();
    BrellumCamera camera;
    EXPECT_TRUE(dynamic_cast<const s3d::PerspectiveLens*>(camera.camera()->lens.get()));
    View3DFactory factory(scene, camera);
    FixedSize size;
    SceneContainer container(factory, size);
    auto renderer = container.view()->renderer;
    ASSERT_TRUE(dynamic_cast<CustomRenderer*>(renderer.get()));
    camera.setZoom(3);
    ASSERT_TRUE(container.render());
    // The coefficient is the zoom times one million, worked out at each render: a zoom of 3 gives
    // 3'000'000, and a later change counts from the next render on.
    EXPECT_EQ(renderer->screenDepthCoefficient, 3'000'000);
    camera.setZoom(5);
    ASSERT_TRUE(container.render());
    EXPECT_EQ(renderer->screenDepthCoefficient, 5'000'000);

    // A clone must stay a CustomRenderer bound to the camera; a plain copy of the fields would
    // keep the coefficient of zoom 5 for ever.
    auto copy = renderer->clone();
    ASSERT_TRUE(dynamic_cast<CustomRenderer*>(copy.get()));
    container.view()->renderer = copy;
    camera.setZoom(7);
    ASSERT_TRUE(container.render());
    EXPECT_EQ(copy->screenDepthCoefficient, 7'000'000) << "the copy follows the same camera";
}

/// A scene container on a stage of its own, its frames stepped by hand.
struct StagedContainer {
    // The container goes on the stage so that the stage's frames drive its rendering. All members
    // below are built before this body runs.
    StagedContainer() { stage->addChild(container); }
    platform::Application& app = test::application();
    // Declared before the stage that is built on it. Likewise the factory and the size come before
    // the container that uses them, so they also outlive it on destruction.
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);
    BrellumCamera camera;
    View3DFactory factory{std::make_shared<s3d::Scene3D>(), camera};
    FixedSize size;
    std::shared_ptr<SceneContainer> container = std::make_shared<SceneContainer>(factory, size);
};

TEST(SceneContainer, RendersNoPictureWhileHiddenOrCoveredAndAtOnceWhenSeenAgain) {
    StagedContainer staged;
    auto& stage = staged.stage;
    auto& container = staged.container;
    auto& view = *container->view();
    // What the view shows: the background of its last render.
    auto shows = [&] { return view.picture() ? view.picture()->getPixel32(10, 10) & 0xFFFFFF : 0u; };
    // Changes the background and steps the given number of frames; with 0x405060 and three frames
    // while hidden, a view that still rendered would show that colour.
    auto paintAnew = [&](std::uint32_t rgb, int frames) {
        view.background = 0xFF000000 | rgb;
        for (int i = 0; i < frames; ++i)
            stage->frame();
    };
    paintAnew(0x102030, 1);
    ASSERT_EQ(shows(), 0x102030u);

    // A cut scene hides the scene: its frames render nothing, the view lets go of its picture, and
    // the cut scene's end shows the scene as it is.
    container->setShown(false);
    paintAnew(0x405060, 3);
    EXPECT_EQ(shows(), 0u);
    EXPECT_EQ(view.picture(), nullptr);
    container->setShown(true);
    // Showing the container renders at once. Waiting for the next frame would leave a gap with no
    // picture after the cut scene.
    EXPECT_EQ(shows(), 0x405060u) << "before any paint, not at the next frame";

    testing::OverlayArt art;
    testing::OverlaySize area;
    // The overlay is given the container so that it can tell it when an opaque screen covers the
    // scene and when that screen is gone.
    UIPresenter overlay(art, std::make_shared<platform::Sprite>(), area, container.get());
    auto period = art.instanciate("", "period"), movie = art.instanciate("", "movie");
    overlay.addSprite(period, IUIPresenter::ALIGN_CENTER);
    overlay.addSprite(movie, IUIPresenter::ALIGN_CENTER);
    paintAnew(0x708090, 2);
    EXPECT_EQ(shows(), 0u) << "under the period screen";
    overlay.removeSprite(*period);
    // The colour painted while covered appears on removal, with no frame stepped in between.
    EXPECT_EQ(shows(), 0x708090u);
    paintAnew(0xA0B0C0, 1);
    EXPECT_EQ(shows(), 0xA0B0C0u) << "a movie lets the scene show through";

    // Covering alone doesn't drop the picture; the next frame does. A screen put up and taken down
    // between two frames therefore costs nothing.
    overlay.addSprite(art.instanciate("", "versus"), IUIPresenter::ALIGN_CENTER);
    EXPECT_EQ(shows(), 0xA0B0C0u) << "covered, the picture stays until a frame passes the view by";
    paintAnew(0xC0D0E0, 1);
    EXPECT_EQ(shows(), 0u) << "under the versus screen";
    // Resetting the overlay removes its screens, which must uncover the scene just as removeSprite
    // does.
    overlay.reset();
    EXPECT_EQ(shows(), 0xC0D0E0u);
    // Hidden and shown again with no frame between: the picture it let go of is made again.
    container->setShown(false);
    container->setShown(true);
    EXPECT_EQ(shows(), 0xC0D0E0u);
}

TEST(SceneContainer, AFrameWhoseStepCoversTheViewReadsNoPictureAndAnUncoverBeforeTheNextReadsItsOwn) {
    StagedContainer staged;
    auto& stage = staged.stage;
    auto& view = *staged.container->view();
    auto shows = [&] { return view.picture() ? view.picture()->getPixel32(10, 10) & 0xFFFFFF : 0u; };
    testing::OverlayArt art;
    testing::OverlaySize area;
    UIPresenter overlay(art, std::make_shared<platform::Sprite>(), area, staged.container.get());
    // The scene controller steps after the view has drawn the frame, and starts a period screen.
    auto controller = std::make_shared<platform::Sprite>();
    // Added after the container, so its ENTER_FRAME handler runs later in the same frame than the
    // view's.
    stage->addChild(controller);
    std::shared_ptr<platform::DisplayObject> period;
    const auto step = controller->on(platform::DisplayEvent::ENTER_FRAME, [&](platform::Event&) {
        if (period) overlay.addSprite(period, IUIPresenter::ALIGN_CENTER);
        // Dropping the pointer makes the screen start in one frame only. The raw pointer kept in
        // `shown` then relies on the overlay holding the sprite.
        period.reset();
    });
    view.background = 0xFF102030;
    stage->frame();
    ASSERT_EQ(shows(), 0x102030u) << "read as the frame ends";

    view.background = 0xFF405060;
    period = art.instanciate("", "period");
    auto* shown = period.get();
    stage->frame();
    // The frame did draw 0x405060, but the cover came before the result was read back, so the
    // picture still holds the earlier colour.
    EXPECT_EQ(shows(), 0x102030u) << "nobody sees the frame's drawing: it is not read";
    // Taken off again before the next frame: the picture is the one that frame drew, not the last.
    overlay.removeSprite(*shown);
    // Uncovering reads the drawing that was left unread, so neither a stale picture nor a further
    // frame is involved.
    EXPECT_EQ(shows(), 0x405060u);
}

TEST(SceneContainer, UnderAnOpaqueScreenTheViewIsNotDrawnSoLettingItsPictureGoRepaintsNothing) {
    StagedContainer staged;
    auto& stage = staged.stage;
    auto& container = staged.container;
    container->view()->background = 0xFF102030;
    platform::Renderer renderer;
    platform::BitmapData window(1024, 600);
    // Gathers what changed on the stage since the last call, paints it into the window, and
    // returns the changed areas; an empty result means that nothing had to be repainted.
    const auto repaint = [&] {
        const auto changed = renderer.damage(*stage, 1024, 600, 1);
        renderer.paint(window, 0xFF000000);
        return changed;
    };
    stage->frame();
    ASSERT_NE(container->view()->picture(), nullptr);
    // Uses up the changes of the first drawing, so that the next call reports just what covering
    // the view brings about.
    repaint();

    // The period screen's first paint repaints the whole window anyway; the frame after it, which
    // lets the picture go, must not repaint it again for pixels the screen hides.
    container->setCovered(true);
    EXPECT_FALSE(repaint().empty());
    // The fill colour passed to paint shows through, as nothing else is drawn at this pixel.
    EXPECT_EQ(window.getPixel32(10, 10), 0xFF000000u) << "the view is not drawn under the screen";
    stage->frame();
    EXPECT_EQ(container->view()->picture(), nullptr);
    // The picture went away between the two calls, yet no area is reported, because a view that
    // isn't drawn has no pixels to change.
    EXPECT_TRUE(repaint().empty());

    // Seen again, the view is drawn with its new picture.
    container->setCovered(false);
    EXPECT_TRUE(container->view()->visible);
    EXPECT_FALSE(repaint().empty());
    EXPECT_EQ(window.getPixel32(10, 10), 0xFF102030u);
}

// A single triangle 20 wide that extends `depth` along z and spans its texture. The extent along z
// is what sizes a billboard made from it, so it matters even in a mesh this simple.
std::shared_ptr<s3d::Mesh> card(const std::string& name, double depth,
                                std::shared_ptr<s3d::Material> material) {
    auto mesh = std::make_shared<s3d::Mesh>();
    mesh->name = name;
    mesh->vertices = {
        {-10, 0, float(-depth / 2), 0, 0}, {10, 0, float(-depth / 2), 1, 0}, {0, 0, float(depth / 2), 0, 1}};
    mesh->indices = {0, 1, 2};
    mesh->material = std::move(material);
    return mesh;
}

// An empty named container; the name decides the layer it goes to, so tests choose it with care.
std::shared_ptr<s3d::ObjectContainer3D> group(const std::string& name) {
    auto g = std::make_shared<s3d::ObjectContainer3D>();
    g->name = name;
    return g;
}

TEST(SceneAdapter, SpreadsTheModelByNamesAndTurnsPictureMeshesIntoBillboards) {
    auto scene = std::make_shared<s3d::Scene3D>();
    SceneView view(scene);
    s3d::ObjectContainer3D root;
    auto picture = std::make_shared<s3d::BitmapMaterial>(std::make_shared<platform::BitmapData>(64, 256));
    // The pole carries a picture too, but its name lacks the node-bb prefix, so it stays a mesh.
    auto pole = card("pole", 10, picture);
    root.addChild(pole);
    // Names are matched with regard to case: "Node-terrain" matches no layer and falls back to the
    // furnitures, as the unprefixed pole does.
    auto ground = group("node-ground-main"), wrongCase = group("Node-terrain"),
         trees = group("node-scenery-trees");
    auto stands = group("node-furniture-stands");
    auto flag = card("node-bb-flag", 512, picture);
    flag->setPosition({30, 40, 50});
    auto seat = card("seat", 5, std::make_shared<s3d::ColorMaterial>(0x884422));
    // Without vertices there is no size to take for a billboard.
    auto empty = std::make_shared<s3d::Mesh>();
    empty->name = "node-bb-empty";
    stands->addChild(flag);
    stands->addChild(seat);
    stands->addChild(empty);
    // A plain colour has no picture to show, so this one can't become a billboard either.
    stands->addChild(card("node-bb-coloured", 10, std::make_shared<s3d::ColorMaterial>(0xFF0000)));
    // Uses the flag's material from within another group, to show that sharing reaches across
    // layers.
    trees->addChild(card("node-bb-twin", 512, picture));
    for (auto& g : {ground, wrongCase, trees, stands})
        root.addChild(g);

    SceneAdapter().distributeToLayers(view, root);
    // Children keep the model's order within a layer, which the indices below rely on.
    ASSERT_EQ(view.furnitures().children().size(), 3u) << "pole, Node-terrain and a copy of the stands";
    // The pole is the very object from the model, while a group that held picture meshes is
    // replaced by a copy.
    EXPECT_EQ(view.furnitures().children()[0], pole);
    EXPECT_EQ(view.furnitures().children()[1]->name, "Node-terrain");
    EXPECT_EQ(view.ground().children()[0]->name, "node-ground-main");
    EXPECT_EQ(view.scenery().children()[0]->name, "node-scenery-trees");
    auto* copy = dynamic_cast<s3d::ObjectContainer3D*>(view.furnitures().children()[2].get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "node-furniture-stands");
    // The copy keeps the ordinary meshes themselves, not duplicates: the seat is compared by
    // pointer.
    EXPECT_EQ(copy->children(), std::vector<std::shared_ptr<s3d::Object3D>>{seat});
    ASSERT_EQ(copy->sprites().size(), 1u) << "the empty and the coloured picture meshes are dropped";
    // The mesh is 512 deep and its picture 256 high, so the billboard is scaled by 512 / 256 = 2.
    EXPECT_EQ(copy->sprites()[0]->scale, 2);
    EXPECT_EQ(copy->sprites()[0]->position, (s3d::Vec3{30, 40, 50}));
    // The model's own pixels go once OpenGL has them; the billboards of one material share a
    // copy, which OpenGL then holds once.
    auto pixelsOf = [](const s3d::Billboard& b) -> std::shared_ptr<platform::BitmapData> {
        return dynamic_cast<platform::Bitmap&>(*b.clip()).bitmapData;
    };
    auto* twins = dynamic_cast<s3d::ObjectContainer3D*>(view.scenery().children()[0].get());
    ASSERT_TRUE(twins && twins->sprites().size() == 1);
    // Both billboards point to one bitmap, while the check below shows that it isn't the
    // material's own.
    EXPECT_EQ(pixelsOf(*twins->sprites()[0]), pixelsOf(*copy->sprites()[0]));
    EXPECT_NE(pixelsOf(*copy->sprites()[0]), picture->bitmap);

    auto grass = std::make_shared<s3d::BitmapMaterial>(picture->bitmap);
    grass->name = "repeat-grass";
    auto other = std::make_shared<s3d::BitmapMaterial>(picture->bitmap);
    other->name = "grass-repeat";
    SceneAdapter().arrangeMaterialLibrary({grass, other});
    // Smoothing is set on both materials, but repeating only where the name starts with "repeat";
    // the same word at the end of a name has no effect.
    EXPECT_TRUE(grass->smooth && grass->repeat);
    EXPECT_TRUE(other->smooth && !other->repeat);
}

TEST(SceneAdapter, OnlyTheSkyAndItsSkylinesGoWithoutSmallerLevels) {
    auto scene = std::make_shared<s3d::Scene3D>();
    SceneView view(scene);
    s3d::ObjectContainer3D root;
    std::vector<std::shared_ptr<s3d::BitmapMaterial>> materials;
    for (const char* name : {"node-environment-sky", "node-environment-skyline-far", "node-environment-sea",
                             "node-ground-main"}) {
        auto g = group(name);
        // Each group gets a material of its own, kept here in the order of the names, so that the
        // flags read back below line up with them.
        materials.push_back(
            std::make_shared<s3d::BitmapMaterial>(std::make_shared<platform::BitmapData>(8, 8)));
        g->addChild(card("face", 10, materials.back()));
        root.addChild(g);
    }
    SceneAdapter().distributeToLayers(view, root);
    std::vector<bool> mipmapped;
    for (auto& m : materials)
        mipmapped.push_back(m->mipmaps);
    // Sky and skyline go without mipmaps; the sea keeps them although its group has the same
    // node-environment prefix, so the prefix alone must not decide.
    EXPECT_EQ(mipmapped, (std::vector<bool>{false, false, true, true})) << "the sea is seen edge-on, far off";
}

TEST(SceneAdapter, BillboardsOfOnePictureShareOneBitmap) {
    // Each bitmap is a texture of its own: a forest of one tree picture would hold it once a tree.
    auto scene = std::make_shared<s3d::Scene3D>();
    SceneView view(scene);
    s3d::ObjectContainer3D root;
    auto crown = std::make_shared<s3d::BitmapMaterial>(std::make_shared<platform::BitmapData>(64, 256));
    auto fern = std::make_shared<s3d::BitmapMaterial>(std::make_shared<platform::BitmapData>(32, 32));
    auto trees = group("node-scenery-trees");
    // Two names share the crown and one uses the fern, so three billboards must end up with two
    // bitmaps.
    for (auto& [name, material] :
         {std::pair{"node-bb-oak", crown}, {"node-bb-elm", crown}, {"node-bb-fern", fern}})
        trees->addChild(card(name, 10, material));
    root.addChild(trees);

    SceneAdapter().distributeToLayers(view, root);
    auto* copy = dynamic_cast<s3d::ObjectContainer3D*>(view.scenery().children().at(0).get());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->sprites().size(), 3u);
    auto pixels = [&](int i) -> std::shared_ptr<platform::BitmapData> {
        return dynamic_cast<const platform::Bitmap&>(*copy->sprites()[i]->clip()).bitmapData;
    };
    // Sharing goes by material, not by mesh name: oak and elm get the same bitmap, the fern
    // another.
    EXPECT_EQ(pixels(0), pixels(1));
    EXPECT_NE(pixels(0), pixels(2));
    EXPECT_NE(pixels(0), crown->bitmap) << "a copy, which keeps its pixels when OpenGL frees the model's";
    EXPECT_EQ(pixels(2)->width(), 32);
}

TEST(SceneView, HighlightsInFrontOfOneMaskAndPutsBack) {
    SceneView view(std::make_shared<s3d::Scene3D>());
    auto a = std::make_shared<s3d::Billboard>(), b = std::make_shared<s3d::Billboard>();
    view.brellumers().addSprite(a);
    view.brellumers().addSprite(b);
    // Highlighting moves the sprite from its layer to the foreground and puts a darkening mask
    // behind it, here with alpha 0.7.
    view.highlight(a, 0.7);
    view.highlight(a, 0.2);
    EXPECT_EQ(view.mask().color->alpha, 0.7) << "already in front: the second call does nothing";
    view.highlight(b, 0.5);
    // A second sprite joins the first in front instead of replacing it.
    EXPECT_EQ(view.foreground().sprites().size(), 2u);
    view.unhighlight(a);
    EXPECT_TRUE(view.brellumers().hasSprite(*a));
    EXPECT_TRUE(view.foreground().hasSprite(*b));
    // Putting one sprite back takes the mask away, even though b is still in front.
    EXPECT_TRUE(view.maskLayer().sprites().empty());
    // Brings back whatever is still in front, so callers needn't remember which sprites they had
    // highlighted.
    view.resetHighlight();
    EXPECT_TRUE(view.brellumers().hasSprite(*b));

    // Filters go to the ground and the scenery; the characters and the environment keep their
    // colours.
    view.applyFilters({platform::ColorMatrixFilter{}});
    EXPECT_EQ(view.ground().filters.size(), 1u);
    EXPECT_EQ(view.scenery().filters.size(), 1u);
    EXPECT_TRUE(view.brellumers().filters.empty());
    EXPECT_TRUE(view.environment().filters.empty());
}

// Serves clips from a small library written inline. An unknown name gives null instead of an
// error, which is how a test gets an onomatopoeia without a clip.
struct Registry : IClipRegistry {
    std::shared_ptr<platform::ArtLibrary> library = platform::ArtLibrary::load(
        R"({"format":"brellum-art/1","name":"t","frameRate":25,"symbols":{"ball":{},"shadow":{},"POW":{"frames":5}}})");
    bool isLoaded(const std::string&) const override { return true; }
    std::shared_ptr<platform::DisplayObject> instanciate(const std::string&,
                                                         const std::string& name) const override {
        return library->hasSymbol(name) ? library->create(name) : nullptr;
    }
};

// The full chain from model to screen. The members refer to one another, so their order matters:
// the camera before its controller, both before the model, and the presenter last, since it uses
// the model, view, container and factory.
struct Presented {
    platform::Application& app = test::application();
    testing::FakeFactory mobiles{};
    BrellumCamera camera;
    BrellumCameraController controller{camera};
    SceneModel model{mobiles, controller};
    std::shared_ptr<s3d::Scene3D> scene = std::make_shared<s3d::Scene3D>();
    SceneView view{scene};
    View3DFactory viewFactory{scene, camera};
    FixedSize size;
    std::shared_ptr<SceneContainer> container = std::make_shared<SceneContainer>(viewFactory, size);
    Registry registry;
    PresenterFactory factory{registry, "onomatopoeias", camera, std::make_shared<platform::BitmapData>(4, 4)};
    ScenePresenter presenter{model, view, *container, factory};
};

TEST(ScenePresenter, BallAndShadowLeaveTheirLayersWhileHeldAndTheGridShowsWhenVisible) {
    Presented p;
    auto holder = p.model.addBrellumer(1, nullptr, BrellumTeam::RED);
    holder->setPosition({100, 200, 0});
    // The ball is given to its holder before the display is set up, so the presenter has to read
    // the present state and not just wait for a change event.
    p.model.ball().setHolder(holder);
    p.presenter.setupDisplay();
    // A second setup must not add anything again; the single ball sprite counted further down
    // depends on it.
    p.presenter.setupDisplay();
    EXPECT_TRUE(p.view.ball().sprites().empty()) << "held from the start";
    p.model.update(0, 0);
    p.model.ball().setHolder(nullptr);
    ASSERT_EQ(p.view.ball().sprites().size(), 1u);
    // The holder stands at scene (100, 200, 0), which is engine (100, 0, 200): the shadow lies
    // there and the ball hangs 160 above it.
    EXPECT_EQ(p.view.ball().sprites()[0]->position, (s3d::Vec3{100, 160, 200}));
    EXPECT_EQ(p.view.brellumers().sprites().back()->position, (s3d::Vec3{100, 0, 200}))
        << "the shadow on the ground";

    EXPECT_TRUE(p.view.grid().children().empty());
    p.model.grid().setVisible(true);
    ASSERT_EQ(p.view.grid().children().size(), 1u);
    auto* plane = dynamic_cast<s3d::Plane*>(p.view.grid().children()[0].get());
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->width(), 3200);
    // The height is the width times the square root of 3: 3200 * 1.73205 = 5542.563.
    EXPECT_NEAR(plane->height(), 5542.563, 1e-3);
    // The tile repeats 32 / 3 times across, so one tile is 300 wide. Downwards v runs from 0.5 to
    // 32.5, which is 32 tiles of about 173.2, shifted by half a tile.
    EXPECT_NEAR(plane->vertices[1].u, 10.6667, 1e-4);
    EXPECT_FLOAT_EQ(plane->vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(plane->vertices[3].v, 32.5f);
    p.model.grid().setVisible(false);
    EXPECT_TRUE(p.view.grid().children().empty());
}

TEST(ScenePresenter, OnomatopoeiasShowOnTheGroundAndAMissingClipEndsAtOnce) {
    Presented p;
    auto shown = p.model.addOnomatopeia(120, -40, "POW", 0, nullptr);
    ASSERT_EQ(p.view.scenery().sprites().size(), 1u);
    // The two scene coordinates become x and z, with height 0, so the clip stands on the ground.
    EXPECT_EQ(p.view.scenery().sprites()[0]->position, (s3d::Vec3{120, 0, -40}));
    p.model.removeOnomatopeia(shown);
    EXPECT_TRUE(p.view.scenery().sprites().empty());

    bool done = false;
    auto missing = p.model.addOnomatopeia(0, 0, "NOPE", 0, [&] { done = true; });
    EXPECT_TRUE(p.view.scenery().sprites().empty());
    p.model.update(200, 200);
    // The script may be waiting for this callback, so a clip that can't be shown must still report
    // its end.
    EXPECT_TRUE(done) << "its clip cannot show: it ends instead of waiting for ever";
}

TEST(ScenePresenter, ResetRestoresAVisibleCentredUnhighlightedScene) {
    Presented p;
    auto character = p.model.addBrellumer(1, nullptr, BrellumTeam::RED);
    p.presenter.setSceneViewCenterOffset({0, 80});
    p.presenter.highlightBrellumer(*character, 0.5);
    // The only character has moved to the foreground, so its usual layer is empty until the reset
    // brings it back.
    EXPECT_TRUE(p.view.brellumers().sprites().empty());
    // The container follows the model's visibility through an event, as the next check shows.
    p.model.setVisible(false); // a cut scene cut short by the end of the script
    EXPECT_FALSE(p.container->visible);
    p.presenter.reset();
    EXPECT_TRUE(p.container->visible);
    // The reset restores the model as well as the container; otherwise the two would disagree and
    // a later change might go unnoticed.
    EXPECT_TRUE(p.model.visible());
    EXPECT_EQ(p.presenter.sceneViewCenterOffset(), (toolkit::Point2{0, 0}));
    EXPECT_EQ(p.view.brellumers().sprites().size(), 1u);

    p.model.addColorFX(character);
    // A second colour effect doesn't stack: there is still one filter, and a single removal clears
    // it.
    p.model.addColorFX(character);
    EXPECT_EQ(p.view.furnitures().filters.size(), 1u);
    p.model.removeColorFX();
    EXPECT_TRUE(p.view.furnitures().filters.empty());

    p.presenter.destroy();
    // The presenter no longer listens, so hiding the model leaves the container visible.
    p.model.setVisible(false);
    p.presenter.reset();
    EXPECT_TRUE(p.container->visible) << "after destroy nothing is heard or reset";
}

TEST(BrellumerPresenter, FacesRelativeToTheCameraAndKeepsItsFilterList) {
    platform::Application& app = test::application();
    (void)app;
    BrellumCamera camera;
    camera.setRadius(10000);
    camera.setElevation(30);
    camera.setAzimuth(270);
    Registry registry;
    auto model = std::make_shared<Brellumer>(nullptr, BrellumTeam::RED);
    auto billboard = std::make_shared<ClipSpritePresenter>(3.5);
    BrellumerPresenter presenter(model, billboard, camera, registry);
    // The result is the azimuth less the model's angle, brought into -180 up to but not including
    // 180: 270 - 0 = 270 becomes -90, and 270 - 90 = 180 becomes -180.
    EXPECT_EQ(presenter.viewAngle(0), -90);
    EXPECT_EQ(presenter.viewAngle(90), -180);
    camera.setAzimuth(0);
    EXPECT_EQ(presenter.viewAngle(0), 0);
    billboard->setVisible(false);
    // With azimuth 0 a visible billboard would give -45 here, so 45 shows that the camera is left
    // out.
    EXPECT_EQ(presenter.viewAngle(45), 45) << "hidden: the model's own angle";

    model->setGlow(true);
    model->setColorFilter(std::make_shared<const platform::ColorMatrixFilter>(SceneModel::GREY));
    // Turning the glow off must take out just the glow, leaving the colour filter that was added
    // after it.
    model->setGlow(false);
    ASSERT_EQ(presenter.filters().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<platform::ColorMatrixFilter>(presenter.filters()[0]));
    // A null colour filter removes the present one instead of adding an empty entry.
    model->setColorFilter(nullptr);
    EXPECT_TRUE(presenter.filters().empty());

    auto fx =
        std::make_shared<Fx>(Fx{{"fx", "FX_tacle"}, FxSlots::FACE, std::make_shared<testing::FakeFrames>()});
    model->addFx(fx);
    // Adding and removing run through the presenter's listeners, so this passes as long as neither
    // they nor destroy throw.
    model->removeFx(fx);
    model->removeFx(fx); // the character tells only of effects it carries
    presenter.destroy();
}

} // namespace
} // namespace brellum::resolution
