// The lobby's roads into a match, against a scripted lobby: random requests and their waiting box,
// challenges on both sides, spectate requests, the ranking, and what the end of a session resets.

#include "home_fixture.h"

#include "audio/interface_sounds.h"
#include "client/facebook/facebook_model.h"
#include "client/facebook/silent_service.h"
#include "client/illustrations/illustrations.h"
#include "client/match/match_network.h"
#include "client/matchmaking/match_creation_view.h"
#include "platform/display_stage.h"
#include "platform/io.h"
#include "sprites/illustration.h"
#include "sprites/sprite.h"
#include "toolkit/ui/layouts.h"
#include "toolkit/ui_fixture.h"

#include <tuple>

namespace brellum::test {
namespace {

using namespace client::matchmaking;
using protocol::BrellumMessage;
using T = BrellumMessage::Type;

// Reduces messages to their types in sending order, so that one vector comparison checks which
// messages went out, how many and in what order.
std::vector<T> types(const std::vector<BrellumMessage>& sent) {
    std::vector<T> out;
    for (const auto& m : sent)
        out.push_back(m.type);
    return out;
}

using HomeTest = Home;

// Each step is sent twice before the outbox is read: two equal requests must leave one
// MATCH_REQUEST, and two cancels one CANCEL_MATCH_REQUEST. The second of each pair has to be
// dropped on the client, since the scripted lobby answers neither.
TEST_F(HomeTest, RandomRequestWaitsOnceAndCancelsOnce) {
    platform::Event play(MatchCreationMediator::REQUEST_RANDOM_MATCH);
    toModule(play);
    toModule(play);
    // A read hands over only what was sent since the last one. That is why the check after the
    // cancel sees the cancel alone and not this request again.
    auto sent = sentToLobby();
    ASSERT_EQ(types(sent), std::vector<T>{T::MATCH_REQUEST});
    // Challenges and tournament requests travel in the same message type with one of these two
    // parts filled, so a random request is known by both being unset.
    EXPECT_FALSE(sent[0].matchRequest->challenge);
    EXPECT_FALSE(sent[0].matchRequest->tournamentId);
    // The expected texts are translation keys, with parameters in brackets behind them. Buttons
    // are written as the label's key, a space and the type of the event they send.
    EXPECT_EQ(lastBox().text, "login_awaiting_opponent");
    EXPECT_EQ(lastBox().buttons, std::vector<std::string>{"cancel CANCEL_MATCH_REQUEST"});

    protocol::WaitingListMessage waiting;
    waiting.matchType = protocol::WaitingListMessage::MatchType::RANDOM;
    lobbySends(waiting);
    // The waiting list adds a second line to the text already shown. The message was left at its
    // defaults apart from the type, hence the 0.
    EXPECT_EQ(lastBox().text, "login_awaiting_opponent\nlogin_waiting_list(0)");
    // Only the type changes between the two messages: a scheduled tournament swaps the whole text
    // for another one, without a number.
    waiting.matchType = protocol::WaitingListMessage::MatchType::FIXED_SCHEDULE_TOURNAMENT;
    lobbySends(waiting);
    EXPECT_EQ(lastBox().text, "login_awaiting_round");

    toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    EXPECT_EQ(types(sentToLobby()), std::vector<T>{T::CANCEL_MATCH_REQUEST});
    EXPECT_FALSE(model().matchRequestRunning());
    // The number of boxes is compared, not the last text: a box shown again with the same words
    // would go unnoticed otherwise.
    const auto shown = boxes.size();
    lobbySends(waiting);
    EXPECT_EQ(boxes.size(), shown) << "a list that comes after the cancel shows nothing";
}

// Follows one hosted challenge through its states: refused for want of a stadium, sent, given an
// id by the server, abandoned by the host, and dropped only when the server confirms it. The
// selected stadium and the offer id live in the model, so each step depends on what the one before
// left there.
TEST_F(HomeTest, HostChallengeNeedsAStadiumAndEndsOnItsOwnWithdrawal) {
    CreateChallengeEvent challenge("Bob");
    toModule(challenge);
    EXPECT_TRUE(sentToLobby().empty());
    EXPECT_EQ(lastBox().text, "matchmaking_matchcreation_mb_no_stadium_selected");

    // Stadiums are selected by their number in the protocol's enum: 3 leaves in the message as
    // Stadium::BEACH.
    model().setSelectedStadium(3);
    toModule(challenge);
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].matchRequest->challenge->guestNickname, "Bob");
    EXPECT_EQ(sent[0].matchRequest->challenge->matchStadium, protocol::Stadium::BEACH);
    EXPECT_EQ(lastBox().text, "matchmaking_matchcreation_mb_creating_challenge");
    // A challenge on its way uses the MATCH_REQUEST message but does not count as a running match
    // request in the model.
    EXPECT_FALSE(model().matchRequestRunning());

