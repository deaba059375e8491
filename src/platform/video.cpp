#include "platform/video.h"

#include "platform/loop.h"
#include "platform/sound.h"

#include <QImage>
#include <QPainter>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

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
// Limits taken before any memory is given to a picture or a sound track.
constexpr int MAX_SIDE = 4096;
constexpr std::int64_t MAX_SOUND_SECONDS = 20 * 60;
constexpr int SOUND_RATE = 44100;

std::string averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct Failure {
    VideoStatus status;
    std::string detail;
};

std::int64_t toMs(std::int64_t ts, AVRational base, std::int64_t start) {
    if (ts == AV_NOPTS_VALUE) return 0;
    if (start != AV_NOPTS_VALUE) ts -= start;
    return av_rescale_q(ts, base, AVRational{1, 1000});
}

/// A RIFF header over 16-bit interleaved stereo, for the mixer's own decoder.
std::string wavBytes(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(char(v & 0xFF));
        out.push_back(char(v >> 8));
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate) * 4);
    u16(4);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return out;
}

/// One open file on the worker: demuxer, picture decoder and converter.
class Decoder {
public:
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { close(); }

    std::optional<Failure> open(const std::string& path) {
        close();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return Failure{VideoStatus::NOT_FOUND, path + ": no such file"};
        if (int rc = avformat_open_input(&_format, path.c_str(), nullptr, nullptr); rc < 0)
            return Failure{rc == AVERROR(ENOENT) || rc == AVERROR(EACCES) ? VideoStatus::NOT_FOUND
                                                                          : VideoStatus::FAILED,
                           path + ": " + averror(rc)};
        if (int rc = avformat_find_stream_info(_format, nullptr); rc < 0)
            return Failure{VideoStatus::FAILED, path + ": " + averror(rc)};
        const AVCodec* codec = nullptr;
        _index = av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (_index < 0 || !codec)
            return Failure{VideoStatus::FAILED, path + ": no picture stream that can be decoded"};
        AVStream* stream = _format->streams[_index];
        const auto* par = stream->codecpar;
        if (par->width < 1 || par->height < 1 || par->width > MAX_SIDE || par->height > MAX_SIDE)
            return Failure{VideoStatus::FAILED, path + ": pictures of " + std::to_string(par->width) +
                                                    " by " + std::to_string(par->height)};
        _codec = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(_codec, par);
        _codec->thread_count = 1;
        if (int rc = avcodec_open2(_codec, codec, nullptr); rc < 0)
            return Failure{VideoStatus::FAILED, path + ": " + averror(rc)};
        _frame = av_frame_alloc();
        _packet = av_packet_alloc();
        _base = stream->time_base;
        _start = stream->start_time;

        metadata.width = par->width;
        metadata.height = par->height;
        const AVRational rate = av_guess_frame_rate(_format, stream, nullptr);
        metadata.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
        if (stream->duration != AV_NOPTS_VALUE)
            metadata.durationMs = toMs(stream->duration, _base, 0);
        else if (_format->duration != AV_NOPTS_VALUE)
            metadata.durationMs = _format->duration / 1000;
        metadata.hasSound = av_find_best_stream(_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
        _path = path;
        return std::nullopt;
    }

    bool isOpen() const { return _codec != nullptr; }

    void seek(std::int64_t ms) {
        if (!isOpen()) return;
        std::int64_t ts = av_rescale_q(ms, AVRational{1, 1000}, _base);
        if (_start != AV_NOPTS_VALUE) ts += _start;
        av_seek_frame(_format, _index, ts, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(_codec);
        _draining = false;
        _skipBeforeMs = ms;
    }

    /// The next picture at or after the last seek; none at the end (or a failure on damaged data).
    std::optional<VideoPicture> next(std::optional<Failure>& failure) {
        while (true) {
            int rc = avcodec_receive_frame(_codec, _frame);
            if (rc == 0) {
                const auto ms = toMs(_frame->best_effort_timestamp, _base, _start);
                if (ms + frameMs() <= _skipBeforeMs) {
                    av_frame_unref(_frame);
                    continue;
                }
                auto picture = convert(ms);
                av_frame_unref(_frame);
                if (!picture)
                    failure = Failure{VideoStatus::FAILED, _path + ": a picture cannot be converted"};
                return picture;
            }
            if (rc == AVERROR_EOF) return std::nullopt;
            if (rc != AVERROR(EAGAIN)) {
                failure = Failure{VideoStatus::FAILED, _path + ": " + averror(rc)};
                return std::nullopt;
            }
            if (_draining) return std::nullopt;
            rc = av_read_frame(_format, _packet);
            if (rc == AVERROR_EOF) {
                _draining = true;
                avcodec_send_packet(_codec, nullptr);
                continue;
            }
            if (rc < 0) {
                failure = Failure{VideoStatus::FAILED, _path + ": " + averror(rc)};
                return std::nullopt;
            }
            if (_packet->stream_index == _index) {
                rc = avcodec_send_packet(_codec, _packet);
                // A damaged packet is skipped: the decoder goes on from the next key picture.
                (void)rc;
            }
            av_packet_unref(_packet);
        }
    }

    double frameMs() const { return 1000.0 / std::max(1.0, metadata.frameRate); }

    VideoMetadata metadata;

private:
    std::optional<VideoPicture> convert(std::int64_t ms) {
        if (_frame->width != metadata.width || _frame->height != metadata.height) return std::nullopt;
        _scaler = sws_getCachedContext(_scaler, _frame->width, _frame->height, AVPixelFormat(_frame->format),
                                       metadata.width, metadata.height, AV_PIX_FMT_BGRA, SWS_BILINEAR,
                                       nullptr, nullptr, nullptr);
        if (!_scaler) return std::nullopt;
        VideoPicture picture{metadata.width, metadata.height, ms,
                             std::vector<std::uint32_t>(std::size_t(metadata.width) * metadata.height)};
        std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(picture.pixels.data()), nullptr, nullptr,
                                   nullptr};
        int strides[4] = {metadata.width * 4, 0, 0, 0};
        if (sws_scale(_scaler, _frame->data, _frame->linesize, 0, _frame->height, planes, strides) <= 0)
            return std::nullopt;
        return picture;
    }

public:
    void close() {
        sws_freeContext(_scaler);
        _scaler = nullptr;
        av_packet_free(&_packet);
        av_frame_free(&_frame);
        avcodec_free_context(&_codec);
        avformat_close_input(&_format);
        metadata = {};
        _draining = false;
        _skipBeforeMs = 0;
    }

private:
    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    SwsContext* _scaler = nullptr;
    int _index = -1;
    AVRational _base{1, 1000};
    std::int64_t _start = AV_NOPTS_VALUE;
    bool _draining = false;
    std::int64_t _skipBeforeMs = 0;
    std::string _path;
};

/// The whole sound track of a file as 16-bit stereo at SOUND_RATE; empty when it has none or it
/// cannot be decoded (the pictures then play alone).
std::vector<std::int16_t> decodeSound(const std::string& path) {
    std::vector<std::int16_t> out;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return out;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const AVCodec* decoder = nullptr;
    int index = -1;
    if (avformat_find_stream_info(format, nullptr) >= 0)
        index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (index >= 0 && decoder) {
        codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (avcodec_open2(codec, decoder, nullptr) >= 0 &&
            swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, SOUND_RATE, &codec->ch_layout,
                                codec->sample_fmt, codec->sample_rate, 0, nullptr) >= 0 &&
            swr_init(resampler) >= 0) {
            const std::size_t limit = std::size_t(MAX_SOUND_SECONDS) * SOUND_RATE * 2;
            auto convert = [&](const std::uint8_t** in, int count) {
                const int room = swr_get_out_samples(resampler, count);
                if (room <= 0) return true;
                const std::size_t at = out.size();
                if (at + std::size_t(room) * 2 > limit) return false;
                out.resize(at + std::size_t(room) * 2);
                auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + at);
                const int got = swr_convert(resampler, &dst, room, in, count);
                out.resize(at + std::size_t(std::max(got, 0)) * 2);
                return true;
            };
            auto drain = [&] {
                bool room = true;
                while (room && avcodec_receive_frame(codec, frame) == 0) {
                    room = convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
                    av_frame_unref(frame);
                }
                return room;
            };
            bool room = true;
            while (room && av_read_frame(format, packet) >= 0) {
                if (packet->stream_index == index && avcodec_send_packet(codec, packet) >= 0) room = drain();
                av_packet_unref(packet);
            }
            if (room) {
                avcodec_send_packet(codec, nullptr);
                if (drain()) convert(nullptr, 0);
            }
        }
    }
    swr_free(&resampler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return out;
}

} // namespace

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
    std::mutex mutex;
    std::condition_variable wake;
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
    std::int64_t clockAtZero = 0; // clock time at which the file's time 0 was or would be shown
    std::int64_t pausedAtMs = 0;
    std::int64_t seekTargetMs = 0;
    std::shared_ptr<const VideoPicture> shown;
    std::shared_ptr<Sound> sound;
    std::shared_ptr<SoundPlayback> playback;

    std::thread worker;

    void run() {
        Decoder decoder;
        std::string soundPath;
        std::unique_lock lock(mutex);
        while (true) {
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
                auto samples = decodeSound(path);
                lock.lock();
                if (!samples.empty() && gen == generation) soundWav = wavBytes(samples, SOUND_RATE);
                continue;
            }
            lock.unlock();
            std::optional<Failure> failed;
            auto picture = decoder.next(failed);
            lock.lock();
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
    // The libraries' own lines would say again what the status detail says.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    _state->worker = std::thread([state = _state.get()] { state->run(); });
}

