/*
 * Turns a stadium's configured colours into the values the match colour scheme is built from,
 * choosing the stadium by the id in the launch data.
 */
#include "client/match/strategic/view/coords.h"

#include "client/shell/screens.h"

namespace brellum::client::match {

StadiumColors stadiumColors(const config::StadiumSpecificData* stadium) {
    StadiumColors colors;
    if (!stadium) return colors;
    const auto& s = *stadium;
    colors.cellStrokeColor = s.cellStrokeColor;
    colors.cellStrokeAlpha = s.cellSrokeAlpha;
    // Replaces the default zones as a whole. The keys run from the centre (1) through front right,
    // back right and back left to front left (5), and must match the zone numbers used to look the
    // colours up.
    colors.placementZones = {{1, {s.centerPlacementZoneColor, s.centerPlacementZoneAlpha}},
                             {2, {s.frontRightPlacementZoneColor, s.frontRightPlacementZoneAlpha}},
                             {3, {s.backRightPlacementZoneColor, s.backRightPlacementZoneAlpha}},
                             {4, {s.backLeftPlacementZoneColor, s.backLeftPlacementZoneAlpha}},
                             {5, {s.frontLeftPlacementZoneColor, s.frontLeftPlacementZoneAlpha}}};
    colors.riskyZoneStartColor = s.riskyZoneStartColor;
    colors.riskyZoneStartAlpha = s.riskyZoneStartAlpha;
    colors.riskyZoneEndColor = s.riskyZoneEndColor;
    colors.riskyZoneEndAlpha = s.riskyZoneEndAlpha;
    colors.forbiddenZoneColor = s.forbiddenZoneColor;
    colors.forbiddenZoneAlpha = s.forbiddenZoneAlpha;
    colors.safeZoneColor = s.safeZoneColor;
    colors.safeZoneAlpha = s.safeZoneAlpha;
    return colors;
}

// Reads the stadium id once, during construction, so the launch data must already name the
// stadium; a later change there does not reach this scheme. An id without a record gives the
// default colours.
StadiumColorScheme::StadiumColorScheme(const config::IStadiumsConfig& stadiums,
                                       const shell::MatchLaunchDatas& launch)
    : MatchColorScheme(stadiumColors(stadiums.getStadiumData(launch.stadiumId()))) {}

} // namespace brellum::client::match
