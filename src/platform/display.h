#pragma once
// The retained display tree every screen is built on.
//
// Objects are made with std::make_shared (or ArtLibrary::create) and held by their container; the
// parent is a back reference that the container clears when it lets a child go. Transform and look
// are public members that mark their object and its ancestors when a new value is written, so
// writing a member is enough to get it repainted, and a frame whose tree nobody marked paints
// nothing without looking at it. Code-drawn content and derived classes that paint for themselves
// call invalidate() when their drawing changes.
//
// Event types are the short names game code listens to ("click", "enterFrame", "addedToStage" ...).
// Mouse, keyboard and focus events bubble; added/removed bubble; the stage notices do not.

#include "platform/events.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QPainter;

namespace brellum::platform {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool intersects(const Rect& r) const;
    /// The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& r) const;
};

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Matrix&) const = default;
    /// Scale, then rotate clockwise by `rotationDeg`, then translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);
    /// This transform followed by `outer`.
    Matrix concat(const Matrix& outer) const;
    /// Throws std::domain_error for a singular matrix.
    Matrix inverted() const;
    Point apply(Point p) const;
    /// Bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
};

/// Per channel: value * multiplier + offset (offsets in channel units -255..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
    bool operator==(const ColorTransform&) const = default;
    bool isIdentity() const { return *this == ColorTransform{}; }
    /// This transform applied first, then `outer`.
    ColorTransform concat(const ColorTransform& outer) const;
    /// Transforms one 0xAARRGGBB colour (not premultiplied).
    std::uint32_t apply(std::uint32_t argb) const;
};

struct GlowFilter {
    std::uint32_t color = 0xFF0000;
    double alpha = 1, blurX = 6, blurY = 6, strength = 2;
    bool inner = false, knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

/// Rows of red, green, blue and alpha: four factors, then an offset in channel units 0..255.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    bool operator==(const ColorMatrixFilter&) const = default;
};

using Filter = std::variant<GlowFilter, ColorMatrixFilter>;

enum class BlendMode { NORMAL, ADD, MULTIPLY, SCREEN };

class Stage;
class DisplayObject;
class DisplayObjectContainer;
struct SvgData;
struct StageNotices;
class BitmapData;

// ---------------------------------------------------------------------------------------------
// Events

struct DisplayEvent {
    static constexpr platform::EventType<platform::Event> ADDED{"added"};
    static constexpr platform::EventType<platform::Event> REMOVED{"removed"};
    static constexpr platform::EventType<platform::Event> ADDED_TO_STAGE{"addedToStage"};
    static constexpr platform::EventType<platform::Event> REMOVED_FROM_STAGE{"removedFromStage"};
    static constexpr platform::EventType<platform::Event> ENTER_FRAME{"enterFrame"};
    static constexpr platform::EventType<platform::Event> EXIT_FRAME{"exitFrame"};
    /// Sent once before the next paint after Stage::invalidate().
    static constexpr platform::EventType<platform::Event> RENDER{"render"};
    /// The stage's window changed size or full-screen state.
    static constexpr platform::EventType<platform::Event> RESIZE{"resize"};
    /// Sent to every listening object when the application gains or loses the system focus.
    static constexpr platform::EventType<platform::Event> ACTIVATE{"activate"};
    static constexpr platform::EventType<platform::Event> DEACTIVATE{"deactivate"};
};

struct MouseEvent : Event {
    static constexpr platform::EventType<platform::MouseEvent> CLICK{"click"};
    static constexpr platform::EventType<platform::MouseEvent> DOUBLE_CLICK{"doubleClick"};
    static constexpr platform::EventType<platform::MouseEvent> MOUSE_DOWN{"mouseDown"};
    static constexpr platform::EventType<platform::MouseEvent> MOUSE_UP{"mouseUp"};
    static constexpr platform::EventType<platform::MouseEvent> MOUSE_MOVE{"mouseMove"};
    static constexpr platform::EventType<platform::MouseEvent> MOUSE_OVER{"mouseOver"};
    static constexpr platform::EventType<platform::MouseEvent> MOUSE_OUT{"mouseOut"};
    static constexpr platform::EventType<platform::MouseEvent> ROLL_OVER{"rollOver"};
    static constexpr platform::EventType<platform::MouseEvent> ROLL_OUT{"rollOut"};
    static constexpr platform::EventType<platform::MouseEvent> MOUSE_WHEEL{"mouseWheel"};

