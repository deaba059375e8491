/*
 * Checks names against spelling rules and turns the errors into text for the player. Input is
 * decoded from UTF-8 to whole characters, so that rules count letters and not bytes, and is
 * encoded again on the way out. Validation runs in three stages, size, then characters and
 * separators, then single words, and a stage that finds errors ends the check. The text builder
 * takes the resulting error items, and the club command shows the items of a server message
 * through the same builder.
 */
#include "client/premiumservice/names.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace brellum::client::premiumservice {

namespace {

using Type = NameErrorItem::Type;

// The accented letters a name may hold, and the plain letter each folds to, position by position.
constexpr std::u32string_view SPECIAL_LETTERS = U"áàâäÁÀÂÄéèêëÉÈÊËîïíÎÏÍôöóÔÖÓùûüúÙÛÜÚçÇñÑ";
// Both strings must keep the same length and order, since the index found in the first is used in
// the second.
constexpr std::u32string_view SPECIAL_LETTERS_WITHOUT_DIACRITIC = U"aaaaAAAAeeeeEEEEiiiIIIoooOOOuuuuUUUUcCnN";
constexpr std::u32string_view VOWELS = U"aeiou";

bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool isSpecial(char32_t c) {
    return SPECIAL_LETTERS.find(c) != std::u32string_view::npos;
}
bool isSeparator(char32_t c) {
    return c == U'\'' || c == U' ' || c == U'-';
}
// Used for trimming. Inside a name, just the plain space is a separator; a tab or line break there
// is an invalid character.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v';
}

// Accent first, then case: É becomes E and then e. Vowel and repetition checks therefore treat É,
// é and e alike.
char32_t fold(char32_t c) {
    if (auto at = SPECIAL_LETTERS.find(c); at != std::u32string_view::npos)
        c = SPECIAL_LETTERS_WITHOUT_DIACRITIC[at];
    return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
}

// Invalid bytes become U+FFFD, which the rules then refuse as an invalid character.
std::u32string decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow: none for ASCII, one to three for longer
        // forms, -1 for a byte that cannot start a character.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= utf8.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For é, C3 A9, 0xC3 gives 3, and 3 << 6 joined with 0x29 gives 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            ok = ok && (next >> 6) == 2;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad following byte just the lead byte is skipped, so a valid character right
        // behind it is still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u32string trimmed(std::u32string text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // The base of the reverse iterator points one past the last character kept. In an all-space
    // text it is the beginning while the first iterator is the end, so the comparison below yields
    // an empty text.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::u32string(first, last) : std::u32string();
}

// Characters beyond the 16-bit range count as two, so an emoji uses two of the allowed length,
// while é uses one although it takes two bytes in UTF-8.
std::size_t utf16Units(std::u32string_view text) {
    std::size_t units = 0;
    for (char32_t c : text)
        units += c >= 0x10000 ? 2 : 1;
    return units;
}

/// The distinct characters of the text that pass the test, in order of first appearance.
template <class Test> std::u32string distinct(std::u32string_view text, Test test) {
    std::u32string out;
    for (char32_t c : text)
        if (test(c) && out.find(c) == std::u32string::npos) out.push_back(c);
    return out;
}

NameErrorItem item(Type type, std::optional<std::u32string> text = std::nullopt,
                   std::optional<int> maxValue = std::nullopt) {
    NameErrorItem out;
    out.type = type;
    if (text) out.offendingText = encode(*text);
    out.maxValue = maxValue;
    return out;
}

