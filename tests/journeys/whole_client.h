#pragma once
// The whole client on the built resource root, its stage on a manual clock that the test moves, its
// sockets real. Counts what must never happen on the main road: an uncaught error, and a text,
// symbol or sound that the client asked for and did not have.
//
// Waits are counted on the clients' clock, not the wall: a step moves every live client's clock
// together, once the work that runs beside the loop (decoding, parsing models) is done, and gives
// the servers at least a millisecond of real time. A wait gives up only when both its clock budget
// and as much real time have passed, so a slower build (the sanitizers) walks the same road.

#include "client/account/account_informations.h"
#include "client/application/application_context.h"
#include "client/application/main_app.h"
#include "client/club/club_model.h"
#include "client/clubselection/club_selection_view.h"
#include "client/config/brellum_config.h"
#include "client/login/login_commands.h"
#include "client/login/login_view.h"
#include "client/match/match_module.h"
#include "client/match/match_view.h"
#include "client/match/model/match_model.h"
#include "client/match/panels/score_panel.h"
#include "client/match/resolution/view/match_playback.h"
#include "client/options/options_view.h"
#include "client/shell/message_box.h"
#include "client/shell/overlays/system_menu.h"
#include "client/shell/uncaught_errors.h"
#include "net/pipeline.h"
#include "platform/app.h"
#include "platform/diagnostics.h"
#include "platform/display_stage.h"
#include "platform/modules.h"
#include "platform/store.h"
#include "protocol/lobby/lobby.h"
#include "support/application.h"
#include "support/pointer.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui/artwork.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace brellum::test {

/// The stand-in server's program, built beside the tests.
inline const std::string STANDIN = std::string(BRELLUM_BINARY_DIR) + "/brellum-standin";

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
            line.loggerName == client::shell::BrellumLoggers::UNCAUGHT_ERROR)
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

/// How a whole client starts.
struct ClientStart {
    std::string home;                              // its stores
    std::map<std::string, std::string> parameters; // start-up options; the language is English unless set
    std::string root = BRELLUM_SHARE_DIR;          // the resource root
    bool fresh = true;                             // stores of an earlier run are removed first
    bool loginScreen = true;                       // waits for the login screen (a token start skips it)
    toolkit::logging::Level level = toolkit::logging::Level::WARN;
    std::vector<std::shared_ptr<toolkit::logging::Target>> targets; // more log targets, for the test
};

struct WholeClient {
    static constexpr int FRAME_MS = 16;
    /// The budget of a wait that names none: of the clock, and as much real time.
    static constexpr int WAIT_MS = 10000;
    platform::Application& app = application();
    platform::ManualScheduler clock{0, 1'767'225'600'000};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(clock);
    std::shared_ptr<CountingTarget> log;
    std::unique_ptr<client::application::BrellumClient> client;

    /// Starts the client in `home` (its stores) and waits for the login screen.
    explicit WholeClient(const std::string& home, std::map<std::string, std::string> parameters = {})
        : WholeClient(ClientStart{home, std::move(parameters)}) {}
    explicit WholeClient(ClientStart start) {
        if (start.fresh) std::filesystem::remove_all(start.home);
        platform::LocalStore::setDirectory(start.home);
        start.parameters.emplace("lang", "en");
        app.scheduler().setUncaughtHandler(
            [](std::exception_ptr e) { client::shell::UncaughtErrorsHandler().handle(e); });
        client = std::make_unique<client::application::BrellumClient>(stage, start.root, start.parameters);
        // The log is the process's: clients that play together count into one.
        if (live().empty()) {
            log = std::make_shared<CountingTarget>();
            start.targets.push_back(log);
            toolkit::logging::LoggingConfiguration::reset(start.level, start.targets);
        } else {
            log = live().front()->log;
        }
        live().push_back(this);
        stage->startFrames();
        using client::shell::BrellumViews;
        const bool started = waitFor(
            [&] {
                return context() &&
                       (!start.loginScreen || screens().currentViewType() == BrellumViews::LOGIN);
            },
            20000);
        if (!started) {
            std::erase(live(), this);
            throw std::runtime_error("the client did not reach its login screen: " +
                                     client->mainApp().errorText());
        }
    }
    ~WholeClient() {
        stage->stopFrames();
        client.reset();
        for (int i = 0; i < 5; ++i)
            step();
        std::erase(live(), this);
    }
    WholeClient(const WholeClient&) = delete;
    WholeClient& operator=(const WholeClient&) = delete;

