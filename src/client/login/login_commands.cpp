/*
 * Carries a sign-in from the start-up parameters to the received account, as commands that run on
 * events and record their progress in the shared LoginModel. A changed state triggers
 * LoginStateChangedCommand, which picks the message box for it. With LOGIN_PASS the credentials
 * wait in the model until the server's challenge is answered; with LOGIN_TOKEN they are sent as
 * soon as the channel opens. Connection errors, closes and login refusals end in a state whose box
 * leads back to the form when clicked. The two configure methods at the end tie the events to the
 * commands.
 */
#include "client/login/login_commands.h"

#include "client/facebook/facebook_context.h"

#include "client/i18n/lang_constants.h"
#include "client/login/md5.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/message_box.h"
#include "client/shell/startup_params.h"
#include "toolkit/logging/logger.h"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace brellum::client::login {

namespace L = i18n::LangConstants;
using shell::MessageBoxEvent;
using toolkit::logging::LoggerFactory;

namespace {

const auto LOGIN_LOGGER =
    LoggerFactory::getLogger("com.zizivazadadir.brellum.client.login.controller.LoginCommand");
const auto OPENED_LOGGER =
    LoggerFactory::getLogger("com.zizivazadadir.brellum.client.login.controller.LoginChannelOpenedCommand");
const auto CHALLENGE_LOGGER =
    LoggerFactory::getLogger("com.zizivazadadir.brellum.client.login.controller.LoginLobbyChallengeCommand");
const auto VERSION_LOGGER =
    LoggerFactory::getLogger("com.zizivazadadir.brellum.client.login.controller.VersionCheckCommand");
const auto SESSION_LOGGER =
    LoggerFactory::getLogger("com.zizivazadadir.brellum.client.login.controller.NexplayErrorCommand");

/// Opens the lobby connection to the configured server; a port no socket can take fails at once.
void connect(LoginModel& model, const config::IBrellumConfig& config, net::ChannelPipeline& pipeline) {
    // The state is set before the port check, so the waiting box comes first and a bad port then
    // replaces it with the error box.
    model.setState(LoginState::CONNECTION, "");
    LOGIN_LOGGER.info("connecting to {}:{}", config.serverHost, config.serverPort);
    if (config.serverPort < 1 || config.serverPort > 65535) {
        const std::string text = "Invalid port " + std::to_string(config.serverPort);
        LOGIN_LOGGER.error("{}", text);
        model.setState(LoginState::CONNECTION_ERROR, text);
        return;
    }
    pipeline.openConnection(config.serverHost, config.serverPort);
}

/// The leading decimal digits of a piece, 0 when it has none; huge values saturate.
std::uint64_t leadingNumber(const std::string& piece) {
    std::uint64_t value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') break;
        // The cap is applied after every digit, so value * 10 stays far below the 64-bit limit
        // however long the text is. It still lies above INT32_MAX, which lets SetupLoginCommand
        // clamp oversized ids. "12a" gives 12, "a12" gives 0.
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'), 1ULL << 40);
    }
    return value;
}

// Empty pieces are kept, and the result has at least one element even for empty text, so a caller
// may read index 0 unchecked. "1..3" split at '.' gives "1", "" and "3".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

/// The ban's end in local time, or nothing when the date cannot be shown.
std::optional<std::tm> localBanEnd(double untilDate) {
    // A NaN or infinity must be refused here, before the cast to time_t further down: converting a
    // double that the integer type cannot hold is undefined behaviour.
    if (!std::isfinite(untilDate) || untilDate <= 0) return std::nullopt;
    // untilDate counts milliseconds, time_t seconds: 1999 becomes 1.
    const double seconds = std::floor(untilDate / 1000);
    // Far beyond any calendar a text can show: refused rather than wrapped.
    if (seconds > 253402300799.0) return std::nullopt;
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) return std::nullopt;
    return local;
}

} // namespace

