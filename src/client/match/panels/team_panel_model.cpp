/*
 * Keeps the panel's side and character in step by chaining its setters: a change of side is
 * announced first, then the side's first character on the field is selected and announced in turn.
 * Set-up, phase resets and the two commands all pass through these setters, so listeners hear of
 * the side before the character. Indexes count the characters on the field, not the whole roster,
 * so they shift when an onField flag changes.
 */
#include "client/match/panels/team_panel_model.h"

#include "client/club/errors.h"

#include <algorithm>

namespace brellum::client::match {

namespace {
constexpr int LEFT = static_cast<int>(protocol::Side::LEFT);
constexpr int RIGHT = static_cast<int>(protocol::Side::RIGHT);
} // namespace

void TeamPanelModel::setup(int playerSide, const std::vector<BrellumerPtr>& brellumers,
                           ClubInformationPtr left, ClubInformationPtr right) {
    _playerSide = playerSide;
    _left = std::move(left);
    _right = std::move(right);
    _leftBrellumers.clear();
    _rightBrellumers.clear();
    for (auto& b : brellumers)
        if (b) (b->side() == protocol::Side::LEFT ? _leftBrellumers : _rightBrellumers).push_back(b);
    setSelectedSide(_playerSide);
    _context.dispatchEvent(TeamPanelInitializedEvent(*this));
}

void TeamPanelModel::update() {
    // Zero matches no side, so the early return in setSelectedSide can't swallow the reset when
    // the viewer's side is already shown.
    _selectedSide = 0;
    setSelectedSide(_playerSide);
}

std::vector<BrellumerPtr> TeamPanelModel::onField(int side) const {
    const auto& all = side == LEFT ? _leftBrellumers : _rightBrellumers;
    std::vector<BrellumerPtr> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](auto& b) { return b->onField; });
    return out;
}

void TeamPanelModel::setSelectedSide(int side) {
    if (side == _selectedSide) return;
    // A spectator's -1 is stored as LEFT, so such a viewer starts on the left side.
    _selectedSide = side == SPECTATOR_SIDE ? LEFT : side;
    _context.dispatchEvent(TeamPanelSelectedSideChangedEvent(_selectedSide, onField(_selectedSide)));
    setSelectedBrellumerIndex(0);
}

void TeamPanelModel::setSelectedBrellumerIndex(int index) {
    const auto list = onField(_selectedSide);
    // Index 0 fails here too when the side has nobody on the field; the earlier selection then
    // stays and nothing is announced.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]->onField) return;
    _selected = list[index];
    _context.dispatchEvent(TeamPanelSelectedBrellumerChangedEvent(_selected, index));
}

void TeamPanelModel::setSelectedBrellumer(const BrellumerPtr& brellumer) {
    if (!brellumer || brellumer == _selected) return;
    // A change of side first selects that side's character 0; the last call then moves to the one
    // asked for, so listeners can hear two selections.
    setSelectedSide(static_cast<int>(brellumer->side()));
    const auto list = onField(_selectedSide);
    const auto it = std::find(list.begin(), list.end(), brellumer);
    if (it == list.end())
        throw club::IllegalStateError("The brellumer " + brellumer->toString() +
                                      " was not on the expected side");
    setSelectedBrellumerIndex(static_cast<int>(it - list.begin()));
}

void TeamPanelShowSideCommand::execute() {
    teamPanel.setSelectedSide(event.index == 0 ? LEFT : RIGHT);
}

} // namespace brellum::client::match
