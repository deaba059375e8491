#pragma once
// A sound component: one sound of the playback layer with its current playback, volume and pan.
// The volume and pan setting outlives sounds and playbacks: it applies to every later playback.

#include "audio/sound_layer.h"
#include "audio/values.h"

#include <optional>

namespace brellum::audio {

enum class SoundPlayResult { SUCCESS, NO_FREE_CHANNEL, NO_SOUND_TO_PLAY };

/// "success", "noFreeChannel", "noSoundToPlay".
const char* toString(SoundPlayResult result);

class ISoundComp {
public:
    virtual ~ISoundComp() = default;
    virtual bool isPlaying() const = 0;
    virtual VolumeData volume() const = 0;
    virtual void setVolume(VolumeData volume) = 0;
    virtual PanData pan() const = 0;
    virtual void setPan(PanData pan) = 0;
    virtual void load(const std::string& address) = 0;
    virtual SoundPlayResult play(std::int32_t loops = 0) = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    /// Takes a sound made already (from the cache); with no flag given, loading is read off the sound.
    virtual void setSound(std::shared_ptr<ISound> sound, std::optional<bool> loading = std::nullopt) = 0;
    virtual std::int32_t position() const = 0;
    virtual std::int32_t length() const = 0;
};

class SoundComp : public ISoundComp {
public:
    SoundComp(ISoundLayer& layer, ErrorLog log);

    bool isPlaying() const override { return _playing; }
    VolumeData volume() const override { return _volume; }
    void setVolume(VolumeData volume) override;
    PanData pan() const override { return _pan; }
    void setPan(PanData pan) override;
    void load(const std::string& address) override;
    SoundPlayResult play(std::int32_t loops = 0) override;
    void stop() override;
    void close() override;
    void setSound(std::shared_ptr<ISound> sound, std::optional<bool> loading = std::nullopt) override;
    std::int32_t position() const override;
    std::int32_t length() const override;

    bool isLoading() const { return _loading; }

private:
    void follow(const std::shared_ptr<ISound>& sound);
    void applySetting();

    ISoundLayer& _layer;
    ErrorLog _log;
    std::shared_ptr<ISound> _sound;
    std::shared_ptr<IPlayback> _playback;
    VolumeData _volume = VolumeData::FULL;
    PanData _pan = PanData::CENTER;
    bool _loading = false;
    bool _playing = false;
    std::optional<std::string> _address;
    Notice<>::Subscription _onLoaded;
    Notice<const std::string&>::Subscription _onFailed;
    Notice<>::Subscription _onEnded;
};

} // namespace brellum::audio
