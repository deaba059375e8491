/*
 * Wraps Qt's hashing and Base64 functions for standard strings, copying the bytes in and out by
 * length, so that zero bytes survive.
 */
#include "platform/digest.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace brellum::platform {

namespace {
QByteArray bytesOf(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
std::string textOf(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
} // namespace

std::string md5Hex(std::string_view bytes) {
    return textOf(QCryptographicHash::hash(bytesOf(bytes), QCryptographicHash::Md5).toHex());
}

std::string base64Encode(std::string_view bytes) {
    return textOf(bytesOf(bytes).toBase64());
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Without the abort option Qt skips characters outside the alphabet and returns whatever
    // remains, and bad input would never give none.
    auto result = QByteArray::fromBase64Encoding(bytesOf(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return std::nullopt;
    return textOf(*result);
}

} // namespace brellum::platform
