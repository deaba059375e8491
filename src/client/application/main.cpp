// The client's executable: options, the window, the loop. "Reload" restarts the process.

#include "client/application/command_line.h"
#include "client/application/main_app.h"
#include "client/shell/restart.h"
#include "client/shell/startup_params.h"
#include "platform/app.h"
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace brellum;

namespace {
/// bin/../share/brellum beside the executable, unless --root names another one.
std::string defaultResourceRoot(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return (exe.parent_path().parent_path() / "share" / "brellum").string() + "/";
}

bool displayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
} // namespace

int main(int argc, char** argv) {
    // Before anything else: no thread or program of ours may see the token in the environment.
    const auto environmentToken = client::application::takeEnvironmentToken();
    std::vector<std::string> args(argv + 1, argv + argc);
    auto line =
        client::application::parseCommandLine(args, environmentToken ? environmentToken->c_str() : nullptr);
    if (line.error) {
        std::fprintf(stderr, "brellum: %s\n", line.error->c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(client::application::usage().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("brellum %s\n", client::application::BrellumClient::embeddedVersion().c_str());
        return 0;
    }
    // We are the host that hands the language over: without --lang, the user's locale gives it.
    if (!line.parameters.count(client::shell::StartupParams::LANGUAGE))
        if (auto code = client::application::localeLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                            std::getenv("LANG")))
            line.parameters[client::shell::StartupParams::LANGUAGE] = *code;
    if (!displayAvailable()) {
        std::fprintf(stderr, "brellum: no display to open a window on (DISPLAY is not set)\n");
        return 1;
    }
    const std::string root = line.resourceRoot ? *line.resourceRoot + "/" : defaultResourceRoot(argv[0]);
    if (!std::filesystem::is_directory(root + "resources")) {
        std::fprintf(stderr, "brellum: %sresources is not a folder; name the resource root with --root\n",
                     root.c_str());
        return 1;
    }
    int code;
    {
        platform::Application app(argc, argv);
        auto stage = std::make_shared<platform::Stage>(app.scheduler());
        client::application::BrellumClient client(stage, root, line.parameters);
        platform::Window window(*stage, "Brellum");
        // A request still on its way to the lobby (a save) keeps the window open until it is answered.
        window.onClose = [&app, &client] { return client.mainApp().closeRequested([&app] { app.quit(0); }); };
        window.show();
        stage->startFrames();
        code = app.exec();
        stage->stopFrames();
    }
    if (code == client::shell::RESTART_EXIT_CODE) {
        // The restarted client is this program again: it takes the token back the same way.
        if (environmentToken) ::setenv(client::application::TOKEN_VARIABLE, environmentToken->c_str(), 1);
        ::execv("/proc/self/exe", argv);
        std::perror("brellum: restart");
    }
    return code;
}
