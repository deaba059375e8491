// The audio engine's rules, over a scripted sound layer: values, channels, tracks, loops and the cache.

#include "audio/audio_controller.h"
#include "audio/errors.h"
#include "audio/interface_sounds.h"
#include "audio/script_sounds.h"
#include "audio/sound_context_part.h"
#include "fake_sound_layer.h"
#include "platform/diagnostics.h"

#include "support/thrown.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <cmath>

namespace brellum::audio {
namespace {

using brellum::testing::thrownMessage;
using testing::FakeLayer;
using testing::FakePlayback;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Both ends of the pan range are allowed, and a volume may exceed 1. NaN has to be refused on its
// own account, because every ordered comparison with it is false and a plain test for below zero
// would let it through.
TEST(AudioValues, AcceptAndRefuseWithTheValueInTheMessage) {
    EXPECT_EQ(VolumeData(1.5).value(), 1.5);
    EXPECT_EQ(PanData(-1).value(), -1);
    EXPECT_EQ(PanData(1).value(), 1);
    EXPECT_EQ(LoopsData(0).value(), 0);
    EXPECT_EQ(thrownMessage<ArgumentError>([] { VolumeData(-0.5); }),
              "Volume must be at least zero, given value is -0.5.");
    EXPECT_EQ(thrownMessage<ArgumentError>([] { VolumeData(std::nan("")); }),
              "Volume must be at least zero, given value is NaN.");
    EXPECT_EQ(thrownMessage<ArgumentError>([] { PanData(1.01); }),
              "Pan value must be between -1 and 1. Received value is 1.01.");
    EXPECT_EQ(thrownMessage<ArgumentError>([] { LoopsData(-1); }),
              "Loops must be greater than zero, given value is -1.");
    EXPECT_EQ(thrownMessage<ArgumentError>([] { AudioRequest(""); }), "URL must be defined.");
    // Pins each field in order: the named left pan prints as -1 and the endless loop count as
    // 2147483647, the largest 32-bit signed integer.
    EXPECT_EQ(AudioRequest("a.mp3", VolumeData(0.5), PanData::LEFT, LoopsData::MAX_LOOPS, false).toString(),
              "AudioRequest{_url:a.mp3, _volume:VolumeData{_value:0.5}, _pan:PanData{_value:-1}, "
              "_loops:2147483647, _crossFadeIfPossible:false}");
}

/// The whole engine over the fake layer, stepped by the test.
struct Engine {
    // The order of these members matters: the engine is built on the layer and logs into the
    // errors list, so both must be constructed before it and destroyed after it.
    FakeLayer layer;
    std::vector<std::string> errors;
    // The callback captures this, so an Engine must stay where it was built and not be copied or
    // moved.
    AudioEngine engine{layer, [this](const std::string& e) { errors.push_back(e); }};
    IAudioController& audio = *engine.controller;

