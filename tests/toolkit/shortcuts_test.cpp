/*
 * Sends keys to a focused child of a stage and records the events that ShortcutManager raises in
 * answer. The manager hears keys from initialize() until dispose(), and compares the event type,
 * the key code and the modifiers with each shortcut. With no second argument to initialize(),
 * events come out on the manager itself, where the fixture listens.
 */
#include "toolkit/utils/shortcuts.h"

#include "platform/display_stage.h"

#include <gtest/gtest.h>

namespace brellum::toolkit::utils {
namespace {

using platform::Key;
using platform::KeyboardEvent;

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.addChild(field);
        stage.setFocus(field);
        for (const std::string& type :
             std::initializer_list<std::string>{"closeLobby", "closeMatch", "second"})
            listeners += manager.on(type, [this](platform::Event& e) { raised.push_back(e.type); });
    }
    void press(std::uint32_t key, platform::Modifiers mods) { stage.keyDown(key, 0, {}, mods); }

    platform::ManualScheduler clock;
    platform::Stage stage{clock};
    std::shared_ptr<platform::Sprite> field = std::make_shared<platform::Sprite>();
    ShortcutManager manager;
    std::vector<std::string> raised;
    // Declared after manager and raised, so it is destroyed before the objects its handlers use.
    platform::Listeners listeners;
};

TEST_F(ShortcutTest, ModifiersMustMatchExactly) {
    manager.initialize(stage);
    // The two flags ask for ctrl and shift. Alt is not asked for and must then be up, so
    // ctrl+shift+alt raises nothing.
    manager.addShortcut(
        std::make_shared<KeyboardShortcut>(KeyboardEvent::KEY_DOWN, 76, "closeLobby", true, true));
    struct Case {
        platform::Modifiers mods;
        bool raises;
    };
    for (auto [mods, raises] : {Case{{true, true, false}, true}, Case{{true, true, true}, false},
                                Case{{true, false, false}, false}, Case{{false, false, false}, false}}) {
        raised.clear();
        press(76, mods); // pressed on a child: the key bubbles to the stage
        // On failure the three digits show ctrl, shift and alt, such as 110.
        EXPECT_EQ(raised.size(), raises ? 1u : 0u) << mods.ctrl << mods.shift << mods.alt;
    }
}

TEST_F(ShortcutTest, EveryMatchRaisesInOrderAndKeyUpIsNotKeyDown) {
    manager.initialize(stage);
    manager.addShortcut(
        std::make_shared<KeyboardShortcut>(KeyboardEvent::KEY_DOWN, Key::SPACE, "closeMatch", true));
    manager.addShortcut(
        std::make_shared<KeyboardShortcut>(KeyboardEvent::KEY_DOWN, Key::SPACE, "second", true));
    manager.addShortcut(std::make_shared<KeyboardShortcut>(KeyboardEvent::KEY_UP, 123, "closeLobby"));
    press(Key::SPACE, {true, false, false});
    // Both space shortcuts wait for KEY_DOWN and the KEY_UP one has another key code, so this
    // release adds nothing. The expected order is that of the addShortcut calls.
    stage.keyUp(Key::SPACE, 0, {true, false, false});
    EXPECT_EQ(raised, (std::vector<std::string>{"closeMatch", "second"}));
}

TEST_F(ShortcutTest, InitialisedOnceUntilDisposed) {
    platform::EventDispatcher elsewhere;
    manager.initialize(stage);
    try {
        // The refused call must leave the first set-up as it was. Had it switched to elsewhere,
        // the press below would not reach raised.
        manager.initialize(stage, &elsewhere);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Manager is already initialized.");
    }
    manager.addShortcut(
        std::make_shared<KeyboardShortcut>(KeyboardEvent::KEY_DOWN, 76, "closeLobby", true, true));
    press(76, {true, true, false});
    EXPECT_EQ(raised.size(), 1u); // still on the manager itself
    manager.dispose();
    press(76, {true, true, false});
    EXPECT_EQ(raised.size(), 1u);
    // After dispose() the manager may be initialised again, this time with the dispatcher refused
    // above.
    manager.initialize(stage, &elsewhere);
    EXPECT_THROW(ShortcutManager().addShortcut(nullptr), std::logic_error);
}

} // namespace
} // namespace brellum::toolkit::utils
