/*
 * Sets up a context whose fake screens and event listeners write into one vector of strings, so a
 * test can compare the exact sequence of screen changes and raised events. The fakes and the rule
 * book are mapped first and the lobby part is installed after them; the listeners are added last.
 * Free functions then nest a record in its envelopes, and a template turns the envelope into wire
 * bytes. A test either passes an envelope straight into the pipeline or sends the framed bytes
 * over a socket.
 */
#pragma once
// A root context with the lobby part installed, a screen switcher and a log of what the lobby raised.

#include "client/club/rules.h"
#include "client/network/lobby_handlers.h"
#include "client/network/lobby_setup.h"
#include "client/shell/screens.h"
#include "protocol/codec.h"
#include "toolkit/utils/network_event.h"

#include <memory>
#include <string>
#include <vector>

namespace brellum::test {

/// One log shared by the screen switcher and the event listeners, so that their order shows.
using Log = std::vector<std::string>;

// The toggles and the tutorial write nothing, so a test cannot notice calls to them through the
// log.
class FakeScreens : public client::shell::IBrellumViewDisplayer {
public:
    // Keeps a reference and not a copy, so the log has to outlive the displayer.
    explicit FakeScreens(Log& log)
        : _log(log) {}
    std::uint32_t currentViewType() const override { return 0; }
    void displayView(std::uint32_t type, bool) override { _log.push_back("screen " + std::to_string(type)); }
    void toggleReplayConsoleVisibility() override {}
    void toggleFacebookDebugViewVisibility() override {}
    void toggleInternalConsoleViewVisibility() override {}
    void displayLogin() override { _log.push_back("screen login"); }
    void displayPredefinedClubSelection() override { _log.push_back("screen club selection"); }
    // Logged as "home", not under the method's name; expected sequences have to use that word.
    void displayMatchmaking() override { _log.push_back("screen home"); }
    void displayPremiumService(int type) override {
        _log.push_back("screen premium " + std::to_string(type));
    }
    void displayRebuildTeam() override { _log.push_back("screen rebuild"); }
    void displayMatch(int, bool) override { _log.push_back("screen match"); }
    void displayResumingMatch() override { _log.push_back("screen resuming"); }
    void displayTutorial() override {}
    std::shared_ptr<platform::DisplayObject> view() override { return nullptr; }

private:
    Log& _log;
};

// The member order matters: the log is built first and destroyed last, because the fakes inside
// the root and the listeners refer to it. The listeners also capture this, so a Lobby has to stay
// where it was built.
struct Lobby {
    using Handler = client::network::LobbyMessageHandler;
    using Services = client::network::LobbyNexplayMessageHandler;

    Log log;
    platform::Context root{nullptr, nullptr};
    std::vector<platform::Listener> listeners;

    // Tests that script the network pass a factory for fake sockets; with the default the lobby
    // reaches real TCP servers.
    explicit Lobby(net::Connection::SocketFactory sockets = {}) {
        root.injector.mapValue<client::shell::IBrellumViewDisplayer>(std::make_shared<FakeScreens>(log));
        // The run's rule book, mapped before the lobby part as the root context does.
        root.injector.mapSingleton<client::club::RulesConstants>();
        root.install<client::network::LobbyServerNetworkSetupContextPart>(std::move(sockets));
        // Only these eight event types are logged. The lambda keeps what follows the last dot of
        // the type; for a type without a dot, rfind gives npos, npos + 1 wraps to 0 and the whole
        // name is kept.
        for (const std::string& name : std::initializer_list<std::string>{
                 Handler::WAITING_LIST, Handler::CLUB_INFORMATION, Handler::CUSTOMISATION_SESSION_ACCEPTED,
                 Handler::CHANNEL_OPENED, Handler::CHANNEL_CLOSED, Handler::CHANNEL_ERROR,
                 Services::LOGIN_MATCH_CHALLENGE, Services::LOGIN_REFERRAL})
            listeners.push_back(root.moduleDispatcher->on(
                name, [this](platform::Event& e) { log.push_back(e.type.substr(e.type.rfind('.') + 1)); }));
    }

    net::ChannelPipeline& pipeline() { return root.injector.get<net::ChannelPipeline>("LOBBY"); }
    client::network::RulesConstantsReceiver& rules() {
        return root.injector.get<client::network::RulesConstantsReceiver>();
    }
    client::club::RulesConstants& ruleBook() { return root.injector.get<client::club::RulesConstants>(); }
    client::network::SlaverServerConnectionManager& servers() {
        return root.injector.get<client::network::SlaverServerConnectionManager>();
    }
};

inline protocol::BrellumMessage services(protocol::NexplayMessage message) {
    protocol::NexplayWrapperMessage wrapper;
    wrapper.content = std::move(message);
    return protocol::wrap<protocol::BrellumMessage>(std::move(wrapper));
}

// The port is 32 bits wide so that a test can send values above 65535.
inline protocol::BrellumMessage referral(std::string type, std::string token, std::uint32_t port) {
    protocol::LoginReferralMessage referral;
    referral.slaveAddress.emplace();
    referral.slaveAddress->host = "127.0.0.1";
    referral.slaveAddress->port = port;
    referral.token = std::move(token);
    referral.slaveType = std::move(type);
    return services(protocol::wrap<protocol::NexplayMessage>(std::move(referral)));
}

inline protocol::BrellumMessage clubInformation(bool invalid) {
    protocol::ClubInformationMessage club;
    club.clubId = 7;
    club.clubName = "Owls";
    club.isInvalidClub = invalid;
    return protocol::wrap<protocol::BrellumMessage>(std::move(club));
}

/// A length-prefixed frame of the record.
template <class T> std::string frame(const T& record) {
    std::string payload = protocol::encode(record);
    std::string out;
    // Writes the size in four bytes, highest first, and counts the payload without the prefix: 300
    // bytes give 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((payload.size() >> shift) & 0xFF));
    return out + payload;
}

} // namespace brellum::test
