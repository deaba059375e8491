#pragma once
// The sound part of the root context: it builds the interface sound map from "sound.json", then the
// audio engine, and offers both to the whole client; interface sound events play through it.
//
//   root.injector.mapValue(std::make_shared<std::string>(soundFileText),
//   SoundContextPart::INTERFACE_SOUND_FILE_DATA);
//   root.install<SoundContextPart>(PlatformSoundLayer::open(warn), config.soundBasePath);
//   ... once per display frame: injector.getShared<IAudioController>()->update(nowMs);
//
// A bad sound map (an undefined key with a file, text that is not a JSON object) throws from
// install(), before the engine is built: the start-up ends there.

#include "audio/audio_controller.h"
#include "audio/interface_sounds.h"
#include "platform/context.h"

namespace brellum::audio {

/// The interface sound map as offered for injection: key to request, fixed after start-up.
using InterfaceSoundMap = std::map<std::string, AudioRequest>;

/// A stand-alone builder of the same map over its own defined keys; unlike the client's, it keeps a
/// key mapped to the empty text (its request names the base alone). The client makes none.
class SoundMapProvider {
public:
    SoundMapProvider(std::string fileText, std::string basePath, std::set<std::string> definedKeys);
    /// Empties the map and reads the file text again; throws as buildInterfaceSoundMap does.
    void buildMap();
    const std::map<std::string, AudioRequest>& map() const { return _map; }

private:
    std::string _fileText, _basePath;
    std::set<std::string> _definedKeys;
    std::map<std::string, AudioRequest> _map;
};

class SoundContextPart : public platform::ContextPart {
public:
    static constexpr auto INTERFACE_SOUND_MAP = SoundContextNames::INTERFACE_SOUND_MAP;
    static constexpr auto INTERFACE_SOUND_FILE_DATA = SoundContextNames::INTERFACE_SOUND_FILE_DATA;

    SoundContextPart(std::shared_ptr<ISoundLayer> layer, std::string soundBasePath,
                     ErrorLog log = standardErrorLog());

    /// Maps InterfaceSoundEvent.PLAY_SOUND to PlaySoundCommand on the module command map, then offers
    /// "interfaceSoundMap", IAudioController, IAudioEventController and the AudioEngine itself.
    void configure(platform::Context& context) override;

private:
    std::shared_ptr<ISoundLayer> _layer;
    std::string _basePath;
    ErrorLog _log;
};

} // namespace brellum::audio
