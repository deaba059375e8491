/*
 * Looks up translated texts in a JSON table shaped key, then language, then text, with one more
 * level for enum values. Both lookups need setLanguage() to have been called, try the current
 * language before the fallbacks in their order, and fill in the arguments last. A text that can't
 * be found is reported and comes back as a visible marker such as "!key!" instead of an exception.
 * The free functions below pick a supported language code and the singular or plural key for a
 * count.
 */
#include "client/i18n/translator.h"

#include "platform/diagnostics.h"
#include "platform/text_markup.h"
#include "toolkit/logging/logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace brellum::client::i18n {

namespace {
const auto LANGUAGES_LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.i18n.Languages");

// Turns the JSON library's own exception into std::runtime_error, so a caller catches one type for
// both bad syntax and a root that is not an object, such as an array.
nlohmann::json parseObject(const std::string& text) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(e.what());
    }
    if (!parsed.is_object()) throw std::runtime_error("a translation file must hold one JSON object");
    return parsed;
}

// _language starts empty, so a lookup before setLanguage() throws here.
void requireLanguage(const std::string& language) {
    if (language.empty()) throw std::logic_error("Language should be defined at startup");
}
} // namespace

struct JSONTranslator::Table {
    nlohmann::json root;
};

JSONTranslator::JSONTranslator(const std::string& translations)
    : _data(std::make_unique<Table>()) {
    _data->root = parseObject(translations);
}

// Defined here because the unique_ptr can only delete Table where its full type is known.
JSONTranslator::~JSONTranslator() = default;

void JSONTranslator::mergeWith(const std::string& text) {
    // Parsed before the table is touched, so a bad text throws and leaves the old entries as they
    // were.
    auto other = parseObject(text);
    // Entries are not merged by language: {"a":{"fr":"x","en":"y"}} merged with {"a":{"fr":"z"}}
    // leaves "a" without "en".
    for (auto it = other.begin(); it != other.end(); ++it)
        _data->root[it.key()] = it.value();
}

bool JSONTranslator::hasKey(const std::string& key) const {
    return _data->root.contains(key);
}

std::string JSONTranslator::getTextWithParams(const std::string& key,
                                              const std::vector<std::string>& args) const {
    requireLanguage(_language);
    const std::string missing = "!" + key + "!";
    auto entry = _data->root.find(key);
    // An entry of {} counts as an absent key, and so does a key whose value is a bare string.
    if (entry == _data->root.end() || !entry->is_object() || entry->empty()) {
        platform::reportMissing("text", key);
        return missing;
    }
    auto textIn = [&](const std::string& lang) -> std::optional<std::string> {
        auto t = entry->find(lang);
        if (t == entry->end() || !t->is_string()) return std::nullopt;
        return t->get<std::string>();
    };
    std::optional<std::string> text = textIn(_language);
    // An empty text also moves on to the next language: with "" in fr and "Hello" in the fallback
    // en, the result is "Hello".
    for (const auto& lang : _fallbackLanguages) {
        if (text && !text->empty()) break;
        if (lang == _language) continue;
        text = textIn(lang);
    }
    if (!text) {
        platform::reportMissing("text", key + " in " + _language);
        return missing;
    }
    // Without arguments the text is returned raw, so a "$1" in it stays for the caller to fill.
    return args.empty() ? *text : fillPlaceholders(*text, args);
}

std::string JSONTranslator::getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                                         const std::vector<std::string>& args) const {
    requireLanguage(_language);
    const std::string missing = "!" + key + ":" + value + "!";
    auto entry = _data->root.find(key);
    if (entry == _data->root.end() || !entry->is_object()) {
        platform::reportMissing("text", key);
        return missing;
    }
    // Set when a language has no value table for the key. That ends the search at once, while a
    // table that merely lacks the value, or holds it empty, lets the next fallback be tried.
    bool tableMissing = false;
    auto textIn = [&](const std::string& lang) -> std::optional<std::string> {
        auto table = entry->find(lang);
        if (table == entry->end() || !table->is_object()) {
            tableMissing = true;
            return std::nullopt;
        }
        auto t = table->find(value);
        if (t == table->end() || !t->is_string()) return std::nullopt;
        return t->get<std::string>();
    };
    std::optional<std::string> text = textIn(_language);
    for (const auto& lang : _fallbackLanguages) {
        if (tableMissing || (text && !text->empty())) break;
        if (lang == _language) continue;
        text = textIn(lang);
    }
    if (tableMissing || !text) {
        platform::reportMissing("text", key + ":" + value + " in " + _language);
        return missing;
    }
    return args.empty() ? *text : fillPlaceholders(*text, args);
}

std::string fillPlaceholders(const std::string& text, const std::vector<std::string>& args) {
    // The views point into args, which outlives this call.
    auto out = platform::fillPlaceholders(text, std::vector<std::string_view>(args.begin(), args.end()));
    if (!out)
        throw std::invalid_argument("Amount of language params must be the same as in the translation key !");
    return *out;
}

std::string Languages::getValidLanguage(const std::optional<std::string>& code) {
    if (!code) return NO_SET_LANGUAGE;
    std::string lower = *code;
    // The unsigned char parameter matters: std::tolower is undefined for negative char values,
    // which bytes above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Only the whole code matches: "FR" gives "fr", but "fr-FR" falls through to the warning and
    // the default "en". An absent code has already returned "fr" above.
    for (const char* known : {FR, EN, DE, ES})
        if (lower == known) return lower;
    LANGUAGES_LOGGER.warn("Language {} is not a known value, switching to default language '{}'.", *code,
                          DEFAULT_LANGUAGE);
    return DEFAULT_LANGUAGE;
}

bool takesSingular(const std::string& language, long long count) {
    // A count of -1 takes the plural in French too.
    if (language == Languages::FR) return count == 0 || count == 1;
    return count == 1;
}

std::string countText(const ITranslator& translator, const std::string& key, long long count) {
    // For key "credit" and count 0, French reads "credit_one" and English "credit". The count is
    // the only argument, so it fills "$1".
    return translator.getText(takesSingular(translator.language(), count) ? key + "_one" : key, count);
}

} // namespace brellum::client::i18n
