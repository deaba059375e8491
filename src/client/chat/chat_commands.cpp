#include "client/chat/chat_commands.h"
#include "client/i18n/lang_constants.h"

#include "protocol/envelopes.h"
#include "protocol/lobby/lobby.h"
#include "protocol/match/match.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <regex>

namespace brellum::client::chat {

namespace chatproto = protocol::chat;
using Type = ClientChannelType;
using P = ChatMessageParser;
// The chat server's error for a line to a channel the player is not in; its text fits a line that
// has no channel at all.
constexpr int NOT_IN_A_CHANNEL = 2;

void ChatLines::infoLines(const std::string& text) const {
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) info(text.substr(start, end - start));
        start = end + 1;
    }
}

// ---- The connection ----

void ChatConnectionOpenedCommand::execute() {
    state = ChatConnectionState{};
    lines.info(lines.translator.getText("chat_connected_to_server"));
}

void ChatConnectionClosedCommand::execute() {
    if (pipeline->connected()) return;
    const auto was = std::exchange(state, ChatConnectionState{});
    if (was.loginRefused || was.endTold) return; // already told
    lines.error(lines.translator.getText(was.signedIn ? "chat_error_connection_lost"
                                                      : "chat_error_connection_error"));
}

void ChatConnectionErrorCommand::execute() {
    if (state.endTold || state.loginRefused) return;
    lines.error(lines.translator.getText(state.signedIn ? "chat_error_connection_lost"
                                                        : "chat_error_connection_error"));
    state.signedIn = false;
    state.endTold = true;
}

void ChatLoginRefusedCommand::execute() {
    state.loginRefused = true;
    lines.error(lines.translator.getText("chat_error_connection_error"));
    pipeline->closeConnection();
}

void ChatErrorCommand::execute() {
    const auto& message = event.message<chatproto::ChatErrorMessage>();
    lines.error(lines.translator.getEnumTranslation("chat_error_type_enum", message.error));
}

// ---- Lines from the server ----

void ReceiveChatMessageFromChannelCommand::execute() {
    model.addMessage(factory.createFromChannel(event.message<chatproto::ReceiveFromChannelMessage>()));
}

void ReceiveChatMessageFromClientCommand::execute() {
    model.addMessage(factory.createFromClient(event.message<chatproto::ReceiveFromClientMessage>()));
}

// ---- Channels ----

void ReceiveChannelsConfigurationCommand::execute() {
    const auto& message = event.message<chatproto::ChannelAvailableNotificationMessage>();
    state.signedIn = true;
    auto& model = lines.model;
    std::vector<ChannelPtr> candidates;
    for (const auto& option : message.options) {
        auto channel = channels.create(option);
        model.addAvailableChannel(channel);
        const bool registerNow = !option.subscriptionManagedByClient;
        if (registerNow) model.registerToChannel(channel->channelType, channel->lang);
        if (option.writable && registerNow) candidates.push_back(channel);
    }
    ChannelPtr general;
    for (const auto& channel : candidates) {
        if (channel->channelType == Type::MATCH) {
            model.selectActiveChannel(Type::MATCH);
            lines.info(lines.translator.getText("chat_match_channel_available"));
            return;
        }
        if (channel->channelType == Type::GENERAL && (!general || channel->lang == account.lang()))
            general = channel;
    }
    if (general) model.selectActiveChannel(general->channelType, general->lang);
}

void ReceiveChannelsUnavailableCommand::execute() {
    const auto& message = event.message<chatproto::ChannelUnavailableNotificationMessage>();
    for (const auto& id : message.channels) {
        const int type = static_cast<int>(id.channelType);
        if (type == Type::MATCH) {
            // The match's lines stay on show; what the player types next goes to an open channel.
            lines.info(lines.translator.getText("chat_match_channel_unavailable"));
            lines.model.closeChannel(type);
        } else
            lines.model.removeAvailableChannel(type, id.lang);
    }
}

