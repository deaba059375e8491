#include "client/brellumercustomisation/brellumer_preview.h"

namespace brellum::client::brellumercustomisation {

sprites::IBrellumerSprite&
UniqueBrellumerSpriteFactory::getBrellumer(const club::IBrellumerModel& b,
                                           const std::optional<std::string>& look) {
    clear();
    _sprite = std::make_unique<sprites::BrellumerSprite>(
        b.brellumerClass(), b.gender(),
        static_cast<std::uint32_t>(b.isUniqueCharacter() ? b.uniqueCharacter() : 0), b.hairColor(),
        b.eyeColor(), b.skinColor(), b.teamColor(), look);
    return *_sprite;
}

void UniqueBrellumerSpriteFactory::clear() {
    if (_sprite) _sprite->release();
    _sprite.reset();
}

} // namespace brellum::client::brellumercustomisation
