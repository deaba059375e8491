/*
 * Defines the vocabulary in which the scene tells its listeners what changed: numeric property ids
 * grouped by the kind of object, and typed events that carry the object concerned. An event's
 * payload is a const member filled at construction, so listeners read it but cannot replace it.
 * Where one class serves two opposite notices, the event type alone tells them apart, and clone()
 * passes that type on with the payload.
 */
#pragma once
// Property ids and notices of the observable resolution scene.

#include "platform/display.h"
#include "platform/events.h"

#include <memory>

namespace brellum::resolution {

// Forward declarations are enough here, since the events only hold shared pointers to these types;
// a listener that looks inside one needs its full definition.
class IBrellumer;
class Onomatopeia;
struct Fx;

using ColorFilter = std::shared_ptr<const platform::ColorMatrixFilter>;

// Ids are unique within a struct only: 1 is HAS_BALL here, IS_HELD for the ball and VISIBILITY for
// the grid. An id therefore has to be read together with the kind of object that sent it.
struct BrellumerProperties {
    static constexpr int HAS_BALL = 1, POSITION = 2, DIRECTION = 3, FORCED_DIRECTION = 4, VELOCITY = 5,
                         ANIMATION = 6, ANIMATION_AND_DIRECTION = 7, COLOR = 8, GLOW = 9;
};
struct BallProperties {
    static constexpr int IS_HELD = 1, POSITION = 2, ANGLE = 3, COLOR = 4;
};
struct GridProperties {
    static constexpr int VISIBILITY = 1, SIZE = 2;
};
struct CameraProperties {
    static constexpr int PLACEMENT = 1;
};

// One class for both arrival and departure; listeners subscribe to the type they want and find the
// character in the same member.
class BrellumerChangeEvent : public platform::Event {
public:
    static constexpr platform::EventType<BrellumerChangeEvent> BRELLUMER_ADDED{
        "com.zizivazadadir.brellum.sdemo.model.event.BrellumerAdded"};
    static constexpr platform::EventType<BrellumerChangeEvent> BRELLUMER_REMOVED{
        "com.zizivazadadir.brellum.sdemo.model.event.BrellumerRemoved"};
    BrellumerChangeEvent(platform::EventType<BrellumerChangeEvent> type,
                         std::shared_ptr<IBrellumer> brellumer)
        : Event(type)
        , brellumer(std::move(brellumer)) {}
    // The named factories pair each type with its payload, so callers need not pass the type by
    // hand.
    static BrellumerChangeEvent brellumerAdded(std::shared_ptr<IBrellumer> b) { return {BRELLUMER_ADDED, b}; }
    static BrellumerChangeEvent brellumerRemoved(std::shared_ptr<IBrellumer> b) {
        return {BRELLUMER_REMOVED, b};
    }
    // The base class keeps the type in its plain form, so it is wrapped again for the constructor.
    // Passing a fixed type instead would turn the copy of a removal into an addition.
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<BrellumerChangeEvent>(platform::EventType<BrellumerChangeEvent>(type),
                                                      brellumer);
    }
    // Shared ownership keeps a removed character alive for as long as the event or a clone of it
    // exists, so listeners can still read it.
    const std::shared_ptr<IBrellumer> brellumer;
};

// Same scheme as the character's event, for an onomatopoeia entering or leaving.
class OnomatopeiaChangeEvent : public platform::Event {
public:
    static constexpr platform::EventType<OnomatopeiaChangeEvent> ONOMATOPEIA_ADDED{
        "com.zizivazadadir.brellum.sdemo.model.event.OnomatopeiaAdded"};
    static constexpr platform::EventType<OnomatopeiaChangeEvent> ONOMATOPEIA_REMOVED{
        "com.zizivazadadir.brellum.sdemo.model.event.OnomatopeiaRemoved"};
    OnomatopeiaChangeEvent(platform::EventType<OnomatopeiaChangeEvent> type,
                           std::shared_ptr<Onomatopeia> onomatopeia)
        : Event(type)
        , onomatopeia(std::move(onomatopeia)) {}
    static OnomatopeiaChangeEvent onomatopeiaAdded(std::shared_ptr<Onomatopeia> o) {
        return {ONOMATOPEIA_ADDED, o};
    }
    static OnomatopeiaChangeEvent onomatopeiaRemoved(std::shared_ptr<Onomatopeia> o) {
        return {ONOMATOPEIA_REMOVED, o};
    }
    // The clone points to the same onomatopoeia; only the event object is new.
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<OnomatopeiaChangeEvent>(platform::EventType<OnomatopeiaChangeEvent>(type),
                                                        onomatopeia);
    }
    const std::shared_ptr<Onomatopeia> onomatopeia;
};

