#pragma once
// The frame both editor modules stand on: the module shows its loading view until the bundle that
// its context mapped as "premiumServiceBundle" has loaded (the figures, the ball and, where the
// editor starts one, the sprite engine), makes the carried ball's clips and then shows its editor.

#include "client/assets/bundles.h"
#include "client/config/brellum_config.h"
#include "client/premiumservice/sessions.h"
#include "platform/modules.h"
#include "sprites/character.h"

#include <memory>
#include <string>
#include <vector>

namespace brellum::client::premiumservice {

/// The file of the ball's library, whose carried-ball clips the editors' figures hold.
std::string ballLibrary(const config::IBrellumConfig& config);

/// The carried ball of the ball library once it has loaded; none (the editors' characters never
/// hold it) when its clips are missing, which is logged.
std::shared_ptr<sprites::IEquipementData> carriedBall(const assets::ArtLibRegistry& registry,
                                                      const std::string& ballLibrary);

/// The module's own art registry, loaders and assets manager, and under "premiumServiceBundle" the
/// figures' library (shared domain), the ball's (its own) and `more`. `engine` is started with the
/// load; without one the bundle waits for no engine.
void mapPremiumServiceLoading(platform::Injector& injector,
                              std::shared_ptr<assets::ISpriteEngineStart> engine,
                              std::vector<assets::ArtLibUrl> more = {});

class PremiumServiceBaseModule : public platform::BaseModule {
public:
    using BaseModule::BaseModule;

protected:
    /// Starts loading the bundle; an editor registers and shows its loading view first.
    void startupComplete() override;
    /// The bundle is in and the carried ball ready: each editor shows its view.
    virtual void loadComplete() {}

private:
    void bundleLoaded(platform::Event& event);
    std::shared_ptr<const assets::LoadingBundle> _bundle;
    platform::Listener _loaded;
};

} // namespace brellum::client::premiumservice
