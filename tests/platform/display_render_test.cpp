#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/render.h"
#include "platform/text_field.h"

#include "support/application.h"
#include "support/resident.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <cstdio>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>

using namespace brellum::platform;

namespace {

/// SVG and fonts need the GUI side of Qt (offscreen under the tests).
struct GuiEnvironment : ::testing::Environment {
    void SetUp() override { brellum::test::application(); }
};
const auto* const g_gui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::shared_ptr<Sprite> box(double x, double y, double w, double h, std::uint32_t color, double alpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->graphics.beginFill(color, alpha);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    s->x = x;
    s->y = y;
    return s;
}

struct RenderFixture : ::testing::Test {
    ManualScheduler scheduler;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler, 64, 32);

    /// Shows `object` alone on the stage.
    void showAlone(const std::shared_ptr<DisplayObject>& object) {
        while (stage->numChildren())
            stage->removeChildAt(0);
        stage->addChild(object);
    }
    /// Paints the whole stage again with `renderer` onto `target`, whatever changed.
    void repaintWhole(Renderer& renderer, BitmapData& target) {
        renderer.addDamage({0, 0, 64, 32});
        renderer.damage(*stage, 64, 32, 1);
        renderer.paint(target, 0xFF000000);
    }
    /// A window's frame over a stadium that changes all of it: what `on` asked for ahead goes to
    /// `renderer`, which paints all of it at scale 2 onto `target`; then the images asked for are made.
    static void paintOverStadium(Stage& on, Renderer& renderer, BitmapData& target) {
        for (auto& object : on.takeShapesAhead())
            renderer.makeShapesAhead(std::move(object));
        renderer.damage(on, target.width(), target.height(), 2);
        renderer.addDamage({0, 0, double(target.width()), double(target.height())});
        renderer.paint(target, 0xFF000000);
        finishShapesAhead();
    }
    /// The pixels across the middle of `image`.
    static std::vector<std::uint32_t> middleRow(const BitmapData& image) {
        std::vector<std::uint32_t> row;
        for (int x = 0; x < image.width(); ++x)
            row.push_back(image.getPixel32(x, image.height() / 2));
        return row;
    }
};

// Channels may differ by one from rounding in the painter.
MATCHER_P(NearColour, expected, "") {
    for (int shift : {0, 8, 16, 24}) {
        const int a = static_cast<int>((arg >> shift) & 0xFF),
                  b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > 2) {
            *result_listener << std::hex << "0x" << arg;
            return false;
        }
    }
    return true;
}

/// A document of `element` drawn `times` over: long enough to keep images of, however large.
std::string detailed(const std::string& box, const std::string& element, int times = 24) {
    std::string body;
    for (int i = 0; i < times; ++i)
        body += element;
    EXPECT_GE(body.size(), static_cast<std::size_t>(PLAIN_SHAPE_TEXT));
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" + box + "'>" + body + "</svg>";
}

TEST_F(RenderFixture, PaintsFillsAlphaColourTransformsAndMasksIntoAPng) {
    stage->color = 0x000000;
    stage->addChild(box(0, 0, 16, 16, 0xFF0000));
    stage->addChild(box(20, 0, 16, 16, 0x0000FF));
    stage->addChild(box(20, 0, 16, 16, 0x00FF00, 0.5));
    auto tinted = box(40, 0, 8, 8, 0xFFFFFF);
    tinted->colorTransform = {1, 0, 0.5, 1, 0, 0, 0, 0};
    stage->addChild(tinted);
    // A flat tint keeps only the alpha of what it covers.
    auto flat = box(52, 0, 8, 8, 0xFFFFFF);
    flat->colorTransform = {0, 0, 0, 1, 0x20, 0x40, 0x60, 0};
    stage->addChild(flat);
    auto masked = box(0, 20, 32, 12, 0xFFFF00);
    auto mask = box(0, 20, 8, 12, 0xFFFFFF, 0.9);
    masked->mask = mask;
    stage->addChild(mask);
    stage->addChild(masked);

    const auto image = renderStage(*stage, 64, 32, 2);
    ASSERT_EQ(image->width(), 128);
    const auto decoded = BitmapData::decode(image->encodePng()); // through the PNG encoder and back
    EXPECT_THAT(decoded->getPixel32(8, 8), NearColour(0xFFFF0000u));
    EXPECT_THAT(decoded->getPixel32(50, 10), NearColour(0xFF008080u)); // green at half over blue
    EXPECT_THAT(decoded->getPixel32(84, 4), NearColour(0xFFFF0080u));
    EXPECT_THAT(decoded->getPixel32(112, 4), NearColour(0xFF204060u));
    EXPECT_THAT(decoded->getPixel32(8, 50), NearColour(0xFFE6E600u));  // inside the mask, at its alpha
    EXPECT_THAT(decoded->getPixel32(40, 50), NearColour(0xFF000000u)); // outside: nothing, not even the mask
    EXPECT_THAT(decoded->getPixel32(126, 2), NearColour(0xFF000000u));
}

TEST_F(RenderFixture, SvgShapesStaySharpWhenScaled) {
    auto lib = ArtLibrary::load(R"({"format": "brellum-art/1", "name": "dots",
        "shapes": {"dot": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-4 -4 8 8'><rect x='-4' y='-4' width='4' height='8' fill='#fff'/><rect x='0' y='-4' width='4' height='8' fill='#f00' fill-opacity='0'/></svg>"}},
        "symbols": {"Dot": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "dot"}]}]}}})");
    auto dot = lib->create("Dot");
    dot->x = 8;
    dot->y = 8;
    stage->addChild(dot);
    const auto image = renderStage(*stage, 64, 32, 8);
    // At eight times the size the edge between white and black falls between two device pixels.
    EXPECT_THAT(image->getPixel32(63, 64), NearColour(0xFFFFFFFFu));
    EXPECT_THAT(image->getPixel32(64, 64), NearColour(0xFF000000u));
    // The transparent half still takes the pointer.
    EXPECT_EQ(stage->hitObject({10, 8}), dot);
    EXPECT_EQ(stage->hitObject({13, 8}), stage);
}

TEST_F(RenderFixture, AShapeWhoseImagesLeaveTheBudgetLetsItsParsedDocumentGoAndIsDrawnAgain) {
    auto lib = ArtLibrary::load(
        R"({"format": "brellum-art/1", "name": "pair", "shapes": {"white": {"svg": ")" +
        detailed("0 0 100 100", "<rect width='100' height='100' fill='#fff'/>") + R"("}, "red": {"svg": ")" +
        detailed("0 0 100 100", "<rect width='100' height='100' fill='#f00'/>") + R"("}},
        "symbols": {"White": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "white"}]}]},
                    "Red": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "red"}]}]}}})");
    Renderer renderer;
    BitmapData target(16, 16);
    // At 20 times each image is 2,000 pixels square, 16 MB: two do not fit the budget. Each shape
    // zooms from 20 to 21 times: a shape in a zoom keeps its document for its next scale.
    auto white = lib->create("White"), red = lib->create("Red");
    auto show = [&](const std::shared_ptr<DisplayObject>& shape, double scale) {
        while (stage->numChildren())
            stage->removeChildAt(0);
        shape->scaleX = shape->scaleY = scale;
        stage->addChild(shape);
        renderer.damage(*stage, 16, 16, 1);
        renderer.paint(target, 0xFF000000);
    };
    const auto before = parsedShapes();
    show(white, 20);
    EXPECT_EQ(parsedShapes(), before) << "a still shape keeps no document once drawn";
    show(white, 21);
    EXPECT_EQ(parsedShapes(), before + 1);
    show(red, 20);
    show(red, 21);
    EXPECT_EQ(parsedShapes(), before + 1) << "the white shape's image went, and its document with it";
    EXPECT_THAT(target.getPixel32(8, 8), NearColour(0xFFFF0000u));
    show(white, 22);
    EXPECT_THAT(target.getPixel32(8, 8), NearColour(0xFFFFFFFFu)) << "parsed again";
    while (stage->numChildren())
        stage->removeChildAt(0);
    white.reset();
    red.reset();
    lib.reset();
    scheduler.enter([] {});
    EXPECT_EQ(parsedShapes(), before) << "a shape that goes takes its document with it";
}

TEST_F(RenderFixture, OnlyTheShapesMostRecentlyDrawnFromKeepTheirParsedDocuments) {
    // Small shapes, all of whose images fit the budget, one more than the documents kept, and one
    // more drawn still.
    const std::size_t count = PARSED_SHAPES_KEPT + 1;
    std::string shapes, symbols;
    for (std::size_t i = 0; i <= count; ++i) {
        const std::string n = std::to_string(i), sep = i ? "," : "";
        shapes += sep + "\"s" + n +
                  "\": {\"svg\": \"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'>" +
                  "<rect width='4' height='4' fill='#" + (i % 2 ? "f00" : "00f") + "'/></svg>\"}";
        symbols += sep + "\"S" + n +
                   "\": {\"base\": \"Sprite\", \"layers\": [{\"keys\": [{\"frame\": 0, \"shape\": \"s" + n +
                   "\"}]}]}";
    }
    auto lib = ArtLibrary::load(R"({"format": "brellum-art/1", "name": "many", "shapes": {)" + shapes +
                                R"(}, "symbols": {)" + symbols + "}}");
    Renderer renderer;
    BitmapData target(4, 4);
    // Each shape zooms from 1 to 2 times, and keeps its document for its next scale.
    std::vector<std::shared_ptr<DisplayObject>> made(count + 1);
    auto show = [&](std::size_t i, double scale) {
        while (stage->numChildren())
            stage->removeChildAt(0);
        auto& shape = made[i];
        if (!shape) shape = lib->create("S" + std::to_string(i));
        shape->scaleX = shape->scaleY = scale;
        stage->addChild(shape);
        renderer.damage(*stage, 4, 4, 1);
        renderer.paint(target, 0xFF000000);
        return target.getPixel32(1, 1);
    };
    const auto before = parsedShapes();
    for (std::size_t i = 0; i < count; ++i) {
        show(i, 1);
        show(i, 2);
    }
    EXPECT_EQ(parsedShapes(), before + static_cast<std::int64_t>(PARSED_SHAPES_KEPT));
    EXPECT_THAT(show(0, 2), NearColour(0xFF0000FFu)) << "drawn from its image";
    EXPECT_EQ(parsedShapes(), before + static_cast<std::int64_t>(PARSED_SHAPES_KEPT));
    EXPECT_THAT(show(0, 3), NearColour(0xFF0000FFu)) << "parsed again for a new scale";
    EXPECT_THAT(show(count - 1, 3), NearColour(0xFF0000FFu));
    EXPECT_EQ(parsedShapes(), before + static_cast<std::int64_t>(PARSED_SHAPES_KEPT));
    EXPECT_THAT(show(count, 1), NearColour(count % 2 ? 0xFFFF0000u : 0xFF0000FFu))
        << "a still shape, drawn from a document of its own";
    EXPECT_EQ(parsedShapes(), before + static_cast<std::int64_t>(PARSED_SHAPES_KEPT)) << "and kept none";
}

