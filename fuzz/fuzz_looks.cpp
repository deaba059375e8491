// Any bytes as a look string, as a server sends it for a character: it is read or refused with
// LookStringError, and what is read writes back a text that reads again as the same look.

#include "sprites/look.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brellum::sprites;
    LookPtr look;
    try {
        look = SpindrelEntityLook::fromString(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const LookStringError&) {
        return 0;
    }
    const std::string text = look->toString();
    if (SpindrelEntityLook::fromString(text)->toString() != text) __builtin_trap();
    return 0;
}
