#include "client/tutorial/screen/tutorial_screens.h"

namespace brellum::client::tutorial {

namespace {
// Neither kind is ever a checkpoint, whatever its builder said.
TutorialScreenFields withoutCheckPoint(TutorialScreenFields fields) {
    fields.isCheckPoint = false;
    return fields;
}
} // namespace

TutorialSpeechScreen::TutorialSpeechScreen(TutorialScreenFields fields)
    : BaseTutorialScreen(withoutCheckPoint(std::move(fields))) {}

std::unique_ptr<AbstractTutorialEvent> TutorialSpeechScreen::getInitEvent() const {
    return std::make_unique<SpeechTutorialEvent>(EXECUTE, speech(), sounds());
}

TutorialVideoScreen::TutorialVideoScreen(TutorialScreenFields fields, std::string videoFile, bool loop)
    : BaseTutorialScreen(withoutCheckPoint(std::move(fields)))
    , videoFile(std::move(videoFile))
    , loop(loop) {}

std::unique_ptr<AbstractTutorialEvent> TutorialVideoScreen::getInitEvent() const {
    return std::make_unique<VideoTutorialEvent>(EXECUTE, speech(), sounds(), videoFile, loop);
}

} // namespace brellum::client::tutorial
