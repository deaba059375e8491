// The match's side panels and combat log, in every language, driven by a recorded stand-in match:
// the match information sets the panels up, each turn's field state starts an orders phase and its
// resolution scenario fills the combat log. Set "panels"; the recording comes from
// `brellum-standin --dump-matches` (the folder in BRELLUM_MATCHES, else a fresh one in /tmp).

#include "shots.h"

#include "client/match/panels/match_panels.h"
#include "client/match/strategic/model/commands.h"
#include "client/match/strategic/model/situation.h"
#include "platform/art.h"
#include "platform/io.h"
#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "sprites/character.h"
#include "sprites/stepping.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace brellum::shots {
namespace {

using namespace client::match;
namespace club = client::club;

// The recording is a row of frames, each a four-byte length, most significant byte first, followed
// by that many bytes of encoded message. Throws if the file cannot be read.
std::vector<protocol::BrellumMessage> readFrames(const std::string& path) {
    auto file = platform::readFileNow(path);
    if (!file.ok) throw std::runtime_error(file.error);
    std::vector<protocol::BrellumMessage> out;
    const std::string& b = file.data;
    // Goes on only while a whole length field is left, so reading b[at + 3] stays within the data
    // and an empty file gives an empty list.
    for (std::size_t at = 0; at + 4 <= b.size();) {
        // Each byte passes through uint8_t because char may be signed, and a byte from 0x80 up
        // would otherwise widen to a huge value. Bytes 00 00 01 2C give 300.
        const std::size_t n =
            (std::size_t(std::uint8_t(b[at])) << 24) | (std::size_t(std::uint8_t(b[at + 1])) << 16) |
            (std::size_t(std::uint8_t(b[at + 2])) << 8) | std::size_t(std::uint8_t(b[at + 3]));
        out.push_back(protocol::decode<protocol::BrellumMessage>(std::string_view(b).substr(at + 4, n)));
        // Steps over the length field as well as the message: a 300-byte message moves the
        // position by 304.
        at += 4 + n;
    }
    return out;
}

// Returns the path of one recorded match, making the recordings first if that file is not there.
// An existing file is used as it is, so it must be deleted to get a new recording.
std::string recording(int seed) {
    std::string dir =
        std::getenv("BRELLUM_MATCHES") ? std::getenv("BRELLUM_MATCHES") : "/tmp/brellum-shots-matches";
    const std::string file = dir + "/match-" + std::to_string(seed) + ".frames";
    if (!platform::readFileNow(file).ok) {
        // The program's path is relative, so this works when run from the top of the source tree.
        const std::string command =
            "build/release/bin/brellum-standin --dump-matches 3 " + dir + " > /dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("could not record matches: " + command);
    }
    return file;
}

// The paths are appended to root without a separator, so root has to end in a slash.
void loadArt(platform::ArtLibraries& libraries, const std::string& root) {
    for (const char* file :
         {"assets/ui/ui_panels.lib", "assets/artworks/brellumer-cubes.lib", "assets/artworks/sigils.lib"}) {
        auto bytes = platform::readFileNow(root + file);
        if (!bytes.ok) throw std::runtime_error(bytes.error);
        libraries.add(platform::ArtLibrary::load(bytes.data, &libraries));
    }
}

/// One match screen's worth of models over the client's root context, and the four panels on a stage.
struct Match {
    // Builds a context on top of the client's own, sharing its injector as parent and its module
    // dispatcher. The rules, colours and factory are mapped before the parts are installed, so the
    // classes those parts create can find them.
    Match(client::application::ApplicationContext& root, platform::Stage& stage, const Shots& shots)
        : context(&root.injector, root.moduleDispatcher) {
        auto& in = context.injector;
        auto rules = std::make_shared<club::RulesConstants>();
        // Each row gives the stadium, its number of turns, the turns in a period and the class
        // order uses. FARMSTEAD thus has 16 turns in two periods of 8, while MESAVORN has 18 in
        // three periods of 6.
        for (auto [s, turns, period, uses] : {std::tuple{protocol::Stadium::FARMSTEAD, 16, 8, 2},
                                              {protocol::Stadium::GRIMHOLD, 18, 9, 2},
                                              {protocol::Stadium::BEACH, 12, 6, 1},
                                              {protocol::Stadium::ALBRECY, 20, 10, 3},
                                              {protocol::Stadium::NORRAST, 14, 7, 2},
                                              {protocol::Stadium::MESAVORN, 18, 6, 3},
                                              {protocol::Stadium::FOREST, 16, 8, 2},
                                              {protocol::Stadium::CANDELIS, 10, 5, 1},
                                              {protocol::Stadium::PIXEL, 8, 4, 1}}) {
            rules->setMaxTurnDuration(s, turns);
            rules->setPeriodTurnDuration(s, period);
            rules->setClassOrderUseByMatch(s, uses);
        }
        in.mapValue(rules);
        in.mapValue(std::make_shared<club::Rules>(*rules));
        // The same object is mapped under its interface, given to the field factory and kept as a
        // member, so the side colours play() sets later reach everything that uses it.
        in.mapValue<IMatchColorScheme>(colors);
        in.mapValue(std::make_shared<FieldFactory>(colors));
        context.installPart(std::make_unique<StrategicModelContextPart>(true));
        in.mapValue<IMatchStateSequentialityValidator>(
            std::make_shared<NullMatchStateSequentialityValidator>());
        // Runs on the loop that the pictures advance by hand, so the match clock moves with
        // loop.advance.
        in.mapValue(std::make_shared<ChronoModel>(shots.loop, context.dispatcher));
        in.mapSingleton<MatchModel>();
        context.installPart(std::make_unique<MatchPanelsContextPart>());
        view = std::make_shared<platform::Sprite>();
        context.setContextView(view);
        // The constructor puts the view on the stage, but nothing in this type takes it off again;
        // that is left to the caller.
        stage.addChild(view);
    }
    template <class V> std::shared_ptr<V> get() { return context.injector.getShared<V>(); }

