/*
 * Fills the settings fields from a JSON text that the base class has already parsed, so malformed
 * text throws before any field is assigned here. Most lookups name a key path and the value to
 * fall back on, while the options map has no fallback.
 */
#include "client/config/brellum_config.h"

#include <stdexcept>

namespace brellum::client::config {

BrellumConfig::BrellumConfig(const std::string& text, std::string root)
    : JSONConfig(text) {
    // Must run before the defaults below are built from root. "game" becomes "game/" and gives
    // "game/assets/sounds/", while an empty root stays empty and gives the relative
    // "assets/sounds/".
    if (!root.empty() && root.back() != '/') root += '/';
    resourceRoot = root;
    version = getString({"version"}, "Unknown");
    debugMode = getBoolean({"debugMode"}, false);
    displayUncaughtError = getBoolean({"displayUncaughtError"}, true);
    assetsPreloadingEnabled = getBoolean({"assetsPreloadingEnabled"}, true);
    premiumServiceEnabled = getBoolean({"premiumServiceEnabled"}, true);
    soundBasePath = getString({"soundBasePath"}, root + "assets/sounds/");
    // The default has no trailing slash because the path accessors add "/bones/" or "/skins/"
    // themselves.
    spindrelPath = getString({"spindrelBasePath"}, root + "assets/sprites");
    soundEnabled = getBoolean({"sound", "enabled"}, true);
    soundMasterVolume = getNumber({"sound", "masterVolume"}, 1);
    serverPassLoginMethodEnabled = getBoolean({"server", "passLoginMethodEnabled"}, false);
    serverHost = getString({"server", "host"}, "127.0.0.1");
    serverPort = getInt({"server", "port"}, 9991);
    serverAnswerTimeout = getInt({"server", "answerTimeout"}, 20);
    showStats = getBoolean({"showStats"}, false);
    chronoEnabled = getBoolean({"chrono", "enabled"}, true);
    chronoPlacementDuration = getInt({"chrono", "placementDuration"}, 60);
    chronoFirstTurnDuration = getInt({"chrono", "firstTurnDuration"}, 600);
    chronoTurnDuration = getInt({"chrono", "turnDuration"}, 120);
    activate3DScene = getBoolean({"3dActivated"}, true);
    facebookEnabled = getBoolean({"facebookEnabled"}, false);
    facebookAppId = getString({"facebookAppId"}, "");
    facebookChannelUrl = getString({"facebookChannelUrl"}, "");
    facebookCanvasUrl = getString({"facebookCanvasUrl"}, "");
    // Unlike the scalar settings, a value that is present but not an array throws here.
    facebookPermissions = getStringArray({"facebookPermissions"}, {});
    auto visibility = getBooleanMap({"optionsVisibility"});
    // Only an absent or null value ends up here. An empty array yields an empty map and is
    // accepted.
    if (!visibility) throw std::runtime_error("JSon config must have defined 'optionsVisibility' map.");
    optionsVisibility = std::move(*visibility);
}

} // namespace brellum::client::config
