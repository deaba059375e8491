// A window with a few shapes, a playing clip and a sprite to drag: the display runtime by eye.

#include "platform/app.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/render.h"
#include "platform/window.h"

#include <cmath>
#include <iostream>
#include <numbers>
#include <string>

using namespace brellum::platform;

namespace {

// A small library in the compiled form: a gong that swings over 24 frames and glows on frame 12.
constexpr const char* DEMO_LIBRARY = R"({
  "format": "brellum-art/1", "name": "demo", "frameRate": 25,
  "shapes": {
    "disc": { "svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-40 -40 80 80'><circle r='36' fill='#d9a23a' stroke='#4a2a10' stroke-width='5'/><circle r='14' fill='#f3d27a'/></svg>" },
    "post": { "svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-6 -90 12 90'><rect x='-5' y='-90' width='10' height='90' fill='#6b3e1c' stroke='#2e1708' stroke-width='2'/></svg>" }
  },
  "symbols": {
    "Gong": {
      "frames": 24, "labels": [[0, "swing"], [12, "back"]],
      "actions": [[12, "event:strike"]],
      "layers": [
        { "keys": [ { "frame": 0, "shape": "post", "x": 0, "y": 0 } ] },
        { "keys": [
          { "frame": 0, "name": "disc", "shape": "disc", "y": -20, "rotation": -12, "tween": "inOut" },
          { "frame": 12, "name": "disc", "shape": "disc", "y": -20, "rotation": 12, "tween": "inOut",
            "filters": [ { "glow": { "color": "#FFE08A", "blurX": 12, "blurY": 12, "strength": 2 } } ] },
          { "frame": 23, "name": "disc", "shape": "disc", "y": -20, "rotation": -12 }
        ] }
      ]
    }
  }
})";

// Lays 14 columns by 9 rows of hexagons into one sprite's graphics. Columns stand 27 apart (18 *
// 1.5) and rows about 31.18 (18 * sqrt 3); odd columns sit half a row lower, so the cells
// interlock. Row 0, column 1 is centred at about (27, 15.59).
std::shared_ptr<Sprite> hexField() {
    auto field = std::make_shared<Sprite>();
    const double r = 18;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 14; ++col) {
            const double cx = col * r * 1.5,
                         cy = row * r * std::sqrt(3.0) + (col % 2) * r * std::sqrt(3.0) / 2;
            std::vector<Point> corners;
            for (int i = 0; i < 6; ++i) {
                // Corners go round in 60-degree steps from the +x axis, so a cell points left and
                // right and has flat edges above and below.
                const double a = std::numbers::pi / 3 * i;
                corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            field->graphics.lineStyle(1.5, 0x1f3d12, 0.9);
            // The shade follows the parity of row plus column: cells above one another differ,
            // while some diagonal neighbours, such as (1, 0) and (0, 1), share one.
            field->graphics.beginFill((row + col) % 2 ? 0x5a8f2e : 0x4f8227);
            field->graphics.drawPolygon(corners);
            field->graphics.endFill();
        }
    field->cacheAsBitmap = true;
    return field;
}

} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    // Held by shared_ptr because the stage's input methods call shared_from_this() on it.
    auto stage = std::make_shared<Stage>(app.scheduler());
    stage->color = 0x20140c;
    stage->setFrameRate(25);

    auto field = hexField();
    field->x = 40;
    field->y = 60;
    stage->addChild(field);

    auto library = ArtLibrary::load(DEMO_LIBRARY);
    auto gong = library->create("Gong", "gong");
    gong->x = 720;
    gong->y = 330;
    gong->scaleX = gong->scaleY = 1.6;
    stage->addChild(gong);
    // The cast relies on FRAME_EVENT arriving as a FrameEvent, the type that carries the name.
    Listener strike = gong->on(FrameEvent::FRAME_EVENT, [](Event& e) {
        std::cout << "frame event " << static_cast<FrameEvent&>(e).name << std::endl;
    });

    auto ball = std::make_shared<Sprite>();
    ball->graphics.lineStyle(3, 0x3a1e0a);
    ball->graphics.beginFill(0xe8e0c8);
    ball->graphics.drawCircle(0, 0, 22);
    ball->graphics.endFill();
    ball->graphics.beginFill(0xb0412e);
    ball->graphics.drawRect(-22, -4, 44, 8);
    ball->graphics.endFill();
    ball->buttonMode = true;
    ball->x = 560;
    ball->y = 480;
    stage->addChild(ball);
    // The press is heard on the ball but the release on the stage: the ball stops at its bounds
    // while the pointer goes on, so the button may come up over something else.
    Listeners drag;
    drag += ball->on(MouseEvent::MOUSE_DOWN, [ball](Event&) {
        // Keeps the ball's centre within x 22 to 1002 and y 22 to 578, so its fill of radius 22
        // reaches the stage edges without crossing them. The false keeps the point where it was
        // grabbed under the pointer.
        ball->startDrag(false, Rect{22, 22, Stage::WIDTH - 44, Stage::HEIGHT - 44});
        ball->filters = {GlowFilter{0xFFF2A0, 0.9, 10, 10, 2}};
    });
    drag += stage->on(MouseEvent::MOUSE_UP, [ball](Event&) {
        ball->stopDrag();
        ball->filters.edit().clear();
    });

    auto banner = std::make_shared<Shape>();
    banner->graphics.lineStyle(4, 0x2e1708);
    banner->graphics.beginFill(0x8a2f2a);
    // A ribbon of 360 by 48, notched 20 deep at both ends by the points at y 24.
    banner->graphics.drawPolygon({{0, 0}, {360, 0}, {340, 24}, {360, 48}, {0, 48}, {20, 24}});
    banner->graphics.endFill();
    banner->x = 600;
    banner->y = 40;
    banner->colorTransform.edit().redMultiplier = 1.3;
    stage->addChild(banner);

    // --shot FILE [SCALE]: twelve frames on, the stage as a PNG, without a window.
    if (argc >= 3 && std::string(argv[1]) == "--shot") {
        // The frame timer has not been started here, so the clip advances by these direct calls
        // alone.
        for (int i = 0; i < 12; ++i)
            stage->frame();
        const double scale = argc >= 4 ? std::stod(argv[3]) : 1.0;
        renderStage(*stage, stage->stageWidth, stage->stageHeight, scale)->savePng(argv[2]);
        return 0;
    }

    Window window(*stage, "Brellum display runtime");
    // The reference capture holds because `app` is declared before `window` and so is destroyed
    // after it.
    window.onClose = [&app] {
        app.quit();
        return true;
    };
    window.show();
    // The first timed frame is due one period, 40 ms at this rate, after this call.
    stage->startFrames();
    return app.exec();
}
