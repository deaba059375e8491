/*
 * Checks the audio values as they are built and prints them for messages and logs. A constructor
 * that throws leaves no object behind, so code that holds one of these values need not check its
 * range again. The messages and toString share formatNumber, which makes a number look the same in
 * both.
 */
#include "audio/values.h"

#include "audio/errors.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace brellum::audio {

std::string formatNumber(double value) {
    // to_chars would write "nan" and "inf", so these cases are spelled out first.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double,
    // which fits well within 64 characters.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

VolumeData::VolumeData(double value)
    : _value(value) {
    // NaN is tested by name because every comparison with it is false, so value < 0 would let it
    // through.
    if (std::isnan(value) || value < 0)
        throw ArgumentError("Volume must be at least zero, given value is " + formatNumber(value) + ".");
}

std::string VolumeData::toString() const {
    return "VolumeData{_value:" + formatNumber(_value) + "}";
}

const VolumeData VolumeData::FULL{1};
const VolumeData VolumeData::SILENCE{0};

PanData::PanData(double value)
    : _value(value) {
    if (std::isnan(value) || value < -1 || value > 1)
        throw ArgumentError("Pan value must be between -1 and 1. Received value is " + formatNumber(value) +
                            ".");
}

std::string PanData::toString() const {
    return "PanData{_value:" + formatNumber(_value) + "}";
}

const PanData PanData::CENTER{0};
const PanData PanData::LEFT{-1};
const PanData PanData::RIGHT{1};

LoopsData::LoopsData(std::int32_t value)
    : _value(value) {
    if (value < 0)
        throw ArgumentError("Loops must be greater than zero, given value is " + std::to_string(value) + ".");
}

const LoopsData LoopsData::NO_LOOP{0};
const LoopsData LoopsData::MAX_LOOPS{std::numeric_limits<std::int32_t>::max()};

AudioRequest::AudioRequest(std::string url, VolumeData volume, PanData pan, LoopsData loops,
                           bool crossFadeIfPossible)
    : _url(std::move(url))
    , _volume(volume)
    , _pan(pan)
    , _loops(loops)
    , _crossFadeIfPossible(crossFadeIfPossible) {
    // The member is tested, not the parameter, whose text has already been moved out.
    if (_url.empty()) throw ArgumentError("URL must be defined.");
}

std::string AudioRequest::toString() const {
    return "AudioRequest{_url:" + _url + ", _volume:" + _volume.toString() + ", _pan:" + _pan.toString() +
           ", _loops:" + std::to_string(_loops.value()) +
           ", _crossFadeIfPossible:" + (_crossFadeIfPossible ? "true" : "false") + "}";
}

} // namespace brellum::audio
