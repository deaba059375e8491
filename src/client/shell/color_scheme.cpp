/*
 * Picks colours, packed as 0xRRGGBB, by number. Each switch has a default, so an unknown number
 * gets a fallback colour and no error.
 */
#include "client/shell/color_scheme.h"

namespace brellum::client::shell {

std::uint32_t ColorScheme::getElementColor(int element) const {
    switch (element) {
    case 1:
        return 0xC6FF28; // EARTH
    case 2:
        return 0xFF49C3; // AIR
    case 3:
        return 0xFF9800; // FIRE
    case 4:
        return 0x11BCFF; // WATER
    // The call is virtual, so a derived scheme that overrides noElementColor changes this fallback
    // too.
    default:
        return noElementColor();
    }
}

std::uint32_t ColorScheme::getChatChannelColor(int channelType) const {
    switch (channelType) {
    case 1:
        return 0xEC4A13; // SYSTEM
    case 3:
        return 0x19F4F4; // MATCH
    case 4:
        return 0xFC60FA; // ADMIN
    case 5:
        return 0xFFA500; // TOURNAMENT
    case 6:
        return 0x239596; // MATCH_SPECTATOR
    case 100:
        return 0x17D11D; // INFO
    case 101:
        return 0xEC4A13; // ERROR
    case 102:
        return 0x77B5FE; // PRIVATE
    // 0 and 2 have no case and land here.
    default:
        return 0xE0E0E0; // GENERAL and anything else
    }
}

std::uint32_t ColorScheme::getChatTextColor(int textType) const {
    switch (textType) {
    case 1:
        return 0xC1EEF4; // LINK_NORMAL
    case 2:
        return 0x43CEE0; // LINK_OVER
    case 3:
        return 0xFFFFFF; // INPUT
    default:
        return 0xE0E0E0;
    }
}

std::uint32_t ColorScheme::getLadderColor(unsigned index, bool own) const {
    // Tested first, so an own row at index 0 gets ladderOwnColor and not 0xFFDF34.
    if (own) return ladderOwnColor;
    switch (index) {
    case 0:
        return 0xFFDF34;
    case 1:
        return 0xE8E8E8;
    case 2:
        return 0xFF8C4D;
    default:
        // Rows from index 3 on alternate: 3 gives 0xE3F1B2, 4 gives 0xF7DCB6.
        return index % 2 == 0 ? 0xF7DCB6 : 0xE3F1B2;
    }
}

} // namespace brellum::client::shell
