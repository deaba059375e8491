#include "platform/display_stage.h"
#include "support/busy_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brellum::platform;

namespace {

std::shared_ptr<Sprite> box(double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->graphics.beginFill(0x00FF00, alpha);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    s->x = x;
    s->y = y;
    return s;
}

struct StageFixture : ::testing::Test {
    ManualScheduler scheduler;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);
    std::vector<std::string> log;
    Listeners listeners;

    StageFixture() {
        scheduler.setUncaughtHandler([](std::exception_ptr e) { std::rethrow_exception(e); });
    }
    void record(const std::shared_ptr<DisplayObject>& o, const std::string& label,
                std::initializer_list<std::string> types) {
        for (const std::string& type : types)
            listeners += o->on(type, [this, label, type](Event& e) {
                if (e.eventPhase == Event::Phase::AT_TARGET) log.push_back(label + ":" + type);
            });
    }
};

TEST_F(StageFixture, TransparentFillsTakeThePointerAndHiddenOnesDoNot) {
    auto under = box(0, 0, 100, 100);
    auto glass = box(0, 0, 50, 50, 0.0); // alpha 0: still takes the pointer
    stage->addChild(under);
    stage->addChild(glass);
    EXPECT_EQ(stage->hitObject({10, 10}), glass);
    EXPECT_EQ(stage->hitObject({70, 70}), under);
    EXPECT_EQ(stage->hitObject({500, 500}), stage);
    EXPECT_TRUE(glass->hitTestPoint(10, 10, true));
    EXPECT_FALSE(glass->hitTestPoint(70, 70, true));

    glass->visible = false;
    EXPECT_EQ(stage->hitObject({10, 10}), under);
    glass->visible = true;
    glass->mouseEnabled = false; // lets the pointer through to what lies below
    EXPECT_EQ(stage->hitObject({10, 10}), under);
}

TEST_F(StageFixture, PointerFlagsHitAreasAndShapes) {
    auto button = std::make_shared<Sprite>();
    auto face = std::make_shared<Shape>();
    face->graphics.beginFill(0xFFFFFF);
    face->graphics.drawRect(0, 0, 40, 20);
    auto label = box(5, 5, 10, 10);
    label->mouseEnabled = false;
    button->addChild(face);
    button->addChild(label);
    stage->addChild(button);
    // A shape takes no events itself: its container does, and so does a child that refuses them.
    EXPECT_EQ(stage->hitObject({30, 10}), button);
    EXPECT_EQ(stage->hitObject({8, 8}), button);

    auto icon = box(20, 0, 10, 10);
    button->addChild(icon);
    EXPECT_EQ(stage->hitObject({25, 5}), icon);
    button->setMouseChildren(false);
    EXPECT_EQ(stage->hitObject({25, 5}), button);

    // A hit area replaces the drawn content: only it counts, hidden as skins keep it.
    auto zone = box(100, 100, 10, 10);
    zone->visible = false;
    zone->mouseEnabled = false;
    button->addChild(zone);
    button->hitArea = zone;
    EXPECT_EQ(stage->hitObject({30, 10}), stage);
    EXPECT_EQ(stage->hitObject({105, 105}), button);
}

TEST_F(StageFixture, RollOverComesBeforeThePressAndFocusOutBeforeTheClick) {
    auto field = box(0, 0, 100, 20);
    field->tabEnabled = true;
    auto button = box(0, 100, 100, 40);
    button->buttonMode = true;
    stage->addChild(field);
    stage->addChild(button);
    record(field, "field", {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, MouseEvent::CLICK});
    record(button, "button",
           {MouseEvent::ROLL_OVER, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP,
            MouseEvent::CLICK, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OUT});

    stage->pointerDown({10, 10});
    stage->pointerUp({10, 10});
    EXPECT_EQ(stage->focus(), field);
    log.clear();

    // The pointer jumps onto the button and presses at once: no move came first.
    stage->pointerDown({50, 120});
    EXPECT_EQ(stage->cursor(), Cursor::HAND);
    stage->pointerUp({50, 120});
    stage->pointerMove({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"button:rollOver", "button:mouseOver", "field:focusOut",
                                             "button:mouseDown", "button:mouseUp", "button:click",
                                             "button:mouseOut", "button:rollOut"}));
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(stage->cursor(), Cursor::ARROW);
}

