#pragma once
// The tutorial's own cast and rules: it plays without a server, so it makes its ball and its nine
// characters itself, and fixes the rule values that its match views read.

#include "client/club/rules.h"
#include "client/i18n/translator.h"
#include "client/match/strategic/model/field_model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::tutorial {

class TutorialFieldEntitiesRepository {
public:
    static constexpr std::int64_t JORRIK = 1;
    static constexpr std::int64_t FIRST_BRELLUMER = 2;
    static constexpr std::int64_t SECOND_BRELLUMER = 3;
    static constexpr std::int64_t MERVOK = 4;
    static constexpr std::int64_t BYSTANDER_1 = 5;
    static constexpr std::int64_t BYSTANDER_2 = 6;
    static constexpr std::int64_t BYSTANDER_MERVOK_1 = 7;
    static constexpr std::int64_t BYSTANDER_MERVOK_2 = 8;
    static constexpr std::int64_t BYSTANDER_3 = 9;

    TutorialFieldEntitiesRepository(const match::FieldFactory& fieldFactory,
                                    const i18n::ITranslator& translator)
        : _fieldFactory(fieldFactory)
        , _translator(translator) {}

    /// Makes the ball on the ground at (0, 3) and the nine characters, named in the language of now.
    /// Once, before anything else is asked of the repository.
    void init();
    const match::BrellballPtr& getBrellball() const { return _brellball; }
    /// The nine, in their fixed order: the player's two, the coach and the creatures, the bystanders.
    const std::vector<match::BrellumerPtr>& getBrellumersList() const { return _brellumers; }
    /// Null for an id outside the cast.
    match::BrellumerPtr getBrellumer(std::int64_t id) const;
    /// The sprite engine's look that replaces the built one: the creatures' and the coach's.
    static std::optional<std::string> getCustomSkin(std::int64_t id);

private:
    const match::FieldFactory& _fieldFactory;
    const i18n::ITranslator& _translator;
    match::BrellballPtr _brellball;
    std::vector<match::BrellumerPtr> _brellumers;
};

/// The tutorial's fixed rules, whatever the stadium and whatever the setters were given. Mapped
/// over the tutorial's own Rules: a real match afterwards plays by the server's.
class TutorialRulesConstants : public club::RulesConstants {
public:
    int placementDuration() const override { return 60; }
    int ordersDuration() const override { return 60; }
    int getMaxPeriodNumber(protocol::Stadium) const override { return 2; }
    int getMaxTurnDuration(protocol::Stadium) const override { return 18; }
    int getPeriodTurnDuration(protocol::Stadium) const override { return 9; }
    int getClassOrderUseByMatch(protocol::Stadium) const override { return 1; }
    double getMaxDistanceFactor() const override { return 1.33; }
    double getEarthDistanceBonus() const override { return 2; }
    double getFireDistanceBonus() const override { return 2; }
    double getAirDistanceBonus() const override { return 2.34; }
    double getWaterDistanceBonus() const override { return 3; }
};

} // namespace brellum::client::tutorial
