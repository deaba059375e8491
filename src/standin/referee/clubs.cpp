/*
 * Builds ten-character clubs from fixed line-ups and name pools, and turns a club into the
 * characters of a match. Both public club makers go through makeClub and differ in the name pool;
 * matchCharacters then copies id, name and class and looks up the class's attributes.
 */
#include "standin/referee/clubs.h"

namespace brellum::standin::referee {

namespace {

// Two pools: a player facing the automatic side never reads "Dagna gets the better of Dagna".
constexpr const char* PLAYER_NAMES[] = {"Arno",   "Bret",  "Cassia", "Dagna", "Eloy",  "Fenna",
                                        "Garrow", "Hilde", "Ivane",  "Jessa", "Korin", "Lisbet",
                                        "Mado",   "Nerys", "Osric",  "Perrin"};
constexpr const char* AUTOMATON_NAMES[] = {
    "Bolt",     "Cogsworth", "Dynamo", "Gimbal",  "Ratchet", "Rivet",  "Sprocket", "Tappet",
    "Flywheel", "Pinion",    "Piston", "Spindle", "Valve",   "Winder", "Axle",     "Tock"};
// makeClub takes the length of the first pool for either one, so unequal pools could lead it past
// the end of the shorter.
static_assert(std::size(PLAYER_NAMES) == std::size(AUTOMATON_NAMES));

Club makeClub(int variant, std::int64_t firstId, std::string name, const char* const* names) {
    using C = BrellumerClass;
    static const std::vector<std::vector<C>> lineUps = {
        {C::DORVIK, C::GRUNDAR, C::QUIRRAN, C::ORVANE, C::HAVROK, C::MELOSTE, C::SKELLIN, C::TALVEN,
         C::PELLIAS, C::TAMRIVE},
        {C::BRUMLOK, C::DORVIK, C::QUIRRAN, C::NYXEL, C::BASTEL, C::VERDELL, C::MELOSTE, C::TAMRIVE,
         C::TALVEN, C::PELLIAS},
        {C::GRUNDAR, C::BRUMLOK, C::ORVANE, C::NYXEL, C::BASTEL, C::SKELLIN, C::VERDELL, C::MELOSTE,
         C::PELLIAS, C::TALVEN},
    };
    const std::vector<C>& lineUp = lineUps[static_cast<std::size_t>(variant) % lineUps.size()];
    Club club{std::move(name), {}};
    for (std::size_t i = 0; i < lineUp.size(); ++i) {
        // Steps of 5 through 16 names do not repeat within ten members, because 5 and 16 share no
        // factor. Variant 1 gives 3, 8, 13, 2 and so on: Dagna, Ivane, Nerys, Cassia. A pool of 15
        // names would repeat after three members.
        std::size_t n = (i * 5 + static_cast<std::size_t>(variant) * 3) % std::size(PLAYER_NAMES);
        // Ids run from firstId to firstId + 9. Two clubs in one match need separate ranges, since
        // the referee matches orders to characters by id alone.
        club.members.push_back(ClubMember{firstId + static_cast<std::int64_t>(i), names[n], lineUp[i],
                                          static_cast<std::int32_t>(i % 2 + 1)});
    }
    return club;
}

} // namespace

Club readyClub(int variant, std::int64_t firstId, std::string name) {
    return makeClub(variant, firstId, std::move(name), PLAYER_NAMES);
}

Club automatonClub(int variant, std::int64_t firstId) {
    return makeClub(variant, firstId, "Clockwork Club", AUTOMATON_NAMES);
}

std::vector<MatchCharacter> matchCharacters(const Club& club, Side side, std::uint32_t classOrderUses) {
    std::vector<MatchCharacter> characters;
    for (const ClubMember& member : club.members) {
        MatchCharacter c;
        c.id = member.id;
        c.name = member.name;
        c.side = side;
        c.brellumerClass = member.brellumerClass;
        c.attributes = classRules(member.brellumerClass).attributes;
        c.hitPoints = static_cast<std::int32_t>(c.attributes.maxHitPoints);
        c.classOrderUses = classOrderUses;
        characters.push_back(c);
    }
    return characters;
}

} // namespace brellum::standin::referee
