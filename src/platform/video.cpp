/*
 * Plays video files by decoding on a worker thread and showing pictures by the main thread's
 * clock. The stream's requests leave their wishes in a shared state under its mutex; the worker
 * carries them out, then fills a short queue of pictures. On every frame event the display node
 * calls the stream's update, which takes the worker's news, moves the due pictures on, starts the
 * sound and sends notices. The clock starts with the first picture, so time spent opening or
 * seeking is not counted as playing time. Each request raises a generation number, by which late
 * results and outdated notices are recognised.
 */
#include "platform/video.h"

#include "platform/loop.h"
#include "platform/runtime_module.h"
#include "platform/sound.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace brellum::platform {

namespace {

// Pictures decoded ahead of the clock: a quarter of a second at 25 per second.
constexpr std::size_t QUEUED_PICTURES = 6;
// Taken before any memory is given to a sound track.
constexpr std::int64_t MAX_SOUND_SECONDS = 20 * 60;
// Passed to the decoder as the wanted rate and written into the WAV header; the two must agree or
// the sound plays at the wrong speed.
constexpr int SOUND_RATE = 44100;

using videocodec::Failure;

/// A RIFF header over 16-bit interleaved stereo, for the mixer's own decoder.
std::string wavBytes(const std::vector<std::int16_t>& samples, int rate) {
    // Two bytes per sample. At the limit of 1200 seconds that is 1200 * 44100 * 4 = 211,680,000
    // bytes, which fits the 32-bit size fields.
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    // RIFF numbers are little-endian, so they are written byte by byte, lowest first.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(char(v & 0xFF));
        out.push_back(char(v >> 8));
    };
    out += "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header, then the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(std::uint32_t(rate));
    // Bytes per second: a frame of two 16-bit channels takes 4 bytes, so 44100 gives 176400.
    u32(std::uint32_t(rate) * 4);
    u16(4);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return out;
}

/// The decoding module, opened when a stream first opens a file. It is never closed: the SVG
/// decoder in FFmpeg's chain leaves about 12 KiB behind at each unload, and nine of the chain's
/// libraries (C++ ones among them) refuse to unload at all.
ModuleSlot& codecModule() {
    // A function-local static is built once, on first use, even if the main thread and a worker
    // arrive together.
    static ModuleSlot slot("libbrellum_video_codec.so", videocodec::ENTRY, videocodec::API_VERSION,
                           ModuleSlot::Closing::NEVER);
    return slot;
}

/// One open file on the worker, in the decoding module.
class Decoder {
public:
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { close(); }

    // Any file already open is closed first. The module is kept only once the file has opened, so
    // a non-null _file implies that _module is set; the other methods test _file alone. On failure
    // the decoder is left closed with empty metadata.
    std::optional<Failure> open(const std::string& path) {
        close();
        std::string error;
        auto module = codecModule().acquire(error);
        if (!module) return Failure{VideoStatus::FAILED, path + ": the video decoding module: " + error};
        Failure failure{VideoStatus::FAILED, {}};
        _file = api(*module).open(path, metadata, failure);
        if (!_file) {
            metadata = {};
            return failure;
        }
        _module = std::move(module);
        return std::nullopt;
    }

    bool isOpen() const { return _file != nullptr; }

    void seek(std::int64_t ms) {
        if (_file) api(*_module).seek(*_file, ms);
    }

    // Three outcomes: a picture; none with `failure` set; or none without a failure, which run()
    // takes as the end of the file.
    std::optional<VideoPicture> next(std::optional<Failure>& failure) {
        if (!_file) return std::nullopt;
        return api(*_module).next(*_file, failure);
    }

    /// The open file's whole sound track as 16-bit stereo at SOUND_RATE; empty when it has none or
    /// it cannot be decoded (the pictures then play alone).
    std::vector<std::int16_t> decodeSound(const std::string& path) const {
        if (!_file) return {};
        return api(*_module).decodeSound(path, SOUND_RATE, MAX_SOUND_SECONDS);
    }

