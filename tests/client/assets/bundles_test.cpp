/*
 * Checks when a bundle of assets counts as loaded or failed, with real library files on disk but a
 * sprite engine and a model loader that the test drives by hand. Decoding takes real time on
 * another thread, so tests that need a library turn a manual loop until the result has come, while
 * the engine and the model answer at the moment the test tells them to. What the manager raises
 * goes into the same log as the connection closing heard on the module dispatcher, so the order
 * across the two dispatchers can be compared.
 */
#include "client/assets/bundles.h"
#include "client/i18n/translator.h"
#include "client/network/channel_events.h"
#include "client/shell/configs_loader.h"
#include "client/shell/message_box.h"
#include "platform/loop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace brellum;
using namespace brellum::client::assets;

namespace {

// Echoes the key for any text but the loading error, which is spelled out so that tests can look
// for its parameter in the box. That key needs at least one parameter, as p.at(0) throws on an
// empty list.
struct Texts : client::i18n::ITranslator {
    std::string getTextWithParams(const std::string& key, const std::vector<std::string>& p) const override {
        return key == "assets_loading_error" ? "The game files could not be loaded: " + p.at(0) + "." : key;
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string&,
                                             const std::vector<std::string>&) const override {
        return key;
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
};

// An engine that never finishes by itself: initPaths only notes the index path and stays
// UNDER_INIT until the test calls finish.
struct Engine : ISpriteEngineStart {
    State state() const override { return _state; }
    void initPaths(const std::string&, const std::string&, const std::string& index) override {
        _state = State::UNDER_INIT;
        starts.push_back(index);
    }
    // The first value is the address that a bundle failed by the engine must report.
    std::pair<std::string, std::string> failure() const override {
        return {"sprites/bones/index.xml", "no index"};
    }
    // The state changes before the event goes out, so a listener that asks state() while handling
    // it already sees the outcome.
    void finish(bool ok) {
        _state = ok ? State::INITIALIZED : State::NOT_INIT_YET;
        dispatchEvent(platform::Event(ok ? STARTED : FAILED));
    }
    State _state = State::NOT_INIT_YET;
    std::vector<std::string> starts;
};

// Keeps the reply instead of answering, so the test decides when and how the model arrives. A
// second load on the same object would overwrite the first reply.
struct Model : IModelLoader {
    void load(const std::string&, std::function<void(bool, const std::string&)> reply) override {
        done = std::move(reply);
    }
    std::function<void(bool, const std::string&)> done;
};

// Hands out Model fakes and remembers the latest one made. The member stays null until the loader
// is first asked for, so a test may touch factory->model only after loading a bundle that has a
// model.
struct Factory : LoaderFactory {
    Factory(std::shared_ptr<ArtLibRegistry> registry, platform::EventDispatcher& modules)
        : LoaderFactory(std::move(registry), texts, modules,
                        [this] { return model = std::make_shared<Model>(); }) {}
    // Static because the base class is constructed before this struct's own members, and it is
    // given this object in its constructor call.
    static inline Texts texts;
    std::shared_ptr<Model> model;
};

// Writes a small valid library holding one symbol named after the file and returns its path. For
// example library("ball") makes bundle/ball.lib with the symbol Clip_ball of 3 frames.
std::string library(const std::string& name) {
    const std::string dir = brellum::testing::tempDir() + "/bundle";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name + ".lib";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned.
    std::ofstream(path) << R"({"format":"brellum-art/1","name":")" << name
                        << R"(","frameRate":25,"symbols":{"Clip_)" << name << R"(":{"frames":3}}})";
    return path;
}

