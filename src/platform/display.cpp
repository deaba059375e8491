/*
 * Keeps the display tree: geometry, parent links, stage membership, vector drawing and hit tests.
 * Parents hold their children by shared pointer, while a child points back with a raw pointer that
 * the container must clear. Transforms and events travel up those links, bounds and shape hits
 * travel down the children. A change stamps the object and its ancestors with the current look, so
 * a renderer can tell which branches changed since it last started one. The registry of living
 * objects, the look counter and the tree have no locks here, so they must not be changed from
 * several threads at once.
 */
#include "platform/display.h"

#include "platform/art.h"
#include "platform/display_internal.h"
#include "platform/display_stage.h"
#include "platform/loop.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <numbers>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

namespace brellum::platform {

// ---------------------------------------------------------------------------------------------
// Values

bool Rect::intersects(const Rect& r) const {
    // The comparisons are strict, so boxes that only share an edge do not intersect: x 0 to 10 and
    // x 10 to 15 fail at 10 < 10.
    return !isEmpty() && !r.isEmpty() && x < r.right() && r.x < right() && y < r.bottom() && r.y < bottom();
}

// An empty box is left out instead of merged, because its corner would otherwise stretch the
// result: an empty box at 0,0 united with a 2 by 2 box at 5,5 stays 2 by 2 at 5,5.
Rect Rect::united(const Rect& r) const {
    if (r.isEmpty()) return *this;
    if (isEmpty()) return r;
    const double l = std::min(x, r.x), t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
}

// Scales first, then rotates, then moves. With x 10, scaleX 2, scaleY 1 and 90 degrees, the point
// 1,0 becomes 2,0, then 0,2, then 10,2.
Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    // The shortcut also gives exact zeros, free of the rounding left by the sine and cosine.
    if (rotationDeg == 0) return {scaleX, 0, 0, scaleY, x, y};
    const double r = rotationDeg * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y};
}

// The result applies this matrix first and `o` second. Doubling and then moving by 10 takes x 1 to
// 12; the other order gives 22. Callers walking up the tree therefore pass the parent as `o`.
Matrix Matrix::concat(const Matrix& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    // A zero scale gives a zero determinant, so an object scaled to nothing makes the conversions
    // that need its inverse throw.
    if (det == 0 || !std::isfinite(det)) throw std::domain_error("matrix cannot be inverted");
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Point Matrix::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

// Gives the upright box around the four moved corners, so rotation can enlarge it: a 10 by 10 box
// turned by 45 degrees measures about 14.14 each way.
Rect Matrix::apply(const Rect& r) const {
    if (r.isEmpty()) return {};
    const Point corners[] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                             apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
    double l = corners[0].x, t = corners[0].y, rr = l, bb = t;
    for (const auto& p : corners) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        bb = std::max(bb, p.y);
    }
    return {l, t, rr - l, bb - t};
}

// This transform runs first, so its offsets are scaled by the second one's multipliers. An offset
// of 20 followed by multiplier 0.5 and offset 10 ends as 20 * 0.5 + 10 = 20.
ColorTransform ColorTransform::concat(const ColorTransform& o) const {
    return {redMultiplier * o.redMultiplier,
            greenMultiplier * o.greenMultiplier,
            blueMultiplier * o.blueMultiplier,
            alphaMultiplier * o.alphaMultiplier,
            redOffset * o.redMultiplier + o.redOffset,
            greenOffset * o.greenMultiplier + o.greenOffset,
            blueOffset * o.blueMultiplier + o.blueOffset,
            alphaOffset * o.alphaMultiplier + o.alphaOffset};
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
    auto channel = [](std::uint32_t v, double mul, double add) {
        // Rounding and clamping keep each channel within its own eight bits: 200 times 1.5 is 300
        // and is stored as 255, where an unclamped value would spill into the next channel.
        const double out = std::round(v * mul + add);
        return static_cast<std::uint32_t>(std::clamp(out, 0.0, 255.0));
    };
    const std::uint32_t a = channel(argb >> 24, alphaMultiplier, alphaOffset);
    const std::uint32_t r = channel((argb >> 16) & 0xFF, redMultiplier, redOffset);
    const std::uint32_t g = channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
    const std::uint32_t b = channel(argb & 0xFF, blueMultiplier, blueOffset);
    return a << 24 | r << 16 | g << 8 | b;
}

// ---------------------------------------------------------------------------------------------
// Living objects and late release

