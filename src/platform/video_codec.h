#pragma once
// What a video is made of, and the boundary to the decoding module.
//
// FFmpeg's libraries and the long chain of codecs they pull in live in a module of their own,
// opened at run time when a stream first opens a file: a client that never plays a video (a
// match, say) never maps them. The module is built from the same sources with
// the same compiler, so the table below passes the standard library's types as they are.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brellum::platform {

struct VideoMetadata {
    int width = 0;
    int height = 0;
    std::int64_t durationMs = 0;
    double frameRate = 0;
    bool hasSound = false;
};

enum class VideoStatus {
    /// The first picture of a play or a seek is shown.
    STARTED,
    /// The last picture has been shown for its time: playback stopped at the end of the file.
    STOPPED_AT_END,
    /// The file does not exist or cannot be read.
    NOT_FOUND,
    /// The file holds no picture stream that can be decoded, its data is damaged, or the decoding
    /// module cannot be loaded.
    FAILED,
};

/// One decoded picture, 32-bit premultiplied-free ARGB rows (0xAARRGGBB in native order).
struct VideoPicture {
    int width = 0;
    int height = 0;
    std::int64_t timeMs = 0;
    std::vector<std::uint32_t> pixels;
};

namespace videocodec {

struct Failure {
    VideoStatus status;
    std::string detail;
};

/// One open file in the module: demuxer, picture decoder and converter.
struct Decoder;

/// The module's whole surface. A decoder is used by one thread at a time.
struct Api {
    /// The open decoder, or null with `failure` filled in.
    Decoder* (*open)(const std::string& path, VideoMetadata& metadata, Failure& failure);
    void (*close)(Decoder* decoder);
    void (*seek)(Decoder& decoder, std::int64_t ms);
    /// The next picture at or after the last seek; none at the end (or a failure on damaged data).
    std::optional<VideoPicture> (*next)(Decoder& decoder, std::optional<Failure>& failure);
    /// A file's whole sound track as 16-bit interleaved stereo at `rate`, up to `maxSeconds`; empty
    /// when it has none or it cannot be decoded.
    std::vector<std::int16_t> (*decodeSound)(const std::string& path, int rate, std::int64_t maxSeconds);
};

/// Raised with every change to the table above, so that a stale module fails to load.
constexpr int API_VERSION = 1;

/// The symbol the module exports: `const void* brellum_video_codec(int version)`, its table, or
/// null when it was built for another version.
constexpr const char* ENTRY = "brellum_video_codec";

} // namespace videocodec

} // namespace brellum::platform
