#pragma once
// The audio engine's entry: the six channels, the controller every caller plays through, and the
// event controller that plays a stored request by key. The engine keeps no clock: its owner calls
// update() once per frame with the current time in ms.

#include "audio/sound_repository.h"
#include "audio/tracks.h"
#include "audio/tracks_controllers.h"
#include "audio/values.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace brellum::audio {

/// The channel ids and the channel table.
class IAudioConfiguration {
public:
    virtual ~IAudioConfiguration() = default;
    virtual std::shared_ptr<IAudioMaster> master() const = 0;
    virtual const std::map<std::string, std::shared_ptr<ITracksController>>& controllers() const = 0;
};

class AudioConfiguration : public IAudioConfiguration {
public:
    static constexpr const char* AMBIANT = "ambiant";
    static constexpr const char* FOLEY = "foley";
    static constexpr const char* FX = "fx";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* UI_EVENT = "uiEvent";
    static constexpr const char* STEPS = "step";
    /// Every channel, in the order callers walk them to fade everything.
    static constexpr std::array<const char*, 6> AUDIO_CHANNELS{AMBIANT, FOLEY, FX, MUSIC, UI_EVENT, STEPS};

    /// Makes the master (which resets the mixer), the cached channels and the six channels.
    AudioConfiguration(ISoundLayer& layer, ISoundRepository& repository, ErrorLog log);

    std::shared_ptr<IAudioMaster> master() const override { return _master; }
    const std::map<std::string, std::shared_ptr<ITracksController>>& controllers() const override {
        return _controllers;
    }

private:
    std::shared_ptr<IAudioMaster> _master;
    std::map<std::string, std::shared_ptr<ITracksController>> _controllers;
};

class IAudioController {
public:
    virtual ~IAudioController() = default;
    virtual VolumeData getVolume(const std::string& channelId) const = 0;
    virtual void setVolume(const std::string& channelId, VolumeData volume) = 0;
    /// Sets the master volume, then each listed channel's mute flag, in the map's order.
    virtual void applyUserSettings(const SoundUserSettings& settings) = 0;
    virtual void playSound(const std::string& channelId, const AudioRequest& request) = 0;
    virtual void fadeOutAllSounds(const std::string& channelId, std::uint32_t duration) = 0;
    /// Steps every channel; t is the owner's millisecond clock and never goes back.
    virtual void update(std::int32_t t) = 0;
    /// Whether a step would change nothing: no sound plays or loads and no volume ramps. Until
    /// something is played, the steps may pause.
    virtual bool idle() const { return false; }
};

class AudioController : public IAudioController {
public:
    /// layer: polled at the start of every step so that its notices arrive between frames; may be null.
    AudioController(std::shared_ptr<IAudioMaster> master,
                    std::map<std::string, std::shared_ptr<ITracksController>> controllers,
                    ISoundLayer* layer = nullptr);

    VolumeData getVolume(const std::string& channelId) const override;
    void setVolume(const std::string& channelId, VolumeData volume) override;
    void applyUserSettings(const SoundUserSettings& settings) override;
    void playSound(const std::string& channelId, const AudioRequest& request) override;
    void fadeOutAllSounds(const std::string& channelId, std::uint32_t duration) override;
    void update(std::int32_t t) override;
    bool idle() const override;

    const std::optional<SoundUserSettings>& userSettings() const { return _settings; }

private:
    ITracksController& channel(const std::string& channelId) const;

    std::shared_ptr<IAudioMaster> _master;
    std::map<std::string, std::shared_ptr<ITracksController>> _controllers;
    ISoundLayer* _layer;
    std::optional<SoundUserSettings> _settings;
};

/// Builds the engine from a configuration.
class AudioModule {
public:
    AudioModule(const IAudioConfiguration& configuration, ISoundLayer* layer = nullptr);
    std::shared_ptr<IAudioController> audioController;
};

class IAudioEventController {
public:
    virtual ~IAudioEventController() = default;
    /// Plays the request stored under the key; a key without one plays nothing.
    virtual void playEvent(const std::string& channelId, const std::string& key) = 0;
};

class AudioEventController : public IAudioEventController {
public:
    /// A key outside `sounds` and `silent` is reported as a missing sound (platform/diagnostics.h).
    AudioEventController(std::shared_ptr<IAudioController> controller,
                         std::map<std::string, AudioRequest> sounds, std::set<std::string> silent = {});
    void playEvent(const std::string& channelId, const std::string& key) override;

private:
    std::shared_ptr<IAudioController> _controller;
    std::map<std::string, AudioRequest> _sounds;
    std::set<std::string> _silent;
};

/// The whole engine over one sound layer, as the client builds it at start-up.
struct AudioEngine {
    AudioEngine(ISoundLayer& layer, ErrorLog log = standardErrorLog());

    SoundRepository repository;
    AudioConfiguration configuration;
    std::shared_ptr<IAudioController> controller;
};

} // namespace brellum::audio