namespace {
// Serials rise with construction and are not reused, which gives the objects a stable order that
// the hash containers lack. The two subsets may hold only objects that also have a serial.
struct Living {
    std::unordered_map<DisplayObject*, std::uint64_t> serials;
    std::uint64_t next = 0;
    // Subsets of the living objects, so that a frame walks a few objects instead of all of them.
    std::unordered_set<DisplayObject*> movingClips, frameListeners;
};
Living& living() {
    static Living all;
    return all;
}
} // namespace

namespace detail {
namespace {
std::vector<DisplayObject*> bySerial(std::vector<std::pair<std::uint64_t, DisplayObject*>> found) {
    // Sorting by serial makes the walk follow construction order instead of hash order, so
    // handlers run in the same sequence from run to run.
    std::sort(found.begin(), found.end());
    std::vector<DisplayObject*> out;
    out.reserve(found.size());
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

std::vector<DisplayObject*> among(const std::unordered_set<DisplayObject*>& set,
                                  const std::function<bool(const DisplayObject&)>& keep) {
    const auto& serials = living().serials;
    std::vector<std::pair<std::uint64_t, DisplayObject*>> found;
    // Looking up the serial throws for an object that is not registered; the destructor keeps this
    // from happening by leaving all three collections together.
    for (auto* object : set)
        if (keep(*object)) found.emplace_back(serials.at(object), object);
    return bySerial(std::move(found));
}
} // namespace

// The result is a snapshot of raw pointers and keeps nothing alive. A caller that runs handlers
// while walking it must allow for objects destroyed on the way.
std::vector<DisplayObject*> livingObjects(const std::function<bool(const DisplayObject&)>& keep) {
    std::vector<std::pair<std::uint64_t, DisplayObject*>> found;
    for (auto& [object, serial] : living().serials)
        if (keep(*object)) found.emplace_back(serial, object);
    return bySerial(std::move(found));
}

std::vector<DisplayObject*> movingClips(const std::function<bool(const DisplayObject&)>& keep) {
    return among(living().movingClips, keep);
}

std::vector<DisplayObject*> frameListeners(const std::function<bool(const DisplayObject&)>& keep) {
    return among(living().frameListeners, keep);
}

void noteMoving(DisplayObject* clip, bool moving) {
    if (moving)
        living().movingClips.insert(clip);
    else
        living().movingClips.erase(clip);
}

void releaseLater(std::shared_ptr<DisplayObject> object) {
    // With no current scheduler the reference is simply dropped on return, and the object dies
    // here if it was the last one.
    if (auto* scheduler = Scheduler::current()) scheduler->release(std::move(object));
}
} // namespace detail

// ---------------------------------------------------------------------------------------------
// DisplayObject

namespace {
// Marks are looks: a renderer that looks at a tree starts a new one, and a change marks with the
// look in progress. A mark equal to it already reaches the root, so the walk up stops there.
std::uint64_t currentLook = 1;
} // namespace

DisplayObject::DisplayObject()
    // New, as if changed: it may take the place of one gone, the renderer's records of which it
    // must not inherit.
    : _changeMark(currentLook) {
    auto& all = living();
    all.serials.emplace(this, all.next++);
}

DisplayObject::~DisplayObject() {
    // A pointer left in any of these would be handed out by the next walk as a living object.
    auto& all = living();
    all.serials.erase(this);
    all.movingClips.erase(this);
    all.frameListeners.erase(this);
}

// Objects enter the set with their first frame-wide listener and leave it only when destroyed, so
// membership means "may listen"; whoever walks the set has to filter for the event in question.
void DisplayObject::listenerAdded(std::string_view type) {
    if (type == DisplayEvent::ENTER_FRAME || type == DisplayEvent::EXIT_FRAME ||
        type == DisplayEvent::RENDER || type == DisplayEvent::ACTIVATE || type == DisplayEvent::DEACTIVATE)
        living().frameListeners.insert(this);
}

DisplayObject& DisplayObject::root() {
    DisplayObject* top = this;
    while (top->_parent)
        top = top->_parent;
    return *top;
}

EventDispatcher* DisplayObject::eventParent() const {
    return _parent;
}

std::string DisplayObject::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    // The demangler allocates with malloc, hence free; after a failure the pointer is null, which
    // free accepts.
    std::free(plain);
    return out;
}

