/*
 * Turns the arguments and a few environment variables into plain data and opens nothing itself.
 * main first takes the token out of the environment, then hands it to the parser with the
 * arguments, and asks for the locale's language only when the parser left that parameter unset.
 * Mistakes come back as a line of text in the result, not as exceptions.
 */
#include "client/application/command_line.h"

#include "client/shell/startup_params.h"

#include <cstdlib>

namespace brellum::client::application {

namespace {
// Also the list of accepted options: a name missing here is refused, except for --root, --help, -h
// and --version, which the parser handles itself.
const std::map<std::string, std::string>& optionNames() {
    static const std::map<std::string, std::string> names{{"--nickname", shell::StartupParams::NICKNAME},
                                                          {"--token", shell::StartupParams::TOKEN},
                                                          {"--game", shell::StartupParams::FROM_GAME_ID},
                                                          {"--tuto", shell::StartupParams::TUTORIAL},
                                                          {"--lang", shell::StartupParams::LANGUAGE}};
    return names;
}
} // namespace

std::optional<std::string> localeLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // Unset and empty count alike, so LC_ALL="" passes the decision on to LC_MESSAGES.
        if (!value || !*value) continue;
        const std::string locale = value;
        // Without a separator the whole value is kept: "fr" stays "fr", while "pt_BR.UTF-8" gives
        // "pt", which matches nothing below.
        const std::string code = locale.substr(0, locale.find_first_of("_.@"));
        for (const char* known : {"fr", "en", "de", "es"})
            if (code == known) return code;
        return std::nullopt; // "C", "it_IT" ...: the user's locale is none of ours
    }
    return std::nullopt;
}

std::string usage() {
    return "usage: brellum [options]\n"
           "  --nickname NAME   account name of a login handed over by another game\n"
           "  --token TOKEN     its login token (better: the BRELLUM_TOKEN environment variable)\n"
           "  --game ID         id of the game the login comes from\n"
           "  --tuto 1          open the tutorial\n"
           "  --lang CODE       language of the texts: fr, en, de or es (default: the locale's)\n"
           "  --root DIR        resource root holding resources/ and assets/\n"
           "  --help            this text\n"
           "  --version         the client's version\n";
}

std::optional<std::string> takeEnvironmentToken() {
    const char* value = std::getenv(TOKEN_VARIABLE);
    if (!value) return std::nullopt;
    // Copied before the variable is removed, as the pointer from getenv may not outlive it.
    std::string token = value;
    ::unsetenv(TOKEN_VARIABLE);
    if (token.empty()) return std::nullopt;
    return token;
}

CommandLine parseCommandLine(const std::vector<std::string>& args, const char* tokenFromEnvironment) {
    CommandLine line;
    // Stored before the options are read, so that --token replaces it.
    if (tokenFromEnvironment && *tokenFromEnvironment)
        line.parameters[shell::StartupParams::TOKEN] = tokenFromEnvironment;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first "=" only: "--token=a=b" gives the value "a=b". "--nickname=" gives
        // an empty value, which still counts as given, so the next argument is not consumed.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--help" || name == "-h") {
            line.help = true;
            continue;
        }
        if (name == "--version") {
            line.version = true;
            continue;
        }
        const bool known = optionNames().count(name) || name == "--root";
        if (!known) {
            line.error = "unknown option " + name + " (see --help)";
            return line;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                line.error = "option " + name + " needs a value";
                return line;
            }
            value = args[++i];
        }
        if (name == "--root")
            line.resourceRoot = *value;
        else
            line.parameters[optionNames().at(name)] = *value;
    }
    return line;
}

} // namespace brellum::client::application
