/*
 * Exercises an injector that builds objects and fills in what they need, by type and, where given,
 * by name. Values, singletons, classes and aliases are mapped in a root injector, and children
 * made from it look there for what they do not map themselves. Small types with predictable
 * numbers show which instance was handed over.
 */
#include "platform/inject.h"

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {
struct Clock {
    int ticks = 0;
};
struct IScore {
    virtual ~IScore() = default;
    virtual int score() const = 0;
};
// Keeps a reference to the clock it was given, so its score tells which clock that was: twice the
// ticks.
struct Score : IScore {
    Clock& clock;
    explicit Score(Clock& c)
        : clock(c) {}
    int score() const override { return clock.ticks * 2; }
};
struct Pipeline {
    std::string name;
};
// An aggregate with no constructor: the injector supplies its members directly, as a reference, a
// named value, a shared pointer and the injector itself. It calls postConstruct after that; were
// it called earlier, the default of posted would undo it.
struct Command {
    const IScore& score;
    Named<Pipeline, "MATCH"> pipeline;
    std::shared_ptr<Clock> clock;
    Injector& injector;
    bool posted = false;
    void postConstruct() { posted = true; }
};
// The count is static and outlives a test, so a test that reads it sets it to zero first.
struct Counter {
    static inline int built = 0;
    Counter() { ++built; }
};
} // namespace

TEST(Inject, FillsAggregateMembersByTypeAndName) {
    Injector root;
    root.mapValue(std::make_shared<Clock>(Clock{3}));
    root.mapSingleton<IScore, Score>();
    root.mapValue(std::make_shared<Pipeline>(Pipeline{"lobby"}), "LOBBY");
    // Two mappings of one type live side by side and differ only by name; Command asks for this
    // one.
    root.mapValue(std::make_shared<Pipeline>(Pipeline{"match"}), "MATCH");
    auto child = root.createChild();
    auto cmd = child->make<Command>();
    EXPECT_EQ(cmd->score.score(), 6);
    EXPECT_EQ(cmd->pipeline->name, "match");
    EXPECT_EQ(cmd->clock->ticks, 3);
    // The command gets the injector that make was called on, though its other members come from
    // mappings in root.
    EXPECT_EQ(&cmd->injector, child.get());
    EXPECT_TRUE(cmd->posted);
}

TEST(Inject, SingletonIsBuiltOnceByTheMappingInjector) {
    Counter::built = 0;
    Injector root;
    root.mapSingleton<Counter>();
    auto a = root.createChild();
    auto b = root.createChild();
    // Two siblings ask, and both get the one object kept where the mapping was made.
    EXPECT_EQ(&a->get<Counter>(), &b->get<Counter>());
    EXPECT_EQ(Counter::built, 1);
}

// A class mapping builds anew for each injection, with the mapping injector's collaborators.
TEST(Inject, ClassIsBuiltForEachInjection) {
    Injector root;
    root.mapValue(std::make_shared<Clock>(Clock{4}));
    root.mapClass<IScore, Score>();
    auto child = root.createChild();
    auto first = child->getShared<IScore>(), second = child->getShared<IScore>();
    // Both pointers are held at once, so equal addresses could not come from memory being reused.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->score(), 8);
    EXPECT_EQ(&dynamic_cast<Score&>(*first).clock, &root.get<Clock>());
}

TEST(Inject, ChildMappingShadowsParentAndUnmapRestores) {
    Injector root;
    root.mapValue(std::make_shared<Clock>(Clock{1}));
    auto child = root.createChild();
    child->mapValue(std::make_shared<Clock>(Clock{2}));
    EXPECT_EQ(child->get<Clock>().ticks, 2);
    // Only the child's own mapping goes; the lookup then finds root's clock again, with 1 tick.
    child->unmap<Clock>();
    EXPECT_EQ(child->get<Clock>().ticks, 1);
}

TEST(Inject, MissingMappingNamesTheType) {
    Injector root;
    try {
        // Nothing is mapped, so building must fail with an error rather than hand over an empty
        // reference.
        root.make<Command>();
        FAIL();
    } catch (const InjectionError& e) {
        EXPECT_NE(std::string(e.what()).find("no mapping"), std::string::npos);
    }
    EXPECT_FALSE(root.has<Clock>());
}

TEST(Inject, AliasSharesTheInstance) {
    Injector root;
    root.mapValue(std::make_shared<Clock>(Clock{4}));
    root.mapSingleton<Score>();
    root.mapAlias<IScore, Score>();
    // The alias leads to the mapping of Score instead of building a second one. The cast allows
    // for the base part having an address of its own.
    EXPECT_EQ(&root.get<IScore>(), static_cast<IScore*>(&root.get<Score>()));
}

namespace {
struct Base {
    virtual ~Base() = default;
    virtual int value() const = 0;
};
/// Not copyable, not movable, with a constructor: how models and mediators are made.
struct Pinned : Base {
    // In the initializers the names in parentheses are the parameters, which hide the members of
    // the same name.
    Pinned(Clock& clock, Named<Pipeline, "MATCH"> pipeline)
        : clock(clock)
        , pipeline(pipeline.value) {}
    // Declaring this also keeps the compiler from supplying a move, so the object has to be built
    // in the place where it stays.
    Pinned(const Pinned&) = delete;
    int value() const override { return clock.ticks; }
    Clock& clock;
    Pipeline& pipeline;
};
} // namespace

TEST(Inject, ConstructorsOfPinnedClasses) {
    Injector root;
    root.mapValue(std::make_shared<Clock>(Clock{9}));
    root.mapValue(std::make_shared<Pipeline>(Pipeline{"m"}), "MATCH");
    root.mapSingleton<Base, Pinned>();
    EXPECT_EQ(root.get<Base>().value(), 9);
    // Only Base is mapped, yet make can build the concrete class by its own name.
    EXPECT_EQ(root.make<Pinned>()->pipeline.name, "m");
}
