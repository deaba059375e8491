/*
 * Writes a StoreValue as AMF3 bytes, reads one back, and keeps the registry of class descriptions
 * and aliases that both directions consult for typed objects. Writer recurses through the value
 * and puts everything inline, without back references. Reader accepts references too, so it
 * numbers texts, objects and traits in the order in which they appear; a skipped or extra table
 * entry would shift every later reference. Input it cannot read ends in AmfFormatError.
 */
#include "framework/amf.h"

#include <bit>
#include <cstring>
#include <set>

namespace brellum::framework {

namespace {
// The std::less<> comparators allow lookups by string_view without building a string first.
// Aliases are kept in both directions, one map for writing and one for reading.
struct Classes {
    std::map<std::string, ClassDescription, std::less<>> descriptions;
    std::map<std::string, std::string, std::less<>> aliasByClass, classByAlias;
};
Classes& classes() {
    static Classes c;
    return c;
}

enum Marker : std::uint8_t {
    UNDEFINED = 0x00,
    NULL_ = 0x01,
    FALSE_ = 0x02,
    TRUE_ = 0x03,
    INTEGER = 0x04,
    DOUBLE = 0x05,
    STRING = 0x06,
    XML_DOC = 0x07,
    DATE = 0x08,
    ARRAY = 0x09,
    OBJECT = 0x0A,
    XML = 0x0B,
    BYTE_ARRAY = 0x0C,
};

// The range of a signed 29-bit integer, -268435456 to 268435455; integers outside it travel as
// doubles.
constexpr std::int32_t INT29_MIN = -(1 << 28), INT29_MAX = (1 << 28) - 1;
// Bounds the recursion of the reader, so that deeply nested input ends in an error and not in an
// exhausted stack. Depth 128 is still read, 129 fails.
constexpr int MAX_DEPTH = 128;

class Writer {
public:
    std::string out;

