// The stand-in's ladder: made-up clubs and accounts ranked together into leagues and sub-leagues
// of at most thirty rows, the pages a request gets, and the requests it refuses.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "standin/server/ladder.h"

namespace {

using namespace brellum::standin::server;
namespace wire = brellum::protocol;

LadderPlayer player(std::string nickname, std::uint32_t wins, std::uint32_t losses, bool club = true) {
    LadderPlayer p{std::move(nickname), std::nullopt, wins, 0, losses};
    // The name is read from p, because the parameter was moved from when p was built. Without a
    // club the field stays empty, and such a player gets no place in the table.
    if (club) p.club = wire::ClubSummary{p.nickname + " FC", {}, {}, {}, {}, {}};
    return p;
}

// Calls the generator twice to show that it does not vary, then walks each league and sub-league
// the table reports as filled and adds up the rows of their pages.
TEST(StandinLadder, MadeUpClubsAreTheSameEveryRunAndFillEveryLeague) {
    const auto clubs = madeUpLadderPlayers();
    EXPECT_EQ(clubs, madeUpLadderPlayers());
    std::set<std::string> nicknames;
    for (const auto& c : clubs)
        nicknames.insert(c.nickname);
    EXPECT_EQ(nicknames.size(), clubs.size()) << "nicknames are unique";

    const LadderTable table(clubs);
    const auto leagues = table.leagues();
    ASSERT_EQ(leagues.size(), 5u);
    std::size_t rows = 0;
    for (const auto& league : leagues) {
        EXPECT_FALSE(league.nonEmptySubleagues.empty());
        for (auto sub : league.nonEmptySubleagues) {
            // The asker "nobody" with index 0 stands for someone outside the ladder, who still
            // gets the page.
            const auto page = table.page(static_cast<int>(league.league), sub, "nobody", 0);
            ASSERT_TRUE(page);
            EXPECT_LE(page->rows.size(), 30u);
            for (std::size_t i = 0; i < page->rows.size(); ++i) {
                // Indexes count from 1 and start again on each sub-league's page.
                EXPECT_EQ(page->rows[i].index, i + 1);
                // The first row has no row above it, and i - 1 would wrap around at zero.
                if (i) {
                    EXPECT_GE(page->rows[i - 1].rating, page->rows[i].rating);
                }
            }
            rows += page->rows.size();
        }
    }
    // A club left off the pages, or shown on two of them, would shift this sum.
    EXPECT_EQ(rows, clubs.size());
    EXPECT_GT(leagues.back().nonEmptySubleagues.size(), 1u) << "the lowest league pages over sub-leagues";
}

TEST(StandinLadder, ResultsMoveAPlayerUpAndOnlyClubsAreRanked) {
    std::vector<LadderPlayer> players = madeUpLadderPlayers(100);
    players.push_back(player("Newcomer", 0, 0));
    players.push_back(player("Clubless", 50, 0, false));
    const auto before = LadderTable(players).find("Newcomer");
    ASSERT_TRUE(before);
    EXPECT_FALSE(LadderTable(players).find("Clubless"));
    // The newcomer was pushed right after the 100 made-up clubs, so its index is 100. The tables
    // are built afresh from the list, so the change shows in the next one.
    players[100].wins = 400;
    const auto after = LadderTable(players).find("newcomer");
    ASSERT_TRUE(after) << "the search ignores case";
    EXPECT_EQ(after->league, 1);
    EXPECT_EQ(after->index, 1u);
    // League 1 is the top, so a greater number means a lower place.
    EXPECT_GT(before->league, 1);

    // A player without a club still gets a row with the nickname, but no index in it.
    const auto own = LadderTable(players).ownRow("Clubless");
    EXPECT_FALSE(own.index);
    EXPECT_EQ(own.player->nickname, "Clubless");
}

TEST(StandinLadder, APageCarriesTheAskersRowAndAnEmptySubLeagueHasNone) {
    std::vector<LadderPlayer> players;
    // P0 has no wins and P39 has 39, all without a loss, so P0 must come last of the forty.
    for (std::uint32_t i = 0; i < 40; ++i)
        players.push_back(player("P" + std::to_string(i), i, 0));
    const LadderTable table(players);
    const auto bob = table.find("P0");
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->league, 5);
    const auto page = table.page(bob->league, bob->subLeague, "P0", bob->index);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->firstIndexToDisplay, bob->index);
    EXPECT_EQ(page->ownData->player->nickname, "P0");
    EXPECT_EQ(page->rows.back().player->nickname, "P0") << "the worst record comes last";
    // Forty clubs do not reach a second sub-league in league 5. The two requests after it name
    // leagues outside 1 to 5.
    EXPECT_FALSE(table.page(5, 2, "P0", 0));
    EXPECT_FALSE(table.page(9, 1, "P0", 0));
    EXPECT_FALSE(table.page(0, 0, "P0", 0));
}

// A search takes what a player types: the nickname in any case, or the beginning or a part of one,
// the best placed first; its spaces around do not count.
TEST(StandinLadder, ASearchFindsAWholeNicknameThenItsBeginningThenAPartOfIt) {
    // By wins the order is Amarante, Ramona, Marlowe, Marl. So "mar" passes over Amarante, which
    // only contains it, and takes Marlowe, the better placed of the two that begin with it. "marl"
    // takes Marl, a whole nickname, although Marlowe stands higher. "ar" begins none, so the best
    // placed that contains it wins: Amarante.
    const std::vector<LadderPlayer> players{player("Marlowe", 10, 0), player("Marl", 1, 0),
                                            player("Amarante", 30, 0), player("Ramona", 20, 0)};
    const LadderTable table(players);
    const struct {
        const char *typed, *found;
    } cases[] = {{"marl", "Marl"},    {" MARLOWE ", "Marlowe"}, {"mar", "Marlowe"},
                 {"ama", "Amarante"}, {"mon", "Ramona"},        {"ar", "Amarante"}};
    for (const auto& c : cases) {
        const auto place = table.search(c.typed);
        ASSERT_TRUE(place) << c.typed;
        const auto wanted = table.find(c.found);
        EXPECT_EQ(std::tie(place->league, place->subLeague, place->index),
                  std::tie(wanted->league, wanted->subLeague, wanted->index))
            << c.typed;
    }
    EXPECT_FALSE(table.search("zed"));
    // Nothing is left once the spaces are dropped. That must find nobody, although an empty text
    // is part of every nickname.
    EXPECT_FALSE(table.search("   "));
}

} // namespace