    // The offer has no id until this reply. The 12 is kept in the model because the answer to an
    // abandon must name it.
    lobbySends(protocol::ChallengeCreatedMessage{12});
    EXPECT_EQ(model().challengeOfferId(), 12);
    EXPECT_EQ(lastBox().buttons, std::vector<std::string>{"cancel ABANDON_CHALLENGE"});
    toModules(AnswerChallengeCommand::ABANDON_CHALLENGE);
    sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].challengeAnswer->offerId, 12);
    EXPECT_EQ(sent[0].challengeAnswer->answer, protocol::ChallengeAnswer::ABANDON);
    EXPECT_EQ(model().challengeOfferId(), 12) << "held until the server withdraws it";

    // Taken after the abandon, so that only boxes caused by the two withdrawals below are counted.
    const auto boxCount = boxes.size();
    std::vector<int> announced; // what the friendly tab is told to mark
    auto stadiums =
        root.moduleDispatcher->on(MatchCreationModel::SELECTED_STADIUM_UPDATED, [&](platform::Event& e) {
            announced.push_back(e.as<MatchCreationEvent>()->matchCreation.selectedStadium());
        });
    // The foreign id 99 has to come first, while offer 12 is still held. It must change nothing;
    // sent after the matching withdrawal it would find no offer and prove nothing.
    lobbySends(protocol::ChallengeCanceledMessage{99});
    EXPECT_EQ(boxes.size(), boxCount);
    EXPECT_TRUE(announced.empty());
    lobbySends(protocol::ChallengeCanceledMessage{12});
    EXPECT_FALSE(model().hasChallengeOfferId());
    EXPECT_FALSE(model().hasSelectedStadium());
    // With no stadium held, selectedStadium() reads -1. The single entry also shows that the
    // update is announced once, and after the model was cleared.
    EXPECT_EQ(announced, std::vector<int>{-1}) << "the screen unmarks the stadium it no longer holds";
    EXPECT_EQ(lastBox().text, "matchmaking_matchcreation_mb_challenge_canceled");
}

// Covers the guest's side: a first proposal is held under its id, and another one is answered with
// a refusal at once, either because an offer is already held or because the player is not on the
// home screen.
TEST_F(HomeTest, ProposalShowsTheNicknameAsTextAndIsRefusedWhenBusy) {
    protocol::ChallengeProposalMessage proposal{5, "<b>Eve&Co</b>", protocol::Stadium::PIXEL};
    lobbySends(proposal);
    EXPECT_EQ(model().challengeOfferId(), 5);
    // The echo translator returns the key; the real text puts the nickname where $1 is.
    EXPECT_EQ(lastBox().buttons,
              (std::vector<std::string>{"accept ACCEPT_CHALLENGE", "refuse ABANDON_CHALLENGE"}));

    const auto shown = boxes.size();
    lobbySends(protocol::ChallengeProposalMessage{6, "Zed", protocol::Stadium::FOREST});
    EXPECT_EQ(boxes.size(), shown) << "an offer is held: the second is refused unseen";
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].challengeAnswer->offerId, 6);

    // The acceptance must still name offer 5. Had the refused proposal overwritten the held id, it
    // would go out with 6.
    toModules(AnswerChallengeCommand::ACCEPT_CHALLENGE);
    sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].challengeAnswer->answer, protocol::ChallengeAnswer::ACCEPT);
    EXPECT_EQ(sent[0].challengeAnswer->offerId, 5);

    // Dropping offer 5 first leaves the match screen as the only reason for the next refusal.
    model().clear();
    screens->current = client::shell::BrellumViews::MATCH;
    lobbySends(protocol::ChallengeProposalMessage{7, "Zed", protocol::Stadium::FOREST});
    EXPECT_FALSE(model().hasChallengeOfferId());
    // The bounds check of at() turns a missing answer into a test failure instead of a read past
    // the end of an empty vector.
    EXPECT_EQ(sentToLobby().at(0).challengeAnswer->answer, protocol::ChallengeAnswer::ABANDON);
}

