/*
 * Gives translation keys compile-time names, so a caller that mistypes a name gets a compiler
 * error, where a mistyped string literal would still build. Every entry is a constant pointer to a
 * string literal, with no code to run, no changing state and no order of calls. The literals live
 * as long as the program, so a caller may keep a pointer and must not free it. Because the type is
 * const char*, == compares addresses, so keys are compared by content with strcmp or
 * std::string_view. The compiler rejects a repeated name but not a repeated value.
 */
#pragma once
// The translation keys of every screen. A key's constant is its name in upper case, but for a
// few that keep older spellings.

namespace brellum::client::i18n::LangConstants {

// inline lets many source files include the header and still share one definition of each
// variable, which needs C++17 or later. constexpr makes the pointer itself constant, and the const
// before char protects the characters, so neither can be changed at run time. Name and value are
// tied together only by this line: renaming the constant breaks its users at compile time, while
// editing the string builds quietly and changes which key is asked for.
inline constexpr const char* MOTD_TITLE = "motd_title";
inline constexpr const char* MOTD_CONTENT = "motd_content";
// The _URL entries hold keys and not addresses. WEB_LOGIN_URL is the text "web_login_url", so
// passing the constant straight to code that opens a page would hand it that word. The address has
// to be the text found under the key.
inline constexpr const char* WEB_LOGIN_URL = "web_login_url";
inline constexpr const char* CREATE_ACCOUNT_URL = "create_account_url";
inline constexpr const char* FORGOTTEN_PASS_URL = "forgotten_pass_url";
inline constexpr const char* PLAY_BRELLUM_URL = "play_brellum_url";
inline constexpr const char* LADDER_URL = "ladder_url";
inline constexpr const char* PREMIUMSERVICE_STORE_URL = "premiumservice_store_url";
inline constexpr const char* PREMIUMSERVICE_STORE_DIRECT_URL = "premiumservice_store_direct_url";
inline constexpr const char* SHOP_ADVERTISING_URLS = "shop_advertising_urls";
// The _ENUM ending is part of the key, so the string to look up is "role_enum" and not "role". It
// is one string and has no link to a C++ enum. An index can't be added to the constant either:
// ROLE_ENUM + 1 is pointer arithmetic and gives "ole_enum".
inline constexpr const char* ROLE_ENUM = "role_enum";
inline constexpr const char* CLASSES_ENUM = "classes_enum";
inline constexpr const char* CLASSES_DESC = "classes_desc";
inline constexpr const char* ROLES_DESC = "roles_desc";
// The group uses the plural, classes_order_, in both name and value. Later keys such as
// CLASS_ORDER_TITLE and COMBATLOG_CLASS_ORDER use the singular, so a search for one spelling
// doesn't find the other.
inline constexpr const char* CLASSES_ORDER_NAME_ENUM = "classes_order_name_enum";
inline constexpr const char* CLASSES_ORDER_TOOLTIP_DESC_ENUM = "classes_order_tooltip_desc_enum";
inline constexpr const char* CLASSES_ORDER_COMBATLOG_DESC_ENUM = "classes_order_combatlog_desc_enum";
// Differs from the key above only by the inserted word "orvane". Both are plain const char*, so
// using one in place of the other compiles without a warning.
inline constexpr const char* CLASSES_ORDER_COMBATLOG_ORVANE_DESC_ENUM =
    "classes_order_combatlog_orvane_desc_enum";
inline constexpr const char* UNIQUE_CHARACTER_NAME_ENUM = "unique_character_name_enum";
inline constexpr const char* CLUB_PALETTE_NAME_ENUM = "club_palette_name_enum";
inline constexpr const char* BRELLUMER_PALETTE_NAME_ENUM = "brellumer_palette_name_enum";
// This is the name of a pattern and not the pattern. Given directly to strftime, "date_format"
// holds no % conversion and would come out as those same letters, so the text must be looked up
// first. The same holds for TIME_FORMAT.
inline constexpr const char* DATE_FORMAT = "date_format";
inline constexpr const char* TIME_FORMAT = "time_format";
// YES and NO are macros in the Objective-C headers and OK is one in curses. The preprocessor takes
// no notice of namespaces, so a source file that includes such a header together with this one
// would have these names replaced, and the declarations or their uses would no longer compile as
// written.
inline constexpr const char* YES = "yes";
inline constexpr const char* NO = "no";
inline constexpr const char* OK = "ok";
inline constexpr const char* ADDRESS_NOT_OPENED = "address_not_opened";
inline constexpr const char* CLOSING_AFTER_ANSWER = "closing_after_answer";
inline constexpr const char* CANCEL = "cancel";
inline constexpr const char* CLOSE = "close";
inline constexpr const char* LOGOUT = "logout";
inline constexpr const char* ACCEPT = "accept";
inline constexpr const char* VALIDATE = "validate";
inline constexpr const char* RELOAD = "reload";
inline constexpr const char* REFUSE = "refuse";
inline constexpr const char* ADMINISTRATOR = "administrator";
inline constexpr const char* MODERATOR = "moderator";
// Three keys carry these words: this one, the spectator_mode one below and
// LOGIN_AWAITING_OPPONENT. They are separate entries, so changing the text of one leaves the other
// two as they were.
inline constexpr const char* AWAITING_OPPONENT = "awaiting_opponent";
inline constexpr const char* AWAITING_OPPONENT_SPECTATOR_MODE = "awaiting_opponent_spectator_mode";
inline constexpr const char* LOADING = "loading";
inline constexpr const char* ASSETS_LOADING_ERROR = "assets_loading_error";
inline constexpr const char* SCORE = "score";
inline constexpr const char* BACK_BUTTON = "back_button";
inline constexpr const char* SEARCH_BUTTON = "search_button";
// OPTIONS and OPTIONS_TITLE are different keys, and the tooltip starts with display_options_ and
// not options_. A search by the prefix "options_" therefore finds neither "options" nor
// "display_options_tooltip".
inline constexpr const char* OPTIONS = "options";
inline constexpr const char* DISPLAY_OPTIONS_TOOLTIP = "display_options_tooltip";
inline constexpr const char* OPTIONS_TITLE = "options_title";
inline constexpr const char* OPTIONS_SOUND_MASTER_VOLUME_ENABLED = "options_sound_master_volume_enabled";
inline constexpr const char* OPTIONS_SCENE3D_ENABLED = "options_scene3d_enabled";
inline constexpr const char* OPTIONS_SERVER = "options_server";
inline constexpr const char* OPTIONS_SHOW_STATS = "options_show_stats";
inline constexpr const char* OPTIONS_CHRONO_ENABLED = "options_chrono_enabled";
inline constexpr const char* OPTIONS_SHORTCUTS_EXPLANATION = "options_shortcuts_explanation";
inline constexpr const char* OPTIONS_SHORTCUTS_TITLE = "options_shortcuts_title";
inline constexpr const char* HELPWINDOW_DISABLE_AUTODISPLAY = "helpwindow_disable_autodisplay";
inline constexpr const char* ACCOUNT = "account";
inline constexpr const char* PASSWORD = "password";
// CREATE_ACCOUNT and FORGOTTEN_PASS are separate keys from CREATE_ACCOUNT_URL and
// FORGOTTEN_PASS_URL near the top. As all four have the same type, leaving off or adding _URL
// still compiles and simply asks for another text.
inline constexpr const char* CREATE_ACCOUNT = "create_account";
inline constexpr const char* FORGOTTEN_PASS = "forgotten_pass";
inline constexpr const char* REMEMBER_ME = "remember_me";
inline constexpr const char* LOGIN_CONNECT_BUTTON = "login_connect_button";
// Stands among the login keys but has no login_ prefix, like the account and password keys above
// it. Code or tools that gather this screen's keys by prefix would pass over them.
inline constexpr const char* OK_TOOLTIP = "ok_tooltip";
inline constexpr const char* FORGOTTEN_PASS_TOOLTIP = "forgotten_pass_tooltip";
// The value "login_connection" is also the beginning of the three keys that follow, ending in
// _error, _closed and _lost. A match on the beginning of the string would accept all four, so the
// whole string has to be compared.
inline constexpr const char* LOGIN_CONNECTION = "login_connection";
inline constexpr const char* LOGIN_CONNECTION_ERROR = "login_connection_error";
inline constexpr const char* LOGIN_CONNECTION_CLOSED = "login_connection_closed";
inline constexpr const char* LOGIN_CONNECTION_LOST = "login_connection_lost";
inline constexpr const char* LOGIN_AUTHENTICATION = "login_authentication";
// This key and the next differ only by "client_" before "version_mismatch". The compiler can't
// tell them apart by type, so check the full name when choosing between them.
inline constexpr const char* LOGIN_AUTH_ERROR_NEXPLAY_VERSION_MISMATCH =
    "login_auth_error_nexplay_version_mismatch";
inline constexpr const char* LOGIN_AUTH_ERROR_NEXPLAY_CLIENT_VERSION_MISMATCH =
    "login_auth_error_nexplay_client_version_mismatch";
inline constexpr const char* LOGIN_AUTH_ERROR_NEXPLAY_PROTOCOL_ENUM =
    "login_auth_error_nexplay_protocol_enum";
inline constexpr const char* LOGIN_AUTH_ERROR_NEXPLAY_BANNED_ACCOUNT =
    "login_auth_error_nexplay_banned_account";
// Name and value differ: the constant has AUTHENTIFICATION, the key has "authentication". Code
// must use the first spelling and the translations the second. The other error keys nearby start
// with "login_auth_error_", so this one is not found under that prefix.
inline constexpr const char* LOGIN_AUTHENTIFICATION_ERROR_UNKNOWN = "login_authentication_error_unknown";
inline constexpr const char* LOGIN_AWAITING_OPPONENT = "login_awaiting_opponent";
inline constexpr const char* LOGIN_AWAITING_ROUND = "login_awaiting_round";
inline constexpr const char* LOGIN_WAITING_LIST = "login_waiting_list";
inline constexpr const char* LOGIN_TUTO_BUTTON = "login_tuto_button";
inline constexpr const char* LOGIN_ADVANCEDTUTO_BUTTON = "login_advancedtuto_button";
inline constexpr const char* LOGIN_BUY_BUTTON = "login_buy_button";
inline constexpr const char* LOGIN_ADVERTISING_DESC = "login_advertising_desc";
inline constexpr const char* LOGIN_ADVERTISING_CTA = "login_advertising_cta";
// The general key has no language code, and the four after it carry fr, en, de or es before
// "_tooltip". A key built as "login_langselector_" + code + "_tooltip" gives
// "login_langselector_fr_tooltip" for fr, but an empty code gives a double underscore and not this
// general key. A further language needs a constant of its own.
inline constexpr const char* LOGIN_LANGSELECTOR_TOOLTIP = "login_langselector_tooltip";
inline constexpr const char* LOGIN_LANGSELECTOR_FR_TOOLTIP = "login_langselector_fr_tooltip";
inline constexpr const char* LOGIN_LANGSELECTOR_EN_TOOLTIP = "login_langselector_en_tooltip";
inline constexpr const char* LOGIN_LANGSELECTOR_DE_TOOLTIP = "login_langselector_de_tooltip";
inline constexpr const char* LOGIN_LANGSELECTOR_ES_TOOLTIP = "login_langselector_es_tooltip";
inline constexpr const char* NICKNAMESELECTION_TITLE = "nicknameselection_title";
inline constexpr const char* NICKNAMESELECTION_EXPLAIN = "nicknameselection_explain";
inline constexpr const char* NICKNAMESELECTION_CONFIRM_BUTTON = "nicknameselection_confirm_button";
inline constexpr const char* NICKNAMESELECTION_NICKNAME_PLACEHOLDER =
    "nicknameselection_nickname_placeholder";
inline constexpr const char* NICKNAMESELECTION_NICKNAME_SENDING = "nicknameselection_nickname_sending";
// The word is plural here and in MATCHMAKING_MATCHCREATION_MB_ERRORS_ENUM, but singular in
// LADDER_ERROR_ENUM and SPECTATOR_MATCH_SPECTATE_ERROR_ENUM. The spelling of one error key can't
// be worked out from another.
inline constexpr const char* NICKNAMESELECTION_ERRORS_ENUM = "nicknameselection_errors_enum";
// Uses the prefix askpseudo_ although it follows the nicknameselection_ keys, and it is the one
// key with that prefix. A search for the nickname keys by prefix doesn't return it.
inline constexpr const char* ASKPSEUDO_ERROR_UNKNOWN = "askpseudo_error_unknown";
inline constexpr const char* CLUB_BRELLUMER_NAME = "club_brellumer_name";
inline constexpr const char* CLUB_BRELLUMER_CLASS = "club_brellumer_class";
inline constexpr const char* CLUB_BRELLUMER_ROLE = "club_brellumer_role";
inline constexpr const char* CLUB_BRELLUMER_CARAC_HEALTH = "club_brellumer_carac_health";
inline constexpr const char* CLUB_BRELLUMER_CARAC_REGEN = "club_brellumer_carac_regen";
inline constexpr const char* PALETTE_SELECTOR_TITLE = "palette_selector_title";
inline constexpr const char* PALETTE_SELECTOR_TOOLTIP = "palette_selector_tooltip";
inline constexpr const char* CLUBSELECTION_TITLE = "clubselection_title";
// TEAMNAME is one word here, while CLUBSELECTION_TEAM_NAME a few lines below has an underscore in
// it. They are two different keys, and only this one can be used as it is written without a
// trailing underscore.
inline constexpr const char* CLUBSELECTION_TEAMNAME_LABEL = "clubselection_teamname_label";
inline constexpr const char* CLUBSELECTION_EXPLANATION = "clubselection_explanation";
inline constexpr const char* CLUBSELECTION_NO_CLUB_SELECTED = "clubselection_no_club_selected";
inline constexpr const char* CLUBSELECTION_CLUB_CREATION = "clubselection_club_creation";
// The value ends in an underscore, which the constant's name doesn't show. Text appended to it
// needs no separator of its own: joining "1" gives "clubselection_team_name_1". Build the result
// in a std::string, because CLUBSELECTION_TEAM_NAME + 1 only moves the pointer one character and
// gives "lubselection_team_name_".
inline constexpr const char* CLUBSELECTION_TEAM_NAME = "clubselection_team_name_";
// The name says DESCRIPTION but the key is shortened to "desc", and it ends in an underscore as
// the one above does. Joining "1" gives "clubselection_team_desc_1".
inline constexpr const char* CLUBSELECTION_TEAM_DESCRIPTION = "clubselection_team_desc_";
// Unlike the two keys above, this value has no trailing underscore, so it must not be extended in
// the same way: appending "1" would run the two together as "clubselection_team_indicator1".
inline constexpr const char* CLUBSELECTION_TEAM_INDICATOR = "clubselection_team_indicator";
inline constexpr const char* PREMIUMSERVICE_REBUILD_EXPLANATION = "premiumservice_rebuild_explanation";
inline constexpr const char* PREMIUMSERVICE_CUSTOMISATION_SESSION_REQUEST =
    "premiumservice_customisation_session_request";
inline constexpr const char* PREMIUMSERVICE_CUSTOMISATION_SESSION_REJECTED =
    "premiumservice_customisation_session_rejected";
inline constexpr const char* PREMIUMSERVICE_CUSTOMISATION_WAITING = "premiumservice_customisation_waiting";
inline constexpr const char* PREMIUMSERVICE_CUSTOMISATION_REFUSED = "premiumservice_customisation_refused";
inline constexpr const char* PREMIUMSERVICE_CUSTOMISATION_ERROR = "premiumservice_customisation_error";
// The _YES and _NO keys below are entries of their own beside this _ENUM key. They are also
// separate from the general YES and NO, so a change to the general wording doesn't reach them.
inline constexpr const char* PREMIUMSERVICE_CUSTOMISATION_APPLY_CONFIRMATION_ENUM =
    "premiumservice_customisation_apply_confirmation_enum";
inline constexpr const char* PREMIUMSERVICE_CUSTOMISATION_APPLY_CONFIRMATION_YES =
    "premiumservice_customisation_apply_confirmation_yes";
inline constexpr const char* PREMIUMSERVICE_CUSTOMISATION_APPLY_CONFIRMATION_NO =
    "premiumservice_customisation_apply_confirmation_no";
// The general form of a pair whose other half ends in _ONE. Nothing here picks between them: the
// caller has to test the count, for example asking for the _ONE key when it is 1. There is no
// _ZERO key in this pair, unlike the day keys of the tournament countdown.
inline constexpr const char* PREMIUMSERVICE_CREDIT_COUNT_TOOLTIP = "premiumservice_credit_count_tooltip";
inline constexpr const char* PREMIUMSERVICE_CREDIT_COUNT_TOOLTIP_ONE =
    "premiumservice_credit_count_tooltip_one";
inline constexpr const char* PREMIUMSERVICE_GOTO_STORE_CONFIRMATION =
    "premiumservice_goto_store_confirmation";
// The two tooltip keys contain "open_" after the prefix and the two title keys below don't.
// Swapping only the ending of this key would give
// "premiumservice_open_sigilcharge_selector_title", which is not among the constants; the title is
// "premiumservice_sigilcharge_selector_title".
inline constexpr const char* PREMIUMSERVICE_OPEN_SIGILCHARGE_SELECTOR_TOOLTIP =
    "premiumservice_open_sigilcharge_selector_tooltip";
inline constexpr const char* PREMIUMSERVICE_OPEN_SIGILBACKGROUND_SELECTOR_TOOLTIP =
    "premiumservice_open_sigilbackground_selector_tooltip";
inline constexpr const char* PREMIUMSERVICE_SIGILCHARGE_SELECTOR_TITLE =
    "premiumservice_sigilcharge_selector_title";
inline constexpr const char* PREMIUMSERVICE_SIGILBACKGROUND_SELECTOR_TITLE =
    "premiumservice_sigilbackground_selector_title";
// This key and the _SHORT one share the stem "premiumservice_role_count", but the stem alone is
// not a key, so the ending can't be dropped.
inline constexpr const char* PREMIUMSERVICE_ROLE_COUNT_ENUM = "premiumservice_role_count_enum";
inline constexpr const char* PREMIUMSERVICE_ROLE_COUNT_SHORT = "premiumservice_role_count_short";
inline constexpr const char* PREMIUMSERVICE_BUY_TOURNAMENT_TICKETS = "premiumservice_buy_tournament_tickets";
inline constexpr const char* PREMIUMSERVICE_NOT_ENOUGH_TOURNAMENT_TICKETS =
    "premiumservice_not_enough_tournament_tickets";
inline constexpr const char* CLUBEDITOR_TITLE_ENUM = "clubeditor_title_enum";
inline constexpr const char* CLUBEDITOR_UNDER_TEAM_EXPLANATION_ENUM =
    "clubeditor_under_team_explanation_enum";
inline constexpr const char* BRELLUMEREDITOR_TITLE = "brellumereditor_title";
// TEAMLABEL is written as one word and BRELLUMER_LABEL on the next line as two, in the names and
// the values alike. A key formed by swapping the subject in one of them would not match the other.
inline constexpr const char* BRELLUMEREDITOR_TEAMLABEL = "brellumereditor_teamlabel";
inline constexpr const char* BRELLUMEREDITOR_BRELLUMER_LABEL = "brellumereditor_brellumer_label";
inline constexpr const char* BRELLUMEREDITOR_SKIN_LABELICON_TOOLTIP =
    "brellumereditor_skin_labelicon_tooltip";
inline constexpr const char* BRELLUMEREDITOR_HAIR_LABELICON_TOOLTIP =
    "brellumereditor_hair_labelicon_tooltip";
inline constexpr const char* BRELLUMEREDITOR_EYES_LABELICON_TOOLTIP =
    "brellumereditor_eyes_labelicon_tooltip";
inline constexpr const char* BRELLUMEREDITOR_POSTURE_PREV_BUTTON_TOOLTIP =
    "brellumereditor_posture_prev_button_tooltip";
inline constexpr const char* BRELLUMEREDITOR_POSTURE_NEXT_BUTTON_TOOLTIP =
    "brellumereditor_posture_next_button_tooltip";
inline constexpr const char* BRELLUMEREDITOR_REFRESH_BUTTON_TOOLTIP =
    "brellumereditor_refresh_button_tooltip";
inline constexpr const char* BRELLUMEREDITOR_VALIDATE_BUTTON_TOOLTIP =
    "brellumereditor_validate_button_tooltip";
inline constexpr const char* BRELLUMEREDITOR_BRELLUMERSELECTOR_REGEN_DESC =
    "brellumereditor_brellumerselector_regen_desc";
// Sits between editor keys without their brellumereditor_ prefix, and is singular where the
// CLASSES_ORDER group near the top is plural.
inline constexpr const char* CLASS_ORDER_TITLE = "class_order_title";
inline constexpr const char* BRELLUMEREDITOR_CLASSSELECTOR_TITLE = "brellumereditor_classselector_title";
// This key and its tooltip start with brellumer_ and not with brellumereditor_, so they are
// outside that prefix although they follow its keys. The tooltip key is this value with "_tooltip"
// added.
inline constexpr const char* BRELLUMER_CUSTOMISATION_BUTTON = "brellumer_customisation_button";
inline constexpr const char* BRELLUMER_CUSTOMISATION_BUTTON_TOOLTIP =
    "brellumer_customisation_button_tooltip";
// Here the stem exists both with and without _ENUM. Dropping the ending by mistake still gives a
// key that is defined, so the slip shows up as the wrong text and not as an unknown name.
inline constexpr const char* VALIDATION_ERROR_NAME = "validation_error_name";
inline constexpr const char* VALIDATION_ERROR_NAME_ENUM = "validation_error_name_enum";
inline constexpr const char* VALIDATION_ERROR_BRELLUMER_NAME_UNDEFINED =
    "validation_error_brellumer_name_undefined";
inline constexpr const char* VALIDATION_ERROR_BRELLUMER_CLASS_UNDEFINED =
    "validation_error_brellumer_class_undefined";
inline constexpr const char* VALIDATION_ERROR_CLUB_NAME_UNDEFINED = "validation_error_club_name_undefined";
// Spelled "customized" with a z, where the other keys on the subject have "customisation" with an
// s. Both spellings are part of the values, so making them uniform here alone would change the key
// that is asked for.
inline constexpr const char* VALIDATION_ERROR_CLUB_MISSING_CUSTOMIZED_BRELLUMER =
    "validation_error_club_missing_customized_brellumer";
inline constexpr const char* CONFIRM_CUSTOMISATION_CANCEL = "confirm_customisation_cancel";
inline constexpr const char* LADDER_TITLE = "ladder_title";
inline constexpr const char* LADDER_SEARCHPLAYER_LABEL = "ladder_searchplayer_label";
inline constexpr const char* LADDER_SEEMYPLACEBUTTON_LABEL = "ladder_seemyplacebutton_label";
inline constexpr const char* LADDER_LINE_SCORE = "ladder_line_score";
inline constexpr const char* LADDER_PAGE_INDICATOR = "ladder_page_indicator";
inline constexpr const char* LADDER_LOADING_DATA = "ladder_loading_data";
inline constexpr const char* LADDER_ERROR_ENUM = "ladder_error_enum";
inline constexpr const char* LADDER_BACKBUTTON_LABEL = "ladder_backbutton_label";
inline constexpr const char* LADDER_CLUBSTATS_LINE = "ladder_clubstats_line";
inline constexpr const char* LADDER_NEXT_ROW = "ladder_next_row";
// The name is shortened to PREV but the key has the full word, "ladder_previous_row". The posture
// button key of the editor does keep "prev" in its value, so the short form can't be expanded by a
// general rule.
inline constexpr const char* LADDER_PREV_ROW = "ladder_previous_row";
inline constexpr const char* LADDER_NEXT_PAGE = "ladder_next_page";
// As with the row key above, PREV in the name stands against "previous" in the value. NEXT_PAGE
// and NEXT_ROW are the same in both.
inline constexpr const char* LADDER_PREV_PAGE = "ladder_previous_page";
inline constexpr const char* MATCHMAKING_TITLE = "matchmaking_title";
inline constexpr const char* MATCHMAKING_TEAM_NAME_LABEL = "matchmaking_team_name_label";
inline constexpr const char* MATCHMAKING_PLAY_BUTTON = "matchmaking_play_button";
inline constexpr const char* MATCHMAKING_LADDER_BUTTON = "matchmaking_ladder_button";
inline constexpr const char* MATCHMAKING_LAUNCH_TITLE = "matchmaking_launch_title";
inline constexpr const char* MATCHMAKING_RANDOM_TAB = "matchmaking_random_tab";
inline constexpr const char* MATCHMAKING_FRIENDLY_TAB = "matchmaking_friendly_tab";
inline constexpr const char* MATCHMAKING_TOURNAMENT_BUTTON = "matchmaking_tournament_button";
inline constexpr const char* MATCHMAKING_STADIUM_SELECT_ALL_BUTTON = "matchmaking_stadium_select_all_button";
inline constexpr const char* MATCHMAKING_STADIUMEXPLORATOR_TITLE = "matchmaking_stadiumexplorator_title";
inline constexpr const char* MATCHMAKING_OPPONENT_LABEL = "matchmaking_opponent_label";
inline constexpr const char* MATCHMAKING_OPPONENT_EXPLAIN = "matchmaking_opponent_explain";
inline constexpr const char* TOURNAMENT_HELP_TITLE = "tournament_help_title";
inline constexpr const char* TOURNAMENT_HELP_CONTENT = "tournament_help_content";
inline constexpr const char* TOURNAMENT_DATA_REQUEST = "tournament_data_request";
inline constexpr const char* TOURNAMENT_PAST_TOURNAMENT_BUTTON = "tournament_past_tournament_button";
inline constexpr const char* TOURNAMENT_RUNNING_TOURNAMENT_BUTTON = "tournament_running_tournament_button";
inline constexpr const char* TOURNAMENT_FUTURE_TOURNAMENT_BUTTON = "tournament_future_tournament_button";
inline constexpr const char* TOURNAMENT_TOURNAMENT_TYPE_ENUM = "tournament_tournament_type_enum";
inline constexpr const char* TOURNAMENT_REWARDS_TOOLTIP_TITLE = "tournament_rewards_tooltip_title";
// The digits are fixed parts of four separate keys: part1, part2_3, part4_10 and part_third. A
// number can't simply be added to the stem, since 2 would give "tournament_rewards_tooltip_part2",
// which is not defined here. The caller has to choose one of the four constants.
inline constexpr const char* TOURNAMENT_REWARDS_TOOLTIP_PART1 = "tournament_rewards_tooltip_part1";
inline constexpr const char* TOURNAMENT_REWARDS_TOOLTIP_PART2_3 = "tournament_rewards_tooltip_part2_3";
inline constexpr const char* TOURNAMENT_REWARDS_TOOLTIP_PART4_10 = "tournament_rewards_tooltip_part4_10";
inline constexpr const char* TOURNAMENT_REWARDS_TOOLTIP_PART_THIRD = "tournament_rewards_tooltip_part_third";
// The prefix is tournament_rewardspresenter_, so this key falls outside a search for
// "tournament_rewards_", which does find the tooltip keys above and TOURNAMENT_REWARDS_DESC below.
inline constexpr const char* TOURNAMENT_REWARDSPRESENTER_THRESHOLD_ENUM =
    "tournament_rewardspresenter_threshold_enum";
inline constexpr const char* TOURNAMENT_REWARDS_DESC = "tournament_rewards_desc";
inline constexpr const char* TOURNAMENT_ELIMINATION_RULE = "tournament_elimination_rule";
inline constexpr const char* TOURNAMENT_PRICE_RULE = "tournament_price_rule";
inline constexpr const char* TOURNAMENT_LIVE_INFOS_TITLE = "tournament_live_infos_title";
inline constexpr const char* TOURNAMENT_LIVE_INFOS_PARTICIPANTS = "tournament_live_infos_participants";
inline constexpr const char* TOURNAMENT_LIVE_INFOS_PARTICIPANTS_RANK =
    "tournament_live_infos_participants_rank";
inline constexpr const char* TOURNAMENT_LEADERBOARD_BUTTON = "tournament_leaderboard_button";
inline constexpr const char* TOURNAMENT_TOKEN_NAME_ENUM = "tournament_token_name_enum";
inline constexpr const char* TOURNAMENT_TOKEN_DESCRIPTION_ENUM = "tournament_token_description_enum";
// Six keys share the stem "tournament_play_button", each with an ending for one case, and there is
// no key for the bare stem. The caller must therefore settle on a case before it asks for a text.
// A new case needs a new constant as well as its translation.
inline constexpr const char* TOURNAMENT_PLAY_BUTTON_NO_OPEN_ROUND = "tournament_play_button_no_open_round";
inline constexpr const char* TOURNAMENT_PLAY_BUTTON_REGISTER = "tournament_play_button_register";
inline constexpr const char* TOURNAMENT_PLAY_BUTTON_ELIMINATED = "tournament_play_button_eliminated";
inline constexpr const char* TOURNAMENT_PLAY_BUTTON_NOT_QUALIFIED = "tournament_play_button_not_qualified";
inline constexpr const char* TOURNAMENT_PLAY_BUTTON_PAST = "tournament_play_button_past";
inline constexpr const char* TOURNAMENT_PLAY_BUTTON_FUTURE = "tournament_play_button_future";
inline constexpr const char* TOURNAMENT_REGISTER_DESC = "tournament_register_desc";
inline constexpr const char* TOURNAMENT_CLOSED_NOTIFICATION = "tournament_closed_notification";
inline constexpr const char* TOURNAMENT_CLOSED_STILL_RUNNING = "tournament_closed_still_running";
// The pair here is PAST and CURRENT, while the tournament buttons and the miniladder counts use
// PAST and RUNNING. An ending taken from one group doesn't fit the other.
inline constexpr const char* TOURNAMENT_LIVE_INFOS_NO_PARTICIPANTS_IN_PAST =
    "tournament_live_infos_no_participants_in_past";
inline constexpr const char* TOURNAMENT_LIVE_INFOS_NO_PARTICIPANTS_IN_CURRENT =
    "tournament_live_infos_no_participants_in_current";
inline constexpr const char* TOURNAMENT_LIVE_INFOS_PAST_TOURNAMENT_NOT_CLOSED =
    "tournament_live_infos_past_tournament_not_closed";
inline constexpr const char* TOURNAMENT_NO_TOURNAMENT = "tournament_no_tournament";
inline constexpr const char* TOURNAMENT_COUNTDOWN_TOP = "tournament_countdown_top";
inline constexpr const char* TOURNAMENT_COUNTDOWN_BOTTOM = "tournament_countdown_bottom";
inline constexpr const char* TOURNAMENT_ROUND_NOMORE = "tournament_round_nomore";
// Three keys cover the day word: this plain one, _PLURAL and _ZERO. Going by those endings, 1
// would take this key, 5 the plural and 0 the last, but nothing here makes that choice. Zero has
// its own key, so a bare test for "more than one" is not enough to reach all three.
inline constexpr const char* TOURNAMENT_COUNTDOWN_DAY = "tournament_countdown_day";
inline constexpr const char* TOURNAMENT_COUNTDOWN_DAY_PLURAL = "tournament_countdown_day_plural";
inline constexpr const char* TOURNAMENT_COUNTDOWN_DAY_ZERO = "tournament_countdown_day_zero";
inline constexpr const char* TOURNAMENT_COUNTDOWN_AND = "tournament_countdown_and";
// Round start and round end have a _BOTTOM key each and no _TOP key. TOURNAMENT_COUNTDOWN_TOP is
// the one countdown key with that ending.
inline constexpr const char* TOURNAMENT_ROUND_START_COUNTDOWN_BOTTOM =
    "tournament_round_start_countdown_bottom";
inline constexpr const char* TOURNAMENT_ROUND_END_COUNTDOWN_BOTTOM = "tournament_round_end_countdown_bottom";
inline constexpr const char* TOURNAMENT_ROUND_PROGRESSION = "tournament_round_progression";
inline constexpr const char* TOURNAMENT_ROUND_SKIPPED_MESSAGE = "tournament_round_skipped_message";
// The running and past participant counts are two keys, so a change of wording has to be made
// under both to keep them alike.
inline constexpr const char* TOURNAMENT_MINILADDER_RUNNING_PARTICIPANT_COUNT =
    "tournament_miniladder_running_participant_count";
inline constexpr const char* TOURNAMENT_MINILADDER_PAST_PARTICIPANT_COUNT =
    "tournament_miniladder_past_participant_count";
inline constexpr const char* TOURNAMENT_MINILADDER_NO_ENTRY = "tournament_miniladder_no_entry";
inline constexpr const char* TOURNAMENT_MINILADDER_TOP3_TOOLTIP = "tournament_miniladder_top3_tooltip";
inline constexpr const char* TOURNAMENT_MINILADDER_SELF_TOOLTIP = "tournament_miniladder_self_tooltip";
inline constexpr const char* TOURNAMENT_MINILADDER_LAST_REWARDED_TOOLTIP =
    "tournament_miniladder_last_rewarded_tooltip";
inline constexpr const char* TOURNAMENT_MINILADDER_ITEM_POINTS = "tournament_miniladder_item_points";
inline constexpr const char* TOURNAMENT_LADDER_PARTICIPANT_ELIMINATED =
    "tournament_ladder_participant_eliminated";
inline constexpr const char* TOURNAMENT_HELP_TOOLTIP = "tournament_help_tooltip";
// "matchs" is spelled this way in the names and the values of all three list keys. Writing
// "matches" in only one place would either stop a caller from compiling or ask for a different
// key.
inline constexpr const char* TOURNAMENT_MATCHS_LIST_TOOLTIP = "tournament_matchs_list_tooltip";
inline constexpr const char* TOURNAMENT_MATCHS_LIST_TITLE = "tournament_matchs_list_title";
inline constexpr const char* TOURNAMENT_MATCHS_LIST_VERSUS = "tournament_matchs_list_versus";
inline constexpr const char* STADIUM_NAME_ENUM = "stadium_name_enum";
inline constexpr const char* STADIUM_DESCRIPTION_ENUM = "stadium_description_enum";
// The longer key for a single period comes before the general STADIUM_MATCH_DURATION, whose value
// is the beginning of this one. They must be compared in full, and the caller decides which case
// applies.
inline constexpr const char* STADIUM_MATCH_DURATION_ONLY_ONE_PERIOD =
    "stadium_match_duration_only_one_period";
inline constexpr const char* STADIUM_MATCH_DURATION = "stadium_match_duration";
inline constexpr const char* STADIUM_MATCH_CLASSORDER_USES = "stadium_match_classorder_uses";
inline constexpr const char* SPECTATOR_SENDING_MATCH_SPECTATE_REQUEST =
    "spectator_sending_match_spectate_request";
inline constexpr const char* SPECTATOR_MATCH_SPECTATE_ERROR_ENUM = "spectator_match_spectate_error_enum";
inline constexpr const char* SPECTATOR_CANNOT_SPECTATE_WHILE_BUSY = "spectator_cannot_spectate_while_busy";
// The matchmaking_welcome_ keys repeat endings from the matchmaking_ group above: both have a
// _TITLE, a _TEAM_NAME_LABEL and a _PLAY_BUTTON. Leaving out WELCOME still compiles and gives the
// text of the other group.
inline constexpr const char* MATCHMAKING_WELCOME_TITLE = "matchmaking_welcome_title";
inline constexpr const char* MATCHMAKING_WELCOME_TEAM_NAME_LABEL = "matchmaking_welcome_team_name_label";
inline constexpr const char* MATCHMAKING_WELCOME_BRELLUMER_LIST_LABEL =
    "matchmaking_welcome_brellumer_list_label";
inline constexpr const char* MATCHMAKING_WELCOME_BRELLUMER_APPEARANCE_CUSTOMISATION =
    "matchmaking_welcome_brellumer_appearance_customisation";
inline constexpr const char* MATCHMAKING_WELCOME_BRELLUMER_ATTRIBUTES_CUSTOMISATION =
    "matchmaking_welcome_brellumer_attributes_customisation";
inline constexpr const char* MATCHMAKING_WELCOME_PLAY_BUTTON = "matchmaking_welcome_play_button";
inline constexpr const char* MATCHMAKING_MATCHCREATION_MB_NO_STADIUM_SELECTED =
    "matchmaking_matchcreation_mb_no_stadium_selected";
inline constexpr const char* MATCHMAKING_MATCHCREATION_MB_CREATING_CHALLENGE =
    "matchmaking_matchcreation_mb_creating_challenge";
inline constexpr const char* MATCHMAKING_MATCHCREATION_MB_CHALLENGE_CREATED =
    "matchmaking_matchcreation_mb_challenge_created";
inline constexpr const char* MATCHMAKING_MATCHCREATION_MB_CHALLENGE_PROPOSAL =
    "matchmaking_matchcreation_mb_challenge_proposal";
// CANCELING and CANCELED have a single l in both name and value. The translations must use the
// same spelling for the key to match.
inline constexpr const char* MATCHMAKING_MATCHCREATION_MB_CANCELING_CHALLENGE =
    "matchmaking_matchcreation_mb_canceling_challenge";
inline constexpr const char* MATCHMAKING_MATCHCREATION_MB_CHALLENGE_CANCELED =
    "matchmaking_matchcreation_mb_challenge_canceled";
inline constexpr const char* MATCHMAKING_MATCHCREATION_MB_ACCEPTING_CHALLENGE =
    "matchmaking_matchcreation_mb_accepting_challenge";
inline constexpr const char* MATCHMAKING_MATCHCREATION_MB_ERRORS_ENUM =
    "matchmaking_matchcreation_mb_errors_enum";
// Name and value follow different patterns: the key is "match_creation_challenge_explanation",
// with no matchmaking_ prefix and with "match_creation" as two words. Lowercasing the name would
// give a string that is not the key.
inline constexpr const char* MATCHMAKING_MATCHCREATION_CHALLENGE_EXPLANATION =
    "match_creation_challenge_explanation";
inline constexpr const char* FACEBOOK_CHALLENGE_BUTTON = "facebook_challenge_button";
inline constexpr const char* FACEBOOK_CHALLENGE_BUTTON_TOOLTIP = "facebook_challenge_button_tooltip";
inline constexpr const char* FACEBOOK_CONNECTION_BUTTON = "facebook_connection_button";
inline constexpr const char* FACEBOOK_CONNECTION_BUTTON_TOOLTIP = "facebook_connection_button_tooltip";
// The challenge and connection buttons each have a label key and a tooltip key. For the screenshot
// button there is only this tooltip key, so taking off "_tooltip" doesn't lead to a defined
// constant.
inline constexpr const char* FACEBOOK_SCREENSHOT_BUTTON_TOOLTIP = "facebook_screenshot_button_tooltip";
inline constexpr const char* FACEBOOK_CONFIRM_NEW_ACCOUNT = "facebook_confirm_new_account";
inline constexpr const char* FACEBOOK_SCREENSHOT_SUCCESS = "facebook_screenshot_success";
inline constexpr const char* FACEBOOK_SCREENSHOT_ERROR = "facebook_screenshot_error";
inline constexpr const char* FACEBOOK_SCREENSHOT_TOOL_TITLE = "facebook_screenshot_tool_title";
inline constexpr const char* FACEBOOK_SCREENSHOT_TOOL_COMMENT_PLACEHOLDER =
    "facebook_screenshot_tool_comment_placeholder";
inline constexpr const char* FACEBOOK_SCREENSHOT_TOOL_SENDING = "facebook_screenshot_tool_sending";
inline constexpr const char* NEW_TEAM_BUTTON = "new_team_button";
inline constexpr const char* MODIFY_TEAM_BUTTON = "modify_team_button";
inline constexpr const char* WELCOMEPANEL_PREMIUMSERVICE_TITLE = "welcomepanel_premiumservice_title";
// The matching details key has "_details" placed before "_enum" and not after it. Adding to the
// end of this value would not produce it.
inline constexpr const char* WELCOMEPANEL_PREMIUMSERVICE_CUSTOMISATION_ENUM =
    "welcomepanel_premiumservice_customisation_enum";
inline constexpr const char* WELCOMEPANEL_PREMIUMSERVICE_CUSTOMISATION_DETAILS_ENUM =
    "welcomepanel_premiumservice_customisation_details_enum";
// Name and value differ in several places: the constant has WELCOMEPANEL, CUSTO and ESPLANATION,
// the key "welcome", "customisation" and "explanation". Callers need the name exactly as it
// stands, and a search of the translations needs the value.
inline constexpr const char* WELCOMEPANEL_FIRST_CUSTO_ESPLANATION = "welcome_first_customisation_explanation";
inline constexpr const char* WAITING_FOR_ANSWER = "waiting_for_answer";
inline constexpr const char* TEAMPANEL_REGEN_ABBREVIATION = "teampanel_regen_abbreviation";
inline constexpr const char* TEAMPANEL_TEAMTAB_MINE_TOOLTIP = "teampanel_teamtab_mine_tooltip";
inline constexpr const char* TEAMPANEL_TEAMTAB_THEIR_TOOLTIP = "teampanel_teamtab_their_tooltip";
// The four gauge keys use air, earth, fire and water, the same words as the ORDERPANEL_BTN keys.
// They are single constants and not an array, so their order in the file can't be used as an
// index.
inline constexpr const char* TEAMPANEL_GAUGE_AIR_TOOLTIP = "teampanel_gauge_air_tooltip";
inline constexpr const char* TEAMPANEL_GAUGE_EARTH_TOOLTIP = "teampanel_gauge_earth_tooltip";
inline constexpr const char* TEAMPANEL_GAUGE_FIRE_TOOLTIP = "teampanel_gauge_fire_tooltip";
inline constexpr const char* TEAMPANEL_GAUGE_WATER_TOOLTIP = "teampanel_gauge_water_tooltip";
inline constexpr const char* TEAMPANEL_CARAC_HEALTH_TOOLTIP = "teampanel_carac_health_tooltip";
inline constexpr const char* TEAMPANEL_CARAC_REGEN_TOOLTIP = "teampanel_carac_regen_tooltip";
// The _TEXT and _TOOLTIP keys of this panel don't pair up fully: GONG has both, TURN has only a
// text and CHRONO only a tooltip.
inline constexpr const char* SCOREPANEL_GONG_TEXT = "scorepanel_gong_text";
inline constexpr const char* SCOREPANEL_TURN_TEXT = "scorepanel_turn_text";
inline constexpr const char* SCOREPANEL_GONG_TOOLTIP = "scorepanel_gong_tooltip";
inline constexpr const char* SCOREPANEL_CHRONO_TOOLTIP = "scorepanel_chrono_tooltip";
inline constexpr const char* SCOREPANEL_OPEN_COMBATLOG_TOOLTIP = "scorepanel_open_combatlog_tooltip";
inline constexpr const char* SURRENDER_BUTTON_TOOLTIP = "surrender_button_tooltip";
inline constexpr const char* SURRENDER_CONFIRMATION = "surrender_confirmation";
inline constexpr const char* SURRENDER_SENDING = "surrender_sending";
inline constexpr const char* CONCEDE_TOUCHDOWN = "concede_touchdown";
inline constexpr const char* ORDERPANEL_BTN_AIR_TOOLTIP = "orderpanel_btn_air_tooltip";
inline constexpr const char* ORDERPANEL_BTN_EARTH_TOOLTIP = "orderpanel_btn_earth_tooltip";
inline constexpr const char* ORDERPANEL_BTN_FIRE_TOOLTIP = "orderpanel_btn_fire_tooltip";
inline constexpr const char* ORDERPANEL_BTN_WATER_TOOLTIP = "orderpanel_btn_water_tooltip";
// Spelled "unactive" in name and value, here and in the two HASCLASSORDER keys below. A search for
// "inactive" finds none of them.
inline constexpr const char* ORDERPANEL_BTN_UNACTIVE_TOOLTIP = "orderpanel_btn_unactive_tooltip";
inline constexpr const char* ORDERPANEL_BALLHOLDER_TOOLTIP = "orderpanel_ballholder_tooltip";
inline constexpr const char* ORDERPANEL_BALL_TOOLTIP = "orderpanel_ball_tooltip";
inline constexpr const char* ORDERPANEL_CUBE_TOOLTIP = "orderpanel_cube_tooltip";
// The plain tooltip and its _DEPLETED and _KO forms are three whole keys. The extra word goes
// before "_tooltip", so the longer keys are not this value with something added at the end.
inline constexpr const char* ORDERPANEL_BTN_CLASS_TOOLTIP = "orderpanel_btn_class_tooltip";
inline constexpr const char* ORDERPANEL_BTN_CLASS_DEPLETED_TOOLTIP = "orderpanel_btn_class_depleted_tooltip";
inline constexpr const char* ORDERPANEL_BTN_CLASS_KO_TOOLTIP = "orderpanel_btn_class_ko_tooltip";
// The key ends in "_tooltip" and the constant's name doesn't, unlike ORDERPANEL_CUBE_TOOLTIP
// above, where both have it. Deriving the key from the name would lose that ending.
inline constexpr const char* ORDERPANEL_CUBE_CLASS_ORDER = "orderpanel_cube_class_order_tooltip";
inline constexpr const char* ORDERPANEL_BTN_MASK_TOOLTIP_ENUM = "orderpanel_btn_mask_tooltip_enum";
inline constexpr const char* ORDERPANEL_BTN_UNACTIVE_HASCLASSORDER_TOOLTIP =
    "orderpanel_btn_unactive_hasclassorder_tooltip";
// The word PASS comes before UNACTIVE, and this is the one orderpanel_btn_ key that contains it.
// There is no plain pass button key to fall back on.
inline constexpr const char* ORDERPANEL_BTN_PASS_UNACTIVE_HASCLASSORDER_TOOLTIP =
    "orderpanel_btn_pass_unactive_hasclassorder_tooltip";
inline constexpr const char* TARGETSELECTOR_CASE_TOOLTIP = "targetselector_case_tooltip";
// The constant ends in TOOLIP and the key in "tooltip". A search of the code for names ending in
// TOOLTIP passes over it.
inline constexpr const char* TARGETSELECTOR_BRELLUMER_TOOLIP = "targetselector_brellumer_tooltip";
inline constexpr const char* FIELD_BRELLUMER_PV_TOOLTIP = "field_brellumer_pv_tooltip";
inline constexpr const char* FIELD_BRELLUMER_KO_TOOLTIP = "field_brellumer_ko_tooltip";
inline constexpr const char* FIELD_BRELLUMER_WOUNDED_TOOLTIP = "field_brellumer_wounded_tooltip";
inline constexpr const char* FIELD_BRELLUMER_BALL_TOOLTIP = "field_brellumer_ball_tooltip";
inline constexpr const char* FIELD_MOVEMENT_DANGER_TOOLTIP = "field_movement_danger_tooltip";
inline constexpr const char* COMBATLOG_TURN_INDICATOR = "combatlog_turn_indicator";
// Three forms share this stem: without a target, with _TARGET and with _TARGETS. The last two
// differ by a single letter, and the caller has to pick the form that suits the number of targets.
inline constexpr const char* COMBATLOG_CLASS_ORDER = "combatlog_class_order";
inline constexpr const char* COMBATLOG_CLASS_ORDER_TARGET = "combatlog_class_order_target";
inline constexpr const char* COMBATLOG_CLASS_ORDER_TARGETS = "combatlog_class_order_targets";
// Half time has a key before it and one of its own, while the end of the match has only the PRE
// form here. The nearest key for the end itself is ENDBILLBOARD_MATCHEND, under another prefix and
// with MATCHEND as one word.
inline constexpr const char* PERIOD_PRE_HALF_TIME_TITLE = "period_pre_half_time_title";
inline constexpr const char* PERIOD_HALF_TIME_TITLE = "period_half_time_title";
inline constexpr const char* PERIOD_PRE_MATCH_END_TITLE = "period_pre_match_end_title";
inline constexpr const char* ENDBILLBOARD_LOGINBACKBUTTON_TOOLTIP = "endbillboard_loginbackbutton_tooltip";
inline constexpr const char* ENDBILLBOARD_WINTITLE = "endbillboard_wintitle";
inline constexpr const char* ENDBILLBOARD_LOSETITLE = "endbillboard_losetitle";
inline constexpr const char* ENDBILLBOARD_DRAWTITLE = "endbillboard_drawtitle";
inline constexpr const char* ENDBILLBOARD_MATCHEND = "endbillboard_matchend";
// The value ends in "_enum" although the name doesn't show it, so this key belongs with the _ENUM
// ones. CHAT_CHANNEL on the next line is a different, plain key.
inline constexpr const char* CHAT_CHANNEL_NAME = "chat_channel_name_enum";
inline constexpr const char* CHAT_CHANNEL = "chat_channel";
inline constexpr const char* CHAT_CHANNEL_STATE_ACTIVATED = "chat_channel_state_activated";
inline constexpr const char* CHAT_CHANNEL_STATE_DEACTIVATED = "chat_channel_state_deactivated";
inline constexpr const char* CHAT_PM_FROM_PREFIX = "chat_pm_from_prefix";
inline constexpr const char* CHAT_PM_TO_PREFIX = "chat_pm_to_prefix";
inline constexpr const char* CHAT_MATCH_CHANNEL_AVAILABLE = "chat_match_channel_available";
inline constexpr const char* CHAT_MATCH_CHANNEL_UNAVAILABLE = "chat_match_channel_unavailable";
inline constexpr const char* CHAT_HELP_MESSAGE = "chat_help_message";
// Another key whose "_enum" ending appears only in the value. The CHAT_ERROR constants that follow
// are separate keys with one message each and are not reached through this one.
inline constexpr const char* CHAT_ERROR_TYPE = "chat_error_type_enum";
inline constexpr const char* CHAT_ERROR_WAITING_DELAY_BETWEEN_MESSAGE =
    "chat_error_waiting_delay_between_message";
inline constexpr const char* CHAT_ERROR_UNKNOWN_COMMAND = "chat_error_unknown_command";
inline constexpr const char* CHAT_ERROR_MALFORMED_COMMAND = "chat_error_malformed_command";
inline constexpr const char* CHAT_ERROR_NOT_CONNECTED = "chat_error_not_connected";
inline constexpr const char* CHAT_ERROR_CONNECTION_LOST = "chat_error_connection_lost";
inline constexpr const char* CHAT_ERROR_CONNECTION_ERROR = "chat_error_connection_error";
inline constexpr const char* CHAT_CONNECTED_TO_SERVER = "chat_connected_to_server";
inline constexpr const char* CHAT_MATCH_STARTED = "chat_match_started";
inline constexpr const char* CHAT_MATCH_STARTED_SPECTATOR_MODE = "chat_match_started_spectator_mode";
inline constexpr const char* CHAT_IGNORED_USER = "chat_ignored_user";
inline constexpr const char* CHAT_UNIGNORED_USER = "chat_unignored_user";
inline constexpr const char* WELCOME_NOTIFICATION = "welcome_notification";
inline constexpr const char* LAST_CONNECTION_NOTIFICATION = "last_connection_notification";
inline constexpr const char* JOIN_GENERAL_CHANNEL_NOTIFICATION = "join_general_channel_notification";
inline constexpr const char* PART_GENERAL_CHANNEL_NOTIFICATION = "part_general_channel_notification";
inline constexpr const char* OPPONENT_DISCONNECTED = "opponent_disconnected";
inline constexpr const char* OPPONENT_RECONNECTED = "opponent_reconnected";
// The two spectator keys end in "_notification" without saying so in their names. The two opponent
// keys above have no such ending in either place, so the pairs can't be treated alike.
inline constexpr const char* SPECTATOR_JOINED = "spectator_joined_notification";
inline constexpr const char* SPECTATOR_LEFT = "spectator_left_notification";
inline constexpr const char* PING_NOTIFICATION = "ping_notification";
inline constexpr const char* TIME_NOTIFICATION = "time_notification";
inline constexpr const char* WHOIS_NOT_FOUND_NOTIFICATION = "whois_not_found_notification";
inline constexpr const char* WHOIS_OK_NOTIFICATION = "whois_ok_notification";
inline constexpr const char* STATS_NOTIFICATION = "stats_notification";
inline constexpr const char* MODERATION_NOT_FOUND_NOTIFICATION = "moderation_not_found_notification";
inline constexpr const char* MODERATION_OK_NOTIFICATION = "moderation_ok_notification";
inline constexpr const char* MODERATION_ON_MODERATOR_NOTIFICATION = "moderation_on_moderator_notification";
inline constexpr const char* MODERATION_END_DATE = "moderation_end_date";
inline constexpr const char* MUTED_CLIENT_NOTIFICATION = "muted_client_notification";
inline constexpr const char* UNMUTED_CLIENT_NOTIFICATION = "unmuted_client_notification";
inline constexpr const char* REPORT_SUCCESS_NOTIFICATION = "report_success_notification";
// From here to CHAT_KICK the keys are short action words. "chat_ignore" is also the beginning of
// "chat_ignored_user" above, so a match by prefix would confuse the action with the message.
inline constexpr const char* CHAT_IGNORE = "chat_ignore";
inline constexpr const char* CHAT_UNIGNORE = "chat_unignore";
inline constexpr const char* CHAT_WHISPER = "chat_whisper";
inline constexpr const char* CHAT_COPY_NICKNAME = "chat_copy_nickname";
inline constexpr const char* CHAT_WHOIS = "chat_whois";
inline constexpr const char* CHAT_CHALLENGE = "chat_challenge";
inline constexpr const char* CHAT_SPECTATE = "chat_spectate";
inline constexpr const char* CHAT_RANKING = "chat_ranking";
inline constexpr const char* CHAT_TEAM_INFO = "chat_team_info";
// Mutes and bans each come in a short and a long form with a single key to undo them. There is no
// plain "chat_mute" or "chat_ban", so a caller has to know the length before it can choose a key.
inline constexpr const char* CHAT_SHORT_MUTE = "chat_short_mute";
inline constexpr const char* CHAT_LONG_MUTE = "chat_long_mute";
inline constexpr const char* CHAT_UNMUTE = "chat_unmute";
inline constexpr const char* CHAT_REPORT = "chat_report";
inline constexpr const char* CHAT_SHORT_BAN = "chat_short_ban";
inline constexpr const char* CHAT_LONG_BAN = "chat_long_ban";
inline constexpr const char* CHAT_UNBAN = "chat_unban";
inline constexpr const char* CHAT_KICK = "chat_kick";
inline constexpr const char* TUTORIAL_QUIT_BUTTON = "tutorial_quit_button";
// The number is one digit in the name and is padded to two in the value, so 0 becomes "00" and 9
// becomes "09". The numbers go from 0 to 3 and then from 5 to 12. A loop from 0 to 12 that formed
// the keys itself would also ask for "tutorial_intro_04", which has no constant.
inline constexpr const char* TUTORIAL_INTRO_0 = "tutorial_intro_00";
inline constexpr const char* TUTORIAL_INTRO_1 = "tutorial_intro_01";
inline constexpr const char* TUTORIAL_INTRO_2 = "tutorial_intro_02";
inline constexpr const char* TUTORIAL_INTRO_3 = "tutorial_intro_03";
inline constexpr const char* TUTORIAL_INTRO_5 = "tutorial_intro_05";
inline constexpr const char* TUTORIAL_INTRO_6 = "tutorial_intro_06";
inline constexpr const char* TUTORIAL_INTRO_7 = "tutorial_intro_07";
inline constexpr const char* TUTORIAL_INTRO_8 = "tutorial_intro_08";
inline constexpr const char* TUTORIAL_INTRO_9 = "tutorial_intro_09";
inline constexpr const char* TUTORIAL_INTRO_10 = "tutorial_intro_10";
inline constexpr const char* TUTORIAL_INTRO_11 = "tutorial_intro_11";
inline constexpr const char* TUTORIAL_INTRO_12 = "tutorial_intro_12";
// The first number is the step and the second the message in it. Only the second is padded, and
// the value has no underscore between "step" and its number: STEP_0_1 is "step0_01". Steps 0 and 1
// have three messages and steps 2 to 6 have two, so a walk through them needs a limit for each
// step.
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_0_1 = "tutorial_strategic_step0_01";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_0_2 = "tutorial_strategic_step0_02";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_0_3 = "tutorial_strategic_step0_03";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_1_1 = "tutorial_strategic_step1_01";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_1_2 = "tutorial_strategic_step1_02";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_1_3 = "tutorial_strategic_step1_03";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_2_1 = "tutorial_strategic_step2_01";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_2_2 = "tutorial_strategic_step2_02";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_3_1 = "tutorial_strategic_step3_01";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_3_2 = "tutorial_strategic_step3_02";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_4_1 = "tutorial_strategic_step4_01";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_4_2 = "tutorial_strategic_step4_02";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_5_1 = "tutorial_strategic_step5_01";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_5_2 = "tutorial_strategic_step5_02";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_6_1 = "tutorial_strategic_step6_01";
inline constexpr const char* TUTORIAL_STRATEGIC_STEP_6_2 = "tutorial_strategic_step6_02";
// Same shape as the strategic keys, again for steps 0 to 6, but with other message counts: one for
// steps 0, 3 and 6, two for steps 1, 2 and 5, and three for step 4. The limits of one series can't
// be reused for the other.
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_0_1 = "tutorial_resolution_step0_01";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_1_1 = "tutorial_resolution_step1_01";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_1_2 = "tutorial_resolution_step1_02";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_2_1 = "tutorial_resolution_step2_01";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_2_2 = "tutorial_resolution_step2_02";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_3_1 = "tutorial_resolution_step3_01";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_4_1 = "tutorial_resolution_step4_01";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_4_2 = "tutorial_resolution_step4_02";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_4_3 = "tutorial_resolution_step4_03";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_5_1 = "tutorial_resolution_step5_01";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_5_2 = "tutorial_resolution_step5_02";
inline constexpr const char* TUTORIAL_RESOLUTION_STEP_6_1 = "tutorial_resolution_step6_01";
// Counting starts at 1 here and in the class order group below, where the intro starts at 0. Both
// groups go up to 4, with the number padded to two digits in the value, so 1 becomes "01".
inline constexpr const char* TUTORIAL_OUTRO_1 = "tutorial_outro_01";
inline constexpr const char* TUTORIAL_OUTRO_2 = "tutorial_outro_02";
inline constexpr const char* TUTORIAL_OUTRO_3 = "tutorial_outro_03";
inline constexpr const char* TUTORIAL_OUTRO_4 = "tutorial_outro_04";
inline constexpr const char* TUTORIAL_CLASSORDER_1 = "tutorial_classorder_01";
inline constexpr const char* TUTORIAL_CLASSORDER_2 = "tutorial_classorder_02";
inline constexpr const char* TUTORIAL_CLASSORDER_3 = "tutorial_classorder_03";
inline constexpr const char* TUTORIAL_CLASSORDER_4 = "tutorial_classorder_04";
// The VALIDATION keys each name what was checked. TUTORIAL_ERROR_TRY_AGAIN has no VALIDATION in
// it, so it is not found under the prefix these five share.
inline constexpr const char* TUTORIAL_ERROR_VALIDATION_POSITION = "tutorial_error_validation_position";
inline constexpr const char* TUTORIAL_ERROR_VALIDATION_TARGET_CELL = "tutorial_error_validation_target_cell";
inline constexpr const char* TUTORIAL_ERROR_VALIDATION_TARGET_BRELLUMER =
    "tutorial_error_validation_target_brellumer";
inline constexpr const char* TUTORIAL_ERROR_VALIDATION_ELEMENT = "tutorial_error_validation_element";
inline constexpr const char* TUTORIAL_ERROR_VALIDATION_PASS = "tutorial_error_validation_pass";
inline constexpr const char* TUTORIAL_ERROR_TRY_AGAIN = "tutorial_error_try_again";
// The name has CHARACTER and the key the plural "characters". The number is not padded, so 1 gives
// "tutorial_characters_1", where the outro and class order keys would have "01". Code that formats
// the number the same way for the whole tutorial would miss these five.
inline constexpr const char* TUTORIAL_CHARACTER_1 = "tutorial_characters_1";
inline constexpr const char* TUTORIAL_CHARACTER_2 = "tutorial_characters_2";
inline constexpr const char* TUTORIAL_CHARACTER_3 = "tutorial_characters_3";
inline constexpr const char* TUTORIAL_CHARACTER_4 = "tutorial_characters_4";
inline constexpr const char* TUTORIAL_CHARACTER_5 = "tutorial_characters_5";
inline constexpr const char* TUTORIAL_CHARACTER_JORRIK = "tutorial_characters_jorrik";
// The name stops at MERVOK while the key goes on to "mervokette". For JORRIK above, the name and
// the value agree, so the lowercase form of the name works there but not here.
inline constexpr const char* TUTORIAL_CHARACTER_MERVOK = "tutorial_characters_mervokette";
// "combat_log" is two words from here on, while the earlier COMBATLOG keys and
// SCOREPANEL_OPEN_COMBATLOG_TOOLTIP have it as one. Finding all the keys on the subject takes a
// search for both spellings.
inline constexpr const char* COMBAT_LOG_ICON_LOSE_BALL = "combat_log_icon_lose_ball";
inline constexpr const char* COMBAT_LOG_ICON_CATCH_BALL = "combat_log_icon_catch_ball";
inline constexpr const char* COMBAT_LOG_ICON_KO = "combat_log_icon_ko";
inline constexpr const char* COMBAT_LOG_ICON_STUN = "combat_log_icon_stun";
// From here to FIGHT_BONUS the value contains "icon_" and the name doesn't, unlike the four icon
// constants above. This one is "combat_log_icon_manoeuver_malus", and without "icon_" the string
// matches no key here.
inline constexpr const char* COMBAT_LOG_MANOEUVER_MALUS = "combat_log_icon_manoeuver_malus";
inline constexpr const char* COMBAT_LOG_MANOEUVER_BONUS = "combat_log_icon_manoeuver_bonus";
inline constexpr const char* COMBAT_LOG_FIGHT_MALUS = "combat_log_icon_fight_malus";
inline constexpr const char* COMBAT_LOG_FIGHT_BONUS = "combat_log_icon_fight_bonus";
inline constexpr const char* COMBAT_LOG_FILTER_INTERACTION_TOUCHDOWN =
    "combat_log_filter_interaction_touchdown";
inline constexpr const char* COMBAT_LOG_FILTER_INTERACTION_MOVEMENT =
    "combat_log_filter_interaction_movement";
inline constexpr const char* COMBAT_LOG_FILTER_INTERACTION_PASS = "combat_log_filter_interaction_pass";
inline constexpr const char* COMBAT_LOG_FILTER_INTERACTION_PICKUP = "combat_log_filter_interaction_pickup";
inline constexpr const char* COMBAT_LOG_FILTER_INTERACTION_FIGHT = "combat_log_filter_interaction_fight";
// The hidden and shown states are two keys, here and again for team and brellumer. Since
// "invisible" contains "visible", a plain substring search for the second returns both; including
// the underscore, as in "_visible", keeps them apart.
inline constexpr const char* COMBAT_LOG_FILTER_INTERACTION_INVISIBLE =
    "combat_log_filter_interaction_invisible";
inline constexpr const char* COMBAT_LOG_FILTER_INTERACTION_VISIBLE = "combat_log_filter_interaction_visible";
inline constexpr const char* COMBAT_LOG_FILTER_TEAM_INVISIBLE = "combat_log_filter_team_invisible";
inline constexpr const char* COMBAT_LOG_FILTER_TEAM_VISIBLE = "combat_log_filter_team_visible";
inline constexpr const char* COMBAT_LOG_FILTER_BRELLUMER_INVISIBLE = "combat_log_filter_brellumer_invisible";
inline constexpr const char* COMBAT_LOG_FILTER_BRELLUMER_VISIBLE = "combat_log_filter_brellumer_visible";
// SESSION_AUTH_TIMEOUT and SESSION_TIMEOUT differ only by AUTH and are separate texts. As both are
// plain strings, the compiler doesn't notice if one is used for the other.
inline constexpr const char* SESSION_AUTH_TIMEOUT = "session_auth_timeout";
inline constexpr const char* SESSION_TIMEOUT = "session_timeout";
inline constexpr const char* SESSION_INVALID = "session_invalid";
inline constexpr const char* VND = "vnd";
inline constexpr const char* LEAGUE_ENUM = "league_enum";
// The name splits SUB_LEAGUE in two but the key joins it as "subleague_enum". Lowercasing the name
// would give "sub_league_enum", which is a different string.
inline constexpr const char* SUB_LEAGUE_ENUM = "subleague_enum";
inline constexpr const char* LEAGUE_MISSING = "league_missing";

} // namespace brellum::client::i18n::LangConstants