// Splits the matrix into position, scales and rotation; skew has no field and is lost. The angle
// is taken from the x axis, so a mirror ends up in scaleY: a = -1, d = 1 reads as scaleX 1, scaleY
// -1 and 180 degrees, which composes back to the same matrix.
void DisplayObject::setMatrix(const Matrix& m) {
    x = m.tx;
    y = m.ty;
    scaleX = std::hypot(m.a, m.b);
    scaleY = std::hypot(m.c, m.d);
    if (m.a * m.d - m.b * m.c < 0) scaleY = -scaleY;
    rotation = scaleX == 0 ? 0 : std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
}

// Starts in the object's own space and adds one parent at a time, the root's own matrix included.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = _parent; p; p = p->_parent)
        m = m.concat(p->matrix());
    return m;
}

Point DisplayObject::localToGlobal(Point local) const {
    return concatenatedMatrix().apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return concatenatedMatrix().inverted().apply(global);
}

Point DisplayObject::mouse() const {
    // Off stage there is no pointer to convert, and the answer is the origin.
    if (!_stage) return {};
    return globalToLocal(_stage->mouse());
}

namespace {
/// Bounds in the object's own space, its content and visible children, masks of siblings left out.
Rect localBounds(const DisplayObject& object) {
    Rect out = object.contentBounds();
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (auto& child : container->children()) {
            // Hidden children add nothing, but the flag of the object asked about is not looked
            // at, so a hidden object still has a size of its own.
            if (!child->visible) continue;
            out = out.united(child->matrix().apply(localBounds(*child)));
        }
    }
    return out;
}
} // namespace

// Goes up to the common outer space and back down into the target's, so both objects should be in
// one tree. A target scaled to zero makes the inverse throw.
Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    const Rect own = localBounds(*this);
    if (!targetSpace || targetSpace == this) return own;
    const Matrix toTarget = concatenatedMatrix().concat(targetSpace->concatenatedMatrix().inverted());
    return toTarget.apply(own);
}

// Measured in the parent's space, so the object's own scale and rotation count.
double DisplayObject::width() const {
    return matrix().apply(localBounds(*this)).width;
}

double DisplayObject::height() const {
    return matrix().apply(localBounds(*this)).height;
}

void DisplayObject::setWidth(double value) {
    const double current = width();
    if (current == 0) return; // nothing drawn: no scale gives it a width
    // Works by ratio, which keeps the sign of a mirrored scale: a width of 50 at scaleX -1.5 set
    // to 100 gives scaleX -3.
    scaleX *= value / current;
}

void DisplayObject::setHeight(double value) {
    const double current = height();
    if (current == 0) return;
    scaleY *= value / current;
}

namespace {
// Tests the object's own content, then its children, mapping the global point into each one's
// space afresh. A hidden object rules out its whole subtree, though hidden ancestors above the
// starting object are not consulted.
bool hitsShape(const DisplayObject& object, Point global) {
    if (!object.visible) return false;
    Point local;
    try {
        local = object.concatenatedMatrix().inverted().apply(global);
    } catch (const std::domain_error&) {
        return false; // scaled to nothing
    }
    if (object.hitContent(local, true)) return true;
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (auto& child : container->children())
            if (hitsShape(*child, global)) return true;
    return false;
}
} // namespace

// The plain test uses the whole bounding box in the root's space, gaps between children included;
// the shape test asks each visible object's content.
bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(&const_cast<DisplayObject*>(this)->root()).contains({stageX, stageY});
    return hitsShape(*this, {stageX, stageY});
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    auto& top = const_cast<DisplayObject*>(this)->root();
    return getBounds(&top).intersects(other.getBounds(&top));
}

void DisplayObject::invalidate() {
    // The version counts changes to this object's own content, while the mark also climbs to the
    // ancestors; a change such as reordering children needs only the mark.
    ++_contentVersion;
    markChanged();
}

void DisplayObject::markChanged() {
    // In look 6, the first change to a leaf marks the leaf and its ancestors with 6, and a second
    // one stops at the leaf. This relies on a current mark having current marks above it, so
    // whoever changes a parent link must mark the container.
    for (DisplayObject* o = this; o && o->_changeMark != currentLook; o = o->_parent)
        o->_changeMark = currentLook;
}

std::uint64_t detail::startLook() {
    return ++currentLook;
}

void DisplayObject::paintContent(QPainter&) const {}

bool DisplayObject::hitContent(Point local, bool) const {
    return contentBounds().contains(local);
}

void DisplayObject::setStage(Stage* stage) {
    _stage = stage;
}

// ---------------------------------------------------------------------------------------------
// Containers

namespace {
// Lists parents before their children and holds a reference to each, so handlers can drop objects
// from the tree without destroying one that is still to be visited.
void collect(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(object);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object.get()))
        for (auto& child : container->children())
            collect(child, out);
}
} // namespace

