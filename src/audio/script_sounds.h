/*
 * Fixed relative paths and small helpers that lead from a script's choice of sound to a full
 * address. A caller takes a constant, or gets a path from the class-order or ambience helpers, and
 * then joins it to the sound base path with address(). There is no state and everything is static,
 * so no object is needed. Nothing here opens a file or checks that one exists.
 */
#pragma once
// The sound files that the match and tutorial scripts play, relative to the sound base path. Numbered
// constants are variants of one sound. The knock-out constants cross over on purpose: a character
// knocked out onto its back (FIGHT_KO_BACK_...) plays a "ko_front" file, and the reverse.

#include <array>
#include <string>
#include <string_view>

namespace brellum::audio {

// A new constant also has to be listed in ALL, whose size is written out as 65. One entry too many
// does not compile, but a size raised without an entry leaves a null pointer at the end, which a
// loop over ALL would then meet.
struct ScriptSounds {
    // These are pointers to string literals, so they stay valid for the whole run and can be kept
    // without copying. Compare them by text, since equal literals need not share one address.
    static constexpr const char* DODGE_ANTICIPATION_01 = "interactions/dodge_anticip_01.mp3";
    static constexpr const char* DODGE_ANTICIPATION_02 = "interactions/dodge_anticip_02.mp3";
    static constexpr const char* DODGE_ANTICIPATION_03 = "interactions/dodge_anticip_03.mp3";
    // The knock-out and the stun have a single variant each, so their constants carry no number
    // although the file names end in "_01".
    static constexpr const char* DODGE_KO = "interactions/dodge_ko_01.mp3";
    static constexpr const char* DODGE_STUN = "interactions/dodge_stun_01.mp3";

    static constexpr const char* FIGHT_STUN_01 = "interactions/stun_run_01.mp3";
    static constexpr const char* FIGHT_STUN_02 = "interactions/stun_run_02.mp3";
    static constexpr const char* FIGHT_STUN_03 = "interactions/stun_run_03.mp3";
    // "strike" in a file name does not map to one constant word: here it belongs to REPLACE, while
    // among the knock-outs "strike" is DEFAULT and "strike_replace" is REPLACE.
    static constexpr const char* FIGHT_STUN_REPLACE_01 = "interactions/stun_strike_01.mp3";
    static constexpr const char* FIGHT_STUN_SHOOT_01 = "interactions/stun_shoot_01.mp3";

    // This direction has two RUN and two DEFAULT variants, while FIGHT_KO_BACK_... has four and
    // three. Code that picks a variant by number needs a separate range for each group.
    static constexpr const char* FIGHT_KO_FRONT_RUN_01 = "interactions/ko_back_run_01.mp3";
    static constexpr const char* FIGHT_KO_FRONT_RUN_02 = "interactions/ko_back_run_02.mp3";
    static constexpr const char* FIGHT_KO_FRONT_DEFAULT_01 = "interactions/ko_back_strike_01.mp3";
    static constexpr const char* FIGHT_KO_FRONT_DEFAULT_02 = "interactions/ko_back_strike_02.mp3";
    static constexpr const char* FIGHT_KO_FRONT_REPLACE_01 = "interactions/ko_back_strike_replace_01.mp3";
    static constexpr const char* FIGHT_KO_FRONT_SHOOT_01 = "interactions/ko_back_shoot_01.mp3";

    // When changing a path here, keep the crossing: all nine FIGHT_KO_BACK_ constants name
    // "ko_front" files, and the six FIGHT_KO_FRONT_ ones name "ko_back" files.
    static constexpr const char* FIGHT_KO_BACK_RUN_01 = "interactions/ko_front_run_01.mp3";
    static constexpr const char* FIGHT_KO_BACK_RUN_02 = "interactions/ko_front_run_02.mp3";
    static constexpr const char* FIGHT_KO_BACK_RUN_03 = "interactions/ko_front_run_03.mp3";
    static constexpr const char* FIGHT_KO_BACK_RUN_04 = "interactions/ko_front_run_04.mp3";
    static constexpr const char* FIGHT_KO_BACK_DEFAULT_01 = "interactions/ko_front_strike_01.mp3";
    static constexpr const char* FIGHT_KO_BACK_DEFAULT_02 = "interactions/ko_front_strike_02.mp3";
    static constexpr const char* FIGHT_KO_BACK_DEFAULT_03 = "interactions/ko_front_strike_03.mp3";
    static constexpr const char* FIGHT_KO_BACK_SHOOT_01 = "interactions/ko_front_shoot_01.mp3";
    static constexpr const char* FIGHT_KO_BACK_REPLACE_01 = "interactions/ko_front_strike_replace_01.mp3";

