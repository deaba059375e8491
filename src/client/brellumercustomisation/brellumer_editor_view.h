#pragma once
// The character editor screen: one club character with its name, skin (class, gender or unique
// character), palette, colours and eleven animations. The view shows what its mediator hands it and
// raises events; its mediator fills it from the edition model, follows the model's events and
// passes the player's actions into the module's context, where the editing commands run. The same
// screen serves the character editor and the club editor, which map OK and cancel each its own way.

#include "client/brellumercustomisation/brellumer_editor_widgets.h"
#include "client/club/rules.h"
#include "client/illustrations/illustrations.h"
#include "client/premiumservice/brellumer_commands.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"

#include <functional>

namespace brellum::client::brellumercustomisation {

#define BRELLUM_EDITOR_VIEW(NAME) "com.zizivazadadir.brellum.client.premiumservice.view.brellumer." NAME
#define BRELLUM_EDITOR_PICK(NAME)                                                                            \
    "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.view.BrellumerEditorView." NAME

/// The animated figure, which the editor's context part supplies: a display object for the in-game
/// holder and the two calls that show a character on it and play an animation.
struct BrellumerEditorPreview {
    std::shared_ptr<platform::DisplayObject> holder;
    std::function<void(const club::ClubBrellumerModel&)> updateBrellumer;
    std::function<void(const sprites::AnimationKey&, const club::ClubBrellumerModel&)> updateAnimation;
};

class BrellumerEditorView : public platform::Sprite {
public:
    static constexpr platform::EventType<premiumservice::BrellumerNameEvent> NAME_CHANGED{
        BRELLUM_EDITOR_VIEW("BrellumerEditorView.NAME_CHANGED")};
    static constexpr platform::EventType<platform::Event> CANCEL_CLICKED{
        BRELLUM_EDITOR_VIEW("BrellumerEditorView.CANCEL_CLICKED")};
    static constexpr platform::EventType<toolkit::ui::IndexEvent> SELECTED_PALETTE_CHANGED{
        BRELLUM_EDITOR_PICK("SELECTED_PALETTE_CHANGED")};
    static constexpr platform::EventType<premiumservice::ColorSelectedEvent> SELECTED_COLOR_CHANGED{
        BRELLUM_EDITOR_PICK("SELECTED_COLOR_CHANGED")};
    static constexpr platform::EventType<toolkit::ui::IndexEvent> CLASS_SELECTED{
        BRELLUM_EDITOR_PICK("CLASS_SELECTED")};
    static constexpr platform::EventType<toolkit::ui::IndexEvent> SKIN_SELECTED{
        BRELLUM_EDITOR_PICK("SKIN_SELECTED")};
    static constexpr const char* ILLUSTRATION = "BrellumerIllustrationDefaultPosing";

    BrellumerEditorView(const shell::IColorScheme& colors, const i18n::ITranslator& translator,
                        const illustrations::IllustrationViewFactory& illustrations,
                        const club::RulesConstants& rules,
                        const illustrations::BrellumerTooltipBuilder& tooltips,
                        const premiumservice::PaletteLineFactory& palettes,
                        const platform::ArtLibraries& libraries);

    const std::shared_ptr<BrellumerEditor>& skin() const { return _skin; }
    const std::shared_ptr<ClassSelector>& classSelector() const { return _selector; }
    const std::shared_ptr<illustrations::BrellumerIllustrationView>& illustration() const { return _big; }
    const std::shared_ptr<illustrations::ClubIllustrationView>& clubIllustration() const { return _team; }

    /// Puts the figure into its holder and shows it the character and animation last given.
    void setPreview(BrellumerEditorPreview preview);
    bool hasPreview() const { return _preview.has_value(); }

    void updateName(const club::ClubBrellumerModel& brellumer, const club::ClubModel& club);
    void updateAttributes(const club::ClubBrellumerModel& brellumer, const club::ClubModel& club);
    void updateColors(int hairColorId, int skinColorId, int eyeColorId,
                      const club::ClubBrellumerModel& brellumer, const club::ClubModel& club);
    void updateAnimation(const sprites::AnimationKey& key, const club::ClubBrellumerModel& brellumer);
    void
    setApplicablePalettes(const premiumservice::OrderedItems<premiumservice::BrellumerPaletteItem>& palettes);
    void updatePalette(const premiumservice::BrellumerPaletteItem& palette);
    void initClassSelectorTooltips(const premiumservice::BrellumersBySkin& defaults);
    /// The browsed class's portraits (at most three unique characters, the edited character's own
    /// among them) and which pedestals and portraits the session lets the player pick.
    void updateBrellumerSelector(const premiumservice::BrellumerEditionModel& edition, int browsedClass);

private:
    void showChosenPalette();
    void listen();
    void showIllustrations(const club::ClubBrellumerModel& brellumer, const club::ClubModel& club);
    void showClassOrder(int brellumerClass);
    void showRoleCounts(const club::ClubModel& club);
    void showAttributes(const club::BrellumerAttributesModel& attributes);
    void showFigure(const club::ClubBrellumerModel& brellumer);
    void sound(const char* key);

    const shell::IColorScheme& _colors;
    const i18n::ITranslator& _translator;
    const illustrations::IllustrationViewFactory& _illustrations;
    const illustrations::BrellumerTooltipBuilder& _tooltips;
    const premiumservice::PaletteLineFactory& _palettes;
    int _paletteId = -1;
    int _maxPerRole;
    std::shared_ptr<BrellumerEditor> _skin;
    std::shared_ptr<ClassSelector> _selector;
    std::shared_ptr<illustrations::BrellumerIllustrationView> _big;
    std::shared_ptr<illustrations::ClubIllustrationView> _team;
    std::optional<BrellumerEditorPreview> _preview;
    club::ClubBrellumerPtr _shown;
    bool _figureShown = false; // whether the preview was given `_shown`
    /// The palettes in the list as its lines show them (ids, availabilities, colours).
    std::optional<std::vector<std::uint32_t>> _shownPalettes;
    std::optional<sprites::AnimationKey> _animation;
    platform::Listeners _listeners;
};

class BrellumerEditorMediator : public shell::BrellumMediator {
public:
    static constexpr platform::EventType<platform::Event> PREV_ANIMATION{
        BRELLUM_EDITOR_VIEW("BrellumerEditorMediator.PREV_ANIMATION")};
    static constexpr platform::EventType<platform::Event> NEXT_ANIMATION{
        BRELLUM_EDITOR_VIEW("BrellumerEditorMediator.NEXT_ANIMATION")};
    static constexpr platform::EventType<platform::Event> OK_CLICKED{
        BRELLUM_EDITOR_VIEW("BrellumerEditorMediator.CUSTOMISATION_VALIDATION")};

    /// Fills the view from the model as it stands: a model not set up yet leaves it as it was.
    BrellumerEditorMediator(BrellumerEditorView& view, const premiumservice::BrellumerEditionModel& edition,
                            platform::ModuleDispatcher& modules, platform::ContextDispatcher& context);
    void onRegister() override;

private:
    void fill(const premiumservice::BrellumerEditionModel& edition);
    /// Runs `show` with the model's character and club, when it has them.
    void
    withBrellumer(const premiumservice::BrellumerEditionModel& edition,
                  const std::function<void(const club::ClubBrellumerModel&, const club::ClubModel&)>& show);
    BrellumerEditorView& _view;
    platform::ContextDispatcher& _context;
};

#undef BRELLUM_EDITOR_VIEW
#undef BRELLUM_EDITOR_PICK

} // namespace brellum::client::brellumercustomisation
