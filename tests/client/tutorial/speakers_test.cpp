// The tutorial's speaker boxes made from the match's built art: each speaker's layout, portrait and
// name, a new box on every call, and a value that is no speaker refused.

#include "client/tutorial/tutorial_art.h"
#include "client/tutorial/view/tutorial_speakers.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/text_field.h"

#include <gtest/gtest.h>

namespace brellum::client::tutorial {
namespace {

using S = TutorialSpeechCharacters;

TEST(TutorialSpeakers, EachSpeakerHasItsLayoutPortraitAndName) {
    // Three names are enough for the seven speakers: the numbered variants of a speaker differ in
    // their portrait and share the name and the side.
    i18n::JSONTranslator translator(R"({"tutorial_characters_jorrik": {"en": "Coach Jorrik"},
        "tutorial_characters_1": {"en": "Brock"}, "tutorial_characters_2": {"en": "Dana"}})");
    translator.setLanguage("en");
    TutorialSpeechSkinFactory factory(translator, libraries());
    struct Case {
        S value;
        std::string label, portrait, name;
    };
    const std::vector<Case> cases = {
        {S::JORRIK, "LEFT", "JORRIK1", "Coach Jorrik"},  {S::DORVIKETTE, "RIGHT", "DORVIK1", "Dana"},
        {S::BRELLDOZER, "RIGHT", "GRUNDAR1", "Brock"},   {S::JORRIK_2, "LEFT", "JORRIK2", "Coach Jorrik"},
        {S::DORVIKETTE_2, "RIGHT", "DORVIK2", "Dana"},   {S::BRELLDOZER_2, "RIGHT", "GRUNDAR2", "Brock"},
        {S::BRELLDOZER_3, "RIGHT", "GRUNDAR3", "Brock"},
    };
    // Time moves on this clock only when the test advances it, so the frames do not depend on the
    // speed of the machine.
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    stage->startFrames();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portrait);
        auto box = factory.getSpeechSkin(c.value);
        stage->addChild(box);
        // The box is on the stage before the clock moves, so the frames of this advance reach it
        // before its labels and its text are read.
        clock.advance(100);
        EXPECT_EQ(box->currentLabel(), c.label);
        auto portrait = std::dynamic_pointer_cast<match::Character>(box->getChildByName("character"));
        ASSERT_TRUE(portrait);
        EXPECT_EQ(portrait->currentLabel(), c.portrait);
        EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(box->getChildByName("nameField"))->text(),
                  c.name);
        // The first box is still held here, so the new one cannot reuse its address and the
        // comparison is a sound proof of a second object.
        EXPECT_NE(factory.getSpeechSkin(c.value), box) << "a new box on every call";
        // Each speaker is checked on an empty stage, without the box of the one before.
        stage->removeChild(*box);
    }
    // The message is checked too, which EXPECT_THROW cannot do, hence the try block. FAIL() covers
    // the case where nothing is thrown.
    try {
        factory.getSpeechSkin(S(8));
        FAIL() << "8 is no speaker";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "'character' parameter has unsupported value.");
    }
    EXPECT_THROW(factory.getSpeechSkin(S(0)), ArgumentError);
}

} // namespace
} // namespace brellum::client::tutorial