    void close() {
        // The file goes before the module reference, since closing it calls through the module's
        // table. With nothing open this does no harm, so open() and the destructor call it freely.
        if (_file) api(*_module).close(_file);
        _file = nullptr;
        _module.reset();
        metadata = {};
    }

    VideoMetadata metadata;

private:
    static const videocodec::Api& api(const RuntimeModule& module) {
        return *static_cast<const videocodec::Api*>(module.table);
    }

    std::shared_ptr<const RuntimeModule> _module;
    videocodec::Decoder* _file = nullptr;
};

} // namespace

void useVideoModule(std::filesystem::path file) {
    codecModule().use(std::move(file));
}

std::string toString(VideoStatus status) {
    switch (status) {
    case VideoStatus::STARTED:
        return "STARTED";
    case VideoStatus::STOPPED_AT_END:
        return "STOPPED_AT_END";
    case VideoStatus::NOT_FOUND:
        return "NOT_FOUND";
    case VideoStatus::FAILED:
        return "FAILED";
    }
    return "?";
}

/// Shared by the stream (main thread) and its worker. Every request bumps the generation; the
/// worker drops what it made for an older one, so nothing of an earlier play or seek shows.
struct VideoStreamState {
    // Guards the requests, the token and the worker's news. The fields marked for the main thread
    // need no lock, as the worker never touches them.
    std::mutex mutex;
    std::condition_variable wake;
    // Raised only on the main thread, under the lock. The main thread may therefore read it
    // without locking, while the worker reads it with the lock held.
    std::uint64_t generation = 0;
    std::optional<std::string> openPath; // asked for, not yet opened
    std::optional<std::int64_t> seekMs;
    bool closeWanted = false;
    bool quit = false;
    std::optional<BackgroundWork::Token> busy; // from a request until the worker waits again

    // The worker's news for the current generation.
    std::optional<VideoMetadata> metadata;
    std::deque<std::shared_ptr<const VideoPicture>> pictures;
    std::optional<Failure> failure;
    std::optional<std::string> soundWav;
    bool decoderEnded = false;

    // Main thread only.
    VideoMetadata known;
    bool open = false;
    bool playing = false;
    bool paused = false;
    bool started = false; // the first picture of this generation is shown
    bool reportedStart = false;
    bool ended = false;
    // If a picture of time 40 is first shown when the clock reads 1000, this is 960, and the play
    // time is the clock minus 960.
    std::int64_t clockAtZero = 0; // clock time at which the file's time 0 was or would be shown
    std::int64_t pausedAtMs = 0;
    // The time given out until the first picture of the generation is shown.
    std::int64_t seekTargetMs = 0;
    std::shared_ptr<const VideoPicture> shown;
    std::shared_ptr<Sound> sound;
    std::shared_ptr<SoundPlayback> playback;

    std::thread worker;

