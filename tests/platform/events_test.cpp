#include "platform/events.h"

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {
struct Node : EventDispatcher {
    Node* parent = nullptr;
    EventDispatcher* eventParent() const override { return parent; }
};
struct ScoreEvent : Event {
    ScoreEvent(int score)
        : Event("ScoreEvent.CHANGED")
        , score(score) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ScoreEvent>(*this); }
    int score;
};
} // namespace

TEST(Events, PriorityThenInsertionOrder) {
    EventDispatcher d;
    std::string order;
    auto a = d.on("t", [&](Event&) { order += "a"; });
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
    auto first = d.on("t", [&](Event&) { second.reset(); });
    second = d.on("t", [&](Event&) { ++calls; });
    d.dispatchEvent(Event("t"));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(d.hasEventListener("t") && second.active());
}

TEST(Events, ListenerAddedDuringDispatchWaitsForNextEvent) {
    EventDispatcher d;
    int late = 0;
    Listener added;
    auto first = d.on("t", [&](Event&) {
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
    l.reset();
}

TEST(Events, CaptureTargetBubbleAndStop) {
    Node root, mid, leaf;
    mid.parent = &root;
    leaf.parent = &mid;
    std::string path;
    auto c = root.on(
        "t", [&](Event& e) { path += "C" + std::to_string(e.currentTarget == &root); }, 0, true);
    auto t = leaf.on("t", [&](Event& e) { path += "T" + std::to_string(e.target == &leaf); });
    auto m = mid.on("t", [&](Event&) { path += "M"; });
    auto r = root.on("t", [&](Event&) { path += "R"; });
    leaf.dispatchEvent(Event("t", true));
    EXPECT_EQ(path, "C1T1MR");

    path.clear();
    auto stop = mid.on(
        "t", [&](Event& e) { e.stopPropagation(); }, 10);
    leaf.dispatchEvent(Event("t", true));
    EXPECT_EQ(path, "C1T1M") << "stopPropagation ends after the current object's listeners";

    path.clear();
    leaf.dispatchEvent(Event("t", false));
    EXPECT_EQ(path, "C1T1") << "a non-bubbling event still passes the capture phase";
    EXPECT_TRUE(leaf.willTrigger("t"));
}

TEST(Events, TypedListenerSeesOnlyItsType) {
    EventDispatcher d;
    int seen = -1;
    auto l = d.on<ScoreEvent>("ScoreEvent.CHANGED", [&](ScoreEvent& e) { seen = e.score; });
    d.dispatchEvent(Event("ScoreEvent.CHANGED"));
    EXPECT_EQ(seen, -1);
    ScoreEvent e(7);
    auto copy = e.clone();
    d.dispatchEvent(*copy);
    EXPECT_EQ(seen, 7);
}

TEST(Events, PreventDefaultOnlyWhenCancelable) {
    EventDispatcher d;
    auto l = d.on("t", [](Event& e) { e.preventDefault(); });
    EXPECT_TRUE(d.dispatchEvent(Event("t")));
    EXPECT_FALSE(d.dispatchEvent(Event("t", false, true)));
}
