#pragma once
// Binds views to mediators: a mediator is made for each mapped view that reaches the stage below
// its context's view, parents before their children, and removed when the view leaves the stage
// or the context is disposed. The mediator is built by the context's injector with the view
// mapped by its class, so a constructor parameter `LoginView& view` receives it.

#include "platform/display.h"
#include "platform/inject.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace brellum::platform {

class Mediator {
public:
    virtual ~Mediator() = default;
    /// Runs once, when the view has reached the stage.
    virtual void onRegister() {}
    /// Runs once, when the view has left the stage or the context is disposed.
    virtual void onRemove() {}
    /// Listeners that end with the mediator.
    Listeners eventMap;

private:
    friend class MediatorMap;
    // The child injector that built the mediator: an `Injector&` member refers to it, and what
    // it maps (the view) stays reachable for the mediator's whole life.
    std::unique_ptr<Injector> _madeBy;
};

class MediatorMap {
public:
    explicit MediatorMap(Injector& injector)
        : _injector(injector) {}
    MediatorMap(const MediatorMap&) = delete;
    MediatorMap& operator=(const MediatorMap&) = delete;
    ~MediatorMap() { unmapAll(); }

    /// Watches the tree below `view`; views already on the stage there are mediated at once. A
    /// view watched by another map is refused (std::logic_error): both would mediate every view
    /// below it, each with its own context's collaborators.
    void setContextView(const std::shared_ptr<DisplayObjectContainer>& view);

    template <class View, class M> void mapView() {
        static_assert(std::is_base_of_v<DisplayObject, View> && std::is_base_of_v<Mediator, M>);
        mapFactory(typeid(View), &makeMediator<View, M>);
    }
    template <class View> void unmapView() { _factories.erase(std::type_index(typeid(View))); }

    bool hasMediatorFor(const DisplayObject& view) const;
    /// Removes every mediator (their onRemove runs) and every mapping.
    void unmapAll();

private:
    // Only the building of the mediator depends on its type; the rest is compiled once.
    using Make = std::shared_ptr<Mediator> (*)(Injector& child, const std::shared_ptr<DisplayObject>& view);
    template <class View, class M>
    static std::shared_ptr<Mediator> makeMediator(Injector& child,
                                                  const std::shared_ptr<DisplayObject>& view) {
        child.mapValue<View>(std::static_pointer_cast<View>(view));
        return child.make<M>();
    }
    void mapFactory(std::type_index view, Make make);
    void reached(const std::shared_ptr<DisplayObject>& view);
    void left(const DisplayObject& view);
    void scan(const std::shared_ptr<DisplayObject>& object);
    void releaseContextView();

    Injector& _injector;
    std::weak_ptr<DisplayObjectContainer> _contextView;
    std::map<std::type_index, std::function<std::shared_ptr<Mediator>(const std::shared_ptr<DisplayObject>&)>>
        _factories;
    std::vector<std::pair<const DisplayObject*, std::shared_ptr<Mediator>>> _live;
    Listeners _listeners;
};

} // namespace brellum::platform
