// The screen commands: the order of their steps (view, sounds, field, clip, speech), the sound
// requests they make, and the close button's fade and single end.

#include "client/match/match_commands.h"
#include "client/tutorial/controller/tutorial_commands.h"
#include "client/tutorial/tutorial_fixture.h"

#include <gtest/gtest.h>

namespace brellum::client::tutorial {
namespace {

using R = TutorialFieldEntitiesRepository;

/// Writes each call into the shared journal.
class JournalAudio : public audio::IAudioController {
public:
    // Keeps a reference and no copy, so the journal must outlive this object and can be shared
    // with the event listeners.
    explicit JournalAudio(std::vector<std::string>& journal)
        : _journal(journal) {}
    audio::VolumeData getVolume(const std::string&) const override { return audio::VolumeData::FULL; }
    void setVolume(const std::string&, audio::VolumeData) override {}
    void applyUserSettings(const audio::SoundUserSettings&) override {}
    // One line per request, with the channel, the full address of the sound and its loops, for
    // example "play fx /sounds/a.mp3 x0".
    void playSound(const std::string& channel, const audio::AudioRequest& request) override {
        _journal.push_back("play " + channel + " " + request.url() + " x" +
                           std::to_string(request.loops().value()));
    }
    // The duration is recorded along with the channel, so a change to the length of a fade is
    // noticed too.
    void fadeOutAllSounds(const std::string& channel, std::uint32_t ms) override {
        _journal.push_back("fade " + channel + " " + std::to_string(ms));
    }
    void update(std::int32_t) override {}

private:
    std::vector<std::string>& _journal;
};

// Sounds and events write to one journal, and this is what lets a test compare the order of a
// sound with that of an event. Two separate lists would lose it.
struct TutorialCommandsTest : TutorialMatchFixture {
    // Declared before the audio double, which is built with a reference to it.
    std::vector<std::string> journal;
    JournalAudio audio{journal};
    platform::Listeners listeners;
    std::shared_ptr<const SpeechData> speech = std::make_shared<const SpeechData>();