void SetupLoginCommand::execute() {
    using shell::StartupParams;
    const auto nickname = params.getValue(StartupParams::NICKNAME);
    const auto token = params.getValue(StartupParams::TOKEN);
    const auto game = params.getValue(StartupParams::FROM_GAME_ID);
    std::optional<std::int32_t> gameId;
    // gameId stays empty unless a digit follows the optional sign: "-5" gives -5 and "12abc" gives
    // 12, while "", "-" and "abc" give nothing and lead to LOGIN_PASS below.
    if (game) {
        std::size_t i = 0;
        // Set for either sign, because it only decides whether the first character is skipped; the
        // minus itself is applied in the clamp below.
        const bool negative = !game->empty() && ((*game)[0] == '-' || (*game)[0] == '+');
        if (negative) i = 1;
        if (i < game->size() && (*game)[i] >= '0' && (*game)[i] <= '9') {
            const auto value = static_cast<std::int64_t>(leadingNumber(game->substr(i)));
            gameId = static_cast<std::int32_t>(
                std::clamp<std::int64_t>((*game)[0] == '-' ? -value : value, INT32_MIN, INT32_MAX));
        }
    }
    // The token method needs all three parameters; if one is absent or the id is unreadable, the
    // player signs in with a password.
    if (!nickname || !token || !gameId) {
        model.setLoginMethod(LoginMethod::LOGIN_PASS);
        return;
    }
    model.setLoginMethod(LoginMethod::LOGIN_TOKEN);
    model.setCredentials(nickname, token, true, *gameId);
}

void AutoConnectCommand::execute() {
    // Tokens from other games do not connect here. Their credentials stay in the model until a
    // LoginEvent makes LoginCommand connect with them.
    if (model.loginMethod() == LoginMethod::LOGIN_TOKEN &&
        model.fromGameId() == shell::StartupParams::KORVATH_ID)
        connect(model, config, *pipeline);
}

void LoginCommand::execute() {
    // Only the password method takes its credentials from the event. With a token the event's
    // fields are ignored and the stored pair is used; if either half is missing, nothing happens
    // and the state stays as it is.
    if (model.loginMethod() == LoginMethod::LOGIN_PASS)
        model.setCredentials(event.account, event.password, event.rememberMe);
    else if (!model.account() || !model.password())
        return;
    connect(model, config, *pipeline);
}

void LoginChannelOpenedCommand::execute() {
    OPENED_LOGGER.info("connected");
    // The password method sends nothing at this point: it has to wait for the nonce that
    // LoginLobbyChallengeCommand receives.
    if (model.loginMethod() != LoginMethod::LOGIN_TOKEN || !model.account() || !model.password()) return;
    pipeline->sendDownstream(network::NexplayProtocolMessageBuilder().crossGameLoginMessage(
        *model.account(), *model.password(), model.fromGameId()));
}

void LoginLobbyChallengeCommand::execute() {
    if (model.loginMethod() == LoginMethod::LOGIN_TOKEN) return;
    // Both are gone once a challenge has been answered, so a second challenge on the same sign-in
    // ends here with a warning and sends no answer.
    if (!model.account() || !model.password()) {
        CHALLENGE_LOGGER.warn(
            "Login challenge message receive but credentials are empty (so we was probably already logged).");
        return;
    }
    const auto& challenge = event.message<protocol::LoginChallengeMessage>();
    // The password itself is not put in the request, only the answer computed from it and the
    // server's nonce.
    const std::string answer = challengeAnswer(*model.password(), challenge.nonce.value_or(""));
    pipeline->sendDownstream(
        network::NexplayProtocolMessageBuilder().loginRequestMessage(*model.account(), answer));
    model.setState(LoginState::AUTHENTICATION, "");
    // Must come last, since the answer and the request above are built from these credentials.
    // After this, another password sign-in needs a new LoginEvent to fill them again.
    model.clearCredentials();
}

void LoginChannelClosedCommand::execute() {
    for (const char* channel : audio::AudioConfiguration::AUDIO_CHANNELS)
        audio.fadeOutAllSounds(channel, 2000);
    // The club model is not mapped in every situation, so its presence is tested before it is
    // fetched.
    if (injector.has<club::ClubModel>()) injector.get<club::ClubModel>().setPredefinedClubs(std::nullopt);
    // This has to precede setState, because LoginStateChangedCommand reads closedByPlayer to
    // choose between the "closed" and "lost" texts. The exchange also resets logoutAsked, so a
    // later drop of a new connection is not taken for a logout.
    model.closedByPlayer = std::exchange(options.logoutAsked, false);
    model.setState(LoginState::CONNECTION_CLOSED, "");
    options.setDisplay(false);
}

