/*
 * Parses the Collada file on a worker thread and polls its future from the loop, so the done
 * callback and the stored model are handled on the loop's side.
 */
#include "client/assets/model_loader.h"

#include <chrono>

namespace brellum::client::assets {

ColladaModelLoader::~ColladaModelLoader() {
    _poll.stop();
    if (_work.valid()) _work.wait(); // the worker touches nothing of ours but its result
}

void ColladaModelLoader::load(const std::string& path, std::function<void(bool, const std::string&)> done) {
    _work = std::async(std::launch::async,
                       [file = _root + path, busy = platform::BackgroundWork::Token()]() mutable {
                           const auto running = std::move(busy); // until this parse ends, however
                           return platform::scene3d::loadCollada(file);
                       });
    _poll = _loop.every(4, [this, done = std::move(done)] {
        if (_work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        // Stopped before get(), which empties the future: another tick would query a future
        // without a state.
        _poll.stop();
        try {
            // get() rethrows whatever the parse threw, which the catch below turns into an error
            // text.
            _model = std::make_shared<platform::scene3d::LoadedModel>(_work.get());
        } catch (const std::exception& e) {
            done(false, e.what());
            return;
        }
        done(true, {});
    });
}

} // namespace brellum::client::assets
