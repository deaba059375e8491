#pragma once
// The base of every action, the timing actions (wait, end of the script, slow motion), the keys
// that a character's animation raises at labelled frames, and a clip's repeat count.

#include "platform/events.h"
#include "resolution/script/contracts.h"
#include "toolkit/logging/logger.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brellum::resolution {

class BaseAction : public IAction, public std::enable_shared_from_this<BaseAction> {
public:
    void setEventCallback(EventCallback callback) override { _eventCallback = std::move(callback); }
    /// Every action calls this first; a second call throws.
    void execute(ISceneController& sceneController) override;
    std::string toString() const override { return {}; }

    ISceneController* sceneController() const { return _sceneController; }
    IUIController* uiController() const { return _uiController; }
    bool executed() const { return _executed; }

protected:
    /// Reports the end once; nothing raised afterwards reaches the node.
    void done();
    void raiseEvent(const ActionEventKey& key);
    /// For an action whose awaited event can never come: logs why on "RUNTIME_ERROR" and ends it.
    void fail(const std::string& why);

private:
    ISceneController* _sceneController = nullptr;
    IUIController* _uiController = nullptr;
    bool _executed = false;
    EventCallback _eventCallback;
};

/// Ends at the first update at or after its start plus its duration, on game or real time.
class WaitAction : public BaseAction, public IUpdatable {
public:
    explicit WaitAction(std::int32_t duration, bool realTime = false)
        : _duration(duration)
        , _realTime(realTime) {}
    void execute(ISceneController& sceneController) override;
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    std::string toString() const override;
    std::int32_t duration() const { return _duration; }
    bool realTime() const { return _realTime; }

private:
    std::int32_t _duration;
    bool _realTime;
    std::int64_t _endTime = 0;
};

/// Ends the running script through the scene controller.
class EndAction : public BaseAction {
public:
    void execute(ISceneController& sceneController) override;
    std::string toString() const override { return "EndAction{}"; }
};

/// Tells the scene controller that the script's last stretch has begun, and is done at once.
class ClosingAction : public BaseAction {
public:
    void execute(ISceneController& sceneController) override;
    std::string toString() const override { return "ClosingAction{}"; }
};

/// Changes the speed of the game clock and the sprites, or of the game clock alone.
class SetSlowMotion : public BaseAction {
public:
    SetSlowMotion(double factor, bool gameOnly)
        : _factor(factor)
        , _gameOnly(gameOnly) {}
    void execute(ISceneController& sceneController) override;
    std::string toString() const override;

private:
    double _factor;
    bool _gameOnly;
};

/// A key raised by a character's clip at a labelled frame.
class AnimationEventKey : public ActionEventKey {
public:
    using ActionEventKey::ActionEventKey;
    static const AnimationEventKey THROW_BALL, CATCH_BALL, FX, FREEZE, STRIKE, HIT, MOVE_BEGIN, MOVE_END,
        SOUND;
};

/// Carries an animation key from a character to the action that waits for it; its type is the id.
class AnimationEvent : public platform::Event {
public:
    explicit AnimationEvent(std::shared_ptr<const AnimationEventKey> key)
        : Event(key->id())
        , _key(std::move(key)) {}
    const AnimationEventKey& key() const { return *_key; }
    std::unique_ptr<Event> clone() const override { return std::make_unique<AnimationEvent>(_key); }

private:
    std::shared_ptr<const AnimationEventKey> _key;
};

/// How many times a clip plays; a negative count is endless.
class AnimationRepeat {
public:
    explicit AnimationRepeat(double count)
        : _count(count) {}
    double count() const { return _count; }
    double current() const { return _current; }
    void advance() { _current += 1; }
    bool isFinite() const { return _count >= 0; }
    bool done() const { return isFinite() && _current >= _count; }
    bool equals(const AnimationRepeat* other) const {
        return other && other->_count == _count && other->_current == _current;
    }
    /// One endless repeat shared by every character that plays its default clip.
    static const std::shared_ptr<AnimationRepeat> DEFAULT;

private:
    double _count;
    double _current = 0;
};

} // namespace brellum::resolution