void LoginChannelErrorCommand::execute() {
    // The close is announced at once, so its box is replaced by the error's below.
    pipeline->closeConnection();
    // The event's text is kept as the state message only; the box for CONNECTION_ERROR shows a
    // general translated text instead.
    model.setState(LoginState::CONNECTION_ERROR, event.text);
}

void LoginStateChangedCommand::execute() {
    // A waiting box is given no button or event; it stays until a later state replaces or hides
    // it.
    const auto waiting = [&](const char* key) {
        auto box = MessageBoxEvent::waiting(platform::Markup::trusted(translator.getText(key)));
        modules.dispatchEvent(box);
    };
    // The OK button dispatches MB_CLICKED, which is mapped to SetLoginStateToFormCommand, so
    // acknowledging the box returns the login to FORM.
    const auto infos = [&](const std::string& text) {
        auto box = MessageBoxEvent::infos(platform::Markup::trusted(text), translator.getText(L::OK),
                                          std::make_shared<platform::Event>(MB_CLICKED));
        modules.dispatchEvent(box);
    };
    const auto hide = [&] {
        auto box = MessageBoxEvent::hide();
        modules.dispatchEvent(box);
    };
    switch (event.login.state()) {
    case LoginState::CONNECTION:
        return waiting(L::LOGIN_CONNECTION);
    case LoginState::AUTHENTICATION:
        return waiting(L::LOGIN_AUTHENTICATION);
    case LoginState::CONNECTION_ERROR:
        return infos(translator.getText(L::LOGIN_CONNECTION_ERROR));
    case LoginState::CONNECTION_CLOSED:
        return infos(translator.getText(event.login.closedByPlayer ? L::LOGIN_CONNECTION_CLOSED
                                                                   : L::LOGIN_CONNECTION_LOST));
    case LoginState::LOGIN_ERROR:
        // The message is already translated here: NexplayLoginErrorCommand and NexplayErrorCommand
        // store finished text, not a key.
        return infos(event.login.stateMessage());
    case LoginState::NICKNAME_SELECTION:
    case LoginState::NICKNAME_SELECTION_ERROR:
        return hide();
    case LoginState::NICKNAME_SELECTED:
        return waiting(L::NICKNAMESELECTION_NICKNAME_SENDING);
    default:
        return; // FORM leaves the box as it is
    }
}

// Anything from the first '|' on is dropped, then the quality is cut off at '-'.
// "1.4.7-SNAPSHOT|x" gives the numbers 1, 4, 7 and the quality SNAPSHOT. Without a '|', find
// returns npos and the whole text is used.
bool VersionChecker::check() const {
    const std::string version = _client.substr(0, _client.find('|'));
    const auto dashed = split(version, '-');
    const auto numbers = split(dashed[0], '.');
    // Only the count of pieces is checked. A piece without leading digits reads as 0, so "1.x.3"
    // passes as 1.0.3 while "1.4" throws.
    if (numbers.size() != 3) throw std::invalid_argument("Invalid client version " + _client);
    const std::uint64_t major = leadingNumber(numbers[0]), minor = leadingNumber(numbers[1]),
                        revision = leadingNumber(numbers[2]);
    // Any other quality, such as "RC", counts as a release on both sides, as does a missing one.
    const bool clientSnapshot = dashed.size() > 1 && dashed[1] == SNAPSHOT_QUALITY;
    const bool serverSnapshot = _server.quality == std::optional<std::string>(SNAPSHOT_QUALITY);
    if (major != _server.major || minor != _server.minor) return false;
    // Two snapshots match on major and minor alone. Otherwise the snapshot side may be equal or
    // ahead: client 1.4.7-SNAPSHOT accepts server release 1.4.6 but not 1.4.8, and client release
    // 1.4.6 accepts server 1.4.7 as a snapshot. Two releases need equal revisions.
    if (clientSnapshot && serverSnapshot) return true;
    if (clientSnapshot) return revision >= _server.revision;
    if (serverSnapshot) return revision <= _server.revision;
    return revision == _server.revision;
}

