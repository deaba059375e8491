/*
 * Decodes sound files with libsndfile on a background lane and plays them through OpenAL, or only
 * keeps their time when there is no device. A load leaves as a numbered job for the Decoder and
 * comes back in poll(), which uploads the samples, starts the playbacks that waited for them and
 * then runs the callbacks. play() takes one of a limited number of voices and releaseVoice() gives
 * it back. SoundSystemState owns the device, context and sources; sounds and playbacks refer to it
 * weakly, so they do not keep it open. Playbacks that reach their end are noticed only in poll().
 */
#include "platform/sound.h"

#include "platform/diagnostics.h"
#include "platform/loop.h"
#include "platform/worker.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <mutex>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace brellum::platform {

namespace {

// Limits taken before any memory: a sound file and its decoded samples.
constexpr std::int64_t MAX_FILE_BYTES = 256ll << 20;
// Counted over both channels: 64 Mi samples are about 760 seconds of stereo at 44100 Hz. As 16-bit
// values they take 128 MiB, which still fits the ALsizei byte count that poll() passes to
// alBufferData.
constexpr std::int64_t MAX_SAMPLES = 64ll << 20;
// Counts up to this are queued as copies of the buffer, which keeps every turn gapless and exact.
constexpr std::int32_t MAX_QUEUED_TURNS = 64;

struct Decoded {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;
    std::int64_t byteSize = 0;
    std::string error;
};

// A read cursor over bytes it does not own: the string has to outlive the SNDFILE opened on it.
// offset stays between 0 and the size.
struct MemoryFile {
    const std::string* bytes;
    sf_count_t offset = 0;
};

sf_count_t memLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = memLength(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->offset : size;
    // Clamping keeps offset in range, on which memRead's subtraction relies. With 100 bytes, a
    // seek of -20 from the end gives 80, and a further 50 from there stops at 100.
    f->offset = std::clamp<sf_count_t>(base + offset, 0, size);
    return f->offset;
}

sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t n = std::min(count, memLength(user) - f->offset);
    std::memcpy(ptr, f->bytes->data() + f->offset, static_cast<std::size_t>(n));
    f->offset += n;
    return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t memTell(void* user) {
    return static_cast<MemoryFile*>(user)->offset;
}

Decoded decode(const std::string& bytes) {
    Decoded out;
    out.byteSize = static_cast<std::int64_t>(bytes.size());
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    MemoryFile file{&bytes};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) {
        out.error = std::string("cannot decode: ") + sf_strerror(nullptr);
        return out;
    }
    // poll() uploads as 16-bit mono or stereo only, so other channel counts must stop here; let
    // through, their samples would be labelled as stereo.
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 1000 || info.samplerate > 192000) {
        out.error = "unsupported sound: " + std::to_string(info.channels) + " channels at " +
                    std::to_string(info.samplerate) + " Hz";
        sf_close(sf);
        return out;
    }
    out.channels = info.channels;
    out.rate = info.samplerate;
    // Sized once from the header: grown chunk by chunk, a sound held up to twice its samples.
    if (info.frames > 0 && info.frames <= MAX_SAMPLES / info.channels)
        out.samples.reserve(static_cast<std::size_t>(info.frames * info.channels));
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(16384 * info.channels));
    // The header's frame count serves only for the reservation. The loop reads until libsndfile
    // gives no more, and checks the limit before it adds a chunk, so the limit holds whatever the
    // header claimed.
    for (;;) {
        sf_count_t got = sf_readf_short(sf, chunk.data(), 16384);
        if (got <= 0) break;
        if (static_cast<std::int64_t>(out.samples.size()) + got * info.channels > MAX_SAMPLES) {
            out.error = "sound too long";
            break;
        }
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    // A stream that breaks midway fails as a whole, even with samples already read.
    if (out.error.empty() && sf_error(sf) != SF_ERR_NO_ERROR) out.error = sf_strerror(sf);
    if (out.error.empty() && out.samples.empty()) out.error = "sound holds no samples";
    sf_close(sf);
    return out;
}

Decoded readAndDecode(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Decoded{.error = "file not found: " + path};
    std::streamoff size = in.tellg();
    if (size < 0 || size > MAX_FILE_BYTES) return Decoded{.error = "file too large: " + path};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return Decoded{.error = "cannot read: " + path};
    return decode(bytes);
}

