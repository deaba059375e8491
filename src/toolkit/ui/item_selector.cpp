/*
 * Runs a drop-down selector: a button that shows or hides a scrollable list, and the list whose
 * items can be picked. A click on an item goes through pick(), which may close the list and then
 * dispatches ITEM_SELECTED; the selector listens for this and for CLOSED to update its button. The
 * list can switch to another corner frame of its skin, after which its children, layout, close
 * handler and scroll manager are set up again. Items, title and layout are kept in fields so that
 * they survive the switch.
 */
#include "toolkit/ui/item_selector.h"

#include "platform/art.h"
#include "platform/display_stage.h"

namespace brellum::toolkit::ui {

using platform::Event;
using platform::MouseEvent;

void ItemSelectorList::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    // Only the title is optional; a skin without one of the other three throws a DefinitionError.
    _titleField = getArtworkInstance<platform::TextField>("titleField", false);
    _scrollContent = getArtworkInstance<ScrollContent>("scrollContentSprite");
    _scrollBar = getArtworkInstance<ScrollBar>("scrollbarSprite");
    _closeLayer = getArtworkInstance<platform::Sprite>("closeLayerSprite");
}

void ItemSelectorList::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // Items are stacked vertically until setLayout() gives another layout.
    _layout = std::make_shared<VerticalLayout>();
    _layout->setItemsContainer(_scrollContent->content());
    _state = TOP_LEFT;
    stop(); // the skin's first frame is the top-left corner
    _closeClick = _closeLayer->on(MouseEvent::CLICK, [this](Event&) { close(); });
    _scrollManager = std::make_unique<ScrollManager>(*_scrollContent, _scrollBar);
    drawLayout();
}

void ItemSelectorList::setTitle(std::string title) {
    // Kept even when the skin has no title field, since setState() writes it again after the jump.
    _title = std::move(title);
    if (_titleField) _titleField->setText(_title);
}

void ItemSelectorList::setState(const std::string& state) {
    if (state == _state) return;
    _state = state;
    // The jump waits for the next frame event. If setState() is called again before then, the
    // handler uses the latest _state.
    _nextFrame = on(platform::DisplayEvent::ENTER_FRAME, [this](Event&) {
        _nextFrame.reset();
        gotoAndStop(_state);
        // The new frame holds new instances of the named children.
        initArtworkInstances();
        _layout->setItemsContainer(_scrollContent->content());
        _closeClick = _closeLayer->on(MouseEvent::CLICK, [this](Event&) { close(); });
        // Has to exist before drawLayout() below, which asks it to update for the new content.
        _scrollManager = std::make_unique<ScrollManager>(*_scrollContent, _scrollBar);
        setTitle(_title);
        drawLayout();
    });
}

// The layout must not be null, and the scroll content must already be bound, as both are used at
// once. drawLayout() then hands the current items to the new layout.
void ItemSelectorList::setLayout(std::shared_ptr<ILayout> layout) {
    _layout = std::move(layout);
    _layout->setItemsContainer(_scrollContent->content());
    drawLayout();
}

void ItemSelectorList::setItems(std::vector<ComponentItem> items) {
    _items = std::move(items);
    // The first item becomes the selection without an ITEM_SELECTED event.
    _selectedItem = _items.empty() ? nullptr : _items.front();
    // Drops the handlers on the previous items, so that a click on one of those no longer picks it
    // here.
    _itemClicks.clear();
    for (const auto& item : _items) {
        // The handler is stored with the item's listeners; a strong pointer in it could make the
        // item keep itself alive.
        std::weak_ptr<TextualComponent> weak = item;
        _itemClicks += item->on(MouseEvent::CLICK, [this, weak](Event&) {
            if (auto picked = weak.lock()) pick(picked);
        });
    }
    drawLayout();
}

void ItemSelectorList::clear() {
    // Empties only the display; _items and the selection stay, so the next drawLayout() hands the
    // same items to the layout.
    _scrollContent->content()->removeChildren();
}

void ItemSelectorList::close() {
    // Handlers of CLOSED run while the list is still visible; it is hidden once they return.
    dispatchEvent(Event(CLOSED));
    visible = false;
}

void ItemSelectorList::pick(const ComponentItem& item) {
    // Closing comes first, so CLOSED arrives before ITEM_SELECTED and its handlers still find the
    // previous selection. Picking the selected item again dispatches the event again.
    if (closeAtItemSelection) close();
    _selectedItem = item;
    dispatchEvent(ItemSelectedEvent(ITEM_SELECTED, item));
}

void ItemSelectorList::drawLayout() {
    std::vector<std::shared_ptr<platform::DisplayObject>> contained(_items.begin(), _items.end());
    _layout->setContainedItems(std::move(contained));
    _layout->drawLayout();
    // Comes last because the layout may have changed the extent of the content.
    if (_scrollManager) _scrollManager->update();
}

void ItemSelector::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _openButton = getArtworkInstance<Button>("openButtonSprite");
    _list = getArtworkInstance<ItemSelectorList>("listSprite");
}

void ItemSelector::onConstruct() {
    BaseComponent::onConstruct();
    _list->visible = false;
    _listeners += _openButton->on(MouseEvent::CLICK, [this](Event&) {
        _list->visible = !_list->visible;
        // The button's selected look follows the visibility just set.
        _openButton->setSelected(_list->visible);
        // bringToFront() throws for a child without a parent, hence the check. Moving the whole
        // selector up keeps its open list above its siblings.
        if (parent()) DisplayListUtils::bringToFront(*this);
    });
    _listeners += _list->on(ItemSelectorList::ITEM_SELECTED, [this](Event& e) {
        const auto* selected = e.as<ItemSelectedEvent>();
        // An item without a label leaves the button's text as it was.
        if (selected && autoUpdateOpenButtonLabel && selected->item && selected->item->componentLabel())
            _openButton->setComponentLabel(*selected->item->componentLabel());
        _openButton->setSelected(false);
    });
    // Covers closing without a pick, such as a click on the close layer.
    _listeners += _list->on(ItemSelectorList::CLOSED, [this](Event&) { _openButton->setSelected(false); });
}

void registerItemSelectorClasses() {
    using platform::registerArtClass;
    registerArtClass("ItemSelector", [] { return std::make_shared<ItemSelector>(); });
    // ItemSelector expects "listSprite" to be an ItemSelectorList and throws a TypeError for any
    // other kind, so both classes are registered together.
    registerArtClass("ItemSelectorList", [] { return std::make_shared<ItemSelectorList>(); });
}

} // namespace brellum::toolkit::ui
