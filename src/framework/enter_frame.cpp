/*
 * Calls throttled listeners from one shared ENTER_FRAME subscription on the stage, while
 * unthrottled ones get a subscription each. addEventListener picks the kind; hookUp opens the
 * shared subscription when a throttled record needs it, and step drops it when none are left. All
 * of this, with the stage, the root and the mouse overrides, sits in one static Dispatcher without
 * a lock, so calls belong on one thread. setStage has to come before the first addEventListener.
 */
#include "framework/enter_frame.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace brellum::framework {

namespace {

// Times are in milliseconds. latestChange is the frame time up to which the clock has been
// counted, and overhead is time counted but not yet spent on calls.
struct ControledEnterFrameListener {
    std::string name;
    std::weak_ptr<FrameListener> listener;
    std::uint32_t wantedGap = 0;
    std::uint32_t overhead = 0;
    std::int64_t latestChange = 0;
};

struct Dispatcher {
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::DisplayObjectContainer> root;
    std::uint32_t startWidth = 0, startHeight = 0;
    std::int32_t mouseX = StageShareManager::NOT_INITIALIZED, mouseY = StageShareManager::NOT_INITIALIZED;
    // Keyed by the listener's address, so a pass runs in address order and not in the order of
    // adding.
    std::map<const FrameListener*, std::shared_ptr<ControledEnterFrameListener>> throttled;
    std::map<const FrameListener*, std::pair<FrameListenerPtr, platform::Listener>> realTime;
    platform::Listener hook;
    bool passRan = false;
    std::int64_t lastPass = 0;
    std::uint32_t count = 0;
    double factor = 1;
    bool pendingPause = false;
};

Dispatcher& state() {
    static Dispatcher d;
    return d;
}

/// The time of the stage's frame: a frame that comes a few milliseconds late behind a long paint
/// stands for its own time, and a listener at 25 a second of a stage at 50 is called every other
/// frame, not at two frames running and then at none.
std::int64_t now() {
    return state().stage ? state().stage->frameTime() : 0;
}

void step(platform::Event& notice) {
    auto& d = state();
    const std::int64_t time = now();
    d.lastPass = time;
    d.passRan = true;
    // A copy, because a listener may add or remove others while the pass runs; each record is
    // looked up again before its turn.
    std::vector<std::pair<const FrameListener*, std::shared_ptr<ControledEnterFrameListener>>> records(
        d.throttled.begin(), d.throttled.end());
    for (auto& [key, record] : records) {
        const auto current = d.throttled.find(key);
        if (current == d.throttled.end() || current->second != record) continue;
        const auto listener = record->listener.lock();
        if (!listener) {
            d.throttled.erase(key); // its owner has gone
            continue;
        }
        const std::int64_t elapsed = time - record->latestChange;
        if (d.factor == 0) {
            // Moving the mark on while paused keeps the paused time from being caught up later.
            record->latestChange = time;
            continue;
        }
        // A factor of 0.5 turns a gap of 40 into 80. A gap of 0, as from a rate of 0, is skipped,
        // since the loop below would not come to an end with it.
        const auto gap = static_cast<std::uint32_t>(record->wantedGap / d.factor);
        if (gap == 0 || elapsed + record->overhead <= gap) continue;
        // With a gap of 40 and frames 20 apart from time 0, the first call comes at 60: 60 goes to
        // overhead, one call takes 40 and 20 stay. At 100, 40 more make 60 and one call again, so
        // calls settle at every 40.
        record->latestChange = time;
        record->overhead += static_cast<std::uint32_t>(elapsed);
        while (record->overhead > gap) {
            record->overhead -= gap;
            // The listener may have removed itself (or been replaced) during its previous call.
            const auto still = d.throttled.find(key);
            if (still == d.throttled.end() || still->second != record) break;
            if ((*listener)(notice)) break;
        }
        // Ends the step that playOneFrame allowed: the records after this one find factor 0 and
        // wait.
        if (d.pendingPause) {
            d.factor = 0;
            d.pendingPause = false;
        }
    }
    if (d.throttled.empty()) d.hook.reset();
}

void hookUp() {
    auto& d = state();
    if (d.hook.active() || !d.stage) return;
    // lastPass dates from an earlier subscription until step runs, so addEventListener must not
    // start a record from it.
    d.passRan = false;
    d.hook = d.stage->on(platform::DisplayEvent::ENTER_FRAME, [](platform::Event& e) { step(e); });
}

} // namespace

