// The tournament ladders on the real art: the full ladder's pooled slanted lines, its searches and
// its medals, and the mini ladder's five lines.

#include "client/chat/chat_fixture.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/tournament_ladder_view.h"
#include "client/matchmaking/tournament_view.h"
#include "client/shell/color_scheme.h"
#include "support/pointer.h"
#include "toolkit/ui_fixture.h"

namespace brellum::test {
namespace {

using namespace client::matchmaking;
using client::shell::ColorScheme;

// Builds the real ladder, mini ladder, reward and match list widgets from the art libraries, feeds
// them made-up data and reads back their text, positions, visibility and tooltips. The libraries
// are prepared once here and shared by the tests, while the fixture gives each ladder test its own
// list, factory and translator. For the full ladder, data goes in through setItems(), and a scroll
// call follows before topRank() or shownRanks() reads the pooled lines. Tooltip checks put a
// widget on a stage, move the pointer and collect the events that reach the widget.
platform::ArtLibraries& tournamentLibraries() {
    // The initialiser of a local static runs on the first call only, so the classes are registered
    // and the libraries added once however many tests ask. The lambda spells out its reference
    // return type because a deduced one would be a plain value, which cannot bind to this
    // reference.
    static platform::ArtLibraries& all = [&]() -> platform::ArtLibraries& {
        auto& libraries = uiLibraries();
        registerMatchmakingClasses();
        addUiLibraries(libraries, {"ui_home", "ui_tournament"});
        return libraries;
    }();
    return all;
}

// Points are derived from the rank so that a test can predict them: rank 2 gives 98 points. A
// reward of 0 stands for no reward, and a line given such a participant shows an empty reward
// text.
TournamentParticipantData participant(std::string nickname, int rank, bool self = false, int reward = 0) {
    TournamentParticipantData p;
    p.nickname = std::move(nickname);
    p.rank = rank;
    p.points = 100 - rank;
    p.isSelfParticipant = self;
    p.rewardValue = reward;
    return p;
}

// Members are built in the order they are declared, and the later ones take the earlier by
// reference: the tooltips need the translator, the factory needs the tooltips, and the list needs
// the factory. Keep that order when adding members. A new fixture is made for each test, so the
// list starts without items.
struct TournamentLadders : ::testing::Test {
    EchoTranslator translator;
    ColorScheme colors;
    platform::ArtLibraries& libraries = tournamentLibraries();
    TournamentRewardTooltipFactory tooltips{translator};
    TournamentLadderItemFactory factory{translator, colors, tooltips, libraries};
    std::shared_ptr<TournamentLadderScrollableListUIImpl> list =
        std::make_shared<TournamentLadderScrollableListUIImpl>(factory, libraries);

