#pragma once
// Contexts: an injector, a context dispatcher, a command map for the context's own events and one
// for the events raised to all modules, a mediator map, and the parts installed into it.
//
//   struct ShowLoginCommand { IViewDisplayer& screens; void execute(); };
//   part.moduleCommandMap.mapEvent<ShowLoginCommand>(StartupEvent::START_UP_APPLICATION);
//
// A command is one object per event, built by a child injector that also maps the triggering
// event (as the class its typed name carries, or the class given to mapEvent, and as Event), and
// runs `execute()` once. A name known only as text (a command typed in the chat, say) maps too.

#include "platform/events.h"
#include "platform/inject.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace brellum::platform {

/// The one dispatcher shared by the root context and every module: events raised to all modules.
struct ModuleDispatcher : EventDispatcher {};
/// A context's own dispatcher: events that stay inside the context.
struct ContextDispatcher : EventDispatcher {};

class CommandMap {
public:
    CommandMap(EventDispatcher& dispatcher, Injector& injector)
        : _dispatcher(dispatcher)
        , _injector(injector) {}
    CommandMap(const CommandMap&) = delete;
    CommandMap& operator=(const CommandMap&) = delete;

    /// Runs Command for every event of `type`; E is the class the command receives the event as.
    template <class Command, class E = Event> void mapEvent(const std::string& type, bool oneShot = false) {
        mapRunner(type, typeid(Command), oneShot, &asClass<E>, &runCommand<Command, E>);
    }
    /// A typed name: the command receives the class the name carries, or a base of it given as E.
    template <class Command, class E = void, class N> void mapEvent(EventType<N> type, bool oneShot = false) {
        using As = std::conditional_t<std::is_void_v<E>, N, E>;
        static_assert(std::is_base_of_v<As, N>,
                      "the command takes a class that the event name does not carry");
        mapEvent<Command, As>(std::string(type.name), oneShot);
    }

    template <class Command> void unmapEvent(const std::string& type) {
        _mappings.erase(Key{type, std::type_index(typeid(Command))});
    }
    template <class Command> bool hasEventCommand(const std::string& type) const {
        return _mappings.count(Key{type, std::type_index(typeid(Command))}) > 0;
    }
    void unmapAll() { _mappings.clear(); }

private:
    using Key = std::pair<std::string, std::type_index>;
    // What depends on the command's type is these two small functions; the listener that checks,
    // builds and runs is compiled once, in context.cpp.
    using Cast = void* (*)(Event&);
    using Run = void (*)(Injector&, Event&, void*);
    template <class E> static void* asClass(Event& event) { return dynamic_cast<E*>(&event); }
    template <class Command, class E> static void runCommand(Injector& child, Event& event, void* typed) {
        child.mapValue<E>(std::shared_ptr<E>(std::shared_ptr<E>{}, static_cast<E*>(typed)));
        if constexpr (!std::is_same_v<E, Event>)
            child.mapValue<Event>(std::shared_ptr<Event>(std::shared_ptr<Event>{}, &event));
        child.runOnce<Command>();
    }
    void mapRunner(const std::string& type, std::type_index command, bool oneShot, Cast cast, Run run);

    EventDispatcher& _dispatcher;
    Injector& _injector;
    std::map<Key, Listener> _mappings;
};

class Context;

/// A reusable slice of wiring, installed into a context and uninstalled when it is disposed.
class ContextPart {
public:
    virtual ~ContextPart() = default;
    /// Maps the part's types, mediators and commands.
    virtual void configure(Context& context) = 0;
    /// Releases what the part must release (a model to stop, a scene to destroy).
    virtual void dispose(Injector&) {}
};

class MediatorMap;

class Context {
public:
    /// A context whose injector is a child of `parent` (none for the root) and which raises module
    /// events on `modules` (made here for the root).
    Context(Injector* parent, std::shared_ptr<ModuleDispatcher> modules);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    void installPart(std::unique_ptr<ContextPart> part);
    template <class Part, class... A> Part& install(A&&... args) {
        auto part = std::make_unique<Part>(std::forward<A>(args)...);
        Part& ref = *part;
        installPart(std::move(part));
        return ref;
    }

    /// Subclasses map their types and install their parts here, then call the base.
    virtual void startup();
    /// Uninstalls the parts, first installed first, then announces the shutdown.
    virtual void dispose();
    bool dispatchToModules(Event& event) { return moduleDispatcher->dispatchEvent(event); }
    /// The view whose tree the mediator map watches.
    void setContextView(const std::shared_ptr<class DisplayObjectContainer>& view);
    bool started() const { return _started; }
    bool disposed() const { return _disposed; }

    static constexpr EventType<Event> STARTUP_COMPLETE{"startupComplete"};
    static constexpr EventType<Event> SHUTDOWN{"shutdown"};

    Injector injector;
    ContextDispatcher dispatcher;
    std::shared_ptr<ModuleDispatcher> moduleDispatcher;
    CommandMap commandMap;
    CommandMap moduleCommandMap;
    std::unique_ptr<MediatorMap> mediatorMap;

private:
    std::vector<std::unique_ptr<ContextPart>> _parts;
    bool _started = false;
    bool _disposed = false;
};

} // namespace brellum::platform
