#pragma once
// The one character that the character editor edits: its skin (class, gender, unique character),
// name, palette and colours, and the animation it is shown in. After every change the character is
// made anew as a club character, with a copy of its club that holds it, so that the screen and the
// checks before sending always see complete objects. The model also holds what the editor offers:
// the palettes that fit the current skin and one default character for every skin.

#include "client/club/club_model.h"
#include "client/premiumservice/premium_content.h"
#include "platform/context.h"
#include "sprites/character.h"

#include <map>
#include <optional>

namespace brellum::client::premiumservice {

class BrellumerEditionModel;

struct BrellumerEditionEvent : platform::Event {
    /// Also under the names of the events made from it.
    template <class E>
    BrellumerEditionEvent(platform::EventType<E> type, const BrellumerEditionModel& model)
        : Event(type)
        , brellumerEdition(model) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<BrellumerEditionEvent>(*this); }
    const BrellumerEditionModel& brellumerEdition;
};

/// The class whose skins the selector shows; the character itself does not change.
struct BrellumerSelectorClassSelectedEvent : BrellumerEditionEvent {
    BrellumerSelectorClassSelectedEvent(platform::EventType<BrellumerSelectorClassSelectedEvent> type,
                                        const BrellumerEditionModel& model, int brellumerClass)
        : BrellumerEditionEvent(type, model)
        , brellumerClass(brellumerClass) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<BrellumerSelectorClassSelectedEvent>(*this);
    }
    const int brellumerClass;
};

/// Default characters keyed by skin id, in the order they were put.
using BrellumersBySkin = OrderedItems<club::ClubBrellumerPtr>;

/// The eleven animations the editor cycles through, in their order.
const std::vector<sprites::AnimationKey>& editorAnimations();

class BrellumerEditionModel {
public:
#define BRELLUMER_EDITION_EVENT(NAME)                                                                        \
    "com.zizivazadadir.brellum.client.premiumservice.model.BrellumerEditionModel." NAME
    static constexpr platform::EventType<BrellumerEditionEvent> NAME_UPDATED{
        BRELLUMER_EDITION_EVENT("NAME_UPDATED")};
    static constexpr platform::EventType<BrellumerEditionEvent> ATTRIBUTES_UPDATED{
        BRELLUMER_EDITION_EVENT("ATTRIBUTES_UPDATED")};
    static constexpr platform::EventType<BrellumerEditionEvent> COLORS_UPDATED{
        BRELLUMER_EDITION_EVENT("COLORS_UPDATED")};
    static constexpr platform::EventType<BrellumerEditionEvent> ANIMATION_UPDATED{
        BRELLUMER_EDITION_EVENT("ANIMATION_UPDATED")};
    static constexpr platform::EventType<BrellumerEditionEvent> SELECTED_PALETTE_CHANGED{
        BRELLUMER_EDITION_EVENT("PALETTE_CHANGED")};
    static constexpr platform::EventType<BrellumerEditionEvent> BRELLUMERS_LIST_CHANGED{
        BRELLUMER_EDITION_EVENT("BRELLUMERS_AVAILABILITY_CHANGED")};
#undef BRELLUMER_EDITION_EVENT
    static constexpr platform::EventType<BrellumerEditionEvent> APPLICABLE_PALETTES_CHANGED{
        "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.model.BrellumerEditionModel."
        "APPLICABLE_PALETTES_CHANGED"};

    /// The animations the editor offers, mapped by its context under this name.
    using DisplayableAnimations =
        platform::Named<const std::vector<sprites::AnimationKey>, "displayableAnimations">;

    BrellumerEditionModel(DisplayableAnimations animations, const club::RulesConstants& rules,
                          const club::ClubBrellumerFactory& factory, const i18n::ITranslator& translator,
                          platform::ContextDispatcher& context)
        : _animations(*animations)
        , _rules(rules)
        , _factory(factory)
        , _translator(translator)
        , _context(context) {}

