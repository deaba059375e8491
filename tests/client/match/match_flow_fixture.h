#pragma once
// The match screen on a stage driven by a manual clock, in a small root context: the match
// connection's part, a screen switcher that builds match modules, and recorders of what goes out
// on the match and lobby connections and of the message boxes shown.

#include "client/config/brellum_config.h"
#include "client/i18n/translator.h"
#include "client/match/combatlog/combat_log_view.h"
#include "client/match/match_module.h"
#include "client/match/match_network.h"
#include "client/match/match_view.h"
#include "client/match/panels/score_panel.h"
#include "client/match/panels/team_panel_model.h"
#include "client/match/planning_screen.h"
#include "client/match/speech_box.h"
#include "client/match/strategic/view/coords.h"
#include "client/match/strategic/view/field_sprites.h"
#include "client/match/strategic/view/field_view.h"
#include "client/match/strategic/view/strategic_view.h"
#include "client/network/channel_events.h"
#include "client/network/lobby_handlers.h"
#include "client/network/rules_receiver.h"
#include "client/network/slave_servers.h"
#include "client/shell/color_scheme.h"
#include "client/shell/message_box.h"
#include "net/connection.h"
#include "net/pipeline.h"
#include "platform/app.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/io.h"
#include "platform/modules.h"
#include "platform/text_field.h"
#include "protocol/envelopes.h"
#include "standin/server/convert.h"
#include "support/application.h"
#include "support/pointer.h"
#include "toolkit/ui/toolkit_classes.h"
#include "toolkit/ui_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace brellum::client::match::testing {

/// Every text is its key, with its arguments after it: "matchbar_turn(3)".
class KeyTranslator : public i18n::ITranslator {
public:
    std::string getTextWithParams(const std::string& key,
                                  const std::vector<std::string>& args) const override {
        std::string text = key;
        for (std::size_t i = 0; i < args.size(); ++i)
            text += (i ? "|" : "(") + args[i] + (i + 1 == args.size() ? ")" : "");
        return text;
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>&) const override {
        return key + ":" + value;
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
};

inline platform::ArtLibraries& matchLibraries() {
    static platform::ArtLibraries libraries = [] {
        test::application();
        platform::TextField::registerForArt();
        toolkit::ui::registerToolkitClasses();
        registerMatchArtClasses();
        platform::ArtLibraries all;
        test::addUiLibraries(all, {"ui_kit", "ui_overlays", "ui_match"});
        return all;
    }();
    return libraries;
}

/// The outgoing records and connection requests of one pipeline, in order.
struct OutgoingRecorder : net::SimpleChannelDownstreamHandler {
    std::vector<net::Message> sent;
    int closes = 0;
    bool swallow = false; // true: nothing reaches the socket (a lobby without a server)

    template <class T> std::vector<T> all() const {
        std::vector<T> out;
        for (const auto& m : sent)
            if (const T* r = m.get<T>()) out.push_back(*r);
        return out;
    }

protected:
    void writeRequested(net::ChannelHandlerContext& context,
                        const net::ChannelDownstreamDataEvent& event) override {
        sent.push_back(event.message);
        if (!swallow) context.sendDownstream(event);
    }
    void closeRequested(net::ChannelHandlerContext& context,
                        const net::CloseChannelRequestEvent& event) override {
        ++closes;
        if (!swallow) context.sendDownstream(event);
    }
};

/// Builds a match module for each displayMatch, as the shell's switcher does, and notes the rest.
class TestScreens : public shell::IBrellumViewDisplayer {
public:
    TestScreens(platform::Injector& injector, shell::MatchLaunchDatas& launch, platform::Stage& stage)
        : _injector(injector)
        , _launch(launch)
        , _stage(stage) {}
    std::uint32_t currentViewType() const override { return _current; }
    void displayView(std::uint32_t type, bool = false) override {
        if (module) {
            module->dispose();
            _stage.removeChild(*module);
            module.reset();
        }
        _current = type;
        shown.push_back(type);
    }
    void toggleReplayConsoleVisibility() override {}
    void toggleFacebookDebugViewVisibility() override {}
    void toggleInternalConsoleViewVisibility() override {}
    void displayLogin() override { displayView(shell::BrellumViews::LOGIN); }
    void displayPredefinedClubSelection() override {}
    void displayMatchmaking() override { displayView(shell::BrellumViews::MATCHMAKING); }
    void displayPremiumService(int) override {}
    void displayRebuildTeam() override {}
    void displayMatch(int stadium, bool spectator) override {
        _launch.setParams(stadium, spectator);
        displayView(shell::BrellumViews::MATCH);
        module = _injector.make<MatchModule>();
        _stage.addChild(module);
        ++matches;
    }
    void displayResumingMatch() override {}
    void displayTutorial() override {}
    std::shared_ptr<platform::DisplayObject> view() override { return module; }
    void setChatCovered(bool covered) override { chatCovered = covered; }

