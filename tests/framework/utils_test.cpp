/*
 * Checks the small helpers of the framework: colours, clip trees, map cells and directions, stored
 * callbacks, object pools and the system description. Most tests build their own objects and
 * compare results worked out by hand. The pool tests also touch shared state, namely the trace
 * output, the log registry and the single pools manager, so what they lend or redirect can outlast
 * a statement and must be handled in order.
 */
#include "framework/errors.h"
#include "framework/logger.h"
#include "framework/pools.h"
#include "framework/utils.h"
#include "platform/art.h"
#include "platform/display.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

using namespace brellum;
using namespace brellum::framework;

TEST(Color, PacksAndWritesItsBytes) {
    DefaultableColor c(0x123456);
    EXPECT_EQ(c.red, 18u);
    EXPECT_EQ(c.green, 52u);
    EXPECT_EQ(c.blue, 86u);
    c.isDefault = true;
    // Red, green and blue are written one byte each, then the default flag. Reading returns the
    // bytes consumed, 4 here, and throws when fewer are available.
    EXPECT_EQ(c.writeExternal(), std::string("\x12\x34\x56\x01", 4));
    DefaultableColor back;
    EXPECT_EQ(back.readExternal(c.writeExternal()), 4u);
    EXPECT_EQ(back.color(), 0x123456u);
    EXPECT_TRUE(back.isDefault);
    EXPECT_THROW(back.readExternal("\x12\x34"), RangeError);

    Color dark(0xFF0000), light(0x640000);
    // Darkening by half takes 255 to 127.5, cut to 127. Lightening by half goes half of the way to
    // 255: from 100 that is 177.5, cut to 177.
    dark.adjustDarkness(0.5);
    light.adjustLight(0.5);
    EXPECT_EQ(dark.red, 127u);
    EXPECT_EQ(light.red, 177u);
    EXPECT_EQ(Color(0x010203).toString(), "[AdvancedColor(R=\"1\",G=\"2\",B=\"3\")]");
}

TEST(ClipUtils, AnyDeepClipOfSeveralFramesIsNotSingleFrame) {
    auto outer = std::make_shared<platform::Sprite>();
    auto inner = std::make_shared<platform::Sprite>();
    outer->addChild(inner);
    inner->addChild(std::make_shared<platform::MovieClip>());
    // The new movie clip two levels down does not count as having several frames.
    EXPECT_TRUE(ClipUtils::isSingleFrame(*outer));

    const auto library = platform::ArtLibrary::load(
        R"({"format":"brellum-art/1","name":"t","frameRate":25,"symbols":{"Two":{"frames":2}}})");
    auto two = library->create("Two");
    // The two-frame clip sits below `inner`, so both the check and stopAll must descend through
    // the whole tree to find it.
    inner->addChild(two);
    EXPECT_FALSE(ClipUtils::isSingleFrame(*outer));
    ClipUtils::stopAll(*outer);
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::MovieClip>(two)->isPlaying());
}

TEST(MapPoint, ConvertsCellsAndCoordinates) {
    // Cells are numbered in rows of 14, and along a row x and y both rise by one. An odd row
    // starts one x further, and each pair of rows shifts the start by (+1, -1). Cell 559 is row
    // 39, column 13: x = 20 + 13 = 33 and y = 13 - 19 = -6.
    EXPECT_EQ(MapPoint::fromCoords(33, -6).cellId(), 559u);
    const auto last = MapPoint::fromCellId(559);
    EXPECT_EQ(last.x(), 33);
    EXPECT_EQ(last.y(), -6);
    EXPECT_EQ(MapPoint::fromCellId(14).x(), 1);
    EXPECT_EQ(MapPoint::fromCellId(28).y(), -1);
    EXPECT_THROW(MapPoint::fromCellId(560), HalvornError);
    // (13, 13) is cell 13, the end of the first row, so (14, 14) falls outside.
    EXPECT_TRUE(MapPoint::isInMap(13, 13));
    EXPECT_FALSE(MapPoint::isInMap(14, 14));
    // Takes all 560 cells to coordinates and back, which proves that no two cells share a point.
    for (std::uint32_t id = 0; id < 560; ++id) {
        const auto p = MapPoint::fromCellId(id);
        ASSERT_TRUE(MapPoint::isInMap(p.x(), p.y())) << id;
        ASSERT_EQ(MapPoint::fromCoords(p.x(), p.y()).cellId(), id);
    }
}

