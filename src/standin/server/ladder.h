#pragma once
// The stand-in's ladder: every club with a record, real accounts among a few hundred made-up clubs
// that are the same in every run, ranked by a rating of their results into the five leagues and
// their sub-leagues.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/lobby/lobby.h"

namespace brellum::standin::server {

struct LadderPlayer {
    std::string nickname;
    std::optional<protocol::ClubSummary> club; // none: a player without a club, never ranked
    std::uint32_t wins = 0, draws = 0, losses = 0;
    bool operator==(const LadderPlayer&) const = default;
};

/// The rating of a record: 1000 to start with, up for wins, a little for draws, down for losses.
std::uint32_t ladderRating(std::uint32_t wins, std::uint32_t draws, std::uint32_t losses);

/// `count` made-up clubs with nicknames, names, colours, sigils and records, from a fixed seed.
std::vector<LadderPlayer> madeUpLadderPlayers(std::size_t count = 420);

/// Error codes of a refused ladder request (1601).
struct LadderErrors {
    static constexpr std::int32_t NO_SUCH_PLAYER = 1, NO_SUCH_SUBLEAGUE = 2, NOT_RANKED = 3;
};

class LadderTable {
public:
    /// Ranks the players with a club; the others are left out.
    explicit LadderTable(std::vector<LadderPlayer> players);

    struct Place {
        int league = 0;
        std::uint32_t subLeague = 0;
        std::uint32_t index = 0; // 1-based, also the rank within the sub-league
    };
    std::optional<Place> find(const std::string& nickname) const;
    /// A player searched by the text typed: its spaces around left out, the nickname itself in any
    /// letter case, else the best-placed nickname that begins with it, else one that holds it.
    std::optional<Place> search(const std::string& text) const;
    /// Every row of the sub-league, the asker's own row and the leagues; none for a sub-league that
    /// has no row.
    std::optional<protocol::LadderDataMessage> page(int league, std::uint32_t subLeague,
                                                    const std::string& asker, std::uint32_t centre) const;
    /// The asker's row wherever it stands (without index or rank when not ranked).
    protocol::LadderRow ownRow(const std::string& asker) const;
    std::vector<protocol::LeagueInformation> leagues() const;

private:
    struct Ranked {
        LadderPlayer player;
        Place place;
    };
    protocol::LadderRow row(const Ranked& r) const;
    std::vector<Ranked> _ranked; // by league, sub-league, index
};

} // namespace brellum::standin::server
