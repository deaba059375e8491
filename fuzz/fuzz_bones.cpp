// Any bytes as a bone's group index file: it is read or refused with a logged error, and every
// animation and transition it names can be asked for.

#include "sprites/engine.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brellum::sprites;
    BoneIndexManager index;
    index.readGroup(0, std::string(reinterpret_cast<const char*>(data), size));
    for (const auto bone : index.getBones()) {
        if (!index.getBoneFiles(bone)) __builtin_trap();
        (void)index.getBoneFile(bone, std::string("AnimCourse"));
        for (unsigned direction = 0; direction < 8; ++direction)
            (void)index.hasTransition(bone, "AnimStatique", "AnimCourse", direction);
    }
    return 0;
}
