#pragma once
// Widgets of the premium catalogue that many screens show: the club sigil, the class cube, the
// availability badge, and the refresh button with the mediator that ties every refresh button to
// the catalogue's one refresh request.

#include "client/i18n/translator.h"
#include "client/shell/brellum_mediator.h"
#include "toolkit/ui/widgets.h"
#include "toolkit/utils/geometry.h"

namespace brellum::client::premiumservice {

class PremiumContentModel;

/// The 32 shield divisions, one frame each labelled with its SigilBackground name, with the two
/// tinted fields "patternSprite.primaryZone" and "patternSprite.secondaryZone". The stored colours,
/// grey until set, are carried over to every new pattern.
class BlasonBackground : public platform::MovieClip {
public:
    static constexpr std::uint32_t PRIMARY_COLOR = 0x999999, SECONDARY_COLOR = 0xCCCCCC;
    /// A value without a frame (newer than the art) shows the first one.
    void setBackgroundType(int background);
    void setColors(std::uint32_t primary, std::uint32_t secondary);
    std::uint32_t primaryColor() const { return _primary; }
    std::uint32_t secondaryColor() const { return _secondary; }
    void initialise() override { applyColors(); }

private:
    void applyColors();
    std::uint32_t _primary = PRIMARY_COLOR, _secondary = SECONDARY_COLOR;
};

/// The 27 charges, one frame each labelled with its SigilCharge name, tinted through
/// "iconSprite.colorZone" in the stored colour, white until set.
class BlasonIcon : public platform::MovieClip {
public:
    static constexpr std::uint32_t ICON_COLOR = 0xFFFFFF;
    /// A value without a frame (newer than the art) shows the first one.
    void setIconType(int charge);
    void setColor(std::uint32_t color);
    std::uint32_t color() const { return _color; }
    void initialise() override { applyColor(); }

private:
    void applyColor();
    std::uint32_t _color = ICON_COLOR;
};

/// A club's sigil: "backgroundSprite" (BlasonBackground) under "iconSprite" (BlasonIcon).
class Blason : public toolkit::ui::ArtworkInstanceContainer {
public:
    /// Charge and background are SigilCharge and SigilBackground values; an unknown one shows the
    /// first frame.
    void update(int charge, int background);
    /// The background's two fields take main and alternate, the charge takes sigil; a colour left
    /// out keeps the one the layer holds.
    void updateColors(std::optional<toolkit::Color3> main, std::optional<toolkit::Color3> alternate,
                      std::optional<toolkit::Color3> sigil);
    const std::shared_ptr<BlasonBackground>& background() const { return _background; }
    const std::shared_ptr<BlasonIcon>& icon() const { return _icon; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<BlasonBackground> _background;
    std::shared_ptr<BlasonIcon> _icon;
};

/// A class cube: one frame labelled "id_<skin id>" per character picture.
class ClassCube : public platform::MovieClip {
public:
    /// A skin the cube does not draw (a unique character newer than this art) shows the class's
    /// skin instead, or else the first frame, and is logged.
    void updateSkin(int skinId, int classSkinId = 0);
    /// The skin whose frame shows; 0 for the first frame of a skin without art.
    int shownSkin() const { return _shown; }

private:
    int _shown = 0;
};

/// The availability badge: the frame whose number is the ItemAvailability value.
class ItemAvailabilityIndicator : public platform::MovieClip {
public:
    int availability() const { return _availability; }
    void setAvailability(int availability);

private:
    int _availability = 0;
};

/// A button whose arrows ("animatedArrowsClip", labels "animated" and "fixed") turn while selected.
class RefreshButton : public toolkit::ui::Button {
public:
    static constexpr const char* ANIMATED = "animated";
    static constexpr const char* FIXED = "fixed";
    void setSelected(bool value);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::MovieClip> _arrows;
};

/// Every refresh button shown: disabled and turning while a catalogue refresh runs; a click asks
/// for one.
class RefreshButtonMediator : public shell::BrellumMediator {
public:
    RefreshButtonMediator(RefreshButton& view, PremiumContentModel& catalogue,
                          const i18n::ITranslator& translator, platform::ModuleDispatcher& modules);
    void onRegister() override;

private:
    void update();
    RefreshButton& _button;
    PremiumContentModel& _catalogue;
};

/// Escape on the stage of `view` clicks `cancel` while it shows: an editor's Escape is its Cancel.
/// A box over the editor keeps the key for itself.
[[nodiscard]] platform::Listener escapeClicks(platform::DisplayObject& view,
                                              std::shared_ptr<toolkit::ui::Button> cancel);

/// Registers Blason, BlasonBackground, BlasonIcon, ClassCube, ItemAvailabilityIndicator and
/// RefreshButton for the art libraries.
void registerPremiumWidgetClasses();

} // namespace brellum::client::premiumservice
