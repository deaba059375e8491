/*
 * Drives text flows from markup or hand-built paragraphs through to composed lines. A flow is
 * built, attached to a container and composed with composeAll; the container then reports line
 * counts and bounds, while links and inline graphics raise events of their own. Composition is
 * explicit, so changes to padding or paragraphs show only after the next composeAll. Tests that
 * need pointer or frame events also put the container on a Stage made with the fixture's
 * scheduler.
 */
#include "platform/text_flow.h"

#include "platform/display_stage.h"
#include "platform/loop.h"
#include "text_support.h"

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {
class TextFlowTest : public ::testing::Test {
protected:
    // Qt needs its GUI application object before any font is used, so it is asked for before each
    // test body runs.
    void SetUp() override { brellum::test::guiApp(); }
    // Googletest makes a new fixture for each test, so no scheduler state carries over, and as a
    // fixture member it outlives the stages that a test body makes with it.
    ManualScheduler scheduler;
};

// Three paragraphs, long enough to wrap at a width of 200 and to grow taller than 60, which the
// bounds check below relies on.
const Markup HELP =
    "<flow xmlns='urn:brellum:flow' version='2.0.0' fontFamily='VerdanaCFF' fontSize='12'>"
    "<p>The first team to carry the ball into the far end zone scores a point.</p>"
    "<p>Each turn both coaches give their orders; the server then plays them out.</p>"
    "<p><span fontWeight='bold'>Tip:</span> keep a defender near your own zone.</p></flow>"_markup;
} // namespace

TEST_F(TextFlowTest, ComposesOnlyWhenAskedAndReportsItsBounds) {
    auto flow = TextFlow::import(HELP);
    EXPECT_FALSE(flow->importError);
    flow->padding = {4, 4, 4, 4};
    auto container = std::make_shared<FlowContainer>(200, 60);
    flow->attach(container);
    // Attaching alone lays nothing out; the container stays empty until composeAll.
    EXPECT_EQ(container->numLines(), 0);
    flow->composeAll();
    const int lines = container->numLines();
    // A lower bound and not an exact count, because where the lines wrap depends on the font's
    // metrics.
    EXPECT_GE(lines, 6);
    const Rect bounds = container->composedBounds();
    EXPECT_LE(bounds.width, 200);
    // The bounds measure the composed text, not the box: they may pass the container's height of
    // 60, but never its width of 200.
    EXPECT_GT(bounds.height, 60);

    // The first and third values add height: 10 + 20 in place of 4 + 4 gives the 22 checked below.
    // The second and fourth stay at 4, so the lines keep their width and wrap as before.
    flow->padding = {10, 4, 20, 4};
    flow->composeAll();
    EXPECT_NEAR(container->composedBounds().height, bounds.height + 22, 0.5);

    // A paragraph added in code shows at the next composition only.
    TextParagraph extra;
    extra.addText("One more line.");
    flow->addParagraph(extra);
    EXPECT_EQ(container->numLines(), lines);
    flow->composeAll();
    EXPECT_EQ(container->numLines(), lines + 1);

    // Detaching clears the lines and the container's pointer to the flow at once, with no further
    // composition.
    flow->detach(*container);
    EXPECT_EQ(container->numLines(), 0);
    EXPECT_EQ(container->flow(), nullptr);
}

TEST_F(TextFlowTest, ScrollPositionNotifiesTheFlow) {
    auto flow = TextFlow::import(HELP);
    auto container = std::make_shared<FlowContainer>(200, 40);
    flow->attach(container);
    flow->composeAll();
    int notices = 0;
    auto listener = flow->on(TextFlow::SCROLL, [&](Event&) { ++notices; });
    container->setScrollTop(25);
    // Setting the position already in force must stay silent, so two calls with 25 give one
    // notice.
    container->setScrollTop(25);
    EXPECT_EQ(container->scrollTop(), 25);
    EXPECT_EQ(notices, 1);
}

