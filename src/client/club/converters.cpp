/*
 * Turns protocol records into attributes, class rows, league names and club information. The
 * functions keep no state, so they can be called in any order. The two club conversions differ in
 * an absent colour: a match roster gets black, the own club keeps it absent.
 */
#include "client/club/converters.h"

#include <stdexcept>

namespace brellum::client::club {

std::shared_ptr<BrellumerAttributesModel>
Converters::brellumerAttributes(const protocol::BrellumerAttributes& a) {
    // All six arguments are ints, so swapping two would still compile; they must follow the
    // constructor's order, with air before fire.
    return std::make_shared<BrellumerAttributesModel>(
        static_cast<int>(a.earth), static_cast<int>(a.air), static_cast<int>(a.fire),
        static_cast<int>(a.water), static_cast<int>(a.maxHitPoints), static_cast<int>(a.hitPointRegenRate));
}

ClassAttributesModel Converters::classAttributes(const protocol::ClassAttributes& record) {
    // RulesConstants::apply tests for this beforehand, so one partial row does not abort the whole
    // rules update.
    if (!record.attributes) throw std::invalid_argument("class attributes without attributes");
    return {record.brellumerClass, record.role, brellumerAttributes(*record.attributes)};
}

std::string Converters::toLeagueName(int league, int subleague, const i18n::ITranslator& translator) {
    // League 3 with sub-league 0 counts as missing too, before either enum text is looked up.
    if (league < 1 || subleague < 1) return translator.getText("league_missing");
    const std::string sub = translator.getEnumTranslation("subleague_enum", subleague);
    return translator.getEnumTranslation("league_enum", league, sub);
}

std::shared_ptr<ClubInformation> Converters::rosterToClubInformation(const protocol::Roster& roster) {
    auto club = std::make_shared<ClubInformation>(
        std::uint64_t{0}, roster.name.value_or(""), static_cast<int>(roster.sigilBackground),
        static_cast<int>(roster.sigilCharge), 0, toColor3(roster.firstColor), toColor3(roster.secondColor),
        toColor3(roster.patternColor));
    // Without a ranking the club keeps the all-zero record it was built with.
    if (roster.ranking) club->rankingInformation()->updateFromRankingData(*roster.ranking);
    return club;
}

std::shared_ptr<ClubInformation>
Converters::clubInformation(const protocol::ClubInformationMessage& message) {
    // Calling toColor3 on the optional itself would turn an absent colour into black.
    auto color = [](const std::optional<protocol::ColorData>& c) {
        return c ? std::optional(toColor3(*c)) : std::nullopt;
    };
    return std::make_shared<ClubInformation>(
        message.clubId, message.clubName.value_or(""), static_cast<int>(message.sigilBackground),
        static_cast<int>(message.sigilCharge), message.paletteId, color(message.firstColor),
        color(message.secondColor), color(message.patternColor));
}

} // namespace brellum::client::club
