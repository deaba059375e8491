// The strategic screens' set-ups and order checks on the tutorial's real cast: what a set-up puts
// on the field, what an expected order accepts and refuses, and the texts in the order of the tests.

#include "client/club/errors.h"
#include "client/tutorial/strategic/strategic_config.h"

#include <gtest/gtest.h>

namespace brellum::client::tutorial {
namespace {

using R = TutorialFieldEntitiesRepository;
using E = Element;
using Elements = std::vector<E>;

/// Every text is its key and its parameters, so a test reads which check failed and whom it names.
constexpr const char* TEXTS = R"({
    "tutorial_characters_1": {"en": "Brock"}, "tutorial_characters_2": {"en": "Dana"},
    "tutorial_characters_jorrik": {"en": "Jorrik"}, "tutorial_characters_mervokette": {"en": "Mervok"},
    "tutorial_characters_3": {"en": "C"}, "tutorial_characters_4": {"en": "D"}, "tutorial_characters_5": {"en": "E"},
    "tutorial_error_validation_position": {"en": "position $1"},
    "tutorial_error_validation_target_cell": {"en": "cell $1"},
    "tutorial_error_validation_target_brellumer": {"en": "target $1 $2"},
    "tutorial_error_validation_element": {"en": "element $1"},
    "tutorial_error_validation_pass": {"en": "pass $1 $2"}})";

// The framework makes a new fixture for each test, so positions, orders and the ball given to the
// cast by one test never reach the next. The configs also read the cast and the translator, which
// the fixture therefore keeps alive for the whole test.
struct StrategicConfigTest : ::testing::Test {
    i18n::JSONTranslator translator{TEXTS};
    match::FieldFactory factory{nullptr};
    R cast{factory, translator};
    StrategicConfigTest() {
        translator.setLanguage("en");
        cast.init();
    }
    StrategicBrellumerConfig config(std::int64_t id) { return {id, cast, translator}; }
    match::BrellumerInMatchModel& who(std::int64_t id) { return *cast.getBrellumer(id); }
    // Returns the texts of the failed checks, or an empty list when the order is accepted. On the
    // way it checks the rule that an error event exists exactly when the validation failed.
    std::vector<std::string> errors(const StrategicBrellumerConfig& expected, std::int64_t id) {
        const auto result = expected.validate(who(id));
        EXPECT_EQ(result.validated, result.errorEvent == nullptr);
        return result.validated ? std::vector<std::string>{} : result.errorEvent->errorMessages;
    }
};

using Texts = std::vector<std::string>;

TEST_F(StrategicConfigTest, ASetUpPlacesItsCharacterAndPresetsItsOrder) {
    // The set-up is a named object because it is used twice: first to put the character on the
    // field, then as the expectation that the same character must meet.
    auto setUp = config(R::FIRST_BRELLUMER);
    setUp.position(-3, 2).ko().targetBrellumer(R::MERVOK).orderElement(E::AIR, 2).passTarget(
        R::SECOND_BRELLUMER);
    auto& first = who(R::FIRST_BRELLUMER);
    // Application has two steps, and the second character below shows that the first one alone is
    // enough for the position and the status.
    setUp.applyNoOrders(first);
    setUp.applyOrders(first);
    EXPECT_EQ(first.position, (HexPoint{-3, 2}));
    EXPECT_EQ(first.status, protocol::BrellumerStatus::KO);
    EXPECT_EQ(first.order().targetBrellumer(), cast.getBrellumer(R::MERVOK));
    // Two AIR fill the first two of the three slots, and the third one shows WATER: a preset order
    // always comes out as a full row, here AIR, AIR, WATER.
    EXPECT_EQ(first.order().elements(), (Elements{E::AIR, E::AIR, E::WATER}))
        << "unset slots keep their WATER";
    EXPECT_EQ(first.order().passTarget(), cast.getBrellumer(R::SECOND_BRELLUMER));
    EXPECT_TRUE(errors(setUp, R::FIRST_BRELLUMER).empty()) << "a preset order meets itself";

    auto plain = config(R::SECOND_BRELLUMER);
    // With nothing configured, the character is still moved to (0, 0) and set to OK, so applying
    // an empty set-up is not without effect.
    plain.applyNoOrders(who(R::SECOND_BRELLUMER));
    EXPECT_EQ(who(R::SECOND_BRELLUMER).position, (HexPoint{0, 0})) << "no position is (0, 0)";
    EXPECT_EQ(who(R::SECOND_BRELLUMER).status, protocol::BrellumerStatus::OK);
}

