/*
 * Draws the move and pass arrows, each as a view that shapes the sprite and a mediator that feeds
 * it. The mediators take order changes from the field and drag previews from the context, convert
 * cells or logical points to view pixels, and call the view's update. Equal start and end points
 * mean that there is no arrow to show, and the view hides itself. The move mediator also keeps the
 * elements, status and class order flag it last read, so that a drag preview can be drawn with the
 * same look.
 */
#include "client/match/strategic/view/arrows.h"

#include <cmath>
#include <numbers>

namespace brellum::client::match {

using platform::Event;

namespace {

// The angle lies between -180 and 180: from (0, 0) to (0, 10) it is 90.
double degrees(Point2 from, Point2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

double distance(Point2 from, Point2 to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

// The cast also gives null when the library returns nothing, so both a missing and a wrongly typed
// sprite end in ArtError.
std::shared_ptr<ColorableArrow> makeArrow(const platform::ArtLibraries& libraries) {
    auto made =
        std::dynamic_pointer_cast<ColorableArrow>(libraries.create("match_field:ColorableArrowSprite"));
    if (!made) throw platform::ArtError("match_field:ColorableArrowSprite is not a ColorableArrow");
    return made;
}

} // namespace

// Three equal rows give red, green and blue the same value, and the weights add up to 1, so white
// stays white. The last row passes alpha through.
const platform::ColorMatrixFilter DirectionArrowSpriteView::GRAYSCALE{
    {0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0, 0, 0, 0, 1, 0}};

// Keeps references to the colours and the libraries, which must outlive the view: update and
// gray() still use them. The arrow ignores the mouse and stays hidden until the first update with
// two different points.
DirectionArrowSpriteView::DirectionArrowSpriteView(BrellumerId id, protocol::Side side,
                                                   const shell::IColorScheme& colors,
                                                   const IMatchColorScheme& scheme,
                                                   const platform::ArtLibraries& libraries)
    : _id(id)
    , _colors(colors)
    , _libraries(libraries)
    , _grayPills(scheme.directionArrowDisabledPillsColor())
    , _colored(makeArrow(libraries)) {
    mouseEnabled = false;
    setMouseChildren(false);
    addChild(_colored);
    _colored->arrowhead().setColor(scheme.getSideColor(side));
    visible = false;
}

ColorableArrow& DirectionArrowSpriteView::gray() {
    // Made on first need: an arrow's pills are some 250 KB of clips, and most characters' orders
    // never reach beyond their range.
    if (!_gray) {
        _gray = makeArrow(_libraries);
        // Index 0 puts it beneath the coloured arrow, so its pills show just where the coloured
        // ones end.
        addChildAt(_gray, 0);
        _gray->setArrowColors({_grayPills});
        _gray->arrowhead().visible = false;
        _gray->visible = false;
    }
    return *_gray;
}

// Remembers the flag even when there is no gray arrow yet; update calls this again once one may
// have been made.
void DirectionArrowSpriteView::setActive(bool active) {
    _active = active;
    if (_gray) _gray->visible = _active && _grayPart;
}

// Clears the whole filter list, so no other filter on this sprite survives; grayscale() relies on
// that, as it merely tests whether the list is empty.
void DirectionArrowSpriteView::setGrayscale(bool on) {
    filters.edit().clear();
    if (on) filters.edit().push_back(GRAYSCALE);
}

// The ratio is the share of the length drawn in colour. With 200 pixels and a ratio of 0.75, the
// coloured arrow gets 150 and the gray one beneath it the full 200.
void DirectionArrowSpriteView::update(Point2 from, Point2 to, double ratio,
                                      const std::vector<Element>& elements, protocol::BrellumerStatus status,
                                      bool classOrder) {
    if (from == to) {
        visible = false;
        return;
    }
    visible = true;
    x = from.x;
    y = from.y;
    const bool water = std::find(elements.begin(), elements.end(), Element::WATER) != elements.end();
    // A KO character's arrow stays coloured if at least one slot is WATER; a class order is gray
    // whatever the slots hold.
    setGrayscale((status == protocol::BrellumerStatus::KO && !water) || classOrder);
    const double length = distance(from, to);
    const double rotation = degrees(from, to);
    _colored->setSize(length * ratio);
    _colored->rotation = rotation;
    std::vector<std::uint32_t> colors;
    for (Element e : elements)
        colors.push_back(_colors.getElementColor(static_cast<int>(e)));
    _colored->setArrowColors(colors);
    _grayPart = ratio < 1;
    if (_grayPart) {
        // The call creates the gray arrow if needed, which makes the direct use of _gray on the
        // next line valid.
        gray().setSize(length);
        _gray->rotation = rotation;
    }
    // Applies the new _grayPart to the gray arrow's visibility. When the ratio is back at 1, this
    // is what hides it.
    setActive(_active);
}

std::vector<Element> DirectionArrowSpriteMediator::displayedElements(const OrderModel& order) {
    if (order.emptyOrder() || order.classOrderActivated())
        return {Element::WATER, Element::WATER, Element::WATER};
    return order.elements();
}

void DirectionArrowSpriteMediator::redraw(const BrellumerInMatchModel& brellumer) {
    const OrderModel& order = brellumer.order();
    _elements = displayedElements(order);
    _status = brellumer.status;
    _classOrder = order.classOrderActivated();
    const Point2 from = _converter.viewPointFromGridPoint(brellumer.position);
    // Stays equal to the start for an empty order, a class order or a target character that no
    // longer exists, so the view hides the arrow.
    Point2 to = from;
    double ratio = 1;
    if (order.targetType() == TargetType::TARGETING_PLAYER) {
        if (auto target = order.targetBrellumer()) to = _converter.viewPointFromGridPoint(target->position);
    } else if (order.targetType() == TargetType::TARGETING_CELL) {
        to = _converter.viewPointFromGridPoint(order.targetCell());
        const double d = order.targetCell().getDistance(brellumer.position);
        const double reference = _rules.getReferenceDistance(order.elements());
        // Both distances are in cells, and the quotient is then applied to the length in pixels.
        // With a reference of 3 and a target 5 cells away, if that is beyond the maximum, the
        // ratio is 3.75 / 5 = 0.75.
        if (d > _rules.getMaxDistance(reference)) ratio = (reference + 0.75) / d;
    }
    _view.update(from, to, ratio, _elements, _status, _classOrder);
}

void DirectionArrowSpriteMediator::onRegister() {
    const BrellumerId id = _view.brellumerId();
    eventMap += _field.on(BrellumerOrderUpdatedEvent::EVENT, [this, id](Event& e) {
        const auto* updated = e.as<BrellumerOrderUpdatedEvent>();
        if (updated && updated->brellumer->id() == id) redraw(*updated->brellumer);
    });
    eventMap += _context.on(DragNDropUpdateViewEvent::DIRECTION, [this, id](Event& e) {
        const auto* preview = e.as<DragNDropUpdateViewEvent>();
        if (!preview || preview->sourceId != id) return;
        // A ratio of 1 keeps the preview free of the gray part, however far the pointer goes; the
        // look comes from the last order read.
        _view.update(_converter.viewFromLogicalPoint(preview->startPosition),
                     _converter.viewFromLogicalPoint(preview->position), 1, _elements, _status, _classOrder);
    });
    eventMap += _field.on(ActiveBrellumerChangedEvent::EVENT, [this, id](Event& e) {
        const auto* changed = e.as<ActiveBrellumerChangedEvent>();
        if (!changed) return;
        if (changed->previousActiveBrellumer && changed->previousActiveBrellumer->id() == id) {
            _view.setActive(false);
        } else if (changed->activeBrellumer && changed->activeBrellumer->id() == id) {
            _view.setActive(true);
            BringDirectionArrowToFrontEvent front(_view);
            _context.dispatchEvent(front);
            // Refreshes the kept look without redrawing, so that a drag of the newly active
            // character starts from its current order, even if no order event has reached this
            // mediator yet.
            _elements = displayedElements(changed->activeBrellumer->order());
            _status = changed->activeBrellumer->status;
            _classOrder = changed->activeBrellumer->order().classOrderActivated();
        }
    });
}

PassArrowSpriteView::PassArrowSpriteView(BrellumerId id, const platform::ArtLibraries& libraries)
    : _id(id) {
    _arrow = std::dynamic_pointer_cast<Arrow>(libraries.create("match_field:PassArrowSprite"));
    if (!_arrow) throw platform::ArtError("match_field:PassArrowSprite is not an Arrow");
    addChild(_arrow);
    mouseEnabled = false;
    setMouseChildren(false);
    visible = false;
}

void PassArrowSpriteView::update(Point2 from, Point2 to) {
    if (from == to) {
        visible = false;
        return;
    }
    visible = true;
    x = from.x;
    y = from.y;
    const double angle = degrees(from, to);
    // Half the arrowhead is added so that it reaches past the end point: a distance of 100 with an
    // arrowhead of 20 gives a size of 110.
    _arrow->setSize(distance(from, to) + _arrow->arrowheadSize() / 2);
    _arrow->rotation = angle;
    _arrow->arrowhead().rotation = -angle; // the ball stays upright
}

void PassArrowSpriteMediator::onRegister() {
    const BrellumerId id = _view.brellumerId();
    eventMap += _field.on(BrellumerOrderUpdatedEvent::EVENT, [this, id](Event& e) {
        const auto* updated = e.as<BrellumerOrderUpdatedEvent>();
        if (!updated || updated->brellumer->id() != id) return;
        const auto& b = *updated->brellumer;
        const OrderModel& order = b.order();
        // passTarget() refuses empty and class orders, so both are ruled out first. A null
        // receiver leads to equal points below, which hides the arrow.
        BrellumerPtr receiver =
            order.emptyOrder() || order.classOrderActivated() ? nullptr : order.passTarget();
        const Point2 from = _converter.viewPointFromGridPoint(b.position);
        _view.update(from, receiver ? _converter.viewPointFromGridPoint(receiver->position) : from);
    });
    eventMap += _context.on(DragNDropUpdateViewEvent::PASS, [this, id](Event& e) {
        const auto* preview = e.as<DragNDropUpdateViewEvent>();
        if (!preview || preview->sourceId != id) return;
        _view.update(_converter.viewFromLogicalPoint(preview->startPosition),
                     _converter.viewFromLogicalPoint(preview->position));
    });
}

} // namespace brellum::client::match
