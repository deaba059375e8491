#pragma once
// Background preloading under the lobby screens (sign-in, club selection, home): a module in the
// shell's hover layers loads the match's art libraries and starts the sprite engine, so that a
// match opened later finds them ready. The screen switcher builds one when the first such screen
// shows, keeps it through the others, and disposes it before any other screen is built; coming
// back builds a new one, which loads again.

#include "client/assets/bundles.h"
#include "platform/loop.h"
#include "platform/modules.h"

#include <memory>

namespace brellum::sprites {
class SpindrelProxy;
}

namespace brellum::client::preloading {

/// The preloading module's loading services; needs "assetsList" mapped before it. Maps the bundle
/// "preloadingBundle" (the list, the sprite engine, no stadium model) and a local assets manager,
/// registry, loader factory and sprite gateway; uninstalling it resets the sprite engine.
class AssetsPreloadingContextPart : public platform::ContextPart {
public:
    static constexpr const char* BUNDLE = "preloadingBundle";
    void configure(platform::Context& context) override;
    void dispose(platform::Injector&) override;

private:
    std::shared_ptr<sprites::SpindrelProxy> _proxy;
};

class PreloadingModuleContext : public platform::Context {
public:
    using Context::Context;
    void startup() override;
};

/// The small glowing dot near the window's top-left corner while the loading runs.
class PreloadingView : public platform::Sprite {
public:
    PreloadingView();
};

class PreloadingModule : public platform::BaseModule {
public:
    /// From the module's start to the sprite engine's, on the loop's clock: the engine parses its
    /// skeletons on the loop, which the screen's first paint must not wait for.
    static constexpr std::int64_t START_DELAY_MS = 120;
    explicit PreloadingModule(platform::Injector& parent);
    /// True once the bundle has loaded (the dot is gone).
    bool done() const { return _done; }

protected:
    void startupComplete() override;

private:
    platform::Timer _start;
    platform::Listener _loaded;
    bool _done = false;
};

/// Lets the root's screen switcher build a preloading module under the screens that ask for one.
void installPreloading(platform::Context& root);

} // namespace brellum::client::preloading
