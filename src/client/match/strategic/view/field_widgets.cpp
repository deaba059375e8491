/*
 * Stretches the field's arrows to a length, tints pills and cube faces, and switches icons,
 * highlights and selected buttons. initArtworkInstances fills the child pointers, onConstruct then
 * measures the art or sets its starting state, and the setters use the results without null
 * checks, so they belong after construction. Both arrows turn a length into a scale through widths
 * measured once. The cube gets its face zones through the virtual faceZone, so the illustrated
 * cube shares its colouring and highlighting code. registerFieldClasses ties the classes to the
 * names by which the art asks for them.
 */
#include "client/match/strategic/view/field_widgets.h"

#include "client/club/errors.h"
#include "client/match/strategic/view/order_tooltip.h"
#include "client/premiumservice/premium_widgets.h"
#include "platform/art.h"

#include <cmath>
#include <string>

namespace brellum::client::match {

using club::IllegalOperationError;
using toolkit::ui::DefinitionError;

void ColorableArrowhead::initArtworkInstances() {
    _zone = getArtworkInstance<ColorableZone>("colorableZone");
}

void ArrowPill::initArtworkInstances() {
    _zone = getArtworkInstance<ColorableZone>("colorZone");
    // A tinted pill is a picture of its own: kept while its arrow stays put.
    _zone->cacheAsBitmap = true;
}

void ColorableArrow::initArtworkInstances() {
    _arrowhead = getArtworkInstance<ColorableArrowhead>("arrowheadSprite");
    _mask = getArtworkInstance<platform::DisplayObject>("arrowMask");
    // Pill i must sit at index i for the colour pattern, so a repeated binding starts from an
    // empty list instead of appending to the old one.
    _pills.clear();
    for (int i = 0; i < PILLS_COUNT; ++i)
        _pills.push_back(getArtworkInstance<ArrowPill>("pill" + std::to_string(i)));
}

// The base call comes first because the measurements below read the bound children.
void ColorableArrow::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    _arrowheadSize = _arrowhead->width();
    // Dividing by the current scale gives the width at scale 1: a mask 120 wide at scale 0.5
    // counts as 240. The floor of 1 keeps setSize from dividing by zero when the art has no width.
    _maskWidth = std::max(1.0, _mask->width() / std::abs(_mask->scaleX));
    setSize(0);
}

// With an arrowhead 12 wide and a mask 240 wide, size 48 leaves a shaft of 36: the mask scales to
// 0.15, the arrowhead goes to 36 - 8 = 28, and pills with x below 36 show.
void ColorableArrow::setSize(double size) {
    _size = size;
    const double h = _arrowheadSize;
    if (size <= h) {
        _mask->scaleX = 0;
        _arrowhead->x = h;
    } else {
        _mask->scaleX = (size - h) / _maskWidth;
        _arrowhead->x = (size - h) - 2 * h / 3;
    }
    // The bed ends under the arrowhead; a pill beyond it would show past the point.
    const double bed = std::max(0.0, size - h);
    for (auto& pill : _pills)
        pill->visible = pill->x < bed;
}

// An empty list must return early, as the modulo below would divide by zero. An unchanged list
// returns too, which spares the cached pill pictures a repaint. With three colours, pill 4 takes
// colour 1. The arrowhead is not touched; it is coloured through its own setColor.
void ColorableArrow::setArrowColors(const std::vector<std::uint32_t>& colors) {
    if (colors.empty() || colors == _colors) return;
    _colors = colors;
    for (std::size_t i = 0; i < _pills.size(); ++i)
        _pills[i]->setColor(colors[i % colors.size()]);
}

void Arrow::initArtworkInstances() {
    _arrowhead = getArtworkInstance<platform::DisplayObject>("arrowhead");
    _path = getArtworkInstance<ColorableZone>("path");
}

void Arrow::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // width() measures the upright box around the art, which changes with rotation, so the
    // arrowhead is turned to 0 for the measurement and then turned back.
    const double rotation = _arrowhead->rotation;
    _arrowhead->rotation = 0;
    _arrowheadSize = _arrowhead->width();
    _arrowhead->rotation = rotation;
    _pathWidth = std::max(1.0, _path->width() / std::abs(_path->scaleX));
    setSize(0);
}