    // Does one piece of work per turn, with the lock released around the decoder calls so that the
    // main thread is not held up. Close comes before open, open before seek, and decoding last.
    // The decoder is local to this thread and needs no lock.
    void run() {
        Decoder decoder;
        std::string soundPath;
        std::unique_lock lock(mutex);
        while (true) {
            // Decoding pauses while the queue is full and stops after an end or a failure until a
            // new request clears them.
            auto hasWork = [&] {
                return quit || openPath || seekMs || closeWanted ||
                       (decoder.isOpen() && !decoderEnded && !failure && pictures.size() < QUEUED_PICTURES) ||
                       (!soundPath.empty() && !pictures.empty());
            };
            if (!hasWork()) {
                // A request that leaves nothing to do still hands a token over: wake to drop it.
                busy.reset();
                wake.wait(lock, [&] { return hasWork() || busy; });
                continue;
            }
            if (quit) return;
            const auto gen = generation;
            // A play that follows a close at once leaves both wishes set. Closing first lets the
            // new file open afterwards instead of being closed again.
            if (closeWanted) {
                closeWanted = false;
                lock.unlock();
                decoder.close();
                lock.lock();
                soundPath.clear();
                continue;
            }
            if (openPath) {
                std::string path = std::move(*openPath);
                openPath.reset();
                seekMs.reset();
                lock.unlock();
                auto failed = decoder.open(path);
                lock.lock();
                if (gen != generation) continue;
                if (failed)
                    failure = std::move(failed);
                else {
                    metadata = decoder.metadata;
                    soundPath = decoder.metadata.hasSound ? path : std::string();
                }
                continue;
            }
            if (seekMs) {
                const auto ms = *seekMs;
                seekMs.reset();
                lock.unlock();
                decoder.seek(ms);
                lock.lock();
                continue;
            }
            if (!soundPath.empty() && !pictures.empty()) {
                // After the first picture, so that the sound track never delays it.
                const std::string path = std::exchange(soundPath, {});
                lock.unlock();
                auto samples = decoder.decodeSound(path);
                lock.lock();
                if (!samples.empty() && gen == generation) soundWav = wavBytes(samples, SOUND_RATE);
                continue;
            }
            lock.unlock();
            std::optional<Failure> failed;
            auto picture = decoder.next(failed);
            lock.lock();
            // If a seek came in during decoding, this picture belongs to the old place in the file
            // and is dropped; the next turn performs the seek.
            if (gen != generation) continue;
            if (picture)
                pictures.push_back(std::make_shared<const VideoPicture>(std::move(*picture)));
            else if (failed)
                failure = std::move(failed);
            else
                decoderEnded = true;
        }
    }

    /// A new generation: what the worker made for the earlier one is dropped. Call under the lock.
    void renew() {
        // Callers go on setting their wishes after this returns. The worker needs the same lock to
        // wake, so it cannot see a half-made request.
        ++generation;
        pictures.clear();
        failure.reset();
        decoderEnded = false;
        if (!busy) busy.emplace();
        wake.notify_one();
    }
};

VideoStream::VideoStream(Scheduler& clock, SoundSystem* sound)
    : _clock(clock)
    , _soundSystem(sound)
    , _state(std::make_shared<VideoStreamState>()) {
    // A bare pointer is enough, because the destructor joins the thread while _state still holds
    // the state.
    _state->worker = std::thread([state = _state.get()] { state->run(); });
}

VideoStream::~VideoStream() {
    stopSound();
    {
        // The lock must be released before the join, or the worker could never take it to see
        // `quit`. The join waits for a decoder call under way. The worker may leave with the token
        // still set, so it is dropped afterwards.
        std::lock_guard lock(_state->mutex);
        _state->quit = true;
        _state->wake.notify_one();
    }
    _state->worker.join();
    _state->busy.reset();
}

// Returns at once; opening happens on the worker, and its success or failure comes out through
// update().
void VideoStream::play(const std::string& path) {
    stopSound();
    auto& s = *_state;
    {
        std::lock_guard lock(s.mutex);
        s.renew();
        s.openPath = path;
        s.seekMs.reset();
        s.metadata.reset();
        s.soundWav.reset();
    }
    s.known = {};
    s.open = true;
    s.playing = true;
    s.paused = false;
    s.started = s.reportedStart = false;
    s.ended = false;
    s.seekTargetMs = 0;
    s.shown.reset();
    s.sound.reset();
}

void VideoStream::seek(std::int64_t ms) {
    auto& s = *_state;
    if (!s.open) return;
    // The target is held within the known duration: 5000 in a file of 3000 ms becomes 3000.
    ms = std::clamp<std::int64_t>(ms, 0, std::max<std::int64_t>(0, s.known.durationMs));
    stopSound();
    {
        std::lock_guard lock(s.mutex);
        if (!s.failure) {
            s.renew();
            s.seekMs = ms;
        } // else nothing to seek in: the failure is reported again
    }
    // A stream that had reached its end plays again after a seek. `paused` is left alone, so a
    // paused stream shows the new place only after resume().
    s.playing = true;
    s.started = s.reportedStart = false;
    s.ended = false;
    s.seekTargetMs = ms;
    s.pausedAtMs = ms;
}