TEST_F(RenderFixture, AShapeKeepsItsTextDeflatedAndIsDrawnAndHitFromIt) {
    // Stripes of one colour, the rest clear: a text long enough to deflate, and that deflates well.
    std::string stripes;
    for (int i = 0; i < 40; ++i)
        stripes += "<rect x='0' y='" + std::to_string(i * 2) + "' width='40' height='1' fill='#00ff00'/>";
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 32'>" + stripes + "</svg>";
    const auto before = shapeSourceBytes();
    auto shape = std::make_shared<Shape>(SvgData::parse(svg));
    EXPECT_GT(shapeSourceBytes(), before);
    EXPECT_LT(shapeSourceBytes() - before, static_cast<std::int64_t>(svg.size()) / 3);
    // A tiny text would grow: it is kept as it is.
    const auto tiny = SvgData::parse("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'/>");
    EXPECT_LT(shapeSourceBytes() - before, static_cast<std::int64_t>(svg.size()) / 3 + 80);

    stage->addChild(shape);
    Renderer renderer;
    BitmapData target(64, 32);
    renderer.damage(*stage, 64, 32, 1);
    renderer.paint(target, 0xFF000000);
    EXPECT_THAT(target.getPixel32(30, 20), NearColour(0xFF00FF00u)) << "a stripe";
    EXPECT_THAT(target.getPixel32(30, 21), NearColour(0xFF000000u)) << "between two stripes";
    EXPECT_THAT(target.getPixel32(50, 20), NearColour(0xFF000000u)) << "right of the stripes";
    EXPECT_TRUE(shape->svg()->hit({30, 20.5}));
    EXPECT_FALSE(shape->svg()->hit({50, 20.5}));
    stage->removeChild(*shape);
    shape.reset();
    scheduler.enter([] {});
    EXPECT_LT(shapeSourceBytes() - before, 80) << "a shape that goes takes its text with it";
}

TEST_F(RenderFixture, AShapesImageHoldsOnlyWhatItPaints) {
    // A small square in a corner of a large view box, as an effect's frame sits in its box.
    auto shape = std::make_shared<Shape>(SvgData::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 200'><rect x='150' y='20' width='10' "
        "height='10' fill='#f00'/></svg>"));
    shape->x = -140;
    stage->addChild(shape);
    const auto before = shapeImageBytes();
    Renderer renderer;
    BitmapData target(64, 64);
    for (int i = 0; i < 2; ++i) { // drawn, then drawn from its image
        renderer.damage(*stage, 64, 64, 1);
        renderer.paint(target, 0xFF000000);
        EXPECT_THAT(target.getPixel32(15, 25), NearColour(0xFFFF0000u)) << i;
        EXPECT_THAT(target.getPixel32(8, 25), NearColour(0xFF000000u)) << i;
        EXPECT_THAT(target.getPixel32(15, 32), NearColour(0xFF000000u)) << i;
        shape->y = 0.001; // damaged, drawn again at the same scale
    }
    EXPECT_LE(shapeImageBytes() - before, 12 * 12 * 4) << "the square and a clear pixel round it";
    stage->removeChild(*shape);
}

// A painter leaves its engine in the image it painted, with the buffers its paths grew: some
// kilobytes an image, hundreds for a detailed one, and the budget holds about a thousand.
TEST_F(RenderFixture, AShapesImageKeepsItsPixelsAndNotThePainterThatMadeThem) {
    std::string curves = "M0 0";
    for (int i = 0; i < 3000; ++i)
        curves += " C" + std::to_string(i * 7 % 200) + " " + std::to_string(i * 11 % 200) + " " +
                  std::to_string(i * 3 % 200) + " " + std::to_string(i * 13 % 200) + " " +
                  std::to_string(i * 5 % 200) + " " + std::to_string(i * 17 % 200);
    // It covers its whole view box, so that its image is kept whole, not trimmed.
    auto shape = std::make_shared<Shape>(SvgData::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 200'><rect width='200' height='200' "
        "fill='#00f'/><path d='" +
        curves + "' fill='#f00'/></svg>"));
    shape->visible = false;
    stage->addChild(shape);
    Renderer renderer;
    BitmapData target(64, 64);
    renderer.damage(*stage, 64, 64, 1);
    renderer.paint(target, 0xFF000000); // what painting the target itself keeps
    shape->visible = true;
    renderer.damage(*stage, 64, 64, 1);
    const auto images = shapeImageBytes();
    const auto heap = mallinfo2().uordblks;
    renderer.paint(target, 0xFF000000);
    const auto kept = shapeImageBytes() - images;
    ASSERT_EQ(kept, 200 * 200 * 4) << "kept whole";
    EXPECT_LT(static_cast<std::int64_t>(mallinfo2().uordblks - heap), kept + (64 << 10))
        << "the painter's engine went with the painter";
    stage->removeChild(*shape);
}

TEST_F(RenderFixture, AShortDocumentOverALargeAreaIsDrawnStraightAndKeepsNoImage) {
    // A panel's frame: a border, the inside clear.
    auto frame = std::make_shared<Shape>(SvgData::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'><rect x='10' y='10' width='980' "
        "height='980' fill='none' stroke='#f00' stroke-width='20'/></svg>"));
    stage->addChild(frame);
    Renderer renderer;
    BitmapData target(64, 32);
    const auto before = shapeImageBytes();
    auto paint = [&](double scale) {
        frame->scaleX = frame->scaleY = scale;
        renderer.damage(*stage, 64, 32, 1);
        renderer.paint(target, 0xFF000000);
        EXPECT_THAT(target.getPixel32(32, 16), NearColour(0xFF000000u)) << scale;
    };
    paint(0.06);
    EXPECT_EQ(shapeImageBytes() - before, 60 * 60 * 4) << "kept while small";
    paint(0.6);
    paint(0.6);
    EXPECT_THAT(target.getPixel32(4, 16), NearColour(0xFFFF0000u));
    EXPECT_EQ(shapeImageBytes() - before, 60 * 60 * 4) << "600 pixels square: drawn straight, no image more";
    stage->removeChild(*frame);
}

TEST_F(RenderFixture, AboveTheBoundedDeviceScaleAShapeTooLargeToKeepIsDrawnFromAnImageAtTheBound) {
    // 2,000 wide: at a device scale of 4 its image would be 8,000 pixels wide, too large to keep;
    // at the bound's 1.875, 3,750. White from 0 to 10: its edge falls between two device pixels.
    auto wide = std::make_shared<Shape>(
        SvgData::parse(detailed("0 0 2000 100", "<rect width='10' height='100' fill='#fff'/>")));
    stage->color = 0x000000;
    stage->addChild(wide);
    const auto bytes = shapeImageBytes();
    const auto made = shapeImagesMade();
    const auto bounded = renderStage(*stage, 64, 32, 4);
    EXPECT_EQ(shapeImagesMade(), made + 1) << "an image at the bound is kept";
    EXPECT_GT(shapeImageBytes(), bytes);
    for (const int y : {0, 64, 127}) { // placed as its document places it, scaled up smoothly
        EXPECT_THAT(bounded->getPixel32(37, y), NearColour(0xFFFFFFFFu)) << y;
        EXPECT_THAT(bounded->getPixel32(42, y), NearColour(0xFF000000u)) << y;
    }
    EXPECT_THAT(bounded->getPixel32(39, 64), ::testing::Not(NearColour(0xFFFFFFFFu))) << "its edge is soft";
    // The same scale in a capture, or at a device scale under the bound, is drawn from the
    // document: the image the bound made is not theirs.
    const auto sharp = [&](const BitmapData& image, std::uint32_t background) {
        EXPECT_THAT(image.getPixel32(39, 16), NearColour(0xFFFFFFFFu));
        EXPECT_THAT(image.getPixel32(40, 16), NearColour(background));
    };
    sharp(*captureBitmap(*stage, 4), 0); // a capture is clear round what it holds
    wide->scaleX = wide->scaleY = 4 / 1.8;
    sharp(*renderStage(*stage, 64, 32, 1.8), 0xFF000000u);
    EXPECT_EQ(shapeImagesMade(), made + 1);
    stage->removeChild(*wide);
}

TEST_F(RenderFixture, AShapeInAZoomIsDrawnRightAndKeepsItsImagesWithinTheirBudget) {
    // White on its left half: at scale s the edge falls at 50 s pixels.
    auto lib =
        ArtLibrary::load(R"({"format": "brellum-art/1", "name": "zoom", "shapes": {"half": {"svg": ")" +
                         detailed("0 0 100 100", "<rect width='50' height='100' fill='#fff'/>") + R"("}},
        "symbols": {"Half": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "half"}]}]}}})");
    auto half = lib->create("Half");
    stage->addChild(half);
    Renderer renderer;
    BitmapData target(64, 32);
    auto paint = [&](double scale) {
        half->scaleX = half->scaleY = scale;
        renderer.damage(*stage, 64, 32, 1);
        renderer.paint(target, 0xFF000000);
    };
    // A zoom to 20 times: each step at a scale of its own, each image up to 16 MB.
    for (double scale = 0.55; scale <= 20; scale *= 1.07) {
        paint(scale);
        ASSERT_LE(shapeImageBytes(), SHAPE_IMAGES_BUDGET) << "at scale " << scale;
        const int edge = static_cast<int>(50 * scale);
        if (edge > 2 && edge < 62) { // one pixel either side of it may be mixed
            EXPECT_THAT(target.getPixel32(edge - 2, 16), NearColour(0xFFFFFFFFu)) << "at scale " << scale;
            EXPECT_THAT(target.getPixel32(edge + 2, 16), NearColour(0xFF000000u)) << "at scale " << scale;
        }
    }
    // Still again, it is drawn at its very scale: the edge between two pixels stays sharp.
    paint(0.5);
    paint(0.5);
    EXPECT_THAT(target.getPixel32(24, 16), NearColour(0xFFFFFFFFu));
    EXPECT_THAT(target.getPixel32(25, 16), NearColour(0xFF000000u));
    stage->removeChild(*half);
    half.reset();
    lib.reset();
    scheduler.enter([] {}); // a removed object is let go when a turn of the loop ends
    EXPECT_EQ(shapeImageBytes(), 0) << "a shape that goes takes its images with it";
}

