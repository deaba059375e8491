// The editor's animated figure: one figure at a time, the chosen animation at 60 degrees, nothing
// for a blank character, and the figure let go when the holder leaves or the editor's part goes.
#include "client/brellumercustomisation/brellumer_preview.h"

#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "support/application.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using namespace client::brellumercustomisation;
using client::club::ClubBrellumerModel;

// A ball that offers no sprite and no directions, so the holder gets the equipment reference its
// constructor wants without any ball picture being loaded or drawn.
struct NoBall : sprites::IEquipementData {
    std::shared_ptr<platform::DisplayObject> getSprite(unsigned) override { return nullptr; }
    std::vector<unsigned> getDirections() const override { return {}; }
};

// Class 6, 3 or 9 with a gender gives a character to draw, while (0, 0) gives the blank one. Id
// and name stay the same throughout, so two characters differ here by class and gender alone.
ClubBrellumerModel character(int brellumerClass, int gender) {
    ClubBrellumerModel::Fields f;
    f.id = 7;
    f.name = "Maelis";
    f.brellumerClass = brellumerClass;
    f.gender = gender;
    f.attributes = std::make_shared<client::club::BrellumerAttributesModel>();
    return ClubBrellumerModel(std::move(f));
}

/// Figures read their bone files on the loop.
struct Loop : ::testing::Test {
    platform::Application& app = test::application();
    platform::ManualScheduler loop;
    sprites::SpindrelProxy engine;
    ~Loop() override { engine.destroy(); } // the next case starts from an engine that holds nothing
    /// Lets the loads the figures asked for report, so that they hold no figure any more.
    void settle() {
        // Repeated because work run by one flush may queue more for the next; the fixed count
        // keeps the wait finite.
        for (int i = 0; i < 50; ++i)
            loop.flush();
    }
};

struct Preview : Loop {
    UniqueBrellumerSpriteFactory factory;
    NoBall ball;
    // Declared last because it takes the factory and the ball: it is built after them and
    // destroyed before them.
    BrellumerEditorSpriteHolderView holder{factory, ball};
};

TEST_F(Preview, EachCharacterShownFreesTheFigureBeforeIt) {
    holder.updateBrellumer(character(6, 1));
    ASSERT_TRUE(holder.figure());
    EXPECT_EQ(holder.figure()->parent(), &holder);
    // A weak pointer watches the figure without owning it. A shared one would itself keep the
    // figure alive and make the expiry check below fail.
    std::weak_ptr<platform::DisplayObject> first = holder.figure();
    holder.updateBrellumer(character(6, 2));
    ASSERT_TRUE(holder.figure());
    settle();
    EXPECT_TRUE(first.expired()) << "the first figure outlived the second";
    EXPECT_EQ(holder.numChildren(), 1);
}

TEST_F(Preview, ABlankCharacterShowsNoFigure) {
    holder.updateBrellumer(character(6, 1));
    // The holder lets this figure go on the blank character, yet it lives on because the factory
    // still holds the last one it made.
    std::weak_ptr<platform::DisplayObject> before = holder.figure();
    holder.updateBrellumer(character(0, 0));
    EXPECT_FALSE(holder.figure());
    EXPECT_EQ(holder.numChildren(), 0);
    EXPECT_FALSE(before.expired()) << "a blank character asks the factory for nothing";
}

TEST_F(Preview, ThePoseIsTheChosenKeyAtSixtyDegrees) {
    const auto blank = character(0, 0);
    holder.updateAnimation(blank); // nothing shown: nothing to play
    // With no key chosen yet the holder answers STATIC, even for a blank character.
    EXPECT_EQ(holder.getAnimation(blank), sprites::BrellumerAnimKeys::STATIC);
    holder.setCurrentAnimationKey(sprites::BrellumerAnimKeys::TAMPON_DOS);
    EXPECT_EQ(holder.getAnimation(blank), sprites::BrellumerAnimKeys::TAMPON_DOS);
    EXPECT_EQ(holder.getAngle(blank), 60);
    EXPECT_EQ(sprites::directionOfAngle(holder.getAngle(blank)), 2u);
}

TEST_F(Preview, TheMediatorTakesTheFigureOffWhenTheHolderLeaves) {
    BrellumerEditorSpriteHolderMediator mediator(holder);
    holder.updateBrellumer(character(3, 2));
    ASSERT_TRUE(holder.figure());
    mediator.onRemove();
    EXPECT_FALSE(holder.figure());
    EXPECT_EQ(holder.numChildren(), 0);
}

TEST_F(Loop, RemovingTheEditorsPartFreesTheFigureOnShow) {
    platform::Injector root(nullptr);
    root.mapValue(std::make_shared<NoBall>());
    // Whoever asks for the equipment interface gets the NoBall mapped just above.
    root.mapAlias<sprites::IEquipementData, NoBall>();
    platform::Context context(&root, std::make_shared<platform::ModuleDispatcher>());
    context.install<BrellumerEditorContextPart>();
    auto& shown = context.injector.get<BrellumerEditorSpriteHolderView>();
    EXPECT_EQ(&context.injector.get<client::match::IBrellumerSpriteFactory>(),
              &context.injector.get<client::match::IBrellumerSpriteFactory>())
        << "one factory for the context";
    shown.updateBrellumer(character(9, 1));
    std::weak_ptr<platform::DisplayObject> figure = shown.figure();
    // This drops the holder's reference only. The factory's own goes with the context's disposal,
    // and those of pending loads go in settle(), so the figure can expire only after both steps.
    shown.removeBrellumerAnimation();
    EXPECT_FALSE(figure.expired()) << "the factory keeps the figure it made last";
    context.dispose();
    settle();
    EXPECT_TRUE(figure.expired());
}

} // namespace
} // namespace brellum::test
