// The heaviest illustration cut scene, painted frame by frame with its shapes' images made ahead on
// several threads and made in turn by the paint, and painted where it changed and over the whole
// window: the pictures must be the same.

#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/io.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "shots/cutscene_cast.h"
#include "sprites/illustration.h"
#include "support/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace brellum;

namespace {

/// The illustration cut scenes' library, read once for each test.
class CutscenePaint : public ::testing::Test {
protected:
    void SetUp() override {
        test::application();
        sprites::registerIllustrationClasses();
        const auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) +
                                                "/assets/artworks/cutscene-illustration.lib");
        ASSERT_TRUE(read.ok) << read.error;
        bytes = read.data;
    }
    std::string bytes;
};

/// The pixels where two pictures of one size differ.
int differingPixels(const platform::BitmapData& a, const platform::BitmapData& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.getPixel32(x, y) != b.getPixel32(x, y);
    return differ;
}

/// Every frame of the scene as a 1024 by 600 window shows it, from a library of its own: its shapes
/// have no images from an earlier paint.
std::vector<std::shared_ptr<platform::BitmapData>> paintEveryFrame(const std::string& bytes,
                                                                   const std::string& scene) {
    const auto library = platform::ArtLibrary::load(bytes);
    const shots::CutsceneCast cast;
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);
    const auto clip = cast.showIn(*stage, loop, *library, scene);
    platform::Renderer renderer;
    std::vector<std::shared_ptr<platform::BitmapData>> frames;
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
        clip->gotoAndStop(frame);
        loop.advance(40);
        // Painted over the frame before, as a window is: only what changed is painted again.
        auto target = frames.empty() ? std::make_shared<platform::BitmapData>(1024, 600, 0xFF000000)
                                     : std::make_shared<platform::BitmapData>(*frames.back());
        renderer.damage(*stage, 1024, 600, 1);
        renderer.paint(*target, 0xFF000000);
        frames.push_back(target);
    }
    return frames;
}

TEST_F(CutscenePaint, ShapeImagesMadeAheadOnThreadsPaintWhatThePaintWouldMakeInTurn) {
    const std::string scene = "Illustration_Feu_Terre"; // the heaviest: two figures, zooms
    platform::makeShapeImagesAhead(false);
    const auto inTurn = paintEveryFrame(bytes, scene);
    platform::makeShapeImagesAhead(true);
    const auto madeBefore = platform::shapeImagesMade(), aheadBefore = platform::shapeImagesMadeAhead();
    const auto ahead = paintEveryFrame(bytes, scene);
    const auto made = platform::shapeImagesMade() - madeBefore,
               madeAhead = platform::shapeImagesMadeAhead() - aheadBefore;
    ASSERT_EQ(ahead.size(), inTurn.size());
    ASSERT_GT(inTurn.size(), 10u);
    // Most of the scene's images come from the threads, or this would compare little.
    EXPECT_GT(madeAhead * 2, made) << madeAhead << " of " << made;
    for (std::size_t i = 0; i < inTurn.size(); ++i)
        EXPECT_EQ(differingPixels(*ahead[i], *inTurn[i]), 0) << "frame " << i + 1;
}

/// One cut scene played in a 1920 by 1080 window, each frame painted over the one before, where it
/// changed or (`whole`) everywhere.
struct WidePlayback {
    static constexpr int WIDTH = 1920, HEIGHT = 1080;
    std::shared_ptr<const platform::ArtLibrary> library;
    shots::CutsceneCast cast;
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);
    std::shared_ptr<sprites::BrellumerIllustration> clip;
    platform::Renderer renderer;
    platform::BitmapData target{WIDTH, HEIGHT, 0xFF000000};
    bool whole;

    WidePlayback(const std::string& bytes, const std::string& scene, bool whole)
        : library(platform::ArtLibrary::load(bytes))
        , whole(whole) {
        clip = cast.showIn(*stage, loop, *library, scene);
    }
    /// Paints `frame`; returns how many rectangles changed.
    std::size_t paint(int frame) {
        clip->gotoAndStop(frame);
        loop.advance(40);
        const auto changed = renderer.damage(*stage, WIDTH, HEIGHT, 1.8, {38, 0}).size();
        if (whole) renderer.addDamage({0, 0, double(WIDTH), double(HEIGHT)});
        renderer.paint(target, 0xFF000000);
        return changed;
    }
};

/// Every frame of the scene in a 1920 by 1080 window with `option` set to `on`, then back to its
/// default (on).
std::vector<platform::BitmapData> playWide(const std::string& bytes, const std::string& scene,
                                           void (*option)(bool), bool on) {
    option(on);
    WidePlayback wide(bytes, scene, false);
    std::vector<platform::BitmapData> frames;
    for (int frame = 1; frame <= wide.clip->totalFrames(); ++frame) {
        wide.paint(frame);
        frames.push_back(wide.target);
    }
    option(true);
    return frames;
}