// The team picture's library, read from the built resources and handed over as its loader would.
void registerTeamPictureLibrary(client::assets::ArtLibRegistry& registry,
                                const client::config::IBrellumConfig& config) {
    auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) +
                                      "/assets/artworks/cutscene-brellumer-repository.lib");
    // A fatal assertion leaves only the function it stands in, which must return void. Callers
    // therefore wrap this helper in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(read.ok) << read.error;
    // The library is filed under the name from the configuration, the same name by which the test
    // below asks whether it is loaded.
    registry.registerLibrary({config.cutscenesBrellumerRepositoryFile(),
                              std::make_shared<platform::ArtLibraries>(),
                              platform::ArtLibrary::load(read.data)});
}

// The team picture's classes and library, for tests that draw it from the start.
void withTeamPictureArt(platform::Context& module) {
    // The classes are registered ahead of the library, so that the figures drawn from it can be
    // cast to the sprites' own types.
    sprites::registerIllustrationClasses();
    sprites::registerSpriteClasses();
    registerTeamPictureLibrary(module.injector.get<client::assets::ArtLibRegistry>(),
                               module.injector.get<client::config::IBrellumConfig>());
}

// The home screen may ask for its team picture before its library has arrived: the picture waits
// for the library instead of being reported missing and left empty.
TEST_F(HomeTest, TheTeamPictureIsDrawnOnceItsLibraryArrives) {
    auto& registry = module->injector.get<client::assets::ArtLibRegistry>();
    const auto& config = module->injector.get<client::config::IBrellumConfig>();
    auto picture =
        module->injector.get<client::illustrations::IllustrationViewFactory>().getClubIllustration(false);
    // The team is empty on purpose: the child expected later is the picture itself and does not
    // depend on a character being there.
    picture->update(std::vector<const client::club::IBrellumerModel*>{});
    EXPECT_EQ(picture->numChildren(), 0);
    // Guards the premise. If the library were already loaded, the test would no longer exercise
    // the wait.
    EXPECT_FALSE(registry.isLoaded(config.cutscenesBrellumerRepositoryFile()));

    sprites::registerIllustrationClasses();
    ASSERT_NO_FATAL_FAILURE(registerTeamPictureLibrary(registry, config));
    // No second update() is made after the library is registered, so the picture must have
    // remembered the earlier one and drawn itself.
    ASSERT_EQ(picture->numChildren(), 1) << "drawn as the library arrives";
    EXPECT_TRUE(std::dynamic_pointer_cast<sprites::BrellumerIllustration>(picture->getChildAt(0)));
}

// One character of the team given another look (a skin picked in the character editor): only its
// figure jumps to its new frame; the others keep what was made and drawn of them.
TEST_F(HomeTest, AnotherLookForOneCharacterRedrawsOnlyItsFigure) {
    ASSERT_NO_FATAL_FAILURE(withTeamPictureArt(*module));
    using client::club::ClubBrellumerModel;
    const ClubBrellumerModel first({.id = 1, .name = "A", .brellumerClass = 3, .gender = 1});
    // Id and name stay the same whatever the arguments, so the picture sees one character with a
    // changed look and not a new member of the team.
    const auto second = [](int cls, int gender) {
        return ClubBrellumerModel({.id = 2, .name = "B", .brellumerClass = cls, .gender = gender});
    };
    // The test never advances this clock. Any change of frame seen below must therefore come from
    // update() itself and not from a later tick of the stage.
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    auto picture =
        module->injector.get<client::illustrations::IllustrationViewFactory>().getClubIllustration(false);
    stage->addChild(picture);
    // Slots are found by the character's id, not by position: the last check asks for 7, although
    // that character stands in second place. A slot of another type gives null.
    const auto figure = [&](int n) {
        return std::dynamic_pointer_cast<sprites::BrellumerIllustrationGroup>(picture->slotOf(n));
    };
    auto b = second(5, 1);
    picture->update(std::vector<const client::club::IBrellumerModel*>{&first, &b});
    ASSERT_TRUE(figure(1) && figure(2));
    // These shared pointers are compared by identity later. Holding them also keeps the old
    // objects alive, so a newly made one cannot get the same address and pass for the old.
    const auto drawn = picture->getChildAt(0);
    const auto firstFigure = figure(1);
    const auto firstPart = firstFigure->getChildAt(0);
    // The label is built from the class and the gender: class 5 with gender 1 gives "cg_51".
    EXPECT_EQ(figure(2)->currentFrameLabel(), "cg_51");

    // One property changes at a time: first the gender, from cg_51 to cg_52, then the class, from
    // cg_52 to cg_92.
    for (const auto& [cls, gender, label] : {std::tuple{5, 2, "cg_52"}, std::tuple{9, 2, "cg_92"}}) {
        // The variable is overwritten in place, so update() gets the same two addresses each time.
        // A picture that compared pointers instead of the characters' values would miss the
        // change.
        b = second(cls, gender);
        picture->update(std::vector<const client::club::IBrellumerModel*>{&first, &b});
        EXPECT_EQ(picture->getChildAt(0), drawn) << "the picture is kept";
        EXPECT_EQ(figure(2)->currentFrameLabel(), label);
        EXPECT_TRUE(figure(2)->visible);
        EXPECT_EQ(figure(1), firstFigure);
        EXPECT_EQ(firstFigure->getChildAt(0), firstPart) << "the other figure is not made again";
    }
    // Another character in a place is another picture.
    const ClubBrellumerModel other({.id = 7, .name = "C", .brellumerClass = 9, .gender = 2});
    // This character has the look the second one ended with, class 9 and gender 2. The new picture
    // is thus owed to the changed character and not to a changed figure.
    picture->update(std::vector<const client::club::IBrellumerModel*>{&first, &other});
    EXPECT_NE(picture->getChildAt(0), drawn);
    EXPECT_EQ(figure(7)->currentFrameLabel(), "cg_92");
}

