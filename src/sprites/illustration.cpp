/*
 * Gives character pictures their skins, colours and ball. The illustration numbers its sprites
 * from 1 and stores skins and colour maps under those numbers; figures and zones look them up when
 * they reach the stage, climbing through their parents. A figure caches a pointer into the
 * illustration's colour maps, so new maps have to be followed by forgetColors before a colour is
 * asked for again.
 */
#include "sprites/illustration.h"

#include "platform/art.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace brellum::sprites {

namespace {
const toolkit::logging::Logger ILLUSTRATION_LOGGER("brellum.sprites.Illustration");
} // namespace

// Only digits directly after the first underscore count: "cig_12" builds 1, then 12, while "a_b_3"
// gives 0 because a letter follows that underscore.
std::uint32_t numberAfterUnderscore(std::string_view name) {
    const auto at = name.find('_');
    if (at == std::string_view::npos) return 0;
    std::uint32_t n = 0;
    bool any = false;
    for (auto i = at + 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        n = n * 10 + static_cast<std::uint32_t>(name[i] - '0');
        any = true;
    }
    return any ? n : 0;
}

// Replaces the whole map, so pointers handed out earlier by getColorsMap end here.
void ColorizableIllustration::applyColorGroups(std::map<std::uint32_t, ColorMap> groups) {
    _groups = std::move(groups);
}

const ColorMap* ColorizableIllustration::getColorsMap(std::uint32_t number) const {
    if (!_groups)
        throw std::logic_error(
            "ColorizableIllustration::applyColorGroups() must be called prior to stage addition");
    auto found = _groups->find(number);
    return found == _groups->end() ? nullptr : &found->second;
}

// The counter also advances for null sprites, so later characters keep their numbers. Numbers
// start at 1, which leaves 0 in _ballHolder to mean that no listed sprite holds the ball.
void BrellumerIllustration::initFrom(const std::vector<const IBrellumerSprite*>& sprites,
                                     const IBrellumerSprite* ballHolder) {
    std::map<std::uint32_t, ColorMap> groups;
    _skins.clear();
    _classSkins.clear();
    _ballHolder = 0;
    std::uint32_t n = 0;
    for (const auto* sprite : sprites) {
        ++n;
        // A character without its sprite keeps its place: its figure shows no one.
        if (!sprite) continue;
        groups[n] = sprite->colors();
        const int unique = sprite->isUniqueCharacter() ? static_cast<int>(sprite->uniqueCharacter()) : 0;
        // Class 4 with gender 1 gives skin 41. It is kept beside the unique skin so that
        // showCharacter has something to fall back on.
        _classSkins[n] = sprite->brellumerClass() * 10 + sprite->gender();
        _skins[n] = unique != 0 ? unique : _classSkins[n];
        if (ballHolder && sprite == ballHolder) _ballHolder = n;
    }
    applyColorGroups(std::move(groups));
}

// Skins and ball holder stay as initFrom left them; only the colour maps are exchanged.
void BrellumerIllustration::recolor(const std::vector<const IBrellumerSprite*>& sprites) {
    std::map<std::uint32_t, ColorMap> groups;
    std::uint32_t n = 0;
    for (const auto* sprite : sprites) {
        ++n;
        if (sprite) groups[n] = sprite->colors();
    }
    applyColorGroups(std::move(groups));
    // Groups before their elements: a walk in tree order reaches a group first.
    std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
        if (auto* group = dynamic_cast<ColorizableIllustrationGroup*>(&o)) group->forgetColors();
        // A zone not yet on the stage is passed over, since it tints itself on its first arrival.
        if (auto* element = dynamic_cast<ColorizableIllustrationElement*>(&o); element && element->stage())
            element->applyColor();
        if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&o))
            for (int i = 0; i < container->numChildren(); ++i)
                walk(*container->getChildAt(i));
    };
    walk(*this);
}

int BrellumerIllustration::getClassGenderIndex(std::uint32_t number) const {
    auto found = _skins.find(number);
    return found == _skins.end() ? 0 : found->second;
}

int BrellumerIllustration::classSkinIndex(std::uint32_t number) const {
    auto found = _classSkins.find(number);
    return found == _classSkins.end() ? 0 : found->second;
}

// The work waits for the event because addedToStage is pure virtual here and cannot be dispatched
// to a subclass during construction. Dropping the listener first keeps it to a single run.
IllustrationElement::IllustrationElement() {
    _firstArrival = on(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) {
        _firstArrival.reset();
        addedToStage();
    });
}

