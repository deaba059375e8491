/*
 * Runs the selection, placement-drag and order-drag commands with hand-built events on a small
 * field, then checks positions, orders, previews and announced events. Tests set the phase, the
 * arrow switch or the active character first, since these decide whether a command acts. The
 * recorder sees field and module events, while previews come through a separate context dispatcher
 * and gather in a list. The last test goes through the real wiring, dispatching events on a
 * context to compare a player with a spectator.
 */
#include "client/match/strategic/model/commands.h"
#include "field_fixture.h"

namespace brellum::client::match {
namespace {

using S = std::vector<std::string>;
using E = Element;

// Stands in for the match the commands query; tests write phase and arrows directly between calls,
// and panel keeps the shown ids in click order.
struct FakeMatch : IStrategicMatch {
    MatchState phase = MatchState::ORDER_PHASE;
    bool arrows = true;
    std::vector<BrellumerId> panel;
    MatchState state() const override { return phase; }
    bool directionArrowsDndEnabled() const override { return arrows; }
    void selectInTeamPanel(const BrellumerPtr& b) override { panel.push_back(b->id()); }
};

class CommandsTest : public testing::FieldFixture {
protected:
    void SetUp() override { build(); }
    void click(std::optional<BrellumerId> id) {
        BrellumerClickedEvent e(id);
        SelectActiveBrellumerCommand{match, field, e}.execute();
    }
    // Runs both drag commands on the same event, as the phase decides which one acts: a single
    // drag in the placement phase yields one preview, not two.
    void drag(platform::EventType<DragNDropEvent> kind, SpacePoint point, bool drop, BrellumerId id = 1) {
        auto data = std::make_shared<LinkedBrellumerData>(kind, id);
        DragNDropEvent e(kind, drop, {point.x, point.y}, data);
        PlacementDragNDropCommand{match, field, grid, context, modules, e}.execute();
        StrategicDragNDropCommand{match, field, grid, context, e}.execute();
    }
    void dragTo(platform::EventType<DragNDropEvent> kind, HexPoint cell, bool drop, BrellumerId id = 1) {
        drag(kind, GridModel::spacePoint(cell), drop, id);
    }
    /// The previews raised on the context, as their end points.
    std::vector<SpacePoint> previews;
    // SetUp does not call this: a test that checks previews must do so before its first drag. The
    // three kinds share one list, so they are compared by order and end point, not by kind.
    void SetUpPreviews() {
        for (auto t : {DragNDropUpdateViewEvent::PLACEMENT, DragNDropUpdateViewEvent::DIRECTION,
                       DragNDropUpdateViewEvent::PASS})
            listeners +=
                context.on(t, [this](DragNDropUpdateViewEvent& e) { previews.push_back(e.position); });
    }

    FakeMatch match;
    GridModel grid{35, 10};
    platform::ContextDispatcher context;
    platform::Listeners listeners;
};

TEST_F(CommandsTest, ClicksSelectInTheOrdersPhaseAndAlwaysShowTheTeamPanel) {
    click(2);
    EXPECT_EQ(field.activeBrellumer(), b(2));
    // An opponent's click adds 101 to the panel but keeps 2 selected. The empty and unknown ids
    // below add no entry, and after them nobody is selected.
    click(101);
    EXPECT_EQ(field.activeBrellumer(), b(2));
    click(std::nullopt);
    click(999);
    EXPECT_EQ(field.activeBrellumer(), nullptr);
    EXPECT_EQ(match.panel, (std::vector<BrellumerId>{2, 101}));

    match.phase = MatchState::PLACEMENT_PHASE;
    click(3);
    EXPECT_EQ(field.activeBrellumer(), nullptr);
    EXPECT_EQ(match.panel.back(), 3);
}

TEST_F(CommandsTest, PlacementDropTakesAZoneCellAndSwapsWithItsHolder) {
    match.phase = MatchState::PLACEMENT_PHASE;
    SetUpPreviews();
    watchAll();
    const HexPoint home = b(1)->position;
    // Without a drop the preview follows the raw pointer, unsnapped, and the blinking cell is the
    // character's home (0, 2), not the one under the pointer.
    drag(LinkedBrellumerData::BRELLUMER, {0.2, 0.1}, false);
    EXPECT_EQ(previews, std::vector<SpacePoint>{(SpacePoint{0.2, 0.1})});
    EXPECT_EQ(field.blinkingCell(), home);
    EXPECT_EQ(b(1)->position, home);
    recorder.take();

    dragTo(LinkedBrellumerData::BRELLUMER, {0, 0}, true);
    EXPECT_EQ(b(1)->position, (HexPoint{0, 0}));
    EXPECT_EQ(field.blinkingCell(), std::nullopt);
    auto lines = recorder.take();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "placement_brellumer_dropped");
    EXPECT_EQ(lines[1], "FieldModel.BLINKING_CELL_CHANGED");
    EXPECT_EQ(lines[2], "BrellballUpdatedEvent.EVENT");

