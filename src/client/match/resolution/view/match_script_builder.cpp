/*
 * Turns the match model's turn into a tree of playable scripts. The constructor reduces the field,
 * side colour and stadium to plain values through two static converters, so build reads those
 * values rather than the live field. build then requires both a scenario and stadium settings;
 * with either missing it logs an error and returns null, otherwise it hands everything to
 * scriptTurn.
 */
#include "client/match/resolution/view/match_script_builder.h"

#include "toolkit/logging/logger.h"

#include <stdexcept>

namespace brellum::client::match::resolution {

ScriptBuilder::ScriptBuilder(MatchModel& match, const config::IStadiumsConfig& stadiums,
                             const IMatchColorScheme& colors, const club::RulesConstants& rules,
                             const i18n::ITranslator& translator, platform::Scheduler& random)
    : _scenario(match.resolutionMessage())
    , _situation(situationOf(match, rules))
    // A spectator sees the turn in the left side's colours.
    , _playerColor(toolkit::Color3::fromRgbUInt(
          colors.getSideColor(match.field().side().value_or(protocol::Side::LEFT))))
    , _translator(translator)
    , _random(random) {
    if (const auto* stadium = stadiums.getStadiumData(static_cast<int>(match.stadiumId())))
        _stadium = stadiumSettings(*stadium);
}

std::shared_ptr<brellum::resolution::ScriptTreeBuilder> ScriptBuilder::build() {
    const auto& errors = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    if (!_scenario) {
        errors.error("A resolution without its scenario is not played back");
        return nullptr;
    }
    if (!_stadium) {
        errors.error("The turn {} is not played back: the stadium {} has no settings", _scenario->turn,
                     _situation.stadium);
        return nullptr;
    }
    // The lambda holds the scheduler's address, not the builder's, so it outlives the builder but
    // needs a live scheduler whenever it is called.
    return scriptTurn(*_scenario, _situation, *_stadium, _playerColor, _translator,
                      [random = &_random] { return random->random(); });
}

TurnSituation ScriptBuilder::situationOf(const MatchModel& match, const club::RulesConstants& rules) {
    TurnSituation situation;
    situation.stadium = static_cast<std::int32_t>(match.stadiumId());
    // The period screen's title depends on how many periods this stadium's matches have.
    situation.maxPeriods =
        static_cast<std::uint32_t>(std::max(0, rules.getMaxPeriodNumber(match.stadiumId())));
    const auto& field = match.field();
    // -1 stands for a spectator, who has no side.
    situation.playerSide = field.side() ? static_cast<std::int32_t>(*field.side()) : -1;
    // Characters off the field are skipped before the ball test, so none of them can become the
    // holder.
    for (const auto& b : field.allBrellumers()) {
        if (!b->onField) continue;
        situation.characters.push_back({b->id(), static_cast<std::int32_t>(b->side()), b->position,
                                        static_cast<std::int32_t>(b->status), b->brellumerClass()});
        if (b->hasBall()) situation.ballHolder = b->id();
    }
    // The ball's status outranks the characters' flags: a ball that is not HELD clears the holder
    // found above. A HELD ball with no holder on the field loses its cell as well.
    if (const auto& ball = field.brellball()) {
        situation.ballCell = ball->position;
        if (ball->status != protocol::BrellballStatus::HELD) situation.ballHolder.reset();
        if (ball->status == protocol::BrellballStatus::HELD && !situation.ballHolder)
            situation.ballCell.reset();
    }
    // A holder without a ball cell, as when the field has no ball, lends the ball its own cell.
    if (!situation.ballCell && situation.ballHolder)
        if (auto holder = situation.find(*situation.ballHolder)) situation.ballCell = holder->cell;
    return situation;
}

StadiumSettings ScriptBuilder::stadiumSettings(const config::StadiumSpecificData& stadium) {
    return {stadium.ambiantTrackName, stadium.reboundCutSceneName, stadium.publicHappyCutsceneName,
            stadium.publicHappySound, stadium.hasPublic};
}

} // namespace brellum::client::match::resolution
