#pragma once
// The club that the club editor edits, remade as a new ClubModel after every change, and the checks
// that an edited club or character passes before it leaves: names by the name rules, character
// names unique within the club, a class for every character and no role held too often.

#include "client/club/club_model.h"
#include "client/premiumservice/names.h"
#include "platform/context.h"

#include <optional>

namespace brellum::client::premiumservice {

class ClubEditionModel;

struct ClubEditionEvent : platform::Event {
    ClubEditionEvent(platform::EventType<ClubEditionEvent> type, const ClubEditionModel& model)
        : Event(type)
        , clubEdition(model) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ClubEditionEvent>(*this); }
    const ClubEditionModel& clubEdition;
};

/// The player's own club is never written: the customized club and its characters are new objects
/// after each change, every character recoloured with the main colour.
class ClubEditionModel {
public:
    static constexpr platform::EventType<ClubEditionEvent> NAME_UPDATED{
        "com.zizivazadadir.brellum.client.premiumservice.model.ClubEditionModel.NAME_UPDATED"};
    static constexpr platform::EventType<ClubEditionEvent> BLAZON_UPDATED{
        "com.zizivazadadir.brellum.client.premiumservice.model.ClubEditionModel.BLAZON_UPDATED"};
    static constexpr platform::EventType<ClubEditionEvent> CLUB_UPDATED{
        "com.zizivazadadir.brellum.client.premiumservice.model.ClubEditionModel.CLUB_UPDATED"};

    ClubEditionModel(const club::ClubBrellumerFactory& factory, platform::ContextDispatcher& context)
        : _factory(factory)
        , _context(context) {}

    int customisationType = 0;
    /// Null until the first setup.
    const std::shared_ptr<club::ClubModel>& customizedClub() const { return _customizedClub; }
    const std::string& clubName() const { return _clubName; }
    int sigilBackground() const { return _sigilBackground; }
    int sigilCharge() const { return _sigilCharge; }

    /// Stored as typed: no trimming, no check.
    void setClubName(std::string name);
    void setSigilBackground(int background);
    void setSigilCharge(int charge);
    /// Starts an edit from this club and these characters; only the customisation type survives.
    void setup(const club::ClubInformation& information, const club::ClubRoster& brellumers);
    void updateColors(int paletteId, toolkit::Color3 main, toolkit::Color3 alternate, toolkit::Color3 sigil);
    /// Replaces the character of the same id in its place; an unknown id changes no character.
    void updateBrellumer(const club::ClubBrellumerModel& brellumer);

private:
    void remake();
    void raise(platform::EventType<ClubEditionEvent> type);

    const club::ClubBrellumerFactory& _factory;
    platform::ContextDispatcher& _context;
    std::shared_ptr<club::ClubModel> _customizedClub;
    std::optional<std::uint64_t> _clubId = 0;
    std::string _clubName;
    int _sigilBackground = static_cast<int>(protocol::SigilBackground::IBERIAN_BEND_SINISTER);
    int _sigilCharge = static_cast<int>(protocol::SigilCharge::BOUCLIER);
    int _paletteId = 0;
    toolkit::Color3 _main, _alternate, _sigil;
    std::vector<club::ClubBrellumerPtr> _brellumers;
    std::shared_ptr<club::RankingInformation> _ranking;
};

class ValidationResult {
public:
    static ValidationResult success() { return ValidationResult(std::nullopt); }
    static ValidationResult error(platform::Markup message) { return ValidationResult(std::move(message)); }
    bool isValid() const { return !_message; }
    /// The whole text for the message box, lines joined by a line feed; none when valid.
    const std::optional<platform::Markup>& errorMessage() const { return _message; }

private:
    explicit ValidationResult(std::optional<platform::Markup> message)
        : _message(std::move(message)) {}
    std::optional<platform::Markup> _message;
};

/// The limit is read once, when the validator is made.
class ClubRolesValidator {
public:
    explicit ClubRolesValidator(const club::RulesConstants& rules)
        : _max(rules.maxBrellumerCountPerRole()) {}
    bool validateRoles(const club::ClubModel& club) const;

private:
    int _max;
};

class ClubDataValidator {
public:
    /// Joins the parts of an error text.
    static constexpr const char* LINE_RETURN = "\n";

    ClubDataValidator(const InvalidNameErrorTextBuilder& names, const ClubRolesValidator& roles,
                      const i18n::ITranslator& translator)
        : _names(names)
        , _roles(roles)
        , _translator(translator) {}

    /// One character against a club that holds it under the same id.
    ValidationResult isValidCustomizedClubBrellumer(const club::ClubBrellumerModel& brellumer,
                                                    const club::ClubModel& club,
                                                    bool checkRoles = false) const;
    /// The edited name and the customized club; only the first faulty character is reported.
    ValidationResult isValidFullCustomizedClub(const ClubEditionModel& edition) const;

private:
    platform::Markup brellumerErrors(const club::ClubBrellumerModel& brellumer, const club::ClubModel& club,
                                     bool checkRoles) const;
    platform::Markup text(const std::string& key) const;
    platform::Markup roleText() const;

    ClubNameValidator _clubNames;
    BrellumerNameValidator _brellumerNames;
    const InvalidNameErrorTextBuilder& _names;
    const ClubRolesValidator& _roles;
    const i18n::ITranslator& _translator;
};

} // namespace brellum::client::premiumservice