TEST_F(RenderFixture, AShapeDrawnAgainAfterItsImagesLeftTheBudgetLooksAsIfTheyHadStayed) {
    // White on its left half, so that the scale an image is drawn at shows at the edge; and a
    // large square whose image, 16 MB at 20 times, pushes every other image out of the budget.
    const std::string art = R"({"format": "brellum-art/1", "name": "history", "shapes": {"half": {"svg": ")" +
                            detailed("0 0 100 100", "<rect width='50' height='100' fill='#fff'/>") +
                            R"("}, "big": {"svg": ")" +
                            detailed("0 0 100 100", "<rect width='100' height='100' fill='#f00'/>") + R"("}},
        "symbols": {"Half": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "half"}]}]},
                    "Big": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "big"}]}]}}})";
    Renderer renderer;
    BitmapData target(64, 32);
    auto show = [&](const std::shared_ptr<DisplayObject>& object, double scale) {
        object->scaleX = object->scaleY = scale;
        showAlone(object);
        renderer.damage(*stage, 64, 32, 1);
        renderer.paint(target, 0xFF000000);
        return middleRow(target);
    };
    // Drawn at 0.7, then on a zoom through 0.45 (a stepped scale) and back at 0.7 (its first image);
    // the large square's image goes when the image at 0.45 comes, and that one is kept.
    const auto kept = ArtLibrary::load(art), pushed = ArtLibrary::load(art);
    const auto alone = kept->create("Half"), crowded = pushed->create("Half"), big = pushed->create("Big");
    std::vector<std::vector<std::uint32_t>> expected;
    for (double scale : {0.7, 0.45, 0.7})
        expected.push_back(show(alone, scale));
    ASSERT_NE(expected[0], expected[1]);
    show(crowded, 0.7);
    show(big, 20);
    EXPECT_EQ(show(crowded, 0.45), expected[1]) << "on the zoom";
    EXPECT_EQ(show(crowded, 0.7), expected[2]) << "back at its first scale";
    while (stage->numChildren())
        stage->removeChildAt(0);
}

TEST_F(RenderFixture, AStillShapeDrawnAgainAfterItsOtherScalesPushedItsImageOutLooksAsIfItHadStayed) {
    // Circles, whose edges show the scale their image was drawn at.
    auto art = [](const std::string& name) {
        return R"({"format": "brellum-art/1", "name": ")" + name + R"(", "shapes": {"rings": {"svg": ")" +
               detailed("0 0 100 100",
                        "<circle cx='50' cy='50' r='47' fill='none' stroke='#fff' stroke-width='3'/>") +
               R"("}}, "symbols": {"Rings": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "rings"}]}]}}})";
    };
    Renderer renderer;
    BitmapData target(64, 32);
    // Each shown frames after the last: still, drawn at its very scale.
    auto show = [&](const std::shared_ptr<DisplayObject>& object, double scale) {
        stage->frame();
        stage->frame();
        object->scaleX = object->scaleY = scale;
        showAlone(object);
        renderer.damage(*stage, 64, 32, 1);
        renderer.paint(target, 0xFF000000);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                pixels.push_back(target.getPixel32(x, y));
        return pixels;
    };
    // 0.7 and 0.6985 lie within 1/256 of each other: the second is drawn from the first's image.
    const auto fresh = show(ArtLibrary::load(art("fresh"))->create("Rings"), 0.6985);
    const auto kept = ArtLibrary::load(art("kept"))->create("Rings");
    show(kept, 0.7);
    const auto expected = show(kept, 0.6985);
    ASSERT_NE(expected, fresh);
    // Four other scales push the image at 0.7 out.
    const auto pushed = ArtLibrary::load(art("pushed"))->create("Rings");
    for (double scale : {0.7, 0.5, 0.55, 0.6, 0.65})
        show(pushed, scale);
    EXPECT_EQ(show(pushed, 0.6985), expected);
    while (stage->numChildren())
        stage->removeChildAt(0);
}

TEST_F(RenderFixture, AShapeImageNoPaintUsesGoesAndComesBackTheSame) {
    const std::string art =
        R"({"format": "brellum-art/1", "name": "idle", "shapes": {"half": {"svg": ")" +
        detailed("0 0 100 100", "<rect width='50' height='100' fill='#fff'/>") + R"("}, "dot": {"svg": ")" +
        detailed("0 0 4 4", "<rect width='4' height='4' fill='#f00'/>", 40) +
        R"("}}, "symbols": {"Half": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "half"}]}]},
                    "Dot": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "dot"}]}]}}})";
    const auto library = ArtLibrary::load(art);
    const auto half = library->create("Half"), dot = library->create("Dot");
    Renderer renderer;
    BitmapData target(64, 32);
    auto show = [&](const std::shared_ptr<DisplayObject>& object, double x = 0) {
        object->scaleX = object->scaleY = 0.7;
        object->x = x;
        showAlone(object);
        renderer.damage(*stage, 64, 32, 1);
        renderer.paint(target, 0xFF000000);
        return middleRow(target);
    };
    const auto before = shapeImageBytes();
    const auto first = show(half);
    const auto withHalf = shapeImageBytes();
    ASSERT_GT(withHalf, before);
    show(dot);
    EXPECT_GT(shapeImageBytes(), withHalf) << "used a moment ago, it stays";
    std::this_thread::sleep_for(SHAPE_IMAGES_IDLE + std::chrono::milliseconds(100));
    auto made = shapeImagesMade();
    show(dot, 10); // moved, so that there is something to paint
    EXPECT_EQ(shapeImagesMade(), made) << "a still screen's images outlast the pause";
    EXPECT_GT(shapeImageBytes(), withHalf);
    for (std::uint64_t i = 0; i < SHAPE_IMAGES_IDLE_PAINTS; ++i)
        show(dot, static_cast<double>(i % 2));
    EXPECT_LT(shapeImageBytes(), withHalf) << "unused for longer, it went";
    made = shapeImagesMade();
    EXPECT_EQ(show(half), first);
    EXPECT_EQ(shapeImagesMade(), made + 1) << "made again";
    while (stage->numChildren())
        stage->removeChildAt(0);
}

TEST_F(RenderFixture, AStillShapeLooksAsIfNothingHadBeenDrawnBeforeIt) {
    // White on its left half: whether it was drawn at its scale or at a step above shows at the edge.
    const std::string art = R"({"format": "brellum-art/1", "name": "before", "shapes": {"half": {"svg": ")" +
                            detailed("0 0 100 100", "<rect width='50' height='100' fill='#fff'/>") + R"("}},
        "symbols": {"Half": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "half"}]}]}}})";
    auto show = [&](const std::shared_ptr<DisplayObject>& object, double scale, double device = 1) {
        object->scaleX = object->scaleY = scale;
        showAlone(object);
        return middleRow(*renderStage(*stage, 64, 32, device));
    };
    // As a process that never drew the document shows it.
    auto fresh = [&](double device) { return show(ArtLibrary::load(art)->create("Half"), 0.45, device); };
    const auto once = fresh(1), twice = fresh(2);

    const auto lib = ArtLibrary::load(art);
    show(lib->create("Half"), 0.7);
    EXPECT_EQ(show(lib->create("Half"), 0.45), once) << "after another shape showed it larger";

    const auto half = lib->create("Half");
    show(half, 0.7);
    stage->frame();
    stage->frame();
    EXPECT_EQ(show(half, 0.45), once) << "shown again frames after it stood larger";
    EXPECT_EQ(show(half, 0.45, 2), twice) << "the same at twice the size";
    EXPECT_EQ(show(half, 0.45, 1), once) << "and back";

    // Its scale changed since the frame before: a zoom, drawn at a step; still again, at its scale.
    stage->frame();
    show(half, 0.7);
    ASSERT_NE(show(half, 0.45), once) << "in a zoom";
    EXPECT_EQ(show(half, 0.45), once) << "still";
    // The art steps 25 times a second: on a stage at 50, a scene's zoom changes every other frame.
    stage->setFrameRate(50);
    show(half, 0.7);
    stage->frame();
    stage->frame();
    EXPECT_NE(show(half, 0.45), once) << "a zoom of the art's own rate";
    show(half, 0.7);
    for (int i = 0; i < 3; ++i)
        stage->frame();
    EXPECT_EQ(show(half, 0.45), once) << "shown again later";
    stage->setFrameRate(25);
    while (stage->numChildren())
        stage->removeChildAt(0);
}

// A tinted part that moves is painted for one frame only, and only where the window shows it; its
// shapes out of sight still count as drawn, so that they look the same when they come into view.
TEST_F(RenderFixture, AMovingTintedPartLooksAsIfPaintedWholeAndItsShapesOutOfSightKeepTheirScales) {
    auto shape = [](const char* name, const char* colour) {
        return std::string("\"") + name + "\": {\"svg\": \"" +
               detailed("0 0 100 100",
                        std::string("<circle cx='40' cy='50' r='37' fill='") + colour + "'/>") +
               "\"}";
    };
    auto symbol = [](const char* name, const char* shape) {
        return std::string("\"") + name +
               "\": {\"base\": \"Sprite\", \"layers\": [{\"keys\": [{\"frame\": 0, " + "\"shape\": \"" +
               shape + "\"}]}]}";
    };
    auto art = [&](const std::string& name) {
        return R"({"format": "brellum-art/1", "name": ")" + name + R"(", "shapes": {)" + shape("a", "#fc8") +
               "," + shape("b", "#8cf") + R"(}, "symbols": {)" + symbol("Near", "a") + "," +
               symbol("Far", "b") + "}}";
    };
    // The part, and the same part kept as an image, which is painted whole with its tint: each with
    // shapes of its own (a shape remembers the scales it was drawn at).
    struct Part {
        std::shared_ptr<Sprite> tinted = std::make_shared<Sprite>();
        std::shared_ptr<DisplayObject> near, far;
    };
    auto part = [&](Stage& on, bool whole) {
        // Libraries of other names: a process that keeps what it read would share one.
        const auto library = ArtLibrary::load(art(whole ? "whole" : "window"));
        Part p{.near = library->create("Near"), .far = library->create("Far")};
        p.tinted->addChild(p.near);
        p.tinted->addChild(p.far);
        p.tinted->colorTransform = {0.5, 0.8, 1.2, 1, 0, 0, 0, 0};
        p.tinted->cacheAsBitmap = whole;
        on.addChild(p.tinted);
        return p;
    };
    auto other = std::make_shared<Stage>(scheduler, 64, 32);
    const Part window = part(*stage, false), whole = part(*other, true);
    Renderer shownRenderer, wholeRenderer;
    BitmapData shown(64, 32), all(64, 32);
    // It moves, then zooms with its far shape out of sight, which then comes into view.
    const std::vector<std::tuple<double, double, double>> frames{
        {0, 1, 150},    {-3, 1, 150},    {-6, 1, 150}, {-6, 0.9, 150},
        {-6, 0.8, 150}, {-6, 0.71, 150}, {-6, 0.7, 20}};
    for (const auto& [x, scale, far] : frames) {
        for (const Part* p : {&window, &whole}) {
            p->tinted->x = x;
            p->tinted->scaleX = p->tinted->scaleY = scale;
            p->far->x = far;
        }
        shownRenderer.damage(*stage, 64, 32, 1);
        shownRenderer.paint(shown, 0xFF000000);
        wholeRenderer.damage(*other, 64, 32, 1);
        wholeRenderer.paint(all, 0xFF000000);
        for (int y = 0; y < 32; ++y)
            for (int x0 = 0; x0 < 64; ++x0)
                ASSERT_EQ(shown.getPixel32(x0, y), all.getPixel32(x0, y))
                    << "at " << x << " times " << scale << ", far shape at " << far << ", pixel " << x0 << ","
                    << y;
    }
    EXPECT_NE(shown.getPixel32(40, 16), 0xFF000000u) << "the far shape in view";
}

