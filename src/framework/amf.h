#pragma once
// The values the local data store keeps, and their AMF3 form (Action Message Format version 3),
// one object per file. Objects of the program's own classes carry their class alias on the wire;
// the class registry maps aliases back to classes and describes each class's members, since C++
// cannot list them by itself.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brellum::framework {

struct StoreValue;
using StoreList = std::vector<StoreValue>;
using StoreMap = std::map<std::string, StoreValue>;

/// An object of one of the program's classes: its qualified class name and its members.
struct StoreObject {
    std::string className;
    StoreMap members;
};

struct StoreValue {
    using Variant = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, double, std::string,
                                 StoreList, StoreMap, StoreObject>;
    Variant value;

    StoreValue() = default;
    template <class T>
    requires std::is_constructible_v<Variant, T&&> StoreValue(T&& v)
        : value(std::forward<T>(v)) {}
    StoreValue(const char* text)
        : value(std::string(text)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value); }
    template <class T> const T* get() const { return std::get_if<T>(&value); }
    template <class T> T* get() { return std::get_if<T>(&value); }
    bool operator==(const StoreValue&) const = default;
};

inline bool operator==(const StoreObject& a, const StoreObject& b) {
    return a.className == b.className && a.members == b.members;
}

/// One member of a class: a variable or an accessor, with its declared type's qualified name.
struct ClassMember {
    std::string name;
    std::string type;
};

struct ClassDescription {
    std::string qualifiedName;
    std::vector<ClassMember> variables;
    std::vector<ClassMember> accessors;
    /// The class writes itself; the store refuses its values.
    bool selfSerialising = false;
    /// The class bears the marker `Secure`; the store refuses its values.
    bool secure = false;
};

/// The program's classes that can be stored, and their aliases for serialisation.
namespace ClassRegistry {
void define(ClassDescription description);
const ClassDescription* find(std::string_view qualifiedName);
void registerClassAlias(const std::string& alias, const std::string& qualifiedName);
std::optional<std::string> aliasOf(std::string_view qualifiedName);
std::optional<std::string> classOfAlias(std::string_view alias);
/// Forgets the aliases (not the classes), as a new process would.
void forgetAliasesForTests();
} // namespace ClassRegistry

/// Basic values need no class registration: numbers, booleans, texts, lists, maps and none.
bool isBasicType(std::string_view qualifiedType);

class AmfFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Amf3 {
std::string write(const StoreValue& value);
/// Reads one value from the whole of `bytes`; AmfFormatError when they are not one AMF3 value. An
/// object whose alias no class holds comes back as a map of its members.
StoreValue read(std::string_view bytes);
} // namespace Amf3

} // namespace brellum::framework