    // Another cell of its own zone: it moves, with the occupied sound.
    dragTo(LinkedBrellumerData::BRELLUMER, {1, 0}, true);
    // CENTER holds (0, 0) and (1, 0), and character 1 itself already stands in it, so the zone
    // counts as occupied.
    EXPECT_EQ(b(1)->position, (HexPoint{1, 0}));
    EXPECT_EQ(recorder.take()[0], "placement_brellumer_dropped_onoccupedzone");

    // A held zone: the holder takes the dragged character's former cell.
    const HexPoint former = b(2)->position;
    // Character 1 stands at (1, 0), not on the drop cell, yet it gives way because both cells
    // belong to CENTER: 2 goes to (0, 0) and 1 to (1, 2).
    dragTo(LinkedBrellumerData::BRELLUMER, {0, 0}, true, 2);
    EXPECT_EQ(b(2)->position, (HexPoint{0, 0}));
    EXPECT_EQ(b(1)->position, former);

    // Outside every zone: nobody moves, the blinking stops, every sprite is redrawn.
    field.setBlinkingCell(former);
    recorder.take();
    dragTo(LinkedBrellumerData::BRELLUMER, {8, 0}, true, 2);
    EXPECT_EQ(b(2)->position, (HexPoint{0, 0}));
    EXPECT_EQ(field.blinkingCell(), std::nullopt);
    // One blinking change, one ball update, then two lines for each of the eight characters: 2 + 2
    // * 8 = 18, which leaves no room for a sound.
    EXPECT_EQ(recorder.take().size(), 2u + 2 * field.allBrellumers().size());
}

TEST_F(CommandsTest, DragsOutsideTheirPhaseOrWithoutTheirCharacterDoNothing) {
    SetUpPreviews();
    watchAll();
    for (MatchState s :
         {MatchState::PLACEMENT_PHASE_DONE, MatchState::ORDER_PHASE_DONE, MatchState::RESOLUTION}) {
        match.phase = s;
        dragTo(LinkedBrellumerData::BRELLUMER, {0, 0}, false);
        dragTo(LinkedBrellumerData::BRELLUMER, {0, 0}, true);
        dragTo(LinkedBrellumerData::PASS, {1, 2}, true);
    }
    match.phase = MatchState::PLACEMENT_PHASE;
    dragTo(LinkedBrellumerData::BRELLUMER, {0, 0}, true, 999);
    match.phase = MatchState::ORDER_PHASE; // no active character
    dragTo(LinkedBrellumerData::BRELLUMER, {0, 0}, false);
    dragTo(LinkedBrellumerData::BRELLUMER, {0, 0}, true);
    dragTo(LinkedBrellumerData::PASS, {1, 2}, true);
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(b(1)->position, (HexPoint{0, 2}));
}

TEST_F(CommandsTest, MoveArrowSnapsToCellsAndFallsBackOnItsCharacter) {
    activate(1);
    SetUpPreviews();
    const SpacePoint start = GridModel::spacePoint(b(1)->position);
    // 4.2 snaps to the cell (4, 0); x = 40 lies off the grid, so the arrow returns to its
    // character's cell.
    drag(LinkedBrellumerData::BRELLUMER, {4.2, 0.1}, false);
    drag(LinkedBrellumerData::BRELLUMER, {40, 0}, false);
    EXPECT_EQ(previews, (std::vector<SpacePoint>{GridModel::spacePoint({4, 0}), start}));
    dragTo(LinkedBrellumerData::BRELLUMER, {4, 0}, true);
    EXPECT_EQ(b(1)->order().targetCell(), (HexPoint{4, 0}));
    // A drop off the grid still edits the order: the target becomes the character's own cell.
    drag(LinkedBrellumerData::BRELLUMER, {40, 0}, true);
    EXPECT_EQ(b(1)->order().targetCell(), b(1)->position);

    // With the arrows off, the move drop is ignored and the target stays as it was. The pass drop
    // still works, and the earlier move drops have left it an order to join.
    match.arrows = false;
    dragTo(LinkedBrellumerData::BRELLUMER, {4, 0}, true);
    EXPECT_EQ(b(1)->order().targetCell(), b(1)->position);
    dragTo(LinkedBrellumerData::PASS, b(2)->position, true);
    EXPECT_EQ(b(1)->order().passTarget(), b(2));
}

TEST_F(CommandsTest, PassArrowFindsTeamMatesOnTheFieldOnly) {
    activate(1);
    // A pass needs an order that is not empty, so an element is set first.
    field.setBrellumerElement(0, E::AIR);
    SetUpPreviews();
    const SpacePoint start = GridModel::spacePoint(b(1)->position);
    // Near team-mate 2 the arrow snaps to its cell; over empty ground it keeps the raw point,
    // where a move arrow would snap to (4, 0); off the grid it returns to its start.
    drag(LinkedBrellumerData::PASS, GridModel::spacePoint(b(2)->position).plus({0.2, 0.1}), false);
    drag(LinkedBrellumerData::PASS, {4.2, 0.1}, false);
    drag(LinkedBrellumerData::PASS, {40, 0}, false);
    EXPECT_EQ(previews, (std::vector<SpacePoint>{GridModel::spacePoint(b(2)->position), {4.2, 0.1}, start}));

    struct Case {
        HexPoint cell;
        BrellumerPtr receiver;
    };
    // The order of the cases matters: each one that expects no receiver follows one that set a
    // receiver, so null shows that the old target was cleared. An opponent does not count as a
    // receiver, while the passer itself does.
    for (const Case& c :
         {Case{b(2)->position, b(2)}, Case{{4, 0}, nullptr}, Case{b(2)->position, b(2)},
          Case{b(101)->position, nullptr}, Case{b(1)->position, b(1)}, Case{{40, 0}, nullptr}}) {
        dragTo(LinkedBrellumerData::PASS, c.cell, true);
        EXPECT_EQ(b(1)->order().passTarget(), c.receiver) << c.cell.toString();
    }

    // A benched character's old cell does not hide the team-mate standing there.
    b(3)->position = b(4)->position;
    b(3)->onField = false;
    dragTo(LinkedBrellumerData::PASS, b(4)->position, true);
    EXPECT_EQ(b(1)->order().passTarget(), b(4));
}

TEST_F(CommandsTest, PassDroppedOnAnEmptyOrderDoesNothing) {
    activate(1);
    watchAll();
    dragTo(LinkedBrellumerData::PASS, b(2)->position, true);
    EXPECT_TRUE(b(1)->order().emptyOrder());
    EXPECT_TRUE(recorder.take().empty());
}

TEST(StrategicModelContextPart, WiresCommandsForAPlayerOnly) {
    for (bool spectator : {false, true}) {
        platform::Context context(nullptr, nullptr);
        club::RulesConstants constants;
        auto match = std::make_shared<FakeMatch>();
        context.injector.mapValue(std::make_shared<club::Rules>(constants));
        context.injector.mapValue<IStrategicMatch>(match);
        context.injector.mapValue<IMatchColorScheme>(std::make_shared<MatchColorScheme>());
        context.install<StrategicModelContextPart>(spectator);

        auto& field = context.injector.get<FieldModel>();
        EXPECT_EQ(context.injector.get<GridModel>().cells().size(), 745u);
        const auto& factory = context.injector.get<FieldFactory>();
        auto one = factory.createBrellumer({.id = 7, .brellumerClass = 1, .gender = 1}, nullptr,
                                           protocol::Side::LEFT);
        field.setup(spectator ? std::nullopt : std::optional(protocol::Side::LEFT),
                    FieldFactory::createBrellball(protocol::BrellballStatus::ON_GROUND, HexPoint{0, 0}),
                    {one}, {});

        // The panel opens in both rounds; the selection follows for the player alone, as a
        // spectator's field has no side.
        context.dispatcher.dispatchEvent(BrellumerClickedEvent(7));
        EXPECT_EQ(match->panel, std::vector<BrellumerId>{7});
        EXPECT_EQ(field.activeBrellumer(), spectator ? nullptr : one);
        field.setActiveBrellumer(one); // refused for a spectator; the element click must do nothing anyway
        context.dispatcher.dispatchEvent(ElementClickedEvent(1, E::EARTH));
        EXPECT_EQ(one->order().emptyOrder(), spectator);
        context.dispatcher.dispatchEvent(IndexEvent(OrderPanelEvents::ORVANEMASK_CLICKED, 2));
        EXPECT_EQ(one->order().classOrderActivated(), !spectator);
        EXPECT_EQ(one->order().orvaneMask().has_value(), !spectator);
        // For the player this toggles off the class order given by the mask click; for the
        // spectator there was none, so the order is empty in both rounds.
        context.dispatcher.dispatchEvent(platform::Event(OrderPanelEvents::CLASS_ORDER_CLICKED));
        EXPECT_TRUE(one->order().emptyOrder());
    }
}

} // namespace
} // namespace brellum::client::match
