#pragma once
// Binds views to mediators: a mediator is made for each mapped view that enters the display tree
// below its context's view, parent first, and removed when the view leaves. Filled in by the
// display layer; until a view class is mapped it holds nothing.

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
};

class MediatorMap {
public:
    explicit MediatorMap(Injector& injector)
        : _injector(injector) {}
    MediatorMap(const MediatorMap&) = delete;
    MediatorMap& operator=(const MediatorMap&) = delete;
    ~MediatorMap() { unmapAll(); }

    void unmapAll() {
        auto live = std::move(_live);
        _live.clear();
        for (auto& [view, mediator] : live)
            mediator->onRemove();
        _factories.clear();
    }

private:
    Injector& _injector;
    std::map<std::type_index, std::function<std::shared_ptr<Mediator>(const std::shared_ptr<void>&)>>
        _factories;
    std::vector<std::pair<const void*, std::shared_ptr<Mediator>>> _live;
};

} // namespace brellum::platform
