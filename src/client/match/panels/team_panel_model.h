#pragma once
// The team panel's state: both sides' characters, the side shown and the character selected. The
// match sets it up once and resets it at every placement and orders phase; tab clicks and clicks
// on the field change it. Every change is announced on the strategic context after it is made.

#include "client/club/club_model.h"
#include "client/match/strategic/model/events.h"
#include "platform/context.h"

#include <memory>
#include <optional>
#include <vector>

namespace brellum::client::match {

using ClubInformationPtr = std::shared_ptr<const club::ClubInformation>;

struct TeamPanelSelectedSideChangedEvent : platform::Event {
    static constexpr platform::EventType<TeamPanelSelectedSideChangedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.TeamPanelSelectedSideChangedEvent.EVENT"};
    TeamPanelSelectedSideChangedEvent(int side, std::vector<BrellumerPtr> brellumers)
        : Event(EVENT)
        , side(side)
        , brellumers(std::move(brellumers)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<TeamPanelSelectedSideChangedEvent>(*this);
    }
    const int side;
    /// The side's characters on the field.
    const std::vector<BrellumerPtr> brellumers;
};

struct TeamPanelSelectedBrellumerChangedEvent : platform::Event {
    static constexpr platform::EventType<TeamPanelSelectedBrellumerChangedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.TeamPanelSelectedBrellumerChangedEvent."
        "EVENT"};
    TeamPanelSelectedBrellumerChangedEvent(BrellumerPtr brellumer, int index)
        : Event(EVENT)
        , brellumer(std::move(brellumer))
        , index(index) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<TeamPanelSelectedBrellumerChangedEvent>(*this);
    }
    const BrellumerPtr brellumer;
    /// Its place among the side's characters on the field; 5 or more during placement.
    const int index;
};

class TeamPanelModel;

struct TeamPanelInitializedEvent : platform::Event {
    static constexpr platform::EventType<TeamPanelInitializedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.TeamPanelInitializedEvent.EVENT"};
    explicit TeamPanelInitializedEvent(const TeamPanelModel& model)
        : Event(EVENT)
        , model(model) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<TeamPanelInitializedEvent>(*this);
    }
    const TeamPanelModel& model;
};

class TeamPanelModel {
public:
    static constexpr int SPECTATOR_SIDE = -1;

    explicit TeamPanelModel(platform::ContextDispatcher& context)
        : _context(context) {}

    /// Once per match: the viewer's side (LEFT 1, RIGHT 2, -1 watching), every character (left
    /// roster then right) and both clubs. Shows the viewer's side, then announces the set-up.
    void setup(int playerSide, const std::vector<BrellumerPtr>& brellumers, ClubInformationPtr left,
               ClubInformationPtr right);
    /// At each phase start: back to the viewer's side and its first character on the field.
    void update();

    void setSelectedSide(int side);
    void setSelectedBrellumerIndex(int index);
    /// Throws club::IllegalStateError when the character is not on the field of its side.
    void setSelectedBrellumer(const BrellumerPtr& brellumer);

    int playerSide() const { return _playerSide; }
    int selectedSide() const { return _selectedSide; }
    const BrellumerPtr& selectedBrellumer() const { return _selected; }
    const ClubInformationPtr& leftClubInformation() const { return _left; }
    const ClubInformationPtr& rightClubInformation() const { return _right; }
    /// The side's characters on the field, in roster order.
    std::vector<BrellumerPtr> onField(int side) const;

private:
    platform::ContextDispatcher& _context;
    int _playerSide = 0, _selectedSide = 0;
    ClubInformationPtr _left, _right;
    std::vector<BrellumerPtr> _leftBrellumers, _rightBrellumers;
    BrellumerPtr _selected;
};

/// The team panel mediator's requests on the strategic context.
struct TeamPanelRequests {
    static constexpr platform::EventType<IndexEvent> SELECTED_SIDE_UPDATED{
        "com.zizivazadadir.brellum.client.match.strategic.view.teampanel.TeamPanelMediator.SELECTED_SIDE_"
        "UPDATED"};
    static constexpr platform::EventType<IndexEvent> SELECTED_BRELLUMER_UPDATED{
        "com.zizivazadadir.brellum.client.match.strategic."
        "view.teampanel.TeamPanelMediator.SELECTED_BRELLUMER_UPDATED"};
};

struct TeamPanelShowBrellumerCommand {
    TeamPanelModel& teamPanel;
    const IndexEvent& event;
    void execute() { teamPanel.setSelectedBrellumerIndex(event.index); }
};

/// Tab 0 shows the left side, any other tab the right.
struct TeamPanelShowSideCommand {
    TeamPanelModel& teamPanel;
    const IndexEvent& event;
    void execute();
};

} // namespace brellum::client::match
