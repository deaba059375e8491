#pragma once
// What the display tree's own files share: the living display objects, for the stage's frame
// notices, and the late release of objects the tree lets go.

#include "platform/display.h"

#include <functional>
#include <vector>

namespace brellum::platform::detail {

/// The display objects alive that `keep` accepts, in the order they were made.
std::vector<DisplayObject*> livingObjects(const std::function<bool(const DisplayObject&)>& keep);
/// The same among the living movie clips only, and among the objects that have ever listened to a
/// frame notice (enter frame, exit frame, render): the stage's per-frame walks, which need not
/// visit every object alive.
std::vector<DisplayObject*> livingClips(const std::function<bool(const DisplayObject&)>& keep);
std::vector<DisplayObject*> frameListeners(const std::function<bool(const DisplayObject&)>& keep);
/// A movie clip counts itself among the living clips as it is made.
void noteClip(DisplayObject* clip);

/// Hands a display object let go by the tree to the end of the turn, so that an object removed in
/// its own handler survives the handler.
void releaseLater(std::shared_ptr<DisplayObject> object);

} // namespace brellum::platform::detail
