#pragma once
// The MD5 digest (RFC 1321) that the lobby's login challenge asks for, written in lower-case hex.

#include <string>
#include <string_view>

namespace brellum::client::login {

std::string md5Hex(std::string_view bytes);

/// The answer to a login challenge: the digest of the password's digest followed by the nonce.
inline std::string challengeAnswer(std::string_view password, std::string_view nonce) {
    return md5Hex(md5Hex(password) + std::string(nonce));
}

} // namespace brellum::client::login
