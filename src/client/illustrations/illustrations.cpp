/*
 * Draws characters from a loaded art library and builds the tooltips shown over them. redraw()
 * turns each model into a Figure, a snapshot of sprite, id and tooltip, and compares the new list
 * with the previous one to do the least work: nothing, new tints, new frames for the changed
 * figures, or a full draw(). draw() waits for the library if it has not arrived, and bindSlots()
 * ties each figure to its numbered slot, which the mouse listeners and highlightBrellumer() rely
 * on. A glow lasts until the next redraw() or clearHighlights().
 */
#include "client/illustrations/illustrations.h"

#include "client/i18n/lang_constants.h"
#include "sprites/illustration.h"
#include "toolkit/ui/artwork.h"

#include <algorithm>
#include <stdexcept>

namespace brellum::client::illustrations {

namespace L = i18n::LangConstants;

// A uniqueCharacter of 0 stands for an ordinary character, which has none.
ClubIllustrationBrellumerSprite::ClubIllustrationBrellumerSprite(
    int brellumerClass, int gender, int uniqueCharacter, std::map<std::uint32_t, toolkit::Color3> colors)
    : _class(brellumerClass)
    , _gender(gender)
    , _unique(uniqueCharacter)
    , _colors(std::move(colors)) {}

// Throws for an ordinary character, so check isUniqueCharacter() first, as redraw() does when it
// compares figures.
std::uint32_t ClubIllustrationBrellumerSprite::uniqueCharacter() const {
    if (_unique == 0) throw std::logic_error("uniqueCharacter is not set");
    return static_cast<std::uint32_t>(_unique);
}

// Copies what the picture needs out of the model, so redraw() can later compare the drawn state
// with a model that has changed since.
std::unique_ptr<ClubIllustrationBrellumerSprite>
ClubIllustrationBrellumerSprite::of(const club::IBrellumerModel& b) {
    using I = sprites::BrellumerColorIndex;
    // Shirt and trousers both take the team colour, so a change of that colour alters two entries.
    std::map<std::uint32_t, toolkit::Color3> colors{{I::HAIR, b.hairColor()},
                                                    {I::EYES, b.eyeColor()},
                                                    {I::SKIN, b.skinColor()},
                                                    {I::SHIRT, b.teamColor()},
                                                    {I::TROUSER, b.teamColor()}};
    // The model's unique id is read only when it says it has one; otherwise 0 is stored.
    return std::make_unique<ClubIllustrationBrellumerSprite>(
        b.brellumerClass(), b.gender(), b.isUniqueCharacter() ? b.uniqueCharacter() : 0, std::move(colors));
}

// The lines are translated texts, which may hold markup; only the name comes from outside.
platform::Markup BrellumerTooltipBuilder::buildBrellumerTooltip(const club::IBrellumerModel& b) const {
    const auto newLine = platform::Markup::trusted(NEW_LINE);
    const auto line = [&](const std::string& text) { return platform::Markup::trusted(text) + newLine; };
    platform::Markup text;
    // The name text is fetched without arguments, which leaves its placeholder in place.
    // fillMarkup() then puts the name in as a value, apart from the markup of the text itself.
    if (!b.name().empty())
        text += platform::fillMarkup(platform::Markup::trusted(_translator.getText(L::CLUB_BRELLUMER_NAME)),
                                     {b.name()}) +
                newLine;
    // Class 0 drops the role line as well as the class line. For other classes the enum text is
    // looked up first and then becomes the argument of the surrounding sentence.
    if (b.brellumerClass() != 0) {
        text += line(_translator.getText(
            L::CLUB_BRELLUMER_CLASS, _translator.getEnumTranslation(L::CLASSES_ENUM, b.brellumerClass())));
        // Role 0 is a character whose role the rules have not given yet: no line for it.
        if (const auto* member = dynamic_cast<const club::ClubBrellumerModel*>(&b);
            member && member->role() != 0)
            text += line(_translator.getText(L::CLUB_BRELLUMER_ROLE,
                                             _translator.getEnumTranslation(L::ROLE_ENUM, member->role())));
    }
    return text;
}

platform::Markup BrellumerTooltipBuilder::buildBrellumerClassTooltip(const club::IBrellumerModel& b) const {
    // Stands in when the model has no attributes, so the gauges show the default values of
    // BrellumerAttributesModel and the tooltip keeps its layout.
    const club::BrellumerAttributesModel none;
    const auto& a = b.attributes() ? *b.attributes() : none;
    const auto newLine = platform::Markup::trusted(NEW_LINE);
    const auto line = [&](const std::string& text) { return platform::Markup::trusted(text) + newLine; };
    platform::Markup text;
    text += line(_translator.getText("teampanel_gauge_air_tooltip", a.air));
    text += line(_translator.getText("teampanel_gauge_earth_tooltip", a.earth));
    text += line(_translator.getText("teampanel_gauge_water_tooltip", a.water));
    text += line(_translator.getText("teampanel_gauge_fire_tooltip", a.fire));
    text += newLine;
    // The maximum is passed for both "$1" and "$2": a maxHealth of 50 gives 50 in each place.
    text += line(_translator.getText(L::CLUB_BRELLUMER_CARAC_HEALTH, a.maxHealth, a.maxHealth));
    // The last line gets no line break, so the tooltip does not end in an empty row.
    text += platform::Markup::trusted(_translator.getText(L::CLUB_BRELLUMER_CARAC_REGEN, a.regeneration));
    return text;
}

platform::Markup
BrellumerTooltipBuilder::buildCompleteBrellumerTooltip(const club::IBrellumerModel& b) const {
    // The lines of the first part already end in a line break, so this extra one leaves an empty
    // row between the two parts.
    return buildBrellumerTooltip(b) + platform::Markup::trusted(NEW_LINE) + buildBrellumerClassTooltip(b);
}

// Nothing is drawn here; the view stays empty until redraw() hands it characters.
BaseIllustrationView::BaseIllustrationView(const assets::ArtLibRegistry& registry,
                                           const config::IBrellumConfig& config,
                                           const BrellumerTooltipBuilder& tooltips, std::string symbol,
                                           bool tooltipsEnabled, bool clicksEnabled)
    : _registry(registry)
    , _config(config)
    , _tooltips(tooltips)
    , _symbol(std::move(symbol))
    , _tooltipsEnabled(tooltipsEnabled)
    , _clicksEnabled(clicksEnabled) {}

// The order of the list matters: the first character goes to slot 1, the second to slot 2, and so
// on. A change in the ids, their order or their number leads to a full draw().
void BaseIllustrationView::redraw(const std::vector<const club::IBrellumerModel*>& brellumers) {
    // Every update ends the glows, also one that leaves the picture as it was drawn.
    clearHighlights();
    std::vector<Figure> figures;
    for (const auto* b : brellumers)
        figures.push_back(
            {ClubIllustrationBrellumerSprite::of(*b), b->id(),
             _tooltipsEnabled ? _tooltips.buildCompleteBrellumerTooltip(*b) : platform::Markup()});
    // The same characters in other colours (a colour pick): the drawn figures take the new tints.
    const auto same = [](const Figure& a, const Figure& b) {
        const auto& x = *a.sprite;
        const auto& y = *b.sprite;
        // The tooltip is compared too because the slot listeners hold their own copy of it; a
        // figure with new text must go through bindSlots(). The unique ids are compared only when
        // both sprites have one, as uniqueCharacter() throws otherwise.
        return a.id == b.id && a.tooltip.str() == b.tooltip.str() &&
               x.brellumerClass() == y.brellumerClass() && x.gender() == y.gender() &&
               x.isUniqueCharacter() == y.isUniqueCharacter() &&
               (!x.isUniqueCharacter() || x.uniqueCharacter() == y.uniqueCharacter());
    };
    // The drawn picture can be reused only while it is still a child of this view. The size check
    // must come before std::equal, which reads as many elements from _figures as the new list
    // holds.
    const bool recolor = _drawn && _drawn->parent() == this && figures.size() == _figures.size() &&
                         std::equal(figures.begin(), figures.end(), _figures.begin(), same);
    // The same characters in the same colours (a screen told of a change that left them as they
    // were): the picture stays as it is drawn, and nothing is painted again.
    const auto sameColors = [](const Figure& a, const Figure& b) {
        const auto& x = a.sprite->colors();
        const auto& y = b.sprite->colors();
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& c, const auto& d) {
            return c.first == d.first && c.second.toRgbInt() == d.second.toRgbInt();
        });
    };
    // Leaves before _figures is replaced, so the sprites and listeners of the earlier call stay in
    // use.
    if (recolor && std::equal(figures.begin(), figures.end(), _figures.begin(), sameColors)) return;
    // The same places with another look for some (one character's skin picked): only those
    // figures jump to their new frames, and the others keep what was drawn of them.
    const bool reskin = !recolor && _drawn && _drawn->parent() == this && figures.size() == _figures.size() &&
                        std::equal(figures.begin(), figures.end(), _figures.begin(),
                                   [](const Figure& a, const Figure& b) { return a.id == b.id; });
    std::vector<std::uint32_t> changed;
    // Slot numbers start at 1: if only the second of three characters changed, the list holds 2,
    // which becomes "cig_2" below.
    for (std::size_t i = 0; reskin && i < figures.size(); ++i)
        if (!same(figures[i], _figures[i])) changed.push_back(static_cast<std::uint32_t>(i + 1));
    // Replaced only after the comparisons above, which need the old figures. draw() and
    // bindSlots() read the new ones from here.
    _figures = std::move(figures);
    // Also taken while the library is still awaited, as _drawn is then null; draw() registers its
    // wait again.
    if (!recolor && !reskin) return draw();
    std::vector<const sprites::IBrellumerSprite*> sprites;
    for (const auto& figure : _figures)
        sprites.push_back(figure.sprite.get());
    if (reskin) {
        // The illustration gets the new sprites before the changed groups are told to show their
        // character.
        _drawn->initFrom(sprites, nullptr);
        for (const auto number : changed)
            if (auto* group = dynamic_cast<sprites::BrellumerIllustrationGroup*>(
                    toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
                        *_drawn, "cig_" + std::to_string(number), false)
                        .get()))
                group->showCharacter();
        // The old listeners captured the old tooltip texts, so they are replaced.
        bindSlots();
    }
    // Reached by both short paths: a reskin may bring new colours along with the new frames.
    _drawn->recolor(sprites);
}