// With an arrowhead 10 wide, size 50 stretches the path to 40 and puts the arrowhead at 40. A size
// of 10 or less collapses the path and leaves the arrowhead at 10.
void Arrow::setSize(double size) {
    _size = size;
    const double h = _arrowheadSize;
    _path->scaleX = size <= h ? 0 : (size - h) / _pathWidth;
    _arrowhead->x = size <= h ? h : size - h;
}

// Runs before each use of a caller's face number, because the arrays are indexed without a bounds
// check.
void OrderCube::checkFace(int face) {
    if (face < 0 || face > 2)
        throw IllegalOperationError("An instance of OrderCube component should have only 3 faces !");
}

// Face 1 looks for "faceRight". A missing zone throws here with the name in the message, so a
// stored face is never null.
std::shared_ptr<ColorableZone> OrderCube::faceZone(int face) {
    const std::string name = FACE_PREFIX + std::string(SUFFIXES[face]);
    auto zone = getArtworkInstance<ColorableZone>(name, false);
    if (!zone)
        throw IllegalOperationError("An instance of OrderCube component should have a '" + name +
                                    "' that is an instance of ColorableZone.");
    return zone;
}

void OrderCube::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    for (int face = 0; face < 3; ++face) {
        // This is a virtual call: on an illustrated cube it reaches the override, which looks one
        // level deeper.
        _faces[face] = faceZone(face);
        const std::string name = HIGHLIGHT_PREFIX + std::string(SUFFIXES[face]);
        _highlights[face] = getArtworkInstance<platform::DisplayObject>(name, false);
        if (!_highlights[face])
            throw IllegalOperationError("An instance of OrderCube component should have a '" + name +
                                        "' that is an instance of Sprite (or whatever DisplayObject).");
    }
}

void OrderCube::onConstruct() {
    BaseComponent::onConstruct();
    for (auto& h : _highlights)
        h->visible = false;
}

void OrderCube::setColor(int face, std::uint32_t rgb) {
    checkFace(face);
    _faces[face]->setColor(rgb);
}

std::uint32_t OrderCube::color(int face) const {
    checkFace(face);
    return _faces[face]->color();
}

void OrderCube::enableHighlight(int face) {
    checkFace(face);
    _highlights[face]->visible = true;
}

void OrderCube::disableHighlight(int face) {
    checkFace(face);
    _highlights[face]->visible = false;
}

bool OrderCube::highlighted(int face) const {
    checkFace(face);
    return _highlights[face]->visible;
}

// y grows downward, so the top face has negative y. At x = 10 the edge lies at y = -5.8: (10, -7)
// is TOP and (10, -5) is RIGHT, while (-10, -5) is LEFT. Points exactly on an edge go to a side
// face, and x = 0 counts as RIGHT.
int OrderCube::faceAt(platform::Point local) const {
    const auto box = getBounds(this);
    if (!box.contains(local)) return -1;
    if (local.y < -TOP_EDGE_SLOPE * std::abs(local.x)) return TOP;
    return local.x >= 0 ? RIGHT : LEFT;
}

std::shared_ptr<ColorableZone> IllustratedOrderCube::faceZone(int face) {
    const std::string name = FACE_PREFIX + std::string(SUFFIXES[face]);
    auto container = getArtworkInstance<platform::DisplayObjectContainer>(name, false);
    // A missing face and a face without a zone both end as null and share the error below.
    auto zone =
        container
            ? toolkit::ui::DisplayListUtils::getArtworkInstance<ColorableZone>(*container, "colorZone", false)
            : nullptr;
    if (!zone)
        throw IllegalOperationError("An instance of IllustratedOrderCube component should have a '" + name +
                                    "' that contain a 'colorZone' instance of ColorableZone.");
    return zone;
}

void IllustratedOrderCube::initArtworkInstances() {
    OrderCube::initArtworkInstances();
    for (int face = 0; face < 3; ++face)
        _icons[face] = getArtworkInstance<platform::MovieClip>("icon" + std::string(SUFFIXES[face]));
}

void IllustratedOrderCube::setVisibleIcons(bool visible) {
    for (auto& icon : _icons)
        icon->visible = visible;
}

