#define GL_GLEXT_PROTOTYPES 1
#include "platform/collada.h"
#include "platform/display_stage.h"
#include "platform/render.h"
#include "platform/scene3d.h"
#include "support/application.h"
#include "support/mapped.h"
#include "support/resident.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

namespace brellum::platform::scene3d {
namespace {

std::shared_ptr<Plane> wall(double size, double depth, std::uint32_t color, double alpha = 1) {
    // Upright, facing the eye on -z: a plane turned up about x.
    auto plane = std::make_shared<Plane>(size, size);
    plane->material = std::make_shared<ColorMaterial>(color, alpha);
    plane->vertices = {{float(-size / 2), float(-size / 2), float(depth), 0, 0},
                       {float(size / 2), float(-size / 2), float(depth), 1, 0},
                       {float(-size / 2), float(size / 2), float(depth), 0, 1},
                       {float(size / 2), float(size / 2), float(depth), 1, 1}};
    plane->geometryChanged();
    return plane;
}

std::shared_ptr<ObjectContainer3D> layer(Scene3D& scene, double offset, int surface = -1) {
    auto l = std::make_shared<ObjectContainer3D>();
    l->screenDepthOffset = offset;
    l->sharedSurface = surface;
    scene.addChild(l);
    return l;
}

struct View : ::testing::Test {
    Application& app = test::application();
    std::shared_ptr<Scene3D> scene = std::make_shared<Scene3D>();
    std::shared_ptr<Camera3D> camera = std::make_shared<Camera3D>();
    View3D view{scene, camera};
    void SetUp() override {
        // Software OpenGL is in the package list: a machine without it is set up wrong.
        ASSERT_TRUE(View3D::available()) << "no OpenGL here: " << View3D::unavailableReason();
        camera->moveTo({0, 0, 0});
        camera->lookAt({0, 0, 1});
        camera->zoom = 10;
        view.viewport = {-32, -32, 64, 64};
        view.background = 0xFF000000;
    }
    std::uint32_t at(int x, int y) const { return view.picture()->getPixel32(x, y) & 0xFFFFFF; }
};

TEST_F(View, LaterLayersCoverEarlierOnesWhateverTheirDepth) {
    layer(*scene, -100)->addChild(wall(10000, 100, 0xFF0000)); // near, but at the back
    layer(*scene, -200)->addChild(wall(10000, 5000, 0x0000FF));
    ASSERT_TRUE(view.render());
    EXPECT_EQ(at(32, 32), 0x0000FFu);
    auto front = layer(*scene, -300);
    front->addChild(wall(10000, 9000, 0xFFFFFF, 0.5));
    ASSERT_TRUE(view.render());
    const auto mixed = at(32, 32);
    EXPECT_NEAR(int(mixed >> 16), 128, 3) << std::hex << mixed;
    EXPECT_NEAR(int(mixed & 0xFF), 255, 1);
    front->filters = {ColorMatrixFilter{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}}};
    ASSERT_TRUE(view.render());
    EXPECT_NEAR(int(at(32, 32) & 0xFF), 128, 3) << "the layer's colour matrix tints it";
}

TEST_F(View, ATextureStandsUpwardsCutsOutItsClearTexelsAndMayLetGoOfItsPixels) {
    layer(*scene, -100)->addChild(wall(10000, 5000, 0x00FF00));
    // Top rows red; bottom rows clear on the left and blue on the right.
    auto picture = std::make_shared<BitmapData>(4, 4, 0xFFFF0000);
    for (int x = 0; x < 4; ++x)
        for (int y = 2; y < 4; ++y)
            picture->setPixel32(x, y, x < 2 ? 0 : 0xFF0000FF);
    auto material = std::make_shared<BitmapMaterial>(picture);
    material->releaseAfterUpload = true;
    auto front = wall(40, 1000, 0); // 40 pixels, from 12 to 52
    front->material = material;
    layer(*scene, -200)->addChild(front);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(view.render());
        EXPECT_EQ(at(22, 20), 0xFF0000u) << "the picture's top row is up, render " << pass;
        EXPECT_EQ(at(42, 44), 0x0000FFu);
        EXPECT_EQ(at(22, 44), 0x00FF00u) << "a clear texel shows what lies behind";
        EXPECT_EQ(picture->width(), 1) << "OpenGL holds the pixels; the bitmap no longer does";
    }
}

