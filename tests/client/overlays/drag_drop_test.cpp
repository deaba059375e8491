/*
 * Checks a drag from the press on an object to the drop on the field. A watcher on the object
 * calls back when the pointer leaves with the button held; the callback dispatches a request, and
 * the layer view answers with a started event, then moves and a drop under the type that the
 * payload names. The layer is a child of the field, so positions are taken relative to the field
 * and reported in cells. Only one drag runs at a time, and the tests read the whole sequence from
 * one record.
 */
#include "client/shell/overlays/drag_drop.h"

#include "overlay_fixture.h"

namespace brellum::client::shell::overlays {
namespace {

using platform::Event;

struct Payload : ILinkedData {
    explicit Payload(std::string type)
        : type(std::move(type)) {}
    // Names the event type under which the moves and drops of this payload are dispatched, so the
    // payload decides who hears them.
    std::string eventTypeToDispatch() const override { return type; }
    std::string type;
};

std::shared_ptr<platform::Sprite> square(double x, double y) {
    auto s = std::make_shared<platform::Sprite>();
    s->graphics.beginFill(0x445566);
    s->graphics.drawRect(0, 0, 40, 40);
    s->x = x;
    s->y = y;
    return s;
}

class DragDropTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        installDragNDrop(context);
        // The offset keeps stage and field coordinates apart: a report that used stage points by
        // mistake would give other cells.
        field->x = 100;
        field->y = 50;
        stage->addChild(field);
        field->addChild(character);
        layer = context.injector.getShared<DragNDropperView>();
        field->addChild(layer);
        for (const char* type :
             {StartDragEvent::STARTED, DragNDropperMediator::BRELLUMER, DragNDropperMediator::PASS})
            listeners += context.dispatcher.on(type, [this](Event& e) {
                // Moves and drops share one event class and differ by its flag; the started event
                // isn't of that class and takes the other branch. The coordinates print with six
                // decimals, as std::to_string does for floating-point values.
                if (auto* dnd = e.as<DragNDropEvent>())
                    seen.push_back((dnd->drop ? "drop " : "move ") + std::to_string(dnd->point.x) + "," +
                                   std::to_string(dnd->point.y));
                else
                    seen.push_back("started");
            });
    }
    void request(const char* kind) {
        context.dispatcher.dispatchEvent(
            StartDragEvent(StartDragEvent::REQUEST, std::make_shared<Payload>(kind)));
    }
    std::shared_ptr<platform::Sprite> field = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> character = square(0, 0);
    std::shared_ptr<DragNDropperView> layer;
    std::vector<std::string> seen;
    platform::Listeners listeners;
};

TEST_F(DragDropTest, LeavingWithTheButtonHeldStartsOneDragThatReportsInCells) {
    // The character covers stage points 100 to 140 across and 50 to 90 down, so (120, 70) is
    // inside it.
    DragNDropStartWatcher watcher(*character, [this] { request(DragNDropperMediator::BRELLUMER); });
    stage->pointerMove({120, 70});
    stage->pointerDown({120, 70});
    stage->pointerUp({120, 70}); // released inside: no drag
    // Leaves the character after the release. The earlier press must be forgotten by now, or this
    // move would start a drag.
    stage->pointerMove({300, 300});
    EXPECT_TRUE(seen.empty());
    stage->pointerMove({120, 70});
    stage->pointerDown({120, 70});
    // Stage (161, 120) less the field's (100, 50) is (61, 70), which falls in cell (2, 2).
    stage->pointerMove({161, 120});      // out of the character: view point (61, 70)
    request(DragNDropperMediator::PASS); // refused while the first runs
    stage->pointerUp({161, 120});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"started", "move 2.000000,2.000000", "drop 2.000000,2.000000"}));
    EXPECT_FALSE(layer->isDragging());
}

TEST_F(DragDropTest, PhaseEndDropsWhereThePointerIsAndRemovalForgets) {
    // Stopping with no drag under way must do nothing, not even report a drop.
    layer->stop();
    EXPECT_TRUE(seen.empty());
    // The pointer is placed before the drag starts and doesn't move afterwards. The record
    // therefore holds no move, and the drop uses the position already known.
    stage->pointerMove({161, 120});
    request(DragNDropperMediator::PASS);
    context.dispatcher.dispatchEvent(Event(DragNDropperMediator::STOP_DND));
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "drop 2.000000,2.000000"}));
    request(DragNDropperMediator::PASS);
    // Taking the field off the stage takes the layer with it and ends the drag silently, so the
    // release that follows has nothing to drop.
    stage->removeChild(*field);
    EXPECT_FALSE(layer->isDragging());
    stage->pointerUp({161, 120});
    EXPECT_EQ(seen.size(), 3u); // the second start, and no drop
}

} // namespace
} // namespace brellum::client::shell::overlays
