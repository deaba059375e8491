#pragma once
// Channel controllers: the tracks of one channel. A concurrent manager plays sounds side by side and,
// when every track is busy, replaces the sound that started earliest. A cross-fader alternates its two
// tracks and fades from the sound still playing to the new one.

#include "audio/ramp.h"
#include "audio/tracks.h"

#include <memory>
#include <optional>
#include <vector>

namespace brellum::audio {

/// The tracks of one channel: fixed and not empty.
class TracksCollection {
public:
    explicit TracksCollection(std::vector<std::shared_ptr<IAudioTrack>> tracks);
    std::size_t numItems() const { return _tracks.size(); }
    const std::vector<std::shared_ptr<IAudioTrack>>& items() const { return _tracks; }

private:
    std::vector<std::shared_ptr<IAudioTrack>> _tracks;
};

class ITracksController {
public:
    virtual ~ITracksController() = default;
    virtual bool muted() const = 0;
    virtual void setMuted(bool muted) = 0;
    /// The channel's own volume: the one in force, lowered while a fade-out runs.
    virtual VolumeData volume() const = 0;
    virtual void setVolume(VolumeData volume) = 0;
    virtual const std::string& controllerId() const = 0;
    virtual void update(std::int32_t t) = 0;
    /// No volume ramps: with no sound playing, update would change nothing.
    virtual bool settled() const = 0;
    virtual void playSound(const AudioRequest& request) = 0;
    /// 0 stops every sound at once; otherwise the volume ramps to 0 over the duration, the sounds stop
    /// and the volume comes back.
    virtual void fadeOut(std::uint32_t duration) = 0;
};

class AbstractTracksController : public ITracksController {
public:
    AbstractTracksController(const TracksCollection& tracks, std::string controllerId);

    bool muted() const override { return _muted; }
    void setMuted(bool muted) override;
    VolumeData volume() const override { return _volume; }
    void setVolume(VolumeData volume) override;
    const std::string& controllerId() const override { return _id; }
    void update(std::int32_t t) override;
    bool settled() const override { return !_fadeOut; }
    void fadeOut(std::uint32_t duration) override;

    virtual void stopAllSounds() = 0;

protected:
    virtual void applyOwnVolumeToTracks() = 0;
    VolumeData ownVolumeToTransmit() const { return _muted ? VolumeData::SILENCE : _volume; }
    std::int32_t lastUpdateTime() const { return _lastUpdateTime; }

private:
    std::string _id;
    VolumeData _volume = VolumeData::FULL;
    bool _muted = false;
    VolumeData _restoreVolume = VolumeData::FULL;
    std::optional<Ramp> _fadeOut;
    std::int32_t _lastUpdateTime = 0;
    std::vector<std::shared_ptr<IAudioTrackWithFadedLoops>> _updatable;
};

class ConcurrentTracksManager : public AbstractTracksController {
public:
    ConcurrentTracksManager(const TracksCollection& tracks, std::string controllerId);

    void playSound(const AudioRequest& request) override;
    void stopAllSounds() override;

protected:
    void applyOwnVolumeToTracks() override;

private:
    struct TrackAndTime {
        std::shared_ptr<IAudioTrack> track;
        std::int32_t time = 0;
    };
    /// Orders tracks by the start time of their sound, earliest first.
    struct TrackAndTimeComparator {
        static int compare(const TrackAndTime& a, const TrackAndTime& b) {
            return a.time < b.time ? -1 : a.time > b.time ? 1 : 0;
        }
        bool operator()(const TrackAndTime& a, const TrackAndTime& b) const { return compare(a, b) < 0; }
    };
    std::vector<TrackAndTime> _tracks;
};

class TracksCrossFader : public AbstractTracksController {
public:
    static constexpr std::size_t EXPECTED_TRACKS_NUMBER = 2;
    static constexpr std::int32_t DEFAULT_CROSS_FADE_DURATION = 2000;

    TracksCrossFader(const TracksCollection& tracks, std::string controllerId,
                     std::int32_t crossFadeDuration = DEFAULT_CROSS_FADE_DURATION);

    void playSound(const AudioRequest& request) override;
    void stopAllSounds() override;
    void update(std::int32_t t) override;
    bool settled() const override { return AbstractTracksController::settled() && !_ramp; }

protected:
    void applyOwnVolumeToTracks() override;

private:
    struct FreeAndBusyTrackData {
        std::shared_ptr<IAudioTrack> incomingTrack;
        std::shared_ptr<IAudioTrack> outgoingTrack;
    };
    void start(IAudioTrack& track, const AudioRequest& request, VolumeData own);

    std::shared_ptr<IAudioTrack> _first;
    std::shared_ptr<IAudioTrack> _second;
    std::int32_t _duration;
    std::shared_ptr<IAudioTrack> _lastLaunched;
    std::optional<FreeAndBusyTrackData> _pair;
    std::optional<Ramp> _ramp;
    VolumeData _endVolume = VolumeData::FULL;
};

} // namespace brellum::audio
