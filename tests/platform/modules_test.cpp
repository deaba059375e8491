/*
 * Drives screen modules and mediators with real contexts, injectors and a stage, and checks who is
 * alive at which moment. A displayer picks a module from a table by number; the module starts,
 * logs one line to the shared Log and shows its first sub view. That Log is mapped on the root
 * context and found from the contexts below it, so its line count tells how many modules started.
 * Screen changes run inside ManualScheduler turns, because a replaced module is released only when
 * the turn ends.
 */
#include "platform/display_stage.h"
#include "platform/mediators.h"
#include "platform/modules.h"

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {
struct Log {
    std::vector<std::string> lines;
};

struct FirstView : Sprite {};
struct SecondView : Sprite {};

/// A module whose own command disposes it: the normal road of "log out" and "leave".
struct ScreenModule : BaseModule {
    // The module's context takes the building injector as its parent, which is how startupComplete
    // finds a Log that only the root maps.
    explicit ScreenModule(Injector& parent)
        : BaseModule(parent, [](Injector& p, BaseModule&) {
            return std::make_unique<Context>(&p, p.getShared<ModuleDispatcher>());
        }) {}
    // Both views are registered before displayView(1), since a number with no view behind it shows
    // nothing.
    void startupComplete() override {
        addView<FirstView>(1);
        addView<SecondView>(2);
        context()->injector.get<Log>().lines.push_back("started");
        displayView(1);
    }
};

struct LeaveCommand {
    AppViewDisplayer& screens;
    void execute() { screens.displayView(2, true); }
};
} // namespace

TEST(Modules, ACommandThatReplacesItsOwnScreenIsClean) {
    ManualScheduler loop;
    auto stage = std::make_shared<Stage>(loop);
    Context root(nullptr, nullptr);
    root.injector.mapValue(std::make_shared<Log>());
    // Both numbers build the same module type, so a second "started" line can only come from the
    // replacement.
    ViewDescriptors screens{{1, ViewDescriptor::of<ScreenModule>(1, false, false, false)},
                            {2, ViewDescriptor::of<ScreenModule>(2, false, false, false)}};
    auto displayer = std::make_shared<AppViewDisplayer>(root.injector, screens);
    // LeaveCommand takes the displayer by reference, and the module's context finds it through
    // this mapping on the root.
    root.injector.mapValue(displayer);
    stage->addChild(displayer);
    loop.enter([&] { displayer->displayView(1); });
    ASSERT_EQ(displayer->currentViewType(), 1u);
    // The module's own context runs the command that replaces the module.
    auto module = std::dynamic_pointer_cast<ScreenModule>(
        std::dynamic_pointer_cast<DisplayObjectContainer>(displayer->getChildAt(0))->getChildAt(0));
    ASSERT_TRUE(module);
    module->context()->commandMap.mapEvent<LeaveCommand>("leave");
    std::weak_ptr<ScreenModule> watch = module;
    Context* ownContext = module->context();
    // The test's own reference has to go, or the weak pointer could never expire; the raw context
    // pointer is taken first for the dispatch below.
    module.reset();
    loop.enter([&] {
        Event leave("leave");
        // The command runs inside this call and replaces the module whose dispatcher is still on
        // the stack, so the module must outlive it.
        ownContext->dispatcher.dispatchEvent(leave);
        EXPECT_FALSE(watch.expired()) << "kept until the turn ends";
    });
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(displayer->currentViewType(), 2u);
    EXPECT_EQ(root.injector.get<Log>().lines.size(), 2u);
}

TEST(Modules, AScreenTheTableLacksFailsBeforeTheScreenOnShowIsTouched) {
    ManualScheduler loop;
    auto stage = std::make_shared<Stage>(loop);
    Context root(nullptr, nullptr);
    root.injector.mapValue(std::make_shared<Log>());
    ViewDescriptors screens{{1, ViewDescriptor::of<ScreenModule>(1, false, false, false)}};
    auto displayer = std::make_shared<AppViewDisplayer>(root.injector, screens);
    stage->addChild(displayer);
    loop.enter([&] { displayer->displayView(1); });
    // This shared pointer keeps the module's memory valid even if the displayer dropped it, so the
    // checks below go by parent and context.
    auto shown = std::dynamic_pointer_cast<DisplayObjectContainer>(displayer->getChildAt(0))->getChildAt(0);
    auto* module = dynamic_cast<ScreenModule*>(shown.get());
    ASSERT_TRUE(module);
    for (std::uint32_t missing : {4u, 0xFFFFFFFFu}) {
        EXPECT_THROW(displayer->displayView(missing), std::invalid_argument);
        EXPECT_EQ(displayer->currentViewType(), 1u);
        EXPECT_EQ(shown->parent(), displayer->getChildAt(0).get()) << "still on the stage";
        ASSERT_TRUE(module->context()) << "and not disposed";
    }
    EXPECT_EQ(root.injector.get<Log>().lines.size(), 1u) << "started once, never again";
}

TEST(Modules, SubViewsReplaceEachOtherAndUnknownTypesShowNothing) {
    ManualScheduler loop;
    Context root(nullptr, nullptr);
    root.injector.mapValue(std::make_shared<Log>());
    auto module = root.injector.make<ScreenModule>();
    EXPECT_EQ(module->currentViewType(), 1u);
    module->displayView(2);
    EXPECT_EQ(module->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<SecondView>(module->getChildAt(0)));
    // Unlike the displayer, which throws and keeps its screen, a module given an unregistered
    // number removes the current view and falls back to type 0.
    module->displayView(7);
    EXPECT_EQ(module->currentViewType(), 0u);
    EXPECT_EQ(module->numChildren(), 0);
    module->dispose();
    EXPECT_EQ(module->context(), nullptr);
}

namespace {
struct Badge : Sprite {};
/// Reads its view through the injector that built it, as a mediator that looks a view up late does.
struct LateLookupMediator : Mediator {
    LateLookupMediator(Badge& view, Injector& injector, Log& log)
        : view(view)
        , injector(injector)
        , log(log) {}
    void onRegister() override {
        // Comparing addresses proves it is this very view; the test maps no Badge itself, so only
        // the mediator's injector can supply it.
        log.lines.push_back(injector.has<Badge>() && &injector.get<Badge>() == &view ? "own" : "?");
    }
    Badge& view;
    Injector& injector;
    Log& log;
};
} // namespace

TEST(Modules, AMediatorsInjectorLivesAsLongAsTheMediator) {
    ManualScheduler loop;
    auto stage = std::make_shared<Stage>(loop);
    Context context(nullptr, nullptr);
    context.injector.mapValue(std::make_shared<Log>());
    auto root = std::make_shared<Sprite>();
    context.setContextView(root);
    context.mediatorMap->mapView<Badge, LateLookupMediator>();
    stage->addChild(root);
    auto badge = std::make_shared<Badge>();
    // Nothing here builds the mediator by hand: adding the badge under the context view does, once
    // the mapping exists.
    loop.enter([&] { root->addChild(badge); });
    auto& lines = context.injector.get<Log>().lines;
    EXPECT_EQ(lines, std::vector<std::string>{"own"})
        << "the view, found through the mediator's own injector";
}