// Builds the picture from scratch out of _figures, for redraw() or when the awaited library
// registers. Everything tied to the previous picture is dropped first, so an early return leaves
// no slot pointing at removed art.
void BaseIllustrationView::draw() {
    removeChildren();
    _drawn.reset();
    _slots.clear();
    _slotListeners.clear();
    _waitLibrary.reset();
    const std::string library = _config.cutscenesBrellumerRepositoryFile();
    if (!_registry.isLoaded(library)) {
        // The screen may ask before its art has arrived: the picture is drawn when it does.
        _waitLibrary = _registry.onRegistered([this, library] {
            // The library is checked again because the registration announced may be that of
            // another one.
            if (_registry.isLoaded(library)) draw();
        });
        return;
    }
    auto made = _registry.instanciate(library, _symbol);
    if (!made) return; // reported missing by the registry
    // A symbol that exists but has another type is a programming error and throws, unlike a symbol
    // the registry could not make, which leaves the view empty.
    auto illustration = std::dynamic_pointer_cast<sprites::BrellumerIllustration>(made);
    if (!illustration)
        throw std::logic_error(_symbol + " is not an illustration of the loaded character library");

    std::vector<const sprites::IBrellumerSprite*> sprites;
    for (const auto& figure : _figures)
        sprites.push_back(figure.sprite.get());
    illustration->initFrom(sprites, nullptr);
    // Must be set before bindSlots(), which searches for the slots inside _drawn.
    _drawn = illustration;
    bindSlots();
    addChild(illustration);
}