    platform::Context context;
    // Initialised before the constructor body runs, which is why the body can already map it. The
    // view below is different: it is empty until the body fills it.
    std::shared_ptr<MatchColorScheme> colors = std::make_shared<MatchColorScheme>();
    std::shared_ptr<platform::Sprite> view;
};

/// Plays the recording on from where it stopped, up to the orders phase after turn `upTo`'s
/// resolution, as the player of `side` (none: watching) sees it.
void play(Match& m, const std::vector<protocol::BrellumMessage>& frames, std::size_t& next, int upTo,
          std::optional<protocol::Side> side) {
    auto& model = m.context.injector.get<MatchModel>();
    auto& field = m.context.injector.get<FieldModel>();
    auto& grid = m.context.injector.get<GridModel>();
    auto& factory = m.context.injector.get<FieldFactory>();
    for (; next < frames.size(); ++next) {
        const auto& frame = frames[next];
        if (auto* recorded = protocol::subMessage<protocol::MatchInformationMessage>(frame)) {
            // Works on a copy because the frames are const and are played again for the next
            // language, possibly for another side.
            auto info = *recorded;
            info.side = side;
            auto setup = readMatchSetup(info, factory, grid);
            if (!setup) throw std::runtime_error("the recorded match information does not read");
            m.colors->setSideColor(protocol::Side::LEFT, 0x2E6FD0);
            m.colors->setSideColor(protocol::Side::RIGHT, 0xD04A2E);
            model.init(*setup,
                       FieldFactory::createBrellball(protocol::BrellballStatus::ON_GROUND, HexPoint{0, 0}));
        } else if (auto* state = protocol::subMessage<protocol::FieldStateMessage>(frame)) {
            applySituation(field, readSituation(*state, field, grid));
            // A field state may come without a team state; the turn and score then stay as they
            // were.
            if (state->teamState) {
                auto team = readSituation(*state->teamState, field);
                if (team.team)
                    model.setTurnInformations(team.team->turn, team.team->leftScore, team.team->rightScore,
                                              team.team->period);
            }
            // Every field state opens an orders phase, even those passed on the way to the wanted
            // turn, so the model goes through the same steps as in a match.
            model.startOrderPhase(30);
            model.updateCombatLog();
            // Tested after the phase has started, so play stops with the next turn open and the
            // wanted one resolved. With upTo 3 it stops at the state of turn 4, and with 0 at the
            // first state that has a turn of 1 or more.
            if (static_cast<int>(model.turn()) > upTo) {
                // Returning skips the loop's own increment; without this line the next call would
                // apply the same field state twice.
                ++next;
                return;
            }
        } else if (auto* scenario = protocol::subMessage<protocol::ResolutionScenarioMessage>(frame)) {
            // The model gets a shared copy of its own, independent of the list of frames.
            model.switchToResolution(std::make_shared<protocol::ResolutionScenarioMessage>(*scenario));
        }
    }
}

/// The turn of the recording whose scenario holds the most entries.
int longestTurn(const std::vector<protocol::BrellumMessage>& frames) {
    // The fallback when no scenario holds an entry. The comparison below is strict, so the
    // earliest turn wins a tie.
    int best = 1;
    std::size_t most = 0;
    for (auto& frame : frames)
        if (auto* s = protocol::subMessage<protocol::ResolutionScenarioMessage>(frame))
            if (s->interaction.size() + s->classOrder.size() > most) {
                most = s->interaction.size() + s->classOrder.size();
                best = static_cast<int>(s->turn);
            }
    return best;
}

// Sends the click to the object itself, so it does not matter where the object lies or what covers
// it.
void click(platform::DisplayObject& target) {
    platform::MouseEvent e(platform::MouseEvent::CLICK);
    target.dispatchEvent(e);
}

void pump(platform::ManualScheduler& loop) {
    for (int i = 0; i < 400; ++i)
        loop.flush();
}

void panels(Shots& shots) {
    // Read once, outside the loop, so all languages show the same match.
    const auto frames = readFrames(recording(2));
    const int longest = longestTurn(frames);
    // Held as a std::string so that the names below can be joined with + and the test for "en"
    // compares text.
    for (const std::string lang : LANGUAGES) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        auto* root = client->mainApp().context();
        if (!root) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        // After the client's own classes: the premium screens register a cube and a sigil of their own.
        registerMatchPanelClasses();
        loadArt(root->injector.get<platform::ArtLibraries>(), shots.root);
        sprites::SpindrelProxy engine(stage);
        const std::string bones = shots.root + "assets/sprites/";
        engine.initPaths(bones + "bones/", bones + "skins/", bones + "bones/index.xml");
        // Lets the loading that initPaths began go through before the match views are made.
        pump(shots.loop);
        Match m(*root, *stage, shots);
        // Shared by all the play calls for this match: each carries on where the last one stopped,
        // and none goes back.
        std::size_t next = 0;
        // These come from the match's own injector, so they are the instances tied to its models
        // and not to the client's.
        auto team = m.get<TeamPanelView>();
        auto score = m.get<ScorePanelView>();
        auto stadium = m.get<StadiumPanelView>();
        auto log = m.get<CombatLogView>();
        // The planning screen's layout: team panel on the left, score on top, stadium under the team.
        score->x = 250, score->y = 4;
        team->x = 4, team->y = 4;
        stadium->x = 780, stadium->y = 136;
        for (auto& v : std::vector<std::shared_ptr<platform::DisplayObject>>{score, team, stadium})
            m.view->addChild(v);

        // Placement: every character on its bench, the character tabs put away.
        play(m, frames, next, 0, protocol::Side::LEFT);
        // play has just left the model in an orders phase, as it does at every field state, so the
        // placement phase has to be started afterwards.
        m.get<MatchModel>()->startPlacementPhase(45);
        pump(shots.loop);
        shots.loop.advance(200);
        shots.shootStage(*stage, "panels-placement-" + lang);

        play(m, frames, next, 3, protocol::Side::LEFT);
        pump(shots.loop);
        shots.loop.advance(4200); // the gong opens a little over three seconds into the phase
        shots.shootStage(*stage, "panels-turn-" + lang);

        // The other side's tab, a character of it, then a team tab click back.
        click(team->teamTab(1));
        click(team->tab(2));
        shots.loop.advance(200);
        shots.shootStage(*stage, "panels-their-side-" + lang);

        // The combat log over the field, on the longest turn, then each kind filter alone.
        log->x = (1024 - 900) / 2, log->y = 20;
        m.view->addChild(log);
        play(m, frames, next, longest, protocol::Side::LEFT);
        // Goes to the dispatcher of the match context, not the client's, since the log and its
        // mediator belong to the match.
        platform::Event toggle(CombatLogMediator::TOGGLE_COMBATLOG_CLICKED);
        m.context.dispatcher.dispatchEvent(toggle);
        shots.loop.advance(200);
        shots.shootStage(*stage, "combatlog-turn-" + lang);
        for (const char* kind : {"move", "fight", "ball", "hook", "touchdown"}) {
            // A click flips a box, so only boxes in the wrong state are clicked. Going from "move"
            // to "fight" takes two clicks: one turns move off, the other turns fight on.
            for (const char* other : {"move", "fight", "ball", "hook", "touchdown"})
                if (log->kindBox(other).selected() != (std::string(other) == kind))
                    click(log->kindBox(other));
            shots.loop.advance(120);
            shots.shootStage(*stage, std::string("combatlog-only-") + kind + "-" + lang);
        }
        // The filter from the last round of the loop is still set, so this picture and the next
        // one show touchdown entries alone.
        click(log->theirAll());
        shots.loop.advance(120);
        shots.shootStage(*stage, "combatlog-left-team-" + lang);
        click(log->prevTurnButton());
        shots.loop.advance(120);
        shots.shootStage(*stage, "combatlog-previous-turn-" + lang);
        m.view->removeChild(*log);
        // Disposed before the client is used again, so that this match's classes do not react
        // alongside those of the watched match below.
        m.context.dispose();
        stage->removeChild(*m.view);
        if (lang == "en") { // a watcher: the watcher's gong, and the clubs' names on the team tabs
            // A second match over the same client, with its own models and views, so nothing of
            // the played side remains in it.
            Match watched(*root, *stage, shots);
            for (auto& v : std::vector<std::shared_ptr<platform::DisplayObject>>{
                     watched.get<ScorePanelView>(), watched.get<TeamPanelView>(),
                     watched.get<StadiumPanelView>()})
                watched.view->addChild(v);
            watched.get<ScorePanelView>()->x = 250, watched.get<ScorePanelView>()->y = 4;
            watched.get<TeamPanelView>()->x = watched.get<TeamPanelView>()->y = 4;
            watched.get<StadiumPanelView>()->x = 780, watched.get<StadiumPanelView>()->y = 136;
            // Starts again from the first frame, because the new models need the match information
            // that opens the recording.
            std::size_t from = 0;
            // With no side given the models are set up for a watcher. Play stops in the orders
            // phase of the turn after the sixth.
            play(watched, frames, from, 6, std::nullopt);
            pump(shots.loop);
            shots.loop.advance(200);
            shots.shootStage(*stage, "panels-watched-en");
            watched.context.dispose();
        }
        // Comes after both matches, since the watched one still draws its characters through this
        // engine. The next language creates a new engine for its own stage.
        engine.destroy();
    }
}

const bool registered = add("panels", panels);

} // namespace
} // namespace brellum::shots