// The sanitizer's allocator keeps what is freed for a while: there, nothing goes back at once.
#if !defined(__SANITIZE_ADDRESS__)
using brellum::testing::residentKiB;

TEST_F(View, AViewThatLetsItsPictureGoFreesWhatItDrawsIntoAndDrawsTheSameAfter) {
    view.viewport = {-1024, -1024, 2048, 2048}; // 16 MiB of colour, as many of depth
    layer(*scene, -100)->addChild(wall(1000000, 5000, 0x00FF00));
    layer(*scene, -200)->addChild(wall(2000, 1000, 0xFF0000, 0.5));
    ASSERT_TRUE(view.render());
    const auto before = view.picture()->encodePng();
    const long drawing = residentKiB();
    view.letPictureGo();
    EXPECT_FALSE(view.picture());
    EXPECT_GT(drawing - residentKiB(), 40 * 1024) << "the picture, its colour and depth went";
    ASSERT_TRUE(view.render());
    EXPECT_EQ(view.picture()->encodePng(), before);
    EXPECT_EQ(at(1024, 1024), 0x807F00u) << "half red over green";
}
#endif

// Before any other preload: a preload that built every variant would have built them already.
TEST_F(View, PreloadBuildsOnlyTheShaderVariantsTheSceneDrawsWith) {
    const auto before = View3D::shaderVariants();
    layer(*scene, -100)->addChild(wall(10000, 5000, 0x00FF00));
    layer(*scene, -200)->addChild(wall(40, 1000, 0xFF0000, 0.5));
    int calls = 1;
    while (!view.preload(0) && calls < 100)
        ++calls;
    const auto built = View3D::shaderVariants();
    EXPECT_LE(built, before + 2) << "an opaque colour and a soft one";
    ASSERT_TRUE(view.render());
    EXPECT_EQ(View3D::shaderVariants(), built) << "the first frame found all it draws with built";
    EXPECT_EQ(at(32, 32), 0x807F00u) << "half red over green";
}

// A highlight lays a veil of colour over the stadium, in a see-through layer, only while a match
// plays: its first frame linked the variant and stood still some 15 ms.
TEST_F(View, AVeilOfColourJoiningAfterThePreloadFindsItsVariantBuilt) {
    layer(*scene, -100)->addChild(wall(10000, 5000, 0x00FF00));
    auto veils = layer(*scene, -200);
    for (int calls = 0; !view.preload(0) && calls < 100; ++calls) {
    }
    ASSERT_TRUE(view.render());
    const auto built = View3D::shaderVariants();
    auto veil = std::make_shared<Billboard>();
    veil->color = ColorMaterial(0x000000, 0.5);
    veil->colorWidth = veil->colorHeight = 2;
    veil->align = Billboard::Align::CENTER;
    veil->scale = 1000;
    veil->distanceScaling = false;
    veil->position = {0, 0, 1000};
    veils->addSprite(veil);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(View3D::shaderVariants(), built) << "the preload built the veil's variant";
    EXPECT_NEAR(int((at(32, 32) >> 8) & 0xFF), 128, 2) << "half black over green";
}

TEST_F(View, TheRasterisersCodeGeneratorIsGivenBackOnceFramesRunASecondAfterItLastRan) {
    layer(*scene, -100)->addChild(wall(10000, 5000, 0x00FF00));
    for (int calls = 0; !view.preload(0) && calls < 100; ++calls) {
    }
    ASSERT_TRUE(view.render());
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_TRUE(view.render());
    // Loading it alone leaves some 40 MiB of its code resident.
    EXPECT_LT(brellum::testing::readOnlyResidentKiB("libLLVM", true), 4 * 1024);
    // A new state builds new code from what it reads in again.
    layer(*scene, -200)->addChild(wall(10000, 1000, 0xFF0000, 0.25));
    ASSERT_TRUE(view.render());
    EXPECT_EQ(at(32, 32), 0x40BF00u) << "a quarter of red over green";
}