// The editor glows the edited character after each update; an update ends every glow, also one
// that leaves the picture as drawn, and a slot glowed twice gets its own filters back.
TEST_F(HomeTest, AnUpdateEndsEveryGlowOfTheTeamPicture) {
    ASSERT_NO_FATAL_FAILURE(withTeamPictureArt(*module));
    using client::club::ClubBrellumerModel;
    const ClubBrellumerModel a({.id = 1, .name = "A", .brellumerClass = 3, .gender = 1});
    const ClubBrellumerModel b({.id = 2, .name = "B", .brellumerClass = 5, .gender = 1});
    // The same character as the plain one except for the team colour, which gives the loop an
    // update that differs from the last.
    const ClubBrellumerModel redB(
        {.id = 2, .name = "B", .brellumerClass = 5, .gender = 1, .teamColor = toolkit::Color3{200, 0, 0}});
    auto picture =
        module->injector.get<client::illustrations::IllustrationViewFactory>().getClubIllustration(false);
    // Reads the filter list of the slot, so it needs a slot for that id and takes any filter there
    // for a glow.
    const auto glows = [&](client::club::BrellumerId id) { return !picture->slotOf(id)->filters->empty(); };
    const std::vector<const client::club::IBrellumerModel*> team{&a, &b}, recoloured{&a, &redB};

    picture->update(team);
    ASSERT_TRUE(picture->slotOf(1) && picture->slotOf(2));
    picture->highlightBrellumer(1);
    // If the second call stored the current filters as the slot's own, it would store the glow,
    // and the next update would put the glow back instead of ending it.
    picture->highlightBrellumer(1);
    picture->highlightBrellumer(2);
    EXPECT_TRUE(glows(1) && glows(2)) << "a second character glows beside the first";
    // The first two rounds hand over the team already shown, the third the recoloured one, so both
    // an unchanged and a changed team must end the glow.
    for (const auto* next : {&team, &team, &recoloured}) {
        picture->update(*next);
        EXPECT_FALSE(glows(1));
        EXPECT_FALSE(glows(2));
        // Lights the first character again so that the next round has a glow to end. The second
        // one stays dark from the first round on and must not light up again.
        picture->highlightBrellumer(1);
    }
}

// The home panel's art, over the toolkit's libraries.
const platform::ArtLibraries& homeLibraries() {
    // The libraries are held by reference and kept between tests, so "ui_home" is added on the
    // first call only and found on later ones.
    auto& libraries = uiLibraries();
    // The classes every time: a test before this one may have left the registry without them.
    client::premiumservice::registerPremiumWidgetClasses();
    registerMatchmakingClasses();
    if (!libraries.find("ui_home")) addUiLibraries(libraries, {"ui_home"});
    return libraries;
}

