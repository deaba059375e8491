/*
 * Runs the display tree from a scheduler and turns pointer and key input into events on its
 * objects. A frame advances the clips, broadcasts its notices and asks for a repaint; when nothing
 * more needs frames the timer stops, and the check at the end of a later turn starts it again on
 * the old grid. The pointer methods share the pointer position, the object under it, the pressed
 * object and the current drag, and bring these up to date before they dispatch. Handlers may
 * change the tree at any dispatch, so targets are held by weak or shared pointers and looked at
 * again between steps.
 */
#include "platform/display_stage.h"

#include "platform/display_internal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brellum::platform {

namespace {
using Weak = std::weak_ptr<DisplayObject>;

// A handler may destroy objects further down a list being walked; a weak pointer then fails to
// lock, where a raw one would dangle.
std::vector<Weak> weakOf(const std::vector<DisplayObject*>& objects) {
    std::vector<Weak> out;
    out.reserve(objects.size());
    for (auto* o : objects)
        out.push_back(o->weak_from_this());
    return out;
}

// Shapes and bitmaps can't be pointer targets themselves. Their geometry still counts, and hitNode
// gives the hit to a container above them.
bool interactive(const DisplayObject& object) {
    return object.kind() != DisplayObject::Kind::SHAPE && object.kind() != DisplayObject::Kind::BITMAP;
}

struct Hit {
    // True with a null target means something lies under the point but takes no pointer, which
    // leaves an ancestor free to claim the hit.
    bool geometry = false;
    DisplayObject* target = nullptr;
};

/// `hidden` lets an invisible object take part: hit areas are usually hidden.
bool hitsShape(const DisplayObject& object, const Matrix& world, Point global, bool hidden = false) {
    if (!object.visible && !hidden) return false;
    Point local;
    try {
        // A matrix without an inverse, such as one with a scale of 0, flattens the object to no
        // area, so it counts as missed.
        local = world.inverted().apply(global);
    } catch (const std::domain_error&) {
        return false;
    }
    // The `hidden` allowance is not passed down: it covers the root of a hit area, while invisible
    // children inside it are still skipped.
    if (auto* container = object.asContainer())
        for (auto& child : container->children())
            if (hitsShape(*child, child->matrix().concat(world), global)) return true;
    return object.hitContent(local, true);
}

// Finds the topmost hit below `node`, whose matrix to stage coordinates is `world`. For a sprite
// holding just a shape, the shape answers with geometry and no target, and the sprite then returns
// itself as the target.
Hit hitNode(DisplayObject& node, const Matrix& world, Point global) {
    if (!node.visible) return {};
    Point local;
    try {
        local = world.inverted().apply(global);
    } catch (const std::domain_error&) {
        return {};
    }
    // Outside its mask an object takes no hit, nor do its children. The mask is measured by its
    // own concatenated matrix, since it need not sit under `node`.
    if (node.mask && !hitsShape(*node.mask, node.mask->concatenatedMatrix(), global)) return {};
    DisplayObject* self = node.mouseEnabled && interactive(node) ? &node : nullptr;
    if (auto* sprite = node.kind() == DisplayObject::Kind::SPRITE ? static_cast<Sprite*>(&node) : nullptr;
        sprite && sprite->hitArea) {
        // A hit area replaces the sprite's drawing and children altogether: a point over a child
        // but outside the area misses the sprite.
        const bool hit = hitsShape(*sprite->hitArea, sprite->hitArea->concatenatedMatrix(), global, true);
        return {hit, hit ? self : nullptr};
    }
    bool geometry = false;
    if (auto* container = node.asContainer()) {
        // Children that serve as a sibling's mask are left out of the search below, so they can't
        // catch the pointer.
        std::vector<const DisplayObject*> masks; // few containers have any: no allocation then
        for (auto& child : container->children())
            if (child->mask) masks.push_back(child->mask.get());
        const auto& children = container->children();
        // Later children lie on top, so the walk runs backwards to meet the topmost first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!masks.empty() && std::find(masks.begin(), masks.end(), it->get()) != masks.end()) continue;
            const Hit sub = hitNode(**it, (*it)->matrix().concat(world), global);
            if (!sub.geometry) continue;
            // With mouseChildren off, a hit on a child belongs to the container itself, or to no
            // target where the container takes no pointer either.
            if (!container->mouseChildren()) return {true, self};
            if (sub.target) return sub;
            geometry = true; // a child that takes no pointer lets it through to those below
        }
    }
    if (geometry || node.hitContent(local, true)) return {true, self};
    return {};
}

