/*
 * Turns the text of the sound file into the requests that the event controller plays by key. Both
 * builders go through readSoundMap, which joins each path to the base path and refuses a key that
 * its caller's test does not accept. They differ in that test and in how they treat an empty path:
 * buildInterfaceSoundMap checks against the fixed key list and leaves empty paths out, while
 * SoundMapProvider checks against the set it was given and keeps them. silentInterfaceSounds reads
 * the same text for the keys that the first builder leaves out.
 */
#include "audio/interface_sounds.h"

#include "audio/errors.h"
#include "audio/sound_context_part.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

namespace brellum::audio {

// A new key needs its constant in the header, an entry here and a higher size in both the
// declaration and this definition. An entry too many does not compile, but one too few does: the
// array then ends in a null pointer, which isDefined must not compare with a text.
const std::array<const char*, 87> InterfaceSoundEvents::ALL{
    InterfaceSoundEvents::LOGIN_CLICKED,
    InterfaceSoundEvents::LOGIN_TUTOBUTTON_CLICKED,
    InterfaceSoundEvents::LOGIN_CHECKBOX_CLICKED,
    InterfaceSoundEvents::LOGIN_LANGUAGESELECTOR_OPEN,
    InterfaceSoundEvents::LOGIN_LANGUAGESELECTOR_CLOSE,
    InterfaceSoundEvents::CHAT_CHECKBOX_CLICKED,
    InterfaceSoundEvents::CHAT_SELECTCHANNEL_CLICKED,
    InterfaceSoundEvents::CHAT_MESSAGE_ADDED,
    InterfaceSoundEvents::CLUBSELECTION_NAVIGATION_ARROWS,
    InterfaceSoundEvents::CLUBSELECTION_VALIDATEBUTTON_CLICKED,
    InterfaceSoundEvents::WELCOMEPANEL_PLAYBUTTON_CLICKED,
    InterfaceSoundEvents::WELCOMEPANEL_TUTORIALBUTTON_CLICKED,
    InterfaceSoundEvents::WELCOMEPANEL_LADDERBUTTON_CLICKED,
    InterfaceSoundEvents::WELCOMEPANEL_FACEBOOKBUTTON_CLICKED,
    InterfaceSoundEvents::WELCOMEPANEL_CREATENEWTEAMBUTTON_CLICKED,
    InterfaceSoundEvents::WELCOMEPANEL_CUSTOMIZETEAMBUTTON_CLICKED,
    InterfaceSoundEvents::WELCOMEPANEL_REPLACEBRELLUMERBUTTON_CLICKED,
    InterfaceSoundEvents::WELCOMEPANEL_CUSTOMIZEBRELLUMERBUTTON_CLICKED,
    InterfaceSoundEvents::LADDERPANEL_BACKBUTTON_CLICKED,
    InterfaceSoundEvents::LADDERPANEL_TABBUTTON_CLICKED,
    InterfaceSoundEvents::LADDERPANEL_SIMPLENAV_CLICKED,
    InterfaceSoundEvents::LADDERPANEL_FASTNAV_CLICKED,
    InterfaceSoundEvents::LADDERPANEL_SEEMEBUTTON_CLICKED,
    InterfaceSoundEvents::LADDERPANEL_SEARCHPLAYER_CONFIRM,
    InterfaceSoundEvents::LADDERPANEL_LEAGUESELETOR_OPEN,
    InterfaceSoundEvents::LADDERPANEL_LEAGUESELECTOR_CLOSE,
    InterfaceSoundEvents::MATCHMAKING_PLAYBUTTON_CLICKED,
    InterfaceSoundEvents::MATCHMAKING_TABBUTTON_CLICKED,
    InterfaceSoundEvents::MATCHMAKING_INVITE_TO_MATCH,
    InterfaceSoundEvents::MATCHMAKING_INVITEBUTTON_CLICKED,
    InterfaceSoundEvents::MATCHMAKING_UNDOINVITATIONBUTTON_CLICKED,
    InterfaceSoundEvents::MATCHMAKING_PROPOSAL_POPUP,
    InterfaceSoundEvents::MATCHMAKING_BACKBUTTON_CLICKED,
    InterfaceSoundEvents::MATCHMAKING_STADIUMSELECTOR_CLICKED,
    InterfaceSoundEvents::REFRESHCREDITSBUTTON_CLICKED,
    InterfaceSoundEvents::BUYPREMIUMASSET_CONFIRM_CLICKED,
    InterfaceSoundEvents::BUYPREMIUMASSET_REFUSE_CLICKED,
    InterfaceSoundEvents::CUSTOMIZATION_PALETTESELECTOR_OPEN,
    InterfaceSoundEvents::CUSTOMIZATION_PALETTESELECTOR_CLOSED,
    InterfaceSoundEvents::CUSTOMIZATION_COLOR_CHOSEN,
    InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_BACKBUTTON_CLICKED,
    InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_REPLACEBUTTON_CLICKED,
    InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_PORTRAIT_CLICKED,
    InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_OKBUTTON_CLICKED,
    InterfaceSoundEvents::BRELLUMERCUSTOMIZATION_ANIMATIONNAVBUTTON_CLICKED,
    InterfaceSoundEvents::TEAMCUSTOMIZATION_BACKBUTTON_CLICKED,
    InterfaceSoundEvents::TEAMCUSTOMIZATION_SIGILSELECTOR_OPEN,
    InterfaceSoundEvents::TEAMCUSTOMIZATION_SIGILSELECTOR_CLOSED,
    InterfaceSoundEvents::TEAMCUSTOMIZATION_OKBUTTON_CLICKED,
    InterfaceSoundEvents::TEAMCUSTOMIZATION_BRELLUMER_CLICKED,
    InterfaceSoundEvents::MESSAGEBOX_BUTTON_CLICKED,
    InterfaceSoundEvents::OPTIONS_CLOSE_BUTTON_CLICKED,
    InterfaceSoundEvents::OPTIONS_CHECKBOX_CHANGED,
    InterfaceSoundEvents::OPTIONS_DISPLAY_PANEL,
    InterfaceSoundEvents::MINE_BRELLUMER_CLICKED,
    InterfaceSoundEvents::HIS_BRELLUMER_CLICKED,
    InterfaceSoundEvents::BRELLUMER_UNSELECT,
    InterfaceSoundEvents::TEAMTAB_CLICKED,
    InterfaceSoundEvents::AIR_ORDER_CLICKED,
    InterfaceSoundEvents::EARTH_ORDER_CLICKED,
    InterfaceSoundEvents::FIRE_ORDER_CLICKED,
    InterfaceSoundEvents::WATER_ORDER_CLICKED,
    InterfaceSoundEvents::CLASS_ORDER_CLICKED,
    InterfaceSoundEvents::DRAG_MOVE_ARROW,
    InterfaceSoundEvents::DROP_MOVE_ARROW_ON_EMPTY_CASE,
    InterfaceSoundEvents::DROP_MOVE_ARROW_ON_OCCUPED_CASE,
    InterfaceSoundEvents::DRAG_PASS_ARROW,
    InterfaceSoundEvents::DROP_PASS_ARROW,
    InterfaceSoundEvents::CELL_TARGET_SELECTOR_BUTTON_CLICKED,
    InterfaceSoundEvents::SEND_ORDERS_GONG_CLICKED,
    InterfaceSoundEvents::SURRENDER_CLICKED,
    InterfaceSoundEvents::OPPONENT_ARROWS_DISPLAY,
    InterfaceSoundEvents::OPEN_COMBATLOG_BUTTON_CLICKED,
    InterfaceSoundEvents::COMBATLOG_CLOSEBUTTON_CLICKED,
    InterfaceSoundEvents::COMBATLOG_FILTERCHECKBOX_CHANGE,
    InterfaceSoundEvents::COMBATLOG_CHANGETURNBUTTON_CLICKED,
    InterfaceSoundEvents::SCOREPANEL_INDICATOR_UPDATED,
    InterfaceSoundEvents::PLACEMENT_BRELLUMER_DROPPED,
    InterfaceSoundEvents::PLACEMENT_BRELLUMER_DROPPED_ONOCCUPEDZONE,
    InterfaceSoundEvents::TUTORIAL_CLOSEBUTTON_CLICKED,
    InterfaceSoundEvents::TUTORIAL_NEXTARROWBUTTON_CLICKED,
    InterfaceSoundEvents::TUTORIAL_NEXTGONGBUTTON_CLICKED,
    InterfaceSoundEvents::TUTORIAL_NEXTWRONGBUTTON_CLICKED,
    InterfaceSoundEvents::ENDBILLBOARD_DRAW,
    InterfaceSoundEvents::ENDBILLBOARD_WIN,
    InterfaceSoundEvents::ENDBILLBOARD_LOSE,
    InterfaceSoundEvents::FACEBOOK_SCREENSHOT_CLICKED};

bool InterfaceSoundEvents::isDefined(std::string_view key) {
    // Comparing a string_view with a C string compares the characters, not the pointers, so a key
    // read from a file matches. The match is exact and minds case: "Login_clicked" is not defined.
    return std::any_of(ALL.begin(), ALL.end(), [&](const char* k) { return key == k; });
}

std::string withFinalSlash(std::string basePath) {
    // The empty test must come first, because back() may not be called on an empty string.
    // "sounds" becomes "sounds/" and "sounds/" stays as it is, while an empty base becomes "/",
    // which makes every path joined to it start at the root.
    if (basePath.empty() || basePath.back() != '/') basePath += '/';
    return basePath;
}

namespace {
// One rule for both builders; only the client's skips a key mapped to the empty text.
std::map<std::string, AudioRequest> readSoundMap(const std::string& fileText, const std::string& basePath,
                                                 const std::function<bool(const std::string&)>& defined,
                                                 bool skipEmpty) {
    const std::string base = withFinalSlash(basePath);
    auto json = nlohmann::json::parse(fileText);
    // Without this test an array would be walked too, with its indexes as keys, so ["a.mp3"] would
    // fail over an undefined key "0" and an empty array would pass as an empty map.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "sound map must be a JSON object", &json);
    std::map<std::string, AudioRequest> sounds;
    for (auto& [key, value] : json.items()) {
        // A value that is not a string, such as a number or null, throws the JSON library's type
        // error here, even under an undefined key.
        auto path = value.get<std::string>();
        // This comes before the key test, so with skipEmpty an undefined key is tolerated as long
        // as its text is empty. Without skipEmpty the same entry goes on to the test and throws.
        if (skipEmpty && path.empty()) continue;
        AudioRequest request(base + path);
        if (!defined(key)) throw IllegalArgumentError("Sound Key : " + key + " does not exist");
        sounds.insert_or_assign(key, request);
    }
    // Any bad entry throws out of the loop, so a caller gets the whole map or none of it.
    return sounds;
}
} // namespace

// With the base "sounds" and the text {"login_clicked": "ui/a.mp3", "chat_message_added": ""}, the
// result holds one request, "sounds/ui/a.mp3", under "login_clicked".
std::map<std::string, AudioRequest> buildInterfaceSoundMap(const std::string& fileText,
                                                           const std::string& basePath) {
    return readSoundMap(
        fileText, basePath, [](const std::string& key) { return InterfaceSoundEvents::isDefined(key); },
        true);
}

// Nothing is parsed here: errors in the text or its keys come out of buildMap().
SoundMapProvider::SoundMapProvider(std::string fileText, std::string basePath,
                                   std::set<std::string> definedKeys)
    : _fileText(std::move(fileText))
    , _basePath(std::move(basePath))
    , _definedKeys(std::move(definedKeys)) {}

void SoundMapProvider::buildMap() {
    // Clearing first means that a failed read leaves the map empty rather than holding the entries
    // of an earlier build.
    _map.clear();
    // Here an empty path is not skipped: the key gets a request for the base path alone, such as
    // "sounds/".
    _map = readSoundMap(
        _fileText, _basePath, [this](const std::string& key) { return _definedKeys.count(key) > 0; }, false);
}

std::set<std::string> silentInterfaceSounds(const std::string& fileText) {
    std::set<std::string> silent;
    auto json = nlohmann::json::parse(fileText);
    for (auto& [key, value] : json.items())
        if (value.is_string() && value.get<std::string>().empty()) silent.insert(key);
    return silent;
}

} // namespace brellum::audio
