#include "sprites/stepping.h"

#include "platform/display_stage.h"
#include "platform/loop.h"
#include "sprites/sprite.h"

#include <algorithm>
#include <chrono>

namespace brellum::sprites {

namespace {

struct Throttled {
    EnterFrameDispatcher::Id id = 0;
    EnterFrameDispatcher::Step step;
    std::string name;
    bool unthrottled = false;
    std::int64_t gap = 0;
    std::int64_t lastRun = 0;
    std::int64_t carried = 0;
    bool alive = true;
};

struct DispatcherState {
    std::function<std::int64_t()> clock;
    double stageFps = 25;
    double factor = 1;
    bool singleStep = false;
    EnterFrameDispatcher::Id nextId = 1;
    std::vector<std::shared_ptr<Throttled>> listeners;
    std::int64_t frameTime = 0;
    bool running = false;
    platform::Listener stageHook;
};

DispatcherState& dispatcher() {
    static DispatcherState s;
    return s;
}

struct Controlled {
    std::weak_ptr<ScriptedAnimation> clip;
    EnterFrameDispatcher::Id id = 0;
};
std::map<const platform::MovieClip*, Controlled>& controlled() {
    static std::map<const platform::MovieClip*, Controlled> c;
    return c;
}

struct OldClip {
    std::weak_ptr<ScriptedAnimation> clip;
    std::int64_t time = 0;
};
struct SweepState {
    std::vector<OldClip> clips;
    platform::Timer timer;
};
SweepState& sweepState() {
    static SweepState s;
    return s;
}

} // namespace

void EnterFrameDispatcher::setClock(std::function<std::int64_t()> clock) {
    dispatcher().clock = std::move(clock);
}

std::int64_t EnterFrameDispatcher::now() {
    auto& d = dispatcher();
    if (d.clock) return d.clock();
    if (auto* s = platform::Scheduler::current()) return s->now();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void EnterFrameDispatcher::setStageFrameRate(double fps) {
    dispatcher().stageFps = fps;
}

void EnterFrameDispatcher::attach(platform::Stage* stage) {
    auto& d = dispatcher();
    d.stageHook.reset();
    if (!stage) return;
    d.stageFps = stage->frameRate();
    d.stageHook = stage->on(platform::DisplayEvent::ENTER_FRAME, [](platform::Event&) { tick(); });
}

EnterFrameDispatcher::Id EnterFrameDispatcher::addListener(Step step, std::string name, double fps) {
    auto& d = dispatcher();
    auto l = std::make_shared<Throttled>();
    l->id = d.nextId++;
    l->step = std::move(step);
    l->name = std::move(name);
    l->unthrottled = fps <= 0 ? false : fps > d.stageFps;
    l->gap = fps > 0 ? static_cast<std::int64_t>(1000 / fps) : 0;
    l->lastRun = d.running ? d.frameTime : now();
    d.listeners.push_back(l);
    return l->id;
}

void EnterFrameDispatcher::removeListener(Id id) {
    auto& d = dispatcher();
    for (auto& l : d.listeners)
        if (l->id == id) l->alive = false;
    std::erase_if(d.listeners, [&](const std::shared_ptr<Throttled>& l) { return l->id == id; });
}

std::size_t EnterFrameDispatcher::count() {
    return dispatcher().listeners.size();
}

void EnterFrameDispatcher::setSlowMotion(double factor) {
    dispatcher().factor = factor;
}
double EnterFrameDispatcher::slowMotion() {
    return dispatcher().factor;
}

void EnterFrameDispatcher::playOneFrame() {
    auto& d = dispatcher();
    if (d.factor != 0) throw std::logic_error("Can't skip Frame when not paused");
    d.factor = 1;
    d.singleStep = true;
}

void EnterFrameDispatcher::tick() {
    auto& d = dispatcher();
    const std::int64_t t = now();
    d.frameTime = t;
    d.running = true;
    const auto snapshot = d.listeners;
    for (auto& l : snapshot) {
        if (!l->alive) continue;
        if (l->unthrottled) {
            l->step();
            continue;
        }
        if (d.factor == 0) {
            l->lastRun = t;
            continue;
        }
        const auto effective = static_cast<std::int64_t>(static_cast<double>(l->gap) / d.factor);
        if (effective == 0 || t - l->lastRun <= effective - l->carried) continue;
        l->carried += t - l->lastRun;
        l->lastRun = t;
        while (l->alive && l->carried > effective) {
            l->carried -= effective;
            if (l->step()) break;
        }
        if (d.singleStep) {
            d.singleStep = false;
            d.factor = 0;
        }
    }
    d.running = false;
}

void EnterFrameDispatcher::reset() {
    auto& d = dispatcher();
    for (auto& l : d.listeners)
        l->alive = false;
    d.listeners.clear();
    d.factor = 1;
    d.singleStep = false;
    controlled().clear();
}

// ---------------------------------------------------------------------------------------------

SpindrelSprite* ScriptedAnimation::currentHandler = nullptr;

void ScriptedAnimation::initialise() {
    stop(); // the engine steps it, never the stage
    _frames = totalFrames();
    _previousFrame = 1;
    spriteHandler = currentHandler;
    if (spriteHandler)
        spriteHandler->spindrelEventManager().parseLabels(
            currentLabels(),
            spriteHandler->getAnimation() + "_" + std::to_string(spriteHandler->getAnimDirection()));
}

void ScriptedAnimation::moveTo(int frame) {
    if (destroyed) return;
    auto keep = std::static_pointer_cast<ScriptedAnimation>(shared_from_this());
    gotoAndStop(frame);
    if (_previousFrame == _frames && spriteHandler)
        spriteHandler->onAnimationEvent(SpindrelEvent::ANIMATION_END, this);
    _previousFrame = frame;
    if (destroyed) return;
    if (currentLabel() == SpindrelEvent::PLAYER_STOP) FpsControler::uncontrolFps(this);
    if (spriteHandler) spriteHandler->spindrelEventManager().dispatchEvents(frame);
}

// ---------------------------------------------------------------------------------------------

ScriptedAnimation* FpsControler::controlScriptedAnimationFps(const std::shared_ptr<ScriptedAnimation>& clip,
                                                             double fps) {
    if (!clip || isSingleFrame(*clip) || controlled().count(clip.get())) return clip.get();
    clip->moveTo(std::max(1, clip->currentFrame()));
    if (clip->destroyed || clip->spriteHandler == nullptr) return clip.get();
    std::weak_ptr<ScriptedAnimation> weak = clip;
    const auto id = EnterFrameDispatcher::addListener(
        [weak]() {
            auto c = weak.lock();
            if (!c) return true;
            const int next = c->currentFrame() % c->frameCount() + 1;
            c->moveTo(next);
            auto* handler = c->spriteHandler;
            return handler != nullptr && handler->spindrelEventManager().hasUnskippableEvent(next);
        },
        "FpsControler" + clip->name, fps);
    controlled()[clip.get()] = {clip, id};
    return clip.get();
}

void FpsControler::uncontrolFps(platform::MovieClip* clip) {
    if (!clip) return;
    clip->stop();
    auto it = controlled().find(clip);
    if (it == controlled().end()) return;
    EnterFrameDispatcher::removeListener(it->second.id);
    controlled().erase(it);
}

bool FpsControler::isControlled(const platform::MovieClip* clip) {
    return controlled().count(clip) > 0;
}

void FpsControler::nextFrame() {
    std::vector<std::shared_ptr<ScriptedAnimation>> all;
    for (auto& [_, c] : controlled())
        if (auto clip = c.clip.lock()) all.push_back(clip);
    for (auto& clip : all)
        clip->moveTo(clip->currentFrame() % clip->frameCount() + 1);
}

std::size_t FpsControler::controledClipsCount() {
    return controlled().size();
}

// ---------------------------------------------------------------------------------------------

void SpindrelFpsManager::init(platform::Scheduler* scheduler) {
    if (!scheduler || sweepState().timer.running()) return;
    sweepState().timer = scheduler->every(60'000, [] { sweep(); });
}

void SpindrelFpsManager::addOldScriptedAnimation(const std::shared_ptr<ScriptedAnimation>& clip,
                                                 bool discarded) {
    sweepState().clips.push_back({clip, discarded ? 0 : EnterFrameDispatcher::now()});
}

void SpindrelFpsManager::sweep() {
    const std::int64_t t = EnterFrameDispatcher::now();
    std::erase_if(sweepState().clips, [&](const OldClip& old) {
        auto clip = old.clip.lock();
        if (!clip) return true;
        if (t - old.time <= 300'000 || clip->parent()) return false;
        clip->destroyed = true;
        clip->spriteHandler = nullptr;
        FpsControler::uncontrolFps(clip.get());
        clip->removeChildren();
        return true;
    });
}

std::size_t SpindrelFpsManager::recordedCount() {
    return sweepState().clips.size();
}

void SpindrelFpsManager::reset() {
    sweepState().clips.clear();
    sweepState().timer.stop();
}

bool isSingleFrame(const platform::DisplayObject& object) {
    if (auto* clip = dynamic_cast<const platform::MovieClip*>(&object); clip && clip->totalFrames() > 1)
        return false;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (auto& child : c->children())
            if (!isSingleFrame(*child)) return false;
    return true;
}

} // namespace brellum::sprites