// The object first, then its parents up to the root; null gives an empty list.
std::vector<DisplayObject*> chain(DisplayObject* from) {
    std::vector<DisplayObject*> out;
    for (DisplayObject* o = from; o; o = o->parent())
        out.push_back(o);
    return out;
}

// Parents come before their children, in tree order, which is the tab order for objects without a
// tabIndex. An invisible object takes its whole subtree out, while one with tabEnabled off still
// has its children searched.
void collectFocusable(DisplayObject& node, std::vector<DisplayObject*>& out) {
    if (!node.visible) return;
    if (node.tabEnabled) out.push_back(&node);
    if (auto* container = node.asContainer())
        for (auto& child : container->children())
            collectFocusable(*child, out);
}
} // namespace

Stage::Stage(Scheduler& scheduler, int width, int height)
    : stageWidth(width)
    , stageHeight(height)
    , _scheduler(scheduler) {
    if (width < 1 || height < 1) throw std::invalid_argument("stage size must be positive");
    // The root counts as being on itself, so the checks of stage() against `this` hold for the
    // stage too.
    setStage(this);
    name = "stage";
    _frameTime = scheduler.now();
    _turnWatch = scheduler.watchTurns([this] { turnEnded(); });
}

// Children may outlive the stage through other shared pointers, so the walk clears the stage
// pointer of each object still in the tree. The turn watch stops first because its callback
// captures `this`.
Stage::~Stage() {
    _turnWatch.stop();
    std::vector<DisplayObject*> todo{this};
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        o->setStage(nullptr);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(o))
            for (auto& child : c->children())
                todo.push_back(child.get());
    }
}

void Stage::setFrameRate(double fps) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(fps > 0) || fps > MAX_FRAME_RATE) throw std::invalid_argument("frame rate must be in (0, 120]");
    _frameRate = fps;
    if (_framesOn && !_resting) startFrames(); // a rest ends on the new rate's grid
}

// Whole milliseconds, rounded: 25 frames a second give 40, 60 give 17, and the limit of 120 gives
// 8.
std::int64_t Stage::period() const {
    return std::max<std::int64_t>(std::lround(1000.0 / _frameRate), 1);
}

void Stage::startFrames() {
    _framesOn = true;
    _resting = false;
    runFrames(period());
}

// `firstMs` is the wait until the first frame and later ones follow a period apart, which lets
// frames resume in the middle of a period.
void Stage::runFrames(std::int64_t firstMs) {
    _frameTimer = _scheduler.every(period(), firstMs, [this] { frame(); });
}

void Stage::stopFrames() {
    _framesOn = _resting = false;
    _frameTimer.stop();
}

// The raw pointer serves for comparing addresses and the weak one tells whether the listener still
// lives.
void Stage::waitWhileIdle(const DisplayObject& listener, std::function<bool()> idle) {
    _waiting.push_back({&listener, listener.weak_from_this(), std::move(idle)});
}

// True when a frame would have nothing to do. Objects on no stage count too, since frame() also
// advances them and sends them its notices.
bool Stage::idle() {
    if (_renderRequested) return false;
    const auto here = [this](const DisplayObject& o) { return o.stage() == this || !o.stage(); };
    if (!detail::movingClips([&](const DisplayObject& o) { return o.movesOnNextFrame() && here(o); }).empty())
        return false;
    // Dead entries must go before the address comparison below: a new object could be made at a
    // dead one's address and would inherit its idle answer.
    std::erase_if(_waiting, [](const Waiting& w) { return w.alive.expired(); });
    const auto busy = detail::frameListeners([&](const DisplayObject& o) {
        if (!here(o) ||
            !(o.hasEventListener(DisplayEvent::ENTER_FRAME) || o.hasEventListener(DisplayEvent::EXIT_FRAME)))
            return false;
        // A listener that never registered with waitWhileIdle() counts as busy and keeps the
        // frames running.
        const auto w =
            std::find_if(_waiting.begin(), _waiting.end(), [&](const Waiting& w) { return w.object == &o; });
        return w == _waiting.end() || !w->idle();
    });
    return busy.empty();
}

