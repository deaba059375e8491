#pragma once
// The audio engine's value records. Each is immutable and checks its value when made, throwing
// ArgumentError with the value in the message.

#include <cstdint>
#include <map>
#include <string>

namespace brellum::audio {

/// A gain factor: 0 or more, no upper bound (above 1 amplifies).
class VolumeData {
public:
    explicit VolumeData(double value = 1);
    double value() const { return _value; }
    bool operator==(const VolumeData&) const = default;
    std::string toString() const;

    static const VolumeData FULL;
    static const VolumeData SILENCE;

private:
    double _value;
};

/// A stereo position from -1 (left) to 1 (right), ends included.
class PanData {
public:
    explicit PanData(double value = 0);
    double value() const { return _value; }
    bool operator==(const PanData&) const = default;
    std::string toString() const;

    static const PanData CENTER;
    static const PanData LEFT;
    static const PanData RIGHT;

private:
    double _value;
};

/// How many times a sound plays: 0 and 1 play it once; MAX_LOOPS plays until it is stopped.
class LoopsData {
public:
    explicit LoopsData(std::int32_t value = 0);
    std::int32_t value() const { return _value; }
    bool operator==(const LoopsData&) const = default;

    static const LoopsData NO_LOOP;
    static const LoopsData MAX_LOOPS;

private:
    std::int32_t _value;
};

/// One sound to play: its address, own volume, pan, count and whether a cross-fading channel may
/// fade it in over the sound still playing.
class AudioRequest {
public:
    explicit AudioRequest(std::string url, VolumeData volume = VolumeData::FULL,
                          PanData pan = PanData::CENTER, LoopsData loops = LoopsData::NO_LOOP,
                          bool crossFadeIfPossible = true);

    const std::string& url() const { return _url; }
    VolumeData volume() const { return _volume; }
    PanData pan() const { return _pan; }
    LoopsData loops() const { return _loops; }
    bool crossFadeIfPossible() const { return _crossFadeIfPossible; }
    std::string toString() const;

private:
    std::string _url;
    VolumeData _volume;
    PanData _pan;
    LoopsData _loops;
    bool _crossFadeIfPossible;
};

/// The player's sound settings: the master volume and a mute flag for some channels.
struct SoundUserSettings {
    VolumeData masterVolume;
    /// Channel id to muted; walked in the map's order.
    std::map<std::string, bool> tracksMuteStates;
};

/// A number printed in its shortest decimal form ("-0.5", "1", "NaN").
std::string formatNumber(double value);

} // namespace brellum::audio