TEST_F(StageFixture, ClickNeedsPressAndReleaseOnTheSameObject) {
    auto a = box(0, 0, 50, 50), b = box(100, 0, 50, 50);
    stage->addChild(a);
    stage->addChild(b);
    int clicks = 0;
    listeners += stage->on(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    stage->pointerDown({10, 10});
    stage->pointerUp({110, 10});
    EXPECT_EQ(clicks, 0);
    stage->pointerDown({110, 10});
    stage->pointerUp({120, 20});
    EXPECT_EQ(clicks, 1); // bubbled to the stage
}

TEST_F(StageFixture, RollEventsOnlyForObjectsEnteredOrLeft) {
    auto panel = box(0, 0, 200, 200);
    auto left = box(0, 0, 50, 50), right = box(100, 0, 50, 50);
    panel->addChild(left);
    panel->addChild(right);
    stage->addChild(panel);
    record(panel, "panel", {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    record(left, "left", {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    record(right, "right", {MouseEvent::ROLL_OVER});
    stage->pointerMove({10, 10});
    stage->pointerMove({110, 10});
    EXPECT_EQ(
        log, (std::vector<std::string>{"panel:rollOver", "left:rollOver", "left:rollOut", "right:rollOver"}));
}

TEST_F(StageFixture, AClickHandlerMayDisposeOfItsOwnScreen) {
    std::weak_ptr<Sprite> watch;
    int panelSaw = 0;
    {
        auto panel = std::make_shared<Sprite>();
        auto button = box(0, 0, 50, 50);
        panel->addChild(button);
        stage->addChild(panel);
        watch = panel;
        auto* raw = panel.get();
        listeners += button->on(MouseEvent::CLICK, [raw](Event&) {
            raw->parent()->removeChild(*raw); // the stage held the last reference
            raw->name = "closed";             // unmapped at once, released when the turn ends
        });
        listeners += panel->on(MouseEvent::CLICK, [&panelSaw](Event&) { ++panelSaw; });
    }
    int stageSaw = 0;
    listeners += stage->on(MouseEvent::CLICK, [&](Event&) { ++stageSaw; });
    stage->pointerDown({10, 10});
    stage->pointerUp({10, 10});
    EXPECT_EQ(panelSaw, 1); // the bubbling path was fixed before the panel left
    EXPECT_EQ(stageSaw, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(StageFixture, TabMovesFocusInTabIndexOrderThenTreeOrder) {
    auto a = box(0, 0, 10, 10), b = box(20, 0, 10, 10), c = box(40, 0, 10, 10);
    for (auto* o : {a.get(), b.get(), c.get()})
        o->tabEnabled = true;
    c->tabIndex = 0;
    stage->addChild(a);
    stage->addChild(b);
    stage->addChild(c);
    std::vector<DisplayObject*> order;
    for (int i = 0; i < 4; ++i) {
        stage->keyDown(Key::TAB);
        order.push_back(stage->focus().get());
    }
    EXPECT_EQ(order, (std::vector<DisplayObject*>{c.get(), a.get(), b.get(), c.get()}));
    stage->keyDown(Key::TAB, 0, {}, {.shift = true});
    EXPECT_EQ(stage->focus(), b);

    // Keys go to the focused object; preventing Tab keeps the focus.
    int keys = 0;
    listeners += b->on(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        ++keys;
        e.preventDefault();
    });
    stage->keyDown(Key::TAB);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(stage->focus(), b);
}

TEST_F(StageFixture, DragKeepsTheGrabPointAndItsBounds) {
    auto layer = std::make_shared<Sprite>();
    layer->x = 100;
    stage->addChild(layer);
    auto token = box(10, 10, 20, 20);
    layer->addChild(token);
    stage->pointerDown({115, 15}); // 5, 5 inside the token
    token->startDrag(false, Rect{0, 0, 200, 100});
    stage->pointerMove({155, 45});
    EXPECT_DOUBLE_EQ(token->x, 50);
    EXPECT_DOUBLE_EQ(token->y, 40);
    stage->pointerMove({900, 900}); // held inside the bounds
    EXPECT_DOUBLE_EQ(token->x, 200);
    EXPECT_DOUBLE_EQ(token->y, 100);
    token->stopDrag();
    stage->pointerMove({120, 20});
    EXPECT_DOUBLE_EQ(token->x, 200);
}

TEST_F(StageFixture, FramesAdvanceClipsAndReachListenersOffStage) {
    int onStage = 0, offStage = 0, renders = 0;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    stage->addChild(a);
    listeners += a->on(DisplayEvent::ENTER_FRAME, [&](Event&) { ++onStage; });
    listeners += b->on(DisplayEvent::ENTER_FRAME, [&](Event&) { ++offStage; });
    listeners += a->on(DisplayEvent::RENDER, [&](Event&) { ++renders; });
    stage->setFrameRate(50);
    stage->startFrames();
    scheduler.advance(100);
    EXPECT_EQ(onStage, 5);
    EXPECT_EQ(offStage, 5);
    EXPECT_EQ(renders, 0);
    stage->invalidate();
    scheduler.advance(40);
    EXPECT_EQ(renders, 1);
    // A paint right after an input event is a screen update too: the notice asked for comes first.
    std::vector<std::string> seen;
    listeners += a->on(DisplayEvent::RENDER, [&](Event&) { seen.push_back("render"); });
    stage->onRepaintRequest = [&] { seen.push_back("paint"); };
    stage->invalidate();
    stage->updateAfterEvent();
    stage->updateAfterEvent();
    EXPECT_EQ(seen, (std::vector<std::string>{"render", "paint", "paint"}));
    stage->onRepaintRequest = nullptr;
}

TEST(StageFrames, AFrameLateBehindALongPaintStandsForItsOwnTimeAndA25ASecondPictureKeepsItsPace) {
    brellum::testing::BusyLoop loop;
    auto stage = std::make_shared<Stage>(loop);
    stage->setFrameRate(50);
    // A picture that changes every 40 ms from 63 ms on, whose new pictures take 27 ms to paint:
    // each frame after one that paints comes 7 ms late, after the picture's next change.
    std::int64_t picture = -1;
    std::vector<std::int64_t> shownAt, late;
    Listener frames = stage->on(DisplayEvent::ENTER_FRAME, [&](Event&) {
        if (loop.clock % 20) late.push_back(stage->frameTime());
        const std::int64_t now = stage->frameTime() < 63 ? -1 : (stage->frameTime() - 63) / 40;
        if (now == picture) {
            ++loop.clock;
            return;
        }
        picture = now;
        loop.clock += 27;
        shownAt.push_back(loop.clock);
    });
    stage->startFrames();
    loop.run(1000);
    ASSERT_GE(shownAt.size(), 20u);
    for (std::size_t i = 1; i < shownAt.size(); ++i)
        EXPECT_EQ(shownAt[i] - shownAt[i - 1], 40) << "picture " << i;
    ASSERT_FALSE(late.empty());
    for (const auto t : late)
        EXPECT_EQ(t % 20, 0) << "a late frame stands for the time it was due";

    // Far behind, a frame stands for the last time one was due on its grid.
    loop.clock += 500;
    std::int64_t stoodFor = 0, ranAt = 0;
    frames = stage->on(DisplayEvent::ENTER_FRAME, [&](Event&) {
        stoodFor = stage->frameTime();
        ranAt = loop.clock;
    });
    loop.runDue();
    EXPECT_EQ(stoodFor % 20, 0);
    EXPECT_GT(stoodFor, ranAt - 20);
    EXPECT_LE(stoodFor, ranAt);
}

TEST(StageFrames, PicturesThatTakeLongerThanAPeriodToPaintKeepTheirPaceAfterALongFirstOne) {
    // A cut scene's pictures at 25 a second on a stage at 50, the first painted in 57 ms and the
    // others in 30 to 33: a frame that ran a whole period late behind a paint once stood for a
    // period before its own time and missed the picture due then. The next frame saw it 20 ms late,
    // the one after saw the next on time, and pictures came 31 and 51 ms apart from then on.
    for (const std::int64_t paint : {30, 31, 32, 33}) {
        for (std::int64_t phase = 0; phase < 40; ++phase) {
            brellum::testing::BusyLoop loop;
            auto stage = std::make_shared<Stage>(loop);
            stage->setFrameRate(50);
            const std::int64_t start = 101 + phase;
            std::int64_t picture = -1;
            std::vector<std::int64_t> shownAt;
            Listener frames = stage->on(DisplayEvent::ENTER_FRAME, [&](Event&) {
                const std::int64_t now = stage->frameTime() < start ? -1 : (stage->frameTime() - start) / 40;
                ++loop.clock;
                if (now == picture) return;
                picture = now;
                loop.clock += shownAt.empty() ? 57 : paint;
                shownAt.push_back(loop.clock);
            });
            stage->startFrames();
            loop.run(1500);
            ASSERT_GE(shownAt.size(), 20u);
            // Those after the first come as soon as each is painted until the frames catch up, and
            // then at their pace.
            std::string gaps;
            for (std::size_t i = 8; i < shownAt.size(); ++i)
                if (shownAt[i] - shownAt[i - 1] != 40)
                    gaps += " " + std::to_string(shownAt[i] - shownAt[i - 1]);
            EXPECT_EQ(gaps, "") << "paints of " << paint << " ms, pictures from " << start << " ms";
        }
    }
}

TEST_F(StageFixture, AFrameThatChangesTheRateIsPacedByItsOwnPeriod) {
    stage->setFrameRate(50);
    std::vector<std::int64_t> periods;
    stage->onFrameRepaint = [&] { periods.push_back(stage->framePeriod()); };
    // The playback's screen at 50 a second gives way to one at 25 in its second frame.
    listeners += stage->on(DisplayEvent::ENTER_FRAME, [&](Event&) {
        if (periods.size() == 1) stage->setFrameRate(25);
    });
    stage->startFrames();
    scheduler.advance(100);
    EXPECT_EQ(periods, (std::vector<std::int64_t>{20, 20, 40}));
    stage->onFrameRepaint = nullptr;
}

TEST_F(StageFixture, FrameNoticesGoInTheOrderObjectsWereMadeAndFollowListenersComingAndGoing) {
    std::vector<std::string> heard;
    auto first = std::make_shared<Sprite>(), second = std::make_shared<Sprite>();
    Listener late;
    // The second object listens first; the first object only from inside the second one's notice.
    listeners += second->on(DisplayEvent::ENTER_FRAME, [&](Event&) {
        heard.push_back("second");
        if (!late.active())
            late = first->on(DisplayEvent::ENTER_FRAME, [&](Event&) { heard.push_back("first"); });
    });
    stage->frame();
    EXPECT_EQ(heard, std::vector<std::string>{"second"}); // the walk was taken before the listener came
    heard.clear();
    stage->frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    heard.clear();
    late.reset();
    second.reset(); // gone with its listener
    stage->frame();
    EXPECT_TRUE(heard.empty());
}

TEST_F(StageFixture, RunningFramesRestWhileNothingWouldHappenInThemAndComeBackOnTheirGrid) {
    std::vector<std::int64_t> painted; // when each frame ran
    stage->onRepaintRequest = [&] { painted.push_back(scheduler.now()); };
    auto square = box(0, 0, 10, 10);
    stage->addChild(square);
    stage->startFrames();
    scheduler.advance(1000);
    // The first frame paints what came before it; then nothing listens, moves or changes.
    EXPECT_EQ(painted, std::vector<std::int64_t>{40});
    EXPECT_TRUE(stage->resting());

    // What a timer changes is painted at the end of its turn, and the frames rest on.
    Timer move = scheduler.after(7, [&] { square->x = 5; });
    scheduler.advance(100);
    EXPECT_EQ(painted, (std::vector<std::int64_t>{40, 1007}));
    EXPECT_TRUE(stage->resting());

    // A frame listener keeps them running, for as long as it listens; a "render" asked for brings one.
    int heard = 0;
    Listener each;
    Timer listen =
        scheduler.after(13, [&] { each = square->on(DisplayEvent::ENTER_FRAME, [&](Event&) { ++heard; }); });
    scheduler.advance(200);
    EXPECT_EQ(heard, 5); // 1120 to 1280, on the grid of the first frame
    EXPECT_EQ(stage->frameCount(), 32u) << "the frames due while they rested count too";
    each.reset();
    scheduler.advance(200);
    EXPECT_EQ(heard, 5);
    const auto before = painted.size();
    Timer render = scheduler.after(10, [&] { stage->invalidate(); });
    scheduler.advance(100);
    EXPECT_EQ(painted.size(), before + 1);

    // A listener that waits while idle lets them rest until it has something to do.
    bool busy = false;
    auto engine = std::make_shared<Sprite>();
    stage->addChild(engine);
    listeners += engine->on(DisplayEvent::ENTER_FRAME, [&](Event&) { ++heard; });
    stage->waitWhileIdle(*engine, [&] { return !busy; });
    scheduler.advance(400);
    EXPECT_EQ(heard, 5);
    Timer start = scheduler.after(5, [&] { busy = true; });
    scheduler.advance(200);
    EXPECT_EQ(heard, 10); // 2040 to 2200
    busy = false;
    scheduler.advance(200);
    EXPECT_EQ(heard, 11) << "the frame that found it idle is the last";
    stage->onRepaintRequest = nullptr;
}

} // namespace