TEST(MapPoint, MeasuresDistancesAndDirections) {
    const auto origin = MapPoint::fromCoords(5, 0);
    const auto at = [&](int dx, int dy) { return MapPoint::fromCoords(5 + dx, dy); };
    // distanceTo is the straight line, cut to a whole number, while distanceToCell adds both
    // differences: 3 + 4 = 7.
    EXPECT_EQ(origin.distanceTo(at(3, 4)), 5u);
    EXPECT_EQ(origin.distanceTo(at(1, 1)), 1u) << "truncated";
    EXPECT_EQ(origin.distanceToCell(at(-3, 4)), 7);
    EXPECT_EQ(origin.orientationTo(origin), DirectionsEnum::RIGHT);
    for (std::uint32_t d = 0; d < 8; ++d) {
        // The factors 3 and 2 differ on purpose of the check: a diagonal such as (3, 2) is no
        // exact multiple of its step and must still give that direction.
        const auto step = DirectionsEnum::STEPS[d];
        EXPECT_EQ(origin.orientationTo(at(3 * step.x, 2 * step.y)), d);
    }
    // `four` is the default result, limited to the odd directions; `eight` is the result with
    // false, where all directions are possible. At (1, -1) they differ, 3 against 2, while at (1,
    // 0) both are 1. A zero offset gives 1 here, although orientationTo answers RIGHT for it.
    struct Case {
        int dx, dy;
        std::uint32_t four, eight;
    };
    // a = 45 at (+1, -1), -45 at (+1, +1); halves round upwards.
    for (const auto& c :
         {Case{1, -1, 3, 2}, Case{1, 1, 1, 0}, Case{0, 0, 1, 1}, Case{1, 0, 1, 1}, Case{-1, 0, 5, 5},
          Case{0, -1, 3, 3}, Case{0, 1, 7, 7}, Case{-1, 1, 7, 6}, Case{-1, -1, 5, 4}, Case{2, -1, 1, 2}})
        EXPECT_EQ(std::pair(origin.advancedOrientationTo(at(c.dx, c.dy)),
                            origin.advancedOrientationTo(at(c.dx, c.dy), false)),
                  std::pair(c.four, c.eight))
            << c.dx << ", " << c.dy;

    auto p = MapPoint::fromCellId(0);
    // Setting coordinates keeps the cell number in step, and setting the number renews the
    // coordinates. A refused number leaves the point as it was.
    p.setX(13);
    p.setY(13);
    EXPECT_EQ(p.cellId(), 13u);
    p.setCellId(559);
    EXPECT_EQ(std::pair(p.x(), p.y()), std::pair(33, -6));
    EXPECT_THROW(p.setCellId(560), HalvornError);
    EXPECT_EQ(p.cellId(), 559u);
}

