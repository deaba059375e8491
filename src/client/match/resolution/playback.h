#pragma once
// What a playback needs of the scene outside the script itself: the scene's own characters, and
// the scene put where the field stands before a turn.

#include "client/match/resolution/turn_data.h"
#include "resolution/scene/scene_model.h"

#include <functional>
#include <memory>

namespace brellum::client::match::resolution {

/// Makes the scene's own `Brellumer` for each character.
brellum::resolution::MobileFactory::BrellumerMaker sceneBrellumers();

/// The sprite source of a character of the match; may give none.
using SpriteOf = std::function<std::shared_ptr<sprites::IBrellumerSprite>(std::int64_t id)>;

/// Puts the scene where the field stands before a turn: exactly the field's characters, each on its
/// cell at `gameTime` (the right side facing the left one), and the ball with its holder or on its
/// cell.
void synchronizeScene(brellum::resolution::SceneModel& scene, const TurnSituation& before,
                      std::int32_t gameTime, const SpriteOf& spriteOf);

} // namespace brellum::client::match::resolution