TEST_F(RenderFixture, AFrameThatNeedsMoreThanTheBudgetMakesAgainOnlyWhatDidNotFit) {
    // Ten squares of colours of their own, each over the one before but for a strip of it; at 6
    // times each image is 600 pixels square (1.4 MB), and eight fit the budget.
    const int count = 10;
    auto art = [&](int shade) {
        std::string shapes, symbols;
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i), sep = i ? "," : "";
            char colour[8];
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", 25 * i, 255 - 20 * i, shade);
            shapes += sep + "\"s" + n + "\": {\"svg\": \"" +
                      detailed("0 0 100 100",
                               std::string("<rect width='100' height='100' fill='") + colour + "'/>") +
                      "\"}";
            symbols += sep + "\"S" + n +
                       "\": {\"base\": \"Sprite\", \"layers\": [{\"keys\": [{\"frame\": 0, \"shape\": \"s" +
                       n + "\"}]}]}";
        }
        return ArtLibrary::load(R"({"format": "brellum-art/1", "name": "crowd", "shapes": {)" + shapes +
                                R"(}, "symbols": {)" + symbols + "}}");
    };
    auto show = [&](const std::shared_ptr<ArtLibrary>& lib, double scale) {
        while (stage->numChildren())
            stage->removeChildAt(0);
        for (int i = 0; i < count; ++i) {
            auto square = lib->create("S" + std::to_string(i));
            square->scaleX = square->scaleY = scale;
            square->x = 2.3 + 6 * i;
            stage->addChild(square);
        }
    };
    ASSERT_GT(count * 600 * 600 * 4, shapeImagesBudget());
    ASSERT_LE(8 * 600 * 600 * 4, shapeImagesBudget());
    Renderer renderer;
    BitmapData target(64, 32);
    auto frame = [&] {
        renderer.damage(*stage, 64, 32, 1);
        renderer.addDamage({0, 0, 64, 32});
        const auto before = shapeImagesMade();
        renderer.paint(target, 0xFF000000);
        std::vector<std::uint32_t> row;
        for (int x = 0; x < 64; ++x)
            row.push_back(target.getPixel32(x, 16));
        return std::pair(shapeImagesMade() - before, row);
    };
    const auto crowd = art(255);
    show(crowd, 6);
    // The first frame makes every image, as a cache without a bound would, and draws from them all.
    const auto [first, fresh] = frame();
    EXPECT_EQ(first, count);
    for (int frames = 0; frames < 3; ++frames) {
        const auto [made, row] = frame();
        EXPECT_EQ(made, 2) << "only the two that did not fit, frame " << frames;
        EXPECT_EQ(row, fresh) << "frame " << frames;
    }
    // The images of a scene gone make room for the next one's, which fit.
    const auto next = art(128);
    show(next, 5);
    EXPECT_EQ(frame().first, count);
    EXPECT_EQ(frame().first, 0);
    while (stage->numChildren())
        stage->removeChildAt(0);
}

TEST_F(RenderFixture, AMaskLayerShowsTheLayersAboveOnlyWhereItDraws) {
    auto lib = ArtLibrary::load(R"({"format": "brellum-art/1", "name": "masks",
        "shapes": {"left": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 24'><rect width='8' height='24' fill='#f00'/></svg>"},
                   "full": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><rect width='16' height='16' fill='#fff'/></svg>"}},
        "symbols": {"Window": {"layers": [{"mask": 1, "keys": [{"frame": 0, "shape": "left"}]},
                                          {"keys": [{"frame": 0, "name": "pane", "shape": "full"}]},
                                          {"keys": [{"frame": 0, "shape": "full", "x": 32}]}]}}})");
    stage->addChild(lib->create("Window"));
    const auto image = renderStage(*stage, 64, 32);
    EXPECT_THAT(image->getPixel32(4, 8), NearColour(0xFFFFFFFFu));
    EXPECT_THAT(image->getPixel32(12, 8), NearColour(0xFF000000u)); // masked off
    EXPECT_THAT(image->getPixel32(4, 20), NearColour(0xFF000000u)); // the mask itself is not drawn
    EXPECT_THAT(image->getPixel32(44, 8), NearColour(0xFFFFFFFFu)); // the layer above those it masks
}

TEST_F(RenderFixture, ALargeCachedDrawingPaintedInBandsOnThreadsShowsWhatOneThreadPaints) {
    // The planning field's outlines: each band strokes only the outlines that reach its rows. One
    // left out where it reaches a band, or a band under another transform, shows at its edge.
    auto wide = std::make_shared<Stage>(scheduler, 600, 400);
    auto outlines = std::make_shared<Shape>();
    outlines->cacheAsBitmap = true;
    outlines->graphics.lineStyle(1.4, 0xC0E0A0, 0.7);
    for (int col = 0; col < 30; ++col)
        for (int row = 0; row < 20; ++row) {
            const double x = 20 * col + (row % 2) * 10, y = 20 * row;
            outlines->graphics.drawPolygon({{x, y}, {x + 12, y + 3}, {x + 17, y + 14}, {x + 4, y + 18}});
        }
    outlines->graphics.lineStyle(0, 0xFF8040);
    outlines->graphics.drawRect(3.5, 3.5, 590, 390); // a hairline across every band
    outlines->x = 0.25;
    outlines->y = 0.5;
    wide->addChild(outlines);
    auto paint = [&](bool inBands) {
        Renderer renderer;
        renderer.paintInBands(inBands);
        BitmapData target(600, 400);
        renderer.damage(*wide, 600, 400, 1.6);
        renderer.paint(target, 0xFF000000);
        return std::pair{target, renderer.drawnCount()};
    };
    const auto [one, drawnByOne] = paint(false);
    const auto [banded, drawnInBands] = paint(true);
    int differ = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            differ += one.getPixel32(x, y) != banded.getPixel32(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_NE(one.getPixel32(6, 200), 0xFF000000u); // the hairline, scaled
    EXPECT_EQ(drawnInBands, drawnByOne);            // each object counted once
}

TEST_F(RenderFixture, GlowAndColourMatrixFilters) {
    auto lit = box(16, 8, 16, 16, 0xFFFFFF);
    lit->filters = {GlowFilter{0xFF0000, 1, 6, 6, 2}};
    stage->addChild(lit);
    auto grey = box(48, 8, 8, 8, 0xFF0000);
    grey->filters = {
        ColorMatrixFilter{{0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0, 0, 0, 1, 0}}};
    stage->addChild(grey);
    const auto image = renderStage(*stage, 64, 32);
    EXPECT_THAT(image->getPixel32(20, 12), NearColour(0xFFFFFFFFu));
    const std::uint32_t halo = image->getPixel32(14, 16);
    EXPECT_GT((halo >> 16) & 0xFF, 60u);
    EXPECT_LT(halo & 0xFF, 10u);
    EXPECT_THAT(image->getPixel32(52, 12), NearColour(0xFF4D4D4Du));
}

TEST_F(RenderFixture, AStillScreenPaintsNothingAndAMoveRepaintsOnlyItsPlaces) {
    auto a = box(0, 0, 8, 8, 0xFF0000);
    auto b = box(40, 0, 8, 8, 0x00FF00);
    stage->addChild(a);
    stage->addChild(b);
    Renderer renderer;
    BitmapData target(64, 32);
    EXPECT_EQ(renderer.damage(*stage, 64, 32, 1), (std::vector<Rect>{{0, 0, 64, 32}}));
    renderer.paint(target, 0xFF000000);
    EXPECT_EQ(renderer.drawnCount(), 2);

    EXPECT_TRUE(renderer.damage(*stage, 64, 32, 1).empty());
    renderer.paint(target, 0xFF000000);
    EXPECT_EQ(renderer.drawnCount(), 0);

    a->x = 10;
    Rect all;
    for (auto& r : renderer.damage(*stage, 64, 32, 1))
        all = all.united(r);
    EXPECT_GE(all.x, 0);
    EXPECT_LE(all.right(), 21);
    renderer.paint(target, 0xFF000000);
    EXPECT_EQ(renderer.drawnCount(), 1);
    EXPECT_THAT(target.getPixel32(12, 4), NearColour(0xFFFF0000u));
    EXPECT_THAT(target.getPixel32(3, 4), NearColour(0xFF000000u));
    EXPECT_THAT(target.getPixel32(44, 4), NearColour(0xFF00FF00u)); // kept from before

    // Code-drawn content that changes is seen through its drawing's version.
    b->graphics.beginFill(0x0000FF);
    b->graphics.drawRect(0, 0, 8, 8);
    EXPECT_FALSE(renderer.damage(*stage, 64, 32, 1).empty());
}

// A paint over what is there (a billboard's picture) paints only its damage, which its caller
// cleared: what lies between two damaged rectangles, painted again, would be drawn over itself.
TEST_F(RenderFixture, APaintWithNoBackgroundPaintsOnlyWhereItWasDamaged) {
    auto a = box(0, 0, 24, 8, 0xFF0000), b = box(38, 0, 24, 8, 0x00FF00);
    stage->addChild(a);
    stage->addChild(b);
    stage->addChild(box(29, 0, 6, 8, 0x0000FF, 0.5)); // between the two, and still
    Renderer renderer;
    BitmapData target(64, 32, 0);
    renderer.damage(*stage, 64, 32, 1);
    renderer.paint(target, 0);
    const auto between = target.getPixel32(31, 4);
    a->x = 2, b->x = 37; // the two damaged rectangles fill most of the one holding both
    const auto damage = renderer.damage(*stage, 64, 32, 1);
    ASSERT_GT(damage.size(), 1u);
    for (const Rect& r : damage) {
        EXPECT_TRUE(r.right() <= 29 || r.x >= 35) << r.x << " " << r.width;
        target.fillRect(r, 0);
    }
    renderer.paint(target, 0);
    EXPECT_EQ(target.getPixel32(31, 4), between);
    EXPECT_THAT(target.getPixel32(25, 4), NearColour(0xFFFF0000u));
    EXPECT_THAT(target.getPixel32(37, 4), NearColour(0xFF00FF00u));
}

// A region comes as bands: each painted alone draws again all that lies over it.
TEST(JoinedAreas, JoinsBandsAndNeighboursButLeavesFarSmallRectanglesApart) {
    const QRegion lShape = QRegion(0, 0, 400, 6) + QRegion(0, 6, 100, 1) + QRegion(0, 7, 120, 300);
    const QRegion farApart = QRegion(0, 0, 10, 10) + QRegion(500, 500, 10, 10);
    const struct {
        const char* what;
        QRegion region;
        std::int64_t cost;
        std::size_t least, most;
    } cases[] = {
        {"the bands of two rectangles", lShape, 4000, 1, 2},
        {"two small ones far apart", farApart, 4000, 2, 2},
        {"the same where a pass costs much", farApart, 1 << 20, 1, 1},
        {"one", QRegion(3, 4, 5, 6), 4000, 1, 1},
        {"none", QRegion(), 4000, 0, 0},
    };
    for (const auto& c : cases) {
        const std::vector<QRect> areas(c.region.begin(), c.region.end());
        const auto joined = joinedAreas(areas, c.cost);
        EXPECT_GE(joined.size(), c.least) << c.what;
        EXPECT_LE(joined.size(), c.most) << c.what;
        QRegion covered;
        for (const QRect& r : joined) {
            covered += r;
            EXPECT_TRUE(c.region.boundingRect().contains(r)) << c.what;
        }
        EXPECT_TRUE((c.region - covered).isEmpty()) << c.what;
    }
}

// A renderer that keeps what it drew, its layer buffers and its list of objects from frame to frame
// shows, after each change, exactly what a fresh one paints of the same tree.
TEST_F(RenderFixture, FrameAfterFrameTheKeptPaintMatchesAFreshOne) {
    auto tinted = std::make_shared<Sprite>();
    tinted->addChild(box(2, 2, 20, 12, 0x80C040, 0.7));
    tinted->addChild(box(10, 6, 20, 12, 0x2060E0));
    tinted->colorTransform = {0.5, 0.8, 1.2, 1, 40, -20, 10, 0};
    auto masked = box(34, 0, 24, 24, 0xE0A020);
    auto mask = box(40, 4, 8, 8, 0xFFFFFF);
    masked->mask = mask;
    auto mover = box(0, 20, 6, 6, 0xFF00FF);
    // Two overlapping boxes whose order shows, beside a box one group down whose mask lies in the
    // other group.
    auto pair = std::make_shared<Sprite>();
    auto under = box(44, 22, 10, 8, 0xC02020), over = box(50, 24, 10, 8, 0x2020C0);
    auto holder = std::make_shared<Sprite>();
    auto deep = box(2, 24, 30, 8, 0x20C0C0);
    auto far = box(8, 26, 6, 4, 0xFFFFFF);
    deep->mask = far;
    holder->addChild(deep);
    pair->addChild(under);
    pair->addChild(over);
    pair->addChild(far);
    stage->addChild(tinted);
    stage->addChild(masked);
    stage->addChild(mask);
    stage->addChild(mover);
    stage->addChild(pair);
    stage->addChild(holder);
    // A tinted part that paints a small piece of its shape's view box.
    auto sparse = std::make_shared<Sprite>();
    sparse->addChild(std::make_shared<Shape>(SvgData::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 24'><rect x='30' y='16' width='5' "
        "height='5' fill='#c08040'/></svg>")));
    sparse->colorTransform = {0.5, 1, 1, 1, 0, 60, 0, 0};

    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"a move under the tinted layer", [&] { mover->x = 12; }},
        {"another tint of the same size", [&] { tinted->colorTransform.edit().redOffset = -60; }},
        {"the tinted layer moved", [&] { tinted->x = 2; }},
        {"and moved again", [&] { tinted->x = 5; }},
        {"and left standing", [] {}},
        {"and tinted again where it stands", [&] { tinted->colorTransform.edit().greenOffset = 30; }},
        {"an offset that lights clear pixels", [&] { tinted->colorTransform.edit().alphaOffset = 30; }},
        {"the mask moved", [&] { mask->x = 46; }},
        {"a child hidden", [&] { tinted->getChildAt(1)->visible = false; }},
        {"a child removed", [&] { tinted->removeChildAt(0); }},
        {"the layer grown", [&] { tinted->addChild(box(0, 0, 30, 30, 0x404040, 0.5)); }},
        {"the tint gone", [&] { tinted->colorTransform = {}; }},
        {"a glow put on",
         [&] {
             mover->filters.edit().push_back(GlowFilter{0xFFFFFF, 1, 4, 4, 2});
         }},
        {"the mask drawn anew",
         [&] {
             mask->graphics.beginFill(0xFFFFFF);
             mask->graphics.drawRect(0, 8, 16, 4);
         }},
        {"added blending", [&] { masked->blendMode = BlendMode::SCREEN; }},
        {"two children swapped", [&] { pair->swapChildren(*under, *over); }},
        {"a child raised to the top", [&] { pair->setChildIndex(*over, 2); }},
        {"a child put back at the bottom", [&] { pair->addChildAt(over, 0); }},
        {"a mask in another group moved", [&] { far->x = 12; }},
        {"the mask's group moved", [&] { pair->y = -2; }},
        {"a child moved to another group", [&] { holder->addChild(over); }},
        {"a drawing cleared", [&] { under->graphics.clear(); }},
        {"a group hidden", [&] { holder->visible = false; }},
        {"the mover removed", [&] { stage->removeChild(*mover); }},
        {"a sparse tinted part added", [&] { stage->addChild(sparse); }},
        {"and moved", [&] { sparse->x = 3; }},
        {"and left standing", [] {}},
        {"and tinted again where it stands", [&] { sparse->colorTransform.edit().redOffset = 50; }},
        {"a tint that lights its clear pixels", [&] { sparse->colorTransform.edit().alphaOffset = 40; }},
        {"and one that leaves them clear again", [&] { sparse->colorTransform.edit().alphaOffset = -10; }},
    };
    Renderer kept;
    BitmapData shown(64, 32);
    for (const auto& [what, change] : changes) {
        change();
        const auto fresh = renderStage(*stage, 64, 32);
        // Painted once as changed, then again whole from what the first paint kept.
        for (const char* paint : {"changed", "kept"}) {
            if (paint == std::string_view("kept")) kept.addDamage({0, 0, 64, 32});
            kept.damage(*stage, 64, 32, 1);
            kept.paint(shown, 0xFF000000);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(shown.getPixel32(x, y), fresh->getPixel32(x, y))
                        << what << ", " << paint << ", at " << x << "," << y;
        }
    }
}

