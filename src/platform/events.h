#pragma once
// Synchronous, re-entrant events. A listener is held by a Listener handle that removes it when
// destroyed; dispatch walks a snapshot, so listeners may remove themselves, others, or the
// dispatcher's owner while an event is being dispatched.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace brellum::platform {

class EventDispatcher;
class Event;

/// An event name together with the class its events are raised as. Each event class is built only
/// from names of its own class and `on` hands a listener that class, so raising or listening with
/// the wrong payload does not compile. The text is the event's type, as listeners elsewhere know it.
template <class E> struct EventType {
    constexpr explicit EventType(std::string_view name)
        : name(name) {}
    std::string_view name;

    operator std::string() const { return std::string(name); }
    constexpr operator std::string_view() const { return name; }
    friend bool operator==(std::string_view type, EventType e) { return type == e.name; }
};

/// Logs, as an error, an event that reached a listener of a class other than the one its name
/// carries: one built from a bare text, where nothing checked it.
void reportWrongEventClass(const Event& event, const std::type_info& expected);

class Event {
public:
    enum class Phase { NONE, CAPTURING, AT_TARGET, BUBBLING };

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type))
        , bubbles(bubbles)
        , cancelable(cancelable) {}
    explicit Event(EventType<Event> type, bool bubbles = false, bool cancelable = false)
        : Event(std::string(type.name), bubbles, cancelable) {}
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

protected:
    /// A name that carries a class is raised as that class: only the class itself builds from it.
    template <class E>
    explicit Event(EventType<E> type, bool bubbles = false, bool cancelable = false)
        : Event(std::string(type.name), bubbles, cancelable) {}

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

    /// Typed listener: the callback receives the class the name carries (or, given as `As`, a base
    /// of it). An event of another class under that name is logged as an error and not handed on;
    /// a callback that takes any event reads no payload and gets every event of the name.
    template <class As = void, class N, class F>
    [[nodiscard]] Listener on(EventType<N> type, F callback, int priority = 0, bool useCapture = false) {
        using E = std::conditional_t<std::is_void_v<As>, N, As>;
        static_assert(std::is_base_of_v<E, N>,
                      "the listener takes a class that the event name does not carry");
        static_assert(std::is_invocable_v<F&, E&>,
                      "the listener does not take the class the event name carries");
        if constexpr (std::is_invocable_v<F&, Event&>)
            return on(std::string(type.name), Callback(std::move(callback)), priority, useCapture);
        else
            return on(
                std::string(type.name),
                [cb = std::move(callback)](Event& e) mutable {
                    if (auto* typed = dynamic_cast<E*>(&e))
                        cb(*typed);
                    else
                        reportWrongEventClass(e, typeid(E));
                },
                priority, useCapture);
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