    explicit MouseEvent(platform::EventType<MouseEvent> type, bool bubbles = true)
        : Event(type, bubbles) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }

    double localX = 0, localY = 0, stageX = 0, stageY = 0;
    bool ctrlKey = false, shiftKey = false, altKey = false, buttonDown = false;
    /// Wheel steps, positive away from the user.
    int delta = 0;
    /// For over/out and roll events: the object the pointer came from or goes to.
    std::shared_ptr<DisplayObject> relatedObject;
};

struct KeyboardEvent : Event {
    static constexpr platform::EventType<platform::KeyboardEvent> KEY_DOWN{"keyDown"};
    static constexpr platform::EventType<platform::KeyboardEvent> KEY_UP{"keyUp"};

    explicit KeyboardEvent(platform::EventType<KeyboardEvent> type)
        : Event(type, true, true) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<KeyboardEvent>(*this); }

    /// Key codes of the classic runtime: letters are upper-case ASCII, see Key below.
    std::uint32_t keyCode = 0;
    /// The character typed (a Unicode code point), 0 when none.
    std::uint32_t charCode = 0;
    /// The text typed, UTF-8 (may hold more than one code point, from an input method).
    std::string text;
    bool ctrlKey = false, shiftKey = false, altKey = false;
};

struct Key {
    static constexpr std::uint32_t BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18,
                                   ESCAPE = 27, SPACE = 32, PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36,
                                   LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE_KEY = 46,
                                   F1 = 112, F11 = 122, F12 = 123;
};

struct FocusEvent : Event {
    static constexpr platform::EventType<platform::FocusEvent> FOCUS_IN{"focusIn"};
    static constexpr platform::EventType<platform::FocusEvent> FOCUS_OUT{"focusOut"};

    explicit FocusEvent(platform::EventType<FocusEvent> type)
        : Event(type, true) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<FocusEvent>(*this); }

    /// The object losing (for focusIn) or gaining (for focusOut) the focus, or null.
    std::shared_ptr<DisplayObject> relatedObject;
};

/// Raised by a clip's `event:<name>` frame action; does not bubble.
struct FrameEvent : Event {
    static constexpr platform::EventType<platform::FrameEvent> FRAME_EVENT{"frameEvent"};

    explicit FrameEvent(std::string name)
        : Event(FRAME_EVENT)
        , name(std::move(name)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<FrameEvent>(*this); }

    std::string name;
    int frame = 0;
};

// ---------------------------------------------------------------------------------------------
// The tree

/// A member that changes what its object draws: writing a different value marks the object and
/// its ancestors. Reads convert; parts of a class value are read through `->` and changed through
/// edit(), which marks at once.
template <class T> class Marked {
public:
    explicit Marked(DisplayObject* owner, T value = T{})
        : _owner(owner)
        , _value(std::move(value)) {}
    Marked(const Marked&) = delete;
    Marked& operator=(const Marked& other) { return *this = other._value; }
    Marked& operator=(T value);

    operator const T&() const { return _value; }
    const T& operator*() const { return _value; }
    const T* operator->() const { return &_value; }
    T& edit();
    auto begin() const requires requires(const T& v) { v.begin(); }
    { return _value.begin(); }
    auto end() const requires requires(const T& v) { v.end(); }
    { return _value.end(); }

    Marked& operator+=(T by) { return *this = _value + by; }
    Marked& operator-=(T by) { return *this = _value - by; }
    Marked& operator*=(T by) { return *this = _value * by; }
    Marked& operator/=(T by) { return *this = _value / by; }

private:
    DisplayObject* _owner;
    T _value;
};

/// A marked pointer reads as the pointer: `->` and `*` reach the object pointed at.
template <class U> class Marked<std::shared_ptr<U>> {
public:
    explicit Marked(DisplayObject* owner, std::shared_ptr<U> value = nullptr)
        : _owner(owner)
        , _value(std::move(value)) {}
    Marked(const Marked&) = delete;
    Marked& operator=(const Marked& other) { return *this = other._value; }
    Marked& operator=(std::shared_ptr<U> value);

    operator const std::shared_ptr<U>&() const { return _value; }
    explicit operator bool() const { return _value != nullptr; }
    U* get() const { return _value.get(); }
    U* operator->() const { return _value.get(); }
    U& operator*() const { return *_value; }

private:
    DisplayObject* _owner;
    std::shared_ptr<U> _value;
};

/// One entry of a right-click menu: chosen, it runs `onSelect`; a disabled one shows but cannot be
/// chosen.
struct ContextMenuItem {
    std::string caption;
    bool separatorBefore = false;
    bool enabled = true;
    std::function<void()> onSelect;
};

