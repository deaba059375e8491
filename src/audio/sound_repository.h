#pragma once
// The sound cache: per channel, one sound per address text, kept for the whole run. Channels do not
// share sounds, and a channel that is not managed gets a new sound for every call.

#include "audio/sound_layer.h"

#include <map>
#include <string>
#include <vector>

namespace brellum::audio {

class ISoundRepository {
public:
    virtual ~ISoundRepository() = default;
    virtual void addManagedControllerId(const std::string& channelId) = 0;
    virtual void clearCache(const std::string& channelId) = 0;
    virtual void clearAllCache() = 0;
    virtual std::shared_ptr<ISound> getSound(const std::string& address, const std::string& channelId) = 0;
};

class SoundRepository : public ISoundRepository {
public:
    SoundRepository(ISoundLayer& layer, ErrorLog log);

    void addManagedControllerId(const std::string& channelId) override;
    void clearCache(const std::string& channelId) override;
    void clearAllCache() override;
    /// A sound that failed to load stays cached: its later plays are silent, with no new attempt.
    std::shared_ptr<ISound> getSound(const std::string& address, const std::string& channelId) override;

private:
    std::shared_ptr<ISound> makeSound(const std::string& address);

    ISoundLayer& _layer;
    ErrorLog _log;
    std::map<std::string, std::map<std::string, std::shared_ptr<ISound>>> _caches;
    // One load-error subscription per sound made; they do not keep the sounds alive.
    std::vector<Notice<const std::string&>::Subscription> _errorWatch;
};

} // namespace brellum::audio