// Stage changes reach a whole subtree; the notices go out after every object knows its new stage,
// and skip objects that a handler has meanwhile taken elsewhere.
struct StageNotices {
    static void enter(const std::shared_ptr<DisplayObject>& top, Stage* stage) {
        if (!stage) return;
        std::vector<std::shared_ptr<DisplayObject>> all;
        collect(top, all);
        for (auto& o : all) {
            o->setStage(stage);
            o->stageChanged();
        }
        for (auto& o : all)
            if (o->stage() == stage) o->dispatchEvent(Event(DisplayEvent::ADDED_TO_STAGE));
    }
    static void leave(const std::shared_ptr<DisplayObject>& top, Stage* stage) {
        if (!stage) return;
        std::vector<std::shared_ptr<DisplayObject>> all;
        collect(top, all);
        // The notices go out while the stage is still set, so handlers can use it; only afterwards
        // does the subtree lose it.
        for (auto& o : all)
            if (o->stage() == stage) o->dispatchEvent(Event(DisplayEvent::REMOVED_FROM_STAGE));
        for (auto& o : all) {
            stage->objectLeftStage(*o);
            o->setStage(nullptr);
            o->stageChanged();
        }
    }
};

// Children may outlive the container through references held elsewhere, and their raw parent
// pointer would then dangle.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : _children)
        child->_parent = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (child && child->_parent == this) {
        // Adding a child again moves it to the end of the list without any added or removed
        // events.
        setChildIndex(*child, numChildren() - 1);
        return child;
    }
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    // These checks come before any change, so a refused child leaves both trees as they were. A
    // container placed inside its own descendant would make the walks up the parent links endless.
    if (!child) throw std::invalid_argument("addChildAt: null child");
    if (dynamic_cast<Stage*>(child.get()))
        throw std::invalid_argument("addChildAt: the stage cannot be a child");
    if (child.get() == this) throw std::invalid_argument("addChildAt: a container cannot hold itself");
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(*this))
        throw std::invalid_argument("addChildAt: the child holds this container");
    if (child->_parent == this) {
        // The child already fills one of the slots, so the end position is one lower: among three
        // children, index 3 means 2.
        setChildIndex(*child, std::min(index, numChildren() - 1));
        return child;
    }
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
    if (child->_parent) {
        child->_parent->removeChild(*child);
        index = std::min(index, numChildren()); // the old parent may have been this one's child
    }
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    // Marks the container, not the child: a new child may already bear the current mark, and a
    // walk starting there would stop at once and never reach its new ancestors.
    markChanged();
    child->dispatchEvent(Event(DisplayEvent::ADDED, true));
    // The handlers just run may have moved the child or already brought it onto this stage, so
    // both are checked again.
    if (child->_parent == this && stage() && child->stage() != stage()) StageNotices::enter(child, stage());
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject& child) {
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    std::shared_ptr<DisplayObject> child = getChildAt(index);
    // The scheduler receives its own reference before any handler runs.
    if (Stage* on = child->stage())
        on->scheduler().release(child);
    else
        detail::releaseLater(child);
    // The child is still linked during the notice, so the event's parent chain still leads through
    // this container.
    child->dispatchEvent(Event(DisplayEvent::REMOVED, true));
    if (child->stage()) StageNotices::leave(child, child->stage());
    // Handlers may have moved or removed it already.
    if (child->_parent == this) {
        // Erased by identity, because handlers may have shifted the index passed in.
        std::erase(_children, child);
        child->_parent = nullptr;
        markChanged();
    }
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!_children.empty())
        removeChildAt(0);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("getChildAt: index out of range");
    return _children[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& child : _children)
        if (child->name == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == &child) return static_cast<int>(i);
    throw std::invalid_argument("the object is not a child of this container");
}

// The index is the place after the child has been taken out: moving A to 2 in A, B, C gives B, C,
// A.
void DisplayObjectContainer::setChildIndex(const DisplayObject& child, int index) {
    const int from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: index out of range");
    auto held = _children[static_cast<std::size_t>(from)];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, std::move(held));
    if (from != index) markChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObject& a, const DisplayObject& b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    std::swap(_children[static_cast<std::size_t>(ia)], _children[static_cast<std::size_t>(ib)]);
    if (ia != ib) markChanged();
}