    static constexpr const char* PASS_BACK = "interactions/backpass_01.mp3";
    static constexpr const char* PASS_FRONT = "interactions/frontpass_01.mp3";
    // For side passes the file number tells the side, not a variant: 01 is left and 02 is right.
    // Choosing between them at random would lose the direction.
    static constexpr const char* PASS_LEFT = "interactions/sidepass_01.mp3";
    static constexpr const char* PASS_RIGHT = "interactions/sidepass_02.mp3";
    static constexpr const char* PASS_SHORT = "interactions/shortpass_01.mp3";
    // The fumble constants name files with "stun" in them, which are separate from the DODGE_STUN
    // and FIGHT_STUN files.
    static constexpr const char* PASS_BACK_FUMBLE = "interactions/backpass_stun_01.mp3";
    static constexpr const char* PASS_FRONT_FUMBLE = "interactions/frontpass_stun_01.mp3";
    // One fumble serves both sides, unlike the completed side pass with its left and right files.
    static constexpr const char* PASS_SIDE_FUMBLE = "interactions/sidepass_stun_01.mp3";
    static constexpr const char* PASS_SHORT_FUMBLE = "interactions/shortpass_stun_01.mp3";
    // Only the front pass has a FAIL sound besides its FUMBLE one; the other directions have no
    // constant to fall back on.
    static constexpr const char* PASS_FRONT_FAIL = "interactions/frontpass_failed_01.mp3";

    // The capital P is part of the path. Where file names are case-sensitive, "pickup.mp3" would
    // be a different file.
    static constexpr const char* PICKUP = "interactions/Pickup.mp3";

    static constexpr const char* FREEZE_01 = "interactions/freeze_01.mp3";
    static constexpr const char* FREEZE_02 = "interactions/freeze_02.mp3";
    static constexpr const char* FREEZE_03 = "interactions/freeze_03.mp3";
    static constexpr const char* FREEZE_04 = "interactions/freeze_04.mp3";

    // Footsteps have their own folder, so a search limited to "interactions/" misses them.
    static constexpr const char* STEPS_01 = "footsteps/footsteps_01.mp3";
    static constexpr const char* STEPS_02 = "footsteps/footsteps_02.mp3";
    static constexpr const char* STEPS_03 = "footsteps/footsteps_03.mp3";
    static constexpr const char* STEPS_04 = "footsteps/footsteps_04.mp3";

    // The cutscene files use hyphens and partly French words, such as "esquive" for the dodge, so
    // a path cannot be derived from its constant's name.
    static constexpr const char* CUTSCENE_BRAWL = "interactions/cutscenes-illustration-brawl.mp3";
    static constexpr const char* CUTSCENE_DODGE = "interactions/cutscenes-illustration-esquive.mp3";
    // The plain reception names the "interception" file, while its fumble below names
    // "receptionratee". The two file names do not share a stem as the constants do.
    static constexpr const char* CUTSCENE_RECEPTION = "interactions/cutscenes-illustration-interception.mp3";
    static constexpr const char* CUTSCENE_PASS = "interactions/cutscenes-illustration-passe.mp3";
    static constexpr const char* CUTSCENE_RECEPTION_FUMBLE =
        "interactions/cutscenes-illustration-receptionratee.mp3";
    static constexpr const char* CUTSCENE_TOUCHDOWN = "interactions/cutscenes-illustration-touchdown.mp3";
    static constexpr const char* CUTSCENE_TUTOMERVOK = "interactions/cutscenes-illustration-tuto2.mp3";

