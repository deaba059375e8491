#pragma once
// What the display tree's own files share: the living display objects, for the stage's frame
// notices, and the late release of objects the tree lets go.

#include "platform/display.h"

#include <functional>
#include <vector>

namespace brellum::platform::detail {

/// The display objects alive that `keep` accepts, in the order they were made.
std::vector<DisplayObject*> livingObjects(const std::function<bool(const DisplayObject&)>& keep);
/// The same among the movie clips that play a timeline of more than one frame, and among the
/// objects that have ever listened to a frame notice (enter frame, exit frame, render): the stage's
/// per-frame walks, which need not visit every object alive. A screen holds thousands of clips that
/// stand still.
std::vector<DisplayObject*> movingClips(const std::function<bool(const DisplayObject&)>& keep);
std::vector<DisplayObject*> frameListeners(const std::function<bool(const DisplayObject&)>& keep);
/// A movie clip says whether it moves each time it starts or stops playing.
void noteMoving(DisplayObject* clip, bool moving);

/// Starts a renderer's look at the trees: a subtree whose change mark is below the number returned
/// has not changed since.
std::uint64_t startLook();

/// Hands a display object let go by the tree to the end of the turn, so that an object removed in
/// its own handler survives the handler.
void releaseLater(std::shared_ptr<DisplayObject> object);

} // namespace brellum::platform::detail
