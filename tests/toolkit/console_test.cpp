#include "toolkit/utils/console.h"

#include "ui_fixture.h"

#include <tuple>

namespace brellum::toolkit::utils {
namespace {

using logging::Level;

class ConsoleTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        target = std::make_shared<InternalConsoleTarget>("CONSOLE");
        logging::LoggingConfiguration::reset(Level::DEBUG, {target});
    }
    void TearDown() override {
        InternalConsoleTarget::setView(nullptr);
        logging::LoggingConfiguration::useDefaults();
    }
    std::shared_ptr<InternalConsoleView>
    makeConsole(unsigned maxLines = InternalConsoleView::MAX_LINES,
                unsigned tolerance = InternalConsoleView::MAX_LINES_TOLERANCE) {
        auto console = std::make_shared<InternalConsoleView>(maxLines, tolerance);
        console->setSize(1024, 300);
        stage->addChild(console);
        return console;
    }
    /// Whether some glyph of the console is drawn in that colour (small glyphs are blended, so
    /// nearly).
    static bool near(std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) return false;
        return true;
    }
    bool shows(const InternalConsoleView& console, std::uint32_t color) {
        auto image = platform::captureBitmap(console);
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                if (near(image->getPixel32(x, y), color)) return true;
        return false;
    }
    std::shared_ptr<InternalConsoleTarget> target;
    logging::Logger logger = logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.Test");
};

TEST_F(ConsoleTest, LinesQueuedBeforeTheConsoleShowInOrderAndColoured) {
    logger.warn("first {}", 1);
    logger.error("second");
    auto console = makeConsole();
    logger.debug("third");
    console->addSeparator();
    const std::string text = console->textField()->text();
    ASSERT_LT(text.find("first 1"), text.find("second"));
    ASSERT_LT(text.find("second"), text.find("third"));
    for (std::uint32_t color : {0xFFFF00u, 0xFF8844u, 0x3EBAE3u, InternalConsoleView::INTERNAL_LEVEL_COLOR})
        EXPECT_TRUE(shows(*console, color)) << std::hex << color;
    EXPECT_FALSE(shows(*console, 0xFF4444u));
    EXPECT_NE(text.find(std::string(113, '-')), std::string::npos);
    shoot("console");
}

TEST_F(ConsoleTest, AutoScrollFollowsOnlyAReaderAtTheBottom) {
    auto console = makeConsole();
    auto& field = *console->textField();
    for (int i = 0; i < 60; ++i)
        console->appendLog("line " + std::to_string(i), Level::INFO);
    EXPECT_EQ(field.scrollV(), field.maxScrollV());
    field.setScrollV(3); // the reader scrolls up
    console->appendLog("more", Level::INFO);
    EXPECT_EQ(field.scrollV(), 3);
    console->disableAutoScroll();
    field.setScrollV(field.maxScrollV());
    console->appendLog("more", Level::INFO);
    EXPECT_LT(field.scrollV(), field.maxScrollV());
    console->enableAutoScroll();
    EXPECT_EQ(field.scrollV(), field.maxScrollV());
}

// Small limits: the rule is the same as the shipped 1000 and 500.
TEST_F(ConsoleTest, TrimsToTheLimitOnlyOnceTheToleranceIsPassed) {
    auto console = makeConsole(10, 5);
    for (int i = 0; i < 14; ++i)
        console->appendLog("row " + std::to_string(i), Level::INFO);
    EXPECT_EQ(console->textField()->numLines(), 15); // the last line feed opens an empty row
    console->appendLog("row 14", Level::INFO);
    EXPECT_EQ(console->textField()->numLines(), 10);
    EXPECT_EQ(console->textField()->text().rfind("row 6\n", 0), 0u);
    console->clearConsole();
    console->appendLog("after", Level::FATAL);
    EXPECT_TRUE(shows(*console, 0xFF4444u));
    EXPECT_FALSE(shows(*console, 0xCCCCCCu));
}

TEST_F(ConsoleTest, ARightClickOffersItsMenuWhoseEntriesDoWhatTheySay) {
    auto console = makeConsole();
    std::shared_ptr<platform::ContextMenu> offered;
    stage->onContextMenu = [&](std::shared_ptr<platform::ContextMenu> menu, platform::Point) {
        offered = menu;
    };
    stage->contextClick({200, 150});
    ASSERT_EQ(offered, console->menu());
    auto& items = offered->customItems;
    using Entry = std::tuple<std::string, bool, bool>; // caption, rule before, enabled
    std::vector<Entry> entries;
    for (const auto& item : items)
        entries.emplace_back(item->caption, item->separatorBefore, item->enabled);
    EXPECT_EQ(entries, (std::vector<Entry>{{"Clear console", false, true},
                                           {"Disable auto-scroll", true, true},
                                           {"Enable auto-scroll", false, false},
                                           {"Add separator", true, true}}));

    auto& field = *console->textField();
    for (int i = 0; i < 60; ++i)
        logger.info("line {}", i);
    items[1]->onSelect();
    EXPECT_FALSE(console->autoScroll());
    EXPECT_FALSE(items[1]->enabled);
    EXPECT_TRUE(items[2]->enabled);
    field.setScrollV(2);
    items[2]->onSelect();
    EXPECT_EQ(field.scrollV(), field.maxScrollV()) << "enabling jumps to the last line";
    EXPECT_TRUE(items[1]->enabled);
    EXPECT_FALSE(items[2]->enabled);

    items[3]->onSelect();
    EXPECT_NE(field.text().find(std::string(113, '-') + "\n"), std::string::npos);
    logger.warn("before the clear");
    items[0]->onSelect();
    EXPECT_EQ(field.text(), "");
    logger.error("after the clear");
    EXPECT_EQ(field.text(), "after the clear\n");
    EXPECT_TRUE(shows(*console, 0xFF8844u)) << "a later line keeps its level's colour";
    EXPECT_FALSE(shows(*console, 0xFFFF00u));
    EXPECT_FALSE(shows(*console, InternalConsoleView::INTERNAL_LEVEL_COLOR));
}

} // namespace
} // namespace brellum::toolkit::utils
