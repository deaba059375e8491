#pragma once
// Turns the server's resolution scenario of one turn into one script tree: the set-up, every
// character's track played in parallel with the characters meeting at the interactions they share,
// and the end of the turn.

#include "client/i18n/translator.h"
#include "client/match/resolution/turn_data.h"
#include "resolution/script/interaction_functions.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::match::resolution {

/// Why a scenario cannot be played (it would hang or mislead the playback), or nothing when it can.
std::optional<std::string> checkScenario(const protocol::ResolutionScenarioMessage& scenario,
                                         const TurnSituation& situation);

/// One interaction's script node per entry, and the characters wounded during the turn.
class InteractionComputer {
public:
    InteractionComputer(const TurnSituation& situation, const StadiumSettings& stadium,
                        const protocol::ResolutionScenarioMessage& scenario, const CommonData& data,
                        brellum::resolution::ScriptRandom random)
        : _situation(situation)
        , _stadium(stadium)
        , _scenario(scenario)
        , _data(data)
        , _random(std::move(random)) {}
    brellum::resolution::NodePtr compute(const protocol::InteractionEntry& entry);
    const std::vector<ParticipantData>& woundedBrellumers() const { return _wounded; }

private:
    std::unique_ptr<brellum::resolution::CommonInteractionFunctions>
    script(const protocol::InteractionEntry& entry);
    std::optional<ParticipantData> participant(const protocol::InteractionEntry& entry,
                                               protocol::InteractionRole role) const;
    const protocol::InteractionEntry* find(std::uint32_t id) const;
    const TurnSituation& _situation;
    const StadiumSettings& _stadium;
    const protocol::ResolutionScenarioMessage& _scenario;
    const CommonData& _data;
    brellum::resolution::ScriptRandom _random;
    std::vector<ParticipantData> _wounded;
};

/// Makes the script tree of the match's current resolved turn; one builder serves one turn.
class IScriptBuilder {
public:
    virtual ~IScriptBuilder() = default;
    /// The turn's script; called once. None when the turn cannot be played back (logged).
    virtual std::shared_ptr<brellum::resolution::ScriptTreeBuilder> build() = 0;
};

/// The assembly of one turn's tree from the turn's scenario and the field before it.
class TurnScriptBuilder {
public:
    static constexpr std::uint32_t MS_PER_TICK = 50;
    TurnScriptBuilder(const protocol::ResolutionScenarioMessage& scenario, const TurnSituation& situation,
                      const StadiumSettings& stadium, toolkit::Color3 playerColor,
                      const i18n::ITranslator& translator, brellum::resolution::ScriptRandom random);
    /// Throws when the scenario cannot be scripted.
    std::shared_ptr<brellum::resolution::ScriptTreeBuilder> build();

private:
    struct JoinForkNode {
        std::shared_ptr<brellum::resolution::JoinNode> joinNode;
        std::shared_ptr<brellum::resolution::ParallelNode> forkNode;
    };
    brellum::resolution::NodePtr setupNode();
    brellum::resolution::NodePtr resolutionNode();
    brellum::resolution::NodePtr endNode();
    void join(BrellumerInfos& infos, std::uint32_t interactionId,
              const std::shared_ptr<brellum::resolution::ParallelNode>& root);

    const protocol::ResolutionScenarioMessage& _scenario;
    const TurnSituation& _situation;
    const StadiumSettings& _stadium;
    toolkit::Color3 _playerColor;
    const i18n::ITranslator& _translator;
    brellum::resolution::ScriptRandom _random;
    std::unique_ptr<CommonData> _data;
    std::map<std::uint32_t, brellum::resolution::NodePtr> _interactions;
    std::vector<const protocol::InteractionEntry*> _ballOnly;
    std::vector<ParticipantData> _wounded;
    std::map<std::uint32_t, JoinForkNode> _meetings;
};

/// The turn's tree, or none when the scenario fails the checks or cannot be scripted: both are
/// logged on "RUNTIME_ERROR", and the caller ends the turn without a playback.
std::shared_ptr<brellum::resolution::ScriptTreeBuilder>
scriptTurn(const protocol::ResolutionScenarioMessage& scenario, const TurnSituation& situation,
           const StadiumSettings& stadium, toolkit::Color3 playerColor, const i18n::ITranslator& translator,
           brellum::resolution::ScriptRandom random);

} // namespace brellum::client::match::resolution
