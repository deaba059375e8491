#include "client/brellumercustomisation/brellumer_preview.h"

#include "resolution/scene/brellumer.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::brellumercustomisation {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.view.BrellumerPreview");
}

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

namespace {
struct NoBall : sprites::IEquipementData {
    std::shared_ptr<platform::DisplayObject> getSprite(unsigned) override { return nullptr; }
    std::vector<unsigned> getDirections() const override { return {}; }
};
} // namespace

std::shared_ptr<sprites::IEquipementData> carriedBall(const assets::ArtLibRegistry& registry,
                                                      const std::string& ballLibrary) {
    auto ball = std::make_shared<resolution::EquipementData>(ballLibrary, "brellballe",
                                                             std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7});
    try {
        ball->init(registry);
        return ball;
    } catch (const std::exception& e) {
        LOGGER.error("The carried ball has no clips ({}); the figures carry none", e.what());
        return std::make_shared<NoBall>();
    }
}

} // namespace brellum::client::brellumercustomisation