TEST_F(View, PreloadHandsTheSceneToOpenGLASliceAtATimeAndTheFrameAfterDrawsItAsUsual) {
    View3D::freeUnused(); // what earlier cases left
    const auto before = View3D::heldObjects();
    layer(*scene, -100)->addChild(wall(10000, 5000, 0x00FF00));
    auto picture = std::make_shared<BitmapData>(4, 4, 0xFFFF0000);
    for (int x = 0; x < 4; ++x)
        for (int y = 2; y < 4; ++y)
            picture->setPixel32(x, y, x < 2 ? 0 : 0xFF0000FF);
    auto material = std::make_shared<BitmapMaterial>(picture);
    material->releaseAfterUpload = true;
    auto front = wall(40, 1000, 0);
    front->material = material;
    layer(*scene, -200)->addChild(front);
    // With no time at all, each call still hands over one thing.
    int calls = 1;
    while (!view.preload(0) && calls < 100)
        ++calls;
    EXPECT_GE(calls, 4) << "the two walls went up in calls of their own, then each layer was drawn once";
    EXPECT_LT(calls, 100);
    EXPECT_EQ(View3D::heldObjects(), before + 3) << "both meshes and the picture";
    EXPECT_EQ(picture->width(), 1) << "the picture let go of its pixels once up";
    EXPECT_TRUE(view.preload(0)) << "nothing is left to hand over";
    ASSERT_TRUE(view.render());
    EXPECT_EQ(at(22, 20), 0xFF0000u);
    EXPECT_EQ(at(42, 44), 0x0000FFu);
    EXPECT_EQ(at(22, 44), 0x00FF00u);
}

TEST_F(View, APictureDrawnSmallSamplesItsSmallerLevelsOnlyWhenItHasThem) {
    // Black, with white texels in a square of four at the middle of every eight by eight: each
    // pixel of a picture drawn an eighth of its size samples such a square, or a level's grey.
    auto picture = [] {
        auto p = std::make_shared<BitmapData>(64, 64, 0xFF000000);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if ((x % 8 == 3 || x % 8 == 4) && (y % 8 == 3 || y % 8 == 4)) p->setPixel32(x, y, 0xFFFFFFFF);
        return p;
    };
    for (const auto& [mipmaps, grey] : {std::pair{true, 16}, {false, 255}}) {
        auto material = std::make_shared<BitmapMaterial>(picture());
        material->mipmaps = mipmaps;
        material->smooth = true;
        material->releaseAfterUpload = true;
        auto small = wall(8, 1000, 0); // 64 texels over 8 pixels
        small->material = material;
        auto l = layer(*scene, -100);
        l->addChild(small);
        ASSERT_TRUE(view.render());
        scene->removeChild(*l);
        for (int y = 28; y < 36; ++y)
            for (int x = 28; x < 36; ++x)
                ASSERT_NEAR(int(at(x, y) & 0xFF), grey, 1)
                    << "mipmaps " << mipmaps << " at " << x << ", " << y;
    }
}

/// What OpenGL's own generation makes of the picture's smaller levels, read back.
std::vector<MipLevel> driverLevels(const std::vector<std::uint32_t>& pixels, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    std::vector<MipLevel> levels;
    for (int level = 1; width > 1 || height > 1; ++level) {
        width = std::max(1, width / 2), height = std::max(1, height / 2);
        MipLevel& l = levels.emplace_back(MipLevel{width, height, {}});
        l.pixels.resize(std::size_t(width) * std::size_t(height));
        glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, l.pixels.data());
    }
    glDeleteTextures(1, &texture);
    return levels;
}

TEST_F(View, SmallerLevelsMadeHereAreTheDriversOwn) {
    // Premultiplied noise: every rounding shows.
    std::mt19937 random(7);
    struct Case {
        int width, height;
        double offShare; // of the channel values that may lie a step off the driver's
    };
    // Even sides; odd sides at once or further down; a stadium's sky.
    for (const auto [width, height, offShare] : {Case{64, 64, 0},
                                                 {256, 32, 0},
                                                 {4, 512, 0},
                                                 {96, 40, 0},
                                                 {100, 64, 0},
                                                 {37, 13, 0},
                                                 {1536, 863, 0.005}}) {
        std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
        for (auto& p : pixels) {
            const std::uint32_t a = random() & 0xFF;
            const auto premultiply = [&](std::uint32_t c) { return (c & 0xFF) * a / 255; };
            p = a << 24 | premultiply(random()) << 16 | premultiply(random()) << 8 | premultiply(random());
        }
        const auto ours = mipmapLevels(pixels.data(), width, height, std::size_t(width));
        const auto driver = driverLevels(pixels, width, height);
        ASSERT_EQ(ours.size(), driver.size()) << width << "x" << height;
        std::size_t off = 0, all = 0;
        int worst = 0;
        for (std::size_t level = 0; level < ours.size(); ++level) {
            ASSERT_EQ(ours[level].width, driver[level].width);
            ASSERT_EQ(ours[level].height, driver[level].height);
            for (std::size_t i = 0; i < ours[level].pixels.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8, ++all) {
                    const int step = std::abs(int((ours[level].pixels[i] >> shift) & 0xFF) -
                                              int((driver[level].pixels[i] >> shift) & 0xFF));
                    off += step != 0;
                    worst = std::max(worst, step);
                }
        }
        EXPECT_LE(double(off), offShare * double(all))
            << width << "x" << height << ": " << off << " of " << all;
        EXPECT_LE(worst, offShare > 0 ? 1 : 0) << width << "x" << height;
    }
}

