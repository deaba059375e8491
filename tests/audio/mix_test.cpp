// The real mix, captured through the mixer's loopback device: what the player would hear.

#include "audio/audio_controller.h"
#include "audio/interface_sounds.h"
#include "audio/platform_sound_layer.h"
#include "audio/script_sounds.h"
#include "platform/sound.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>

namespace brellum::audio {
namespace {

constexpr int RATE = 44100;
// 20 ms at 44,100 Hz is exactly 882 frames, so the clock and the rendered audio do not drift apart
// through rounding.
constexpr int FRAME_MS = 20;

/// Removes the files the tests wrote when the test program ends.
struct TempFiles {
    std::vector<std::string> paths;
    // Runs when the program's static objects are destroyed, after the last test, so files stay
    // available to sounds still decoding them.
    ~TempFiles() {
        for (auto& p : paths)
            std::filesystem::remove(p);
    }
} tempFiles;

/// Writes a 16-bit mono WAV of f(t) for the given seconds.
std::string writeWav(const std::string& name, double seconds, const std::function<double(double)>& f) {
    // The process id keeps test programs running side by side from overwriting each other's files.
    // Within one program the name has to be unique.
    auto path = (std::filesystem::temp_directory_path() /
                 ("brellum-mix-" + std::to_string(getpid()) + "-" + name + ".wav"))
                    .string();
    // Noted before anything is written, so a partly written file is removed as well.
    tempFiles.paths.push_back(path);
    auto frames = static_cast<std::uint32_t>(seconds * RATE);
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in the machine's own order, so it relies on a little-endian machine, as WAV
    // fields are little-endian.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header, then two bytes per sample.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, plain PCM, one channel, the rate, bytes per second, bytes
    // per frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Clamping first and scaling by 32,000 keeps each value inside the 16-bit range, whatever
        // f returns.
        auto s = static_cast<std::int16_t>(std::clamp(f(double(i) / RATE), -1.0, 1.0) * 32000);
        out.write(reinterpret_cast<const char*>(&s), 2);
    }
    // The stream is closed as the function returns, so the caller gets the path of a complete
    // file.
    return path;
}

/// Captured stereo samples with a few measures.
struct Capture {
    std::vector<float> samples; // interleaved stereo

    std::size_t frames() const { return samples.size() / 2; }
    // Times are in seconds and are cut to what was captured: a slice past the end is shorter or
    // empty, not an error.
    Capture slice(double fromS, double toS) const {
        auto a = std::min(frames(), std::size_t(fromS * RATE)),
             b = std::min(frames(), std::size_t(toS * RATE));
        // Each frame holds two floats, so frame numbers are doubled to index the samples.
        return {std::vector<float>(samples.begin() + 2 * a, samples.begin() + 2 * b)};
    }
    // With -1 both channels count together; 0 is the left and 1 the right. An empty capture gives
    // 0 instead of dividing by zero.
    double rms(int channel = -1) const {
        double sum = 0;
        std::size_t count = 0;
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (channel < 0 || int(i % 2) == channel) {
                sum += samples[i] * samples[i];
                ++count;
            }
        return count ? std::sqrt(sum / count) : 0;
    }
    double peak() const {
        double p = 0;
        for (float s : samples)
            p = std::max(p, double(std::abs(s)));
        return p;
    }
    /// Strength of one frequency (Goertzel) in the left channel.
    double tone(double freq) const {
        // The recurrence resonates at the wanted frequency, so a single pass measures one tone
        // without a full spectrum.
        double k = 2 * std::cos(2 * std::numbers::pi * freq / RATE), s1 = 0, s2 = 0;
        for (std::size_t i = 0; i < frames(); ++i) {
            double s = samples[2 * i] + k * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        // Dividing by the frame count makes slices of different length comparable: a steady sine
        // of amplitude 0.5 gives about 0.25. The minimum of 1 covers an empty capture.
        return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) / double(std::max<std::size_t>(1, frames()));
    }
    /// RMS of consecutive windows of the given length.
    std::vector<double> windows(double seconds) const {
        std::vector<double> out;
        // A remainder shorter than a window is dropped, as it would give a level that cannot be
        // compared with the others.
        for (double t = 0; t + seconds <= double(frames()) / RATE; t += seconds)
            out.push_back(slice(t, t + seconds).rms());
        return out;
    }
};

/// The whole engine over a loopback mixer, stepped frame by frame like the client's main loop.
struct Mix {
    // Declared first so that it is destroyed last, since the layer and the engine are built on it.
    // It is null where no loopback device can be opened.
    std::unique_ptr<platform::SoundSystem> system = platform::SoundSystem::openLoopback(RATE);
    std::unique_ptr<PlatformSoundLayer> layer;
    std::unique_ptr<AudioEngine> engine;
    std::vector<std::string> errors;
    std::int32_t now = 0;

