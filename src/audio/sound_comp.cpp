/*
 * Drives one current sound and its latest playback. load() or setSound() chooses the sound, play()
 * asks it for a playback, and notices from both clear the loading and playing flags later. Volume
 * and pan are stored here and pushed to the playback whenever one is set or started.
 */
#include "audio/sound_comp.h"

#include "platform/diagnostics.h"

#include <cmath>

namespace brellum::audio {

const char* toString(SoundPlayResult result) {
    switch (result) {
    case SoundPlayResult::SUCCESS:
        return "success";
    case SoundPlayResult::NO_FREE_CHANNEL:
        return "noFreeChannel";
    case SoundPlayResult::NO_SOUND_TO_PLAY:
        return "noSoundToPlay";
    }
    return "";
}

SoundComp::SoundComp(ISoundLayer& layer, ErrorLog log)
    : _layer(layer)
    , _log(std::move(log))
    , _sound(layer.createSound()) {}

void SoundComp::applySetting() {
    if (_playback) _playback->setVolumePan(_volume.value(), _pan.value());
}

void SoundComp::setVolume(VolumeData volume) {
    _volume = volume;
    applySetting();
}

void SoundComp::setPan(PanData pan) {
    _pan = pan;
    applySetting();
}

// Assigning a new subscription drops the previous one, so a sound that was replaced can no longer
// change the flags.
void SoundComp::follow(const std::shared_ptr<ISound>& sound) {
    _onLoaded = sound->loaded.follow([this] { _loading = false; });
    _onFailed = sound->loadFailed.follow([this](const std::string& error) {
        _playing = false;
        _loading = false;
        _log("Sound URL not found : " + _address.value_or("") + " " + error);
        platform::reportMissing("sound", _address.value_or(""));
    });
}

void SoundComp::load(const std::string& address) {
    // This has to come before _sound is replaced, since close() acts on the old sound.
    if (_loading) close();
    if (_playback) {
        _playback->stop();
        _playback.reset();
        _onEnded.reset();
    }
    _onLoaded.reset();
    _onFailed.reset();
    _playing = false;
    _sound = _layer.createSound();
    // Following and setting the flag both precede load(), so a failure raised during that call is
    // still handled and its cleared flag is not overwritten.
    follow(_sound);
    _address = address;
    _loading = true;
    _sound->load(address);
}

void SoundComp::setSound(std::shared_ptr<ISound> sound, std::optional<bool> loading) {
    _playing = false;
    _loading = loading.value_or(sound->isBuffering() ||
                                (sound->bytesTotal() > 0 && sound->bytesLoaded() < sound->bytesTotal()));
    _address.reset();
    _sound = std::move(sound);
    follow(_sound);
}

SoundPlayResult SoundComp::play(std::int32_t loops) {
    std::shared_ptr<IPlayback> playback;
    try {
        playback = _sound->play(0, loops);
    } catch (const NothingToPlayError&) {
        _playing = false;
        return SoundPlayResult::NO_SOUND_TO_PLAY;
    }
    if (!playback) {
        _playing = false;
        return SoundPlayResult::NO_FREE_CHANNEL;
    }
    _playing = true;
    if (_playback) _playback->stop();
    _playback = std::move(playback);
    applySetting();
    _onEnded = _playback->ended.follow([this] { _playing = false; });
    return SoundPlayResult::SUCCESS;
}

void SoundComp::stop() {
    _playing = false;
    if (_playback) _playback->stop();
}

void SoundComp::close() {
    if (!_loading) return;
    // Cleared before the call, so the flag stays false even if closing throws.
    _loading = false;
    try {
        _sound->close();
    } catch (const std::exception&) {
        _log("_isLoading property seems to be bad managed.");
    }
}

std::int32_t SoundComp::position() const {
    return _playback ? _playback->position() : 0;
}

std::int32_t SoundComp::length() const {
    if (!_loading) return _sound->length();
    // Scales the loaded length to the whole file: 2000 ms from 500 of 1000 bytes gives 4000 ms.
    // With no bytes loaded the division gives infinity or NaN, which becomes 0 below.
    double estimate = static_cast<double>(_sound->length()) * static_cast<double>(_sound->bytesTotal()) /
                      static_cast<double>(_sound->bytesLoaded());
    return std::isfinite(estimate) ? static_cast<std::int32_t>(estimate) : 0;
}

} // namespace brellum::audio
