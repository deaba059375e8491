#include "client/match/strategic/view/order_tooltip.h"

#include "client/match/strategic/view/field_sprites.h"
#include "platform/art.h"

namespace brellum::client::match {

void TargetPicture::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _cell = getArtworkInstance<platform::DisplayObject>("cellSprite");
    _cubeHolder = getArtworkInstance<platform::DisplayObjectContainer>("cubeHolder");
    _ball = getArtworkInstance<platform::DisplayObject>("ballBadge");
}

void TargetPicture::showBrellumer(std::shared_ptr<platform::DisplayObject> cube, bool hasBall,
                                  std::uint32_t sideColor) {
    _cell->visible = false;
    _cubeHolder->removeChildren();
    cube->filters.edit().push_back(platform::GlowFilter{sideColor, 1, 6, 6, 6});
    _cubeHolder->addChild(std::move(cube));
    _cubeHolder->visible = true;
    _ball->visible = hasBall;
}

void TargetPicture::showCell() {
    _cubeHolder->removeChildren();
    _cubeHolder->visible = false;
    _ball->visible = false;
    _cell->visible = true;
}

void TargetTooltip::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _launcher = getArtworkInstance<TargetPicture>("launcherSprite");
    _target = getArtworkInstance<TargetPicture>("targetSprite");
    for (int i = 0; i < 3; ++i)
        _orders[i] = getArtworkInstance<ArrowPill>("orderSprite_" + std::to_string(i));
    _arrowhead = getArtworkInstance<platform::DisplayObject>("arrowheadSprite");
    _classOrder = getArtworkInstance<platform::DisplayObject>("classOrderSprite");
    _classOrderIcon = getArtworkInstance<OrderClassIcon>("classOrderSprite.icon");
    getArtworkInstance<ColorableZone>("classOrderSprite.bcg")
        ->setColor(TargetTooltipView::CLASS_ORDER_BACKGROUND);
}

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

void TargetTooltipView::show(TargetPicture& picture, const BrellumerInMatchModel& brellumer) const {
    picture.showBrellumer(_cubes->getBrellumerCubeSprite(brellumer), brellumer.hasBall(),
                          _scheme->getSideColor(brellumer.side()));
}

void TargetTooltipView::update(const BrellumerInMatchModel& brellumer) {
    show(launcher(), brellumer);
    const auto& given = brellumer.order();
    const bool byClass = given.classOrderActivated();
    classOrder().visible = byClass;
    target().visible = arrowhead().visible = !byClass;
    for (int i = 0; i < 3; ++i)
        order(i).visible = !byClass;
    if (byClass) {
        classOrderIcon().setClassIcon(brellumer.brellumerClass());
        return;
    }
    const auto elements = given.elements();
    for (int i = 0; i < 3; ++i)
        order(i).setColor(i < static_cast<int>(elements.size())
                              ? _colors->getElementColor(static_cast<int>(elements[i]))
                              : _colors->noElementColor());
    const auto targeted =
        given.targetType() == TargetType::TARGETING_PLAYER ? given.targetBrellumer() : nullptr;
    if (targeted)
        show(target(), *targeted);
    else
        target().showCell();
}

} // namespace brellum::client::match
