// The chat panel over its real skin: how lines read, which lines show, the input line's keys and the
// channel list, driven as a player would.

#include "chat_fixture.h"

#include "audio/interface_sounds.h"
#include "client/chat/chat_panel.h"
#include "client/shell/color_scheme.h"
#include "toolkit/ui_fixture.h"

#include <cmath>

using namespace brellum;
using namespace brellum::client::chat;
using CT = ClientChannelType;
using S = ChatMessageSourceType;

namespace {

// The lambda runs on the first call only, because it initialises a function-local static; later
// calls in the same process get the same reference back. The chat classes are registered before
// the ui_chat library is added to the shared UI set, which keeps it for the tests that follow.
platform::ArtLibraries& chatLibraries() {
    static platform::ArtLibraries& all = []() -> platform::ArtLibraries& {
        auto& libraries = test::uiLibraries();
        registerChatClasses();
        test::addUiLibraries(libraries, {"ui_chat"});
        return libraries;
    }();
    return all;
}

// Gives each test a fresh view on the stage plus one log, `raised`, of what the view asks for.
// Tests act through keys, clicks or direct calls that play the model's part, then compare the
// view's state or the log.
class ChatPanelTest : public test::UiTest {
protected:
    // The base set-up comes first because the view is added to its stage. The clock handed to the
    // view is a lambda reading `now`, so a test moves time by changing that field.
    void SetUp() override {
        UiTest::SetUp();
        account.nickname = "Maelys";
        account.setLang("fr");
        view = ChatView::make({colors, translator, account, chatLibraries(), [this] { return now; }});
        stage->addChild(view);
        // One handler serves all four event types, so the log also keeps the order between kinds,
        // for example a click's sound before its request.
        for (const std::string& type : std::initializer_list<std::string>{
                 ChatViewEvents::EVT_TEXT_VALIDATED, ChatViewEvents::EVT_REQUEST_ACTIVABLE_CHANNELS_LIST,
                 ChatViewEvents::EVT_CHANNEL_REGISTER_CHANGE, audio::InterfaceSoundEvent::PLAY_SOUND})
            listeners += view->on(type, [this](platform::Event& e) {
                // The cast picks the entry's form: a MATCH box clicked off gives "register:3:off".
                // An event that is none of the three classes is logged as plain "request".
                if (auto* text = e.as<ChatTextEvent>())
                    raised.push_back("text:" + text->text);
                else if (auto* sound = e.as<audio::InterfaceSoundEvent>())
                    raised.push_back("sound:" + sound->id);
                else if (auto* change = e.as<ChannelEnableChangeEvent>())
                    raised.push_back("register:" + std::to_string(change->channelType) + ":" +
                                     (change->enabled ? "on" : "off"));
                else
                    raised.push_back("request");
            });
    }
    // Dispatches the key press straight to the input field, so neither focus nor a key release is
    // involved.
    void key(std::uint32_t code) {
        platform::KeyboardEvent down(platform::KeyboardEvent::KEY_DOWN);
        down.keyCode = code;
        view->lineField().dispatchEvent(down);
    }
    // Replaces the whole input and presses Enter. An empty string is sent like any other text.
    void type(const std::string& text) {
        view->lineField().setText(text);
        key(platform::Key::ENTER);
    }
    // The arguments follow the member order of ChatMessageData. Language and target default to
    // absent, which suits private and system lines.
    static ChatMessageData line(S source, std::string text, std::optional<std::string> author, int type,
                                std::optional<std::string> lang = {},
                                std::optional<std::string> target = {}) {
        return {source, std::move(text), std::move(author), type, std::move(lang), std::move(target)};
    }
    // Turns a kind's box on in two steps: available, so that the box can be clicked, then
    // registered, so that it is selected and its lines show.
    void showKind(int type) {
        ChannelInformation channel(type, false, false, true);
        view->setAvailableChannel(channel, true);
        view->setRegisteredChannel(channel, true);
    }

