#include "toolkit/utils/geometry.h"
#include "toolkit/utils/tweens.h"

#include <gtest/gtest.h>

using namespace brellum::toolkit;

TEST(Hex, KeysDistancesAndAngles) {
    EXPECT_EQ((HexPoint{499, 7}).toInt(), 7499);
    EXPECT_EQ((HexPoint{-499, -1}).toInt(), -1499);
    EXPECT_THROW((HexPoint{500, 0}).toInt(), std::logic_error);
    EXPECT_EQ((HexPoint{0, 0}).getDistance({2, 1}), 3);
    EXPECT_EQ((HexPoint{0, 0}).getDistance({2, -1}), 2);
    struct {
        HexVector v;
        int angle;
    } angles[] = {{{3, 0}, 0},     {{0, -4}, 240}, {{1, 1}, 0}, {{1, -2}, 300},
                  {{-1, -1}, 180}, {{-1, 1}, 120}, {{0, 1}, 60}};
    for (auto a : angles)
        EXPECT_EQ(a.v.toAngle(), a.angle) << a.v.x << "," << a.v.y;
    EXPECT_THROW((HexVector{0, 0}).toAngle(), std::logic_error);
    EXPECT_EQ(hexaToOrtho(-1, 2).toString(), "(0,300)");
    EXPECT_EQ((HexPoint{3, -2}).toString(), "HexPoint{_x:3, _y:-2}");
    EXPECT_TRUE((HexPoint{3, -2}).equals(HexVector{3, -2})) << "only the coordinates count";
    EXPECT_FALSE((HexPoint{3, -2}).equals(HexPoint{-2, 3}));
}

TEST(Values, PrintingAnglesClampAndBits) {
    EXPECT_EQ((Point2{0.0005, -0.0004}).toString(), "(0.001,0)");
    EXPECT_EQ((Point2{1.5, -1.0 / 3}).toString(), "(1.5,-0.333)");
    EXPECT_EQ(rangedDegrees(-90), 270);
    EXPECT_EQ(rangedDegrees(720), 0);
    EXPECT_EQ(clamp(-1, 10, 0), 0);
    EXPECT_EQ(clamp(11, 0, 10), 10);
    EXPECT_FALSE(BinaryOperation::containsBits(5, 0));
    EXPECT_TRUE(BinaryOperation::containsBits(0, 0));
    EXPECT_TRUE(BinaryOperation::containsBits(7, 5));
    auto c = Color3::fromRgbHexaString("FF8800");
    EXPECT_EQ(c, Color3::fromRgbHexaString("ff8800"));
    EXPECT_EQ(c.toRgbHexaString(), "ff8800");
    EXPECT_EQ(c.toRgbInt(), 0xFF8800u);
    EXPECT_EQ(Color3::fromRgbHexaString("ff"), (Color3{255, 0, 0}));
    EXPECT_EQ(c.toString(), "Color3{_r:255, _g:136, _b:0}");
}

TEST(Tweens, ValuesCompletionAndEasings) {
    NumberTweener t(1000, 0, 2000, 10, easing::linearNone);
    EXPECT_DOUBLE_EQ(t.getValue(1500), 5);
    EXPECT_FALSE(t.complete());
    EXPECT_DOUBLE_EQ(t.getValue(5000), 10);
    EXPECT_TRUE(t.complete());
    try {
        t.getValue(999);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "can't get value with time < startTime (999 < 1000)");
    }
    Point2Tweener p(0, {0, 0}, 100, {10, 20}, easing::cubicInOut);
    EXPECT_EQ(p.getValue(50), (Point2{5, 10}));
    for (Easing e :
         {easing::quadInOut, easing::quintInOut, easing::sineInOut, easing::circInOut, easing::expoInOut,
          easing::backInOut, easing::bounceInOut, easing::elasticInOut, easing::backIn, easing::elasticOut}) {
        EXPECT_NEAR(e(0), 0, 1e-9);
        EXPECT_NEAR(e(1), 1, 1e-9);
    }
    EXPECT_DOUBLE_EQ(easing::bounceOut(0.5), 0.765625);
    EXPECT_LT(easing::backIn(0.3), 0);
}