/// Decodes on the sound lane of the background queue and hands results back. Its jobs touch
/// nothing but their bytes and this decoder's shared state; those still queued when it goes are
/// dropped.
class Decoder {
public:
    struct Job {
        std::uint64_t id;
        bool isFile;
        std::string data;
    };
    struct Result {
        std::uint64_t id;
        Decoded decoded;
    };

    // Does not wait: a job already decoding finishes into Shared, which it keeps alive through its
    // own pointer, and the result goes with it.
    ~Decoder() {
        std::lock_guard lock(_shared->mutex);
        _shared->cancelled = true;
    }

    void submit(Job job) {
        {
            std::lock_guard lock(_shared->mutex);
            ++_shared->busy;
        }
        runInBackground(WorkLane::SOUND, [shared = _shared, job = std::move(job)] {
            {
                std::lock_guard lock(shared->mutex);
                // busy is left raised: only the destructor sets cancelled, and after it there is
                // no decoder to wait on.
                if (shared->cancelled) return;
            }
            Decoded decoded = job.isFile ? readAndDecode(job.data) : decode(job.data);
            {
                // Result and count change under one lock, so whoever sees busy at 0 also finds the
                // results ready for take().
                std::lock_guard lock(shared->mutex);
                shared->results.push_back({job.id, std::move(decoded)});
                --shared->busy;
            }
            shared->idle.notify_all();
        });
    }

    std::vector<Result> take() {
        std::lock_guard lock(_shared->mutex);
        return std::exchange(_shared->results, {});
    }

