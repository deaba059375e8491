// With no sound device the client runs on, silent, after one warning.

#include "audio/audio_controller.h"
#include "audio/platform_sound_layer.h"
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace brellum::audio {
namespace {

// Before the mixer library first starts: ask it for an output backend that does not exist.
const bool NO_BACKEND = setenv("ALSOFT_DRIVERS", "no-such-backend", 1) == 0;

TEST(NoSoundDevice, TheEngineRunsSilentAfterOneWarning) {
    ASSERT_TRUE(NO_BACKEND);
    std::vector<std::string> warnings;
    auto system = platform::SoundSystem::open([&](const std::string& w) { warnings.push_back(w); });
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->silent());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("without sound"), std::string::npos);

    PlatformSoundLayer layer(*system);
    std::vector<std::string> errors;
    AudioEngine engine(layer, [&](const std::string& e) { errors.push_back(e); });
    auto file = std::string(BRELLUM_SHARE_DIR) + "/assets/sounds/interface/bouton_generique.mp3";
    for (int t = 0; t < 400; t += 40) {
        engine.controller->playSound(AudioConfiguration::UI_EVENT, AudioRequest(file));
        engine.controller->playSound(AudioConfiguration::MUSIC, AudioRequest(file));
        engine.controller->update(t);
    }
    system->finishLoads();
    engine.controller->update(400);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace
} // namespace brellum::audio