    Mix() {
        // Leaves the layer and the engine null, which is why a test has to pass REQUIRE_LOOPBACK
        // before it calls audio or run.
        if (!system) return;
        layer = std::make_unique<PlatformSoundLayer>(*system);
        engine = std::make_unique<AudioEngine>(*layer, [this](const std::string& e) { errors.push_back(e); });
    }
    IAudioController& audio() { return *engine->controller; }
    /// Waits for the decoder so that a test does not depend on the worker's speed.
    void settle() { system->finishLoads(); }
    // Each turn updates the engine and then renders the sound for that frame. The time is rounded
    // up to whole frames, so 30 ms would give 40, and the clock carries on from one run to the
    // next.
    Capture run(int ms) {
        Capture c;
        for (int done = 0; done < ms; done += FRAME_MS) {
            audio().update(now);
            auto chunk = system->render(RATE * FRAME_MS / 1000);
            c.samples.insert(c.samples.end(), chunk.begin(), chunk.end());
            now += FRAME_MS;
        }
        return c;
    }
};

// A macro and not a function, because a failed ASSERT returns only from the function it stands in,
// and here that must be the test.
#define REQUIRE_LOOPBACK(mix) ASSERT_TRUE((mix).system) << "the mixer offers no loopback device"

// A file that cannot be opened gives an empty string, which then fails as invalid JSON in the
// parsers below.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The shipped interface sound map over the built sounds; the base path has no final slash on purpose.
std::map<std::string, AudioRequest> shippedMap() {
    return buildInterfaceSoundMap(readFile(std::string(BRELLUM_SOURCE_DIR) + "/resources/sound.json"),
                                  std::string(BRELLUM_SHARE_DIR) + "/assets/sounds");
}

TEST(Mix, AnInterfaceSoundIsHeard) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    AudioEventController events(mix.engine->controller, shippedMap());
    // Exactly zero, not merely quiet: an idle mixer adds no noise, so the sound measured below
    // comes from the click alone.
    EXPECT_EQ(mix.run(200).peak(), 0.0) << "nothing plays yet";
    events.playEvent(AudioConfiguration::UI_EVENT, InterfaceSoundEvents::LOGIN_CLICKED);
    mix.settle();
    Capture click = mix.run(300);
    EXPECT_GT(click.rms(), 0.02);
    EXPECT_LT(click.peak(), 1.0) << "no clipping";
    // This run covers 300 to 500 ms after the click began, when its tail must have died away.
    EXPECT_LT(mix.run(200).peak(), 1e-4) << "a click is short";
    // The streamed message is evaluated only on failure, so front is not called on an empty list.
    EXPECT_TRUE(mix.errors.empty()) << mix.errors.front();
}

