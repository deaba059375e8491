/*
 * Checks the two markup readers. The field reader gives a result even for the broken tags tried
 * here, while the flow reader gives an empty one when the text is not a complete flow. Both
 * produce paragraphs made of runs, each with its own format and perhaps a link. The tests address
 * runs by index, so how the text is split is part of what they pin down.
 */
#include "platform/text_parse.h"

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {
// Reduces a paragraph to one string per run, so that a single comparison covers both the words and
// the splitting. A graphic shows up as its source, since that is its text.
std::vector<std::string> texts(const TextParagraph& p) {
    std::vector<std::string> out;
    for (const auto& run : p.runs)
        out.push_back(run.kind == TextRun::Kind::BREAK ? "<br>" : run.text);
    return out;
}
} // namespace

TEST(FieldMarkup, ParagraphsFormatsAndBreaks) {
    const RichText rt = parseFieldMarkup(
        "<p align='center'><font face=\"Verdana\" size='14' color='#FF8800'>Hi <b>you</b></font><br/>next</p>"
        "<p>two</p>\nthree"_markup);
    // Text outside any p tag gets a paragraph of its own, and the newline before it does not add
    // an empty one.
    ASSERT_EQ(rt.paragraphs.size(), 3u);
    const auto& p0 = rt.paragraphs[0];
    EXPECT_EQ(p0.format.align, TextAlign::CENTER);
    // A new run starts where the format changes, and a break is a run by itself.
    EXPECT_EQ(texts(p0), (std::vector<std::string>{"Hi ", "you", "<br>", "next"}));
    EXPECT_EQ(p0.runs[0].format.font, "Verdana");
    EXPECT_EQ(p0.runs[0].format.size, 14);
    EXPECT_EQ(p0.runs[0].format.color, 0xFF8800u);
    // The field is optional, so this says that bold was never set, not that it was set to false.
    EXPECT_FALSE(p0.runs[0].format.bold);
    EXPECT_EQ(p0.runs[1].format.bold, true);
    // The nested b tag adds bold and keeps the colour of the font tag around it.
    EXPECT_EQ(p0.runs[1].format.color, 0xFF8800u);
    EXPECT_FALSE(p0.runs[3].format.size); // the font tag was closed
    EXPECT_EQ(rt.plainText(), "Hi you\nnext\ntwo\nthree");
}

TEST(FieldMarkup, LinksGraphicsAndStyleSheets) {
    // The last rule has an empty value and no closing brace; the rules before it must still be
    // read.
    const StyleSheet css = StyleSheet::parse(
        "a { color: #6A8231; text-decoration: underline } a:hover { color:#718A34 } .title{font-size:20px;"
        "font-weight:bold} broken { color: ; nonsense");
    const RichText rt = parseFieldMarkup(
        "<span class='title'>T</span> see <a href='event:open' target='_blank'>the <b>rules</b></a>"
        "<img src='lib:Coin' width='16' height='12' hspace='2'>"_markup,
        css);
    const auto& runs = rt.paragraphs.at(0).runs;
    // The runs are T, the word see with its spaces, the two halves of the link, and the image.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].format.size, 20);
    EXPECT_EQ(runs[0].format.bold, true);
    ASSERT_TRUE(runs[2].link);
    // Both halves share one link object, not two equal ones, and that link's text joins them to
    // "the rules".
    EXPECT_EQ(runs[2].link, runs[3].link);
    EXPECT_EQ(runs[2].link->href, "event:open");
    EXPECT_EQ(runs[2].link->target, "_blank");
    EXPECT_EQ(runs[2].link->text, "the rules");
    EXPECT_EQ(runs[2].format.color, 0x6A8231u);
    // The a:hover colour is kept on the link, apart from the run's own format, which has the plain
    // colour.
    EXPECT_EQ(runs[2].link->hoverFormat->color, 0x718A34u);
    EXPECT_EQ(runs[4].kind, TextRun::Kind::GRAPHIC);
    EXPECT_EQ(runs[4].text, "lib:Coin");
    EXPECT_EQ(runs[4].width, 16);
    EXPECT_EQ(runs[4].height, 12);
    EXPECT_EQ(runs[4].hspace, 2);
    // The image follows the closing a tag, so it is not part of the link.
    EXPECT_EQ(runs[4].link, nullptr);
}

