// The panel's column follows the configured list: order, hidden sections, the logout row last.

#include "client/options/options_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace brellum::test {
namespace {

using client::options::layoutOptionsSections;
using client::options::OptionsBox;

// Stands in for the panel's artwork. Each box holds its y and then its height, and all of them
// start visible at y 0, so a position seen after layout can only come from the layout itself.
struct Column {
    std::map<std::string, OptionsBox> boxes{{"soundContainer", {0, 60}},   {"serverContainer", {0, 90}},
                                            {"statsContainer", {0, 30}},   {"chronoContainer", {0, 30}},
                                            {"scene3dContainer", {0, 30}}, {"shortcutsContainer", {0, 75}}};
    OptionsBox buttons{0, 50};
    OptionsBox background{20, 0};
    void layout(const client::config::BooleanMap& visibility) {
        layoutOptionsSections(
            visibility,
            [this](const std::string& name) {
                // Looks up with find because operator[] would insert an empty box for an unknown
                // name, and the missing container would then never be noticed. The pointer goes
                // into the map's own node, so the layout writes straight into the boxes the tests
                // read.
                auto it = boxes.find(name);
                return it == boxes.end() ? nullptr : &it->second;
            },
            40, buttons, background);
    }
};

TEST(OptionsLayout, HiddenSectionsTakeNoRoomAndTheButtonsComeLast) {
    Column c;
    c.layout({{"sound", true},
              {"server", false},
              {"stats", false},
              {"chrono", false},
              {"scene3d", false},
              {"shortcuts", true}});
    // The column starts at 40. Sound is 60 high, so shortcuts land at 40 + 60 = 100, and the
    // buttons at 100 + 75 = 175.
    EXPECT_EQ(c.boxes["soundContainer"].y, 40);
    EXPECT_EQ(c.boxes["shortcutsContainer"].y, 100);
    EXPECT_FALSE(c.boxes["serverContainer"].visible);
    EXPECT_EQ(c.buttons.y, 175);
    // The background reaches the buttons' lower edge, 175 + 50 = 225, and its height is counted
    // from its own y of 20.
    EXPECT_EQ(c.background.height, 225 - 20);

    // Lays out the same boxes again in another order. The server box, hidden a moment ago, must
    // come back, and the list's order decides the column: 40, then 40 + 75 = 115, then 115 + 90 =
    // 205, with the buttons at 205 + 60 = 265.
    c.layout({{"shortcuts", true}, {"server", true}, {"sound", true}});
    EXPECT_EQ(c.boxes["shortcutsContainer"].y, 40);
    EXPECT_EQ(c.boxes["serverContainer"].y, 115);
    EXPECT_EQ(c.boxes["soundContainer"].y, 205);
    EXPECT_TRUE(c.boxes["serverContainer"].visible);
    EXPECT_EQ(c.buttons.y, 265);
}

TEST(OptionsLayout, SectionsTheListLeavesOutAreHiddenNotLeftWhereTheArtworkDrewThem) {
    Column c; // every section shown as drawn, the way the artwork comes
    c.layout({{"sound", true}, {"shortcuts", true}});
    for (const char* left : {"serverContainer", "statsContainer", "chronoContainer", "scene3dContainer"})
        EXPECT_FALSE(c.boxes[left].visible) << left;
    EXPECT_TRUE(c.boxes["soundContainer"].visible);
    EXPECT_EQ(c.buttons.y, 40 + 60 + 75);
}

TEST(OptionsLayout, ASectionTheArtworkLacksIsAnError) {
    Column c;
    try {
        // The section name gets "Container" appended before the lookup, so "replay" asks for
        // "replayContainer", which the column lacks.
        c.layout({{"sound", true}, {"replay", true}});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "There is no container with the name replayContainer.");
    }
}

} // namespace
} // namespace brellum::test
