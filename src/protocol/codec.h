#pragma once
// The one codec of every protocol record (client and stand-in alike).
//
// Writing puts fields in declaration order: required ones always, optional ones when set, repeated
// ones one tag per element, never packed. Reading is stricter than the published wire format and
// binds peers to it: a non-repeated field may come only once, every required field must come, 32-bit
// varints may not carry more than 32 bits, int32 and enum values above 32 bits must be sign-extended,
// groups are refused. Enumerators that a record does not name are kept as they arrive. Undeclared
// fields are skipped and not kept.
//
// encode, decode and toText exist for every generated record: include its header and this one.

#include "protocol/schema.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brellum::protocol {

/// A record could not be read. Nothing of it may be used.
class DecodeError : public std::exception {
public:
    enum class Reason {
        BAD_FORMAT,  ///< a non-repeated field twice, or a required one missing: "Bad data format."
        MALFORMED,   ///< an over-long or oversized varint, or an unsupported wire type
        END_OF_DATA, ///< the data end inside a tag, a length or a value
    };

    DecodeError(Reason reason, std::string detail);

    Reason reason() const { return _reason; }
    /// Where it failed: the outermost record's name and the chain of field names, such as
    /// "BrellumMessage.matchEnd.rightRanking"; a field the record does not declare shows as "#number".
    std::string field() const;
    const std::string& detail() const { return _detail; }
    const char* what() const noexcept override { return _what.c_str(); }

    /// Used while the error leaves nested records.
    void locate(std::string_view record, std::string_view field);

private:
    Reason _reason;
    std::string _detail;
    std::string _record;
    std::string _path;
    std::string _what;
    void compose();
};

/// A record with a required text, 64-bit integer or record left unset cannot be written: a sender's fault.
class EncodeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The text that peers print for a bad record.
inline constexpr std::string_view BAD_DATA_FORMAT = "Bad data format.";

template <Record T> std::string encode(const T& record);
template <Record T> void encodeAppend(const T& record, std::string& out);
template <Record T> T decode(std::string_view bytes);

/// How toText writes a text field: LOG quotes it and escapes control characters; PLAIN writes it as
/// it stands but for what would break its line, a ";" ("\\;"), a line feed ("\\n") or a carriage
/// return ("\\r"), as the replay console shows records.
enum class TextForm { LOG, PLAIN };

/// A diagnostic text form, safe to log: tokens, nonces, secrets and challenge answers are masked.
/// One line per field: "Name(", "field=value;", ")".
template <Record T> std::string toText(const T& record, TextForm form = TextForm::LOG);

} // namespace brellum::protocol
