/*
 * Carries lobby requests and the ranking change as typed events: a sender builds one and
 * dispatches it, and the command mapped on its static event type reads the payload. The
 * constructor passes that same static type to the base, so a mapping names both the class and its
 * constant. Payload fields are const and clone() copies the concrete type, so a copy holds the
 * full payload and nobody can alter an event on its way. An absent optional means that the sender
 * named nothing; readers must test it before use.
 */
#pragma once
// The module events into the lobby's roads: open the match creation screen in a mode, challenge a
// player, show the ladder, watch a match; and the ranking change that the club card follows.

#include "client/club/club_model.h"
#include "platform/events.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brellum::client::matchmaking {

struct DisplayMatchCreationTypeEvent : platform::Event {
    static constexpr platform::EventType<DisplayMatchCreationTypeEvent> EVENT{
        "com.zizivazadadir.brellum.client.matchmaking.event.DisplayMatchCreationTypeEvent.EVENT"};
    // Callers may leave the nickname out, as the home module does when it returns to tournament
    // creation with the type alone.
    explicit DisplayMatchCreationTypeEvent(int matchCreationType, std::optional<std::string> nickname = {})
        : Event(EVENT)
        , matchCreationType(matchCreationType)
        , nickname(std::move(nickname)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<DisplayMatchCreationTypeEvent>(*this);
    }
    const int matchCreationType;
    const std::optional<std::string> nickname;
};

struct CreateChallengeEvent : platform::Event {
    static constexpr platform::EventType<CreateChallengeEvent> EVENT{
        "com.zizivazadadir.brellum.client.matchmaking.event.CreateChallengeEvent.EVENT"};
    explicit CreateChallengeEvent(std::string guestNickname)
        : Event(EVENT)
        , guestNickname(std::move(guestNickname)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<CreateChallengeEvent>(*this); }
    const std::string guestNickname;
};

struct DisplayLadderRequestEvent : platform::Event {
    static constexpr platform::EventType<DisplayLadderRequestEvent> DISPLAY_LADDER_REQUEST{
        "com.zizivazadadir.brellum.client.ladder.event.DisplayLadderRequestEvent.DISPLAY_LADDER_REQUEST"};
    explicit DisplayLadderRequestEvent(std::optional<std::string> nickName = {})
        : Event(DISPLAY_LADDER_REQUEST)
        , nickName(std::move(nickName)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<DisplayLadderRequestEvent>(*this);
    }
    const std::optional<std::string> nickName;
};

struct MatchSpectateEvent : platform::Event {
    static constexpr platform::EventType<MatchSpectateEvent> EVENT{
        "com.zizivazadadir.brellum.client.matchmaking.event.MatchSpectateEvent.EVENT"};
    // The constructor is private, so outside code builds a new event through these two factories
    // and exactly one of the two fields is set. withMatchId(0) still gives hasMatchId() true and
    // hasNickname() false, since presence is tested, not the value.
    static MatchSpectateEvent withMatchId(std::int64_t id) { return MatchSpectateEvent(id, std::nullopt); }
    static MatchSpectateEvent withNickname(std::string nickname) {
        return MatchSpectateEvent(std::nullopt, std::move(nickname));
    }
    std::unique_ptr<Event> clone() const override { return std::make_unique<MatchSpectateEvent>(*this); }
    bool hasMatchId() const { return matchId.has_value(); }
    bool hasNickname() const { return nickname.has_value(); }
    const std::optional<std::int64_t> matchId;
    const std::optional<std::string> nickname;

private:
    MatchSpectateEvent(std::optional<std::int64_t> id, std::optional<std::string> nick)
        : Event(EVENT)
        , matchId(id)
        , nickname(std::move(nick)) {}
};

/// The club's record changed; carries the very object the club model holds.
struct RankingUpdatedEvent : platform::Event {
    static constexpr platform::EventType<RankingUpdatedEvent> RANKING_UPDATED{
        "com.zizivazadadir.brellum.client.ladder.event.RankingUpdatedEvent"};
    explicit RankingUpdatedEvent(std::shared_ptr<const club::RankingInformation> ranking)
        : Event(RANKING_UPDATED)
        , rankingInformation(std::move(ranking)) {}
    // Copies the pointer, not the ranking: the clone and the original share one read-only record,
    // which stays alive at least as long as either event does.
    std::unique_ptr<Event> clone() const override { return std::make_unique<RankingUpdatedEvent>(*this); }
    const std::shared_ptr<const club::RankingInformation> rankingInformation;
};

} // namespace brellum::client::matchmaking