void VideoStream::pause() {
    auto& s = *_state;
    if (!s.playing || s.paused) return;
    // Must come before `paused` is set, since timeMs() then returns pausedAtMs itself.
    s.pausedAtMs = timeMs();
    s.paused = true;
    stopSound();
}

void VideoStream::resume() {
    auto& s = *_state;
    if (!s.playing || !s.paused) return;
    s.paused = false;
    // Moves the zero point by the length of the pause: paused at 2500 and resumed at clock 10000
    // gives 7500, so the time continues from 2500. Before the first picture the value is
    // provisional, and update() sets it again.
    s.clockAtZero = _clock.now() - s.pausedAtMs;
    if (s.started) startSound(s.pausedAtMs);
}

void VideoStream::close() {
    stopSound();
    auto& s = *_state;
    {
        std::lock_guard lock(s.mutex);
        s.renew();
        // Cancels a play whose file the worker has not yet begun to open.
        s.openPath.reset();
        s.seekMs.reset();
        s.closeWanted = true;
        s.metadata.reset();
        s.soundWav.reset();
    }
    s.known = {};
    s.open = s.playing = s.paused = s.started = s.reportedStart = s.ended = false;
    s.shown.reset();
    s.sound.reset();
}

bool VideoStream::playing() const {
    return _state->playing && !_state->paused;
}

// Before the first picture this is the place asked for, while paused or stopped the frozen time,
// and otherwise the running clock, never below zero.
std::int64_t VideoStream::timeMs() const {
    const auto& s = *_state;
    if (!s.started) return s.seekTargetMs;
    if (s.paused || !s.playing) return s.pausedAtMs;
    return std::max<std::int64_t>(0, _clock.now() - s.clockAtZero);
}

const VideoMetadata& VideoStream::metadata() const {
    return _state->known;
}

std::shared_ptr<const VideoPicture> VideoStream::picture() const {
    return _state->shown;
}

// News is taken under the lock, but the notices go out after it is released: a listener may call
// play(), seek() or close(), which lock the same mutex.
void VideoStream::update() {
    auto& s = *_state;
    if (!s.open) return;
    std::optional<VideoMetadata> metadata;
    std::optional<Failure> failure;
    std::optional<std::string> wav;
    bool decoderEnded = false;
    // Compared again after a notice. If the listener made a new request, what was gathered here is
    // outdated and the rest of the step is skipped.
    const auto generation = s.generation;
    {
        std::lock_guard lock(s.mutex);
        metadata = std::exchange(s.metadata, std::nullopt);
        wav = std::exchange(s.soundWav, std::nullopt);
        decoderEnded = s.decoderEnded;
        // A failure waits until the pictures decoded before it have been shown.
        if (s.pictures.empty()) failure = s.failure;
        if (s.playing && !s.paused) {
            if (!s.started && !s.pictures.empty()) {
                s.started = true;
                // The first picture is due at once: at time 5000 after a seek, with the clock at
                // 12000, the zero point is 7000 and `now` is 5000.
                s.clockAtZero = _clock.now() - s.pictures.front()->timeMs;
            }
            const auto now = s.started ? _clock.now() - s.clockAtZero : 0;
            bool moved = false;
            // Late pictures are skipped rather than shown one by one. With 40, 80 and 120 queued
            // and `now` at 100, 80 is shown and 120 stays.
            while (s.started && !s.pictures.empty() && s.pictures.front()->timeMs <= now) {
                s.shown = s.pictures.front();
                s.pictures.pop_front();
                moved = true;
            }
            if (moved) {
                // Taking pictures out makes room, so the worker has decoding to do and the token
                // stands for it until it waits again.
                if (!s.busy && !s.decoderEnded && !s.failure) s.busy.emplace();
                s.wake.notify_one();
            }
        }
    }
    if (metadata) {
        s.known = *metadata;
        if (onMetadata) onMetadata(s.known);
        if (s.generation != generation) return;
    }
    if (wav && _soundSystem) {
        s.sound = _soundSystem->createSound();
        std::weak_ptr<VideoStreamState> weak = _state;
        // The sound may load after the pictures have begun, so it joins at the current time. The
        // weak pointer tells whether the stream still exists before `this` is used.
        s.sound->onLoaded = [this, weak] {
            if (auto state = weak.lock(); state && state->started && playing()) startSound(timeMs());
        };
        s.sound->loadBytes(std::move(*wav));
    }
    if (failure && s.playing) {
        s.playing = false;
        s.ended = true;
        report(failure->status, failure->detail);
        return;
    }
    if (!s.playing || s.paused) return;
    if (s.started && s.shown && !s.reportedStart) {
        s.reportedStart = true;
        startSound(timeMs());
        report(VideoStatus::STARTED, {});
        if (s.generation != generation) return;
    }
    if (decoderEnded && s.started) {
        bool drained;
        {
            std::lock_guard lock(s.mutex);
            drained = s.pictures.empty();
        }
        // The last picture keeps its full time on screen: at 25 per second and a last time of
        // 4000, the end is reported from 4040 on. A rate below 1, such as zero, counts as 1, which
        // also avoids dividing by zero.
        const double frame = 1000.0 / std::max(1.0, s.known.frameRate);
        const auto last = s.shown ? s.shown->timeMs : 0;
        if (drained && timeMs() >= last + std::int64_t(frame)) {
            // Taken while the clock still counts, because timeMs() returns this frozen value once
            // `playing` is off.
            s.pausedAtMs = timeMs();
            s.playing = false;
            s.ended = true;
            stopSound();
            report(VideoStatus::STOPPED_AT_END, {});
        }
    }
}

