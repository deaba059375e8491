/*
 * Plays small script trees on a fake scene controller and checks which actions start, in what
 * order, and when the script ends. Probe actions write their names to a shared journal as they
 * start, then wait until the test finishes them by name. Finishing an action lets its tree go on
 * at once, while the start of a new time key and the end of the script wait for a controller step.
 * Other tests reshape trees without playing them, or feed in trees and steps that cannot work and
 * check how the runner gets past them.
 */
#include "fakes.h"
#include "resolution/script/runner.h"
#include "resolution/script/tree.h"
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

namespace brellum::resolution {
namespace {

using testing::FakeSceneController;
using testing::ProbeAction;

// Makes action nodes whose actions share one journal, and keeps each action by name so a test can
// end it later. A second node of the same name would replace the first in the map, so names must
// differ within a test.
struct Probes {
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::map<std::string, std::shared_ptr<ProbeAction>> actions;
    std::shared_ptr<ActionNode> node(const std::string& name) {
        auto action = std::make_shared<ProbeAction>(name, journal);
        actions[name] = action;
        return ActionNode::create(action);
    }
    // `at` throws for a name that was not made here, so a misspelt name fails the test instead of
    // doing nothing.
    void finish(const std::string& name) { actions.at(name)->finish(); }
};

// Runs the tree under a runner over a fake controller; `ended` counts the script's end.
struct Playback {
    FakeSceneController controller;
    std::shared_ptr<ScriptTreeBuilder> tree = std::make_shared<ScriptTreeBuilder>();
    std::shared_ptr<ScriptRunner> runner;
    // Trees must be added before this call: the first step already starts whatever stands at key
    // 0. The time of that step is the zero the keys count from, so after start(1000) key 300 is
    // due at 1300.
    void start(std::int32_t at = 0) {
        runner = std::make_shared<ScriptRunner>(tree, controller);
        controller.addUpdatable(runner);
        controller.step(at);
    }
};

TEST(ScriptTree, SequenceRunsChildrenInTurnAndParallelWaitsForAll) {
    Probes p;
    Playback play;
    auto seq =
        SequentialNode::create({p.node("a"), ParallelNode::create({p.node("b"), p.node("c")}), p.node("d")});
    play.tree->addNode(0, seq);
    play.start();
    EXPECT_EQ(*p.journal, (std::vector<std::string>{"a"}));
    p.finish("a");
    // Finishing "a" starts both children of the parallel in the same call, with no controller step
    // between.
    EXPECT_EQ(*p.journal, (std::vector<std::string>{"a", "b", "c"}));
    p.finish("c");
    EXPECT_EQ(p.journal->size(), 3u) << "the parallel waits for b";
    p.finish("b");
    EXPECT_EQ(p.journal->back(), "d");
    p.finish("d");
    // The last action is done but the script isn't over yet: the runner looks for an idle tree
    // during a step.
    EXPECT_EQ(play.controller.ends, 0);
    play.controller.step(40);
    EXPECT_EQ(play.controller.ends, 1);
}

TEST(ScriptTree, EmptyCompositesEndInsideTheirRun) {
    Playback play;
    auto seq = SequentialNode::create({SequentialNode::create(), ParallelNode::create()});
    bool ended = false;
    // The callback has to be set before start, because the whole tree ends during that call. The
    // address of `ended` serves as the key it is registered under.
    seq->addEndCallback(&ended, [&](INode&) { ended = true; });
    play.tree->addNode(0, seq);
    play.start();
    EXPECT_TRUE(ended);
    // An ended composite must also leave the runner's running set, or the script would wait for it
    // for ever.
    EXPECT_EQ(play.runner->runningCount(), 0u);
}

TEST(ScriptTree, JoinWaitsForMembersStandingElsewhere) {
    Probes p;
    Playback play;
    auto a = p.node("a");
    auto b = p.node("b");
    // The join watches a and b without running them; they are started by the parallel in which
    // they also stand.
    auto join = JoinNode::create({a, b});
    play.tree->addNode(0, ParallelNode::create({a, b, SequentialNode::create({join, p.node("after")})}));
    play.start();
    p.finish("a");
    EXPECT_EQ(std::count(p.journal->begin(), p.journal->end(), "after"), 0);
    p.finish("b");
    EXPECT_EQ(p.journal->back(), "after");
}

TEST(ScriptTree, JoinWhoseMembersEndedBeforeItRunsEndsWhenReached) {
    Probes p;
    Playback play;
    auto a = p.node("a");
    // Here the member ends while "first" still holds the sequence, so the join can't rely on
    // hearing the end: it has to notice, once reached, that a is already over.
    auto join = JoinNode::create({a});
    play.tree->addNode(
        0, ParallelNode::create({a, SequentialNode::create({p.node("first"), join, p.node("then")})}));
    play.start();
    p.finish("a");
    EXPECT_EQ(std::count(p.journal->begin(), p.journal->end(), "then"), 0)
        << "the sequence has not reached the join";
    // Finishing "first" reaches the join, which ends at once and lets "then" start within the same
    // call.
    p.finish("first");
    EXPECT_EQ(p.journal->back(), "then");
    p.finish("then");
    play.controller.step(40);
    EXPECT_EQ(play.controller.ends, 1);
}

TEST(ScriptTree, EventBindingsRunBesideTheActionWhichEndsWithoutThem) {
    Probes p;
    Playback play;
    auto owner = p.node("owner");
    owner->addNodeOnEvent(ActionEventKey("Fx"), p.node("fx1"));
    // What follows the bar isn't part of the event's name, so both keys bind to "Fx" and the two
    // nodes are gathered under one parallel.
    owner->addNodeOnEvent(ActionEventKey("Fx|1,2"), p.node("fx2"));
    EXPECT_NE(std::dynamic_pointer_cast<ParallelNode>(owner->bindings().at("Fx")), nullptr);
    play.tree->addNode(0, owner);
    play.start();
    // An event without a binding is ignored; the journal below shows that nothing started for it.
    p.actions["owner"]->raise("Unbound");
    p.actions["owner"]->raise("Fx");
    EXPECT_EQ(*p.journal, (std::vector<std::string>{"owner", "fx1", "fx2"}));
    p.finish("owner");
    play.controller.step(40);
    // The owner ends on its own account, but the nodes its event started count as running, so the
    // script waits for fx1 and fx2 as well.
    EXPECT_EQ(play.controller.ends, 0) << "the bound nodes still run";
    p.finish("fx1");
    p.finish("fx2");
    play.controller.step(80);
    EXPECT_EQ(play.controller.ends, 1);
}

TEST(ScriptTree, AddNodeAfterWrapsTheNodeWhereverItStands) {
    Probes p;
    ScriptTreeBuilder tree;
    auto x = p.node("x"), a = p.node("a"), y = p.node("y"), b = p.node("b");
    auto seq = SequentialNode::create({x, a, y});
    tree.addNode(0, seq);
    // The new node goes into a fresh sequence that takes the place of a, so x and y keep their
    // positions: {x, a, y} becomes {x, {a, b}, y}.
    tree.addNodeAfter(a, b);
    auto children = seq->childNodes();
    ASSERT_EQ(children.size(), 3u);
    auto inner = std::dynamic_pointer_cast<SequentialNode>(children[1]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->childNodes(), (std::vector<NodePtr>{a, b}));

    auto root = p.node("root");
    ScriptTreeBuilder single;
    single.addNode(0, root);
    // A node standing directly at a key has no parent to change, so the entry at that key becomes
    // the sequence {root, b}.
    single.addNodeAfter(root, b);
    EXPECT_EQ(single.nodes().at(0)->childNodes(), (std::vector<NodePtr>{root, b}));
    // The node to follow isn't in this tree, so nothing is added and the tree keeps its one key.
    single.addNodeAfter(p.node("elsewhere"), b);
    EXPECT_EQ(single.nodes().size(), 1u);
}

TEST(ScriptTree, CompositesRefuseWhatTheyCannotHold) {
    Probes p;
    auto seq = SequentialNode::create();
    auto a = p.node("a");
    seq->addNode(a);
    // A sequence refuses a child it already holds, and refuses itself, as it would then wait for
    // its own end.
    EXPECT_THROW(seq->addNode(a), IllegalOperationError);
    EXPECT_THROW(seq->addNode(seq), IllegalOperationError);
    // Null is skipped without an error, so the count stays at one.
    seq->addNode(nullptr);
    EXPECT_EQ(seq->childNodes().size(), 1u);
    auto par = ParallelNode::create();
    EXPECT_THROW(par->addNode(par), IllegalOperationError);
    // Unlike a sequence, a parallel takes the same node twice; the conflict shows up when it runs,
    // as RefusesANodeStillRunning checks.
    par->addNode(a);
    par->addNode(a);
    EXPECT_EQ(par->childNodes().size(), 2u);
    // A node can't be run by hand against a controller; it has to be started through a runner.
    EXPECT_THROW(p.node("lonely")->run(*std::make_unique<FakeSceneController>()), IllegalStateError);
}

TEST(ScriptTree, SimplifyFlattensNestedParallelsOnly) {
    Probes p;
    auto A = p.node("A"), B = p.node("B"), C = p.node("C"), D = p.node("D");
    auto keepSeq = SequentialNode::create({ParallelNode::create({D})});
    auto root = ParallelNode::create({A, ParallelNode::create({B, ParallelNode::create({C})}), keepSeq});
    root->simplify();
    // Parallels directly inside parallels dissolve at any depth and their children keep their
    // order. Flattening stops at a sequence, so the parallel around D survives.
    EXPECT_EQ(root->childNodes(), (std::vector<NodePtr>{A, B, C, keepSeq}));
    EXPECT_NE(std::dynamic_pointer_cast<ParallelNode>(keepSeq->childNodes().front()), nullptr);
}

TEST(ScriptTree, RemoveDuplicatedNodesKeepsTheNodeInsideItsSibling) {
    Probes p;
    Playback play;
    auto A = p.node("A"), B = p.node("B");
    auto par = ParallelNode::create({A, B});
    auto seq = SequentialNode::create({A, par});
    play.tree->addNode(0, seq);
    // A stands both in the sequence and in the parallel beside it. The outer one goes, leaving
    // {par}; otherwise A would play once alone and again with B.
    play.tree->removeDuplicatedNodes();
    EXPECT_EQ(seq->childNodes(), (std::vector<NodePtr>{par}));
    play.start();
    EXPECT_EQ(*p.journal, (std::vector<std::string>{"A", "B"}));
    p.finish("A");
    p.finish("B");
    play.controller.step(40);
    EXPECT_EQ(play.controller.ends, 1);
}

TEST(ScriptTree, GenerateNodeWaitsForEachKeyOnGameTime) {
    Probes p;
    ScriptTreeBuilder tree;
    tree.addNode(0, p.node("zero"));
    tree.addNode(500, p.node("later"));
    // The whole tree becomes one node that carries its own waits, so the keys 0 and 500 still hold
    // when it is placed at key 0 of another tree.
    auto whole = tree.generateNode();
    Playback play;
    play.tree->addNode(0, whole);
    play.start(1000);
    play.controller.step(1000);
    EXPECT_EQ(*p.journal, (std::vector<std::string>{"zero"}));
    // Started at 1000, the node for key 500 is due at 1500: at 1499 only 499 ms have passed.
    play.controller.step(1499);
    EXPECT_EQ(p.journal->size(), 1u);
    play.controller.step(1500);
    EXPECT_EQ(p.journal->back(), "later");
}

TEST(ScriptTree, TextFormsShowStructuralNodes) {
    Probes p;
    auto a = p.node("a");
    a->setStructuralNode(true);
    auto seq = SequentialNode::create({a, p.node("b")});
    EXPECT_EQ(seq->toString().substr(0, 4), "-> A");
    auto wait = ActionNode::create(std::make_shared<EndAction>());
    wait->setStructuralNode(true);
    EXPECT_NE(wait->toString().find("EndAction{}"), std::string::npos);
    struct Unnamed : BaseAction {};
    auto unnamed = ActionNode::create(std::make_shared<Unnamed>());
    unnamed->setStructuralNode(true);
    EXPECT_NE(unnamed->toString().find(" Unnamed "), std::string::npos) << unnamed->toString();
    seq->setStructuralNode(true);
    seq->setLabel("track");
    // A label takes the place of the arrow, followed by the node's id. rfind with position 0 tests
    // for a prefix.
    EXPECT_EQ(seq->toString().rfind("track " + std::to_string(seq->uniqueId()) + "<", 0), 0u);
    auto join = JoinNode::create({a, seq});
    // A join is written as the ids of its members, not their contents, since those nodes stand
    // elsewhere in the tree.
    EXPECT_EQ(join->toString(), std::to_string(a->uniqueId()) + "%" + std::to_string(seq->uniqueId()));
}

// Trees that cannot play to their end are logged and skipped; the script still ends at once.
TEST(ScriptTree, TreesThatCanNeverEndAreSkipped) {
    struct Case {
        const char* what;
        std::function<void(ScriptTreeBuilder&, Probes&)> build;
    };
    const std::vector<Case> cases = {
        {"join waits for a node after it",
         [](ScriptTreeBuilder& t, Probes& p) {
             auto late = p.node("late");
             // `late` can start only after the join ends, and the join waits for `late`.
             t.addNode(0, SequentialNode::create({JoinNode::create({late}), late}));
         }},
        {"two joins ordered against each other",
         [](ScriptTreeBuilder& t, Probes& p) {
             // Each sequence looks sound alone; the circle shows only across both: x waits for y
             // in the first and y for x in the second.
             auto x = p.node("x"), y = p.node("y");
             t.addNode(0, SequentialNode::create({JoinNode::create({y}), x}));
             t.addNode(0, SequentialNode::create({JoinNode::create({x}), y}));
         }},
        {"join waits for its own parent",
         [](ScriptTreeBuilder& t, Probes&) {
             auto seq = SequentialNode::create();
             // The sequence ends when its last child ends, and that child waits for the sequence.
             seq->addNode(JoinNode::create({seq}));
             t.addNode(0, seq);
         }},
        {"member stands nowhere",
         [](ScriptTreeBuilder& t, Probes& p) { t.addNode(0, JoinNode::create({p.node("x")})); }},
    };
    for (const auto& c : cases) {
        Probes p;
        Playback play;
        c.build(*play.tree, p);
        play.start();
        EXPECT_TRUE(p.journal->empty()) << c.what;
        // The first step both drops the tree and ends the script; no second step is needed, unlike
        // after a tree that played.
        EXPECT_EQ(play.controller.ends, 1) << c.what;
    }
}

TEST(ScriptRunner, StartsKeysAsGameTimeReachesThemAndEndsWhenIdle) {
    Probes p;
    Playback play;
    play.tree->addNode(0, p.node("zero"));
    play.tree->addNode(300, p.node("three"));
    play.tree->addNode(-5, p.node("negative")); // never starts and holds nothing up
    play.start(1000);
    EXPECT_EQ(*p.journal, (std::vector<std::string>{"zero"}));
    p.finish("zero");
    play.controller.step(1299);
    EXPECT_EQ(p.journal->size(), 1u);
    play.controller.step(1300);
    EXPECT_EQ(p.journal->back(), "three");
    p.finish("three");
    // Stepping again at 1300 leaves game time unchanged, as in a pause, and the test for the end
    // is skipped.
    play.controller.step(1300);
    EXPECT_EQ(play.controller.ends, 0) << "a step where game time stood still tests nothing";
    play.controller.step(1301);
    EXPECT_EQ(play.controller.ends, 1);
    play.runner->destroy();
    EXPECT_THROW(play.runner->update(2000, 2000), IllegalOperationError);
}

TEST(ScriptRunner, AStepThatCannotRunOrWaitsInVainEndsWithALoggedError) {
    auto lines = std::make_shared<toolkit::logging::MemoryTarget>();
    // The logging configuration is shared by the process, so the test puts the defaults back at
    // its end. Level ERROR keeps other messages out of the count of two lines.
    toolkit::logging::LoggingConfiguration::reset(toolkit::logging::Level::ERROR, {lines});
    Probes p;
    Playback play;
    auto unknown = p.node("unknown");
    // This step throws as it starts; the error is logged and the sequence moves on to "waits"
    // within start().
    p.actions["unknown"]->throwOnExecute = true;
    play.tree->addNode(0, SequentialNode::create({unknown, p.node("waits"), p.node("next")}));
    play.start();
    EXPECT_EQ(p.journal->back(), "waits");
    // An action that gives up counts as ended, with its reason logged, so "next" starts at once.
    p.actions["waits"]->giveUp("no clip AnimNone");
    EXPECT_EQ(p.journal->back(), "next");
    ASSERT_EQ(lines->lines.size(), 2u);
    EXPECT_EQ(lines->lines[0].loggerName, "RUNTIME_ERROR");
    EXPECT_NE(lines->lines[0].text.find("Retrieving unknown brellumer 42"), std::string::npos);
    EXPECT_NE(lines->lines[1].text.find("no clip AnimNone"), std::string::npos);
    toolkit::logging::LoggingConfiguration::useDefaults();
}

TEST(ScriptRunner, RefusesANodeStillRunning) {
    Probes p;
    Playback play;
    auto a = p.node("a");
    // The second start of `a` finds it still running. This error isn't logged and skipped like a
    // failing action: it leaves through the controller's step.
    play.tree->addNode(0, ParallelNode::create({a, a}));
    EXPECT_THROW(play.start(), IllegalStateError);
}

} // namespace
} // namespace brellum::resolution
