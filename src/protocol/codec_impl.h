/*
 * Walks a record's compile-time field table to read, write or print it. Each direction has three
 * layers: a record function goes through the table, a field function deals with repeated and unset
 * members, and a value function handles one element, calling the record function again for a
 * nested record. Reading follows the tags in the data and checks required fields at the end;
 * writing and printing follow the table's order.
 */
#pragma once
// The codec's templates. Only the generated record sources include this header: they instantiate
// encode, decode and toText once for every record, so that users compile against codec.h alone.

#include "protocol/codec.h"
#include "protocol/wire.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace brellum::protocol::detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Strips the wrapper so that the value functions see one element: std::optional<std::string> and
// std::vector<std::string> both give std::string.
template <class M> struct Stored { using type = M; };
template <class V> struct Stored<std::optional<V>> { using type = V; };
template <class V> struct Stored<std::vector<V>> { using type = V; };

// The wire type put into tags when writing; reading does not compare against it.
constexpr std::uint32_t wireTypeOf(Kind kind) {
    switch (kind) {
    case Kind::DOUBLE:
        return wire::FIXED64;
    case Kind::STRING:
    case Kind::MESSAGE:
        return wire::LENGTH_DELIMITED;
    default:
        return wire::VARINT;
    }
}

template <Record T> void readRecord(T& record, std::string_view bytes);
template <Record T> void writeRecord(const T& record, std::string& out);

// Any non-zero varint is true for BOOL. INT64 takes the 64 bits as two's complement, so 2^64 - 1
// becomes -1. ENUM casts without checking for a known enumerator.
template <Kind K, class V> V readValue(wire::Input& in) {
    if constexpr (K == Kind::INT32)
        return in.int32();
    else if constexpr (K == Kind::ENUM)
        return static_cast<V>(in.int32());
    else if constexpr (K == Kind::SINT32)
        return in.sint32();
    else if constexpr (K == Kind::UINT32)
        return in.uint32();
    else if constexpr (K == Kind::INT64)
        return static_cast<std::int64_t>(in.uint64());
    else if constexpr (K == Kind::UINT64)
        return in.uint64();
    else if constexpr (K == Kind::BOOL)
        return in.uint32() != 0;
    else if constexpr (K == Kind::DOUBLE)
        return in.float64();
    else if constexpr (K == Kind::STRING)
        return std::string(in.lengthDelimited());
    else {
        // The nested record sees only its own slice of the bytes, and its required fields are
        // checked when that slice ends.
        V nested{};
        readRecord(nested, in.lengthDelimited());
        return nested;
    }
}

// Negative INT32 and ENUM values are widened with their sign, as the reader demands, so -1 goes
// out as 64 one bits in ten bytes. SINT32 moves the sign into the lowest bit instead, which keeps
// small negatives short: 0, -1, 1, -2 become 0, 1, 2, 3.
template <Kind K, class V> void writeValue(std::string& out, const V& value) {
    if constexpr (K == Kind::INT32 || K == Kind::INT64)
        wire::putVarint(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    else if constexpr (K == Kind::ENUM)
        wire::putVarint(
            out, static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value))));
    else if constexpr (K == Kind::SINT32)
        wire::putVarint(out,
                        (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31));
    else if constexpr (K == Kind::UINT32 || K == Kind::UINT64)
        wire::putVarint(out, value);
    else if constexpr (K == Kind::BOOL)
        out.push_back(value ? 1 : 0);
    else if constexpr (K == Kind::DOUBLE)
        wire::putFloat64(out, value);
    else if constexpr (K == Kind::STRING) {
        wire::putVarint(out, value.size());
        out += value;
    } else {
        // The length precedes the body but is known only once the body is written, hence the
        // separate buffer.
        std::string nested;
        writeRecord(value, nested);
        wire::putVarint(out, nested.size());
        out += nested;
    }
}