/// The right-click menu of a display object, in place of any the system would offer. The items are
/// shared so that their owner may switch them while the menu is set.
struct ContextMenu {
    std::vector<std::shared_ptr<ContextMenuItem>> customItems;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::string name;
    Marked<double> x{this, 0}, y{this, 0};
    Marked<double> scaleX{this, 1}, scaleY{this, 1};
    /// Degrees, clockwise.
    Marked<double> rotation{this, 0};
    Marked<double> alpha{this, 1};
    Marked<bool> visible{this, true};
    Marked<ColorTransform> colorTransform{this};
    Marked<std::vector<Filter>> filters{this};
    Marked<BlendMode> blendMode{this, BlendMode::NORMAL};
    /// Only what the mask draws (any alpha above 0) of this object is shown. A mask that is a
    /// sibling of the object it masks is not drawn itself, and takes no pointer.
    Marked<std::shared_ptr<DisplayObject>> mask{this};
    bool mouseEnabled = true;
    /// Offered by a right click on this object or inside it, when nothing nearer the point has one.
    std::shared_ptr<ContextMenu> contextMenu;
    /// Keyboard focus by pointer press and by Tab.
    bool tabEnabled = false;
    /// Tab order among focusable objects; -1 keeps tree order, after those with an index.
    int tabIndex = -1;
    /// Paints this object and its children as one image, kept while nothing inside changes.
    Marked<bool> cacheAsBitmap{this, false};
    /// Nine-slice scaling, in this object's own space: when the object is scaled, what lies outside
    /// the grid's middle column keeps its width and what lies outside its middle row its height, so
    /// a resized frame keeps its corners and rims.
    Marked<std::optional<Rect>> scale9Grid{this};

    DisplayObjectContainer* parent() const { return _parent; }
    /// The stage this object is on, or null.
    Stage* stage() const { return _stage; }
    /// True for a timeline that the next frame moves on; only `MovieClip` says so. The stage asks
    /// every living object each frame, which a virtual call answers far faster than a cast.
    virtual bool movesOnNextFrame() const { return false; }
    /// The outermost ancestor (the stage for an object on it).
    DisplayObject& root();

    /// What the walks over the whole tree (painting, hit tests) need to know of an object's class,
    /// answered without a cast: across libraries a cast compares type names.
    enum class Kind : std::uint8_t { OTHER, CONTAINER, SPRITE, SHAPE, BITMAP };
    Kind kind() const { return _kind; }
    /// This object as a container (sprites and clips are), or null.
    const DisplayObjectContainer* asContainer() const;
    DisplayObjectContainer* asContainer();

    /// The transform into the parent's space.
    Matrix matrix() const { return Matrix::compose(x, y, scaleX, scaleY, rotation); }
    /// Sets x, y, scale and rotation from a matrix without skew.
    void setMatrix(const Matrix& m);
    /// From this object's space to the stage's (or the root's, off stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    /// The pointer in this object's coordinates.
    Point mouse() const;

    /// Bounds of the content and the visible children, in `targetSpace` (own space when null).
    Rect getBounds(const DisplayObject* targetSpace = nullptr) const;
    /// Bounds in the parent's space.
    double width() const;
    double height() const;
    /// Rescales so that the width in the parent's space becomes `value` (keeps the sign of the scale).
    void setWidth(double value);
    void setHeight(double value);

    /// Whether the stage point hits the bounds (shapeFlag false) or drawn content (true); alpha-0
    /// fills count as drawn.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    /// Content changed: repaint it and drop cached images of it.
    void invalidate();
    std::uint64_t contentVersion() const { return _contentVersion; }
    /// Something this object or one inside it draws changed: marks it and its ancestors.
    void markChanged();
    /// The mark of the last change in this subtree: a renderer that looked at the tree after it
    /// needs not look again.
    std::uint64_t changeMark() const { return _changeMark; }

    /// The class name that error texts and logs show.
    virtual std::string className() const;

    EventDispatcher* eventParent() const override;

