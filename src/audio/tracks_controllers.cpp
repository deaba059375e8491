/*
 * Plays requests on the tracks of one channel. The base controller holds the volume, the mute flag
 * and the fade-out, and sends the resulting level down through applyOwnVolumeToTracks, so each
 * track keeps its own volume while the channel's share changes. update drives the rest: it stores
 * the time from which new sounds and ramps start, moves the fade-out and passes the time to the
 * faded-loop tracks. The cross-fader moves its own ramp after that base step.
 */
#include "audio/tracks_controllers.h"

#include "audio/errors.h"

#include <algorithm>

namespace brellum::audio {

TracksCollection::TracksCollection(std::vector<std::shared_ptr<IAudioTrack>> tracks)
    : _tracks(std::move(tracks)) {
    if (_tracks.empty()) throw ArgumentError("Tracks can't be empty.");
    for (auto& t : _tracks)
        if (!t) throw ArgumentError("Tracks can't be null.");
}

// ---- AbstractTracksController

AbstractTracksController::AbstractTracksController(const TracksCollection& tracks, std::string controllerId)
    : _id(std::move(controllerId)) {
    for (auto& track : tracks.items()) {
        track->setParentControllerId(_id);
        // Plain tracks need no time, so just the faded-loop ones are kept for update.
        if (auto faded = std::dynamic_pointer_cast<IAudioTrackWithFadedLoops>(track))
            _updatable.push_back(faded);
    }
}

void AbstractTracksController::setMuted(bool muted) {
    _muted = muted;
    applyOwnVolumeToTracks();
}

void AbstractTracksController::setVolume(VolumeData volume) {
    _volume = volume;
    applyOwnVolumeToTracks();
}

void AbstractTracksController::fadeOut(std::uint32_t duration) {
    if (duration == 0) {
        stopAllSounds();
        return;
    }
    // A second fadeOut during a running one starts from the lowered volume but keeps the first
    // restore value: 0.8 that has sunk to 0.3 still comes back to 0.8.
    if (!_fadeOut) _restoreVolume = _volume;
    // The end time is summed in 64 bits, since a 32-bit sum could wrap for a late start or a long
    // duration.
    _fadeOut.emplace(_lastUpdateTime, _volume.value(), static_cast<std::int64_t>(_lastUpdateTime) + duration,
                     0.0);
}

void AbstractTracksController::update(std::int32_t t) {
    _lastUpdateTime = t;
    if (_fadeOut) {
        // VolumeData throws below zero, so the ramp's value is held at 0 or more.
        setVolume(VolumeData(std::max(0.0, _fadeOut->valueAt(t))));
        if (_fadeOut->reached(t)) {
            _fadeOut.reset();
            stopAllSounds();
            // The volume comes back after the stop; the other way round, the faded sounds would
            // jump up again before ending.
            setVolume(_restoreVolume);
        }
    }
    for (auto& track : _updatable)
        track->update(t);
}

// ---- ConcurrentTracksManager

ConcurrentTracksManager::ConcurrentTracksManager(const TracksCollection& tracks, std::string controllerId)
    : AbstractTracksController(tracks, std::move(controllerId)) {
    for (auto& track : tracks.items())
        _tracks.push_back({track, 0});
}

void ConcurrentTracksManager::playSound(const AudioRequest& request) {
    auto free = std::find_if(_tracks.begin(), _tracks.end(), [](auto& p) { return !p.track->isPlaying(); });
    if (free == _tracks.end()) {
        // Ties (sounds started between the same two steps) keep their list order.
        std::stable_sort(_tracks.begin(), _tracks.end(), TrackAndTimeComparator{});
        // The sort reorders the stored list, so later searches for a free track follow the new
        // order. With times 40, 10, 10 the first of the two tracks at 10 is taken over.
        free = _tracks.begin();
    }
    free->time = lastUpdateTime();
    IAudioTrack& track = *free->track;
    // Volume and pan are set before play, so the new sound does not begin with those of the
    // track's previous one.
    track.setVolumes(ownVolumeToTransmit(), request.volume());
    track.setPan(request.pan());
    track.load(request.url());
    track.play(request.loops());
}

void ConcurrentTracksManager::stopAllSounds() {
    for (auto& p : _tracks)
        p.track->stop();
}

void ConcurrentTracksManager::applyOwnVolumeToTracks() {
    for (auto& p : _tracks)
        p.track->setVolumes(ownVolumeToTransmit());
}

// ---- TracksCrossFader

TracksCrossFader::TracksCrossFader(const TracksCollection& tracks, std::string controllerId,
                                   std::int32_t crossFadeDuration)
    : AbstractTracksController(tracks, std::move(controllerId))
    , _duration(crossFadeDuration) {
    if (tracks.numItems() != EXPECTED_TRACKS_NUMBER)
        throw ArgumentError("Tracks must contain only two tracks to be used in this class.");
    _first = tracks.items()[0];
    _second = tracks.items()[1];
}

void TracksCrossFader::start(IAudioTrack& track, const AudioRequest& request, VolumeData own) {
    track.setVolumes(ownVolumeToTransmit(), own);
    track.setPan(request.pan());
    track.load(request.url());
    track.play(request.loops());
}

void TracksCrossFader::playSound(const AudioRequest& request) {
    FreeAndBusyTrackData pair;
    // The tracks alternate even when the last sound is over: after _first comes _second, with no
    // outgoing track if _first has gone quiet.
    if (!_lastLaunched) {
        pair = {_first, nullptr};
    } else if (_lastLaunched == _first) {
        pair = {_second, _first->isPlaying() ? _first : nullptr};
    } else {
        pair = {_first, _second->isPlaying() ? _second : nullptr};
    }
    if (pair.outgoingTrack && request.crossFadeIfPossible()) {
        _lastLaunched = pair.incomingTrack;
        _endVolume = request.volume();
        _pair = pair;
        start(*pair.incomingTrack, request, VolumeData::SILENCE);
        // The incoming track starts silent, and update raises it from the time of the last step.
        _ramp.emplace(lastUpdateTime(), 0.0, static_cast<std::int64_t>(lastUpdateTime()) + _duration, 1.0);
        return;
    }
    if (pair.outgoingTrack) pair.outgoingTrack->stop();
    // A ramp left from an earlier fade has to go, or update would overwrite the volume set below.
    _pair.reset();
    _ramp.reset();
    _lastLaunched = pair.incomingTrack;
    start(*pair.incomingTrack, request, request.volume());
}

// _lastLaunched is kept, so the next sound still goes to the other track.
void TracksCrossFader::stopAllSounds() {
    _first->stop();
    _second->stop();
    _pair.reset();
    _ramp.reset();
}

void TracksCrossFader::update(std::int32_t t) {
    // The base step can end a fade-out and call stopAllSounds, which clears _pair and _ramp; the
    // check below must therefore come after it.
    AbstractTracksController::update(t);
    if (!_pair || !_ramp) return;
    double r = _ramp->valueAt(t);
    // With an end volume of 0.8 and r at 0.25, the incoming track's own volume is 0.2.
    _pair->incomingTrack->setVolumes(ownVolumeToTransmit(), VolumeData(r * _endVolume.value()));
    if (_pair->outgoingTrack) _pair->outgoingTrack->setVolumes(ownVolumeToTransmit(), VolumeData(1 - r));
    if (_ramp->reached(t)) {
        if (_pair->outgoingTrack) _pair->outgoingTrack->stop();
        _pair.reset();
        _ramp.reset();
    }
}

void TracksCrossFader::applyOwnVolumeToTracks() {
    _first->setVolumes(ownVolumeToTransmit());
    _second->setVolumes(ownVolumeToTransmit());
}

} // namespace brellum::audio
