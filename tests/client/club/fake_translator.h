/*
 * Lets a test read which key, value and arguments were asked for instead of real wording: both
 * lookups build their head and hand it to withArgs, and the language setters do nothing, so the
 * answers do not depend on them.
 */
#pragma once
// A translator that spells out what it was asked: "key", "key[value]" and "(arg,...)".

#include "client/i18n/translator.h"

namespace brellum::client::club::testing {

struct FakeTranslator : i18n::ITranslator {
    static std::string withArgs(std::string text, const std::vector<std::string>& args) {
        // No arguments means no parentheses; "key" with a and b becomes "key(a,b)".
        if (args.empty()) return text;
        text += "(";
        for (std::size_t i = 0; i < args.size(); ++i)
            text += (i ? "," : "") + args[i];
        return text + ")";
    }
    std::string getTextWithParams(const std::string& key,
                                  const std::vector<std::string>& args) const override {
        return withArgs(key, args);
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>& args) const override {
        return withArgs(key + "[" + value + "]", args);
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
};

} // namespace brellum::client::club::testing
