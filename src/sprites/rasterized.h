#pragma once
// Rasterized playback: a clip's frames drawn once into pictures and shown in its place, the
// drawings shared by every copy of the same clip at the same look and scale. The engine offers
// it; the client never switches it on.

#include "platform/display.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::platform {
class BitmapData;
} // namespace brellum::platform

namespace brellum::sprites {

class ScriptedAnimation;
class SpindrelSprite;

/// One frame of a clip drawn into a picture, and where the picture stands from the clip's origin.
struct RasterizedFrame {
    std::shared_ptr<platform::BitmapData> bitmap;
    double x = 0, y = 0;

    /// Moves `source` to `frame` and draws it smoothed at its scales; a negative scale mirrors it,
    /// and the offset is then taken from the far edge. A frame that draws nothing gives a clear 1
    /// by 1 picture.
    static RasterizedFrame draw(platform::MovieClip& source, int frame);
};

/// The frames of one clip, each drawn the first time it is shown. Once the last is drawn the
/// source leaves its parent and is let go.
class RasterizedFrameList {
public:
    static constexpr int INITIAL_LIFE = 5;
    static constexpr int MAX_LIFE = 40;

    explicit RasterizedFrameList(std::shared_ptr<platform::MovieClip> source);
    int frameCount() const { return static_cast<int>(_frames.size()); }
    /// From 0.
    const RasterizedFrame& frame(int index);
    std::size_t drawnCount() const { return _drawn; }

    int life = INITIAL_LIFE;
    int death = 0;

private:
    std::shared_ptr<platform::MovieClip> _source;
    std::vector<std::optional<RasterizedFrame>> _frames;
    std::size_t _drawn = 0;
};

/// Shows the drawings of a source clip instead of the clip. Frame f (from 1; 0 counts as 1) shows
/// drawing (f - 1) modulo the number of frames; next and previous frame wrap; it never plays.
class RasterizedAnimation : public platform::Sprite {
public:
    /// Copies of the same clip (by symbol) at the same scales and look share one frame list.
    RasterizedAnimation(std::shared_ptr<platform::MovieClip> source, const std::string& lookString);

    int currentFrame() const { return _frame; }
    int totalFrames() const { return _list->frameCount(); }
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame) { gotoAndStop(frame); }
    void nextFrame() { gotoAndStop(_frame % totalFrames() + 1); }
    void prevFrame() { gotoAndStop(_frame <= 1 ? totalFrames() : _frame - 1); }

    /// Ages every shared frame list: adds `step` to its death, takes the death from its life and
    /// drops the lists whose life falls below 1.
    static void optimize(int step = 1);
    struct FrameCount {
        std::size_t lists = 0, frames = 0;
    };
    /// The shared lists and the frames drawn in them.
    static FrameCount countFrames();

    std::string className() const override { return "RasterizedAnimation"; }

protected:
    /// Called when a different frame is shown.
    virtual void frameShown(int) {}

private:
    std::shared_ptr<RasterizedFrameList> _list;
    std::shared_ptr<platform::Bitmap> _bitmap;
    int _frame = 0;
};

/// A rasterized copy tied to its source clip's sprite: the source's labels are recorded under
/// the sprite's animation and folded requested direction, and fire on each new frame shown.
class RasterizedSyncAnimation : public RasterizedAnimation {
public:
    RasterizedSyncAnimation(const std::shared_ptr<ScriptedAnimation>& source, const std::string& lookString);
    /// 1 and 3 give 1, 5 and 7 give 5, others are kept.
    static unsigned foldDirection(unsigned direction);

private:
    void frameShown(int frame) override;
    SpindrelSprite* _sprite;
};

} // namespace brellum::sprites
