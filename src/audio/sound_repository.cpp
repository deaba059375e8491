/*
 * Hands out sounds by address, reusing them within managed channels and logging each failed load.
 */
#include "audio/sound_repository.h"

#include "platform/diagnostics.h"

namespace brellum::audio {

SoundRepository::SoundRepository(ISoundLayer& layer, ErrorLog log)
    : _layer(layer)
    , _log(std::move(log)) {}

void SoundRepository::addManagedControllerId(const std::string& channelId) {
    // Creates the entry that marks the channel as managed; for a channel already managed, it
    // empties the cache.
    _caches[channelId].clear();
}

void SoundRepository::clearCache(const std::string& channelId) {
    // Removes the entry itself, so the channel is unmanaged until added again.
    _caches.erase(channelId);
}

void SoundRepository::clearAllCache() {
    _caches.clear();
}

std::shared_ptr<ISound> SoundRepository::makeSound(const std::string& address) {
    // Drops subscriptions whose sounds are gone, so the list does not grow with every uncached
    // sound.
    std::erase_if(_errorWatch, [](const auto& s) { return s.expired(); });
    auto sound = _layer.createSound();
    _errorWatch.push_back(sound->loadFailed.follow([this, address](const std::string&) {
        _log("Sound URL not found : " + address);
        platform::reportMissing("sound", address);
    }));
    sound->load(address);
    return sound;
}

std::shared_ptr<ISound> SoundRepository::getSound(const std::string& address, const std::string& channelId) {
    auto cache = _caches.find(channelId);
    if (cache == _caches.end()) return makeSound(address);
    auto& sounds = cache->second;
    if (auto found = sounds.find(address); found != sounds.end()) return found->second;
    auto sound = makeSound(address);
    sounds.emplace(address, sound);
    return sound;
}

} // namespace brellum::audio