// An object counts as containing itself.
bool DisplayObjectContainer::contains(const DisplayObject& object) const {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Graphics

Graphics::Graphics(const Graphics& other)
    : _style(other._style)
    , _items(other._items)
    , _open(other._open)
    , _version(other._version) {}

Graphics& Graphics::operator=(const Graphics& other) {
    if (this == &other) return *this;
    _style = other._style;
    _items = other._items;
    _open = other._open;
    // The owner stays as it is, and the version moves on instead of being copied: a copied number
    // could equal the one the cached bounds were taken at and leave them stale.
    changed();
    return *this;
}

void Graphics::changed() {
    ++_version;
    if (_owner) _owner->markChanged();
}

void Graphics::clear() {
    _items.clear();
    _style = {};
    _open = false;
    changed();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    if (std::isnan(thickness)) return noLine();
    // Ends the current path, so the next line starts a new item at the pen with the new style;
    // items already recorded keep theirs.
    _open = false;
    _style.lineWidth = std::max(0.0, thickness);
    _style.lineColor = color & 0xFFFFFF;
    _style.lineAlpha = std::clamp(alpha, 0.0, 1.0);
}

void Graphics::noLine() {
    _open = false;
    // Negative means no line, because zero is a valid thickness that is measured as one unit.
    _style.lineWidth = -1;
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    endFill();
    _style.fill = color & 0xFFFFFF;
    _style.fillAlpha = std::clamp(alpha, 0.0, 1.0);
}

void Graphics::endFill() {
    // An open path has an item behind it, so back() is valid. Only filled paths are closed here; a
    // bare line keeps its two ends.
    if (_open && _style.fill) _items.back().closed = true;
    _open = false;
    _style.fill.reset();
    changed();
}

// The style is copied into the item. Callers add the first point at once, so that no path stays
// empty.
void Graphics::beginPath() {
    Item item;
    item.style = _style;
    _items.push_back(std::move(item));
    _open = true;
}

void Graphics::moveTo(double x, double y) {
    if (_open && _style.fill) _items.back().closed = true;
    beginPath();
    _items.back().points.push_back({x, y});
    changed();
}

void Graphics::lineTo(double x, double y) {
    if (!_open) {
        // The pen is the last point of the last item. Boxes record no points, so after one of
        // them, or with nothing drawn, the line starts at 0,0.
        const Point pen =
            !_items.empty() && !_items.back().points.empty() ? _items.back().points.back() : Point{};
        beginPath();
        _items.back().points.push_back(pen);
    }
    _items.back().points.push_back({x, y});
    changed();
}

void Graphics::curveTo(double controlX, double controlY, double x, double y) {
    lineTo(controlX, controlY); // opens the path at the pen when needed
    auto& points = _items.back().points;
    // Drops the control point that lineTo added, leaving the pen's position as the start. It is
    // copied below because adding points can move the vector's storage.
    points.pop_back();
    const Point from = points.back();
    // Sixteen steps are smooth at the sizes the field and the gauges draw.
    constexpr int STEPS = 16;
    for (int i = 1; i <= STEPS; ++i) {
        // From 0,0 with control 8,16 to 16,0, step 8 has t = 0.5 and lands on 8,8. The last step
        // has t = 1 and ends exactly on the target.
        const double t = double(i) / STEPS, u = 1 - t;
        points.push_back({u * u * from.x + 2 * u * t * controlX + t * t * x,
                          u * u * from.y + 2 * u * t * controlY + t * t * y});
    }
    changed();
}

void Graphics::drawRect(double x, double y, double width, double height) {
    Item item;
    item.kind = Item::Kind::RECT;
    item.style = _style;
    item.box = {x, y, width, height};
    _items.push_back(std::move(item));
    _open = false;
    changed();
}

// Records a plain rectangle first and then changes its kind; both kinds share the box, so the
// bounds do not depend on it.
void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipse) {
    drawRect(x, y, width, height);
    _items.back().kind = Item::Kind::ROUND_RECT;
    _items.back().corner = ellipse;
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    drawRect(x, y, width, height);
    _items.back().kind = Item::Kind::ELLIPSE;
}

void Graphics::drawPolygon(const std::vector<Point>& points) {
    if (points.empty()) return;
    Item item;
    item.style = _style;
    item.points = points;
    item.closed = true;
    _items.push_back(std::move(item));
    _open = false;
    changed();
}

