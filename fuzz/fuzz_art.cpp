// Any bytes as an animation library (its sprite header, then the art library of its code part) or
// as a bare art library: each is read or refused with an error, and every symbol of a library that
// reads is made, with its timelines and shapes, or refused with ArtError.

#include "platform/art.h"
#include "sprites/anb.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace {
void makeEverySymbol(const brellum::platform::ArtLibrary& library) {
    for (const auto& name : library.symbolNames()) {
        try {
            (void)library.create(name);
        } catch (const brellum::platform::ArtError&) {
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brellum;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        if (!bytes.empty() && bytes[0] == 'L') {
            auto anb = sprites::Anb::parse(bytes);
            makeEverySymbol(*anb->library());
            for (const auto& name : anb->getDefinitions())
                if (anb->library()->hasSymbol(name)) (void)anb->create(name);
        } else {
            makeEverySymbol(*platform::ArtLibrary::load(bytes));
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
