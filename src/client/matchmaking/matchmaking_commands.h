#pragma once
// The commands of the lobby's roads into a match: open the match creation screen, ask for and
// cancel a random match, follow the waiting list, choose the stadium of a challenge; send, receive,
// accept, refuse and withdraw challenges; ask to watch a match; keep the club and its ranking.

#include "client/chat/chat_commands.h"
#include "client/chat/chat_lines.h"
#include "client/chat/chat_menu.h"
#include "client/chat/chat_model.h"
#include "client/club/club_model.h"
#include "client/i18n/translator.h"
#include "client/matchmaking/match_creation_model.h"
#include "client/matchmaking/matchmaking_events.h"
#include "client/network/builders.h"
#include "client/premiumservice/premium_content.h"
#include "client/shell/message_box.h"
#include "client/shell/screens.h"
#include "net/pipeline.h"
#include "toolkit/utils/network_event.h"

#include <memory>

namespace brellum::client::matchmaking {

using LobbyPipeline = platform::Named<net::ChannelPipeline, "LOBBY">;

/// The box of the request still pending that has the player's only Cancel or Accept button. An
/// error box of another request replaces it; its OK shows this box again while the request runs.
class PendingRequestBox {
public:
    static constexpr platform::EventType<platform::Event> SHOW_AGAIN{
        "com.zizivazadadir.brellum.client.matchmaking.controller.PendingRequestBox.SHOW_AGAIN"};
    void hold(const shell::MessageBoxEvent& box) { _box = std::make_shared<shell::MessageBoxEvent>(box); }
    void drop() { _box.reset(); }
    const std::shared_ptr<const shell::MessageBoxEvent>& box() const { return _box; }

private:
    std::shared_ptr<const shell::MessageBoxEvent> _box;
};

/// What the lobby's request commands share: the match creation model, the pending request's box,
/// and the message boxes they show in the player's language.
struct RequestBoxes {
    MatchCreationModel& model;
    PendingRequestBox& pending;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    /// A translated text without tags, as message box markup.
    platform::Markup text(const std::string& key) const;
    void show(shell::MessageBoxEvent box) const;
    /// The box of a request that runs on: shown now, and again after another request's error box.
    void showPending(const shell::MessageBoxEvent& box) const;
};

/// Shows the held box again when its request is still pending.
struct ShowPendingRequestBoxCommand {
    PendingRequestBox& pending;
    const MatchCreationModel& model;
    platform::ModuleDispatcher& modules;
    void execute();
};

struct DisplayMatchCreationTypeCommand {
    MatchCreationModel& model;
    platform::ContextDispatcher& context;
    platform::ModuleDispatcher& modules;
    const DisplayMatchCreationTypeEvent& event;
    void execute();
};

struct RequestRandomMatchCommand {
    RequestBoxes& boxes;
    LobbyPipeline pipeline;
    void execute();
};

/// Only while a request runs: a list that arrives after the player's cancel brings nothing back.
struct WaitingListUpdatedCommand {
    RequestBoxes& boxes;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct CancelMatchRequestCommand {
    static constexpr platform::EventType<platform::Event> CANCEL_MATCH_REQUEST{
        "com.zizivazadadir.brellum.client.matchmaking.controller.CancelMatchRequestCommand.CANCEL_MATCH_"
        "REQUEST"};
    RequestBoxes& boxes;
    LobbyPipeline pipeline;
    void execute();
};

struct SelectStadiumCommand {
    MatchCreationModel& model;
    const premiumservice::ItemAvailabilityChecker& checker;
    const platform::Event& event;
    void execute();
};

struct CreateChallengeCommand {
    RequestBoxes& boxes;
    LobbyPipeline pipeline;
    const CreateChallengeEvent& event;
    void execute();
};

struct ChallengeCreatedCommand {
    RequestBoxes& boxes;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ChallengeProposalCommand {
    RequestBoxes& boxes;
    shell::IBrellumViewDisplayer& screens;
    LobbyPipeline pipeline;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The player's answer to the challenge held: accepting it or, for its sender too, withdrawing it.
struct AnswerChallengeCommand {
    static constexpr platform::EventType<platform::Event> ACCEPT_CHALLENGE{
        "com.zizivazadadir.brellum.client.matchmaking.controller.AcceptChallengeCommand.ACCEPT_CHALLENGE"};
    static constexpr platform::EventType<platform::Event> ABANDON_CHALLENGE{
        "com.zizivazadadir.brellum.client.matchmaking.controller.AbandonChallengeCommand.ABANDON_CHALLENGE"};
    RequestBoxes& boxes;
    LobbyPipeline pipeline;
    const platform::Event& event;
    void execute();
};

struct ChallengeCanceledCommand {
    RequestBoxes& boxes;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ChallengeErrorCommand {
    RequestBoxes& boxes;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The chat's "watch" (typed, or from a nickname's menu): spectate that player's match.
struct WatchFromChatCommand {
    platform::ModuleDispatcher& modules;
    const chat::WatchRequestEvent& event;
    void execute();
};

/// A nickname menu's "challenge": the challenge tab of the match creation, that player named.
struct ChallengeFromChatCommand {
    platform::ModuleDispatcher& modules;
    const chat::ChatNicknameEvent& event;
    void execute();
};

/// A nickname menu's "ranking": the ladder, opened at that player's place.
struct LadderFromChatCommand {
    platform::ModuleDispatcher& modules;
    const chat::ChatNicknameEvent& event;
    void execute();
};

struct SendMatchSpectateRequestCommand {
    shell::IBrellumViewDisplayer& screens;
    chat::IChatModel& chat;
    const chat::ChatMessageFactory& lines;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    LobbyPipeline pipeline;
    const MatchSpectateEvent& event;
    void execute();
};

struct MatchSpectateErrorCommand {
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The own club from a club-information message, keeping the ranking it had.
struct ClubInformationCommand {
    club::ClubModel& clubModel;
    const club::ClubBrellumerFactory& factory;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct UpdateRankingCommand {
    club::ClubModel& clubModel;
    platform::ModuleDispatcher& modules;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// A closed lobby connection ends the session: the next account starts with no club, no record and
/// no request of this one.
struct ResetMatchmakingCommand {
    club::ClubModel& clubModel;
    MatchCreationModel& model;
    PendingRequestBox& pending;
    void execute();
};

/// The match connection opened a match: every request of the lobby is over.
struct MatchStartedCommand {
    MatchCreationModel& model;
    PendingRequestBox& pending;
    void execute();
};

} // namespace brellum::client::matchmaking