TEST_F(View, WhatOpenGLHoldsOfAViewsSceneGoesWithTheView) {
    ManualScheduler loop; // the loop the freeing is posted to
    View3D::freeUnused(); // what earlier cases left
    const auto before = View3D::heldObjects();
    {
        auto stadium = std::make_shared<Scene3D>();
        auto front = wall(40, 1000, 0);
        front->material = std::make_shared<BitmapMaterial>(std::make_shared<BitmapData>(64, 64, 0xFFFF0000));
        layer(*stadium, -100)->addChild(front);
        View3D shown(stadium, camera);
        ASSERT_TRUE(shown.render());
        EXPECT_EQ(View3D::heldObjects(), before + 2) << "the wall's mesh and its picture";
    }
    loop.flush();
    EXPECT_EQ(View3D::heldObjects(), before) << "freed at the end of the turn, with no frame drawn since";
}

TEST_F(View, TheLensPutsSizeOverDepthTimesAHundredZoomOnThePixels) {
    // 100 x 10 x 40 / 1000 = 40 pixels wide.
    layer(*scene, -100)->addChild(wall(40, 1000, 0x00FF00));
    ASSERT_TRUE(view.render());
    int lit = 0;
    for (int x = 0; x < 64; ++x)
        lit += at(x, 32) == 0x00FF00u;
    EXPECT_NEAR(lit, 40, 1);
    EXPECT_EQ(at(32, 32), 0x00FF00u);
    EXPECT_EQ(at(2, 32), 0u);

    // The view draws through whatever lens its camera has.
    struct HalfLens : Lens {
        Mat4 projection(const LensFrame& frame) const override {
            LensFrame half = frame;
            half.focal /= 2;
            return PerspectiveLens().projection(half);
        }
    };
    camera->lens = std::make_shared<HalfLens>();
    ASSERT_TRUE(view.render());
    lit = 0;
    for (int x = 0; x < 64; ++x)
        lit += at(x, 32) == 0x00FF00u;
    EXPECT_NEAR(lit, 20, 1);
    camera->lens = nullptr;
    EXPECT_FALSE(view.render()) << "no lens, nothing to draw through";
}

TEST_F(View, EachRenderOpensWithItsRenderersClear) {
    struct Counting : BasicRenderer {
        int* clears;
        explicit Counting(int* c)
            : clears(c) {}
        void clear() override {
            BasicRenderer::clear();
            ++*clears;
        }
    };
    int clears = 0;
    layer(*scene, -100)->addChild(wall(10000, 1000, 0x00FF00));
    view.renderer = std::make_shared<Counting>(&clears);
    ASSERT_TRUE(view.render());
    ASSERT_TRUE(view.render());
    EXPECT_EQ(clears, 2);
    EXPECT_EQ(at(32, 32), 0x00FF00u);
    view.renderer = nullptr;
    EXPECT_FALSE(view.render());
}

