#pragma once
// The builders the screen list is written with: one a screen, each setter storing its value and
// giving the builder back, so that a screen is one chain of calls. A builder makes a fresh screen
// every time the sequencer shows it; the speech, the set-up lists and the ball set-up are shared.

#include "client/tutorial/screen/tutorial_screens.h"
#include "client/tutorial/script/tutorial_scripts.h"
#include "client/tutorial/view/tutorial_speakers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::tutorial {

class TutorialBaseScreenBuilder : public ITutorialScreenBuilder {
public:
    ITutorialScreenBuilder& playSound(std::string tracksControllerId, std::string url,
                                      audio::LoopsData loop) override;
    ITutorialScreenBuilder& stopSounds(std::string tracksControllerId) override;

    TutorialBaseScreenBuilder(UserInteractionMode mode, const TutorialSpeechSkinFactory& skins)
        : _mode(mode)
        , _skins(skins) {}

protected:
    /// The speaker box is made now: every screen of this builder shows that same box.
    void setSpeech(TutorialSpeechCharacters character, std::string text, bool leftAlign,
                   bool nextButtonIsGong);
    TutorialScreenFields fields(bool checkPoint = false) const;

    TutorialAdvanceType _advanceType = TutorialAdvanceType::USER;

private:
    UserInteractionMode _mode;
    const TutorialSpeechSkinFactory& _skins;
    std::shared_ptr<const SpeechData> _speech;
    AbstractTutorialEvent::Sounds _sounds;
};

class TutorialSpeechScreenBuilder : public TutorialBaseScreenBuilder {
public:
    using TutorialBaseScreenBuilder::TutorialBaseScreenBuilder;
    TutorialSpeechScreenBuilder& advanceType(TutorialAdvanceType type);
    TutorialSpeechScreenBuilder& speech(TutorialSpeechCharacters character, std::string text,
                                        bool leftAlign = true, bool nextButtonIsGong = false);
    std::shared_ptr<ITutorialScreen> buildScreen() override;
};

class TutorialVideoScreenBuilder : public TutorialBaseScreenBuilder {
public:
    using TutorialBaseScreenBuilder::TutorialBaseScreenBuilder;
    TutorialVideoScreenBuilder& advanceType(TutorialAdvanceType type);
    TutorialVideoScreenBuilder& speech(TutorialSpeechCharacters character, std::string text,
                                       bool leftAlign = true, bool nextButtonIsGong = false);
    /// The video's path under the application's resource root.
    TutorialVideoScreenBuilder& videoFile(std::string path);
    /// Honoured on USER screens only: one that moves on by itself never loops.
    TutorialVideoScreenBuilder& loop();
    std::shared_ptr<ITutorialScreen> buildScreen() override;

private:
    std::string _videoFile;
    bool _loop = false;
};

class TutorialStrategicScreenBuilder : public TutorialBaseScreenBuilder {
public:
    TutorialStrategicScreenBuilder(UserInteractionMode mode,
                                   const TutorialFieldEntitiesRepository& characters,
                                   const TutorialSpeechSkinFactory& skins)
        : TutorialBaseScreenBuilder(mode, skins)
        , _characters(characters) {}
    TutorialStrategicScreenBuilder& advanceType(TutorialAdvanceType type);
    TutorialStrategicScreenBuilder& speech(TutorialSpeechCharacters character, std::string text,
                                           bool leftAlign = true, bool nextButtonIsGong = false);
    TutorialStrategicScreenBuilder& isCheckPoint();
    TutorialStrategicScreenBuilder& brellballConfig(StrategicBrellballConfig config);
    /// Appends a set-up, applied when the screen starts.
    TutorialStrategicScreenBuilder& brellumerConfig(StrategicBrellumerConfig config);
    /// Appends an expected order, tested when the player clicks the next button.
    TutorialStrategicScreenBuilder& brellumerValidationConfig(StrategicBrellumerConfig config);
    TutorialStrategicScreenBuilder& blinkingCell(int x, int y);
    TutorialStrategicScreenBuilder& overlayClip(std::string name);
    std::shared_ptr<ITutorialScreen> buildScreen() override;

private:
    const TutorialFieldEntitiesRepository& _characters;
    bool _checkPoint = false;
    std::shared_ptr<const StrategicBrellballConfig> _brellball;
    std::shared_ptr<std::vector<StrategicBrellumerConfig>> _setUps =
        std::make_shared<std::vector<StrategicBrellumerConfig>>();
    std::shared_ptr<std::vector<StrategicBrellumerConfig>> _expected =
        std::make_shared<std::vector<StrategicBrellumerConfig>>();
    std::optional<HexPoint> _blinkingCell;
    std::optional<std::string> _overlayClip;
};

class TutorialScriptScreenBuilder : public TutorialBaseScreenBuilder {
public:
    using TutorialBaseScreenBuilder::TutorialBaseScreenBuilder;
    TutorialScriptScreenBuilder& advanceType(TutorialAdvanceType type);
    TutorialScriptScreenBuilder& speech(TutorialSpeechCharacters character, std::string text,
                                        bool leftAlign = true, bool nextButtonIsGong = false);
    TutorialScriptScreenBuilder& script(std::shared_ptr<BaseTutorialScript> scene);
    /// Asks the scene for its tree, which writes it: a scene screen is shown once.
    std::shared_ptr<ITutorialScreen> buildScreen() override;

private:
    std::shared_ptr<BaseTutorialScript> _scene;
};

/// Makes the builders and gives each kind its interaction mode: a speech keeps the field as it was,
/// a video or a scene never lets the player touch it, a strategic screen has the mode the list gives.
class TutorialScreenBuilderFactory {
public:
    explicit TutorialScreenBuilderFactory(const TutorialSpeechSkinFactory& skins)
        : _skins(skins) {}
    std::shared_ptr<TutorialStrategicScreenBuilder>
    createStrategicScreenBuilder(UserInteractionMode mode,
                                 const TutorialFieldEntitiesRepository& characters) const;
    std::shared_ptr<TutorialSpeechScreenBuilder> createSpeechOnlyScreenBuilder() const;
    std::shared_ptr<TutorialVideoScreenBuilder> createVideoScreenBuilder() const;
    std::shared_ptr<TutorialScriptScreenBuilder> createScriptScreenBuilder() const;

private:
    const TutorialSpeechSkinFactory& _skins;
};

} // namespace brellum::client::tutorial
