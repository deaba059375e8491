// The home screen's pictures in every language: the home panel with a customised and with a starter
// club, the credit tooltip and the refresh running, the match creation screen on both tabs, a
// challenge proposal, the waiting box of a random request and the store prompt of a locked stadium.

#include "shots.h"

#include "client/application/application_context.h"
#include "client/config/brellum_config.h"
#include "client/matchmaking/ladder_view.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_commands.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/tournament_ladder_view.h"
#include "client/network/lobby_handlers.h"
#include "client/network/rules_receiver.h"
#include "client/preloading/preloading.h"
#include "client/premiumservice/premium_content.h"
#include "client/shell/overlays/help_window.h"
#include "platform/display_stage.h"
#include "standin/server/convert.h"
#include "standin/server/ladder.h"
#include "standin/server/tournaments.h"
#include "toolkit/ui/layouts.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace brellum::shots {
namespace {

using namespace client::matchmaking;
using client::network::LobbyMessageHandler;

const char* NAMES[] = {"Brindle", "Mossa", "Tuck Fenn", "Oakley",  "Pip Rook",
                       "Gorm",    "Wren",  "Ysolde",    "Barnaby", "Quill"};

protocol::ColorData rgb(std::uint32_t c) {
    return {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
}

protocol::ClubInformationMessage club(bool predefined) {
    protocol::ClubInformationMessage m;
    m.clubId = 77;
    m.clubName = predefined ? "Gravel Hoppers" : "Thistledown Owls";
    m.paletteId = 1;
    m.firstColor = rgb(predefined ? 0x2E6CC0 : 0x3A7A3A);
    m.secondColor = rgb(predefined ? 0xE8E8E8 : 0xE2B23C);
    m.patternColor = rgb(predefined ? 0xE2B23C : 0xFFFFFF);
    m.sigilBackground = static_cast<protocol::SigilBackground>(predefined ? 9 : 22);
    m.sigilCharge = static_cast<protocol::SigilCharge>(predefined ? 18 : 16);
    m.isPredefinedClub = predefined;
    const std::uint32_t hair[] = {0x3A2414, 0xD8A040, 0x8A3A1A, 0x1E1E22, 0xC8C0B0};
    const std::uint32_t skin[] = {0xF2C8A0, 0xC88A5A, 0x8A5A3A, 0xF6D8B8};
    for (int i = 0; i < 10; ++i) {
        protocol::BrellumerData b;
        b.id = 1000 + i;
        b.name = NAMES[i];
        b.attributes = protocol::BrellumerAttributes{static_cast<std::uint32_t>(4 + i % 5), 6, 5, 7, 12, 2};
        b.brellumerClass = static_cast<protocol::BrellumerClass>(1 + (i * 3 + (predefined ? 2 : 0)) % 14);
        b.gender = static_cast<protocol::Gender>(1 + i % 2);
        b.paletteId = 1;
        b.hairColor = rgb(hair[i % 5]);
        b.eyeColor = rgb(0x2A5A8A);
        b.skinColor = rgb(skin[i % 4]);
        m.brellumer.push_back(b);
    }
    return m;
}

protocol::PremiumAssetListMessage catalogue() {
    protocol::PremiumAssetListMessage m;
    m.tournamentTicketCount = 2;
    for (int s = 1; s <= 9; ++s) {
        protocol::ContentDataItem item;
        item.availability = s == 9   ? protocol::ItemAvailability::LOCKED
                            : s == 8 ? protocol::ItemAvailability::PROMOTIONAL
                            : s == 5 ? protocol::ItemAvailability::UNLOCKED
                                     : protocol::ItemAvailability::BASE;
        item.webId = s == 9 ? 17 : 0;
        item.description.emplace();
        item.description->stadium = protocol::StadiumDescription{static_cast<protocol::Stadium>(s)};
        m.contentData.push_back(item);
    }
    return m;
}

/// Steps the manual loop and lets the loader and decoding threads run, until `done` or about
/// `seconds`.
template <class F> void until(platform::ManualScheduler& loop, F done, const char* what, int seconds = 4) {
    for (int i = 0; i < seconds * 100 && !done(); ++i) {
        loop.advance(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!done()) throw std::runtime_error(what);
}

void settle(platform::ManualScheduler& loop) {
    for (int i = 0; i < 12; ++i)
        loop.advance(40);
}

/// The stage at its own sizes, and in a 1920 by 1080 window.
void shootWide(const Shots& shots, platform::Stage& stage, const std::string& name) {
    shots.shootStage(stage, name);
    shots.shootWindow(stage, name);
}

/// The client on its home screen with a club, its credits and its ranking.
struct HomeScreen {
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<client::application::BrellumClient> client;
    platform::Context* root = nullptr;
    MatchmakingModule* shown = nullptr;

    HomeScreen(Shots& shots, const char* lang, protocol::RankingData record) {
        stage = std::make_shared<platform::Stage>(shots.loop);
        client = shots.startClient(stage, lang);
        root = client->mainApp().context();
        if (!root) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        auto& screens = root->injector.get<client::shell::IBrellumViewDisplayer>();
        screens.displayMatchmaking();
        // The stand-in's rules, as its lobby sends them at sign-in: the stadiums' texts quote them.
        root->injector.get<client::network::RulesConstantsReceiver>().applyRulesConstants(
            standin::server::rulesConstants(standin::referee::Rules{}));
        serverSays(*root, LobbyMessageHandler::CLUB_INFORMATION, club(false));
        serverSays(*root, LobbyMessageHandler::CREDIT_INFO, protocol::CreditInfoMessage{1, 3, 2, 5});
        serverSays(*root, LobbyMessageHandler::PREMIUM_ASSET_LIST, catalogue());
        protocol::RankingDataMessage ranking;
        ranking.ranking = record;
        serverSays(*root, LobbyMessageHandler::RANKING_DATA, ranking);
        client::preloading::PreloadingModule* preloading = nullptr;
        auto find = [&] {
            shown = nullptr;
            preloading = nullptr;
            std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
                if (auto* m = dynamic_cast<MatchmakingModule*>(&o)) shown = m;
                if (auto* m = dynamic_cast<client::preloading::PreloadingModule*>(&o)) preloading = m;
                if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
                    for (int i = 0; i < c->numChildren(); ++i)
                        walk(*c->getChildAt(i));
            };
            walk(*stage);
            return shown && shown->artLoaded();
        };
        until(shots.loop, find, "the home screen did not come");
        // The match's libraries load behind the screen, on threads, in their own time: each picture
        // shows the screen once they have, with no loading mark in its corner.
        if (root->injector.get<client::config::IBrellumConfig>().assetsPreloadingEnabled)
            until(
                shots.loop, [&] { return find() && preloading && preloading->done(); },
                "the match's libraries did not load", 60);
        settle(shots.loop);
    }
};

void home(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        const std::string l = lang;
        HomeScreen home(shots, lang,
                        protocol::RankingData{14, 3, 5, 12u, protocol::League::LEAGUE_HOPPLER, 4u});
        auto& stage = home.stage;
        auto* root = home.root;
        auto* shown = home.shown;
        auto& model = root->injector.get<MatchCreationModel>();
        shots.shootStage(*stage, "home-" + l);

        // The credit tooltip: the pointer rests on the character counter.
        auto& moduleInjector = shown->context()->injector;
        auto& welcome = moduleInjector.get<WelcomeView>();
        auto counterAt = [&](const char* name) {
            auto panel = welcome.panel()->premiumServicesList()->custoPanel();
            return toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*panel, name);
        };
        auto counter = counterAt("modifyBrellumerCreditsIndicatorSprite");
        const auto at = counter->localToGlobal({20, 15});
        stage->pointerMove({at.x, at.y});
        settle(shots.loop);
        shots.shootStage(*stage, "home-credit-tooltip-" + l);
        auto figure = welcome.illustration()->slotOf(1002);
        const auto fat = figure->localToGlobal({0, -60});
        stage->pointerMove({fat.x, fat.y});
        settle(shots.loop);
        shots.shootStage(*stage, "home-character-tooltip-" + l);
        stage->pointerMove({600, 590});