TEST_F(RenderFixture, ATintedLayerKeepsWhatItTintsOnlyWhileItStandsStill) {
    stage = std::make_shared<Stage>(scheduler, 400, 400);
    std::vector<std::shared_ptr<Sprite>> layers;
    for (int i = 0; i < 24; ++i) {
        auto tinted = std::make_shared<Sprite>();
        tinted->addChild(box(0, 0, 60, 60, 0x80C040));
        tinted->colorTransform = {0.5, 0.8, 1.2, 1, 40, -20, 10, 0};
        tinted->x = (i % 6) * 64, tinted->y = (i / 6) * 64;
        stage->addChild(tinted);
        layers.push_back(tinted);
    }
    Renderer kept;
    BitmapData shown(400, 400);
    auto frame = [&] {
        kept.damage(*stage, 400, 400, 1);
        kept.paint(shown, 0xFF000000);
    };
    frame();
    EXPECT_LE(kept.layerBytes(), 8 * 64 * 64 * 4) << "new layers may move at once: nothing kept yet";
    kept.addDamage({0, 0, 400, 400});
    frame();
    EXPECT_GE(kept.layerBytes(), 24 * 62 * 62 * 4) << "each layer that stood still keeps what it tints";
    // A cut scene's zoom: every layer grows a little at each frame.
    for (int step = 1; step <= 4; ++step) {
        for (auto& layer : layers)
            layer->scaleX = layer->scaleY = 1 + 0.02 * step;
        frame();
    }
    EXPECT_LE(kept.layerBytes(), 8 * 72 * 72 * 4) << "no more than the spare images of one frame";
    const auto fresh = renderStage(*stage, 400, 400);
    for (int y = 0; y < 400; y += 3)
        for (int x = 0; x < 400; x += 3)
            ASSERT_EQ(shown.getPixel32(x, y), fresh->getPixel32(x, y)) << x << "," << y;
    kept.addDamage({0, 0, 400, 400}); // standing still, painted again
    frame();
    EXPECT_GE(kept.layerBytes(), 24 * 62 * 62 * 4) << "kept again once they stand still";
    // The scene ends: its spare images go with the paint after the one that took it off.
    for (int step = 1; step <= 2; ++step) {
        for (auto& layer : layers)
            layer->scaleX = layer->scaleY = 1 + 0.03 * step;
        frame();
    }
    ASSERT_GT(kept.layerBytes(), 0);
    stage->removeChildren();
    frame();
    stage->addChild(box(0, 0, 4, 4, 0xFFFFFF));
    frame();
    EXPECT_EQ(kept.layerBytes(), 0);
}

// Counts the renderer's visits: a visit asks every object for its picture.
struct Watched : Sprite {
    mutable int visits = 0;
    std::optional<std::uint64_t> pictureKey() const override {
        ++visits;
        return std::nullopt;
    }
};

TEST_F(RenderFixture, ATreeThatNobodyMarkedIsNotLookedAtAgain) {
    auto watched = std::make_shared<Watched>();
    watched->addChild(box(0, 0, 8, 8, 0xFF0000));
    stage->addChild(watched);
    auto group = std::make_shared<Sprite>();
    auto beside = box(20, 0, 4, 4, 0x0000FF);
    group->addChild(beside);
    stage->addChild(group);
    auto loose = box(0, 0, 4, 4, 0x00FF00); // on no stage
    Renderer renderer;
    BitmapData target(64, 32);
    renderer.damage(*stage, 64, 32, 1);
    renderer.paint(target, 0xFF000000);
    const int visits = watched->visits;
    const auto clean = stage->changeMark();

    watched->x = 0; // the value it has
    watched->alpha = 1;
    loose->x = 30; // a tree of its own
    loose->graphics.drawRect(0, 0, 2, 2);
    EXPECT_EQ(stage->changeMark(), clean);
    EXPECT_TRUE(renderer.damage(*stage, 64, 32, 1).empty());
    EXPECT_EQ(watched->visits, visits) << "a still tree is walked";

    beside->x = 24;
    EXPECT_EQ(renderer.damage(*stage, 64, 32, 1), (std::vector<Rect>{{18, 0, 12, 6}}));
    EXPECT_EQ(watched->visits, visits) << "an unchanged subtree beside a changed one is walked";
    renderer.paint(target, 0xFF000000);
    EXPECT_EQ(watched->visits, visits) << "a paint beside an unchanged subtree walks it";

    watched->getChildAt(0)->y = 4;
    EXPECT_GT(stage->changeMark(), clean);
    EXPECT_FALSE(renderer.damage(*stage, 64, 32, 1).empty());
    EXPECT_GT(watched->visits, visits);

    // A new device size looks at the tree again, marked or not.
    renderer.paint(target, 0xFF000000);
    EXPECT_EQ(renderer.damage(*stage, 32, 16, 0.5), (std::vector<Rect>{{0, 0, 32, 16}}));
}

