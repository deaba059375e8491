/*
 * Checks how server messages become match state: a reading step turns a message into a plain
 * value, dropping what does not fit the field or the enums, and an apply step writes that value
 * into the field model. The field and team cases run both steps in that order against the
 * fixture's field, so a rejected entry shows up as old state left in place. Match setup is only
 * read, since it yields the characters and zones before any field exists. Resolved orders skip the
 * split and go straight from the scenario onto the characters' orders.
 */
#include "client/match/strategic/model/situation.h"
#include "field_fixture.h"

namespace brellum::client::match {
namespace {

using protocol::BrellballStatus;
using S = std::vector<std::string>;

class SituationTest : public testing::FieldFixture {
protected:
    void SetUp() override { build(); }
    static protocol::BrellumerPosition at(std::int64_t id, int x, int y) {
        return {id, protocol::GridCoordinates{x, y}};
    }
    // The positions are the same for every ball state: 1 and 101 have cells on the grid, 555 is an
    // id the field does not have, 2 lies outside the grid at (40, 0), and 102 has no cell at all.
    // Only 1 and 101 can therefore end up on the field.
    protocol::FieldStateMessage fieldState(protocol::BrellballState ball) {
        protocol::FieldStateMessage m;
        m.brellumerPositions = {
            at(1, 3, 3), at(101, -3, -3), at(555, 0, 0), at(2, 40, 0), {102, std::nullopt}};
        m.brellballState = ball;
        return m;
    }
    GridModel grid{35, 10};
};

TEST_F(SituationTest, FieldStateKeepsWhatFitsTheField) {
    // The ball on 3 and the LEFT side are stale state the message must replace. They are set
    // before watchAll, so the recorder would hold only events raised by the apply step, and it
    // must stay empty.
    b(3)->setHasBall(true);
    field.placementBrellballSide = protocol::Side::LEFT;
    watchAll();
    applySituation(field, readSituation(fieldState({BrellballStatus::HELD, std::nullopt, 101}), field, grid));
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(field.brellumersOnField(), (std::vector<BrellumerPtr>{b(1), b(101)}));
    EXPECT_EQ(b(1)->position, (HexPoint{3, 3}));
    EXPECT_EQ(b(2)->position, (HexPoint{1, 2})); // its cell off the field was skipped
    EXPECT_TRUE(b(101)->hasBall());
    EXPECT_FALSE(b(3)->hasBall());
    EXPECT_EQ(field.brellball()->status, BrellballStatus::HELD);
    // The HELD state came without a cell, so the ball takes that of its carrier, 101.
    EXPECT_EQ(field.brellball()->position, (HexPoint{-3, -3}));
    EXPECT_EQ(field.placementBrellballSide, std::nullopt);
}

TEST_F(SituationTest, BallStatesThatDoNotFitLeaveTheBallAlone) {
    struct Case {
        protocol::BrellballState state;
        BrellballStatus status;
        std::optional<HexPoint> cell;
    };
    const auto ground = protocol::GridCoordinates{4, 0};
    // BUSY at (9, 9) is a marker no input uses, so finding it afterwards proves the ball was not
    // written. It is put back before each case because all cases share one field. IN_AIR is
    // accepted but loses its cell; HELD needs a carrier who is on the field, which 2 is not;
    // ON_GROUND needs a cell inside the grid, which (0, 30) is not.
    for (const Case& c :
         {Case{
              {BrellballStatus::ON_GROUND, ground, std::nullopt}, BrellballStatus::ON_GROUND, HexPoint{4, 0}},
          Case{{BrellballStatus::IN_AIR, ground, std::nullopt}, BrellballStatus::IN_AIR, std::nullopt},
          Case{{BrellballStatus::HELD, std::nullopt, std::nullopt}, BrellballStatus::BUSY, HexPoint{9, 9}},
          Case{{BrellballStatus::HELD, std::nullopt, 2}, BrellballStatus::BUSY, HexPoint{9, 9}},
          Case{{BrellballStatus::ON_GROUND, std::nullopt, std::nullopt},
               BrellballStatus::BUSY,
               HexPoint{9, 9}},
          Case{{BrellballStatus::ON_GROUND, protocol::GridCoordinates{0, 30}, std::nullopt},
               BrellballStatus::BUSY,
               HexPoint{9, 9}}}) {
        *field.brellball() = {BrellballStatus::BUSY, HexPoint{9, 9}};
        applySituation(field, readSituation(fieldState(c.state), field, grid));
        EXPECT_EQ(field.brellball()->status, c.status);
        EXPECT_EQ(field.brellball()->position, c.cell);
    }
    // A message with no ball at all differs from one with an unusable ball, but it must leave the
    // marker alone too, while the positions are still applied.
    protocol::FieldStateMessage noBall = fieldState({});
    noBall.brellballState.reset();
    *field.brellball() = {BrellballStatus::BUSY, HexPoint{9, 9}};
    applySituation(field, readSituation(noBall, field, grid));
    EXPECT_EQ(field.brellball()->position, (HexPoint{9, 9}));
    EXPECT_TRUE(b(1)->onField);
}

TEST_F(SituationTest, TeamStateWritesNumbersAndTheReceivingSide) {
    protocol::TeamStateMessage m;
    m.turn = 4;
    m.period = 2;
    m.placementBrellballSide = protocol::Side::RIGHT;
    m.phaseInfos = protocol::ClientMatchPhaseInfos{protocol::ClientMatchPhase::PLACEMENT, 12500};
    m.brellumerStates = {
        {1, protocol::BrellumerStatus::KO, 3, 0, std::nullopt},
        {999, protocol::BrellumerStatus::OK, 9, 9, std::nullopt},
        {2, protocol::BrellumerStatus::STUN, 7, 1, protocol::BrellumerAttributes{1, 2, 3, 4, 25, 6}}};
    const Situation s = readSituation(m, field);
    ASSERT_TRUE(s.team);
    // The unknown id 999 is dropped while reading, which leaves 1 and 2.
    EXPECT_EQ(s.team->characters.size(), 2u);
    EXPECT_EQ(s.phase->remainingTime, 12500u);
    applySituation(field, s);
    EXPECT_TRUE(field.brellumersOnField().empty());
    // The entry for 1 carries no attributes, so only health 3 and class orders 0 are written and
    // its maximum health remains 10.
    EXPECT_EQ(b(1)->status, protocol::BrellumerStatus::KO);
    EXPECT_EQ(std::tuple(b(1)->attributes()->health, b(1)->attributes()->classOrders,
                         b(1)->attributes()->maxHealth),
              std::tuple(3, 0, 10));
    // With attributes present, the whole block is replaced, yet current health 7 still comes from
    // the state entry and not from the maximum of 25.
    const auto& a = *b(2)->attributes();
    EXPECT_EQ(std::tuple(a.earth, a.fire, a.air, a.water, a.maxHealth, a.regeneration, a.health),
              std::tuple(1, 2, 3, 4, 25, 6, 7));
    EXPECT_EQ(field.placementBrellballSide, protocol::Side::RIGHT);
    EXPECT_EQ(field.brellball()->status, BrellballStatus::OUT_OF_BOUNDS);
    EXPECT_EQ(field.brellball()->position, std::nullopt);

    // A phase number outside the known values gives no phase, rather than an enum value that later
    // code would have to handle.
    m.phaseInfos->phase = static_cast<protocol::ClientMatchPhase>(7);
    EXPECT_FALSE(readSituation(m, field).phase);
}

TEST(MatchSetup, RostersBecomeCharactersAndZonesStayOnTheField) {
    GridModel grid(35, 10);
    FieldFactory factory(std::make_shared<MatchColorScheme>());
    protocol::MatchInformationMessage m;
    // An empty message gives no setup, so callers must test the result before using it.
    EXPECT_FALSE(readMatchSetup(m, factory, grid));

    auto roster = [](std::int64_t first, int count) {
        protocol::Roster r;
        r.name = "Club";
        r.ranking = protocol::RankingData{1, 2, 3, std::nullopt, std::nullopt, std::nullopt};
        for (int i = 0; i < count; ++i) {
            protocol::BrellumerData d;
            d.id = first + i;
            d.name = "C";
            d.attributes = protocol::BrellumerAttributes{};
            r.characters.push_back(d);
        }
        return r;
    };
    m.side = protocol::Side::RIGHT;
    m.leftRoster = roster(1, 12);
    m.rightRoster = roster(101, 8);
    m.placementZone = {
        {protocol::PlacementZoneType::CENTER, {{0, 0}, {0, 40}}, protocol::GridCoordinates{0, 0}}};
    m.matchStadium = protocol::Stadium::BEACH;
    auto setup = readMatchSetup(m, factory, grid);
    ASSERT_TRUE(setup);
    // A roster is cut at ten characters: 10 of the 12 on the left plus all 8 on the right make 18.
    // The left roster comes first, so index 10 is the first right character, 101, and it is on the
    // player's side because the message says RIGHT.
    EXPECT_EQ(setup->brellumers.size(), 18u);
    EXPECT_EQ(setup->brellumers[10]->id(), 101);
    EXPECT_TRUE(setup->brellumers[10]->onPlayerSide);
    EXPECT_FALSE(setup->brellumers[0]->onPlayerSide);
    // The zone cell (0, 40) is outside the grid and is left out.
    EXPECT_EQ(setup->placementZones.at(protocol::PlacementZoneType::CENTER), (std::vector<HexPoint>{{0, 0}}));
    EXPECT_EQ(setup->leftClub->rankingInformation()->defeats(), 3u);
    EXPECT_EQ(setup->stadium, protocol::Stadium::BEACH);
}

TEST_F(SituationTest, ResolvedOrdersShowBothSides) {
    protocol::ResolutionScenarioMessage scenario;
    auto track = [](std::int64_t id, std::optional<protocol::Order> order) {
        protocol::BrellumerTrack t;
        t.brellumerId = id;
        t.order = std::move(order);
        return t;
    };
    using El = protocol::RegularOrderData::Element;
    protocol::RegularOrderData moveTo{
        {El::AIR, El::FIRE, El::EARTH}, protocol::GridCoordinates{2, 2}, std::nullopt, 102, std::nullopt};
    // An element the game does not know is dropped: the views draw only the four.
    protocol::RegularOrderData onCharacter{
        {El::EARTH, static_cast<El>(9), El::EARTH}, std::nullopt, 1, std::nullopt, std::nullopt};
    protocol::RegularOrderData noElements{
        {}, protocol::GridCoordinates{2, 2}, std::nullopt, 102, std::nullopt};
    // This target is set before watchAll, so it raises nothing in the recorder, and it must
    // survive the track for 2 that has no order.
    b(2)->order().setTargetCell({0, 0});
    scenario.brellumerTracks = {
        track(101, protocol::Order{101, moveTo, std::nullopt, std::nullopt}),
        track(102, protocol::Order{102, onCharacter, std::nullopt, std::nullopt}),
        track(103, protocol::Order{103, std::nullopt, true, protocol::OrvaneMask::COWARD}),
        track(1, protocol::Order{1, noElements, std::nullopt, std::nullopt}),
        track(2, std::nullopt),
        track(999, protocol::Order{})};
    watchAll();
    showResolvedOrders(field, scenario);
    // One event per applied order, in track order. The empty order of 1 still raises its event; 2,
    // without an order, and the unknown 999 raise none.
    EXPECT_EQ(recorder.take(),
              (S{"BrellumerOrderUpdatedEvent.EVENT:101", "BrellumerOrderUpdatedEvent.EVENT:102",
                 "BrellumerOrderUpdatedEvent.EVENT:103", "BrellumerOrderUpdatedEvent.EVENT:1"}));
    EXPECT_EQ(b(101)->order().targetCell(), (HexPoint{2, 2}));
    EXPECT_EQ(b(101)->order().elements(), (std::vector<Element>{El::AIR, El::FIRE, El::EARTH}));
    EXPECT_EQ(b(101)->order().passTarget(), b(102));
    EXPECT_EQ(b(102)->order().targetBrellumer(), b(1));
    const auto elements = b(102)->order().elements();
    EXPECT_EQ(elements[0], El::EARTH);
    // The unknown element loses its value but not its slot: the third element stays at index 2
    // instead of moving up.
    EXPECT_NE(elements[1], static_cast<El>(9));
    EXPECT_EQ(elements[2], El::EARTH);
    EXPECT_EQ(b(103)->order().orvaneMask(), protocol::OrvaneMask::COWARD);
    // Without elements the order counts as empty, even though the message gave it a cell and a
    // pass target.
    EXPECT_TRUE(b(1)->order().emptyOrder());
    EXPECT_EQ(b(2)->order().targetCell(), (HexPoint{0, 0})); // the track without order changed nothing
}

} // namespace
} // namespace brellum::client::match
