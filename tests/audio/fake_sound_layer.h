/*
 * Replaces the real sound layer with one that is silent and driven wholly by the test. A sound's
 * load only records the address and waits; poll then settles each pending load from the table of
 * files, and advanceTo moves the playbacks of loaded sounds and raises their end. What the engine
 * does is left in plain public fields, such as volumes, positions and loads, for the tests to
 * read. The layer keeps every sound it created, and each sound every playback, so references and
 * running totals stay good until the layer is destroyed.
 */
#pragma once
// A scripted sound layer: loads finish when the test says, playbacks advance with the test's clock.

#include "audio/sound_layer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brellum::audio::testing {

// Declared early because a sound refers to its layer. The two methods that use the layer's members
// are therefore defined below the class.
class FakeLayer;

struct FakePlayback : IPlayback {
    std::int32_t pos = 0;
    std::int32_t length = 0;
    // Set when the engine stops the playback. Unlike a natural end, this does not raise ended.
    bool stopped = false;
    bool done = false;
    // A volume the engine cannot send, as negative ones are refused, so -1 shows that none was
    // ever set.
    double volume = -1;
    double panValue = 0;
    std::int32_t position() const override { return pos; }
    void stop() override { stopped = true; }
    void setVolumePan(double v, double p) override {
        volume = v;
        panValue = p;
    }
    bool live() const { return !stopped && !done; }
};

struct FakeSound : ISound {
    explicit FakeSound(FakeLayer& layer)
        : layer(layer) {}
    // EMPTY becomes LOADING on load, and poll turns that into LOADED or FAILED; close leads back
    // to EMPTY.
    enum class State { EMPTY, LOADING, LOADED, FAILED } state = State::EMPTY;
    FakeLayer& layer;
    std::string address;
    std::int32_t lengthMs = 0;
    std::int64_t loadedBytes = 0;
    std::int64_t totalBytes = 0;
    std::vector<std::shared_ptr<FakePlayback>> playbacks;

    void load(const std::string& a) override;
    // Existing playbacks are left as they are, but advanceTo no longer moves them, and poll
    // ignores a load that was pending.
    void close() override { state = State::EMPTY; }
    std::int64_t bytesLoaded() const override { return loadedBytes; }
    std::int64_t bytesTotal() const override { return totalBytes; }
    bool isBuffering() const override { return false; }
    std::int32_t length() const override { return lengthMs; }
    std::shared_ptr<IPlayback> play(std::int32_t startMs, std::int32_t loops) override;
};

class FakeLayer : public ISoundLayer {
public:
    /// Files that exist, with their length in ms; others fail to load.
    std::map<std::string, std::int32_t> files;
    std::vector<std::string> loads;
    std::vector<std::shared_ptr<FakeSound>> sounds;
    bool noFreePlayback = false;
    // Neither full volume nor centre, so a mixer the engine has set can be told from an untouched
    // one.
    double volume = 0.5;
    double panValue = 0.3;
    std::int32_t now = 0;

    std::shared_ptr<ISound> createSound() override {
        auto s = std::make_shared<FakeSound>(*this);
        sounds.push_back(s);
        return s;
    }
    double mixerVolume() const override { return volume; }
    double mixerPan() const override { return panValue; }
    void setMixer(double v, double p) override {
        volume = v;
        panValue = p;
    }

    /// Finishes every load: known files load, the others fail.
    void poll() override {
        // Walks over a copy, because a handler raised below may create another sound and so
        // reallocate the list.
        for (auto& s : std::vector(sounds)) {
            if (s->state != FakeSound::State::LOADING) continue;
            auto found = files.find(s->address);
            if (found == files.end()) {
                s->state = FakeSound::State::FAILED;
                // Done before the failure is raised, so handlers find no live playback. The ended
                // signal is not raised for these.
                for (auto& p : s->playbacks)
                    p->done = true; // a play waiting for the data never starts
                s->loadFailed.raise("missing");
            } else {
                s->state = FakeSound::State::LOADED;
                s->lengthMs = found->second;
                // Equal byte counts mark the length as final rather than estimated. All fields are
                // set before loaded is raised, since handlers may read them.
                s->loadedBytes = s->totalBytes = 1000;
                s->loaded.raise();
            }
        }
    }

    bool quiet() const override {
        return std::none_of(sounds.begin(), sounds.end(), [](auto& s) {
            return s->state == FakeSound::State::LOADING ||
                   std::any_of(s->playbacks.begin(), s->playbacks.end(), [](auto& p) { return p->live(); });
        });
    }

    /// Moves every live playback on to time t; one that reaches its length ends.
    void advanceTo(std::int32_t t) {
        std::int32_t delta = t - now;
        now = t;
        // Copies again, as a handler of ended may start the next playback on this sound or on a
        // new one.
        for (auto& s : std::vector(sounds))
            for (auto& p : std::vector(s->playbacks)) {
                // A playback started during loading stays at position 0 until its data is there.
                if (!p->live() || s->state != FakeSound::State::LOADED) continue;
                p->pos += delta;
                if (p->pos >= s->lengthMs) {
                    p->pos = s->lengthMs;
                    // Marked before the signal, so a handler that looks for a free track sees this
                    // one as over.
                    p->done = true;
                    p->ended.raise();
                }
            }
    }

    /// Live playbacks of an address.
    std::vector<std::shared_ptr<FakePlayback>> live(const std::string& address) const {
        std::vector<std::shared_ptr<FakePlayback>> out;
        for (auto& s : sounds)
            if (s->address == address)
                for (auto& p : s->playbacks)
                    if (p->live()) out.push_back(p);
        return out;
    }
    int loadCount(const std::string& address) const {
        return static_cast<int>(std::count(loads.begin(), loads.end(), address));
    }
};

inline void FakeSound::load(const std::string& a) {
    address = a;
    state = State::LOADING;
    layer.loads.push_back(a);
}

// Start position and loop count are ignored: a playback begins at 0 and runs once through its
// file.
inline std::shared_ptr<IPlayback> FakeSound::play(std::int32_t, std::int32_t) {
    // A sound that is still loading may be played; only an empty or failed one throws.
    if (state == State::EMPTY || state == State::FAILED) throw NothingToPlayError();
    if (layer.noFreePlayback) return nullptr;
    auto p = std::make_shared<FakePlayback>();
    playbacks.push_back(p);
    return p;
}

} // namespace brellum::audio::testing
