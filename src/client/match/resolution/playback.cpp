#include "client/match/resolution/playback.h"

#include "client/match/resolution/script_builder.h"
#include "resolution/scene/character.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::match::resolution {

using namespace brellum::resolution;

namespace {
const toolkit::logging::Logger& logger() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.client.match.resolution.ResolutionPlayback");
    return LOGGER;
}

MobileFactory::BrellumerMaker defaultMaker(MobileFactory::BrellumerMaker maker) {
    if (maker) return maker;
    return
        [](std::shared_ptr<IBrellumerSprite> sprite, const BrellumTeam& team) -> std::shared_ptr<IBrellumer> {
            return std::make_shared<Brellumer>(std::move(sprite), team);
        };
}
} // namespace

ResolutionPlayback::ResolutionPlayback(PlaybackOutputs outputs, TurnEnded turnEnded)
    : _outputs(std::move(outputs))
    , _turnEnded(std::move(turnEnded))
    , _factory(defaultMaker(_outputs.brellumerMaker), _outputs.onomatopoeiaFrames)
    , _controller(_model, _outputs.presenter, _clock, _outputs.sprites, _outputs.audio, _ui,
                  _outputs.config) {}

ResolutionPlayback::~ResolutionPlayback() {
    clean();
}

void ResolutionPlayback::synchronize(const TurnSituation& before) {
    // The scene holds exactly the characters on the field, each on its cell, and the ball.
    for (auto id : _model.brellumers())
        if (!before.find(id)) _model.removeBrellumer(id);
    const auto present = _model.brellumers();
    for (const auto& c : before.characters) {
        if (std::find(present.begin(), present.end(), c.id) == present.end())
            _model.addBrellumer(c.id, _outputs.spriteOf ? _outputs.spriteOf(c.id) : nullptr,
                                c.side == SideValue::LEFT ? BrellumTeam::RED : BrellumTeam::BLUE);
        auto character = _model.getBrellumer(c.id);
        character->moveToDuration(_clock.current(), Point3::fromPoint2(toolkit::hexaToOrtho(c.cell)), 0);
        // The right side faces the left one, as on the planning field.
        if (&character->team() == &BrellumTeam::BLUE) character->setDirection(180);
    }
    IBall& ball = _model.ball();
    ball.stopFlight();
    if (before.ballHolder && before.find(*before.ballHolder)) {
        ball.setHolder(_model.getBrellumer(*before.ballHolder));
    } else {
        ball.setHolder(nullptr);
        if (before.ballCell) ball.setPosition(Point3::fromPoint2(toolkit::hexaToOrtho(*before.ballCell)));
    }
}

void ResolutionPlayback::playTurn(const protocol::ResolutionScenarioMessage& scenario,
                                  const TurnSituation& before, const StadiumSettings& stadium,
                                  toolkit::Color3 playerColor, bool scene3d) {
    if (_runner) {
        logger().warn("There's already a script running. Cleaning... (this should not happen)");
        clean();
    }
    const std::uint32_t turn = scenario.turn;
    if (!scene3d) {
        _turnEnded(turn);
        return;
    }
    std::shared_ptr<ScriptTreeBuilder> tree;
    if (auto fault = checkScenario(scenario, before)) {
        toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
            .error("The turn {} is not played back: {}", scenario.turn, *fault);
    } else {
        try {
            tree = ScriptBuilder(scenario, before, stadium, playerColor, _outputs.translator, _outputs.random)
                       .build();
        } catch (const std::exception& error) {
            toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
                .error("The turn {} cannot be scripted: {}", scenario.turn, error.what());
        }
    }
    if (!tree) {
        _turnEnded(turn);
        return;
    }
    synchronize(before);
    playScript(tree, [this, turn] { _turnEnded(turn); });
}

void ResolutionPlayback::playScript(std::shared_ptr<ScriptTreeBuilder> tree, std::function<void()> ended) {
    if (_runner) {
        logger().warn("There's already a script running. Cleaning... (this should not happen)");
        clean();
    }
    _ended = std::move(ended);
    _script = tree;
    _runner = std::make_shared<ScriptRunner>(tree, _controller);
    logger().debug("Running {}", tree->toString());
    _controller.setEndCallback([this] { scriptEnded(); });
    _controller.addUpdatable(_runner);
    // The first step fixes the runner's start and starts the nodes of time 0; the view steps the
    // controller from the next display frame on.
    _controller.update();
    if (_runner && _outputs.stepWith) _outputs.stepWith(&_controller);
}

void ResolutionPlayback::stop() {
    if (_runner) logger().debug("Mediator::onRemove called with a script running. Cleaning...");
    clean();
}

void ResolutionPlayback::scriptEnded() {
    if (!_runner) return;
    logger().debug("Script end triggered. Cleaning.");
    auto ended = std::move(_ended);
    clean();
    if (ended) ended();
}

void ResolutionPlayback::clean() {
    _ended = nullptr;
    _script.reset();
    if (!_runner) return;
    _controller.setEndCallback(nullptr);
    if (_outputs.stepWith) _outputs.stepWith(nullptr);
    // The runner first: what the reset ends (movements, cut scenes) must start nothing more.
    auto runner = std::move(_runner);
    runner->destroy();
    _controller.reset();
    // A freeze or cut scene cut short leaves the footsteps muted; the next turn must hear them.
    _controller.setVolume(audio::AudioConfiguration::STEPS, 1);
}

} // namespace brellum::client::match::resolution