// Each customisation button of the home panel has its own sound; a character line that never
// received a character neither sounds nor asks for a session.
TEST_F(HomeTest, TheCustomisationButtonsSoundTheirOwnKeysAndAnEmptyLineStaysSilent) {
    auto& injector = module->injector;
    const auto& config = injector.get<client::config::IBrellumConfig>();
    const auto& translator = injector.get<client::i18n::ITranslator>();
    // The view, the social model and the mediator are built by hand on the fixture's services. The
    // mediator is declared last because it refers to the others: locals are destroyed in reverse
    // order, so it goes first.
    WelcomeView view(injector.get<client::illustrations::IllustrationViewFactory>(), config, translator,
                     homeLibraries(), injector.get<client::assets::ArtLibRegistry>());
    using client::club::ClubBrellumerModel;
    // One character with id 41 fills the first line of the panel and leaves the second without
    // one. The roster is in place before the mediator registers.
    client::club::ClubRoster roster;
    roster.add(std::make_shared<const ClubBrellumerModel>(
        ClubBrellumerModel::Fields{.id = 41, .name = "Nerys", .brellumerClass = 3, .gender = 1}));
    clubs().setup(std::make_shared<client::club::ClubInformation>(), std::move(roster), false);
    SilentFacebookService network;
    client::facebook::FacebookModel social(network, config, translator, *root.moduleDispatcher, *clock);
    WelcomeMediator mediator(view, clubs(), root.injector.get<client::premiumservice::PremiumContentModel>(),
                             *root.moduleDispatcher, module->dispatcher, social);
    // Has to be called explicitly, as the mediator was made directly here; the clicks below rely
    // on it.
    mediator.onRegister();

    // Sounds and session requests go into one list, so the comparisons also fix their order: the
    // sound comes first.
    std::vector<std::string> heard; // sounds, and the sessions asked for as "type:character"
    auto sounds = root.moduleDispatcher->on(audio::InterfaceSoundEvent::PLAY_SOUND,
                                            [&](audio::InterfaceSoundEvent& e) { heard.push_back(e.id); });
    auto sessions = module->dispatcher.on(
        WelcomeView::CUSTOMISATION_CLICKED, [&](client::premiumservice::CustomisationSessionRequestEvent& e) {
            heard.push_back(std::to_string(e.customisationType) + ":" +
                            (e.brellumerId ? std::to_string(*e.brellumerId) : "-"));
        });
    // Clears the list before each click and returns a copy, so every comparison covers that click
    // alone.
    const auto click = [&](toolkit::ui::Button& button) {
        heard.clear();
        platform::MouseEvent pressed(platform::MouseEvent::CLICK);
        button.dispatchEvent(pressed);
        return heard;
    };
    using V = std::vector<std::string>;
    const auto& premium = *view.panel()->premiumServicesList();
    const auto teams = premium.teamButtons(); // edit and new team, of each panel
    // The list is flat with two buttons per panel: the pairs are 0 and 1, then 2 and 3. Both
    // panels must behave alike.
    for (std::size_t panel : {0u, 2u}) {
        EXPECT_EQ(click(*teams[panel]), (V{"welcomepanel_customizeteambutton_clicked", "2:-"}));
        EXPECT_EQ(click(*teams[panel + 1]), (V{"welcomepanel_createnewteambutton_clicked", "1:-"}));
    }
    const auto& filled = *premium.brellumersList()->getLine(0);
    // The number before the colon is the customisation type and the one behind it the character:
    // the appearance button asks for type 4, the attributes button for type 3, both for character
    // 41.
    EXPECT_EQ(click(*filled.appearanceCustomisationButton()),
              (V{"welcomepanel_customizebrellumerbutton_clicked", "4:41"}));
    EXPECT_EQ(click(*filled.attributesCustomisationButton()),
              (V{"welcomepanel_replacebrellumerbutton_clicked", "3:41"}));
    // The line exists although no character fills it, so its buttons can be clicked. An empty list
    // means that neither a sound nor a request came out.
    const auto& empty = *premium.brellumersList()->getLine(1);
    EXPECT_EQ(click(*empty.appearanceCustomisationButton()), V{});
    EXPECT_EQ(click(*empty.attributesCustomisationButton()), V{});
}

