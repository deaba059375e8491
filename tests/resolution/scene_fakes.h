/*
 * Lets scene code run on characters and clips whose state is plain fields that a test can set or
 * read, while they still send the events that scene code listens for. FakeFactory hands a maker
 * for each to its MobileFactory base, so a SceneModel built on it gets these fakes.
 */
#pragma once
// Test characters and clip clocks for the scene model and the objects around it.

#include "resolution/scene/character.h"
#include "resolution/scene/scene_model.h"
#include "toolkit/utils/network_event.h"

#include <memory>
#include <vector>

namespace brellum::resolution::testing {

using toolkit::PropertyChangedEvent;

class FakeBrellumer : public Brellumer {
public:
    FakeBrellumer()
        : Brellumer(nullptr, BrellumTeam::RED) {}
    Point3 position() const override { return at; }
    void setPosition(Point3 p) override { at = p; }
    double direction() const override { return 0; }
    void setDirection(double) override {}
    ColorFilter colorFilter() const override { return filter; }
    void setColorFilter(ColorFilter f) override { filter = std::move(f); }
    bool hasBall() const override { return ball; }
    void setHasBall(bool b) override {
        // Setting the same value is silent. Otherwise the field changes before the notice, so a
        // handler already reads the new value.
        if (b == ball) return;
        ball = b;
        dispatchEvent(PropertyChangedEvent(BrellumerProperties::HAS_BALL));
    }
    void removeAllFxs() override {
        while (fxs > 0) {
            // The count drops before each notice, so a handler sees only what is left; fxs = 2
            // gives two notices.
            --fxs;
            dispatchEvent(FxChangedEvent::fxRemoved(nullptr));
        }
    }
    void update(std::int32_t gameTime, std::int32_t) override { steps.push_back(gameTime); }
    std::string toString() const override { return "[Brellumer]"; }
    Point3 at;
    ColorFilter filter;
    bool ball = false;
    int fxs = 0;
    std::vector<std::int32_t> steps;
};

class FakeFrames : public IFrameController {
public:
    bool lastFrameReached() const override { return reached; }
    std::int32_t currentFrame() const override { return -1; }
    void setTotalFrames(std::int32_t) override {}
    void setLoop(std::int32_t, std::int32_t) override {}
    void update(std::int32_t gameTime, std::int32_t) override {
        // Each update from endAt on sends the event again, so a listener that must act once has to
        // stop the updates itself. reached is set first, so it is true inside the handler.
        if (gameTime >= endAt) {
            reached = true;
            dispatchEvent(platform::Event(LAST_FRAME_REACHED));
        }
    }
    std::int32_t endAt = 100;
    bool reached = false;
};

// The scene's own factory, with test characters and clips that end 100 ms after they start.
class FakeFactory : public MobileFactory {
public:
    FakeFactory()
        : MobileFactory(
              [](std::shared_ptr<IBrellumerSprite>, const BrellumTeam&) -> std::shared_ptr<IBrellumer> {
                  // Sprite and team are ignored: a character requested as BLUE is still built as
                  // RED.
                  return std::make_shared<FakeBrellumer>();
              },
              [](std::int32_t start) -> std::shared_ptr<IFrameController> {
                  auto frames = std::make_shared<FakeFrames>();
                  // A clip started at 250 ends with the first update at or after 350.
                  frames->endAt = start + 100;
                  return frames;
              }) {}
};

} // namespace brellum::resolution::testing