TEST_F(StrategicConfigTest, EachDifferenceGivesItsTextInTheOrderOfTheTests) {
    auto& first = who(R::FIRST_BRELLUMER);
    // The character starts one cell off in both directions and with an empty order, so that all
    // three expectations set below fail at once and the order of their texts can be read.
    first.position = {1, 1};
    auto expected = config(R::FIRST_BRELLUMER);
    expected.position(2, 2).targetCell(4, 1).orderElement(E::FIRE, 1);
    EXPECT_EQ(errors(expected, R::FIRST_BRELLUMER), (Texts{"position Brock", "cell Brock", "element Brock"}))
        << "an empty order fails the target and the elements";

    // The faults are now repaired one by one, and each repair must remove its own text and leave
    // the others in their order.
    first.position = {2, 2};
    first.order().setTargetBrellumer(cast.getBrellumer(R::MERVOK));
    EXPECT_EQ(errors(expected, R::FIRST_BRELLUMER), (Texts{"cell Brock", "element Brock"}))
        << "a character target does not meet an expected cell";
    // The new target replaces the character and is a cell at last, but (4, 2) differs from the
    // expected (4, 1) in one coordinate, which is enough to be refused.
    first.order().setTargetCell({4, 2});
    // A single FIRE is enough to clear the element text, since the elements are compared by their
    // counts.
    first.order().setElement(1, E::FIRE);
    EXPECT_EQ(errors(expected, R::FIRST_BRELLUMER), Texts{"cell Brock"});
    first.order().setTargetCell({4, 1});
    EXPECT_TRUE(errors(expected, R::FIRST_BRELLUMER).empty());

    // This expectation names no element, and the FIRE left in the order from above causes no
    // error.
    auto passing = config(R::FIRST_BRELLUMER);
    passing.position(2, 2).targetBrellumer(R::JORRIK).passTarget(R::SECOND_BRELLUMER);
    // The order aims at the creature while the coach is expected, and no pass was given. The text
    // names the coach, so the player reads what to do and not what was done.
    first.order().setTargetBrellumer(cast.getBrellumer(R::MERVOK));
    EXPECT_EQ(errors(passing, R::FIRST_BRELLUMER), (Texts{"target Brock Jorrik", "pass Brock Dana"}));
    first.order().setTargetBrellumer(cast.getBrellumer(R::JORRIK));
    // A pass to the wrong character gives the same text as no pass at all.
    first.order().setPassTarget(cast.getBrellumer(R::BYSTANDER_1));
    EXPECT_EQ(errors(passing, R::FIRST_BRELLUMER), Texts{"pass Brock Dana"})
        << "the text names the expected receiver";
    first.order().setPassTarget(cast.getBrellumer(R::SECOND_BRELLUMER));
    EXPECT_TRUE(errors(passing, R::FIRST_BRELLUMER).empty());
}