namespace {
Rect itemBox(const Graphics::Item& item) {
    if (item.kind != Graphics::Item::Kind::PATH) return item.box;
    if (item.points.empty()) return {};
    double l = item.points[0].x, t = item.points[0].y, r = l, b = t;
    for (auto& p : item.points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The share of the way along the segment nearest to the point, clamped to its ends. For 5,4
    // against 0,0 to 2,0 it is 10 / 4 = 2.5, cut to 1, and the distance is 5. A segment of zero
    // length is treated as a point.
    double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool insidePolygon(Point p, const std::vector<Point>& poly) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // Counts the edges crossed to the right of the point; an odd number means inside.
        // Comparing the two ends differently skips horizontal edges, which also keeps the divisor
        // from being zero, and counts a shared corner once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool insideItem(Point p, const Graphics::Item& item) {
    const Rect& r = item.box;
    switch (item.kind) {
    case Graphics::Item::Kind::RECT:
    case Graphics::Item::Kind::ROUND_RECT:
        // Rounded corners are not cut out: the whole box counts as inside.
        return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom();
    case Graphics::Item::Kind::ELLIPSE: {
        if (r.isEmpty()) return false;
        // Scales the ellipse to a unit circle about its centre. In a 20 by 10 box at 0,0, the
        // point 15,5 gives 0.5 and 0, which is inside.
        const double nx = (p.x - (r.x + r.width / 2)) / (r.width / 2);
        const double ny = (p.y - (r.y + r.height / 2)) / (r.height / 2);
        return nx * nx + ny * ny <= 1;
    }
    case Graphics::Item::Kind::PATH:
        return item.points.size() >= 3 && insidePolygon(p, item.points);
    }
    return false;
}

bool onOutline(Point p, const Graphics::Item& item, double reach) {
    if (item.kind == Graphics::Item::Kind::PATH) {
        const auto& pts = item.points;
        for (std::size_t i = 1; i < pts.size(); ++i)
            if (segmentDistance(p, pts[i - 1], pts[i]) <= reach) return true;
        // The edge from the last point back to the first exists only for a closed path.
        return item.closed && pts.size() > 2 && segmentDistance(p, pts.back(), pts.front()) <= reach;
    }
    Graphics::Item grown = item;
    grown.box = {item.box.x - reach, item.box.y - reach, item.box.width + 2 * reach,
                 item.box.height + 2 * reach};
    return insideItem(p, grown);
}
} // namespace

Rect Graphics::bounds() const {
    // The cached box holds as long as the version stands still, so every edit that can alter the
    // bounds has to go through changed().
    if (_boundsVersion == _version) return _bounds;
    Rect out;
    for (auto& item : _items)
        out = out.united(bounds(item));
    _boundsVersion = _version;
    return _bounds = out;
}

Rect Graphics::bounds(const Item& item) {
    const Rect box = itemBox(item);
    if (item.style.lineWidth < 0) return box;
    // Half of the stroke lies outside the shape, and thin lines count as one unit wide: a box 10
    // wide becomes 14 with a line of 4, and 11 with a line of 0.
    const double half = std::max(item.style.lineWidth, 1.0) / 2;
    return {box.x - half, box.y - half, box.width + 2 * half, box.height + 2 * half};
}

bool Graphics::hit(Point p) const {
    for (auto& item : _items) {
        // A path takes hits in its area only once it is closed, while boxes and ellipses need no
        // closing; without a fill only the line test below remains.
        if (item.style.fill && (item.closed || item.kind != Item::Kind::PATH) && insideItem(p, item))
            return true;
        if (item.style.lineWidth >= 0 && onOutline(p, item, std::max(item.style.lineWidth, 1.0) / 2))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Sprite

Rect Sprite::contentBounds() const {
    return graphics.bounds();
}

bool Sprite::hitContent(Point local, bool shapeFlag) const {
    return shapeFlag ? graphics.hit(local) : graphics.bounds().contains(local);
}

void Sprite::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    if (!stage()) return; // the classic runtime ignores a drag off stage
    stage()->startDrag(*this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (stage()) stage()->stopDrag(*this);
}

Rect Shape::contentBounds() const {
    Rect out = graphics.bounds();
    // The vector image adds its whole view box, including parts where it draws nothing.
    if (_svg) out = out.united(_svg->viewBox);
    return out;
}

// A bitmap takes the pointer over its whole box, transparent pixels too.
bool Bitmap::hitContent(Point local, bool) const {
    return contentBounds().contains(local);
}

bool Shape::hitContent(Point local, bool shapeFlag) const {
    if (!shapeFlag) return contentBounds().contains(local);
    // Either source is enough, so a point missed by the drawing can still hit the image.
    return graphics.hit(local) || (_svg && _svg->hit(local));
}

} // namespace brellum::platform
