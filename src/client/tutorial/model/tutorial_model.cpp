/*
 * Steps through a list of screen builders and decides when the next screen is due. show() builds a
 * screen and either holds it until the match views are ready or passes it to present(), which
 * announces it by events. The end of a medium and the player's click move the course on; a refused
 * click leads back to the last check point after a delay. Handlers of these events may call back
 * into the model while a method still runs, so state is set before an event goes out.
 */
#include "client/tutorial/model/tutorial_model.h"

#include "audio/interface_sounds.h"
#include "client/match/model/match_model.h"

namespace brellum::client::tutorial {

TutorialModel::TutorialModel(match::MatchModel& match, TutorialFieldEntitiesRepository& characters,
                             platform::ContextDispatcher& context, platform::ModuleDispatcher& modules,
                             platform::Scheduler& scheduler)
    : _match(match)
    , _characters(characters)
    , _context(context)
    , _modules(modules)
    , _scheduler(scheduler) {}

// Starts from the first screen, also after an earlier course. showNext() counts from _current, so
// without the reset a second run would go on from the old place. An empty list ends the course at
// once.
void TutorialModel::run(std::vector<std::shared_ptr<ITutorialScreenBuilder>> builders) {
    _builders = std::move(builders);
    _current.reset();
    _lastCheckPoint.reset();
    _ended = false;
    showNext();
}

void TutorialModel::showNext() {
    const std::size_t next = _current ? *_current + 1 : 0;
    if (next >= _builders.size()) return end();
    show(next);
}

namespace {
bool showsMatchViews(const ITutorialScreen& screen) {
    return dynamic_cast<const TutorialStrategicScreen*>(&screen) ||
           dynamic_cast<const TutorialScriptScreen*>(&screen);
}
} // namespace

void TutorialModel::show(std::size_t index) {
    // A return still waiting would take the player back from a screen already passed.
    _pendingReturn.stop();
    auto screen = _builders[index]->buildScreen();
    // While a screen is held, _current and _screen still describe the one before it, and both
    // advance methods do nothing.
    if (_holding && showsMatchViews(*screen)) {
        // Kept, not built again later: a scene's builder writes its tree once.
        _held = {index, std::move(screen)};
        // The hold can be on with an empty function, and calling that would throw.
        if (*_holding) (*_holding)();
        return;
    }
    present(index, std::move(screen));
}

void TutorialModel::present(std::size_t index, std::shared_ptr<ITutorialScreen> screen) {
    // Set before any event, since a handler that advances the course counts from here.
    _current = index;
    _screen = screen; // the init event's command may show yet another screen
    _context.dispatchEvent(OverlayTutorialEvent(OverlayTutorialEvent::CLEAN, std::nullopt));
    applyInteractionMode(screen->userInteractionMode());
    if (screen->isCheckPoint()) _lastCheckPoint = index;
    _context.dispatchEvent(TutorialProgressEvent(index + 1, _builders.size()));
    _context.dispatchEvent(*screen->getInitEvent());
    // The init event's handlers may have ended the course or shown another screen; going on would
    // then skip a screen or give the button to the wrong one. A screen that cannot advance yet
    // waits for automaticAdvance() or a click.
    if (_ended || _screen != screen || !screen->canAdvanceImmediately()) return;
    if (screen->advanceType() == TutorialAdvanceType::AUTOMATIC)
        showNext();
    else
        showNextButton();
}

void TutorialModel::holdMatchScreens(std::function<void()> waiting) {
    _holding = std::move(waiting);
}

void TutorialModel::matchViewsReady() {
    _holding.reset();
    // _held is emptied before present(), because an advance raised by the init event would be
    // ignored while it is set. If the course ended meanwhile, the screen is dropped.
    if (auto held = std::exchange(_held, std::nullopt); held && !_ended) present(held->first, held->second);
}

// For a USER screen the end of the medium only brings up the button. For the other types it moves
// on.
void TutorialModel::automaticAdvance() {
    if (_ended || !_screen || _held) return;
    if (_screen->advanceType() == TutorialAdvanceType::USER)
        showNextButton();
    else
        showNext();
}

void TutorialModel::userAdvance() {
    if (_ended || !_screen || _held) return;
    const auto type = _screen->advanceType();
    if (type != TutorialAdvanceType::USER && type != TutorialAdvanceType::FORCABLE)
        throw IllegalStateError("The screen end type must be USER or FORCABLE");
    const auto result = _screen->validate();
    if (result.validated) {
        // A screen may have no speech; it then gets the arrow's sound.
        const bool gong = _screen->speech() && _screen->speech()->nextButtonIsGong;
        playInterfaceSound(gong ? audio::InterfaceSoundEvents::TUTORIAL_NEXTGONGBUTTON_CLICKED
                                : audio::InterfaceSoundEvents::TUTORIAL_NEXTARROWBUTTON_CLICKED);
        showNext();
        return;
    }
    playInterfaceSound(audio::InterfaceSoundEvents::TUTORIAL_NEXTWRONGBUTTON_CLICKED);
    errorPath(result);
}

// The field stays at NONE until a screen with a mode other than NO_CHANGE is presented.
void TutorialModel::errorPath(const ScreenValidationResult& result) {
    applyInteractionMode(UserInteractionMode::NONE);
    if (result.errorEvent) _context.dispatchEvent(*result.errorEvent->clone());
    // At most one return waits: a new error starts the delay afresh.
    _pendingReturn = _scheduler.after(ERROR_DELAY, [this] { returnToCheckPoint(); });
}

// A course needs a check point at or before the first screen that can refuse, or this throws. With
// check points at 0 and 3, a refusal on screen 5 shows 3 again.
void TutorialModel::returnToCheckPoint() {
    if (_ended) return;
    if (!_lastCheckPoint) throw IllegalStateError("Last check point requested but none found");
    show(*_lastCheckPoint);
}

// Rebuilds the field from nothing, so that no leftover of an earlier screen remains: characters
// that the configuration doesn't name end up off the field with health 0. Those it names get
// health 10, whatever the cast's table says.
void TutorialModel::applyStrategicConfig(
    const StrategicBrellumerConfigs& brellumersConfig,
    const std::shared_ptr<const StrategicBrellballConfig>& brellballConfig,
    std::optional<HexPoint> blinkingCell) {
    for (const auto& b : _characters.getBrellumersList()) {
        b->attributes()->health = 0;
        b->status = protocol::BrellumerStatus::OK;
        b->onField = false;
        b->resetOrder();
        b->setHasBall(false);
    }
    // Follows the reset above, whose setHasBall(false) would otherwise undo a carrier set here.
    auto& ball = *_characters.getBrellball();
    if (brellballConfig)
        brellballConfig->apply(ball, _characters);
    else
        ball.status = protocol::BrellballStatus::OUT_OF_BOUNDS;
    auto placed = [&](auto&& each) {
        if (brellumersConfig)
            for (const auto& setUp : *brellumersConfig)
                if (auto b = _characters.getBrellumer(setUp.brellumerId)) each(setUp, b);
    };
    placed([](const StrategicBrellumerConfig& setUp, const match::BrellumerPtr& b) {
        b->attributes()->health = 10;
        b->onField = true;
        setUp.applyNoOrders(*b);
    });
    // The phase starts between the two passes: characters are placed without orders before it and
    // get their orders after it.
    _match.startOrderPhase(0, false);
    placed([this](const StrategicBrellumerConfig& setUp, const match::BrellumerPtr& b) {
        setUp.applyOrders(*b);
        // The order is written straight to the character, so the field's listeners learn of it by
        // this event.
        _match.field().dispatchEvent(match::BrellumerOrderUpdatedEvent(b));
    });
    _match.field().setBlinkingCell(blinkingCell);
}

void TutorialModel::playOverlay(const std::string& clipName) {
    _context.dispatchEvent(OverlayTutorialEvent(OverlayTutorialEvent::PLAY, clipName));
}

void TutorialModel::terminate() {
    end();
}

void TutorialModel::end() {
    _pendingReturn.stop();
    // Set before the end event, so that a handler that calls an advance method changes nothing.
    _ended = true;
    platform::Event event(EVT_TUTORIAL_END);
    _context.dispatchEvent(event);
}

// An unchanged mode raises no event. Only DISABLE_DIRECTION_ARROWS turns the arrows off here; NONE
// passes true and reaches the views by the event.
void TutorialModel::applyInteractionMode(UserInteractionMode mode) {
    if (mode == UserInteractionMode::NO_CHANGE || mode == _mode) return;
    _mode = mode;
    _match.setDirectionArrowsDndEnabled(mode != UserInteractionMode::DISABLE_DIRECTION_ARROWS);
    _context.dispatchEvent(UserInteractionModeChanged(mode));
}

// Goes out through the module dispatcher, unlike the tutorial's own events, which use the context.
void TutorialModel::playInterfaceSound(const char* key) {
    audio::InterfaceSoundEvent event(key);
    _modules.dispatchEvent(event);
}

// Reads _screen unchecked, so callers must have one on show.
void TutorialModel::showNextButton() {
    _context.dispatchEvent(
        DisplayNextScreenButtonEvent(_screen->speech() && _screen->speech()->nextButtonIsGong));
}

} // namespace brellum::client::tutorial
