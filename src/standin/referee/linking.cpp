/*
 * Checks a finished scenario against the rules its playback depends on and collects a line of text
 * for each broken one, without stopping at the first. linkingFaults checks the interactions one by
 * one, then walks the tracks while noting which track names which interaction, and finally uses
 * those notes to compare both sides. The later steps need the id map and the track set filled by
 * the earlier ones, so the order of the loops matters.
 */
#include "standin/referee/linking.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace brellum::standin::referee {

namespace {

std::string name(const InteractionEntry& entry) {
    return "interaction " + std::to_string(entry.interactionId) + " (type " +
           std::to_string(static_cast<int>(entry.interactionDetails.type)) + ")";
}

// Checks what one interaction can show by itself: the number of participants, the details its type
// requires, roles and times. Links to tracks or to other interactions are left to linkingFaults.
void checkDetails(const InteractionEntry& entry, std::vector<std::string>& faults) {
    const InteractionDetails& d = entry.interactionDetails;
    auto need = [&](bool present, const char* what) {
        if (!present) faults.push_back(name(entry) + " lacks " + what);
    };
    auto participants = [&](std::size_t count) {
        if (d.participants.size() != count)
            faults.push_back(name(entry) + " has " + std::to_string(d.participants.size()) + " participants");
    };
    switch (d.type) {
    case InteractionType::FALL:
        participants(1), need(d.fallDetails.has_value(), "fall details");
        break;
    case InteractionType::PICKUP:
        participants(1), need(d.maneuverTest && d.pickupDetails, "its test and pick-up details");
        break;
    case InteractionType::TOUCHDOWN:
        // The flag must be present but may be false, as for a touchdown scored on catching the
        // ball.
        participants(1),
            need(d.touchdownDetails && d.touchdownDetails->touchdownDuringRun, "touchdown details");
        break;
    case InteractionType::REBOUND:
    case InteractionType::OUT_OF_BOUND:
        participants(0), need(d.onGroundDetails.has_value(), "ground details");
        break;
    case InteractionType::RECEPTION:
        participants(1), need(d.maneuverTest && d.receptionDetails, "its test and reception details");
        break;
    case InteractionType::INTERCEPTION:
        participants(1), need(d.maneuverTest && d.interceptionDetails, "its test and interception details");
        break;
    case InteractionType::CONCEDED_TOUCHDOWN:
        participants(0), need(d.touchdownDetails && d.touchdownDetails->wasConceded, "the conceding side");
        break;
    case InteractionType::FIGHT:
        participants(2);
        need(d.fightTest && d.fightDetails, "its test and fight details");
        if (d.fightTest && d.fightTest->score.size() != 2)
            faults.push_back(name(entry) + " lacks two scores");
        // The size is tested again before indexing, because a wrong count was reported above
        // without leaving the case.
        if (d.participants.size() == 2 && (d.participants[0].role != InteractionRole::FIRST_FIGHTER ||
                                           d.participants[1].role != InteractionRole::SECOND_FIGHTER))
            faults.push_back(name(entry) + " has wrong fighter roles");
        break;
    case InteractionType::PASS:
        participants(2);
        need(d.maneuverTest && d.passDetails, "its test and pass details");
        if (d.participants.size() == 2 && (d.participants[0].role != InteractionRole::PASS_THROWER ||
                                           d.participants[1].role != InteractionRole::PASS_RECEIVER))
            faults.push_back(name(entry) + " has wrong pass roles");
        // The receiver is stored twice, in the pass details and as the second participant, and the
        // two must agree.
        if (d.passDetails && d.participants.size() == 2 &&
            d.passDetails->targetId != d.participants[1].brellumerId)
            faults.push_back(name(entry) + " aims at a character that is not its receiver");
        break;
    }
    if (d.endTick < d.startTick) faults.push_back(name(entry) + " ends before it starts");
}

} // namespace

