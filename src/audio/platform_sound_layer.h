#pragma once
// The sound layer over the platform's mixer: addresses are file paths (a "file://" prefix is
// allowed).

#include "audio/sound_layer.h"

#include <functional>
#include <memory>

namespace brellum::platform {
class SoundSystem;
}

namespace brellum::audio {

class PlatformSoundLayer : public ISoundLayer {
public:
    explicit PlatformSoundLayer(platform::SoundSystem& system);
    /// A layer that owns the mixer over the default device (silent, after one warning, without one).
    static std::shared_ptr<PlatformSoundLayer> open(const std::function<void(const std::string&)>& warn);

    std::shared_ptr<ISound> createSound() override;
    double mixerVolume() const override;
    double mixerPan() const override;
    void setMixer(double volume, double pan) override;
    void poll() override;
    bool quiet() const override;
    /// The mixer, for what plays its own sound beside the sounds (a video's track).
    platform::SoundSystem& system() { return _system; }

private:
    std::shared_ptr<platform::SoundSystem> _owned;
    platform::SoundSystem& _system;
};

} // namespace brellum::audio
