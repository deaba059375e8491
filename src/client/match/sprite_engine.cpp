/*
 * Adapts the sprite engine's proxy to the start interface that the assets manager waits on. State
 * is read from the proxy on demand, its INIT event goes out again as STARTED, and a held start
 * parks the requested paths until allowStart passes them on.
 */
#include "client/match/sprite_engine.h"

#include "client/config/brellum_config.h"
#include "platform/display_stage.h"

#include <utility>

namespace brellum::client::match {

SpindrelEngineStart::SpindrelEngineStart(std::shared_ptr<sprites::SpindrelProxy> proxy, bool held)
    : _proxy(std::move(proxy))
    , _allowed(!held) {
    _init = _proxy->on(sprites::SpindrelProxy::INIT, [this](platform::Event&) {
        platform::Event started(STARTED);
        dispatchEvent(started);
    });
}

SpindrelEngineStart::State SpindrelEngineStart::state() const {
    switch (_proxy->state()) {
    case sprites::SpindrelProxy::UNDER_INIT:
        return State::UNDER_INIT;
    case sprites::SpindrelProxy::INITIALIZED:
        return State::INITIALIZED;
    // Any other proxy state reads as not started.
    default:
        return State::NOT_INIT_YET;
    }
}

void SpindrelEngineStart::initPaths(const std::string& bonesPath, const std::string& skinsPath,
                                    const std::string& indexPath) {
    if (!_allowed) {
        // A further request while held overwrites these paths, so the last one wins.
        _asked = {bonesPath, skinsPath, indexPath};
        return;
    }
    _proxy->initPaths(bonesPath, skinsPath, indexPath);
}

void SpindrelEngineStart::allowStart() {
    if (_allowed) return;
    // Must be set before initPaths runs below, which would otherwise park the same paths again.
    _allowed = true;
    if (auto asked = std::exchange(_asked, std::nullopt)) initPaths((*asked)[0], (*asked)[1], (*asked)[2]);
}

std::shared_ptr<sprites::SpindrelProxy> mapSpriteEngine(platform::Injector& injector) {
    // Without a sprites folder nothing is mapped, so callers must expect null and a missing
    // ISpriteEngineStart.
    if (injector.get<config::IBrellumConfig>().spindrelPath.empty()) return nullptr;
    auto proxy = std::make_shared<sprites::SpindrelProxy>(
        injector.has<platform::Stage>() ? injector.getShared<platform::Stage>() : nullptr);
    injector.mapValue(proxy);
    injector.mapValue<assets::ISpriteEngineStart>(std::make_shared<SpindrelEngineStart>(proxy));
    return proxy;
}

} // namespace brellum::client::match