    client::shell::ColorScheme colors;
    test::EchoTranslator translator;
    client::account::AccountInformations account;
    // Stands still unless a test adds to it, so the pauses between key presses are exact.
    std::int64_t now = 1'000'000;
    // Declared after the colours, translator and account it is built from, so it is released
    // before they are destroyed.
    std::shared_ptr<ChatView> view;
    std::vector<std::string> raised;
    // Declared last and so destroyed first, while `raised`, which the handler writes to, still
    // exists.
    platform::Listeners listeners;
};

// The account's language is "fr", so a French line has no language prefix and an English one
// starts with "(en)". A private line names the other party: the target when sent, the author when
// received. PRIVATE and SYSTEM lines show although no box was turned on for them.
TEST_F(ChatPanelTest, LinesReadWithTheirPrefixNameAndLinks) {
    showKind(CT::GENERAL);
    showKind(CT::INFO);
    // The echoing translator returns keys, hence "chat_pm_to_prefix" in the expected text. In the
    // last case the https link shrinks to its label, the file: link stays as typed, and the tag
    // without a label disappears, leaving the space before it.
    struct Case {
        ChatMessageData line;
        std::string shown;
    } cases[] = {
        {line(S::REMOTE, "salut", "Brindille", CT::GENERAL, "fr"), "Brindille\u00A0: salut"},
        {line(S::REMOTE, "hello", "Oak", CT::GENERAL, "en"), "(en) Oak\u00A0: hello"},
        {line(S::LOCAL, "tu viens ?", "Maelys", CT::PRIVATE, {}, "Brindille"),
         "chat_pm_to_prefix Brindille\u00A0: tu viens\u00A0?"},
        {line(S::REMOTE, "oui", "Brindille", CT::PRIVATE), "chat_pm_from_prefix Brindille\u00A0: oui"},
        {line(S::LOCAL, "Brindille est ignoré", {}, CT::INFO), "Brindille est ignoré"},
        {line(S::REMOTE, "see <URL:the rules|https://example.org/r> and <URL:x|file:/etc/passwd> <URL:bad>",
              "Ref", CT::SYSTEM),
         "Ref\u00A0: see the rules and <URL:x|file:/etc/passwd> "},
    };
    for (const auto& c : cases) {
        view->clearMessages();
        // Passing true lays the line out at once; without it the layout waits for the clock's due
        // work.
        view->addMessage(c.line, true);
        EXPECT_EQ(view->contentZone()->lineTexts(), std::vector<std::string>{c.shown});
    }
}

// The three lines stay in `kept` all along, and what shows depends on the boxes at the time of the
// update. The ERROR line shows from the start without a box being turned on.
TEST_F(ChatPanelTest, AKindWhoseBoxIsOffIsHiddenUntilItsBoxIsOnAgain) {
    const Messages kept{std::make_shared<ChatMessageData>(line(S::REMOTE, "a", "A", CT::GENERAL, "fr")),
                        std::make_shared<ChatMessageData>(line(S::REMOTE, "m", "B", CT::MATCH)),
                        std::make_shared<ChatMessageData>(line(S::LOCAL, "sys", {}, CT::ERROR))};
    showKind(CT::GENERAL);
    view->update(kept);
    EXPECT_EQ(view->contentZone()->lineTexts(), (std::vector<std::string>{"A\u00A0: a", "sys"}));
    showKind(CT::MATCH);
    // An update replaces the list rather than adding to it: the result is three lines, not the two
    // from before plus three.
    view->update(kept);
    EXPECT_EQ(view->contentZone()->lineTexts(),
              (std::vector<std::string>{"A\u00A0: a", "B\u00A0: m", "sys"}));
    // Two GENERAL channels registered: the box stays on until both are gone.
    view->setRegisteredChannel(ChannelInformation(CT::GENERAL, true, false, true, "en"), true);
    // showKind made the first GENERAL registration and "en" the second. Dropping "fr" leaves one,
    // so the box stays on; dropping "en" leaves none.
    view->setRegisteredChannel(ChannelInformation(CT::GENERAL, true, false, true, "fr"), false);
    EXPECT_TRUE(view->checkBoxes().isSelected(CT::GENERAL));
    view->setRegisteredChannel(ChannelInformation(CT::GENERAL, true, false, true, "en"), false);
    EXPECT_FALSE(view->checkBoxes().isSelected(CT::GENERAL));
}

TEST_F(ChatPanelTest, EachBoxShowsThePictureOfItsKind) {
    for (int kind : {CT::INFO, CT::GENERAL, CT::MATCH, CT::MATCH_SPECTATOR}) {
        auto cube = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            view->checkBoxes().box(kind)->getChildByName("cube"));
        // Each level is asserted before it is used, since a missing child or one of another class
        // gives a null pointer.
        ASSERT_TRUE(cube);
        auto icon = std::dynamic_pointer_cast<platform::MovieClip>(cube->getChildByName("icon"));
        ASSERT_TRUE(icon) << kind;
        // The icon's frame label is built from the channel number, so MATCH, which is 3, must
        // stand on "kind3".
        EXPECT_EQ(icon->currentLabel(), "kind" + std::to_string(kind));
    }
}

