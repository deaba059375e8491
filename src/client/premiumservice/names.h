#pragma once
// The client's name rules for clubs and characters, and the text that lists a name's faults. The
// rules give the same NameErrorItem records as the lobby server's invalid-name answer, so one
// builder turns both into the message box's text.

#include "client/i18n/translator.h"
#include "client/shell/message_box.h"
#include "platform/text_markup.h"
#include "protocol/lobby/lobby.h"
#include "toolkit/utils/network_event.h"

#include <optional>
#include <string>
#include <vector>

namespace brellum::client::premiumservice {

using NameErrorItem = protocol::NameErrorItem;

class NameValidationResult {
public:
    static NameValidationResult success(std::string value) {
        return NameValidationResult(std::move(value), {});
    }
    static NameValidationResult error(std::vector<NameErrorItem> items) {
        return NameValidationResult(std::nullopt, std::move(items));
    }
    bool isSuccess() const { return _items.empty(); }
    const std::vector<NameErrorItem>& errorItems() const { return _items; }
    /// The trimmed name on success.
    const std::optional<std::string>& value() const { return _value; }

private:
    NameValidationResult(std::optional<std::string> value, std::vector<NameErrorItem> items)
        : _value(std::move(value))
        , _items(std::move(items)) {}
    std::optional<std::string> _value;
    std::vector<NameErrorItem> _items;
};

/// The rules, with the length limits of one kind of name. Lengths count UTF-16 units. Stateless:
/// one instance serves every call.
class BaseNameValidator {
public:
    static constexpr double MAX_SEPARATOR_FREQUENCY = 0.33;
    static constexpr double MAX_SPECIAL_LETTER_FREQUENCY = 0.2;
    static constexpr int MAX_CONSECUTIVE_CONSONANTS = 4;
    static constexpr int MAX_CONSECUTIVE_VOWELS = 4;
    static constexpr int MAX_CONSECUTIVE_SIMILAR = 2;

    BaseNameValidator(int minLength, int maxLength)
        : _minLength(minLength)
        , _maxLength(maxLength) {}
    /// Judges the name without its surrounding white space; only the length fault is reported for a
    /// name of the wrong length, and words are examined only when the whole name's checks pass.
    NameValidationResult validateName(const std::string& name) const;

private:
    int _minLength, _maxLength;
};

struct BrellumerNameValidator : BaseNameValidator {
    BrellumerNameValidator()
        : BaseNameValidator(4, 30) {}
};

struct ClubNameValidator : BaseNameValidator {
    ClubNameValidator()
        : BaseNameValidator(4, 50) {}
};

/// A name's surrounding white space removed, as the rules and the uniqueness checks compare it.
std::string trimName(const std::string& name);
/// Lower case for comparing names: the ASCII and Latin-1 capitals.
std::string lowerName(const std::string& name);

/// The heading line and at most four fault lines, each ended by a line feed, then "..." when more
/// faults remain. Offending texts come from players and servers: they enter the markup escaped.
class InvalidNameErrorTextBuilder {
public:
    static constexpr std::size_t MAX_DISPLAYED_ERRORS = 4;
    explicit InvalidNameErrorTextBuilder(const i18n::ITranslator& translator)
        : _translator(translator) {}
    platform::Markup build(const std::vector<NameErrorItem>& items) const;

private:
    const i18n::ITranslator& _translator;
};

/// The server's refusal of a club name (1401): its faults in the server's order, in a box with
/// "ok" that replaces the waiting box; the screen under it stays as it was.
struct InvalidClubNameErrorCommand {
    const InvalidNameErrorTextBuilder& builder;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

} // namespace brellum::client::premiumservice
