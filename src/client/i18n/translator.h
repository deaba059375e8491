#pragma once
// The texts of every screen, by key, in the current language with fallbacks. A text may hold
// placeholders "$1", "$2"... filled in one pass from the arguments: an argument that itself
// holds "$2" is not filled again. Texts are plain: a caller that puts values into markup escapes
// them where they enter it.

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace brellum::client::i18n {

struct ITranslator {
    virtual ~ITranslator() = default;
    virtual std::string getTextWithParams(const std::string& key,
                                          const std::vector<std::string>& args) const = 0;
    virtual std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                                     const std::vector<std::string>& args) const = 0;
    virtual std::string language() const = 0;
    virtual void setLanguage(std::string code) = 0;
    virtual void setFallbackLanguages(std::vector<std::string> codes) = 0;

    template <class... A> std::string getText(const std::string& key, const A&... args) const {
        return getTextWithParams(key, {textOf(args)...});
    }
    template <class V, class... A>
    std::string getEnumTranslation(const std::string& key, const V& value, const A&... args) const {
        return getEnumTranslationWithParams(key, textOf(value), {textOf(args)...});
    }

    template <class T> static std::string textOf(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string>)
            return std::string(value);
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<long long>(value));
        else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};

class JSONTranslator : public ITranslator {
public:
    /// Throws std::runtime_error when the text is not a JSON object.
    explicit JSONTranslator(const std::string& translations);
    ~JSONTranslator() override;
    /// Each top-level key of `text` replaces the whole entry of that key.
    void mergeWith(const std::string& text);

    std::string getTextWithParams(const std::string& key,
                                  const std::vector<std::string>& args) const override;
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>& args) const override;
    std::string language() const override { return _language; }
    void setLanguage(std::string code) override { _language = std::move(code); }
    void setFallbackLanguages(std::vector<std::string> codes) override {
        _fallbackLanguages = std::move(codes);
    }
    /// Whether the table holds the key at all (for checks of the shipped files).
    bool hasKey(const std::string& key) const;

private:
    struct Table;
    std::unique_ptr<Table> _data;
    std::string _language;
    std::vector<std::string> _fallbackLanguages;
};

/// Fills "$N" placeholders in one pass; throws std::invalid_argument when there are more
/// placeholders (repeats counted) than arguments.
std::string fillPlaceholders(const std::string& text, const std::vector<std::string>& args);

/// Whether a count takes the singular form in the language: French says "0 crédit", English
/// "0 credits". A text with a count has a sibling key ending in "_one" for its singular.
bool takesSingular(const std::string& language, long long count);
/// The text of a count under KEY, or under KEY_one where the language takes the singular.
std::string countText(const ITranslator& translator, const std::string& key, long long count);

struct Languages {
    static constexpr const char* FR = "fr";
    static constexpr const char* EN = "en";
    static constexpr const char* DE = "de";
    static constexpr const char* ES = "es";
    static constexpr const char* DEFAULT_LANGUAGE = "en";
    static constexpr const char* NO_SET_LANGUAGE = "fr";
    static std::string getValidLanguage(const std::optional<std::string>& code);
};

} // namespace brellum::client::i18n
