// The overlay player's timing of movies and screens, and what it leaves on the overlay.

#include "resolution/scene/overlay.h"
#include "resolution/script/errors.h"
#include "scene_fakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace brellum::resolution::testing {
namespace {

struct Presenter : IUIPresenter {
    std::optional<OverlayClip> addClip(int handle, const OverlayClipRequest&) override {
        on.insert(handle);
        return clip;
    }
    void showFrame(int handle, std::int32_t frame) override {
        if (on.count(handle)) frames.push_back(frame);
    }
    void removeClip(int handle) override { on.erase(handle); }
    void reset() override { on.clear(); }
    OverlayClip clip{10};
    std::set<int> on;
    std::vector<std::int32_t> frames;
};

struct Overlay {
    Overlay() {
        ui.setRandom([] { return 0.5; });
    }
    FakeFactory factory;
    BrellumCamera camera;
    BrellumCameraController cameraController{camera};
    SceneModel scene{factory, cameraController};
    Presenter presenter;
    UIController ui{presenter, scene};
};

constexpr std::int32_t START = 1000;

TEST(OverlayPlayer, MovieRepeatsItsMarkedSectionToLastItsDuration) {
    struct Case {
        const char* what;
        OverlayClip clip;
        std::int32_t duration;
        std::vector<std::int32_t> frames;
    };
    const std::vector<std::int32_t> once{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Case cases[] = {
        {"no duration", {10}, -1, once},
        {"a duration without a marked section plays once", {10}, 2000, once},
        {"a marked section without a duration plays once", {10, 3, 6}, -1, once},
        {"a short duration plays the section once", {10, 3, 6}, 100, once},
        {"the section repeats until the duration is reached",
         {10, 3, 6},
         600,
         {0, 1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Overlay overlay;
        overlay.presenter.clip = c.clip;
        std::optional<std::int32_t> endedAt;
        overlay.ui.playMovie(START, "trajectoireBalle", c.duration, IUIPresenter::ALIGN_CENTER, true, false,
                             [&] { endedAt = START; });
        const auto length = static_cast<std::int32_t>(c.frames.size());
        for (std::int32_t step = 0; step < length; ++step) {
            overlay.ui.update(0, START + step * UIController::FRAME_DURATION);
            ASSERT_FALSE(endedAt);
        }
        EXPECT_EQ(overlay.presenter.frames, c.frames);
        overlay.ui.update(0, START + length * UIController::FRAME_DURATION);
        EXPECT_FALSE(endedAt) << "still on at its last moment";
        overlay.ui.update(0, START + length * UIController::FRAME_DURATION + 1);
        EXPECT_TRUE(endedAt) << "over on the first step after it";
        EXPECT_TRUE(overlay.presenter.on.empty()) << "a movie leaves the overlay at its end";
    }
}

TEST(OverlayPlayer, VersusScreenStaysAtItsLastFrameUntilTheOverlayIsReset) {
    Overlay overlay;
    int ended = 0;
    overlay.ui.playVersus(START, "versus", nullptr, nullptr, [&] { ++ended; });
    for (std::int32_t t = START; t <= START + 600; t += UIController::FRAME_DURATION)
        overlay.ui.update(t, t);
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(overlay.presenter.on.size(), 1u) << "the clubs stay on show after the action ended";
    EXPECT_EQ(overlay.presenter.frames.back(), 9);
    overlay.ui.update(START + 2000, START + 2000);
    EXPECT_EQ(ended, 1) << "its end is told once";
    overlay.ui.reset();
    EXPECT_TRUE(overlay.presenter.on.empty());
}

TEST(OverlayPlayer, MovieWithAnUnknownAlignmentIsRefused) {
    Overlay overlay;
    bool ended = false;
    try {
        overlay.ui.playMovie(START, "passerelle", -1, 2, true, false, [&] { ended = true; });
        FAIL() << "no error";
    } catch (const IllegalOperationError& error) {
        EXPECT_STREQ(error.what(), "Valeur d'alignement inconnue, align = 2");
    }
    EXPECT_TRUE(overlay.presenter.on.empty());
    EXPECT_FALSE(ended);
}

} // namespace
} // namespace brellum::resolution::testing
