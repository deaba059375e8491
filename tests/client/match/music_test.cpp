/*
 * Runs ChooseMusicCommand through a sequence of match states and compares the full list of audio
 * calls it makes. The fakes supply a state the test can set and write each play or fade as a
 * string, while the chooser draws its random numbers from a variable in the test. Chooser and
 * audio log are shared by all the runs, so each result depends on the runs before it.
 */
#include "client/club/errors.h"
#include "client/match/music/match_music.h"

#include <gtest/gtest.h>

namespace brellum::client::match::testing {
namespace {

struct FakeMatch : IStrategicMatch {
    MatchState current = MatchState::NONE;
    MatchState state() const override { return current; }
    bool directionArrowsDndEnabled() const override { return true; }
    void selectInTeamPanel(const BrellumerPtr&) override {}
};

struct FakeAudio : audio::IAudioController {
    std::vector<std::string> calls;
    audio::VolumeData getVolume(const std::string&) const override { return audio::VolumeData::FULL; }
    void setVolume(const std::string&, audio::VolumeData) override {}
    void applyUserSettings(const audio::SoundUserSettings&) override {}
    void playSound(const std::string& channel, const audio::AudioRequest& r) override {
        // Play entries read "channel:url", with a trailing "*" when the request loops MAX_LOOPS
        // times.
        calls.push_back(channel + ":" + r.url() +
                        (r.loops().value() == audio::LoopsData::MAX_LOOPS.value() ? "*" : ""));
    }
    void fadeOutAllSounds(const std::string& channel, std::uint32_t ms) override {
        calls.push_back("fade " + channel + " " + std::to_string(ms));
    }
    void update(std::int32_t) override {}
};

TEST(MatchMusic, FollowsTheStatesAndFadesAtTheEnd) {
    // Captured by reference, so later changes reach the chooser: 0.99 picks the second of the two
    // tracks, 0 the first.
    double next = 0.99;
    RandomMusicChooser chooser({"music/a.mp3", "music/b.mp3"}, {}, [&] { return next; });
    FakeAudio audio;
    config::IBrellumConfig config{};
    config.soundBasePath = "sounds/";
    FakeMatch match;
    auto run = [&](MatchState s) {
        match.current = s;
        ChooseMusicCommand{chooser, audio, config, match}.execute();
    };
    run(MatchState::RESUMING);
    run(MatchState::PLACEMENT_PHASE);
    next = 0;
    run(MatchState::ORDER_PHASE_DONE);
    run(MatchState::ORDER_PHASE);
    run(MatchState::RESOLUTION); // no resolution track: the strategic one plays on
    run(MatchState::MATCH_END);
    // The five runs before MATCH_END give just two plays, so a state change alone does not restart
    // the music.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"music:sounds/music/b.mp3*", "music:sounds/music/a.mp3*",
                                                     "fade ambiant 2000", "fade foley 2000", "fade fx 2000",
                                                     "fade music 2000", "fade step 2000"}));
    EXPECT_THROW(run(MatchState::NONE), club::IllegalStateError);
}

} // namespace
} // namespace brellum::client::match::testing
