/*
 * Input walks a byte view from front to back, and the put functions append encoded values to a
 * string. The typed readers rest on varint, bytes and byte, which compare the cursor with the end
 * before they advance it. Input owns no data, so the buffer must outlive both it and the views it
 * returns. After a throw the cursor may stand in the middle of a value.
 */
#pragma once
// Bounds-checked reading and writing of wire values. Every read checks the bytes that are there
// before it trusts a length; failures throw DecodeError without a location, which the record reader adds.

#include "protocol/codec.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace brellum::protocol::wire {

enum WireType : std::uint32_t { VARINT = 0, FIXED64 = 1, LENGTH_DELIMITED = 2, FIXED32 = 5 };

class Input {
public:
    explicit Input(std::string_view bytes)
        : _p(reinterpret_cast<const std::uint8_t*>(bytes.data()))
        , _end(_p + bytes.size()) {}
    bool empty() const { return _p == _end; }
    std::size_t left() const { return static_cast<std::size_t>(_end - _p); }

    /// A varint of at most maxBytes bytes whose value fits in `bits` bits.
    std::uint64_t varint(int maxBytes, int bits) {
        std::uint64_t value = 0;
        for (int i = 0; i < maxBytes; ++i) {
            if (_p == _end) throw DecodeError(DecodeError::Reason::END_OF_DATA, "data end inside a varint");
            std::uint64_t byte = *_p++;
            int shift = 7 * i;
            // Refuses payload bits above the type's width, which only the last group can hold. For
            // 32 bits the fifth byte has shift 28, so its payload shifted right by 4 must be 0:
            // 0x0F passes, 0x10 throws.
            if (shift + 7 > bits && (byte & 0x7F) >> (bits - shift) != 0)
                throw DecodeError(DecodeError::Reason::MALFORMED, "varint too large for its type");
            value |= (byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        throw DecodeError(DecodeError::Reason::MALFORMED, "varint too long for its type");
    }

    std::uint32_t uint32() { return static_cast<std::uint32_t>(varint(5, 32)); }
    std::uint64_t uint64() { return varint(10, 64); }

    /// int32 and enumerations: the high 32 bits must be the sign extension of the low 32.
    std::int32_t int32() {
        std::uint64_t v = varint(10, 64);
        auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        // -1 must arrive as ten bytes with all 64 bits set. The five-byte form of 0xFFFFFFFF also
        // gives low = -1, but that widens to a different value and is refused.
        if (static_cast<std::uint64_t>(static_cast<std::int64_t>(low)) != v)
            throw DecodeError(DecodeError::Reason::MALFORMED, "int32 varint not sign-extended");
        return low;
    }

    std::int32_t sint32() {
        std::uint32_t n = uint32();
        // Undoes zigzag: the low bit selects a mask of all zeros or all ones. n = 3 gives 1 ^
        // 0xFFFFFFFF, which is -2; n = 4 gives 2.
        return static_cast<std::int32_t>((n >> 1) ^ (~(n & 1) + 1));
    }

    double float64() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    std::string_view bytes(std::size_t n) {
        // Compares lengths instead of advancing first, so a huge n never forms a pointer past the
        // end.
        if (n > left()) throw DecodeError(DecodeError::Reason::END_OF_DATA, "length runs past the data");
        std::string_view result(reinterpret_cast<const char*>(_p), n);
        _p += n;
        return result;
    }

    std::string_view lengthDelimited() { return bytes(uint32()); }

    void skip(std::uint32_t wireType) {
        switch (wireType) {
        case VARINT:
            while (byte() & 0x80) {
            }
            return;
        case FIXED64:
            bytes(8);
            return;
        case LENGTH_DELIMITED:
            lengthDelimited();
            return;
        case FIXED32:
            bytes(4);
            return;
        default:
            throw DecodeError(DecodeError::Reason::MALFORMED, "unsupported wire type");
        }
    }

private:
    const std::uint8_t* _p;
    const std::uint8_t* _end;

    std::uint8_t byte() {
        if (_p == _end) throw DecodeError(DecodeError::Reason::END_OF_DATA, "data end inside a value");
        return *_p++;
    }
};

inline void putVarint(std::string& out, std::uint64_t value) {
    // Low seven bits go first, with the high bit set while more follow: 300 becomes 0xAC 0x02.
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

inline void putTag(std::string& out, std::uint32_t number, std::uint32_t wireType) {
    // Widened before the shift so that a large number keeps its top three bits. Number 1 with
    // LENGTH_DELIMITED gives 0x0A.
    putVarint(out, (static_cast<std::uint64_t>(number) << 3) | wireType);
}

inline void putFloat64(std::string& out, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

} // namespace brellum::protocol::wire
