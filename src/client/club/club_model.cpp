/*
 * Builds club characters from server records and keeps the player's club, its roster and its
 * ranking record. The factory turns records into characters whose role comes from the class table,
 * and gathers them in a roster that setup can move into the club model. Roles are fixed at
 * creation, so the class table has to be filled before the characters are made. Ranking updates
 * write into the shared record object, while setup and reset put new objects in place and leave
 * earlier holders with the old ones.
 */
#include "client/club/club_model.h"

#include "client/club/converters.h"
#include "client/club/errors.h"
#include "toolkit/logging/logger.h"

#include <stdexcept>

namespace brellum::client::club {

namespace {
const toolkit::logging::Logger LOGGER("brellum.client.club.ClubBrellumerFactory");
}

void RankingInformation::updateFromRankingData(const protocol::RankingData& data) {
    _wins = data.wins;
    _draws = data.draws;
    _defeats = data.defeats;
    // An absent rank, league or sub-league keeps its former value, so an update with new wins
    // alone leaves a ranked club ranked.
    if (data.rank) _rank = *data.rank;
    if (data.league) _league = static_cast<int>(*data.league);
    if (data.subLeague) _subleague = static_cast<int>(*data.subLeague);
}

void RankingInformation::update(const protocol::LadderRow& row) {
    _wins = row.wins;
    _draws = row.draws;
    _defeats = row.losses;
    // A rank alone does not make a club ranked: with league still 0, a row of rank 5 stores 5 but
    // isRanked() stays false.
    if (row.rank) _rank = *row.rank;
}

std::string RankingInformation::getLocalizedLeagueName(const i18n::ITranslator& translator) const {
    return Converters::toLeagueName(_league, _subleague, translator);
}

std::string RankingInformation::getLocalizedVNDString(const i18n::ITranslator& translator) const {
    return translator.getText("vnd", _wins, _draws, _defeats);
}

std::string RankingInformation::getLocalizedFullRankInfos(const i18n::ITranslator& translator) const {
    std::string text = getLocalizedLeagueName(translator);
    // League 2, sub-league 1 and rank 37 give the league name followed by " : #37"; with rank 0
    // the name stands alone.
    if (isRanked()) text += " : #" + std::to_string(_rank);
    return text;
}

void ClubInformation::setRankingInformation(std::shared_ptr<RankingInformation> ranking) {
    // ClubModel::updateFromRankingData and the converters dereference the record without a test,
    // so null must not get in.
    if (!ranking) throw std::invalid_argument("a club's ranking record cannot be null");
    _ranking = std::move(ranking);
}

ClubBrellumerModel::ClubBrellumerModel(Fields fields)
    : _f(std::move(fields)) {
    // Fields may come without attributes; a zeroed object keeps attributes() from returning null.
    if (!_f.attributes) _f.attributes = std::make_shared<BrellumerAttributesModel>();
}

int ClubBrellumerModel::paletteId() const {
    if (!hasPaletteId()) throw IllegalOperationError("No paletteId is defined.");
    return _f.paletteId;
}

std::string ClubBrellumerModel::toString() const {
    return "ClubBrellumerModel{_id:" + std::to_string(_f.id) + ", _name:\"" + _f.name +
           "\", _brellumerClass:" + std::to_string(_f.brellumerClass) +
           ", _gender:" + std::to_string(_f.gender) +
           ", _uniqueCharacter:" + std::to_string(_f.uniqueCharacter) + ", _role:" + std::to_string(_f.role) +
           ", _paletteId:" + std::to_string(_f.paletteId) +
           ", _availability:" + std::to_string(_f.availability) + ", _hairColor:" + _f.hairColor.toString() +
           ", _skinColor:" + _f.skinColor.toString() + ", _eyeColor:" + _f.eyeColor.toString() +
           ", _teamColor:" + _f.teamColor.toString() + "}";
}

void ClubRoster::add(ClubBrellumerPtr brellumer) {
    // get() dereferences each entry, so a null one would break every later lookup. Repeated ids
    // are not refused here: get() would then find only the first.
    if (!brellumer) throw std::invalid_argument("null club character");
    _ordered.push_back(std::move(brellumer));
}

ClubBrellumerPtr ClubRoster::get(BrellumerId id) const {
    for (const auto& b : _ordered)
        if (b->id() == id) return b;
    return nullptr;
}

void ClubModel::setup(std::shared_ptr<ClubInformation> club, ClubRoster brellumers, bool isPredefinedClub) {
    // Tested before the first assignment, so a refused call leaves the model as it was.
    if (!club) throw std::invalid_argument("a club model needs club information");
    _club = std::move(club);
    _brellumers = std::move(brellumers);
    _isPredefinedClub = isPredefinedClub;
}

std::vector<int> ClubModel::uniqueCharacters() const {
    std::vector<int> ids;
    // The test must come first, since uniqueCharacter() throws for a character that has none.
    for (const auto& b : _brellumers.all())
        if (b->isUniqueCharacter()) ids.push_back(b->uniqueCharacter());
    return ids;
}

std::map<protocol::Role, int> ClubModel::getBrellumerCountByRole() const {
    // Seeding the four roles at 0 lets callers read each key even when no character has that role.
    std::map<protocol::Role, int> counts{{protocol::Role::BLOCKER, 0},
                                         {protocol::Role::DODGER, 0},
                                         {protocol::Role::RUNNER, 0},
                                         {protocol::Role::THROWER, 0}};
    for (const auto& b : _brellumers.all()) {
        // find instead of operator[] keeps a character without role from adding a fifth key; the
        // counts may thus sum to less than the roster's size.
        auto it = counts.find(static_cast<protocol::Role>(b->role()));
        if (it != counts.end()) ++it->second;
    }
    return counts;
}

void ClubModel::reset() {
    *this = ClubModel{};
}

// Bypasses createBrellumer, so no class is looked up and the role stays 0.
ClubBrellumerPtr ClubBrellumerFactory::createNullBrellumer(BrellumerId id) const {
    ClubBrellumerModel::Fields f;
    f.id = id;
    f.attributes = std::make_shared<BrellumerAttributesModel>();
    return std::make_shared<ClubBrellumerModel>(std::move(f));
}

ClubBrellumerPtr ClubBrellumerFactory::createBrellumer(ClubBrellumerModel::Fields fields) const {
    // Overwrites whatever role the caller filled in; the class alone decides.
    fields.role = roleOf(fields.brellumerClass);
    return std::make_shared<ClubBrellumerModel>(std::move(fields));
}

ClubRoster
ClubBrellumerFactory::createBrellumersFromData(const std::vector<protocol::BrellumerData>& records,
                                               int availability,
                                               const std::optional<protocol::ColorData>& teamColor) const {
    ClubRoster roster;
    std::size_t repeated = 0, beyond = 0;
    for (const auto& r : records) {
        // Must precede the dereferences below, the first of which is the id in the duplicate test.
        if (!r.id || !r.name || !r.attributes) {
            LOGGER.warn("A character record without id, name or attributes is skipped");
            continue;
        }
        // Repeats are tested before the limit, so a repeated id counts as repeated even when the
        // roster is full. With ten characters read, an eleventh record repeating an id and a
        // twelfth with a new one give one repeated and one beyond.
        if (roster.get(*r.id)) {
            ++repeated;
            continue;
        }
        if (roster.size() == ClubModel::BRELLUMER_COUNT) {
            // The loop goes on past the limit so that the warning can give the full count.
            ++beyond;
            continue;
        }
        ClubBrellumerModel::Fields f;
        f.id = *r.id;
        f.name = *r.name;
        f.brellumerClass = static_cast<int>(r.brellumerClass);
        f.gender = static_cast<int>(r.gender);
        f.uniqueCharacter = r.uniqueCharacter.value_or(0);
        f.paletteId = r.paletteId;
        f.availability = availability;
        f.hairColor = Converters::toColor3(r.hairColor);
        f.skinColor = Converters::toColor3(r.skinColor);
        f.eyeColor = Converters::toColor3(r.eyeColor);
        f.teamColor = Converters::toColor3(teamColor);
        f.attributes = Converters::brellumerAttributes(*r.attributes);
        roster.add(createBrellumer(std::move(f)));
    }
    if (repeated) LOGGER.warn("{} character records repeat an id already read and are skipped", repeated);
    if (beyond)
        LOGGER.warn("{} character records beyond a club's {} characters are skipped", beyond,
                    ClubModel::BRELLUMER_COUNT);
    return roster;
}

ClubBrellumerPtr ClubBrellumerFactory::teamColorizedBrellumer(const ClubBrellumerModel& brellumer,
                                                              toolkit::Color3 color) const {
    // The copy shares the attributes pointer with the source character, so a change to the numbers
    // through either one shows in both.
    ClubBrellumerModel::Fields f = brellumer.fields();
    f.teamColor = color;
    return createBrellumer(std::move(f));
}

int ClubBrellumerFactory::roleOf(int brellumerClass) const {
    const ClassAttributesModel* row = _constants.getClassAttributes(brellumerClass);
    // A class without a row, or a table not yet filled, gives role 0 instead of an error.
    return row ? static_cast<int>(row->role) : 0;
}

} // namespace brellum::client::club
