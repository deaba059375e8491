#pragma once
// The resolution view's mediator: plays every script tree raised with PLAY_SCRIPT in its context
// and raises SCRIPT_ENDED there when the script ends. One script plays at a time; a new one replaces
// it without reporting it, and the mediator's removal ends it silently. The stage runs at 50 frames
// a second while the mediator is registered.

#include "client/match/match_commands.h"
#include "client/match/match_view.h"
#include "platform/mediators.h"
#include "resolution/script/runner.h"
#include "toolkit/utils/stage_wrapper.h"

#include <memory>

namespace brellum::client::match::resolution {

class ResolutionMediator : public platform::Mediator {
public:
    static constexpr double STANDARD_FPS = 25, RESOLUTION_FPS = 50;
    ResolutionMediator(brellum::resolution::ISceneController& sceneController,
                       toolkit::utils::IStageWrapper& stage, ResolutionView& view,
                       platform::ContextDispatcher& context);
    ~ResolutionMediator() override;

    void onRegister() override;
    void onRemove() override;
    bool playing() const { return _runner != nullptr; }

private:
    void playScript(const PlayScriptEvent& event);
    void scriptEnded();
    void cleanScript();

    brellum::resolution::ISceneController& _sceneController;
    toolkit::utils::IStageWrapper* _stage;
    ResolutionView& _view;
    platform::ContextDispatcher& _context;
    std::shared_ptr<brellum::resolution::ScriptRunner> _runner;
};

} // namespace brellum::client::match::resolution
