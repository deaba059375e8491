/*
 * Carries the options from the closed panel into the configuration and from there to sound and
 * statistics. SetOptionsCommand writes the configuration and raises an event without values, on
 * which ApplyOptionsCommand reads the configuration back. Showing the panel goes separately
 * through the model, and logout ends in either a close event or a request to confirm.
 */
#include "client/options/options.h"

#include "client/network/channel_events.h"

#include <cctype>

namespace brellum::client::options {

// The value is stored before the event goes out, because the event refers to the model and
// listeners read the new state from it.
void OptionsModel::setDisplay(bool display) {
    _display = display;
    OptionsPropertyChanged changed(*this, OptionsProperties::DISPLAY);
    _context.dispatchEvent(changed);
}

// For example " 0x1F" skips the blank, switches to base 16 and gives 1 * 16 + 15 = 31, while
// "-80abc" stops at the "a" and gives -80.
std::int32_t readPortText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Wide enough that no field text overflows before it is clamped.
    long long value = 0;
    for (; i < text.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(text[i]));
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            break;
        value = value * base + digit;
        // Once past the limit the value stays there: "99999999999" is reset at its tenth and
        // eleventh digits and ends, clamped below, as 2147483647.
        if (value > 0x7fffffff) value = 0x80000000LL; // out of any port range; checked when connecting
    }
    if (negative) value = -value;
    if (value > 0x7fffffff) value = 0x7fffffff;
    if (value < -0x7fffffff) value = -0x7fffffff;
    return static_cast<std::int32_t>(value);
}

void SetOptionsCommand::execute() {
    const auto& d = event.descriptor;
    config.soundEnabled = d.soundEnabled;
    config.soundMasterVolume = d.soundVolume;
    config.showStats = d.statsEnabled;
    config.chronoEnabled = d.chronoEnabled;
    config.activate3DScene = d.scene3dEnabled;
    config.serverHost = d.serverHost;
    config.serverPort = d.serverPort;
    ApplyOptionsEvent apply;
    modules.dispatchEvent(apply);
}

void ApplyOptionsCommand::execute() {
    // Switching sound off leaves the stored volume alone, so switching it on again brings back the
    // old level.
    audio::SoundUserSettings settings{
        config.soundEnabled ? audio::VolumeData(config.soundMasterVolume) : audio::VolumeData::SILENCE, {}};
    audio.applyUserSettings(settings);
    StatsDisplayEvent stats(config.showStats);
    context.dispatchEvent(stats);
}

void LogoutCommand::execute() {
    if (!lobby->connected()) return;
    // Only a player on the match screen is asked first, and the connection stays open meanwhile; a
    // spectator is logged out directly.
    if (!launch.spectatorMode() && screens.currentViewType() == shell::BrellumViews::MATCH) {
        platform::Event confirm(OptionsEvents::CONFIRM_SURRENDER_AND_CLOSECONNECTION);
        modules.dispatchEvent(confirm);
        return;
    }
    network::CloseConnectionEvent close;
    modules.dispatchEvent(close);
}

void OptionsContextPart::configure(platform::Context& context) {
    context.injector.mapSingleton<OptionsModel>();
    context.injector.get<OptionsModel>();
    context.moduleCommandMap.mapEvent<ShowOptionsCommand, ShowOptionsEvent>(ShowOptionsEvent::EVENT);
    context.moduleCommandMap.mapEvent<SetOptionsCommand, SetOptionsEvent>(SetOptionsEvent::EVENT);
    context.moduleCommandMap.mapEvent<ApplyOptionsCommand>(ApplyOptionsEvent::EVENT);
    context.moduleCommandMap.mapEvent<LogoutCommand>(OptionsEvents::LOGOUT_CLICKED);
}

} // namespace brellum::client::options