// The first click must log nothing at all, not even a sound.
TEST_F(ChatPanelTest, ClickingABoxAsksTheModelAndADisabledBoxIgnoresClicks) {
    auto box = view->checkBoxes().box(CT::MATCH);
    clickOn(*box);
    EXPECT_TRUE(raised.empty()) << "disabled until a MATCH channel is available";
    showKind(CT::MATCH);
    // showKind left the box selected, so this click asks for "off". The test sends no answer, and
    // the box therefore stays selected.
    clickOn(*box);
    EXPECT_EQ(raised, (std::vector<std::string>{"sound:chat_checkbox_clicked", "register:3:off"}));
    EXPECT_TRUE(box->selected()) << "the box changes only when the model reports it";
}

// The history holds A, B, an empty entry and C, since an empty line is kept too. Steps 100 apart
// continue one walk, while gaps of 2000 and 5000 count as a pause.
TEST_F(ChatPanelTest, EnterSendsAndTheArrowsWalkTheHistory) {
    type("A");
    type("B");
    type("");
    type("C");
    EXPECT_EQ(raised, (std::vector<std::string>{"text:A", "text:B", "text:", "text:C"}));
    EXPECT_EQ(view->lineField().text(), "");
    auto shows = [this](std::uint32_t k) {
        key(k);
        return view->lineField().text();
    };
    now += 5000;
    EXPECT_EQ(shows(platform::Key::UP), "C");
    now += 100;
    // This empty text is the third entry of the history, not a cleared field: the next Down
    // returns to C.
    EXPECT_EQ(shows(platform::Key::UP), "");
    now += 100;
    EXPECT_EQ(shows(platform::Key::DOWN), "C");
    now += 2000;
    EXPECT_EQ(shows(platform::Key::DOWN), "C") << "a Down after a pause does nothing";
    // Time has not moved since the ignored Down. Had the earlier walk gone on from C, this Up
    // would show the empty entry.
    EXPECT_EQ(shows(platform::Key::UP), "C") << "an Up after a pause starts from the newest";
}

TEST_F(ChatPanelTest, AChannelPrefixColoursTheInput) {
    // Sets the text and then dispatches the change event by hand, as the colour is worked out on a
    // change. A format without a colour reads as 0.
    auto colour = [this](const std::string& text) {
        view->lineField().setText(text);
        platform::TextEvent changed(platform::TextEvent::CHANGE, text);
        view->lineField().dispatchEvent(changed);
        return view->lineField().defaultTextFormat().color.value_or(0);
    };
    view->setSelectedChannel(ChannelInformation(CT::GENERAL, true, false, true, "fr"));
    EXPECT_EQ(colour("/m hi"), colors.getChatChannelColor(CT::MATCH));
    // The input was in the MATCH colour just before, so text without a valid prefix falls back to
    // the colour of the active channel.
    EXPECT_EQ(colour("/ad hi"), colors.getChatChannelColor(CT::GENERAL)) << "third character is not a space";
    EXPECT_EQ(colour("/q hi"), colors.getChatChannelColor(CT::GENERAL)) << "no such letter: unchanged";
    EXPECT_EQ(colour("/m hi"), colors.getChatChannelColor(CT::MATCH));
    // The field still holds "/m hi" here, and the same channel is selected again on purpose: the
    // call alone recolours the input.
    view->setSelectedChannel(ChannelInformation(CT::GENERAL, true, false, true, "fr"));
    EXPECT_EQ(view->lineField().defaultTextFormat().color, colors.getChatChannelColor(CT::GENERAL))
        << "a new active channel recolours the input over the prefix";
    EXPECT_EQ(colour("/m hi!"), colors.getChatChannelColor(CT::MATCH)) << "until the next keystroke";
}