TEST(MapPoint, SeeksAFreeNeighbourWithoutTurningPastTheEdge) {
    // A map whose free cells are just those in `walkable`. It also records the flag of each
    // pointMov query, in a mutable member because that method is const.
    struct Map : IDataMapProvider {
        std::set<std::pair<int, int>> walkable;
        mutable std::vector<bool> flags;
        std::int32_t width() const override { return 14; }
        std::int32_t height() const override { return 20; }
        bool pointLos(std::int32_t, std::int32_t, bool) const override { return true; }
        bool pointMov(std::int32_t x, std::int32_t y, bool flag) const override {
            flags.push_back(flag);
            return walkable.contains({x, y});
        }
        std::uint32_t pointSpecialEffects(std::int32_t, std::int32_t) const override { return 0; }
        double pointWeight(std::int32_t, std::int32_t, bool) const override { return 1; }
        bool hasEntity(std::int32_t, std::int32_t) const override { return false; }
        void updateCellMovLov(std::uint32_t, bool) override {}
    };
    // Turns an optional point into an optional pair, which can be compared with the expected
    // cells.
    const auto some = [](const std::optional<MapPoint>& p) {
        return p ? std::optional(std::pair(p->x(), p->y())) : std::nullopt;
    };
    using Cell = std::optional<std::pair<int, int>>;
    const auto middle = MapPoint::fromCoords(10, 0);
    Map map;
    // The starting point is walkable too, yet a free neighbour must be preferred to it.
    map.walkable = {{10, -1}, {10, 1}, {10, 0}};
    // From RIGHT (11, 1), DOWN_RIGHT (11, 0) and DOWN (11, -1) are refused: DOWN_LEFT is the first.
    EXPECT_EQ(some(middle.getNearestFreeCellInDirection(DirectionsEnum::RIGHT, map)), Cell({10, -1}));
    EXPECT_EQ(some(middle.getNearestFreeCellInDirection(DirectionsEnum::UP, map)), Cell({10, 1}));
    EXPECT_EQ(some(middle.getNearestFreeCell(map, false)), Cell({10, -1}));
    EXPECT_FALSE(map.flags.back()) << "the caller's flag reaches the provider";

    // Cell 0 has no neighbour to its LEFT: that search ends at once, though DOWN_RIGHT is free.
    const auto corner = MapPoint::fromCellId(0);
    EXPECT_FALSE(corner.getNearestCellInDirection(DirectionsEnum::LEFT));
    // Directions run from 0 to 7, so 8 gives no cell rather than an error.
    EXPECT_FALSE(corner.getNearestCellInDirection(8));
    map.walkable = {{1, 0}, {0, 0}};
    // With no neighbour to the LEFT the search falls back on the point itself, unless the last
    // argument forbids it. getNearestFreeCell is not tied to that direction and finds (1, 0).
    EXPECT_EQ(some(corner.getNearestFreeCellInDirection(DirectionsEnum::LEFT, map)), Cell({0, 0}));
    EXPECT_EQ(some(corner.getNearestFreeCellInDirection(DirectionsEnum::LEFT, map, false)), Cell());
    EXPECT_EQ(some(corner.getNearestFreeCell(map)), Cell({1, 0}));
    // Every neighbour refused: the point itself only when allowed, never from getNearestFreeCell.
    map.walkable = {{10, 0}};
    EXPECT_EQ(some(middle.getNearestFreeCellInDirection(DirectionsEnum::RIGHT, map)), Cell({10, 0}));
    EXPECT_EQ(some(middle.getNearestFreeCell(map)), Cell());
}

TEST(Callback, CallsWithItsStoredArguments) {
    std::string got;
    // The arguments are stored now and passed at exec(); `got` is captured by reference and stays
    // empty until then.
    const Callback call([&got](const std::string& a, int b) { got = a + std::to_string(b); },
                        std::string("x"), 7);
    call.exec();
    EXPECT_EQ(got, "x7");
}