        // A refresh of the catalogue runs: every refresh button turns and takes no click.
        auto& premium = root->injector.get<client::premiumservice::PremiumContentModel>();
        premium.setRefreshRequestRunning(true);
        shots.loop.advance(120);
        shots.shootStage(*stage, "home-refreshing-" + l);
        premium.setRefreshRequestRunning(false);

        // The same screen for a starter club: the predefined panel.
        serverSays(*root, LobbyMessageHandler::CLUB_INFORMATION, club(true));
        platform::DisplayViewEvent away(Views::MATCH_CREATION), back(Views::WELCOME);
        shown->context()->dispatcher.dispatchEvent(away);
        shown->context()->dispatcher.dispatchEvent(back);
        settle(shots.loop);
        shots.shootStage(*stage, "home-starter-club-" + l);
        serverSays(*root, LobbyMessageHandler::CLUB_INFORMATION, club(false));

        // Match creation, random tab, the pointer on a stadium.
        DisplayMatchCreationTypeEvent random(MatchCreationType::RANDOM);
        root->dispatchToModules(random);
        auto& creation = moduleInjector.get<MatchCreationView>();
        auto& selector = *creation.skin()->tabs->randomContent->stadiumsSelector;
        auto thumb = selector.getStadium(1).localToGlobal({50, 30});
        stage->pointerMove({thumb.x, thumb.y});
        settle(shots.loop);
        shots.shootStage(*stage, "match-creation-" + l);
        stage->pointerMove({600, 590});

