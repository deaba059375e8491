/*
 * Carries an interface sound from the view that raises it to the channel that plays it. An
 * InterfaceSoundEvent holds just a key; PlaySoundCommand hands that key to the event controller on
 * the interface channel, and the controller looks up the request stored under it. Those requests
 * come from buildInterfaceSoundMap, and silentInterfaceSounds gives the keys that have none on
 * purpose, so that the controller can tell them from missing ones. Keys are checked against the
 * fixed list when the map is built, not when an event is raised, so code that raises one should
 * use the constants.
 */
#pragma once
// Interface sounds: every click, selection, drop and announcement of the interface plays a short
// sound named by a key. Views raise a key; "sound.json" decides the file. The keys are fixed here.

#include "audio/audio_controller.h"
#include "platform/events.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace brellum::audio {

/// The interface sound keys. Each is its constant's name in lower case, except
/// TUTORIAL_NEXTWRONGBUTTON_CLICKED, whose key is spelt "tutorial_newtwrongbutton_clicked".
struct InterfaceSoundEvents {
    // Login screen
    static constexpr const char* LOGIN_CLICKED = "login_clicked";
    // The key says "tutobutton", while the home screen's says "tutorialbutton". The file has to
    // use each form as it stands here.
    static constexpr const char* LOGIN_TUTOBUTTON_CLICKED = "login_tutobutton_clicked";
    static constexpr const char* LOGIN_CHECKBOX_CLICKED = "login_checkbox_clicked";
    static constexpr const char* LOGIN_LANGUAGESELECTOR_OPEN = "login_languageselector_open";
    // Opening and closing a selector are separate keys, so the file can give them different sounds
    // or silence just one of them.
    static constexpr const char* LOGIN_LANGUAGESELECTOR_CLOSE = "login_languageselector_close";
    // Chat
    static constexpr const char* CHAT_CHECKBOX_CLICKED = "chat_checkbox_clicked";
    static constexpr const char* CHAT_SELECTCHANNEL_CLICKED = "chat_selectchannel_clicked";
    static constexpr const char* CHAT_MESSAGE_ADDED = "chat_message_added";
    // Club selection
    static constexpr const char* CLUBSELECTION_NAVIGATION_ARROWS = "clubselection_navigation_arrows";
    static constexpr const char* CLUBSELECTION_VALIDATEBUTTON_CLICKED =
        "clubselection_validatebutton_clicked";
    // Home screen
    static constexpr const char* WELCOMEPANEL_PLAYBUTTON_CLICKED = "welcomepanel_playbutton_clicked";
    static constexpr const char* WELCOMEPANEL_TUTORIALBUTTON_CLICKED = "welcomepanel_tutorialbutton_clicked";
    static constexpr const char* WELCOMEPANEL_LADDERBUTTON_CLICKED = "welcomepanel_ladderbutton_clicked";
    static constexpr const char* WELCOMEPANEL_FACEBOOKBUTTON_CLICKED = "welcomepanel_facebookbutton_clicked";
    static constexpr const char* WELCOMEPANEL_CREATENEWTEAMBUTTON_CLICKED =
        "welcomepanel_createnewteambutton_clicked";
    static constexpr const char* WELCOMEPANEL_CUSTOMIZETEAMBUTTON_CLICKED =
        "welcomepanel_customizeteambutton_clicked";
    static constexpr const char* WELCOMEPANEL_REPLACEBRELLUMERBUTTON_CLICKED =
        "welcomepanel_replacebrellumerbutton_clicked";
    static constexpr const char* WELCOMEPANEL_CUSTOMIZEBRELLUMERBUTTON_CLICKED =
        "welcomepanel_customizebrellumerbutton_clicked";
    // Ladder
    static constexpr const char* LADDERPANEL_BACKBUTTON_CLICKED = "ladderpanel_backbutton_clicked";
    static constexpr const char* LADDERPANEL_TABBUTTON_CLICKED = "ladderpanel_tabbutton_clicked";
    static constexpr const char* LADDERPANEL_SIMPLENAV_CLICKED = "ladderpanel_simplenav_clicked";
    static constexpr const char* LADDERPANEL_FASTNAV_CLICKED = "ladderpanel_fastnav_clicked";
    static constexpr const char* LADDERPANEL_SEEMEBUTTON_CLICKED = "ladderpanel_seemebutton_clicked";
    static constexpr const char* LADDERPANEL_SEARCHPLAYER_CONFIRM = "ladderpanel_searchplayer_confirm";
    // Both the constant and its key are spelt "leagueseletor", unlike the closing key below, which
    // has "leagueselector". The file must follow each spelling: a path under
    // "ladderpanel_leagueselector_open" makes buildInterfaceSoundMap throw, because that key is
    // not defined.
    static constexpr const char* LADDERPANEL_LEAGUESELETOR_OPEN = "ladderpanel_leagueseletor_open";
    static constexpr const char* LADDERPANEL_LEAGUESELECTOR_CLOSE = "ladderpanel_leagueselector_close";
    // Matchmaking
    static constexpr const char* MATCHMAKING_PLAYBUTTON_CLICKED = "matchmaking_playbutton_clicked";
    static constexpr const char* MATCHMAKING_TABBUTTON_CLICKED = "matchmaking_tabbutton_clicked";
    static constexpr const char* MATCHMAKING_INVITE_TO_MATCH = "matchmaking_invite_to_match";
    // Not the same key as "matchmaking_invite_to_match" above. Each needs its own entry in the
    // file, even if both are to play the same sound.
    static constexpr const char* MATCHMAKING_INVITEBUTTON_CLICKED = "matchmaking_invitebutton_clicked";
    static constexpr const char* MATCHMAKING_UNDOINVITATIONBUTTON_CLICKED =
        "matchmaking_undoinvitationbutton_clicked";
    static constexpr const char* MATCHMAKING_PROPOSAL_POPUP = "matchmaking_proposal_popup";
    static constexpr const char* MATCHMAKING_BACKBUTTON_CLICKED = "matchmaking_backbutton_clicked";
    static constexpr const char* MATCHMAKING_STADIUMSELECTOR_CLICKED = "matchmaking_stadiumselector_clicked";
    // Premium customisation and editors
    static constexpr const char* REFRESHCREDITSBUTTON_CLICKED = "refreshcreditsbutton_clicked";
    static constexpr const char* BUYPREMIUMASSET_CONFIRM_CLICKED = "buypremiumasset_confirm_clicked";
    static constexpr const char* BUYPREMIUMASSET_REFUSE_CLICKED = "buypremiumasset_refuse_clicked";
    static constexpr const char* CUSTOMIZATION_PALETTESELECTOR_OPEN = "customization_paletteselector_open";
    // The palette and sigil selectors end in "closed", while the language and league selectors end
    // in "close". The wrong ending is an undefined key.
    static constexpr const char* CUSTOMIZATION_PALETTESELECTOR_CLOSED =
        "customization_paletteselector_closed";
    static constexpr const char* CUSTOMIZATION_COLOR_CHOSEN = "customization_color_chosen";
    static constexpr const char* BRELLUMERCUSTOMIZATION_BACKBUTTON_CLICKED =
        "brellumercustomization_backbutton_clicked";
    static constexpr const char* BRELLUMERCUSTOMIZATION_REPLACEBUTTON_CLICKED =
        "brellumercustomization_replacebutton_clicked";
    static constexpr const char* BRELLUMERCUSTOMIZATION_PORTRAIT_CLICKED =
        "brellumercustomization_portrait_clicked";
    static constexpr const char* BRELLUMERCUSTOMIZATION_OKBUTTON_CLICKED =
        "brellumercustomization_okbutton_clicked";
    static constexpr const char* BRELLUMERCUSTOMIZATION_ANIMATIONNAVBUTTON_CLICKED =
        "brellumercustomization_animationnavbutton_clicked";
    static constexpr const char* TEAMCUSTOMIZATION_BACKBUTTON_CLICKED =
        "teamcustomization_backbutton_clicked";
    static constexpr const char* TEAMCUSTOMIZATION_SIGILSELECTOR_OPEN =
        "teamcustomization_sigilselector_open";
    static constexpr const char* TEAMCUSTOMIZATION_SIGILSELECTOR_CLOSED =
        "teamcustomization_sigilselector_closed";
    static constexpr const char* TEAMCUSTOMIZATION_OKBUTTON_CLICKED = "teamcustomization_okbutton_clicked";
    static constexpr const char* TEAMCUSTOMIZATION_BRELLUMER_CLICKED = "teamcustomization_brellumer_clicked";
    // Message box and options
    static constexpr const char* MESSAGEBOX_BUTTON_CLICKED = "messagebox_button_clicked";
    // "close_button" is two words here and one in "combatlog_closebutton_clicked" and
    // "tutorial_closebutton_clicked".
    static constexpr const char* OPTIONS_CLOSE_BUTTON_CLICKED = "options_close_button_clicked";
    // This ends in "changed", but the combat log's filter key ends in "change" and the login and
    // chat checkboxes use "clicked". There is no common suffix from which a key could be built.
    static constexpr const char* OPTIONS_CHECKBOX_CHANGED = "options_checkbox_changed";
    static constexpr const char* OPTIONS_DISPLAY_PANEL = "options_display_panel";
    // Match screens
    static constexpr const char* MINE_BRELLUMER_CLICKED = "mine_brellumer_clicked";
    static constexpr const char* HIS_BRELLUMER_CLICKED = "his_brellumer_clicked";
    static constexpr const char* BRELLUMER_UNSELECT = "brellumer_unselect";
    static constexpr const char* TEAMTAB_CLICKED = "teamtab_clicked";
    static constexpr const char* AIR_ORDER_CLICKED = "air_order_clicked";
    static constexpr const char* EARTH_ORDER_CLICKED = "earth_order_clicked";
    static constexpr const char* FIRE_ORDER_CLICKED = "fire_order_clicked";
    static constexpr const char* WATER_ORDER_CLICKED = "water_order_clicked";
    static constexpr const char* CLASS_ORDER_CLICKED = "class_order_clicked";
    static constexpr const char* DRAG_MOVE_ARROW = "drag_move_arrow";
    static constexpr const char* DROP_MOVE_ARROW_ON_EMPTY_CASE = "drop_move_arrow_on_empty_case";
    // "occuped" is part of the key, here and in "placement_brellumer_dropped_onoccupedzone".
    // Changing the spelling means changing the constant's text and the sound file together, or the
    // file's entry is refused.
    static constexpr const char* DROP_MOVE_ARROW_ON_OCCUPED_CASE = "drop_move_arrow_on_occuped_case";
    static constexpr const char* DRAG_PASS_ARROW = "drag_pass_arrow";
    // Dropping a pass arrow has a single key, whereas dropping a move arrow has one for each kind
    // of case, so the code that raises the latter has to choose between them.
    static constexpr const char* DROP_PASS_ARROW = "drop_pass_arrow";
    static constexpr const char* CELL_TARGET_SELECTOR_BUTTON_CLICKED = "cell_target_selector_button_clicked";
    static constexpr const char* SEND_ORDERS_GONG_CLICKED = "send_orders_gong_clicked";
    static constexpr const char* SURRENDER_CLICKED = "surrender_clicked";
    static constexpr const char* OPPONENT_ARROWS_DISPLAY = "opponent_arrows_display";
    static constexpr const char* OPEN_COMBATLOG_BUTTON_CLICKED = "open_combatlog_button_clicked";
    static constexpr const char* COMBATLOG_CLOSEBUTTON_CLICKED = "combatlog_closebutton_clicked";
    static constexpr const char* COMBATLOG_FILTERCHECKBOX_CHANGE = "combatlog_filtercheckbox_change";
    static constexpr const char* COMBATLOG_CHANGETURNBUTTON_CLICKED = "combatlog_changeturnbutton_clicked";
    static constexpr const char* SCOREPANEL_INDICATOR_UPDATED = "scorepanel_indicator_updated";
    static constexpr const char* PLACEMENT_BRELLUMER_DROPPED = "placement_brellumer_dropped";
    static constexpr const char* PLACEMENT_BRELLUMER_DROPPED_ONOCCUPEDZONE =
        "placement_brellumer_dropped_onoccupedzone";
    // Tutorial
    static constexpr const char* TUTORIAL_CLOSEBUTTON_CLICKED = "tutorial_closebutton_clicked";
    static constexpr const char* TUTORIAL_NEXTARROWBUTTON_CLICKED = "tutorial_nextarrowbutton_clicked";
    static constexpr const char* TUTORIAL_NEXTGONGBUTTON_CLICKED = "tutorial_nextgongbutton_clicked";
    // Use the constant, never a key typed out from its name: "tutorial_nextwrongbutton_clicked" is
    // not in ALL, so a file that gives it a path is refused as a whole.
    static constexpr const char* TUTORIAL_NEXTWRONGBUTTON_CLICKED = "tutorial_newtwrongbutton_clicked";
    // End billboard
    static constexpr const char* ENDBILLBOARD_DRAW = "endbillboard_draw";
    static constexpr const char* ENDBILLBOARD_WIN = "endbillboard_win";
    // Each result has its own key. There is no shared one to fall back on, so a result left out of
    // the file has no request to play.
    static constexpr const char* ENDBILLBOARD_LOSE = "endbillboard_lose";
    // Social-network screenshot
    static constexpr const char* FACEBOOK_SCREENSHOT_CLICKED = "facebook_screenshot_clicked";