    // --- for derived classes that draw (shapes, bitmaps, text fields, the 3D view) ---
    /// Bounds of what this object draws itself, children excluded, in its own space.
    virtual Rect contentBounds() const { return {}; }
    /// Paints the object's own content; the painter is in the object's space, with its opacity.
    virtual void paintContent(QPainter& painter) const;
    /// Whether a point of its own space hits the content; by default its content bounds.
    virtual bool hitContent(Point local, bool shapeFlag) const;
    /// Where the last invalidate() changed the content, in its own space, when only a part did:
    /// a renderer that painted the content just before repaints that part alone. None: all of it.
    virtual std::optional<Rect> changedArea() const { return std::nullopt; }
    /// Names what the content and the children's insides draw now, for an object shown again and
    /// again in a few pictures (an animated figure's frames). With a key, a renderer paints the
    /// object once per key and scale, keeps the image and then only places it, at whole device
    /// pixels; the children's own place, alpha, colours and filters are checked by the renderer.
    /// Without one (the default), or with filters, colours or a mask on the object, it is drawn as usual.
    virtual std::optional<std::uint64_t> pictureKey() const { return std::nullopt; }

protected:
    /// Told when this object reaches or leaves a stage, before the notices are raised.
    virtual void stageChanged() {}
    /// Counts the object among those the stage's frame notices reach.
    void listenerAdded(std::string_view type) override;

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    friend struct StageNotices;
    void setStage(Stage* stage);
    DisplayObjectContainer* _parent = nullptr;
    Stage* _stage = nullptr;
    std::uint64_t _contentVersion = 0;
    std::uint64_t _changeMark = 0;

protected:
    /// Set by the constructors of the classes it names.
    Kind _kind = Kind::OTHER;
};

template <class T> Marked<T>& Marked<T>::operator=(T value) {
    if (!(value == _value)) {
        _value = std::move(value);
        _owner->markChanged();
    }
    return *this;
}

template <class T> T& Marked<T>::edit() {
    _owner->markChanged();
    return _value;
}

template <class U>
Marked<std::shared_ptr<U>>& Marked<std::shared_ptr<U>>::operator=(std::shared_ptr<U> value) {
    if (value != _value) {
        _value = std::move(value);
        _owner->markChanged();
    }
    return *this;
}

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() { _kind = Kind::CONTAINER; }
    ~DisplayObjectContainer() override;

    /// Adds on top; a child of another container (or of this one) is moved. Returns the child.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    /// Throws std::out_of_range for an index beyond numChildren, std::invalid_argument for null or
    /// for an ancestor of this container.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Throws std::invalid_argument when `child` is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject& child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    /// The first child with that instance name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    /// Throws std::invalid_argument when `child` is not a child.
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObject& child, int index);
    void swapChildren(const DisplayObject& a, const DisplayObject& b);
    /// This container or a descendant.
    bool contains(const DisplayObject& object) const;
    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

    /// Whether children take the pointer (hits on them are reported as hits on them).
    bool mouseChildren() const { return _mouseChildren; }
    virtual void setMouseChildren(bool value) { _mouseChildren = value; }

private:
    std::vector<std::shared_ptr<DisplayObject>> _children;
    bool _mouseChildren = true;
};

inline const DisplayObjectContainer* DisplayObject::asContainer() const {
    return _kind == Kind::CONTAINER || _kind == Kind::SPRITE
               ? static_cast<const DisplayObjectContainer*>(this)
               : nullptr;
}
inline DisplayObjectContainer* DisplayObject::asContainer() {
    return _kind == Kind::CONTAINER || _kind == Kind::SPRITE ? static_cast<DisplayObjectContainer*>(this)
                                                             : nullptr;
}

/// Minimal vector drawing in the style of the classic runtime, replayed at paint time.
class Graphics {
public:
    /// The object that draws it, marked on every change (none for a drawing kept aside).
    explicit Graphics(DisplayObject* owner = nullptr)
        : _owner(owner) {}
    /// A copy belongs to no object; assigning keeps this drawing's owner, and marks it.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics& other);

    void clear();
    /// Stroke for the shapes that follow; thickness 0 is a hairline, NaN stops stroking.
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1);
    void noLine();
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    /// A quadratic curve from the pen through the control point's pull to (x, y).
    void curveTo(double controlX, double controlY, double x, double y);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipse);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    /// A closed polygon through the points.
    void drawPolygon(const std::vector<Point>& points);

    bool empty() const { return _items.empty(); }
    /// Bounds including half the stroke width.
    Rect bounds() const;
    /// Inside a filled area (of any alpha), or within half a stroke of a line when shapeFlag.
    bool hit(Point p) const;
    void paint(QPainter& painter) const;
    std::uint64_t version() const { return _version; }

    struct Style {
        std::optional<std::uint32_t> fill; // 0xRRGGBB
        double fillAlpha = 1;
        double lineWidth = -1; // < 0: no stroke
        std::uint32_t lineColor = 0;
        double lineAlpha = 1;
    };
    struct Item {
        enum class Kind { PATH, RECT, ROUND_RECT, ELLIPSE };
        Kind kind = Kind::PATH;
        Style style;
        std::vector<Point> points; // PATH: a polyline, or a polygon when closed
        bool closed = false;
        Rect box;          // RECT, ROUND_RECT, ELLIPSE
        double corner = 0; // ROUND_RECT: the ellipse's width and height
    };
    const std::vector<Item>& items() const { return _items; }
    /// One item's bounds, including half its stroke width.
    static Rect bounds(const Item& item);