        // The friendly tab with an opponent and a chosen stadium.
        DisplayMatchCreationTypeEvent friendly(MatchCreationType::CHALLENGE, std::string("Nettlebright"));
        root->dispatchToModules(friendly);
        model.setSelectedStadium(8);
        settle(shots.loop);
        shots.shootStage(*stage, "match-creation-friendly-" + l);

        // A locked stadium clicked: the store prompt.
        root->injector.get<client::premiumservice::ItemAvailabilityChecker>().checkStadium(9);
        settle(shots.loop);
        shots.shootStage(*stage, "store-prompt-" + l);

        // Play on the random tab: the waiting box; then a challenge from another player.
        DisplayMatchCreationTypeEvent again(MatchCreationType::RANDOM);
        root->dispatchToModules(again);
        platform::Event play(MatchCreationMediator::REQUEST_RANDOM_MATCH);
        shown->context()->dispatcher.dispatchEvent(play);
        protocol::WaitingListMessage waiting;
        waiting.availableClientCount = 23;
        waiting.matchType = protocol::WaitingListMessage::MatchType::RANDOM;
        serverSays(*root, LobbyMessageHandler::WAITING_LIST, waiting);
        settle(shots.loop);
        shots.shootStage(*stage, "waiting-" + l);
        platform::Event cancel(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
        root->dispatchToModules(cancel);
        platform::DisplayViewEvent welcomeAgain(Views::WELCOME);
        shown->context()->dispatcher.dispatchEvent(welcomeAgain);
        serverSays(*root, LobbyMessageHandler::CHALLENGE_PROPOSAL,
                   protocol::ChallengeProposalMessage{4, "Nettlebright", protocol::Stadium::CANDELIS});
        settle(shots.loop);
        shots.shootStage(*stage, "challenge-" + l);
    }
}

/// The ladder on the stand-in's made-up clubs, with the player's own club among them.
void ladder(Shots& shots) {
    auto players = standin::server::madeUpLadderPlayers();
    standin::server::LadderPlayer own{"Brindlewick",
                                      protocol::ClubSummary{"Thistledown Owls", rgb(0x3A7A3A), rgb(0xE2B23C),
                                                            rgb(0xFFFFFF),
                                                            static_cast<protocol::SigilBackground>(22),
                                                            static_cast<protocol::SigilCharge>(16)},
                                      14, 3, 5};
    players.push_back(own);
    const standin::server::LadderTable table(players);
    const auto place = *table.find(own.nickname);
    for (const char* lang : LANGUAGES) {
        const std::string l = lang;
        HomeScreen home(shots, lang,
                        protocol::RankingData{14, 3, 5, place.index,
                                              static_cast<protocol::League>(place.league), place.subLeague});
        auto& stage = *home.stage;
        DisplayLadderRequestEvent open;
        home.root->dispatchToModules(open);
        settle(shots.loop);
        shots.shootStage(stage, "ladder-waiting-" + l);
        serverSays(*home.root, LobbyMessageHandler::LADDER_DATA,
                   *table.page(place.league, place.subLeague, own.nickname, place.index));
        settle(shots.loop);
        shootWide(shots, stage, "ladder-" + l);

        // The pointer rests on a row: its tooltip.
        auto& view = home.shown->context()->injector.get<LadderView>();
        const auto at = view.panel()->getLine(1).localToGlobal({200, 20});
        stage.pointerMove({at.x, at.y});
        settle(shots.loop);
        shots.shootStage(stage, "ladder-tooltip-" + l);
        stage.pointerMove({600, 590});

        // The top of the best league: the podium's colours; the league list open.
        serverSays(*home.root, LobbyMessageHandler::LADDER_DATA, *table.page(1, 1, own.nickname, 0));
        auto button = view.panel()->leagueSelector->openButton()->localToGlobal({60, 16});
        stage.pointerMove({button.x, button.y});
        stage.pointerDown({button.x, button.y});
        stage.pointerUp({button.x, button.y});
        settle(shots.loop);
        shots.shootStage(stage, "ladder-podium-" + l);
        stage.pointerDown({button.x, button.y});
        stage.pointerUp({button.x, button.y});

        serverSays(*home.root, LobbyMessageHandler::LADDER_ERROR, protocol::LadderRequestErrorMessage{1});
        settle(shots.loop);
        shots.shootStage(stage, "ladder-error-" + l);
    }
}

/// Sends the lists as the stand-in would at `now`, asked by "Brindlewick".
void tournamentLists(platform::Context& root, standin::server::TournamentSchedule& schedule, double now) {
    protocol::OutstandingTournamentsMessage outstanding;
    outstanding.currentTime = now;
    if (auto* running = schedule.running(now))
        outstanding.tournaments.push_back(running->record(now, "Brindlewick"));
    for (auto* t : schedule.future(now, 5))
        outstanding.tournaments.push_back(t->record(now, "Brindlewick"));
    serverSays(root, LobbyMessageHandler::OUTSTANDING_TOURNAMENTS, outstanding);
    protocol::PastTournamentsMessage past;
    for (auto* t : schedule.past(now, 6))
        past.tournaments.push_back(t->record(now, "Brindlewick"));
    serverSays(root, LobbyMessageHandler::PAST_TOURNAMENTS, past);
}

/// The tournament screens on the stand-in's schedule: an open cup to register for, the round cup
/// counting down, a past cup's mini ladder, the future tab, the running matches and the full ladder.
void tournaments(Shots& shots) {
    const double start = 1.8e12;
    const std::int64_t round = 600'000;
    for (const char* lang : LANGUAGES) {
        const std::string l = lang;
        standin::server::TournamentSchedule schedule(start, round, standin::server::madeUpLadderPlayers());
        HomeScreen home(shots, lang,
                        protocol::RankingData{14, 3, 5, 12u, protocol::League::LEAGUE_HOPPLER, 4u});
        auto& stage = *home.stage;
        auto& root = *home.root;
        auto& module = *home.shown->context();
        root.injector.get<client::premiumservice::PremiumContentModel>().updateTournamentTickets(2);
        DisplayMatchCreationTypeEvent open(MatchCreationType::TOURNAMENT);
        root.dispatchToModules(open);
        tournamentLists(root, schedule, start);
        settle(shots.loop);
        shots.shootStage(stage, "tournament-help-" + l);
        // The player closes the help as a new player would, by its button.
        auto& help = root.injector.get<client::shell::overlays::HelpWindowView>();
        const auto close = help.window()->closeButton()->localToGlobal({40, 16});
        stage.pointerDown({close.x, close.y});
        stage.pointerUp({close.x, close.y});
        settle(shots.loop);
        shootWide(shots, stage, "tournament-open-cup-" + l);

        // Registered, the pointer on the rewards: their tooltip.
        auto* running = schedule.running(start);
        running->participants.push_back({"Brindlewick", std::nullopt, 9, false, true});
        schedule.byId(running->id + 1)->participants.push_back({"Brindlewick", std::nullopt, 0, false, true});
        tournamentLists(root, schedule, start);
        auto& view = module.injector.get<TournamentView>();
        const auto at = view.skin()->rewards->localToGlobal({60, 40});
        stage.pointerMove({at.x, at.y});
        settle(shots.loop);
        shots.shootStage(stage, "tournament-registered-" + l);
        stage.pointerMove({600, 590});

        // The running matches, opened.
        serverSays(root, LobbyMessageHandler::RUNNING_TOURNAMENT_MATCHES,
                   protocol::RunningTournamentMatchesMessage{
                       {{(std::int64_t{1} << 53) + 4, "Brindlewick", "Automaton"},
                        {(std::int64_t{1} << 53) + 7, "Larkwell", "Tuckby"}}});
        auto list = view.skin()->matchesList->openButton()->localToGlobal({60, 16});
        stage.pointerDown({list.x, list.y});
        stage.pointerUp({list.x, list.y});
        settle(shots.loop);
        shots.shootStage(stage, "tournament-matches-" + l);
        stage.pointerDown({list.x, list.y});
        stage.pointerUp({list.x, list.y});

        // The round cup under way, between its rounds: the countdown to the next one.
        const double between = running->end + 1.2 * static_cast<double>(round);
        tournamentLists(root, schedule, between);
        // The open cup picked before has ended and moved to the past tab: the player opens the running one.
        IndexEvent runningTab(TournamentEvents::TOURNAMENT_STATE_CLICKED, TournamentState::RUNNING);
        module.dispatcher.dispatchEvent(runningTab);
        settle(shots.loop);
        shots.shootStage(stage, "tournament-round-cup-" + l);

        // The past tab: the grand tournament's mini ladder, then its full ladder of 500.
        IndexEvent past(TournamentEvents::TOURNAMENT_STATE_CLICKED, TournamentState::PAST);
        module.dispatcher.dispatchEvent(past);
        Index64Event grand(TournamentEvents::SELECT_TOURNAMENT, 1);
        module.dispatcher.dispatchEvent(grand);
        settle(shots.loop);
        shots.shootStage(stage, "tournament-past-" + l);
        IndexEvent future(TournamentEvents::TOURNAMENT_STATE_CLICKED, TournamentState::FUTURE);
        module.dispatcher.dispatchEvent(future);
        settle(shots.loop);
        shots.shootStage(stage, "tournament-future-" + l);
        module.dispatcher.dispatchEvent(grand);

        platform::Event full(TournamentEvents::REQUEST_TOURNAMENT_LADDER);
        module.dispatcher.dispatchEvent(full);
        auto board = schedule.byId(1)->leaderboard("Supporter450");
        serverSays(root, LobbyMessageHandler::TOURNAMENT_LEADERBOARD, board);
        settle(shots.loop);
        shootWide(shots, stage, "tournament-ladder-" + l);
        auto& ladder = module.injector.get<TournamentLadderView>();
        ladder.list().scrollToItemByNickname("supporter450");
        settle(shots.loop);
        shots.shootStage(stage, "tournament-ladder-search-" + l);
    }
}

const bool registered = add("home", home) && add("ladder", ladder) && add("tournaments", tournaments);

} // namespace
} // namespace brellum::shots
