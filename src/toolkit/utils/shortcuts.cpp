#include "toolkit/utils/shortcuts.h"

#include <stdexcept>

namespace brellum::toolkit::utils {

bool KeyboardShortcut::match(const platform::Event& event) const {
    const auto* key = event.as<platform::KeyboardEvent>();
    return key && key->type == _triggerEventType && key->keyCode == _keyCode && key->ctrlKey == _ctrlKey &&
           key->shiftKey == _shiftKey && key->altKey == _altKey;
}

void ShortcutManager::initialize(platform::DisplayObjectContainer& view,
                                 platform::EventDispatcher* dispatcher) {
    if (_view || _eventDispatcher) throw std::logic_error("Manager is already initialized.");
    _view = &view;
    _eventDispatcher = dispatcher ? dispatcher : this;
}

void ShortcutManager::addShortcut(std::shared_ptr<const IShortcut> shortcut) {
    if (!_view) throw std::logic_error("ShortcutManager: initialize it before adding shortcuts");
    const std::string& type = shortcut->triggerEventType();
    // Shortcuts of one trigger type share one registration.
    if (!_triggers.count(type))
        _triggers.emplace(type, _view->on(type, [this](platform::Event& e) { handle(e); }));
    _shortcuts.push_back(std::move(shortcut));
}

void ShortcutManager::dispose() {
    _triggers.clear();
    _view = nullptr;
    _eventDispatcher = nullptr;
    _shortcuts = {};
}

void ShortcutManager::handle(platform::Event& event) {
    // A copy: a listener may add shortcuts or dispose of the manager meanwhile.
    const auto shortcuts = _shortcuts;
    for (const auto& shortcut : shortcuts) {
        if (!_eventDispatcher) return;
        if (shortcut->match(event))
            _eventDispatcher->dispatchEvent(platform::Event(shortcut->dispatchedEventType()));
    }
}

} // namespace brellum::toolkit::utils
