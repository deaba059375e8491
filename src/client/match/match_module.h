#pragma once
// The match screen: a module built anew for each match information, its context and parts, and
// the one-time set-up that loads the screen's bundle before anything of the match is shown.
//
// Parts, in order: the assets list, the match part (commands, views, shortcut), the in-game part
// (match model, validator by the spectator flag, countdown, set-up), the strategic model part.
// With the 3D scene off, or without a playback in this client, the bundle holds nothing the
// planning screen lacks, so the match starts on the next turn of the loop.

#include "client/assets/bundles.h"
#include "client/shell/screens.h"
#include "platform/context.h"
#include "platform/loop.h"
#include "platform/modules.h"

#include <deque>
#include <functional>
#include <memory>

namespace brellum::sprites {
class SpindrelProxy;
}

namespace brellum::client::match {

class MatchView;

/// Loads the "matchViewBundle" once and runs the waiting callbacks in the order given.
class InGameSetup {
public:
    static constexpr const char* BUNDLE = "matchViewBundle";
    InGameSetup(assets::AssetsManager& assets, platform::Scheduler& clock, platform::Injector& injector)
        : _assets(assets)
        , _clock(clock)
        , _bundle(injector.getShared<assets::LoadingBundle>(BUNDLE)) {}
    /// At once when ready; otherwise queued, the first starting the load. A null callback throws.
    void onReady(std::function<void()> callback);
    /// At once when ready; otherwise queued behind the others, without starting the load.
    void whenReady(std::function<void()> callback);
    /// A step of the set-up's own work, once its files have loaded and before it is ready: each on
    /// a turn of its own, in the order given, so that the window paints between them.
    void prepare(std::function<void()> step);
    bool ready() const { return _ready; }

private:
    void loaded();
    assets::AssetsManager& _assets;
    platform::Scheduler& _clock;
    std::shared_ptr<const assets::LoadingBundle> _bundle;
    std::shared_ptr<InGameSetup*> _alive = std::make_shared<InGameSetup*>(this);
    std::unique_ptr<assets::AssetsBundleSemaphore> _loading;
    std::deque<std::function<void()>> _queue, _steps;
    bool _ready = false;
};

/// The art libraries a match needs for its playback, in order, under "assetsList". A context
/// that loads ahead of a match (`playbackFollows`) lists them without a playback of its own.
class MatchAssetsContextPart : public platform::ContextPart {
public:
    explicit MatchAssetsContextPart(bool playbackFollows = false)
        : _playbackFollows(playbackFollows) {}
    void configure(platform::Context& context) override;
    void dispose(platform::Injector&) override;

private:
    bool _playbackFollows;
    std::shared_ptr<sprites::SpindrelProxy> _spriteEngine;
};

/// The match's commands and views, the turn timing record and the F12 shortcut.
class MatchContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

/// What the match and the tutorial screens share: the match model and its collaborators.
class InGameContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

class MatchModuleContext : public platform::Context {
public:
    MatchModuleContext(platform::Injector& parent, std::shared_ptr<platform::ModuleDispatcher> modules)
        : Context(&parent, std::move(modules)) {}
    void startup() override;

private:
    void startPlayback();
};

class MatchModule : public platform::BaseModule {
public:
    static constexpr std::uint32_t MATCH_VIEW = 1;
    explicit MatchModule(platform::Injector& parent);

protected:
    void startupComplete() override;

private:
    void addScreenshotTool(MatchView& view);
    std::shared_ptr<shell::LoadingScreenView> _loading;
    platform::Listener _screenshotKey; // F12
};

/// Adds the match screen to the root's screen table and its connection's part.
void installMatch(platform::Context& root);
/// The match screen and the resumed match's waiting screen, in the shell's screen table.
void addMatchScreens(platform::ViewDescriptors& screens);

} // namespace brellum::client::match