TEST_F(RenderFixture, ACachedGroupIsPaintedAgainOnlyWhenSomethingInsideChanges) {
    auto group = std::make_shared<Sprite>();
    group->cacheAsBitmap = true;
    auto cell = box(0, 0, 8, 8, 0xFF0000);
    group->addChild(cell);
    group->addChild(box(10, 0, 8, 8, 0x00FF00));
    stage->addChild(group);
    Renderer renderer;
    BitmapData target(64, 32);
    auto repaint = [&] { repaintWhole(renderer, target); };
    repaint();
    repaint();
    EXPECT_EQ(renderer.drawnCount(), 1); // the kept image, not its two children
    group->x = 20;                       // a whole-pixel move keeps the image
    repaint();
    EXPECT_EQ(renderer.drawnCount(), 1);
    EXPECT_THAT(target.getPixel32(24, 4), NearColour(0xFFFF0000u));
    EXPECT_THAT(target.getPixel32(4, 4), NearColour(0xFF000000u));
    cell->graphics.clear();
    cell->graphics.beginFill(0x0000FF);
    cell->graphics.drawRect(0, 0, 8, 8);
    repaint();
    EXPECT_EQ(renderer.drawnCount(), 2); // painted again from its children
    EXPECT_THAT(target.getPixel32(24, 4), NearColour(0xFF0000FFu));
}

/// A group that notes the thread that paints it, after `delay`.
struct Noted : Sprite {
    std::chrono::milliseconds delay{0};
    mutable std::atomic<QThread*> by = nullptr;
    void paintContent(QPainter& painter) const override {
        std::this_thread::sleep_for(delay);
        by = QThread::currentThread();
        Sprite::paintContent(painter);
    }
};

TEST_F(RenderFixture, ACachedGroupToPaintAgainIsPaintedOnAnotherThreadWhileThePaintDrawsWhatLiesUnder) {
    // A screen's first paint at 3840 by 2160 drew the planning field's outlines, one cached group
    // of 745 stroked hexagons, on its own thread after all that lay under them: 25 to 40 ms.
    auto wide = std::make_shared<Stage>(scheduler, 400, 300);
    auto under = std::make_shared<Noted>();
    under->delay = std::chrono::milliseconds(100);
    under->graphics.beginFill(0x204060);
    under->graphics.drawRect(0, 0, 400, 300);
    auto outlines = std::make_shared<Noted>();
    outlines->cacheAsBitmap = true;
    outlines->graphics.lineStyle(1.4, 0xC0E0A0, 0.7);
    for (int col = 0; col < 12; ++col)
        for (int row = 0; row < 9; ++row)
            outlines->graphics.drawPolygon({{30.0 * col, 30.0 * row},
                                            {30.0 * col + 25, 30.0 * row + 5},
                                            {30.0 * col + 12, 30.0 * row + 28}});
    auto tinted = box(50, 50, 100, 80, 0xFFFFFF);
    tinted->colorTransform.edit().redMultiplier = 0.5;
    for (const auto& o : std::initializer_list<std::shared_ptr<DisplayObject>>{under, outlines, tinted})
        wide->addChild(o);
    auto paint = [&](bool ahead) {
        paintLayersAhead(ahead);
        Renderer renderer;
        BitmapData target(400, 300);
        renderer.damage(*wide, 400, 300, 1);
        renderer.paint(target, 0xFF000000);
        paintLayersAhead(true);
        return target;
    };
    const BitmapData inTurn = paint(false);
    EXPECT_EQ(outlines->by.load(), under->by.load());
    const BitmapData ahead = paint(true);
    EXPECT_NE(outlines->by.load(), under->by.load());
    int differ = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            differ += ahead.getPixel32(x, y) != inTurn.getPixel32(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_NE(ahead.getPixel32(10, 2), 0xFF204060u); // on the first outline
}

TEST_F(RenderFixture, TheShapesOfACachedGroupToPaintAgainAreMadeAhead) {
    auto group = std::make_shared<Sprite>();
    group->cacheAsBitmap = true;
    for (const char* colour : {"f00", "0f0", "00f"}) {
        auto shape = std::make_shared<Shape>(
            SvgData::parse(std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><rect "
                                       "width='10' height='16' fill='#") +
                           colour + "'/></svg>"));
        shape->x = group->numChildren() * 20.0;
        group->addChild(shape);
    }
    // A paint of a few pixels makes nothing ahead: the stage is larger.
    auto wide = std::make_shared<Stage>(scheduler, 200, 100);
    wide->addChild(group);
    Renderer renderer;
    BitmapData target(200, 100);
    // What the next paint of everything makes, and of that what was made ahead.
    auto repaint = [&] {
        const auto made = shapeImagesMade(), ahead = shapeImagesMadeAhead();
        renderer.addDamage({0, 0, 200, 100});
        renderer.damage(*wide, 200, 100, 1);
        renderer.paint(target, 0xFF000000);
        return std::pair{shapeImagesMade() - made, shapeImagesMadeAhead() - ahead};
    };
    const std::pair<std::int64_t, std::int64_t> allThreeAhead{3, 3}, none{0, 0};
    EXPECT_EQ(repaint(), allThreeAhead);
    EXPECT_THAT(target.getPixel32(45, 8), NearColour(0xFF0000FFu));
    // Kept: nothing to make. Grown inside, the group is painted again at the new scale.
    EXPECT_EQ(repaint(), none);
    for (int i = 0; i < 3; ++i)
        group->getChildAt(i)->scaleY = 1.5;
    EXPECT_EQ(repaint(), allThreeAhead);
}

/// Three circles of shapes of their own, scaled, one in a tinted layer.
std::shared_ptr<Sprite> threeCircles() {
    auto root = std::make_shared<Sprite>();
    auto tinted = std::make_shared<Sprite>();
    tinted->colorTransform.edit().redMultiplier = 0.5;
    root->addChild(tinted);
    for (const char* colour : {"f00", "0f0", "00f"}) {
        auto shape = std::make_shared<Shape>(SvgData::parse(
            std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='8' "
                        "cy='8' r='7' fill='#") +
            colour + "'/></svg>"));
        shape->x = (tinted->numChildren() + root->numChildren()) * 20.0;
        shape->scaleX = 1.7, shape->scaleY = 1.3;
        (colour[0] == 'f' ? *tinted : *root).addChild(shape);
    }
    root->x = 5.25;
    return root;
}

/// The pixels of `object` painted alone on a stage of its own, at scale 2, every shape's image new.
BitmapData paintedAlone(Scheduler& scheduler, const std::shared_ptr<DisplayObject>& object) {
    auto stage = std::make_shared<Stage>(scheduler, 100, 50);
    stage->addChild(object);
    Renderer renderer;
    BitmapData painted(200, 100);
    renderer.damage(*stage, 200, 100, 2);
    renderer.paint(painted, 0xFF000000);
    return painted;
}

int differingPixels(BitmapData& a, BitmapData& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.getPixel32(x, y) != b.getPixel32(x, y);
    return differ;
}

TEST_F(RenderFixture, TheShapesOfAnObjectAskedForAheadAreReadyForItsFirstPaint) {
    // The same scene twice, each over shapes of its own: one asked for ahead, the other painted
    // as it comes. Scaled, in a tinted layer and under a hidden part. Asked for as the cut-scene
    // player asks (on the stage, hidden, in the frame before it shows), or as the match screen
    // asks for a screen a scene replaced (off the stage, then put back under an unscaled holder).
    for (const bool offStage : {false, true}) {
        SCOPED_TRACE(offStage ? "off the stage" : "on the stage, hidden");
        const auto ahead = threeCircles(), inTurn = threeCircles();
        auto stage = std::make_shared<Stage>(scheduler, 100, 50);
        auto holder = std::make_shared<Sprite>();
        stage->addChild(holder);
        ahead->visible = offStage;
        if (!offStage) holder->addChild(ahead);
        stage->makeShapesAhead(ahead);
        Renderer renderer;
        BitmapData target(200, 100);
        auto frame = [&] {
            for (auto& object : stage->takeShapesAhead())
                renderer.makeShapesAhead(std::move(object));
            renderer.damage(*stage, 200, 100, 2);
            renderer.addDamage({0, 0, 4, 4}); // a frame that paints, whatever else changed
            renderer.paint(target, 0xFF000000);
        };
        frame();
        finishShapesAhead();
        // Other paints meanwhile, as many as a playback's stadium and characters' pictures make in
        // a third of a second: what was made still waits for the object's first paint.
        auto busy = std::make_shared<Stage>(scheduler, 20, 20);
        auto dot =
            std::make_shared<Shape>(SvgData::parse("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 "
                                                   "4'><rect width='4' height='4' fill='#fff'/></svg>"));
        busy->addChild(dot);
        Renderer elsewhere;
        BitmapData small(20, 20);
        for (std::uint64_t i = 0; i <= SHAPE_IMAGES_IDLE_PAINTS + 5; ++i) {
            dot->x = static_cast<double>(i % 2);
            elsewhere.damage(*busy, 20, 20, 1);
            elsewhere.paint(small, 0xFF000000);
        }
        ahead->visible = true;
        if (offStage) holder->addChild(ahead);
        const auto made = shapeImagesMade(), before = shapeImagesMadeBefore();
        frame();
        EXPECT_EQ(shapeImagesMade() - made, 3);
        EXPECT_EQ(shapeImagesMadeBefore() - before, 3) << "all three were made before";

        auto painted = paintedAlone(scheduler, inTurn);
        EXPECT_EQ(shapeImagesMadeBefore() - before, 3) << "none, asked for by nobody";
        EXPECT_EQ(differingPixels(target, painted), 0);
        EXPECT_THAT(target.getPixel32(158, 21), NearColour(0xFF0000FFu)); // the blue one, untinted
    }
}

TEST_F(RenderFixture, ObjectsAskedForAheadInTurnKeepTheirImagesUntilTheirOwnPaints) {
    // A cut scene's copy asked for at two frames, a shape's scale unchanged between them, then a
    // movie's copy: the movie's paint takes its own and leaves the scene's for the scene's.
    auto copy = [](const char* colour) {
        auto shape = std::make_shared<Shape>(SvgData::parse(
            std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='8' cy='8' "
                        "r='7' fill='#") +
            colour + "'/></svg>"));
        shape->scaleX = 1.7, shape->scaleY = 1.3;
        auto root = std::make_shared<Sprite>();
        root->addChild(shape);
        root->visible = false;
        return root;
    };
    const auto scene = copy("f00"), movie = copy("00f");
    movie->x = 40;
    auto stage = std::make_shared<Stage>(scheduler, 100, 50);
    stage->addChild(scene);
    stage->addChild(movie);
    Renderer renderer;
    BitmapData target(200, 100);
    auto frame = [&](std::shared_ptr<DisplayObject> asked) {
        if (asked) stage->makeShapesAhead(asked);
        paintOverStadium(*stage, renderer, target);
    };
    const auto drawn = shapeImagesDrawnBefore(), given = shapeImagesMadeBefore();
    frame(scene);
    frame(scene);
    frame(movie);
    EXPECT_EQ(shapeImagesDrawnBefore() - drawn, 2) << "the scene's shape once, as it stood at both";
    movie->visible = true;
    frame(nullptr);
    EXPECT_EQ(shapeImagesMadeBefore() - given, 1);
    scene->visible = true;
    const auto made = shapeImagesMade();
    frame(nullptr);
    EXPECT_EQ(shapeImagesMade() - made, 1);
    EXPECT_EQ(shapeImagesMadeBefore() - given, 2) << "the scene's image waited for its paint";
    EXPECT_THAT(target.getPixel32(16, 16), NearColour(0xFFFF0000u));
    EXPECT_THAT(target.getPixel32(96, 16), NearColour(0xFF0000FFu));
}