void VersionCheckCommand::execute() {
    const auto& server = event.message<protocol::VersionMessage>();
    // Starts as false so that an unreadable client version, which makes check throw, is handled as
    // a mismatch.
    bool accepted = false;
    try {
        accepted = VersionChecker(config.version, server).check();
    } catch (const std::invalid_argument& error) {
        VERSION_LOGGER.error("{}; the server's version is refused.", error.what());
    }
    if (accepted) return;
    // FORM does not touch the message box, so the waiting box remains until the mismatch box
    // dispatched at the end takes its place.
    model.setState(LoginState::FORM, "");
    // Without its lobby handler nothing of this connection reaches the modules: no close box follows.
    pipeline->remove(lobbyHandler);
    pipeline->closeConnection();
    auto box = MessageBoxEvent::infos(
        platform::Markup::trusted(translator.getText(L::LOGIN_AUTH_ERROR_NEXPLAY_VERSION_MISMATCH)),
        translator.getText(L::RELOAD), std::make_shared<shell::RefreshWebPageEvent>());
    modules.dispatchEvent(box);
}

std::string loginErrorText(const i18n::ITranslator& translator, const protocol::LoginErrorMessage& message) {
    using Type = protocol::LoginErrorMessage::ErrorType;
    // The type comes off the network and may hold a number outside the enum, so it is compared as
    // an integer against the first and last accepted values. A new error type beyond these bounds
    // gets the unknown-error text until the bounds are moved.
    const auto type = static_cast<std::int32_t>(message.errorType);
    if (type < static_cast<std::int32_t>(Type::AUTH_SERVICE_UNAVAILABLE) ||
        type > static_cast<std::int32_t>(Type::INVALID_NICKNAME))
        return translator.getText(L::LOGIN_AUTHENTIFICATION_ERROR_UNKNOWN);
    if (message.errorType == Type::BANNED_ACCOUNT) {
        const auto end = message.untilDate ? localBanEnd(*message.untilDate) : std::nullopt;
        // A ban with no date, or with one localBanEnd refuses, gets its own text that needs no
        // date values.
        if (!end) return translator.getText(L::LOGIN_AUTH_ERROR_NEXPLAY_BANNED_ACCOUNT);
        // The values go in as day, month, year, hour, minute, and the translated text must expect
        // that order. std::tm counts months from 0 and years from 1900, hence the additions:
        // tm_mday 5 with tm_mon 0 becomes "05" and "01".
        return translator.getEnumTranslation(L::LOGIN_AUTH_ERROR_NEXPLAY_PROTOCOL_ENUM, type,
                                             twoDigits(end->tm_mday), twoDigits(end->tm_mon + 1),
                                             std::to_string(end->tm_year + 1900), twoDigits(end->tm_hour),
                                             twoDigits(end->tm_min));
    }
    return translator.getEnumTranslation(L::LOGIN_AUTH_ERROR_NEXPLAY_PROTOCOL_ENUM, type);
}

void NexplayLoginErrorCommand::execute() {
    model.setState(LoginState::LOGIN_ERROR,
                   loginErrorText(translator, event.message<protocol::LoginErrorMessage>()));
    options.setDisplay(false);
}

void NexplayErrorCommand::execute() {
    using Type = protocol::ErrorMessage::ErrorType;
    const char* key = nullptr;
    switch (event.message<protocol::ErrorMessage>().errorType) {
    case Type::AUTH_TIMEOUT:
        key = L::SESSION_AUTH_TIMEOUT;
        break;
    case Type::SESSION_TIMEOUT:
        key = L::SESSION_TIMEOUT;
        break;
    case Type::SESSION_INVALID:
        key = L::SESSION_INVALID;
        break;
    default:
        // Other error types leave the login state and the options untouched; this return also
        // keeps a null key from reaching getText.
        return;
    }
    const std::string text = translator.getText(key);
    SESSION_LOGGER.error("Session error :{}", text);
    model.setState(LoginState::LOGIN_ERROR, text);
    options.setDisplay(false);
}

void SendNicknameCommand::execute() {
    // Set before the request goes out, so that a state caused by the server's reply comes after
    // this one and is not overwritten.
    model.setState(LoginState::NICKNAME_SELECTED, "");
    pipeline->sendRequest(network::NexplayProtocolMessageBuilder().nicknameSelectionMessage(event.nickname));
}

