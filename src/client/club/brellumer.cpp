#include "client/club/brellumer.h"

#include "client/club/errors.h"

namespace brellum::client::club {

int computeSkinId(int brellumerClass, int gender, int uniqueCharacter) {
    if (uniqueCharacter != 0) return uniqueCharacter;
    return std::stoi(std::to_string(brellumerClass) + std::to_string(gender));
}

int IBrellumerModel::uniqueCharacter() const {
    if (!isUniqueCharacter()) throw IllegalOperationError("uniqueCharacter is not set");
    return rawUniqueCharacter();
}

} // namespace brellum::client::club
