/*
 * Passes each language code, null included, through Languages before it is stored.
 */
#include "client/account/account_informations.h"

#include "client/i18n/translator.h"

namespace brellum::client::account {

void AccountInformations::setLang(const std::optional<std::string>& code) {
    _lang = i18n::Languages::getValidLanguage(code);
}

} // namespace brellum::client::account
