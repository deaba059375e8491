#pragma once
// What the display tree's own files share: the living display objects, for the stage's frame
// notices, and the late release of objects the tree lets go.

#include "platform/display.h"

#include <functional>
#include <vector>

namespace brellum::platform::detail {

/// The display objects alive that `keep` accepts, in the order they were made.
std::vector<DisplayObject*> livingObjects(const std::function<bool(const DisplayObject&)>& keep);

/// Hands a display object let go by the tree to the end of the turn, so that an object removed in
/// its own handler survives the handler.
void releaseLater(std::shared_ptr<DisplayObject> object);

} // namespace brellum::platform::detail
