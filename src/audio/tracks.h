#pragma once
// Tracks: what a channel plays its sounds on. A plain track plays one sound at a time through one
// component and takes its sounds from the cache. A faded-loop track plays a sound again and again by
// overlapping two components, with a quadratic fade at each turn.

#include "audio/ramp.h"
#include "audio/sound_comp.h"
#include "audio/sound_repository.h"

#include <memory>
#include <optional>

namespace brellum::audio {

class IAudioTrack {
public:
    virtual ~IAudioTrack() = default;
    virtual bool isPlaying() const = 0;
    virtual PanData pan() const = 0;
    virtual void setPan(PanData pan) = 0;
    /// The track's own volume (the request's, or the cross-fade's).
    virtual VolumeData volume() const = 0;
    /// The sound is heard at parent × own; a given own volume replaces the track's.
    virtual void setVolumes(VolumeData parent, std::optional<VolumeData> own = std::nullopt) = 0;
    virtual void load(const std::string& address) = 0;
    virtual void play(std::optional<LoopsData> loops = std::nullopt) = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual const std::string& parentControllerId() const = 0;
    virtual void setParentControllerId(std::string id) = 0;
};

class IAudioTrackWithFadedLoops : public IAudioTrack {
public:
    virtual void update(std::int32_t t) = 0;
};

class AudioTrack : public IAudioTrack {
public:
    AudioTrack(std::unique_ptr<ISoundComp> comp, ISoundRepository& repository);

    bool isPlaying() const override { return _comp->isPlaying(); }
    PanData pan() const override { return _comp->pan(); }
    void setPan(PanData pan) override { _comp->setPan(pan); }
    VolumeData volume() const override { return _volume; }
    void setVolumes(VolumeData parent, std::optional<VolumeData> own = std::nullopt) override;
    void load(const std::string& address) override;
    void play(std::optional<LoopsData> loops = std::nullopt) override;
    void stop() override { _comp->stop(); }
    void close() override { _comp->close(); }
    const std::string& parentControllerId() const override { return _channelId; }
    void setParentControllerId(std::string id) override { _channelId = std::move(id); }

private:
    std::unique_ptr<ISoundComp> _comp;
    ISoundRepository& _repository;
    VolumeData _volume = VolumeData::FULL;
    std::string _channelId;
};

class AudioTrackWithFadedLoops : public IAudioTrackWithFadedLoops {
public:
    static constexpr std::int32_t DEFAULT_FADE_DURATION = 1000;

    AudioTrackWithFadedLoops(std::unique_ptr<ISoundComp> first, std::unique_ptr<ISoundComp> second,
                             std::int32_t fadeDuration = DEFAULT_FADE_DURATION);

    bool isPlaying() const override { return _first->isPlaying() || _second->isPlaying(); }
    PanData pan() const override { return _first->pan(); }
    void setPan(PanData pan) override;
    VolumeData volume() const override { return _own; }
    void setVolumes(VolumeData parent, std::optional<VolumeData> own = std::nullopt) override;
    void load(const std::string& address) override;
    void play(std::optional<LoopsData> loops = std::nullopt) override;
    void stop() override;
    void close() override;
    const std::string& parentControllerId() const override { return _channelId; }
    void setParentControllerId(std::string id) override { _channelId = std::move(id); }
    void update(std::int32_t t) override;

    std::int32_t fadeDuration() const { return _fadeDuration; }

private:
    void reset();
    void applyVolumes();
    ISoundComp& other(ISoundComp& comp) { return &comp == _first.get() ? *_second : *_first; }
    bool mustStartLoopFade() const;
    void startLoopFade(std::int32_t t);

    std::unique_ptr<ISoundComp> _first;
    std::unique_ptr<ISoundComp> _second;
    ISoundComp* _master = nullptr;
    bool _loopFading = false;
    VolumeData _own = VolumeData::FULL;
    VolumeData _parent = VolumeData::FULL;
    std::int32_t _remainingLoops = 0;
    std::int32_t _fadeDuration;
    std::optional<Ramp> _ramp;
    double _fade = 1;
    std::string _channelId;
};

/// The global mixer's volume. Made once: it resets the mixer to volume 1 and centre pan.
class IAudioMaster {
public:
    virtual ~IAudioMaster() = default;
    virtual VolumeData volume() const = 0;
    virtual void setVolume(VolumeData volume) = 0;
};

class AudioMaster : public IAudioMaster {
public:
    explicit AudioMaster(ISoundLayer& layer);
    VolumeData volume() const override;
    void setVolume(VolumeData volume) override;

private:
    ISoundLayer& _layer;
};

} // namespace brellum::audio
