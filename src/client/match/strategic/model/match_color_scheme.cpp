#include "client/match/strategic/model/match_color_scheme.h"

namespace brellum::client::match {

std::uint32_t MatchColorScheme::getRiskyZoneCellColor(double ratio) const {
    const std::uint32_t from = _colors.riskyZoneStartColor, to = _colors.riskyZoneEndColor;
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        // Each channel is cut toward zero, as the colours were always blended.
        result |= static_cast<std::uint32_t>(static_cast<int>(a + (b - a) * ratio)) << shift;
    }
    return result;
}

} // namespace brellum::client::match
