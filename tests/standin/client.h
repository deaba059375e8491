#pragma once
// A blocking test client of the stand-in's three ports, and a fixture that runs the stand-in on its own
// thread on free loopback ports.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/server/log.h"
#include "standin/server/standin.h"

namespace standin_test {

namespace wire = brellum::protocol;
using namespace brellum::standin::server;

class Client {
public:
    explicit Client(std::uint16_t port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to " + std::to_string(port));
        timeval timeout{5, 0};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~Client() { ::close(_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// Holds what is sent until the close, which then sends it with the end of the stream.
    void cork() {
        int on = 1;
        ::setsockopt(_fd, IPPROTO_TCP, TCP_CORK, &on, sizeof on);
    }
    void raw(const std::string& bytes) {
        if (::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("send failed");
    }
    void frame(const std::string& payload) {
        auto n = static_cast<std::uint32_t>(payload.size());
        raw(std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                        static_cast<char>(n)} +
            payload);
    }
    /// Everything until the server closes the connection.
    std::string rest() {
        std::string out;
        char buffer[4096];
        for (ssize_t got; (got = ::recv(_fd, buffer, sizeof buffer, 0)) > 0;)
            out.append(buffer, static_cast<std::size_t>(got));
        return out;
    }
    /// The next frame's payload; nothing when the server closed the connection or sent nothing in time.
    std::optional<std::string> next() {
        std::string header = read(4);
        if (header.size() < 4) return std::nullopt;
        auto* p = reinterpret_cast<const unsigned char*>(header.data());
        std::uint32_t n =
            (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        std::string payload = read(n);
        if (payload.size() < n) return std::nullopt;
        return payload;
    }
    bool closedByServer() {
        char c;
        return ::recv(_fd, &c, 1, 0) == 0;
    }

    // Game envelopes of the lobby and match ports.
    template <class T> void game(T record) {
        frame(wire::encode(wire::wrap<wire::BrellumMessage>(std::move(record))));
    }
    template <class T> void services(T record) {
        game(wire::NexplayWrapperMessage{wire::wrap<wire::NexplayMessage>(std::move(record))});
    }
    /// Reads game envelopes until one carries a T (services records inside the wrapper count too).
    template <class T> T expectGame() {
        for (int i = 0; i < 200; ++i) {
            std::optional<std::string> payload = next();
            if (!payload) throw std::runtime_error("no message came");
            auto message = wire::decode<wire::BrellumMessage>(*payload);
            if constexpr (wire::SubMessageOf<T, wire::BrellumMessage>) {
                if (const T* record = wire::subMessage<T>(message)) return *record;
            } else {
                if (message.nexplayWrapper && message.nexplayWrapper->content)
                    if (const T* record = wire::subMessage<T>(*message.nexplayWrapper->content))
                        return *record;
            }
        }
        throw std::runtime_error("the message never came");
    }

    // Chat envelopes.
    template <class T> void chat(T record) {
        frame(wire::encode(wire::wrap<wire::chat::ChatMessage>(std::move(record))));
    }
    template <class T> T expectChat() {
        for (int i = 0; i < 200; ++i) {
            std::optional<std::string> payload = next();
            if (!payload) throw std::runtime_error("no chat message came");
            auto message = wire::decode<wire::chat::ChatMessage>(*payload);
            if (const T* record = wire::subMessage<T>(message)) return *record;
        }
        throw std::runtime_error("the chat message never came");
    }

private:
    std::string read(std::size_t n) {
        std::string out;
        while (out.size() < n) {
            char buffer[4096];
            ssize_t got = ::recv(_fd, buffer, std::min(sizeof buffer, n - out.size()), 0);
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }
    int _fd;
};

/// A challenge answer of the right form; the stand-in keeps the first one an account gives.
inline const std::string ANSWER(32, 'a');

/// Signs in a new account with a password and a nickname and picks a ready club; gives the chat
/// server's referral token.
/// A choice of club that the catalogue offers: the first palette's first colours, an open sigil.
inline wire::PredefinedClubSelectionMessage clubSelection(std::uint64_t clubId, std::string name) {
    wire::PredefinedClubSelectionMessage selection;
    selection.clubId = clubId;
    selection.clubName = std::move(name);
    selection.paletteId = 1;
    selection.firstColorIsDark = true;
    selection.firstColor = wire::ColorData{0x1F, 0x4E, 0x9C};
    selection.secondColor = wire::ColorData{0xF2, 0xC2, 0x30};
    selection.patternColor = wire::ColorData{0xFF, 0xFF, 0xFF};
    selection.sigilBackground = static_cast<wire::SigilBackground>(3);
    selection.sigilCharge = static_cast<wire::SigilCharge>(4);
    return selection;
}

inline std::string signIn(Client& lobby, const std::string& name, const std::string& nickname,
                          const std::string& answer = ANSWER, wire::ClubInformationMessage* club = nullptr) {
    lobby.expectGame<wire::LoginChallengeMessage>();
    lobby.services(wire::LoginRequestMessage{name, answer});
    lobby.expectGame<wire::ChooseNicknameRequestMessage>();
    lobby.services(wire::NicknameSelectionMessage{nickname});
    std::string chatToken = *lobby.expectGame<wire::LoginReferralMessage>().token;
    lobby.expectGame<wire::PredefinedClubsMessage>();
    lobby.game(clubSelection(2, nickname + " Club"));
    auto information = lobby.expectGame<wire::ClubInformationMessage>();
    if (club) *club = std::move(information);
    return chatToken;
}

/// The stand-in on free ports, on a thread of its own, for one test.
class Running {
public:
    explicit Running(Options options = defaults()) {
        log::setQuiet(true);
        _standin = std::make_unique<Standin>(_loop, std::move(options));
        _thread = std::thread([this] { _loop.run(); });
    }
    ~Running() {
        _loop.stop();
        _thread.join();
    }
    static Options defaults() {
        Options options;
        options.lobbyPort = options.matchPort = options.chatPort = 0;
        options.automaticOpponentDelayMs = 100;
        options.placementSeconds = 30;
        options.firstTurnSeconds = 40;
        options.turnSeconds = 35;
        options.playbackGraceMs = 500;
        options.seed = 99;
        return options;
    }
    std::uint16_t lobby() const { return _standin->lobbyPort(); }
    std::uint16_t match() const { return _standin->matchPort(); }
    std::uint16_t chat() const { return _standin->chatPort(); }
    std::uint16_t social() const { return _standin->socialPort(); }

private:
    Loop _loop;
    std::unique_ptr<Standin> _standin;
    std::thread _thread;
};

} // namespace standin_test
