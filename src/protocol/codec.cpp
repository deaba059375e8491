/*
 * Holds the codec's untemplated parts: the decoding error and the helpers that append text and
 * doubles to the diagnostic form. The error keeps its pieces apart and rebuilds the whole message
 * after each change, so that what() merely hands out a finished string.
 */
#include "protocol/codec_impl.h"

#include <cmath>

namespace brellum::protocol {

DecodeError::DecodeError(Reason reason, std::string detail)
    : _reason(reason)
    , _detail(std::move(detail)) {
    compose();
}

std::string DecodeError::field() const {
    return _path.empty() ? _record : _record + "." + _path;
}

// Called from the innermost record outwards, so each call puts its field in front: "rightRanking",
// then "matchEnd", gives "matchEnd.rightRanking". An empty _record marks the first call and must
// therefore be tested before it is set.
void DecodeError::locate(std::string_view record, std::string_view field) {
    if (_record.empty())
        _path = field;
    else
        _path = std::string(field) + "." + _path;
    _record = record;
    compose();
}

void DecodeError::compose() {
    switch (_reason) {
    case Reason::BAD_FORMAT:
        _what = std::string(BAD_DATA_FORMAT);
        break;
    case Reason::MALFORMED:
        _what = "Malformed data.";
        break;
    case Reason::END_OF_DATA:
        _what = "End of data.";
        break;
    }
    _what += " (";
    if (!_record.empty()) _what += field() + ": ";
    _what += _detail + ")";
}

namespace detail {

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        // As a signed char, a byte from 0x80 up would pass for a control character and index HEX
        // below zero. Such bytes go out unchanged, which keeps UTF-8 intact.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += HEX[u >> 4];
            out += HEX[u & 0xF];
        } else
            out += c;
    }
    out += '"';
}

void appendPlain(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == ';')
            out += "\\;";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
}

void appendDouble(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    // The shortest form that reads back as the same double has at most 24 characters. to_chars
    // writes no terminating zero, hence result.ptr.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace detail
} // namespace brellum::protocol
