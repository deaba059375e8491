/*
 * Supplies the scene's own characters and resets a scene to the situation before a turn. The reset
 * removes departed characters, adds and places the current ones, then handles the ball, which may
 * need a character as its holder.
 */
#include "client/match/resolution/playback.h"

#include "resolution/scene/character.h"

#include <algorithm>

namespace brellum::client::match::resolution {

using namespace brellum::resolution;

MobileFactory::BrellumerMaker sceneBrellumers() {
    return
        [](std::shared_ptr<IBrellumerSprite> sprite, const BrellumTeam& team) -> std::shared_ptr<IBrellumer> {
            return std::make_shared<Brellumer>(std::move(sprite), team);
        };
}

void synchronizeScene(SceneModel& scene, const TurnSituation& before, std::int32_t gameTime,
                      const SpriteOf& spriteOf) {
    for (auto id : scene.brellumers())
        if (!before.find(id)) scene.removeBrellumer(id);
    // Taken after the removals and before the additions, so it tells which characters still need
    // adding.
    const auto present = scene.brellumers();
    for (const auto& c : before.characters) {
        if (std::find(present.begin(), present.end(), c.id) == present.end())
            scene.addBrellumer(c.id, spriteOf ? spriteOf(c.id) : nullptr,
                               c.side == SideValue::LEFT ? BrellumTeam::RED : BrellumTeam::BLUE);
        auto character = scene.getBrellumer(c.id);
        character->moveToDuration(gameTime, Point3::fromPoint2(toolkit::hexaToOrtho(c.cell)), 0);
        // The right side faces the left one, as on the planning field.
        if (&character->team() == &BrellumTeam::BLUE) character->setDirection(180);
    }
    IBall& ball = scene.ball();
    // Comes first, so that a flight left from an earlier turn does not move the ball after it is
    // placed.
    ball.stopFlight();
    if (before.ballHolder && before.find(*before.ballHolder)) {
        ball.setHolder(scene.getBrellumer(*before.ballHolder));
    } else {
        // Also reached when the named holder is not on the field. Without a ball cell the ball
        // keeps its position.
        ball.setHolder(nullptr);
        if (before.ballCell) ball.setPosition(Point3::fromPoint2(toolkit::hexaToOrtho(*before.ballCell)));
    }
}

} // namespace brellum::client::match::resolution