TEST_F(View, BillboardsOfASharedSurfaceSortWithItsMeshesAndFaceTheViewer) {
    auto a = layer(*scene, -600, 1), b = layer(*scene, -600, 1);
    a->addChild(wall(40, 1000, 0xFF0000)); // 40 pixels
    auto picture = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20, 0xFF00FF00));
    auto sprite = std::make_shared<Billboard>();
    sprite->setClip(picture);
    sprite->align = Billboard::Align::CENTER;
    sprite->scale = 5; // 100 units at 2000: 50 pixels, behind the wall
    sprite->position = {0, 0, 2000};
    b->addSprite(sprite);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(at(32, 32), 0xFF0000u) << "behind the wall of the other layer";
    EXPECT_EQ(at(32, 8), 0x00FF00u) << "but seen above it";
    sprite->position = {0, 0, 500};
    ASSERT_TRUE(view.render());
    EXPECT_EQ(at(32, 32), 0x00FF00u);

    // The stage's capture holds the 3D picture.
    ManualScheduler loop;
    Stage stage(loop, 64, 64);
    auto shown = std::make_shared<View3D>(scene, camera);
    shown->viewport = {-32, -32, 64, 64};
    shown->x = shown->y = 32;
    stage.addChild(shown);
    ASSERT_TRUE(shown->render());
    EXPECT_EQ(renderStage(stage, 64, 64)->getPixel32(32, 32) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(View, AMeshAndABillboardThatDrawAlikeShareAVariantAndStandTheSameWayUp) {
    // Red top rows, clear bottom rows: cut out where depth is written, by mesh and billboard alike.
    auto picture = [] {
        auto p = std::make_shared<BitmapData>(4, 4, 0xFFFF0000);
        for (int x = 0; x < 4; ++x)
            for (int y = 2; y < 4; ++y)
                p->setPixel32(x, y, 0);
        return p;
    };
    auto l = layer(*scene, -100);
    l->addChild(wall(10000, 5000, 0x00FF00));
    auto mesh = wall(20, 1000, 0); // 20 pixels, from 22 to 42
    mesh->material = std::make_shared<BitmapMaterial>(picture());
    for (auto& v : mesh->vertices)
        v.x -= 20; // from 2 to 22
    mesh->geometryChanged();
    l->addChild(mesh);
    ASSERT_TRUE(view.render());
    const auto variants = View3D::shaderVariants();
    auto sprite = std::make_shared<Billboard>();
    sprite->setClip(std::make_shared<Bitmap>(picture()));
    sprite->align = Billboard::Align::CENTER;
    sprite->scale = 5; // 20 units at 1000: 20 pixels, from 42 to 62
    sprite->position = {20, 0, 1000};
    l->addSprite(sprite);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(View3D::shaderVariants(), variants) << "the billboard drew with the mesh's variant";
    for (const int x : {12, 52}) {
        EXPECT_EQ(at(x, 24), 0xFF0000u) << "the picture's top row is up, at " << x;
        EXPECT_EQ(at(x, 38), 0x00FF00u) << "its clear texels show what lies behind, at " << x;
    }
    EXPECT_EQ(at(32, 30), 0x00FF00u) << "nothing drawn between them";
}

TEST_F(View, APlainPictureIsNeverPaintedAndAClipOnlyWhenTheZoomLeavesItsBand) {
    auto l = layer(*scene, -600, 1);
    auto billboard = [&](std::shared_ptr<DisplayObject> clip, double x, double y) {
        auto b = std::make_shared<Billboard>();
        b->setClip(std::move(clip));
        b->align = Billboard::Align::CENTER;
        b->position = {x, y, 1000}; // at zoom 10, a clip unit is a pixel and a scene unit too
        l->addSprite(b);
        return b;
    };
    auto plain = std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10, 0xFF00FF00));
    billboard(plain, -10, 0);
    auto square = std::make_shared<Sprite>();
    square->graphics.beginFill(0xFF0000);
    square->graphics.drawRect(0, 0, 10, 10);
    billboard(square, 10, 0)->pictureKey = [] { return std::optional<std::uint64_t>(7); };

    // Zoom, pictures painted, whether the zoom left the band the clip was painted for.
    const std::pair<double, int> steps[] = {{10, 1}, {11, 0}, {9, 0}, {25, 1}, {10, 0}};
    for (auto [zoom, painted] : steps) {
        camera->zoom = zoom;
        ASSERT_TRUE(view.render());
        EXPECT_EQ(view.lastPicturesPainted(), painted) << "zoom " << zoom;
    }
    EXPECT_EQ(at(22, 32), 0x00FF00u) << "the picture shows as it is";
    EXPECT_EQ(at(42, 32), 0xFF0000u) << "the clip shows its picture of the first zoom again";

    // A picture drawn with more than a place and a size goes the painted way.
    auto faded = std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10, 0xFF0000FF));
    faded->alpha = 0.5;
    billboard(faded, 0, 15);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(view.lastPicturesPainted(), 1);
    EXPECT_NEAR(int(at(32, 17) & 0xFF), 128, 3) << "half over the black";
    plain->visible = false;
    ASSERT_TRUE(view.render());
    EXPECT_EQ(at(22, 32), 0u) << "a hidden picture shows nothing";
}

