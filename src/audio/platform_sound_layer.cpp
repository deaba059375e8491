/*
 * Adapts the platform's sound system to the interfaces that the audio engine plays through. The
 * layer wraps each platform sound in a PlatformSound, whose play() wraps the running playback in
 * turn, and the platform's callbacks are passed on as the wrappers' own signals. Mixer settings
 * and polling go straight to the system.
 */
#include "audio/platform_sound_layer.h"

#include "platform/sound.h"

namespace brellum::audio {

namespace {

class PlatformPlayback : public IPlayback {
public:
    explicit PlatformPlayback(std::shared_ptr<platform::SoundPlayback> playback)
        : _playback(std::move(playback)) {
        _playback->onEnd = [this] { ended.raise(); };
    }
    std::int32_t position() const override { return _playback->positionMs(); }
    void stop() override { _playback->stop(); }
    void setVolumePan(double volume, double pan) override { _playback->setVolumePan(volume, pan); }

private:
    std::shared_ptr<platform::SoundPlayback> _playback;
};

class PlatformSound : public ISound {
public:
    explicit PlatformSound(std::shared_ptr<platform::Sound> sound)
        : _sound(std::move(sound)) {
        _sound->onLoaded = [this] { loaded.raise(); };
        _sound->onError = [this](const std::string& error) { loadFailed.raise(error); };
    }
    void load(const std::string& address) override {
        constexpr std::string_view FILE_SCHEME = "file://";
        _sound->loadFile(address.starts_with(FILE_SCHEME) ? address.substr(FILE_SCHEME.size()) : address);
    }
    void close() override {
        // The platform reports a refused close by returning false; the engine's callers get an
        // exception instead.
        if (!_sound->close()) throw std::logic_error("no stream is loading");
    }
    std::int64_t bytesLoaded() const override { return _sound->bytesLoaded(); }
    std::int64_t bytesTotal() const override { return _sound->bytesTotal(); }
    bool isBuffering() const override { return _sound->loading(); }
    std::int32_t length() const override { return _sound->lengthMs(); }
    std::shared_ptr<IPlayback> play(std::int32_t startMs, std::int32_t loops) override {
        std::shared_ptr<platform::SoundPlayback> playback;
        try {
            playback = _sound->play(startMs, loops);
        } catch (const std::invalid_argument&) {
            // Translated so that callers need not know the platform's exception; other exceptions
            // pass through.
            throw NothingToPlayError();
        }
        // A null playback stays null, since the wrapper's constructor dereferences it. Callers
        // must test the result.
        return playback ? std::make_shared<PlatformPlayback>(std::move(playback)) : nullptr;
    }

private:
    std::shared_ptr<platform::Sound> _sound;
};

} // namespace

PlatformSoundLayer::PlatformSoundLayer(platform::SoundSystem& system)
    : _system(system) {}

std::shared_ptr<PlatformSoundLayer>
PlatformSoundLayer::open(const std::function<void(const std::string&)>& warn) {
    std::shared_ptr<platform::SoundSystem> system = platform::SoundSystem::open(warn);
    auto layer = std::make_shared<PlatformSoundLayer>(*system);
    // The layer refers to the system by reference, so it has to keep it alive. Moving the pointer
    // leaves the system itself in place.
    layer->_owned = std::move(system);
    return layer;
}

std::shared_ptr<ISound> PlatformSoundLayer::createSound() {
    return std::make_shared<PlatformSound>(_system.createSound());
}

double PlatformSoundLayer::mixerVolume() const {
    return _system.masterGain();
}
double PlatformSoundLayer::mixerPan() const {
    return _system.masterPan();
}

void PlatformSoundLayer::setMixer(double volume, double pan) {
    _system.setMasterGain(volume);
    _system.setMasterPan(pan);
}

void PlatformSoundLayer::poll() {
    _system.poll();
}

bool PlatformSoundLayer::quiet() const {
    return _system.quiet();
}

} // namespace brellum::audio
