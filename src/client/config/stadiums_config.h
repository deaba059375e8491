#pragma once
// What differs between the nine stadiums and is not art, from "stadiums.json".

#include "client/config/json_config.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brellum::client::config {

struct StadiumSpecificData {
    std::string path;
    std::uint32_t cellStrokeColor = 0x333333;
    double cellSrokeAlpha = 0.1;
    std::uint32_t centerPlacementZoneColor = 0xFF0000;
    double centerPlacementZoneAlpha = 0.25;
    std::uint32_t frontRightPlacementZoneColor = 0x00FF00;
    double frontRightPlacementZoneAlpha = 0.25;
    std::uint32_t frontLeftPlacementZoneColor = 0x0000FF;
    double frontLeftPlacementZoneAlpha = 0.25;
    std::uint32_t backRightPlacementZoneColor = 0xFFFF00;
    double backRightPlacementZoneAlpha = 0.25;
    std::uint32_t backLeftPlacementZoneColor = 0x00FFFF;
    double backLeftPlacementZoneAlpha = 0.25;
    std::uint32_t riskyZoneStartColor = 0xEE5500;
    double riskyZoneStartAlpha = 0.1;
    std::uint32_t riskyZoneEndColor = 0xFF0000;
    double riskyZoneEndAlpha = 0.25;
    std::uint32_t forbiddenZoneColor = 0x320E31;
    double forbiddenZoneAlpha = 0.2;
    std::uint32_t safeZoneColor = 0x000000;
    double safeZoneAlpha = 0;
    std::vector<std::string> strategicMusics;
    std::vector<std::string> resolutionMusics;
    std::string introScriptClass;
    std::string ambiantTrackName;
    std::string reboundCutSceneName;
    std::string publicHappyCutsceneName;
    bool hasPublic = false;
    std::string publicHappySound;
};

struct IStadiumsConfig {
    virtual ~IStadiumsConfig() = default;
    /// The stadium ids that have a record.
    virtual std::vector<int> stadiums() const = 0;
    /// The record of a stadium id, or null for an id that is no stadium.
    virtual const StadiumSpecificData* getStadiumData(int stadiumId) const = 0;
};

class StadiumsConfig : public JSONConfig, public IStadiumsConfig {
public:
    /// The stadium enumerator names by id, in enumeration order.
    static const std::vector<std::pair<int, std::string>>& stadiumNames();

    StadiumsConfig(const std::string& text, const std::string& resourceRoot);
    std::vector<int> stadiums() const override;
    const StadiumSpecificData* getStadiumData(int stadiumId) const override;

private:
    std::map<int, StadiumSpecificData> _records;
};

} // namespace brellum::client::config
