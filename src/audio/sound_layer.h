#pragma once
// What the audio engine needs of the sound playback layer. The client runs it over the platform's
// mixer (platform_sound_layer.h); tests run it over a scripted fake.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brellum::audio {

/// Callbacks that several owners follow; a Subscription removes its own when destroyed.
template <class... Args> class Notice {
public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<std::vector<std::pair<int, std::function<void(Args...)>>>> list, int id)
            : _list(std::move(list))
            , _id(id) {}
        Subscription(Subscription&& o) noexcept
            : _list(std::move(o._list))
            , _id(o._id) {
            o._list.reset();
        }
        Subscription& operator=(Subscription&& o) noexcept {
            reset();
            _list = std::move(o._list);
            _id = o._id;
            o._list.reset();
            return *this;
        }
        ~Subscription() { reset(); }
        bool expired() const { return _list.expired(); }
        void reset() {
            if (auto list = _list.lock()) std::erase_if(*list, [&](auto& e) { return e.first == _id; });
            _list.reset();
        }

    private:
        std::weak_ptr<std::vector<std::pair<int, std::function<void(Args...)>>>> _list;
        int _id = 0;
    };

    [[nodiscard]] Subscription follow(std::function<void(Args...)> callback) {
        _list->emplace_back(++_nextId, std::move(callback));
        return Subscription(_list, _nextId);
    }
    /// Calls a snapshot, skipping callbacks removed meanwhile.
    void raise(Args... args) {
        auto snapshot = *_list;
        for (auto& entry : snapshot) {
            const auto id = entry.first;
            bool still = std::any_of(_list->begin(), _list->end(), [&](auto& e) { return e.first == id; });
            if (still) entry.second(args...);
        }
    }

private:
    std::shared_ptr<std::vector<std::pair<int, std::function<void(Args...)>>>> _list =
        std::make_shared<std::vector<std::pair<int, std::function<void(Args...)>>>>();
    int _nextId = 0;
};

/// One play of a sound.
class IPlayback {
public:
    virtual ~IPlayback() = default;
    virtual std::int32_t position() const = 0;
    virtual void stop() = 0;
    virtual void setVolumePan(double volume, double pan) = 0;
    /// Raised when the playback has played to its end.
    Notice<> ended;
};

/// Thrown by ISound::play when the sound has nothing to play.
struct NothingToPlayError : std::runtime_error {
    NothingToPlayError()
        : std::runtime_error("sound has nothing to play") {}
};

class ISound {
public:
    virtual ~ISound() = default;
    /// Starts loading the address into this (empty) sound.
    virtual void load(const std::string& address) = 0;
    /// Closes the stream of a sound that is loading; throws when that fails.
    virtual void close() = 0;
    virtual std::int64_t bytesLoaded() const = 0;
    virtual std::int64_t bytesTotal() const = 0;
    virtual bool isBuffering() const = 0;
    /// Length in ms; while loading, the length of the part loaded so far.
    virtual std::int32_t length() const = 0;
    /// A new playback from startMs with the loop count, or none when no playback is free. Throws
    /// NothingToPlayError when the sound has nothing to play.
    virtual std::shared_ptr<IPlayback> play(std::int32_t startMs, std::int32_t loops) = 0;

    Notice<> loaded;
    Notice<const std::string&> loadFailed;
};

/// Makes sounds, and reaches the global mixer.
class ISoundLayer {
public:
    virtual ~ISoundLayer() = default;
    virtual std::shared_ptr<ISound> createSound() = 0;
    /// A new sound that starts loading the address at once.
    std::shared_ptr<ISound> createSound(const std::string& address) {
        auto sound = createSound();
        sound->load(address);
        return sound;
    }
    virtual double mixerVolume() const = 0;
    virtual double mixerPan() const = 0;
    virtual void setMixer(double volume, double pan) = 0;
    /// Delivers the layer's pending notices; the engine calls it at the start of every step.
    virtual void poll() {}
    /// Nothing plays, waits to play or loads: poll has nothing to deliver until something does.
    virtual bool quiet() const { return false; }
};

/// Where the engine writes what goes wrong (a sound that fails to load, say).
using ErrorLog = std::function<void(const std::string&)>;

/// The default error log: standard error.
ErrorLog standardErrorLog();

} // namespace brellum::audio
