/*
 * Puts log entries and cast class orders into translated words. For an entry, computeDescriptions
 * starts from the headline lines of computeText and then runs four small line makers over both
 * subjects; a line maker with nothing to say returns an empty string, which is dropped. For a
 * class order, getTooltip gives plain text and getCombatLog gives markup with the translated
 * sentences escaped. Both classes hold only a reference to the translator, so it has to outlive
 * them.
 */
#include "client/match/combatlog/combat_log_texts.h"

#include "client/i18n/lang_constants.h"

#include <cstdlib>

namespace brellum::client::match {

namespace {

// Lookup keys handed to the translator, so their spelling has to match the translation data
// exactly.
constexpr const char* FALL_INTERACTION_TEXT = "combat_log_fall_interaction";
constexpr const char* FIGHT_INTERACTION_TEXT = "combat_log_fight_interaction";
constexpr const char* INTERCEPTION_INTERACTION_TEXT = "combat_log_interception_interaction";
constexpr const char* PASS_INTERACTION_TEXT = "combat_log_pass_interaction";
constexpr const char* PICKUP_INTERACTION_TEXT = "combat_log_pickup_interaction";
constexpr const char* RECEPTION_INTERACTION_TEXT = "combat_log_reception_interaction";
constexpr const char* TOUCHDOWN_INTERACTION_TEXT = "combat_log_touchdown_interaction";
constexpr const char* OUTCOME_SUCCESSFUL = "combat_log_succes_outcome_enum";
constexpr const char* OUTCOME_FAILED = "combat_log_failure_outcome_enum";
constexpr const char* MANEUVER_TYPE = "combat_log_maneuvertype_enum";
constexpr const char* FIGHT_TYPE = "combat_log_fighttype_enum";
constexpr const char* HP_LOSS = "combat_log_lose_hp";
constexpr const char* HP_GAIN = "combat_log_gain_hp";
constexpr const char* STATUS = "combat_log_brellumer_status_enum";
// The same, agreeing with a woman where the language says so ("aturdida").
constexpr const char* STATUS_FEMALE = "combat_log_brellumer_status_female_enum";
constexpr const char* GET_BALL = "combat_log_catch_ball";
constexpr const char* LOSE_BALL = "combat_log_throw_ball";
constexpr const char* BONUS = "combat_log_receive_bonus";
constexpr const char* MALUS = "combat_log_receive_malus";
constexpr const char* FIGHT_MODIFIER = "combat_log_fight_modifier";
constexpr const char* GLOBAL_MODIFIER = "combat_log_global_modifier";

// The maneuver kinds of the outcome texts.
constexpr int MANEUVER_PASS = 1, MANEUVER_RECEPTION = 2, MANEUVER_INTERCEPTION = 3, MANEUVER_PICKUP = 4,
              MANEUVER_MOVEMENT = 5;

// The brellumerClass() number whose effect text is chosen by the caster's current mask instead of
// by the class; getCombatLog branches on it.
constexpr int ORVANE = 14;

namespace LC = i18n::LangConstants;

} // namespace

// Success picks the translation key and outcomeType picks the sentence under that key. `kind` is
// put in as it stands, so callers pass it already translated.
std::string InteractionTextComputer::outcome(bool success, protocol::InteractionOutcomeType outcomeType,
                                             const std::string& name, const std::string& kind) const {
    return _translator.getEnumTranslation(success ? OUTCOME_SUCCESSFUL : OUTCOME_FAILED, outcomeType, name,
                                          kind);
}

std::string InteractionTextComputer::maneuver(int number) const {
    return _translator.getEnumTranslation(MANEUVER_TYPE, number);
}

// Gives two lines for a fight, one for the other handled kinds, and none for an unhandled kind,
// whose row then holds just the subject lines. A successful pass becomes the pass headline, a
// space, and the success sentence for maneuver 1.
std::vector<std::string> InteractionTextComputer::computeText(const InteractionData& e) const {
    using protocol::InteractionType;
    const auto& name = e.firstSubject.name;
    auto withOutcome = [&](std::string head, int kind) {
        return head + " " + outcome(e.success, e.outcomeType, name, maneuver(kind));
    };
    switch (e.interactionType) {
    case InteractionType::MOVEMENT_RESULT:
        return {outcome(e.success, e.outcomeType, name, maneuver(MANEUVER_MOVEMENT))};
    case InteractionType::FALL:
        return {_translator.getText(FALL_INTERACTION_TEXT, name)};
    case InteractionType::FIGHT: {
        // Null when the second subject is a difficulty and not a character; the headline then gets
        // an empty name.
        auto loser = e.secondBrellumer();
        // The first subject of a fight is its winner, so the outcome is worded as a success
        // whatever e.success holds.
        return {_translator.getText(FIGHT_INTERACTION_TEXT, name, loser ? loser->name : std::string()),
                outcome(true, e.outcomeType, name, _translator.getEnumTranslation(FIGHT_TYPE, e.fightType))};
    }
    case InteractionType::INTERCEPTION:
        return {withOutcome(_translator.getText(INTERCEPTION_INTERACTION_TEXT, name), MANEUVER_INTERCEPTION)};
    case InteractionType::PASS:
        return {withOutcome(_translator.getText(PASS_INTERACTION_TEXT, name, e.receiverName.value_or("")),
                            MANEUVER_PASS)};
    case InteractionType::PICKUP:
        return {withOutcome(_translator.getText(PICKUP_INTERACTION_TEXT, name), MANEUVER_PICKUP)};
    case InteractionType::RECEPTION:
        return {withOutcome(_translator.getText(RECEPTION_INTERACTION_TEXT, name), MANEUVER_RECEPTION)};
    case InteractionType::TOUCHDOWN:
        return {_translator.getText(TOUCHDOWN_INTERACTION_TEXT, name)};
    default:
        return {};
    }
}

// The sign picks the sentence and the number is shown without it: damages of -12 read as a gain of
// 12, 7 as a loss of 7, and 0 gives no line.
std::string InteractionTextComputer::hitPoints(const BrellumerSubjectData& s) const {
    if (s.damages > 0) return _translator.getText(HP_LOSS, std::to_string(s.damages), s.name);
    // Widened before the minus sign, because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    if (s.damages < 0)
        return _translator.getText(HP_GAIN, std::to_string(-static_cast<long long>(s.damages)), s.name);
    return {};
}

// No line for a missing status (0) or for OK. Otherwise the gender picks the key and the status
// number the wording under it.
std::string InteractionTextComputer::status(const BrellumerSubjectData& s) const {
    if (s.status == 0 || s.status == static_cast<int>(protocol::BrellumerStatus::OK)) return {};
    const bool female = s.gender == static_cast<int>(protocol::Gender::FEMALE);
    return _translator.getEnumTranslation(female ? STATUS_FEMALE : STATUS, s.status, s.name);
}

// A gain wins when both flags are set, so one subject gives at most one ball line.
std::string InteractionTextComputer::ball(const BrellumerSubjectData& s) const {
    if (s.gainBall) return _translator.getText(GET_BALL, s.name);
    if (s.loseBall) return _translator.getText(LOSE_BALL, s.name);
    return {};
}

// Only the sign of the modifier reaches the text, not its size. With fightBonus 3 and
// maneuverBonus -2, the value becomes -2 and the line is a malus naming the global modifier.
std::string InteractionTextComputer::computeBonusMalus(const BrellumerSubjectData& s) const {
    // The maneuver modifier wins over the fight modifier when both are set.
    std::int32_t value = s.fightBonus;
    const char* modifier = FIGHT_MODIFIER;
    if (s.maneuverBonus != 0) {
        value = s.maneuverBonus;
        modifier = GLOBAL_MODIFIER;
    }
    if (value == 0) return {};
    return _translator.getText(value > 0 ? BONUS : MALUS, s.name, _translator.getText(modifier));
}

std::vector<std::string> InteractionTextComputer::computeDescriptions(const InteractionData& e) const {
    auto lines = computeText(e);
    const auto* second = e.secondBrellumer();
    using Line = std::string (InteractionTextComputer::*)(const BrellumerSubjectData&) const;
    // The line kind is the outer loop, so a fight reads hit points of the winner, hit points of
    // the loser, status of the winner, and so on. Reordering this list reorders the row.
    for (Line line : {&InteractionTextComputer::hitPoints, &InteractionTextComputer::status,
                      &InteractionTextComputer::ball, &InteractionTextComputer::computeBonusMalus}) {
        for (const auto* s : {&e.firstSubject, second}) {
            if (!s) continue;
            auto text = (this->*line)(*s);
            if (!text.empty()) lines.push_back(std::move(text));
        }
    }
    return lines;
}

// The uses left are shown as 0 while the character has no attributes.
std::string ClassOrderTextComputer::getTooltip(const BrellumerInMatchModel& b) const {
    const int c = b.brellumerClass();
    return _translator.getText(LC::ORDERPANEL_BTN_CLASS_TOOLTIP,
                               _translator.getEnumTranslation(LC::CLASSES_ENUM, c),
                               _translator.getEnumTranslation(LC::CLASSES_ORDER_NAME_ENUM, c),
                               b.attributes() ? b.attributes()->classOrders : 0,
                               _translator.getEnumTranslation(LC::CLASSES_ORDER_TOOLTIP_DESC_ENUM, c));
}

platform::Markup ClassOrderTextComputer::getCombatLog(const BrellumerInMatchModel& caster,
                                                      const std::vector<BrellumerPtr>& targets) const {
    const int c = caster.brellumerClass();
    const auto first = _translator.getText(LC::COMBATLOG_CLASS_ORDER, caster.name(),
                                           _translator.getEnumTranslation(LC::CLASSES_ENUM, c),
                                           _translator.getEnumTranslation(LC::CLASSES_ORDER_NAME_ENUM, c));
    if (targets.empty()) return platform::escape(first);
    std::string names;
    for (auto& t : targets)
        names += (names.empty() ? "" : ", ") + t->name();
    // One target takes the singular of the effect ("criblé", "criblée" for a woman), several its
    // plural ("criblés").
    const bool one = targets.size() == 1;
    // This suffix is added to the translation key, so both effect enums need all three variants:
    // one female target looks up the key ending in "_one_female", three targets the bare key.
    const std::string number = !one ? ""
                               : targets.front()->gender() == static_cast<int>(protocol::Gender::FEMALE)
                                   ? "_one_female"
                                   : "_one";
    // For ORVANE the mask is read when the row is built, so a rebuilt row follows the mask the
    // caster has at that moment.
    const auto effect =
        c == ORVANE ? _translator.getEnumTranslation(LC::CLASSES_ORDER_COMBATLOG_ORVANE_DESC_ENUM + number,
                                                     caster.currentOrvaneMask)
                    : _translator.getEnumTranslation(LC::CLASSES_ORDER_COMBATLOG_DESC_ENUM + number, c);
    const auto second = _translator.getText(
        one ? LC::COMBATLOG_CLASS_ORDER_TARGET : LC::COMBATLOG_CLASS_ORDER_TARGETS, names, effect);
    using namespace platform::literals;
    // Names are already inside the sentences, so escaping comes last and covers them too; only the
    // line break goes in as real markup.
    return platform::escape(first) + "<br />"_markup + platform::escape(second);
}

} // namespace brellum::client::match