TEST_F(RenderFixture, AShapeComingToRestAtAStepOfItsZoomTakesTheImageMadeBeforeForThatStep) {
    // A copy asked for at its rest (a still image at scale 1), then in its zoom from 2 to that
    // rest (scale 1 is a step: the stepped image at the same scale comes later).
    auto svg = SvgData::parse("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='8' "
                              "cy='8' r='7' fill='#f00'/></svg>");
    auto figure = [&] {
        auto root = std::make_shared<Sprite>();
        root->addChild(std::make_shared<Shape>(svg));
        return root;
    };
    const auto copy = figure(), movie = figure();
    copy->visible = false;
    auto stage = std::make_shared<Stage>(scheduler, 100, 50);
    stage->addChild(copy);
    stage->addChild(movie);
    Renderer renderer;
    BitmapData target(200, 100);
    auto frame = [&](double copyScale, double movieScale) {
        copy->scaleX = copy->scaleY = copyScale;
        movie->scaleX = movie->scaleY = movieScale;
        stage->makeShapesAhead(copy);
        paintOverStadium(*stage, renderer, target);
    };
    frame(1, 2);
    frame(2, 2);
    frame(1, 2);
    const auto made = shapeImagesMade(), given = shapeImagesMadeBefore();
    frame(1, 1);
    EXPECT_EQ(shapeImagesMadeBefore() - given, 1);
    EXPECT_EQ(shapeImagesMade() - made, 1) << "none drawn in the paint";
}

/// A figure whose frames are pictures: the key says which one it shows, and a new key marks it.
struct Figure : Sprite {
    std::optional<std::uint64_t> key;
    std::optional<std::uint64_t> pictureKey() const override { return key; }
    void show(std::optional<std::uint64_t> shown) {
        key = shown;
        markChanged();
    }
};

TEST_F(RenderFixture, AFigureThatNamesItsPictureIsPaintedOncePerPicture) {
    auto figure = std::make_shared<Figure>();
    figure->show(1);
    auto limb = box(0, 0, 8, 8, 0xFF0000);
    figure->addChild(limb);
    figure->addChild(box(10, 0, 8, 8, 0x00FF00));
    figure->x = 4.3; // placed at a whole pixel
    stage->addChild(figure);
    Renderer renderer;
    BitmapData target(64, 32);
    auto frame = [&] {
        renderer.damage(*stage, 64, 32, 1);
        renderer.paint(target, 0xFF000000);
        return renderer.drawnCount();
    };
    EXPECT_EQ(frame(), 3); // the picture's two children, then the picture
    EXPECT_THAT(target.getPixel32(4, 4), NearColour(0xFFFF0000u));
    EXPECT_THAT(target.getPixel32(3, 4), NearColour(0xFF000000u));
    EXPECT_EQ(frame(), 0) << "a still figure paints nothing";

    // Another frame: its children are drawn again; the first one comes back from the image.
    figure->show(2);
    limb->graphics.clear();
    limb->graphics.beginFill(0x0000FF);
    limb->graphics.drawRect(0, 0, 8, 8);
    EXPECT_EQ(frame(), 3);
    EXPECT_THAT(target.getPixel32(5, 4), NearColour(0xFF0000FFu));
    figure->show(1);
    EXPECT_EQ(frame(), 1);
    EXPECT_THAT(target.getPixel32(5, 4), NearColour(0xFFFF0000u));

    // The renderer itself sees a child moved (drawn as it is now), and the figure's own moves and alpha.
    limb->y = 10;
    EXPECT_EQ(frame(), 3);
    EXPECT_THAT(target.getPixel32(5, 12), NearColour(0xFF0000FFu));
    EXPECT_THAT(target.getPixel32(5, 4), NearColour(0xFF000000u));
    figure->x = 30;
    figure->alpha = 0.5;
    EXPECT_EQ(frame(), 1);
    EXPECT_THAT(target.getPixel32(5, 12), NearColour(0xFF000000u)) << "the old place is cleared";
    EXPECT_THAT(target.getPixel32(31, 12), NearColour(0xFF000080u));

    // Without a key, or with a colour of its own, it is drawn as usual.
    figure->show(std::nullopt);
    EXPECT_EQ(frame(), 2);
    figure->show(1);
    figure->colorTransform = {0, 0, 0, 1, 255, 0, 0, 0};
    frame();
    EXPECT_THAT(target.getPixel32(31, 12), NearColour(0xFF800000u));
}

// The renderer never surveys what lies inside an object painted as one image, so what it keeps of
// the layers in there goes with that object: a match's figures and cut scenes left theirs behind.
TEST_F(RenderFixture, TheLayersKeptInsideAnImageGoWhenItLeavesTheTree) {
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<Sprite>()>>> outers = {
        {"a cached group",
         [] {
             auto s = std::make_shared<Sprite>();
             s->cacheAsBitmap = true;
             return s;
         }},
        {"a glowing group",
         [] {
             auto s = std::make_shared<Sprite>();
             s->filters = {GlowFilter{0xFF0000, 1, 4, 4, 2}};
             return s;
         }},
        {"a tinted group",
         [] {
             auto s = std::make_shared<Sprite>();
             s->colorTransform = {0.5, 1, 1, 1, 0, 40, 0, 0};
             return s;
         }},
        {"a figure that names its picture",
         [] {
             auto f = std::make_shared<Figure>();
             f->show(7);
             return f;
         }},
    };
    for (const auto& [what, make] : outers) {
        Renderer renderer;
        BitmapData target(64, 32);
        auto frame = [&] { repaintWhole(renderer, target); };
        showAlone(box(60, 28, 2, 2, 0xFFFFFF));
        auto outer = make();
        auto tinted = std::make_shared<Sprite>();
        tinted->addChild(box(0, 0, 20, 20, 0x80C040));
        tinted->colorTransform = {0.5, 0.8, 1.2, 1, 40, -20, 10, 0};
        auto cached = std::make_shared<Sprite>();
        cached->addChild(box(24, 0, 20, 20, 0x4080C0));
        cached->cacheAsBitmap = true;
        outer->addChild(tinted);
        outer->addChild(cached);
        stage->addChild(outer);
        for (int i = 0; i < 3; ++i)
            frame();
        // Still, the inner cached group keeps its image, apart from what the outer one keeps.
        ASSERT_GE(renderer.layerBytes(), 20 * 20 * 4) << what;
        const auto kept = renderStage(*stage, 64, 32);
        for (int x = 0; x < 64; x += 2)
            ASSERT_EQ(target.getPixel32(x, 10), kept->getPixel32(x, 10)) << what << ", at " << x;
        stage->removeChild(*outer);
        for (int i = 0; i < 3; ++i) // the spare images go two paints after the one that let them go
            frame();
        EXPECT_EQ(renderer.layerBytes(), 0) << what;
    }
}

namespace {
/// A box that notes the thread each paint of it runs on, and may fail, or capture another object,
/// as it paints.
struct PaintProbe : Sprite {
    mutable std::vector<QThread*> threads;
    /// Asked as it paints: the thread object of a std::thread goes with it.
    mutable std::vector<bool> pooled;
    mutable std::shared_ptr<BitmapData> captured;
    std::shared_ptr<DisplayObject> capture;
    bool fail = false;
    void paintContent(QPainter& painter) const override {
        threads.push_back(QThread::currentThread());
        pooled.push_back(QThreadPool::globalInstance()->contains(threads.back()));
        if (fail) throw std::runtime_error("the probe fails");
        if (capture) captured = captureBitmap(*capture, 2);
        Sprite::paintContent(painter);
    }
};
} // namespace

// The loop's paints run on one thread of Qt's pool, where its fills are painted whole: fills too
// small for Qt to split give the pixels a paint in place gives, an error comes back to the caller,
// and a capture inside a paint runs there.
TEST_F(RenderFixture, TheLoopsPaintsRunOnOneThreadOfQtsPoolAsIfPaintedInPlace) {
    stage = std::make_shared<Stage>(scheduler, 240, 120);
    auto probe = std::make_shared<PaintProbe>();
    probe->graphics.beginFill(0x30A050);
    probe->graphics.drawRect(0, 0, 200, 100);
    stage->addChild(probe);
    stage->addChild(std::make_shared<Shape>(SvgData::parse(
        detailed("0 0 240 120",
                 "<path d='M10 10 C 80 0 160 120 230 110 L 20 115 Z' fill='#c04030' opacity='0.8'/>"))));
    auto tinted = box(40, 20, 150, 80, 0x2060E0, 0.6);
    tinted->colorTransform = {0.5, 0.8, 1.2, 1, 40, -20, 10, 0};
    stage->addChild(tinted);
    auto text = std::make_shared<TextField>();
    text->setText("Half time");
    text->x = 60, text->y = 40;
    stage->addChild(text);

    const auto there = renderStage(*stage, 240, 120, 2);
    ASSERT_EQ(probe->threads.size(), 1u);
    QThread* const painter = probe->threads[0];
    EXPECT_NE(painter, QThread::currentThread());
    EXPECT_TRUE(QThreadPool::globalInstance()->contains(painter));
    renderStage(*stage, 240, 120, 2);
    EXPECT_EQ(probe->threads.back(), painter) << "always the same thread";

    // Off the loop's thread, a paint runs where it is asked for.
    std::shared_ptr<BitmapData> here;
    std::thread([&] { here = renderStage(*stage, 240, 120, 2); }).join();
    EXPECT_NE(probe->threads.back(), painter);
    EXPECT_FALSE(probe->pooled.back());
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 480; ++x)
            ASSERT_EQ(there->getPixel32(x, y), here->getPixel32(x, y)) << "at " << x << "," << y;

    probe->fail = true;
    EXPECT_THROW(renderStage(*stage, 240, 120, 2), std::runtime_error);
    probe->fail = false;
    probe->capture = tinted;
    const auto again = renderStage(*stage, 240, 120, 2);
    EXPECT_EQ(probe->threads.back(), painter);
    ASSERT_TRUE(probe->captured);
    EXPECT_EQ(probe->captured->width(), 300);
    EXPECT_EQ(again->getPixel32(100, 100), there->getPixel32(100, 100));

    // A few pixels changed (a caret's blink) are painted where they are asked for, as they would
    // be there, and a whole stage still goes to the paint thread.
    probe->capture = nullptr;
    auto dot = box(10, 10, 2, 2, 0xFFFFFF);
    stage->addChild(dot);
    Renderer renderer;
    BitmapData shown(480, 240);
    const auto look = [&] {
        renderer.damage(*stage, 480, 240, 2);
        renderer.paint(shown, 0xFF000000);
    };
    look();
    EXPECT_EQ(probe->threads.back(), painter);
    dot->x = 13;
    look();
    EXPECT_EQ(probe->threads.back(), QThread::currentThread()) << "a few pixels went to the paint thread";
    // As few pixels in more rows than Qt paints whole off its pool's threads go there.
    auto line = box(150, 0, 0.5, 60, 0xFFFFFF);
    stage->addChild(line);
    look();
    EXPECT_EQ(probe->threads.back(), painter) << "a tall line was painted in place";
    stage->removeChild(*line);
    look();
    const auto whole = renderStage(*stage, 240, 120, 2);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 480; ++x)
            ASSERT_EQ(shown.getPixel32(x, y), whole->getPixel32(x, y)) << "at " << x << "," << y;
}

