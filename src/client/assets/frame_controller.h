#pragma once
// The clip clocks of the resolution, and the id under which a character's art is filed.

#include "resolution/scene/controlled_clip.h"
#include "resolution/scene/frame_clock.h"

#include <cstdint>

namespace brellum::client::assets {

using resolution::FrameController;

/// The id under which a character's art is filed: a unique character's own id, else the class id
/// followed by the gender id in decimal.
std::int32_t computeSkinId(std::int32_t classId, std::int32_t genderId, std::uint32_t uniqueId);

/// A stopped clip that shows its controller's frame; the scene's own, which every clip of the
/// resolution uses.
using resolution::ControlledClip;
using resolution::ControlledClipFromResource;

} // namespace brellum::client::assets