    // Entry i is named after its index but ranked i + 1, so Player250 has rank 251 and an own
    // index of 421 means rank 422. The default of -1 equals no index and gives a board without an
    // own line.
    static std::shared_ptr<std::vector<TournamentParticipantData>> board(int n, int self = -1) {
        auto out = std::make_shared<std::vector<TournamentParticipantData>>();
        for (int i = 0; i < n; ++i)
            out->push_back(participant("Player" + std::to_string(i), i + 1, i == self));
        return out;
    }
    /// The rank of the first line wholly in view.
    int topRank() const {
        const auto& c = list->linesContainer();
        std::optional<std::pair<double, int>> top;
        for (int i = 0; i < c.numChildren(); ++i) {
            const auto* line = dynamic_cast<const TournamentLadderLineUIImpl*>(c.getChildAt(i).get());
            // Child order is not trusted, so the smallest y wins. Only the top edge is tested:
            // with visible lines at y -5, 13 and 31 the one at 13 is taken, because the first
            // begins above the view. The result is -1 when no visible line qualifies.
            if (line && line->visible && line->y >= 0 && (!top || line->y < top->first))
                top = {line->y, std::stoi(line->skin()->rank->text())};
        }
        return top ? top->second : -1;
    }
    /// The shown lines, top first, by their entry's rank.
    std::vector<int> shownRanks() const {
        std::vector<std::pair<double, int>> lines;
        const auto& c = list->linesContainer();
        for (int i = 0; i < c.numChildren(); ++i) {
            const auto* line = dynamic_cast<const TournamentLadderLineUIImpl*>(c.getChildAt(i).get());
            // Unlike topRank(), this keeps lines that are cut off by the top edge. Hidden pool
            // lines are skipped since they stand for no entry in view. std::stoi throws on text
            // that is not a number, so a visible line with a blank rank fails the test.
            if (line && line->visible) lines.emplace_back(line->y, std::stoi(line->skin()->rank->text()));
        }
        std::sort(lines.begin(), lines.end());
        std::vector<int> out;
        for (const auto& [y, rank] : lines)
            out.push_back(rank);
        return out;
    }
};

// One list is filled, scrolled, searched and refilled in a single run. Later steps start from the
// scroll position and items left by earlier ones, so moving a block changes what the next one
// proves.
TEST_F(TournamentLadders, FiveHundredEntriesScrollOnAFixedPoolOfSlantedLines) {
    list->setItems(board(500, 421), TournamentLadderView::VERTICAL_GAP);
    list->updateScroll();
    ASSERT_TRUE(list->canScroll());
    // The size is taken after the first layout and compared again after scrolling through the
    // whole ladder, so any line created on the way would show up as growth.
    const std::size_t pool = list->poolSize();
    ASSERT_GT(pool, 3u);
    EXPECT_LT(pool, 30u) << "never one widget per entry";
    EXPECT_EQ(shownRanks().front(), 1);
    // The ratio is worked out from a whole number at each step, so the last step is exactly 1.0,
    // where a repeatedly added 0.01 would gather rounding errors. The checks below rely on the
    // list being left at its very end.
    for (int r = 0; r <= 100; ++r)
        list->setScrollRatio(r / 100.0);
    EXPECT_EQ(list->poolSize(), pool) << "scrolling makes no line";
    // At the end the last entry is in view; every line runs along the slant, each over the one above.
    EXPECT_EQ(shownRanks().back(), 500);
    const auto& c = list->linesContainer();
    // The start value lies far above any real line, so the first visible one passes. Walking the
    // children in index order ties drawing order to height: each visible child must lie lower than
    // the visible one before it.
    double lastY = -1e9;
    for (int i = 0; i < c.numChildren(); ++i) {
        const auto& line = *c.getChildAt(i);
        if (!line.visible) continue;
        EXPECT_DOUBLE_EQ(line.x, TournamentLadderScrollableListUIImpl::SLANT * line.y);
        EXPECT_GT(line.y, lastY) << "a lower line is drawn later";
        lastY = line.y;
    }

    // The searches: whole nicknames in any case, the first of equals; the own line.
    list->setScrollRatio(0);
    // Player250 is the entry at index 250 of 500, about halfway down, which is why the ratio is
    // expected between 0.4 and 0.6. The search text differs from the stored name only in its case.
    EXPECT_TRUE(list->scrollToItemByNickname("PLAYER250"));
    EXPECT_GT(list->scrollRatio(), 0.4);
    EXPECT_LT(list->scrollRatio(), 0.6);
    EXPECT_EQ(topRank(), 251) << "the found line at the top of the view";
    const double there = list->scrollRatio();
    // The first text is only part of a nickname and the second has a leading space, so neither
    // partial matching nor trimming takes place. The ratio saved just before shows that a failed
    // search leaves the view where it was.
    EXPECT_FALSE(list->scrollToItemByNickname("layer250"));
    EXPECT_FALSE(list->scrollToItemByNickname(" Player250"));
    EXPECT_DOUBLE_EQ(list->scrollRatio(), there) << "nothing found moves nothing";
    // The own entry at index 421 still has 78 entries below it, enough to fill the view, so its
    // line can be brought right to the top.
    EXPECT_TRUE(list->scrollToOwnItem());
    EXPECT_EQ(topRank(), 422);
    // The last entry has nothing below it, so it cannot reach the top of the view. The scroll
    // stops at ratio 1 instead, and the search still counts as a success.
    EXPECT_TRUE(list->scrollToItemByNickname("player499"));
    EXPECT_DOUBLE_EQ(list->scrollRatio(), 1) << "the end fills the view";

    // A refreshed ladder of the same length keeps its place; a short one shows from its top.
    list->setScrollRatio(0.5);
    list->setItems(board(500), TournamentLadderView::VERTICAL_GAP);
    list->updateScroll();
    const auto kept = shownRanks();
    // At half way the first shown rank is about half of 500 less the lines in view. With a pool of
    // under 30 lines that is around 235 or more, so 200 leaves a margin, while a list thrown back
    // to its top would start at 1.
    EXPECT_GT(kept.front(), 200);
    EXPECT_FALSE(list->scrollToOwnItem()) << "no own line in this one";
    // The length and the ranks stay the same and only the names change, so a pool that skipped
    // lines whose index had not moved would still show the old names. The check compares two
    // fields of the same line: rank 251 must read Other251.
    auto renamed = board(500);
    for (auto& p : *renamed)
        p.nickname = "Other" + std::to_string(p.rank);
    list->setItems(renamed, TournamentLadderView::VERTICAL_GAP);
    list->updateScroll();
    const auto& lines = list->linesContainer();
    for (int i = 0; i < lines.numChildren(); ++i) {
        const auto* line = dynamic_cast<const TournamentLadderLineUIImpl*>(lines.getChildAt(i).get());
        if (!line || !line->visible) continue;
        EXPECT_EQ(line->skin()->nickname->text(), "Other" + line->skin()->rank->text())
            << "no line kept stale";
    }
    // The ratio was 0.5 before this call. Three entries fit in the view, so the old position has
    // to be given up, or the first ranks would be missing from the result.
    list->setItems(board(3), TournamentLadderView::VERTICAL_GAP);
    list->updateScroll();
    EXPECT_FALSE(list->canScroll());
    EXPECT_EQ(shownRanks(), (std::vector<int>{1, 2, 3}));
}

// Two kinds of empty are covered: a list that never received items, and one given a board of
// length zero. Searches return false, scrolling is harmless, and the viewport ratio is 1 because
// there is nothing outside the view.
TEST_F(TournamentLadders, AnEmptyOrMissingLadderDrawsNothingAndFindsNothing) {
    EXPECT_FALSE(list->scrollToItemByNickname("anyone"));
    EXPECT_FALSE(list->scrollToOwnItem());
    list->updateScroll();
    EXPECT_EQ(list->poolSize(), 0u);
    list->setItems(board(0), TournamentLadderView::VERTICAL_GAP);
    list->setScrollRatio(0.7);
    EXPECT_TRUE(shownRanks().empty());
    EXPECT_DOUBLE_EQ(list->viewportRatio(), 1);
}

TEST_F(TournamentLadders, ARewardShowsItsMedalsAndThePlayersTextStaysText) {
    using E = TournamentTextZoneRewardElements;
    // Each pair holds a text and the markup expected from it. Only a closed bracket around 0, 1 or
    // 2 becomes a picture; an unknown digit, a letter or an unclosed bracket stays text. Other
    // characters are escaped, but the picture tags must not be, or they would be shown as words.
    const std::pair<std::string, std::string> cases[] = {
        {"20 [0], 10 [1], 10 [2]",
         "20 <img source=\"[0]\"/>, 10 <img source=\"[1]\"/>, 10 <img source=\"[2]\"/>"},
        {"[3] [x] [0", "[3] [x] [0"},
        {"<b>&[1]", "&lt;b&gt;&amp;<img source=\"[1]\"/>"},
        {"", ""},
    };
    for (const auto& [text, markup] : cases)
        EXPECT_EQ(E::markup(text).str(), markup) << text;

    // The same line is filled twice, as happens to a pooled line while scrolling. The second
    // participant has no reward, so the text of the first must be cleared rather than left
    // standing.
    auto line = factory.create();
    line->setData(participant("Ann", 1, false, 5), 0);
    EXPECT_EQ(line->shownReward(), 5);
    const auto& reward = *line->skin()->reward;
    EXPECT_EQ(reward.text(), "!tournament_rewards_desc:5!") << "this translator's text has no marker";
    line->setData(participant("Bob", 2), 1);
    EXPECT_EQ(reward.text(), "");
    EXPECT_EQ(line->skin()->points->text(), "ladder_line_score(98)");

    const E medals(libraries, translator);
    // From here to the end of the test this name hides the fixture's ladder list. It holds
    // functions that make medals, and the digit of a marker is the index into it.
    const auto list = medals.elementsList();
    ASSERT_EQ(list.size(), 3u);
    // Gold, iron and copper are the tokens 1, 3 and 2; each medal tells its own token.
    for (const auto& [index, token] : {std::pair{0, "1"}, {1, "3"}, {2, "2"}}) {
        const auto medal = list[index]();
        ASSERT_TRUE(medal) << index;
        // Measured in the medal's own coordinates, so a y near 0 means that nothing of the art
        // lies above its origin. Together with the height limit this lets the medal sit within a
        // row of text.
        const auto bounds = medal->getBounds(medal.get());
        EXPECT_NEAR(bounds.y, 0, 0.01) << "the box starts at the ribbon";
        EXPECT_LT(bounds.height, 18) << "the height of a line of text";
        const auto* widget = dynamic_cast<const toolkit::ui::BaseComponent*>(medal.get());
        ASSERT_TRUE(widget) << index;
        EXPECT_EQ(widget->tooltip(), std::string("!tournament_token_name_enum:") + token +
                                         "!\n\n!tournament_token_description_enum:" + token + "!");
        // The same function is called a second time and must give another object. With one shared
        // medal, a text holding the same marker twice would have a single picture for two places.
        EXPECT_NE(list[index](), medal) << "a new medal for each marker";
    }
    // The number 4 lies outside both the marker digits 0 to 2 and the tokens 1 to 3, and such a
    // call throws instead of giving a tooltip with no meaning.
    EXPECT_THROW(medals.medalTooltip(4), std::logic_error);

    // On a ladder line the pointer over a medal asks for the medal's own tooltip.
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    stage->addChild(line);
    line->skin()->reward->setContent(E::markup("10 [2]"), medals.elementsList());
    // The clock is never advanced in this test, so the update is forced here before the children
    // are read. The controller's children are the pictures alone: "10 [2]" gives one child,
    // although it also holds words.
    line->skin()->reward->updateNow();
    const auto& lines = *line->skin()->reward->controller();
    ASSERT_EQ(lines.numChildren(), 1);
    std::vector<std::string> asked;
    // The listener sits on the whole line while the pointer goes over a medal inside it, so the
    // medal's event has to travel up to be heard. Comparing with a list of one also proves that
    // the line adds no request of its own.
    auto listener = line->on(toolkit::ui::ShowTooltipEvent::EVENT, [&](platform::Event& e) {
        asked.push_back(platform::plainTextOf(e.as<toolkit::ui::ShowTooltipEvent>()->text));
    });
    stage->pointerMove(middleOf(*stage, *lines.getChildAt(0)));
    EXPECT_EQ(asked, std::vector<std::string>{medals.medalTooltip(2)});

    // The longest reward, a podium's, keeps its three medals on the line's one row of text.
    line->skin()->reward->setContent(E::markup("30 [0], 20 [1], 20 [2]"), medals.elementsList());
    line->skin()->reward->updateNow();
    const auto& podium = *line->skin()->reward->controller();
    ASSERT_EQ(podium.numChildren(), 3);
    // The first medal sets the height to compare with, so the test does not depend on where the
    // row lies. A medal pushed to a second row would have a different y.
    const double top = podium.getChildAt(0)->getBounds(&podium).y;
    for (int i = 1; i < 3; ++i)
        EXPECT_DOUBLE_EQ(podium.getChildAt(i)->getBounds(&podium).y, top) << "medal " << i << " wrapped";
}

TEST_F(TournamentLadders, TheMiniLadderGathersPodiumPlayerAndLastRewardedIntoFiveLines) {
    TournamentMiniLadderUIImpl mini(translator, colors, libraries);
    TournamentData t;
    t.state = TournamentState::RUNNING;
    t.participantsCount = 40;
    t.podium = {participant("A", 1), participant("B", 2), participant("C", 3)};
    // Neither the player nor the last rewarded is on the podium, so three and two make exactly
    // five lines. The player is set first but has rank 14, which shows that the result is ordered
    // by rank: 12 comes before 14.
    t.ownRanking = participant("Me", 14, true);
    t.lastRewarded = participant("Z", 12);
    mini.update(t);
    // The lines are fetched again on each call, so the same lambda describes the ladder after
    // every later update.
    auto ranks = [&] {
        std::vector<std::string> out;
        for (const auto& line : mini.lines())
            out.push_back(line->rank->text() + " " + line->nickname->text());
        return out;
    };
    EXPECT_EQ(ranks(), (std::vector<std::string>{"1 A", "2 B", "3 C", "12 Z", "14 Me"}));
    const auto lines = mini.lines();
    EXPECT_EQ(lines[4]->tooltip(), "tournament_miniladder_self_tooltip");
    EXPECT_EQ(lines[3]->tooltip(), "tournament_miniladder_last_rewarded_tooltip");
    EXPECT_EQ(lines[0]->tooltip(), "tournament_miniladder_top3_tooltip");
    EXPECT_EQ(lines[4]->background->color(), ColorScheme::ladderOwnColor);
    EXPECT_TRUE(mini.fullLadderButton()->visible);

    // The player is the last rewarded: one line; more than five lines: the first five by rank.
    t.lastRewarded = t.ownRanking;
    // The podium now has five entries, and the player at rank 14 would be the sixth line. Being
    // the player earns no reserved place, so that line is cut.
    t.podium.push_back(participant("D", 4));
    t.podium.push_back(participant("E", 5));
    mini.update(t);
    EXPECT_EQ(ranks(), (std::vector<std::string>{"1 A", "2 B", "3 C", "4 D", "5 E"}));

    // The podium is shown as the server sent it: only the player and the last rewarded are
    // left out when a line already shows their nickname.
    t.podium = {participant("A", 1), participant("A", 2), participant("Me", 3, true)};
    // The own ranking and the last rewarded still hold "Me" at rank 14 from the earlier steps.
    // Both are dropped because the podium already shows that nickname at rank 3. The ladder then
    // has three lines and is not filled up to five.
    mini.update(t);
    EXPECT_EQ(ranks(), (std::vector<std::string>{"1 A", "2 A", "3 Me"}));

    // Nobody yet: five lines that say so, in the art's own colour; a future cup has no full ladder.
    t.participantsCount = 0;
    t.state = TournamentState::FUTURE;
    mini.update(t);
    // The podium and the own ranking are still set from the step before, yet all five lines are
    // placeholders. It is the participant count of 0 that decides, not whether the lists are
    // empty.
    ASSERT_EQ(mini.lines().size(), 5u);
    for (const auto& line : mini.lines()) {
        EXPECT_EQ(line->nickname->text(), "tournament_miniladder_no_entry");
        EXPECT_EQ(line->rank->text(), "");
    }
    EXPECT_FALSE(mini.fullLadderButton()->visible);
}

TEST_F(TournamentLadders, AThresholdWithoutARewardHidesItsTitleToo) {
    auto rewards =
        std::dynamic_pointer_cast<RewardsPresenter>(libraries.create("ui_tournament:RewardsPresenterUI"));
    ASSERT_TRUE(rewards);
    rewards->setTitles({"1", "2", "3", "4"});
    // Both 0 and -1 count as no reward, so only the first two thresholds are shown. The second
    // call brings the fourth back, so hiding has to be undone on each update.
    rewards->updateRewards(5, 7, 0, -1);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rewards->title(i)->visible, i < 2) << i;
        EXPECT_EQ(rewards->visual(i)->visible, i < 2) << i;
    }
    rewards->updateRewards(5, 7, 8, 8);
    EXPECT_TRUE(rewards->title(3)->visible);

