// The match screen in every language: the waiting screen, the planning screen in placement and in
// a turn, and the end billboard, driven by match messages raised on the real client's connection.

#include "shots.h"

#include "client/club/rules.h"
#include "client/facebook/facebook_view.h"
#include "client/match/match_module.h"
#include "client/match/speech_box.h"
#include "client/network/slave_servers.h"
#include "net/pipeline.h"
#include "platform/art.h"
#include "protocol/envelopes.h"
#include "standin/server/convert.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace brellum::shots {
namespace {

namespace p = protocol;

// roster indexes this modulo 10, so the array must keep ten entries or that modulo must change
// with it.
const char* const FIRST_NAMES[] = {"Gorm",  "Ilda",   "Brann", "Sef",  "Tova",
                                   "Rurik", "Maelle", "Odo",   "Yrsa", "Kell"};

// Builds a team of ten with consecutive ids from firstId. The ids must agree with those phase()
// writes, 1 to 10 for the left side and 101 to 110 for the right, or the field states would speak
// of characters the rosters lack.
p::Roster roster(const std::string& nickname, const std::string& club, std::int64_t firstId,
                 p::ColorData first, p::ColorData second, p::RankingData ranking) {
    p::Roster r{};
    for (int k = 0; k < 10; ++k) {
        p::BrellumerData b{};
        b.id = firstId + k;
        // The integer division shifts the names by three for each hundred in firstId, so the two
        // teams do not line up: firstId 1 gives shift 0 and starts at Gorm, firstId 101 gives
        // shift 3 and starts at Sef.
        b.name = FIRST_NAMES[(k + firstId / 100 * 3) % 10];
        b.attributes = p::BrellumerAttributes{6, 5, 4, 7, 12, 1};
        // The modulo keeps the class between 1 and 14. With firstId 1 the ten characters take
        // classes 2 to 11, with firstId 101 they take 4 to 13.
        b.brellumerClass = p::BrellumerClass(1 + (k + firstId) % 14);
        b.gender = p::Gender(1 + k % 2);
        // As a server sends them: a figure without its colours is drawn black.
        static const p::ColorData SKINS[] = {
            {224, 178, 138}, {198, 140, 98}, {242, 204, 170}, {150, 100, 70}};
        static const p::ColorData HAIRS[] = {{90, 58, 34}, {30, 24, 20}, {196, 120, 50}, {230, 200, 120}};
        b.skinColor = SKINS[k % 4];
        // Hair runs one step ahead of skin, so the first character pairs skin 0 with hair 1 and
        // the fourth pairs skin 3 with hair 0. The pairs repeat after four characters.
        b.hairColor = HAIRS[(k + 1) % 4];
        b.eyeColor = p::ColorData{40, 90, 140};
        r.characters.push_back(b);
    }
    r.nickname = nickname;
    r.name = club;
    r.firstColor = first;
    r.secondColor = second;
    r.patternColor = p::ColorData{240, 220, 160};
    r.firstColorIsDark = false;
    r.ranking = ranking;
    r.sigilBackground = p::SigilBackground(1);
    r.sigilCharge = p::SigilCharge(1);
    return r;
}

// Makes a complete field state for all twenty characters, so one message is enough to set up the
// screen in the given phase, turn and score.
p::FieldStateMessage phase(p::ClientMatchPhase kind, std::uint32_t turn, std::uint32_t left,
                           std::uint32_t right) {
    p::FieldStateMessage f{};
    f.phaseInfos = p::ClientMatchPhaseInfos{kind, 47'500};
    // Side 0 stands in column -3 and side 1 in column 3, with k - 4 running from -4 to 5.
    // Character 1 is therefore at (-3, -4) and character 110 at (3, 5).
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 10; ++k)
            f.brellumerPositions.push_back({s * 100 + k + 1, p::GridCoordinates{s ? 3 : -3, k - 4}});
    // The state has to be given a value first, since the next two lines write through it.
    f.brellballState = p::BrellballState{};
    f.brellballState->status = p::BrellballStatus::ON_GROUND;
    f.brellballState->position = p::GridCoordinates{0, 0};
    p::TeamStateMessage t{};
    t.turn = turn;
    t.leftSideScore = left;
    t.rightSideScore = right;
    t.period = 1;
    // Uses the same id formula as the positions above; both lists must name the same twenty
    // characters.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 10; ++k)
            t.brellumerStates.push_back({s * 100 + k + 1, p::BrellumerStatus::OK, 12, 1, std::nullopt});
    f.teamState = t;
    return f;
}

/// The player's result at the match end, and the billboard's picture name.
struct Ending {
    std::optional<p::Side> winner; // none: a draw
    int left, right;
    const char* name;
    // Defaults to false so that the rows for matches played to the end can leave it out.
    bool givenUp = false;
};
// The forfeit row has a winner at 0-0, so the result cannot be derived from the score and is
// stored separately. The first row also has a second role: match() takes the pictures common to
// all endings during it.
constexpr Ending ENDINGS[] = {{p::Side::LEFT, 3, 1, "win"},
                              {std::nullopt, 2, 2, "draw"},
                              {p::Side::RIGHT, 0, 2, "defeat"},
                              {p::Side::RIGHT, 0, 0, "forfeit", true}};

// Starts a new client for each pair of language and ending, so no billboard carries anything over
// from another match. The messages must arrive in the order information, placement, orders, end.
void match(Shots& shots) {
    for (const char* lang : LANGUAGES)
        for (const Ending& ending : ENDINGS) {
            // Compares addresses, which works because the loop variable is a reference into
            // ENDINGS. With a copy it would be false for every row, and the shared pictures would
            // be missing.
            const bool first = &ending == &ENDINGS[0];
            auto stage = std::make_shared<platform::Stage>(shots.loop);
            auto client = shots.startClient(stage, lang);
            auto* context = client->mainApp().context();
            if (!context)
                throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
            // What the lobby sends at sign-in, before any match: without it every stadium has 0 turns.
            context->injector.get<client::club::RulesConstants>().apply(standin::server::rulesConstants({}));
            auto& pipeline = context->injector.get<net::ChannelPipeline>("MATCH");
            // The handler registered for the match server has to accompany each message, so that
            // it is treated as coming from that connection.
            const auto* handler = context->injector.get<client::network::SlaverServerConnectionManager>()
                                      .getSlaveServerInformation("MATCH")
                                      .messageHandler;
            // Takes any match record, wraps it in the common envelope and feeds it into the
            // pipeline from the receiving end, then lets the loop run so the screen can react
            // before the next step.
            auto receive = [&](auto record) {
                pipeline.sendDataUpstream(net::Message(p::wrap<p::BrellumMessage>(std::move(record))),
                                          handler);
                shots.loop.advance(120);
            };
            const std::string l(lang);
            p::MatchInformationMessage info{};
            info.id = 1;
            info.side = p::Side::LEFT;
            // First ids 1 and 101 are the ones phase() counts from.
            info.leftRoster = roster("Ann", "Les Hiboux de Brume", 1, {46, 84, 200}, {250, 240, 220},
                                     p::RankingData{12, 3, 5, 4, p::League(1), 2});
            info.rightRoster = roster("Automaton", "Forge-Marteaux", 101, {200, 60, 40}, {30, 30, 30},
                                      p::RankingData{8, 2, 9, std::nullopt, std::nullopt, std::nullopt});
            info.placementZone.push_back(
                p::ZoneData{p::PlacementZoneType::CENTER, {{-5, 0}}, p::GridCoordinates{-5, 0}});
            info.matchStadium = p::Stadium::FARMSTEAD;
            info.skipIntro = true;
            receive(info);
            // The planning screen's art decodes on a worker: give it real time, in steps of the loop.
            for (int i = 0; i < 400; ++i) {
                // The 400 rounds add up to 1600 on the loop and at least 800 milliseconds of real
                // time. Advancing the loop alone would give the worker thread no time to decode.
                shots.loop.advance(4);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Has to come before the first field state, which replaces the waiting screen.
            if (first) shots.shootStage(*stage, "match-waiting-" + l);
            receive(phase(p::ClientMatchPhase::PLACEMENT, 1, 0, 0));
            if (first) shots.shootStage(*stage, "match-placement-" + l);
            // Sent for every ending, not just the pictured one, so that each billboard follows the
            // same course of messages.
            receive(phase(p::ClientMatchPhase::ORDERS, 7, 2, 1));
            if (first) {
                shots.shootStage(*stage, "match-turn-" + l);
                // The screenshot tool open over the turn, as for a player whose link is connected.
                auto& tool = context->injector.get<client::facebook::FacebookScreenshotView>();
                // Made visible by hand, in place of the link that would otherwise do it.
                tool.visible = true;
                platform::Event take(client::facebook::FacebookScreenshotMediator::TAKE_SCREENSHOT);
                context->dispatchToModules(take);
                shots.loop.advance(120);
                shots.shootStage(*stage, "match-share-" + l);
                // The same client goes on to show its billboard, so the tool is cleared and hidden
                // first.
                tool.reset();
                tool.visible = false;
            }
            p::MatchEndMessage end{};
            end.id = 1;
            // Stays empty for the draw.
            end.winner = ending.winner;
            end.leftScore = ending.left;
            end.rightScore = ending.right;
            // Written for the forfeit row alone; in the other rows the field keeps its initial
            // value.
            if (ending.givenUp) end.givenUp = 1;
            end.leftRanking = info.leftRoster->ranking;
            end.rightRanking = info.rightRoster->ranking;
            receive(end);
            // Comes on top of the 120 that receive has already advanced, so the billboard has 720
            // in all before its picture.
            shots.loop.advance(600);
            shots.shootStage(*stage, std::string("match-billboard-") + ending.name + "-" + l);
        }
}

/// The tutorial's speech box in both layouts, over the village ground.
void speechBox(Shots& shots) {
    auto stage = std::make_shared<platform::Stage>(shots.loop);
    auto client = shots.startClient(stage, "en");
    auto* context = client->mainApp().context();
    if (!context) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
    auto& libraries = context->injector.get<platform::ArtLibraries>();
    auto sheet = std::make_shared<platform::Sprite>();
    sheet->addChild(libraries.create("ui_overlays:VillageGroundScene"));
    const std::pair<const char*, const char*> speakers[] = {{client::match::Character::JORRIK1, "Jorrik"},
                                                            {client::match::Character::GRUNDAR2, "Grundar"},
                                                            {client::match::Character::DORVIK1, "Dorvik"}};
    double y = 60;
    for (const auto& [portrait, name] : speakers) {
        // The library hands out a general display object; the cast gives access to the orientation
        // and speaker calls.
        auto box = std::dynamic_pointer_cast<client::match::CharacterBox>(
            libraries.create("ui_match:CharacterBoxUI"));
        // Compares pointers, not text: portrait is a copy of the pointer in its row, so it equals
        // the second row's for that row. The boxes land at (60, 60), (400, 230) and (60, 400).
        box->x = portrait == speakers[1].first ? 400 : 60;
        box->y = y;
        y += 170;
        sheet->addChild(box);
        // The first box keeps its initial layout and the other two are turned, so one picture
        // shows both.
        if (portrait != speakers[0].first) box->setOrientation(client::match::CharacterBox::RIGHT);
        box->setSpeaker(portrait);
        box->setSpeakerName(name);
    }
    client->mainApp().addChild(sheet);
    shots.loop.advance(200);
    shots.shootStage(*stage, "match-speechbox");
    client->mainApp().removeChild(*sheet);
}

// The second add runs only if the first returns true.
const bool registered = add("match", match) && add("speechbox", speechBox);

} // namespace
} // namespace brellum::shots