TEST(FieldMarkup, BrokenMarkupStillReads) {
    // A less-than sign that opens no tag stays as text, and closing tags with no opening are
    // dropped. Both spaces before the c remain, as this reader does not fold white space here.
    EXPECT_EQ(
        parseFieldMarkup("a < b <b>bold</i> </b></p></font> c <unknown x=1>d</unknown> <"_markup).plainText(),
        "a < b bold  c d <");
    // Relative sizes add up through the nesting: 12 + 2 - 4 = 10, where 12 is the starting size
    // when none is given.
    EXPECT_EQ(parseFieldMarkup("<font size='+2'><font size=-4>x</font></font>"_markup)
                  .paragraphs[0]
                  .runs[0]
                  .format.size,
              10);
}

TEST(FlowMarkup, RootFormatImplicitParagraphAndWhiteSpace) {
    // The spans before the p tag have no paragraph around them, so they are gathered into one that
    // is made for them.
    const auto rt = parseFlowMarkup(
        "<flow xmlns='urn:brellum:flow' version='2.0.0' fontFamily='VerdanaCFF' fontSize='12' "
        "color='#ffffff'>"
        "<span fontWeight='bold'>Gorm</span><br/><span color='#FFFF00'>12 HP</span> <img source='[0]'/>"
        "<p textAlign='center'>  many\n   spaces  <a href='event:nameClicked'>Ann</a> </p></flow>"_markup);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->format.font, "VerdanaCFF");
    ASSERT_EQ(rt->paragraphs.size(), 2u);
    const auto& p0 = rt->paragraphs[0];
    // The space between the span and the image is a run of its own, because it lacks the span's
    // colour.
    EXPECT_EQ(texts(p0), (std::vector<std::string>{"Gorm", "<br>", "12 HP", " ", "[0]"}));
    EXPECT_EQ(p0.runs[0].format.bold, true);
    EXPECT_EQ(p0.format.bold, std::nullopt) << "the paragraph is not the span it starts with";
    EXPECT_EQ(p0.runs[2].format.bold, std::nullopt);
    // The size comes from the root tag and reaches runs that do not set one.
    EXPECT_EQ(p0.runs[0].format.size, 12);
    EXPECT_EQ(p0.runs[2].format.color, 0xFFFF00u);
    EXPECT_EQ(p0.runs[4].kind, TextRun::Kind::GRAPHIC);
    const auto& p1 = rt->paragraphs[1];
    EXPECT_EQ(p1.format.align, TextAlign::CENTER);
    // Spaces and newlines fold into one space, and those at the paragraph's start and end vanish.
    // The one before the link stays, since it parts two words.
    EXPECT_EQ(texts(p1), (std::vector<std::string>{"many spaces ", "Ann"}));
    EXPECT_EQ(p1.runs[1].link->href, "event:nameClicked");
    EXPECT_EQ(p1.runs[1].link->text, "Ann");
}

TEST(FlowMarkup, BoldItalicAndUnderlineAreShortSpans) {
    const auto rt = parseFlowMarkup("<flow><b>b <i>bi</i></b> <u color='#00FF00'>u</u></flow>"_markup);
    ASSERT_TRUE(rt);
    const auto& runs = rt->paragraphs.at(0).runs;
    EXPECT_EQ(texts(rt->paragraphs[0]), (std::vector<std::string>{"b ", "bi", " ", "u"}));
    EXPECT_EQ(runs[0].format.bold, true);
    // Italic starts with the inner tag only, so the outer run leaves it unset, and after the
    // closing tags bold is unset again too.
    EXPECT_EQ(runs[0].format.italic, std::nullopt);
    EXPECT_EQ(runs[1].format.bold, true);
    EXPECT_EQ(runs[1].format.italic, true);
    EXPECT_EQ(runs[2].format.bold, std::nullopt);
    EXPECT_EQ(runs[3].format.underline, true);
    // The short tags take the same attributes as a span, here a colour.
    EXPECT_EQ(runs[3].format.color, 0x00FF00u);
}

TEST(FlowMarkup, RefusesWhatIsNotAFlow) {
    // Refused are, in turn, tags left open, a root other than flow, and text with no root at all;
    // an empty flow is valid.
    EXPECT_FALSE(parseFlowMarkup("<flow><p>open"_markup));
    EXPECT_FALSE(parseFlowMarkup("<html><p>x</p></html>"_markup));
    EXPECT_FALSE(parseFlowMarkup("plain"_markup));
    EXPECT_TRUE(parseFlowMarkup("<flow/>"_markup));
}