template <class F, class T>
void readField(T& record, const F& field, bool& seen, std::uint32_t wireType, wire::Input& in) {
    auto& member = record.*F::member;
    using V = typename Stored<typename F::Member>::type;
    if constexpr (F::rule == Rule::REPEATED) {
        // Numeric elements are accepted packed too, though writing never packs. Both forms append,
        // so they may be mixed in one record, and an empty block adds nothing. For strings and
        // records a length-delimited value is a single element.
        if constexpr (F::kind != Kind::STRING && F::kind != Kind::MESSAGE) {
            if (wireType == wire::LENGTH_DELIMITED) {
                wire::Input packed(in.lengthDelimited());
                while (!packed.empty())
                    member.push_back(readValue<F::kind, V>(packed));
                return;
            }
        }
        member.push_back(readValue<F::kind, V>(in));
    } else {
        // The wire type of a declared field is not consulted: its declared type decides.
        if (seen) throw DecodeError(DecodeError::Reason::BAD_FORMAT, "given twice");
        seen = true;
        member = readValue<F::kind, V>(in);
    }
    (void)field;
}

template <Record T> void readRecord(T& record, std::string_view bytes) {
    constexpr const auto& fields = FieldTable<T>::FIELDS;
    constexpr std::size_t N = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
    std::array<bool, N + 1> seen{};
    wire::Input in(bytes);
    std::string_view current = "tag";
    std::uint32_t number = 0;
    try {
        while (!in.empty()) {
            current = "tag";
            std::uint32_t tag = in.uint32();
            // Tag 26, for example, is field 3 (26 >> 3) with wire type 2 (26 & 7).
            number = tag >> 3;
            std::uint32_t wireType = tag & 7;
            // The fold over || stops at the first field with this number and yields false if there
            // is none. current is set before the value is read, so that an error inside readField
            // is reported under that field's name.
            bool declared = [&]<std::size_t... I>(std::index_sequence<I...>) {
                return ((std::get<I>(fields).number == number
                             ? (current = std::get<I>(fields).name,
                                readField(record, std::get<I>(fields), seen[I], wireType, in), true)
                             : false) ||
                        ...);
            }
            (std::make_index_sequence<N>{});
            if (!declared) {
                // An empty name makes the handler below report "#" and the number if the skip
                // fails.
                current = {};
                in.skip(wireType);
            }
        }
        // A field can be called missing only after the last byte. The check runs in table order
        // and throws at the first gap, so just one missing field is named.
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (([&] {
                 using F = std::remove_cvref_t<decltype(std::get<I>(fields))>;
                 if (F::rule == Rule::REQUIRED && !seen[I]) {
                     current = std::get<I>(fields).name;
                     throw DecodeError(DecodeError::Reason::BAD_FORMAT, "required and missing");
                 }
             }()),
             ...);
        }
        (std::make_index_sequence<N>{});
    } catch (DecodeError& e) {
        // Every enclosing readRecord passes through here in turn and adds its own field; the bare
        // throw hands on the same exception object with the path so far.
        e.locate(Schema<T>::NAME, current.empty() ? "#" + std::to_string(number) : std::string(current));
        throw;
    }
}

template <class F, class T> void writeField(const T& record, const F& field, std::string& out) {
    const auto& member = record.*F::member;
    constexpr std::uint32_t wireType = wireTypeOf(F::kind);
    using V = typename Stored<typename F::Member>::type;
    if constexpr (F::rule == Rule::REPEATED) {
        for (const auto& element : member) {
            wire::putTag(out, field.number, wireType);
            writeValue<F::kind, V>(out, element);
        }
    } else if constexpr (IsOptional<typename F::Member>::value) {
        // An unset required field throws rather than send a record that readRecord would refuse.
        // Earlier fields are already in out by then, so the buffer must be discarded.
        if (!member) {
            if (F::rule == Rule::REQUIRED)
                throw EncodeError(std::string(Schema<T>::NAME) + "." + std::string(field.name) +
                                  " is required and unset");
            return;
        }
        wire::putTag(out, field.number, wireType);
        writeValue<F::kind, V>(out, *member);
    } else {
        // This member has no unset state, so it is sent even at zero and the reader's required
        // check finds it.
        wire::putTag(out, field.number, wireType);
        writeValue<F::kind, V>(out, member);
    }
}