TEST_F(CutscenePaint, FramesPaintedWhereTheyChangedShowWhatTheWholeWindowPaintedShows) {
    // Its zooms change the window in several rectangles at once: where each was painted apart, the
    // scaled images lay a step or more of a channel off at some dozens of pixels a frame.
    const std::string scene = "Illustration_Feu_Terre";
    WidePlayback changed(bytes, scene, false), whole(bytes, scene, true);
    int split = 0;
    for (int frame = 1; frame <= changed.clip->totalFrames(); ++frame) {
        split += changed.paint(frame) > 1;
        whole.paint(frame);
        EXPECT_EQ(differingPixels(changed.target, whole.target), 0) << "frame " << frame;
    }
    // Frames that changed in several rectangles, or this would compare little.
    EXPECT_GT(split, 10);
}

TEST_F(CutscenePaint, LayersPaintedAheadOnThreadsShowWhatThePaintWouldPaintInTurn) {
    // A fight at 1920 by 1080: its figures' forty tinted parts are painted on several threads at
    // once, sharing shape images, zoom records and documents. A part painted from another's record
    // or at another's scale, or a shape image taken by two, shows in some frame.
    const std::string scene = "Illustration_Feu_Terre";
    const auto inTurn = playWide(bytes, scene, platform::paintLayersAhead, false),
               ahead = playWide(bytes, scene, platform::paintLayersAhead, true);
    ASSERT_EQ(ahead.size(), inTurn.size());
    ASSERT_GT(inTurn.size(), 10u);
    for (std::size_t i = 0; i < inTurn.size(); ++i)
        EXPECT_EQ(differingPixels(ahead[i], inTurn[i]), 0) << "frame " << i + 1;
}

TEST_F(CutscenePaint, LargeImagesDrawnInBandsOnThreadsShowWhatOneDrawShows) {
    // A fight at 1920 by 1080: its background, its rays and its figures' parts are images scaled up
    // smoothly over most of the window, each drawn by several threads a band of rows apiece. A band
    // drawn under another transform or clip, or a row sampled from the wrong source row, shows in
    // thousands of pixels; Qt's own path for an image the clip cuts leaves a pixel or two a few
    // levels off.
    const std::string scene = "Illustration_Terre_Terre";
    WidePlayback whole(bytes, scene, false), banded(bytes, scene, false);
    banded.renderer.paintInBands(true);
    int differ = 0, worst = 0;
    for (int frame = 1; frame <= whole.clip->totalFrames(); ++frame) {
        whole.paint(frame);
        banded.paint(frame);
        for (int y = 0; y < WidePlayback::HEIGHT; ++y)
            for (int x = 0; x < WidePlayback::WIDTH; ++x) {
                const auto a = whole.target.getPixel32(x, y), b = banded.target.getPixel32(x, y);
                if (a == b) continue;
                ++differ;
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            }
    }
    ASSERT_GT(whole.clip->totalFrames(), 10);
    EXPECT_LE(differ, whole.clip->totalFrames()) << "pixels of all frames";
    EXPECT_LE(worst, 16) << "levels";
}

TEST_F(CutscenePaint, AWideZoomMakesEachImageOnceAndAheadAndPaintsWhatItWouldInTurn) {
    // At 1920 by 1080 a zoom's frame makes more images than the budget holds: those made early in
    // the paint pushed out images it drew later, and the images it kept none of were made again
    // for each shape that drew them.
    const std::string scene = "Illustration_Feu_Terre";
    const auto inTurn = playWide(bytes, scene, platform::makeShapeImagesAhead, false);
    const auto madeBefore = platform::shapeImagesMade(), aheadBefore = platform::shapeImagesMadeAhead();
    const auto ahead = playWide(bytes, scene, platform::makeShapeImagesAhead, true);
    const auto made = platform::shapeImagesMade() - madeBefore,
               madeAhead = platform::shapeImagesMadeAhead() - aheadBefore;
    ASSERT_EQ(ahead.size(), inTurn.size());
    // A frame with one new image draws it at once: at most one a frame is the paint's own.
    EXPECT_LE(made - madeAhead, static_cast<std::int64_t>(ahead.size())) << madeAhead << " of " << made;
    for (std::size_t i = 0; i < inTurn.size(); ++i)
        EXPECT_EQ(differingPixels(ahead[i], inTurn[i]), 0) << "frame " << i + 1;
}

} // namespace