TEST_F(TextFlowTest, EventLinksRaiseOnTheLinkAndBubbleToTheFlow) {
    auto stage = std::make_shared<Stage>(scheduler);
    auto flow = std::make_shared<TextFlow>();
    // The part after the event: prefix names the event that a click raises, so it has to match the
    // name the two listeners below use.
    auto link = std::make_shared<TextLink>("event:nameClickedOnChatView");
    TextParagraph line;
    line.format = {.font = "VerdanaCFF", .size = 12, .color = 0xE0E0E0};
    // The text given here becomes the link's own text, which the listener reads back as Ann.
    line.addLink(link, "Ann", {.bold = true});
    line.addText(" : hello");
    flow->addParagraph(line);
    auto away = std::make_shared<TextLink>("https://example.org/shop", "_blank");
    TextParagraph second;
    second.addLink(away, "shop");
    flow->addParagraph(second);

    auto container = std::make_shared<FlowContainer>(300, 100);
    // The offset tells stage and container coordinates apart: a press at stage x 60 falls at 10
    // inside the container, within Ann, and the event must report 60.
    container->x = 50;
    stage->addChild(container);
    flow->attach(container);
    flow->composeAll();

    std::vector<std::string> seen;
    // The typed constant gives the listener a TextLinkEvent with its link and stage position; the
    // flow's listener uses the bare name and receives a plain Event.
    static constexpr EventType<TextLinkEvent> NAME_CLICKED{"nameClickedOnChatView"};
    auto onLink = link->on(NAME_CLICKED, [&](TextLinkEvent& e) {
        seen.push_back("link " + e.link->text + " at " + std::to_string(static_cast<int>(e.stageX)));
    });
    auto onFlow = flow->on("nameClickedOnChatView", [&](Event&) { seen.push_back("flow"); });
    // An address without the event: prefix is not raised under a name of its own. It arrives at
    // the stage as a request to open it, carrying the link's href and target.
    auto onOpen = stage->on(TextLinkEvent::OPEN_ADDRESS, [&](TextLinkEvent& e) {
        seen.push_back("open " + e.link->href + " " + e.link->target);
    });
    // A click takes both a press and a release, here at the same point.
    stage->pointerDown({60, 8});
    stage->pointerUp({60, 8});
    // The two paragraphs take one line each, so three quarters of the composed height is the
    // middle of the second line.
    const double secondLine = container->composedBounds().height * 0.75;
    stage->pointerDown({55, secondLine});
    stage->pointerUp({55, secondLine});
    // The order matters: the link hears its event before the flow does, and the web link adds a
    // single entry and no flow notice.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"link Ann at 60", "flow", "open https://example.org/shop _blank"}));
}

TEST_F(TextFlowTest, InlineGraphicsAreLiveChildrenHiddenWhenScrolledAway) {
    // Keeps each graphic the callback makes, so its size also shows how often one was made: once,
    // although the flow is composed twice.
    std::vector<std::shared_ptr<Sprite>> made;
    auto flow = TextFlow::import("<flow><p>Target <img source='[0]'/> hit</p><p>a</p><p>b</p><p>c</p>"
                                 "<p>d</p><p>e</p></flow>"_markup,
                                 [&](const TextRun& run) -> std::shared_ptr<DisplayObject> {
                                     // For an image run the text holds the source attribute, which
                                     // is how the callback knows what to build.
                                     if (run.text != "[0]") return nullptr;
                                     auto s = std::make_shared<Sprite>();
                                     s->graphics.beginFill(0xFF0000);
                                     s->graphics.drawRect(0, 0, 12, 12);
                                     made.push_back(s);
                                     return s;
                                 });
    auto stage = std::make_shared<Stage>(scheduler);
    auto container = std::make_shared<FlowContainer>(200, 40);
    stage->addChild(container);
    flow->attach(container);
    flow->composeAll();
    ASSERT_EQ(made.size(), 1u);
    // On the stage with its container, it gets its frames like any child.
    int frames = 0;
    auto listener = made[0]->on(DisplayEvent::ENTER_FRAME, [&](Event&) { ++frames; });
    stage->frame();
    stage->frame();
    EXPECT_EQ(frames, 2);
    ASSERT_EQ(container->numChildren(), 1);
    EXPECT_EQ(container->getChildAt(0), made[0]);
    EXPECT_TRUE(made[0]->visible);
    // The graphic stands after the word Target, so its x is that of its place in the line and not
    // 0.
    EXPECT_GT(made[0]->x, 10);
    // Scrolling by 30 takes the first line out of view. Its graphic is hidden but remains a child
    // of the container.
    container->setScrollTop(30);
    EXPECT_FALSE(made[0]->visible);
    // The same object stays through compositions, so a clip keeps its state.
    flow->composeAll();
    EXPECT_EQ(container->getChildAt(0), made[0]);
}

