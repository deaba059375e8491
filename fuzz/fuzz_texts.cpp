// Any bytes as the translation table and, after a NUL byte, the message of the day merged into it:
// the reader refuses with std::runtime_error or gives a table that answers every look-up (or refuses
// a text whose placeholders do not match the call).

#include "client/i18n/translator.h"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brellum::client::i18n::JSONTranslator;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = text.find('\0');
    try {
        JSONTranslator translator(text.substr(0, nul));
        if (nul != std::string::npos) {
            try {
                translator.mergeWith(text.substr(nul + 1));
            } catch (const std::runtime_error&) {
            }
        }
        // A text whose placeholders do not match its call is refused with std::invalid_argument.
        auto lookUp = [](auto&& get) {
            try {
                (void)get();
            } catch (const std::invalid_argument&) {
            }
        };
        for (const char* language : {"fr", "en", "de", "es"}) {
            translator.setLanguage(language);
            lookUp([&] { return translator.getText("assets_loading_error", "a.lib"); });
            lookUp([&] { return translator.getText("login_waiting_list", "3"); });
            lookUp([&] {
                return translator.getEnumTranslation("login_auth_error_nexplay_protocol_enum", 4, "05", "03",
                                                     "2031", "09", "07");
            });
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