    // Playbacks move first, so the update sees their positions and endings for time t. Loads
    // finish inside the update: a file requested before step(40) is loaded by that step, and its
    // playback starts to move only with the next one.
    void step(std::int32_t t) {
        layer.advanceTo(t);
        audio.update(t);
    }
    // Fails loudly unless exactly one playback is live, so a test cannot measure the wrong one.
    // The reference stays valid after the local list is gone, because the sound keeps its
    // playbacks for the life of the layer.
    FakePlayback& only(const std::string& address) {
        auto live = layer.live(address);
        if (live.size() != 1)
            throw std::runtime_error(address + ": " + std::to_string(live.size()) + " live plays");
        return *live[0];
    }
};

// ---- faded loops on the ambient channel

TEST(FadedLoops, ARequestForThreePlaysOverlapsTwiceThenEnds) {
    // The loop runs for 12,000 ms, longer than three turns of 3,000 ms laid end to end, so a
    // fourth turn or an endless one would show up in the counts.
    Engine e;
    e.layer.files["amb.mp3"] = 3000;
    e.audio.playSound("ambiant", AudioRequest("amb.mp3", VolumeData::FULL, PanData::CENTER, LoopsData(3)));
    EXPECT_EQ(e.layer.loadCount("amb.mp3"), 2) << "each component loads the file for itself";
    int turnsStarted = 0, maxOverlap = 0;
    for (int t = 0; t <= 12000; t += 40) {
        e.step(t);
        // Sampled after every 40-ms step, so an overlap lasting longer than one step cannot be
        // missed.
        int live = static_cast<int>(e.layer.live("amb.mp3").size());
        maxOverlap = std::max(maxOverlap, live);
        int total = 0;
        // Sounds never drop their finished playbacks, so this sum counts the turns started so far,
        // not the ones running. The value from the last step is the one that is checked.
        for (auto& s : e.layer.sounds)
            total += static_cast<int>(s->playbacks.size());
        turnsStarted = total;
    }
    EXPECT_EQ(turnsStarted, 3);
    // Two is both reached and not exceeded: neighbouring turns overlap, but the third never starts
    // while the first is still going.
    EXPECT_EQ(maxOverlap, 2);
    EXPECT_TRUE(e.layer.live("amb.mp3").empty());
}

// A loop count of zero means the same as one here: the sound is heard once.
TEST(FadedLoops, ZeroOrOnePlaysOnceWithoutOverlap) {
    for (int count : {0, 1}) {
        // A fresh engine for each count keeps the plays of the first round out of the second.
        Engine e;
        e.layer.files["amb.mp3"] = 2000;
        e.audio.playSound("ambiant",
                          AudioRequest("amb.mp3", VolumeData::FULL, PanData::CENTER, LoopsData(count)));
        int plays = 0;
        // 5,000 ms is more than two full lengths of the 2,000-ms file, so an unwanted second turn
        // would have started by then.
        for (int t = 0; t <= 5000; t += 40)
            e.step(t);
        for (auto& s : e.layer.sounds)
            plays += static_cast<int>(s->playbacks.size());
        EXPECT_EQ(plays, 1) << count;
    }
}

// Drives the track without a controller, so the test itself has to poll the layer and pass the
// time.
TEST(FadedLoops, AShortSoundShrinksTheFadeForGood) {
    FakeLayer layer;
    layer.files["short.mp3"] = 900;
    layer.files["long.mp3"] = 10000;
    // The track takes ownership of two components, because two turns of the same sound must be
    // able to play at once.
    AudioTrackWithFadedLoops track(std::make_unique<SoundComp>(layer, [](auto&) {}),
                                   std::make_unique<SoundComp>(layer, [](auto&) {}));
    track.load("short.mp3");
    // The layer gives the sound its length only here, so the track cannot know how short the file
    // is before this poll.
    layer.poll();
    track.play(LoopsData(2));
    track.update(0);
    // 360 ms is 40% of the 900-ms file.
    EXPECT_EQ(track.fadeDuration(), 360);
    track.load("long.mp3");
    layer.poll();
    track.play(LoopsData(2));
    track.update(40);
    // The 10,000-ms file has room for a far longer fade, yet the track keeps 360: loading another
    // file does not reset it.
    EXPECT_EQ(track.fadeDuration(), 360);
}

TEST(FadedLoops, TheNextTurnStartsOneFadeBeforeTheEndAndFadesQuadratically) {
    Engine e;
    e.layer.files["amb.mp3"] = 10000;
    e.audio.playSound("ambiant",
                      AudioRequest("amb.mp3", VolumeData(0.8), PanData::CENTER, LoopsData::MAX_LOOPS));
    // Loads the file at time 0, so from here on the position of the first turn equals the clock.
    e.step(0);
    e.step(8960);
    // At 8,960 ms the turn is still 40 ms short of the point where the next one starts.
    ASSERT_EQ(e.layer.live("amb.mp3").size(), 1u);
    e.step(9000); // the first turn reaches length minus the fade
    auto live = e.layer.live("amb.mp3");
    ASSERT_EQ(live.size(), 2u);
    // The list follows the order in which the sounds were created, which says nothing about which
    // component plays which turn. The playback that is further on is the older turn.
    auto& first = live[0]->pos > live[1]->pos ? *live[0] : *live[1];
    auto& second = live[0]->pos > live[1]->pos ? *live[1] : *live[0];
    // The new turn starts silent, so that its entry is not heard as a jump.
    EXPECT_EQ(second.volume, 0);
    e.step(9250); // a quarter of the 1,000-ms fade
    // The curve is quadratic in and out: a quarter of the way gives 2 x 0.25 x 0.25 = 0.125, which
    // is then scaled by the requested volume of 0.8.
    EXPECT_NEAR(second.volume, 0.125 * 0.8, 1e-9);
    // The old turn gets the complement, 1 - 0.125 = 0.875, so the two factors add up to 1
    // throughout the fade.
    EXPECT_NEAR(first.volume, 0.875 * 0.8, 1e-9);
    e.step(10000);
    // The old turn reaches its own end exactly when the fade is over, at 9,000 + 1,000 ms.
    EXPECT_FALSE(first.live());
    EXPECT_NEAR(second.volume, 0.8, 1e-9);
}

// ---- concurrent channels

TEST(ConcurrentChannels, AFourthInterfaceSoundReplacesTheEarliest) {
    // The first three sounds start at 100, 200 and 300 ms, so there is no tie over which is the
    // earliest.
    Engine e;
    for (auto* f : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"})
        e.layer.files[f] = 5000;
    e.step(100);
    e.audio.playSound("uiEvent", AudioRequest("a.mp3"));
    e.step(200);
    e.audio.playSound("uiEvent", AudioRequest("b.mp3"));
    e.step(300);
    e.audio.playSound("uiEvent", AudioRequest("c.mp3"));
    // Finishes the loads without moving the clock.
    e.layer.poll();
    e.step(400);
    e.audio.playSound("uiEvent", AudioRequest("d.mp3"));
    // No step has run since the fourth request, so the earliest sound is stopped within playSound
    // itself and not on a later update.
    EXPECT_TRUE(e.layer.live("a.mp3").empty());
    EXPECT_EQ(e.layer.live("b.mp3").size(), 1u);
    EXPECT_EQ(e.layer.live("c.mp3").size(), 1u);
    EXPECT_EQ(e.layer.live("d.mp3").size(), 1u);
}

TEST(ConcurrentChannels, AFreeTrackIsTakenWhileAnOlderSoundPlays) {
    Engine e;
    e.layer.files["long.mp3"] = 5000;
    e.layer.files["short.mp3"] = 100;
    e.audio.playSound("fx", AudioRequest("long.mp3"));
    e.audio.playSound("fx", AudioRequest("short.mp3"));
    // Loads both files; neither playback has moved yet.
    e.step(40);
    e.step(200); // the short one has ended: its track is free again
    // The longer sound is the earliest one on the channel. It survives only because a free track
    // is looked for before a busy one is taken over.
    e.audio.playSound("fx", AudioRequest("short.mp3"));
    EXPECT_EQ(e.layer.live("long.mp3").size(), 1u);
    // Counts the new playback alone, as the first short one is done and no longer live.
    EXPECT_EQ(e.layer.live("short.mp3").size(), 1u);
}

// A cached sound can carry several playbacks at once, so the second request needs no load of its
// own.
TEST(ConcurrentChannels, TheSameInterfaceSoundTwiceReusesTheLoadedSound) {
    Engine e;
    e.layer.files["click.mp3"] = 100;
    e.audio.playSound("uiEvent", AudioRequest("click.mp3"));
    e.audio.playSound("uiEvent", AudioRequest("click.mp3"));
    // Checked before any step, so the second request has joined a sound that was still loading.
    EXPECT_EQ(e.layer.loadCount("click.mp3"), 1);
    e.step(40);
    EXPECT_EQ(e.layer.live("click.mp3").size(), 2u) << "side by side";
    e.audio.playSound("fx", AudioRequest("click.mp3"));
    EXPECT_EQ(e.layer.loadCount("click.mp3"), 2) << "channels do not share sounds";
}

// No file is registered, so the load fails at the first step.
TEST(ConcurrentChannels, AFailedLoadStaysCachedAndSilentWithNoNewAttempt) {
    Engine e;
    e.audio.playSound("fx", AudioRequest("missing.mp3"));
    e.step(40);
    // Playing a sound whose load has failed makes the fake layer throw. The engine has to absorb
    // that, as this call must return normally.
    e.audio.playSound("fx", AudioRequest("missing.mp3"));
    e.step(80);
    // The failed sound stays in the channel's cache, so asking again neither retries the file nor
    // reports a new load.
    EXPECT_EQ(e.layer.loadCount("missing.mp3"), 1);
    EXPECT_TRUE(e.layer.live("missing.mp3").empty());
    EXPECT_THAT(e.errors, ::testing::Contains("Sound URL not found : missing.mp3"));
}

TEST(ConcurrentChannels, AMutedChannelStartsSoundsSilentlyAndUnmutingMakesThemHeard) {
    Engine e;
    e.layer.files["a.mp3"] = 5000;
    // The settings hold the master volume first, then the channels by id with true for muted.
    e.audio.applyUserSettings({VolumeData(1.5), {{"fx", true}}});
    EXPECT_EQ(e.layer.volume, 1.5) << "a master above 1 reaches the mixer unchanged";
    e.audio.playSound("fx", AudioRequest("a.mp3", VolumeData(0.6)));
    e.step(40);
    // Muting does not hold the sound back: the playback is live and advancing, only at volume 0.
    EXPECT_EQ(e.only("a.mp3").volume, 0);
    e.audio.applyUserSettings({VolumeData::FULL, {{"fx", false}}});
    // The request's own 0.6 was remembered while muted, and unmuting applies it at once, without
    // waiting for a step.
    EXPECT_NEAR(e.only("a.mp3").volume, 0.6, 1e-9);
}

TEST(ConcurrentChannels, FadeOutLowersThenStopsAndRestores) {
    Engine e;
    e.layer.files["a.mp3"] = 60000;
    e.audio.playSound("fx", AudioRequest("a.mp3"));
    e.step(1000);
    // The fade starts from the time of the last step, here 1,000 ms.
    e.audio.fadeOutAllSounds("fx", 2000);
    e.step(1500);
    // 500 of 2,000 ms have passed, so a quarter of the volume is gone; the fade is linear.
    EXPECT_NEAR(e.audio.getVolume("fx").value(), 0.75, 1e-9);
    // The playback gets the product of the request's volume and the channel's, 1 x 0.75.
    EXPECT_NEAR(e.only("a.mp3").volume, 0.75, 1e-9);
    e.audio.fadeOutAllSounds("fx", 1000); // a second fade keeps the volume saved by the first
    e.step(2000);
    // The second fade starts from the current 0.75 at 1,500 ms. Halfway through its 1,000 ms that
    // leaves 0.75 / 2 = 0.375.
    EXPECT_NEAR(e.audio.getVolume("fx").value(), 0.375, 1e-9);
    e.step(2500);
    EXPECT_TRUE(e.layer.live("a.mp3").empty());
    // The channel returns to 1, the volume before the first fade, and not to the 0.75 at which the
    // second began. Without this, later sounds on the channel would stay quieter.
    EXPECT_EQ(e.audio.getVolume("fx").value(), 1);
}

// A fade of no length must not divide by its duration or wait for an update: the sound is already
// gone when the call returns, and the channel volume was never lowered.
TEST(ConcurrentChannels, FadeOutOfZeroStopsAtOnceAndKeepsTheVolume) {
    Engine e;
    e.layer.files["a.mp3"] = 60000;
    e.audio.setVolume("fx", VolumeData(0.4));
    e.audio.playSound("fx", AudioRequest("a.mp3"));
    e.audio.fadeOutAllSounds("fx", 0);
    EXPECT_TRUE(e.layer.live("a.mp3").empty());
    EXPECT_EQ(e.audio.getVolume("fx").value(), 0.4);
}

TEST(AudioController, IsIdleOnlyWithNothingLoadingPlayingOrFading) {
    Engine e;
    e.layer.files["a.mp3"] = 1000;
    EXPECT_TRUE(e.audio.idle());
    e.audio.playSound("fx", AudioRequest("a.mp3"));
    // A pending load counts as activity even though nothing can be heard yet.
    EXPECT_FALSE(e.audio.idle()) << "loading";
    e.step(40);
    EXPECT_FALSE(e.audio.idle()) << "playing";
    // The file was loaded at 40, so the playback has moved 1,060 ms and passed its length of
    // 1,000.
    e.step(1100);
    EXPECT_TRUE(e.audio.idle());
    // A fade with nothing left to fade still brings the volume back at its end.
    e.audio.fadeOutAllSounds("fx", 500);
    // 200 ms into a fade that runs from 1,100 to 1,600. The channel is silent but busy, since its
    // volume still has to be restored.
    e.step(1300);
    EXPECT_FALSE(e.audio.idle());
    e.step(1600);
    EXPECT_TRUE(e.audio.idle());
    EXPECT_EQ(e.audio.getVolume("fx").value(), 1);
}

// ---- cross-fading channels

TEST(CrossFader, ASecondMusicFadesInOverTheFirst) {
    Engine e;
    e.layer.files["one.mp3"] = 60000;
    e.layer.files["two.mp3"] = 60000;
    e.step(1000);
    e.audio.playSound("music",
                      AudioRequest("one.mp3", VolumeData(0.8), PanData::CENTER, LoopsData::MAX_LOOPS));
    // With no music playing there is nothing to fade over, so the first one skips the fade-in.
    e.step(1040);
    EXPECT_NEAR(e.only("one.mp3").volume, 0.8, 1e-9) << "the first music plays at once at its volume";
    e.audio.playSound("music",
                      AudioRequest("two.mp3", VolumeData(0.6), PanData::CENTER, LoopsData::MAX_LOOPS));
    // Loads the second file. The fade is still counted from 1,040, so it ends at 2,040.
    e.step(1080);
    e.step(1540); // halfway from the last step before the call
    // Half of the requested 0.6.
    EXPECT_NEAR(e.only("two.mp3").volume, 0.3, 1e-9);
    // The old music has lost as much as the new one has gained, 0.8 - 0.3 = 0.5, rather than being
    // halved to 0.4.
    EXPECT_NEAR(e.only("one.mp3").volume, 0.5, 1e-9);
    e.step(2040);
    // The fade is over at 2,040, and the old music is stopped, not merely left silent.
    EXPECT_TRUE(e.layer.live("one.mp3").empty());
    EXPECT_NEAR(e.only("two.mp3").volume, 0.6, 1e-9);
    EXPECT_EQ(e.layer.loadCount("two.mp3"), 1);
    // The same file is still playing, and yet the request loads it again; the concurrent channels
    // above would have reused it.
    e.audio.playSound("music", AudioRequest("two.mp3"));
    EXPECT_EQ(e.layer.loadCount("two.mp3"), 2) << "music is not cached";
}

TEST(CrossFader, WithoutASoundPlayingOrWhenRefusedTheNewOneStartsAtOnce) {
    Engine e;
    e.layer.files["one.mp3"] = 60000;
    e.layer.files["two.mp3"] = 60000;
    e.audio.playSound("music", AudioRequest("one.mp3"));
    e.step(40);
    // The last argument of the request refuses the cross-fade.
    e.audio.playSound("music",
                      AudioRequest("two.mp3", VolumeData(0.7), PanData::CENTER, LoopsData::NO_LOOP, false));
    e.step(80);
    EXPECT_TRUE(e.layer.live("one.mp3").empty()) << "no cross-fade asked: the old music stops at once";
    EXPECT_NEAR(e.only("two.mp3").volume, 0.7, 1e-9);
    e.audio.fadeOutAllSounds("music", 500);
    // The fade-out began at 80 and was due to end at 580, so this step completes it and restores
    // the channel's volume.
    e.step(600);
    EXPECT_TRUE(e.layer.live("two.mp3").empty());
    // The faded music no longer counts as playing, so this request starts at its own volume like a
    // first one.
    e.audio.playSound("music", AudioRequest("one.mp3", VolumeData(0.9)));
    e.step(640);
    EXPECT_NEAR(e.only("one.mp3").volume, 0.9, 1e-9) << "after a fade-out, no cross-fade";
}

TEST(CrossFader, AMutedChannelStillCrossFadesAndIsHeardOnceUnmuted) {
    Engine e;
    e.layer.files["one.mp3"] = 60000;
    e.layer.files["two.mp3"] = 60000;
    // Muted before anything plays, so both sounds start under the mute.
    e.audio.applyUserSettings({VolumeData::FULL, {{"music", true}}});
    e.audio.playSound("music", AudioRequest("one.mp3"));
    e.step(40);
    e.audio.playSound("music", AudioRequest("two.mp3"));
    // Halfway through the cross-fade from 40 to 1,040. Both playbacks are live, which only checks,
    // and both are silent.
    e.step(540);
    EXPECT_EQ(e.only("two.mp3").volume, 0);
    EXPECT_EQ(e.only("one.mp3").volume, 0);
    e.step(1040);
    EXPECT_TRUE(e.layer.live("one.mp3").empty()) << "the cross-fade ran while muted";
    e.audio.applyUserSettings({VolumeData::FULL, {{"music", false}}});
    // The fade had already brought the new music to its full volume behind the mute, so unmuting
    // reveals it with no fade-in left to run.
    EXPECT_EQ(e.only("two.mp3").volume, 1);
}

TEST(CrossFader, AMissingMusicFileIsLoggedTwiceAndStaysSilent) {
    Engine e;
    e.audio.playSound("music", AudioRequest("base/none.mp3"));
    // The failure is reported during the update, and an exception there would end the caller's
    // main loop.
    EXPECT_NO_THROW(e.step(40));
    // One entry carries the reason given by the layer, the other the address. The matcher accepts
    // any order but no third entry.
    EXPECT_THAT(e.errors, UnorderedElementsAre("Sound URL not found :  missing",
                                               "Sound URL not found : base/none.mp3"));
}

// ---- the controller and the sound components

TEST(AudioController, RefusesUnknownChannelsAndAppliesSettingsAsItGoes) {
    Engine e;
    // Channel ids are case-sensitive: music exists, Music does not.
    EXPECT_EQ(thrownMessage<IllegalStateError>([&] { e.audio.playSound("Music", AudioRequest("a.mp3")); }),
              "tracks controller id doesn't exist");
    EXPECT_THROW(e.audio.fadeOutAllSounds("nope", 10), IllegalStateError);
    // Settings are applied one by one with no rollback. The master volume and the fx mute are in
    // force by the time zzz is refused, as the checks below show.
    EXPECT_THROW(e.audio.applyUserSettings({VolumeData(0.3), {{"fx", true}, {"zzz", true}}}),
                 IllegalStateError);
    EXPECT_EQ(e.layer.volume, 0.3);
    e.layer.files["a.mp3"] = 1000;
    e.audio.playSound("fx", AudioRequest("a.mp3"));
    e.step(40);
    EXPECT_EQ(e.only("a.mp3").volume, 0) << "the pair before the unknown id was applied";
    EXPECT_EQ(AudioConfiguration::AUDIO_CHANNELS.size(), 6u);
}

TEST(SoundComp, KeepsItsSettingAcrossPlaysAndReportsWhyNothingPlays) {
    FakeLayer layer;
    layer.files["a.mp3"] = 4000;
    SoundComp comp(layer, [](auto&) {});
    // Playing an empty component is answered with a result, not an exception, although the layer
    // itself would throw.
    EXPECT_EQ(comp.play(), SoundPlayResult::NO_SOUND_TO_PLAY);
    // Set before there is any sound, so the component must keep the value and hand it to the
    // playback it starts later.
    comp.setVolume(VolumeData(0.25));
    comp.load("a.mp3");
    layer.poll();
    // Asserted rather than expected, because the next line takes the first element of the list of
    // live playbacks.
    ASSERT_EQ(comp.play(), SoundPlayResult::SUCCESS);
    auto& playback = *layer.live("a.mp3")[0];
    EXPECT_EQ(playback.volume, 0.25);
    layer.advanceTo(1200);
    comp.stop();
    // The position outlives the stop, so a caller can still read where the sound was interrupted.
    EXPECT_EQ(comp.position(), 1200);
    // From now on the layer answers a play with null, as it would with all its channels taken.
    layer.noFreePlayback = true;
    EXPECT_EQ(comp.play(), SoundPlayResult::NO_FREE_CHANNEL);
    EXPECT_FALSE(comp.isPlaying());
    EXPECT_STREQ(toString(SoundPlayResult::NO_FREE_CHANNEL), "noFreeChannel");
}

TEST(SoundComp, EstimatesTheLengthOfAHalfLoadedSound) {
    FakeLayer layer;
    // Created outside the layer's own list, so no poll can finish the load and the sound stays
    // half loaded.
    auto sound = std::make_shared<testing::FakeSound>(layer);
    sound->state = testing::FakeSound::State::LOADING;
    sound->lengthMs = 3000;
    sound->loadedBytes = 500;
    sound->totalBytes = 1000;
    SoundComp comp(layer, [](auto&) {});
    comp.setSound(sound);
    EXPECT_TRUE(comp.isLoading());
    // 3,000 ms are known from 500 of 1,000 bytes, so the whole is estimated as 3,000 x 1,000 / 500
    // = 6,000.
    EXPECT_EQ(comp.length(), 6000);
}

// ---- interface sounds

TEST(InterfaceSoundMap, SkipsSilentKeysRefusesUnknownOnesAndMendsTheBasePath) {
    // The empty value is looked at before the key: not_a_key is unknown, but as it has no sound it
    // is skipped instead of refused.
    auto sounds = buildInterfaceSoundMap(R"({"login_clicked": "interface/a.mp3", "brellumer_unselect": "",
                                             "not_a_key": ""})",
                                         "assets/sounds");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.at("login_clicked").url(), "assets/sounds/interface/a.mp3");
    // A base path that already ends in a slash does not get a second one.
    EXPECT_EQ(buildInterfaceSoundMap(R"({"login_clicked": "interface/a.mp3"})", "assets/sounds/")
                  .at("login_clicked")
                  .url(),
              "assets/sounds/interface/a.mp3");
    // Keys are compared with their case, so a capital letter makes an unknown key.
    EXPECT_EQ(thrownMessage<IllegalArgumentError>(
                  [] { buildInterfaceSoundMap(R"({"Login_clicked": "x.mp3"})", "b"); }),
              "Sound Key : Login_clicked does not exist");
    EXPECT_THROW(buildInterfaceSoundMap(R"({"tutorial_nextwrongbutton_clicked": "x.mp3"})", "b"),
                 IllegalArgumentError);
    // Valid JSON that is not an object is an error too, and not an empty map.
    EXPECT_THROW(buildInterfaceSoundMap("[1, 2]", "b"), std::exception);
    // The accepted key is the text of the constant, letter for letter, which is why the spelling
    // used above is refused.
    EXPECT_EQ(InterfaceSoundEvents::TUTORIAL_NEXTWRONGBUTTON_CLICKED,
              std::string("tutorial_newtwrongbutton_clicked"));
}

