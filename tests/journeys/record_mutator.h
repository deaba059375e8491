/*
 * RecordWalker::record() goes through a record's field table and recurses by the type of each
 * value, leaving one MutationSlot for each place it can change. Nothing is altered during the
 * walk; a caller picks a slot afterwards and runs its mutate with a random generator. The slots
 * hold references into the record, so it must outlive them and stay where it is. Every choice is
 * drawn from that generator, so the same seed, record and slot give the same change.
 */
#pragma once
// Wrong contents in well-formed records: walks a decoded record through its schema and changes one
// number, enumerator, flag, text, list length or optional field, so that it still encodes and decodes
// but says something a correct server never would.

#include "protocol/chat/chat_fields.h"
#include "protocol/envelope_fields.h"
#include "protocol/lobby/enums_fields.h"
#include "protocol/lobby/lobby_fields.h"
#include "protocol/match/interserver_fields.h"
#include "protocol/match/match_fields.h"
#include "protocol/records_fields.h"
#include "protocol/schema.h"
#include "protocol/services_fields.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace brellum::test::hostile {

using Random = std::mt19937_64;

/// One place of a record that can be changed, with the words that say where it is.
struct MutationSlot {
    std::string path;
    // Writes straight into the walked record; the returned words go with path to describe the
    // change.
    std::function<std::string(Random&)> mutate; // returns what it did
};

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

/// Collects the slots of one record. Slots refer into the record: use one, then walk again.
class RecordWalker {
public:
    /// Integers met on the walk (ids, cells, counts): a mutation may put one where another belongs.
    std::vector<std::int64_t> seen;
    // Contents come before their container: the slots of a list's elements or an optional's value
    // precede the slot that removes them.
    std::vector<MutationSlot> slots;

    // Appends to slots and seen without clearing either, so walking again needs a new walker or
    // both vectors emptied first. Paths grow from the caller's prefix, as in "root.items[2].id".
    template <class T> void record(T& r, const std::string& path) {
        std::apply([&](const auto&... f) { (field(r, f, path), ...); }, protocol::FieldTable<T>::FIELDS);
    }

private:
    template <class T, class F> void field(T& r, const F& f, const std::string& path) {
        value(r.*(F::member), path + "." + std::string(f.name), F::rule == protocol::Rule::OPTIONAL);
    }

    // The order of the branches matters: bool also counts as integral, and integer() could not
    // compile for it, since make_unsigned has no bool form. A type that fits no branch gets no
    // slot.
    template <class V> void value(V& v, const std::string& path, bool optional) {
        if constexpr (IsVector<V>::value) {
            list(v, path);
        } else if constexpr (IsOptional<V>::value) {
            // An absent optional gets no slot, so a mutation never fills one in.
            if (!v) return;
            value(*v, path, false);
            // A field whose rule is not OPTIONAL can still have its contents changed, but is never
            // dropped, even when it is held in a std::optional.
            if (optional)
                slots.push_back({path, [&v](Random&) {
                                     v.reset();
                                     return std::string("dropped");
                                 }});
        } else if constexpr (protocol::Record<V>) {
            record(v, path);
        } else if constexpr (std::is_enum_v<V>) {
            using U = std::underlying_type_t<V>;
            slots.push_back({path, [&v](Random& random) {
                                 // Braces refuse a narrowing constant, so -1 makes this compile
                                 // only for enums with a signed underlying type.
                                 const U values[] = {-1, 0, 1,  2,  3,
                                                     5,  9, 17, 64, std::numeric_limits<U>::max()};
                                 v = static_cast<V>(values[random() % std::size(values)]);
                                 return "enumerator " + std::to_string(static_cast<U>(v));
                             }});
        } else if constexpr (std::is_same_v<V, bool>) {
            slots.push_back({path, [&v](Random&) {
                                 v = !v;
                                 return std::string(v ? "true" : "false");
                             }});
        } else if constexpr (std::is_integral_v<V>) {
            seen.push_back(static_cast<std::int64_t>(v));
            // Captures the walker too, because integer() reads seen when the slot runs. By then
            // the walk is over, so numbers met after this field can be chosen as well. The walker
            // must stay alive and in place until then.
            slots.push_back({path, [&v, this](Random& random) {
                                 v = integer<V>(v, random);
                                 return std::to_string(v);
                             }});
        } else if constexpr (std::is_floating_point_v<V>) {
            slots.push_back({path, [&v](Random& random) {
                                 const V values[] = {std::numeric_limits<V>::quiet_NaN(),
                                                     std::numeric_limits<V>::infinity(),
                                                     -1e12,
                                                     1e12,
                                                     -1,
                                                     0};
                                 v = values[random() % std::size(values)];
                                 return std::to_string(v);
                             }});
        } else if constexpr (std::is_same_v<V, std::string>) {
            slots.push_back({path, [&v](Random& random) { return text(v, random); }});
        }
    }

