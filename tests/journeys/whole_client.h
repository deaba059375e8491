#pragma once
// The whole client on the built resource root, its stage on a manual clock that the test moves, its
// sockets real. Counts what must never happen on the main road: an uncaught error, and a text,
// symbol or sound that the client asked for and did not have.

#include "client/account/account_informations.h"
#include "client/application/application_context.h"
#include "client/application/main_app.h"
#include "client/application/message_box.h"
#include "client/application/uncaught_errors.h"
#include "client/club/club_model.h"
#include "client/config/brellum_config.h"
#include "client/login/login_commands.h"
#include "client/login/login_view.h"
#include "client/match/match_module.h"
#include "client/match/model/match_model.h"
#include "client/match/resolution/view/match_playback.h"
#include "net/pipeline.h"
#include "platform/app.h"
#include "platform/diagnostics.h"
#include "platform/display_stage.h"
#include "platform/modules.h"
#include "platform/store.h"
#include "protocol/lobby/lobby.h"
#include "support/application.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui/artwork.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace brellum::test {

/// Counts lines by logger and keeps the last ones, for the report of a failed case.
class CountingTarget : public toolkit::logging::Target {
public:
    std::map<std::string, int> byLogger;
    std::deque<std::string> last;
    std::vector<std::string> faults; // every uncaught error and every miss
    void print(const toolkit::logging::LogLine& line) override {
        ++byLogger[line.loggerName];
        last.push_back(line.loggerName + ": " + line.text);
        if (last.size() > 40) last.pop_front();
        if (line.loggerName == platform::MISSING ||
            line.loggerName == client::application::BrellumLoggers::UNCAUGHT_ERROR)
            faults.push_back(line.loggerName + ": " + line.text);
    }
    int count(const std::string& logger) const {
        auto found = byLogger.find(logger);
        return found == byLogger.end() ? 0 : found->second;
    }
    std::string tail() const {
        std::string all;
        for (const auto& line : last)
            all += line + "\n";
        return all;
    }
};

struct WholeClient {
    static constexpr int FRAME_MS = 16;
    platform::Application& app = application();
    platform::ManualScheduler clock{0, 1'767'225'600'000};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(clock);
    std::shared_ptr<CountingTarget> log = std::make_shared<CountingTarget>();
    std::unique_ptr<client::application::BrellumClient> client;

    /// Starts the client in `home` (its stores) and waits for the login screen.
    explicit WholeClient(const std::string& home, std::map<std::string, std::string> parameters = {}) {
        std::filesystem::remove_all(home);
        platform::LocalStore::setDirectory(home);
        parameters.emplace("lang", "en");
        app.scheduler().setUncaughtHandler(
            [](std::exception_ptr e) { client::application::UncaughtErrorsHandler().handle(e); });
        client = std::make_unique<client::application::BrellumClient>(stage, BRELLUM_SHARE_DIR, parameters);
        toolkit::logging::LoggingConfiguration::reset(toolkit::logging::Level::WARN, {log});
        stage->startFrames();
        using client::application::BrellumViews;
        if (!waitFor([&] { return context() && screens().currentViewType() == BrellumViews::LOGIN; }, 20000))
            throw std::runtime_error("the client did not reach its login screen: " +
                                     client->mainApp().errorText());
    }
    ~WholeClient() {
        stage->stopFrames();
        client.reset();
        for (int i = 0; i < 5; ++i)
            step();
    }

