/*
 * Turns the frame labels of animation clips into typed events and hands them to handlers
 * registered once for all sprites. parseLabels fills a sprite's table, keyed by frame, with
 * entries tagged by animation type and direction; dispatchEvents later picks the entries that
 * match what the sprite is playing and calls the handlers of that kind. The handler list and the
 * cache of parsed labels are shared by all managers, while the table belongs to one.
 */
#include "sprites/events.h"

#include "sprites/sprite.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <cctype>

namespace brellum::sprites {

namespace {
const toolkit::logging::Logger LOGGER("brellum.sprites.SpindrelEventsManager");

std::vector<EventListener>& registry() {
    static std::vector<EventListener> r;
    return r;
}
std::map<std::string, std::optional<SpindrelEventInfo>>& parsedCache() {
    static std::map<std::string, std::optional<SpindrelEventInfo>> c;
    return c;
}
// The casts to unsigned char matter: std::isspace is undefined for negative char values, which
// accented letters can give.
std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}
bool equalsNoCase(const std::string& a, const char* b) {
    const std::string_view v(b);
    // The size test must come first, since std::equal reads as many characters from v as a holds.
    return a.size() == v.size() && std::equal(a.begin(), a.end(), v.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

void SpindrelEventInfo::setAnimationName(const std::string& name) {
    const std::size_t at = name.rfind('_');
    if (at == std::string::npos) {
        animationType = name;
        direction = -1;
        return;
    }
    animationType = name.substr(0, at);
    try {
        // std::stoi throws on "Anim_" or "A_to_B", so the direction becomes -1 although the name
        // is still cut, here to "Anim" and "A_to".
        direction = std::stoi(name.substr(at + 1));
    } catch (const std::exception&) {
        direction = -1;
    }
}

std::string SpindrelEventInfo::animationName() const {
    return (animationType.empty() ? "undefined" : animationType) + "_" + std::to_string(direction);
}

void SpindrelEventsManager::addListener(IArtworkEventHandler* handler, const std::string& kind) {
    // One handler may listen to several kinds, with one entry for each; repeating a pair changes
    // nothing.
    for (auto& l : registry())
        if (l.listener == handler && l.typesEvents == kind) return;
    registry().push_back({handler, kind});
}

void SpindrelEventsManager::removeListener(IArtworkEventHandler* handler) {
    // Drops the handler's entries of every kind. The registry holds bare pointers, so a handler
    // must be removed before it is destroyed.
    std::erase_if(registry(), [&](const EventListener& l) { return l.listener == handler; });
}

const std::vector<EventListener>& SpindrelEventsManager::listeners() {
    return registry();
}

std::optional<SpindrelEventInfo> SpindrelEventsManager::parseLabel(const std::string& label) {
    if (label == "END" || label == "STOP" || label == "SHOT")
        return SpindrelEventInfo{"Evt", label, label, {}, -1};
    const std::size_t open = label.find('(');
    if (open == std::string::npos) return std::nullopt; // a keyword without a parameter is no event
    const std::string keyword = trim(label.substr(0, open));
    const std::size_t close = label.find(')', open + 1);
    // "Evt(Freeze)" has open 3 and close 10, so 6 characters from index 4 give "Freeze". Without a
    // ")" the parameter runs to the end of the label.
    const std::string param =
        label.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (equalsNoCase(keyword, "Evt")) {
        LOGGER.debug("BALISE_EVT : {}", label);
        return SpindrelEventInfo{"Evt", param, label, {}, -1};
    }
    if (equalsNoCase(keyword, "Sound")) return SpindrelEventInfo{"Sound", param, label, {}, -1};
    return std::nullopt;
}

void SpindrelEventsManager::parseLabels(const std::vector<platform::MovieClip::FrameLabel>& labels,
                                        const std::string& animationName) {
    for (auto& fl : labels) {
        auto& list = _table[fl.frame];
        SpindrelEventInfo probe;
        probe.setAnimationName(animationName);
        // Parsing the same clip again adds nothing, so its events are not raised twice.
        if (std::any_of(list.begin(), list.end(), [&](const SpindrelEventInfo& i) {
                return i.label == fl.name && i.animationType == probe.animationType &&
                       i.direction == probe.direction;
            }))
            continue;
        auto cached = parsedCache().find(fl.name);
        // Failed parses are cached too, as an empty optional.
        if (cached == parsedCache().end()) cached = parsedCache().emplace(fl.name, parseLabel(fl.name)).first;
        if (!cached->second) {
            LOGGER.error("Found label '{}' on sprite {} (anim {})", fl.name,
                         _sprite ? _sprite->look()->getBone() : 0u, _sprite ? _sprite->getAnimation() : "");
            continue;
        }
        // duplicate() carries over only type and params, so the label and animation must be set
        // again for this clip.
        SpindrelEventInfo info = cached->second->duplicate();
        info.label = fl.name;
        info.setAnimationName(animationName);
        list.push_back(std::move(info));
    }
}

void SpindrelEventsManager::dispatchEvents(int frame) {
    // Frames count from 1 in a clip, so 0 is read as the first frame.
    if (frame == 0) frame = 1;
    auto found = _table.find(frame);
    if (found == _table.end() || !_sprite) return;
    const std::string animation = _sprite->getAnimation();
    const int direction = static_cast<int>(_sprite->getAnimDirection());
    const auto infos = found->second; // a listener may change the animation meanwhile
    for (auto& info : infos) {
        if (info.animationType != animation || info.direction != direction) continue;
        for (std::size_t i = 0; i < registry().size(); ++i) {
            // Copied, because a handler that adds or removes listeners can move the registry's
            // storage during the call.
            const EventListener l = registry()[i];
            if (l.typesEvents == info.type)
                l.listener->handleArtworkEvent(info.animationType, info.params, _sprite);
        }
    }
}

bool SpindrelEventsManager::hasUnskippableEvent(int frame) const {
    if (frame == 0) frame = 1;
    auto found = _table.find(frame);
    if (found == _table.end()) return false;
    // Entries of all recorded animations count here, not just the current one. "evt(Freeze)"
    // matches because parseLabel normalises the type, but "Evt(freeze)" does not.
    return std::any_of(found->second.begin(), found->second.end(),
                       [](const SpindrelEventInfo& i) { return i.type == "Evt" && i.params == "Freeze"; });
}

} // namespace brellum::sprites
