#include "client/assets/frame_controller.h"

#include <charconv>
#include <string>

namespace brellum::client::assets {

std::int32_t computeSkinId(std::int32_t classId, std::int32_t genderId, std::uint32_t uniqueId) {
    if (uniqueId != 0) return static_cast<std::int32_t>(uniqueId);
    // A class or gender from a lying server can join into digits beyond an int: 0 names no skin.
    const std::string digits = std::to_string(classId) + std::to_string(genderId);
    std::int32_t id = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return read.ec == std::errc{} ? id : 0;
}

} // namespace brellum::client::assets