// Without an illustration as direct parent, or without this index in the map, the result is empty
// and the zone keeps its present tint.
std::optional<toolkit::Color3> ColorizableIllustrationGroup::getColor(std::uint32_t index) {
    if (!_colors) {
        auto* illustration = dynamic_cast<ColorizableIllustration*>(parent());
        if (!illustration) return std::nullopt;
        _colors = illustration->getColorsMap(number());
        if (!_colors) return toolkit::Color3::BLACK; // asked again next time
    }
    auto found = _colors->find(index);
    if (found == _colors->end()) return std::nullopt;
    return found->second;
}

BrellumerIllustrationGroup::BrellumerIllustrationGroup() {
    visible = false;
    _firstArrival = on(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) {
        _firstArrival.reset();
        showCharacter();
    });
}

// Needs the illustration as direct parent; without one the figure stays as it is, hidden if it was
// never shown.
void BrellumerIllustrationGroup::showCharacter() {
    auto* illustration = dynamic_cast<BrellumerIllustration*>(parent());
    if (!illustration) return;
    auto known = [this](int skin) {
        const std::string label = "cg_" + std::to_string(skin);
        const auto labels = currentLabels();
        return std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.name == label; });
    };
    // A skin the server knows and this art does not (a new unique character) shows its class.
    int skin = illustration->getClassGenderIndex(number());
    // Skin 0, a number without a character, skips the check and goes to "cg_0". A unique skin 205
    // of class skin 41 tries "cg_205", then "cg_41", and ends at "cg_0" if neither label exists.
    if (skin != 0 && !known(skin)) {
        const int fallback = illustration->classSkinIndex(number());
        ILLUSTRATION_LOGGER.warn("Skin {} has no illustration; figure {} shows skin {}", skin, number(),
                                 known(fallback) ? fallback : 0);
        skin = known(fallback) ? fallback : 0;
    }
    // The cached map goes before the jump, because zones arriving with the new frame ask for their
    // colours at once.
    forgetColors();
    gotoAndStop("cg_" + std::to_string(skin));
    visible = true;
}

bool BrellumerIllustrationGroup::hasBall() const {
    auto* illustration = dynamic_cast<BrellumerIllustration*>(parent());
    return illustration && illustration->hasBall(number());
}

// The index comes from the zone's symbol name, while the group's number comes from its instance
// name.
void ColorizableIllustrationElement::applyColor() {
    auto* group = getAncestor<ColorizableIllustrationGroup>();
    if (!group) return;
    const auto color = group->getColor(numberAfterUnderscore(symbolName()));
    if (!color) return;
    platform::ColorTransform t;
    // A channel of 128 leaves the art unchanged, 64 halves it and 255 nearly doubles it, so a zone
    // drawn in mid grey 128 takes on the colour itself.
    t.redMultiplier = color->r / 128.0;
    t.greenMultiplier = color->g / 128.0;
    t.blueMultiplier = color->b / 128.0;
    colorTransform = t;
}

// A ball outside any character figure stays visible.
void BrellballIllustration::addedToStage() {
    auto* figure = getAncestor<BrellumerIllustrationGroup>();
    if (figure && !figure->hasBall()) visible = false;
}

// Two mirrorings cancel out, so the sign is toggled for each negative scale on the way up, the
// word's own included.
void IllustrationLettering::addedToStage() {
    bool mirrored = scaleX < 0;
    for (auto* p = parent(); p; p = p->parent())
        if (p->scaleX < 0) mirrored = !mirrored;
    if (!mirrored) return;
    // The children are flipped instead of the word itself, each around its own origin, with
    // positions untouched.
    for (const auto& child : children())
        child->scaleX = -child->scaleX;
}

// IllustrationElement has no entry, being abstract; the other classes get a factory that makes a
// new object per call.
void registerIllustrationClasses() {
    using platform::registerArtClass;
    registerArtClass("ColorizableIllustration", [] { return std::make_shared<ColorizableIllustration>(); });
    registerArtClass("BrellumerIllustration", [] { return std::make_shared<BrellumerIllustration>(); });
    registerArtClass("ColorizableIllustrationGroup",
                     [] { return std::make_shared<ColorizableIllustrationGroup>(); });
    registerArtClass("BrellumerIllustrationGroup",
                     [] { return std::make_shared<BrellumerIllustrationGroup>(); });
    registerArtClass("ColorizableIllustrationElement",
                     [] { return std::make_shared<ColorizableIllustrationElement>(); });
    registerArtClass("BrellballIllustration", [] { return std::make_shared<BrellballIllustration>(); });
    registerArtClass("IllustrationLettering", [] { return std::make_shared<IllustrationLettering>(); });
}

} // namespace brellum::sprites
