#pragma once
// The script builder of a match's turn: reads, when made, the match model's scenario and the field
// before the turn, the stadium's settings, the match's colours, the rules constants and the
// translator. The injector makes one for each turn.

#include "client/club/rules.h"
#include "client/config/stadiums_config.h"
#include "client/i18n/translator.h"
#include "client/match/model/match_model.h"
#include "client/match/resolution/script_builder.h"
#include "client/match/strategic/model/match_color_scheme.h"
#include "platform/loop.h"

namespace brellum::client::match::resolution {

class ScriptBuilder : public IScriptBuilder {
public:
    ScriptBuilder(MatchModel& match, const config::IStadiumsConfig& stadiums, const IMatchColorScheme& colors,
                  const club::RulesConstants& rules, const i18n::ITranslator& translator,
                  platform::Scheduler& random);
    std::shared_ptr<brellum::resolution::ScriptTreeBuilder> build() override;

    /// The field before the turn, as the scripts read it, with the match's number of periods.
    static TurnSituation situationOf(const MatchModel& match, const club::RulesConstants& rules);
    /// The stadium's settings that the scripts read.
    static StadiumSettings stadiumSettings(const config::StadiumSpecificData& stadium);

private:
    std::shared_ptr<const protocol::ResolutionScenarioMessage> _scenario;
    TurnSituation _situation;
    std::optional<StadiumSettings> _stadium;
    toolkit::Color3 _playerColor;
    const i18n::ITranslator& _translator;
    platform::Scheduler& _random;
};

} // namespace brellum::client::match::resolution
