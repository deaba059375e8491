#pragma once
// The planning screen: the field in the middle over the stadium's background, the match flow's
// score, team, stadium and combat-log panels around it, the surrender (or, watching, quit) and
// combat-log buttons, and a waiting mask over everything while the player must wait.
//
// StrategicViewContextPart maps the screen's views, their mediators and what they share; the match
// module places StrategicView and gives it its panels by mapping StrategicPanels first.

#include "client/i18n/translator.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/view/field_widgets.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/screens.h"
#include "platform/art.h"
#include "platform/context.h"

#include <memory>
#include <string>

namespace brellum::client::match {

class FieldView;

/// The match flow's panels that the screen places in its containers; any may be left null.
struct StrategicPanels {
    std::shared_ptr<platform::DisplayObject> stadiumPanel, scorePanel, teamPanel, combatLog;
};

class StrategicView : public platform::Sprite {
public:
    static constexpr const char* WAITINGMASKSTATE_VISIBLE_NOCLICK = "waitingmaskstate_visible_noclick";
    static constexpr const char* WAITINGMASKSTATE_LESSVISIBLE_NOCLICK =
        "waitingmaskstate_lessvisible_noclick";
    static constexpr const char* WAITINGMASKSTATE_INVISIBLE_CLICK = "waitingmaskstate_invisible_click";
    static constexpr double FIELD_DISPLAY_WIDTH = 824;

    StrategicView(const shell::MatchLaunchDatas& launch, const IMatchColorScheme& scheme,
                  std::shared_ptr<FieldView> field, const i18n::ITranslator& translator,
                  const platform::ArtLibraries& libraries, platform::Injector& injector);

    /// Any other text than the three states hides the mask.
    void changeWaitingMaskState(const std::string& state);
    platform::DisplayObject& waitingMask() const { return *_waitingMask; }
    ColorableZone& fieldMask() const { return *_fieldMask; }
    FieldBackground& fieldBackground() const { return *_background; }
    Button& surrenderButton() const { return *_surrender; }
    Button& quitButton() const { return *_quit; }
    Button& openCombatLogButton() const { return *_combatLogButton; }
    FieldView& field() const { return *_field; }

private:
    std::shared_ptr<toolkit::ui::ArtworkInstanceContainer> _skin;
    std::shared_ptr<FieldView> _field;
    std::shared_ptr<platform::Sprite> _waitingMask;
    std::shared_ptr<ColorableZone> _fieldMask;
    std::shared_ptr<FieldBackground> _background;
    std::shared_ptr<Button> _surrender, _quit, _combatLogButton;
};

class StrategicMediator : public shell::BrellumMediator {
public:
    static constexpr const char* TOGGLE_COMBATLOG_CLICKED =
        "com.zizivazadadir.brellum.client.match.strategic.view.scorepanel.StrategicMediator.TOGGLE_COMBATLOG_"
        "CLICKED";
    static constexpr const char* SURRENDER_CLICKED = "com.zizivazadadir.brellum.client.match.strategic.view."
                                                     "scorepanel.StrategicMediator.SURRENDER_CLICKED";

    StrategicMediator(StrategicView& view, const shell::MatchLaunchDatas& launch, FieldModel& field,
                      platform::ContextDispatcher& context, platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view)
        , _launch(launch)
        , _field(field)
        , _context(context) {}
    void onRegister() override;

private:
    StrategicView& _view;
    const shell::MatchLaunchDatas& _launch;
    FieldModel& _field;
    platform::ContextDispatcher& _context;
};

/// Maps the strategic screen's views (as singletons of the match context) with their mediators,
/// the coordinate converter over the named cell sizes, the cube and view factories and the drag
/// layer. It needs, mapped before: the field's model part, platform::ArtLibraries (with the field's
/// and the cubes' libraries loaded), shell::IColorScheme, i18n::ITranslator,
/// IMatchColorScheme, club::Rules and shell::MatchLaunchDatas. The field's art classes
/// (registerFieldClasses) are registered here too; register them before loading FIELD_LIBRARIES.
class StrategicViewContextPart : public platform::ContextPart {
public:
    static constexpr double CELL_WIDTH = 30.5;
    static constexpr double CELL_HEIGHT = 35;
    void configure(platform::Context& context) override;
};

/// The art libraries the screen makes its views from, under the resource root.
inline constexpr const char* FIELD_LIBRARIES[] = {"assets/match/match_field.lib",
                                                  "assets/artworks/brellumer-cubes.lib"};

} // namespace brellum::client::match
