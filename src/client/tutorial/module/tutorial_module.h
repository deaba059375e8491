#pragma once
// The tutorial screen: one module over the real match views, without any server. Its context holds
// the in-game parts of a match (model, field, 3D scene) without the match's own part, so no server
// message, countdown or phase command acts in it, and adds the tutorial's mappings and commands.
//
// Parts, in order: the match's assets list, the help clips' library on it, the tutorial's own
// mappings and commands, the in-game part, the planning screen, the 3D scene when there is one;
// then the tutorial's cubes over the plain ones. The tutorial maps its own rules over its own
// constants, so that a match afterwards plays by the server's.

#include "client/match/strategic/view/field_sprites.h"
#include "platform/context.h"
#include "platform/loop.h"
#include "platform/modules.h"

#include <memory>

namespace brellum::client::shell {
class LoadingScreenView;
}

namespace brellum::client::tutorial {

/// The coach and the creature have cubes of their own on the orders field; everybody else, the
/// bystander creatures too, has the cube of its skin.
class TutorialCubeSpriteFactory : public match::CubeSpriteFactory {
public:
    static constexpr const char* JORRIK_CUBE = "brellumer_cubes:JorrikCubeSprite";
    static constexpr const char* MERVOK_CUBE = "brellumer_cubes:MervokCubeSprite";

    explicit TutorialCubeSpriteFactory(const platform::ArtLibraries& libraries)
        : CubeSpriteFactory(libraries)
        , _libraries(libraries) {}
    std::shared_ptr<platform::DisplayObject>
    getBrellumerCubeSprite(const club::IBrellumerModel& brellumer) const override;

private:
    const platform::ArtLibraries& _libraries;
};

/// Appends the strategic-help library to the match's assets list. A library that is not there is
/// logged and left out: its clips then count as played.
class TutorialAssetsContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

/// The tutorial's mappings and its command map, all on the tutorial's own context.
class TutorialContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

class TutorialModuleContext : public platform::Context {
public:
    TutorialModuleContext(platform::Injector& parent, std::shared_ptr<platform::ModuleDispatcher> modules)
        : Context(&parent, std::move(modules)) {}
    void startup() override;

private:
    void endScenesWithoutPlayback();
    platform::Listener _scenes;
    platform::Timer _sceneEnd;
};

class TutorialModule : public platform::BaseModule {
public:
    static constexpr platform::EventType<platform::Event> START_TUTORIAL{
        "com.zizivazadadir.brellum.client.tutorial.TutorialModule.START_TUTORIAL"};
    explicit TutorialModule(platform::Injector& parent);

protected:
    void startupComplete() override;

private:
    /// The speech box and the three views over the in-game parts' objects; throws for missing art.
    void mapViews();
    /// Starts the course on the tutorial view, while the match's views may still be loading.
    void start();
    /// Loads the match's art and the stadium behind the course.
    void loadMatchViews();
    /// The match's art and the stadium are in: the field's and the scenes' screens can show.
    void matchViewsReady();
    /// The speech box could not be made: said, and the player leaves. (A library that does not load
    /// is said by the loader, which leads to the login screen.)
    void failed(const std::string& error);
    bool alive() const;

    std::shared_ptr<shell::LoadingScreenView> _loading;
    bool _started = false;
    bool _viewsReady = false;
    bool _loadStarted = false;
    platform::Listener _awaitingIntro;
};

/// The tutorial's screen in the shell's screen table, and the speaker boxes' factory for the run.
void installTutorial(platform::Context& root);

} // namespace brellum::client::tutorial