    /// One step of every live client: what the sockets brought, the work beside the loop finished,
    /// then `ms` of their clocks.
    void step(int ms = FRAME_MS) {
        app.processPending();
        platform::BackgroundWork::waitIdle(60000);
        for (auto* c : live())
            c->clock.advance(ms);
    }
    /// The options' 3D switch, off: with software OpenGL every frame of the stadium takes tens of
    /// milliseconds, too slow for the thousands of frames these journeys step through.
    void withoutScene() { root().get<client::config::IBrellumConfig>().activate3DScene = false; }
    /// Steps until `done`. Fails once the clock has run `budgetMs` and as much real time has passed;
    /// each step gives the servers at least a millisecond of it.
    bool waitFor(const std::function<bool()>& done, int budgetMs = WAIT_MS, int stepMs = FRAME_MS) {
        const auto began = std::chrono::steady_clock::now();
        const auto from = clock.now();
        while (!done()) {
            if (clock.now() - from >= budgetMs &&
                std::chrono::steady_clock::now() - began >= std::chrono::milliseconds(budgetMs))
                return false;
            step(stepMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Lets `ms` pass on the clock and in the world, for what servers do in their own time.
    void pass(int ms, int stepMs = FRAME_MS) {
        waitFor([] { return false; }, ms, stepMs);
    }

    client::application::ApplicationContext* context() const { return client->mainApp().context(); }
    platform::Injector& root() const { return context()->injector; }
    client::shell::IBrellumViewDisplayer& screens() const {
        return root().get<client::shell::IBrellumViewDisplayer>();
    }
    client::login::LoginModel& login() const { return root().get<client::login::LoginModel>(); }
    client::shell::MessageBoxView& box() const { return root().get<client::shell::MessageBoxView>(); }
    std::string boxText() const {
        if (!box().visible) return "";
        auto field = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(
            box(), "resizableTextInstance.labelInstance");
        return field->text();
    }
    /// The match screen on show, if any.
    client::match::MatchModule* matchModule() {
        if (!context() || screens().currentViewType() != client::shell::BrellumViews::MATCH) return nullptr;
        return find<client::match::MatchModule>();
    }
    client::match::MatchModel* match() {
        auto* module = matchModule();
        if (!module || !module->context()) return nullptr;
        return &module->context()->injector.get<client::match::MatchModel>();
    }

    /// A display object of type T on the stage: the one found last while it stays there, else the
    /// first. Walking the whole stage at every step would cost the journeys most of their time.
    template <class T> T* find() const {
        auto& held = _found[std::type_index(typeid(T))];
        if (auto last = held.lock(); last && last->stage()) return dynamic_cast<T*>(last.get());
        T* found = nullptr;
        std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
            if (found) return;
            if (auto* t = dynamic_cast<T*>(&o); t && o.stage()) found = t;
            if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
                for (int i = 0; i < c->numChildren() && !found; ++i)
                    walk(*c->getChildAt(i));
        };
        walk(*stage);
        held = found ? found->shared_from_this() : nullptr;
        return found;
    }

    void click(const platform::DisplayObject& target) {
        test::click(*stage, target);
        for (int i = 0; i < 3; ++i)
            step();
    }
    /// Clicks into a field, rubs out what it holds and types the text.
    void typeInto(const platform::TextField& field, const std::string& text) {
        click(field);
        stage->keyDown(35); // End
        for (std::size_t i = field.text().size(); i > 0; --i)
            stage->keyDown(8, 8); // Backspace
        // One key a character: an accented letter is one key with its whole UTF-8 sequence.
        for (std::size_t i = 0; i < text.size();) {
            const auto u = static_cast<unsigned char>(text[i]);
            const std::size_t length = u < 0x80 ? 1 : u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
            std::uint32_t code = length == 1 ? u : u & (0x3F >> (length - 1));
            for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
                code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            const std::uint32_t keyCode = length == 1 && std::isalnum(u) ? std::toupper(u) : 0;
            stage->keyDown(keyCode, code, text.substr(i, length));
            i += length;
        }
    }
    void pressEnter() { stage->keyDown(13, 13); }

private:
    mutable std::map<std::type_index, std::weak_ptr<platform::DisplayObject>> _found;
    static std::vector<WholeClient*>& live() {
        static std::vector<WholeClient*> clients;
        return clients;
    }

public:
    /// Logs out from the options panel, giving a running match up first, and closes the box that
    /// says the connection is closed.
    void logOut() {
        click(*root().get<client::shell::overlays::SystemMenuView>().optionsButton());
        click(*root().get<client::options::OptionsView>().panel()->disconnectButton);
        using client::login::LoginState;
        waitFor([&] { return login().state() == LoginState::CONNECTION_CLOSED || box().visible; }, 2000);
        if (login().state() != LoginState::CONNECTION_CLOSED && box().visible) click(*box().firstButton());
        if (!waitFor([&] { return login().state() == LoginState::CONNECTION_CLOSED; }))
            throw std::runtime_error("the logout did not close the connection: " + log->tail());
        click(*box().firstButton());
    }
    /// Signs in with the login form; a new account then chooses its nickname in the prompt and its
    /// club, the club-th one of the selection screen, or with club 0 stays on that screen.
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
        const auto home = client::shell::BrellumViews::MATCHMAKING;
        // A new account chooses its club on the club selection screen, as a player would.
        waitFor([&] {
            return screens().currentViewType() == home || find<client::clubselection::ClubSelectionView>();
        });
        if (find<client::clubselection::ClubSelectionView>()) {
            if (club == 0) return;
            // Each click runs the loop, and a server that ends the session takes the screen away
            // under it: the view is looked up again before every step.
            const auto skin = [&] {
                auto* selection = find<client::clubselection::ClubSelectionView>();
                if (!selection)
                    throw std::runtime_error("the club selection screen went away: " + log->tail());
                return selection->skin();
            };
            for (int i = 0; i < club; ++i)
                click(*skin()->next);
            typeInto(*skin()->teamName, nickname + " Rovers");
            click(*skin()->validateButton);
        }
        if (!waitFor([&] { return screens().currentViewType() == home && !clubs.brellumers().empty(); }))
            throw std::runtime_error("the home screen did not come: " + log->tail());
    }
};

/// Plays the match on show to its end as a hurried player: the gong once in every phase, no to a
/// concession, then the end billboard's close. The order phases played, or -1 when the match did not
/// end within the budget or left no billboard.
inline int playMatchToTheEnd(WholeClient& client, int budgetMs = 150000) {
    using client::match::MatchState;
    std::set<std::pair<std::uint32_t, MatchState>> struck;
    int turns = 0;
    const bool ended = client.waitFor(
        [&] {
            auto* match = client.match();
            if (!match) return false;
            const auto state = match->state();
            if (state == MatchState::MATCH_END) return true;
            if (client.box().visible && client.box().secondButton() && client.box().secondButton()->visible) {
                client.click(*client.box().secondButton());
                return false;
            }
            const bool phase = state == MatchState::PLACEMENT_PHASE || state == MatchState::ORDER_PHASE;
            // The gong sleeps for a phase's first seconds and sends once: strike until it does.
            auto* score = client.find<client::match::ScorePanelView>();
            if (phase && score && score->stage()) {
                if (struck.insert({match->turn(), state}).second) turns += state == MatchState::ORDER_PHASE;
                client.click(score->gongButton());
            }
            return false;
        },
        budgetMs, 50);
    client::match::EndBillboardView* billboard = nullptr;
    if (!ended || !client.waitFor(
                      [&] { return (billboard = client.find<client::match::EndBillboardView>()) != nullptr; },
                      WholeClient::WAIT_MS, 50))
        return -1;
    if (billboard->score().empty()) return -1;
    client.click(*billboard->closeButton());
    return turns;
}

} // namespace brellum::test
