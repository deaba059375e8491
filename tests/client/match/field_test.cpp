/*
 * Checks the field model's rules for selecting characters and editing orders, its lookups and
 * display flags, and the factory that turns protocol records into characters and zones. A typical
 * test builds the field, activates a character, starts the recorder, makes an edit and compares
 * the announced lines and the resulting order. That sequence matters: activating drains the
 * recorder, and what happens before watchAll() is not recorded. Edits go to the active character's
 * order, and one character at a time holds the class order.
 */
#include "field_fixture.h"

#include "client/club/errors.h"
#include "support/thrown.h"

namespace brellum::client::match {
namespace {

using E = Element;
using V = std::vector<Element>;
using S = std::vector<std::string>;

// Tests call build() themselves, since some need another team size, a spectator or a recorder that
// watches before setup.
class FieldModelTest : public testing::FieldFixture {};

TEST_F(FieldModelTest, SetupAnnouncesTheBallThenEachCharacterOnce) {
    watchAll();
    build(2);
    EXPECT_EQ(recorder.take(),
              (S{"BrellballAddedEvent.EVENT", "BrellumerAddedEvent.EVENT:1", "BrellumerAddedEvent.EVENT:2",
                 "BrellumerAddedEvent.EVENT:101", "BrellumerAddedEvent.EVENT:102"}));
    for (const auto& c : field.allBrellumers()) {
        EXPECT_EQ(c->onPlayerSide, c->side() == protocol::Side::LEFT);
        EXPECT_TRUE(c->order().emptyOrder());
    }
    // A field accepts setup once. The second call throws and leaves the first state in place: the
    // side is still LEFT and the four characters remain, despite the empty list passed here.
    EXPECT_THROW(field.setup(protocol::Side::RIGHT, field.brellball(), {}, {}), club::IllegalStateError);
    EXPECT_EQ(field.side(), protocol::Side::LEFT);
    EXPECT_EQ(field.allBrellumers().size(), 4u);
}

TEST_F(FieldModelTest, UpdateAnnouncesBallThenCharacterAndOrder) {
    build(1);
    watchAll();
    field.update();
    EXPECT_EQ(recorder.take(), (S{"BrellballUpdatedEvent.EVENT", "BrellumerUpdatedEvent.EVENT:1",
                                  "BrellumerOrderUpdatedEvent.EVENT:1", "BrellumerUpdatedEvent.EVENT:101",
                                  "BrellumerOrderUpdatedEvent.EVENT:101"}));
}

TEST_F(FieldModelTest, SelectionIsOwnSideOnly) {
    build();
    watchAll();
    BrellumerPtr seen, previous;
    auto l = field.on(ActiveBrellumerChangedEvent::EVENT, [&](ActiveBrellumerChangedEvent& e) {
        seen = e.activeBrellumer;
        previous = e.previousActiveBrellumer;
    });
    // Three calls, one line: the opponent 101 is refused, 2 is selected, and selecting 2 again
    // announces nothing.
    field.setActiveBrellumer(b(101));
    field.setActiveBrellumer(b(2));
    field.setActiveBrellumer(b(2));
    EXPECT_EQ(recorder.take().size(), 1u);
    field.setActiveBrellumer(nullptr);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(previous, b(2));
}

TEST_F(FieldModelTest, SpectatorSelectsNobody) {
    build(2, std::nullopt);
    // With no side set, no character counts as the player's own, so the selection is refused.
    field.setActiveBrellumer(b(1));
    EXPECT_EQ(field.activeBrellumer(), nullptr);
    EXPECT_FALSE(b(1)->onPlayerSide);
}

TEST_F(FieldModelTest, ElementsEditTheActiveOrder) {
    build();
    BrellumerPtr a = activate(1);
    watchAll();
    // The first element on an empty order also completes it: FIRE in slot 2 fills slots 0 to 2,
    // and the target becomes the character's own cell.
    field.setBrellumerElement(2, E::FIRE);
    EXPECT_EQ(a->order().targetCell(), a->position);
    EXPECT_EQ(a->order().elements(), (V{E::FIRE, E::FIRE, E::FIRE}));
    EXPECT_EQ(recorder.take(), S{"BrellumerOrderUpdatedEvent.EVENT:1"});

    struct Case {
        int slot;
        E element;
        bool keepsPass;
    };
    // Each round starts from AIR, WATER, WATER with a pass to 2. Replacing the AIR by EARTH loses
    // the pass; replacing the middle WATER by FIRE leaves AIR, FIRE, WATER and keeps it.
    for (const Case& c : {Case{0, E::EARTH, false}, Case{1, E::FIRE, true}}) {
        a->order().setElement(0, E::AIR);
        a->order().setElement(1, E::WATER);
        a->order().setElement(2, E::WATER);
        a->order().setPassTarget(b(2));
        field.setBrellumerElement(c.slot, c.element);
        EXPECT_EQ(a->order().hasPassTarget(), c.keepsPass) << c.slot;
    }
}

TEST_F(FieldModelTest, OneClassOrderASide) {
    build();
    activate(1);
    field.toggleBrellumerClassOrder();
    EXPECT_TRUE(b(1)->order().classOrderActivated());
    activate(2);
    watchAll();
    // Character 1 still holds the class order, so its order is emptied first and then 2 receives
    // it: two lines, in that sequence.
    field.toggleBrellumerClassOrder();
    EXPECT_EQ(recorder.take(),
              (S{"BrellumerOrderUpdatedEvent.EVENT:1", "BrellumerOrderUpdatedEvent.EVENT:2"}));
    EXPECT_TRUE(b(1)->order().emptyOrder());
    EXPECT_EQ(field.classOrderHolder(), b(2));
    // Element and target edits leave a class order alone.
    field.setBrellumerElement(0, E::AIR);
    field.setBrellumerTargetCell({0, 0});
    EXPECT_TRUE(recorder.take().empty());
    field.toggleBrellumerClassOrder();
    EXPECT_TRUE(b(2)->order().emptyOrder());
    EXPECT_EQ(field.classOrderHolder(), nullptr);
}

TEST_F(FieldModelTest, ClassOrderNeedsAUseAndAStandingCharacter) {
    build();
    // Each character has its own attributes object, so zeroing the uses of 1 does not affect 2,
    // which is refused for its KO status.
    activate(1)->attributes()->classOrders = 0;
    field.toggleBrellumerClassOrder();
    EXPECT_TRUE(b(1)->order().emptyOrder());
    activate(2)->status = protocol::BrellumerStatus::KO;
    field.toggleBrellumerClassOrder();
    EXPECT_TRUE(b(2)->order().emptyOrder());
}

TEST_F(FieldModelTest, MaskedClassChoosesAMaskItDoesNotWear) {
    build();
    BrellumerPtr a = b(3);
    auto masked = std::make_shared<BrellumerInMatchModel>(
        BrellumerInMatchModel::Identity{.id = 3, .brellumerClass = 14}, protocol::Side::LEFT, true,
        a->attributes());
    // Rebuild with a masked character in place of 3.
    FieldModel other(rules, modules);
    // The first field has already been set up and would refuse another roster, so the masked
    // character gets a field of its own.
    other.setup(protocol::Side::LEFT, field.brellball(), {masked}, {});
    recorder.watch(other,
                   {FieldModelEvent::ORVANE_MASK_SELECTION_REQUEST, BrellumerOrderUpdatedEvent::EVENT});
    other.setActiveBrellumer(masked);
    // For this class the toggle gives no order by itself; it asks for a mask, and
    // setBrellumerOrvaneMaskOrder then completes the choice.
    other.toggleBrellumerClassOrder();
    EXPECT_EQ(recorder.take(), S{"FieldModel.ORVANE_MASK_SELECTION_REQUEST"});
    EXPECT_TRUE(masked->order().emptyOrder());

    other.setBrellumerOrvaneMaskOrder(protocol::OrvaneMask::CLASS); // worn at the start
    EXPECT_TRUE(masked->order().emptyOrder());
    // Changing the worn mask by hand shifts what is allowed: COWARD is now refused, and CLASS,
    // refused above, is accepted below.
    masked->currentOrvaneMask = protocol::OrvaneMask::COWARD;
    other.setBrellumerOrvaneMaskOrder(protocol::OrvaneMask::COWARD);
    EXPECT_TRUE(recorder.take().empty());
    other.setBrellumerOrvaneMaskOrder(protocol::OrvaneMask::PSYCHO);
    EXPECT_TRUE(masked->order().classOrderActivated());
    EXPECT_EQ(masked->order().orvaneMask(), protocol::OrvaneMask::PSYCHO);
    // Replaces the PSYCHO order. One line for giving PSYCHO and two for this change make the three
    // counted below.
    other.setBrellumerOrvaneMaskOrder(protocol::OrvaneMask::CLASS);
    EXPECT_EQ(masked->order().orvaneMask(), protocol::OrvaneMask::CLASS);
    EXPECT_EQ(recorder.take().size(), 3u); // its own order emptied, then given again
}

TEST_F(FieldModelTest, MoveArrowOnACharacterAsksForTheTarget) {
    build();
    BrellumerPtr a = activate(1);
    // 102 and 103 end up sharing (1, -2), with 102 benched; the target search below must skip it
    // and find 103.
    b(102)->onField = false;
    b(103)->position = b(102)->position;
    watchAll();
    HexPoint request{};
    auto l = field.on(TargetSelectionRequestEvent::EVENT,
                      [&](TargetSelectionRequestEvent& e) { request = e.targetPosition; });
    field.setBrellumerTargetCell(b(101)->position);
    EXPECT_EQ(recorder.take(), (S{"drop_move_arrow_on_occuped_case", "TargetSelectionRequestEvent.EVENT",
                                  "BrellumerOrderUpdatedEvent.EVENT:1"}));
    EXPECT_EQ(a->order().targetBrellumer(), b(101));
    EXPECT_EQ(request, b(101)->position);

    // The target stays at (0, -2), but the order now aims at the cell and no longer at the
    // character standing there.
    field.changeBrellumerTargetToCell();
    EXPECT_EQ(a->order().targetCell(), b(101)->position);

    // A benched character hides nobody; the team-mate standing there is the target.
    field.setBrellumerTargetCell({1, -2});
    EXPECT_EQ(a->order().targetBrellumer(), b(103));
    // With both benched, (1, -2) counts as free ground and gives a plain cell target.
    b(103)->onField = false;
    field.setBrellumerTargetCell({1, -2});
    EXPECT_EQ(a->order().targetType(), TargetType::TARGETING_CELL);
    // Its own cell is no target.
    field.setBrellumerTargetCell(a->position);
    EXPECT_EQ(a->order().targetCell(), a->position);
}

TEST_F(FieldModelTest, EditsWithoutActiveCharacterOrOnAnEmptyOrderDoNothing) {
    build();
    watchAll();
    field.setBrellumerElement(0, E::AIR);
    field.toggleBrellumerClassOrder();
    field.setBrellumerOrvaneMaskOrder(protocol::OrvaneMask::PSYCHO);
    field.setBrellumerTargetCell({0, 0});
    field.changeBrellumerTargetToCell();
    field.setBrellumerPassTarget(b(2));
    activate(1);
    // Character 1 is active now, but a pass cannot start an order: with nothing else given, it is
    // ignored.
    field.setBrellumerPassTarget(b(2));
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_TRUE(b(1)->order().emptyOrder());
}

TEST_F(FieldModelTest, CaptainIsTheEighthAndAShortSideHasNone) {
    build(10);
    EXPECT_EQ(field.getSideCaptain(protocol::Side::LEFT)->id(), 8);
    EXPECT_EQ(field.getSideCaptain(protocol::Side::RIGHT)->id(), 108);
    EXPECT_EQ(field.sideCaptainOrNone(protocol::Side::RIGHT)->id(), 108);
    FieldModel small(rules, modules);
    // Seven on the left is one short of a captain, and the right side has nobody. getSideCaptain
    // throws for both, where sideCaptainOrNone returns null.
    small.setup(protocol::Side::LEFT, field.brellball(), {b(1), b(2), b(3), b(4), b(5), b(6), b(7)}, {});
    for (auto side : {protocol::Side::LEFT, protocol::Side::RIGHT}) {
        EXPECT_EQ(
            brellum::testing::thrownMessage<club::IllegalOperationError>([&] { small.getSideCaptain(side); }),
            "We should have at least 8 brellumers.");
        EXPECT_EQ(small.sideCaptainOrNone(side), nullptr);
    }
}

TEST_F(FieldModelTest, LookupsAndDisplayState) {
    build();
    b(2)->onField = false;
    EXPECT_EQ(field.brellumersOnField().size(), 7u);
    EXPECT_EQ(field.getFirstBrellumerOnField(protocol::Side::RIGHT), std::optional<BrellumerId>(101));
    EXPECT_EQ(field.getBrellumer(std::nullopt), nullptr);
    EXPECT_EQ(field.getBrellumer(999), nullptr);
    EXPECT_EQ(field.getPlacementZoneType(HexPoint{1, 0}), protocol::PlacementZoneType::CENTER);
    EXPECT_EQ(field.getPlacementZoneType(HexPoint{2, 0}), std::nullopt);
    EXPECT_EQ(field.getPlacementZoneType(std::nullopt), std::nullopt);
    EXPECT_EQ(field.getBrellumerInPlacementZone(protocol::PlacementZoneType::CENTER), nullptr);
    // Until now everyone stood on rows 2 and -2, so CENTER had no holder. Either side can hold a
    // zone: 103 is an opponent. BACK_LEFT is not among the built zones and gives null as well.
    b(103)->position = {1, 0};
    EXPECT_EQ(field.getBrellumerInPlacementZone(protocol::PlacementZoneType::CENTER), b(103));
    EXPECT_EQ(field.getBrellumerInPlacementZone(protocol::PlacementZoneType::BACK_LEFT), nullptr);
    // Character 2 is benched but keeps its position, so the two lookups differ on the same cell.
    EXPECT_EQ(field.getOwnBrellumerAt({1, 2}), b(2));
    EXPECT_EQ(field.getOwnBrellumerOnFieldAt({1, 2}), nullptr);

    watchAll();
    // A repeated value is not announced: four blinking calls give two lines, and two calls for the
    // zones give one.
    field.setBlinkingCell(HexPoint{3, 3});
    field.setBlinkingCell(HexPoint{3, 3});
    field.setBlinkingCell(std::nullopt);
    field.setBlinkingCell(std::nullopt);
    field.setDisplayPlacementZones(true);
    field.setDisplayPlacementZones(true);
    EXPECT_EQ(recorder.take(), (S{"FieldModel.BLINKING_CELL_CHANGED", "FieldModel.BLINKING_CELL_CHANGED",
                                  "FieldModel.DISPLAY_PLACEMENT_ZONES_CHANGED"}));
}

TEST_F(FieldModelTest, ResetClearsSelectionHolderAndOrders) {
    build();
    activate(1);
    field.toggleBrellumerClassOrder();
    activate(2);
    field.setBrellumerElement(0, E::AIR);
    watchAll();
    // Emptying the orders raises no order update; of the watched events, the cleared selection is
    // the one announced. A listener cannot count on an order event per character here.
    field.resetBrellumersOrder();
    EXPECT_EQ(recorder.take(), S{"ActiveBrellumerChangedEvent.EVENT"});
    EXPECT_EQ(field.classOrderHolder(), nullptr);
    EXPECT_TRUE(b(1)->order().emptyOrder());
    EXPECT_TRUE(b(2)->order().emptyOrder());
}

TEST(FieldFactory, RosterRecordsBecomeMatchCharacters) {
    auto scheme = std::make_shared<MatchColorScheme>();
    scheme->setSideColor(protocol::Side::RIGHT, 0x0000FF);
    FieldFactory factory(scheme);
    // onPlayerSide is decided by comparison with this side, which is why the same roster made for
    // LEFT further down is not the player's.
    factory.ownSide = protocol::Side::RIGHT;
    protocol::Roster roster;
    protocol::BrellumerData r;
    r.id = 42;
    r.name = "<b>Kim</b>";
    r.attributes = protocol::BrellumerAttributes{1, 2, 3, 4, 20, 2};
    r.brellumerClass = protocol::BrellumerClass::NYXEL;
    r.gender = protocol::Gender::FEMALE;
    r.eyeColor = protocol::ColorData{1, 2, 3};
    // The second record is left at its defaults, and createRoster skips it, so one character comes
    // out of two records.
    roster.characters = {r, protocol::BrellumerData{}};
    auto made = factory.createRoster(roster, protocol::Side::RIGHT);
    ASSERT_EQ(made.size(), 1u);
    const auto& c = *made[0];
    EXPECT_EQ(c.name(), "<b>Kim</b>"); // plain text: escaping belongs to whoever builds markup
    EXPECT_TRUE(c.onPlayerSide);
    EXPECT_FALSE(c.isUniqueCharacter());
    EXPECT_EQ(c.eyeColor(), (toolkit::Color3{1, 2, 3}));
    // No hair colour was given, so it falls back on black. The team colour comes from the scheme:
    // 0x0000FF becomes (0, 0, 255).
    EXPECT_EQ(c.hairColor(), toolkit::Color3::BLACK);
    EXPECT_EQ(c.teamColor(), (toolkit::Color3{0, 0, 255}));
    // The value 20 fills both the current and the maximum health, so a new character starts at
    // full health.
    EXPECT_EQ(std::tuple(c.attributes()->health, c.attributes()->maxHealth, c.attributes()->air),
              std::tuple(20, 20, 3));
    EXPECT_FALSE(factory.createRoster(roster, protocol::Side::LEFT)[0]->onPlayerSide);

    protocol::ZoneData zone{
        protocol::PlacementZoneType::BACK_LEFT, {{1, 2}, {3, 4}}, protocol::GridCoordinates{1, 2}};
    protocol::ZoneData again{
        protocol::PlacementZoneType::BACK_LEFT, {{5, 6}}, protocol::GridCoordinates{5, 6}};
    protocol::ZoneData center{protocol::PlacementZoneType::CENTER, {{0, 0}}, protocol::GridCoordinates{0, 0}};
    EXPECT_EQ(FieldFactory::placementZones({zone}).at(protocol::PlacementZoneType::BACK_LEFT),
              (std::vector<HexPoint>{{1, 2}, {3, 4}}));
    // The CENTER record sits between the two BACK_LEFT ones to show that replacement touches its
    // own type alone. Cells are not merged, which would leave BACK_LEFT with three.
    auto zones = FieldFactory::placementZones({zone, center, again});
    EXPECT_EQ(zones.at(protocol::PlacementZoneType::BACK_LEFT), (std::vector<HexPoint>{{5, 6}}))
        << "a later zone of the same type replaces the earlier one";
    EXPECT_EQ(zones.at(protocol::PlacementZoneType::CENTER), (std::vector<HexPoint>{{0, 0}}));
}

} // namespace
} // namespace brellum::client::match