TEST_F(RenderFixture, CaptureTakesAnObjectInItsOwnSpace) {
    auto s = box(100, 100, 10, 5, 0x0000FF);
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawRect(10, 0, 10, 5);
    stage->addChild(s);
    const auto shot = captureBitmap(*s, 2);
    EXPECT_EQ(shot->width(), 40);
    EXPECT_EQ(shot->height(), 10);
    EXPECT_THAT(shot->getPixel32(5, 5), NearColour(0xFF0000FFu));
    EXPECT_THAT(shot->getPixel32(35, 5), NearColour(0xFFFF0000u));
}

TEST_F(RenderFixture, ATrimmedCaptureKeepsOnlyWhatWasPainted) {
    // A clear box far larger than the red one it holds, as art shapes sit in their view boxes.
    auto s = box(0, 0, 100, 60, 0x0000FF);
    s->graphics.clear();
    s->graphics.beginFill(0x000000, 0);
    s->graphics.drawRect(-20, -10, 100, 60);
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawRect(30, 20, 10, 5);
    const auto whole = captureBitmap(*s, 2);
    const auto cut = captureTrimmed(*s, 2);
    // The red box and a clear pixel round it.
    EXPECT_EQ(cut.image->width(), 22);
    EXPECT_EQ(cut.image->height(), 12);
    EXPECT_DOUBLE_EQ(cut.x, 29.5);
    EXPECT_DOUBLE_EQ(cut.y, 19.5);
    // The same pixels where they were: the whole capture starts at the box's corner, (-20, -10).
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {20, 10}, {21, 11}, {10, 5}})
        EXPECT_EQ(cut.image->getPixel32(x, y), whole->getPixel32(x + 99, y + 59)) << x << "," << y;
    EXPECT_EQ(cut.image->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(cut.image->getPixel32(1, 1) >> 24, 255u);

    // Nothing painted: one clear pixel at the box's corner.
    s->graphics.clear();
    s->graphics.beginFill(0x000000, 0);
    s->graphics.drawRect(-20, -10, 100, 60);
    const auto none = captureTrimmed(*s, 2);
    EXPECT_EQ(none.image->width(), 1);
    EXPECT_EQ(none.image->getPixel32(0, 0) >> 24, 0u);
    EXPECT_DOUBLE_EQ(none.x, -20);
    EXPECT_DOUBLE_EQ(none.y, -10);
}

// The painted area is found by passing clear runs of pixels at a time: painted pixels at either end
// of a row, alone or in runs, at any width, are found where one look at each pixel finds them.
TEST(PaintedArea, FindsThePaintedPixelsWhereverTheyLieInARow) {
    const std::vector<std::vector<std::pair<int, int>>> cases{{},
                                                              {{0, 0}},
                                                              {{16, 2}},
                                                              {{7, 1}},
                                                              {{8, 1}, {9, 1}},
                                                              {{3, 0}, {20, 2}},
                                                              {{15, 1}, {1, 2}},
                                                              {{12, 0}, {12, 2}}};
    for (int width : {1, 7, 8, 9, 16, 17, 21})
        for (const auto& painted : cases) {
            BitmapData image(width, 3);
            int left = width, right = -1, top = 3, bottom = -1;
            for (auto [x, y] : painted)
                if (x < width) {
                    image.setPixel32(x, y, 0x40FFFFFF);
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            const Rect found = paintedArea(image);
            if (right < 0) {
                EXPECT_TRUE(found.isEmpty()) << width;
                continue;
            }
            // With a clear pixel round them, within the image.
            const int l = std::max(0, left - 1), t = std::max(0, top - 1);
            const Rect expected{double(l), double(t), double(std::min(width - 1, right + 1) - l + 1),
                                double(std::min(2, bottom + 1) - t + 1)};
            EXPECT_EQ(found.x, expected.x) << width << " wide, first at " << painted[0].first;
            EXPECT_EQ(found.y, expected.y) << width;
            EXPECT_EQ(found.width, expected.width) << width << " wide, first at " << painted[0].first;
            EXPECT_EQ(found.height, expected.height) << width;
        }
}

// A large image is mapped on its own: the rows of its pages never written are known clear without
// reading them. Each page read would be faulted in (as the zero page: the resident set would not
// show it).
TEST(PaintedArea, OfALargeImageReadsNoPageThatNoDrawReached) {
    QImage large = clearImage(4096, 4096); // 64 MiB
    large.setPixel(10, 1000, 0xFF00FF00u);
    large.setPixel(4000, 1001, 0x80808080u);
    BitmapData bitmap(1, 1);
    *static_cast<QImage*>(bitmap.native()) = large;
    auto faults = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    };
    const long before = faults();
    const Rect found = paintedArea(bitmap);
    EXPECT_LT(faults() - before, 100) << "clear pages were read";
    EXPECT_EQ(found.x, 9);
    EXPECT_EQ(found.y, 999);
    EXPECT_EQ(found.width, 3993);
    EXPECT_EQ(found.height, 4);
}

} // namespace

namespace {

/// A 20 by 20 frame: a 4-pixel red rim round a white middle, on a sprite with a nine-slice grid.
std::shared_ptr<Sprite> frame(std::optional<Rect> grid) {
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(box(0, 0, 20, 20, 0xFF0000));
    sprite->addChild(box(4, 4, 12, 12, 0xFFFFFF));
    sprite->scale9Grid = grid;
    return sprite;
}

} // namespace

TEST_F(RenderFixture, ANineSliceFrameKeepsItsRimWhenScaled) {
    for (bool sliced : {true, false}) {
        auto sprite = frame(sliced ? std::optional<Rect>(Rect{4, 4, 12, 12}) : std::nullopt);
        sprite->scaleX = 3;   // 60 wide
        sprite->scaleY = 1.5; // 30 high
        stage->removeChildren();
        stage->addChild(sprite);
        auto image = renderStage(*stage, 64, 32);
        SCOPED_TRACE(sliced ? "sliced" : "plain");
        EXPECT_THAT(image->getPixel32(2, 15), NearColour(0xFFFF0000u)) << "the left rim";
        EXPECT_THAT(image->getPixel32(57, 15), NearColour(0xFFFF0000u)) << "the right rim";
        // Plainly scaled, the rim is 12 pixels wide at the sides and 6 at the top.
        EXPECT_THAT(image->getPixel32(8, 15), NearColour(sliced ? 0xFFFFFFFFu : 0xFFFF0000u));
        EXPECT_THAT(image->getPixel32(30, 5), NearColour(sliced ? 0xFFFFFFFFu : 0xFFFF0000u));
        EXPECT_THAT(image->getPixel32(30, 15), NearColour(0xFFFFFFFFu)) << "the middle stretches";
    }
}

using brellum::testing::residentKiB;

// A tint maps each pixel in place, through its own tables: it must give what converting the whole
// image to straight colours, transforming each pixel and converting back gave, for every alpha.
TEST(ColourTransform, GivesWhatQtsConversionsAroundTheTransformGiveForEveryAlphaAndValue) {
    QImage premultiplied(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int a = 0; a < 256; ++a)
        for (int v = 0; v < 256; ++v) {
            const int r = std::min(v, a), g = (v * 7) % (a + 1), b = a - r;
            reinterpret_cast<QRgb*>(premultiplied.scanLine(a))[v] = qRgba(r, g, b, a);
        }
    const ColorTransform transforms[] = {
        {0.5, 0.8, 1.2, 1, 40, -20, 10, 0}, // a club's colours
        {0, 0, 0, 1, 0x20, 0x40, 0x60, 0},  // a flat tint
        {1, 1, 1, 0.5, 0, 0, 0, 0},         // alpha alone
        {1, 0.5, 1, 1, 0, 0, 0, 30},        // an offset that lights clear pixels
    };
    for (const ColorTransform& ct : transforms) {
        QImage expected = premultiplied.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 256; ++y)
            for (auto& p : std::span(reinterpret_cast<QRgb*>(expected.scanLine(y)), 256))
                if (p || ct.alphaOffset > 0) p = ct.apply(p);
        expected.convertTo(QImage::Format_ARGB32_Premultiplied);
        QImage tinted = premultiplied.copy();
        applyColorTransform(tinted, ct);
        for (int a = 0; a < 256; ++a)
            for (int v = 0; v < 256; ++v)
                ASSERT_EQ(tinted.pixel(v, a), expected.pixel(v, a))
                    << "alpha " << a << ", value " << v << ", offset " << ct.alphaOffset;
    }
}

TEST(ClearImage, IsTransparentAndOnlyItsPaintedPagesBecomeResident) {
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{300, 300}, std::pair{700, 500}}) {
        const QImage image = clearImage(w, h);
        ASSERT_EQ(image.size(), QSize(w, h));
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        bool clear = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                clear = clear && image.pixel(x, y) == 0;
        EXPECT_TRUE(clear) << w << " by " << h;
    }
    // The address sanitizer marks a block it hands out in a shadow an eighth of its size.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long allowedKiB = (8 + 64 / 8) * 1024;
#else
    constexpr long allowedKiB = 8 * 1024;
#endif
    const long before = residentKiB();
    {
        QImage large = clearImage(4096, 4096); // 64 MiB
        QPainter p(&large);
        p.fillRect(0, 0, 16, 16, Qt::red);
        p.end();
        EXPECT_LT(residentKiB() - before, allowedKiB) << "the clear pages were made resident";
        EXPECT_EQ(large.pixel(3, 3), 0xFFFF0000u);
        EXPECT_EQ(large.pixel(4095, 4095), 0u);
        // A copy is an image of its own: the mapping goes with the last one that shares it.
        const QImage part = large.copy(0, 0, 32, 32);
        large = QImage();
        EXPECT_EQ(part.pixel(3, 3), 0xFFFF0000u);
        EXPECT_EQ(part.pixel(20, 20), 0u);
    }
    EXPECT_LT(residentKiB() - before, allowedKiB);
}
