/*
 * Exercises the display tree: child order and re-parenting, the notices sent on joining and
 * leaving a stage, coordinate conversion and bounds, hit testing of drawn shapes, and colour
 * transforms. The trees are built from plain sprites, and sizes come from rectangles drawn into
 * them. Where a stage is needed, it sits on a ManualScheduler declared before it, so that the
 * scheduler is destroyed last; one case turns that order round on purpose.
 */
#include "platform/display_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace brellum::platform;

namespace {

// Gathers one "label:type" line per event heard, so that a test can compare a whole sequence at
// once. The callbacks capture this log's address: once watch has run, the log must not be copied
// or moved while events can still arrive.
struct Log {
    std::vector<std::string> lines;
    Listeners listeners;
    void watch(const std::shared_ptr<DisplayObject>& o, const std::string& label,
               std::initializer_list<std::string> types) {
        for (const std::string& type : types)
            listeners += o->on(type, [this, label, type](Event& e) {
                // An event bubbling up from a child would otherwise be logged a second time under
                // its ancestor's label.
                if (e.eventPhase != Event::Phase::BUBBLING) lines.push_back(label + ":" + type);
            });
    }
};

// The rectangle starts at the origin, so the local bounds are exactly (0, 0, w, h) and the
// expected numbers can be worked out by hand.
std::shared_ptr<Sprite> box(double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    return s;
}

TEST(DisplayTree, ChildrenOrderNamesAndErrors) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    a->name = "a";
    b->name = "b";
    root->addChild(a);
    root->addChild(b);
    // Inserting at 0 shifts the others up: the order is now c, a, b.
    root->addChildAt(c, 0);
    EXPECT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildAt(0), c);
    EXPECT_EQ(root->getChildByName("b"), b);
    EXPECT_EQ(root->getChildByName("zzz"), nullptr);
    // The index is the place after the move: the order becomes a, b, c.
    root->setChildIndex(*c, 2);
    EXPECT_EQ(root->getChildIndex(*c), 2);
    root->addChild(a); // already a child: moves to the top
    EXPECT_EQ(root->getChildIndex(*a), 2);
    EXPECT_EQ(root->numChildren(), 3);

    // Re-parenting takes the child from its old container.
    auto other = std::make_shared<Sprite>();
    // Root is left with c and a, and no removeChild was needed.
    other->addChild(b);
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(root->numChildren(), 2);

    // With two children in root, index 5 lies past the end. The argument errors below are of
    // another kind: b is a live object, but it now belongs to other, so root refuses to remove it
    // rather than ignoring the call.
    EXPECT_THROW(root->addChildAt(std::make_shared<Sprite>(), 5), std::out_of_range);
    EXPECT_THROW(root->getChildAt(-1), std::out_of_range);
    EXPECT_THROW(root->removeChild(*b), std::invalid_argument);
    EXPECT_THROW(root->addChild(nullptr), std::invalid_argument);
    // Makes the chain root, other, b. That lets contains be tried on a grandchild, and makes
    // adding root to b a cycle.
    root->addChild(other);
    EXPECT_TRUE(root->contains(*b));
    EXPECT_THROW(b->addChild(root), std::invalid_argument); // an ancestor cannot become a child
    EXPECT_THROW(root->addChild(root), std::invalid_argument);
}

TEST(DisplayTree, ParentGoesWithTheContainer) {
    auto child = std::make_shared<Sprite>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    // The parent is handed out as a raw pointer and does not keep the container alive. A child
    // that outlives its container must therefore have it cleared, or it would dangle.
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayTree, StageNoticesReachTheWholeSubtreeInOrder) {
    ManualScheduler scheduler;
    auto stage = std::make_shared<Stage>(scheduler);
    auto parent = std::make_shared<Sprite>(), child = std::make_shared<Sprite>();
    // Joined before anything is watched and away from any stage, so this step leaves no line in
    // the log.
    parent->addChild(child);
    Log log;
    log.watch(parent, "parent",
              {DisplayEvent::ADDED, DisplayEvent::ADDED_TO_STAGE, DisplayEvent::REMOVED,
               DisplayEvent::REMOVED_FROM_STAGE});
    log.watch(child, "child", {DisplayEvent::ADDED_TO_STAGE, DisplayEvent::REMOVED_FROM_STAGE});
    stage->addChild(parent);
    EXPECT_EQ(child->stage(), stage.get());
    stage->removeChild(*parent);
    EXPECT_EQ(child->stage(), nullptr);
    // The container comes before its child both on the way in and on the way out, and the plain
    // added or removed notice comes before the stage one.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"parent:added", "parent:addedToStage",
                                                   "child:addedToStage", "parent:removed",
                                                   "parent:removedFromStage", "child:removedFromStage"}));
}

TEST(DisplayTree, AStageMayOutliveItsScheduler) {
    // An application's injector lets its stage go after the loop that served it: the stage's
    // watch of the loop's turns, as its frame timer, must not reach into the loop that is gone.
    auto scheduler = std::make_unique<ManualScheduler>();
    auto stage = std::make_shared<Stage>(*scheduler);
    // Gives the stage a running frame timer, so that there is something left to let go of when the
    // scheduler is destroyed first.
    stage->startFrames();
    scheduler->advance(100);
    scheduler.reset();
    stage.reset();
}

