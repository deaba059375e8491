/*
 * Loads small art libraries from text, puts illustrations on a stage and checks what they display.
 * The first test gives one team picture characters of differing class, gender and unique number,
 * then reads back the figure's frame label and the number of log lines. The second mirrors a panel
 * and follows the horizontal scales down to the letters of a word. Both register the illustration
 * classes before loading, since the symbols name those classes as their base.
 */
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "sprites/illustration.h"
#include "support/application.h"
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

using namespace brellum;
using namespace brellum::sprites;

namespace {

// One figure with a blank frame, one class skin and one unique character's skin.
constexpr const char* FIGURES = R"({"format": "brellum-art/1", "name": "figures", "frameRate": 25,
    "shapes": {"dot": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-4 -4 8 8'><circle r='4' fill='#fff'/></svg>"}},
    "symbols": {
      "Figure": {"base": "BrellumerIllustrationGroup", "frames": 3,
                 "labels": [[0, "cg_0"], [1, "cg_142"], [2, "cg_201"]],
                 "layers": [{"keys": [{"frame": 0, "duration": 3, "shape": "dot"}]}]},
      "Team": {"base": "BrellumerIllustration",
               "layers": [{"keys": [{"frame": 0, "symbol": "Figure", "name": "cig_1"}]}]}}})";

// A character with fixed answers. A unique number of 0 stands for an ordinary character, so
// isUniqueCharacter() follows from the same field that uniqueCharacter() returns.
struct Character : IBrellumerSprite {
    int cls, sex;
    std::uint32_t unique;
    std::map<std::uint32_t, toolkit::Color3> palette{{1, toolkit::Color3{200, 40, 40}}};
    Character(int c, int g, std::uint32_t u)
        : cls(c)
        , sex(g)
        , unique(u) {}
    int brellumerClass() const override { return cls; }
    void setBrellumerClass(int c) override { cls = c; }
    int gender() const override { return sex; }
    bool isUniqueCharacter() const override { return unique != 0; }
    std::uint32_t uniqueCharacter() const override { return unique; }
    const std::map<std::uint32_t, toolkit::Color3>& colors() const override { return palette; }
    bool hasBall() const override { return false; }
    void release() override {}
    SpindrelAnimationProvider* getAnimationProvider() override { return nullptr; }
};

TEST(BrellumerIllustration, AFigureWithoutItsSkinShowsItsClassOrTheBlankFigureAndSaysSo) {
    test::application();
    registerIllustrationClasses();
    auto log = std::make_shared<toolkit::logging::MemoryTarget>();
    toolkit::logging::LoggingConfiguration::reset(toolkit::logging::Level::INFO, {log});
    const auto library = platform::ArtLibrary::load(FIGURES);
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);

    struct Case {
        int cls, gender;
        std::uint32_t unique;
        const char* shown;
        bool warned;
    };
    // FIGURES has a frame for class 14 with gender 2 (cg_142) and one for unique character 201
    // (cg_201). Unique 501 has no frame, so the class skin cg_142 shows and one line is logged.
    // Class 9 with gender 1 has no frame either, which leaves the blank cg_0, again with one line.
    for (const auto& c : {Case{14, 2, 0, "cg_142", false}, Case{14, 2, 201, "cg_201", false},
                          Case{14, 2, 501, "cg_142", true}, Case{9, 1, 0, "cg_0", true}}) {
        // One target gathers the lines of the whole loop, so it is emptied for the count below to
        // hold for this case alone.
        log->lines.clear();
        // Declared before team, which is given its address, so that it is destroyed after team
        // when the turn ends.
        Character character(c.cls, c.gender, c.unique);
        auto team = library->createAs<BrellumerIllustration>("Team");
        team->initFrom({&character}, nullptr);
        stage->addChild(team);
        auto figure = std::dynamic_pointer_cast<platform::MovieClip>(team->getChildByName("cig_1"));
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->currentLabel(), c.shown) << c.cls << c.gender << " " << c.unique;
        EXPECT_TRUE(figure->visible);
        EXPECT_EQ(log->lines.size(), c.warned ? 1u : 0u) << c.unique;
        stage->removeChild(*team);
    }
    toolkit::logging::LoggingConfiguration::useDefaults();
}

TEST(IllustrationLettering, AWordReadsFromLeftToRightOnAMirroredPanelAndKeepsItsPlace) {
    test::application();
    registerIllustrationClasses();
    const auto library = platform::ArtLibrary::load(R"({"format": "brellum-art/1", "name": "panels",
        "frameRate": 25,
        "shapes": {"word": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 4'><rect width='8' height='4'/></svg>"}},
        "symbols": {
          "Word": {"base": "IllustrationLettering", "layers": [{"keys": [{"frame": 0, "shape": "word"}]}]},
          "Panel": {"base": "BrellumerIllustration", "frames": 2,
                    "layers": [{"keys": [{"frame": 0, "duration": 2, "symbol": "Word", "name": "shout",
                                          "x": 50, "scaleX": 1.5}]}]}}})");
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);
    for (double mirror : {1.0, -1.0}) {
        auto panel = library->createAs<BrellumerIllustration>("Panel");
        panel->scaleX = mirror;
        stage->addChild(panel);
        auto shout =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(panel->getChildByName("shout"));
        ASSERT_TRUE(shout);
        ASSERT_EQ(shout->numChildren(), 1);
        // The product is the horizontal scale the letters end up with. On the panel at -1, the
        // word and its child must together give -1.5 for it to stay 1.5; which of the two carries
        // the flip is left open.
        const double letters = panel->scaleX * shout->scaleX * shout->getChildAt(0)->scaleX;
        EXPECT_DOUBLE_EQ(letters, 1.5) << "mirror " << mirror;
        // Holds only if shout->x is still 50 on both panels: the mirrored one then puts the word
        // at -50.
        EXPECT_DOUBLE_EQ(panel->scaleX * shout->x, 50 * mirror)
            << "the word stays where the mirrored panel has it";
        stage->removeChild(*panel);
    }
}

} // namespace