void VideoStream::startSound(std::int64_t fromMs) {
    auto& s = *_state;
    // Stopping first keeps one playback at a time. Without a loaded track, or past the end of a
    // shorter one, the pictures go on silently.
    stopSound();
    if (!s.sound || !s.sound->loaded() || fromMs >= s.sound->lengthMs()) return;
    s.playback = s.sound->play(std::int32_t(fromMs), 1);
}

void VideoStream::stopSound() {
    auto& s = *_state;
    if (s.playback) {
        s.playback->stop();
        s.playback.reset();
    }
}

void VideoStream::report(VideoStatus status, const std::string& detail) {
    if (onStatus) onStatus(status, detail);
}

// ---------------------------------------------------------------------------------------------
// The node

Video::Video(double areaWidth, double areaHeight)
    : areaWidth(areaWidth)
    , areaHeight(areaHeight) {
    mouseEnabled = false;
    _frames = on(DisplayEvent::ENTER_FRAME, [this](Event&) { step(); });
}

Video::~Video() = default;

void Video::attachStream(std::shared_ptr<VideoStream> stream) {
    _stream = std::move(stream);
    // The earlier stream's picture disappears now; the new stream's picture is picked up at the
    // next step.
    _shown.reset();
    _cleared.reset();
    invalidate();
}

void Video::clear() {
    // Remembers which picture was cleared, so that step() does not bring it back. The area stays
    // empty until the stream shows a different one.
    _cleared = _stream ? _stream->picture() : nullptr;
    if (_shown) invalidate();
    _shown.reset();
}

void Video::step() {
    if (!_stream) return;
    auto keep = _stream; // a notice may detach or drop it
    keep->update();
    auto picture = keep->picture();
    if (picture && picture != _shown && picture != _cleared) {
        _shown = std::move(picture);
        _cleared.reset();
        invalidate();
    }
}

Rect Video::contentBounds() const {
    return _shown ? Rect{0, 0, areaWidth, areaHeight} : Rect{};
}

void Video::paintContent(QPainter& painter) const {
    if (!_shown) return;
    // The image borrows the pixels without copying them; _shown keeps them alive while they are
    // drawn. Rows are four bytes per pixel without padding, and the picture is stretched to the
    // node's area.
    const QImage image(reinterpret_cast<const uchar*>(_shown->pixels.data()), _shown->width, _shown->height,
                       _shown->width * 4, QImage::Format_RGB32);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, areaWidth, areaHeight), image);
}

bool Video::hitContent(Point, bool) const {
    return false;
}

} // namespace brellum::platform
