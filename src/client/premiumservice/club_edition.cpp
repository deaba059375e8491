/*
 * Keeps a working copy of a club, remakes it as a fresh ClubModel after each change, and checks
 * such a club for errors. Each changing method stores its values, calls remake and then raises an
 * event, in that order, so a listener that reads customizedClub already finds the new object. The
 * data validator only reads that club and gathers what it finds into one markup text, where an
 * empty text means valid.
 */
#include "client/premiumservice/club_edition.h"

#include <algorithm>

namespace brellum::client::premiumservice {

void ClubEditionModel::setClubName(std::string name) {
    _clubName = std::move(name);
    remake();
    raise(NAME_UPDATED);
}

void ClubEditionModel::setSigilBackground(int background) {
    _sigilBackground = background;
    remake();
    raise(BLAZON_UPDATED);
}

void ClubEditionModel::setSigilCharge(int charge) {
    _sigilCharge = charge;
    remake();
    raise(BLAZON_UPDATED);
}

// The caller's character pointers are held just until remake swaps them for recoloured ones. A
// colour the club lacks becomes a default Color3. The whole load raises one CLUB_UPDATED, not
// NAME_UPDATED or BLAZON_UPDATED.
void ClubEditionModel::setup(const club::ClubInformation& information, const club::ClubRoster& brellumers) {
    _clubId = information.id();
    _clubName = information.name();
    _sigilBackground = information.sigilBackground();
    _sigilCharge = information.sigilCharge();
    _paletteId = information.paletteId();
    _main = information.mainColor().value_or(toolkit::Color3{});
    _alternate = information.alternateColor().value_or(toolkit::Color3{});
    _sigil = information.sigilColor().value_or(toolkit::Color3{});
    _ranking = information.rankingInformation();
    _brellumers = brellumers.all();
    remake();
    raise(CLUB_UPDATED);
}

void ClubEditionModel::updateColors(int paletteId, toolkit::Color3 main, toolkit::Color3 alternate,
                                    toolkit::Color3 sigil) {
    _paletteId = paletteId;
    _main = main;
    _alternate = alternate;
    _sigil = sigil;
    remake();
    raise(CLUB_UPDATED);
}

// The copy keeps later changes to the caller's object out of the edit. An id that matches nothing
// still leads to a remake and an event.
void ClubEditionModel::updateBrellumer(const club::ClubBrellumerModel& brellumer) {
    for (auto& entry : _brellumers)
        if (entry->id() == brellumer.id()) entry = std::make_shared<club::ClubBrellumerModel>(brellumer);
    remake();
    raise(CLUB_UPDATED);
}

// The club object is replaced, not altered, so a holder of the earlier shared pointer keeps the
// old club and must fetch customizedClub again.
void ClubEditionModel::remake() {
    auto information = std::make_shared<club::ClubInformation>(
        _clubId, _clubName, _sigilBackground, _sigilCharge, _paletteId, _main, _alternate, _sigil);
    if (_ranking) information->setRankingInformation(_ranking);
    // Every character is made again in the main colour, so a changed class brings its own role.
    club::ClubRoster roster;
    std::vector<club::ClubBrellumerPtr> recoloured;
    for (const auto& brellumer : _brellumers) {
        recoloured.push_back(_factory.teamColorizedBrellumer(*brellumer, _main));
        roster.add(recoloured.back());
    }
    _brellumers = std::move(recoloured);
    _customizedClub = std::make_shared<club::ClubModel>();
    _customizedClub->setup(std::move(information), std::move(roster), false);
}

// The event lives on the stack and refers to this model, so a clone that a listener keeps must not
// outlive the model.
void ClubEditionModel::raise(platform::EventType<ClubEditionEvent> type) {
    ClubEditionEvent event(type, *this);
    _context.dispatchEvent(event);
}

// The limit is inclusive: with a limit of 2, counts of 1 and 2 pass and a 3 fails.
bool ClubRolesValidator::validateRoles(const club::ClubModel& club) const {
    const auto counts = club.getBrellumerCountByRole();
    return std::all_of(counts.begin(), counts.end(),
                       [this](const auto& entry) { return entry.second <= _max; });
}

platform::Markup ClubDataValidator::text(const std::string& key) const {
    return platform::escape(_translator.getText(key));
}

platform::Markup ClubDataValidator::roleText() const {
    return platform::escape(
        _translator.getEnumTranslation("premiumservice_customisation_error",
                                       static_cast<int>(protocol::CustomisationError::INVALID_ROLE_COUNTS)));
}

// The name gives at most one kind of fault: an empty one skips the rule check, and one that breaks
// the rules skips the search for a twin. Class and roles are checked whatever the name gave.
platform::Markup ClubDataValidator::brellumerErrors(const club::ClubBrellumerModel& brellumer,
                                                    const club::ClubModel& club, bool checkRoles) const {
    platform::Markup errors;
    if (brellumer.name().empty()) {
        errors += text("validation_error_brellumer_name_undefined");
    } else if (const auto result = _brellumerNames.validateName(brellumer.name()); !result.isSuccess()) {
        errors += _names.build(result.errorItems());
    } else {
        // Both sides trimmed: a stored "Jean " and a new "Jean" are one name.
        const std::string name = lowerName(*result.value());
        const auto& others = club.brellumers().all();
        // The character's own entry is passed over by id, or its name would always count as taken.
        // With id 4 named "Jean" and id 7 named "Jean ", checking 4 finds 7 and reports the name.
        const bool taken =
            std::any_of(others.begin(), others.end(), [&](const club::ClubBrellumerPtr& other) {
                return other->id() != brellumer.id() && lowerName(trimName(other->name())) == name;
            });
        if (taken) {
            NameErrorItem same;
            same.type = NameErrorItem::Type::TWO_BRELLUMERS_WITH_SAME_NAME;
            same.offendingText = *result.value();
            errors += _names.build({same});
        }
    }
    if (brellumer.brellumerClass() < 1)
        errors += platform::escape(LINE_RETURN) + text("validation_error_brellumer_class_undefined");
    if (checkRoles && !_roles.validateRoles(club)) errors += platform::escape(LINE_RETURN) + roleText();
    return errors;
}

ValidationResult ClubDataValidator::isValidCustomizedClubBrellumer(const club::ClubBrellumerModel& brellumer,
                                                                   const club::ClubModel& club,
                                                                   bool checkRoles) const {
    platform::Markup errors = brellumerErrors(brellumer, club, checkRoles);
    return errors.empty() ? ValidationResult::success() : ValidationResult::error(std::move(errors));
}

ValidationResult ClubDataValidator::isValidFullCustomizedClub(const ClubEditionModel& edition) const {
    using namespace platform::literals;
    platform::Markup errors;
    if (edition.clubName().empty())
        errors += text("validation_error_club_name_undefined");
    else if (const auto result = _clubNames.validateName(edition.clubName()); !result.isSuccess())
        errors += _names.build(result.errorItems());
    // Null until the edit has been remade once, so setup must come before this check.
    const club::ClubModel& club = *edition.customizedClub();
    const auto& brellumers = club.brellumers().all();
    // The walk stops at the first faulty character in club order, so a bad name on the second
    // hides a missing class on the fifth.
    for (const auto& brellumer : brellumers) {
        if (brellumer->brellumerClass() < 1) {
            // The text counts every character still without a class, not only the first one met.
            const auto missing = std::count_if(brellumers.begin(), brellumers.end(),
                                               [](const auto& b) { return b->brellumerClass() < 1; });
            errors += platform::escape(LINE_RETURN) +
                      platform::escape(_translator.getText(
                          "validation_error_club_missing_customized_brellumer", static_cast<int>(missing)));
            break;
        }
        // Roles concern the whole club and are checked once after the loop, hence false here. The
        // class is known to be set by now, so any fault left is one of the name.
        if (platform::Markup own = brellumerErrors(*brellumer, club, false); !own.empty()) {
            errors += platform::escape(LINE_RETURN) + "\""_markup + platform::escape(brellumer->name()) +
                      "\" "_markup + own;
            break;
        }
    }
    if (!_roles.validateRoles(club)) errors += platform::escape(LINE_RETURN) + roleText();
    return errors.empty() ? ValidationResult::success() : ValidationResult::error(std::move(errors));
}

} // namespace brellum::client::premiumservice
