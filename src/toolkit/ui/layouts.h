#pragma once
// Layouts place a list of display objects in a container, each wrapped in a place holder.

#include "toolkit/ui/widgets.h"

#include <functional>
#include <memory>
#include <vector>

namespace brellum::toolkit::ui {

using PlaceHolderFactory = std::function<std::shared_ptr<PlaceHolder>()>;

class ILayout {
public:
    virtual ~ILayout() = default;
    virtual const std::vector<std::shared_ptr<platform::DisplayObject>>& containedItems() const = 0;
    virtual void setContainedItems(std::vector<std::shared_ptr<platform::DisplayObject>> items) = 0;
    virtual const PlaceHolderFactory& placeHolderClass() const = 0;
    virtual void setPlaceHolderClass(PlaceHolderFactory factory) = 0;
    virtual void setItemsContainer(std::shared_ptr<platform::DisplayObjectContainer> container) = 0;
    virtual void drawLayout() = 0;
};

class AbstractLayout : public ILayout {
public:
    AbstractLayout();
    const std::vector<std::shared_ptr<platform::DisplayObject>>& containedItems() const final {
        return _containedItems;
    }
    void setContainedItems(std::vector<std::shared_ptr<platform::DisplayObject>> items) final {
        _containedItems = std::move(items);
    }
    const PlaceHolderFactory& placeHolderClass() const final { return _placeHolderClass; }
    void setPlaceHolderClass(PlaceHolderFactory factory) final { _placeHolderClass = std::move(factory); }
    void setItemsContainer(std::shared_ptr<platform::DisplayObjectContainer> container) final {
        _itemsContainer = std::move(container);
    }
    /// Throws std::logic_error: each layout gives its own.
    void drawLayout() override;

protected:
    std::shared_ptr<PlaceHolder> makePlaceHolder() const;
    PlaceHolderFactory _placeHolderClass;
    std::vector<std::shared_ptr<platform::DisplayObject>> _containedItems;
    std::shared_ptr<platform::DisplayObjectContainer> _itemsContainer;
};

/// A column with a gap between two items.
class VerticalLayout : public AbstractLayout {
public:
    VerticalLayout& setProperties(int gap);
    void drawLayout() override;

private:
    int _gapVertical = 0;
};

/// Cells of a fixed size, a fixed number to a line; every item is centred in its cell, and with
/// staggering every odd row is shifted right by half a cell.
class GridLayout : public AbstractLayout {
public:
    GridLayout& setProperties(unsigned lineLength, int cellWidth, int cellHeight, bool staggered);
    /// Throws std::logic_error without an items container.
    void drawLayout() override;

private:
    unsigned _lineLength = 10;
    int _itemAreaWidth = 100, _itemAreaHeight = 100;
    bool _staggeredRow = false;
};

struct IndexEvent : platform::Event {
    IndexEvent(platform::EventType<IndexEvent> type, int index, bool bubbles = false)
        : Event(type, bubbles)
        , index(index) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<IndexEvent>(*this); }
    const int index;
};

struct Index64Event : platform::Event {
    Index64Event(platform::EventType<Index64Event> type, std::int64_t index)
        : Event(type)
        , index(index) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<Index64Event>(*this); }
    const std::int64_t index;
};

} // namespace brellum::toolkit::ui
