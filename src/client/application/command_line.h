#pragma once
// The launcher's command line: start-up parameters as options, the resource root, help and
// version. The token may also come from BRELLUM_TOKEN, since a command line is public.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::application {

struct CommandLine {
    std::map<std::string, std::string> parameters; // start-up parameters by name
    std::optional<std::string> resourceRoot;
    bool help = false;
    bool version = false;
    std::optional<std::string> error; // one line saying what is wrong
};

CommandLine parseCommandLine(const std::vector<std::string>& args, const char* tokenFromEnvironment);

/// The language of the user's locale when it is one the client has ("de_AT.UTF-8" gives "de"). The
/// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as for any program.
std::optional<std::string> localeLanguage(const char* lcAll, const char* lcMessages, const char* lang);
std::string usage();

} // namespace brellum::client::application
