/*
 * Draws a character's order as a small picture: the character at one end, then either a class icon
 * or three pills and an arrowhead to the target. The art library creates the objects,
 * initArtworkInstances looks up their named parts, and make then hands over the colour schemes and
 * cube factory that drawing needs. After that, update reads the order and sets each part's
 * visibility and colour, using show for any end that is a character.
 */
#include "client/match/strategic/view/order_tooltip.h"

#include "client/club/errors.h"
#include "client/match/strategic/view/field_sprites.h"
#include "platform/art.h"

namespace brellum::client::match {

namespace components {

// Two parts are called ball: the top-level one is a picture of its own, while "brellumer.ball" is
// the badge inside the character picture.
void TargetType::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _ball = getArtworkInstance<platform::DisplayObject>("ball");
    _brellumer = getArtworkInstance<platform::DisplayObjectContainer>("brellumer");
    _cell = getArtworkInstance<platform::DisplayObject>("cell");
    _spriteHolder = getArtworkInstance<toolkit::ui::PlaceHolder>("brellumer.spriteHolder");
    _ballBadge = getArtworkInstance<platform::DisplayObject>("brellumer.ball");
}

void TargetType::setType(const std::string& type) {
    // All three are hidden first, so a reused picture never shows its previous kind beside the new
    // one.
    _ball->visible = _brellumer->visible = _cell->visible = false;
    if (type == TYPE_BALL)
        _ball->visible = true;
    else if (type == TYPE_BRELLUMER)
        _brellumer->visible = true;
    else if (type == TYPE_CASE)
        _cell->visible = true;
    else
        throw club::IllegalOperationError("Unknown Target Type !");
}

void TargetType::setBrellumerInfos(std::shared_ptr<platform::DisplayObject> picture, bool hasBall,
                                   std::uint32_t color) {
    _spriteHolder->setContent(std::move(picture));
    _ballBadge->visible = hasBall;
    auto& filters = _brellumer->filters.edit();
    // Removes the glow of an earlier call, so that a change of side replaces the colour. The mask
    // below keeps only the RGB part: 0xFF12AB34 becomes 0x12AB34.
    filters.clear();
    filters.push_back(platform::GlowFilter{color & 0xFFFFFF, 1, 4, 4, 5});
}

} // namespace components

void TargetTooltip::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _launcher = getArtworkInstance<components::TargetType>("launcherSprite");
    _target = getArtworkInstance<components::TargetType>("targetSprite");
    for (int i = 0; i < 3; ++i)
        _orders[i] = getArtworkInstance<ArrowPill>("orderSprite_" + std::to_string(i));
    _arrowhead = getArtworkInstance<ColorableArrowhead>("arrowheadSprite");
    _classOrder = getArtworkInstance<platform::DisplayObject>("classOrderSprite");
    _classOrderIcon = getArtworkInstance<OrderClassIcon>("classOrderSprite.icon");
    // The background has one fixed colour, so it is set once here and no pointer to it is kept.
    getArtworkInstance<ColorableZone>("classOrderSprite.bcg")
        ->setColor(TargetTooltipView::CLASS_ORDER_BACKGROUND);
}

// The library creates the object without arguments, so the collaborators are set afterwards as
// plain pointers. They must outlive the view, and update must not run on a view made in another
// way, where they are null.
std::shared_ptr<TargetTooltipView> TargetTooltipView::make(const platform::ArtLibraries& libraries,
                                                           const shell::IColorScheme& colors,
                                                           const IMatchColorScheme& scheme,
                                                           const CubeSpriteFactory& cubes) {
    auto view = std::dynamic_pointer_cast<TargetTooltipView>(libraries.create(SYMBOL));
    if (!view) throw platform::ArtError(std::string(SYMBOL) + " is not an order picture");
    view->_colors = &colors;
    view->_scheme = &scheme;
    view->_cubes = &cubes;
    return view;
}

void TargetTooltipView::show(components::TargetType& picture, const BrellumerInMatchModel& brellumer) const {
    picture.setType(components::TargetType::TYPE_BRELLUMER);
    picture.setBrellumerInfos(_cubes->getBrellumerCubeSprite(brellumer), brellumer.hasBall(),
                              _scheme->getSideColor(brellumer.side()));
}

void TargetTooltipView::update(const BrellumerInMatchModel& brellumer) {
    show(launcher(), brellumer);
    const auto& given = brellumer.order();
    const bool byClass = given.classOrderActivated();
    classOrder().visible = byClass;
    target().visible = arrowhead().visible = !byClass;
    // Visibility is set both ways at each call, so one view can go from a class order to elements
    // and back.
    for (int i = 0; i < 3; ++i)
        order(i).visible = !byClass;
    if (byClass) {
        classOrderIcon().setClassIcon(brellumer.brellumerClass());
        return;
    }
    const auto elements = given.elements();
    // Pills beyond the given elements take the empty colour: with two elements, pills 0 and 1 are
    // coloured and pill 2 is not.
    for (int i = 0; i < 3; ++i)
        order(i).setColor(i < static_cast<int>(elements.size())
                              ? _colors->getElementColor(static_cast<int>(elements[i]))
                              : _colors->noElementColor());
    // The target character is read only for that target type. A null one falls back to the cell
    // picture, as does any other target type, an order without a target included.
    const auto targeted =
        given.targetType() == TargetType::TARGETING_PLAYER ? given.targetBrellumer() : nullptr;
    if (targeted)
        show(target(), *targeted);
    else
        target().setType(components::TargetType::TYPE_CASE);
}

} // namespace brellum::client::match