    void value(const StoreValue& v) {
        std::visit([this](const auto& x) { write(x); }, v.value);
    }

private:
    // Writes 7 bits per byte, high bits first, with the top bit set while more follow; a fourth
    // byte carries 8 full bits, which makes 29. For example 200 becomes 81 48: 200 >> 7 is 1, and
    // the low 7 bits are 0x48. The mask reduces a negative integer to its low 29 bits, so -1
    // becomes FF FF FF FF.
    void u29(std::uint32_t n) {
        n &= 0x1FFFFFFF;
        if (n < 0x80) {
            out += static_cast<char>(n);
        } else if (n < 0x4000) {
            out += static_cast<char>((n >> 7) | 0x80);
            out += static_cast<char>(n & 0x7F);
        } else if (n < 0x200000) {
            out += static_cast<char>((n >> 14) | 0x80);
            out += static_cast<char>(((n >> 7) & 0x7F) | 0x80);
            out += static_cast<char>(n & 0x7F);
        } else {
            out += static_cast<char>((n >> 22) | 0x80);
            out += static_cast<char>(((n >> 15) & 0x7F) | 0x80);
            out += static_cast<char>(((n >> 8) & 0x7F) | 0x80);
            out += static_cast<char>(n & 0xFF);
        }
    }
    void text(const std::string& s) {
        // The lowest bit of the length word marks an inline text, which leaves 28 bits for the
        // length. "abc" gets the word 3 << 1 | 1 = 7.
        if (s.size() > 0xFFFFFFF) throw AmfFormatError("a text too long for AMF3");
        u29(static_cast<std::uint32_t>(s.size() << 1 | 1));
        out += s;
    }
    // An empty text ends a run of keys, so an empty key would be read as the end of the object and
    // the rest would be misread.
    void key(const std::string& s) {
        if (s.empty()) throw AmfFormatError("an empty key cannot be written in AMF3");
        text(s);
    }
    // An absent value goes out as null. The reader maps undefined and null alike to the empty
    // value, so the two are not told apart after a read.
    void write(std::monostate) { out += static_cast<char>(NULL_); }
    void write(bool b) { out += static_cast<char>(b ? TRUE_ : FALSE_); }
    void write(std::int32_t n) {
        // The value is kept but its type is not: 268435456 is written as a double and is read back
        // as one.
        if (n < INT29_MIN || n > INT29_MAX) return write(static_cast<double>(n));
        out += static_cast<char>(INTEGER);
        u29(static_cast<std::uint32_t>(n));
    }
    // Shares the integer marker with signed numbers, so a small unsigned value is read back as a
    // signed one.
    void write(std::uint32_t n) {
        if (n > static_cast<std::uint32_t>(INT29_MAX)) return write(static_cast<double>(n));
        write(static_cast<std::int32_t>(n));
    }
    void write(double d) {
        out += static_cast<char>(DOUBLE);
        const auto bits = std::bit_cast<std::uint64_t>(d);
        // Highest byte first, whatever the machine's own order: 1.0 goes out as 3F F0 and six zero
        // bytes.
        for (int shift = 56; shift >= 0; shift -= 8)
            out += static_cast<char>((bits >> shift) & 0xFF);
    }
    void write(const std::string& s) {
        out += static_cast<char>(STRING);
        text(s);
    }
    void write(const StoreList& list) {
        out += static_cast<char>(ARRAY);
        u29(static_cast<std::uint32_t>(list.size() << 1 | 1));
        // The null marker's value, 0x01, is also the length word of an empty inline text, and that
        // is how the reader takes it here: as the end of the keys. The same byte serves as the
        // empty class name and the closing key of a map.
        out += static_cast<char>(NULL_); // no associative part
        for (const auto& v : list)
            value(v);
    }
    void write(const StoreMap& map) {
        out += static_cast<char>(OBJECT);
        out += static_cast<char>(0x0B);  // inline traits, dynamic, no sealed member
        out += static_cast<char>(NULL_); // anonymous class
        for (const auto& [k, v] : map) {
            key(k);
            value(v);
        }
        out += static_cast<char>(NULL_);
    }
    void write(const StoreObject& object) {
        const auto alias = ClassRegistry::aliasOf(object.className);
        // A class without an alias is written as a plain map, so its class name is lost on the
        // way.
        if (!alias) return write(object.members);
        out += static_cast<char>(OBJECT);
        // The low bits 0x03 say inline object and inline traits, neither self-serialising nor
        // dynamic; the member count starts at bit 4. Two members give 0x23. The names follow
        // first, then the values, and both loops walk the same container, so their order agrees.
        u29(static_cast<std::uint32_t>(object.members.size() << 4 | 0x03));
        text(*alias);
        for (const auto& entry : object.members)
            key(entry.first);
        for (const auto& entry : object.members)
            value(entry.second);
    }
};

class Reader {
public:
    explicit Reader(std::string_view bytes)
        : _bytes(bytes) {}

    StoreValue value(int depth = 0) {
        if (depth > MAX_DEPTH) fail("values nested too deeply");
        const auto marker = byte();
        switch (marker) {
        case UNDEFINED:
        case NULL_:
            return {};
        case FALSE_:
            return false;
        case TRUE_:
            return true;
        case INTEGER: {
            std::uint32_t n = u29();
            // Bit 28 is the sign of the 29-bit number, and the three bits above it are filled in
            // to match: 0x1FFFFFFF becomes 0xFFFFFFFF, which is -1.
            if (n & 0x10000000) return static_cast<std::int32_t>(n | 0xE0000000u);
            return static_cast<std::int32_t>(n);
        }
        case DOUBLE:
            return real();
        case STRING:
        case XML_DOC:
        case XML:
            return text();
        case DATE: {
            if (const auto ref = u29(); !(ref & 1)) return reference(ref >> 1);
            StoreValue date = real();
            // A date is kept as its bare number, yet it takes a place in the object table, because
            // later references count it.
            _objects.push_back(date);
            return date;
        }
        case BYTE_ARRAY: {
            const auto ref = u29();
            if (!(ref & 1)) return reference(ref >> 1);
            StoreValue bytes = std::string(take(ref >> 1));
            _objects.push_back(bytes);
            return bytes;
        }
        case ARRAY:
            return array(depth);
        case OBJECT:
            return object(depth);
        default:
            fail("unknown value marker " + std::to_string(marker));
        }
    }