// The element is the index into the frame labels: 2 shows "air" and 0 shows "vide". Both arguments
// are checked before the icon changes, so a rejected call leaves it as it was.
void IllustratedOrderCube::setFaceElement(int face, int element) {
    checkFace(face);
    static constexpr const char* LABELS[] = {"vide", "terre", "air", "feu", "eau"};
    if (element < 0 || element > 4) throw IllegalOperationError("Unknown orderType");
    _icons[face]->gotoAndStop(LABELS[element]);
}

void OrderClassButton::initArtworkInstances() {
    Button::initArtworkInstances();
    _icon = getArtworkInstance<OrderClassIcon>("iconSprite");
    _icon->setClassIcon(_class); // a state jump binds a new icon
}

// The class is stored as well as shown, so that initArtworkInstances can put it on a newly bound
// icon.
void OrderClassButton::setClass(int brellumerClass) {
    _class = brellumerClass;
    _icon->setClassIcon(brellumerClass);
}

void OrvaneMaskSelector::initArtworkInstances() {
    // The order matters: mask m is the button at index m - 1.
    _buttons = {getArtworkInstance<Button>("classSprite"), getArtworkInstance<Button>("psychoSprite"),
                getArtworkInstance<Button>("cowardSprite")};
}

// Mask 2 selects the button at index 1 and deselects the other two; a value outside 1 to 3
// deselects all three.
void OrvaneMaskSelector::setSelectedMask(int mask) {
    for (int i = 0; i < 3; ++i)
        _buttons[i]->setSelected(mask == i + 1);
}

void OrderPanel::initArtworkInstances() {
    _elementsPanel = getArtworkInstance<platform::DisplayObjectContainer>("elementsPanelSprite");
    // The dotted name reaches a button inside the elements panel; the names without a dot are
    // looked up on the order panel itself.
    _air = getArtworkInstance<Button>("elementsPanelSprite.airButton");
    _earth = getArtworkInstance<Button>("elementsPanelSprite.earthButton");
    _fire = getArtworkInstance<Button>("elementsPanelSprite.fireButton");
    _water = getArtworkInstance<Button>("elementsPanelSprite.waterButton");
    _classOrder = getArtworkInstance<OrderClassButton>("btn_class");
    _ballHolder = getArtworkInstance<Button>("ballHolder");
    _cube = getArtworkInstance<OrderCube>("orderCube");
    _masks = getArtworkInstance<OrvaneMaskSelector>("orvaneMaskSelector");
}

void registerFieldClasses() {
    using platform::registerArtClass;
    registerArtClass("ColorableArrowhead", [] { return std::make_shared<ColorableArrowhead>(); });
    registerArtClass("ArrowPill", [] { return std::make_shared<ArrowPill>(); });
    registerArtClass("TargetType", [] { return std::make_shared<components::TargetType>(); });
    registerArtClass("TargetTooltip", [] { return std::make_shared<TargetTooltipView>(); });
    registerArtClass("ColorableArrow", [] { return std::make_shared<ColorableArrow>(); });
    registerArtClass("Arrow", [] { return std::make_shared<Arrow>(); });
    registerArtClass("OrderCube", [] { return std::make_shared<OrderCube>(); });
    registerArtClass("IllustratedOrderCube", [] { return std::make_shared<IllustratedOrderCube>(); });
    registerArtClass("OrderClassIcon", [] { return std::make_shared<OrderClassIcon>(); });
    registerArtClass("OrderClassButton", [] { return std::make_shared<OrderClassButton>(); });
    registerArtClass("OrvaneMaskSelector", [] { return std::make_shared<OrvaneMaskSelector>(); });
    registerArtClass("OrderPanel", [] { return std::make_shared<OrderPanel>(); });
    registerArtClass("FieldBackground", [] { return std::make_shared<FieldBackground>(); });
    // These last two names are registered only if still free, so an earlier registration stays in
    // force.
    if (!platform::hasArtClass("BaseComponent"))
        registerArtClass("BaseComponent", [] { return std::make_shared<toolkit::ui::BaseComponent>(); });
    if (!platform::hasArtClass("ClassCube"))
        registerArtClass("ClassCube", [] { return std::make_shared<premiumservice::ClassCube>(); });
}

} // namespace brellum::client::match
