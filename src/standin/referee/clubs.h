#pragma once
// Ready-made clubs: the club of ten that a new account receives, and the automatic opponent's club.
#include <cstdint>
#include <string>
#include <vector>

#include "standin/referee/state.h"

namespace brellum::standin::referee {

struct ClubMember {
    std::int64_t id = 0;
    std::string name;
    BrellumerClass brellumerClass = BrellumerClass::TALVEN;
    std::int32_t gender = 1;          // MALE 1, FEMALE 2
    std::int32_t uniqueCharacter = 0; // 0: an ordinary character
    std::int32_t paletteId = 0;       // 0: its class's own palette
    std::uint32_t hair = 0x5A3A22, eye = 0x2F6B3A, skin = 0xE0B28A;
};

struct Club {
    std::string name;
    std::vector<ClubMember> members;
};

/// A club of ten with at most three characters of a role; `variant` picks one of a few line-ups and
/// `firstId` numbers its characters.
Club readyClub(int variant, std::int64_t firstId, std::string name);

/// The automatic opponent's club "Clockwork Club": a ready line-up whose names no player's ready club uses.
Club automatonClub(int variant, std::int64_t firstId);

/// The match characters of a club at kick-off, with their class's starting attributes.
std::vector<MatchCharacter> matchCharacters(const Club& club, Side side, std::uint32_t classOrderUses);

} // namespace brellum::standin::referee
