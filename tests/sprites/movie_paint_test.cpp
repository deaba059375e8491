// The transition movie over the playback's stadium, as a 1920 by 1080 window paints it: its zoomed
// rays, ring and burst reach far beyond the window and are drawn from their documents, each in
// bands of rows on several threads. The pictures must be those of one draw.

#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/io.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "support/application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace brellum;

namespace {

/// The movie in a 1920 by 1080 window over a still view, each of its frames painted twice as the
/// stadium's 50 frames a second do: first where the movie changed, then everywhere.
struct MoviePlayback {
    static constexpr int WIDTH = 1920, HEIGHT = 1080;
    std::shared_ptr<platform::ArtLibrary> library;
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);
    std::shared_ptr<platform::MovieClip> clip;
    platform::Renderer renderer;
    platform::BitmapData target{WIDTH, HEIGHT, 0xFF000000};

    MoviePlayback(const std::string& bytes, bool inBands)
        : library(platform::ArtLibrary::load(bytes)) {
        auto view = std::make_shared<platform::Bitmap>();
        view->bitmapData = std::make_shared<platform::BitmapData>(1024, 600, 0xFF3A5A2A);
        stage->addChild(view);
        clip = std::dynamic_pointer_cast<platform::MovieClip>(library->create("passerelle"));
        clip->x = 512, clip->y = 300;
        stage->addChild(clip);
        renderer.paintInBands(inBands);
    }
    void paint(int frame, bool everywhere) {
        clip->gotoAndStop(frame);
        loop.advance(20);
        renderer.damage(*stage, WIDTH, HEIGHT, 1.8, {38, 0});
        if (everywhere) renderer.addDamage({0, 0, double(WIDTH), double(HEIGHT)});
        renderer.paint(target, 0xFF000000);
    }
};

/// A picture's pixels, told apart by one number.
std::uint64_t hashed(const platform::BitmapData& picture) {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            h = (h ^ picture.getPixel32(x, y)) * 1099511628211ull;
    return h;
}

/// Each paint's picture of the whole movie, from a library of its own: its shapes have no images
/// from an earlier playback.
std::vector<std::uint64_t> playedPictures(const std::string& bytes, bool inBands) {
    MoviePlayback playback(bytes, inBands);
    std::vector<std::uint64_t> pictures;
    for (int frame = 1; frame <= playback.clip->totalFrames(); ++frame)
        for (const bool everywhere : {false, true}) {
            playback.paint(frame, everywhere);
            pictures.push_back(hashed(playback.target));
        }
    return pictures;
}

TEST(TransitionMovie, ShapesDrawnFromTheirDocumentsAndLargeImagesDrawnInBandsShowWhatOneDrawShows) {
    // A band drawn under the transform of the whole device, or clipped to other rows than its own,
    // shifts or loses a band's worth of the rays, and so does a band of the image the rays keep once
    // their zoom ends: thousands of pixels a frame.
    test::application();
    const auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/artworks/movies.lib");
    ASSERT_TRUE(read.ok) << read.error;
    const auto once = playedPictures(read.data, false), banded = playedPictures(read.data, true);
    ASSERT_EQ(banded.size(), once.size());
    ASSERT_GT(once.size(), 20u);
    for (std::size_t i = 0; i < once.size(); ++i)
        EXPECT_EQ(banded[i], once[i]) << "frame " << i / 2 + 1 << (i % 2 ? ", painted everywhere" : "");
}

} // namespace
