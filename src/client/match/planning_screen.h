#pragma once
// The planning screen in the match screen: the field's screen with the side panels, the order
// panel and the combat log, built once the match's art has loaded.
//
// The match's own art (the field, the cubes, the panels and the sigils) loads with the first
// match's bundle and joins the interface's libraries for the rest of the run, so its skins find
// the shared kit and a later match starts without loading it again.

#include "client/assets/art_libs.h"
#include "client/assets/bundles.h"
#include "client/match/match_view.h"
#include "platform/context.h"
#include "sprites/character.h"

#include <memory>
#include <vector>

namespace brellum::client::match {

class StrategicView;

struct PlanningLibrary {
    const char* file; // under the resource root
    const char* name; // the library's own name
};
/// The planning screen's libraries, in loading order.
inline constexpr PlanningLibrary PLANNING_LIBRARIES[] = {
    {"assets/match/match_field.lib", "match_field"},
    {"assets/artworks/brellumer-cubes.lib", "brellumer_cubes"},
    {"assets/ui/ui_panels.lib", "ui_panels"},
    {"assets/artworks/sigils.lib", "sigils"}};
/// The carried ball's clips, one a sprite direction.
inline constexpr const char* CARRIED_BALL_LIBRARY = "assets/sprites/brellball.lib";

/// Adds the planning screen's libraries that the interface's do not hold yet to the match's bundle
/// list, and the carried ball's.
void addPlanningScreenArt(platform::Injector& injector, std::vector<assets::ArtLibUrl>& list);

/// The planning screen's place in the match screen: empty until `build`, then the field's screen.
/// The waiting mask asked before that is applied once the screen exists.
class PlanningScreen : public IStrategicScreen {
public:
    std::shared_ptr<platform::DisplayObject> view() override { return _holder; }
    void changeWaitingMaskState(WaitingMaskState state) override;
    /// The build in three steps, in this order and once each: the panels are installed, the
    /// field's screen is made with them, and it takes its place (its mediators are made then).
    void buildPanels(platform::Context& context);
    void buildScreen(platform::Context& context);
    void place();
    bool built() const { return _placed; }

private:
    std::shared_ptr<platform::Sprite> _holder = std::make_shared<platform::Sprite>();
    std::shared_ptr<StrategicView> _screen;
    bool _placed = false;
    WaitingMaskState _mask = WaitingMaskState::INVISIBLE_CLICK;
};

/// Installs the field's views after its model part, and maps the planning screen under
/// IStrategicScreen; the screen is built by the match's set-up, in steps of its own once the files
/// have loaded, so it is there for everything waiting for the set-up. Install after
/// InGameContextPart.
class PlanningScreenContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

} // namespace brellum::client::match