    void waitIdle() {
        std::unique_lock lock(_shared->mutex);
        _shared->idle.wait(lock, [this] { return _shared->busy == 0; });
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable idle;
        std::vector<Result> results;
        int busy = 0;
        bool cancelled = false;
    };
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

// A silent voice keeps time by the loop's clock, as everything it stands beside does: on a test's
// manual clock a sound "ends" when the game's time says so, not the machine's.
std::int64_t nowMs() {
    if (auto* loop = Scheduler::current()) return loop->now();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

enum class SoundStatus { EMPTY, LOADING, LOADED, FAILED };

struct SoundSystemState;

// What a load fills and its playbacks share. It can outlive its Sound, since each PlaybackState
// holds it, and the OpenAL buffer is deleted with it.
struct SoundState {
    std::weak_ptr<SoundSystemState> system;
    Sound* owner = nullptr;
    SoundStatus status = SoundStatus::EMPTY;
    // The job whose result this state accepts; ids begin at 1, so 0 matches none.
    std::uint64_t jobId = 0;
    ALuint buffer = 0;
    std::int64_t frames = 0;
    int rate = 0;
    std::int64_t bytes = 0;
    std::vector<std::weak_ptr<PlaybackState>> pending;

    ~SoundState();
    // The product is taken in 64 bits before dividing: 66150 frames at 44100 Hz give 1500 ms, and
    // a sound shorter than a millisecond gives 0.
    std::int32_t lengthMs() const { return rate > 0 ? static_cast<std::int32_t>(frames * 1000 / rate) : 0; }
};

// One play of a sound. While active it counts among the system's voices and sits in
// SoundSystemState::playing; source is its OpenAL name, 0 in a silent system and again after
// release.
struct PlaybackState {
    std::weak_ptr<SoundSystemState> system;
    std::shared_ptr<SoundState> sound;
    SoundPlayback* owner = nullptr;
    ALuint source = 0;
    std::int32_t startMs = 0;
    std::int32_t loops = 1;
    std::int32_t turnsDone = 0;
    std::int64_t lastOffset = 0;
    bool waiting = false; // the sound is still loading
    bool active = false;  // holds a voice
    bool stopped = false;
    double gain = 1;
    double pan = 0;
    std::int32_t heldPositionMs = 0;
    std::int64_t silentStart = 0;
};

struct SoundSystemState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool silent = true;
    bool loopback = false;
    int rate = 44100;
    double masterGain = 1;
    double masterPan = 0;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool stereoAngles = false;
    // Sources are made when first needed and then reused, so there are never more than MAX_VOICES.
    std::vector<ALuint> freeSources;
    int voicesInUse = 0;
    std::vector<std::shared_ptr<PlaybackState>> playing;
    // Loads not yet answered, closed ones included. Weak, so that a Sound dropped while loading
    // does not live on for its result.
    std::vector<std::pair<std::uint64_t, std::weak_ptr<SoundState>>> loads;
    std::uint64_t nextJob = 1;
    std::unique_ptr<Decoder> decoder = std::make_unique<Decoder>();

    ~SoundSystemState() {
        // The order matters: queued decodes are called off, then sources go before the buffers
        // that playing.clear() may free, since OpenAL refuses to delete a buffer still attached to
        // a source. The context goes after both.
        decoder.reset();
        for (auto& p : playing)
            if (p->source) alSourceStop(p->source);
        if (!freeSources.empty())
            alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
        for (auto& p : playing)
            if (p->source) alDeleteSources(1, &p->source);
        // Buffers of sounds that only playbacks still hold go while the context is there.
        playing.clear();
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    /// A voice for a new playback: its source (0 when silent), or none when every voice is busy.
    std::optional<ALuint> takeVoice() {
        if (voicesInUse >= SoundSystem::MAX_VOICES) return std::nullopt;
        if (silent) {
            ++voicesInUse;
            return 0;
        }
        if (freeSources.empty()) {
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) return std::nullopt;
            ++voicesInUse;
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            // A source's gain is capped at 1 by default, which would cancel any amplification
            // asked of setVolumePan().
            alSourcef(s, AL_MAX_GAIN, 64.0f);
            return s;
        }
        ++voicesInUse;
        ALuint s = freeSources.back();
        freeSources.pop_back();
        return s;
    }

    // Takes effect once: a second call, as from stop() and then the destructor, finds active false
    // and does nothing. The caller must hold its own shared_ptr to p, because erasing it from
    // playing may drop the last other one.
    void releaseVoice(PlaybackState& p) {
        if (!p.active) return;
        p.active = false;
        --voicesInUse;
        if (p.source) {
            // Stopped first, since OpenAL refuses a buffer change on a playing source. Buffer 0
            // also clears a queue, and leaves the source free to take either a queue or a single
            // buffer next time.
            alSourceStop(p.source);
            alSourcei(p.source, AL_BUFFER, 0);
            alSourcei(p.source, AL_LOOPING, AL_FALSE);
            freeSources.push_back(p.source);
            p.source = 0;
        }
        std::erase_if(playing, [&](const auto& q) { return q.get() == &p; });
    }
};

SoundState::~SoundState() {
    if (buffer) alDeleteBuffers(1, &buffer);
}

namespace {

std::int32_t positionOf(const PlaybackState& p) {
    if (!p.active) return p.heldPositionMs;
    if (p.waiting) return 0;
    const SoundState& s = *p.sound;
    if (s.rate <= 0 || s.frames <= 0) return 0;
    std::int64_t sample = 0;
    if (p.source) {
        ALint offset = 0;
        alGetSourcei(p.source, AL_SAMPLE_OFFSET, &offset);
        // With queued copies the offset runs over the whole queue, so the remainder gives the
        // place in the current turn: offset 50000 in a 44100-frame sound leaves 5900 frames, or
        // 133 ms at 44100 Hz.
        sample = offset % s.frames;
    } else {
        auto elapsed = nowMs() - p.silentStart;
        std::int64_t ms = p.startMs + elapsed;
        // Start 500, elapsed 2700 and length 1000 give 3200 % 1000 = 200 ms. The floor of 1 avoids
        // dividing by zero for a sound shorter than a millisecond.
        return static_cast<std::int32_t>(ms % std::max<std::int64_t>(1, s.lengthMs()));
    }
    return static_cast<std::int32_t>(sample * 1000 / s.rate);
}

void applyGainPan(const SoundSystemState& sys, const PlaybackState& p) {
    if (!p.source) return;
    alSourcef(p.source, AL_GAIN, static_cast<ALfloat>(std::max(0.0, p.gain)));
    double pan = std::clamp(p.pan, -1.0, 1.0);
    // Mono sounds are placed on a half circle in front of the listener; stereo ones turn their pair.
    double angle = -pan * std::numbers::pi / 2;
    // A point on the unit circle: pan 0 is (0, 0, -1), straight ahead, and pan 1 is (1, 0, 0), to
    // the right.
    alSource3f(p.source, AL_POSITION, static_cast<ALfloat>(-std::sin(angle)), 0,
               static_cast<ALfloat>(-std::cos(angle)));
    if (sys.stereoAngles) {
        // Positive angles lie to the left. The pair rests at 30 and -30 degrees and both close in
        // on the side panned to: pan 0.5 gives -30 and -60, pan 1 gives -90 for both.
        auto towards = [&](double from) {
            return pan < 0 ? from + (std::numbers::pi / 2 - from) * -pan
                           : from + (-std::numbers::pi / 2 - from) * pan;
        };
        ALfloat angles[2] = {static_cast<ALfloat>(towards(std::numbers::pi / 6)),
                             static_cast<ALfloat>(towards(-std::numbers::pi / 6))};
        alSourcefv(p.source, AL_STEREO_ANGLES, angles);
    }
}

// Starts a voice that play() has already taken, either at once or from poll() when the data
// arrives. silentStart is set here and not in play(), so loading time does not count as played.
void startVoice(SoundSystemState& sys, PlaybackState& p) {
    p.waiting = false;
    SoundState& s = *p.sound;
    if (!p.active) return;
    p.silentStart = nowMs();
    if (!p.source) return;
    // Up to 64 turns become that many queued entries of one buffer, and the source stops by itself
    // after the last. Larger counts loop the one buffer: poll() ends the looping on the last turn,
    // except for INT32_MAX, which goes on until stopped.
    if (p.loops > 1 && p.loops <= MAX_QUEUED_TURNS) {
        std::vector<ALuint> copies(static_cast<std::size_t>(p.loops), s.buffer);
        alSourceQueueBuffers(p.source, p.loops, copies.data());
    } else {
        alSourcei(p.source, AL_BUFFER, static_cast<ALint>(s.buffer));
        alSourcei(p.source, AL_LOOPING, p.loops > 1 ? AL_TRUE : AL_FALSE);
    }
    // Needs 64 bits: 60000 ms at 44100 Hz multiply to 2646000000, beyond a 32-bit int, before the
    // division gives frame 2646000.
    std::int64_t startFrame = static_cast<std::int64_t>(p.startMs) * s.rate / 1000;
    if (startFrame > 0 && startFrame < s.frames)
        alSourcei(p.source, AL_SAMPLE_OFFSET, static_cast<ALint>(startFrame));
    applyGainPan(sys, p);
    alSourcePlay(p.source);
}

} // namespace

// ---- SoundPlayback

SoundPlayback::SoundPlayback(std::shared_ptr<PlaybackState> state)
    : _state(std::move(state)) {
    _state->owner = this;
}

SoundPlayback::~SoundPlayback() {
    // Dropping the last handle ends the sound: the voice goes back, and the cleared owner keeps
    // poll() from calling onEnd on a destroyed object.
    _state->owner = nullptr;
    if (auto sys = _state->system.lock()) sys->releaseVoice(*_state);
}

std::int32_t SoundPlayback::positionMs() const {
    return positionOf(*_state);
}

bool SoundPlayback::playing() const {
    return _state->active && !_state->stopped;
}

void SoundPlayback::stop() {
    if (_state->stopped) return;
    // Read before the release, which clears the source the position comes from.
    _state->heldPositionMs = positionOf(*_state);
    _state->stopped = true;
    if (auto sys = _state->system.lock()) sys->releaseVoice(*_state);
}

void SoundPlayback::setVolumePan(double gain, double pan) {
    _state->gain = gain;
    _state->pan = pan;
    if (auto sys = _state->system.lock()) applyGainPan(*sys, *_state);
}

// ---- Sound

Sound::Sound(std::shared_ptr<SoundState> state)
    : _state(std::move(state)) {
    _state->owner = this;
}

Sound::~Sound() {
    _state->owner = nullptr;
}

namespace {
// A sound loaded again starts a new state, so that the decoding of its earlier load lands nowhere.
void startLoad(std::shared_ptr<SoundState>& state, Sound* owner, bool isFile, std::string data) {
    auto sys = state->system.lock();
    if (!sys) throw std::logic_error("sound system closed");
    // Only an EMPTY state is filled in place. Otherwise playbacks of the earlier load keep the old
    // state and its buffer and go on with them, while its cleared owner stops further callbacks
    // for it.
    if (state->status != SoundStatus::EMPTY) {
        state->owner = nullptr;
        state = std::make_shared<SoundState>(SoundState{.system = sys});
        state->owner = owner;
    }
    state->status = SoundStatus::LOADING;
    state->jobId = sys->nextJob++;
    sys->loads.emplace_back(state->jobId, state);
    sys->decoder->submit({state->jobId, isFile, std::move(data)});
}
} // namespace

void Sound::loadFile(const std::string& path) {
    startLoad(_state, this, true, path);
}

void Sound::loadBytes(std::string bytes) {
    startLoad(_state, this, false, std::move(bytes));
}

bool Sound::close() {
    if (_state->status != SoundStatus::LOADING) return false;
    // The job itself is not called off; with jobId 0, poll() discards its result. Playbacks that
    // waited for it lose their voices below and end without onEnd.
    _state->status = SoundStatus::EMPTY;
    _state->jobId = 0;
    auto sys = _state->system.lock();
    for (auto& w : _state->pending)
        if (auto p = w.lock(); p && sys) sys->releaseVoice(*p);
    _state->pending.clear();
    return true;
}

bool Sound::loading() const {
    return _state->status == SoundStatus::LOADING;
}
bool Sound::loaded() const {
    return _state->status == SoundStatus::LOADED;
}
bool Sound::failed() const {
    return _state->status == SoundStatus::FAILED;
}
// Size of the encoded file, not of the samples, and 0 until loaded, so bytesLoaded() and
// bytesTotal() show no partial progress.
std::int64_t Sound::bytesLoaded() const {
    return loaded() ? _state->bytes : 0;
}
std::int64_t Sound::bytesTotal() const {
    return loaded() ? _state->bytes : 0;
}
std::int32_t Sound::lengthMs() const {
    return _state->lengthMs();
}

std::shared_ptr<SoundPlayback> Sound::play(std::int32_t startMs, std::int32_t loops) {
    auto sys = _state->system.lock();
    if (!sys) throw std::logic_error("sound system closed");
    if (_state->status == SoundStatus::EMPTY || _state->status == SoundStatus::FAILED)
        throw std::invalid_argument("sound has nothing to play");
    auto state = std::make_shared<PlaybackState>();
    state->system = sys;
    state->sound = _state;
    state->startMs = std::max(0, startMs);
    state->loops = std::max(1, loops);
    // A voice is taken even while the sound loads, so a waiting playback already counts toward
    // MAX_VOICES.
    auto voice = sys->takeVoice();
    if (!voice) return nullptr;
    state->source = *voice;
    state->active = true;
    sys->playing.push_back(state);
    auto playback = std::shared_ptr<SoundPlayback>(new SoundPlayback(state));
    if (_state->status == SoundStatus::LOADING) {
        state->waiting = true;
        _state->pending.push_back(state);
    } else {
        startVoice(*sys, *state);
    }
    return playback;
}

// ---- SoundSystem

SoundSystem::SoundSystem(std::shared_ptr<SoundSystemState> state)
    : _state(std::move(state)) {}

SoundSystem::~SoundSystem() = default;

namespace {

// ALSA, under the mixer's ALSA backend, prints each step of a failed device search on standard
// error through its own error handler. Ours sends those lines to the log at debug level.
void alsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string where = std::string(file ? file : "?") + ":" + std::to_string(line) + " " +
                        (function ? function : "?") + ": " + text;
    if (err) where += std::string(": ") + std::strerror(err);
    report(Severity::DEBUG, "alsa", where);
}

// The mixer opens ALSA itself, later, with dlopen: opening the same library first hands it the one
// whose handler is ours. The handle stays open for the process; without ALSA there is nothing to do.
void quietAlsa() {
    // The static makes this run once per process, however many systems are opened.
    [[maybe_unused]] static const bool once = [] {
        void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(alsaToLog);
        return set != nullptr;
    }();
}

// The mixer library reports a missing device on standard error by itself; the client gives its own
// single warning instead. A level the user sets still wins.
void quietMixerLog() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    quietAlsa();
}