namespace StageShareManager {
std::shared_ptr<platform::Stage> stage() {
    return state().stage;
}
void setStage(std::shared_ptr<platform::Stage> stage) {
    auto& d = state();
    d.hook.reset();
    if (stage) {
        d.startWidth = 1280;
        d.startHeight = 1024;
    }
    d.stage = std::move(stage);
    if (!d.throttled.empty()) hookUp();
}
std::shared_ptr<platform::DisplayObjectContainer> rootContainer() {
    return state().root;
}
void setRootContainer(std::shared_ptr<platform::DisplayObjectContainer> root) {
    state().root = std::move(root);
}
std::uint32_t startWidth() {
    return state().startWidth;
}
std::uint32_t startHeight() {
    return state().startHeight;
}

namespace {
platform::Point pointerInRoot() {
    const auto& root = state().root;
    if (!root || !root->stage()) return {};
    return root->globalToLocal(root->stage()->mouse());
}
} // namespace

std::int32_t mouseX() {
    const auto x = state().mouseX;
    return x != NOT_INITIALIZED ? x : static_cast<std::int32_t>(pointerInRoot().x);
}
std::int32_t mouseY() {
    const auto y = state().mouseY;
    return y != NOT_INITIALIZED ? y : static_cast<std::int32_t>(pointerInRoot().y);
}
void setMouseX(std::int32_t x) {
    state().mouseX = x;
}
void setMouseY(std::int32_t y) {
    state().mouseY = y;
}
std::int32_t stageOffsetX() {
    return state().root ? static_cast<std::int32_t>(state().root->x) : 0;
}
std::int32_t stageOffsetY() {
    return state().root ? static_cast<std::int32_t>(state().root->y) : 0;
}
double stageScaleX() {
    return state().root ? static_cast<double>(state().root->scaleX) : 1;
}
double stageScaleY() {
    return state().root ? static_cast<double>(state().root->scaleY) : 1;
}
} // namespace StageShareManager

namespace EnterFrameDispatcher {

void addEventListener(const FrameListenerPtr& listener, std::string name, std::uint32_t wantedFps) {
    auto& d = state();
    if (!d.stage) throw std::logic_error("The stage must be shared before a frame listener is added.");
    ++d.count;
    // On a stage at 50, a rate of 60 runs on every frame and 50 is throttled with a gap of 20. The
    // choice is made once, with the frame rate of this moment.
    if (wantedFps == UNLIMITED || wantedFps > d.stage->frameRate()) {
        std::weak_ptr<FrameListener> weak = listener;
        auto subscription = d.stage->on(platform::DisplayEvent::ENTER_FRAME, [weak](platform::Event& e) {
            if (auto l = weak.lock()) (*l)(e);
        });
        d.realTime.insert_or_assign(listener.get(), std::make_pair(listener, std::move(subscription)));
        return;
    }
    auto record = std::make_shared<ControledEnterFrameListener>();
    record->name = std::move(name);
    record->listener = listener;
    record->wantedGap = wantedFps == 0 ? 0 : 1000 / wantedFps;
    record->latestChange = d.hook.active() && d.passRan ? d.lastPass : now();
    d.throttled[listener.get()] = record;
    hookUp();
}

void removeEventListener(const FrameListenerPtr& listener) {
    auto& d = state();
    if (d.throttled.erase(listener.get()) > 0) --d.count;
    if (d.realTime.erase(listener.get()) > 0) --d.count;
    if (d.throttled.empty()) d.hook.reset();
}

bool hasEventListener(const FrameListenerPtr& listener) {
    return state().throttled.contains(listener.get());
}

void setSlowMotion(double factor) {
    state().factor = factor;
}

void playOneFrame() {
    auto& d = state();
    if (d.factor != 0) throw std::logic_error("Can't skip Frame when not paused");
    // The factor stays 1 until a throttled listener is due, which can take several frames; step
    // then sets it back to 0.
    d.pendingPause = true;
    d.factor = 1;
}

std::uint32_t enterFrameListenerCount() {
    return state().count;
}

void resetForTests() {
    auto& d = state();
    d.throttled.clear();
    d.realTime.clear();
    d.hook.reset();
    d.factor = 1;
    d.pendingPause = false;
    d.count = 0;
    d.passRan = false;
}

} // namespace EnterFrameDispatcher

} // namespace brellum::framework
