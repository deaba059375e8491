// The decoding module: FFmpeg's side of the video layer, opened at run time by the stream.

#include "platform/video_codec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <filesystem>
#include <memory>

namespace brellum::platform::videocodec {

// Taken before any memory is given to a picture.
constexpr int MAX_SIDE = 4096;

namespace {

std::string averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Shifts a timestamp so the file's first picture is at 0, then rescales it. With a base of 1/12800
// and a start of 1024, 7424 becomes 6400 ticks, or 500 ms. A missing timestamp gives 0, and a
// missing start shifts nothing.
std::int64_t toMs(std::int64_t ts, AVRational base, std::int64_t start) {
    if (ts == AV_NOPTS_VALUE) return 0;
    if (start != AV_NOPTS_VALUE) ts -= start;
    return av_rescale_q(ts, base, AVRational{1, 1000});
}

// Opens the file with a demuxer of its own, so it shares no state with a Decoder on the same path.
// Once the file is open, failures fall through to the frees at the end, and the result is what was
// decoded until then, possibly nothing.
std::vector<std::int16_t> decodeSound(const std::string& path, int rate, std::int64_t maxSeconds) {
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
            swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, rate, &codec->ch_layout,
                                codec->sample_fmt, codec->sample_rate, 0, nullptr) >= 0 &&
            swr_init(resampler) >= 0) {
            // Counted in 16-bit values, two to a stereo sample: 60 seconds at 44100 make
            // 5,292,000.
            const std::size_t limit = std::size_t(maxSeconds) * std::size_t(rate) * 2;
            auto convert = [&](const std::uint8_t** in, int count) {
                // An upper bound, not the exact count: the vector grows to hold it and is then cut
                // to what came out. With room for 1056 and 1024 converted, it grows by 2112 values
                // and keeps 2048. The limit is checked against the bound, so the track may end
                // slightly short of it.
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
            // Takes the frames the decoder has ready. False means the limit was reached, which
            // also ends the reading loop and skips the final flush; what is in `out` stays.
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
                // A null packet marks the end of input, and the decoder then gives up the frames
                // it held back. The resampler may hold samples too, so it is emptied last, by a
                // convert without input.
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

/// One open file: demuxer, picture decoder and converter.
struct Decoder {
    Decoder() = default;
    // The raw FFmpeg pointers are owned and freed in the destructor; a copy would free them twice.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { close(); }

    // Fills the members step by step and returns at the first failure without undoing the earlier
    // steps: the destructor, or the close() that begins the next open, frees what was made.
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
        // Checked before the decoder is opened. The largest picture let through, 4096 by 4096 at 4
        // bytes a pixel, takes 64 MiB.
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
        // An unknown rate counts as 25 a second, so frameMs() gives 40.
        metadata.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
        // The stream's own duration comes first, in its time base; as a length, it has no start to
        // subtract. The container's is in microseconds. With neither, the duration stays 0.
        if (stream->duration != AV_NOPTS_VALUE)
            metadata.durationMs = toMs(stream->duration, _base, 0);
        else if (_format->duration != AV_NOPTS_VALUE)
            metadata.durationMs = _format->duration / 1000;
        // No decoder is asked for here, so this tells that a sound stream exists; decodeSound may
        // still return nothing for it.
        metadata.hasSound = av_find_best_stream(_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
        _path = path;
        return std::nullopt;
    }

    bool isOpen() const { return _codec != nullptr; }

    // Lands on a key picture, usually before `ms`, since decoding can only begin at one; next()
    // then drops the pictures up to the target. The flush discards pictures of the old position
    // and lets a decoder that was drained at the end take packets again, so `_draining` is cleared
    // with it.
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
                // Drops a picture only if its whole time is over by the target. At 25 a second, a
                // seek to 5010 drops the one at 4960 (over at 5000) and keeps the one at 5000
                // (shown until 5040).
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
            // The end of the file is not yet the end of the pictures: the decoder may hold some
            // back for reordering, and the null packet releases them.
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
            // Each packet read holds a reference, whichever stream it belongs to, and is let go
            // before the next read.
            av_packet_unref(_packet);
        }
    }

    // The floor of 1 avoids a division by zero and caps a picture's time at 1000 ms.
    double frameMs() const { return 1000.0 / std::max(1.0, metadata.frameRate); }

    VideoMetadata metadata;

private:
    std::optional<VideoPicture> convert(std::int64_t ms) {
        // The size open() checked holds for the whole file: a picture of another size is refused,
        // and next() reports it as a failure.
        if (_frame->width != metadata.width || _frame->height != metadata.height) return std::nullopt;
        // Reuses the scaler while size and pixel format stay the same; otherwise the old one is
        // freed and another returned, so the result must replace `_scaler`. BGRA bytes read as
        // 0xAARRGGBB on a little-endian machine.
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
    // Can be called at any stage of opening, and repeatedly: the frees accept null. All but
    // sws_freeContext also reset the pointer, hence the assignment by hand.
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

namespace {

// On failure the unique_ptr destroys the half-open decoder. On success the caller owns the result
// and must hand it back through the table's close, as the type is complete only in this module.
Decoder* open(const std::string& path, VideoMetadata& metadata, Failure& failure) {
    auto decoder = std::make_unique<Decoder>();
    if (auto failed = decoder->open(path)) {
        failure = std::move(*failed);
        return nullptr;
    }
    metadata = decoder->metadata;
    return decoder.release();
}

void close(Decoder* decoder) {
    delete decoder;
}

void seek(Decoder& decoder, std::int64_t ms) {
    decoder.seek(ms);
}

std::optional<VideoPicture> next(Decoder& decoder, std::optional<Failure>& failure) {
    return decoder.next(failure);
}

// Filled by position, so the order must follow the fields of Api. It has static storage: the
// pointer handed out stays valid while the module is loaded.
constexpr Api API{open, close, seek, next, decodeSound};

} // namespace

} // namespace brellum::platform::videocodec

// C linkage keeps the name unmangled, so that a lookup of ENTRY finds it, and default visibility
// exports it even from a build that hides its symbols.
extern "C" __attribute__((visibility("default"))) const void* brellum_video_codec(int version) {
    using namespace brellum::platform::videocodec;
    // Checked before the table is handed out, since a caller built for another version would read
    // its fields wrongly.
    if (version != API_VERSION) return nullptr;
    // The libraries' own lines would say again what the status detail says.
    av_log_set_level(AV_LOG_QUIET);
    return &API;
}
