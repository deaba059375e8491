#pragma once
// The base of the screen mediators. Requests any display object raises for the whole client (play
// an interface sound, open an address, show a tooltip) bubble to the nearest mediated view; its
// mediator stops them there and raises them to all modules, so each is served exactly once.

#include "platform/context.h"
#include "platform/display.h"
#include "platform/mediators.h"

#include <string>

namespace brellum::client::shell {

struct NavigateToUrlEvent : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.application.event.NavigateToUrlEvent.EVENT";
    explicit NavigateToUrlEvent(std::optional<std::string> url, bool self = false)
        : Event(EVENT)
        , url(std::move(url))
        , self(self) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<NavigateToUrlEvent>(*this); }
    const std::optional<std::string> url;
    /// True would replace the client's own page; a desktop client opens a browser either way.
    const bool self;
};

/// Asks to reload the client (the path of an older class is kept in the name).
struct RefreshWebPageEvent : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.application.web.ExecuteJsEvent.EVENT";
    RefreshWebPageEvent()
        : Event(EVENT) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<RefreshWebPageEvent>(); }
};

class BrellumMediator : public platform::Mediator {
public:
    BrellumMediator(platform::DisplayObject& view, platform::ModuleDispatcher& modules)
        : _view(view)
        , _modules(modules) {}

    void onRegister() override;
    /// Raises an interface sound request to all modules.
    void playSound(const std::string& key);
    /// Opens an address in a new browser window, through all modules.
    void navigateTo(const std::string& url);

protected:
    platform::ModuleDispatcher& modules() const { return _modules; }
    void forward(platform::Event& event);

private:
    platform::DisplayObject& _view;
    platform::ModuleDispatcher& _modules;
};

} // namespace brellum::client::shell
