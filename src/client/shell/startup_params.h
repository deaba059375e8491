#pragma once
// The named parameters the launcher hands the client: a login handed over by another game, the
// tutorial switch and the language.

#include <map>
#include <optional>
#include <string>

namespace brellum::client::shell {

struct StartupParams {
    static constexpr const char* NICKNAME = "nickname";
    static constexpr const char* TOKEN = "token";
    static constexpr const char* FROM_GAME_ID = "game";
    static constexpr const char* TUTORIAL = "tuto";
    static constexpr const char* LANGUAGE = "lang";
    static constexpr int KORVATH_ID = 1;
    static constexpr int BRELLUM_ID = 8;
};

/// Raised to the modules once the start-up has shown the login screen: the login may sign in at
/// once with what the launcher handed over.
inline constexpr const char* AUTO_CONNECT =
    "com.zizivazadadir.brellum.client.application.controller.StartUpApplicationCommand.AUTO_CONNECT";

class StartupParamsManager {
public:
    /// Copies the parameters once; a second call starts again from them.
    void init(std::map<std::string, std::string> parameters) { _values = std::move(parameters); }
    /// The value, or nullopt when the launcher passed none. Names are compared exactly.
    std::optional<std::string> getValue(const std::string& name) const;

private:
    std::optional<std::map<std::string, std::string>> _values;
};

} // namespace brellum::client::shell
