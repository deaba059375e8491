/*
 * Exercises event dispatch: the order of listeners, changes made to them while an event is under
 * way, the lifetimes of dispatchers and handles, the capture, target and bubble phases, typed
 * events and cancelling. Each registration returns a handle, which the tests keep in a local for
 * as long as the listener is wanted. Most listeners append to a string or bump a counter, so that
 * the order and number of calls can be checked afterwards.
 */
#include "platform/events.h"

#include "platform/diagnostics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brellum::platform;

namespace {
// Gives the dispatcher a way up: eventParent names the next object on the event's path. The
// pointer does not own, so a parent must live as long as the nodes below it.
struct Node : EventDispatcher {
    Node* parent = nullptr;
    EventDispatcher* eventParent() const override { return parent; }
};
// An event with a payload. The typed name ties the text to this class, and clone copies the whole
// object, so the score survives being handled through a base pointer.
struct ScoreEvent : Event {
    static constexpr EventType<ScoreEvent> CHANGED{"ScoreEvent.CHANGED"};
    explicit ScoreEvent(int score)
        : Event(CHANGED)
        , score(score) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ScoreEvent>(*this); }
    int score;
};
} // namespace

TEST(Events, PriorityThenInsertionOrder) {
    EventDispatcher d;
    std::string order;
    auto a = d.on("t", [&](Event&) { order += "a"; });
    // Priority 5 puts b ahead of a and c, which share the default and keep the order they were
    // added in.
    auto b = d.on(
        "t", [&](Event&) { order += "b"; }, 5);
    auto c = d.on("t", [&](Event&) { order += "c"; });
    d.dispatchEvent(Event("t"));
    EXPECT_EQ(order, "bac");
}

TEST(Events, ListenerRemovedDuringDispatchIsSkipped) {
    EventDispatcher d;
    int calls = 0;
    Listener second;
    // Both listeners were registered when the event set out, so a check at the start is not
    // enough: each one has to be looked at again just before its turn.
    auto first = d.on("t", [&](Event&) { second.reset(); });
    second = d.on("t", [&](Event&) { ++calls; });
    d.dispatchEvent(Event("t"));
    EXPECT_EQ(calls, 0);
    // The first listener is still registered for this type, so the result turns on the second
    // handle being inactive.
    EXPECT_FALSE(d.hasEventListener("t") && second.active());
}

TEST(Events, ListenerAddedDuringDispatchWaitsForNextEvent) {
    EventDispatcher d;
    int late = 0;
    Listener added;
    auto first = d.on("t", [&](Event&) {
        // The guard adds the listener once only; without it the second event would replace it with
        // a newer one that has to wait again.
        if (!added.active()) added = d.on("t", [&](Event&) { ++late; });
    });
    d.dispatchEvent(Event("t"));
    EXPECT_EQ(late, 0);
    d.dispatchEvent(Event("t"));
    EXPECT_EQ(late, 1);
}

TEST(Events, DispatcherDestroyedByItsOwnListener) {
    auto d = std::make_unique<EventDispatcher>();
    int after = 0;
    // The dispatcher dies while its own dispatchEvent is still on the stack, so the rest of that
    // call must get by without its members.
    auto kill = d->on("t", [&](Event&) { d.reset(); });
    auto other = d->on("t", [&](Event&) { ++after; });
    // The snapshot keeps the entries; the destroyed dispatcher marks them removed.
    d->dispatchEvent(Event("t"));
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(kill.active());
}

TEST(Events, HandleOutlivingDispatcherIsHarmless) {
    Listener l;
    {
        EventDispatcher d;
        l = d.on("t", [](Event&) {});
    }
    EXPECT_FALSE(l.active());
    // Resetting a handle whose dispatcher is gone must do nothing, rather than reach into the dead
    // object.
    l.reset();
}

TEST(Events, CaptureTargetBubbleAndStop) {
    Node root, mid, leaf;
    mid.parent = &root;
    leaf.parent = &mid;
    std::string path;
    // The last argument asks for the capture phase: this listener hears the event on its way down
    // from root to leaf.
    auto c = root.on(
        "t", [&](Event& e) { path += "C" + std::to_string(e.currentTarget == &root); }, 0, true);
    auto t = leaf.on("t", [&](Event& e) { path += "T" + std::to_string(e.target == &leaf); });
    auto m = mid.on("t", [&](Event&) { path += "M"; });
    auto r = root.on("t", [&](Event&) { path += "R"; });
    leaf.dispatchEvent(Event("t", true));
    // Down through root, then leaf itself, then up through mid and root. Root's second listener is
    // not a capturing one and so is heard only on the way up.
    EXPECT_EQ(path, "C1T1MR");

    path.clear();
    // At priority 10 it runs before the listener that adds M, yet M still appears: only the
    // objects further up are cut off.
    auto stop = mid.on(
        "t", [&](Event& e) { e.stopPropagation(); }, 10);
    leaf.dispatchEvent(Event("t", true));
    EXPECT_EQ(path, "C1T1M") << "stopPropagation ends after the current object's listeners";

    path.clear();
    leaf.dispatchEvent(Event("t", false));
    EXPECT_EQ(path, "C1T1") << "a non-bubbling event still passes the capture phase";
    EXPECT_TRUE(leaf.willTrigger("t"));
}

TEST(Events, TypedNameKeepsItsTextAndHandsItsClass) {
    EXPECT_EQ(ScoreEvent(1).type, "ScoreEvent.CHANGED");
    EventDispatcher d;
    int seen = -1;
    auto l = d.on(ScoreEvent::CHANGED, [&](ScoreEvent& e) { seen = e.score; });
    EXPECT_TRUE(d.hasEventListener("ScoreEvent.CHANGED"));
    ScoreEvent e(7);
    auto copy = e.clone();
    // Sent through a base reference, the copy must still reach the listener as a ScoreEvent with
    // its score.
    d.dispatchEvent(*copy);
    EXPECT_EQ(seen, 7);
}

// A bare text can still carry a typed name, with the wrong payload: the listener is not run, and
// the error is logged rather than lost.
TEST(Events, WrongPayloadUnderATypedNameIsLoggedAsAnError) {
    std::vector<std::pair<Severity, std::string>> lines;
    setDiagnosticSink([&](Severity severity, const std::string&, const std::string& text) {
        lines.emplace_back(severity, text);
    });
    EventDispatcher d;
    int runs = 0;
    auto typed = d.on(ScoreEvent::CHANGED, [&](ScoreEvent&) { ++runs; });
    auto plain = d.on(ScoreEvent::CHANGED, [&](Event&) { ++runs; });
    // A plain Event under the typed name's text: it matches both listeners by name, but carries no
    // score.
    d.dispatchEvent(Event(std::string(ScoreEvent::CHANGED)));
    // The sink writes to a local vector, so it is taken out before an ASSERT can leave the test.
    setDiagnosticSink(nullptr);
    EXPECT_EQ(runs, 1) << "only the listener that reads no payload runs";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, Severity::ERROR);
    EXPECT_NE(lines[0].second.find("ScoreEvent.CHANGED"), std::string::npos) << lines[0].second;
}

TEST(Events, PreventDefaultOnlyWhenCancelable) {
    EventDispatcher d;
    auto l = d.on("t", [](Event& e) { e.preventDefault(); });
    EXPECT_TRUE(d.dispatchEvent(Event("t")));
    // The third argument makes the event cancelable. False tells the sender that its default
    // action was refused; in the call above the same listener has no effect.
    EXPECT_FALSE(d.dispatchEvent(Event("t", false, true)));
}
