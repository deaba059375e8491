#pragma once
// The match's music follows its state: a strategic track at each placement and orders phase, a
// resolution track at each resolution, both drawn at random from the stadium's lists, and at the
// match end every match sound fades out.

#include "audio/audio_controller.h"
#include "client/config/brellum_config.h"
#include "client/config/stadiums_config.h"
#include "client/match/strategic/model/commands.h"
#include "platform/context.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::match {

/// Draws a track uniformly from each list; it keeps no memory, so a track may come twice in a row.
class RandomMusicChooser {
public:
    /// `random` gives numbers in [0, 1).
    RandomMusicChooser(std::vector<std::string> strategic, std::vector<std::string> resolution,
                       std::function<double()> random)
        : _strategic(std::move(strategic))
        , _resolution(std::move(resolution))
        , _random(std::move(random)) {}
    std::optional<std::string> getNextStrategicMusic() const { return pick(_strategic); }
    std::optional<std::string> getNextResolutionMusic() const { return pick(_resolution); }

private:
    std::optional<std::string> pick(const std::vector<std::string>& list) const;
    std::vector<std::string> _strategic, _resolution;
    std::function<double()> _random;
};

/// Fades "ambiant", "foley", "fx", "music" and "step" out over two seconds; "uiEvent" plays on.
void fadeOutMatchSounds(audio::IAudioController& audio);

/// Runs on every state change of the match.
struct ChooseMusicCommand {
    static constexpr std::uint32_t MATCH_END_FADE_MS = 2000;
    const RandomMusicChooser& chooser;
    audio::IAudioController& audio;
    const config::IBrellumConfig& config;
    const IStrategicMatch& match;
    void execute();
};

/// Maps the match stadium's two track lists and the chooser for the module.
class MatchMusicContextPart : public platform::ContextPart {
public:
    static constexpr const char* STRATEGIC_MUSIC_LIST = "strategicMusicList";
    static constexpr const char* RESOLUTION_MUSIC_LIST = "resolutionMusicList";

    /// `stadium` is null for a stadium without settings: both lists are then empty. `random`
    /// gives numbers in [0, 1), the loop's random source in the client.
    MatchMusicContextPart(const config::StadiumSpecificData* stadium, std::function<double()> random)
        : _stadium(stadium)
        , _random(std::move(random)) {}
    void configure(platform::Context& context) override;

private:
    const config::StadiumSpecificData* _stadium;
    std::function<double()> _random;
};

} // namespace brellum::client::match