    // The crowd reactions are numbered variants and do not share the "cutscenes-illustration-"
    // prefix of the constants above.
    static constexpr const char* CUTSCENE_PUBLIC_01 = "interactions/reac_public_01.mp3";
    static constexpr const char* CUTSCENE_PUBLIC_02 = "interactions/reac_public_02.mp3";
    static constexpr const char* CUTSCENE_PUBLIC_03 = "interactions/reac_public_03.mp3";

    static constexpr const char* POMPOM = "interface/plus_que_deux_tours.mp3";
    static constexpr const char* VERSUS = "interface/start_screen.mp3";

    // One ambience a stadium; the pixel stadium uses a music as its ambience.
    static constexpr const char* AMB_HILL = "ambient/amb_hill.mp3";
    // ambienceOf() lists these constants by name, so moving a declaration does not change which
    // stadium gets which ambience.
    static constexpr const char* AMB_GRIMHOLD = "ambient/amb_stadium_grimhold.mp3";
    static constexpr const char* AMB_BEACH = "ambient/amb_plage.mp3";
    static constexpr const char* AMB_ALBRECY = "ambient/amb_statium_albrecy_01.mp3";
    static constexpr const char* AMB_NORRAST = "ambient/amb_norrast.mp3";
    // Constant and file name differ here and on the next line, so look up a use by the constant
    // and a file by its path.
    static constexpr const char* AMB_MESAVORN = "ambient/amb_mexico.mp3";
    static constexpr const char* AMB_FOREST = "ambient/amb_verdell.mp3";
    static constexpr const char* AMB_CANDELIS = "ambient/amb_st_candelis.mp3";
    // This one has neither the AMB_ prefix nor the "ambient/" folder, so code that selects
    // ambiences by either would leave out stadium 9.
    static constexpr const char* SIK_PIXEL = "music/8_bits_tactique_01.mp3";

    /// Every constant above, in order.
    static constexpr std::array<const char*, 65> ALL{DODGE_ANTICIPATION_01,
                                                     DODGE_ANTICIPATION_02,
                                                     DODGE_ANTICIPATION_03,
                                                     DODGE_KO,
                                                     DODGE_STUN,
                                                     FIGHT_STUN_01,
                                                     FIGHT_STUN_02,
                                                     FIGHT_STUN_03,
                                                     FIGHT_STUN_REPLACE_01,
                                                     FIGHT_STUN_SHOOT_01,
                                                     FIGHT_KO_FRONT_RUN_01,
                                                     FIGHT_KO_FRONT_RUN_02,
                                                     FIGHT_KO_FRONT_DEFAULT_01,
                                                     FIGHT_KO_FRONT_DEFAULT_02,
                                                     FIGHT_KO_FRONT_REPLACE_01,
                                                     FIGHT_KO_FRONT_SHOOT_01,
                                                     FIGHT_KO_BACK_RUN_01,
                                                     FIGHT_KO_BACK_RUN_02,
                                                     FIGHT_KO_BACK_RUN_03,
                                                     FIGHT_KO_BACK_RUN_04,
                                                     FIGHT_KO_BACK_DEFAULT_01,
                                                     FIGHT_KO_BACK_DEFAULT_02,
                                                     FIGHT_KO_BACK_DEFAULT_03,
                                                     FIGHT_KO_BACK_SHOOT_01,
                                                     FIGHT_KO_BACK_REPLACE_01,
                                                     PASS_BACK,
                                                     PASS_FRONT,
                                                     PASS_LEFT,
                                                     PASS_RIGHT,
                                                     PASS_SHORT,
                                                     PASS_BACK_FUMBLE,
                                                     PASS_FRONT_FUMBLE,
                                                     PASS_SIDE_FUMBLE,
                                                     PASS_SHORT_FUMBLE,
                                                     PASS_FRONT_FAIL,
                                                     PICKUP,
                                                     FREEZE_01,
                                                     FREEZE_02,
                                                     FREEZE_03,
                                                     FREEZE_04,
                                                     STEPS_01,
                                                     STEPS_02,
                                                     STEPS_03,
                                                     STEPS_04,
                                                     CUTSCENE_BRAWL,
                                                     CUTSCENE_DODGE,
                                                     CUTSCENE_RECEPTION,
                                                     CUTSCENE_PASS,
                                                     CUTSCENE_RECEPTION_FUMBLE,
                                                     CUTSCENE_TOUCHDOWN,
                                                     CUTSCENE_TUTOMERVOK,
                                                     CUTSCENE_PUBLIC_01,
                                                     CUTSCENE_PUBLIC_02,
                                                     CUTSCENE_PUBLIC_03,
                                                     POMPOM,
                                                     VERSUS,
                                                     AMB_HILL,
                                                     AMB_GRIMHOLD,
                                                     AMB_BEACH,
                                                     AMB_ALBRECY,
                                                     AMB_NORRAST,
                                                     AMB_MESAVORN,
                                                     AMB_FOREST,
                                                     AMB_CANDELIS,
                                                     SIK_PIXEL};