template <Record T> void writeRecord(const T& record, std::string& out) {
    std::apply([&](const auto&... field) { (writeField(record, field, out), ...); }, FieldTable<T>::FIELDS);
}

void appendQuoted(std::string& out, std::string_view text);
void appendPlain(std::string& out, std::string_view text);
void appendDouble(std::string& out, double value);

template <Record T> void printRecord(const T& record, std::string& out, int depth, TextForm form);

template <Kind K, class V> void printValue(std::string& out, const V& value, int depth, TextForm form) {
    if constexpr (K == Kind::ENUM) {
        if constexpr (Enumeration<V>) {
            // Enumerators without a name, which decoding lets through, print as their number.
            if (auto name = nameOf(value)) {
                out += *name;
                return;
            }
        }
        out += std::to_string(static_cast<std::int32_t>(value));
    } else if constexpr (K == Kind::BOOL)
        out += value ? "true" : "false";
    else if constexpr (K == Kind::DOUBLE)
        appendDouble(out, value);
    else if constexpr (K == Kind::STRING) {
        if (form == TextForm::PLAIN)
            appendPlain(out, value);
        else
            appendQuoted(out, value);
    } else if constexpr (K == Kind::MESSAGE)
        printRecord(value, out, depth, form);
    else
        out += std::to_string(value);
}

template <class F, class T>
void printField(const T& record, const F& field, std::string& out, int depth, TextForm form) {
    const auto& member = record.*F::member;
    using V = typename Stored<typename F::Member>::type;
    auto begin = [&] {
        // Fields sit one level deeper than their record: two spaces at depth 0, four inside a
        // nested record.
        out.append(2 * static_cast<std::size_t>(depth + 1), ' ');
        out += field.name;
        out += '=';
    };
    // The mask is decided before the kind is looked at, so a secret record is hidden whole. A
    // secret list gives one mask per element.
    auto print = [&](const V& value) {
        if (field.secret)
            out += "***";
        else
            printValue<F::kind, V>(out, value, depth + 1, form);
    };
    if constexpr (F::rule == Rule::REPEATED) {
        // Returning before begin() leaves no line at all for an empty list.
        if (member.empty()) return;
        begin();
        for (std::size_t i = 0; i < member.size(); ++i) {
            if (i) out += ',';
            print(member[i]);
        }
    } else if constexpr (IsOptional<typename F::Member>::value) {
        if (!member) return;
        begin();
        print(*member);
    } else {
        begin();
        print(member);
    }
    out += ";\n";
}

template <Record T> void printRecord(const T& record, std::string& out, int depth, TextForm form) {
    out += Schema<T>::NAME;
    out += "(\n";
    std::apply([&](const auto&... field) { (printField(record, field, out, depth, form), ...); },
               FieldTable<T>::FIELDS);
    // No line break follows the bracket: printField adds ";" and the break after a nested record,
    // and the outermost text ends here.
    out.append(2 * static_cast<std::size_t>(depth), ' ');
    out += ')';
}

} // namespace brellum::protocol::detail

namespace brellum::protocol {

template <Record T> std::string encode(const T& record) {
    std::string out;
    detail::writeRecord(record, out);
    return out;
}

template <Record T> void encodeAppend(const T& record, std::string& out) {
    std::string bytes;
    detail::writeRecord(record, bytes); // nothing is appended when a required field is unset
    out += bytes;
}

template <Record T> T decode(std::string_view bytes) {
    // Absent fields keep these initial values. If readRecord throws, the half-filled record is
    // destroyed here and the caller gets none of it.
    T record{};
    detail::readRecord(record, bytes);
    return record;
}

// Unlike encode, this accepts a record whose required fields are unset: their lines are left out.
template <Record T> std::string toText(const T& record, TextForm form) {
    std::string out;
    detail::printRecord(record, out, 0, form);
    return out;
}

} // namespace brellum::protocol