TEST(InterfaceSoundMap, TheStandAloneProviderKeepsSilentKeysAndRebuildsFromEmpty) {
    // This provider checks against the list of keys it is given instead of the built-in events.
    SoundMapProvider provider(R"({"tick": "a.mp3", "hush": ""})", "base", {"tick", "hush"});
    provider.buildMap();
    ASSERT_EQ(provider.map().size(), 2u);
    EXPECT_EQ(provider.map().at("tick").url(), "base/a.mp3");
    EXPECT_EQ(provider.map().at("hush").url(), "base/") << "an empty value is not skipped";
    // Building again starts from an empty map, so the entries are neither doubled nor refused as
    // duplicates.
    provider.buildMap();
    EXPECT_EQ(provider.map().size(), 2u);
    // Here an unknown key is refused even when its value is empty, unlike in
    // buildInterfaceSoundMap.
    SoundMapProvider strict(R"({"hush": ""})", "base", {"tick"});
    EXPECT_EQ(thrownMessage<IllegalArgumentError>([&] { strict.buildMap(); }),
              "Sound Key : hush does not exist");
}

TEST(InterfaceSoundMap, ACommandPlaysItsKeyOnTheInterfaceChannel) {
    Engine e;
    e.layer.files["s/interface/x.mp3"] = 300;
    const std::string map = R"({"login_clicked": "interface/x.mp3", "brellumer_unselect": ""})";
    // The same text feeds both arguments: one gives the keys with a sound, the other those left
    // silent on purpose, so that a miss can be told from silence.
    AudioEventController events(e.engine.controller, buildInterfaceSoundMap(map, "s"),
                                silentInterfaceSounds(map));
    InterfaceSoundEvent event(InterfaceSoundEvents::LOGIN_CLICKED);
    // The command works on a clone, so the sound key has to survive the copying of the event.
    PlaySoundCommand{*event.clone()->as<InterfaceSoundEvent>(), events}.execute();
    std::vector<std::string> told;
    brellum::platform::setDiagnosticSink(
        [&](brellum::platform::Severity, const std::string& source, const std::string& text) {
            told.push_back(source + " " + text);
        });
    // The controller throws for an unknown channel, so these two calls also show that nothing
    // reaches it when a key has no sound.
    events.playEvent("no channel", "unknown_key"); // nothing to play: a miss for the log
    events.playEvent("no channel", "brellumer_unselect");
    // The sink is shared by the whole program and captures a local list by reference, so it must
    // be removed before the test returns.
    brellum::platform::setDiagnosticSink({});
    EXPECT_EQ(told, std::vector<std::string>{"MISSING sound unknown_key"}) << "a silent key is no miss";
    e.step(40);
    EXPECT_EQ(e.layer.live("s/interface/x.mp3").size(), 1u);
    EXPECT_TRUE(event.bubbles);
    EXPECT_EQ(event.type, "com.zizivazadadir.brellum.client.application.event.InterfaceSoundEvent");
}