namespace {
std::string upper(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

void CommitChannelRegistrationCommand::execute() {
    const auto& channel = *event.channelInfos;
    if (!channel.managedByClient) return;
    if (!pipeline->connected()) return lines.error(lines.translator.getText("chat_error_not_connected"));
    chatproto::JoinChannelRequestMessage request;
    request.channel.push_back(ChatNetworkMessageFactory::identify(channel.channelType, channel.lang));
    pipeline->sendDownstream(std::move(request));
    if (channel.channelType == Type::GENERAL && channel.lang)
        lines.info(lines.translator.getText("join_general_channel_notification", upper(*channel.lang)));
}

void CommitChannelUnregistrationCommand::execute() {
    const auto& channel = *event.channelInfos;
    if (!channel.managedByClient) return;
    if (!pipeline->connected()) return lines.error(lines.translator.getText("chat_error_not_connected"));
    chatproto::PartChannelRequestMessage request;
    request.channel.push_back(ChatNetworkMessageFactory::identify(channel.channelType, channel.lang));
    pipeline->sendDownstream(std::move(request));
    if (channel.channelType == Type::GENERAL && channel.lang)
        lines.info(lines.translator.getText("part_general_channel_notification", upper(*channel.lang)));
}

void ChangeChannelRegisterCommand::execute() {
    if (event.channelType == Type::GENERAL) {
        if (event.enabled) {
            for (const auto& channel : model.getPreferredChannels())
                if (channel->channelType == Type::GENERAL)
                    model.registerToChannel(Type::GENERAL, channel->lang);
            return;
        }
        for (const char* lang :
             {i18n::Languages::FR, i18n::Languages::EN, i18n::Languages::DE, i18n::Languages::ES})
            if (model.getAvailableChannel(Type::GENERAL, std::string(lang)))
                model.unregisterFromChannel(Type::GENERAL, std::string(lang));
        return;
    }
    if (!model.getAvailableChannel(event.channelType)) return;
    if (event.enabled)
        model.registerToChannel(event.channelType);
    else
        model.unregisterFromChannel(event.channelType);
}

void SelectActiveChannelCommand::execute() {
    auto channel = model.getAvailableChannel(event.channelType, event.channelLang);
    if (!channel)
        throw std::invalid_argument("Channel of type " + std::to_string(event.channelType) +
                                    " is not available.");
    model.selectActiveChannel(channel->channelType, channel->lang);
}

void ViewRequestActivableChannelsListCommand::execute() {
    AvailableChannelsListEvent answer(model.getActivableChannels());
    bus.dispatchEvent(answer);
}

// ---- The player's input ----

void ParseChatMessageCommand::execute() {
    auto parsed = ChatMessageParser(account).parse(event.text);
    bus.dispatchEvent(*parsed);
}

void PushChatMessageCommand::execute() {
    auto& model = lines.model;
    if (!pipeline->connected()) return lines.error(lines.translator.getText("chat_error_not_connected"));

    MessagePtr line;
    const std::string& command = event.command;
    if (command == ChatMessageParser::SEND_TO_CURRENT_CHANNEL) {
        auto active = model.activeChannel();
        // A line typed before any channel is joined would vanish unheard: say why it went nowhere.
        if (!active) {
            if (event.param && !event.param->empty())
                lines.error(lines.translator.getEnumTranslation(i18n::LangConstants::CHAT_ERROR_TYPE,
                                                                NOT_IN_A_CHANNEL));
            return;
        }
        line = lines.factory.createFromLocal(event.param.value_or(""), active->channelType, active->lang, {},
                                             true);
    } else if (command == ChatMessageParser::LETTER_CHANNEL_PRIVATE) {
        if (!event.param) return;
        auto split = splitFirstWord(trim(*event.param));
        if (!split) return;
        auto own = lines.factory.createFromLocal(split->second, Type::PRIVATE, {}, {}, true);
        auto priv = std::make_shared<ChatMessageData>(*own);
        priv->targetClientName = split->first;
        line = priv;
    } else {
        const int type = ChatMessageParser::getChannelType(command);
        Lang lang = type == Type::GENERAL ? Lang(account.lang()) : std::nullopt;
        line = lines.factory.createFromLocal(event.param.value_or(""), type, lang, {}, true);
    }

    auto channel = model.getAvailableChannel(line->channelType, line->lang);
    if (!account.administrator && !account.moderator) {
        const double elapsed = model.getLastMessageTimeForChannel(line->channelType, line->lang);
        const int delay = model.getTimeBetweenTwoMessage(line->channelType, line->lang);
        if (elapsed < delay) {
            const auto seconds = static_cast<long long>((delay - elapsed) / 1000);
            return lines.info(lines.translator.getText("chat_error_waiting_delay_between_message", seconds));
        }
    }
    const bool toPrivate = line->channelType == Type::PRIVATE;
    if (!model.canAddMessage(*line)) return;
    if (!toPrivate && (line->isLocalChannel() || !channel || !channel->writable)) return;
    if (toPrivate) model.addMessage(line);
    model.setLastMessageForChannelAtNow(line->channelType, line->lang);
    std::visit([&](auto record) { pipeline->sendDownstream(std::move(record)); },
               ChatNetworkMessageFactory{}.create(*line));
}

// ---- Slash commands ----

namespace {
std::string runtimeVersionLine() {
    std::string line = std::string("GCC : ") + __VERSION__;
#ifndef NDEBUG
    line += " (debug)";
#endif
    return line;
}
} // namespace

void ChatLocalCommand::execute() {
    auto& model = lines.model;
    const auto& command = event.command;
    const auto& param = event.param;
    const auto& tr = lines.translator;
    if (command == ChatMessageParser::UNKNOWN_COMMAND) {
        lines.error(tr.getText("chat_error_unknown_command", "/" + param.value_or("")));
    } else if (command == P::AIDE_COMMAND || command == P::HELP_COMMAND || command == P::AYUDA_COMMAND ||
               command == P::HILFE_COMMAND || command == P::HELP2_COMMAND) {
        lines.infoLines(tr.getText("chat_help_message"));
    } else if (command == P::VERSION_COMMAND) {
        lines.info("Brellum Client : " + config.version);
        lines.info(runtimeVersionLine());
    } else if (command == P::CLEAR_COMMAND) {
        model.clearMessages();
    } else if (command == P::IGNORE_COMMAND || command == P::UNIGNORE_COMMAND) {
        if (!param || toLower(*param) == toLower(account.nickname)) return;
        if (command == P::IGNORE_COMMAND) {
            model.ignoreUser(*param);
            lines.info(tr.getText("chat_ignored_user", *param));
        } else {
            model.unignoreUser(*param);
            lines.info(tr.getText("chat_unignored_user", *param));
        }
    } else if (command == P::JOIN_COMMAND || command == P::PART_COMMAND) {
        if (!param) return;
        Lang lang = i18n::Languages::getValidLanguage(*param);
        if (!model.getAvailableChannel(Type::GENERAL, lang)) return;
        if (command == P::JOIN_COMMAND)
            model.registerToChannel(Type::GENERAL, lang);
        else
            model.unregisterFromChannel(Type::GENERAL, lang);
        model.savePreferredChannels();
    }
}

void ChatRemoteCommand::malformed() const {
    lines.error(lines.translator.getText("chat_error_malformed_command",
                                         "/" + event.command + " " + event.param.value_or("")));
}

template <class Record> void ChatRemoteCommand::send(net::ChannelPipeline& pipeline, Record record) const {
    if (pipeline.connected()) pipeline.sendDownstream(std::move(record));
}

void ChatRemoteCommand::execute() {
    using protocol::ModerationType;
    const auto& command = event.command;
    const auto& param = event.param;

    auto moderate = [&](const std::string& nickname, ModerationType penalty, std::int32_t duration) {
        protocol::ModerationRequestMessage request;
        request.nickname = nickname;
        request.penalty = penalty;
        request.duration = duration;
        send(*lobby, std::move(request));
    };
    std::optional<std::string> muted;

    if (command == P::PING_COMMAND) {
        protocol::PingRequestMessage request;
        request.timestamp = clock.now();
        send(*lobby, request);
    } else if (command == P::TIME_COMMAND) {
        send(*lobby, protocol::TimeRequestMessage{});
    } else if (command == P::STATS_COMMAND) {
        send(*lobby, protocol::StatsRequestMessage{});
    } else if (command == P::WATCH_COMMAND) {
        if (!param) return;
        WatchRequestEvent watch(*param);
        modules.dispatchEvent(watch);
        return;
    } else if (!param) {
        return malformed();
    } else if (command == P::WHOIS_COMMAND) {
        protocol::WhoisRequestMessage request;
        request.nickname = *param;
        send(*lobby, std::move(request));
    } else if (command == P::MSGALL_COMMAND) {
        protocol::MsgAllRequestMessage request;
        request.message = "(All) " + *param;
        send(*lobby, std::move(request));
    } else if (command == P::KICK_COMMAND) {
        moderate(*param, ModerationType::KICK, 0);
    } else if (command == P::SHORTBAN_COMMAND || command == P::SHORTMUTE_COMMAND ||
               command == P::LONGBAN_COMMAND || command == P::LONGMUTE_COMMAND) {
        const bool ban = command == P::SHORTBAN_COMMAND || command == P::LONGBAN_COMMAND;
        const bool shortTime = command == P::SHORTBAN_COMMAND || command == P::SHORTMUTE_COMMAND;
        moderate(*param, ban ? ModerationType::BAN : ModerationType::MUTE,
                 shortTime ? SHORT_TIME : LONG_TIME);
        if (!ban) muted = *param;
    } else if (command == P::BAN_COMMAND || command == P::MUTE_COMMAND) {
        static const std::regex FORM(" *([^ ]+) +([0-9]+)");
        std::smatch match;
        const std::string trimmed = trim(*param);
        if (!std::regex_match(trimmed, match, FORM)) return malformed();
        // The field is a signed 32-bit number: a longer duration would wrap into a lift.
        const std::string digits = match[2].str();
        const auto first = digits.find_first_not_of('0');
        const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
        if (significant.size() > 10 || std::stoll(significant) > std::numeric_limits<std::int32_t>::max())
            return malformed();
        moderate(match[1].str(), command == P::BAN_COMMAND ? ModerationType::BAN : ModerationType::MUTE,
                 static_cast<std::int32_t>(std::stoll(significant)));
        if (command == P::MUTE_COMMAND) muted = match[1].str();
    } else if (command == P::UNBAN_COMMAND) {
        moderate(*param, ModerationType::BAN, 0);
    } else if (command == P::UNMUTE_COMMAND) {
        moderate(*param, ModerationType::MUTE, 0);
    } else if (command == P::REPORT_COMMAND) {
        chatproto::ReportRequestMessage request;
        request.nickname = *param;
        request.reportResult = true;
        send(*chat, std::move(request));
    }
    // A moderator's mute is also reported, so that an administrator sees it.
    if (muted && !account.administrator) {
        chatproto::ReportRequestMessage report;
        report.nickname = *muted;
        report.reportResult = false;
        send(*chat, std::move(report));
    }
}

// ---- Answers ----

std::string dateText(double millisecondsSinceEpoch) {
    const auto seconds = static_cast<std::time_t>(std::floor(millisecondsSinceEpoch / 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    return text;
}

void PingResultCommand::execute() {
    const auto& message = event.message<protocol::PingResultMessage>();
    const auto elapsed = static_cast<long long>(std::trunc(clock.now() - message.timestamp));
    lines.info(lines.translator.getText("ping_notification", elapsed));
}

void TimeResultCommand::execute() {
    const auto& message = event.message<protocol::TimeResultMessage>();
    const auto seconds = static_cast<std::time_t>(std::floor(message.timestamp / 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    lines.info(lines.translator.getText("time_notification", two(local.tm_mday), two(local.tm_mon + 1),
                                        std::to_string(local.tm_year + 1900), two(local.tm_hour),
                                        two(local.tm_min)));
}

void WhoisResultCommand::execute() {
    using Result = protocol::WhoisResultMessage::ResultType;
    const auto& message = event.message<protocol::WhoisResultMessage>();
    const auto& tr = lines.translator;
    const std::string nickname = message.nickname.value_or("");
    if (message.resultType == Result::USER_NOT_FOUND) {
        lines.error(tr.getText("whois_not_found_notification", nickname));
    } else if (message.resultType == Result::OK) {
        std::string prefix;
        if (message.administrator.value_or(false))
            prefix = "[" + tr.getText("administrator") + "] ";
        else if (message.moderator.value_or(false))
            prefix = "[" + tr.getText("moderator") + "] ";
        lines.info(prefix + tr.getText("whois_ok_notification", nickname, message.clubname.value_or("-")));
    }
}

void StatsResultCommand::execute() {
    const auto& message = event.message<protocol::StatsResultMessage>();
    lines.infoLines(
        lines.translator.getText("stats_notification", message.connectedClients, message.currentMatchs));
}

void ModerationResultCommand::execute() {
    using Result = protocol::ModerationResultMessage::ResultType;
    using protocol::ModerationType;
    const auto& message = event.message<protocol::ModerationResultMessage>();
    const auto& tr = lines.translator;
    std::string command = message.penalty == ModerationType::KICK  ? "kick"
                          : message.penalty == ModerationType::BAN ? "ban"
                                                                   : "mute";
    if (message.penalty != ModerationType::KICK && !message.penaltyEndTime &&
        message.resultType != Result::USER_IS_MODERATOR)
        command = "un" + command;
    const std::string nickname = message.nickname.value_or("");
    if (message.resultType == Result::USER_NOT_FOUND) {
        lines.error(tr.getText("moderation_not_found_notification", nickname));
    } else if (message.resultType == Result::OK) {
        const bool dated = message.penaltyEndTime && *message.penaltyEndTime > 0;
        const std::string end =
            tr.getText("moderation_end_date", dated ? dateText(*message.penaltyEndTime) : "");
        lines.info(tr.getText("moderation_ok_notification", command, nickname, end));
    } else if (message.resultType == Result::USER_IS_MODERATOR) {
        lines.error(tr.getText("moderation_on_moderator_notification", command));
    }
}

void ReportSuccessCommand::execute() {
    const auto& message = event.message<chatproto::ReportSuccessMessage>();
    lines.info(lines.translator.getText("report_success_notification", message.nickname.value_or("")));
}

void MuteClientCommand::execute() {
    const auto& message = event.message<chatproto::ClientIsMuteMessage>();
    if (message.endDate == 0)
        lines.info(lines.translator.getText("unmuted_client_notification"));
    else
        lines.error(lines.translator.getText("muted_client_notification", dateText(message.endDate)));
}

void SpectatorJoinedCommand::execute() {
    const bool joined = event.type == SPECTATOR_JOINED;
    const std::string nickname =
        joined ? event.message<protocol::MatchSpectatorJoinNotificationMessage>().nickname.value_or("")
               : event.message<protocol::MatchSpectatorPartNotificationMessage>().nickname.value_or("");
    if (joined && nickname == account.nickname) return;
    const auto text = lines.translator.getText(
        joined ? "spectator_joined_notification" : "spectator_left_notification", nickname);
    lines.model.addMessage(lines.factory.createFromLocal(text, Type::MATCH_SPECTATOR));
}

void OpponentDisconnectedCommand::execute() {
    const char* key = event.type == OPPONENT_DISCONNECTED  ? "opponent_disconnected"
                      : event.type == OPPONENT_RECONNECTED ? "opponent_reconnected"
                                                           : "awaiting_opponent";
    lines.info(lines.translator.getText(key));
}

} // namespace brellum::client::chat
