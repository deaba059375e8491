/*
 * Positions display objects by giving each one a new place holder and moving that holder, so the
 * item's own coordinates stay untouched here. The container and the items are set first and
 * drawLayout is called after; the setters only store values, and a drawing empties the container
 * and builds its holders again. The column stacks by measuring what the container already holds,
 * while the grid computes each cell from the item's index.
 */
#include "toolkit/ui/layouts.h"

#include <stdexcept>

namespace brellum::toolkit::ui {

namespace {
std::shared_ptr<PlaceHolder> plainPlaceHolder() {
    auto holder = std::make_shared<PlaceHolder>();
    holder->initialise();
    return holder;
}
} // namespace

AbstractLayout::AbstractLayout()
    : _placeHolderClass(plainPlaceHolder) {}

void AbstractLayout::drawLayout() {
    throw DefinitionError("Abstract method to override in sub-classes.");
}

std::shared_ptr<PlaceHolder> AbstractLayout::makePlaceHolder() const {
    return _placeHolderClass();
}

VerticalLayout& VerticalLayout::setProperties(int gap) {
    _gapVertical = gap;
    return *this;
}

void VerticalLayout::drawLayout() {
    if (!_itemsContainer)
        throw std::logic_error("'itemsContainer' instance must be defined before to call this method.");
    _itemsContainer->removeChildren();
    bool first = true;
    for (const auto& item : _containedItems) {
        auto holder = makePlaceHolder();
        // The empty holder's bounds are aligned, before the item is put in.
        const platform::Rect own = holder->getBounds(holder.get());
        holder->setContent(item);
        const double height = _itemsContainer->numChildren() > 0
                                  ? _itemsContainer->getBounds(_itemsContainer.get()).bottom()
                                  : 0;
        // With contents ending at 30 and a gap of 5, the next holder's own top lands at 35;
        // subtracting own.y cancels bounds that do not start at 0.
        holder->y = height + (first ? 0 : _gapVertical) - own.y;
        holder->x = -own.x;
        _itemsContainer->addChild(holder);
        first = false;
    }
}

GridLayout& GridLayout::setProperties(unsigned lineLength, int cellWidth, int cellHeight, bool staggered) {
    _lineLength = lineLength;
    _itemAreaWidth = cellWidth;
    _itemAreaHeight = cellHeight;
    _staggeredRow = staggered;
    return *this;
}

void GridLayout::drawLayout() {
    if (!_itemsContainer)
        throw std::logic_error("'itemsContainer' instance must be defined before to call this method.");
    // The line length divides the index below, so zero has to stop here.
    if (_lineLength == 0) throw std::logic_error("GridLayout: a line holds at least one item");
    _itemsContainer->removeChildren();
    for (std::size_t i = 0; i < _containedItems.size(); ++i) {
        const auto row = static_cast<int>(i / _lineLength), column = static_cast<int>(i % _lineLength);
        auto holder = makePlaceHolder();
        holder->setContent(_containedItems[i]);
        const platform::Rect own = holder->getBounds(holder.get());
        const double stagger = _staggeredRow && row % 2 == 1 ? _itemAreaWidth / 2.0 : 0;
        // In column 2 of 100-wide cells, an item 40 wide whose bounds start at -10 gets x = 200 +
        // 10 + 30 = 240, so it covers 230 to 270.
        holder->x = column * _itemAreaWidth + stagger - own.x + (_itemAreaWidth - own.width) / 2;
        holder->y = row * _itemAreaHeight - own.y + (_itemAreaHeight - own.height) / 2;
        _itemsContainer->addChild(holder);
    }
}

} // namespace brellum::toolkit::ui
