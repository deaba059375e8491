/*
 * Runs the team panel's model with no view attached and checks the events it raises. Listeners on
 * the context write each side or character event as a short string into one shared log, so an
 * expectation covers both kinds and their order. A test sets up, drops the setup's own events with
 * take(), acts through the model or a tab command, and compares what came since.
 */
#include "client/match/panels/team_panel_model.h"
#include "field_fixture.h"

#include <gtest/gtest.h>

namespace brellum::client::match::testing {
namespace {

class TeamPanelTest : public FieldFixture {
protected:
    // The listeners go on before model.setup, so the events raised by the setup itself reach the
    // log too.
    void setUp(int side, int perSide = 3) {
        build(perSide);
        recorder.watch(context,
                       {TeamPanelSelectedSideChangedEvent::EVENT,
                        TeamPanelSelectedBrellumerChangedEvent::EVENT, TeamPanelInitializedEvent::EVENT});
        sides.clear();
        listeners += context.on(TeamPanelSelectedSideChangedEvent::EVENT, [this](platform::Event& e) {
            auto& s = *e.as<TeamPanelSelectedSideChangedEvent>();
            sides.push_back(std::to_string(s.side) + "/" + std::to_string(s.brellumers.size()));
        });
        listeners += context.on(TeamPanelSelectedBrellumerChangedEvent::EVENT, [this](platform::Event& e) {
            auto& s = *e.as<TeamPanelSelectedBrellumerChangedEvent>();
            // Character events read id@index and side events side/count: "103@2" is character 103
            // at index 2, "2/3" is side 2 with three characters.
            sides.push_back(std::to_string(s.brellumer->id()) + "@" + std::to_string(s.index));
        });
        model.setup(side, field.allBrellumers(), nullptr, nullptr);
    }
    std::vector<std::string> take() { return std::exchange(sides, {}); }

    platform::ContextDispatcher context;
    TeamPanelModel model{context};
    std::vector<std::string> sides;
    platform::Listeners listeners;
};

TEST_F(TeamPanelTest, SetupShowsTheViewersSideFirstAndASpectatorSeesTheLeft) {
    setUp(-1);
    EXPECT_EQ(take(), (std::vector<std::string>{"1/3", "1@0"}));
    EXPECT_EQ(recorder.take().back(), "TeamPanelInitializedEvent.EVENT");
    model.update();
    EXPECT_EQ(take(), (std::vector<std::string>{"1/3", "1@0"})) << "update always raises the side again";
}

TEST_F(TeamPanelTest, FieldClickOnTheOtherSideShowsItsFirstThenTheCharacter) {
    setUp(1);
    take();
    model.setSelectedBrellumer(b(103));
    EXPECT_EQ(take(), (std::vector<std::string>{"2/3", "101@0", "103@2"}));
    model.setSelectedBrellumer(b(103));
    EXPECT_TRUE(take().empty()) << "the selected character again changes nothing";
    // A character off the field is refused with an exception rather than ignored.
    b(2)->onField = false;
    EXPECT_THROW(model.setSelectedBrellumer(b(2)), club::IllegalStateError);
}

TEST_F(TeamPanelTest, TabCommandsSelectSidesAndIndicesWithinTheOnFieldList) {
    setUp(1);
    take();
    static constexpr platform::EventType<IndexEvent> X{"x"};
    IndexEvent right(X, 7), tab(X, 2), empty(X, 3);
    TeamPanelShowSideCommand{model, right}.execute();
    EXPECT_EQ(take(), (std::vector<std::string>{"2/3", "101@0"}));
    TeamPanelShowBrellumerCommand{model, tab}.execute();
    // Unlike setSelectedBrellumer, the tab command raises its event again for the character
    // already selected.
    TeamPanelShowBrellumerCommand{model, tab}.execute();
    TeamPanelShowBrellumerCommand{model, empty}.execute();
    EXPECT_EQ(take(), (std::vector<std::string>{"103@2", "103@2"})) << "no event for an empty tab";
    // With its three characters off the field, side 2 is shown as "2/0" and no character event
    // follows.
    for (int id : {101, 102, 103})
        b(id)->onField = false;
    TeamPanelShowSideCommand{model, IndexEvent(X, 0)}.execute();
    TeamPanelShowSideCommand{model, right}.execute();
    EXPECT_EQ(take(), (std::vector<std::string>{"1/3", "1@0", "2/0"}));
    EXPECT_EQ(model.selectedBrellumer(), b(1)) << "an empty side keeps the selection";
}

} // namespace
} // namespace brellum::client::match::testing
