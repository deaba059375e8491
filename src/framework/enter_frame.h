#pragma once
// Per-frame callbacks at a rate of their own. A listener that wants no particular rate, or more
// frames per second than the stage shows, runs on every displayed frame. Every other listener is
// throttled: it runs once per whole period of its rate on the clock, several times in one frame when
// the display is behind, with the periods stretched by one slow-motion factor (0 pauses them).
// A throttled listener that answers true stops catching up until the next frame.
//
// Listeners are held by the caller: the dispatcher keeps a weak reference, so a listener whose
// owner has gone is dropped, and one removed during a catch-up is not called again.

#include "platform/display_stage.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace brellum::framework {

using FrameListener = std::function<bool(platform::Event&)>;
using FrameListenerPtr = std::shared_ptr<FrameListener>;

/// The stage the framework's per-frame dispatcher runs on.
namespace StageShareManager {
std::shared_ptr<platform::Stage> stage();
void setStage(std::shared_ptr<platform::Stage> stage);
} // namespace StageShareManager

namespace EnterFrameDispatcher {
inline constexpr std::uint32_t UNLIMITED = std::numeric_limits<std::uint32_t>::max();

void addEventListener(const FrameListenerPtr& listener, std::string name,
                      std::uint32_t wantedFps = UNLIMITED);
void removeEventListener(const FrameListenerPtr& listener);
/// True only for a throttled listener.
bool hasEventListener(const FrameListenerPtr& listener);
void setSlowMotion(double factor);
/// While paused, lets the next throttled listener run one catch-up; std::logic_error otherwise.
void playOneFrame();
std::uint32_t enterFrameListenerCount();
/// Forgets every listener and the factor, for tests.
void resetForTests();
} // namespace EnterFrameDispatcher

} // namespace brellum::framework