TEST_F(View, AKeptPictureHoldsOnlyWhatItsClipPaints) {
    // A clear box round a small red square in its corner, as art shapes sit in their view boxes.
    auto clip = std::make_shared<Sprite>();
    clip->graphics.beginFill(0x000000, 0);
    clip->graphics.drawRect(0, 0, 40, 40);
    clip->graphics.beginFill(0xFF0000);
    clip->graphics.drawRect(30, 30, 10, 10);
    auto b = std::make_shared<Billboard>();
    b->setClip(clip);
    b->align = Billboard::Align::CENTER;
    b->position = {0, 0, 1000}; // a clip unit is a pixel
    b->pictureKey = [] { return std::optional<std::uint64_t>(3); };
    layer(*scene, -600, 1)->addSprite(b);
    for (int shown = 0; shown < 2; ++shown) { // painted, then shown from the kept picture
        ASSERT_TRUE(view.render());
        EXPECT_EQ(view.lastPicturesPainted(), 1 - shown);
        // The box's middle at the view's: the square 10 to 20 pixels right of it and below.
        EXPECT_EQ(at(47, 47), 0xFF0000u) << shown;
        EXPECT_EQ(at(39, 47), 0u) << shown;
        EXPECT_EQ(at(47, 54), 0u) << shown;
        EXPECT_EQ(at(36, 36), 0u) << shown;
    }
    // Drawn at a little over a pixel a unit: the square and a clear pixel round it, not the box.
    EXPECT_GT(View3D::keptPictureBytes(), 0);
    EXPECT_LE(View3D::keptPictureBytes(), 16 * 16 * 4);
}

/// A keyed square whose colour is its picture's key.
std::shared_ptr<Billboard> keyedSquare(ObjectContainer3D& layer, double x, const std::uint64_t& key) {
    auto square = std::make_shared<Sprite>();
    square->graphics.beginFill(0);
    square->graphics.drawRect(0, 0, 6, 6);
    auto b = std::make_shared<Billboard>();
    b->setClip(square);
    b->align = Billboard::Align::CENTER;
    b->position = {x, 0, 1000}; // a clip unit is a pixel, and so is a scene unit
    b->pictureKey = [&key, square, drawn = std::uint64_t(0)]() mutable {
        if (drawn != key) {
            square->graphics.clear();
            square->graphics.beginFill(std::uint32_t(key) * 0x40);
            square->graphics.drawRect(0, 0, 6, 6);
            drawn = key;
        }
        return std::optional<std::uint64_t>(key);
    };
    layer.addSprite(b);
    return b;
}

/// Two keyed squares, the first drawn as pictures 1, 2 and 3 and now on 3, the second as one:
/// four kept pictures.
struct KeptPictures : View {
    std::uint64_t key = 1, other = 1;
    std::int64_t kept = 0;
    void SetUp() override {
        View::SetUp();
        keyedSquare(*layer(*scene, -600, 1), 0, key);
        keyedSquare(*layer(*scene, -600, 1), 10, other);
        for (; key <= 3; ++key)
            ASSERT_TRUE(view.render());
        key = 3;
        kept = View3D::keptPictureBytes();
    }
    /// Back on picture 1 once only the two shown were kept.
    void expectPictureOneBackAsKept() {
        key = 1;
        ASSERT_TRUE(view.render());
        EXPECT_EQ(view.lastPicturesPainted(), 0) << "a picture let go is painted again as if kept";
        EXPECT_EQ(at(32, 32), 0x40u);
        EXPECT_EQ(View3D::keptPictureBytes(), kept * 3 / 4);
    }
};

