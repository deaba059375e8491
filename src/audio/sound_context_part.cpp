/*
 * Wires the sound services into the context: file text becomes the request map, the layer becomes
 * an engine, and the event controller joins the two.
 */
#include "audio/sound_context_part.h"

namespace brellum::audio {

namespace {
/// The engine keeps its layer alive: the layer owns the mixer.
struct EngineOverLayer {
    EngineOverLayer(std::shared_ptr<ISoundLayer> l, ErrorLog log)
        : layer(std::move(l))
        , engine(*layer, std::move(log)) {}
    // Must stay declared before engine: members are built in this order and destroyed in reverse,
    // so the layer exists for the engine's whole life.
    std::shared_ptr<ISoundLayer> layer;
    AudioEngine engine;
};
} // namespace

SoundContextPart::SoundContextPart(std::shared_ptr<ISoundLayer> layer, std::string soundBasePath,
                                   ErrorLog log)
    : _layer(std::move(layer))
    , _basePath(std::move(soundBasePath))
    , _log(std::move(log)) {}

void SoundContextPart::configure(platform::Context& context) {
    context.moduleCommandMap.mapEvent<PlaySoundCommand, InterfaceSoundEvent>(InterfaceSoundEvent::PLAY_SOUND);
    auto fileData = context.injector.getShared<std::string>(INTERFACE_SOUND_FILE_DATA);
    auto sounds = std::make_shared<InterfaceSoundMap>(buildInterfaceSoundMap(*fileData, _basePath));
    context.injector.mapValue<InterfaceSoundMap>(sounds, INTERFACE_SOUND_MAP);

    auto held = std::make_shared<EngineOverLayer>(_layer, _log);
    // Points at the engine but shares ownership of the whole holder, so keeping the engine also
    // keeps the layer.
    auto engine = std::shared_ptr<AudioEngine>(held, &held->engine);
    context.injector.mapValue<AudioEngine>(engine);
    context.injector.mapValue<IAudioController>(engine->controller);
    context.injector.mapValue<IAudioEventController>(std::make_shared<AudioEventController>(
        engine->controller, *sounds, silentInterfaceSounds(*fileData)));
}

} // namespace brellum::audio
