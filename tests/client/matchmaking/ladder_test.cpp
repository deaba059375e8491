// The ladder against a scripted lobby: where a page starts, paging within the answer, the three
// forms of the nickname request and the league request, the answer's effect on the club's record,
// the error box, the pending request's box coming back after the ladder's own, and the screen's
// six lines on the real art.

#include "home_fixture.h"

#include "client/matchmaking/ladder.h"
#include "client/matchmaking/ladder_view.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/shell/color_scheme.h"
#include "toolkit/ui_fixture.h"

#include <algorithm>

namespace brellum::test {
namespace {

using namespace client::matchmaking;
using protocol::BrellumMessage;

// Index, rank and wins share one number and the rating is 1000 more, so a check can tell from any
// of them which row it got: row(10, "me") has 10 wins and a rating of 1010. Without a club, the
// player's club stays unset.
protocol::LadderRow row(std::uint32_t index, std::string nickname, bool club = true) {
    protocol::LadderRow r;
    r.index = index;
    r.rank = index;
    r.player = protocol::PlayerSummary{std::move(nickname), std::nullopt};
    if (club)
        r.player->club = protocol::ClubSummary{"Owls",
                                               protocol::ColorData{1, 2, 3},
                                               protocol::ColorData{4, 5, 6},
                                               protocol::ColorData{7, 8, 9},
                                               {},
                                               {}};
    r.wins = index;
    r.rating = 1000 + index;
    return r;
}

// Places count from 1 while the vector counts from 0, so place 12 is at out[11]; n = 0 gives an
// empty ladder.
std::vector<protocol::LadderRow> rows(std::uint32_t n) {
    std::vector<protocol::LadderRow> out;
    for (std::uint32_t i = 1; i <= n; ++i)
        out.push_back(row(i, "p" + std::to_string(i)));
    return out;
}

// Home's constructor has started the module before these members are initialised, so the model and
// dispatcher exist when the counter subscribes. The counter is also destroyed before Home's
// destructor disposes the module.
struct LadderTest : Home {
    LadderModel& ladder() { return module->injector.get<LadderModel>(); }
    int updates = 0;
    platform::Listener counter =
        module->dispatcher.on(LadderModel::UPDATED, [this](platform::Event&) { ++updates; });
    // The model counts places from 1; taking 1 off gives an offset into the rows. An empty ladder
    // must therefore still report 1, or the unsigned result would wrap.
    std::size_t firstShown() { return ladder().firstDisplayedIndex() - 1; }
};

TEST_F(LadderTest, APageIsCentredFourthAndHeldWithinTheRows) {
    struct Case {
        std::uint32_t rows, centre;
        std::size_t first;
    };
    // The offset is centre - 4, held between 0 and rows - 6. Centre 10 gives 6, so places 7 to 12
    // show with 10 in fourth position. Centre 28 just reaches the limit of 24, and 29 is held
    // there. Centres below 4 must not wrap below zero, and ladders of six rows or fewer start at
    // 0.
    for (const Case c : {Case{30, 0, 0}, Case{30, 4, 0}, Case{30, 10, 6}, Case{30, 2, 0}, Case{30, 28, 24},
                         Case{30, 29, 24}, Case{30, 500, 24}, Case{6, 5, 0}, Case{3, 3, 0}, Case{0, 9, 0}}) {
        ladder().update(std::nullopt, c.centre, rows(c.rows), 1, 1, {});
        EXPECT_EQ(firstShown(), c.first) << c.rows << " rows, centre " << c.centre;
        EXPECT_EQ(ladder().getDisplayedRows().size(), std::min<std::size_t>(c.rows, 6));
    }
}

TEST_F(LadderTest, PagingStaysWithinTheRowsAndAlwaysAnnounces) {
    ladder().update(std::nullopt, 0, rows(30), 1, 1, {});
    // Drops whatever the update above announced, so that the count below covers the five
    // navigation events alone.
    updates = 0;
    // The first argument moves by rows; the second, when given, names the place to put at the top,
    // not in fourth position. From 0 the offsets run 6, 5, then 5 - 6 held at 0, then 12 - 1 = 11,
    // and place 99 is held at 30 - 6 = 24.
    LadderNavigationEvent down(6), up(-1), far(-6), to12(0, 12), beyond(0, 99);
    toModule(down);
    EXPECT_EQ(firstShown(), 6u);
    toModule(up);
    EXPECT_EQ(firstShown(), 5u);
    toModule(far);
    EXPECT_EQ(firstShown(), 0u);
    toModule(to12);
    EXPECT_EQ(firstShown(), 11u);
    EXPECT_EQ(ladder().getDisplayedRows().front().index, 12u);
    toModule(beyond);
    EXPECT_EQ(firstShown(), 24u);
    EXPECT_EQ(updates, 5);
    EXPECT_TRUE(sentToLobby().empty()) << "paging never asks the server";

    ladder().update(std::nullopt, 0, rows(4), 1, 1, {});
    // Four rows fit on one page, so the upper limit is 0 and a move down changes nothing.
    toModule(down);
    EXPECT_EQ(firstShown(), 0u);
}

TEST_F(LadderTest, LeaguesAreListedInOrderWithTheServersSubLeagues) {
    using protocol::League;
    ladder().update(
        std::nullopt, 0, {}, 1, 1,
        {{League::LEAGUE_FLEDGIN, {3, 1, 2}}, {League::LEAGUE_GRAVLOCK, {1}}, {League::LEAGUE_HOPPLER, {2}}});
    // The leagues arrive as 5, 1, 3 and are listed by number, but the sub-leagues keep the order
    // they were sent in. League 2 was not sent and gives an empty list, not an error.
    EXPECT_EQ(ladder().getLeagues(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(ladder().getSubLeagues(5), (std::vector<std::uint32_t>{3, 1, 2}));
    EXPECT_TRUE(ladder().getSubLeagues(2).empty());
}

TEST_F(LadderTest, OpeningAsksForMyPlaceOrANicknameAfterAnEmptyModel) {
    // Starts from a filled model in league 3, sub-league 2, so that the reset to an empty first
    // league is visible when the ladder opens.
    ladder().update(std::nullopt, 0, rows(30), 3, 2, {});
    DisplayLadderRequestEvent mine;
    root.dispatchToModules(mine);
    EXPECT_TRUE(ladder().rows().empty());
    EXPECT_EQ(ladder().league(), 1);
    EXPECT_EQ(ladder().subLeague(), 1);
    EXPECT_EQ(lastBox().text, "ladder_loading_data");
    DisplayLadderRequestEvent theirs(std::string("Bob"));
    root.dispatchToModules(theirs);
    LadderByNickRequestEvent seeMe(true, std::string());
    toModule(seeMe);
    LadderByLeagueRequestEvent pick(4, 7);
    toModule(pick);

    const auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 4u);
    // Opening for oneself sends no nickname at all, while the request from within the ladder below
    // carries an empty one; the two stay distinct in the message. League number 4 goes out as
    // LEAGUE_CHIRPLET.
    EXPECT_EQ(sent[0].ladderByNickRequest, (protocol::LadderByNickRequestMessage{true, std::nullopt}));
    EXPECT_EQ(sent[1].ladderByNickRequest, (protocol::LadderByNickRequestMessage{false, "Bob"}));
    EXPECT_EQ(sent[2].ladderByNickRequest, (protocol::LadderByNickRequestMessage{true, ""}));
    EXPECT_EQ(sent[3].ladderByLeagueRequest,
              (protocol::LadderByLeagueRequestMessage{protocol::League::LEAGUE_CHIRPLET, 7}));
}

TEST_F(LadderTest, AChatNameMenusRankingLineOpensTheLadderAtThatName) {
    using client::chat::ChatMenuContexts;
    const auto menu =
        client::chat::ChatContextualMenuBuilder(root.injector.get<client::i18n::ITranslator>(), *account)
            .buildMenuFromContext(ChatMenuContexts::IDLE, "Bob");
    const auto ranking = std::find_if(menu.lines.begin(), menu.lines.end(),
                                      [](const auto& line) { return line.key == "chat_ranking"; });
    // Stops here if the line is missing, because the iterator is dereferenced next.
    ASSERT_NE(ranking, menu.lines.end());
    ASSERT_TRUE(ranking->dispatchToModule);
    // A copy is dispatched, so the menu's own event is left as built.
    auto click = ranking->event->clone();
    root.dispatchToModules(*click);

    const auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ladderByNickRequest, (protocol::LadderByNickRequestMessage{false, "Bob"}));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(lastBox().text, "ladder_loading_data");
}

TEST_F(LadderTest, AnAnswerUpdatesTheRecordButNotTheLeague) {
    protocol::RankingDataMessage ranking;
    ranking.ranking = protocol::RankingData{1, 1, 1, 40u, protocol::League::LEAGUE_FLEDGIN, 3u};
    // Gives the club its record first, in league 5, sub-league 3, so that the ladder's answer has
    // something to update and a different league to leave alone.
    lobbySends(ranking);
    std::vector<std::uint32_t> announced;
    // Subscribed after the ranking message, so the list holds just what the answer announces: a
    // single event with the 10 wins of the player's own row.
    auto listener = root.moduleDispatcher->on(RankingUpdatedEvent::RANKING_UPDATED, [&](platform::Event& e) {
        announced.push_back(e.as<RankingUpdatedEvent>()->rankingInformation->wins());
    });
    protocol::LadderDataMessage answer;
    answer.firstIndexToDisplay = 10;
    answer.rows = rows(30);
    answer.ownData = row(10, "me");
    answer.ownData->losses = 4;
    answer.league = protocol::League::LEAGUE_HOPPLER;
    answer.subLeague = 2;
    answer.leagueInformations = {{protocol::League::LEAGUE_HOPPLER, {1, 2}}};
    lobbySends(answer);

    // The lobby names place 10 as the one to centre, which gives 10 - 4 = 6. The model takes the
    // answer's league 3 although the club's record below stays in league 5.
    EXPECT_EQ(firstShown(), 6u);
    EXPECT_EQ(ladder().league(), 3);
    const auto& record = *clubs().clubInformation()->rankingInformation();
    EXPECT_EQ(record.wins(), 10u);
    EXPECT_EQ(record.defeats(), 4u);
    EXPECT_EQ(record.rank(), 10u);
    EXPECT_EQ(record.league(), 5) << "the league comes only from the ranking message";
    EXPECT_EQ(record.subleague(), 3);
    EXPECT_EQ(announced, std::vector<std::uint32_t>{10});
}

// The lobby centres a search's answer on the player it found: that place is marked as found until
// an answer to another kind of request comes.
TEST_F(LadderTest, ASearchsAnswerNamesThePlayerFoundAndOtherAnswersNone) {
    const auto answer = [this](std::uint32_t centre) {
        protocol::LadderDataMessage data;
        data.firstIndexToDisplay = centre;
        data.rows = rows(30);
        // The player's own row is at 30, away from the centres used below, so a found place cannot
        // be mistaken for it.
        data.ownData = row(30, "me");
        data.league = protocol::League::LEAGUE_HOPPLER;
        data.subLeague = 2;
        lobbySends(data);
    };
    LadderByNickRequestEvent search(false, std::string("bo"));
    toModule(search);
    answer(12);
    EXPECT_EQ(ladder().foundIndex(), 12u);
    LadderByLeagueRequestEvent pick(3, 1);
    toModule(pick);
    answer(0);
    EXPECT_EQ(ladder().foundIndex(), 0u);
    // Searches again so that a mark could be left over when the next request goes out. That
    // request uses the same event type as the search, and its first argument alone makes it a
    // request for the player's own place.
    toModule(search);
    answer(5);
    LadderByNickRequestEvent seeMe(true, std::string());
    toModule(seeMe);
    answer(7);
    EXPECT_EQ(ladder().foundIndex(), 0u) << "the player's own place is not a search's";
}

TEST_F(LadderTest, AnErrorShowsItsTextAndLeavesTheModel) {
    ladder().update(std::nullopt, 0, rows(8), 2, 1, {});
    lobbySends(protocol::LadderRequestErrorMessage{2});
    // The translator echoes the key and its parameter, so the text proves that the error code 2
    // reached the lookup.
    EXPECT_EQ(lastBox().text, "!ladder_error_enum:2!");
    EXPECT_EQ(lastBox().buttons, std::vector<std::string>{"ok SHOW_AGAIN"});
    EXPECT_EQ(ladder().rows().size(), 8u);
    EXPECT_EQ(ladder().league(), 2);
}

TEST_F(LadderTest, ThePendingRequestsBoxComesBackAfterTheLadder) {
    platform::Event play(MatchCreationMediator::REQUEST_RANDOM_MATCH);
    toModule(play);
    DisplayLadderRequestEvent open;
    root.dispatchToModules(open);
    EXPECT_EQ(lastBox().text, "ladder_loading_data");
    // The answer has no rows, yet it still ends the loading state; the waiting box with its cancel
    // button then replaces the ladder's.
    protocol::LadderDataMessage answer;
    answer.ownData = row(1, "me");
    lobbySends(answer);
    EXPECT_EQ(lastBox().text, "login_awaiting_opponent");
    EXPECT_EQ(lastBox().buttons, std::vector<std::string>{"cancel CANCEL_MATCH_REQUEST"});

    // With nothing pending, the answer only hides the box.
    toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    // Counted after the cancellation, so a box shown by that step would not matter. The log skips
    // events that hide a box, so an unchanged size means nothing new was shown.
    const auto shown = boxes.size();
    lobbySends(answer);
    EXPECT_EQ(boxes.size(), shown);
}

TEST(LadderScreen, HighlightsThePlayersRowOnlyInTheClubsOwnSubLeagueAndRingsTheOneFound) {
    auto& libraries = uiLibraries();
    registerMatchmakingClasses();
    addUiLibraries(libraries, {"ui_home", "ui_ladder"});
    EchoTranslator translator;
    client::shell::ColorScheme colors;
    client::assets::ArtLibRegistry registry;
    client::config::IBrellumConfig config;
    LadderView view(translator, colors, libraries, registry, config);
    client::club::ClubModel clubs;
    // Puts the club in league 3, sub-league 2. The view compares these with the league and
    // sub-league it is given before it marks the player's row.
    clubs.updateFromRankingData(protocol::RankingData{0, 0, 0, 2u, protocol::League::LEAGUE_HOPPLER, 2u});
    auto& panel = *view.panel();
    const auto own = client::shell::ColorScheme::ladderOwnColor;

    // Rows 1 to 3, the player's being the second: no rank and no club there.
    auto shown = rows(3);
    shown[1] = row(2, "me", false);
    shown[1].rank.reset();
    view.update(shown[1], 1, shown, 3, 2, clubs);
    // The panel has a fixed set of lines, and those past the last row are hidden.
    for (int i = 0; i < LadderPanel::LINES_AMOUNT; ++i)
        EXPECT_EQ(panel.getLine(i).visible, i < 3) << i;
    EXPECT_EQ(panel.getLine(1).backgroundColor(), own);
    EXPECT_EQ(panel.getLine(0).backgroundColor(), colors.getLadderColor(0, false));
    // A missing rank shows as a dash, but a missing club leaves its field blank.
    EXPECT_EQ(panel.getLine(1).field("orderNumber")->text(), "-");
    EXPECT_EQ(panel.getLine(1).field("teamName")->text(), "");

    // The same row in another sub-league is a row like any other.
    view.update(shown[1], 1, shown, 3, 1, clubs);
    EXPECT_EQ(panel.getLine(1).backgroundColor(), colors.getLadderColor(1, false));

    // A row without index is at place 0, whether the server wrote the 0 or left it out.
    auto unplaced = shown[1];
    // The own row lacks the index and the listed one has 0. They must count as equal, or an
    // unplaced player would lose the highlight.
    unplaced.index.reset();
    shown[1].index = 0;
    view.update(unplaced, 1, shown, 3, 2, clubs);
    EXPECT_EQ(panel.getLine(1).backgroundColor(), own);

    // The player a search found is ringed beside the player's own row, which keeps its colour.
    view.update(unplaced, 1, shown, 3, 2, clubs, 3);
    EXPECT_EQ(*panel.getLine(2).filters, (std::vector<platform::Filter>{LadderView::FOUND_RING}));
    EXPECT_TRUE(panel.getLine(0).filters->empty());
    EXPECT_EQ(panel.getLine(1).backgroundColor(), own);
    view.update(unplaced, 1, shown, 3, 2, clubs);
    EXPECT_TRUE(panel.getLine(2).filters->empty()) << "the ring goes with the search";

    // Neither an own row nor any listed rows is valid input and must hide the lines filled before.
    view.update(std::nullopt, 1, {}, 1, 1, clubs);
    for (int i = 0; i < LadderPanel::LINES_AMOUNT; ++i)
        EXPECT_FALSE(panel.getLine(i).visible) << i;
}

TEST(LadderPosition, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        std::optional<int> position;
    };
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "12
    // - 17" gives 12. Zero, a negative number or text without a leading number gives no position,
    // as places start at 1.
    for (const Case c : {Case{"12", 12}, Case{"  7", 7}, Case{"12 - 17", 12}, Case{"3rd", 3}, Case{"0", {}},
                         Case{"-3", {}}, Case{"abc", {}}, Case{"", {}}, Case{" ", {}}})
        EXPECT_EQ(LadderMediator::readPosition(c.text), c.position) << '"' << c.text << '"';
}

TEST(LadderTooltip, IsPlainTextWithADashForNoRankOrClub) {
    auto r = row(3, "<b>Bob</b>", false);
    r.rank.reset();
    // The nickname's angle brackets must come through unchanged. The club keeps its own line even
    // when empty, which is why two line breaks follow the name.
    EXPECT_EQ(LadderView::lineTooltip(r, "score", "stats"), "<b>Bob</b>\n\n#- : score\nstats");
}

} // namespace
} // namespace brellum::test