void configureContext(SoundSystemState& s) {
    // The al calls act on the current context, so it is made current before the extension query
    // and before any source or buffer exists. With the distance model off, how far away a source
    // lies does not change its loudness.
    alcMakeContextCurrent(s.context);
    s.stereoAngles = alIsExtensionPresent("AL_EXT_STEREO_ANGLES");
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
}

} // namespace

std::unique_ptr<SoundSystem> SoundSystem::open(const std::function<void(const std::string&)>& warn) {
    quietMixerLog();
    auto s = std::make_shared<SoundSystemState>();
    s->device = alcOpenDevice(nullptr);
    // Music, effects and gains above 1 add up past full scale: the mixer's limiter holds the
    // master under it rather than let the device clip.
    const ALCint attrs[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    if (s->device) s->context = alcCreateContext(s->device, attrs);
    if (!s->device || !s->context) {
        if (s->device) alcCloseDevice(s->device);
        s->device = nullptr;
        if (warn) warn("No sound device could be opened: the game runs without sound.");
        return openSilent();
    }
    s->silent = false;
    ALCint rate = 44100;
    alcGetIntegerv(s->device, ALC_FREQUENCY, 1, &rate);
    s->rate = rate;
    configureContext(*s);
    return std::unique_ptr<SoundSystem>(new SoundSystem(s));
}

std::unique_ptr<SoundSystem> SoundSystem::openLoopback(int sampleRate) {
    quietMixerLog();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openDevice || !render) return nullptr;
    auto s = std::make_shared<SoundSystemState>();
    s->device = openDevice(nullptr);
    if (!s->device) return nullptr;
    // The layout render() relies on: stereo floats at the caller's rate, with HRTF off so that the
    // mix is not filtered for headphones.
    ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      sampleRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT,
                      ALC_TRUE,
                      0};
    s->context = alcCreateContext(s->device, attrs);
    if (!s->context) return nullptr;
    s->silent = false;
    s->loopback = true;
    s->rate = sampleRate;
    s->renderSamples = render;
    configureContext(*s);
    return std::unique_ptr<SoundSystem>(new SoundSystem(s));
}

