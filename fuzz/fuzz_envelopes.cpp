// Any bytes read as each envelope either fail with a DecodeError or give a record that writes itself
// back to bytes that read the same, and that prints.

#include "protocol/codec.h"
#include "protocol/envelopes.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template <class E> void check(std::string_view data) {
    using namespace brellum::protocol;
    E first;
    try {
        first = decode<E>(data);
    } catch (const DecodeError&) {
        return;
    }
    std::string again = encode(first); // a record that read must write: every required field is there
    if (encode(decode<E>(again)) != again) std::abort();
    (void)toText(first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check<brellum::protocol::BrellumMessage>(bytes);
    check<brellum::protocol::NexplayMessage>(bytes);
    check<brellum::protocol::chat::ChatMessage>(bytes);
    return 0;
}