// Needs _drawn and _figures to match. The old listeners go first; otherwise a second call on the
// same picture would show each tooltip and send each click twice.
void BaseIllustrationView::bindSlots() {
    _slots.clear();
    _slotListeners.clear();
    std::uint32_t n = 0;
    for (const auto& figure : _figures) {
        ++n;
        auto slot = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
            *_drawn, "cig_" + std::to_string(n), false);
        // With four characters and a symbol that has three slots, "cig_4" is not found: the fourth
        // gets no tooltip or click, and highlightBrellumer() ignores it.
        if (!slot) break; // more characters than the symbol has figures
        _slots.emplace_back(figure.id, slot);
        // The slot's listener holds the slot weakly, since a shared pointer in it would make the
        // slot keep itself alive.
        std::weak_ptr<platform::DisplayObject> weakSlot = slot;
        if (!figure.tooltip.empty())
            _slotListeners += slot->on(platform::MouseEvent::ROLL_OVER,
                                       [weakSlot, text = figure.tooltip](platform::Event&) {
                                           auto s = weakSlot.lock();
                                           if (!s) return;
                                           toolkit::ui::ShowTooltipEvent show(s, text);
                                           s->dispatchEvent(show);
                                       });
        if (_clicksEnabled) {
            // Only a Sprite has buttonMode; a slot of another type still reports its clicks.
            if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(slot)) sprite->buttonMode = true;
            // The id is copied into the listener because _figures may be replaced before the click
            // comes.
            const auto id = figure.id;
            _slotListeners += slot->on(platform::MouseEvent::CLICK, [this, id](platform::Event&) {
                BrellumerClickedEvent clicked(BRELLUMER_CLICKED, id);
                dispatchEvent(clicked);
            });
        }
    }
}