    bool atEnd() const { return _at == _bytes.size(); }

private:
    struct Traits {
        std::string alias;
        std::vector<std::string> sealed;
        bool dynamic = false;
    };

    [[noreturn]] static void fail(const std::string& what) { throw AmfFormatError(what); }

    std::uint8_t byte() {
        if (_at >= _bytes.size()) fail("the data ends early");
        return static_cast<std::uint8_t>(_bytes[_at++]);
    }
    std::string_view take(std::size_t n) {
        // Compares with what is left instead of adding n to the position, so a huge length cannot
        // wrap around. _at never passes the end, which keeps the subtraction valid.
        if (n > _bytes.size() - _at) fail("a length runs past the end of the data");
        auto piece = _bytes.substr(_at, n);
        _at += n;
        return piece;
    }
    // The reverse of the writer's u29: 81 48 gives 1, then 1 << 7 | 0x48 = 200. After three bytes
    // with the top bit set, the fourth is taken whole.
    std::uint32_t u29() {
        std::uint32_t n = 0;
        for (int i = 0; i < 3; ++i) {
            const auto b = byte();
            if (!(b & 0x80)) return n << 7 | b;
            n = n << 7 | (b & 0x7F);
        }
        return n << 8 | byte();
    }
    double real() {
        std::uint64_t bits = 0;
        for (char c : take(8))
            bits = bits << 8 | static_cast<std::uint8_t>(c);
        return std::bit_cast<double>(bits);
    }
    std::string text() {
        const auto ref = u29();
        if (!(ref & 1)) {
            if ((ref >> 1) >= _strings.size()) fail("a text reference out of range");
            return _strings[ref >> 1];
        }
        std::string s(take(ref >> 1));
        // AMF3 never sends the empty text by reference, so it gets no table entry; adding it would
        // shift the numbers of all later texts.
        if (!s.empty()) _strings.push_back(s);
        return s;
    }
    StoreValue reference(std::uint32_t index) {
        if (index >= _objects.size()) fail("an object reference out of range");
        // An open slot still holds an empty placeholder, so a copy taken now would silently lose
        // the content. Such a cycle is refused.
        if (_open.contains(index)) fail("an object refers to itself");
        return _objects[index];
    }
    StoreValue array(int depth) {
        const auto ref = u29();
        if (!(ref & 1)) return reference(ref >> 1);
        const std::uint32_t count = ref >> 1;
        // Every value takes at least one byte: a count beyond what is left is a lie.
        if (count > _bytes.size() - _at) fail("an array count runs past the end of the data");
        // The slot is taken before any element is read, since an outer value has a lower number
        // than the values inside it.
        const auto slot = open();
        StoreMap associative;
        for (std::string k = text(); !k.empty(); k = text())
            associative[k] = value(depth + 1);
        StoreList dense;
        dense.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            dense.push_back(value(depth + 1));
        StoreValue result;
        // An array with named entries becomes a map, its dense elements joining under "0", "1" and
        // so on. A dense element replaces a named entry that has the same key.
        if (associative.empty()) {
            result = std::move(dense);
        } else {
            for (std::size_t i = 0; i < dense.size(); ++i)
                associative[std::to_string(i)] = std::move(dense[i]);
            result = std::move(associative);
        }
        return close(slot, std::move(result));
    }
    StoreValue object(int depth) {
        const auto ref = u29();
        if (!(ref & 1)) return reference(ref >> 1);
        Traits traits;
        if (!(ref & 2)) {
            if ((ref >> 2) >= _traits.size()) fail("a traits reference out of range");
            // Copied, not referenced: reading the members may append to _traits and move its
            // storage.
            traits = _traits[ref >> 2];
        } else if (ref & 4) {
            fail("self-serialising objects cannot be read");
        } else {
            traits.dynamic = (ref & 8) != 0;
            traits.alias = text();
            const std::uint32_t count = ref >> 4;
            if (count > _bytes.size() - _at) fail("a member count runs past the end of the data");
            for (std::uint32_t i = 0; i < count; ++i)
                traits.sealed.push_back(text());
            // Stored before the members are read, because a nested object of the same class may
            // already refer to these traits.
            _traits.push_back(traits);
        }
        const auto slot = open();
        StoreMap members;
        for (const auto& name : traits.sealed)
            members[name] = value(depth + 1);
        if (traits.dynamic)
            for (std::string k = text(); !k.empty(); k = text())
                members[k] = value(depth + 1);
        StoreValue result;
        // An alias that nobody registered is no error: the members come back as a plain map and
        // the alias is dropped.
        const auto className =
            traits.alias.empty() ? std::nullopt : ClassRegistry::classOfAlias(traits.alias);
        if (className)
            result = StoreObject{*className, std::move(members)};
        else
            result = std::move(members);
        return close(slot, std::move(result));
    }
    // Reserves the next object number and marks it unfinished. Each open needs its close, which
    // fills the slot by index, as nested values may have moved the vector's storage meanwhile.
    std::size_t open() {
        _objects.emplace_back();
        _open.insert(_objects.size() - 1);
        return _objects.size() - 1;
    }
    StoreValue close(std::size_t slot, StoreValue value) {
        _open.erase(slot);
        _objects[slot] = value;
        return value;
    }

