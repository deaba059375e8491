#pragma once
// The ball (lying, flying on a parabola, or carried above its holder), the grid overlay and the
// onomatopoeias: small observable models of the scene.

#include "resolution/scene/brellumer.h"
#include "resolution/scene/trajectories.h"

#include <functional>
#include <memory>

namespace brellum::resolution {

class IBall : public platform::EventDispatcher, public IMobile {
public:
    virtual bool isHeld() const = 0;
    virtual std::shared_ptr<IBrellumer> holder() const = 0;
    virtual void setHolder(std::shared_ptr<IBrellumer> holder) = 0;
    virtual const ArtLibSprite& sprite() const = 0;
    virtual const ArtLibSprite& shadowSprite() const = 0;
    virtual ColorFilter colorFilter() const = 0;
    virtual void setColorFilter(ColorFilter filter) = 0;
    virtual void moveTo(std::int32_t time, Point3 destination, std::int32_t velocity, double angle) = 0;
    virtual void moveToDuration(std::int32_t time, Point3 destination, std::int32_t duration,
                                double angle) = 0;
    virtual void update(std::int32_t time) = 0;
    virtual void reset() = 0;
    /// Drops a flight in progress where the ball stands, without an arrival.
    virtual void stopFlight() = 0;
};

class Ball : public IBall {
public:
    Ball(ArtLibSprite sprite, ArtLibSprite shadowSprite);
    /// The holder's position while held, otherwise the stored one.
    Point3 position() const override;
    void setPosition(Point3 position) override;
    double direction() const override { return _direction; }
    void setDirection(double direction) override;
    bool isHeld() const override { return _holder != nullptr; }
    std::shared_ptr<IBrellumer> holder() const override { return _holder; }
    void setHolder(std::shared_ptr<IBrellumer> holder) override;
    const ArtLibSprite& sprite() const override { return _sprite; }
    const ArtLibSprite& shadowSprite() const override { return _shadowSprite; }
    ColorFilter colorFilter() const override { return _colorFilter; }
    void setColorFilter(ColorFilter filter) override;
    /// A flight of no distance, or of no duration, ends any flight in progress and arrives at once.
    void moveTo(std::int32_t time, Point3 destination, std::int32_t velocity, double angle) override;
    void moveToDuration(std::int32_t time, Point3 destination, std::int32_t duration, double angle) override;
    void update(std::int32_t time) override;
    /// Puts the ball back on (0, 0, 0) with no holder and drops any flight.
    void reset() override;
    void stopFlight() override { _flight.reset(); }
    bool flying() const { return _flight != nullptr; }
    std::string toString() const { return "[Ball]"; }

private:
    void bringUpTo(std::int32_t time);
    void arrive();
    ArtLibSprite _sprite, _shadowSprite;
    Point3 _position{0, 0, 0};
    double _direction = 0;
    std::unique_ptr<ITrajectory> _flight;
    std::shared_ptr<IBrellumer> _holder;
    ColorFilter _colorFilter;
};

class IGrid : public platform::EventDispatcher {
public:
    virtual std::int32_t width() const = 0;
    virtual void setWidth(std::int32_t width) = 0;
    virtual std::int32_t height() const = 0;
    virtual void setHeight(std::int32_t height) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
};

class Grid : public IGrid {
public:
    Grid(std::int32_t width, std::int32_t height, bool visible)
        : _width(width)
        , _height(height)
        , _visible(visible) {}
    std::int32_t width() const override { return _width; }
    void setWidth(std::int32_t width) override;
    std::int32_t height() const override { return _height; }
    void setHeight(std::int32_t height) override;
    bool visible() const override { return _visible; }
    void setVisible(bool visible) override;

private:
    std::int32_t _width, _height;
    bool _visible;
};

/// A comic-strip word shown at a ground point until its clip has played once.
class Onomatopeia : public IUpdatable {
public:
    Onomatopeia(double x, double y, std::string name, std::shared_ptr<IFrameController> frameController,
                std::int32_t startTime, std::function<void()> doneCallback);
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    const double x, y;
    const std::string name;
    const std::shared_ptr<IFrameController> frameController;
    const std::int32_t startTime;

private:
    std::function<void()> _doneCallback;
    platform::Listener _lastFrame;
};

} // namespace brellum::resolution
