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

/// The stage the framework's per-frame dispatcher runs on, and the root container whose pointer,
/// place and scale the framework reads.
namespace StageShareManager {
/// The value of an unset mouse override; writing it clears the override.
inline constexpr std::int32_t NOT_INITIALIZED = -77777;

std::shared_ptr<platform::Stage> stage();
/// Also sets the start size to 1280 by 1024, whatever the stage's real size.
void setStage(std::shared_ptr<platform::Stage> stage);
std::shared_ptr<platform::DisplayObjectContainer> rootContainer();
void setRootContainer(std::shared_ptr<platform::DisplayObjectContainer> root);
/// 0 until a stage is set.
std::uint32_t startWidth();
std::uint32_t startHeight();
/// The override when set, else the pointer in the root container, truncated; 0 without a root.
std::int32_t mouseX();
std::int32_t mouseY();
void setMouseX(std::int32_t x);
void setMouseY(std::int32_t y);
/// The root container's place, truncated, and scale; 0 and 1 without a root.
std::int32_t stageOffsetX();
std::int32_t stageOffsetY();
double stageScaleX();
double stageScaleY();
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
