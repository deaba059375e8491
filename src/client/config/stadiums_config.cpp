/*
 * Builds one record of settings per stadium from a JSON text and serves the records by id. The
 * fixed id and name table drives the constructor: the name selects the section under "stadiums",
 * the id becomes the key in the map. Values the JSON leaves out fall back to defaults, mainly the
 * initialisers of StadiumSpecificData. After construction the shown code only reads the map.
 */
#include "client/config/stadiums_config.h"

namespace brellum::client::config {

const std::vector<std::pair<int, std::string>>& StadiumsConfig::stadiumNames() {
    // Built on the first call and shared afterwards, so the returned reference stays usable
    // between calls. The names double as JSON keys and must match the section names exactly.
    static const std::vector<std::pair<int, std::string>> names{
        {1, "FARMSTEAD"}, {2, "GRIMHOLD"}, {3, "BEACH"},    {4, "ALBRECY"}, {5, "NORRAST"},
        {6, "MESAVORN"},  {7, "FOREST"},   {8, "CANDELIS"}, {9, "PIXEL"}};
    return names;
}

StadiumsConfig::StadiumsConfig(const std::string& text, const std::string& resourceRoot)
    : JSONConfig(text) {
    std::string root = resourceRoot;
    // "res" becomes "res/", while an empty root stays empty so that the paths remain relative. The
    // folder below gets no such treatment: a configured "stadiumsPath" has to bring its own
    // closing slash.
    if (!root.empty() && root.back() != '/') root += '/';
    const std::string folder = getString({"stadiumsPath"}, "assets/models/stadiums/");
    for (const auto& entry : stadiumNames()) {
        const auto& [id, name] = entry;
        const std::string& stadium = name; // lambdas may not capture a binding under every compiler
        StadiumSpecificData d;
        auto colour = [&](const char* key, std::uint32_t def) {
            return static_cast<std::uint32_t>(getInt({"stadiums", stadium, key}, static_cast<int>(def)));
        };
        auto alpha = [&](const char* key, double def) { return getNumber({"stadiums", stadium, key}, def); };
        auto text = [&](const char* key) { return getString({"stadiums", stadium, key}, ""); };
        // Without a "path" entry, the root "res" and the default folder give
        // "res/assets/models/stadiums/error".
        d.path = root + folder + getString({"stadiums", name, "path"}, "error");
        // Each field is passed as its own default, so changing an initialiser in the struct
        // changes the fallback here too.
        d.cellStrokeColor = colour("cellStrokeColor", d.cellStrokeColor);
        d.cellSrokeAlpha = alpha("cellStrokeAlpha", d.cellSrokeAlpha);
        d.centerPlacementZoneColor = colour("centerPlacementZoneColor", d.centerPlacementZoneColor);
        d.centerPlacementZoneAlpha = alpha("centerPlacementZoneAlpha", d.centerPlacementZoneAlpha);
        d.frontRightPlacementZoneColor =
            colour("frontRightPlacementZoneColor", d.frontRightPlacementZoneColor);
        d.frontRightPlacementZoneAlpha =
            alpha("frontRightPlacementZoneAlpha", d.frontRightPlacementZoneAlpha);
        d.frontLeftPlacementZoneColor = colour("frontLeftPlacementZoneColor", d.frontLeftPlacementZoneColor);
        d.frontLeftPlacementZoneAlpha = alpha("frontLeftPlacementZoneAlpha", d.frontLeftPlacementZoneAlpha);
        d.backRightPlacementZoneColor = colour("backRightPlacementZoneColor", d.backRightPlacementZoneColor);
        d.backRightPlacementZoneAlpha = alpha("backRightPlacementZoneAlpha", d.backRightPlacementZoneAlpha);
        d.backLeftPlacementZoneColor = colour("backLeftPlacementZoneColor", d.backLeftPlacementZoneColor);
        d.backLeftPlacementZoneAlpha = alpha("backLeftPlacementZoneAlpha", d.backLeftPlacementZoneAlpha);
        d.riskyZoneStartColor = colour("riskyZoneStartColor", d.riskyZoneStartColor);
        d.riskyZoneStartAlpha = alpha("riskyZoneStartAlpha", d.riskyZoneStartAlpha);
        d.riskyZoneEndColor = colour("riskyZoneEndColor", d.riskyZoneEndColor);
        d.riskyZoneEndAlpha = alpha("riskyZoneEndAlpha", d.riskyZoneEndAlpha);
        d.forbiddenZoneColor = colour("forbiddenZoneColor", d.forbiddenZoneColor);
        d.forbiddenZoneAlpha = alpha("forbiddenZoneAlpha", d.forbiddenZoneAlpha);
        d.safeZoneColor = colour("safeZoneColor", d.safeZoneColor);
        d.safeZoneAlpha = alpha("safeZoneAlpha", d.safeZoneAlpha);
        d.strategicMusics = getStringArray({"stadiums", name, "strategicMusics"}, {});
        d.resolutionMusics = getStringArray({"stadiums", name, "resolutionMusics"}, {});
        d.introScriptClass = text("introScriptClass");
        d.ambiantTrackName = text("ambiantTrackName");
        d.reboundCutSceneName = text("reboundCutsceneName");
        d.publicHappyCutsceneName = text("publicHappyCutsceneName");
        d.hasPublic = getBoolean({"stadiums", name, "hasPublic"}, false);
        d.publicHappySound = text("publicHappySound");
        // The ids in the table are distinct; emplace would keep the first record if one were
        // repeated.
        _records.emplace(id, std::move(d));
    }
}

std::vector<int> StadiumsConfig::stadiums() const {
    std::vector<int> ids;
    // The map is ordered by key, so the ids come out ascending.
    for (const auto& [id, record] : _records)
        ids.push_back(id);
    return ids;
}

// The pointer refers into the map and must not outlive this config.
const StadiumSpecificData* StadiumsConfig::getStadiumData(int stadiumId) const {
    auto it = _records.find(stadiumId);
    return it == _records.end() ? nullptr : &it->second;
}

} // namespace brellum::client::config
