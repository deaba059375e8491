/*
 * Turns the stage events below a context view into the making and ending of mediators. The context
 * view and the mappings may be set in either order: mapFactory scans a tree already watched,
 * setContextView scans one already on the stage, and later arrivals come through its listeners.
 * Both ways end in reached, which records the pair in _live; left and unmapAll take it out again.
 */
#include "platform/mediators.h"

#include "platform/loop.h"

#include <algorithm>
#include <stdexcept>

namespace brellum::platform {

// Mapping a class again replaces its factory for views still to come; mediators already live stay
// as they are.
void MediatorMap::mapFactory(std::type_index view, Make make) {
    _factories[view] = [this, make](const std::shared_ptr<DisplayObject>& shown) {
        auto child = _injector.createChild();
        std::shared_ptr<Mediator> made = make(*child, shown);
        made->_madeBy = std::move(child);
        return made;
    };
    // Views that already have a mediator are passed over by reached, so scanning the whole tree
    // again makes no second one.
    if (auto root = _contextView.lock()) scan(root);
}

namespace {
/// The context view of each live map.
std::vector<std::pair<const DisplayObjectContainer*, const MediatorMap*>>& watched() {
    // Shared by all maps, which is how one sees another's view. The pointers are only compared,
    // not followed.
    static std::vector<std::pair<const DisplayObjectContainer*, const MediatorMap*>> views;
    return views;
}
} // namespace

void MediatorMap::releaseContextView() {
    std::erase_if(watched(), [this](const auto& entry) { return entry.second == this; });
    _listeners.clear();
    _contextView.reset();
}

void MediatorMap::setContextView(const std::shared_ptr<DisplayObjectContainer>& view) {
    // Let go first, so that setting the same view again is not refused. A null or refused view
    // therefore leaves the map watching nothing.
    releaseContextView();
    if (!view) return;
    if (std::any_of(watched().begin(), watched().end(),
                    [&](const auto& entry) { return entry.first == view.get(); }))
        throw std::logic_error("the " + view->className() +
                               " is already the view of another context: one context a view");
    watched().emplace_back(view.get(), this);
    _contextView = view;
    // Added-to-stage does not bubble, but it passes the capture phase of every ancestor.
    _listeners += view->on(
        DisplayEvent::ADDED_TO_STAGE,
        [this](Event& e) {
            if (auto* target = dynamic_cast<DisplayObject*>(e.target)) reached(target->shared_from_this());
        },
        0, true);
    // Takes only the context view's own arrival, as when the whole tree is put on the stage later.
    _listeners += view->on(DisplayEvent::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target == e.currentTarget)
            if (auto* target = dynamic_cast<DisplayObject*>(e.target)) reached(target->shared_from_this());
    });
    _listeners += view->on(
        DisplayEvent::REMOVED_FROM_STAGE,
        [this](Event& e) {
            if (auto* target = dynamic_cast<DisplayObject*>(e.target)) left(*target);
        },
        0, true);
    if (view->stage()) scan(view);
}

// Parents come before children. The children are copied because an onRegister may add or remove
// some during the walk; one that has left the stage by its turn is skipped.
void MediatorMap::scan(const std::shared_ptr<DisplayObject>& object) {
    if (!object->stage()) return;
    reached(object);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object.get()))
        for (const auto& child : std::vector(container->children()))
            scan(child);
}

bool MediatorMap::hasMediatorFor(const DisplayObject& view) const {
    return std::any_of(_live.begin(), _live.end(), [&](auto& entry) { return entry.first == &view; });
}

void MediatorMap::reached(const std::shared_ptr<DisplayObject>& view) {
    const DisplayObject& object = *view;
    // The exact class is looked up: a subclass of a mapped view gets no mediator through its base.
    auto factory = _factories.find(std::type_index(typeid(object)));
    if (factory == _factories.end() || hasMediatorFor(*view)) return;
    auto mediator = factory->second(view);
    // Recorded before onRegister, so that reaching the same view again from inside it finds the
    // mediator.
    _live.emplace_back(view.get(), mediator);
    mediator->onRegister();
}

void MediatorMap::left(const DisplayObject& view) {
    auto it = std::find_if(_live.begin(), _live.end(), [&](auto& entry) { return entry.first == &view; });
    if (it == _live.end()) return;
    auto mediator = std::move(it->second);
    // Out of the list before onRemove runs, since that may itself change _live and invalidate the
    // iterator.
    _live.erase(it);
    mediator->eventMap.clear();
    mediator->onRemove();
    if (auto* loop = Scheduler::current()) loop->release(std::move(mediator)); // it may be running now
}

void MediatorMap::unmapAll() {
    releaseContextView();
    _factories.clear();
    // Walked from a local list, so an onRemove that touches _live cannot disturb the loop. With
    // listeners and factories already gone, no new mediator is made meanwhile.
    auto live = std::move(_live);
    _live.clear();
    for (auto& [view, mediator] : live) {
        mediator->eventMap.clear();
        mediator->onRemove();
        if (auto* loop = Scheduler::current()) loop->release(std::move(mediator));
    }
}

} // namespace brellum::platform