    // One tooltip for the presenter: a bold title, then a paragraph for each threshold with a
    // reward, in threshold order; none at all without rewards.
    TournamentData t;
    // The second threshold keeps its default and gets no paragraph. The translation keys do not
    // follow the threshold numbers: the third uses part4_10 and the fourth uses part_third, which
    // therefore comes last.
    t.firstThresholdReward = 5;
    t.thirdThresholdReward = 7;
    t.fourthThresholdReward = 8;
    EXPECT_EQ(tooltips.getTooltip(t).str(),
              "<b>tournament_rewards_tooltip_title</b><br /><br />"
              "tournament_rewards_tooltip_part1(!tournament_rewards_desc:5!)<br /><br />"
              "tournament_rewards_tooltip_part4_10(!tournament_rewards_desc:7!)<br /><br />"
              "tournament_rewards_tooltip_part_third(!tournament_rewards_desc:8!)");
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    stage->addChild(rewards);
    const TournamentTextZoneRewardElements medals(libraries, translator);
    rewards->setRewardsTooltip(tooltips.getTooltip(t), medals.elementsList());
    std::vector<platform::Markup> asked;
    std::size_t pictures = 0;
    auto listener = rewards->on(toolkit::ui::ShowTooltipEvent::EVENT, [&](platform::Event& e) {
        asked.push_back(e.as<toolkit::ui::ShowTooltipEvent>()->text);
        pictures = e.as<toolkit::ui::ShowTooltipEvent>()->graphicElements.size();
    });
    // Threshold 0 is visible after the last updateRewards() call, so the pointer can hit its
    // picture. Exactly one request must arrive at the presenter. The three pictures travel along
    // even though this translator's text has no marker to use them.
    stage->pointerMove(middleOf(*stage, *rewards->visual(0)));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], tooltips.getTooltip(t));
    EXPECT_EQ(pictures, 3u) << "the medal list goes with the tooltip";

    // A reward's markers are its medals in the tooltip too, the words around them escaped.
    struct Markers : EchoTranslator {
        std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                                 const std::vector<std::string>& args) const override {
            // Only the reward description is replaced, by a text with two markers and a character
            // that needs escaping. Other keys go to the echoing base class, so the surrounding
            // keys can still be recognised in the result.
            if (key == "tournament_rewards_desc") return "20 [0] & 5 [2]";
            return EchoTranslator::getEnumTranslationWithParams(key, value, args);
        }
    } markers;
    TournamentData one;
    one.firstThresholdReward = 1;
    EXPECT_EQ(TournamentRewardTooltipFactory(markers).getTooltip(one).str(),
              "<b>tournament_rewards_tooltip_title</b><br /><br />tournament_rewards_tooltip_part1("
              "20 <img source=\"[0]\"/> &amp; 5 <img source=\"[2]\"/>)");
    // Without any reward the whole markup is empty, so no bold title is left standing alone.
    EXPECT_TRUE(tooltips.getTooltip(TournamentData{}).empty());
}