    /// A text a correct server never sends: markup, a very long one, broken UTF-8, control characters.
    static std::string text(std::string& v, Random& random) {
        switch (random() % 5) {
        case 0:
            v = "<font size='90' color='#ff0000'><a href='event:x'>" + v +
                "</a></font><img src='x'>&amp;&#0;";
            return "markup";
        case 1:
            v = std::string(70000, 'W');
            return "70,000 characters";
        case 2:
            v += "\xC3\x28\xFF\xFE\xED\xA0\x80\xF0\x9F";
            return "invalid UTF-8";
        case 3:
            // The zero byte is added as its own string, because a literal converted from a
            // character pointer would end at it.
            v = "\x01\x07\b\t\r\n\x1B[31m" + v + std::string(1, '\0') + "\x7F";
            return "control characters";
        default:
            v.clear();
            return "emptied";
        }
    }

    template <class E> void list(std::vector<E>& v, const std::string& path) {
        for (std::size_t i = 0; i < v.size(); ++i)
            value(v[i], path + "[" + std::to_string(i) + "]", false);
        slots.push_back({path, [&v](Random& random) -> std::string {
                             // Also keeps the modulo below from dividing by zero.
                             if (v.empty()) return "left empty";
                             const std::size_t i = random() % v.size();
                             switch (random() % 4) {
                             case 0:
                                 v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                                 return "element " + std::to_string(i) + " removed";
                             case 1:
                                 // push_back must cope with an argument from its own vector, even
                                 // when it reallocates. Reallocation does leave the references
                                 // held by the element slots dangling, as erase and clear can.
                                 v.push_back(v[i]);
                                 return "element " + std::to_string(i) + " repeated";
                             case 2:
                                 std::swap(v[i], v[random() % v.size()]);
                                 return "elements swapped";
                             default:
                                 v.clear();
                                 return "emptied";
                             }
                         }});
    }

    /// `old + by` without the signed overflow of a value already at its limit.
    template <class V> static V step(V old, int by) {
        using U = std::make_unsigned_t<V>;
        // Unsigned arithmetic wraps by definition, and the outer cast cuts off what promotion to
        // int added. For an 8-bit signed 127 and by = 1, the sum 128 becomes -128; for an unsigned
        // 0 and by = -1, the result is 255.
        return static_cast<V>(static_cast<U>(static_cast<U>(old) + static_cast<U>(by)));
    }

    template <class V> V integer(V old, Random& random) const {
        using L = std::numeric_limits<V>;
        switch (random() % 8) {
        case 0:
            return V{0};
        case 1:
            return step(old, 1); // at a limit, it wraps round as the wire would
        case 2:
            return step(old, -1);
        case 3:
            return L::max();
        case 4:
            return L::min();
        case 5:
            // For an unsigned type this equals the maximum, just as the minimum above equals zero.
            return static_cast<V>(-1);
        case 6:
            return static_cast<V>(random() % 40);
        default:
            // A number wider than V loses its high bits: 70000 put into an unsigned 16-bit field
            // becomes 4464.
            return seen.empty() ? old : static_cast<V>(seen[random() % seen.size()]);
        }
    }
};

} // namespace brellum::test::hostile
