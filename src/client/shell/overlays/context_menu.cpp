/*
 * Shows one reusable popup menu and carries the chosen line's event to its listeners. A request
 * arrives as an event through the mediator or through the stage's onContextMenu hook, and both end
 * in displayContextMenu, which rebuilds the lines from a model. A click on a line goes from the
 * view to the mediator as a RedispatchEvent, and the mediator sends a copy of the line's event to
 * the modules or to the context. For a display object's own item, that copy comes back to the same
 * mediator, which runs the item's onSelect.
 */
#include "client/shell/overlays/context_menu.h"

#include "platform/display_stage.h"

namespace brellum::client::shell::overlays {

using platform::Event;
using platform::MouseEvent;

void ContextMenuLine::initArtworkInstances() {
    Button::initArtworkInstances();
    _titleField = getArtworkInstance<platform::TextField>("titleField");
    // A state frame may bring a new field: it shows the same title.
    _titleField->setText(_title);
}

// Writes straight to _titleField, so initArtworkInstances must have run before the first call.
void ContextMenuLine::setTitle(const std::string& text) {
    _title = text;
    _titleField->setText(text);
}

void ContextMenu::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _titleField = getArtworkInstance<platform::TextField>("titleField");
    _lines = getArtworkInstance<platform::DisplayObjectContainer>("linesContainer");
    _background = getArtworkInstance<platform::DisplayObject>("background");
}

void ContextMenu::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    clear();
}

void ContextMenu::setTitle(const std::string& text) {
    _titleField->setText(text);
}

void ContextMenu::addLine(const std::shared_ptr<ContextMenuLine>& line) {
    line->x = 0;
    line->y = _nextLineY;
    _lines->addChild(line);
    _nextLineY += line->height();
    _background->setHeight(BASE_BACKGROUND_HEIGHT + _nextLineY);
}

void ContextMenu::addSeparator() {
    auto rule = std::make_shared<platform::Shape>();
    // Brass, as the rule under the title: each line's own rule is the parchment's shadow tone.
    rule->graphics.beginFill(0xC8952F);
    // The rule is 2 high in a band of 9: it starts 9 / 2 - 1 = 3.5 below the last line and leaves
    // 3.5 under it. The width is read now, so a wider line added later does not lengthen the rule.
    rule->graphics.drawRect(4, _nextLineY + SEPARATOR_HEIGHT / 2 - 1, _lines->width() - 8, 2);
    _lines->addChild(rule);
    _nextLineY += SEPARATOR_HEIGHT;
    _background->setHeight(BASE_BACKGROUND_HEIGHT + _nextLineY);
}

// _nextLineY restarts together with the removal, so the next line lands at the top and sizes the
// background anew.
void ContextMenu::clear() {
    _lines->removeChildren();
    _nextLineY = 0;
}

ContextMenuFrameView::ContextMenuFrameView(const platform::ArtLibraries& libraries)
    : _libraries(libraries) {
    _clickCatcher = std::make_shared<platform::Sprite>();
    // Added before the menu, so it lies beneath: a click on a line reaches the line, a click
    // elsewhere lands here and closes the menu.
    addChild(_clickCatcher);
    _menu = std::dynamic_pointer_cast<ContextMenu>(libraries.create("ui_overlays:ContextMenuUI"));
    if (!_menu) throw platform::ArtError("ui_overlays:ContextMenuUI is not a ContextMenu");
    addChild(_menu);
    visible = false;
    _listeners += on(platform::DisplayEvent::ADDED_TO_STAGE, [this](Event&) {
        if (!stage()) return;
        // The stage keeps the callback below, so it holds the layer weakly and does nothing once
        // the layer is gone. shared_from_this() cannot be used in the constructor, which is one
        // reason to wait for this event.
        std::weak_ptr<ContextMenuFrameView> self =
            std::static_pointer_cast<ContextMenuFrameView>(shared_from_this());
        stage()->onContextMenu = [self](std::shared_ptr<platform::ContextMenu> menu, platform::Point at) {
            if (auto layer = self.lock(); layer && menu) layer->displayObjectMenu(*menu, at);
        };
        // The layer may be added to the stage again; the rectangle is drawn only the first time.
        if (!_clickCatcher->graphics.empty()) return;
        _clickCatcher->graphics.beginFill(0, 0);
        _clickCatcher->graphics.drawRect(0, 0, stage()->stageWidth, stage()->stageHeight);
    });
    _listeners += _clickCatcher->on(MouseEvent::CLICK, [this](Event&) { hideContextMenu(); });
}

