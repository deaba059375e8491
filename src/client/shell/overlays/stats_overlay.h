#pragma once
// The frame-rate and memory read-out at the top left of the stage, shown while the setting
// `showStats` is on. The sampler counts frames only while it shows.

#include "client/config/brellum_config.h"
#include "platform/context.h"
#include "platform/mediators.h"
#include "toolkit/utils/stage_wrapper.h"
#include "toolkit/utils/stats.h"

namespace brellum::client::shell::overlays {

class StatsView : public platform::Sprite {
public:
    StatsView(toolkit::utils::IStageWrapper& stage, toolkit::utils::Stats& stats,
              std::shared_ptr<toolkit::utils::StatsDisplay> statsDisplay,
              const config::IBrellumConfig& config);
    /// Idempotent: one read-out, one frame listener.
    void activate(bool show);
    bool active() const { return _frame.active(); }

private:
    toolkit::utils::IStageWrapper& _stage;
    toolkit::utils::Stats& _stats;
    std::shared_ptr<toolkit::utils::StatsDisplay> _statsDisplay;
    platform::Listener _frame;
};

class StatsMediator : public platform::Mediator {
public:
    StatsMediator(StatsView& view, platform::ContextDispatcher& context)
        : _view(view)
        , _context(context) {}
    void onRegister() override;

private:
    StatsView& _view;
    platform::ContextDispatcher& _context;
};

/// Maps a sampler without logging, its read-out and the view (it needs
/// toolkit::utils::IStageWrapper and config::IBrellumConfig mapped in `context`), and mediates the
/// view. The application adds the view above the screen switcher.
void installStatsOverlay(platform::Context& context, const platform::Scheduler& clock);

} // namespace brellum::client::shell::overlays
