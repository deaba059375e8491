#pragma once
// The signed-in account: filled from the lobby's account message at each sign-in, read by the chat
// for the player's own nickname, language and rights.

#include <string>

namespace brellum::client::account {

struct AccountInformations {
    std::string nickname;
    bool administrator = false;
    bool moderator = false;

    const std::string& lang() const { return _lang; }
    /// Keeps a supported language code in lower case; anything else becomes the default language.
    void setLang(const std::string& code);

private:
    std::string _lang = "en";
};

} // namespace brellum::client::account
