#pragma once
// Screens as modules: a display object that owns a context, made as a child of the injector that
// built the module, and disposed with it. A module shows one sub-view at a time by type; a view
// displayer shows one screen at a time in its main layer and disposes the one it replaces.

#include "platform/context.h"
#include "platform/display.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace brellum::platform {

/// Asks for a view by type: raised to all modules it names a screen, inside a module's own context
/// one of its sub-views.
struct DisplayViewEvent : Event {
    static constexpr EventType<DisplayViewEvent> EVENT{
        "com.zizivazadadir.nexplay.utils.injection.module.event.DisplayViewEvent.EVENT"};
    explicit DisplayViewEvent(std::uint32_t viewType, bool forceReinstanciation = false)
        : Event(EVENT)
        , viewType(viewType)
        , forceReinstanciation(forceReinstanciation) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<DisplayViewEvent>(*this); }
    const std::uint32_t viewType;
    const bool forceReinstanciation;
};

/// Something a screen switcher can dispose when it replaces it.
struct Disposable {
    virtual ~Disposable() = default;
    virtual void dispose() = 0;
};

class BaseModule : public Sprite, public Disposable {
public:
    using ContextFactory = std::function<std::unique_ptr<Context>(Injector& parent, BaseModule& module)>;
    using ViewFactory = std::function<std::shared_ptr<DisplayObject>(Injector&)>;

    BaseModule(Injector& parent, ContextFactory makeContext);
    ~BaseModule() override;

    /// Run by the injector once the module exists: creates and starts the module's context.
    void postConstruct();

    Context* context() const { return _context.get(); }
    std::uint32_t currentViewType() const { return _currentViewType; }

    /// A mapped singleton of the context gives the same view again; anything else a new one.
    template <class View> void addView(std::uint32_t type) {
        _views[type] = [](Injector& injector) -> std::shared_ptr<DisplayObject> {
            if (injector.has<View>()) return injector.getShared<View>();
            return injector.make<View>();
        };
    }
    void displayView(std::uint32_t type);
    void dispose() override;

protected:
    /// The context has started: register sub-views, read the context, start loading.
    virtual void startupComplete() {}
    /// The context announced its shutdown.
    virtual void shutdown() {}

private:
    Injector& _parent;
    ContextFactory _makeContext;
    std::unique_ptr<Context> _context;
    std::map<std::uint32_t, ViewFactory> _views;
    std::shared_ptr<DisplayObject> _currentView;
    std::uint32_t _currentViewType = 0;
    Listeners _listeners;
};

struct ViewDescriptor {
    std::uint32_t viewType = 0;
    /// Builds the screen from the displayer's injector.
    std::function<std::shared_ptr<DisplayObject>(Injector&)> make;
    bool hasPreload = false, hasChat = false, tabEnabled = false;

    template <class View> static ViewDescriptor of(std::uint32_t type, bool preload, bool chat, bool tab) {
        return {type,
                [](Injector& injector) -> std::shared_ptr<DisplayObject> { return injector.make<View>(); },
                preload, chat, tab};
    }
};
using ViewDescriptors = std::map<std::uint32_t, ViewDescriptor>;

/// Shows one screen at a time in its layer "mainLayer", made when it first reaches the stage.
class AppViewDisplayer : public Sprite {
public:
    AppViewDisplayer(Injector& injector, const ViewDescriptors& descriptors);

    void displayView(std::uint32_t type, bool force = false);
    std::uint32_t currentViewType() const { return _currentViewType; }
    /// Disposes the screen on show, as a switch to another would, and leaves none on show.
    virtual void disposeView();

protected:
    virtual void initAdditionalLayers() {}
    virtual void initAdditionalViews() {}
    virtual void preDisposeView(DisplayObject&) {}
    virtual void preConstructView(const ViewDescriptor&) {}
    virtual void postConstructView(DisplayObject&) {}
    Injector& injector() const { return _injector; }
    const std::shared_ptr<DisplayObject>& currentView() const { return _currentView; }

private:
    void firstOnStage();
    Injector& _injector;
    const ViewDescriptors& _descriptors;
    std::shared_ptr<Sprite> _mainLayer;
    std::shared_ptr<DisplayObject> _currentView;
    std::uint32_t _currentViewType = 0;
    Listener _waitStage;
};

} // namespace brellum::platform