/// The word rules. Its counts run while it reads one word, so each word gets a new validator.
class WordValidator {
public:
    std::vector<NameErrorItem> validate(std::u32string_view word) {
        for (char32_t c : word)
            read(c);
        std::vector<NameErrorItem> items;
        const std::u32string text(word);
        // Words of one or two letters may lack a vowel: "Mc" passes, "Mcd" does not.
        if (word.size() > 2 && !_hasVowel) items.push_back(item(Type::WORD_WITHOUT_A_VOWEL, text));
        if (_tooManyConsonants)
            items.push_back(item(Type::TOO_MANY_CONSECUTIVE_CONSONANTS, text,
                                 BaseNameValidator::MAX_CONSECUTIVE_CONSONANTS));
        if (_tooManyVowels)
            items.push_back(
                item(Type::TOO_MANY_CONSECUTIVE_VOWELS, text, BaseNameValidator::MAX_CONSECUTIVE_VOWELS));
        if (_tooManySimilar)
            items.push_back(
                item(Type::TOO_MANY_SIMILAR_LETTERS, text, BaseNameValidator::MAX_CONSECUTIVE_SIMILAR));
        return items;
    }

private:
    // The counters restart when a run breaks, but the flags stay set, so a word yields at most one
    // item for each rule however many runs exceed the limit. A run of exactly the limit passes.
    void read(char32_t c) {
        const char32_t folded = fold(c);
        // Only the lower-case y counts as the word's vowel without being one: it ends both runs.
        const bool vowel = VOWELS.find(folded) != std::u32string_view::npos;
        const bool consonant = !vowel && c != U'y';
        _hasVowel = _hasVowel || vowel || c == U'y';
        _vowels = vowel ? _vowels + 1 : 0;
        _consonants = consonant ? _consonants + 1 : 0;
        // Compared after folding, so "aÀA" is a run of three. The empty optional differs from any
        // character, which makes the first letter start a run of one.
        if (_previous == folded) {
            ++_similar;
        } else {
            _similar = 1;
            _previous = folded;
        }
        _tooManyVowels = _tooManyVowels || _vowels > BaseNameValidator::MAX_CONSECUTIVE_VOWELS;
        _tooManyConsonants =
            _tooManyConsonants || _consonants > BaseNameValidator::MAX_CONSECUTIVE_CONSONANTS;
        _tooManySimilar = _tooManySimilar || _similar > BaseNameValidator::MAX_CONSECUTIVE_SIMILAR;
    }

    bool _hasVowel = false, _tooManyVowels = false, _tooManyConsonants = false, _tooManySimilar = false;
    int _vowels = 0, _consonants = 0, _similar = 0;
    std::optional<char32_t> _previous;
};

} // namespace

std::string trimName(const std::string& name) {
    return encode(trimmed(decode(name)));
}

// Lowers ASCII and the Latin-1 capitals, which lie 0x20 below their small forms: É, 0xC9, becomes
// é, 0xE9. 0xD7 is the multiplication sign and is left out. Accents stay, unlike in fold, and
// other characters pass unchanged.
std::string lowerName(const std::string& name) {
    std::u32string text = decode(name);
    for (char32_t& c : text)
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
    return encode(text);
}

