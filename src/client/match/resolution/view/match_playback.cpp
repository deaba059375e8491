/*
 * Brings up the 3D scene of a match and starts its scripts once the scene can show them. Loading
 * waits for the stadium's model, the match's art and, where one is mapped, the sprite engine; then
 * the model is laid out on the scene view, uploaded in slices, and the outcome settled as READY or
 * FAILED. Requests that arrive earlier are queued and answered at that moment. Scripts go out as
 * events on the match's dispatcher, and listeners on the same dispatcher keep track of the one
 * playing. Deferred callbacks hold a weak reference to a liveness flag, which teardown drops
 * first, so late ones do nothing.
 */
#include "client/match/resolution/view/match_playback.h"

#include "client/club/converters.h"
#include "client/illustrations/illustrations.h"
#include "client/match/match_module.h"
#include "client/match/panels/score_panel.h"
#include "client/match/resolution/interactions/introductions.h"
#include "client/match/resolution/view/match_script_builder.h"
#include "client/match/strategic/model/match_color_scheme.h"
#include "client/shell/screens.h"
#include "platform/collada.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/geometry.h"

namespace brellum::client::match::resolution {

using namespace brellum::resolution;

namespace {
const toolkit::logging::Logger& runtimeErrors() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    return LOGGER;
}

/// A stadium whose files never answer must not hold the match: it then opens without its scene.
constexpr std::int64_t LOADING_PATIENCE_MS = 20000;
/// The stadium's models and pictures go up to OpenGL in slices of about this many texels, the
/// frames of the still picture going on between them: all in the first 3D frame, they froze it
/// most of a second.
constexpr std::int64_t PRELOAD_SLICE_TEXELS = 1 << 20;
constexpr const char* SIGILS_FILE = "assets/artworks/sigils.lib";
constexpr const char* BALL_FILE = "assets/sprites/brellball.lib";

} // namespace

// The dispatcher, configuration and translator are kept as references, so they must outlive this
// object. Mappings that may be absent are tested first: rules fall back to default values, and a
// missing engine leaves a null pointer that loading then does not wait for.
MatchPlayback::MatchPlayback(platform::Injector& injector)
    : _stage(injector.getShared<platform::Stage>())
    , _dispatcher(injector.get<platform::ContextDispatcher>())
    , _config(injector.get<config::IBrellumConfig>())
    , _translator(injector.get<i18n::ITranslator>())
    , _rules(injector.has<club::RulesConstants>() ? injector.getShared<club::RulesConstants>()
                                                  : std::make_shared<club::RulesConstants>())
    , _registry(injector.getShared<assets::ArtLibRegistry>())
    , _engine(injector.has<assets::ISpriteEngineStart>() ? injector.getShared<assets::ISpriteEngineStart>()
                                                         : nullptr)
    , _model(_stage->scheduler())
    , _scene(injector.getShared<SceneModel>())
    , _controller(std::dynamic_pointer_cast<SceneController>(injector.getShared<ISceneController>()))
    , _clock(injector.getShared<ITimeProvider>())
    , _sceneView(injector.getShared<SceneView>())
    , _presenter(injector.getShared<IScenePresenter>())
    , _container(injector.getShared<SceneContainer>())
    , _overlay(std::dynamic_pointer_cast<UIPresenter>(injector.getShared<IUIPresenter>())) {
    // Without a set-up the art counts as loaded at once, and without a stadium loading fails, so
    // both pointers stay null as a valid state.
    if (injector.has<InGameSetup>()) _setup = injector.getShared<InGameSetup>();
    if (injector.has<platform::ArtLibraries>()) _interface = injector.getShared<platform::ArtLibraries>();
    if (injector.has<config::IStadiumsConfig>() && injector.has<shell::MatchLaunchDatas>())
        _stadium = injector.get<config::IStadiumsConfig>().getStadiumData(
            injector.get<shell::MatchLaunchDatas>().stadiumId());

    // The module's disposal, while the loop still runs: the scene and its sprites go before the
    // module resets the sprite engine.
    _shutdown = _dispatcher.on(platform::Context::SHUTDOWN, [this](platform::Event&) {
        tearDown();
        _characterSprites.clear();
    });
    // A script plays only in the state that asked for it: once the match has moved on (its end,
    // or a phase the server opened without waiting) nothing waits to be played.
    _state = _dispatcher.on(MatchModel::STATE_CHANGED, [this](platform::Event& e) {
        // Entering RESOLUTION also places the scene ahead of the playback. INTRODUCTION and
        // RESOLUTION let a script go on; the other states drop it along with what is queued.
        auto* changed = e.as<MatchModelEvent>();
        if (!changed) return;
        const auto state = changed->match.state();
        if (state == MatchState::RESOLUTION) synchronizeAhead(changed->match);
        if (state != MatchState::INTRODUCTION && state != MatchState::RESOLUTION) stop();
    });
    // Noted before the mediator starts it: a script may end in its first step.
    _played = _dispatcher.on(
        MatchModel::PLAY_SCRIPT,
        [this](platform::Event& e) {
            // The trailing 1 is the listener's priority. If the script were noted after the
            // mediator ran it, an immediate SCRIPT_ENDED would clear an empty pointer first, and
            // playing() would then stay true for a script already over.
            if (auto* play = e.as<PlayScriptEvent>()) _script = play->tree;
        },
        1);
    _ended = _dispatcher.on(ResolutionEvents::SCRIPT_ENDED, [this](platform::Event&) { _script.reset(); });
    // Comes last because loading uses the members and may report back during the call.
    load();
}