    std::string_view _bytes;
    std::size_t _at = 0;
    std::vector<std::string> _strings;
    std::vector<StoreValue> _objects;
    std::set<std::size_t> _open;
    std::vector<Traits> _traits;
};
} // namespace

namespace ClassRegistry {
void define(ClassDescription description) {
    // The name is copied before the description is moved from. Defining a class again overwrites
    // the entry in place, so a pointer from find stays valid but shows the new content.
    auto name = description.qualifiedName;
    classes().descriptions[name] = std::move(description);
}
const ClassDescription* find(std::string_view qualifiedName) {
    auto& d = classes().descriptions;
    auto it = d.find(qualifiedName);
    return it == d.end() ? nullptr : &it->second;
}
// Only the two entries named here change. A class given a second alias is written under the new
// one, while data carrying the first alias still resolves to it.
void registerClassAlias(const std::string& alias, const std::string& qualifiedName) {
    classes().aliasByClass[qualifiedName] = alias;
    classes().classByAlias[alias] = qualifiedName;
}
std::optional<std::string> aliasOf(std::string_view qualifiedName) {
    auto& a = classes().aliasByClass;
    auto it = a.find(qualifiedName);
    return it == a.end() ? std::nullopt : std::optional(it->second);
}
std::optional<std::string> classOfAlias(std::string_view alias) {
    auto& a = classes().classByAlias;
    auto it = a.find(alias);
    return it == a.end() ? std::nullopt : std::optional(it->second);
}
// Clears the aliases in both directions and leaves the class descriptions alone.
void forgetAliasesForTests() {
    classes().aliasByClass.clear();
    classes().classByAlias.clear();
}
} // namespace ClassRegistry

bool isBasicType(std::string_view type) {
    static const std::set<std::string_view> basic{"int",   "uint",   "Number", "Boolean", "String",
                                                  "Array", "Object", "*",      "null",    "void"};
    return basic.contains(type);
}

namespace Amf3 {
std::string write(const StoreValue& value) {
    Writer writer;
    writer.value(value);
    // A member of a local object is not moved on return by itself, so without std::move the whole
    // buffer would be copied.
    return std::move(writer.out);
}

StoreValue read(std::string_view bytes) {
    Reader reader(bytes);
    auto value = reader.value();
    // The input must hold exactly one value: bytes left over are refused, and empty input already
    // fails at the first marker.
    if (!reader.atEnd()) throw AmfFormatError("bytes follow the value");
    return value;
}
} // namespace Amf3

} // namespace brellum::framework
