#pragma once
// The signed-in account: filled from the lobby's account message at each sign-in, read by the chat
// for the player's own nickname, language and rights. One instance lives in the root context; the
// values of the last sign-in stay until the next one.

#include <optional>
#include <string>

namespace brellum::client::account {

struct AccountInformations {
    std::string nickname;
    bool administrator = false;
    bool moderator = false;

    /// Always one of "fr", "en", "de", "es".
    const std::string& lang() const { return _lang; }
    /// Null gives "fr"; one of the four codes in any case gives it in lower case; anything else "en".
    void setLang(const std::optional<std::string>& code);

private:
    std::string _lang = "fr";
};

} // namespace brellum::client::account
