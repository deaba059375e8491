#pragma once
// The resolution scene of an in-game module, made once for the life of its context: the resolution
// view and its mediator, the orbit camera and its controller, the 3D scene with its view and
// container, the scene model with its factories and presenters, the scene controller over the
// slowable game clock, the 2D overlay with its controller and presenter, and the stage's size.

#include "client/assets/art_libs.h"
#include "platform/context.h"
#include "resolution/script/contracts.h"

#include <string>

namespace brellum::client::config {
struct IBrellumConfig;
} // namespace brellum::client::config

namespace brellum::client::match::resolution {

/// What the scene reads of the client's settings.
brellum::resolution::SceneSettings sceneSettings(const config::IBrellumConfig& config);

/// Answers the scene's relative library addresses ("assets/fx/fx.lib", "assets/sprites/brellball")
/// from the match's registry, which holds them under the resource root.
class RootedClipRegistry : public brellum::resolution::IClipRegistry {
public:
    RootedClipRegistry(const assets::ArtLibRegistry& registry, std::string root)
        : _registry(registry)
        , _root(std::move(root)) {}
    bool isLoaded(const std::string& file) const override { return !resolve(file).empty(); }
    std::shared_ptr<platform::DisplayObject> instanciate(const std::string& file,
                                                         const std::string& className) const override;

private:
    std::string resolve(const std::string& file) const;
    const assets::ArtLibRegistry& _registry;
    std::string _root;
};

/// Needs the stage, the settings and the match's art registry; install it after the part that maps
/// the registry, and after any part that maps a plain resolution view.
class ResolutionViewContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
    void dispose(platform::Injector& injector) override;
};

} // namespace brellum::client::match::resolution
