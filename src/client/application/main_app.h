#pragma once
// The client's road from launch to its first screen, and its per-frame step and global keys for the
// whole run. BrellumClient prepares logging and the error handler; MainApp shows a start-up error
// field, loads the resource files and the interface art, builds and starts the root context.

#include "client/application/application_context.h"
#include "client/shell/configs_loader.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/text_field.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace brellum::client::application {

class MainApp : public platform::Sprite {
public:
    MainApp(std::shared_ptr<shell::UncaughtErrorsHandler> errors, std::string embeddedVersion,
            std::string resourceRoot, std::map<std::string, std::string> startupParameters);

    /// The root context once the files are in; null before, and for good after a failure.
    ApplicationContext* context() const { return _context.get(); }
    /// The start-up error text, empty while none.
    std::string errorText() const;
    /// Ends the run: the screen on show, then the root context, are disposed, and their memory goes
    /// when the loop's turn ends. The root context holds the stage, which holds this application:
    /// without this the whole run would outlive its owner, its connections open.
    void shutdown();
    /// The window's close: `quit` at once, unless a request waits for the lobby's answer (a save
    /// that reached it and is not yet confirmed). Then the box says so, and `quit` comes with the
    /// answer, or with the connection's loss at the answer limit; a second close quits at once.
    /// True when it quit at once.
    bool closeRequested(std::function<void()> quit);

    /// The interface libraries every screen's skins use, loaded after the resource files.
    static constexpr const char* UI_LIBRARIES[] = {
        "assets/ui/ui_kit.lib",    "assets/ui/ui_overlays.lib",   "assets/ui/ui_chat.lib",
        "assets/ui/ui_login.lib",  "assets/ui/ui_options.lib",    "assets/ui/ui_home.lib",
        "assets/ui/ui_ladder.lib", "assets/ui/ui_tournament.lib", "assets/ui/ui_match.lib",
        "assets/ui/ui_club.lib",   "assets/ui/ui_social.lib"};

private:
    void onStage();
    void showError(const std::string& text);
    void filesLoaded();
    void loadArt(std::size_t index);
    void startContext();
    void contextStarted();
    void keyDown(const platform::KeyboardEvent& e);

    std::shared_ptr<shell::UncaughtErrorsHandler> _errors;
    std::string _embeddedVersion;
    std::string _resourceRoot;
    std::map<std::string, std::string> _startupParameters;
    std::shared_ptr<platform::TextField> _loadingErrorField;
    std::unique_ptr<shell::BrellumConfigsLoader> _configsLoader;
    ResourceTexts _texts;
    std::shared_ptr<platform::ArtLibraries> _libraries = std::make_shared<platform::ArtLibraries>();
    platform::Load _artLoad;
    platform::Timer _closeWait;
    std::unique_ptr<ApplicationContext> _context;
    platform::Listeners _listeners;
};

/// The display tree below the container, depth first, one line per named object: "|   " per level,
/// then "+ ", its name and its class in brackets. Nothing is written beyond the maximum depth, and
/// an unnamed object of the display library itself is left out with everything under it.
std::string dumpChildrens(const platform::DisplayObjectContainer& container, int maxDepth, int depth = 0);

/// Logging, the error handler, the stage's root object; owns the MainApp.
class BrellumClient {
public:
    BrellumClient(std::shared_ptr<platform::Stage> stage, std::string resourceRoot,
                  std::map<std::string, std::string> startupParameters);
    /// Ends the run (MainApp::shutdown) and takes the application off the stage.
    ~BrellumClient();
    BrellumClient(const BrellumClient&) = delete;
    BrellumClient& operator=(const BrellumClient&) = delete;
    MainApp& mainApp() const { return *_mainApp; }
    static std::string embeddedVersion();

private:
    std::shared_ptr<platform::Stage> _stage;
    std::shared_ptr<shell::UncaughtErrorsHandler> _errors = std::make_shared<shell::UncaughtErrorsHandler>();
    std::shared_ptr<MainApp> _mainApp;
};

} // namespace brellum::client::application
