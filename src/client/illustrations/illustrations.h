#pragma once
// Still, coloured pictures of club characters: the whole team, or one character in a pose, made
// from the character illustration library that the showing screen loaded into its registry. Each
// figure can carry a tooltip (name, class, role, elements, health) and a click.

#include "client/assets/art_libs.h"
#include "client/club/club_model.h"
#include "client/config/brellum_config.h"
#include "client/i18n/translator.h"
#include "platform/text_markup.h"
#include "sprites/character.h"
#include "sprites/illustration.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brellum::client::illustrations {

struct BrellumerPosingType {
    static constexpr const char* DEFAULT = "BrellumerIllustrationDefaultPosing";
    static constexpr const char* VERSUS = "BrellumerIllustrationVersusPosing";
    static constexpr const char* WINNER = "BrellumerIllustrationWinnerPosing";
    static constexpr const char* LOOSER = "BrellumerIllustrationLooserPosing";
    static constexpr const char* WINNER_BY_DEFAULT = "BrellumerIllustrationWinnerByDefaultPosing";
    static constexpr const char* LOOSER_BY_DEFAULT = "BrellumerIllustrationLooserByDefaultPosing";
    static constexpr const char* DRAW = "BrellumerIllustrationDrawPosing";
};

/// The still description of one character that an illustration is coloured from.
class ClubIllustrationBrellumerSprite : public sprites::IBrellumerSprite {
public:
    ClubIllustrationBrellumerSprite(int brellumerClass, int gender, int uniqueCharacter,
                                    std::map<std::uint32_t, toolkit::Color3> colors);
    int brellumerClass() const override { return _class; }
    void setBrellumerClass(int) override {}
    int gender() const override { return _gender; }
    bool isUniqueCharacter() const override { return _unique != 0; }
    /// Throws std::logic_error "uniqueCharacter is not set" for an ordinary character.
    std::uint32_t uniqueCharacter() const override;
    const std::map<std::uint32_t, toolkit::Color3>& colors() const override { return _colors; }
    bool hasBall() const override { return false; }
    void release() override {}
    sprites::SpindrelAnimationProvider* getAnimationProvider() override { return nullptr; }

    /// Hair, eyes, skin, and the team colour on shirt and trousers.
    static std::unique_ptr<ClubIllustrationBrellumerSprite> of(const club::IBrellumerModel& brellumer);

private:
    int _class, _gender, _unique;
    std::map<std::uint32_t, toolkit::Color3> _colors;
};

/// The tooltip of a character, as markup: the name, escaped, in bold; every other value is a number
/// or a translated text.
class BrellumerTooltipBuilder {
public:
    static constexpr const char* NEW_LINE = "<br />";
    explicit BrellumerTooltipBuilder(const i18n::ITranslator& translator)
        : _translator(translator) {}
    /// Name, class and (for a club character) role lines; empty for a blank character.
    platform::Markup buildBrellumerTooltip(const club::IBrellumerModel& brellumer) const;
    /// The four element lines (air, earth, water, fire), an empty line, health and regeneration.
    platform::Markup buildBrellumerClassTooltip(const club::IBrellumerModel& brellumer) const;
    platform::Markup buildCompleteBrellumerTooltip(const club::IBrellumerModel& brellumer) const;

private:
    const i18n::ITranslator& _translator;
};

struct BrellumerClickedEvent;

/// One illustration symbol coloured from a list of characters; slot n is "cig_<n>".
class BaseIllustrationView : public platform::Sprite {
public:
    static constexpr platform::EventType<BrellumerClickedEvent> BRELLUMER_CLICKED{
        "com.zizivazadadir.brellum.client.club.view.BaseIllustrationView.BRELLUMER_CLICKED"};

    /// Glows the slot of that character red until the next update.
    void highlightBrellumer(club::BrellumerId id);
    /// The slot of a character after the last update, or null.
    std::shared_ptr<platform::DisplayObjectContainer> slotOf(club::BrellumerId id) const;

protected:
    BaseIllustrationView(const assets::ArtLibRegistry& registry, const config::IBrellumConfig& config,
                         const BrellumerTooltipBuilder& tooltips, std::string symbol, bool tooltipsEnabled,
                         bool clicksEnabled);
    void redraw(const std::vector<const club::IBrellumerModel*>& brellumers);

private:
    /// What a figure needs, read from its character when asked, drawn once the library is there.
    struct Figure {
        std::unique_ptr<ClubIllustrationBrellumerSprite> sprite;
        club::BrellumerId id;
        platform::Markup tooltip;
    };
    void draw();
    /// The slots of the drawn picture for the figures, with their tooltips and clicks.
    void bindSlots();

    const assets::ArtLibRegistry& _registry;
    const config::IBrellumConfig& _config;
    const BrellumerTooltipBuilder& _tooltips;
    std::string _symbol;
    bool _tooltipsEnabled, _clicksEnabled;
    std::vector<Figure> _figures;
    std::shared_ptr<sprites::BrellumerIllustration> _drawn;
    /// Glowing slots with the filters they had before, so that an update gives those back.
    std::vector<std::pair<std::shared_ptr<platform::DisplayObjectContainer>, std::vector<platform::Filter>>>
        _highlights;
    void clearHighlights();
    platform::Listener _waitLibrary;
    std::vector<std::pair<club::BrellumerId, std::shared_ptr<platform::DisplayObjectContainer>>> _slots;
    platform::Listeners _slotListeners;
};

struct BrellumerClickedEvent : platform::Event {
    BrellumerClickedEvent(platform::EventType<BrellumerClickedEvent> type, club::BrellumerId id)
        : Event(type)
        , brellumerId(id) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<BrellumerClickedEvent>(*this); }
    const club::BrellumerId brellumerId;
};

class ClubIllustrationView : public BaseIllustrationView {
public:
    ClubIllustrationView(const assets::ArtLibRegistry& registry, const config::IBrellumConfig& config,
                         const BrellumerTooltipBuilder& tooltips, bool clicksEnabled);
    /// The characters in slot order.
    void update(const std::vector<const club::IBrellumerModel*>& brellumers) { redraw(brellumers); }
};

class BrellumerIllustrationView : public BaseIllustrationView {
public:
    BrellumerIllustrationView(const assets::ArtLibRegistry& registry, const config::IBrellumConfig& config,
                              const BrellumerTooltipBuilder& tooltips, std::string symbol,
                              bool tooltipsEnabled);
    void update(const club::IBrellumerModel& brellumer) { redraw({&brellumer}); }
};

/// Makes the views over the registry of the screen that shows them.
class IllustrationViewFactory {
public:
    IllustrationViewFactory(assets::ArtLibRegistry& registry, const config::IBrellumConfig& config,
                            const BrellumerTooltipBuilder& tooltips)
        : _registry(registry)
        , _config(config)
        , _tooltips(tooltips) {}
    std::shared_ptr<BrellumerIllustrationView> getBrellumerIllustration(const std::string& symbol,
                                                                        bool tooltipsEnabled = true) const;
    std::shared_ptr<ClubIllustrationView> getClubIllustration(bool clicksEnabled = false) const;

private:
    assets::ArtLibRegistry& _registry;
    const config::IBrellumConfig& _config;
    const BrellumerTooltipBuilder& _tooltips;
};

} // namespace brellum::client::illustrations
