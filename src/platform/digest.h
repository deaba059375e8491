#pragma once
// Digests and text encodings of bytes that the framework's local store needs.

#include <optional>
#include <string>
#include <string_view>

namespace brellum::platform {

/// The MD5 digest in lower-case hexadecimal.
std::string md5Hex(std::string_view bytes);
std::string base64Encode(std::string_view bytes);
/// None when the text is not Base64.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace brellum::platform
