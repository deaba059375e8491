/*
 * Puts sounds on sound components and sets how loud they are heard. A plain track hands everything
 * to its one component, while a faded-loop track loads the same sound into two and swaps between
 * them, so that the end of one turn overlaps the start of the next. The swap moves only when
 * update is called with the current time. The master volume goes to the layer's mixer instead of
 * to a component.
 */
#include "audio/tracks.h"

#include "audio/errors.h"

#include <algorithm>

namespace brellum::audio {

// ---- AudioTrack

AudioTrack::AudioTrack(std::unique_ptr<ISoundComp> comp, ISoundRepository& repository)
    : _comp(std::move(comp))
    , _repository(repository) {}

// Without an own volume the last one given stays: own 0.5 under parent 0.8 sends 0.4, and a later
// call with parent 0.4 alone sends 0.2.
void AudioTrack::setVolumes(VolumeData parent, std::optional<VolumeData> own) {
    if (own) _volume = *own;
    _comp->setVolume(VolumeData(parent.value() * _volume.value()));
}

// The channel id goes into the lookup, so setParentControllerId has to come before load.
void AudioTrack::load(const std::string& address) {
    _comp->setSound(_repository.getSound(address, _channelId));
}

void AudioTrack::play(std::optional<LoopsData> loops) {
    _comp->play(loops ? loops->value() : 0);
}

// ---- AudioTrackWithFadedLoops

AudioTrackWithFadedLoops::AudioTrackWithFadedLoops(std::unique_ptr<ISoundComp> first,
                                                   std::unique_ptr<ISoundComp> second,
                                                   std::int32_t fadeDuration)
    : _first(std::move(first))
    , _second(std::move(second))
    , _fadeDuration(fadeDuration) {}

void AudioTrackWithFadedLoops::setPan(PanData pan) {
    _first->setPan(pan);
    _second->setPan(pan);
}

void AudioTrackWithFadedLoops::setVolumes(VolumeData parent, std::optional<VolumeData> own) {
    if (own) _own = *own;
    _parent = parent;
    applyVolumes();
}

// _fade belongs to the master: with a base of 0.8 and _fade at 0.25, the master gets 0.2 and the
// other component 0.6.
void AudioTrackWithFadedLoops::applyVolumes() {
    double base = _own.value() * _parent.value();
    if (_master) {
        _master->setVolume(VolumeData(base * _fade));
        other(*_master).setVolume(VolumeData(base * (1 - _fade)));
    } else {
        _first->setVolume(VolumeData(base));
        _second->setVolume(VolumeData(base));
    }
}

void AudioTrackWithFadedLoops::reset() {
    _master = nullptr;
    _loopFading = false;
    _remainingLoops = 0;
    _ramp.reset();
    _fade = 1;
}

void AudioTrackWithFadedLoops::load(const std::string& address) {
    reset();
    _first->load(address);
    _second->load(address);
}

void AudioTrackWithFadedLoops::play(std::optional<LoopsData> loops) {
    reset();
    _first->stop();
    _second->stop();
    // The first turn starts below, so just the turns after it are counted: 3 leaves 2, while 0 and
    // 1 leave 0.
    _remainingLoops = loops ? std::max(0, loops->value() - 1) : 0;
    _master = _first.get();
    applyVolumes();
    _first->play(0);
}

void AudioTrackWithFadedLoops::stop() {
    reset();
    _first->stop();
    _second->stop();
}

void AudioTrackWithFadedLoops::close() {
    _first->close();
    _second->close();
}

bool AudioTrackWithFadedLoops::mustStartLoopFade() const {
    if (_loopFading) throw IllegalOperationError("Crossfade is already running.");
    if (!_master || !_master->isPlaying()) return false;
    std::int32_t length = _master->length();
    // With a length of 5000 and a fade of 1000, the fade is due from position 4000.
    return length > 0 && _master->position() >= length - _fadeDuration;
}

void AudioTrackWithFadedLoops::startLoopFade(std::int32_t t) {
    if (!_master) throw IllegalOperationError("_masterSound must be defined at this time.");
    ISoundComp& next = other(*_master);
    next.setVolume(VolumeData::SILENCE);
    _ramp.emplace(t, 0.0, static_cast<std::int64_t>(t) + _fadeDuration, 1.0, Easing::QUAD_IN_OUT);
    // The incoming component becomes master at once, so from here other(*_master) means the
    // outgoing one, which update fades and then stops.
    _master = &next;
    _fade = 0;
    _loopFading = true;
    next.play(0);
}

void AudioTrackWithFadedLoops::update(std::int32_t t) {
    // A sound shorter than the fade shrinks it for good: a turn must leave room for its fade.
    for (ISoundComp* comp : {_first.get(), _second.get()}) {
        std::int32_t length = comp->length();
        // A length of 800 under a fade of 1000 gives 320, so the next turn begins at position 480.
        if (length > 0 && length < _fadeDuration) _fadeDuration = static_cast<std::int32_t>(length / 2.5);
    }
    if (!_loopFading && _remainingLoops > 0) {
        if (mustStartLoopFade()) startLoopFade(t);
    } else if (_loopFading) {
        _fade = _ramp->valueAt(t);
        applyVolumes();
        if (_ramp->reached(t)) {
            // A turn is counted when its fade ends; at 0 no new fade starts and the master plays
            // its sound to the end.
            --_remainingLoops;
            _loopFading = false;
            _ramp.reset();
            other(*_master).stop();
        }
    }
}

// ---- AudioMaster

AudioMaster::AudioMaster(ISoundLayer& layer)
    : _layer(layer) {
    _layer.setMixer(1, 0);
}

VolumeData AudioMaster::volume() const {
    return VolumeData(_layer.mixerVolume());
}

void AudioMaster::setVolume(VolumeData volume) {
    // setMixer takes both values, so the current pan is read back and passed on to keep it.
    _layer.setMixer(volume.value(), _layer.mixerPan());
}

} // namespace brellum::audio
