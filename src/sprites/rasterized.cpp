/*
 * Replaces playing a vector clip with showing bitmaps of its frames. Animations with equal scales,
 * symbol and look string share one frame list from a process-wide cache, and a frame is drawn when
 * first asked for. Requests renew a list's life and optimize wears it down until the cache lets it
 * go. The synchronised variant also passes newly shown frames to its sprite's event manager.
 */
#include "sprites/rasterized.h"

#include "platform/render.h"
#include "sprites/sprite.h"
#include "sprites/stepping.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace brellum::sprites {

namespace {

using CacheKey = std::tuple<double, double, std::string, std::string>;

std::map<CacheKey, std::shared_ptr<RasterizedFrameList>>& cache() {
    static std::map<CacheKey, std::shared_ptr<RasterizedFrameList>> lists;
    return lists;
}

std::shared_ptr<RasterizedFrameList> sharedList(const std::shared_ptr<platform::MovieClip>& source,
                                                const std::string& lookString) {
    if (!source) throw std::invalid_argument("A rasterized animation needs a source clip.");
    // The scales belong to the key because the bitmaps are drawn at the source's scales.
    const CacheKey key{source->scaleX, source->scaleY, source->symbolName(), lookString};
    auto& list = cache()[key];
    // On a hit the new source is not kept; the list goes on drawing from the one it was created
    // with.
    if (list) {
        list->death = 0;
        list->life = std::min(list->life + 2, RasterizedFrameList::MAX_LIFE);
    } else {
        list = std::make_shared<RasterizedFrameList>(source);
    }
    return list;
}

} // namespace

// Frames count from 1 here, while RasterizedFrameList::frame counts from 0.
RasterizedFrame RasterizedFrame::draw(platform::MovieClip& source, int frame) {
    source.gotoAndStop(frame);
    // The source is hidden while its copy shows; it is drawn as the root, at its scales only.
    const bool visible = source.visible;
    source.visible = true;
    const platform::Rect bounds = source.getBounds();
    const double sx = source.scaleX, sy = source.scaleY;
    RasterizedFrame made;
    // Nothing can be drawn from empty bounds or a zero scale, so a one-pixel bitmap stands in.
    if (bounds.isEmpty() || sx == 0 || sy == 0) {
        made.bitmap = std::make_shared<platform::BitmapData>(1, 1, 0);
    } else {
        // A negative scale swaps the edges, hence the minimum: bounds from -10 to 30 at scale -2
        // run from -60 to 20, so x is -60 and the width 80. The matrix then shifts by 60 to start
        // at pixel 0.
        made.x = std::min(bounds.x * sx, bounds.right() * sx);
        made.y = std::min(bounds.y * sy, bounds.bottom() * sy);
        const int width = std::max(1, static_cast<int>(std::ceil(bounds.width * std::abs(sx))));
        const int height = std::max(1, static_cast<int>(std::ceil(bounds.height * std::abs(sy))));
        made.bitmap = std::make_shared<platform::BitmapData>(width, height, 0);
        made.bitmap->draw(source, platform::Matrix{sx, 0, 0, sy, -made.x, -made.y});
    }
    source.visible = visible;
    return made;
}

RasterizedFrameList::RasterizedFrameList(std::shared_ptr<platform::MovieClip> source)
    : _source(std::move(source))
    , _frames(static_cast<std::size_t>(std::max(1, _source->totalFrames()))) {}

const RasterizedFrame& RasterizedFrameList::frame(int index) {
    auto& slot = _frames.at(static_cast<std::size_t>(index));
    if (!slot) {
        slot = RasterizedFrame::draw(*_source, index + 1);
        // Once the last slot is filled the source is no longer needed, so it leaves its parent and
        // is released. Slots are filled once, so the count cannot reach the size early.
        if (++_drawn == _frames.size()) {
            if (auto* parent = _source->parent()) parent->removeChild(*_source);
            _source.reset();
        }
    }
    return *slot;
}

RasterizedAnimation::RasterizedAnimation(std::shared_ptr<platform::MovieClip> source,
                                         const std::string& lookString)
    : _list(sharedList(source, lookString))
    , _bitmap(std::make_shared<platform::Bitmap>()) {
    _bitmap->smoothing = true;
    addChild(_bitmap);
}

void RasterizedAnimation::gotoAndStop(int frame) {
    const int n = totalFrames();
    // Frames wrap round and low numbers become 1: of 10 frames, 11 shows frame 1, and so does 0.
    const int index = (std::max(frame, 1) - 1) % n;
    const RasterizedFrame& drawing = _list->frame(index);
    _bitmap->bitmapData = drawing.bitmap;
    _bitmap->x = drawing.x;
    _bitmap->y = drawing.y;
    _bitmap->invalidate();
    // Asking for the frame already showing refreshes the bitmap but does not call frameShown, so
    // its events are not sent twice.
    if (index + 1 == _frame) return;
    _frame = index + 1;
    frameShown(_frame);
}

// Neglect speeds up the decay: with step 1, a life of 6 falls to 5, 3 and 0, and the list goes on
// the third call. Animations still holding it keep their bitmaps.
void RasterizedAnimation::optimize(int step) {
    std::erase_if(cache(), [step](auto& entry) {
        auto& list = *entry.second;
        list.death += step;
        list.life -= list.death;
        return list.life < 1;
    });
}

RasterizedAnimation::FrameCount RasterizedAnimation::countFrames() {
    FrameCount count;
    for (const auto& [_, list] : cache()) {
        ++count.lists;
        count.frames += list->drawnCount();
    }
    return count;
}

unsigned RasterizedSyncAnimation::foldDirection(unsigned direction) {
    if (direction == 3) return 1;
    if (direction == 7) return 5;
    return direction;
}

RasterizedSyncAnimation::RasterizedSyncAnimation(const std::shared_ptr<ScriptedAnimation>& source,
                                                 const std::string& lookString)
    : RasterizedAnimation(source, lookString)
    , _sprite(source->spriteHandler) {
    // Labels are read from the source passed in, even when the frames come from a cached list. An
    // animation "walk" in direction 3 looks for "walk_1".
    if (_sprite)
        _sprite->spindrelEventManager().parseLabels(
            source->currentLabels(),
            _sprite->getAnimation() + "_" + std::to_string(foldDirection(_sprite->getDirection())));
}

void RasterizedSyncAnimation::frameShown(int frame) {
    if (_sprite) _sprite->spindrelEventManager().dispatchEvents(frame);
}

} // namespace brellum::sprites
