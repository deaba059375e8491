#pragma once
// The stadium model loader behind IModelLoader: the Collada document and its textures are read on
// a worker thread and handed back on the loop.

#include "client/assets/bundles.h"
#include "platform/collada.h"
#include "platform/loop.h"

#include <future>
#include <memory>
#include <string>

namespace brellum::client::assets {

class ColladaModelLoader : public IModelLoader {
public:
    /// Paths are read under `root` (the resource root, ending in '/'; empty for paths as given).
    ColladaModelLoader(platform::Scheduler& loop, std::string root = {})
        : _loop(loop)
        , _root(std::move(root)) {}
    ~ColladaModelLoader() override;
    /// Reports once, always on a later turn of the loop.
    void load(const std::string& path, std::function<void(bool ok, const std::string& error)> done) override;
    /// The model once loaded, else null.
    std::shared_ptr<platform::scene3d::LoadedModel> model() const override { return _model; }

private:
    platform::Scheduler& _loop;
    std::string _root;
    std::future<platform::scene3d::LoadedModel> _work;
    platform::Timer _poll;
    std::shared_ptr<platform::scene3d::LoadedModel> _model;
};

} // namespace brellum::client::assets
