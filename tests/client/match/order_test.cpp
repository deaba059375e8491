/*
 * Checks the rules of a character's order and what the character derives from it: which targets
 * can be read, what the three element slots hold, which element is the main one, and whether
 * passing or moving is allowed. An order starts empty, gains its slots with its first target, and
 * keeps them through later changes of target until it is reset. The character tests then combine
 * the order with status, health and team colours.
 */
#include "client/club/rules.h"
#include "client/match/strategic/model/brellumer_in_match.h"
#include "client/match/strategic/model/order_model.h"

#include <gtest/gtest.h>

namespace brellum::client::match {
namespace {

using club::IllegalOperationError;
using E = Element;
using V = std::vector<Element>;

TEST(OrderModel, FirstTargetStartsWithWaterAndSwitchingKeepsSlots) {
    OrderModel order;
    EXPECT_TRUE(order.emptyOrder());
    EXPECT_TRUE(order.elements().empty());
    EXPECT_FALSE(order.mainElement());
    EXPECT_FALSE(order.orvaneMask());
    // Reading a target that is not set throws rather than returning a null or default one.
    EXPECT_THROW(order.passTarget(), IllegalOperationError);

    order.setTargetCell({3, -2});
    EXPECT_EQ(order.elements(), (V{E::WATER, E::WATER, E::WATER}));
    order.setElement(1, E::AIR);
    // There are three slots, 0 to 2; an index past them is ignored without an error.
    order.setElement(5, E::FIRE);
    EXPECT_EQ(order.elements(), (V{E::WATER, E::AIR, E::WATER}));
    auto other = std::make_shared<BrellumerInMatchModel>(BrellumerInMatchModel::Identity{.id = 4},
                                                         protocol::Side::LEFT, false, nullptr);
    order.setTargetBrellumer(other);
    EXPECT_EQ(order.elements(), (V{E::WATER, E::AIR, E::WATER}));
    EXPECT_EQ(order.targetBrellumer(), other);
    // An order has one target kind at a time, so aiming at a character makes the cell unreadable.
    EXPECT_THROW(order.targetCell(), IllegalOperationError);
    order.setPassTarget(other);
    EXPECT_EQ(order.passTarget(), other);
}

TEST(OrderModel, ClassOrderHidesTargetsAndKeepsSlots) {
    OrderModel order;
    order.setTargetCell({1, 1});
    // The cell set above becomes unreadable, but the order does not count as empty while the class
    // order is on.
    order.setClassOrderActivated(true);
    order.setOrvaneMask(protocol::OrvaneMask::PSYCHO);
    EXPECT_FALSE(order.emptyOrder());
    EXPECT_THROW(order.targetCell(), IllegalOperationError);
    EXPECT_THROW(order.passTarget(), IllegalOperationError);
    EXPECT_EQ(order.elements().size(), 3u);
    // Switching the class order off does not bring the old cell back, and the mask goes too. The
    // slots survive until resetToEmptyOrder.
    order.setClassOrderActivated(false);
    EXPECT_TRUE(order.emptyOrder());
    EXPECT_EQ(order.elements().size(), 3u);
    EXPECT_FALSE(order.orvaneMask());
    order.resetToEmptyOrder();
    EXPECT_TRUE(order.elements().empty());
}

TEST(OrderModel, EmptyOrderRefusesElements) {
    OrderModel order;
    try {
        order.setElement(0, E::FIRE);
        FAIL() << "setElement on an empty order must throw";
    } catch (const IllegalOperationError& e) {
        EXPECT_STREQ(e.what(), "Can't apply orders to a brellumer who targets nothing.");
    }
    EXPECT_THROW(order.fillWithElement(E::FIRE), IllegalOperationError);
    // Even a null pass target is refused while the order is empty.
    EXPECT_THROW(order.setPassTarget(nullptr), IllegalOperationError);
    EXPECT_TRUE(order.elements().empty());
    EXPECT_TRUE(order.emptyOrder());
}

TEST(OrderModel, MainElementAndPassRule) {
    club::RulesConstants constants;
    club::Rules rules(constants);
    struct Case {
        V slots;
        std::optional<E> main;
        bool pass;
    };
    // A pair decides the main element: EARTH, WATER, WATER gives WATER. With three different
    // elements the slot order does not decide: AIR, FIRE, WATER gives FIRE from the middle slot.
    // In these cases a pass needs at least one AIR slot.
    for (const Case& c : {Case{{E::AIR, E::AIR, E::EARTH}, E::AIR, true},
                          Case{{E::EARTH, E::WATER, E::WATER}, E::WATER, false},
                          Case{{E::EARTH, E::FIRE, E::WATER}, E::EARTH, false},
                          Case{{E::AIR, E::FIRE, E::WATER}, E::FIRE, true},
                          Case{{E::WATER, E::WATER, E::AIR}, E::WATER, true},
                          Case{{E::AIR, E::WATER, E::FIRE}, E::FIRE, true}}) {
        OrderModel order;
        order.setTargetCell({0, 0});
        for (int i = 0; i < 3; ++i)
            order.setElement(i, c.slots[static_cast<std::size_t>(i)]);
        EXPECT_EQ(order.mainElement(), c.main);
        EXPECT_EQ(rules.canPassBall(order), c.pass);
    }
    OrderModel classOrder;
    classOrder.setClassOrderActivated(true);
    EXPECT_FALSE(rules.canPassBall(classOrder));
    EXPECT_FALSE(rules.canPassBall(OrderModel{}));
}

TEST(BrellumerInMatchModel, AliveAndMoving) {
    auto attributes = std::make_shared<club::BrellumerAttributesModel>(10, 15, 5, 5, 16, 4);
    EXPECT_EQ(std::tuple(attributes->health, attributes->maxHealth, attributes->regeneration,
                         attributes->classOrders),
              std::tuple(16, 16, 4, 1));
    BrellumerInMatchModel b({.id = 1, .brellumerClass = 6, .gender = 1}, protocol::Side::RIGHT, true,
                            attributes);
    // Class 6 and gender 1 read as the digits 61.
    EXPECT_EQ(b.skinId(), 61);
    EXPECT_TRUE(b.alive());
    b.status = protocol::BrellumerStatus::WOUNDED;
    EXPECT_FALSE(b.alive());
    b.status = protocol::BrellumerStatus::OK;
    // The character shares this attributes object, so the change reaches it without a setter.
    attributes->health = 0;
    EXPECT_FALSE(b.alive());

    b.status = protocol::BrellumerStatus::KO;
    EXPECT_FALSE(b.canMove());
    b.order().setTargetCell({0, 0});
    b.order().fillWithElement(E::EARTH);
    EXPECT_FALSE(b.canMove());
    // Three EARTH slots hold the character in place; one slot of another element is enough to let
    // it move, even while its status is KO.
    b.order().setElement(2, E::WATER);
    EXPECT_TRUE(b.canMove());
    b.status = protocol::BrellumerStatus::OK;
    b.order().setClassOrderActivated(true);
    EXPECT_FALSE(b.canMove());
    // No colour scheme was passed in, so the team colour falls back to black.
    EXPECT_EQ(b.teamColor(), toolkit::Color3::BLACK);
}

TEST(BrellumerInMatchModel, TeamColourFollowsTheScheme) {
    auto scheme = std::make_shared<MatchColorScheme>();
    BrellumerInMatchModel b({.id = 1}, protocol::Side::LEFT, true, nullptr, scheme);
    scheme->setSideColor(protocol::Side::LEFT, 0x102030);
    EXPECT_EQ(b.teamColor(), (toolkit::Color3{0x10, 0x20, 0x30}));
    // The character reads the shared scheme on each call, so a later change of colour shows
    // without updating the character.
    scheme->setSideColor(protocol::Side::LEFT, 0xFF0000);
    EXPECT_EQ(b.teamColor(), (toolkit::Color3{255, 0, 0}));
}

} // namespace
} // namespace brellum::client::match
