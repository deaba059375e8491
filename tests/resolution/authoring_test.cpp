/*
 * Writes small scripts through the authoring calls, then plays or inspects the tree they produce.
 * Each named step is a builder that makes a timed action; when that action is executed it notes
 * the game time in a map owned by the script, and the tests compare this map with the expected
 * start times. Playing drives a fake scene controller in frames of 10 ms until the script ends.
 * The script object must outlive its steps, since builders and actions hold references to its map.
 */
#include "fakes.h"
#include "resolution/script/runner.h"
#include "resolution/script/script_base.h"

#include <gtest/gtest.h>

namespace brellum::resolution {
namespace {

using testing::FakeSceneController;

// A step of a given length that notes the game time at which it started.
class TimedStep : public BaseAction, public IUpdatable {
public:
    TimedStep(std::string name, std::int32_t duration, std::map<std::string, std::int32_t>& starts)
        : _name(std::move(name))
        , _duration(duration)
        , _starts(starts) {}
    void execute(ISceneController& controller) override {
        BaseAction::execute(controller);
        _starts[_name] = controller.updateGameTime();
        _end = controller.updateGameTime() + _duration;
        // Registering needs a shared pointer to this object, so a step must be owned by a
        // shared_ptr, as the one from the builder is.
        controller.addUpdatable(std::dynamic_pointer_cast<TimedStep>(shared_from_this()));
    }
    void update(std::int32_t gameTime, std::int32_t) override {
        if (gameTime < _end) return;
        // Holds the step alive until done() returns, even if the controller's list had the last
        // other reference.
        auto keep = shared_from_this();
        // Leaving the list before done() means the step is no longer registered when whatever
        // follows it starts.
        sceneController()->removeUpdatable(*this);
        done();
    }

private:
    std::string _name;
    std::int32_t _duration;
    std::map<std::string, std::int32_t>& _starts;
    std::int32_t _end = 0;
};

class TimedStepBuilder : public BaseActionBuilder {
public:
    TimedStepBuilder(std::string name, std::int32_t duration, std::map<std::string, std::int32_t>& starts)
        : _name(std::move(name))
        , _duration(duration)
        , _starts(starts) {}
    std::shared_ptr<IAction> build() override {
        return std::make_shared<TimedStep>(_name, _duration, _starts);
    }

private:
    std::string _name;
    std::int32_t _duration;
    std::map<std::string, std::int32_t>& _starts;
};

class TestScript : public ScriptBase {
public:
    TestScript()
        : ScriptBase(std::make_shared<ScriptContext>()) {}
    std::shared_ptr<TimedStepBuilder> step(const std::string& name, std::int32_t duration = 0) {
        return push<TimedStepBuilder>(name, duration, starts);
    }
    // The last step's builder is still open at this point, so it is built before the tree is
    // handed out. The unchecked cast holds because the constructor passes in a ScriptContext.
    std::shared_ptr<ScriptTreeBuilder> finish() {
        buildCurrentActionBuilder();
        return static_cast<ScriptContext&>(context()).sharedTree();
    }
    // Plays the tree, one frame every 10 ms, until it ends; gives the game time of the end.
    std::int32_t play(std::int32_t limit = 10000) {
        auto tree = finish();
        FakeSceneController controller;
        auto runner = std::make_shared<ScriptRunner>(tree, controller);
        controller.addUpdatable(runner);
        // As the owner does: the end destroys the runner and resets the controller at once.
        controller.endCallback = [&] {
            runner->destroy();
            controller.reset();
        };
        // The end is seen only on frame times: a lone step of 25 ms would end at 30. The limit
        // itself is still played, and -1 means that no end came by then.
        for (std::int32_t t = 0; t <= limit; t += 10) {
            controller.step(t);
            if (controller.ends) return t;
        }
        return -1;
    }
    using ScriptBase::at;
    using ScriptBase::end;
    using ScriptBase::group;
    using ScriptBase::sequence;
    using ScriptBase::then;
    using ScriptBase::wait;
    std::map<std::string, std::int32_t> starts;
};

TEST(ScriptAuthoring, WaitsThenAndGroupsPlaceNodesWhereTheyStart) {
    TestScript s;
    s.step("A", 2000);
    s.step("B");
    s.wait(300);
    s.step("C");
    s.step("D", 1000);
    // The next step starts when D ends, at 300 + 1000 = 1300, and not when A does, which runs
    // until 2000. The wait of 200 then puts F at 1500.
    s.then();
    s.step("E");
    s.wait(200);
    s.step("F");
    s.play();
    EXPECT_EQ(s.starts, (std::map<std::string, std::int32_t>{
                            {"A", 0}, {"B", 0}, {"C", 300}, {"D", 300}, {"E", 1300}, {"F", 1500}}));
}

TEST(ScriptAuthoring, CompositeMembersKeepArgumentOrderAndLeaveTheTree) {
    TestScript s;
    auto first = s.step("first", 100);
    // Braced lists are evaluated left to right, so the builders are created in the order written.
    // The wait counts as a child, hence four, and it moves the third step from 200 to 250.
    auto seq = s.sequence({first, s.step("second", 100), s.wait(50), s.step("third")});
    s.play();
    EXPECT_EQ(seq->childNodes().size(), 4u);
    EXPECT_EQ(s.starts, (std::map<std::string, std::int32_t>{{"first", 0}, {"second", 100}, {"third", 250}}));
}

TEST(ScriptAuthoring, RunTakesNodesOutOfTheTreeAndHangsThemOnTheKey) {
    TestScript s;
    auto owner = s.step("owner", 100);
    auto bound = s.step("bound");
    owner->on(AnimationEventKey::FX).run({bound});
    // Binding the same step a second time takes it away from the first key, which disappears
    // altogether once empty. An empty group is accepted beside it.
    owner->on(AnimationEventKey::STRIKE).run({bound, s.group({})});
    s.at(500);
    s.step("atKey");
    // Only builds the tree, since this test looks at its structure and plays nothing.
    auto tree = s.finish();
    auto node = std::dynamic_pointer_cast<ActionNode>(owner->nodeRef());
    EXPECT_EQ(tree->nodes().at(0), owner->nodeRef()) << "only the owner stands under its key";
    EXPECT_EQ(node->bindings().count("Fx"), 0u) << "a proxy bound again moves to the new key";
    ASSERT_EQ(node->bindings().count("Strike"), 1u);
    EXPECT_TRUE(node->bindings().at("Strike")->hasNode(bound->nodeRef()));
    EXPECT_EQ(tree->nodes().count(500), 1u);
}

TEST(ScriptAuthoring, ThenAtTheStartDoesNothing) {
    TestScript s;
    s.then();
    s.step("a", 100);
    s.at(200);
    // Nothing has been placed since at(200), so there is no step to wait for and b starts at 200
    // itself.
    s.then();
    s.step("b");
    s.play();
    EXPECT_EQ(s.starts, (std::map<std::string, std::int32_t>{{"a", 0}, {"b", 200}}));
}

TEST(ScriptAuthoring, EndInTheMiddleEndsTheScript) {
    TestScript s;
    s.step("before", 100);
    s.then();
    s.end();
    s.then();
    s.step("never");
    // The first step ends on the frame at 100 and the end follows within that same frame, so the
    // step behind it is never executed and has no entry in the map.
    EXPECT_EQ(s.play(), 100);
    EXPECT_EQ(s.starts.count("never"), 0u);
}

TEST(ScriptAuthoring, BuilderErrors) {
    // The base builder has no action to make; a derived builder has to override build, as
    // TimedStepBuilder does.
    BaseActionBuilder bare;
    EXPECT_THROW(bare.build(), IllegalOperationError);
    WaitActionBuilder wait(10);
    EXPECT_THROW(wait.buildNode(nullptr), IllegalOperationError);
    // A wait takes no event bindings, so even a valid node is refused.
    EXPECT_THROW(wait.on(AnimationEventKey::FX).run({ParallelNode::create()}), IllegalOperationError);
}

} // namespace
} // namespace brellum::resolution
