#pragma once
// The words of the combat log and of class orders, from the translations: the lines of one
// combat-log entry, the class-order tooltip, and the row of a cast class order. Names are the
// players' own text: the lines are plain, and the class-order row escapes them into its markup.

#include "client/i18n/translator.h"
#include "client/match/combatlog/combat_log_model.h"
#include "platform/text_markup.h"

#include <string>
#include <vector>

namespace brellum::client::match {

class InteractionTextComputer {
public:
    explicit InteractionTextComputer(const i18n::ITranslator& translator)
        : _translator(translator) {}
    /// Every line of the entry's row: headline, then hit points, status, ball and modifier lines
    /// of the first subject and then of the second (a fight's loser).
    std::vector<std::string> computeDescriptions(const InteractionData& entry) const;
    /// The headline lines alone.
    std::vector<std::string> computeText(const InteractionData& entry) const;

private:
    std::string outcome(bool success, protocol::InteractionOutcomeType outcome, const std::string& name,
                        const std::string& kind) const;
    std::string maneuver(int number) const;
    std::string hitPoints(const BrellumerSubjectData& s) const;
    std::string status(const BrellumerSubjectData& s) const;
    std::string ball(const BrellumerSubjectData& s) const;
    std::string computeBonusMalus(const BrellumerSubjectData& s) const;

    const i18n::ITranslator& _translator;
};

class ClassOrderTextComputer {
public:
    explicit ClassOrderTextComputer(const i18n::ITranslator& translator)
        : _translator(translator) {}
    /// Class, order name, uses left and description.
    std::string getTooltip(const BrellumerInMatchModel& brellumer) const;
    /// The caster's line, and the targets with the effect on a second line.
    platform::Markup getCombatLog(const BrellumerInMatchModel& caster,
                                  const std::vector<BrellumerPtr>& targets) const;

private:
    const i18n::ITranslator& _translator;
};

} // namespace brellum::client::match
