// Any bytes as an animation library header, a zip archive and a pack container: each read either gives a
// result or refuses the input, never crashes or takes memory that the input's size does not justify.

#include "framework/readers.h"
#include "framework/resources.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brellum::framework;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::uint32_t code = 0;
    std::string message;
    if (auto header = readAnbHeader(bytes, code, message)) {
        if (header->codeStart > bytes.size()) std::abort();
    } else if (code != ResourceErrorCode::ANB_MALFORMED_LIBRARY) {
        std::abort();
    }

    try {
        auto archive = ZipArchive::open(std::make_shared<const std::string>(bytes));
        for (const auto& name : archive->getFilesList()) {
            try {
                (void)archive->getFileDatas(name);
            } catch (const std::runtime_error&) {
            }
        }
    } catch (const std::runtime_error&) {
    }

    std::string error;
    if (auto index = readPakIndex(bytes, error))
        for (const auto& [name, entry] : *index)
            if (entry.first > size || entry.second > size - entry.first) std::abort();
    return 0;
}
