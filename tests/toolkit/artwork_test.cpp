#include "toolkit/ui/artwork.h"

#include "platform/app.h"
#include "platform/render.h"
#include "support/application.h"

#include "support/thrown.h"

#include <gtest/gtest.h>

namespace brellum::toolkit::ui {
namespace {

using platform::DisplayObject;
using platform::MovieClip;
using platform::Shape;
using platform::Sprite;

template <class T> std::shared_ptr<T> named(const std::string& name) {
    auto object = std::make_shared<T>();
    object->name = name;
    return object;
}

// A clip root holding "box" (a container with "dot", a shape) and "line" (a shape, no container).
struct Skin {
    std::shared_ptr<MovieClip> root = std::make_shared<MovieClip>();
    std::shared_ptr<Sprite> box = named<Sprite>("box");
    std::shared_ptr<Shape> dot = named<Shape>("dot");
    std::shared_ptr<Shape> line = named<Shape>("line");
    Skin() {
        root->addChild(box);
        root->addChild(line);
        box->addChild(dot);
    }
};

TEST(ArtworkLookupTest, ChainsFollowContainersAndStayBesideAChildThatIsNone) {
    Skin skin;
    EXPECT_EQ(DisplayListUtils::getArtworkInstance<Shape>(*skin.root, "box.dot"), skin.dot);
    // "line" holds nothing, so "box" is looked up beside it, in the root.
    EXPECT_EQ(DisplayListUtils::getArtworkInstance<Sprite>(*skin.root, "line.box"), skin.box);
    EXPECT_EQ(DisplayListUtils::getArtworkInstance<Shape>(*skin.root, "box.ghost", false), nullptr);
    EXPECT_THROW(DisplayListUtils::getArtworkInstance<Shape>(*skin.root, ""), std::invalid_argument);
}

TEST(ArtworkLookupTest, AMissingChildNamesItTheChainAndTheClipsFrame) {
    Skin skin;
    const std::string clip = skin.root->className();
    EXPECT_EQ(brellum::testing::thrownMessage(
                  [&] { DisplayListUtils::getArtworkInstance<Shape>(*skin.root, "box.ghost"); }),
              "The instance 'ghost' is missing in " + clip +
                  " (child chain : box.ghost, frame : 1, frameLabel : null).");
    EXPECT_EQ(brellum::testing::thrownMessage(
                  [&] { DisplayListUtils::getArtworkInstance<Shape>(*skin.box, "ghost"); }),
              "The instance 'ghost' is missing in " + skin.box->className() + " (child chain : ghost).")
        << "a root that is no clip has no frame part";
    EXPECT_THROW(DisplayListUtils::getArtworkInstance<Shape>(*skin.root, "ghost"), DefinitionError);
}

TEST(ArtworkLookupTest, AChildOfTheWrongKindIsATypeErrorNamingBothTypesReadably) {
    Skin skin;
    // Also when the lookup is optional: a present child of the wrong kind is a fault of the art.
    EXPECT_THROW(DisplayListUtils::getArtworkInstance<Sprite>(*skin.root, "box.dot", false), TypeError);
    const std::string shape = skin.dot->className();
    EXPECT_EQ(
        brellum::testing::thrownMessage(
            [&] { DisplayListUtils::getArtworkInstance<MovieClip>(*skin.root, "box.dot"); }),
        "The instance '[object " + shape + "]' in " + skin.root->className() +
            " is not the expected type (expected type : [brellum::platform::MovieClip], found type : [" +
            shape + "], child chain : box.dot, frame : 1, frameLabel : null).");
}

TEST(ArtworkLookupTest, RemovingAllChildrenHandsThemOverFirstChildFirst) {
    Skin skin;
    std::vector<std::shared_ptr<DisplayObject>> removed;
    DisplayListUtils::removeAllChildren(*skin.root, [&](auto child) { removed.push_back(child); });
    EXPECT_EQ(removed, (std::vector<std::shared_ptr<DisplayObject>>{skin.box, skin.line}));
    EXPECT_EQ(skin.root->numChildren(), 0);
    EXPECT_THROW(DisplayListUtils::bringToFront(*skin.box), std::logic_error);
}

TEST(BitmapScaleTest, SidesAreCutToWholePixelsOverTheFill) {
    test::application();
    struct Case {
        int width, height, scaledWidth, scaledHeight;
    };
    for (const auto& c : {Case{1024, 600, 256, 150}, Case{1023, 601, 255, 150}, Case{7, 3, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        const platform::BitmapData source(c.width, c.height, 0x80FFFFFF);
        const auto opaque = DisplayListUtils::bitmapScale(source, 0.25);
        EXPECT_EQ(opaque->width(), c.scaledWidth);
        EXPECT_EQ(opaque->height(), c.scaledHeight);
        EXPECT_EQ(opaque->getPixel32(c.scaledWidth - 1, c.scaledHeight - 1) >> 24, 0xFFu)
            << "on opaque black";
        EXPECT_EQ(source.width(), c.width) << "the source is left as it was";
    }
    // A transparent copy keeps the fill's alpha where the source paints nothing.
    const auto clear = DisplayListUtils::bitmapScale(platform::BitmapData(8, 8, 0), 0.5, true, 0x00FF0000);
    EXPECT_EQ(clear->width(), 4);
    EXPECT_EQ(clear->getPixel32(1, 1) >> 24, 0u);
}

// A club name wider than its field ends in an ellipsis within the field; one that fits stays whole.
TEST(TextFittedTest, WhatDoesNotFitIsCutWithAnEllipsis) {
    test::application(); // the fonts
    platform::TextField field;
    field.setSize(120, 20);
    setTextFitted(field, "Les Fous");
    EXPECT_EQ(field.text(), "Les Fous");
    const std::string name = "Les Éternels Vagabonds de la Vallée du Grand Lac";
    setTextFitted(field, name);
    const std::string shown = field.text();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
    EXPECT_EQ(name.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
    EXPECT_NE(shown[shown.size() - 4], ' ') << "no space before the ellipsis";
    EXPECT_LE(field.textWidth(), 116);
    EXPECT_GT(shown.size(), 10u) << "it keeps what fits";
}

} // namespace
} // namespace brellum::toolkit::ui
