// The tutorial's pictures. "tutorial": in every language, the speech box across the top of the
// stage with the coach on the left and his arrow, and with a character on the right and the gong
// under a list of errors, above the seven speaker boxes. "tutorial-help": each help clip over the
// planning field set up as its screen sets it, at the start, the middle and the end of the clip.

#include "shots.h"

#include "client/i18n/translator.h"
#include "client/match/view/field_scene.h"
#include "client/tutorial/view/tutorial_speakers.h"
#include "platform/art.h"
#include "platform/io.h"
#include "toolkit/ui/text_zone.h"

namespace brellum::shots {
namespace {

using client::match::HexPoint;
using client::match::testing::FieldScene;
using client::tutorial::TutorialSpeechCharacters;

std::shared_ptr<platform::DisplayObjectContainer> child(platform::DisplayObjectContainer& in,
                                                        const char* name) {
    // The cast gives null both for a missing child and for one that is not a container, so one
    // test covers the two cases.
    auto found = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(in.getChildByName(name));
    if (!found) throw std::runtime_error(std::string("SpeechUI has no container ") + name);
    return found;
}

/// The speech box as the tutorial fills it: a speaker box, a text and a next button.
std::shared_ptr<platform::DisplayObjectContainer>
speechBox(const platform::ArtLibraries& libraries, std::shared_ptr<platform::DisplayObject> speaker,
          bool left, const platform::Markup& text, std::uint32_t colour, bool gong, const std::string& ok) {
    auto box =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(libraries.create("ui_match:SpeechUI"));
    if (!box) throw std::runtime_error("ui_match:SpeechUI is not a container");
    // The speaker becomes a child of the new box, so each call needs a skin of its own.
    child(*box, left ? "leftSpeaker" : "rightSpeaker")->addChild(std::move(speaker));
    auto zone = std::make_shared<toolkit::ui::TextZone>();
    zone->setSize(620, 160);
    zone->defaultFontSize = 16;
    zone->defaultTextColor = toolkit::Color3::fromRgbUInt(colour);
    // The text is aligned to the speaker's side, so it starts next to whoever is talking.
    zone->defaultTextAlign = left ? platform::TextAlign::LEFT : platform::TextAlign::RIGHT;
    zone->setContent(text);
    child(*box, "text")->addChild(zone);
    auto next = child(*box, "nextButton");
    if (gong) {
        auto button = libraries.create("ui_match:NewGongButton");
        // A button that has no text field named "label" is left with its own text. That is no
        // reason to stop, unlike a container missing from the box itself.
        if (auto label = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(button))
            if (auto field = std::dynamic_pointer_cast<platform::TextField>(label->getChildByName("label")))
                field->setText(ok);
        next->addChild(button);
    } else {
        auto arrow = libraries.create("ui_match:BasedGreenButtonLeftRight");
        arrow->setHeight(60);
        arrow->setWidth(37.8);
        // Negating the scale mirrors the arrow and keeps its width. It comes after the sizing, so
        // that it works on the final scale: 0.5 would become -0.5.
        arrow->scaleX = -arrow->scaleX;
        next->addChild(arrow);
    }
    return box;
}

// Lays out one sheet for each language from top to bottom: the coach's box at y = 0, the error box
// at 200 and the row of speakers at 410.
void speech(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        auto* context = client->mainApp().context();
        if (!context) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        // Both references point into the client's injector, so the client must stay alive while
        // the sheet is being built.
        const auto& translator = context->injector.get<client::i18n::ITranslator>();
        const auto& libraries = context->injector.get<platform::ArtLibraries>();
        client::tutorial::TutorialSpeechSkinFactory factory(translator, libraries);
        // The backdrop covers the whole 1024 by 600 and also holds the boxes. A sprite's own
        // drawing lies under its children, so the fill stays behind them.
        auto sheet = std::make_shared<platform::Sprite>();
        sheet->graphics.beginFill(0x2B1B12, 1);
        sheet->graphics.drawRect(0, 0, 1024, 600);
        stage->addChild(sheet);
        sheet->addChild(
            speechBox(libraries, factory.getSpeechSkin(TutorialSpeechCharacters::JORRIK), true,
                      platform::Markup::trusted("<br />" + translator.getText("tutorial_intro_00")), 0xFFFFFF,
                      false, ""));
        // The breaks are markup, which is why the string is passed on unescaped. It reads as two
        // numbered errors, an empty line and a closing sentence.
        const std::string errors = "1 ) " + translator.getText("tutorial_characters_1") + "<br />2 ) " +
                                   translator.getText("tutorial_strategic_step1_03") + "<br /><br />" +
                                   translator.getText("tutorial_resolution_step1_02");
        auto second =
            speechBox(libraries, factory.getSpeechSkin(TutorialSpeechCharacters::DORVIKETTE_2), false,
                      platform::Markup::trusted(errors), 0xFF0000, true, translator.getText("ok"));
        second->y = 200;
        sheet->addChild(second);
        // The numbers 1 to 7 are cast straight to the enum, so they must stay valid speakers. The
        // boxes start every 144 from x = 12, the last at 12 + 6 * 144 = 876, which leaves it 148
        // before the stage's edge.
        for (int i = 1; i <= 7; ++i) {
            auto box = factory.getSpeechSkin(TutorialSpeechCharacters(i));
            box->scaleX = box->scaleY = 0.9;
            box->x = 12 + (i - 1) * 144;
            box->y = 410;
            sheet->addChild(box);
        }
        shots.loop.advance(80);
        stage->frame();
        shots.shootStage(*stage, std::string("tutorial-speakers-") + lang);
    }
}

/// The tutorial's cast on the field: the left side's first two are its two characters, the right
/// side's first is the creature; the others stay off the field.
struct HelpSetup {
    // Used three times: as the symbol's name in the help library, in the names of the pictures,
    // and by orders() to choose what is ordered.
    const char* clip;
    // The first character is on the field in every setup. The cells of the other two are read only
    // when their shown flag is set, so {0, 0} beside a false flag is a filler.
    HexPoint first, second, mervok;
    bool secondShown, mervokShown, firstKo, secondKo, mervokKo;
    // Says who holds the ball: nobody, brellumer 1 or brellumer 101.
    enum class Ball { GROUND, FIRST, MERVOK } ball;
    // Needed even when the ball is held. place() does not take it from the holder, so the table
    // repeats the holder's cell, and the two must be changed together.
    HexPoint ballCell;
};

// The values are matched to the fields by position, so the five flags must keep their order.
// Step05, for example, puts 1 at (8, -8) with the ball, 2 at (5, -3) and 101, knocked out, at (5,
// -2). Several steps follow on from each other: the cells ordered in Step05, (13, -8) and (8, -3),
// are where Step06 starts.
constexpr HelpSetup SETUPS[] = {
    {"Step00", {5, -10}, {-6, -3}, {0, 0}, true, false, false, false, false, HelpSetup::Ball::GROUND, {0, 3}},
    {"Step01", {-1, -4}, {0, 0}, {0, 0}, false, false, false, false, false, HelpSetup::Ball::GROUND, {0, 3}},
    {"Step02", {-1, 3}, {0, 0}, {3, 3}, false, true, false, false, false, HelpSetup::Ball::MERVOK, {3, 3}},
    {"Step03", {3, -3}, {0, 0}, {3, -5}, false, true, false, false, false, HelpSetup::Ball::MERVOK, {3, -5}},
    {"Step04", {3, -3}, {0, 0}, {5, -2}, false, true, false, false, true, HelpSetup::Ball::GROUND, {6, -7}},
    {"Step05", {8, -8}, {5, -3}, {5, -2}, true, true, false, false, true, HelpSetup::Ball::FIRST, {8, -8}},
    {"Step06", {13, -8}, {8, -3}, {12, -7}, true, true, true, true, false, HelpSetup::Ball::GROUND, {16, -7}},
    {"Step07Class",
     {20, -8},
     {8, -3},
     {12, -7},
     true,
     true,
     false,
     true,
     true,
     HelpSetup::Ball::FIRST,
     {20, -8}},
    {"Step08Class",
     {20, -8},
     {8, -3},
     {12, -7},
     true,
     true,
     false,
     true,
     true,
     HelpSetup::Ball::FIRST,
     {20, -8}},
};

// Clears the field first: side + k + 1 runs through 1 to 8 and 101 to 108. Whoever put() does not
// bring back afterwards stays off.
void place(FieldScene& scene, const HelpSetup& s) {
    for (int k = 0; k < 8; ++k)
        for (int side : {0, 100})
            scene.b(side + k + 1)->onField = false;
    auto put = [&](int id, HexPoint cell, bool ko) {
        auto b = scene.b(id);
        b->onField = true;
        b->position = cell;
        b->status = ko ? protocol::BrellumerStatus::KO : protocol::BrellumerStatus::OK;
    };
    put(1, s.first, s.firstKo);
    if (s.secondShown) put(2, s.second, s.secondKo);
    if (s.mervokShown) put(101, s.mervok, s.mervokKo);
    auto& ball = *scene.field().brellball();
    // Possession is kept in two places, the ball's status and a flag on the holder. Both are
    // written here, and the flag is set or cleared on both possible holders, so that they agree.
    ball.status = s.ball == HelpSetup::Ball::GROUND ? protocol::BrellballStatus::ON_GROUND
                                                    : protocol::BrellballStatus::HELD;
    ball.position = s.ballCell;
    scene.b(1)->setHasBall(s.ball == HelpSetup::Ball::FIRST);
    scene.b(101)->setHasBall(s.ball == HelpSetup::Ball::MERVOK);
    // Called once at the end, when figures and ball are all in place, so that the field is not
    // updated from a half-changed state.
    scene.field().update();
}

/// The orders the screen starts with, and, for `result`, the order that the clip shows being
/// given: the field's own arrow then lies under the clip's, so that the two can be compared.
void orders(FieldScene& scene, const std::string& clip, bool result) {
    using client::match::Element;
    auto& first = scene.b(1)->order();
    // Fetched for every clip, although only Step05, where the second character is on the field,
    // gives it an order.
    auto& second = scene.b(2)->order();
    if (clip == "Step01" && result) first.setTargetCell({-1, 3});
    if (clip == "Step02" && result) first.setTargetBrellumer(scene.b(101));
    // No test of `result` here: this order stands from the start, and the second call merely gives
    // it again. Step04 works the same way.
    if (clip == "Step03") {
        first.setTargetBrellumer(scene.b(101));
        first.fillWithElement(Element::EARTH);
    }
    if (clip == "Step04") {
        first.setTargetCell({8, -8});
        first.fillWithElement(Element::AIR);
    }
    // Both moves are there from the start, and `result` adds the pass alone. The move to (8, -3)
    // matters for it, since the receiver begins the turn at (5, -3).
    if (clip == "Step05") {
        first.setTargetCell({13, -8});
        first.fillWithElement(Element::AIR);
        second.setTargetCell({8, -3});
        second.setElement(0, Element::AIR);
        second.setElement(1, Element::AIR);
        if (result) first.setPassTarget(scene.b(2));
    }
    // The two slots hold different elements, so they are set one by one instead of with
    // fillWithElement(). The target (20, -8) is where Step07Class starts.
    if (clip == "Step06" && result) {
        first.setTargetCell({20, -8});
        first.setElement(0, Element::WATER);
        first.setElement(1, Element::FIRE);
    }
    scene.field().update();
}

// Takes five pictures for each setup: four moments of the clip over the starting orders, then the
// last moment again with the shown order really given.
void help(Shots& shots) {
    auto read = platform::readFileNow(shots.root + "assets/artworks/tuto-strategic-help.lib");
    if (!read.ok) throw std::runtime_error(read.error);
    // loaded on its own, as the tutorial loads it: the clips may use nothing of another library
    platform::ArtLibraries own;
    own.add(platform::ArtLibrary::load(read.data, &own));
    // Read once, outside the loop, and handed to the field scene of every setup.
    auto text = platform::readFileNow(shots.root + "resources/lang.json");
    if (!text.ok) throw std::runtime_error(text.error);
    for (const HelpSetup& setup : SETUPS) {
        // A new stage and scene for each setup, so no order or position is left over from the one
        // before.
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        stage->startFrames();
        FieldScene scene(shots.root, text.data, stage);
        // Figures come before orders, because some orders aim at a brellumer or start from its
        // cell.
        place(scene, setup);
        orders(scene, setup.clip, false);
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(
            own.create(std::string("tuto_strategic_help:") + setup.clip));
        if (!clip) throw std::runtime_error(std::string("no help clip ") + setup.clip);
        clip->mouseEnabled = false;
        clip->setMouseChildren(false);
        stage->addChild(clip);
        const int frames = clip->totalFrames();
        // Frames count from 1, but the division rounds down. A clip of 100 frames is shown at 25,
        // 50, 75 and 100; one of 3 gives 0, 1, 2 and 3, and the 0 is raised to 1 for the clip
        // while the picture's name keeps the 0.
        for (const int frame : {frames / 4, frames / 2, 3 * frames / 4, frames}) {
            clip->gotoAndStop(std::max(1, frame));
            shots.loop.advance(40);
            shots.shootStage(*stage,
                             std::string("tutorial-help-") + setup.clip + "-" + std::to_string(frame));
        }
        // the clip's last frame over the order it shows, given on the field
        orders(scene, setup.clip, true);
        // The clip is still stopped on its last frame, so this picture differs from the one before
        // only by what the field draws for the order.
        shots.loop.advance(40);
        shots.shootStage(*stage, std::string("tutorial-help-") + setup.clip + "-given");
    }
}

const bool registered = add("tutorial", speech) && add("tutorial-help", help);

} // namespace
} // namespace brellum::shots
