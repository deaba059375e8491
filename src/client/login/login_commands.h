#pragma once
// The commands of a sign-in: the start of the login screen, the connect request, the connection's
// opening, close and errors, the challenge answer, the version check, the server's refusals, the
// nickname choice and the message box of each login state.

#include "audio/audio_controller.h"
#include "client/chat/chat_lines.h"
#include "client/chat/chat_model.h"
#include "client/club/club_model.h"
#include "client/config/brellum_config.h"
#include "client/facebook/facebook_model.h"
#include "client/i18n/translator.h"
#include "client/login/login_model.h"
#include "client/network/builders.h"
#include "client/network/channel_events.h"
#include "client/network/lobby_handlers.h"
#include "client/options/options.h"
#include "client/shell/startup_params.h"
#include "net/pipeline.h"
#include "protocol/envelopes.h"
#include "toolkit/utils/network_event.h"

#include <optional>
#include <string>

namespace brellum::client::login {

using LobbyPipeline = platform::Named<net::ChannelPipeline, "LOBBY">;

/// Chooses the login method from the start-up parameters; a token is kept in memory only.
struct SetupLoginCommand {
    LoginModel& model;
    shell::StartupParamsManager& params;
    void execute();
};

/// Connects at once only for a token handed over by the game that signs players in for us.
struct AutoConnectCommand {
    LoginModel& model;
    config::IBrellumConfig& config;
    LobbyPipeline pipeline;
    void execute();
};

struct LoginCommand {
    LoginModel& model;
    config::IBrellumConfig& config;
    LobbyPipeline pipeline;
    const LoginEvent& event;
    void execute();
};

struct LoginChannelOpenedCommand {
    LoginModel& model;
    LobbyPipeline pipeline;
    void execute();
};

struct LoginLobbyChallengeCommand {
    LoginModel& model;
    LobbyPipeline pipeline;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// Also forgets the predefined clubs of the closed session, where the club model is mapped.
struct LoginChannelClosedCommand {
    LoginModel& model;
    audio::IAudioController& audio;
    options::OptionsModel& options;
    platform::Injector& injector;
    void execute();
};

struct LoginChannelErrorCommand {
    LoginModel& model;
    LobbyPipeline pipeline;
    const network::ChannelEvent& event;
    void execute();
};

/// Shows the message box of the new login state.
struct LoginStateChangedCommand {
    static constexpr const char* MB_CLICKED =
        "com.zizivazadadir.brellum.client.login.controller.LoginStateChangedCommand.MB_CLICKED";
    i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const LoginModelEvent& event;
    void execute();
};

struct SetLoginStateToFormCommand {
    LoginModel& model;
    void execute() { model.setState(LoginState::FORM, ""); }
};

/// The server's version against the client's, by the rule of major, minor, revision and quality.
class VersionChecker {
public:
    static constexpr const char* SNAPSHOT_QUALITY = "SNAPSHOT";
    VersionChecker(std::string clientVersion, const protocol::VersionMessage& server)
        : _client(std::move(clientVersion))
        , _server(server) {}
    /// Throws std::invalid_argument "Invalid client version ..." when the client text lacks
    /// major.minor.revision.
    bool check() const;

private:
    std::string _client;
    protocol::VersionMessage _server;
};

struct VersionCheckCommand {
    LoginModel& model;
    config::IBrellumConfig& config;
    i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    LobbyPipeline pipeline;
    network::LobbyMessageHandler& lobbyHandler;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The text of a login refusal; a ban with a date names the end of the ban in local time.
std::string loginErrorText(const i18n::ITranslator& translator, const protocol::LoginErrorMessage& message);

struct NexplayLoginErrorCommand {
    LoginModel& model;
    i18n::ITranslator& translator;
    options::OptionsModel& options;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct NexplayErrorCommand {
    LoginModel& model;
    i18n::ITranslator& translator;
    options::OptionsModel& options;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ChooseNicknameCommand {
    LoginModel& model;
    void execute() { model.setState(LoginState::NICKNAME_SELECTION, ""); }
};

struct SendNicknameCommand {
    LoginModel& model;
    LobbyPipeline pipeline;
    const NicknameSelectionEvent& event;
    void execute();
};

struct NicknameSelectionErrorCommand {
    LoginModel& model;
    i18n::ITranslator& translator;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// Root context: the server's account information after every sign-in; the chat starts afresh
/// with its welcome line.
struct ReceiveAccountInformationsCommand {
    AccountInformations& account;
    chat::IChatModel& chat;
    const chat::ChatMessageFactory& lines;
    const i18n::ITranslator& translator;
    platform::Injector& injector; // the social link, where the client has it
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// Every mapping of the login module's context, on its module and own command maps.
class LoginContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

/// The root context's share: the login model, the account and the account-information command.
class LoginRootContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

} // namespace brellum::client::login
