/*
 * Shows the statistics read-out and feeds its counter on each frame while it is switched on. The
 * configuration can switch it on at construction, and later a StatsDisplayEvent on the context
 * does so through the mediator. The display and the frame listener come and go together.
 */
#include "client/shell/overlays/stats_overlay.h"

#include "client/shell/overlays/overlay_events.h"

#include <cmath>

namespace brellum::client::shell::overlays {

StatsView::StatsView(toolkit::utils::IStageWrapper& stage, toolkit::utils::Stats& stats,
                     std::shared_ptr<toolkit::utils::StatsDisplay> statsDisplay,
                     const config::IBrellumConfig& config)
    : _stage(stage)
    , _stats(stats)
    , _statsDisplay(std::move(statsDisplay)) {
    if (config.showStats) activate(true);
}

// Repeating a call with the same value changes nothing: the parent and the listener are each
// checked, so frames are not counted twice.
void StatsView::activate(bool show) {
    if (show) {
        if (_statsDisplay->parent() != this) {
            _statsDisplay->x = _statsDisplay->y = 0;
            addChild(_statsDisplay);
        }
        if (!_frame.active())
            _frame = on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) {
                // The frame rate is cut to a whole number: 59.9 is passed as 59.
                _stats.enterFrame(static_cast<int>(std::trunc(_stage.frameRate())));
            });
        return;
    }
    _frame.reset();
    if (_statsDisplay->parent() == this) removeChild(*_statsDisplay);
}

void StatsMediator::onRegister() {
    eventMap += _context.on(StatsDisplayEvent::EVENT, [this](platform::Event& e) {
        if (const auto* request = e.as<StatsDisplayEvent>()) _view.activate(request->showsStats);
    });
}

void installStatsOverlay(platform::Context& context, const platform::Scheduler& clock) {
    // The display is built on the same Stats object that the view feeds, so both must come from
    // this one instance.
    std::shared_ptr<toolkit::utils::Stats> stats = toolkit::utils::Stats::buildStats(false, clock);
    context.injector.mapValue(stats);
    context.injector.mapValue(std::make_shared<toolkit::utils::StatsDisplay>(*stats));
    context.injector.mapSingleton<StatsView>();
    context.mediatorMap->mapView<StatsView, StatsMediator>();
}

} // namespace brellum::client::shell::overlays