TEST(Mix, EveryFileTheClientNamesPlays) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    const std::string base = std::string(BRELLUM_SHARE_DIR) + "/assets/sounds";
    auto map = shippedMap();
    EXPECT_EQ(map.size(), 84u) << "87 keys, three of them silent";
    // A set, because several keys may share a file and each one needs loading only once.
    std::set<std::string> files;
    for (auto& [key, request] : map)
        files.insert(request.url());
    for (auto* path : ScriptSounds::ALL)
        files.insert(ScriptSounds::address(base, path));
    for (auto* word : ScriptSounds::CLASS_WORDS)
        files.insert(ScriptSounds::address(base, ScriptSounds::casterSound(word)));
    for (auto* word : {"talven", "meloste", "bastel", "grundar", "havrok", "verdell", "nyxel", "pellias"})
        files.insert(ScriptSounds::address(base, ScriptSounds::targetSound(true, word)));
    for (auto* word : {"dorvik", "tamrive", "brumlok", "skellin"})
        files.insert(ScriptSounds::address(base, ScriptSounds::targetSound(false, word)));
    // The stadium data names further files, so a path changed there without its file being shipped
    // fails here.
    auto stadiums =
        nlohmann::json::parse(readFile(std::string(BRELLUM_SOURCE_DIR) + "/resources/stadiums.json"));
    for (auto& [name, stadium] : stadiums.at("stadiums").items()) {
        // Both lists are required: at throws when a stadium lacks one.
        for (auto* list : {"strategicMusics", "resolutionMusics"})
            for (auto& music : stadium.at(list))
                files.insert(ScriptSounds::address(base, music.get<std::string>()));
        // These two are optional, and a missing or empty entry is passed over.
        for (auto* key : {"ambiantTrackName", "publicHappySound"})
            if (auto path = stadium.value(key, ""); !path.empty())
                files.insert(ScriptSounds::address(base, path));
    }
    // The tutorial's voices, page turns and music.
    for (int i = 1; i <= 11; ++i)
        files.insert(base + "/tuto/tuto_cowboy_" + (i < 10 ? "0" : "") + std::to_string(i) + ".mp3");
    for (auto* f : {"tuto/tuto_dorvik_01.mp3", "tuto/tuto_dorvik_03.mp3", "tuto/tuto_grundar_01.mp3",
                    "tuto/tuto_grundar_02.mp3", "tuto/layout_tuto_01.mp3", "tuto/layout_tuto_02.mp3",
                    "music/tuto_loop_01.mp3"})
        files.insert(ScriptSounds::address(base, f));
    // Guards against a list that has silently become empty, which would let the test pass without
    // checking much.
    EXPECT_GT(files.size(), 170u);
    // Far more sounds than the channel can play at once. That does not matter, as the test looks
    // only at load errors, not at what is heard.
    for (auto& file : files)
        mix.audio().playSound(AudioConfiguration::FX, AudioRequest(file));
    // Waits for all the files to be decoded; the short run after it gives the engine its updates
    // to report failures.
    mix.settle();
    mix.run(40);
    EXPECT_TRUE(mix.errors.empty()) << mix.errors.size() << " missing, first " << mix.errors.front();
}

TEST(Mix, SoundOffIsSilence) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    auto tone = writeWav("hum", 2, [](double t) { return 0.5 * std::sin(2 * std::numbers::pi * 330 * t); });
    // Only the master is silenced; the empty map mutes no channel.
    mix.audio().applyUserSettings({VolumeData::SILENCE, {}});
    mix.audio().playSound(AudioConfiguration::MUSIC,
                          AudioRequest(tone, VolumeData::FULL, PanData::CENTER, LoopsData::MAX_LOOPS));
    mix.audio().playSound(AudioConfiguration::UI_EVENT, AudioRequest(tone));
    mix.settle();
    EXPECT_EQ(mix.run(500).peak(), 0.0);
    mix.audio().applyUserSettings({VolumeData::FULL, {}});
    // No new request was made: both sounds went on playing under the silence, with 500 ms of their
    // two seconds gone.
    EXPECT_GT(mix.run(200).rms(), 0.1) << "switched back on, the sounds still playing are heard";
}

TEST(Mix, MusicCrossFades) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    // Two pitches far enough apart for tone to measure each sound separately within the mix.
    auto low = writeWav("low", 3, [](double t) { return 0.5 * std::sin(2 * std::numbers::pi * 440 * t); });
    auto high = writeWav("high", 3, [](double t) { return 0.5 * std::sin(2 * std::numbers::pi * 660 * t); });
    auto music = [](const std::string& f) {
        return AudioRequest(f, VolumeData::FULL, PanData::CENTER, LoopsData::MAX_LOOPS);
    };
    mix.audio().playSound(AudioConfiguration::MUSIC, music(low));
    mix.settle();
    // The last 200 ms before the change serve as the reference level for a single music at full
    // volume.
    Capture before = mix.run(1000).slice(0.8, 1.0);
    mix.audio().playSound(AudioConfiguration::MUSIC, music(high));
    mix.settle();
    Capture fade = mix.run(1400);
    // The fade lasts one second, so the first slice is centred on its midpoint and the second lies
    // wholly after its end.
    Capture middle = fade.slice(0.4, 0.6), after = fade.slice(1.2, 1.4);
    EXPECT_GT(before.tone(440), 20 * before.tone(660));
    EXPECT_GT(middle.tone(440), 0.3 * before.tone(440)) << "the old music is still there halfway";
    EXPECT_GT(middle.tone(660), 0.3 * before.tone(440)) << "the new music is already there halfway";
    EXPECT_GT(after.tone(660), 20 * after.tone(440)) << "the old music is gone";
    // Both files have the same amplitude, so their strengths can be compared directly although the
    // pitches differ.
    EXPECT_NEAR(after.tone(660), before.tone(440), 0.2 * before.tone(440)) << "at full volume";
}

