/*
 * Turns a list of players with match records into a ranked table, built once in the LadderTable
 * constructor, and answers lookups from it. The constructor drops players without a club, sorts
 * the rest by rating and cuts the sorted list into five leagues, divided into sub-leagues of at
 * most 30 rows. The table does not change after that, and the queries lean on its order: the first
 * match is the best placed one, and the rows of one sub-league stand side by side. The made-up
 * players come from a generator with a fixed seed and enter the constructor like real ones.
 */
#include "standin/server/ladder.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace brellum::standin::server {

namespace wire = protocol;

namespace {

// Shares of the ranked clubs, best league first; the last league takes the rest.
constexpr std::array<double, 4> LEAGUE_SHARES = {0.05, 0.10, 0.20, 0.30};
constexpr std::size_t SUBLEAGUE_ROWS = 30;

/// A small fixed generator, so that the made-up clubs are the same on every machine.
struct Lcg {
    std::uint64_t state;
    // The state wraps modulo 2^64, and the result comes from its upper bits because the low bits
    // of such a generator repeat after short periods. The result lies in 0 to bound - 1, so bound
    // must not be 0.
    std::uint32_t next(std::uint32_t bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>((state >> 33) % bound);
    }
};

const char* const FIRST[] = {"Bram",  "Tuck",  "Wren",  "Moss",   "Pip",  "Quill",  "Oak",  "Fern",
                             "Rook",  "Thorn", "Bex",   "Hollis", "Juno", "Kip",    "Lark", "Nell",
                             "Orrin", "Perry", "Sable", "Tamsin", "Ulla", "Vesper", "Wick", "Yarrow",
                             "Zed",   "Ash",   "Briar", "Clem",   "Dace", "Elm"};
const char* const LAST[] = {"wick", "ley",   "more", "dale", "brook", "ford", "hill",  "stone",
                            "wood", "field", "gate", "by",   "ton",   "well", "croft", "holt"};
const char* const PLACES[] = {"Thistledown", "Mossbank",   "Gravel Hill", "Bramblecombe", "Old Mill",
                              "Fenwick",     "Larkspur",   "Hollowmere",  "Cinderford",   "Puddleby",
                              "Ashgrove",    "Stonyhurst", "Marrowdale",  "Quillby",      "Nettlestead",
                              "Oakhurst",    "Wrenfield",  "Barley Cross"};
const char* const CREATURES[] = {"Owls",   "Badgers", "Hoppers",  "Rooks", "Otters", "Hares",
                                 "Boars",  "Stoats",  "Kestrels", "Newts", "Toads",  "Foxes",
                                 "Herons", "Voles",   "Wasps",    "Moles"};

wire::ColorData colour(Lcg& rnd) {
    static constexpr std::uint32_t SET[] = {0x2E6CC0, 0x3A7A3A, 0xA1302A, 0xE2B23C, 0xE8E8E8, 0x5A3A8A,
                                            0x1E1E22, 0xD86A2A, 0x2A8A8A, 0x8A5A3A, 0xC8493C, 0x64A93C};
    const std::uint32_t c = SET[rnd.next(std::size(SET))];
    return {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
}

std::string lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for the negative
    // values that plain char can give for bytes above 0x7F.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::uint32_t ladderRating(std::uint32_t wins, std::uint32_t draws, std::uint32_t losses) {
    // Signed 64-bit arithmetic lets many losses go below zero before the clamp: 10 wins, 5 draws
    // and 8 losses give 1000 + 120 + 20 - 72 = 1068, while 120 losses alone give -80 and so 0.
    const long long r = 1000LL + 12LL * wins + 4LL * draws - 9LL * losses;
    return static_cast<std::uint32_t>(std::max(0LL, r));
}

std::vector<LadderPlayer> madeUpLadderPlayers(std::size_t count) {
    Lcg rnd{20240611};
    std::vector<LadderPlayer> out;
    std::vector<std::string> taken;
    // A repeated nickname is thrown away and drawn again. The 30 first parts and 16 last parts,
    // bare or with a number from 1 to 99, allow 48,000 names, so count must not exceed that for
    // the loop to end.
    while (out.size() < count) {
        LadderPlayer p;
        p.nickname = std::string(FIRST[rnd.next(std::size(FIRST))]) + LAST[rnd.next(std::size(LAST))];
        if (rnd.next(3) == 0) p.nickname += std::to_string(rnd.next(99) + 1);
        if (std::find(taken.begin(), taken.end(), p.nickname) != taken.end()) continue;
        taken.push_back(p.nickname);
        wire::ClubSummary club;
        club.clubName = std::string(PLACES[rnd.next(std::size(PLACES))]) + " " +
                        CREATURES[rnd.next(std::size(CREATURES))];
        club.clubFirstColor = colour(rnd);
        club.clubSecondColor = colour(rnd);
        club.clubPatternColor = colour(rnd);
        club.sigilBackground = static_cast<wire::SigilBackground>(rnd.next(24) + 1);
        club.sigilCharge = static_cast<wire::SigilCharge>(rnd.next(20) + 1);
        p.club = club;
        // A spread of records: a few veterans, many with a handful of matches.
        const std::uint32_t played = rnd.next(4) == 0 ? 40 + rnd.next(160) : rnd.next(40);
        // Wins take any share of the matches, draws at most a third of what is left, and losses
        // the remainder, so the three sum to played. With 30 played and 12 won, draws are 0 to 6
        // and losses 12 to 18.
        p.wins = played ? rnd.next(played + 1) : 0;
        p.draws = played - p.wins ? rnd.next(played - p.wins + 1) / 3 : 0;
        p.losses = played - p.wins - p.draws;
        out.push_back(std::move(p));
    }
    return out;
}

LadderTable::LadderTable(std::vector<LadderPlayer> players) {
    std::erase_if(players, [](const LadderPlayer& p) { return !p.club; });
    std::stable_sort(players.begin(), players.end(), [](const LadderPlayer& a, const LadderPlayer& b) {
        const auto ra = ladderRating(a.wins, a.draws, a.losses), rb = ladderRating(b.wins, b.draws, b.losses);
        return ra != rb ? ra > rb : a.nickname < b.nickname;
    });
    const std::size_t total = players.size();
    std::size_t at = 0;
    for (int league = 1; league <= 5; ++league) {
        // For 420 players the first four leagues get 21, 42, 84 and 126, and the last takes the
        // remaining 147. Shares are rounded to the nearest player, so a lone player is rounded out
        // of leagues 1 to 4 and lands in league 5.
        std::size_t size = total - at;
        if (league <= static_cast<int>(LEAGUE_SHARES.size()))
            size = std::min(
                size, static_cast<std::size_t>(static_cast<double>(total) * LEAGUE_SHARES[league - 1] + 0.5));
        // The zero-based position i splits into both numbers: i = 29 is sub-league 1, index 30,
        // and i = 30 is sub-league 2, index 1.
        for (std::size_t i = 0; i < size; ++i, ++at)
            _ranked.push_back(
                {std::move(players[at]), Place{league, static_cast<std::uint32_t>(i / SUBLEAGUE_ROWS + 1),
                                               static_cast<std::uint32_t>(i % SUBLEAGUE_ROWS + 1)}});
    }
}

std::optional<LadderTable::Place> LadderTable::find(const std::string& nickname) const {
    // Nicknames are unique whatever their case, so the search ignores it.
    const std::string wanted = lower(nickname);
    for (const Ranked& r : _ranked)
        if (lower(r.player.nickname) == wanted) return r.place;
    return std::nullopt;
}

std::optional<LadderTable::Place> LadderTable::search(const std::string& text) const {
    const auto first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string wanted = lower(text.substr(first, last - first + 1));
    if (auto exact = find(wanted)) return exact;
    // The best-placed nickname that begins with the text, else the best-placed one holding it.
    for (bool beginning : {true, false})
        for (const Ranked& r : _ranked) {
            const auto at = lower(r.player.nickname).find(wanted);
            if (at != std::string::npos && (at == 0 || !beginning)) return r.place;
        }
    return std::nullopt;
}

wire::LadderRow LadderTable::row(const Ranked& r) const {
    wire::LadderRow out;
    out.index = r.place.index;
    out.rank = r.place.index;
    out.player = wire::PlayerSummary{r.player.nickname, r.player.club};
    out.wins = r.player.wins;
    out.draws = r.player.draws;
    out.losses = r.player.losses;
    out.rating = ladderRating(r.player.wins, r.player.draws, r.player.losses);
    return out;
}

wire::LadderRow LadderTable::ownRow(const std::string& asker) const {
    // The nickname is compared exactly here, unlike in find(), which ignores case; an asker who is
    // not ranked gets a row holding just the nickname.
    for (const Ranked& r : _ranked)
        if (r.player.nickname == asker) return row(r);
    wire::LadderRow none;
    none.player = wire::PlayerSummary{asker, std::nullopt};
    return none;
}

std::vector<wire::LeagueInformation> LadderTable::leagues() const {
    std::vector<wire::LeagueInformation> out;
    for (const Ranked& r : _ranked) {
        // Comparing with the last entry alone is enough because _ranked is ordered by league and
        // sub-league; leagues without players get no entry.
        if (out.empty() || static_cast<int>(out.back().league) != r.place.league)
            out.push_back({static_cast<wire::League>(r.place.league), {}});
        auto& subs = out.back().nonEmptySubleagues;
        if (subs.empty() || subs.back() != r.place.subLeague) subs.push_back(r.place.subLeague);
    }
    return out;
}

std::optional<wire::LadderDataMessage>
LadderTable::page(int league, std::uint32_t subLeague, const std::string& asker, std::uint32_t centre) const {
    wire::LadderDataMessage out;
    for (const Ranked& r : _ranked)
        if (r.place.league == league && r.place.subLeague == subLeague) out.rows.push_back(row(r));
    if (out.rows.empty()) return std::nullopt;
    out.league = static_cast<wire::League>(league);
    out.subLeague = subLeague;
    out.firstIndexToDisplay = centre;
    out.ownData = ownRow(asker);
    out.leagueInformations = leagues();
    return out;
}

} // namespace brellum::standin::server
