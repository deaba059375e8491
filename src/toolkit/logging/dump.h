#pragma once
// A text form of an object tree (the answers of a web service, say) for log lines. Values under
// keys that name a credential are masked, so that a log never holds a token or a secret.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace brellum::toolkit::logging {

struct LoggingUtils {
    static constexpr const char* MASK = "********";
    /// One line a key: depth tabs, "[key] -> ", the value's text and a line feed, then the dump of
    /// the value one level deeper. A null value gives "null"; a leaf gives the empty text.
    static std::string dumpObject(const nlohmann::json& value);
    /// Whether a key names a credential: token, secret, password, signature, session, auth ...
    static bool isSecretKey(std::string_view key);
};

} // namespace brellum::toolkit::logging