MatchPlayback::~MatchPlayback() {
    tearDown();
}

// Reached from both SHUTDOWN and the destructor, so the flag doubles as the guard against a second
// run. Queued callbacks are dropped without being called, and no SCRIPT_ENDED is raised for them.
void MatchPlayback::tearDown() {
    if (!_alive) return;
    _alive.reset();
    _state.reset();
    _shutdown.reset();
    _engineReady.reset();
    _played.reset();
    _ended.reset();
    _patience.stop();
    _preloading.stop();
    _waiting.clear();
    _settling.clear();
    _script.reset();
    _scene->reset();
}

void MatchPlayback::load() {
    // The art set-up, the engine, the model loader and the scheduler may call back at a time of
    // their own, so each callback tests this flag before it touches a member.
    std::weak_ptr<bool> alive = _alive;
    auto check = [this, alive] {
        // Called when any of the conditions may have changed; whichever comes last gets through.
        // The preload flag is needed because the state remains PENDING during the upload, and
        // another STARTED event would otherwise lay the stadium out twice.
        if (alive.expired() || _loading != Loading::PENDING || _preloadStarted) return;
        if (_modelLoaded && _artLoaded &&
            (!_engine || _engine->state() == assets::ISpriteEngineStart::State::INITIALIZED))
            loaded(true, {});
    };
    // The scene's ball, effects and cut scenes come with the match's art bundle.
    if (_setup)
        _setup->onReady([this, alive, check] {
            if (alive.expired()) return;
            _artLoaded = true;
            check();
        });
    else
        _artLoaded = true;
    // The listener is registered before the engine is asked to start, so a STARTED raised during
    // that call is still heard. An engine already initialized needs no event, since the check
    // reads its state directly.
    if (_engine) {
        _engineReady =
            _engine->on(assets::ISpriteEngineStart::STARTED, [check](platform::Event&) { check(); });
        if (_engine->state() == assets::ISpriteEngineStart::State::NOT_INIT_YET)
            _engine->initPaths(_config.spindrelBonesPath(), _config.spindrelSkinsPath(),
                               _config.spindrelIndexPath());
    }
    // Covers the art and the engine as well as the model, and is the way out when one of them
    // gives no answer. It stops once loading has an outcome, so the upload in slices is not
    // limited by it.
    _patience = _stage->scheduler().after(LOADING_PATIENCE_MS, [this, alive] {
        if (!alive.expired() && _loading == Loading::PENDING)
            loaded(false, "the stadium or the character art did not load in time");
    });
    // Posted because this runs inside the constructor: the failure arrives after construction, and
    // a caller can still queue a request and be told it is not ready.
    if (!_stadium) {
        _stage->scheduler().post([this, alive] {
            if (!alive.expired()) loaded(false, "the match's stadium has no settings");
        });
        return;
    }
    // A model that arrives after the patience ran out changes nothing, as the check finds the
    // state no longer PENDING.
    _model.load(_stadium->path, [this, alive, check](bool ok, const std::string& error) {
        if (alive.expired()) return;
        if (!ok) return loaded(false, _stadium->path + ": " + error);
        _modelLoaded = true;
        check();
    });
}

