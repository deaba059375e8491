/*
 * Turns library file and export names into display objects through a clip registry. EquipementData
 * holds one clip per direction: init fills the map and getSprite reads it, so init must run first.
 * A missing clip is an exception inside init, which carriedBall turns into a null result.
 */
#include "resolution/scene/brellumer.h"

#include "resolution/script/errors.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

#include <algorithm>
#include <cmath>

namespace brellum::resolution {

using toolkit::PropertyChangedEvent;

const std::vector<unsigned> FxSlots::SLOTS{LEGS_FRONT, LEGS_BACK, LEFT_HAND, RIGHT_HAND, FACE, CUSTOM};

EquipementData EquipementData::CARRIED_BRELLBALL{
    ArtLibSprite::BRELLBALL.artLibFile, "brellballe", {0, 1, 2, 3, 4, 5, 6, 7}};

namespace {
std::shared_ptr<platform::DisplayObject> make(const IClipRegistry& registry, const std::string& file,
                                              const std::string& exportName, const std::string& text) {
    auto clip = registry.instanciate(file, exportName);
    if (!clip) throw std::runtime_error("On a pas réussi à instancier le clip " + text);
    return clip;
}

} // namespace

std::shared_ptr<platform::DisplayObject> ArtLibSprite::createSprite(const IClipRegistry& registry) const {
    return make(registry, artLibFile, exportName, toString());
}

// Export names join the base and the direction, such as "brellballe_0" for direction 0. A throw
// midway leaves the clips made so far in the map.
void EquipementData::init(const IClipRegistry& registry) {
    _clips.clear();
    for (auto direction : _directions) {
        if (!registry.isLoaded(_file)) throw IllegalStateError(_file + " was not properly loaded");
        const auto name = _base + "_" + std::to_string(direction);
        _clips[direction] = make(registry, _file, name, name);
    }
}

std::shared_ptr<EquipementData> EquipementData::carriedBall(const IClipRegistry& registry,
                                                            std::string artLibFile) {
    // Takes only the base name and directions from CARRIED_BRELLBALL; the file is the caller's.
    auto ball = std::make_shared<EquipementData>(std::move(artLibFile), CARRIED_BRELLBALL._base,
                                                 CARRIED_BRELLBALL._directions);
    try {
        ball->init(registry);
        return ball;
    } catch (const std::exception& e) {
        toolkit::logging::LoggerFactory::getLogger(
            "com.zizivazadadir.brellum.client.match.resolution.EquipementData")
            .warn("The carried ball has no clips ({}); the figures carry none", e.what());
        // Callers must expect null: a failed init costs the figures their carried ball but does
        // not stop the caller.
        return nullptr;
    }
}

std::shared_ptr<platform::DisplayObject> EquipementData::getSprite(unsigned direction) {
    // Uses find, since operator[] would insert an empty entry for an unknown direction. Repeated
    // calls return the same shared clip, not a new instance.
    auto it = _clips.find(direction);
    return it == _clips.end() ? nullptr : it->second;
}

} // namespace brellum::resolution
