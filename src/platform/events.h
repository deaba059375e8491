#pragma once
// Synchronous, re-entrant events. A listener is held by a Listener handle that removes it when
// destroyed; dispatch walks a snapshot, so listeners may remove themselves, others, or the
// dispatcher's owner while an event is being dispatched.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::platform {

class EventDispatcher;

class Event {
public:
    enum class Phase { NONE, CAPTURING, AT_TARGET, BUBBLING };

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type))
        , bubbles(bubbles)
        , cancelable(cancelable) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    /// A copy that can be dispatched again; derived events copy their payload.
    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }
    /// Short text for logs: the class name and the type.
    virtual std::string toString() const;

    void stopPropagation() { _stopped = true; }
    void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
    void preventDefault() {
        if (cancelable) _prevented = true;
    }
    bool isDefaultPrevented() const { return _prevented; }
    bool propagationStopped() const { return _stopped; }

    template <class T> T* as() { return dynamic_cast<T*>(this); }
    template <class T> const T* as() const { return dynamic_cast<const T*>(this); }

    const std::string type;
    const bool bubbles;
    const bool cancelable;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
    Phase eventPhase = Phase::NONE;

private:
    friend class EventDispatcher;
    bool _stopped = false;
    bool _stoppedNow = false;
    bool _prevented = false;
};

namespace detail {
struct ListenerEntry;
struct ListenerTable;
} // namespace detail

/// Owns one registered listener; destroying or resetting it removes the listener.
class Listener {
public:
    Listener() = default;
    Listener(Listener&&) noexcept = default;
    Listener& operator=(Listener&& other) noexcept;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() { reset(); }

    void reset();
    bool active() const;

private:
    friend class EventDispatcher;
    Listener(std::weak_ptr<detail::ListenerTable> table, std::weak_ptr<detail::ListenerEntry> entry)
        : _table(std::move(table))
        , _entry(std::move(entry)) {}
    std::weak_ptr<detail::ListenerTable> _table;
    std::weak_ptr<detail::ListenerEntry> _entry;
};

/// Several listeners that end together.
class Listeners {
public:
    Listeners& operator+=(Listener listener) {
        _all.push_back(std::move(listener));
        return *this;
    }
    void clear() { _all.clear(); }
    bool empty() const { return _all.empty(); }

private:
    std::vector<Listener> _all;
};

class EventDispatcher {
public:
    using Callback = std::function<void(Event&)>;

    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    /// Higher priority runs first; equal priorities run in the order they were added.
    [[nodiscard]] Listener on(std::string type, Callback callback, int priority = 0, bool useCapture = false);

    /// Typed listener: runs only for events of dynamic type E.
    template <class E>
    [[nodiscard]] Listener on(std::string type, std::function<void(E&)> callback, int priority = 0) {
        return on(
            std::move(type),
            [cb = std::move(callback)](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e)) cb(*typed);
            },
            priority);
    }

    /// Dispatches through capture, target and bubbling phases; false when the default was prevented.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    bool hasEventListener(std::string_view type) const;
    /// Whether this object or one of its event parents listens to the type.
    bool willTrigger(std::string_view type) const;

    /// The next object up the bubbling path (a display object's parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }

protected:
    /// Told after each listener is added, with its type.
    virtual void listenerAdded(std::string_view) {}

private:
    void invoke(Event& event, bool capturePhase);
    std::shared_ptr<detail::ListenerTable> _table;
};

} // namespace brellum::platform