// A failure settles at once. A success leaves the state PENDING until the last slice is uploaded,
// so queued scripts keep waiting through the preload.
void MatchPlayback::loaded(bool ok, const std::string& error) {
    _patience.stop();
    if (!ok) {
        runtimeErrors().error("The match is played without its 3D scene: {}", error);
        return settle(Loading::FAILED);
    }
    SceneAdapter adapter;
    auto model = _model.model();
    adapter.arrangeMaterialLibrary(model->materials);
    adapter.distributeToLayers(*_sceneView, *model->root);
    _presenter->setupDisplay();
    _preloadStarted = true;
    // Not in this turn: the match's art, which ends with this, has its own work to finish here
    // (the planning screen is built as it arrives).
    nextPreloadSlice();
}

void MatchPlayback::preload() {
    // The container returns true when nothing is left to upload. A picture of 2048 by 2048 is
    // 4,194,304 texels, four slices' worth at 1,048,576 each.
    if (_container->preload(PRELOAD_SLICE_TEXELS)) return settle(Loading::READY);
    nextPreloadSlice();
}

// Each slice arms a new one-shot timer, which gives the loop a turn between slices and lets
// teardown cancel the next one.
void MatchPlayback::nextPreloadSlice() {
    std::weak_ptr<bool> alive = _alive;
    _preloading = _stage->scheduler().after(1, [this, alive] {
        if (!alive.expired()) preload();
    });
}

// The state is set first, so a callback that calls whenLoaded or whenSettled is answered directly
// instead of joining a queue nobody empties again. The lists are moved out before the loops
// because a callback may reach stop(), which clears the waiting list. Script requests run before
// the settled callbacks.
void MatchPlayback::settle(Loading state) {
    _loading = state;
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& play : waiting)
        play(_loading == Loading::READY);
    auto settling = std::move(_settling);
    _settling.clear();
    for (auto& then : settling)
        then();
}

// Once loading is over the callback runs inside this call, so callers must be ready for either
// order. It receives false after a failure and must then end its own request.
void MatchPlayback::whenLoaded(std::function<void(bool ready)> play) {
    if (_loading == Loading::PENDING) {
        _waiting.push_back(std::move(play));
        return;
    }
    play(_loading == Loading::READY);
}

// The callback is not told the outcome, and stop() does not remove it: it still runs when a match
// moves on during loading.
void MatchPlayback::whenSettled(std::function<void()> then) {
    if (_loading == Loading::PENDING) {
        _settling.push_back(std::move(then));
        return;
    }
    then();
}

void MatchPlayback::stop() {
    _waiting.clear();
    _script.reset();
}

// The listener set in the constructor hears this too, so the noted script is cleared along the
// same path as a normal end.
void MatchPlayback::ended() {
    platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
    _dispatcher.dispatchEvent(ended);
}

// The script is not stored here; the PLAY_SCRIPT listener does that, which treats scripts raised
// by commands the same way.
void MatchPlayback::play(std::shared_ptr<ScriptTreeBuilder> tree) {
    PlayScriptEvent play(MatchModel::PLAY_SCRIPT, std::move(tree));
    _dispatcher.dispatchEvent(play);
}

// Looks up without inserting, and gives null for a character with no sprite yet, so sprites must
// be made before the scene is synchronised. The function captures this object and must not outlive
// it.
SpriteOf MatchPlayback::spriteSource() const {
    return [this](std::int64_t id) -> std::shared_ptr<sprites::IBrellumerSprite> {
        auto it = _characterSprites.find(id);
        return it == _characterSprites.end() ? nullptr : it->second;
    };
}

void MatchPlayback::synchronizeSceneModel(const MatchModel& match) {
    const auto before = situationOf(match, *_rules);
    for (const auto& c : before.characters)
        spriteOf(match, c.id);
    synchronizeScene(*_scene, before, _clock->current(), spriteSource());
}

void MatchPlayback::synchronizeAhead(const MatchModel& match) {
    // Not while the stadium loads: the playback's own synchronisation then comes after it.
    if (_loading != Loading::READY || _script) return;
    synchronizeSceneModel(match);
}

