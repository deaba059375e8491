// The tutorial's speaker boxes, all seven on the sign-in screen's stage in every language: the
// coach on the left layout, the two characters on the right one.

#include "shots.h"

#include "client/i18n/translator.h"
#include "client/tutorial/view/tutorial_speakers.h"
#include "platform/art.h"

namespace brellum::shots {
namespace {

using client::tutorial::TutorialSpeechCharacters;

void speakers(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        auto* context = client->mainApp().context();
        if (!context) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        client::tutorial::TutorialSpeechSkinFactory factory(
            context->injector.get<client::i18n::ITranslator>(),
            context->injector.get<platform::ArtLibraries>());
        auto sheet = std::make_shared<platform::Sprite>();
        sheet->graphics.beginFill(0x2B1B12, 1);
        sheet->graphics.drawRect(0, 0, 1024, 600);
        stage->addChild(sheet);
        for (int i = 1; i <= 7; ++i) {
            auto box = factory.getSpeechSkin(TutorialSpeechCharacters(i));
            // Two columns at four fifths of the size: a box is as wide as half the stage.
            box->scaleX = box->scaleY = 0.8;
            box->x = 24 + ((i - 1) % 2) * 500;
            box->y = 16 + ((i - 1) / 2) * 146;
            sheet->addChild(box);
        }
        shots.loop.advance(80);
        stage->frame();
        shots.shootStage(*stage, std::string("tutorial-speakers-") + lang);
    }
}

const bool registered = add("tutorial", speakers);

} // namespace
} // namespace brellum::shots