    /// The class words of the class-order sounds, by class id (1 to 14); the target sound of a class
    /// is a bonus or a malus, and two classes have none.
    static constexpr std::array<const char*, 14> CLASS_WORDS{
        "talven",  "quirran", "meloste", "dorvik",  "bastel", "grundar", "tamrive",
        "brumlok", "skellin", "havrok",  "verdell", "nyxel",  "pellias", "orvane"};

    /// The ambience of a stadium by its id (1 to 9); none for another id.
    static const char* ambienceOf(int stadium);

    /// The class-order sounds: the caster's, and the target's ("bonus" or "malus" by class).
    static std::string casterSound(std::string_view classWord) {
        // The word goes in unchanged and unchecked: "talven" gives
        // "interactions/caster_talven.mp3", and an empty word gives "interactions/caster_.mp3".
        // Since ids start at 1, the word of class id n is CLASS_WORDS[n - 1].
        return "interactions/caster_" + std::string(classWord) + ".mp3";
    }
    // CLASS_WORDS does not record which classes have a bonus, a malus or neither, so the caller
    // must know. With false and "nyxel" the result is "interactions/malus_target_nyxel.mp3",
    // whether or not such a sound exists.
    static std::string targetSound(bool bonus, std::string_view classWord) {
        return std::string(bonus ? "interactions/bonus_target_" : "interactions/malus_target_") +
               std::string(classWord) + ".mp3";
    }

    /// The address of a script sound: the sound base path, a "/" when the base lacks one, the path.
    static std::string address(std::string_view basePath, std::string_view path) {
        std::string out(basePath);
        // "sounds" and "sounds/" both turn "ambient/amb_hill.mp3" into
        // "sounds/ambient/amb_hill.mp3". The empty test must come first, because back() on an
        // empty string is undefined; an empty base leaves the path relative, with no leading "/".
        if (!out.empty() && out.back() != '/') out += '/';
        // Only the end of the base is looked at, so the path should not begin with "/" itself, or
        // the slash would be doubled.
        return out + std::string(path);
    }
};

// The definition sits in a header, so inline is what lets several source files include it without
// clashing at link time. Test the result for null before passing it to address(), because a
// string_view cannot be built from a null pointer.
inline const char* ScriptSounds::ambienceOf(int stadium) {
    // The order is the mapping: the entry at index i belongs to stadium i + 1. Swapping two
    // entries swaps the ambiences of two stadiums.
    static constexpr const char* BY_ID[] = {AMB_HILL,    AMB_GRIMHOLD, AMB_BEACH,
                                            AMB_ALBRECY, AMB_NORRAST,  AMB_MESAVORN,
                                            AMB_FOREST,  AMB_CANDELIS, SIK_PIXEL};
    // Id 1 reads index 0 (AMB_HILL) and id 9 reads index 8 (SIK_PIXEL), while 0, 10 and negative
    // ids give null without touching the array. A tenth stadium needs both a new entry and a
    // higher limit here.
    return stadium >= 1 && stadium <= 9 ? BY_ID[stadium - 1] : nullptr;
}

} // namespace brellum::audio