std::shared_ptr<sprites::IBrellumerSprite> MatchPlayback::spriteOf(const MatchModel& match, std::int64_t id) {
    // The reference points into the map, so the assignment below fills the cache. An unknown
    // character leaves a null entry, and a later call tries again. A cached sprite keeps the
    // colours it was made with.
    auto& sprite = _characterSprites[id];
    if (sprite) return sprite;
    const auto character = match.field().getBrellumer(id);
    if (!character) return nullptr;
    sprite = std::make_shared<sprites::BrellumerSprite>(
        character->brellumerClass(), character->gender(),
        character->isUniqueCharacter() ? static_cast<std::uint32_t>(character->uniqueCharacter()) : 0,
        character->hairColor(), character->eyeColor(), character->skinColor(), character->teamColor());
    return sprite;
}

TurnSituation MatchPlayback::situationOf(const MatchModel& match, const club::RulesConstants& rules) {
    return ScriptBuilder::situationOf(match, rules);
}

std::shared_ptr<platform::DisplayObject> MatchPlayback::sigilOf(const club::ClubInformation& club) const {
    const std::string sigils = _config.resourceRoot + SIGILS_FILE;
    const ArtMaker art = [this, sigils](const std::string& name) -> std::shared_ptr<platform::DisplayObject> {
        // For "sigils:abc" the colon is at 6, so the library is "sigils" and the picture "abc".
        // The interface's libraries take the full name, the registry just the part after the
        // colon. Names from another library give null.
        const auto colon = name.find(':');
        if (colon == std::string::npos || name.substr(0, colon) != "sigils") return nullptr;
        // The planning screen loads the sigils with the interface's libraries when they are not
        // there yet; otherwise the match's bundle holds them.
        if (!_registry->isLoaded(sigils) && _interface && _interface->find("sigils"))
            return _interface->create(name);
        return _registry->instanciate(sigils, name.substr(colon + 1));
    };
    return BlasonFactory::createFromClubInformation(club, art);
}

void MatchPlayback::playOpening(const TurnSituation& field,
                                std::shared_ptr<const club::ClubInformation> leftClub,
                                std::shared_ptr<const club::ClubInformation> rightClub,
                                std::shared_ptr<const club::IBrellumerModel> leftCaptain,
                                std::shared_ptr<const club::IBrellumerModel> rightCaptain) {
    std::weak_ptr<bool> alive = _alive;
    // Captures by value, including a copy of the field, since the callback may run long after the
    // caller's arguments are gone.
    whenLoaded([=, this](bool ready) {
        if (alive.expired()) return;
        if (!ready) return ended();
        // The ball waits outside the field while the camera flies over it.
        auto before = field;
        before.ballHolder.reset();
        before.ballCell = HexPoint{30, -60};
        synchronizeScene(*_scene, before, _clock->current(), spriteSource());
        illustrations::BrellumerTooltipBuilder tooltips(_translator);
        illustrations::IllustrationViewFactory figures(*_registry, _config, tooltips);
        VersusFunction versus(leftClub, rightClub, leftCaptain, rightCaptain, figures, _translator,
                              [this](const club::ClubInformation& club) { return sigilOf(club); });
        auto tree = openingScript(_stadium ? _stadium->introScriptClass : std::string{}, versus,
                                  [loop = &_stage->scheduler()] { return loop->random(); });
        play(tree);
    });
}

// The sprites are made first because the opening just looks them up. Field, clubs and captains are
// read now, so a queued opening shows the match as it stood at this call.
void MatchPlayback::playIntroduction(MatchModel& match) {
    for (const auto& b : match.field().allBrellumers())
        spriteOf(match, b->id());
    const auto& field = match.field();
    playOpening(situationOf(match, *_rules), match.leftClubInformation(), match.rightClubInformation(),
                field.sideCaptainOrNone(protocol::Side::LEFT),
                field.sideCaptainOrNone(protocol::Side::RIGHT));
}

