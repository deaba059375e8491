#pragma once
// The root context: what every screen shares for the whole run. Built once with the texts of the
// five resource files and started once; it maps the settings, the translator, the screen table and
// switcher, the overlays and the global parts of each feature, then raises START_UP_APPLICATION.

#include "client/config/brellum_config.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/screens.h"
#include "client/shell/startup_params.h"
#include "client/shell/uncaught_errors.h"
#include "platform/context.h"
#include "platform/display_stage.h"

#include <map>
#include <memory>
#include <string>

namespace brellum::client::i18n {
struct ITranslator;
}

namespace brellum::client::application {

struct ResourceTexts {
    std::string config, lang, motd, sound, stadiums;
};

class ApplicationContext : public platform::Context {
public:
    static constexpr platform::EventType<platform::Event> START_UP_APPLICATION{
        "com.zizivazadadir.brellum.client.application.ApplicationContext.START_UP_APPLICATION"};
    static constexpr const char* EMBEDDED_VERSION_MAPPING_NAME = "embeddedVersion";

    ApplicationContext(std::shared_ptr<platform::DisplayObjectContainer> contextView,
                       std::shared_ptr<platform::Stage> stage,
                       std::shared_ptr<shell::UncaughtErrorsHandler> errors, std::string embeddedVersion,
                       ResourceTexts texts, std::string resourceRoot,
                       std::map<std::string, std::string> startupParameters);

    /// Maps everything, completes the start-up, then raises START_UP_APPLICATION.
    void startup() override;
    /// Raised by the screen switcher before it disposes a screen.
    void hideMessageBox();

private:
    void setup();
    void mapScreens();
    void mapOverlays();
    void configureShortcuts();

    std::shared_ptr<platform::DisplayObjectContainer> _contextView;
    std::shared_ptr<platform::Stage> _stage;
    std::shared_ptr<shell::UncaughtErrorsHandler> _errors;
    std::string _embeddedVersion;
    ResourceTexts _texts;
    std::string _resourceRoot;
    std::map<std::string, std::string> _startupParameters;
    platform::Listeners _shortcutListeners;
};

/// Opens the tutorial when "tuto" is exactly "1", otherwise the login screen and then AUTO_CONNECT.
struct StartUpApplicationCommand {
    static constexpr auto AUTO_CONNECT = shell::AUTO_CONNECT;
    static constexpr const char* TUTORIAL_PARAM_EXPECTED_VALUE = "1";
    const shell::StartupParamsManager& vars;
    shell::IBrellumViewDisplayer& screens;
    platform::ModuleDispatcher& modules;
    platform::Named<platform::ViewDescriptors, "viewDescriptors"> descriptors;
    void execute();
};

/// Opens an http or https address in the system's browser; anything else is refused and logged.
/// Where no browser takes it, a box shows the address for the player to copy.
/// An address meant to replace the client's own page first turns the error display off, as the
/// client is about to go.
/// The address as the no-browser box shows it: a line may break after its "?" and each "&", so
/// that a long address breaks between its parameters rather than inside a number or a word. The
/// breaks are zero-width spaces, harmless in a box whose text is read, not copied.
std::string breakableAddress(const std::string& address);

struct NavigateToUrlCommand {
    const shell::NavigateToUrlEvent& event;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    config::IBrellumConfig& config;
    void execute();
};

/// There is no hosting page to reload: the client restarts itself.
struct RefreshWebPageCommand {
    static constexpr bool IGNORE_CACHE = true;
    void execute();
};

} // namespace brellum::client::application
