#pragma once
// The sprite engine's start, as the assets manager waits for it. The engine itself is one for the
// process: the lobby's preloading starts it, is disposed and resets it, and the match starts it
// again for its own screen and resets it when the match goes.

#include "client/assets/bundles.h"
#include "platform/inject.h"
#include "sprites/character.h"

#include <array>
#include <memory>
#include <optional>

namespace brellum::client::match {

/// The assets manager's view of the sprite engine's gateway. A held start (the lobby's preloading)
/// waits for `allowStart` before the engine reads anything, however early the manager asks.
class SpindrelEngineStart : public assets::ISpriteEngineStart {
public:
    explicit SpindrelEngineStart(std::shared_ptr<sprites::SpindrelProxy> proxy, bool held = false);
    State state() const override;
    void initPaths(const std::string& bonesPath, const std::string& skinsPath,
                   const std::string& indexPath) override;
    /// Starts the engine now if it was asked for meanwhile.
    void allowStart();
    /// The gateway goes on past a bone file that fails (its cache logs it), so it never fails.
    std::pair<std::string, std::string> failure() const override { return {}; }

private:
    std::shared_ptr<sprites::SpindrelProxy> _proxy;
    platform::Listener _init;
    bool _allowed;
    std::optional<std::array<std::string, 3>> _asked; // the paths of a start asked for too early
};

/// Maps a sprite gateway bound to the stage's clock and its start (ISpriteEngineStart) when the
/// configuration names the sprites' folder, and gives the gateway, to be destroyed with its context.
std::shared_ptr<sprites::SpindrelProxy> mapSpriteEngine(platform::Injector& injector);

} // namespace brellum::client::match
