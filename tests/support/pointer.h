#pragma once
// The pointer as a player moves it: over the target first, so that roll-overs happen, then a press
// and a release in the middle of where it shows on the stage.

#include "platform/display_stage.h"

namespace brellum::test {

inline platform::Point middleOf(const platform::Stage& stage, const platform::DisplayObject& target) {
    const auto b = target.getBounds(&stage);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

inline void clickAt(platform::Stage& stage, platform::Point at) {
    stage.pointerMove(at);
    stage.pointerDown(at);
    stage.pointerUp(at);
}

inline void click(platform::Stage& stage, const platform::DisplayObject& target) {
    clickAt(stage, middleOf(stage, target));
}

} // namespace brellum::test
