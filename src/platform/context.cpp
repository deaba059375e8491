/*
 * Runs a command for each matching event and ties those mappings, the installed parts and the
 * mediators to the lifetime of one context. A mapped event passes a class check, then gets a fresh
 * child injector that builds and runs the command. Disposal happens once: parts first, then the
 * mappings, then the shutdown event, so commands mapped here do not run on it.
 */
#include "platform/context.h"

#include "platform/mediators.h"

namespace brellum::platform {

void CommandMap::mapRunner(const std::string& type, std::type_index command, bool oneShot, Cast cast,
                           Run run) {
    const Key key{type, command};
    if (_mappings.count(key)) return; // mapping twice runs the command once
    Injector* injector = &_injector;
    auto listener = [this, injector, key, oneShot, cast, run](Event& event) {
        // The cast comes before the one-shot removal, so an event of the wrong class throws
        // without using up the mapping.
        void* typed = cast(event);
        if (!typed)
            throw InjectionError("event \"" + event.type + "\" is not of the class its command expects");
        if (oneShot) _mappings.erase(key); // the listener is removed; this call still runs
        auto child = injector->createChild();
        run(*child, event, typed);
    };
    _mappings.emplace(key, _dispatcher.on(type, listener));
}

Context::Context(Injector* parent, std::shared_ptr<ModuleDispatcher> modules)
    : injector(parent)
    , moduleDispatcher(modules ? std::move(modules) : std::make_shared<ModuleDispatcher>())
    , commandMap(dispatcher, injector)
    , moduleCommandMap(*moduleDispatcher, injector)
    , mediatorMap(std::make_unique<MediatorMap>(injector)) {
    // An aliasing pointer with an empty owner never deletes: the dispatcher is a member of this
    // context.
    injector.mapValue(std::shared_ptr<ContextDispatcher>(std::shared_ptr<ContextDispatcher>{}, &dispatcher));
    injector.mapValue(moduleDispatcher);
    injector.mapValue(std::shared_ptr<Context>(std::shared_ptr<Context>{}, this));
}

Context::~Context() {
    if (!_disposed) dispose();
}

void Context::setContextView(const std::shared_ptr<DisplayObjectContainer>& view) {
    mediatorMap->setContextView(view);
}

void Context::installPart(std::unique_ptr<ContextPart> part) {
    _parts.push_back(std::move(part));
    _parts.back()->configure(*this);
}

void Context::startup() {
    _started = true;
    Event done(STARTUP_COMPLETE);
    dispatcher.dispatchEvent(done);
}

void Context::dispose() {
    if (_disposed) return;
    _disposed = true;
    // The local list keeps the part objects alive until the shutdown event has been dispatched.
    auto parts = std::move(_parts);
    _parts.clear();
    for (auto& part : parts)
        part->dispose(injector);
    commandMap.unmapAll();
    moduleCommandMap.unmapAll();
    mediatorMap->unmapAll();
    Event shutdown(SHUTDOWN);
    dispatcher.dispatchEvent(shutdown);
}

} // namespace brellum::platform
