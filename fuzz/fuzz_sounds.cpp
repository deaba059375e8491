// Any bytes as the interface sound map: it gives its requests or throws one of the standard
// exceptions, which start-up shows with the file's name.

#include "audio/interface_sounds.h"

#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)brellum::audio::buildInterfaceSoundMap(text, "sounds");
        (void)brellum::audio::silentInterfaceSounds(text);
    } catch (const std::exception&) {
    }
    return 0;
}