void Stage::turnEnded() {
    if (!_resting) return;
    if (idle()) {
        // The picture alone changed (a caret's blink): it is shown now, as after input, and the
        // frames rest on. A frame for it would wake the process once more.
        if (changeMark() >= _restLook) {
            if (onRepaintRequest) onRepaintRequest();
            // Takes a new mark once the change is handed on, so later turns don't ask for a
            // repaint of the same change.
            _restLook = detail::startLook();
        }
        return;
    }
    // Back on the grid of the frames before: the next one comes when it would have come.
    const std::int64_t since = _scheduler.now() - _frameTime;
    // Rounds the elapsed time up to whole periods, at least one. With a period of 40, a last frame
    // at 1000 and now 1090, that is (90 + 39) / 40 = 3 slots: the next frame is due at 1120, 30 ms
    // away.
    const std::int64_t slots = std::max<std::int64_t>(1, (since + period() - 1) / period());
    // Counts the frames passed over during the rest, two in that example; the coming frame adds
    // itself.
    _frameCount += static_cast<std::uint64_t>(slots - 1);
    _resting = false;
    runFrames(_frameTime + slots * period() - _scheduler.now());
}

// The targets are fixed before the first handler runs, so an object that starts listening during
// the broadcast waits for the next one.
void Stage::dispatchBroadcast(EventType<Event> type) {
    const std::string_view wanted = type;
    auto targets = weakOf(detail::frameListeners([&](const DisplayObject& o) {
        return (o.stage() == this || !o.stage()) && o.hasEventListener(wanted);
    }));
    for (auto& weak : targets)
        if (auto o = weak.lock()) o->dispatchEvent(Event(type));
}

void Stage::frame() {
    _scheduler.enter([this] {
        ++_frameCount;
        _framePeriod = period();
        // A frame that runs a period or more late, behind a long paint, stands for the last time a
        // frame was due on its grid: standing for a period before its own time, it missed what a
        // 25-a-second scene showed meanwhile, the next frame showed that late and the one after the
        // next on time, and pictures painted in 30 ms came 30 and 50 ms apart for the whole scene.
        const std::int64_t due = _scheduler.dueTime(), now = _scheduler.now();
        // Due at 1000 but run at 1090 with a period of 40, the frame stands for 1080; run at 1030,
        // it stands for 1000. The outer max keeps the time from going back.
        _frameTime = std::max(_frameTime, now > due ? due + (now - due) / _framePeriod * _framePeriod : due);
        // Chosen before the first clip advances, so a clip created by a frame action doesn't also
        // advance in this frame.
        auto clips = weakOf(detail::movingClips([this](const DisplayObject& o) {
            return o.movesOnNextFrame() && (o.stage() == this || !o.stage());
        }));
        for (auto& weak : clips)
            if (auto o = weak.lock()) static_cast<MovieClip&>(*o).advance();
        dispatchBroadcast(DisplayEvent::ENTER_FRAME);
        dispatchBroadcast(DisplayEvent::EXIT_FRAME);
        sendRenderNotices();
        // With onFrameRepaint set, the general repaint request is not sent at the end of a frame.
        if (onFrameRepaint)
            onFrameRepaint();
        else if (onRepaintRequest)
            onRepaintRequest();
        // Checked after the handlers and the repaint, so that new work is seen and the mark taken
        // here leaves out changes already handed to the window. Frames called by hand without
        // startFrames() don't enter a rest.
        if (_framesOn && idle()) {
            _frameTimer.stop();
            _resting = true;
            _restLook = detail::startLook();
        }
    });
}

void Stage::sendRenderNotices() {
    if (!_renderRequested) return;
    // Cleared before the dispatch, so that invalidate() called inside a "render" handler stands as
    // a request for the next notice.
    _renderRequested = false;
    auto targets = weakOf(detail::frameListeners([this](const DisplayObject& o) {
        return o.stage() == this && o.hasEventListener(DisplayEvent::RENDER);
    }));
    for (auto& weak : targets)
        if (auto o = weak.lock()) o->dispatchEvent(Event(DisplayEvent::RENDER));
}

void Stage::updateAfterEvent() {
    sendRenderNotices();
    if (onRepaintRequest) onRepaintRequest();
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& object) {
    auto old = _focus.lock();
    if (old == object) return;
    // Set before either event goes out, so handlers that read focus() see the new object.
    _focus = object;
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT);
        out.relatedObject = object;
        old->dispatchEvent(out);
    }
    // A focus-out handler may have moved the focus elsewhere; that inner call sent its own events,
    // so the focus-in for `object` is dropped.
    if (object && _focus.lock() == object) {
        FocusEvent in(FocusEvent::FOCUS_IN);
        in.relatedObject = old;
        object->dispatchEvent(in);
    }
}