    /// Starts editing that character of the club; false (nothing changed) when the club lacks it.
    bool setup(int customisationType, std::shared_ptr<const club::ClubModel> club, club::BrellumerId id);
    void setBrellumerName(std::string name);
    /// Ignored in a look session when it would change the class or the unique character.
    void setBrellumerAttributes(int brellumerClass, int gender, int uniqueCharacter);
    /// Throws IllegalStateError for a palette that does not apply to the current skin.
    void selectPalette(int paletteId, bool useDefaults = false);
    void selectColor(std::uint32_t kind, std::uint32_t colorId);
    void displayPreviousAnimation();
    void displayNextAnimation();
    void availablePalettes(OrderedItems<BrellumerPaletteItem> palettes);
    void setBrellumerBySkinId(BrellumersBySkin brellumers);

    int customisationType() const {
        return _customisationType;
    }
    /// Null until the first setup.
    const club::ClubBrellumerPtr& customizedBrellumer() const {
        return _customized;
    }
    const std::shared_ptr<club::ClubModel>& customizedClub() const {
        return _customizedClub;
    }
    const BrellumerPaletteItem& currentPalette() const {
        return _palette;
    }
    const sprites::AnimationKey& currentAnimation() const {
        return _animations.at(_animationIndex);
    }
    const OrderedItems<BrellumerPaletteItem>& applicablePalettes() const {
        return _applicable;
    }
    const BrellumersBySkin& brellumerBySkinId() const {
        return _bySkin;
    }
    int hairColorId() const {
        return _hairId;
    }
    int skinColorId() const {
        return _skinId;
    }
    int eyeColorId() const {
        return _eyeId;
    }
    bool nameAutoFilled() const {
        return _autoFilled;
    }
    /// The unique characters of the edited club, in club order.
    std::vector<int> uniqueCharactersInClub() const;
    /// The default characters of a class that its portrait row shows, in the defaults' order: its
    /// ordinary skins and at most three unique characters, the edited character's own always among
    /// them. Those left out are logged.
    std::vector<club::ClubBrellumerPtr> portraitsOf(int brellumerClass) const;
    static constexpr std::size_t UNIQUE_PORTRAITS = 3;
    bool classChangeAllowed() const;

private:
    void refresh();
    void updateApplicablePalettes(bool forceDefaults);
    void computeColorIds(bool useDefaults);
    void updateColors();
    void raise(platform::EventType<BrellumerEditionEvent> type);

    std::vector<sprites::AnimationKey> _animations;
    const club::RulesConstants& _rules;
    const club::ClubBrellumerFactory& _factory;
    const i18n::ITranslator& _translator;
    platform::ContextDispatcher& _context;

    int _customisationType = 0;
    std::shared_ptr<const club::ClubModel> _club;
    club::BrellumerId _id = 0;
    club::ClubBrellumerPtr _customized;
    std::shared_ptr<club::ClubModel> _customizedClub;
    std::optional<std::string> _name;
    bool _autoFilled = false;
    int _gender = 1, _class = 6, _unique = 0;
    int _hairId = 0, _skinId = 0, _eyeId = 0;
    toolkit::Color3 _hair, _skin, _eye;
    OrderedItems<BrellumerPaletteItem> _available, _applicable;
    BrellumerPaletteItem _palette = emptyPalette();
    bool _hasPalette = false;
    std::size_t _animationIndex = 0;
    BrellumersBySkin _bySkin;

    static BrellumerPaletteItem emptyPalette();
};

/// The character a new skin starts as: its class's attributes and role, the skin's default
/// palette colours (black where the catalogue lacks them) and, for a unique character, its name.
class DefaultBrellumerFactory {
public:
    DefaultBrellumerFactory(const PremiumContentModel& catalogue, const i18n::ITranslator& translator,
                            const club::RulesConstants& rules)
        : _catalogue(catalogue)
        , _translator(translator)
        , _rules(rules) {}
    club::ClubBrellumerPtr createDefaultBrellumer(int brellumerClass, int gender, int uniqueCharacter,
                                                  int availability, toolkit::Color3 teamColor) const;

private:
    const PremiumContentModel& _catalogue;
    const i18n::ITranslator& _translator;
    const club::RulesConstants& _rules;
};

/// The class's attributes as the rules give them, or all zero.
std::shared_ptr<club::BrellumerAttributesModel> classAttributes(const club::RulesConstants& rules,
                                                                int brellumerClass);
/// The palette's colour at that place in the row, black past its end.
toolkit::Color3 paletteColor(const BrellumerPaletteItem& palette, std::uint32_t row, int index);

} // namespace brellum::client::premiumservice
