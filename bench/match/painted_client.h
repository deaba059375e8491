#pragma once
// The whole client with its stage painted after every step into a 1,024 by 600 picture, as the
// window paints it: what a measure finds ready is what a window has already drawn.

#include "journeys/whole_client.h"

#include "client/match/match_module.h"
#include "client/match/resolution/playback.h"
#include "client/matchmaking/matchmaking_module.h"
#include "platform/render.h"
#include "support/memory.h"

#include <functional>

namespace brellum::bench {

struct PaintedClient {
    test::WholeClient& client;
    /// Whether each step also reads what the resident set is made of (it costs a file read a step).
    bool splitMemory = false;
    platform::Renderer renderer;
    platform::BitmapData picture{1024, 600};
    ResidentSplit split;

    bool waitFor(const std::function<bool()>& done, int budgetMs) {
        return client.waitFor(
            [&] {
                renderer.damage(*client.stage, 1024, 600, 1);
                renderer.paint(picture, 0xFF000000);
                if (splitMemory) split.update();
                return done();
            },
            budgetMs, test::WholeClient::FRAME_MS);
    }
    client::matchmaking::MatchmakingModule* home() {
        auto* module = client.find<client::matchmaking::MatchmakingModule>();
        return module && module->artLoaded() ? module : nullptr;
    }
    client::match::resolution::MatchPlayback* playback() {
        auto* module = client.matchModule();
        if (!module || !module->context() ||
            !module->context()->injector.has<client::match::IMatchPlayback>())
            return nullptr;
        return dynamic_cast<client::match::resolution::MatchPlayback*>(
            &module->context()->injector.get<client::match::IMatchPlayback>());
    }
};

} // namespace brellum::bench
