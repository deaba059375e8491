#pragma once
// The static description of protocol records that the generated headers fill in and the codec walks.
// A record is a plain struct; Schema<T> names it and lists its fields in the order they are written.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace brellum::protocol {

/// The value type of a field as the schema declares it; several share one C++ type.
enum class Kind { INT32, SINT32, UINT32, INT64, UINT64, BOOL, DOUBLE, ENUM, STRING, MESSAGE };

enum class Rule { REQUIRED, OPTIONAL, REPEATED };

/// Who puts a message of an envelope type on the wire.
enum class Direction { SERVER_TO_CLIENT = 1, CLIENT_TO_SERVER = 2, BOTH_WAYS = 3, BETWEEN_SERVERS = 4 };

template <class T> struct MemberPointer;
template <class C, class M> struct MemberPointer<M C::*> {
    using Record = C;
    using Member = M;
};

/// One field: its number, its name as written in the schema, and whether printed records mask it.
template <auto MEMBER, Kind KIND, Rule RULE> struct Field {
    static constexpr auto member = MEMBER;
    static constexpr Kind kind = KIND;
    static constexpr Rule rule = RULE;
    using Member = typename MemberPointer<decltype(MEMBER)>::Member;
    std::uint32_t number;
    std::string_view name;
    bool secret = false;
};

/// Specialised by the generated headers for every record: NAME (as printed), QUALIFIED_NAME (as peers
/// name its class) and SCHEMA_NAME (as protoc names it).
template <class T> struct Schema;

/// Specialised for every record by the generated FILE_fields.h: FIELDS, a tuple of its Field entries.
/// Only the codec's own sources and checks of the tables include those headers.
template <class T> struct FieldTable;

template <class T>
concept Record = requires {
    Schema<T>::NAME;
};

struct EnumEntry {
    std::string_view name;
    std::int32_t value;
};

/// Specialised by the generated headers for every enumeration: NAME and VALUES in declaration order.
template <class E> struct EnumSchema;

template <class E>
concept Enumeration = std::is_enum_v<E> && requires {
    EnumSchema<E>::VALUES;
};

/// The enumerator's name, or nothing for a number the enumeration does not name.
template <Enumeration E> constexpr std::optional<std::string_view> nameOf(E value) {
    for (const auto& entry : EnumSchema<E>::VALUES)
        if (entry.value == static_cast<std::int32_t>(value)) return entry.name;
    return std::nullopt;
}

template <Enumeration E> constexpr std::optional<E> valueOf(std::string_view name) {
    for (const auto& entry : EnumSchema<E>::VALUES)
        if (entry.name == name) return static_cast<E>(entry.value);
    return std::nullopt;
}

template <class... T> struct TypeList {};

/// Specialised for every envelope: TYPE_MEMBER (field 1) and Records, the sub-message types in field order.
template <class Envelope> struct EnvelopeSchema;

/// Specialised for every sub-message type of an envelope: its TYPE, its MEMBER and its DIRECTION.
template <class Envelope, class T> struct EnvelopeSlot;

} // namespace brellum::protocol