    /// Every defined key, in declaration order.
    static const std::array<const char*, 87> ALL;
    // True only for an exact match with an entry of ALL; the empty text is not a key.
    static bool isDefined(std::string_view key);
};

/// Raised by a view (it bubbles to its mediator) or by a command to play an interface sound.
class InterfaceSoundEvent : public platform::Event {
public:
    // One event type serves all interface sounds, so a listener registers once and tells the
    // sounds apart by id, not by type.
    static constexpr platform::EventType<InterfaceSoundEvent> PLAY_SOUND{
        "com.zizivazadadir.brellum.client.application.event.InterfaceSoundEvent"};

    // The key is not checked here; one without a stored request shows up only when the controller
    // is asked to play it. Explicit, so that a plain string never turns into an event unnoticed.
    explicit InterfaceSoundEvent(std::string id)
        : platform::Event(PLAY_SOUND, true, true)
        , id(std::move(id)) {}
    // Builds a new event from the key alone. State that the base class gathers while an event is
    // under way is not carried over, and a field added to this class must be passed on here too.
    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<InterfaceSoundEvent>(id);
    }

    // Const, so no listener can change the key for those that come after it. It also means that an
    // event cannot be assigned to, and that moving one copies the text.
    const std::string id;
};

/// The names under which the sound part offers the map and receives the file's text.
struct SoundContextNames {
    // The name is plain text, so a mistyped copy of it would still compile; refer to the constant
    // instead.
    static constexpr const char* INTERFACE_SOUND_MAP = "interfaceSoundMap";
    static constexpr const char* INTERFACE_SOUND_FILE_DATA = "interfaceSoundFileData";
};

/// A base path with a final "/", so that a path relative to it can be appended.
std::string withFinalSlash(std::string basePath);

/// Reads "sound.json": one JSON object from key to a path relative to the sound base path. A key
/// mapped to the empty text plays nothing and is left out; an undefined key with a path throws
/// IllegalArgumentError; text that is not a JSON object throws the reader's error.
std::map<std::string, AudioRequest> buildInterfaceSoundMap(const std::string& fileText,
                                                           const std::string& basePath);
/// The keys of "sound.json" mapped to the empty text: they play nothing on purpose.
std::set<std::string> silentInterfaceSounds(const std::string& fileText);

/// Plays the event's key on the interface channel.
struct PlaySoundCommand {
    // Both members are references and the command owns neither, so the event and the controller
    // must outlive the call to execute().
    const InterfaceSoundEvent& event;
    IAudioEventController& controller;
    void execute() { controller.playEvent(AudioConfiguration::UI_EVENT, event.id); }
};

} // namespace brellum::audio