VideoStream::~VideoStream() {
    stopSound();
    {
        std::lock_guard lock(_state->mutex);
        _state->quit = true;
        _state->wake.notify_one();
    }
    _state->worker.join();
    _state->busy.reset();
}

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
    ms = std::clamp<std::int64_t>(ms, 0, std::max<std::int64_t>(0, s.known.durationMs));
    stopSound();
    {
        std::lock_guard lock(s.mutex);
        if (!s.failure) {
            s.renew();
            s.seekMs = ms;
        } // else nothing to seek in: the failure is reported again
    }
    s.playing = true;
    s.started = s.reportedStart = false;
    s.ended = false;
    s.seekTargetMs = ms;
    s.pausedAtMs = ms;
}

void VideoStream::pause() {
    auto& s = *_state;
    if (!s.playing || s.paused) return;
    s.pausedAtMs = timeMs();
    s.paused = true;
    stopSound();
}

void VideoStream::resume() {
    auto& s = *_state;
    if (!s.playing || !s.paused) return;
    s.paused = false;
    s.clockAtZero = _clock.now() - s.pausedAtMs;
    if (s.started) startSound(s.pausedAtMs);
}

void VideoStream::close() {
    stopSound();
    auto& s = *_state;
    {
        std::lock_guard lock(s.mutex);
        s.renew();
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

void VideoStream::update() {
    auto& s = *_state;
    if (!s.open) return;
    std::optional<VideoMetadata> metadata;
    std::optional<Failure> failure;
    std::optional<std::string> wav;
    bool decoderEnded = false;
    const auto generation = s.generation;
    {
        std::lock_guard lock(s.mutex);
        metadata = std::exchange(s.metadata, std::nullopt);
        wav = std::exchange(s.soundWav, std::nullopt);
        decoderEnded = s.decoderEnded;
        if (s.pictures.empty()) failure = s.failure;
        if (s.playing && !s.paused) {
            if (!s.started && !s.pictures.empty()) {
                s.started = true;
                s.clockAtZero = _clock.now() - s.pictures.front()->timeMs;
            }
            const auto now = s.started ? _clock.now() - s.clockAtZero : 0;
            bool moved = false;
            while (s.started && !s.pictures.empty() && s.pictures.front()->timeMs <= now) {
                s.shown = s.pictures.front();
                s.pictures.pop_front();
                moved = true;
            }
            if (moved) {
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
        const double frame = 1000.0 / std::max(1.0, s.known.frameRate);
        const auto last = s.shown ? s.shown->timeMs : 0;
        if (drained && timeMs() >= last + std::int64_t(frame)) {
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
    _shown.reset();
    _cleared.reset();
    invalidate();
}

void Video::clear() {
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
    const QImage image(reinterpret_cast<const uchar*>(_shown->pixels.data()), _shown->width, _shown->height,
                       _shown->width * 4, QImage::Format_RGB32);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, areaWidth, areaHeight), image);
}

bool Video::hitContent(Point, bool) const {
    return false;
}

} // namespace brellum::platform