// Showing and hiding share a single type, so a listener has to read the flag to know which of the
// two happened.
class VisibilityChangedEvent : public platform::Event {
public:
    static constexpr platform::EventType<VisibilityChangedEvent> VISIBILITY_CHANGED{
        "com.zizivazadadir.brellum.resolution.display.model.event.VisibilityChangedEvent.VISIBILITY_CHANGED"};
    explicit VisibilityChangedEvent(bool visible)
        : Event(VISIBILITY_CHANGED)
        , visible(visible) {}
    // The type is fixed by the constructor, so the flag is all there is to copy.
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<VisibilityChangedEvent>(visible);
    }
    const bool visible;
};

// Announces a colour filter put on or taken off.
class ColorMatrixFilterEvent : public platform::Event {
public:
    static constexpr platform::EventType<ColorMatrixFilterEvent> COLOR_ADDED{
        "com.zizivazadadir.brellum.resolution.display.model.event.ColorMatrixFilterEvent.COLOR_ADDED"};
    static constexpr platform::EventType<ColorMatrixFilterEvent> COLOR_REMOVED{
        "com.zizivazadadir.brellum.resolution.display.model.event.ColorMatrixFilterEvent.COLOR_REMOVED"};
    ColorMatrixFilterEvent(platform::EventType<ColorMatrixFilterEvent> type, ColorFilter filter)
        : Event(type)
        , filter(std::move(filter)) {}
    static ColorMatrixFilterEvent colorAdded(ColorFilter filter) { return {COLOR_ADDED, std::move(filter)}; }
    // A removal carries a null filter: it does not say which one went, and listeners must check
    // the type before using the member.
    static ColorMatrixFilterEvent colorRemoved() { return {COLOR_REMOVED, nullptr}; }
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<ColorMatrixFilterEvent>(platform::EventType<ColorMatrixFilterEvent>(type),
                                                        filter);
    }
    // The filter is const and shared, so one matrix can serve several events and objects without
    // being altered through them.
    const ColorFilter filter;
};

// Announces one effect at a time, so clearing several takes one event for each.
class FxChangedEvent : public platform::Event {
public:
    static constexpr platform::EventType<FxChangedEvent> FX_ADDED{
        "com.zizivazadadir.brellum.resolution.display.model.event.FxChangedEvent.FX_ADDED"};
    static constexpr platform::EventType<FxChangedEvent> FX_REMOVED{
        "com.zizivazadadir.brellum.resolution.display.model.event.FxChangedEvent.FX_REMOVED"};
    FxChangedEvent(platform::EventType<FxChangedEvent> type, std::shared_ptr<const Fx> fx)
        : Event(type)
        , fx(std::move(fx)) {}
    static FxChangedEvent fxAdded(std::shared_ptr<const Fx> fx) { return {FX_ADDED, std::move(fx)}; }
    // Unlike a colour's removal, this names the effect that went, which lets a listener with
    // several effects find the right one.
    static FxChangedEvent fxRemoved(std::shared_ptr<const Fx> fx) { return {FX_REMOVED, std::move(fx)}; }
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<FxChangedEvent>(platform::EventType<FxChangedEvent>(type), fx);
    }
    const std::shared_ptr<const Fx> fx;
};

// Carries no payload: the type is the whole message, and the sprite meant is known from the
// sender.
class InvalidateViewEvent : public platform::Event {
public:
    static constexpr platform::EventType<InvalidateViewEvent> REDISPLAY_SPRITE{
        "com.zizivazadadir.brellum.resolution.display.model.event.InvalidateViewEvent.REDISPLAY_SPRITE"};
    static constexpr platform::EventType<InvalidateViewEvent> HIDE_SPRITE{
        "com.zizivazadadir.brellum.resolution.display.model.event.InvalidateViewEvent.HIDE_SPRITE"};
    explicit InvalidateViewEvent(platform::EventType<InvalidateViewEvent> type)
        : Event(type) {}
    // Redisplay and hide differ in nothing but the type, so the clone must keep it.
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<InvalidateViewEvent>(platform::EventType<InvalidateViewEvent>(type));
    }
};

// Has one type and no data; a listener that needs the place reached has to ask the sender.
class DestinationReachedEvent : public platform::Event {
public:
    static constexpr platform::EventType<DestinationReachedEvent> DESTINATION_REACHED{
        "com.zizivazadadir.brellum.sdemo.model.event.DestinationReached"};
    DestinationReachedEvent()
        : Event(DESTINATION_REACHED) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<DestinationReachedEvent>(); }
};

} // namespace brellum::resolution