TEST_F(TextFlowTest, AnInsetKeepsTheLinesInsideAndGraphicsTakeThePointer) {
    auto picture = std::make_shared<Sprite>();
    picture->graphics.beginFill(0xFF0000);
    picture->graphics.drawRect(0, 0, 20, 20);
    auto flow = TextFlow::import("<flow>a <img source='[0]'/></flow>"_markup,
                                 [&](const TextRun&) -> std::shared_ptr<DisplayObject> { return picture; });
    auto stage = std::make_shared<Stage>(scheduler);
    auto plain = std::make_shared<FlowContainer>(200, 40), inset = std::make_shared<FlowContainer>(200, 40);
    inset->inset = 2;
    flow->attach(plain);
    flow->composeAll();
    // The bounds and the picture's x are copied now because the second composition moves the same
    // picture object.
    const Rect without = plain->composedBounds();
    const double pictureX = picture->x;
    // From here the flow composes into the inset container, as the bounds checks below show.
    flow->attach(inset);
    stage->addChild(inset);
    flow->composeAll();
    // An inset of 2 on both sides adds 4 to the width and to the height, but moves the content by
    // the near side only, hence 2 for the picture's x.
    EXPECT_DOUBLE_EQ(inset->composedBounds().width, without.width + 4);
    EXPECT_DOUBLE_EQ(inset->composedBounds().height, without.height + 4);
    EXPECT_DOUBLE_EQ(picture->x, pictureX + 2);
    int overs = 0;
    auto listener = picture->on(MouseEvent::ROLL_OVER, [&](Event&) { ++overs; });
    // The bounds are asked for in stage coordinates, as pointerMove expects; 5 in from the corner
    // lies well inside the 20 by 20 picture.
    const Rect at = picture->getBounds(stage.get());
    stage->pointerMove({at.x + 5, at.y + 5});
    EXPECT_EQ(overs, 1) << "a picture in a line may carry its own tooltip";
}

TEST_F(TextFlowTest, UnreadableMarkupStillGivesAFlow) {
    // The b, p and flow tags are all left open. The import reports the error and still keeps the
    // words, without showing the tags as text.
    auto flow = TextFlow::import("<flow><p>Half <b>open"_markup);
    EXPECT_TRUE(flow->importError);
    auto container = std::make_shared<FlowContainer>(200, 40);
    flow->attach(container);
    flow->composeAll();
    EXPECT_EQ(flow->content.plainText(), "Half open");
    EXPECT_EQ(container->numLines(), 1);
}

TEST_F(TextFlowTest, LinksAndContainersOutliveTheirFlow) {
    auto flow = TextFlow::import("<flow><p><a href='event:x'>Ann</a></p></flow>"_markup);
    // Copies the shared pointer, so the link lives on after the flow that held it is gone.
    const auto link = flow->content.paragraphs.at(0).runs.at(0).link;
    auto container = std::make_shared<FlowContainer>(100, 20);
    flow->attach(container);
    flow->composeAll();
    EXPECT_EQ(link->eventParent(), flow.get());
    // This drops the last owner of the flow. The link and the container must both forget it, or
    // their pointers would dangle.
    flow.reset();
    EXPECT_EQ(link->eventParent(), nullptr);
    EXPECT_EQ(container->flow(), nullptr);
    // No expectation follows these calls: raising an event on the link and scrolling the container
    // must simply run with no flow to tell.
    link->dispatchEvent(Event("x", true));
    container->setScrollTop(5);
}