    /// One step: what the sockets brought, then `ms` of the client's clock.
    /// While the match screen waits on work off the loop (its art, stadium and sprite engine), the
    /// step gives that work a millisecond of real time and moves the clock by as much: the manual
    /// clock must not outrun what takes real time, or every patience on it runs out.
    void step(int ms = FRAME_MS) {
        app.processPending();
        if (client && loadingMatch()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ms = 1;
        }
        clock.advance(ms);
    }
    /// The options' 3D switch, off: with software OpenGL every frame of the stadium takes tens of
    /// milliseconds, too slow for the thousands of frames these journeys step through.
    void withoutScene() { root().get<client::config::IBrellumConfig>().activate3DScene = false; }
    bool loadingMatch() {
        auto* module = matchModule();
        if (!module || !module->context() || module->context()->disposed()) return false;
        auto& injector = module->context()->injector;
        if (!injector.get<client::match::InGameSetup>().ready()) return true;
        if (!injector.has<client::match::IMatchPlayback>()) return false;
        auto* playback = dynamic_cast<client::match::resolution::MatchPlayback*>(
            &injector.get<client::match::IMatchPlayback>());
        return playback && playback->loading() == client::match::resolution::MatchPlayback::Loading::PENDING;
    }
    /// Steps until `done`, for at most `realMs`. Servers keep real time: each step also gives them a
    /// millisecond, while the client's clock runs ahead by `stepMs`.
    bool waitFor(const std::function<bool()>& done, int realMs = 10000, int stepMs = FRAME_MS) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            step(stepMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    client::application::ApplicationContext* context() const { return client->mainApp().context(); }
    platform::Injector& root() const { return context()->injector; }
    client::application::IBrellumViewDisplayer& screens() const {
        return root().get<client::application::IBrellumViewDisplayer>();
    }
    client::login::LoginModel& login() const { return root().get<client::login::LoginModel>(); }
    client::application::MessageBoxView& box() const {
        return root().get<client::application::MessageBoxView>();
    }
    std::string boxText() const {
        if (!box().visible) return "";
        auto field = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(
            box(), "resizableTextInstance.labelInstance");
        return field->text();
    }
    /// The match screen on show, if any.
    client::match::MatchModule* matchModule() {
        if (!context() || screens().currentViewType() != client::application::BrellumViews::MATCH)
            return nullptr;
        auto held = _matchModule.lock();
        if (!held || !held->stage()) {
            auto* found = find<client::match::MatchModule>();
            held = found ? found->shared_from_this() : nullptr;
            _matchModule = held;
        }
        return static_cast<client::match::MatchModule*>(held.get());
    }
    client::match::MatchModel* match() {
        auto* module = matchModule();
        if (!module || !module->context()) return nullptr;
        return &module->context()->injector.get<client::match::MatchModel>();
    }

    /// The first display object of type T on the stage.
    template <class T> T* find() const {
        T* found = nullptr;
        std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
            if (found) return;
            if (auto* t = dynamic_cast<T*>(&o); t && o.stage()) found = t;
            if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
                for (int i = 0; i < c->numChildren(); ++i)
                    walk(*c->getChildAt(i));
        };
        walk(*stage);
        return found;
    }

    void click(const platform::DisplayObject& target) {
        const auto b = target.getBounds(stage.get());
        const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
        for (int i = 0; i < 3; ++i)
            step();
    }
    /// Clicks into a field, rubs out what it holds and types the text.
    void typeInto(const platform::TextField& field, const std::string& text) {
        click(field);
        stage->keyDown(35); // End
        for (std::size_t i = field.text().size(); i > 0; --i)
            stage->keyDown(8, 8); // Backspace
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            stage->keyDown(std::isalnum(u) ? static_cast<std::uint32_t>(std::toupper(u)) : 0, u,
                           std::string(1, c));
        }
    }
    void pressEnter() { stage->keyDown(13, 13); }

private:
    std::weak_ptr<platform::DisplayObject> _matchModule;

public:
    /// Signs in with the login form; a new account then chooses its nickname in the prompt and its
    /// club.
    void signIn(std::uint16_t port, const std::string& account, const std::string& nickname, int club) {
        auto& config = root().get<client::config::IBrellumConfig>();
        config.serverHost = "127.0.0.1";
        config.serverPort = port;
        auto* view = find<client::login::LoginView>();
        if (!view) throw std::runtime_error("no login screen");
        auto& form = *view->skin()->userPassPanel;
        typeInto(*form.loginInputField, account);
        typeInto(*form.passwordInputField, "secret-" + account);
        click(*view->skin()->loginButton);
        using client::login::LoginState;
        auto& nick = root().get<client::account::AccountInformations>();
        if (!waitFor(
                [&] { return login().state() == LoginState::NICKNAME_SELECTION || !nick.nickname.empty(); }))
            throw std::runtime_error("no answer to the sign-in: " + log->tail());
        if (login().state() == LoginState::NICKNAME_SELECTION) {
            auto& prompt = *view->nicknameView()->skin();
            typeInto(*prompt.pseudoField, nickname);
            click(*prompt.confirmButton);
            if (!waitFor([&] { return nick.nickname == nickname; }))
                throw std::runtime_error("the nickname was not taken");
        }
        auto& clubs = root().get<client::club::ClubModel>();
        const auto home = client::application::BrellumViews::MATCHMAKING;
        // A new account is offered the ready clubs, which no screen shows yet: it answers as that
        // screen would.
        waitFor([&] { return screens().currentViewType() == home; }, 1500);
        if (screens().currentViewType() != home) {
            protocol::PredefinedClubSelectionMessage pick;
            pick.clubId = static_cast<std::uint64_t>(club);
            pick.clubName = nickname + " Rovers";
            pick.paletteId = 1;
            pick.firstColorIsDark = false;
            pick.firstColor = protocol::ColorData{200, 60, 40};
            pick.secondColor = protocol::ColorData{240, 230, 200};
            pick.patternColor = protocol::ColorData{40, 40, 40};
            root().get<net::ChannelPipeline>("LOBBY").sendDownstream(std::move(pick));
        }
        if (!waitFor([&] { return screens().currentViewType() == home && !clubs.brellumers().empty(); }))
            throw std::runtime_error("the home screen did not come: " + log->tail());
    }
};

} // namespace brellum::test
