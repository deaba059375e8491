#pragma once
// The client's settings from "config.json". A few can be changed at run time by the options;
// changes live in memory only.

#include "client/config/json_config.h"

#include <string>
#include <vector>

namespace brellum::client::config {

struct IBrellumConfig {
    virtual ~IBrellumConfig() = default;
    std::string version = "Unknown";
    bool debugMode = false;
    bool displayUncaughtError = true;
    bool assetsPreloadingEnabled = true;
    bool premiumServiceEnabled = true;
    std::string soundBasePath;
    std::string spindrelPath;
    bool soundEnabled = true;
    double soundMasterVolume = 1;
    bool serverPassLoginMethodEnabled = false;
    std::string serverHost = "127.0.0.1";
    int serverPort = 9991;
    /// Seconds a server is given to accept a connection, and the lobby to answer the sign-in.
    int serverAnswerTimeout = 20;
    bool showStats = false;
    bool chronoEnabled = true;
    int chronoPlacementDuration = 60;
    int chronoFirstTurnDuration = 600;
    int chronoTurnDuration = 120;
    bool activate3DScene = true;
    bool facebookEnabled = false;
    std::string facebookAppId;
    std::string facebookChannelUrl;
    std::string facebookCanvasUrl;
    std::vector<std::string> facebookPermissions;
    BooleanMap optionsVisibility;

    /// The resource root every relative address of the settings lies under, ending with "/".
    std::string resourceRoot;

    std::string fxsFile() const { return resourceRoot + "assets/fx/fx.lib"; }
    std::string onomatopoeiasFile() const { return resourceRoot + "assets/fx/onomatopoeia.lib"; }
    std::string moviesFile() const { return resourceRoot + "assets/artworks/movies.lib"; }
    std::string animatedCutscenesFile() const {
        return resourceRoot + "assets/artworks/cutscenes-animated.lib";
    }
    std::string illustrationCutscenesFile() const {
        return resourceRoot + "assets/artworks/cutscene-illustration.lib";
    }
    std::string cutscenesBrellumerRepositoryFile() const {
        return resourceRoot + "assets/artworks/cutscene-brellumer-repository.lib";
    }
    std::string pomPomGirlCutscenesFile() const {
        return resourceRoot + "assets/artworks/cutscene-pompom.lib";
    }
    std::string versusCutsceneFile() const { return resourceRoot + "assets/artworks/cutscene-versus.lib"; }
    std::string tutoStrategicHelpFile() const {
        return resourceRoot + "assets/artworks/tuto-strategic-help.lib";
    }
    std::string spindrelBonesPath() const { return spindrelPath + "/bones/"; }
    std::string spindrelIndexPath() const { return spindrelPath + "/bones/index.xml"; }
    std::string spindrelSkinsPath() const { return spindrelPath + "/skins/"; }
};

class BrellumConfig : public JSONConfig, public IBrellumConfig {
public:
    /// Throws std::runtime_error when the text is not JSON or "optionsVisibility" is missing.
    BrellumConfig(const std::string& text, std::string resourceRoot);
};

} // namespace brellum::client::config