private:
    void beginPath();
    void changed();
    DisplayObject* _owner = nullptr;
    Style _style;
    std::vector<Item> _items;
    bool _open = false;
    std::uint64_t _version = 0;
    // The renderer asks for the bounds of every drawing every frame: they are measured once a version.
    mutable Rect _bounds;
    mutable std::uint64_t _boundsVersion = ~std::uint64_t{0};
};

class Sprite : public DisplayObjectContainer {
public:
    Sprite() { _kind = Kind::SPRITE; }
    Graphics graphics{this};
    bool buttonMode = false;
    bool useHandCursor = true;
    /// When set, pointer hits are tested against this object alone (usually a hidden child).
    std::shared_ptr<DisplayObject> hitArea;

    /// Makes this sprite follow the pointer until stopDrag (or until it leaves the stage). With
    /// `lockCenter` its origin sits on the pointer; `bounds` (in the parent's space) limits x and y.
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    Rect contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    bool hitContent(Point local, bool shapeFlag) const override;
};

/// A shape from an art library (an SVG document placed by its viewBox), or drawn by code.
class Shape : public DisplayObject {
public:
    Shape() { _kind = Kind::SHAPE; }
    explicit Shape(std::shared_ptr<const SvgData> svg)
        : _svg(std::move(svg)) {
        _kind = Kind::SHAPE;
    }

    Graphics graphics{this};
    const std::shared_ptr<const SvgData>& svg() const { return _svg; }

    Rect contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    bool hitContent(Point local, bool shapeFlag) const override;

private:
    std::shared_ptr<const SvgData> _svg;
};

class Bitmap : public DisplayObject {
public:
    Bitmap() { _kind = Kind::BITMAP; }
    explicit Bitmap(std::shared_ptr<BitmapData> data)
        : bitmapData(this, std::move(data)) {
        _kind = Kind::BITMAP;
    }

    /// Call invalidate() after changing the pixels of the data.
    Marked<std::shared_ptr<BitmapData>> bitmapData{this};
    Marked<bool> smoothing{this, true};

    Rect contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    bool hitContent(Point local, bool shapeFlag) const override;
};

class ArtLibrary;
namespace detail {
struct SymbolDef;
struct ClipState;
} // namespace detail

/// A clip with frames, labels and frame actions, made from an art symbol (or empty, one frame).
/// Frames count from 1. A jump builds the target frame's children at once.
class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;

    int currentFrame() const;
    int totalFrames() const;
    /// The label of the last labelled frame at or before the current one, or empty.
    std::string currentLabel() const;
    /// The label of the current frame itself, or empty.
    std::string currentFrameLabel() const;
    struct FrameLabel {
        std::string name;
        int frame = 0;
    };
    std::vector<FrameLabel> currentLabels() const;
    bool isPlaying() const;
    bool movesOnNextFrame() const final { return isPlaying() && totalFrames() > 1; }
    /// The symbol this clip was made from ("" for a clip made by code).
    std::string symbolName() const;

    void play();
    void stop();
    /// Throws std::invalid_argument for an unknown label; frame numbers are clamped to the clip.
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void nextFrame();
    void prevFrame();

    /// Second phase of making: the children of frame 1 are attached, the names are readable.
    virtual void initialise() {}
    /// Called by the `call:<name>` frame action.
    virtual void frameHook(std::string_view name);

    /// Moves a playing clip one frame on (the stage calls it once a frame).
    void advance();

private:
    friend class ArtLibrary;
    friend struct detail::ClipState;
    std::unique_ptr<detail::ClipState> _clip;
};

/// Renders `object` (with its children) in its own space, scaled, onto a new transparent image.
/// Its shapes keep no image of their own at that scale: the capture is the one kept.
std::shared_ptr<BitmapData> captureBitmap(const DisplayObject& object, double scale = 1);

/// A capture cut down to the pixels it painted: art shapes often sit in a box far larger than what
/// they draw, and a kept image of the whole box is mostly transparent.
struct TrimmedCapture {
    /// 1 by 1 and transparent when nothing was painted.
    std::shared_ptr<BitmapData> image;
    /// Where the image's top left corner lies, in the object's own space.
    double x = 0, y = 0;
};
TrimmedCapture captureTrimmed(const DisplayObject& object, double scale = 1);

} // namespace brellum::platform