void Stage::setFullScreen(bool value) {
    if (value == _fullScreen) return;
    _fullScreen = value;
    if (onFullScreenRequest) onFullScreenRequest(value);
}

// Starts from the identity matrix because points come in stage coordinates. Where nothing takes
// the pointer the stage itself is the answer, so the result is not null.
std::shared_ptr<DisplayObject> Stage::hitObject(Point at) const {
    auto& self = const_cast<Stage&>(*this);
    const Hit hit = hitNode(self, Matrix{}, at);
    if (hit.target) return hit.target->shared_from_this();
    return self.shared_from_this();
}

MouseEvent Stage::mouseEvent(EventType<MouseEvent> type, const std::shared_ptr<DisplayObject>& target,
                             Modifiers mods, bool bubbles) const {
    MouseEvent e(type, bubbles);
    Point local;
    try {
        // An object that can't be mapped back, for example at scale 0, leaves the local point at
        // its initial value, and the event is still sent.
        local = target->globalToLocal(_pointer);
    } catch (const std::domain_error&) {
    }
    e.localX = local.x;
    e.localY = local.y;
    e.stageX = _pointer.x;
    e.stageY = _pointer.y;
    e.ctrlKey = mods.ctrl;
    e.shiftKey = mods.shift;
    e.altKey = mods.alt;
    e.buttonDown = _buttonDown;
    return e;
}