TEST_F(TournamentLadders, AListEntryWidensItsLabelsBoxNotItsLetters) {
    auto item = makeTournamentListItem(libraries, 7, "Brindlewick vs Automaton");
    auto label = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(*item, "label");
    // A scale of 1 beside a width of 360 shows that the room comes from the text field's own size.
    // Reaching that width by scaling would have stretched the letters.
    EXPECT_DOUBLE_EQ(label->scaleX, 1);
    EXPECT_DOUBLE_EQ(label->width(), 360);
}

// The running matches list: one line a match, which says who plays whom; with no match the list
// says so in its title instead of opening on nothing.
TEST(TournamentMatchesList, AnEmptyAnswerSaysThatNoMatchIsPlayedAndAMatchShowsItsPlayers) {
    EchoTranslator translator;
    auto& libraries = tournamentLibraries();
    auto list = std::dynamic_pointer_cast<TournamentMatchesDropDownList>(
        libraries.create("ui_tournament:TournamentMatchesDropDownListUI"));
    ASSERT_TRUE(list);
    platform::ModuleDispatcher modules;
    platform::ContextDispatcher context;
    TournamentMatchesListMediator mediator(*list, translator, libraries, modules, context);
    // Both answers are dispatched after this call, when the mediator is ready for them. The
    // dispatchers are declared before the mediator and so outlive it, since locals are destroyed
    // in reverse order.
    mediator.onRegister();
    const auto title = [&] {
        return toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(*list->list(),
                                                                                      "titleField")
            ->text();
    };
    RunningTournamentMatchesEvent none({});
    context.dispatchEvent(none);
    EXPECT_EQ(title(), "tournament_matchs_list_empty");
    EXPECT_TRUE(list->list()->items().empty());

    // The second player is missing and appears as a question mark, so a half-known match still
    // gets its line. The title changes back from the empty text, which shows that it is set on
    // every answer.
    RunningTournamentMatchesEvent one({{7, "Ann", std::nullopt}});
    context.dispatchEvent(one);
    EXPECT_EQ(title(), "tournament_matchs_list_title");
    ASSERT_EQ(list->list()->items().size(), 1u);
    EXPECT_EQ(list->list()->items()[0]->componentLabel(), "tournament_matchs_list_versus(Ann|?)");
}

} // namespace
} // namespace brellum::test