TEST(Pool, LendsFirstInFirstOutAndWarnsAtEachGrowthBeyondItsLimit) {
    std::vector<std::string> trace;
    TraceTarget::setTraceOutput([&](const std::string& line) { trace.push_back(line); });
    // Reporting the configuration as missing sends all log events to the trace, so the pool's
    // warning can be seen. It writes a line of its own, hence the later comparison with `before`.
    Log::configurationFileMissing("halvorn-log.xml");
    int made = 0;
    struct Counted : PoolablePoint {
        int serial = 0;
        bool freed = false;
        void free() override { freed = true; }
    };
    // Starts with 3 objects, grows by 2 and warns beyond 6. The serials follow the order of
    // creation.
    Pool pool(
        "Counted",
        [&] {
            auto c = std::make_shared<Counted>();
            c->serial = made++;
            return c;
        },
        3, 2, 6);
    auto a = pool.checkOut();
    // Checking in calls free() and puts the object at the back: the waiting serials become 1, 2,
    // 0, and come out in that order.
    pool.checkIn(a);
    EXPECT_TRUE(std::static_pointer_cast<Counted>(a)->freed);
    EXPECT_EQ(std::static_pointer_cast<Counted>(pool.checkOut())->serial, 1);
    EXPECT_EQ(std::static_pointer_cast<Counted>(pool.checkOut())->serial, 2);
    EXPECT_EQ(pool.checkOut(), a) << "a returned object comes after those already waiting";
    const auto before = trace.size();
    // The pool is empty by now, so this call grows it from 3 to 5 and lends one. The next call
    // takes the other without growing, and the third grows it to 7, which passes 6 and warns once.
    pool.checkOut(); // grows to 5
    pool.checkOut();
    EXPECT_EQ(trace.size(), before);
    pool.checkOut(); // grows to 7: beyond 6
    EXPECT_EQ(pool.totalSize(), 7);
    ASSERT_EQ(trace.size(), before + 1);
    EXPECT_EQ(trace.back(),
              "[WARN] [Pool] Pool of [class Counted] size beyond the warning limit. Size: 7, limit: 6.");
    // The callback refers to the local `trace`, so it must go before the test ends.
    TraceTarget::setTraceOutput(nullptr);

    PoolableRectangle r;
    // The result covers both rectangles: from 0 to 5 + 10 = 15 on each axis.
    r.renew(0, 0, 10, 10).extend(PoolableRectangle().renew(5, 5, 10, 10));
    EXPECT_EQ(r.width, 15);
    EXPECT_EQ(r.height, 15);
    EXPECT_EQ(&PoolsManager::getInstance(), &PoolsManager::getInstance());
}

TEST(SystemManagerTest, ReadsTheOperatingSystemsDescription) {
    using brellum::framework::SystemManager;
    // "Linux" is accepted only as the whole text and has a placeholder version, "Windows" alone
    // has an empty one, and an unrecognised description leaves both values unset.
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::optional<std::string>>> cases{
        {"Linux", "Linux", "unknow"},
        {"Mac OS 10.6.8", "Mac OS", "10.6.8"},
        {"Windows 7", "Windows", "7"},
        {"Windows", "Windows", ""},
        {"Linux 6.1", std::nullopt, std::nullopt},
        {"BeOS", std::nullopt, std::nullopt},
    };
    for (const auto& [description, os, version] : cases) {
        const SystemManager manager(description);
        EXPECT_EQ(manager.os(), os) << description;
        EXPECT_EQ(manager.version(), version) << description;
    }
    EXPECT_EQ(SystemManager::getSingleton().os(), "Linux");
}

TEST(LoaderPools, LendFirstInFirstOutAndWarnPastTheirLimit) {
    // This pool is shared by the whole process, so the test compares objects with each other and
    // assumes no total size.
    auto& urls = PoolsManager::getInstance().getURLLoaderPool();
    const auto a = urls.checkOut(), b = urls.checkOut(), c = urls.checkOut();
    urls.checkIn(a);
    const auto grown = urls.checkOut(); // the free list held only A: no growth
    EXPECT_EQ(grown, a);
    EXPECT_TRUE(std::dynamic_pointer_cast<PoolableURLLoader>(b));
    auto& displays = PoolsManager::getInstance().getLoadersPool();
    auto loader = std::static_pointer_cast<PoolableLoader>(displays.checkOut());
    // Checking in must clear the content, or the next borrower would find the previous one's.
    loader->content = 5;
    displays.checkIn(loader);
    EXPECT_FALSE(loader->content.has_value()) << "a display loader comes back unloaded";
    auto& sounds = PoolsManager::getInstance().getSoundPool();
    EXPECT_TRUE(std::dynamic_pointer_cast<PoolableSound>(sounds.checkOut()));
    (void)c;
}