// Compares the object now under the pointer with the last one and sends, in this order, out,
// roll-outs, roll-overs and over. When both are the same it sends nothing.
void Stage::updateOver(Modifiers mods) {
    std::shared_ptr<DisplayObject> now = _pointerInside ? hitObject(_pointer) : nullptr;
    auto old = _over.lock();
    // An object that has left the stage counts as no old object and hears no out event.
    if (old && old->stage() != this) old.reset();
    if (now == old) return;
    _over = now;
    const auto oldChain = chain(old.get());
    const auto newChain = chain(now.get());
    auto in = [](const std::vector<DisplayObject*>& list, DisplayObject* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // Only ancestors not common to both objects hear a roll. Moving between two children of one
    // sprite rolls the first out and the second over, while the sprite hears neither. Roll-outs go
    // from the inside outwards, roll-overs from the outside inwards.
    std::vector<Weak> rollOut, rollOver;
    for (auto* o : oldChain)
        if (o != this && !in(newChain, o)) rollOut.push_back(o->weak_from_this());
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (*it != this && !in(oldChain, *it)) rollOver.push_back((*it)->weak_from_this());

    if (old) {
        MouseEvent out = mouseEvent(MouseEvent::MOUSE_OUT, old, mods);
        out.relatedObject = now;
        old->dispatchEvent(out);
    }
    for (auto& weak : rollOut)
        if (auto o = weak.lock()) {
            MouseEvent e = mouseEvent(MouseEvent::ROLL_OUT, o, mods, false);
            e.relatedObject = now;
            o->dispatchEvent(e);
        }
    // The earlier handlers may have taken the object off the stage, so this is checked again
    // before it is told the pointer is over it.
    for (auto& weak : rollOver)
        if (auto o = weak.lock(); o && o->stage() == this) {
            MouseEvent e = mouseEvent(MouseEvent::ROLL_OVER, o, mods, false);
            e.relatedObject = old;
            o->dispatchEvent(e);
        }
    if (now && now->stage() == this) {
        MouseEvent over = mouseEvent(MouseEvent::MOUSE_OVER, now, mods);
        over.relatedObject = old;
        now->dispatchEvent(over);
    }

    _cursor = Cursor::ARROW;
    // The nearest sprite that has both buttonMode and useHandCursor decides, so a plain child
    // inside a button shows the hand too.
    for (DisplayObject* o = now.get(); o; o = o->parent())
        if (auto* sprite = o->kind() == Kind::SPRITE ? static_cast<Sprite*>(o) : nullptr;
            sprite && sprite->buttonMode && sprite->useHandCursor) {
            _cursor = Cursor::HAND;
            break;
        }
}

void Stage::pointerMove(Point at, Modifiers mods) {
    _scheduler.enter([&] {
        _pointer = at;
        _pointerInside = true;
        // The dragged sprite moves first, so the hit test that follows finds it at its new place.
        followDrag();
        updateOver(mods);
        auto target = _over.lock();
        if (!target) target = shared_from_this();
        target->dispatchEvent(mouseEvent(MouseEvent::MOUSE_MOVE, target, mods));
    });
}

void Stage::pointerDown(Point at, Modifiers mods) {
    _scheduler.enter([&] {
        _pointer = at;
        _pointerInside = true;
        _buttonDown = true;
        updateOver(mods); // the roll-over comes before anything the press causes
        auto target = _over.lock();
        if (!target) target = shared_from_this();
        std::shared_ptr<DisplayObject> focusable;
        // The nearest ancestor with tabEnabled takes the focus, counting the target itself; where
        // there is none, the press clears the focus.
        for (DisplayObject* o = target.get(); o; o = o->parent())
            if (o->tabEnabled) {
                focusable = o->shared_from_this();
                break;
            }
        setFocus(focusable); // focus-out on the press, before any click
        _pressed = target;
        target->dispatchEvent(mouseEvent(MouseEvent::MOUSE_DOWN, target, mods));
    });
}

// Leaves _pointerInside as it was, so a release after pointerLeave() goes to the stage.
void Stage::pointerUp(Point at, Modifiers mods) {
    _scheduler.enter([&] {
        _pointer = at;
        _buttonDown = false;
        followDrag();
        updateOver(mods);
        auto target = _over.lock();
        if (!target) target = shared_from_this();
        auto pressed = _pressed.lock();
        // Forgotten before the handlers run, so one press yields at most one click. The click
        // needs the release on the pressed object and that object still on the stage after
        // MOUSE_UP.
        _pressed.reset();
        target->dispatchEvent(mouseEvent(MouseEvent::MOUSE_UP, target, mods));
        if (pressed && pressed == target && target->stage() == this)
            target->dispatchEvent(mouseEvent(MouseEvent::CLICK, target, mods));
    });
}

void Stage::doubleClick(Point at, Modifiers mods) {
    _scheduler.enter([&] {
        _pointer = at;
        updateOver(mods);
        auto target = _over.lock();
        if (!target) target = shared_from_this();
        target->dispatchEvent(mouseEvent(MouseEvent::DOUBLE_CLICK, target, mods));
    });
}

void Stage::wheel(Point at, int delta, Modifiers mods) {
    _scheduler.enter([&] {
        _pointer = at;
        updateOver(mods);
        auto target = _over.lock();
        if (!target) target = shared_from_this();
        MouseEvent e = mouseEvent(MouseEvent::MOUSE_WHEEL, target, mods);
        e.delta = delta;
        target->dispatchEvent(e);
    });
}

void Stage::contextClick(Point at, Modifiers mods) {
    _scheduler.enter([&] {
        _pointer = at;
        updateOver(mods);
        if (!onContextMenu) return;
        // Looked up anew because the roll handlers just run may have changed the tree. `hit` also
        // keeps the object alive during the walk up.
        const auto hit = hitObject(at);
        for (DisplayObject* object = hit.get(); object; object = object->parent())
            if (object->contextMenu) {
                onContextMenu(object->contextMenu, at);
                return;
            }
    });
}

void Stage::pointerLeave() {
    _scheduler.enter([&] {
        // The last pointer position is kept, so the out events carry it.
        _pointerInside = false;
        updateOver({});
    });
}

void Stage::keyDown(std::uint32_t keyCode, std::uint32_t charCode, std::string text, Modifiers mods) {
    _scheduler.enter([&] {
        // Keys go to the focused object, or to the stage when there is none or it has left this
        // stage.
        auto target = focus();
        if (!target || target->stage() != this) target = shared_from_this();
        KeyboardEvent e(KeyboardEvent::KEY_DOWN);
        e.keyCode = keyCode;
        e.charCode = charCode;
        e.text = std::move(text);
        e.ctrlKey = mods.ctrl;
        e.shiftKey = mods.shift;
        e.altKey = mods.alt;
        const bool proceed = target->dispatchEvent(e);
        // A handler that prevents the default action keeps Tab from moving the focus.
        if (!proceed || keyCode != Key::TAB) return;

        std::vector<DisplayObject*> all;
        collectFocusable(*this, all);
        // Objects with a tabIndex of 0 or more come first, sorted by it, and the rest follow in
        // tree order. Indexes -1, 2, -1, 1 give the order 1, 2, then the two without one.
        std::stable_partition(all.begin(), all.end(), [](auto* o) { return o->tabIndex >= 0; });
        const auto indexed = std::count_if(all.begin(), all.end(), [](auto* o) { return o->tabIndex >= 0; });
        std::stable_sort(all.begin(), all.begin() + indexed,
                         [](auto* l, auto* r) { return l->tabIndex < r->tabIndex; });
        if (all.empty()) return;
        auto current = std::find(all.begin(), all.end(), focus().get());
        // Without a current object, Tab starts from -1 and lands on the first, and Shift+Tab
        // starts from 0 and wraps to the last.
        std::ptrdiff_t at = current == all.end() ? (mods.shift ? 0 : -1) : current - all.begin();
        const auto n = static_cast<std::ptrdiff_t>(all.size());
        // The added n is needed because % keeps the sign in C++: of three objects, Shift+Tab on
        // the first gives (-1 % 3 + 3) % 3 = 2, the last.
        at = ((at + (mods.shift ? -1 : 1)) % n + n) % n;
        setFocus(all[static_cast<std::size_t>(at)]->shared_from_this());
    });
}

void Stage::keyUp(std::uint32_t keyCode, std::uint32_t charCode, Modifiers mods) {
    _scheduler.enter([&] {
        // The focus is read anew, so a Tab that moved it on the press sends this release to the
        // new object.
        auto target = focus();
        if (!target || target->stage() != this) target = shared_from_this();
        KeyboardEvent e(KeyboardEvent::KEY_UP);
        e.keyCode = keyCode;
        e.charCode = charCode;
        e.ctrlKey = mods.ctrl;
        e.shiftKey = mods.shift;
        e.altKey = mods.alt;
        target->dispatchEvent(e);
    });
}

void Stage::resized() {
    _scheduler.enter([&] { dispatchEvent(Event(DisplayEvent::RESIZE)); });
}

void Stage::activated(bool active) {
    _scheduler.enter([&] { dispatchBroadcast(active ? DisplayEvent::ACTIVATE : DisplayEvent::DEACTIVATE); });
}

void Stage::startDrag(Sprite& sprite, bool lockCenter, std::optional<Rect> bounds) {
    Drag drag;
    drag.sprite = std::static_pointer_cast<Sprite>(sprite.shared_from_this());
    drag.bounds = bounds;
    // Remembers where the sprite was grabbed, in its parent's coordinates: pointer at 565 and
    // sprite at 560 give 5, which followDrag() takes off again. With lockCenter the offset stays
    // zero and the sprite's origin jumps to the pointer.
    if (!lockCenter && sprite.parent()) {
        const Point inParent = sprite.parent()->globalToLocal(_pointer);
        drag.grab = {inParent.x - sprite.x, inParent.y - sprite.y};
    }
    _drag = drag;
    followDrag();
}

void Stage::stopDrag(const Sprite& sprite) {
    // A sprite that isn't the one being dragged can't end another's drag.
    if (_drag && _drag->sprite.lock().get() == &sprite) _drag.reset();
}

void Stage::followDrag() {
    if (!_drag) return;
    auto sprite = _drag->sprite.lock();
    // Without a parent there are no coordinates to place the sprite in, so leaving the tree ends
    // the drag.
    if (!sprite || sprite->stage() != this || !sprite->parent()) {
        _drag.reset();
        return;
    }
    const Point p = sprite->parent()->globalToLocal(_pointer);
    double nx = p.x - _drag->grab.x, ny = p.y - _drag->grab.y;
    if (const auto& b = _drag->bounds) {
        // std::clamp needs its low bound not above its high one; the max ensures this for a
        // rectangle of negative size, which then pins the sprite to its x or y.
        nx = std::clamp(nx, b->x, std::max(b->x, b->right()));
        ny = std::clamp(ny, b->y, std::max(b->y, b->bottom()));
    }
    sprite->x = nx;
    sprite->y = ny;
}

void Stage::objectLeftStage(DisplayObject& object) {
    if (_drag && _drag->sprite.lock().get() == &object) _drag.reset();
}

BoundedResolution::BoundedResolution(const DisplayObject& on) {
    if (const Stage* stage = on.stage()) {
        // Holds the counter weakly instead of the stage, so the release finds nothing to lower
        // once the stage has gone. Off the stage it stays empty and the release does nothing.
        _count = stage->_boundedResolution;
        ++*stage->_boundedResolution;
    }
}

} // namespace brellum::platform
