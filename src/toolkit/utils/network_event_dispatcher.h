#pragma once
// Raises a connection's events: to every module, or to the connection owner's own context only.
// Each connection has its own, an injected singleton under the connection's name.

#include "platform/context.h"

namespace brellum::toolkit {

struct NetworkEventDispatcher {
    platform::ModuleDispatcher& modules;
    platform::ContextDispatcher& context;

    bool toModules(platform::Event& event) { return modules.dispatchEvent(event); }
    bool toContext(platform::Event& event) { return context.dispatchEvent(event); }
};

} // namespace brellum::toolkit
