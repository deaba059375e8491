#pragma once
// What the server's tests decided in each resolved turn: the class orders cast, one movement entry
// per character track, and the falls, fights, pickups, passes, receptions, interceptions and
// touchdowns, kept per turn and read back for one chosen turn through a character and a kind
// filter. A turn is built completely from its scenario before it is stored: an entry that names
// an unknown character or lacks its test is logged and left out, never half applied.

#include "client/club/brellumer.h"
#include "client/match/strategic/model/field_model.h"
#include "platform/events.h"
#include "protocol/match/match.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::match {

/// One side of a test, drawn as a gauge out of MAX_ROLL.
struct SubjectData {
    static constexpr double MAX_ROLL = 120;
    explicit SubjectData(double roll)
        : currentRoll(roll < 0 ? 0 : roll) {}
    virtual ~SubjectData() = default;
    double currentRoll;
    double maxRoll = MAX_ROLL;
};

/// The difficulty of a test.
struct DifficultySubjectData : SubjectData {
    using SubjectData::SubjectData;
};

/// A character taking part in an entry; identity copied from the match character when made.
struct BrellumerSubjectData : SubjectData {
    BrellumerSubjectData(const BrellumerInMatchModel& brellumer, protocol::InteractionType type, double roll);
    BrellumerId brellumerId = 0;
    std::uint32_t skinId = 0;
    /// The skin of the class and gender alone: the cube shown when the art lacks the skin.
    std::uint32_t classSkinId = 0;
    protocol::Side side = protocol::Side::LEFT;
    protocol::InteractionType interactionType;
    /// Above 0 the hit points lost, below 0 those gained.
    std::int32_t damages = 0;
    bool gainBall = false, loseBall = false;
    /// The server's BrellumerStatus number, 0 when it gave none.
    int status = 0;
    /// The character's Gender number, which the status line agrees with.
    int gender = 0;
    /// The element whose colour the gauge takes, 0 for none.
    int mainElement = 0;
    std::string name;
    std::int32_t fightBonus = 0, maneuverBonus = 0;
    bool stun() const { return status == static_cast<int>(protocol::BrellumerStatus::STUN); }
    bool ko() const { return status == static_cast<int>(protocol::BrellumerStatus::KO); }
};

/// One entry of the log: the character it is about (a fight's winner) and the other side of the
/// test: the loser of a fight, otherwise the test's difficulty.
struct InteractionData {
    BrellumerSubjectData firstSubject;
    std::shared_ptr<const SubjectData> secondSubject;
    protocol::InteractionType interactionType;
    protocol::InteractionOutcomeType outcomeType;
    /// In ticks of 50 ms; 0 for movement entries.
    std::uint32_t beginningTick = 0;
    bool success = false;
    /// A fight's FightType number, 0 for other kinds.
    int fightType = 0;
    /// A pass's receiver.
    std::optional<std::string> receiverName;

    const BrellumerSubjectData* secondBrellumer() const {
        return dynamic_cast<const BrellumerSubjectData*>(secondSubject.get());
    }
};

/// Orders the entries of a turn by the tick at which they begin.
struct InteractionByTickComparator {
    static int compare(const InteractionData& a, const InteractionData& b) {
        return a.beginningTick < b.beginningTick ? -1 : a.beginningTick > b.beginningTick ? 1 : 0;
    }
    bool operator()(const InteractionData& a, const InteractionData& b) const { return compare(a, b) < 0; }
};

/// A class order of a turn: the live models, so names and masks read later are current.
struct ClassOrderData {
    BrellumerPtr caster;
    std::vector<BrellumerPtr> targets;
};

/// A character that stood on the field when its turn was stored.
struct CombatLogBrellumerModel {
    BrellumerId brellumerId = 0;
    std::uint32_t skinId = 0;
    /// The class's own skin, shown when the art has no cube for `skinId`.
    std::uint32_t classSkinId = 0;
    protocol::Side side = protocol::Side::LEFT;
};