    std::shared_ptr<MatchModule> module;
    std::vector<std::uint32_t> shown;
    int matches = 0;
    bool chatCovered = false;

private:
    platform::Injector& _injector;
    shell::MatchLaunchDatas& _launch;
    platform::Stage& _stage;
    std::uint32_t _current = 0;
};

struct ShowHome {
    shell::IBrellumViewDisplayer& screens;
    const platform::DisplayViewEvent& event;
    void execute() { screens.displayView(event.viewType); }
};

/// One client: a root context with the match connection's part, on its own stage and clock.
struct MatchClient {
    explicit MatchClient(net::Connection::SocketFactory sockets = {}) {
        matchLibraries();
        auto& i = root.injector;
        i.mapValue(stage);
        i.mapValue(std::shared_ptr<platform::ArtLibraries>(std::shared_ptr<platform::ArtLibraries>{},
                                                           &matchLibraries()));
        i.mapValue<i18n::ITranslator>(std::make_shared<KeyTranslator>());
        i.mapSingleton<shell::IColorScheme, shell::ColorScheme>();
        config->activate3DScene = false;
        config->resourceRoot = std::string(BRELLUM_SHARE_DIR) + "/";
        i.mapValue<config::IBrellumConfig>(config);
        i.mapValue(launch);
        screens = std::make_shared<TestScreens>(i, *launch, *stage);
        i.mapValue<shell::IBrellumViewDisplayer>(screens);
        i.mapSingleton<network::SlaverServerConnectionManager>();
        // The lobby's receiver holds the rules message without a rule book of its own: the match's
        // part writes it into the constants.
        auto received = std::make_shared<network::RulesConstantsReceiver>();
        received->applyRulesConstants(standin::server::rulesConstants({}));
        i.mapValue(received);
        i.mapSingleton<club::RulesConstants>();
        lobby->addLast(lobbyOut);
        lobbyOut->swallow = true;
        i.mapValue(lobby, "LOBBY");
        root.moduleCommandMap.mapEvent<ShowHome, platform::DisplayViewEvent>(
            platform::DisplayViewEvent::EVENT);
        root.install<MatchNetworkContextPart>(std::move(sockets));
        matchPipeline().addLast(matchOut);
        boxListener = root.moduleDispatcher->on(shell::MessageBoxEvent::EVENT, [this](platform::Event& e) {
            auto& box = static_cast<shell::MessageBoxEvent&>(e);
            boxes.push_back(box.show ? box.text.str() : "hide");
            lastBox = std::make_shared<shell::MessageBoxEvent>(box);
        });
    }
    ~MatchClient() {
        screens->displayView(0);
        clock.flush();
    }

    net::ChannelPipeline& matchPipeline() { return root.injector.get<net::ChannelPipeline>("MATCH"); }
    platform::Context& context() { return *screens->module->context(); }
    MatchModel& match() { return context().injector.get<MatchModel>(); }
    MatchView& view() { return context().injector.get<MatchView>(); }
    /// Raises a server envelope on the match connection, as if it had just been read.
    template <class T> void receive(T record) {
        auto& server =
            root.injector.get<network::SlaverServerConnectionManager>().getSlaveServerInformation("MATCH");
        matchPipeline().sendDataUpstream(
            net::Message(protocol::wrap<protocol::BrellumMessage>(std::move(record))), server.messageHandler);
    }
    /// Runs the loop until the match screen's set-up is ready, giving the art's decoding thread
    /// real time in 4 ms steps of the clock.
    void settle() {
        // The art loads on worker threads, slowly under the sanitizers: the wait is bounded by the
        // wall clock.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; !(screens->module && context().injector.get<InGameSetup>().ready()) &&
                        std::chrono::steady_clock::now() < until;
             ++i) {
            clock.advance(4);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        clock.flush();
    }
    /// Presses and releases the pointer on the middle of `target` as it shows on the stage.
    void click(const platform::DisplayObject& target) { test::click(*stage, target); }
    void gong() {
        PhaseEndEvent e(MatchEvents::GONG_CLICKED);
        context().dispatcher.dispatchEvent(e);
    }
    /// Clicks the first button of the last message box.
    void answerYes() {
        ASSERT_TRUE(lastBox && lastBox->firstButtonEvent);
        auto event = lastBox->firstButtonEvent->clone();
        root.moduleDispatcher->dispatchEvent(*event);
    }

    // The application (and its loop) first: the latest loop made is the one that file loads and
    // the art's decoding report on, and that must be this client's clock.
    bool _applicationFirst = (matchLibraries(), true);
    platform::ManualScheduler clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(clock);
    platform::Context root{nullptr, nullptr};
    std::shared_ptr<config::IBrellumConfig> config = std::make_shared<config::IBrellumConfig>();
    std::shared_ptr<shell::MatchLaunchDatas> launch = std::make_shared<shell::MatchLaunchDatas>();
    std::shared_ptr<TestScreens> screens;
    std::shared_ptr<net::ChannelPipeline> lobby = std::make_shared<net::ChannelPipeline>();
    std::shared_ptr<OutgoingRecorder> lobbyOut = std::make_shared<OutgoingRecorder>();
    std::shared_ptr<OutgoingRecorder> matchOut = std::make_shared<OutgoingRecorder>();
    std::vector<std::string> boxes;
    std::shared_ptr<shell::MessageBoxEvent> lastBox;
    platform::Listener boxListener;
};

class MatchFlowFixture : public ::testing::Test, public MatchClient {};

} // namespace brellum::client::match::testing
