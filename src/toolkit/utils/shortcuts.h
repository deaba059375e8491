#pragma once
// Turns input events that reach one container into named plain events. Each shortcut says which
// input type it watches, which events of it it accepts, and the type of the event it raises.

#include "platform/display.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brellum::toolkit::utils {

class IShortcut {
public:
    virtual ~IShortcut() = default;
    virtual bool match(const platform::Event& event) const = 0;
    virtual const std::string& dispatchedEventType() const = 0;
    virtual const std::string& triggerEventType() const = 0;
};

/// A key with an exact set of modifiers: one that is not asked for must be released.
class KeyboardShortcut : public IShortcut {
public:
    KeyboardShortcut(std::string triggerEventType, std::uint32_t keyCode, std::string dispatchEventType,
                     bool ctrlKey = false, bool shiftKey = false, bool altKey = false)
        : _triggerEventType(std::move(triggerEventType))
        , _keyCode(keyCode)
        , _ctrlKey(ctrlKey)
        , _shiftKey(shiftKey)
        , _altKey(altKey)
        , _dispatchEventType(std::move(dispatchEventType)) {}
    bool match(const platform::Event& event) const override;
    const std::string& dispatchedEventType() const override { return _dispatchEventType; }
    const std::string& triggerEventType() const override { return _triggerEventType; }

private:
    std::string _triggerEventType;
    std::uint32_t _keyCode;
    bool _ctrlKey, _shiftKey, _altKey;
    std::string _dispatchEventType;
};

class IShortcutManager : public platform::EventDispatcher {
public:
    /// Named events go to `dispatcher`, or to the manager itself when it is null.
    virtual void initialize(platform::DisplayObjectContainer& view,
                            platform::EventDispatcher* dispatcher = nullptr) = 0;
    virtual void addShortcut(std::shared_ptr<const IShortcut> shortcut) = 0;
    virtual void dispose() = 0;
};

class ShortcutManager : public IShortcutManager {
public:
    /// Throws std::logic_error when already initialised.
    void initialize(platform::DisplayObjectContainer& view,
                    platform::EventDispatcher* dispatcher = nullptr) override;
    /// Throws std::logic_error before initialize.
    void addShortcut(std::shared_ptr<const IShortcut> shortcut) override;
    void dispose() override;

protected:
    void handle(platform::Event& event);

    platform::DisplayObjectContainer* _view = nullptr;
    platform::EventDispatcher* _eventDispatcher = nullptr;
    std::vector<std::shared_ptr<const IShortcut>> _shortcuts;

private:
    std::map<std::string, platform::Listener> _triggers;
};

} // namespace brellum::toolkit::utils
