// The match colours, the coordinate conversions and the arrow and cube widgets on their own.

#include "field_view_fixture.h"

#include "client/club/errors.h"
#include "client/config/stadiums_config.h"
#include "client/match/strategic/view/order_tooltip.h"

#include <array>

namespace brellum::client::match::testing {
namespace {

TEST(MatchColorScheme, BlendsTheRiskyZoneAndDefaultsTheZones) {
    MatchColorScheme scheme;
    EXPECT_EQ(scheme.getRiskyZoneCellColor(0.5), 0xF62A00u);
    EXPECT_DOUBLE_EQ(scheme.getRiskyZoneCellAlpha(0.5), 0.175);
    EXPECT_EQ(scheme.getRiskyZoneCellColor(1), 0xFF0000u);
    EXPECT_DOUBLE_EQ(scheme.getRiskyZoneCellAlpha(1), 0.25);
    // Zone numbers outside the known ones fall back to black at alpha 0.25 instead of failing; 6
    // lies just past zone 5, which still has its own blue.
    for (int zone : {0, 6, -1}) {
        EXPECT_EQ(scheme.getPlacementZoneColor(zone), 0u);
        EXPECT_DOUBLE_EQ(scheme.getPlacementZoneAlpha(zone), 0.25);
    }
    EXPECT_EQ(scheme.getPlacementZoneColor(5), 0x0000FFu);
    EXPECT_EQ(scheme.getSideColor(protocol::Side::LEFT), 0x3A53DDu);
    scheme.setSideColor(protocol::Side::LEFT, 0x123456);
    EXPECT_EQ(scheme.getSideColor(protocol::Side::LEFT), 0x123456u);
}

TEST(MatchColorScheme, CopiesTheStadiumsValues) {
    config::StadiumSpecificData data;
    data.backLeftPlacementZoneColor = 0xABCDEF;
    data.cellSrokeAlpha = 0.4;
    // The stadium's back left colour is read back as placement zone 4, so a change in the zone
    // numbering shows up here.
    MatchColorScheme scheme(stadiumColors(&data));
    EXPECT_EQ(scheme.getPlacementZoneColor(4), 0xABCDEFu);
    EXPECT_DOUBLE_EQ(scheme.cellStrokeAlpha(), 0.4);
    // A null stadium is a valid input and gives the built-in colours.
    MatchColorScheme defaults(stadiumColors(nullptr));
    EXPECT_EQ(defaults.forbiddenZoneCellColor(), 0x320E31u);
}

TEST(GridViewCoordConverter, GoesBetweenCellsSpaceAndPixels) {
    GridViewCoordConverter c(30.5, 35);
    // The numbers fit rows shifted by half a cell and set three quarters of a cell height apart: x
    // = 30.5 * (2 + 4 / 2) = 122 and y = -(4 * 35 * 3 / 4) = -105. The second grid coordinate
    // grows towards negative y.
    const Point2 p = c.viewPointFromGridPoint({2, 4});
    EXPECT_DOUBLE_EQ(p.x, 122);
    EXPECT_DOUBLE_EQ(p.y, -105);
    EXPECT_EQ(c.gridPointFromViewPoint(p), (HexPoint{2, 4}));
    // The conversion does not clamp to the field, so a caller has to check the bounds of the
    // returned cell itself.
    EXPECT_EQ(c.gridPointFromViewPoint({30.5 * 1000, 0}), (HexPoint{1000, 0})); // beyond the field
}

class Widgets : public test::UiTest {
protected:
    void SetUp() override {
        test::UiTest::SetUp();
        fieldLibraries();
    }
    // Creates the art symbol and casts it to the widget class. A symbol bound to another class
    // gives a null cast, and the throw then names that symbol in the failure.
    template <class T> std::shared_ptr<T> skin(const char* symbol) {
        auto made = std::dynamic_pointer_cast<T>(fieldLibraries().create(symbol));
        if (!made) throw std::runtime_error(symbol);
        return made;
    }
};

TEST_F(Widgets, TheMoveArrowShowsPillsBelowItsSizeInSlotOrder) {
    auto arrow = skin<ColorableArrow>("match_field:ColorableArrowSprite");
    const double h = arrow->arrowheadSize();
    // A size smaller than the head does not pull the head back past h. With h = 30 and size 15,
    // the head stays at 30 and no pill from 15 onwards shows.
    arrow->setSize(h / 2);
    EXPECT_EQ(arrow->arrowhead().x, h);
    EXPECT_TRUE(std::none_of(arrow->pills().begin(), arrow->pills().end(),
                             [h](auto& p) { return p->visible && p->x >= h / 2; }));
    arrow->setSize(200);
    // The head sits 5h/3 before the end while pills show up to h before it. With h = 30 that is
    // 140... 150 for the head and 170 for the pills, so some pills may lie under the head.
    EXPECT_DOUBLE_EQ(arrow->arrowhead().x, 200 - h - 2 * h / 3);
    for (const auto& pill : arrow->pills())
        EXPECT_EQ(pill->visible, pill->x < 200 - h);
    arrow->setArrowColors({0x111111, 0x222222, 0x333333});
    auto zone = [&](int i) {
        return std::dynamic_pointer_cast<ColorableZone>(arrow->pills()[i]->getChildByName("colorZone"))
            ->color();
    };
    // The three colours repeat along the pills: 4 % 3 = 1 gives the second, 93 % 3 = 0 the first
    // again. Index 93 needs at least 94 pills.
    EXPECT_EQ(zone(0), 0x111111u);
    EXPECT_EQ(zone(4), 0x222222u);
    EXPECT_EQ(zone(93), 0x111111u);
}

TEST_F(Widgets, TheCubeChecksItsFacesAndTheIllustratedCubeItsElements) {
    auto cube = skin<IllustratedOrderCube>("match_field:IllustratedOrderCubeUI");
    // Face 3 and element 5 are refused, while the calls below use faces 1 and 2 on the same cube,
    // which still works after the refusals.
    EXPECT_THROW(cube->setColor(3, 0), club::IllegalOperationError);
    EXPECT_THROW(cube->setFaceElement(0, 5), club::IllegalOperationError);
    cube->setFaceElement(1, 0);
    cube->enableHighlight(2);
    EXPECT_TRUE(cube->highlighted(2));
    EXPECT_FALSE(cube->highlighted(0));
    auto masks = skin<OrvaneMaskSelector>("match_field:OrvaneMaskSelectorUI");
    masks->setSelectedMask(2);
    EXPECT_TRUE(masks->psychoButton()->selected());
    // Mask 0 means no selection and has to release the button chosen before it.
    masks->setSelectedMask(0);
    EXPECT_FALSE(masks->psychoButton()->selected() || masks->classButton()->selected() ||
                 masks->cowardButton()->selected());
}

TEST_F(Widgets, TheOrderTooltipsPictureShowsOneKindAndOneCharacter) {
    auto picture = skin<components::TargetType>("match_field:TargetTypeUI");
    auto shown = [&] {
        return std::array<bool, 3>{picture->ballPicture().visible, picture->brellumerPicture().visible,
                                   picture->cellPicture().visible};
    };
    picture->setType(components::TargetType::TYPE_BRELLUMER);
    // The kind is set twice so that the check also proves the earlier picture was hidden again.
    picture->setType(components::TargetType::TYPE_BALL);
    EXPECT_EQ(shown(), (std::array{true, false, false}));
    try {
        picture->setType("target");
        ADD_FAILURE() << "an unknown kind is refused";
    } catch (const club::IllegalOperationError& e) {
        EXPECT_STREQ(e.what(), "Unknown Target Type !");
    }
    // The refused kind still hides the ball shown before: the pictures are cleared although the
    // call throws.
    EXPECT_EQ(shown(), (std::array{false, false, false}));

    auto first = std::make_shared<platform::Sprite>(), second = std::make_shared<platform::Sprite>();
    picture->setBrellumerInfos(first, true, 0x123456);
    // The second call must replace what the first left: the old sprite is detached from its
    // parent, and the glow is swapped, not added to, so one filter remains in the last colour.
    picture->setBrellumerInfos(second, false, 0xABCDEF);
    EXPECT_EQ(picture->spriteHolder().content(), second);
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(
        toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*picture, "brellumer.ball")
            ->visible)
        << "the ball badge follows the last call";
    const std::vector<platform::Filter>& filters = picture->brellumerPicture().filters;
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(std::get<platform::GlowFilter>(filters[0]), (platform::GlowFilter{0xABCDEF, 1, 4, 4, 5}));
}

} // namespace
} // namespace brellum::client::match::testing