TEST(DisplayTree, TransformsRoundTripAndBounds) {
    ManualScheduler scheduler;
    auto stage = std::make_shared<Stage>(scheduler);
    auto outer = std::make_shared<Sprite>();
    outer->x = 100;
    outer->y = 50;
    // Outer maps (x, y) to (100 - y, 50 + x), and inner maps (x, y) to (10 - 2x, y). The numbers
    // below follow from these two.
    outer->rotation = 90;
    auto inner = box(20, 10);
    inner->scaleX = -2; // mirrored
    inner->x = 10;
    outer->addChild(inner);
    stage->addChild(outer);

    // (20, 0) in inner is (10 - 40, 0) in outer; a quarter turn clockwise puts it at (100, 50 - 30).
    const Point g = inner->localToGlobal({20, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 20, 1e-9);
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 20, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // The mirror sends the edges 0 and 20 to 10 and -30. The bounds are put back in order, with
    // the smaller edge as x and a positive width.
    const Rect inOuter = inner->getBounds(outer.get());
    EXPECT_NEAR(inOuter.x, -30, 1e-9);
    EXPECT_NEAR(inOuter.width, 40, 1e-9);
    // In outer the box spans -30 to 10 by 0 to 10. The quarter turn swaps the sides: x runs from
    // 100 - 10 to 100, and y from 50 - 30 to 50 + 10.
    const Rect onStage = inner->getBounds(stage.get());
    EXPECT_NEAR(onStage.x, 90, 1e-9);
    EXPECT_NEAR(onStage.y, 20, 1e-9);
    EXPECT_NEAR(onStage.width, 10, 1e-9);
    EXPECT_NEAR(onStage.height, 40, 1e-9);

    // Writing a width rescales and keeps the mirror.
    inner->setWidth(80);
    // The width was 40 at a scale of -2, so 80 doubles the scale to -4. Width itself reads as
    // positive whatever the sign of the scale.
    EXPECT_NEAR(inner->scaleX, -4, 1e-9);
    EXPECT_NEAR(inner->width(), 80, 1e-9);

    // An invisible child adds nothing to its parent's bounds.
    auto hidden = box(500, 500);
    hidden->visible = false;
    outer->addChild(hidden);
    // Inner now runs from 10 - 80 to 10. Had the hidden box counted, the right edge would be 500
    // and the width 570.
    EXPECT_NEAR(outer->getBounds(outer.get()).width, 80, 1e-9);
}

TEST(DisplayTree, GraphicsHitsFillsAndStrokesAndBoundsHoldTheStroke) {
    Graphics g;
    g.beginFill(0x000000, 0); // invisible, still solid to the pointer
    g.drawPolygon({{0, 0}, {20, 10}, {0, 20}});
    g.endFill();
    // A stroke of 4 reaches 2 to each side of the line, covering x from 38 to 42.
    g.lineStyle(4, 0xFFFFFF);
    g.moveTo(40, 0);
    g.lineTo(40, 20);
    g.noLine();
    g.beginFill(0xFF0000);
    g.drawCircle(70, 10, 10);
    g.endFill();
    g.lineStyle(2, 0);
    g.moveTo(100, 0);
    // The curve does not reach its control point: halfway along, y is 0.5 * 20 = 10. With half the
    // stroke added it ends near 11, so 16 misses although it is above the control point's 20.
    g.curveTo(110, 20, 120, 0);
    const struct {
        Point at;
        bool hit;
    } cases[] = {
        {{5, 10}, true},    {{19, 2}, false},   // inside and beside the arrow head
        {{41.5, 10}, true}, {{43, 10}, false},  // within half the stroke, and past it
        {{70, 19}, true},   {{79, 19}, false},  // circle, and its bounding box corner
        {{110, 10}, true},  {{110, 16}, false}, // on the curve's lowest point, and below it
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.hit(c.at), c.hit) << c.at.x << "," << c.at.y;
    const Rect b = g.bounds();
    // The left edge is the polygon's. The right one is the curve's end at 120 plus half its stroke
    // of 2, and the top is the vertical line's start at 0 less half its stroke of 4.
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.right(), 121);
    EXPECT_DOUBLE_EQ(b.y, -2);
}

TEST(DisplayTree, ColorTransformClampsAndConcatenates) {
    // Four multipliers come first, then four offsets, both in the order red, green, blue, alpha.
    // Red 0x80 doubled is 256 and is held at 255; blue 0 plus 10 gives 0x0A.
    ColorTransform brighten{2, 1, 1, 1, 0, 0, 10, 0};
    EXPECT_EQ(brighten.apply(0xFF800000), 0xFFFF000Au);
    EXPECT_EQ(brighten.apply(0x80C00000), 0x80FF000Au); // clamped at 255
    ColorTransform half{0.5, 0.5, 0.5, 1, 0, 0, 0, 0};
    // Brighten applies first, then half: the blue offset is halved to 5, where the other order
    // would leave 10. Nothing is clamped in between: red is 128 * 2 * 0.5 = 128, while a clamp at
    // 255 halfway would give 127.
    const ColorTransform both = brighten.concat(half);
    EXPECT_EQ(both.apply(0xFF800000), 0xFF800005u);
}

} // namespace
