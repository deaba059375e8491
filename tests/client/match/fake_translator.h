/*
 * Gives tests a translation whose text shows which key, enum value and arguments were asked for,
 * so expectations need no language files. Both lookups share one formatter, and changing the
 * language has no effect.
 */
#pragma once
// A translator that writes the key and its arguments: "key(a,b)" and "key[value](a)".

#include "client/i18n/translator.h"

namespace brellum::client::match::testing {

struct KeyTranslator : i18n::ITranslator {
    std::string getTextWithParams(const std::string& key,
                                  const std::vector<std::string>& args) const override {
        return key + list(args);
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>& args) const override {
        return key + "[" + value + "]" + list(args);
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
    static std::string list(const std::vector<std::string>& args) {
        // No arguments means no parentheses: a bare "key", not "key()".
        if (args.empty()) return {};
        std::string out = "(";
        // The opening parenthesis counts as one character, so a comma needs a longer text.
        for (auto& a : args)
            out += (out.size() > 1 ? "," : "") + a;
        return out + ")";
    }
};

} // namespace brellum::client::match::testing
