#pragma once
// The sound playback layer: decoded sounds, their playbacks and the mixer, over the system's audio
// device. Everything here is called on the main thread; a worker thread only decodes. Notices (loaded,
// load error, end of a playback) are delivered from poll(), never from inside the call that caused them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brellum::platform {

class SoundSystem;
struct SoundSystemState;
struct SoundState;
struct PlaybackState;

/// One play of a sound on one mixer voice.
class SoundPlayback {
public:
    ~SoundPlayback();
    SoundPlayback(const SoundPlayback&) = delete;
    SoundPlayback& operator=(const SoundPlayback&) = delete;

    /// Milliseconds into the current turn of the sound; where it stopped after stop().
    std::int32_t positionMs() const;
    bool playing() const;
    void stop();
    /// Gain 0 or more (above 1 amplifies), pan -1 (left) to 1 (right); applied at once.
    void setVolumePan(double gain, double pan);

    /// Called from SoundSystem::poll() once the playback has played to its end (not after stop()).
    std::function<void()> onEnd;

private:
    friend class Sound;
    friend class SoundSystem;
    explicit SoundPlayback(std::shared_ptr<PlaybackState> state);
    std::shared_ptr<PlaybackState> _state;
};

/// A sound: empty, loading, loaded or failed. Loading decodes off the main thread.
class Sound {
public:
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Reads and decodes a file (WAV, OGG, FLAC, MP3 ...). Reports through onLoaded or onError.
    void loadFile(const std::string& path);
    /// Decodes the bytes of a sound file.
    void loadBytes(std::string bytes);
    /// Abandons a load in progress; false when nothing was loading.
    bool close();

    bool loading() const;
    bool loaded() const;
    bool failed() const;
    std::int64_t bytesLoaded() const;
    std::int64_t bytesTotal() const;
    /// Length in ms; 0 until decoded.
    std::int32_t lengthMs() const;

    /// Plays from startMs. loops: how many times the sound plays in all (0 and 1 play once);
    /// INT32_MAX plays until stopped. A sound still loading starts playing when its data arrives.
    /// Gives none when every mixer voice is busy; throws std::invalid_argument when the sound has
    /// nothing to play (never loaded, or its load failed).
    std::shared_ptr<SoundPlayback> play(std::int32_t startMs, std::int32_t loops);

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onError;

private:
    friend class SoundSystem;
    explicit Sound(std::shared_ptr<SoundState> state);
    std::shared_ptr<SoundState> _state;
};

/// The mixer and its device. With no device it runs silent: sounds still load and playbacks still
/// end on time, nothing is heard.
class SoundSystem {
public:
    /// Opens the default output device; without one, a silent system after one call of warn.
    static std::unique_ptr<SoundSystem> open(const std::function<void(const std::string&)>& warn);
    /// A loopback device whose mix is read with render(); none where the device layer lacks it.
    static std::unique_ptr<SoundSystem> openLoopback(int sampleRate = 44100);
    static std::unique_ptr<SoundSystem> openSilent();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    bool silent() const;
    int sampleRate() const;

    std::shared_ptr<Sound> createSound();

    /// Master gain (0 or more) and pan of the whole mix.
    double masterGain() const;
    void setMasterGain(double gain);
    double masterPan() const;
    void setMasterPan(double pan);

    /// Delivers finished decodes and ended playbacks. Call once per frame.
    void poll();
    /// No playback sounds or waits for its sound, and no sound loads: poll has nothing to do.
    bool quiet() const;
    /// Blocks until the decoder has nothing left to do, then polls.
    void finishLoads();

    /// Loopback only: mixes the next frames, interleaved stereo samples in -1..1.
    std::vector<float> render(int frames);

    /// Most playbacks that can sound at once.
    static constexpr int MAX_VOICES = 48;

private:
    explicit SoundSystem(std::shared_ptr<SoundSystemState> state);
    std::shared_ptr<SoundSystemState> _state;
};

} // namespace brellum::platform