TEST(Mix, AnAmbienceLoopsWithoutAGap) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    // A short bed of noise, so that the turn comes round several times.
    std::minstd_rand random(7);
    // Noise rather than a tone, so overlapping turns do not cancel or reinforce each other by
    // phase. The fixed seed gives the same file on every run.
    auto bed =
        writeWav("bed", 1.6, [&](double) { return std::uniform_real_distribution(-0.5, 0.5)(random); });
    mix.audio().playSound(AudioConfiguration::AMBIANT,
                          AudioRequest(bed, VolumeData::FULL, PanData::CENTER, LoopsData::MAX_LOOPS));
    mix.settle();
    // Skips the start, then measures in 20-ms windows, short enough for a brief gap to show. Six
    // seconds hold several turns of the 1.6-s file.
    auto windows = mix.run(6000).slice(0.1, 6.0).windows(0.02);
    auto sorted = windows;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    EXPECT_GT(median, 0.05);
    // Two unrelated turns at half amplitude each sum to 0.71 of one: that is the deepest a turn may go.
    EXPECT_GT(sorted.front(), 0.6 * median) << "no window of the loop drops out";
}

TEST(Mix, AShippedAmbienceTurnsWithoutAGap) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    auto file =
        ScriptSounds::address(std::string(BRELLUM_SHARE_DIR) + "/assets/sounds", ScriptSounds::AMB_NORRAST);
    mix.audio().playSound(AudioConfiguration::AMBIANT,
                          AudioRequest(file, VolumeData::FULL, PanData::CENTER, LoopsData::MAX_LOOPS));
    mix.settle();
    Capture all = mix.run(30000);
    // The first stretch lies within the first turn and gives the normal level; the second is where
    // the loop comes round.
    auto body = all.slice(1, 20).windows(0.1), turn = all.slice(21, 27).windows(0.1);
    std::sort(body.begin(), body.end());
    // About 190 windows, so this is roughly the tenth quietest. One unusually soft moment in the
    // recording does not set the limit.
    double quiet = body[body.size() / 20]; // the quietest twentieth of the first turn
    // The turn overlaps two unrelated stretches at half amplitude each (0.71 of one), on top of the
    // ambience's own swells; a gap would fall far below.
    for (double w : turn)
        EXPECT_GT(w, 0.5 * quiet) << "the turn keeps the ambience going";
    EXPECT_TRUE(mix.errors.empty());
}

TEST(Mix, PanAndGainAboveOne) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    auto tone = writeWav("tone", 1, [](double t) { return 0.2 * std::sin(2 * std::numbers::pi * 500 * t); });
    mix.audio().playSound(AudioConfiguration::FX, AudioRequest(tone, VolumeData::FULL, PanData::LEFT));
    mix.settle();
    Capture left = mix.run(400).slice(0.1, 0.4);
    // The right side need not be silent, only clearly weaker.
    EXPECT_GT(left.rms(0), 5 * left.rms(1));
    // With the 400 ms before it, this outlasts the one-second tone, so the next measurement holds
    // a single sound.
    mix.run(800);
    mix.audio().playSound(AudioConfiguration::FX, AudioRequest(tone));
    mix.settle();
    double unit = mix.run(300).slice(0.1, 0.3).rms();
    mix.run(800);
    // The tone has an amplitude of 0.2, so doubling it stays well below full scale and the
    // limiting of loud mixes does not disturb the ratio.
    mix.audio().playSound(AudioConfiguration::FX, AudioRequest(tone, VolumeData(2)));
    mix.settle();
    double doubled = mix.run(300).slice(0.1, 0.3).rms();
    EXPECT_NEAR(doubled / unit, 2.0, 0.15);
}

