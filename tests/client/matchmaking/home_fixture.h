#pragma once
// The chat's root (lobby and chat over scripted sockets, a translator that shows keys and
// parameters) with the home screen's global part, the premium catalogue and a home module context,
// and a log of every message box.

#include "client/chat/chat_fixture.h"
#include "client/matchmaking/matchmaking_commands.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/premiumservice/premium_content.h"

namespace brellum::test {

/// The screen switcher with a screen the test chooses.
class ChosenScreens : public FakeScreens {
public:
    using FakeScreens::FakeScreens;
    std::uint32_t current = client::shell::BrellumViews::MATCHMAKING;
    std::uint32_t currentViewType() const override { return current; }
};

struct Box {
    std::string text;
    std::vector<std::string> buttons; // label, then the type of its event ("-" for none)
};

struct Home : ChatRoot {
    // The lobby's handler keeps the switcher it was built with; it must outlive the test's own.
    std::shared_ptr<client::shell::IBrellumViewDisplayer> lobbyScreens =
        root.injector.getShared<client::shell::IBrellumViewDisplayer>();
    std::shared_ptr<ChosenScreens> screens = std::make_shared<ChosenScreens>(lobby.log);
    std::vector<Box> boxes;
    platform::Listener boxListener;
    std::unique_ptr<client::matchmaking::MatchmakingModuleContext> module;
    /// The module's timers (tournament refreshes, countdowns) run on it.
    std::shared_ptr<platform::ManualScheduler> clock = std::make_shared<platform::ManualScheduler>();

    Home() {
        root.injector.mapValue<platform::Scheduler>(clock);
        root.injector.mapValue<client::shell::IBrellumViewDisplayer>(screens);
        root.install<client::matchmaking::MatchmakingGobalContextPart>();
        root.install<client::premiumservice::PremiumServiceGlobalContextPart>();
        boxListener =
            root.moduleDispatcher->on(client::shell::MessageBoxEvent::EVENT, [this](platform::Event& e) {
                const auto& box = *e.as<client::shell::MessageBoxEvent>();
                if (!box.show) return;
                Box b{platform::plainTextOf(box.text), {}};
                auto button = [&b](const std::optional<std::string>& label, const auto& event) {
                    if (label)
                        b.buttons.push_back(*label + " " +
                                            (event ? event->type.substr(event->type.rfind('.') + 1) : "-"));
                };
                button(box.firstButtonText, box.firstButtonEvent);
                button(box.secondButtonText, box.secondButtonEvent);
                boxes.push_back(b);
            });
        openLobby();
        lobbySocket->written.clear();
        module = std::make_unique<client::matchmaking::MatchmakingModuleContext>(root.injector);
        module->startup();
    }
    ~Home() override { module->dispose(); }

    client::matchmaking::MatchCreationModel& model() {
        return root.injector.get<client::matchmaking::MatchCreationModel>();
    }
    client::club::ClubModel& clubs() { return root.injector.get<client::club::ClubModel>(); }
    template <class Record> void lobbySends(Record record) {
        lobbySocket->peerSends(frame(protocol::wrap<protocol::BrellumMessage>(std::move(record))));
    }
    void toModules(const char* type) {
        platform::Event e(type);
        root.dispatchToModules(e);
    }
    void toModule(platform::Event& e) { module->dispatcher.dispatchEvent(e); }
    const Box& lastBox() const { return boxes.back(); }
};

} // namespace brellum::test
