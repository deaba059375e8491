#pragma once
// The tutorial's sequencer: an ordered list of screen builders, each screen built when it is shown.
// It raises each screen's init event (the tutorial's commands turn it into views, sounds and field
// set-ups), moves on when the screen's medium ends or the player clicks, checks the screen on a
// click, and after wrong orders goes back to the last checkpoint ERROR_DELAY ms later. Its events
// go to the tutorial's own context; the interface sounds go to all modules.

#include "client/tutorial/screen/tutorial_screens.h"
#include "platform/context.h"
#include "platform/loop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brellum::client::match {
class MatchModel;
}

namespace brellum::client::tutorial {

struct IllegalStateError : std::logic_error {
    using std::logic_error::logic_error;
};

class TutorialModel {
public:
    static constexpr std::int64_t ERROR_DELAY = 3000;
    static constexpr platform::EventType<platform::Event> EVT_TUTORIAL_END{
        "com.zizivazadadir.brellum.client.tutorial.TutorialModel.EVT_TUTORIAL_END"};

    TutorialModel(match::MatchModel& match, TutorialFieldEntitiesRepository& characters,
                  platform::ContextDispatcher& context, platform::ModuleDispatcher& modules,
                  platform::Scheduler& scheduler);
    TutorialModel(const TutorialModel&) = delete;
    TutorialModel& operator=(const TutorialModel&) = delete;

    /// Keeps the list and shows its first screen. Once a tutorial.
    void run(std::vector<std::shared_ptr<ITutorialScreenBuilder>> builders);
    /// The medium of the screen shown (video, clip, scene) has ended.
    void automaticAdvance();
    /// The player clicked the next button. Throws IllegalStateError on an AUTOMATIC screen.
    void userAdvance();
    /// Sets the field up for a strategic screen: everybody off the field without orders or ball, the
    /// ball's set-up, the characters' placements, the orders phase, their preset orders, the cell
    /// that blinks.
    void applyStrategicConfig(const StrategicBrellumerConfigs& brellumersConfig,
                              const std::shared_ptr<const StrategicBrellballConfig>& brellballConfig,
                              std::optional<HexPoint> blinkingCell);
    /// Raises the overlay clip of a strategic screen.
    void playOverlay(const std::string& clipName);
    /// The player closed the tutorial.
    void terminate();
    /// Until matchViewsReady, a screen that shows the field or the scene waits, and `waiting` is
    /// told when one does: the course starts on its videos and speeches while the match's art and
    /// the stadium load behind them.
    void holdMatchScreens(std::function<void()> waiting);
    /// The field and the scene can be shown: a screen that waited for them is shown now.
    void matchViewsReady();

    UserInteractionMode interactionMode() const { return _mode; }
    /// A return to the last checkpoint is waiting for its time.
    bool returnPending() const { return _pendingReturn.running(); }
    bool ended() const { return _ended; }
    /// A screen of the field or the scene is waiting for the match's views.
    bool waitingForMatchViews() const { return _held.has_value(); }
    /// The position in the list of the screen shown, none before the first.
    std::optional<std::size_t> currentIndex() const { return _current; }

private:
    void showNext();
    void show(std::size_t index);
    void present(std::size_t index, std::shared_ptr<ITutorialScreen> screen);
    void applyInteractionMode(UserInteractionMode mode);
    void errorPath(const ScreenValidationResult& result);
    void returnToCheckPoint();
    void end();
    void playInterfaceSound(const char* key);
    void showNextButton();

    match::MatchModel& _match;
    TutorialFieldEntitiesRepository& _characters;
    platform::ContextDispatcher& _context;
    platform::ModuleDispatcher& _modules;
    platform::Scheduler& _scheduler;
    UserInteractionMode _mode = UserInteractionMode::ALL;
    std::vector<std::shared_ptr<ITutorialScreenBuilder>> _builders;
    std::optional<std::size_t> _current;
    std::shared_ptr<ITutorialScreen> _screen;
    std::optional<std::size_t> _lastCheckPoint;
    // Cancelled at the end and with the model: a return never reaches a closed tutorial.
    platform::Timer _pendingReturn;
    bool _ended = false;
    std::optional<std::function<void()>> _holding;
    std::optional<std::pair<std::size_t, std::shared_ptr<ITutorialScreen>>> _held;
};

} // namespace brellum::client::tutorial