std::vector<std::string> linkingFaults(const Scenario& scenario, const std::vector<std::int64_t>& onField) {
    std::vector<std::string> faults;
    std::map<std::uint32_t, const InteractionEntry*> byId;
    for (const InteractionEntry& entry : scenario.interaction) {
        // emplace keeps the first entry of a repeated id, so later lookups reach that one.
        if (!byId.emplace(entry.interactionId, &entry).second)
            faults.push_back("interaction id " + std::to_string(entry.interactionId) + " is used twice");
        checkDetails(entry, faults);
    }
    std::set<std::int64_t> tracked;
    std::map<std::uint32_t, std::set<std::int64_t>> namedBy;
    for (const BrellumerTrack& track : scenario.brellumerTracks) {
        std::string who = "track of " + std::to_string(track.brellumerId);
        if (!tracked.insert(track.brellumerId).second) faults.push_back(who + " appears twice");
        std::uint32_t last = 0;
        // Empty until a first item has been read, so a track may begin at any tick and cell. After
        // an item ending at tick 12 on (3, 0), the next must start at tick 12 on (3, 0).
        std::optional<Cell> lastCell;
        for (const TrackItem& item : track.item) {
            // front() and back() on an empty list would be undefined, so the item is reported and
            // skipped; the next one is compared with the last item that had cells.
            if (item.movement.positions.empty()) {
                faults.push_back(who + " has an item without cells");
                continue;
            }
            if (item.movement.startTick < last) faults.push_back(who + " is out of time order");
            // The playback walks one item after the other: each starts where and when the last one ended.
            if (lastCell && (item.movement.startTick != last || item.movement.positions.front() != *lastCell))
                faults.push_back(who + " leaves a gap between two items");
            lastCell = item.movement.positions.back();
            if (item.movement.endTick < item.movement.startTick)
                faults.push_back(who + " has an item ending early");
            if (item.movement.endTick > scenario.turnEndTick)
                faults.push_back(who + " runs past the turn's end");
            last = item.movement.endTick;
            // The same cell twice in a row is allowed; a distance of 2 is not.
            for (std::size_t i = 1; i < item.movement.positions.size(); ++i)
                if (distance(item.movement.positions[i - 1], item.movement.positions[i]) > 1)
                    faults.push_back(who + " jumps between cells");
            if (item.type != TrackItemType::INTERACTION) continue;
            if (!item.interactionId || !byId.contains(*item.interactionId)) {
                faults.push_back(who + " names no interaction of the scenario");
                continue;
            }
            // The key is known to exist here, so the lookup inserts nothing.
            const InteractionDetails& d = byId[*item.interactionId]->interactionDetails;
            // A character has to arrive exactly when the interaction begins; a wait beforehand
            // belongs in an item of its own.
            if (item.movement.startTick != d.startTick)
                faults.push_back(who + " reaches " + name(*byId[*item.interactionId]) + " at another tick");
            namedBy[*item.interactionId].insert(track.brellumerId);
        }
    }
    for (std::int64_t id : onField)
        if (!tracked.contains(id))
            faults.push_back("character " + std::to_string(id) + " on the field has no track");

    // Participants need a track each, but it is enough if one of those tracks names the
    // interaction.
    for (const InteractionEntry& entry : scenario.interaction) {
        const InteractionDetails& d = entry.interactionDetails;
        bool named = false;
        for (const ParticipantDetails& p : d.participants) {
            if (!tracked.contains(p.brellumerId))
                faults.push_back(name(entry) + " has participant " + std::to_string(p.brellumerId) +
                                 " without track");
            // The lookup adds an empty set for an id that no track named. The check below for
            // interactions without participants does not meet it as long as ids are unique.
            if (namedBy[entry.interactionId].contains(p.brellumerId)) named = true;
        }
        if (!d.participants.empty() && !named)
            faults.push_back(name(entry) + " is named by no participant's track");
        if (d.participants.empty() && namedBy.contains(entry.interactionId))
            faults.push_back(name(entry) + " has no participant but a track names it");
        if (d.passDetails) {
            auto next = byId.find(d.passDetails->nextInteractionId);
            if (next == byId.end()) {
                faults.push_back(name(entry) + " names no next interaction");
            } else {
                const InteractionDetails& n = next->second->interactionDetails;
                // A flight ends with a bounce, a try at reception or an interception. Naming an
                // out-of-bound directly is a fault, since the bounce on the field comes first.
                bool endsFlight = n.type == InteractionType::REBOUND ||
                                  n.type == InteractionType::RECEPTION ||
                                  n.type == InteractionType::INTERCEPTION;
                if (!endsFlight) faults.push_back(name(entry) + " ends with " + name(*next->second));
                if (n.startTick <= d.startTick) faults.push_back(name(entry) + " ends before it is thrown");
                // After a failed interception the ball flies on, so the pass must name what
                // follows later.
                if (n.type == InteractionType::INTERCEPTION && n.maneuverTest && !n.maneuverTest->success)
                    faults.push_back(name(entry) + " ends with a failed interception");
            }
        }
        // The link is optional: a caught ball has none, and a dropped one leads to its rebound.
        if (d.receptionDetails && d.receptionDetails->nextInteractionId) {
            auto next = byId.find(*d.receptionDetails->nextInteractionId);
            if (next == byId.end() || next->second->interactionDetails.type != InteractionType::REBOUND)
                faults.push_back(name(entry) + " lets the ball go to something other than a rebound");
        }
    }
    for (const ClassOrderInformation& info : scenario.classOrder) {
        if (!tracked.contains(info.brellumerId))
            faults.push_back("class order of " + std::to_string(info.brellumerId) +
                             " by a character without track");
    }
    return faults;
}

} // namespace brellum::standin::referee