// A click on the closed list only asks for the channels; the list opens when
// openAvailableChannelsList brings the answer, which the test supplies itself.
TEST_F(ChatPanelTest, TheChannelButtonOpensAndClosesTheListWithOneRequest) {
    clickOn(*view->chatLine()->channelButton());
    ASSERT_EQ(raised, (std::vector<std::string>{"sound:chat_selectchannel_clicked", "request"}));
    auto fr = std::make_shared<ChannelInformation>(CT::GENERAL, true, false, true, "fr");
    auto de = std::make_shared<ChannelInformation>(CT::GENERAL, true, false, true, "de");
    auto match = std::make_shared<ChannelInformation>(CT::MATCH, false, false, true);
    // Only "fr" is marked as registered. The unregistered "de" is left out of the labels, while
    // the MATCH channel is listed without the mark.
    fr->registered = true;
    view->openAvailableChannelsList({fr, de, match});
    std::vector<std::string> labels;
    for (const auto& l : view->channelSelectorManager().lines())
        labels.push_back(*l->componentLabel());
    EXPECT_EQ(labels, (std::vector<std::string>{"!chat_channel_name_enum:2! FR (/g)",
                                                "!chat_channel_name_enum:3! (/m)"}));
    clickOn(*view->chatLine()->channelButton());
    EXPECT_FALSE(view->channelSelectorOpened());
    // Two entries come from the first click, its sound and its request, and the third is the sound
    // of the second click.
    EXPECT_EQ(raised.size(), 3u) << "the second click only closes, with its sound";
    view->openAvailableChannelsList({de}); // nothing to pick: the list says how to join a channel
    EXPECT_TRUE(view->channelSelectorOpened());
    EXPECT_TRUE(view->channelSelectorManager().lines().empty());
    auto hint = view->channelSelectorManager().hint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(*hint->componentLabel(), "chat_channel_list_empty");
    EXPECT_FALSE(hint->mouseEnabled) << "a hint is no channel to pick";
}

// The two channels differ in language alone, so the mark has to follow the whole channel and not
// just its type. Lines keep the order in which the channels were passed.
TEST_F(ChatPanelTest, TheListMarksTheChannelWrittenTo) {
    auto fr = std::make_shared<ChannelInformation>(CT::GENERAL, true, false, true, "fr");
    auto en = std::make_shared<ChannelInformation>(CT::GENERAL, true, false, true, "en");
    fr->registered = en->registered = true;
    view->setSelectedChannel(*en);
    view->openAvailableChannelsList({fr, en});
    const auto& lines = view->channelSelectorManager().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0]->selected());
    EXPECT_TRUE(lines[1]->selected()) << "two general channels share a colour: the mark tells them apart";
    EXPECT_FALSE(view->channelSelectorManager().hint());
}

// The oldest lines fall out once MAX_LINES is reached, so the newest must be last and the view
// must still be at the end, ratio 1.
TEST_F(ChatPanelTest, AThousandLinesKeepTheListBounded) {
    showKind(CT::GENERAL);
    for (int i = 0; i < 1000; ++i)
        view->addMessage(line(S::REMOTE, "line " + std::to_string(i), "P", CT::GENERAL, "fr"), true);
    EXPECT_EQ(view->contentZone()->lineCount(), ChatLineList::MAX_LINES);
    EXPECT_EQ(view->contentZone()->lineTexts().back(), "P\u00A0: line 999");
    EXPECT_DOUBLE_EQ(view->contentZone()->scrollRatio(), 1);
}

// A long evening adds lines the player never scrolls back to: they keep their text, not their rows.
TEST_F(ChatPanelTest, OnlyTheLinesInTheBoxKeepTheirRowsLaidOut) {
    showKind(CT::GENERAL);
    auto& list = *view->contentZone();
    for (int i = 0; i < 100; ++i)
        view->addMessage(line(S::REMOTE, "line " + std::to_string(i), "P", CT::GENERAL, "fr"), true);
    clock.runDue();
    // Collects the text of the lines that have their rows at this moment. They are the
    // FlowContainer children of the list's second child; children of another class are skipped.
    const auto laidOut = [&] {
        std::vector<std::string> texts;
        for (const auto& child : list.getChildAt(1)->asContainer()->children())
            if (const auto* box = dynamic_cast<const platform::FlowContainer*>(child.get()))
                texts.push_back(box->flow()->content.plainText());
        return texts;
    };
    const double height = list.contentHeight();
    // With more than four boxes of content, the lines laid out at the end and those at the top
    // cannot be the same ones.
    ASSERT_GT(height, 4 * list.boxHeight());
    auto shown = laidOut();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), 30u) << "about a box of lines, not all hundred";
    EXPECT_EQ(shown.back(), "P\u00A0: line 99");
    view->scrollManager().scrollTo(0);
    shown = laidOut();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), 30u);
    EXPECT_EQ(shown.front(), "P\u00A0: line 0") << "laid out again as it comes back into the box";
    EXPECT_DOUBLE_EQ(list.contentHeight(), height) << "with the rows it had";
    // lineTexts still gives all hundred, so MAX_LINES must not drop below 100 without changing
    // this test.
    EXPECT_EQ(list.lineTexts().size(), 100u);
}

