/*
 * Stores each new value before raising the event that carries this model, so a listener reading it
 * back already sees the new mode or stadium; match_creation_view.cpp redraws that way.
 */
#include "client/matchmaking/match_creation_model.h"

namespace brellum::client::matchmaking {

void MatchCreationModel::setCreationType(int type) {
    _creationType = type;
    MatchCreationEvent changed(CREATION_MODE_CHANGED, *this);
    _modules.dispatchEvent(changed);
}

void MatchCreationModel::setSelectedStadium(int stadium) {
    _selectedStadium = stadium;
    MatchCreationEvent changed(SELECTED_STADIUM_UPDATED, *this);
    _modules.dispatchEvent(changed);
}

void MatchCreationModel::clear() {
    _matchRequestRunning = false;
    // Negative one reads as none in hasChallengeOfferId().
    _challengeOfferId = -1;
    _selectedStadium = -1;
}

void MatchCreationModel::reset() {
    clear();
    _creationType = MatchCreationType::RANDOM;
    _guestNickname.reset();
    _tournamentType = 0;
    _lastTournamentId.reset();
}

} // namespace brellum::client::matchmaking
