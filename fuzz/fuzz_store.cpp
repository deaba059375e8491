// Any bytes as a local data store file: the read either gives a value or refuses the input, never
// crashes or takes memory that the input's size does not justify; what it gives writes back to bytes
// that read to the same value.

#include "framework/amf.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brellum::framework;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    StoreValue value;
    try {
        value = Amf3::read(bytes);
    } catch (const AmfFormatError&) {
        return 0;
    }
    std::string written;
    try {
        written = Amf3::write(value);
    } catch (const AmfFormatError&) {
        return 0; // an empty key, which the format cannot write
    }
    if (Amf3::write(Amf3::read(written)) != written) std::abort();
    return 0;
}
