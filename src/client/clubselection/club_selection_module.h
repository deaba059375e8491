#pragma once
// The club selection screen as a module: its context wires the selection commands and a colour
// selection of its own, then the module shows the loading view until the character and sigil art
// have loaded, and the selection view after. The screen switcher builds a new one each time.

#include "client/assets/art_libs.h"
#include "platform/modules.h"

namespace brellum::client::clubselection {

class ClubSelectionModuleContext : public platform::Context {
public:
    explicit ClubSelectionModuleContext(platform::Injector& parent);
    void startup() override;
};

class ClubSelectionContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

class ClubSelectionModule : public platform::BaseModule {
public:
    static constexpr std::uint32_t LOADING_VIEW = 1, MAIN_VIEW = 2;
    explicit ClubSelectionModule(platform::Injector& parent);

protected:
    void startupComplete() override;

private:
    std::shared_ptr<assets::IArtLibQueueLoader> _queue;
    platform::Listeners _queueListeners;
};

/// The screen in the root's table (with the chat, preloading kept, no tab order) and the root's
/// answer to the offered clubs.
void installClubSelection(platform::Context& root);

} // namespace brellum::client::clubselection
