/*
 * Checks the combat log from the server's resolution message to the lines a player reads. Small
 * builders make tracks, maneuvers and fights with known numbers; a test puts them into a message,
 * stores it for a turn in the log model, and reads back the sorted and filtered entries. The text
 * tests pass entries or characters to the text computers over a translator that answers with keys
 * and arguments, so they pin down which text is asked for and in what order. The last test
 * switches to the shipped texts to check the grammar itself.
 */
#include "client/i18n/translator.h"
#include "client/match/combatlog/combat_log_model.h"
#include "client/match/combatlog/combat_log_texts.h"
#include "fake_translator.h"
#include "field_fixture.h"
#include "platform/io.h"

#include <gtest/gtest.h>

namespace brellum::client::match::testing {
namespace {

using protocol::InteractionOutcomeType;
using protocol::InteractionRole;
using protocol::InteractionType;

// Score and difficulty become the rolls of the entry's first and second subject. The score fills
// both halves of the TestScore, so a test need not care which half is read.
protocol::BrellumerTrack track(BrellumerId id, int score, int difficulty, bool success = true,
                               std::optional<int> bonus = std::nullopt) {
    protocol::BrellumerTrack t;
    t.brellumerId = id;
    t.movementTest = protocol::MovementTest{success, InteractionOutcomeType::NORMAL, difficulty,
                                            protocol::TestScore{score, score}, bonus};
    return t;
}

protocol::ParticipantDetails participant(BrellumerId id,
                                         InteractionRole role = InteractionRole::ONLY_PARTICIPANT) {
    protocol::ParticipantDetails p;
    p.brellumerId = id;
    p.role = role;
    return p;
}

protocol::InteractionEntry entry(protocol::InteractionDetails d) {
    static std::uint32_t next = 1;
    return {next++, std::move(d)};
}

// Makes the part that maneuvers of one character share; callers add passDetails or fallDetails
// themselves. The success flag is passed separately and is not worked out from the score and the
// difficulty.
protocol::InteractionDetails maneuver(InteractionType type, BrellumerId id, std::uint32_t tick, bool success,
                                      int score = 50, int difficulty = 40) {
    protocol::InteractionDetails d;
    d.type = type;
    d.participants = {participant(id)};
    d.maneuverTest = protocol::ManeuverTest{success, InteractionOutcomeType::WIDE, difficulty,
                                            protocol::TestScore{score, score}};
    d.startTick = tick;
    return d;
}

// The scores stand in the order of the participants: 10 and 70 for the first fighter, 20 and 30
// for the second. The log shows the second number of a pair as the roll, 70 or 30. The winner is
// given as a role, not an id.
protocol::InteractionDetails fight(BrellumerId first, BrellumerId second, InteractionRole winner,
                                   std::uint32_t tick = 5) {
    protocol::InteractionDetails d;
    d.type = InteractionType::FIGHT;
    d.participants = {participant(first, InteractionRole::FIRST_FIGHTER),
                      participant(second, InteractionRole::SECOND_FIGHTER)};
    d.fightTest = protocol::FightTest{winner,
                                      InteractionOutcomeType::CRITICAL,
                                      protocol::FightType::TACKLE,
                                      {protocol::TestScore{10, 70}, protocol::TestScore{20, 30}}};
    d.fightDetails = protocol::FightDetails{protocol::GridCoordinates{}};
    d.startTick = tick;
    return d;
}

class CombatLogTest : public FieldFixture {
protected:
    void SetUp() override { build(3); }
    std::vector<InteractionType> kinds() {
        std::vector<InteractionType> out;
        for (auto& e : log.sortedInteractions())
            out.push_back(e.interactionType);
        return out;
    }
    void store(int turn, protocol::ResolutionScenarioMessage s) {
        s.turn = turn;
        log.addDataForTurn(turn, s, field.brellumersOnField());
    }
    CombatLogModel log{field};
};

TEST_F(CombatLogTest, EntriesComeInTickOrderMovementsFirstAndEqualTicksKeepMessageOrder) {
    protocol::ResolutionScenarioMessage s;
    s.brellumerTracks = {track(1, 30, 20), track(101, -5, -3)};
    s.interaction = {entry(maneuver(InteractionType::PASS, 1, 9, true)),
                     entry(maneuver(InteractionType::PICKUP, 2, 0, false)),
                     entry(maneuver(InteractionType::RECEPTION, 3, 9, true))};
    s.interaction[0].interactionDetails->passDetails = protocol::PassDetails{0, {}, 0, 3};
    store(1, s);
    // The pass comes first in the message but has tick 9, so the pickup with tick 0 goes ahead of
    // it; pass and reception share tick 9 and stay as sent. Movements lead even a tick of 0.
    EXPECT_EQ(kinds(),
              (std::vector{InteractionType::MOVEMENT_RESULT, InteractionType::MOVEMENT_RESULT,
                           InteractionType::PICKUP, InteractionType::PASS, InteractionType::RECEPTION}));
    auto entries = log.sortedInteractions();
    EXPECT_EQ(entries[1].firstSubject.currentRoll, 0) << "a negative roll counts as 0";
    EXPECT_EQ(entries[1].secondSubject->currentRoll, 0);
    EXPECT_EQ(entries[0].secondSubject->maxRoll, 120);
    EXPECT_FALSE(entries[2].firstSubject.gainBall) << "a failed pickup gains nothing";
    EXPECT_TRUE(entries[3].firstSubject.loseBall);
    EXPECT_EQ(entries[3].receiverName, "B");
    EXPECT_TRUE(entries[4].firstSubject.gainBall);
    EXPECT_EQ(entries[3].firstSubject.mainElement, static_cast<int>(Element::AIR));
    EXPECT_EQ(entries[0].firstSubject.mainElement, static_cast<int>(Element::WATER));
    EXPECT_EQ(log.currentTurn, 1);
    EXPECT_EQ(log.lastTurn(), 1);
    EXPECT_EQ(log.brellumers().size(), 6u);
}

TEST_F(CombatLogTest, FightWonBySecondFighterSwapsScoresAndReadsModifiersAsSigned) {
    protocol::ResolutionScenarioMessage s;
    auto d = fight(1, 101, InteractionRole::SECOND_FIGHTER);
    // The field is unsigned, so a gain travels as a wrapped negative: 0xFFFFFFFD is 2^32 - 3 and
    // must be read as -3.
    d.participants[0].damageTaken = 0xFFFFFFFDu; // a gain of three
    d.participants[1].fightBonusMalus = 2;
    // An empty turn 2 goes in first, so the entry found below shows that storing a turn again
    // replaces what was there.
    store(2, {});
    s.interaction = {entry(d)};
    store(2, s);
    auto e = log.sortedInteractions().at(0);
    // The winner becomes the first subject, so 101 moves to the front with the second score's 30,
    // and 1 follows with the first score's 70.
    EXPECT_EQ(e.firstSubject.brellumerId, 101);
    EXPECT_EQ(e.firstSubject.currentRoll, 30);
    ASSERT_TRUE(e.secondBrellumer());
    EXPECT_EQ(e.secondBrellumer()->brellumerId, 1);
    EXPECT_EQ(e.secondBrellumer()->currentRoll, 70);
    EXPECT_EQ(e.secondBrellumer()->damages, -3);
    EXPECT_TRUE(e.secondBrellumer()->loseBall);
    EXPECT_EQ(e.firstSubject.fightBonus, 2);
    EXPECT_EQ(e.fightType, static_cast<int>(protocol::FightType::TACKLE));
    // Success is told from the first subject's side, so a fight won by the second fighter is a
    // success too.
    EXPECT_TRUE(e.success);
}

TEST_F(CombatLogTest, FiltersSelectCharactersAndKindsAndClassOrdersIgnoreKinds) {
    protocol::ResolutionScenarioMessage s;
    s.brellumerTracks = {track(1, 30, 20), track(2, 30, 20)};
    s.interaction = {entry(fight(3, 101, InteractionRole::FIRST_FIGHTER))};
    protocol::ClassOrderInformation order;
    order.brellumerId = 2;
    order.target = {protocol::ClassOrderTarget{101, {}, {}}};
    s.classOrder = {order};
    store(3, s);

    // Character 101 is the loser of the fight and the target of the class order. The first lets
    // the fight through; the order is matched by its caster, 2, and so drops out.
    log.setFilteredBrellumers({std::optional<BrellumerId>(101)});
    EXPECT_EQ(kinds(), std::vector{InteractionType::FIGHT}) << "only a fight passes by its second subject";
    EXPECT_TRUE(log.classOrders().empty()) << "targets do not count";

    log.setFilteredBrellumers({std::optional<BrellumerId>(2), std::nullopt});
    // Character 2 has a movement, which the kind filter removes, while its class order stays
    // because kinds do not apply to orders.
    log.setFilteredType({InteractionType::FIGHT});
    EXPECT_TRUE(kinds().empty());
    EXPECT_EQ(log.classOrders().size(), 1u);

    // A list that holds only an empty choice differs from an empty list: the first matches nobody,
    // the second everybody, as the three entries after the next store show.
    log.setFilteredBrellumers({std::nullopt});
    log.setFilteredType({});
    EXPECT_TRUE(kinds().empty()) << "an empty box matches nobody";

    store(3, s);
    EXPECT_EQ(kinds().size(), 3u) << "storing again empties the filters";
}

TEST_F(CombatLogTest, BrokenEntriesAreLoggedAndLeftOutWithoutHarmingTheRest) {
    protocol::ResolutionScenarioMessage s;
    auto noTest = track(2, 0, 0);
    noTest.movementTest.reset();
    s.brellumerTracks = {track(1, 30, 20), noTest, track(999, 1, 1)};
    auto badFight = fight(1, 101, InteractionRole::FIRST_FIGHTER);
    badFight.fightTest->score.pop_back();
    // Character 3 has no movement track in this message, which a fall relies on; a later test
    // keeps a fall for character 1, who has one.
    auto fallWithoutTrack = maneuver(InteractionType::FALL, 3, 4, false);
    fallWithoutTrack.fallDetails = protocol::FallDetails{};
    auto passToNobody = maneuver(InteractionType::PASS, 1, 6, true);
    passToNobody.passDetails = protocol::PassDetails{0, {}, 0, 555};
    // Of these six, only the final pickup can be used: the third passes to the unknown 555, the
    // fourth has an id but no details, and the fifth names an unknown character.
    s.interaction = {entry(badFight),
                     entry(fallWithoutTrack),
                     entry(passToNobody),
                     protocol::InteractionEntry{77, std::nullopt},
                     entry(maneuver(InteractionType::INTERCEPTION, 404, 1, true)),
                     entry(maneuver(InteractionType::PICKUP, 1, 8, true))};
    protocol::ClassOrderInformation ghost;
    ghost.brellumerId = 808;
    s.classOrder = {ghost};
    store(4, s);
    EXPECT_EQ(kinds(), (std::vector{InteractionType::MOVEMENT_RESULT, InteractionType::PICKUP}));
    EXPECT_TRUE(log.classOrders().empty());
}

TEST_F(CombatLogTest, FilterCommandMovesToAStoredTurnOnlyAndPublishes) {
    protocol::ResolutionScenarioMessage s;
    s.brellumerTracks = {track(1, 30, 20)};
    store(1, s);
    s.brellumerTracks.push_back(track(2, 30, 20));
    store(2, s);
    platform::ContextDispatcher context;
    std::vector<int> turns;
    auto l = context.on(CombatLogContentEvent::EVENT, [&](platform::Event& e) {
        auto& c = *e.as<CombatLogContentEvent>();
        turns.push_back(c.currentTurn);
        turns.push_back(static_cast<int>(c.interactions.size()));
    });
    CombatLogFilterUpdatedEvent toFirst({}, {}, 1), toUnknown({}, {InteractionType::FIGHT}, 7);
    UpdateCombatLogCommand{log, context, toFirst}.execute();
    UpdateCombatLogCommand{log, context, toUnknown}.execute();
    // Pairs of turn and entry count. The first event moves from turn 2 back to turn 1, with its
    // single movement. Turn 7 was not stored, so the second stays on turn 1, yet its filter still
    // applies and leaves no entry.
    EXPECT_EQ(turns, (std::vector{1, 1, 1, 0}));
}

// ---- texts ----

class CombatLogTextTest : public CombatLogTest {
protected:
    // Answers with the key, an enum value in square brackets and the arguments in round ones, as
    // in key[3](B). It stands above the two computers because they are built on it.
    KeyTranslator translator;
    InteractionTextComputer texts{translator};
    ClassOrderTextComputer classOrders{translator};
};

TEST_F(CombatLogTextTest, MovementLineAndItsModifier) {
    protocol::ResolutionScenarioMessage s;
    s.brellumerTracks = {track(1, 30, 20, true), track(2, 30, 20, false, -2)};
    store(1, s);
    auto e = log.sortedInteractions();
    EXPECT_EQ(
        texts.computeDescriptions(e[0]),
        std::vector<std::string>{"combat_log_succes_outcome_enum[3](B,combat_log_maneuvertype_enum[5])"});
    EXPECT_EQ(
        texts.computeDescriptions(e[1]),
        (std::vector<std::string>{"combat_log_failure_outcome_enum[3](B,combat_log_maneuvertype_enum[5])",
                                  "combat_log_receive_malus(B,combat_log_global_modifier)"}));
}

TEST_F(CombatLogTextTest, FightGroupsWinnerBeforeLoserAndManeuverModifierWins) {
    protocol::ResolutionScenarioMessage s;
    auto d = fight(1, 101, InteractionRole::FIRST_FIGHTER);
    d.participants[0].fightBonusMalus = 2;
    // This is -1 as a signed number. Both modifiers are set on the winner, and the maneuver's
    // replaces the fight's 2 and is not added to it: the line below is a malus, where 2 or 2 - 1
    // would give a bonus.
    d.participants[0].maneuverBonusMalus = 0xFFFFFFFFu;
    d.participants[1].damageTaken = 4;
    d.participants[1].status = protocol::BrellumerStatus::KO;
    d.participants[0].damageTaken = 0xFFFFFFFDu;
    d.participants[0].status = protocol::BrellumerStatus::OK;
    s.interaction = {entry(d)};
    store(1, s);
    // After the headline and the outcome come the winner's gain of 3, the loser's loss of 4 and
    // KO, the lost ball and the modifier. The names are all B, so only keys and numbers tell the
    // two fighters apart.
    EXPECT_EQ(texts.computeDescriptions(log.sortedInteractions().at(0)),
              (std::vector<std::string>{"combat_log_fight_interaction(B,B)",
                                        "combat_log_succes_outcome_enum[1](B,combat_log_fighttype_enum[3])",
                                        "combat_log_gain_hp(3,B)", "combat_log_lose_hp(4,B)",
                                        "combat_log_brellumer_status_enum[3](B)", "combat_log_throw_ball(B)",
                                        "combat_log_receive_malus(B,combat_log_global_modifier)"}));
}

TEST_F(CombatLogTextTest, HeadlinesOfTheOtherKinds) {
    protocol::ResolutionScenarioMessage s;
    // The track is there for the fall, which is left out without one; the kind filter below then
    // hides the movement it creates, so that e[0] is the fall.
    s.brellumerTracks = {track(1, 30, 20)};
    auto fall = maneuver(InteractionType::FALL, 1, 1, false);
    fall.fallDetails = protocol::FallDetails{};
    auto pass = maneuver(InteractionType::PASS, 1, 2, true);
    pass.passDetails = protocol::PassDetails{0, {}, 0, 2};
    protocol::InteractionDetails touchdown;
    touchdown.type = InteractionType::TOUCHDOWN;
    touchdown.participants = {participant(2)};
    touchdown.startTick = 3;
    s.interaction = {entry(fall), entry(pass), entry(touchdown)};
    store(1, s);
    log.setFilteredType({InteractionType::FALL, InteractionType::PASS, InteractionType::TOUCHDOWN});
    auto e = log.sortedInteractions();
    EXPECT_EQ(texts.computeDescriptions(e[0]), std::vector<std::string>{"combat_log_fall_interaction(B)"});
    EXPECT_EQ(
        texts.computeDescriptions(e[1]),
        (std::vector<std::string>{"combat_log_pass_interaction(B,B) "
                                  "combat_log_succes_outcome_enum[2](B,combat_log_maneuvertype_enum[1])",
                                  "combat_log_throw_ball(B)"}));
    EXPECT_EQ(texts.computeDescriptions(e[2]),
              (std::vector<std::string>{"combat_log_touchdown_interaction(B)", "combat_log_throw_ball(B)"}));
}

TEST_F(CombatLogTextTest, ClassOrderRowEscapesNamesAndFollowsTheMask) {
    auto caster = b(1);
    auto evil = std::make_shared<BrellumerInMatchModel>(
        BrellumerInMatchModel::Identity{.id = 50, .name = "<b>Evil</b>", .brellumerClass = 14, .gender = 1},
        protocol::Side::RIGHT, false, std::make_shared<club::BrellumerAttributesModel>());
    EXPECT_EQ(classOrders.getCombatLog(*caster, {}).str(),
              "combatlog_class_order(B,classes_enum[1],classes_order_name_enum[1])");
    EXPECT_EQ(
        classOrders.getCombatLog(*caster, {evil}).str(),
        "combatlog_class_order(B,classes_enum[1],classes_order_name_enum[1])<br />"
        "combatlog_class_order_target(&lt;b&gt;Evil&lt;/b&gt;,classes_order_combatlog_desc_enum_one[1])");
    // For class 14 the mask chooses the text, so the key ends in [3] and not [14]; three targets
    // also bring the plural key with the names joined by commas.
    evil->currentOrvaneMask = protocol::OrvaneMask::COWARD;
    EXPECT_NE(classOrders.getCombatLog(*evil, {b(2), b(3), b(101)})
                  .str()
                  .find("combatlog_class_order_targets(B, B, B,classes_order_combatlog_orvane_desc_enum[3])"),
              std::string::npos);
    EXPECT_EQ(classOrders.getTooltip(*caster),
              "orderpanel_btn_class_tooltip(classes_enum[1],classes_order_name_enum[1],1,"
              "classes_order_tooltip_desc_enum[1])");
}

TEST_F(CombatLogTextTest, ALoneWomansEffectAndStatusLinesAgreeWithHerInFrenchAndSpanish) {
    auto read = platform::readFileNow(std::string(BRELLUM_SOURCE_DIR) + "/resources/lang.json");
    ASSERT_TRUE(read.ok);
    i18n::JSONTranslator shipped(read.data);
    shipped.setFallbackLanguages({"en", "fr"});
    // Built once, although the loop below changes the language: each text is looked up when it is
    // asked for. The name hides the fixture's member, which works on keys.
    const ClassOrderTextComputer texts(shipped);
    // Gender 2 is a woman and 1 a man; the two models differ in nothing else, so a different text
    // can only come from the gender.
    auto target = [](int gender) {
        return std::make_shared<BrellumerInMatchModel>(
            BrellumerInMatchModel::Identity{.id = 60, .name = "Ida", .brellumerClass = 1, .gender = gender},
            protocol::Side::RIGHT, false, std::make_shared<club::BrellumerAttributesModel>());
    };
    const auto woman = target(2), man = target(1);
    // The ending must follow the target, since each caster is a man. English has one form for
    // both, so its row expects the same text twice.
    const struct {
        const char* language;
        int casterClass;
        const char* herEffect;
        const char* hisEffect;
    } cases[] = {{"fr", 1, "criblée de flèches.", "criblé de flèches."},
                 {"es", 1, "acribillada a flechazos.", "acribillado a flechazos."},
                 {"fr", 14, "laissée en plan", "laissé en plan"},
                 {"en", 1, "peppered with arrows.", "peppered with arrows."}};
    for (const auto& c : cases) {
        shipped.setLanguage(c.language);
        auto caster = std::make_shared<BrellumerInMatchModel>(
            BrellumerInMatchModel::Identity{
                .id = 61, .name = "Cas", .brellumerClass = c.casterClass, .gender = 1},
            protocol::Side::LEFT, false, std::make_shared<club::BrellumerAttributesModel>());
        caster->currentOrvaneMask = protocol::OrvaneMask::COWARD;
        EXPECT_NE(texts.getCombatLog(*caster, {woman}).str().find(c.herEffect), std::string::npos)
            << c.language << " " << c.casterClass;
        EXPECT_NE(texts.getCombatLog(*caster, {man}).str().find(c.hisEffect), std::string::npos)
            << c.language << " " << c.casterClass;
    }
    // A knocked-out woman is "aturdida" in the status line too.
    shipped.setLanguage("es");
    const InteractionTextComputer lines(shipped);
    for (const auto& [who, line] :
         {std::pair{woman, "Ida queda aturdida."}, std::pair{man, "Ida queda aturdido."}}) {
        InteractionData fall{BrellumerSubjectData(*who, protocol::InteractionType::FALL, 0), nullptr,
                             protocol::InteractionType::FALL, protocol::InteractionOutcomeType::NORMAL};
        fall.firstSubject.status = static_cast<int>(protocol::BrellumerStatus::STUN);
        const auto all = lines.computeDescriptions(fall);
        EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << line;
    }
    // Every class and mask has the feminine in every language, so none falls back to English.
    i18n::JSONTranslator strict(read.data);
    const struct {
        const char* key;
        int first, last;
    } feminines[] = {{"classes_order_combatlog_desc_enum_one_female", 1, 14},
                     {"classes_order_combatlog_orvane_desc_enum_one_female", 1, 3},
                     {"combat_log_brellumer_status_female_enum", 2, 4}};
    for (const auto& f : feminines)
        for (const char* language : {"fr", "en", "de", "es"}) {
            strict.setLanguage(language);
            for (int v = f.first; v <= f.last; ++v)
                EXPECT_FALSE(strict.getEnumTranslation(f.key, v).starts_with("!" + std::string(f.key)))
                    << f.key << " " << language << " " << v;
        }
}

} // namespace
} // namespace brellum::client::match::testing