void ContextMenuFrameView::displayContextMenu(int x, int y, const ContextMenuModel& model) {
    // The menu object is reused, so the click listeners of the previous lines are dropped along
    // with the lines.
    _lineClicks.clear();
    _menu->clear();
    _menu->x = x;
    _menu->y = y;
    _menu->setTitle(model.title());
    bool first = true;
    for (const auto& lineModel : model.lines()) {
        if (lineModel.separatorBefore && !first) _menu->addSeparator();
        first = false;
        auto line =
            std::dynamic_pointer_cast<ContextMenuLine>(_libraries.create("ui_overlays:ContextMenuLineUI"));
        if (!line) throw platform::ArtError("ui_overlays:ContextMenuLineUI is not a ContextMenuLine");
        line->setTitle(lineModel.label);
        line->eventToDispatch = lineModel.eventToDispatch;
        line->dispatchToModule = lineModel.dispatchToModule;
        line->setCompEnabled(lineModel.enabled);
        // A weak capture, so the listener does not keep a line alive after clear() has removed it.
        std::weak_ptr<ContextMenuLine> weak = line;
        _lineClicks += line->on(MouseEvent::CLICK, [this, weak](Event&) {
            // The strong pointer keeps the line and its event alive during the dispatch, even if
            // the reaction rebuilds the menu.
            auto chosen = weak.lock();
            if (!chosen) return;
            hideContextMenu();
            // Hidden first, so that a reaction that opens another menu shows it.
            dispatchEvent(RedispatchEvent(chosen->eventToDispatch, chosen->dispatchToModule));
        });
        _menu->addLine(line);
    }
    // Set last: if creating a line throws, a hidden menu stays hidden instead of showing half its
    // lines.
    visible = true;
}

void ContextMenuFrameView::displayObjectMenu(const platform::ContextMenu& menu, platform::Point at) {
    ContextMenuModel model("");
    for (const auto& item : menu.customItems)
        if (item)
            model.addLine({item->caption, std::make_shared<ContextMenuItemEvent>(item), false, item->enabled,
                           item->separatorBefore});
    displayContextMenu(static_cast<int>(at.x), static_cast<int>(at.y), model);
}

void ContextMenuFrameMediator::onRegister() {
    eventMap += _modules.on(DisplayContextMenuEvent::EVT_CONTEXT_MENU, [this](Event& e) {
        if (const auto* request = e.as<DisplayContextMenuEvent>(); request && request->menu)
            _view.displayContextMenu(request->x, request->y, *request->menu);
    });
    eventMap += _view.on(RedispatchEvent::EVENT, [this](Event& e) {
        const auto* chosen = e.as<RedispatchEvent>();
        if (!chosen || !chosen->eventToDispatch) return;
        // Each choice raises a fresh copy: the line's event may be chosen again later.
        auto copy = chosen->eventToDispatch->clone();
        if (chosen->toModule)
            _modules.dispatchEvent(*copy);
        else
            _context.dispatchEvent(*copy);
    });
    eventMap += _context.on(ContextMenuItemEvent::MENU_ITEM_SELECT, [](Event& e) {
        const auto* chosen = e.as<ContextMenuItemEvent>();
        // The item is shared with its owner and may have been disabled since the menu was drawn,
        // so enabled is checked again before the call.
        if (chosen && chosen->item && chosen->item->enabled && chosen->item->onSelect)
            chosen->item->onSelect();
    });
}

void installContextMenu(platform::Context& context) {
    context.injector.mapSingleton<ContextMenuFrameView>();
    context.mediatorMap->mapView<ContextMenuFrameView, ContextMenuFrameMediator>();
}

// Must run before a ContextMenuFrameView is built, as its constructor throws if the skin does not
// come out as a ContextMenu.
void registerContextMenuClasses() {
    platform::registerArtClass("ContextMenu", [] { return std::make_shared<ContextMenu>(); });
    platform::registerArtClass("ContextMenuLine", [] { return std::make_shared<ContextMenuLine>(); });
}

} // namespace brellum::client::shell::overlays
