// The window shows each frame's picture before the loop runs the next frame.

#include "platform/display.h"
#include "platform/display_stage.h"
#include "platform/render.h"
#include "platform/socket.h"
#include "platform/window.h"
#include "support/application.h"

#include <QHostAddress>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace brellum::platform {
namespace {

/// A square that counts how often the window has drawn it.
class CountedSquare final : public DisplayObject {
public:
    mutable int painted = 0;
    Rect contentBounds() const override { return {0, 0, 40, 40}; }
    void paintContent(QPainter&) const override { ++painted; }
};

TEST(Window, AFrameThatRanPastItsPeriodIsShownBeforeTheNextFrame) {
    auto& app = test::application();
    Stage stage(app.scheduler());
    stage.setFrameRate(50);
    auto square = std::make_shared<CountedSquare>();
    stage.addChild(square);
    Window window(stage, "frames", 400, 300);
    window.show();
    ASSERT_TRUE(app.runUntil([&] { return square->painted > 0; }, 5000)) << "the window never painted";

    int frames = 0, unshown = 0, paintedBefore = 0;
    Listener each = square->on(DisplayEvent::ENTER_FRAME, [&](Event&) {
        if (frames > 0 && square->painted == paintedBefore) ++unshown;
        paintedBefore = square->painted;
        square->x += 10;
        ++frames;
        // Past the 20 ms period: the next frame is due as soon as this one ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    });
    stage.startFrames();
    ASSERT_TRUE(app.runUntil([&] { return frames >= 8; }, 5000)) << frames << " frames ran";
    stage.stopFrames();
    EXPECT_EQ(unshown, 0) << "of " << frames - 1 << " frames";
}

TEST(Window, WhatAPeersMessageChangesIsShownWithNoFrameToWaitFor) {
    auto& app = test::application();
    Stage stage(app.scheduler()); // its frames never run
    auto square = std::make_shared<CountedSquare>();
    stage.addChild(square);
    Window window(stage, "notices", 400, 300);
    window.show();
    ASSERT_TRUE(app.runUntil([&] { return square->painted > 0; }, 5000)) << "the window never painted";
    // Once shown (the window system may expose it again meanwhile), still: nothing paints again
    // until something changes.
    app.runUntil([] { return false; }, 300);
    const int shown = square->painted;
    app.runUntil([] { return false; }, 200);
    ASSERT_EQ(square->painted, shown);

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    std::unique_ptr<TcpSocket> socket;
    bool connected = false;
    int heard = 0;
    socket = makeTcpSocket({.connected = [&] { connected = true; },
                            .readable =
                                [&] {
                                    socket->readAll();
                                    square->x += 50;
                                    ++heard;
                                }});
    socket->connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(app.runUntil([&] { return connected && server.hasPendingConnections(); }, 3000));
    QTcpSocket* peer = server.nextPendingConnection();
    const int before = square->painted;
    peer->write("moved");
    peer->flush();
    ASSERT_TRUE(app.runUntil([&] { return heard > 0; }, 3000));
    EXPECT_TRUE(app.runUntil([&] { return square->painted > before; }, 500)) << "the move waits for a frame";
}

/// A square that notes the scale the window last drew it at.
class ScaledSquare final : public DisplayObject {
public:
    mutable double scale = 0;
    Rect contentBounds() const override { return {0, 0, 40, 40}; }
    void paintContent(QPainter& painter) const override { scale = painter.worldTransform().m11(); }
};

TEST(Window, AStageAskingForABoundedResolutionIsPaintedAtItInALargeWindowOnly) {
    auto& app = test::application();
    Stage stage(app.scheduler());
    auto square = std::make_shared<ScaledSquare>();
    stage.addChild(square);
    Window window(stage, "bounded", 3840, 2160);
    window.show();
    const auto paintedAt = [&](double scale) {
        square->scale = 0;
        square->x += 1;
        stage.frame();
        return app.runUntil([&] { return std::abs(square->scale - scale) < 1e-9; }, 3000);
    };
    ASSERT_TRUE(paintedAt(3.6)) << "drawn at " << square->scale;
    {
        const BoundedResolution bound(*square);
        EXPECT_EQ(stage.boundedResolution(), 1);
        EXPECT_TRUE(paintedAt(SHAPE_SCALE_BOUND)) << "drawn at " << square->scale;
    }
    EXPECT_EQ(stage.boundedResolution(), 0);
    EXPECT_TRUE(paintedAt(3.6)) << "drawn at " << square->scale;
}

TEST(Window, BelowTheBoundAStageAskingForABoundedResolutionKeepsItsOwnScale) {
    auto& app = test::application();
    Stage stage(app.scheduler());
    auto square = std::make_shared<ScaledSquare>();
    stage.addChild(square);
    const BoundedResolution bound(*square);
    Window window(stage, "bounded", 1920, 1080);
    window.show();
    EXPECT_TRUE(app.runUntil([&] { return square->scale > 0; }, 3000));
    EXPECT_DOUBLE_EQ(square->scale, 1.8);
}

TEST(FramePacer, ShowsEachPictureAtTheEndOfItsPeriodOrAsLongAfterItsFrameAsTheLast) {
    struct Frame {
        std::int64_t due, ready, shown;
        bool scene = false;      // a full-window scene fills the window
        std::int64_t period = 0; // the frame's own, where not the case's
    };
    const struct {
        const char* what;
        std::int64_t period;
        std::vector<Frame> frames;
    } cases[] = {
        // 3D frames painted in 3 to 15 ms: shown 20 ms apart, not 32 and 8.
        {"at the end of the period", 20, {{0, 5, 18}, {20, 35, 38}, {40, 43, 58}, {60, 61, 78}}},
        {"or when ready", 20, {{0, 25, 25}, {20, 22, 38}}},
        // A cut scene's pictures every other frame of 50: the delay creeps up 3 ms a picture to 2 ms
        // short of their step, so a paint of 35 ms later in the scene is shown 40 ms after the
        // last picture, not 57.
        {"a scene's delay creeps to the end of its step",
         20,
         {{0, 5, 18},
          {40, 45, 61},
          {80, 85, 104},
          {120, 125, 147},
          {160, 165, 190},
          {200, 205, 233},
          {240, 245, 276},
          {280, 285, 318},
          {320, 355, 358}}},
        {"uneven paints", 20, {{0, 5, 18}, {40, 59, 61}, {80, 85, 104}, {120, 139, 147}, {160, 186, 190}}},
        {"a slower one raises the delay", 20, {{0, 2, 18}, {40, 65, 65}, {80, 83, 108}}},
        {"the step shortens",
         20,
         {{0, 5, 18}, {40, 45, 61}, {80, 85, 104}, {100, 105, 118}, {120, 125, 138}}},
        // The stadium after a scene starts from its own delay: shown 20 ms after the scene's last
        // picture, not held 38 ms after its frame for the next frame's paint to show it early.
        {"what follows a scene",
         20,
         {{0, 5, 18, true},
          {40, 45, 61, true},
          {80, 85, 104, true},
          {120, 130, 138},
          {140, 145, 158},
          {160, 180, 180, true},
          {200, 205, 223, true}}},
        // A delay carried ends before the next frame is due: a paint that ran past its step is not
        // carried whole.
        {"bounded by the step", 20, {{0, 45, 45}, {40, 45, 78}}},
        {"a pause starts again", 20, {{0, 5, 18}, {40, 65, 65}, {240, 242, 258}}},
        {"at 25 a second", 40, {{0, 12, 38}, {40, 70, 78}, {80, 81, 118}}},
        // The stadium at 50 a second after a screen's still last picture at 25 starts from its own
        // delay: shown 18 ms after its frame, not 38.
        {"what follows another rate",
         40,
         {{0, 5, 38}, {40, 45, 78}, {80, 86, 98, false, 20}, {100, 105, 118, false, 20}, {140, 145, 178}}},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        for (const Frame& f : c.frames)
            EXPECT_EQ(pacer.showAt(f.due, f.ready, f.period ? f.period : c.period, f.scene), f.shown)
                << c.what << ", the frame due at " << f.due;
    }
}

} // namespace
} // namespace brellum::platform