void MatchPlayback::playRecorded(const protocol::MatchInformationMessage& information,
                                 const protocol::FieldStateMessage& before,
                                 const protocol::ResolutionScenarioMessage& scenario) {
    recordedSprites(information);
    const auto left = information.leftRoster ? club::Converters::toColor3(information.leftRoster->firstColor)
                                             : toolkit::Color3::fromRgbUInt(0xFFFFFF);
    auto situation = situationFrom(information, before);
    // The tree is built now and played after loading. Without a stadium it stays null, and the
    // turn ends at once with SCRIPT_ENDED.
    std::shared_ptr<ScriptTreeBuilder> tree;
    if (_stadium)
        tree = scriptTurn(scenario, situation, ScriptBuilder::stadiumSettings(*_stadium), left, _translator,
                          [loop = &_stage->scheduler()] { return loop->random(); });
    std::weak_ptr<bool> alive = _alive;
    whenLoaded([this, alive, situation, tree](bool ready) {
        if (alive.expired()) return;
        if (!ready || !tree) return ended();
        synchronizeScene(*_scene, situation, _clock->current(), spriteSource());
        play(tree);
    });
}

void MatchPlayback::recordedSprites(const protocol::MatchInformationMessage& information) {
    for (const auto* roster : {&information.leftRoster, &information.rightRoster}) {
        if (!*roster) continue;
        const auto team = club::Converters::toColor3((*roster)->firstColor);
        // Characters without an id are skipped, and one that already has a sprite keeps it, so
        // repeated recordings reuse them.
        for (const auto& c : (*roster)->characters)
            if (c.id && !_characterSprites[*c.id])
                _characterSprites[*c.id] = std::make_shared<sprites::BrellumerSprite>(
                    static_cast<int>(c.brellumerClass), static_cast<int>(c.gender),
                    static_cast<std::uint32_t>(c.uniqueCharacter.value_or(0)),
                    club::Converters::toColor3(c.hairColor), club::Converters::toColor3(c.eyeColor),
                    club::Converters::toColor3(c.skinColor), team);
    }
}

void MatchPlayback::playRecordedOpening(const protocol::MatchInformationMessage& information,
                                        const protocol::FieldStateMessage& field) {
    recordedSprites(information);
    auto clubFrom =
        [](const std::optional<protocol::Roster>& roster) -> std::shared_ptr<const club::ClubInformation> {
        return roster ? club::Converters::rosterToClubInformation(*roster) : nullptr;
    };
    playOpening(situationFrom(information, field), clubFrom(information.leftRoster),
                clubFrom(information.rightRoster), recordedCaptain(information, protocol::Side::LEFT),
                recordedCaptain(information, protocol::Side::RIGHT));
}

std::shared_ptr<club::IBrellumerModel>
MatchPlayback::recordedCaptain(const protocol::MatchInformationMessage& information, protocol::Side side) {
    const auto& roster = side == protocol::Side::LEFT ? information.leftRoster : information.rightRoster;
    // The empty check also protects the index below, where size() - 1 would wrap around at zero.
    if (!roster || roster->characters.empty()) return nullptr;
    // A character's kit takes its side's colour from the match's scheme: without one it is black.
    // The recorded turns dress the sprites in the clubs' first colours, and so the captains.
    auto colors = std::make_shared<MatchColorScheme>();
    for (const auto& [own, of] : {std::pair{&information.leftRoster, protocol::Side::LEFT},
                                  std::pair{&information.rightRoster, protocol::Side::RIGHT}})
        if (*own) {
            const auto c = club::Converters::toColor3((*own)->firstColor);
            // Packs the channels as 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000.
            colors->setSideColor(of, (static_cast<std::uint32_t>(c.r) << 16) | (c.g << 8) | c.b);
        }
    // Index 7 is the eighth character; a roster of five gives min(7, 4), its last.
    const auto& c = roster->characters[std::min<std::size_t>(7, roster->characters.size() - 1)];
    return FieldFactory(colors).createBrellumerFromData(c, side);
}

// Does nothing when a playback is already mapped, so an earlier mapping wins. The stage is tested
// because the playback's constructor requires one.
void mapMatchPlayback(platform::Injector& injector) {
    if (injector.has<IMatchPlayback>()) return;
    if (!injector.get<config::IBrellumConfig>().activate3DScene) return;
    if (!injector.has<platform::Stage>()) return;
    injector.mapSingleton<IMatchPlayback, MatchPlayback>();
}

} // namespace brellum::client::match::resolution
