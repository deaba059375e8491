/*
 * Turns the match's current state into a music action: start a random looping track, leave the
 * sound alone, or fade the match out. The context part maps the stadium's track lists and builds
 * the chooser from them; the command then asks the chooser for a track and hands it to the audio
 * controller.
 */
#include "client/match/music/match_music.h"

#include "client/club/errors.h"
#include "toolkit/logging/logger.h"

#include <cmath>

namespace brellum::client::match {

namespace {
const toolkit::logging::Logger LOGGER("com.zizivazadadir.brellum.client.match.controller.ChooseMusicCommand");
}

std::optional<std::string> RandomMusicChooser::pick(const std::vector<std::string>& list) const {
    // Must come first: with no tracks, size() - 1 below would wrap round to a huge index.
    if (list.empty()) return std::nullopt;
    // Scales the draw to the list: with 3 tracks, 0.5 gives 1.5 and so index 1. Should the source
    // return 1.0, the result 3 is brought back to 2 by the min below.
    auto index = static_cast<std::size_t>(std::floor(_random() * static_cast<double>(list.size())));
    return list[std::min(index, list.size() - 1)];
}

void fadeOutMatchSounds(audio::IAudioController& audio) {
    using audio::AudioConfiguration;
    for (const char* channel : {AudioConfiguration::AMBIANT, AudioConfiguration::FOLEY,
                                AudioConfiguration::FX, AudioConfiguration::MUSIC, AudioConfiguration::STEPS})
        audio.fadeOutAllSounds(channel, ChooseMusicCommand::MATCH_END_FADE_MS);
}

void ChooseMusicCommand::execute() {
    std::optional<std::string> track;
    switch (match.state()) {
    case MatchState::RESUMING:
    case MatchState::INTRODUCTION:
    case MatchState::PLACEMENT_PHASE_DONE:
    case MatchState::ORDER_PHASE_DONE:
    case MatchState::RESOLUTION_DONE:
        // The running track carries on through these states, so a phase and its DONE state share
        // one piece of music.
        return;
    case MatchState::PLACEMENT_PHASE:
    case MatchState::ORDER_PHASE:
        track = chooser.getNextStrategicMusic();
        break;
    case MatchState::RESOLUTION:
        track = chooser.getNextResolutionMusic();
        break;
    case MatchState::MATCH_END:
        fadeOutMatchSounds(audio);
        // Returns rather than breaks, so no new track starts over the fade.
        return;
    default:
        throw club::IllegalStateError("Not handled match state : " +
                                      std::to_string(static_cast<int>(match.state())));
    }
    if (!track) return; // an empty list: the music playing goes on
    LOGGER.info("will play : {}", *track);
    audio.playSound(audio::AudioConfiguration::MUSIC,
                    audio::AudioRequest(config.soundBasePath + *track, audio::VolumeData::FULL,
                                        audio::PanData::CENTER, audio::LoopsData::MAX_LOOPS, true));
}

void MatchMusicContextPart::configure(platform::Context& context) {
    using List = std::vector<std::string>;
    context.injector.mapValue(std::make_shared<List>(_stadium ? _stadium->strategicMusics : List{}),
                              STRATEGIC_MUSIC_LIST);
    context.injector.mapValue(std::make_shared<List>(_stadium ? _stadium->resolutionMusics : List{}),
                              RESOLUTION_MUSIC_LIST);
    // Comes after the two lists because it reads them back from the injector. The chooser takes
    // its vectors by value, so a later change to a mapped list does not reach it.
    context.injector.mapValue(
        std::make_shared<RandomMusicChooser>(context.injector.get<List>(STRATEGIC_MUSIC_LIST),
                                             context.injector.get<List>(RESOLUTION_MUSIC_LIST), _random));
}

} // namespace brellum::client::match
