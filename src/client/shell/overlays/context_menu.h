#pragma once
// The one application-wide context menu: a titled list of lines that opens at a stage point and
// closes at the next click. A line raises its event either to all modules or on the root
// context's own channel.

#include "platform/art.h"
#include "platform/context.h"
#include "platform/mediators.h"
#include "toolkit/ui/widgets.h"

#include <list>
#include <memory>
#include <string>

namespace brellum::client::shell::overlays {

class ContextMenuLineModel {
public:
    ContextMenuLineModel(std::string label, std::shared_ptr<const platform::Event> eventToDispatch,
                         bool dispatchToModule = false, bool enabled = true, bool separatorBefore = false)
        : label(std::move(label))
        , eventToDispatch(std::move(eventToDispatch))
        , dispatchToModule(dispatchToModule)
        , enabled(enabled)
        , separatorBefore(separatorBefore) {}
    /// Already translated; shown as plain text.
    const std::string label;
    const std::shared_ptr<const platform::Event> eventToDispatch;
    const bool dispatchToModule;
    /// A disabled line is drawn inactive and takes no click.
    const bool enabled;
    /// A rule above the line parts it from the lines before it (none above the first line).
    const bool separatorBefore;
};

class ContextMenuModel {
public:
    explicit ContextMenuModel(std::string title)
        : _title(std::move(title)) {}
    const std::string& title() const { return _title; }
    const std::list<ContextMenuLineModel>& lines() const { return _lines; }
    void addLine(ContextMenuLineModel line) { _lines.push_back(std::move(line)); }

private:
    std::string _title;
    std::list<ContextMenuLineModel> _lines;
};

struct DisplayContextMenuEvent : platform::Event {
    static constexpr platform::EventType<DisplayContextMenuEvent> EVT_CONTEXT_MENU{
        "com.zizivazadadir.brellum.client.application.contextmenu.event.DisplayContextMenuEvent.EVT_CONTEXT_"
        "MENU"};
    DisplayContextMenuEvent(int x, int y, std::shared_ptr<const ContextMenuModel> menu)
        : Event(EVT_CONTEXT_MENU)
        , x(x)
        , y(y)
        , menu(std::move(menu)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<DisplayContextMenuEvent>(*this); }
    const int x, y;
    const std::shared_ptr<const ContextMenuModel> menu;
};

/// A line of a display object's own menu (platform::ContextMenu) that was chosen; raised on the
/// root context, whose menu mediator runs the item.
struct ContextMenuItemEvent : platform::Event {
    static constexpr platform::EventType<ContextMenuItemEvent> MENU_ITEM_SELECT{
        "com.zizivazadadir.brellum.client.application.contextmenu.event.ContextMenuItemEvent.MENU_ITEM_"
        "SELECT"};
    explicit ContextMenuItemEvent(std::shared_ptr<platform::ContextMenuItem> item)
        : Event(MENU_ITEM_SELECT)
        , item(std::move(item)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ContextMenuItemEvent>(*this); }
    const std::shared_ptr<platform::ContextMenuItem> item;
};

/// How the layer hands a chosen line to its mediator.
struct RedispatchEvent : platform::Event {
    static constexpr platform::EventType<RedispatchEvent> EVENT{
        "com.zizivazadadir.brellum.client.application.contextmenu.event.EVENT"};
    RedispatchEvent(std::shared_ptr<const platform::Event> eventToDispatch, bool toModule)
        : Event(EVENT)
        , eventToDispatch(std::move(eventToDispatch))
        , toModule(toModule) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<RedispatchEvent>(*this); }
    const std::shared_ptr<const platform::Event> eventToDispatch;
    const bool toModule;
};

class ContextMenuLine : public toolkit::ui::Button {
public:
    void setTitle(const std::string& text);
    std::shared_ptr<const platform::Event> eventToDispatch;
    bool dispatchToModule = false;

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::TextField> _titleField;
    std::string _title;
};

class ContextMenu : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr double BASE_BACKGROUND_HEIGHT = 45;
    /// The room a separator takes between two lines, its rule in the middle.
    static constexpr double SEPARATOR_HEIGHT = 9;
    void setTitle(const std::string& text);
    void addLine(const std::shared_ptr<ContextMenuLine>& line);
    void addSeparator();
    void clear();
    const std::shared_ptr<platform::DisplayObjectContainer>& linesContainer() const { return _lines; }
    const std::shared_ptr<platform::DisplayObject>& background() const { return _background; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::TextField> _titleField;
    std::shared_ptr<platform::DisplayObjectContainer> _lines;
    std::shared_ptr<platform::DisplayObject> _background;
    double _nextLineY = 0;
};

/// The menu layer: an invisible click catcher over the whole stage and the menu above it. On the
/// stage it also shows the menus that display objects carry themselves (a right click on one).
class ContextMenuFrameView : public platform::Sprite {
public:
    explicit ContextMenuFrameView(const platform::ArtLibraries& libraries);
    void displayContextMenu(int x, int y, const ContextMenuModel& menu);
    /// A display object's own menu, untitled, at a stage point: each enabled item chosen raises
    /// ContextMenuItemEvent on the root context.
    void displayObjectMenu(const platform::ContextMenu& menu, platform::Point at);
    void hideContextMenu() { visible = false; }
    const std::shared_ptr<ContextMenu>& menu() const { return _menu; }

private:
    const platform::ArtLibraries& _libraries;
    std::shared_ptr<platform::Sprite> _clickCatcher;
    std::shared_ptr<ContextMenu> _menu;
    platform::Listeners _listeners, _lineClicks;
};

class ContextMenuFrameMediator : public platform::Mediator {
public:
    ContextMenuFrameMediator(ContextMenuFrameView& view, platform::ModuleDispatcher& modules,
                             platform::ContextDispatcher& context)
        : _view(view)
        , _modules(modules)
        , _context(context) {}
    void onRegister() override;

private:
    ContextMenuFrameView& _view;
    platform::ModuleDispatcher& _modules;
    platform::ContextDispatcher& _context;
};

/// Maps the layer as a singleton of `context` (it needs platform::ArtLibraries mapped there) and
/// mediates it. The screen switcher places the view.
void installContextMenu(platform::Context& context);

void registerContextMenuClasses();

} // namespace brellum::client::shell::overlays