TEST_F(ChatPanelTest, AFullBoxShowsNoHalfRowAtItsTop) {
    showKind(CT::GENERAL);
    auto& list = *view->contentZone();
    view->addMessage(line(S::REMOTE, "one", "P", CT::GENERAL, "fr"), true);
    // One short message gives the height of a row once the top and bottom paddings, 4 each, are
    // taken off.
    const double row = list.contentHeight() - 4 - 4;
    // Every third message, from i = 0, carries 200 letters and the others one word, so that the
    // box does not end on a row boundary merely because all messages are alike.
    for (int i = 0; i < 40; ++i)
        view->addMessage(
            line(S::REMOTE, i % 3 ? "short" : std::string(200, 'w') + " long", "P", CT::GENERAL, "fr"), true);
    ASSERT_DOUBLE_EQ(list.scrollRatio(), 1);
    const double top = list.contentHeight() - list.boxHeight();
    // Rows start at 4 plus a multiple of the row height. With rows of 14 and a box top at 150,
    // visibleTop must be 8: 150 + 8 - 4 = 154, which is 11 rows exactly.
    const double edge = std::fmod(top + list.visibleTop() - 4, row);
    // Rounding can leave the remainder just under a full row instead of near 0, so both ends are
    // accepted.
    EXPECT_TRUE(edge < 1e-6 || row - edge < 1e-6) << "the first row shown starts where the box is cut";
    EXPECT_LT(list.visibleTop(), row);
    view->scrollManager().scrollTo(0);
    EXPECT_EQ(list.visibleTop(), 0) << "at the top the first row is whole";
}

// Lines that come in one turn are laid out together after it: those that fall out of the list
// first are never laid out, and the reader stays where they were.
TEST_F(ChatPanelTest, ABurstIsLaidOutOnceAfterItsTurn) {
    showKind(CT::GENERAL);
    auto& list = *view->contentZone();
    // No second argument here, so the layout is put off.
    for (int i = 0; i < 40; ++i)
        view->addMessage(line(S::REMOTE, "early " + std::to_string(i), "P", CT::GENERAL, "fr"));
    EXPECT_EQ(list.lineCount(), 40u) << "the lines are there at once";
    EXPECT_EQ(list.contentHeight(), 4 + 4) << "and laid out only after the turn: the paddings alone";
    clock.runDue();
    ASSERT_GT(list.contentHeight(), list.boxHeight());
    EXPECT_DOUBLE_EQ(list.scrollRatio(), 1) << "the reader at the end follows the new lines";

    view->scrollManager().scrollTo(0.5);
    // The place is a distance from the top of the content, not a ratio. If 600 of content grows to
    // 3000, a reader at 300 goes from ratio 0.5 to 0.1.
    const double reading = 0.5 * list.contentHeight();
    for (int i = 0; i < 1000; ++i)
        view->addMessage(line(S::REMOTE, "burst " + std::to_string(i), "P", CT::GENERAL, "fr"));
    clock.runDue();
    EXPECT_EQ(list.lineCount(), ChatLineList::MAX_LINES);
    EXPECT_EQ(list.lineTexts().back(), "P\u00A0: burst 999");
    EXPECT_NEAR(list.scrollRatio() * list.contentHeight(), reading, 1e-6) << "a reader above keeps the place";

    // The reader is still above the end at this point, so it is the LOCAL source that moves the
    // list.
    view->addMessage(line(S::LOCAL, "mine", "Maelys", CT::GENERAL, "fr"));
    clock.runDue();
    EXPECT_DOUBLE_EQ(list.scrollRatio(), 1) << "one's own line brings the list to the end";
}

// The nickname gets a space on both sides: 5 letters, a space, 9 letters and a space put the caret
// at 16. Preparing a whisper replaces the whole input instead of inserting into it.
TEST_F(ChatPanelTest, CopyAndWhisperEditTheInput) {
    view->lineField().setText("salut");
    view->lineField().setSelection(5, 5);
    view->insertNickname("Brindille");
    EXPECT_EQ(view->lineField().text(), "salut Brindille ");
    EXPECT_EQ(view->lineField().caretIndex(), 16);
    view->prepareWhisperNickname("Oak");
    EXPECT_EQ(view->lineField().text(), "/w Oak ");
}

} // namespace
