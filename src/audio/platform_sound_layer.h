#pragma once
// The sound layer over the platform's mixer: addresses are file paths (a "file://" prefix is
// allowed).

#include "audio/sound_layer.h"

#include <memory>

namespace brellum::platform {
class SoundSystem;
}

namespace brellum::audio {

class PlatformSoundLayer : public ISoundLayer {
public:
    explicit PlatformSoundLayer(platform::SoundSystem& system);

    std::shared_ptr<ISound> createSound() override;
    double mixerVolume() const override;
    double mixerPan() const override;
    void setMixer(double volume, double pan) override;
    void poll() override;

private:
    platform::SoundSystem& _system;
};

} // namespace brellum::audio