TEST_F(KeptPictures, LettingThePictureGoKeepsOnlyThePicturesShownAndChangesNoPicture) {
    const auto shown = *view.picture();
    view.letPictureGo();
    EXPECT_EQ(view.picture(), nullptr) << "a view that nothing shows keeps no picture";
    EXPECT_EQ(View3D::keptPictureBytes(), kept / 2) << "of four kept pictures, the two shown";
    ASSERT_TRUE(view.render());
    EXPECT_EQ(view.lastPicturesPainted(), 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(view.picture()->getPixel32(x, y), shown.getPixel32(x, y)) << x << "," << y;
    expectPictureOneBackAsKept();
}

TEST_F(KeptPictures, APictureNoFrameUsedForASecondGivesItsTextureBackAndComesBackAsKept) {
    // At 50 frames a second, the stage's rate: pictures 1 and 2 of the first square go unused.
    for (int frame = 0; frame < 45; ++frame)
        ASSERT_TRUE(view.render());
    EXPECT_EQ(View3D::keptPictureBytes(), kept) << "used within the second";
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(view.render());
    EXPECT_EQ(View3D::keptPictureBytes(), kept / 2) << "of four kept pictures, the two shown";
    EXPECT_EQ(at(32, 32), 0xC0u) << "the shown picture stays";
    expectPictureOneBackAsKept();
}

/// Six squares at 10-pixel steps from x -25 whose picture is `key`: red for keys that end in 1,
/// blue for the others.
std::vector<std::shared_ptr<Sprite>> sixSquares(ObjectContainer3D& layer, const std::uint64_t& key) {
    std::vector<std::shared_ptr<Sprite>> squares;
    for (int i = 0; i < 6; ++i) {
        auto square = std::make_shared<Sprite>();
        square->graphics.beginFill(0); // its size, before the key's colour
        square->graphics.drawRect(0, 0, 6, 6);
        auto b = std::make_shared<Billboard>();
        b->setClip(square);
        b->align = Billboard::Align::CENTER;
        b->position = {-25 + 10.0 * i, 0, 1000};
        b->pictureKey = [&key, square, drawn = std::uint64_t(0)]() mutable {
            if (drawn != key) {
                square->graphics.clear();
                square->graphics.beginFill(key % 10 == 1 ? 0xFF0000 : 0x0000FF);
                square->graphics.drawRect(0, 0, 6, 6);
                drawn = key;
            }
            return std::optional<std::uint64_t>(key);
        };
        layer.addSprite(b);
        squares.push_back(square);
    }
    return squares;
}

/// Which of the six squares show blue.
std::string blueOf(const View3D& view) {
    std::string shown;
    for (int i = 0; i < 6; ++i)
        shown += (view.picture()->getPixel32(7 + 10 * i, 32) & 0xFFFFFF) == 0x0000FF ? 'B' : '-';
    return shown;
}

TEST_F(View, WhichNewPicturesWaitDependsOnlyOnTheViewsOwnFrames) {
    std::uint64_t key = 0, otherKey = 0;
    sixSquares(*layer(*scene, -600, 1), key);
    auto otherScene = std::make_shared<Scene3D>();
    sixSquares(*layer(*otherScene, -600, 1), otherKey);
    View3D other{otherScene, camera};
    other.viewport = view.viewport;
    std::vector<std::string> alone, between;
    for (bool interleaved : {false, true}) {
        const std::uint64_t base = interleaved ? 10 : 0; // pictures not kept from the round before
        key = otherKey = base + 1;
        for (int frame = 0; frame < 4; ++frame) // until every red picture is painted
            ASSERT_TRUE(view.render() && other.render());
        key = otherKey = base + 2;
        auto& shown = interleaved ? between : alone;
        for (int frame = 0; frame < 3; ++frame) {
            // Another view whose pictures wait draws between this view's frames, or does not.
            if (interleaved) {
                ASSERT_TRUE(other.render());
            }
            ASSERT_TRUE(view.render());
            shown.push_back(blueOf(view));
        }
    }
    EXPECT_EQ(alone, (std::vector<std::string>{"BBB---", "BBBBBB", "BBBBBB"}));
    EXPECT_EQ(between, alone);
}

TEST_F(View, APreloadedViewShowsWhatOneDrawnWithoutPreloadShows) {
    std::uint64_t key = 1;
    sixSquares(*layer(*scene, -600, 1), key);
    const auto drawn = [&](View3D& v) {
        std::vector<std::string> shown;
        key = 2;
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_TRUE(v.render());
            shown.push_back(blueOf(v));
        }
        return shown;
    };
    const auto plain = drawn(view);
    auto preloadedScene = std::make_shared<Scene3D>();
    sixSquares(*layer(*preloadedScene, -600, 1), key);
    View3D preloaded{preloadedScene, camera};
    preloaded.viewport = view.viewport;
    key = 1; // the preload meets the squares with their first picture
    for (int slices = 0; !preloaded.preload(1 << 20) && slices < 100; ++slices) {
    }
    EXPECT_EQ(plain, (std::vector<std::string>{"BBBBBB", "BBBBBB"})) << "every first picture is painted";
    EXPECT_EQ(drawn(preloaded), plain) << "no picture of the preload's stands in for a new one";
}