TEST(SoundContextPart, OffersTheEngineAndPlaysInterfaceEventsRaisedToAllModules) {
    auto layer = std::make_shared<FakeLayer>();
    layer->files["base/interface/bouton_generique.mp3"] = 100;
    platform::Context root(nullptr, nullptr);
    // The sound data has to be mapped before the install, which reads it to build the map.
    root.injector.mapValue(
        std::make_shared<std::string>(R"({"login_clicked": "interface/bouton_generique.mp3"})"),
        SoundContextPart::INTERFACE_SOUND_FILE_DATA);
    root.install<SoundContextPart>(layer, "base", [](auto&) {});
    EXPECT_EQ(root.injector.getShared<InterfaceSoundMap>(SoundContextPart::INTERFACE_SOUND_MAP)->size(), 1u);
    InterfaceSoundEvent event(InterfaceSoundEvents::LOGIN_CLICKED);
    root.dispatchToModules(event);
    // One update is enough to finish the load, and the playback it finds was started by the
    // dispatched event alone.
    root.injector.getShared<IAudioController>()->update(40);
    EXPECT_EQ(layer->live("base/interface/bouton_generique.mp3").size(), 1u);

    platform::Context broken(nullptr, nullptr);
    broken.injector.mapValue(std::make_shared<std::string>(R"({"no_such_key": "x.mp3"})"),
                             SoundContextPart::INTERFACE_SOUND_FILE_DATA);
    // The bad key surfaces as an exception from the install itself, not at the first sound played.
    EXPECT_THROW(broken.install<SoundContextPart>(layer, "base"), IllegalArgumentError);
    EXPECT_FALSE(broken.injector.has<IAudioController>()) << "the engine is not built";
}

TEST(ScriptSoundPaths, AreRelativeAndGetASeparatorFromTheBasePath) {
    EXPECT_EQ(ScriptSounds::address("assets/sounds", ScriptSounds::FREEZE_01),
              "assets/sounds/interactions/freeze_01.mp3");
    EXPECT_EQ(ScriptSounds::address("assets/sounds/", ScriptSounds::FREEZE_01),
              "assets/sounds/interactions/freeze_01.mp3");
    // Compares the text, not the pointers.
    EXPECT_STREQ(ScriptSounds::ambienceOf(9), ScriptSounds::SIK_PIXEL);
    // An id without an ambience gives null, so callers have to check before they build an address.
    EXPECT_EQ(ScriptSounds::ambienceOf(10), nullptr);
    // The flag chooses the family of files: false gives the malus sound for that target.
    EXPECT_EQ(ScriptSounds::targetSound(false, "dorvik"), "interactions/malus_target_dorvik.mp3");
}

} // namespace
} // namespace brellum::audio
