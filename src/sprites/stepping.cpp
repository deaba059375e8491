/*
 * Moves animation clips forward by giving each one a listener on the framework's per-frame
 * dispatcher, and takes apart clips that have stayed out of the display. Taking a clip on records
 * it by address with its listener; a tick then works out the next frame and hands it to moveTo,
 * which raises the end, handles the stop label and fires the frame's events. Such an event can
 * reach back and take the clip off again, so strong references are held while clips move. The
 * tables and the sweep list are shared by the whole process and have no locks.
 */
#include "sprites/stepping.h"

#include "framework/enter_frame.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "sprites/rasterized.h"
#include "sprites/sprite.h"

#include <algorithm>
#include <chrono>

namespace brellum::sprites {

namespace {

/// The clock of the shared stage, else of the running loop; the clip sweep dates clips by it.
std::int64_t now() {
    if (auto stage = framework::StageShareManager::stage()) return stage->scheduler().now();
    if (auto* s = platform::Scheduler::current()) return s->now();
    using namespace std::chrono;
    // Without a stage or a loop, a steady clock in milliseconds still gives ages that never run
    // backwards.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The clip is held weakly, so being stepped does not keep it alive; the step is owned here because
// the dispatcher would otherwise lose it.
struct Controlled {
    std::weak_ptr<ScriptedAnimation> clip;
    framework::FrameListenerPtr step; // the dispatcher holds it weakly
};
std::map<const platform::MovieClip*, Controlled>& controlled() {
    static std::map<const platform::MovieClip*, Controlled> c;
    return c;
}

struct PlainControlled {
    std::weak_ptr<RasterizedAnimation> copy;
    framework::FrameListenerPtr step;
};
std::map<const RasterizedAnimation*, PlainControlled>& plainControlled() {
    static std::map<const RasterizedAnimation*, PlainControlled> c;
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

// ---------------------------------------------------------------------------------------------

SpindrelSprite* ScriptedAnimation::currentHandler = nullptr;

void ScriptedAnimation::initialise() {
    stop(); // the engine steps it, never the stage
    _frames = totalFrames();
    _previousFrame = 1;
    // With no sprite making a clip this stays null: no labels are parsed here, and moveTo raises
    // no events.
    spriteHandler = currentHandler;
    if (spriteHandler)
        spriteHandler->spindrelEventManager().parseLabels(
            currentLabels(),
            spriteHandler->getAnimation() + "_" + std::to_string(spriteHandler->getAnimDirection()));
}

void ScriptedAnimation::moveTo(int frame) {
    if (destroyed) return;
    // Event handlers may drop the last other reference to the clip, so this one keeps it valid
    // until the method returns.
    auto keep = std::static_pointer_cast<ScriptedAnimation>(shared_from_this());
    gotoAndStop(frame);
    // The end belongs to leaving the last frame, not to reaching it: with 4 frames, the move from
    // 3 to 4 raises nothing and the next move, to 1, raises it.
    if (_previousFrame == _frames && spriteHandler)
        spriteHandler->onAnimationEvent(SpindrelEvent::ANIMATION_END, this);
    _previousFrame = frame;
    // The end event may have destroyed the clip, and its labels must not fire after that.
    if (destroyed) return;
    if (currentLabel() == SpindrelEvent::PLAYER_STOP) FpsControler::uncontrolFps(this);
    if (spriteHandler) spriteHandler->spindrelEventManager().dispatchEvents(frame);
}

// ---------------------------------------------------------------------------------------------

ScriptedAnimation* FpsControler::controlScriptedAnimationFps(const std::shared_ptr<ScriptedAnimation>& clip,
                                                             std::uint32_t fps) {
    // A clip already under stepping keeps its present rate, and the new fps is ignored; take it
    // off first to change the rate.
    if (!clip || isSingleFrame(*clip) || controlled().count(clip.get())) return clip.get();
    // Entering the current frame through moveTo fires its labels before the first tick; the events
    // may destroy the clip or clear its handler, hence the check that follows.
    clip->moveTo(std::max(1, clip->currentFrame()));
    if (clip->destroyed || clip->spriteHandler == nullptr) return clip.get();
    std::weak_ptr<ScriptedAnimation> weak = clip;
    auto step = std::make_shared<framework::FrameListener>([weak](platform::Event&) {
        auto c = weak.lock();
        if (!c) return true;
        // Frames count from 1 and wrap: of 4 frames, 3 gives 3 % 4 + 1 = 4, and 4 gives 4 % 4 + 1
        // = 1.
        const int next = c->currentFrame() % c->frameCount() + 1;
        c->moveTo(next);
        auto* handler = c->spriteHandler;
        // True holds back the rest of a catch-up, so the frame just reached gets shown; the
        // handler is read after the move because events may have cleared it.
        return handler != nullptr && handler->spindrelEventManager().hasUnskippableEvent(next);
    });
    if (framework::StageShareManager::stage())
        framework::EnterFrameDispatcher::addEventListener(
            step, "FpsControler" + clip->name + std::to_string(fps), fps);
    // Recorded even without a stage; no tick reaches the clip then, but nextFrame can still move
    // it.
    controlled()[clip.get()] = {clip, std::move(step)};
    return clip.get();
}

void FpsControler::uncontrolFps(platform::MovieClip* clip) {
    if (!clip) return;
    clip->stop();
    auto it = controlled().find(clip);
    if (it == controlled().end()) return;
    // Moved out before the erase, since the entry owns the listener and the dispatcher needs it
    // alive to remove it.
    const auto step = std::move(it->second.step);
    controlled().erase(it);
    if (framework::StageShareManager::stage()) framework::EnterFrameDispatcher::removeEventListener(step);
}

RasterizedAnimation* FpsControler::controlFps(const std::shared_ptr<RasterizedAnimation>& copy,
                                              std::uint32_t fps) {
    if (!copy || copy->totalFrames() <= 1 || plainControlled().count(copy.get())) return copy.get();
    copy->gotoAndStop(std::max(1, copy->currentFrame()));
    std::weak_ptr<RasterizedAnimation> weak = copy;
    auto step = std::make_shared<framework::FrameListener>([weak](platform::Event&) {
        auto c = weak.lock();
        if (!c) return true;
        c->nextFrame();
        return false;
    });
    if (framework::StageShareManager::stage())
        framework::EnterFrameDispatcher::addEventListener(
            step, "FpsControler" + copy->name + std::to_string(fps), fps);
    plainControlled()[copy.get()] = {copy, std::move(step)};
    return copy.get();
}

void FpsControler::uncontrolFps(RasterizedAnimation* copy) {
    auto it = plainControlled().find(copy);
    if (it == plainControlled().end()) return;
    const auto step = std::move(it->second.step);
    plainControlled().erase(it);
    if (framework::StageShareManager::stage()) framework::EnterFrameDispatcher::removeEventListener(step);
}

void FpsControler::uncontrolAll() {
    auto all = std::move(controlled());
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    controlled().clear();
    auto plain = std::move(plainControlled());
    plainControlled().clear();
    if (!framework::StageShareManager::stage()) return;
    for (auto& [_, c] : all)
        framework::EnterFrameDispatcher::removeEventListener(c.step);
    for (auto& [_, c] : plain)
        framework::EnterFrameDispatcher::removeEventListener(c.step);
}

bool FpsControler::isControlled(const platform::MovieClip* clip) {
    return controlled().count(clip) > 0;
}

void FpsControler::nextFrame() {
    // Moving a clip can raise events that change the tables, so strong references are collected
    // first and the tables are not iterated during the moves.
    std::vector<std::shared_ptr<ScriptedAnimation>> all;
    for (auto& [_, c] : controlled())
        if (auto clip = c.clip.lock()) all.push_back(clip);
    std::vector<std::shared_ptr<RasterizedAnimation>> copies;
    for (auto& [_, c] : plainControlled())
        if (auto copy = c.copy.lock()) copies.push_back(copy);
    for (auto& clip : all)
        clip->moveTo(clip->currentFrame() % clip->frameCount() + 1);
    for (auto& copy : copies)
        copy->nextFrame();
}

std::size_t FpsControler::controledClipsCount() {
    return controlled().size() + plainControlled().size();
}

// ---------------------------------------------------------------------------------------------

void SpindrelFpsManager::init(platform::Scheduler* scheduler) {
    if (!scheduler || sweepState().timer.running()) return;
    sweepState().timer = scheduler->every(60'000, [] { sweep(); });
}

void SpindrelFpsManager::addOldScriptedAnimation(const std::shared_ptr<ScriptedAnimation>& clip,
                                                 bool discarded) {
    // A discarded clip is dated 0, so its age equals the clock reading and it need not wait five
    // minutes from now.
    sweepState().clips.push_back({clip, discarded ? 0 : now()});
}

void SpindrelFpsManager::sweep() {
    const std::int64_t t = now();
    std::erase_if(sweepState().clips, [&](const OldClip& old) {
        auto clip = old.clip.lock();
        if (!clip) return true;
        // A clip recorded at 10'000 is kept at 310'000, its age being exactly 300'000, and goes at
        // a later sweep if it has no parent. One that is back on display stays listed and is
        // examined again.
        if (t - old.time <= 300'000 || clip->parent()) return false;
        // Set first, so that any later moveTo returns at once.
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
    // A still clip can contain a moving one, so the search goes down the whole tree and stops at
    // the first clip with several frames.
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (auto& child : c->children())
            if (!isSingleFrame(*child)) return false;
    return true;
}

} // namespace brellum::sprites
