#pragma once
// Injection by type. An Injector maps types (and optional names) to shared instances and builds
// aggregates, commands and mediators by filling their members from its mappings and its parents'.
//
//   struct SendOrdersCommand {
//       FieldModel& field;                          // by type
//       Named<ChannelPipeline, "MATCH"> pipeline;   // by type and name
//       const PhaseEndEvent& event;                 // mapped by the command map for this run
//       void execute();
//   };
//
// Members may be T&, const T&, std::shared_ptr<T>, Named<T, "NAME"> and Injector&. Plain state
// (numbers, enums, pointers, strings, containers, optionals, functions) may follow the injected
// members, with default initialisers; it is never injected. A singleton is
// built by the injector that maps it, on first request, from that injector's own mappings.

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace brellum::platform {

template <std::size_t N> struct FixedString {
    char text[N];
    constexpr FixedString(const char (&value)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = value[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

/// A dependency mapped under a name, such as the "MATCH" pipeline.
template <class T, FixedString Name> struct Named {
    static constexpr std::string_view NAME = Name.view();
    T& value;
    T* operator->() const { return &value; }
    T& operator*() const { return value; }
};

class InjectionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Injector;

namespace detail {
template <class T> struct IsNamed : std::false_type {};
template <class T, FixedString N> struct IsNamed<Named<T, N>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsFunction : std::false_type {};
template <class T> struct IsFunction<std::function<T>> : std::true_type {};

/// Plain state that follows the injected members of an aggregate; never injected.
template <class T>
concept PlainState = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> ||
    IsOptional<T>::value || IsFunction<T>::value || requires(T& t) {
    t.begin();
}; // strings and containers

/// Converts to whatever member it initialises. The built type itself is excluded, or the copy
/// constructor would match.
template <class Built> struct AnyMember {
    Injector* injector;

    template <class U>
    requires(!std::is_same_v<std::remove_cv_t<U>, Built> && !IsNamed<std::remove_cv_t<U>>::value &&
             !IsShared<std::remove_cv_t<U>>::value && !PlainState<std::remove_cv_t<U>>)
    operator U&() const;

    template <class U>
    requires IsNamed<U>::value operator U() const;

    template <class U>
    requires IsShared<U>::value operator U() const;
};

template <class T, class... A>
concept BracedFrom = requires(A... a) {
    T{a...};
};

template <class T, std::size_t... I> constexpr bool bracedWith(std::index_sequence<I...>) {
    return BracedFrom<T, decltype((void)I, AnyMember<T>{})...>;
}

template <class T, std::size_t N = 12> constexpr std::size_t memberCount() {
    if constexpr (bracedWith<T>(std::make_index_sequence<N>{}))
        return N;
    else if constexpr (N == 0)
        return static_cast<std::size_t>(-1);
    else
        return memberCount<T, N - 1>();
}

template <class T>
concept HasPostConstruct = requires(T& t) {
    t.postConstruct();
};
} // namespace detail

class Injector {
public:
    explicit Injector(Injector* parent = nullptr)
        : _parent(parent) {}
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    Injector* parent() const { return _parent; }
    std::unique_ptr<Injector> createChild() { return std::make_unique<Injector>(this); }

    /// Maps an existing instance.
    template <class T> void mapValue(std::shared_ptr<T> value, std::string name = {}) {
        if (!value) throw InjectionError("null value mapped for " + describe(typeid(T), name));
        mapInstance(typeid(T), std::move(name), std::shared_ptr<void>(value, value.get()));
    }

    /// Maps Interface to one Impl, built by this injector when first asked for.
    template <class Interface, class Impl = Interface> void mapSingleton(std::string name = {}) {
        static_assert(std::is_base_of_v<Interface, Impl> || std::is_same_v<Interface, Impl>);
        mapBuilder(typeid(Interface), std::move(name), &buildSingleton<Interface, Impl>);
    }

    /// Maps Interface to a new Impl for each injection (a builder that serves one use).
    template <class Interface, class Impl = Interface> void mapClass(std::string name = {}) {
        static_assert(std::is_base_of_v<Interface, Impl> || std::is_same_v<Interface, Impl>);
        mapFactory(
            typeid(Interface), std::move(name), [this]() { return buildSingleton<Interface, Impl>(*this); },
            false);
    }

    /// Maps a second type to the instance already mapped for Existing (an interface to its model).
    template <class Alias, class Existing> void mapAlias(std::string name = {}) {
        static_assert(std::is_base_of_v<Alias, Existing>);
        mapFactory(typeid(Alias), name, [this, name]() -> std::shared_ptr<void> {
            std::shared_ptr<Alias> alias = getShared<Existing>(name);
            return std::shared_ptr<void>(alias, alias.get());
        });
    }

    template <class T> void unmap(std::string name = {}) { _mappings.erase(Key{typeid(T), std::move(name)}); }

    template <class T> bool has(std::string_view name = {}) const {
        return find(Key{typeid(T), std::string(name)}) != nullptr;
    }
    /// Mapped by this injector itself. Safe while a module outlives its parents, as at shutdown.
    template <class T> bool hasOwn(std::string_view name = {}) const {
        return _mappings.contains(Key{typeid(T), std::string(name)});
    }

    template <class T> std::shared_ptr<T> getShared(std::string_view name = {}) {
        return std::static_pointer_cast<T>(resolve(typeid(T), name));
    }

    template <class T> T& get(std::string_view name = {}) { return *getShared<T>(name); }

    /// Builds T from this injector: an aggregate or a constructor whose parameters are all injected.
    template <class T> std::shared_ptr<T> make() {
        constexpr std::size_t count = detail::memberCount<T>();
        static_assert(
            count != static_cast<std::size_t>(-1),
            "cannot build this type by injection: every member (or constructor parameter) must be "
            "T&, const T&, std::shared_ptr<T>, Named<T, NAME> or Injector&, followed by plain state");
        std::shared_ptr<T> made;
        if constexpr (count != static_cast<std::size_t>(-1))
            made = build<T>(std::make_index_sequence<count>{});
        if constexpr (detail::HasPostConstruct<T>) made->postConstruct();
        return made;
    }

    /// Builds a command in place and runs its `execute()` once; it lives no longer than its run.
    template <class T> void runOnce() {
        constexpr std::size_t count = detail::memberCount<T>();
        static_assert(count != static_cast<std::size_t>(-1),
                      "cannot build this command by injection: see make()");
        if constexpr (count != static_cast<std::size_t>(-1)) runBuilt<T>(std::make_index_sequence<count>{});
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Mapping {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> factory;
        bool building = false;
        /// Whether what the factory builds is kept for the next injection.
        bool keep = true;
    };

    // The type-free core: the mapping and lookup of every type is compiled once, in inject.cpp,
    // and not again for each type and each source that asks.
    static std::string describe(const std::type_info& type, const std::string& name);
    void mapInstance(const std::type_info& type, std::string name, std::shared_ptr<void> instance);
    void mapFactory(const std::type_info& type, std::string name,
                    std::function<std::shared_ptr<void>()> factory, bool keep = true);
    using Build = std::shared_ptr<void> (*)(Injector&);
    template <class Interface, class Impl> static std::shared_ptr<void> buildSingleton(Injector& injector) {
        std::shared_ptr<Interface> built = injector.make<Impl>();
        return std::shared_ptr<void>(built, built.get());
    }
    void mapBuilder(const std::type_info& type, std::string name, Build build);
    /// The instance mapped here or in a parent, built first by its factory when it has none yet.
    std::shared_ptr<void> resolve(const std::type_info& type, std::string_view name);
    const Mapping* find(const Key& k) const;

    template <class T, std::size_t... I> std::shared_ptr<T> build(std::index_sequence<I...>) {
        static_assert(sizeof...(I) != static_cast<std::size_t>(-1), "type cannot be built by injection");
        if constexpr (sizeof...(I) == 0)
            return std::make_shared<T>();
        else
            return std::shared_ptr<T>(new T{((void)I, detail::AnyMember<T>{this})...}); // built in place
    }

    template <class T, std::size_t... I> void runBuilt(std::index_sequence<I...>) {
        T made{((void)I, detail::AnyMember<T>{this})...};
        if constexpr (detail::HasPostConstruct<T>) made.postConstruct();
        made.execute();
    }

    template <class B> friend struct detail::AnyMember;

    Injector* _parent;
    std::map<Key, Mapping> _mappings;
};

namespace detail {
template <class Built> template <class U>
requires(!std::is_same_v<std::remove_cv_t<U>, Built> && !IsNamed<std::remove_cv_t<U>>::value &&
         !IsShared<std::remove_cv_t<U>>::value &&
         !PlainState<std::remove_cv_t<U>>) AnyMember<Built>::operator U&() const {
    using Plain = std::remove_cv_t<U>;
    if constexpr (std::is_same_v<Plain, Injector>)
        return *injector;
    else
        return injector->get<Plain>();
}

template <class Built> template <class U>
requires IsNamed<U>::value AnyMember<Built>::operator U() const {
    using Target = std::remove_reference_t<decltype(std::declval<U&>().value)>;
    return U{injector->get<std::remove_cv_t<Target>>(U::NAME)};
}

template <class Built> template <class U>
requires IsShared<U>::value AnyMember<Built>::operator U() const {
    return injector->getShared<std::remove_cv_t<typename U::element_type>>();
}
} // namespace detail

} // namespace brellum::platform
