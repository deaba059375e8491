#pragma once
// The options panel's model, values, events and commands. Closing the panel copies its values into
// the configuration held in memory and applies them; nothing is written to disk. Logout closes the
// lobby connection, or first asks to surrender while the player plays a match.

#include "audio/audio_controller.h"
#include "client/config/brellum_config.h"
#include "client/shell/overlays/overlay_events.h"
#include "client/shell/screens.h"
#include "net/pipeline.h"
#include "platform/context.h"
#include "platform/inject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brellum::client::options {

struct OptionsProperties {
    static constexpr std::int32_t DISPLAY = 1;
};

class OptionsModel;

struct OptionsPropertyChanged : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.options.event.OptionsPropertyChanged.EVENT";
    OptionsPropertyChanged(OptionsModel& model, std::int32_t property)
        : Event(EVENT)
        , model(model)
        , property(property) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<OptionsPropertyChanged>(*this); }
    OptionsModel& model;
    const std::int32_t property;
};

/// Whether the panel shows. Every write is announced on the root context, also an unchanged one.
class OptionsModel {
public:
    explicit OptionsModel(platform::ContextDispatcher& context)
        : _context(context) {}
    bool display() const { return _display; }
    void setDisplay(bool display);

private:
    platform::ContextDispatcher& _context;
    bool _display = false;
};

/// The panel's values when it was closed.
struct OptionsDescriptor {
    bool soundEnabled = true;
    double soundVolume = 1;
    bool chronoEnabled = true;
    bool scene3dEnabled = true;
    bool statsEnabled = false;
    std::string serverHost;
    std::int32_t serverPort = 0;
};

/// Raised by the system menu (true) and by the panel's own buttons (false).
using shell::overlays::ShowOptionsEvent;
/// Raised on the root context, where the statistics overlay shows or hides itself.
using shell::overlays::StatsDisplayEvent;

struct SetOptionsEvent : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.options.event.SetOptionsEvent.EVENT";
    explicit SetOptionsEvent(OptionsDescriptor descriptor)
        : Event(EVENT)
        , descriptor(std::move(descriptor)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<SetOptionsEvent>(*this); }
    const OptionsDescriptor descriptor;
};

struct ApplyOptionsEvent : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.options.event.ApplyOptionsEvent.EVENT";
    ApplyOptionsEvent()
        : Event(EVENT) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ApplyOptionsEvent>(); }
};

struct OptionsEvents {
    static constexpr const char* LOGOUT_CLICKED =
        "com.zizivazadadir.brellum.client.options.view.OptionsMediator.LOGOUT_CLICKED";
    static constexpr const char* CONFIRM_SURRENDER_AND_CLOSECONNECTION =
        "com.zizivazadadir.brellum.client.match.controller.LogoutCommand.CONFIRM_SURRENDER_AND_"
        "CLOSECONNECTION";
};

/// The port field's text as a number: leading blanks skipped, "0x" reads hexadecimal, reading stops
/// at the first other character, and a text without a leading number gives 0.
std::int32_t readPortText(const std::string& text);

struct ShowOptionsCommand {
    OptionsModel& model;
    const ShowOptionsEvent& event;
    void execute() { model.setDisplay(event.display); }
};

struct SetOptionsCommand {
    config::IBrellumConfig& config;
    platform::ModuleDispatcher& modules;
    const SetOptionsEvent& event;
    void execute();
};

struct ApplyOptionsCommand {
    config::IBrellumConfig& config;
    audio::IAudioController& audio;
    platform::ContextDispatcher& context;
    void execute();
};

/// Without a lobby connection (the sign-in screen) there is nothing to log out of: closing the
/// connection that never opened would show the lost-connection box.
struct LogoutCommand {
    shell::IBrellumViewDisplayer& screens;
    shell::MatchLaunchDatas& launch;
    platform::ModuleDispatcher& modules;
    platform::Named<net::ChannelPipeline, "LOBBY"> lobby;
    void execute();
};

/// Maps the options model and the four commands on the module command map of the root context.
class OptionsContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

} // namespace brellum::client::options
