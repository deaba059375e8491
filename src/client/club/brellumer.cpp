#include "client/club/brellumer.h"

#include "client/club/errors.h"

#include <charconv>
#include <string>

namespace brellum::client::club {

int computeSkinId(int brellumerClass, int gender, int uniqueCharacter) {
    if (uniqueCharacter != 0) return uniqueCharacter;
    // A class or gender from a lying server can join into digits beyond an int: 0 names no skin.
    const std::string digits = std::to_string(brellumerClass) + std::to_string(gender);
    int id = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return read.ec == std::errc{} ? id : 0;
}

int IBrellumerModel::uniqueCharacter() const {
    if (!isUniqueCharacter()) throw IllegalOperationError("uniqueCharacter is not set");
    return rawUniqueCharacter();
}

} // namespace brellum::client::club