NameValidationResult BaseNameValidator::validateName(const std::string& name) const {
    const std::u32string text = trimmed(decode(name));
    const auto length = static_cast<double>(utf16Units(text));
    // A wrong size is reported alone; the other rules are not run on such a name.
    if (length < _minLength || length > _maxLength) {
        NameErrorItem size;
        size.type = Type::INVALID_SIZE;
        size.minValue = _minLength;
        size.maxValue = _maxLength;
        return NameValidationResult::error({size});
    }

    std::vector<NameErrorItem> items;
    const auto invalid =
        distinct(text, [](char32_t c) { return !isLetter(c) && !isSpecial(c) && !isSeparator(c); });
    if (!invalid.empty()) items.push_back(item(Type::INVALID_CHARACTER, invalid));
    const auto separators = std::count_if(text.begin(), text.end(), isSeparator);
    // The limit is a share of the length, so a longer name may hold more separators. The item
    // lists the distinct ones found.
    if (static_cast<double>(separators) > MAX_SEPARATOR_FREQUENCY * length)
        items.push_back(item(Type::TOO_MANY_SEPARATORS, distinct(text, isSeparator)));
    const auto specials = std::count_if(text.begin(), text.end(), isSpecial);
    if (static_cast<double>(specials) > MAX_SPECIAL_LETTER_FREQUENCY * length)
        items.push_back(item(Type::TOO_MANY_SPECIAL_CHARS, distinct(text, isSpecial)));

    // Words at every separator, the empty ones kept: they show where separators stand wrongly.
    std::vector<std::u32string> words(1);
    for (char32_t c : text) {
        if (isSeparator(c))
            words.emplace_back();
        else
            words.back().push_back(c);
    }
    // At most one of these is reported. "-Jean" splits into an empty word and "Jean", "Jean-" ends
    // with an empty word, and "Jean--Paul" has one in the middle. Outer spaces were trimmed, so a
    // separator at either end is an apostrophe or a hyphen.
    if (words.front().empty())
        items.push_back(item(Type::STARTING_SEPARATOR));
    else if (words.back().empty())
        items.push_back(item(Type::ENDING_SEPARATOR));
    else if (std::any_of(words.begin(), words.end(), [](const auto& w) { return w.empty(); }))
        items.push_back(item(Type::TOO_MANY_CONSECUTIVE_SEPARATORS, std::nullopt, 1));
    // The word rules rely on this return: past it, words are not empty and hold letters and
    // accented letters alone.
    if (!items.empty()) return NameValidationResult::error(std::move(items));

    for (const auto& word : words) {
        auto wordItems = WordValidator().validate(word);
        items.insert(items.end(), wordItems.begin(), wordItems.end());
    }
    if (!items.empty()) return NameValidationResult::error(std::move(items));
    // The result carries the trimmed name with its case and accents, not the raw input.
    return NameValidationResult::success(encode(text));
}

namespace {

/// Refused characters as the player can read them: one that the interface's fonts have no picture
/// for (an emoji, beyond the 16-bit range, and the invisible joiner and variation selectors that
/// come with one) is written as its code, as "U+1F600", instead of an empty box.
std::string readableCharacters(const std::string& characters) {
    std::string out;
    for (const char32_t code : decode(characters)) {
        const bool unseen = code >= 0x10000 || code == 0x200D || (code >= 0xFE00 && code <= 0xFE0F);
        if (!unseen) {
            out += encode(std::u32string_view(&code, 1));
            continue;
        }
        // Codes are set apart by single spaces: "a", an emoji U+1F600 and "b" give "a U+1F600 b".
        // The space after a final code is removed at the end.
        if (!out.empty() && out.back() != ' ') out += ' ';
        char written[16];
        std::snprintf(written, sizeof written, "U+%04X ", static_cast<unsigned>(code));
        out += written;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

platform::Markup InvalidNameErrorTextBuilder::build(const std::vector<NameErrorItem>& items) const {
    platform::Markup text = platform::escape(_translator.getText("validation_error_name") + "\n");
    std::size_t count = 0;
    for (const auto& error : items) {
        // Reached when a further error exists beyond the limit, so exactly the limit shows no
        // dots.
        if (count == MAX_DISPLAYED_ERRORS) {
            text += platform::escape("...");
            break;
        }
        // The pattern is the translator's; the values are filled into it escaped, in one pass.
        const auto pattern =
            _translator.getEnumTranslation("validation_error_name_enum", static_cast<int>(error.type));
        // The values go in as offending text, minimum, maximum, and the translated patterns depend
        // on that order. An absent text becomes empty and an absent number 0.
        text +=
            platform::fillMarkup(platform::escape(pattern),
                                 {platform::MarkupValue(readableCharacters(error.offendingText.value_or(""))),
                                  platform::MarkupValue(error.minValue.value_or(0)),
                                  platform::MarkupValue(error.maxValue.value_or(0))});
        text += platform::escape("\n");
        ++count;
    }
    return text;
}

void InvalidClubNameErrorCommand::execute() {
    const auto& message = event.message<protocol::InvalidNameErrorMessage>();
    auto box = shell::MessageBoxEvent::infos(builder.build(message.error), translator.getText("ok"));
    modules.dispatchEvent(box);
}

} // namespace brellum::client::premiumservice