void NicknameSelectionErrorCommand::execute() {
    const auto type = event.message<protocol::NicknameSelectionErrorMessage>().type;
    // For this state LoginStateChangedCommand only hides the waiting box, so the reason is
    // available through the state message alone.
    model.setState(LoginState::NICKNAME_SELECTION_ERROR,
                   translator.getEnumTranslation(L::NICKNAMESELECTION_ERRORS_ENUM, type));
}

void ReceiveAccountInformationsCommand::execute() {
    const auto& message = event.message<protocol::AccountInformationMessage>();
    // Stored before the welcome line is built, which reads the name back from the account. A
    // missing nickname becomes an empty one.
    account.nickname = message.nickname.value_or("");
    account.setLang(message.lang);
    account.administrator = message.administrator;
    account.moderator = message.moderator;
    // Clearing must come before the welcome line is added, or the line would vanish with the old
    // chat.
    chat.clear();
    chat.addMessage(lines.createInfoMessage(translator.getText(L::WELCOME_NOTIFICATION, account.nickname)));
    if (injector.has<facebook::IFacebookModel>())
        facebook::setupAfterLogin(injector.get<facebook::IFacebookModel>(), message.facebookUid);
}

void LoginContextPart::configure(platform::Context& context) {
    using network::LobbyMessageHandler;
    using network::LobbyNexplayMessageHandler;
    using toolkit::NetworkMessageEvent;
    // Server and channel events arrive on the module map, while the log-in and nickname requests
    // at the end use the context's own map. A command that holds an event member names that
    // event's type as second template argument; the others give only the command.
    auto& modules = context.moduleCommandMap;
    modules.mapEvent<AutoConnectCommand>(shell::AUTO_CONNECT);
    modules.mapEvent<LoginChannelOpenedCommand>(LobbyMessageHandler::CHANNEL_OPENED);
    modules.mapEvent<LoginChannelClosedCommand>(LobbyMessageHandler::CHANNEL_CLOSED);
    modules.mapEvent<LoginChannelErrorCommand, network::ChannelEvent>(LobbyMessageHandler::CHANNEL_ERROR);
    modules.mapEvent<NexplayLoginErrorCommand, NetworkMessageEvent>(LobbyNexplayMessageHandler::LOGIN_ERROR);
    modules.mapEvent<LoginLobbyChallengeCommand, NetworkMessageEvent>(
        LobbyNexplayMessageHandler::LOGIN_MATCH_CHALLENGE);
    modules.mapEvent<VersionCheckCommand, NetworkMessageEvent>(LobbyNexplayMessageHandler::VERSION);
    modules.mapEvent<NexplayErrorCommand, NetworkMessageEvent>(LobbyNexplayMessageHandler::SESSION_ERROR);
    modules.mapEvent<ChooseNicknameCommand>(LobbyNexplayMessageHandler::CHOOSE_NICKNAME_REQUEST);
    modules.mapEvent<NicknameSelectionErrorCommand, NetworkMessageEvent>(
        LobbyNexplayMessageHandler::NICKNAME_SELECTION_ERROR);
    modules.mapEvent<LoginStateChangedCommand, LoginModelEvent>(LoginModel::STATE_CHANGED);
    modules.mapEvent<SetLoginStateToFormCommand>(LoginStateChangedCommand::MB_CLICKED);
    context.commandMap.mapEvent<LoginCommand, LoginEvent>(LoginEvent::LOG_IN);
    context.commandMap.mapEvent<SendNicknameCommand, NicknameSelectionEvent>(
        NicknameSelectionEvent::SEND_NICKNAME);
}

void LoginRootContextPart::configure(platform::Context& context) {
    context.injector.mapSingleton<LoginModel>();
    // An account that is already mapped is kept, so holders of it go on sharing one instance.
    if (!context.injector.has<AccountInformations>()) context.injector.mapSingleton<AccountInformations>();
    context.moduleCommandMap.mapEvent<ReceiveAccountInformationsCommand, toolkit::NetworkMessageEvent>(
        network::LobbyMessageHandler::ACCOUNT_INFORMATION);
}

} // namespace brellum::client::login