/// Six keyed clips change picture in one frame: a few are painted at once, the others show their
/// last picture a frame or two longer, and none waits longer than that.
TEST_F(View, NewPicturesOfManyBillboardsAreSpreadOverAFewFrames) {
    auto l = layer(*scene, -600, 1);
    std::uint64_t key = 1;
    std::vector<std::shared_ptr<Sprite>> squares;
    for (int i = 0; i < 6; ++i) {
        auto square = std::make_shared<Sprite>();
        square->graphics.beginFill(0xFF0000);
        square->graphics.drawRect(0, 0, 6, 6);
        auto b = std::make_shared<Billboard>();
        b->setClip(square);
        b->align = Billboard::Align::CENTER;
        b->position = {-25 + 10.0 * i, 0, 1000};
        b->pictureKey = [&key] { return std::optional<std::uint64_t>(key); };
        l->addSprite(b);
        squares.push_back(square);
    }
    ASSERT_TRUE(view.render());
    EXPECT_EQ(view.lastPicturesPainted(), 6) << "a billboard with no picture yet is painted at once";

    key = 2;
    for (auto& square : squares) {
        square->graphics.clear();
        square->graphics.beginFill(0x0000FF);
        square->graphics.drawRect(0, 0, 6, 6);
    }
    std::vector<int> painted, blue;
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(view.render());
        painted.push_back(view.lastPicturesPainted());
        int shown = 0;
        for (int i = 0; i < 6; ++i) {
            const auto colour = at(7 + 10 * i, 32);
            EXPECT_TRUE(colour == 0x0000FFu || colour == 0xFF0000u)
                << "billboard " << i << " shows a picture";
            shown += colour == 0x0000FFu;
        }
        blue.push_back(shown);
    }
    EXPECT_EQ(painted, (std::vector<int>{3, 3, 0, 0}));
    EXPECT_EQ(blue, (std::vector<int>{3, 6, 6, 6}));

    // Every clip changes at every frame: those that waited go first, so none is ever forced and
    // no frame paints more than its share.
    painted.clear();
    for (int frame = 0; frame < 6; ++frame) {
        ++key;
        ASSERT_TRUE(view.render());
        painted.push_back(view.lastPicturesPainted());
    }
    EXPECT_EQ(painted, std::vector<int>(6, 3));
}

TEST(Collada, EveryStadiumKeepsItsNamedGroupsAndMaterials) {
    const std::filesystem::path folder = std::string(BRELLUM_SHARE_DIR) + "/assets/models/stadiums";
    const std::set<std::string> prefixes = {"node-environment", "node-terrain", "node-ground",
                                            "node-furniture", "node-scenery"};
    int stadiums = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++stadiums;
        const auto model = loadCollada((entry.path() / "model.dae").string());
        std::set<std::string> seen;
        for (const auto& child : model.root->children()) {
            ASSERT_TRUE(dynamic_cast<ObjectContainer3D*>(child.get())) << child->name;
            const auto dash = child->name.find('-', 5);
            seen.insert(child->name.substr(0, dash));
        }
        EXPECT_EQ(seen, prefixes) << entry.path();
        EXPECT_TRUE(std::any_of(model.materials.begin(), model.materials.end(), [](auto& m) {
            auto* b = dynamic_cast<BitmapMaterial*>(m.get());
            return b && b->bitmap && m->name.rfind("repeat-", 0) == 0;
        })) << entry.path();
    }
    EXPECT_EQ(stadiums, 9);
    EXPECT_FALSE(brellum::testing::mapped("libassimp"))
        << "the importer stays mapped after the models are read";
    try {
        loadCollada("/nowhere/model.dae");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nowhere/model.dae"), std::string::npos);
    }
}

} // namespace
} // namespace brellum::platform::scene3d