std::unique_ptr<SoundSystem> SoundSystem::openSilent() {
    return std::unique_ptr<SoundSystem>(new SoundSystem(std::make_shared<SoundSystemState>()));
}

bool SoundSystem::silent() const {
    return _state->silent;
}
int SoundSystem::sampleRate() const {
    return _state->rate;
}

std::shared_ptr<Sound> SoundSystem::createSound() {
    auto state = std::make_shared<SoundState>();
    state->system = _state;
    return std::shared_ptr<Sound>(new Sound(state));
}

double SoundSystem::masterGain() const {
    return _state->masterGain;
}

void SoundSystem::setMasterGain(double gain) {
    _state->masterGain = std::max(0.0, gain);
    if (_state->context) alListenerf(AL_GAIN, static_cast<ALfloat>(_state->masterGain));
}

double SoundSystem::masterPan() const {
    return _state->masterPan;
}

void SoundSystem::setMasterPan(double pan) {
    _state->masterPan = std::clamp(pan, -1.0, 1.0);
    if (!_state->context) return;
    // Turning the listener moves every sound of the mix to one side.
    double a = _state->masterPan * std::numbers::pi / 2;
    ALfloat orientation[6] = {
        static_cast<ALfloat>(std::sin(-a)), 0, static_cast<ALfloat>(-std::cos(a)), 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
}

bool SoundSystem::quiet() const {
    // loads keeps a closed load until its result comes, so quiet() stays false and polling goes on
    // that long.
    return _state->playing.empty() && _state->loads.empty();
}

void SoundSystem::poll() {
    auto& sys = *_state;
    // Callbacks wait in this list until all state is settled, because they may load, play or stop
    // and so change loads and playing under the loops below.
    struct Notice {
        std::weak_ptr<SoundState> sound;
        std::string error;
    };
    std::vector<Notice> notices;
    for (auto& result : sys.decoder->take()) {
        auto it =
            std::find_if(sys.loads.begin(), sys.loads.end(), [&](auto& l) { return l.first == result.id; });
        if (it == sys.loads.end()) continue;
        auto sound = it->second.lock();
        sys.loads.erase(it);
        // Stale results stop here. If load 1 is closed and load 2 begun on the same Sound, result
        // 1 finds the state LOADING again but with jobId 2, and is dropped.
        if (!sound || sound->status != SoundStatus::LOADING || sound->jobId != result.id) continue;
        Decoded& d = result.decoded;
        if (d.error.empty() && !sys.silent) {
            alGenBuffers(1, &sound->buffer);
            alBufferData(sound->buffer, d.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                         d.samples.data(), static_cast<ALsizei>(d.samples.size() * sizeof(std::int16_t)),
                         d.rate);
            if (alGetError() != AL_NO_ERROR) d.error = "the mixer refused the sound";
        }
        if (!d.error.empty()) {
            sound->status = SoundStatus::FAILED;
            for (auto& w : sound->pending)
                if (auto p = w.lock()) sys.releaseVoice(*p);
            sound->pending.clear();
            notices.push_back({sound, d.error});
            continue;
        }
        sound->status = SoundStatus::LOADED;
        sound->frames = static_cast<std::int64_t>(d.samples.size()) / d.channels;
        sound->rate = d.rate;
        sound->bytes = d.byteSize;
        for (auto& w : sound->pending)
            if (auto p = w.lock(); p && p->active) startVoice(sys, *p);
        sound->pending.clear();
        notices.push_back({sound, {}});
    }

    // Playbacks that reached their end.
    std::vector<std::shared_ptr<PlaybackState>> ended;
    // Ended playbacks are only collected here, since releaseVoice() erases from playing and would
    // upset this loop.
    for (auto& p : sys.playing) {
        if (!p->active || p->waiting) continue;
        const SoundState& s = *p->sound;
        if (p->source) {
            ALint state = AL_STOPPED;
            alGetSourcei(p->source, AL_SOURCE_STATE, &state);
            if (p->loops > MAX_QUEUED_TURNS && p->loops < std::numeric_limits<std::int32_t>::max()) {
                ALint offset = 0;
                alGetSourcei(p->source, AL_SAMPLE_OFFSET, &offset);
                // An offset lower than at the last poll means a new turn began. With loops 100,
                // the 99th such drop marks the last turn, and looping is switched off so that the
                // source stops at its end. The count relies on at least one poll per turn.
                if (offset < p->lastOffset && ++p->turnsDone >= p->loops - 1)
                    alSourcei(p->source, AL_LOOPING, AL_FALSE);
                p->lastOffset = offset;
            }
            if (state == AL_STOPPED) ended.push_back(p);
        } else if (p->loops < std::numeric_limits<std::int32_t>::max()) {
            auto elapsed = nowMs() - p->silentStart;
            // With start 500, length 1000 and 3 loops, the end comes 2500 ms after the start.
            if (p->startMs + elapsed >= static_cast<std::int64_t>(s.lengthMs()) * p->loops)
                ended.push_back(p);
        }
    }
    for (auto& p : ended) {
        p->heldPositionMs = p->sound->lengthMs();
        sys.releaseVoice(*p);
    }

    for (auto& n : notices) {
        auto sound = n.sound.lock();
        if (!sound || !sound->owner) continue;
        Sound* owner = sound->owner;
        if (n.error.empty()) {
            if (owner->onLoaded) owner->onLoaded();
        } else if (owner->onError) {
            owner->onError(n.error);
        }
    }
    for (auto& p : ended) {
        if (p->owner && p->owner->onEnd) {
            // Copied, because the callback may drop the playback and with it the function being
            // run.
            auto callback = p->owner->onEnd;
            callback();
        }
    }
}

void SoundSystem::finishLoads() {
    // The jobs submitted so far have stored their results by the time this returns, so the poll()
    // after it can deliver them.
    _state->decoder->waitIdle();
    poll();
}

std::vector<float> SoundSystem::render(int frames) {
    if (!_state->loopback) throw std::logic_error("render() needs a loopback sound system");
    // Two floats a frame, as openLoopback() asked for: 512 frames give 1024 values.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    _state->renderSamples(_state->device, out.data(), frames);
    return out;
}

} // namespace brellum::platform