// Uses a small context of its own, because the fixture's translator returns keys and never places
// the nickname. The translator here gives real text for the proposal's key and echoes all others.
TEST(ChallengeProposalText, EntersTheBoxEscaped) {
    // A translation that places the nickname: the player's text never becomes markup.
    struct Texts : EchoTranslator {
        std::string getTextWithParams(const std::string& key,
                                      const std::vector<std::string>& a) const override {
            return key == "matchmaking_matchcreation_mb_challenge_proposal"
                       ? "$1 challenges you at $2!"
                       : EchoTranslator::getTextWithParams(key, a);
        }
    };
    platform::Context root(nullptr, nullptr);
    Log log;
    auto screens = std::make_shared<ChosenScreens>(log);
    // The services are mapped before the part is installed, so they are there whenever it asks for
    // them.
    root.injector.mapValue<client::shell::IBrellumViewDisplayer>(screens);
    root.injector.mapValue<client::i18n::ITranslator>(std::make_shared<Texts>());
    auto pipeline = std::make_shared<net::ChannelPipeline>();
    root.injector.mapValue(pipeline, "LOBBY");
    root.install<MatchmakingGobalContextPart>();
    // Stays unset until a box is shown, which tells a missing box from one with empty text.
    std::optional<platform::Markup> shown;
    auto listener = root.moduleDispatcher->on(client::shell::MessageBoxEvent::EVENT, [&](platform::Event& e) {
        shown = e.as<client::shell::MessageBoxEvent>()->text;
    });
    auto record = std::make_shared<const protocol::ChallengeProposalMessage>(
        protocol::ChallengeProposalMessage{5, "<b>Eve&Co</b>", protocol::Stadium::PIXEL});
    // The message is wrapped as a network event and dispatched directly, without passing through
    // the pipeline.
    toolkit::NetworkMessageEvent event(client::network::LobbyMessageHandler::CHALLENGE_PROPOSAL, record, "p");
    root.dispatchToModules(event);
    ASSERT_TRUE(shown);
    // The escaped nickname takes 9 + 10 + 10 = 29 characters, and the space behind it makes 30.
    EXPECT_EQ(shown->str().substr(0, 30), "&lt;b&gt;Eve&amp;Co&lt;/b&gt; ");
    // Turned back into plain text, the nickname reads as the player typed it. PIXEL is number 9,
    // and of the two closing exclamation marks one belongs to the stadium's echoed key and one to
    // the sentence.
    EXPECT_EQ(platform::plainTextOf(*shown), "<b>Eve&Co</b> challenges you at !stadium_name_enum:9!!");
}

// A spectate request may be made while a random request waits. It takes over the box, so after an
// error the waiting box with its Cancel button has to come back, or the request would run on with
// nothing to end it.
TEST_F(HomeTest, ASpectateErrorGivesBackThePendingRequestsBox) {
    platform::Event play(MatchCreationMediator::REQUEST_RANDOM_MATCH);
    toModule(play);
    // Read and thrown away, so that the first message found below is the spectate request.
    sentToLobby();
    auto watch = MatchSpectateEvent::withNickname("Bob");
    root.dispatchToModules(watch);
    EXPECT_EQ(sentToLobby().at(0).matchSpectateRequest->playerNickname, "Bob");
    EXPECT_EQ(lastBox().text, "spectator_sending_match_spectate_request");
    EXPECT_TRUE(lastBox().buttons.empty()) << "the request's Cancel button is gone";

    lobbySends(protocol::MatchSpectateErrorMessage{1});
    EXPECT_EQ(lastBox().text, "!spectator_match_spectate_error_enum:1!");
    ASSERT_EQ(lastBox().buttons, std::vector<std::string>{"ok SHOW_AGAIN"});
    toModules(PendingRequestBox::SHOW_AGAIN);
    EXPECT_EQ(lastBox().text, "login_awaiting_opponent");
    EXPECT_EQ(lastBox().buttons, std::vector<std::string>{"cancel CANCEL_MATCH_REQUEST"});

    // Once the request is over, the error's OK brings nothing back.
    toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    // Counted after the cancel, so that only the effect of SHOW_AGAIN is measured.
    const auto shown = boxes.size();
    toModules(PendingRequestBox::SHOW_AGAIN);
    EXPECT_EQ(boxes.size(), shown);
}

