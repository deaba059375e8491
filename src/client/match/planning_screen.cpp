#include "client/match/planning_screen.h"

#include "client/config/brellum_config.h"
#include "client/match/match_module.h"
#include "client/match/panels/match_panels.h"
#include "client/match/strategic/view/strategic_view.h"
#include "resolution/scene/brellumer.h"

namespace brellum::client::match {

namespace {
const char* maskState(WaitingMaskState state) {
    switch (state) {
    case WaitingMaskState::VISIBLE_NOCLICK:
        return StrategicView::WAITINGMASKSTATE_VISIBLE_NOCLICK;
    case WaitingMaskState::LESSVISIBLE_NOCLICK:
        return StrategicView::WAITINGMASKSTATE_LESSVISIBLE_NOCLICK;
    case WaitingMaskState::INVISIBLE_CLICK:
        break;
    }
    return StrategicView::WAITINGMASKSTATE_INVISIBLE_CLICK;
}

std::string carriedBallFile(platform::Injector& injector) {
    return injector.get<config::IBrellumConfig>().resourceRoot + CARRIED_BALL_LIBRARY;
}

/// The ball in a character's hands on the team panel's figure.
void mapCarriedBall(platform::Injector& injector) {
    if (auto ball = resolution::EquipementData::carriedBall(injector.get<assets::ArtLibRegistry>(),
                                                            carriedBallFile(injector)))
        injector.mapValue<sprites::IEquipementData>(ball);
}
} // namespace

void addPlanningScreenArt(platform::Injector& injector, std::vector<assets::ArtLibUrl>& list) {
    auto libraries = injector.getShared<platform::ArtLibraries>();
    const auto& root = injector.get<config::IBrellumConfig>().resourceRoot;
    for (const auto& library : PLANNING_LIBRARIES)
        if (!libraries->find(library.name)) list.push_back({root + library.file, true, libraries});
    list.push_back({carriedBallFile(injector), true});
}

void PlanningScreen::changeWaitingMaskState(WaitingMaskState state) {
    _mask = state;
    if (_screen) _screen->changeWaitingMaskState(maskState(state));
}

void PlanningScreen::buildPanels(platform::Context& context) {
    auto& injector = context.injector;
    if (injector.has<StrategicPanels>()) return;
    mapCarriedBall(injector);
    context.install<MatchPanelsContextPart>();
    injector.mapValue(std::make_shared<StrategicPanels>(StrategicPanels{
        .stadiumPanel = injector.getShared<StadiumPanelView>(),
        .scorePanel = injector.getShared<ScorePanelView>(),
        .teamPanel = injector.getShared<TeamPanelView>(),
        .combatLog = injector.getShared<CombatLogView>(),
    }));
}

void PlanningScreen::buildScreen(platform::Context& context) {
    if (_screen) return;
    _screen = context.injector.getShared<StrategicView>();
}

void PlanningScreen::place() {
    if (_placed || !_screen) return;
    _holder->addChild(_screen);
    _placed = true;
    changeWaitingMaskState(_mask);
}

void PlanningScreenContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    context.install<StrategicViewContextPart>();
    auto screen = std::make_shared<PlanningScreen>();
    injector.mapValue(screen);
    injector.mapValue<IStrategicScreen>(screen);
    // Steps of the set-up, without starting its load (whoever shows the screen does), so every
    // screen change waiting for it finds the field's screen built. In one turn the build held the
    // window 65-118 ms; now the loading screen paints between its parts. A context disposed
    // meanwhile takes its set-up, and these steps, with it.
    auto& setup = injector.get<InGameSetup>();
    setup.prepare([screen, &context] {
        if (!context.disposed()) screen->buildPanels(context);
    });
    setup.prepare([screen, &context] {
        if (!context.disposed()) screen->buildScreen(context);
    });
    setup.prepare([screen, &context] {
        if (!context.disposed()) screen->place();
    });
}

} // namespace brellum::client::match