TEST_F(StrategicConfigTest, ExpectedElementsAreMetByTheirCountsExtrasAllowed) {
    // Each case fills a fresh manager through its function, then offers it the elements of an
    // order and says whether they are enough.
    struct Case {
        std::function<void(OrderManager&)> expect;
        Elements actual;
        bool met;
    };
    auto plain = [](std::vector<std::pair<E, int>> wanted) {
        // The list is captured by copy because the returned function is called after plain() has
        // ended; a reference to the parameter would then be dangling.
        return [wanted](OrderManager& m) {
            for (auto [e, n] : wanted)
                m.addOrder(e, n);
        };
    };
    // The copy is needed for the same reason as above. A choice is met when one of its elements is
    // present, and not all of them.
    auto choice = [](Elements wanted) { return [wanted](OrderManager& m) { m.addOrderChoice(wanted); }; };
    // Three EARTH meet a wish for one, since only a shortage counts. One AIR does not meet a wish
    // for two, and three WATER do not make up for a missing FIRE. An empty choice is met by no
    // order, and an empty order does not meet a wish for one EARTH.
    const std::vector<Case> cases = {
        {plain({{E::EARTH, 1}}), {E::EARTH, E::WATER, E::WATER}, true},
        {plain({{E::EARTH, 1}}), {E::EARTH, E::EARTH, E::EARTH}, true},
        {plain({{E::EARTH, 1}}), {E::WATER, E::WATER, E::WATER}, false},
        {plain({{E::WATER, 1}, {E::FIRE, 1}}), {E::WATER, E::FIRE, E::EARTH}, true},
        {plain({{E::WATER, 1}, {E::FIRE, 1}}), {E::WATER, E::WATER, E::WATER}, false},
        {plain({{E::AIR, 2}}), {E::AIR, E::FIRE, E::WATER}, false},
        {choice({E::AIR, E::FIRE}), {E::FIRE, E::WATER, E::WATER}, true},
        {choice({E::AIR, E::FIRE}), {E::EARTH, E::WATER, E::WATER}, false},
        {choice({}), {E::AIR, E::FIRE, E::EARTH}, false},
        {plain({{E::EARTH, 1}}), {}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The manager is made anew inside the loop because what is added to it accumulates, and it
        // has only three slots.
        OrderManager m;
        cases[i].expect(m);
        EXPECT_EQ(m.containsSameElements(cases[i].actual), cases[i].met);
    }
}

TEST_F(StrategicConfigTest, AnOrderManagerRefusesWhatCannotBeExpected) {
    OrderManager m;
    // Two EARTH leave one slot of the three. Of the two AIR asked for next, the first fits and the
    // second does not, which is why the message speaks of 1 item and not of 2.
    m.addOrder(E::EARTH, 2);
    try {
        m.addOrder(E::AIR, 2);
        FAIL() << "a fourth slot";
    } catch (const club::IllegalOperationError& e) {
        EXPECT_STREQ(e.what(), "Order quantity is too high, 1 items of element 2 can't be allowed.");
    }
    // The refusal does not undo the part that fitted: slot 2, counted from 0, keeps its AIR. A
    // caller that catches the error goes on with a changed manager.
    EXPECT_EQ(m.getElement(2), E::AIR) << "what fitted stays";
    // Plain orders and a choice exclude each other. Here the choice comes second and is refused,
    // and below it comes first and the plain order is refused.
    EXPECT_THROW(m.addOrderChoice({E::FIRE}), club::IllegalOperationError);
    OrderManager c;
    c.addOrderChoice({E::FIRE, E::AIR});
    EXPECT_THROW(c.addOrder(E::WATER, 1), club::IllegalOperationError);
    // The refused WATER left no trace, and a choice does not show up as the element of this slot.
    EXPECT_EQ(c.getElement(2), std::nullopt);
}

TEST_F(StrategicConfigTest, TheBallSetUpGivesTheBallToItsHolderOrRefusesAHeldBallWithoutOne) {
    match::BrellballModel ball;
    StrategicBrellballConfig held;
    // The status and the holder are given together; apply() then needs the cast to turn the
    // holder's id into the character that gets the ball.
    held.position(1, 3).status(protocol::BrellballStatus::HELD, R::MERVOK);
    held.apply(ball, cast);
    EXPECT_EQ(ball.status, protocol::BrellballStatus::HELD);
    EXPECT_EQ(ball.position, (HexPoint{1, 3}));
    EXPECT_TRUE(who(R::MERVOK).hasBall()) << "also a holder that no set-up puts on the field";

    StrategicBrellballConfig noHolder;
    // The second call has no holder, and it clears the one from the first call. Calling status()
    // again replaces both values and does not fill in only what is given.
    noHolder.status(protocol::BrellballStatus::HELD, R::MERVOK).status(protocol::BrellballStatus::HELD);
    EXPECT_THROW(noHolder.apply(ball, cast), club::IllegalOperationError);
    // The ball stood at (1, 3) before this call. The default position (0, 0) was already written
    // when the missing holder was refused, so a failed apply() leaves the ball moved.
    EXPECT_EQ(ball.position, (HexPoint{0, 0}));
}

} // namespace
} // namespace brellum::client::tutorial