void BaseIllustrationView::clearHighlights() {
    // The list is emptied as it is taken, so a second call finds nothing to restore.
    for (auto& [slot, filters] : std::exchange(_highlights, {}))
        slot->filters = std::move(filters);
}

// Returns null for an id that is not in the picture, or while nothing is drawn. Should an id occur
// twice, the first slot wins.
std::shared_ptr<platform::DisplayObjectContainer> BaseIllustrationView::slotOf(club::BrellumerId id) const {
    for (const auto& [slotId, slot] : _slots)
        if (slotId == id) return slot;
    return nullptr;
}

// Glows add up: highlighting a second character leaves the first one glowing.
void BaseIllustrationView::highlightBrellumer(club::BrellumerId id) {
    auto slot = slotOf(id);
    if (!slot) return;
    // A slot already glowing keeps the filters it had before its first glow.
    const bool glowing =
        std::any_of(_highlights.begin(), _highlights.end(), [&](const auto& h) { return h.first == slot; });
    if (!glowing) _highlights.emplace_back(slot, slot->filters);
    // The glow replaces the slot's own filters instead of joining them; clearHighlights() puts
    // them back from the saved copy.
    slot->filters = {platform::GlowFilter{}};
}

// The club picture has a fixed symbol and shows tooltips in every case; only the clicks are left
// to the caller.
ClubIllustrationView::ClubIllustrationView(const assets::ArtLibRegistry& registry,
                                           const config::IBrellumConfig& config,
                                           const BrellumerTooltipBuilder& tooltips, bool clicksEnabled)
    : BaseIllustrationView(registry, config, tooltips, "BrellumerTeamIllustration", true, clicksEnabled) {}

// Never sends BRELLUMER_CLICKED, as clicks are switched off for this view.
BrellumerIllustrationView::BrellumerIllustrationView(const assets::ArtLibRegistry& registry,
                                                     const config::IBrellumConfig& config,
                                                     const BrellumerTooltipBuilder& tooltips,
                                                     std::string symbol, bool tooltipsEnabled)
    : BaseIllustrationView(registry, config, tooltips, std::move(symbol), tooltipsEnabled, false) {}

// The view comes back empty: the caller adds it to the screen and calls redraw() with the
// characters.
std::shared_ptr<BrellumerIllustrationView>
IllustrationViewFactory::getBrellumerIllustration(const std::string& symbol, bool tooltipsEnabled) const {
    return std::make_shared<BrellumerIllustrationView>(_registry, _config, _tooltips, symbol,
                                                       tooltipsEnabled);
}

std::shared_ptr<ClubIllustrationView> IllustrationViewFactory::getClubIllustration(bool clicksEnabled) const {
    return std::make_shared<ClubIllustrationView>(_registry, _config, _tooltips, clicksEnabled);
}

} // namespace brellum::client::illustrations
