#pragma once
// Video playback: a stream that decodes a video file (MP4 with H.264 pictures, usually) on a worker
// thread, and the display node that shows its pictures.
//
// The stream keeps the scheduler's clock: the picture shown is the last one whose time has come, and
// a late decoder shows its pictures late rather than running the clock ahead. Its sound, decoded
// whole beside the pictures, plays through the mixer from where the pictures stand. Notices
// (metadata, status) are delivered from update(), which the node showing the stream calls every
// frame, never from inside the call that caused them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/video_codec.h"

namespace brellum::platform {

class Scheduler;
class SoundSystem;
struct VideoStreamState;

std::string toString(VideoStatus status);

/// Which decoding module streams open from now on, if none is open yet; an empty path is the one
/// installed beside the program.
void useVideoModule(std::filesystem::path file);

class VideoStream {
public:
    /// `sound` may be null: the stream then plays its pictures alone.
    VideoStream(Scheduler& clock, SoundSystem* sound);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    /// Plays the file from its start; drops whatever played before.
    void play(const std::string& path);
    /// Goes on from `ms` (clamped to the file); a stream stopped at its end plays again.
    void seek(std::int64_t ms);
    void pause();
    void resume();
    /// Stops and forgets the file: nothing is shown or reported until the next play.
    void close();

    bool playing() const;
    /// Milliseconds into the file of the picture shown.
    std::int64_t timeMs() const;
    const VideoMetadata& metadata() const;

    /// Takes the decoder's news and moves to the picture whose time has come on the clock.
    void update();
    /// The picture shown, or null before the first one.
    std::shared_ptr<const VideoPicture> picture() const;

    std::function<void(const VideoMetadata&)> onMetadata;
    std::function<void(VideoStatus, const std::string& detail)> onStatus;

private:
    void startSound(std::int64_t fromMs);
    void stopSound();
    void report(VideoStatus status, const std::string& detail);

    Scheduler& _clock;
    SoundSystem* _soundSystem;
    std::shared_ptr<VideoStreamState> _state;
};

/// The area a stream's pictures show in, scaled to `areaWidth` by `areaHeight`. It moves its stream
/// on every frame, on the stage or off it.
class Video : public DisplayObject {
public:
    Video(double areaWidth = 320, double areaHeight = 240);
    ~Video() override;

    double areaWidth;
    double areaHeight;

    void attachStream(std::shared_ptr<VideoStream> stream);
    const std::shared_ptr<VideoStream>& stream() const { return _stream; }
    /// Shows no picture until the stream gives a new one.
    void clear();
    bool showsPicture() const { return _shown != nullptr; }

    Rect contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    bool hitContent(Point local, bool shapeFlag) const override;

private:
    void step();

    std::shared_ptr<VideoStream> _stream;
    std::shared_ptr<const VideoPicture> _shown;
    std::shared_ptr<const VideoPicture> _cleared;
    Listener _frames;
};

} // namespace brellum::platform
