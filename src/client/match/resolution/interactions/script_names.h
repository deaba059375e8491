#pragma once
// The names that the scripts' sources write without their namespaces. Only the scripts' .cpp files
// include it: a header never brings these short names to its includers.

#include "audio/script_sounds.h"
#include "resolution/script/interaction_functions.h"

#include <memory>
#include <vector>

namespace brellum::client::match::resolution {

using audio::AudioConfiguration;
using audio::ScriptSounds;
using brellum::resolution::AnimationEventKey;
using brellum::resolution::BrellumerProxy;
using brellum::resolution::CutSceneKeys;
using brellum::resolution::Element;
using brellum::resolution::FxSlots;
using brellum::resolution::FxSprites;
using brellum::resolution::INodeProxy;
using brellum::resolution::StatusValue;
using K = sprites::BrellumerAnimKeys;
using SC = brellum::resolution::ScriptConstants;
using Nodes = std::vector<std::shared_ptr<INodeProxy>>;

} // namespace brellum::client::match::resolution