    TutorialCommandsTest() {
        // The commands put this path before the address in the sound data, so it appears in the
        // expected lines of the journal.
        config.soundBasePath = "/sounds/";
        // The element type is spelled out because the event constants carry their payload in their
        // own types, and a bare list of different types could not be deduced. Each of them
        // converts to its name.
        for (const std::string& type : std::initializer_list<std::string>{
                 VideoScreenCommandEvents::DISPLAY_VIEW, VideoScreenCommandEvents::PLAY,
                 SpeechScreenCommandEvents::PLAY, StrategicScreenCommandEvents::DISPLAY_VIEW,
                 StrategicScreenCommandEvents::PLAY, ScriptScreenCommandEvents::DISPLAY_VIEW,
                 ScriptScreenCommandEvents::PLAY, OverlayTutorialEvent::PLAY,
                 TutorialModel::EVT_TUTORIAL_END})
            listeners += context.dispatcher.on(type, [this](platform::Event& e) {
                // Keeps what follows the last dot, so a type such as "a.b.PLAY" is written as
                // PLAY. Without a dot, rfind() gives npos, adding 1 wraps it to 0, and the whole
                // name is kept. Several types end up with the same short name, and their place in
                // the journal tells them apart.
                std::string name = e.type.substr(e.type.rfind('.') + 1);
                // An event with a tutorial payload must carry the very speech object that the test
                // handed in. Another pointer adds a mark to the line, and the comparison of the
                // journal then fails. Events without that payload are written as they are.
                if (auto* init = e.as<AbstractTutorialEvent>(); init && init->speech != speech)
                    name += " (other speech)";
                journal.push_back(name);
            });
    }
};

using Journal = std::vector<std::string>;

TEST_F(TutorialCommandsTest, AScreenFadesItsChannelThenPlaysItsSoundBetweenItsViewAndItsSpeech) {
    VideoTutorialEvent video(TutorialVideoScreen::EXECUTE, speech,
                             {"music", "music/tuto_loop_01.mp3", audio::LoopsData::MAX_LOOPS, "music"},
                             "assets/videos/tutorial-intro.mp4", false);
    // The channel to stop is faded before the new sound is requested on it. The other way round,
    // the fade would also reach the sound that has just started.
    VideoScreenCommand{audio, config, context.dispatcher, video}.execute();
    EXPECT_EQ(journal, (Journal{"DISPLAY_VIEW", "fade music 500",
                                "play music /sounds/music/tuto_loop_01.mp3 x" +
                                    std::to_string(audio::LoopsData::MAX_LOOPS.value()),
                                "PLAY"}));

    // The journal is emptied between the screens, so each comparison covers a single command.
    journal.clear();
    SpeechTutorialEvent quiet(TutorialSpeechScreen::EXECUTE, speech, {});
    SpeechScreenCommand{audio, config, context.dispatcher, quiet}.execute();
    EXPECT_EQ(journal, Journal{"PLAY"}) << "no channel, no sound; no view change for a speech";

    journal.clear();
    auto tree = std::make_shared<resolution::ScriptTreeBuilder>();
    // This listener is added only now because the scene is the one screen that raises this event.
    // It compares pointers: the tree must be handed over, not copied.
    listeners += context.dispatcher.on(match::MatchModel::PLAY_SCRIPT, [&](platform::Event& e) {
        EXPECT_EQ(e.as<match::PlayScriptEvent>()->tree, tree) << "the scene's own tree";
        journal.push_back("PLAY_SCRIPT");
    });
    // The loops are left empty here and the journal shows x0, so a sound without a given count is
    // requested with 0 loops.
    ScriptTutorialEvent scene(TutorialScriptScreen::EXECUTE, speech,
                              {"fx", "tuto/tuto_cowboy_11.mp3", {}, {}}, tree);
    ScriptScreenCommand{audio, config, context.dispatcher, scene}.execute();
    EXPECT_EQ(journal,
              (Journal{"DISPLAY_VIEW", "play fx /sounds/tuto/tuto_cowboy_11.mp3 x0", "PLAY_SCRIPT", "PLAY"}))
        << "the resolution view is shown before it is handed the scene";
}

TEST_F(TutorialCommandsTest, AStrategicScreenSetsTheFieldUpBeforeItsClipAndItsSpeech) {
    auto setUps = std::make_shared<std::vector<StrategicBrellumerConfig>>();
    setUps->push_back(StrategicBrellumerConfig(R::FIRST_BRELLUMER, cast, translator));
    setUps->back().position(-1, 3);
    // The fixture already listens to this event and was registered first, so the journal gets PLAY
    // and then the state of the field at the moment the clip starts.
    listeners += context.dispatcher.on(OverlayTutorialEvent::PLAY, [this](platform::Event&) {
        journal.push_back(cast.getBrellumer(R::FIRST_BRELLUMER)->onField ? "field set" : "field empty");
    });
    // The clip comes first because no earlier pass has put the character on the field yet. In the
    // opposite order, "field set" could be the work of the pass before and would prove nothing.
    for (std::optional<std::string> clip :
         {std::optional<std::string>("Step00"), std::optional<std::string>()}) {
        journal.clear();
        StrategicTutorialEvent init(TutorialStrategicScreen::EXECUTE, speech,
                                    {"fx", "tuto/tuto_cowboy_10.mp3", {}, {}}, nullptr, setUps,
                                    HexPoint{-1, 3}, clip);
        // This command takes the model as well, since the set-ups are applied to the field through
        // it.
        StrategicScreenCommand{audio, config, context.dispatcher, *model, init}.execute();
        if (clip) {
            // The first PLAY is that of the clip, followed by the note on the field, and the last
            // is the screen's own, which brings the speech.
            EXPECT_EQ(journal, (Journal{"DISPLAY_VIEW", "play fx /sounds/tuto/tuto_cowboy_10.mp3 x0", "PLAY",
                                        "field set", "PLAY"}));
        } else {
            EXPECT_EQ(journal,
                      (Journal{"DISPLAY_VIEW", "play fx /sounds/tuto/tuto_cowboy_10.mp3 x0", "PLAY"}))
                << "no clip, no overlay";
        }
        // The field is checked in both passes: leaving out the clip must not leave out the set-up
        // or the blinking cell.
        EXPECT_EQ(cast.getBrellumer(R::FIRST_BRELLUMER)->position, (HexPoint{-1, 3}));
        EXPECT_EQ(field.blinkingCell(), (HexPoint{-1, 3}));
    }
}

TEST_F(TutorialCommandsTest, TheCloseButtonFadesEveryChannelThenEndsTheTutorialOnce) {
    // Nothing is playing at this point, yet every channel is faded: the command does not ask what
    // is in use. The end is raised after the last fade, and the exact comparison also shows that
    // it is raised a single time.
    TerminateTutorialCommand{audio, *model}.execute();
    EXPECT_EQ(journal, (Journal{"fade ambiant 500", "fade foley 500", "fade fx 500", "fade music 500",
                                "fade uiEvent 500", "fade step 500", "EVT_TUTORIAL_END"}));
    // The state is checked apart from the event, because other code asks the model whether the
    // tutorial is over.
    EXPECT_TRUE(model->ended());
}

} // namespace
} // namespace brellum::client::tutorial