TEST(Mix, LoudSoundsTogetherNeverClip) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    // Four near full-scale sounds at twice their gain, on four channels at once: eight times full scale.
    auto loud = writeWav("loud", 1, [](double t) { return 0.95 * std::sin(2 * std::numbers::pi * 220 * t); });
    // One sound on each of four channels, so none replaces another: 4 x 2 x 0.95 makes a peak of
    // 7.6 before the master is held down.
    for (const char* channel : {AudioConfiguration::FX, AudioConfiguration::FOLEY, AudioConfiguration::MUSIC,
                                AudioConfiguration::UI_EVENT})
        mix.audio().playSound(channel, AudioRequest(loud, VolumeData(2)));
    mix.settle();
    const Capture all = mix.run(900);
    // The peak check alone would also pass for silence, so the level is checked first.
    EXPECT_GT(all.slice(0.2, 0.8).rms(), 0.3) << "the sounds are heard, loud";
    EXPECT_LE(all.peak(), 1.0) << "the master is held under full scale";
}

TEST(Mix, ABrokenOrMissingFileFailsThatSoundOnly) {
    Mix mix;
    REQUIRE_LOOPBACK(mix);
    auto broken =
        (std::filesystem::temp_directory_path() / ("brellum-mix-" + std::to_string(getpid()) + "-broken.mp3"))
            .string();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is requested. Its 5,000 equal bytes cannot be decoded as sound.
    std::ofstream(broken, std::ios::binary) << std::string(5000, '\x5a');
    tempFiles.paths.push_back(broken);
    auto tone = writeWav("ok", 1, [](double t) { return 0.3 * std::sin(2 * std::numbers::pi * 500 * t); });
    // The broken and the good file share a channel, so the failure must not block the channel's
    // other tracks.
    mix.audio().playSound(AudioConfiguration::FX, AudioRequest(broken));
    mix.audio().playSound(AudioConfiguration::FX, AudioRequest(tone));
    mix.audio().playSound(AudioConfiguration::UI_EVENT, AudioRequest("/no/such/file.mp3"));
    mix.settle();
    EXPECT_GT(mix.run(300).rms(), 0.1) << "the good sound plays";
    // The missing address is reported once, not again on each update of the run.
    EXPECT_EQ(std::count_if(mix.errors.begin(), mix.errors.end(),
                            [](auto& e) { return e.starts_with("Sound URL not found : /no/such/file.mp3"); }),
              1);
    EXPECT_GE(mix.errors.size(), 3u);
}

TEST(SoundSystem, DecodesBytesOffTheMainThreadAndReportsOnPoll) {
    // Needs no audio device, so this test has no loopback check.
    auto system = platform::SoundSystem::openSilent();
    auto sound = system->createSound();
    int loaded = 0;
    std::string error;
    sound->onLoaded = [&] { ++loaded; };
    sound->onError = [&](const std::string& e) { error = e; };
    std::ifstream in(writeWav("bytes", 0.5, [](double t) { return std::sin(1000 * t); }), std::ios::binary);
    sound->loadBytes(std::string(std::istreambuf_iterator<char>(in), {}));
    // Still loading even if the worker has already finished, because results are handed over only
    // by the poll on this thread.
    EXPECT_TRUE(sound->loading());
    system->finishLoads();
    EXPECT_EQ(loaded, 1);
    // 0.5 s is 22,050 frames, a whole number, so the length comes out exact.
    EXPECT_EQ(sound->lengthMs(), 500);
    auto playback = sound->play(0, 1);
    ASSERT_TRUE(playback);
    EXPECT_TRUE(playback->playing()) << "a silent system still plays in time";
    auto bad = system->createSound();
    bad->onError = [&](const std::string& e) { error = e; };
    bad->loadBytes("RIFF\x10\0\0\0WAVEfmt garbage");
    system->finishLoads();
    EXPECT_TRUE(bad->failed());
    EXPECT_FALSE(error.empty());
    // A failed sound refuses to play with an exception, whereas a lack of free channels is told by
    // a null playback.
    EXPECT_THROW(bad->play(0, 1), std::invalid_argument);
}

} // namespace
} // namespace brellum::audio