TEST_F(HomeTest, SpectateRequestsByIdOrNameOnlyFromTheHomeScreen) {
    auto byId = MatchSpectateEvent::withMatchId(42);
    root.dispatchToModules(byId);
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].matchSpectateRequest->matchId, 42);
    // A request names either a match or a player; the part not asked for stays unset.
    EXPECT_FALSE(sent[0].matchSpectateRequest->playerNickname);

    // The screen is the only thing that changes. Away from home the request ends in a line of
    // text, with no message sent and no box.
    screens->current = client::shell::BrellumViews::MATCH;
    const auto shown = boxes.size();
    auto byName = MatchSpectateEvent::withNickname("Bob");
    root.dispatchToModules(byName);
    EXPECT_TRUE(sentToLobby().empty());
    EXPECT_EQ(boxes.size(), shown);
    EXPECT_EQ(texts().back(), "spectator_cannot_spectate_while_busy");
}

// The ranking is updated in the club's record and announced with each message. Closing the
// connection then resets the record and the model's leftovers, so the next session starts with
// nothing of this one.
TEST_F(HomeTest, RankingFollowsTheServerAndTheSessionEndForgetsIt) {
    std::vector<std::uint32_t> announced;
    auto listener = root.moduleDispatcher->on(RankingUpdatedEvent::RANKING_UPDATED, [&](platform::Event& e) {
        announced.push_back(e.as<RankingUpdatedEvent>()->rankingInformation->wins());
    });
    protocol::RankingDataMessage ranking;
    ranking.ranking = protocol::RankingData{4, 1, 2, 12u, protocol::League::LEAGUE_FLEDGIN, 3u};
    lobbySends(ranking);
    // The second message leaves out its three optional values. The wins go from 4 to 5, while rank
    // 12 and league 5 stay as the first message set them: an absent value means unchanged, not
    // cleared.
    ranking.ranking = protocol::RankingData{5, 1, 2, std::nullopt, std::nullopt, std::nullopt};
    lobbySends(ranking);
    const auto& record = *clubs().clubInformation()->rankingInformation();
    EXPECT_EQ(announced, (std::vector<std::uint32_t>{4, 5}));
    EXPECT_EQ(record.rank(), 12u);
    EXPECT_EQ(record.league(), 5);

    // A new club keeps its record.
    protocol::ClubInformationMessage club;
    club.clubId = 7;
    club.clubName = "Owls";
    lobbySends(club);
    EXPECT_EQ(clubs().clubInformation()->name(), "Owls");
    EXPECT_EQ(clubs().clubInformation()->rankingInformation()->wins(), 5u);

    // Both fields are filled first, or finding them empty after the end of the session would prove
    // nothing.
    model().setGuestNickname("Bob");
    model().setLastTournamentId(3);
    // Closing the connection is all that ends the session here; no message announces it. The club
    // is then asked for anew instead of through the reference taken earlier.
    lobby.pipeline().closeConnection();
    EXPECT_EQ(clubs().clubInformation()->rankingInformation()->wins(), 0u);
    EXPECT_EQ(clubs().clubInformation()->name(), "");
    EXPECT_FALSE(model().guestNickname());
    EXPECT_FALSE(model().lastTournamentId());
}

TEST_F(HomeTest, TheMatchInformationEndsEveryRequest) {
    platform::Event play(MatchCreationMediator::REQUEST_RANDOM_MATCH);
    toModule(play);
    // A running request and a selected stadium are both set, as the opening match must clear the
    // two.
    model().setSelectedStadium(2);
    // The message is left at its defaults: its arrival ends the requests, whatever it holds.
    auto information = std::make_shared<const protocol::MatchInformationMessage>();
    toolkit::NetworkMessageEvent opened(client::match::MatchMessageHandler::MATCH_INFORMATION, information,
                                        "m");
    root.dispatchToModules(opened);
    EXPECT_FALSE(model().matchRequestRunning());
    EXPECT_FALSE(model().hasSelectedStadium());
    EXPECT_EQ(model().creationType(), MatchCreationType::RANDOM);
}

// The error ends the random request although no challenge was made, so nothing is left for
// SHOW_AGAIN to bring back.
TEST_F(HomeTest, AChallengeErrorEndsAWaitingRandomRequest) {
    platform::Event play(MatchCreationMediator::REQUEST_RANDOM_MATCH);
    toModule(play);
    lobbySends(protocol::ChallengeErrorMessage{1});
    EXPECT_FALSE(model().matchRequestRunning());
    EXPECT_EQ(lastBox().text, "!matchmaking_matchcreation_mb_errors_enum:1!");
    const auto shown = boxes.size();
    toModules(PendingRequestBox::SHOW_AGAIN);
    EXPECT_EQ(boxes.size(), shown);
}

} // namespace
} // namespace brellum::test
