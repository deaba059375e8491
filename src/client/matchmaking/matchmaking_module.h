#pragma once
// The home screen module (MATCHMAKING): its context, built anew each time the screen is shown,
// holds the views, the character art and the reactions that belong to the home screen; the global
// part, installed once by the root, holds the match-creation model and every reaction that must
// work on any screen (challenges, spectate requests, ranking, the reset at the end of a session).

#include "client/assets/art_libs.h"
#include "platform/context.h"
#include "platform/modules.h"

namespace brellum::client::matchmaking {

class MatchmakingModuleContext : public platform::Context {
public:
    explicit MatchmakingModuleContext(platform::Injector& parent);
    void startup() override;
};

class MatchmakingModule : public platform::BaseModule {
public:
    explicit MatchmakingModule(platform::Injector& parent);
    bool artLoaded() const { return _loaded; }

protected:
    void startupComplete() override;

private:
    std::shared_ptr<assets::IArtLibQueueLoader> _queue;
    platform::Listeners _queueListeners;
    bool _loaded = false;
};

class MatchmakingGobalContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

/// The home screen in the root's screen table, built anew each time it is shown, and its global
/// part, which lives for the run.
void installMatchmaking(platform::Context& root);

/// The module's skins for the art libraries: home panel, club card, match creation.
void registerMatchmakingClasses();

} // namespace brellum::client::matchmaking