/// A manager over real library files, with everything it raises recorded.
struct Fixture {
    // The initialisers run in the order the members are declared, not as listed here: modules must
    // precede factory, and registry, factory and engine must precede manager, which is built from
    // them.
    Fixture()
        : registry(std::make_shared<ArtLibRegistry>())
        , factory(std::make_shared<Factory>(registry, modules))
        , engine(std::make_shared<Engine>())
        , manager(registry, factory, engine, [] {
            return SpritePaths{"bones/", "skins/", "bones/index.xml"};
        }) {
        listeners +=
            manager.on(BundleLoadedEvent::EVENT, [this](platform::Event&) { log.push_back("loaded"); });
        listeners += manager.on(BundleFailedEvent::EVENT, [this](platform::Event& e) {
            auto& failed = *e.as<BundleFailedEvent>();
            log.push_back("failed " + failed.url);
        });
        listeners += modules.on(client::shell::MessageBoxEvent::EVENT, [this](platform::Event& e) {
            boxes.push_back(e.as<client::shell::MessageBoxEvent>()->text.str());
        });
        listeners += modules.on(client::network::CloseConnectionEvent::EVENT,
                                [this](platform::Event&) { log.push_back("close"); });
    }
    /// Runs the loop until `done`, giving the decoding thread real time.
    void runUntil(const std::function<bool()>& done) {
        // Gives up silently after 2000 rounds, at least two seconds of real time, so a result that
        // never comes shows up as failed expectations in the caller rather than as a hang.
        for (int i = 0; i < 2000 && !done(); ++i) {
            loop.advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Declared first, so the loop exists before the manager and outlives everything else in the
    // fixture.
    platform::ManualScheduler loop;
    platform::EventDispatcher modules;
    std::shared_ptr<ArtLibRegistry> registry;
    std::shared_ptr<Factory> factory;
    std::shared_ptr<Engine> engine;
    AssetsManager manager;
    platform::Listeners listeners;
    std::vector<std::string> log, boxes;
};

} // namespace

TEST(AssetsManager, ABundleIsLoadedOnceEveryPieceIsThere) {
    Fixture f;
    EXPECT_EQ(f.engine->starts, std::vector<std::string>{"bones/index.xml"})
        << "the engine starts with the manager";
    const std::vector<ArtLibUrl> libs{{library("effects")}, {library("cutscenes"), false}, {library("ball")}};
    auto bundle = std::make_shared<LoadingBundle>(libs, true, true, nullptr, "stadiums/farm.dae");
    f.manager.load(bundle);
    // Waits for the last library in the list only; the first one is then expected to be registered
    // as well.
    f.runUntil([&] { return f.registry->isLoaded(libs[2].url); });
    EXPECT_TRUE(f.log.empty()) << "waits for the engine and the model";
    EXPECT_TRUE(f.registry->isLoaded(libs[0].url));
    EXPECT_NE(f.registry->instanciate(libs[1].url, "Clip_cutscenes"), nullptr);
    // Clip_ball lives in the third library. Both that one and the first have their own domain, so
    // looking it up through the first gives null.
    EXPECT_EQ(f.registry->instanciate(libs[0].url, "Clip_ball"), nullptr) << "own domains never meet";
    f.engine->finish(true);
    EXPECT_TRUE(f.log.empty());
    // The model's reply is the last piece outstanding, and the bundle is reported within this very
    // call, with no turn of the loop.
    f.factory->model->done(true, "");
    EXPECT_EQ(f.log, std::vector<std::string>{"loaded"});
    EXPECT_NE(f.manager.getAssociatedLoader3D(*bundle), nullptr);

    // Everything there already: loaded before load returns.
    f.manager.load(
        std::make_shared<LoadingBundle>(std::vector<ArtLibUrl>{}, true, true, nullptr, "stadiums/farm.dae"));
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(AssetsManager, TakingAwayAnyOneLibraryFailsTheBundleNamingIt) {
    for (int missing = 0; missing < 3; ++missing) {
        Fixture f;
        f.engine->finish(true);
        std::vector<ArtLibUrl> libs{{library("effects")}, {library("onomatopoeias")}, {library("movies")}};
        // The file exists under its plain name, so the changed address points at nothing while the
        // two others stay loadable.
        libs[static_cast<std::size_t>(missing)].url += ".gone";
        AssetsBundleSemaphore semaphore(f.manager,
                                        std::make_shared<LoadingBundle>(libs, true, false, nullptr));
        std::string named;
        bool ready = false;
        semaphore.setOnReady([&] { ready = true; });
        semaphore.setOnFailed([&](const std::string& url, const std::string&) { named = url; });
        // Two entries are expected, the closing of the connection and then the failure.
        f.runUntil([&] { return f.log.size() == 2; });
        const std::string& url = libs[static_cast<std::size_t>(missing)].url;
        EXPECT_FALSE(ready);
        EXPECT_EQ(named, url);
        EXPECT_EQ(f.log, (std::vector<std::string>{"close", "failed " + url}));
        ASSERT_EQ(f.boxes.size(), 1u);
        EXPECT_NE(f.boxes[0].find(url), std::string::npos) << f.boxes[0];
        EXPECT_TRUE(f.boxes[0].starts_with(
            "The game files could not be loaded: " + std::filesystem::path(url).filename().string() + ".\n"))
            << f.boxes[0];
        // Compares addresses, not texts: url refers into libs, so exactly the missing entry is
        // expected not to be loaded. The others must be there even when they come after it in the
        // list.
        for (const auto& lib : libs)
            EXPECT_EQ(f.registry->isLoaded(lib.url), &lib.url != &url);
    }
}

TEST(AssetsManager, ADamagedLibraryIsNamedInAShortBoxAndClosesTheConnection) {
    Fixture f;
    f.engine->finish(true);
    // A shape whose document never ends: the reader's message would quote all 14 KB of it.
    const std::string damaged = std::filesystem::path(library("sound")).replace_filename("damaged.lib");
    // The text breaks off inside a string, with no closing quote or brace, so it cannot be parsed
    // as JSON.
    std::ofstream(damaged) << R"({"format":"brellum-art/1","name":"damaged","shapes":{"S":{"svg":"<svg )"
                           << std::string(14000, 'x');
    AssetsBundleSemaphore semaphore(
        f.manager, std::make_shared<LoadingBundle>(std::vector<ArtLibUrl>{{damaged}}, true, false, nullptr));
    f.runUntil([&] { return f.log.size() == 2; });
    EXPECT_EQ(f.log, (std::vector<std::string>{"close", "failed " + damaged}));
    ASSERT_EQ(f.boxes.size(), 1u);
    // A box that quoted the 14000 characters would break this bound by far.
    EXPECT_LT(f.boxes[0].size(), 250u + damaged.size()) << "two short lines and the address: " << f.boxes[0];
    EXPECT_NE(f.boxes[0].find("not JSON"), std::string::npos) << f.boxes[0];
    EXPECT_TRUE(f.boxes[0].ends_with("\n" + damaged)) << f.boxes[0];
}

TEST(AssetsManager, AFailedEngineStartOrModelFailsTheBundle) {
    Fixture f;
    f.manager.load(std::make_shared<LoadingBundle>(std::vector<ArtLibUrl>{}, true, false, nullptr));
    f.engine->finish(false);
    // This bundle does not ask for the engine, so the failed start before it has no say and the
    // model alone decides.
    f.manager.load(
        std::make_shared<LoadingBundle>(std::vector<ArtLibUrl>{}, false, true, nullptr, "stadiums/x.dae"));
    f.factory->model->done(false, "no such file");
    // The whole log is compared: unlike a missing library, neither of these failures closes the
    // connection.
    EXPECT_EQ(f.log, (std::vector<std::string>{"failed sprites/bones/index.xml", "failed stadiums/x.dae"}));
}

TEST(AssetsBundleSemaphore, RunsOnlyTheLastCallbackAndRefusesNone) {
    Fixture f;
    f.engine->finish(true);
    AssetsBundleSemaphore loaded(
        f.manager, std::make_shared<LoadingBundle>(std::vector<ArtLibUrl>{}, true, false, nullptr));
    int runs = 0;
    loaded.setOnReady([&] { ++runs; });
    EXPECT_EQ(runs, 1) << "nothing to load: the callback set afterwards runs at once";
    try {
        // The refusal must throw; reaching FAIL() means that null was accepted.
        loaded.setOnReady(nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "callback parameter can't be null");
    }

    AssetsBundleSemaphore waiting(
        f.manager,
        std::make_shared<LoadingBundle>(std::vector<ArtLibUrl>{}, false, true, nullptr, "stadiums/farm.dae"));
    std::vector<std::string> ran;
    // The model is still outstanding, so neither callback can run yet and the second replaces the
    // first.
    waiting.setOnReady([&] { ran.push_back("first"); });
    waiting.setOnReady([&] { ran.push_back("second"); });
    f.factory->model->done(true, "");
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST(AssetsManager, RefusesTheModelOfABundleThatLoadedNone) {
    Fixture f;
    const LoadingBundle none({{"a.lib"}}, false, false, nullptr);
    try {
        (void)f.manager.getAssociatedLoader3D(none);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "the bundle LoadingBundle{_artLibs:IList[ArtLibUrl{_url:\"a.lib\", "
                               "_ownApplicationDomain:true}], _hasSpindrel:false, _hasModel:false} has not "
                               "properly loaded");
    }
}

TEST(LoadingBundle, PrintsItsLibrariesAndFlags) {
    const LoadingBundle bundle({{"a.lib"}, {"b.lib", false}}, true, false, nullptr);
    EXPECT_EQ(bundle.toString(),
              "LoadingBundle{_artLibs:IList[ArtLibUrl{_url:\"a.lib\", _ownApplicationDomain:true}, "
              "ArtLibUrl{_url:\"b.lib\", _ownApplicationDomain:false}], _hasSpindrel:true, _hasModel:false}");
}

TEST(ArtLibQueue, AFailureThatNobodyHearsIsRaisedAsALoadingError) {
    platform::ManualScheduler loop;
    std::exception_ptr raised;
    // Set before the queue starts, since no listener is registered and this handler is the one
    // place where the failure can surface.
    loop.setUncaughtHandler([&](std::exception_ptr e) { raised = e; });
    ArtLibQueueLoader queue(std::make_shared<ArtLibRegistry>(),
                            {{brellum::testing::tempDir() + "/none.lib"}});
    queue.start();
    for (int i = 0; i < 2000 && !raised; ++i) {
        loop.advance(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(raised);
    // An exception_ptr does not show its type, so it is thrown again to check it.
    EXPECT_THROW(std::rethrow_exception(raised), client::shell::LoadingError);
}
