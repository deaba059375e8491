/*
 * Registers callbacks under event names and carries an event from the outermost parent down to its
 * target and, if it bubbles, back up. The dispatcher owns its table; handles and the path of a
 * running dispatch hold weak pointers to it, which is how they notice that the table is gone. A
 * removal has two halves: the entry leaves its list, and its `removed` flag reaches the walks
 * already under way.
 */
#include "platform/events.h"

#include "platform/diagnostics.h"

#include <algorithm>
#include <map>
#include <typeinfo>

namespace brellum::platform {

namespace detail {
struct ListenerEntry {
    EventDispatcher::Callback callback;
    int priority = 0;
    bool capture = false;
    // A walk in `invoke` holds its own copies of the entries, so erasing one from the table would
    // not by itself keep it from being called.
    bool removed = false;
};
struct ListenerTable {
    // Each list is sorted by falling priority. A list that runs empty is dropped with its key,
    // because `hasEventListener` looks only for the key.
    std::map<std::string, std::vector<std::shared_ptr<ListenerEntry>>, std::less<>> byType;
};
} // namespace detail

std::string Event::toString() const {
    std::string name = typeid(*this).name();
    return "[Event " + name + " type=\"" + type + "\"]";
}

void reportWrongEventClass(const Event& event, const std::type_info& expected) {
    // A fault of the code, not of the player: it goes where the client logs its run-time errors.
    report(Severity::ERROR, "RUNTIME_ERROR",
           event.toString() + " reached a listener of " + expected.name() + " and was not handed on");
}

Listener& Listener::operator=(Listener&& other) noexcept {
    if (this != &other) {
        reset();
        _table = std::move(other._table);
        _entry = std::move(other._entry);
    }
    return *this;
}

void Listener::reset() {
    // The handle is emptied before the table is touched, so a second call does nothing. The local
    // `entry` keeps the callback and what it captured alive until the list has been edited.
    auto entry = _entry.lock();
    auto table = _table.lock();
    _entry.reset();
    _table.reset();
    if (!entry || !table) return;
    entry->removed = true;
    for (auto& [type, list] : table->byType) {
        auto it = std::find(list.begin(), list.end(), entry);
        if (it != list.end()) {
            list.erase(it);
            // This ends the life of `type` and `list`, so the loop must not go on after it.
            if (list.empty()) table->byType.erase(type);
            return;
        }
    }
}

bool Listener::active() const {
    auto entry = _entry.lock();
    return entry && !entry->removed && !_table.expired();
}

EventDispatcher::EventDispatcher()
    : _table(std::make_shared<detail::ListenerTable>()) {}

EventDispatcher::~EventDispatcher() {
    for (auto& [type, list] : _table->byType)
        for (auto& entry : list)
            entry->removed = true;
}

Listener EventDispatcher::on(std::string type, Callback callback, int priority, bool useCapture) {
    auto entry = std::make_shared<detail::ListenerEntry>();
    entry->callback = std::move(callback);
    entry->priority = priority;
    entry->capture = useCapture;
    auto [found, added] = _table->byType.try_emplace(std::move(type));
    auto& list = found->second;
    // The first entry of lower priority marks the place: adding 3 to 5, 3, 0 puts it after the old
    // 3 and before the 0.
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->priority < priority; });
    list.insert(pos, entry);
    listenerAdded(found->first);
    return Listener(_table, entry);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return _table->byType.find(type) != _table->byType.end();
}

bool EventDispatcher::willTrigger(std::string_view type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::invoke(Event& event, bool capturePhase) {
    auto found = _table->byType.find(event.type);
    if (found == _table->byType.end()) return;
    auto snapshot = found->second; // listeners added or removed meanwhile do not disturb the walk
    auto keepAlive = _table;
    event.currentTarget = this;
    for (auto& entry : snapshot) {
        if (entry->removed || entry->capture != capturePhase) continue;
        entry->callback(event);
        if (event._stoppedNow) return;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    event._stopped = event._stoppedNow = false;

    // The path is fixed before dispatch; objects that die meanwhile are skipped.
    struct Hop {
        EventDispatcher* dispatcher;
        std::weak_ptr<detail::ListenerTable> alive;
    };
    std::vector<Hop> ancestors;
    // Nearest parent first: for a button in a panel in a window the path is panel, window.
    // Capturing walks it backwards, bubbling forwards.
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent())
        ancestors.push_back({p, p->_table});

    event.eventPhase = Event::Phase::CAPTURING;
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event._stopped; ++it)
        if (!it->alive.expired()) it->dispatcher->invoke(event, true);

    std::weak_ptr<detail::ListenerTable> self = _table;
    if (!event._stopped) {
        event.eventPhase = Event::Phase::AT_TARGET;
        // Capturing listeners on the target itself are passed over here; only those added without
        // `useCapture` run.
        invoke(event, false);
    }
    if (event.bubbles) {
        event.eventPhase = Event::Phase::BUBBLING;
        for (auto& hop : ancestors) {
            if (event._stopped) break;
            if (!hop.alive.expired()) hop.dispatcher->invoke(event, false);
        }
    }
    event.eventPhase = Event::Phase::NONE;
    event.currentTarget = self.expired() ? nullptr : this;
    return !event._prevented;
}

} // namespace brellum::platform
