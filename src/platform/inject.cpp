/*
 * Keeps mappings from a type and a name to either a finished instance or a factory, and resolves
 * them through a chain of parent injectors. The nearest injector with a mapping wins, so a child
 * can override its parent. Mapping a key again replaces the earlier entry whole, with any instance
 * it had kept.
 */
#include "platform/inject.h"

namespace brellum::platform {

std::string Injector::describe(const std::type_info& type, const std::string& name) {
    return std::string(type.name()) + (name.empty() ? "" : " named \"" + name + "\"");
}

void Injector::mapInstance(const std::type_info& type, std::string name, std::shared_ptr<void> instance) {
    Mapping m;
    m.instance = std::move(instance);
    _mappings[Key{type, std::move(name)}] = std::move(m);
}

void Injector::mapFactory(const std::type_info& type, std::string name,
                          std::function<std::shared_ptr<void>()> factory, bool keep) {
    Mapping m;
    m.factory = std::move(factory);
    m.keep = keep;
    _mappings[Key{type, std::move(name)}] = std::move(m);
}

void Injector::mapBuilder(const std::type_info& type, std::string name, Build build) {
    // `build` receives the injector that holds the mapping, even when a child asked for the
    // object, so the child's own overrides are not visible to it.
    mapFactory(type, std::move(name), [this, build] { return build(*this); });
}

std::shared_ptr<void> Injector::resolve(const std::type_info& type, std::string_view name) {
    const Key k{type, std::string(name)};
    Injector* owner = this;
    Mapping* m = nullptr;
    for (; owner; owner = owner->_parent) {
        auto it = owner->_mappings.find(k);
        if (it != owner->_mappings.end()) {
            m = &it->second;
            break;
        }
    }
    if (!m) throw InjectionError("no mapping for " + describe(type, std::string(name)));
    if (m->instance) return m->instance;
    if (m->building) throw InjectionError("circular dependency on " + describe(type, std::string(name)));
    // If A needs B and B needs A, the second request for A finds this flag set and throws instead
    // of recursing without end.
    m->building = true;
    auto built = m->factory();
    // The factory may have remapped; look the mapping up again before storing.
    auto it = owner->_mappings.find(k);
    if (it != owner->_mappings.end()) {
        it->second.building = false;
        // Stored with the owner of the mapping, so its children share the one object. Without
        // `keep`, each request runs the factory again.
        if (it->second.keep) it->second.instance = built;
    }
    return built;
}

// Walks the same way as `resolve`, but builds nothing and returns null where that would throw.
const Injector::Mapping* Injector::find(const Key& k) const {
    for (const Injector* i = this; i; i = i->_parent) {
        auto it = i->_mappings.find(k);
        if (it != i->_mappings.end()) return &it->second;
    }
    return nullptr;
}

} // namespace brellum::platform