/// The skin of a character's class and gender, without its hero.
std::uint32_t classSkinOf(const club::IBrellumerModel& brellumer);

/// Character ids of the filter; an empty element (a selected box without a character) matches none.
using BrellumerFilter = std::vector<std::optional<BrellumerId>>;

class CombatLogModel {
public:
    explicit CombatLogModel(const FieldModel& field)
        : _field(field) {}

    /// Stores one turn built from its scenario; makes it current and last and empties the filters.
    void addDataForTurn(int turn, const protocol::ResolutionScenarioMessage& scenario,
                        const std::vector<BrellumerPtr>& brellumersOnField);
    bool hasTurn(int turn) const { return _classOrders.contains(turn); }
    int currentTurn = -1;
    int lastTurn() const { return _lastTurn; }

    /// The current turn's class orders whose caster passes the character filter.
    std::vector<ClassOrderData> classOrders() const;
    /// The current turn's entries in tick order that pass both filters.
    std::vector<InteractionData> sortedInteractions() const;
    std::vector<CombatLogBrellumerModel> brellumers() const;

    void setFilteredType(std::vector<protocol::InteractionType> kinds) { _kinds = std::move(kinds); }
    void setFilteredBrellumers(BrellumerFilter ids) { _ids = std::move(ids); }

private:
    bool passes(const InteractionData& entry) const;
    bool idSelected(BrellumerId id) const;

    const FieldModel& _field;
    std::map<int, std::vector<ClassOrderData>> _classOrders;
    std::map<int, std::vector<InteractionData>> _entries;
    std::map<int, std::vector<CombatLogBrellumerModel>> _brellumers;
    int _lastTurn = 0;
    std::vector<protocol::InteractionType> _kinds;
    BrellumerFilter _ids;
};

/// One turn's content for the combat log window.
struct CombatLogContentEvent : platform::Event {
    static constexpr platform::EventType<CombatLogContentEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.CombatLogContentEvent.EVENT"};
    CombatLogContentEvent(std::vector<ClassOrderData> classOrders, std::vector<InteractionData> interactions,
                          std::vector<CombatLogBrellumerModel> brellumers, int currentTurn, int lastTurn)
        : Event(EVENT)
        , classOrders(std::move(classOrders))
        , interactions(std::move(interactions))
        , brellumers(std::move(brellumers))
        , currentTurn(currentTurn)
        , lastTurn(lastTurn) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<CombatLogContentEvent>(*this); }
    const std::vector<ClassOrderData> classOrders;
    const std::vector<InteractionData> interactions;
    const std::vector<CombatLogBrellumerModel> brellumers;
    const int currentTurn, lastTurn;
};

/// The window's choice of characters, kinds and turn.
struct CombatLogFilterUpdatedEvent : platform::Event {
    static constexpr platform::EventType<CombatLogFilterUpdatedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.CombatLogFilterUpdatedEvent.EVENT"};
    CombatLogFilterUpdatedEvent(BrellumerFilter selectedBrellumers,
                                std::vector<protocol::InteractionType> selectedInteractionTypes,
                                int selectedTurn)
        : Event(EVENT)
        , selectedBrellumers(std::move(selectedBrellumers))
        , selectedInteractionTypes(std::move(selectedInteractionTypes))
        , selectedTurn(selectedTurn) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<CombatLogFilterUpdatedEvent>(*this);
    }
    const BrellumerFilter selectedBrellumers;
    const std::vector<protocol::InteractionType> selectedInteractionTypes;
    const int selectedTurn;
};

/// Applies the window's filters to the model and raises the content of the chosen turn.
struct UpdateCombatLogCommand {
    CombatLogModel& model;
    platform::ContextDispatcher& context;
    const CombatLogFilterUpdatedEvent& event;
    void execute();
};

} // namespace brellum::client::match
