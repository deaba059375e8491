/*
 * Builds the mixer's six channels over one sound layer, each a tracks controller stored under a
 * string id, and routes every play, fade, mute and volume call to the channel with that id. An
 * event key is first turned into a ready request, which then takes the same path. Controllers do
 * not advance by themselves: the owner must keep calling update, which drives the layer and then
 * each channel. The layer is held by plain pointer, so it must outlive the controller.
 */
#include "audio/audio_controller.h"

#include "audio/errors.h"
#include "platform/diagnostics.h"

#include <algorithm>
#include <iostream>

namespace brellum::audio {

ErrorLog standardErrorLog() {
    return [](const std::string& text) { std::cerr << "ERROR audio: " << text << '\n'; };
}

namespace {

std::vector<std::shared_ptr<IAudioTrack>> plainTracks(int count, ISoundLayer& layer,
                                                      ISoundRepository& repository, const ErrorLog& log) {
    std::vector<std::shared_ptr<IAudioTrack>> tracks;
    for (int i = 0; i < count; ++i)
        tracks.push_back(std::make_shared<AudioTrack>(std::make_unique<SoundComp>(layer, log), repository));
    return tracks;
}

// Each track gets two sound components where a plain one gets one, so a count of 2 creates four.
// No repository is handed over.
std::vector<std::shared_ptr<IAudioTrack>> fadedLoopTracks(int count, ISoundLayer& layer,
                                                          const ErrorLog& log) {
    std::vector<std::shared_ptr<IAudioTrack>> tracks;
    for (int i = 0; i < count; ++i)
        tracks.push_back(std::make_shared<AudioTrackWithFadedLoops>(std::make_unique<SoundComp>(layer, log),
                                                                    std::make_unique<SoundComp>(layer, log)));
    return tracks;
}

} // namespace

AudioConfiguration::AudioConfiguration(ISoundLayer& layer, ISoundRepository& repository, ErrorLog log)
    : _master(std::make_shared<AudioMaster>(layer)) {
    // AMBIANT and MUSIC are not registered, though the MUSIC tracks are given the repository too.
    for (const char* id : {FOLEY, FX, STEPS, UI_EVENT})
        repository.addManagedControllerId(id);
    auto concurrent = [&](const char* id, std::vector<std::shared_ptr<IAudioTrack>> tracks) {
        _controllers[id] = std::make_shared<ConcurrentTracksManager>(TracksCollection(std::move(tracks)), id);
    };
    // The count is fixed at two tracks; only the duration differs between the channels built this
    // way.
    auto crossFading = [&](const char* id, std::int32_t duration) {
        _controllers[id] = std::make_shared<TracksCrossFader>(
            TracksCollection(plainTracks(2, layer, repository, log)), id, duration);
    };
    concurrent(AMBIANT, fadedLoopTracks(2, layer, log));
    concurrent(FOLEY, plainTracks(2, layer, repository, log));
    concurrent(FX, plainTracks(2, layer, repository, log));
    crossFading(MUSIC, 1000);
    crossFading(STEPS, 500);
    concurrent(UI_EVENT, plainTracks(3, layer, repository, log));
}

// ---- AudioController

AudioController::AudioController(std::shared_ptr<IAudioMaster> master,
                                 std::map<std::string, std::shared_ptr<ITracksController>> controllers,
                                 ISoundLayer* layer)
    : _master(std::move(master))
    , _controllers(std::move(controllers))
    , _layer(layer) {
    // Refusing null here lets channel, update and idle dereference without a check.
    for (auto& [id, controller] : _controllers)
        if (!controller)
            throw std::invalid_argument("Bad type found in tracks controllers map, expected type : "
                                        "ITracksController, but was : null");
}

// Uses find, since operator[] would insert a null controller for an unknown id.
ITracksController& AudioController::channel(const std::string& channelId) const {
    auto found = _controllers.find(channelId);
    if (found == _controllers.end()) throw IllegalStateError("tracks controller id doesn't exist");
    return *found->second;
}

VolumeData AudioController::getVolume(const std::string& channelId) const {
    return channel(channelId).volume();
}

void AudioController::setVolume(const std::string& channelId, VolumeData volume) {
    channel(channelId).setVolume(volume);
}

// Channels absent from the mute map keep their state. An unknown id throws midway, with the master
// volume and the mutes before it already applied.
void AudioController::applyUserSettings(const SoundUserSettings& settings) {
    _settings = settings;
    _master->setVolume(settings.masterVolume);
    for (auto& [id, muted] : settings.tracksMuteStates)
        channel(id).setMuted(muted);
}

void AudioController::playSound(const std::string& channelId, const AudioRequest& request) {
    channel(channelId).playSound(request);
}

void AudioController::fadeOutAllSounds(const std::string& channelId, std::uint32_t duration) {
    channel(channelId).fadeOut(duration);
}

void AudioController::update(std::int32_t t) {
    if (_layer) _layer->poll();
    for (auto& [id, controller] : _controllers)
        controller->update(t);
}

// Always false without a layer; a quiet layer is not enough while one controller is still
// unsettled.
bool AudioController::idle() const {
    return _layer && _layer->quiet() &&
           std::all_of(_controllers.begin(), _controllers.end(), [](auto& c) { return c.second->settled(); });
}

AudioModule::AudioModule(const IAudioConfiguration& configuration, ISoundLayer* layer)
    : audioController(
          std::make_shared<AudioController>(configuration.master(), configuration.controllers(), layer)) {}

// ---- AudioEventController

AudioEventController::AudioEventController(std::shared_ptr<IAudioController> controller,
                                           std::map<std::string, AudioRequest> sounds,
                                           std::set<std::string> silent)
    : _controller(std::move(controller))
    , _sounds(std::move(sounds))
    , _silent(std::move(silent)) {}

// A key in both collections is played, because the silent set is consulted only after the look-up
// fails.
void AudioEventController::playEvent(const std::string& channelId, const std::string& key) {
    auto found = _sounds.find(key);
    if (found == _sounds.end()) {
        if (!_silent.count(key)) platform::reportMissing("sound", key);
        return;
    }
    _controller->playSound(channelId, found->second);
}

// Members are built in the order the class declares them, not the order written here:
// configuration needs repository, and controller needs configuration. The AudioModule is a
// temporary, and its controller lives on through the shared pointer.
AudioEngine::AudioEngine(ISoundLayer& layer, ErrorLog log)
    : repository(layer, log)
    , configuration(layer, repository, log)
    , controller(AudioModule(configuration, &layer).audioController) {}

} // namespace brellum::audio
