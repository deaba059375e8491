#pragma once
// The drop-down selector: an open button and a panel (title, a scrolled area laid out by an
// ILayout, a scroll bar and a layer that closes the panel when clicked).

#include "toolkit/ui/layouts.h"
#include "toolkit/ui/scrolling.h"

#include <optional>

namespace brellum::toolkit::ui {

/// A pickable item: a labelled component that is its own display object.
using ComponentItem = std::shared_ptr<TextualComponent>;

struct ItemSelectedEvent : platform::Event {
    ItemSelectedEvent(platform::EventType<ItemSelectedEvent> type, ComponentItem item, bool bubbles = false)
        : Event(type, bubbles)
        , item(std::move(item)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ItemSelectedEvent>(*this); }
    const ComponentItem item;
};

class ItemSelectorList : public ArtworkInstanceContainer {
public:
    static constexpr const char* TOP_LEFT = "TOP_LEFT";
    static constexpr const char* BOTTOM_LEFT = "BOTTOM_LEFT";
    static constexpr const char* TOP_RIGHT = "TOP_RIGHT";
    static constexpr const char* BOTTOM_RIGHT = "BOTTOM_RIGHT";
    static constexpr platform::EventType<ItemSelectedEvent> ITEM_SELECTED{
        "com.zizivazadadir.brellum.ui.components.clubselection.palette.PaletteSelectorList.ITEM_SELECTED"};
    static constexpr platform::EventType<platform::Event> CLOSED{
        "com.zizivazadadir.nexplay.ui.components.list.ItemSelectorList.CLOSED"};

    /// Plain text.
    void setTitle(std::string title);
    const std::string& state() const { return _state; }
    /// Moves the skin to the frame of that corner at the next frame.
    void setState(const std::string& state);
    void setLayout(std::shared_ptr<ILayout> layout);
    /// The first item becomes the selected one (none for an empty list).
    void setItems(std::vector<ComponentItem> items);
    /// Empties the panel; the items and the selection stay.
    void clear();
    const std::vector<ComponentItem>& items() const { return _items; }
    const ComponentItem& selectedItem() const { return _selectedItem; }
    /// Only stores it: nothing is shown or raised.
    void setSelectedItem(ComponentItem item) { _selectedItem = std::move(item); }
    bool closeAtItemSelection = true;
    void close();
    ScrollManager& scrollManager() { return *_scrollManager; }
    const std::shared_ptr<ScrollContent>& scrollContent() const { return _scrollContent; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void drawLayout();
    void pick(const ComponentItem& item);

    std::string _title, _state;
    std::shared_ptr<platform::TextField> _titleField;
    std::shared_ptr<ScrollContent> _scrollContent;
    std::shared_ptr<ScrollBar> _scrollBar;
    std::shared_ptr<platform::Sprite> _closeLayer;
    std::unique_ptr<ScrollManager> _scrollManager;
    std::shared_ptr<ILayout> _layout;
    std::vector<ComponentItem> _items;
    ComponentItem _selectedItem;
    platform::Listeners _itemClicks;
    platform::Listener _closeClick, _nextFrame;
};

class ItemSelector : public BaseComponent {
public:
    const std::shared_ptr<Button>& openButton() const { return _openButton; }
    const std::shared_ptr<ItemSelectorList>& list() const { return _list; }
    bool autoUpdateOpenButtonLabel = true;

    void setListState(const std::string& state) { _list->setState(state); }
    void setListLayout(std::shared_ptr<ILayout> layout) { _list->setLayout(std::move(layout)); }
    void setListItems(std::vector<ComponentItem> items) { _list->setItems(std::move(items)); }
    void clearList() { _list->clear(); }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<Button> _openButton;
    std::shared_ptr<ItemSelectorList> _list;
    platform::Listeners _listeners;
};

void registerItemSelectorClasses();

} // namespace brellum::toolkit::ui
