/*
 * Tests the parallel, serial and single loaders, the cache they can be given, and the protocols
 * that fetch for them. Most tests put hand-driven protocols in place, whose fetches stay pending
 * until the test lets them succeed, and a recorder turns the loader's events into lines of text to
 * compare. This makes batch limits, event order and the done/total counts visible step by step. A
 * few tests use the real protocols instead, with a file on disk, a missing container or the trace
 * output.
 */
#include "framework/errors.h"
#include "framework/loaders.h"
#include "framework/logger.h"
#include "platform/loop.h"
#include "support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace brellum;
using namespace brellum::framework;
using framework::test::ManualProtocols;
using framework::test::Recorder;

namespace {
std::vector<UriPtr> mods(int from, int to) {
    std::vector<UriPtr> uris;
    for (int i = from; i <= to; ++i)
        uris.push_back(makeUri("mod://" + std::to_string(i)));
    return uris;
}

// `name` may hold folders, which are created first because opening a stream does not create them.
// The temporary stream closes at the end of its statement, so the file is complete when the path
// is returned.
std::string writeTemp(const std::string& name, const std::string& content) {
    const std::string path = brellum::testing::tempDir() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}
} // namespace

TEST(ParallelLoader, RunsBatchesOfSixAndCompletesOnceAllReported) {
    ManualProtocols protocols;
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::PARALLEL_LOADER);
    Recorder events(*loader);
    loader->load(mods(1, 7));
    EXPECT_EQ(protocols.pending.size(), 6u);
    // Five of six answers must not start the seventh fetch: a new batch waits for the slowest
    // member of the old one, it does not refill free places.
    for (int i = 0; i < 5; ++i)
        protocols.succeed();
    EXPECT_EQ(protocols.fetches, 6) << "the seventh waits for the whole batch";
    protocols.succeed();
    ASSERT_EQ(protocols.pending.size(), 1u);
    protocols.succeed();
    EXPECT_EQ(events.lines.back(), "complete 7/7");
    EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "complete 7/7"), 1);

    // A later load goes on counting from the earlier ones: 7 + 2 gives 9/9.
    loader->load(mods(8, 9));
    protocols.succeed();
    protocols.succeed();
    EXPECT_EQ(events.lines.back(), "complete 9/9");
}

TEST(ParallelLoader, FilesQueuedFromALoadedHandlerJoinTheCount) {
    ManualProtocols protocols;
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::PARALLEL_LOADER);
    Recorder events(*loader);
    events.onLoaded = [&](ResourceLoadedEvent& e) {
        // Queues ten more files while the first is still being reported, before completion is
        // raised. The total grows from 1 to 11, fetched as batches of 6 and 4, and completion
        // comes once at the end.
        if (e.uri->path() == "index") loader->load(mods(1, 10));
    };
    loader->load(makeUri("mod://index"));
    protocols.succeed();
    EXPECT_EQ(protocols.pending.size(), 6u);
    for (int i = 0; i < 6; ++i)
        protocols.succeed();
    EXPECT_EQ(protocols.pending.size(), 4u);
    for (int i = 0; i < 4; ++i)
        protocols.succeed();
    EXPECT_EQ(std::count_if(events.lines.begin(), events.lines.end(),
                            [](auto& l) { return l.starts_with("complete"); }),
              1);
    EXPECT_EQ(events.lines.back(), "complete 11/11");
}

TEST(SerialLoader, LoadsOneAfterAnotherInCallOrder) {
    ManualProtocols protocols;
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::SERIAL_LOADER);
    Recorder events(*loader);
    loader->load(makeUri("mod://a"));
    loader->load(makeUri("mod://b"));
    loader->load(makeUri("mod://c"));
    for (const char* name : {"a", "b", "c"}) {
        // Exactly one fetch is open at a time; the next starts only when this one succeeds.
        ASSERT_EQ(protocols.pending.size(), 1u);
        EXPECT_EQ(protocols.pending[0].uri->path(), name);
        protocols.succeed();
    }
    EXPECT_EQ(events.lines, (std::vector<std::string>{"loaded a", "loaded b", "loaded c", "complete 3/3"}));
}

TEST(ParallelLoader, AnAddressThatCannotStartFailsAloneAndTheRestGoesOn) {
    ManualProtocols protocols;
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::PARALLEL_LOADER);
    Recorder events(*loader);
    // Two of the four fail as soon as they are started, so only a and d are left pending and both
    // error lines come before the loaded ones. Failures count as done, hence 4/4.
    loader->load({makeUri("mod://a"), makeUri("nope://b"), makeUri("upd://c"), makeUri("mod://d")});
    ASSERT_EQ(protocols.pending.size(), 2u);
    protocols.succeed();
    protocols.succeed();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"error b 255", "error c 255", "loaded a", "loaded d",
                                                      "complete 4/4"}));
    EXPECT_EQ(events.messages[0], "Unknown protocol 'nope' in the URI 'nope://b'.");
    EXPECT_EQ(events.messages[1], "Unimplemented stub.");
}

TEST(ParallelLoader, CacheAnswersTheSameFileAndOnlyTheSameFile) {
    ManualProtocols protocols;
    auto cache = std::make_shared<InfiniteCache>();
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::PARALLEL_LOADER);
    Recorder events(*loader);
    auto uris = mods(1, 6);
    // The repeated address has to be the seventh: it then starts after the first batch has filled
    // the cache. Within the first six it would be started before the cache held anything.
    uris.push_back(makeUri("mod://1"));
    loader->load(uris, {cache});
    for (int i = 0; i < 6; ++i)
        protocols.succeed();
    EXPECT_EQ(protocols.fetches, 6) << "the seventh entry comes from the cache the first filled";
    EXPECT_EQ(events.lines.back(), "complete 7/7");

    // Answered inside load, with the new address object.
    auto again = makeUri("mod://1");
    // No succeed call follows: the cache answers during load itself. The event carries the address
    // object passed here, not the one the resource was first loaded with.
    loader->load(again, {cache});
    EXPECT_EQ(events.uris.back(), again);
    EXPECT_EQ(events.lines.back(), "complete 8/8");

    // Two texts with one CRC-32: the second is fetched, not handed the first's resource.
    auto first = makeUri("mod://c29685295.txt"), second = makeUri("mod://c32060020.txt");
    // Guards the premise of this step: with different sums the second address would be fetched
    // anyway and the test would prove nothing about telling equal sums apart.
    ASSERT_EQ(first->toSum(), second->toSum());
    loader->load(first, {cache});
    protocols.succeed();
    loader->load(second, {cache});
    ASSERT_EQ(protocols.pending.size(), 1u);
    protocols.succeed();
    EXPECT_EQ(std::any_cast<std::string>(events.resources.back()), "c32060020.txt");
}

TEST(ParallelLoader, AnEmptyListRaisesNothingAndAFailureWithoutListenerIsLogged) {
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::PARALLEL_LOADER);
    int events = 0;
    auto complete =
        loader->on(ResourceLoaderProgressEvent::LOADER_COMPLETE, [&](platform::Event&) { ++events; });
    loader->load(std::vector<UriPtr>{});
    EXPECT_EQ(events, 0);

    std::vector<std::string> trace;
    TraceTarget::setTraceOutput([&](const std::string& line) { trace.push_back(line); });
    Log::configurationFileMissing("halvorn-log.xml");
    // With no error listener on the loader the failure goes to the log instead. The load still
    // counts as finished, so the completion counter moves to 1.
    loader->load(makeUri("pak://none.pak|x"));
    EXPECT_EQ(events, 1);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "[ERROR] [AbstractRessourceLoader] [Error code 61] Unable to load resource "
                            "pak://none.pak|x: Unable to find container.");
    // The output lambda refers to the local vector, so it must be removed before that vector goes
    // out of scope.
    TraceTarget::setTraceOutput(nullptr);
}

TEST(Protocols, AFreedProtocolSaysSoOnTheDebugTraceAndACancelledOneDoesNot) {
    std::vector<std::string> trace;
    TraceTarget::setTraceOutput([&](const std::string& line) { trace.push_back(line); });
    for (const auto& [name, described] :
         {std::pair{"file", "FileProtocol"}, std::pair{"http", "HttpProtocol"},
          std::pair{"zip", "ZipProtocol"}, std::pair{"pak", "PakProtocol"},
          std::pair{"upd", "UpdaterProtocol"}}) {
        auto protocol = ProtocolFactory::getProtocol(Uri(std::string(name) + "://a.xml|b"));
        // Cancelling has to leave the trace empty; the single line comes from free. The trace is
        // cleared after each protocol, so the emptiness check also holds for the next one.
        protocol->cancel();
        EXPECT_TRUE(trace.empty()) << name;
        protocol->free();
        EXPECT_EQ(trace, std::vector<std::string>{"Protocol " + std::string(described) + " freed."});
        trace.clear();
    }
    TraceTarget::setTraceOutput(nullptr);
}

TEST(SingleLoader, TakesOneAddressAtATime) {
    ManualProtocols protocols;
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::SINGLE_LOADER);
    Recorder events(*loader);
    EXPECT_THROW(loader->load(std::vector<UriPtr>{makeUri("mod://a"), makeUri("mod://b")}), ArgumentError);
    EXPECT_THROW(loader->load(UriPtr()), ArgumentError);
    loader->load(makeUri("mod://a"));
    EXPECT_THROW(loader->load(makeUri("mod://b")), IllegalOperationError);
    bool refusedInside = false;
    // The loader still counts as busy while it reports its file, so a load from the handler is
    // refused. The exception is caught in the handler, so it does not travel through the loader
    // that raised the event.
    events.onLoaded = [&](ResourceLoadedEvent&) {
        try {
            loader->load(makeUri("mod://c"));
        } catch (const IllegalOperationError&) {
            refusedInside = true;
        }
    };
    protocols.succeed();
    EXPECT_TRUE(refusedInside);
    // Removed so that the next file's event does not try the nested load again. After completion
    // the loader takes a new address and counts from the start, 1/1 twice, where the parallel
    // loader adds up.
    events.onLoaded = nullptr;
    loader->load(makeUri("mod://b"));
    protocols.succeed();
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"loaded a", "complete 1/1", "loaded b", "complete 1/1"}));
}

TEST(FileProtocol, JoinsConcurrentLoadsOfOneFile) {
    platform::ManualScheduler loop;
    const std::string path = writeTemp("join/b.xml", "<a/>");
    const std::string dir = std::filesystem::path(path).parent_path().string();
    auto first = ResourceLoaderFactory::getLoader(ResourceLoaderType::SINGLE_LOADER);
    auto second = ResourceLoaderFactory::getLoader(ResourceLoaderType::SINGLE_LOADER);
    auto third = ResourceLoaderFactory::getLoader(ResourceLoaderType::SINGLE_LOADER);
    Recorder a(*first), b(*second), c(*third);
    // Two spellings of one path, with a slash and a backslash. They must be recognised as the same
    // file for the loads to join.
    auto slashed = makeUri(dir + "/b.xml"), backslashed = makeUri(dir + "\\b.xml");
    first->load(slashed);
    second->load(backslashed);
    third->load(makeUri(dir + "/b.xml"), {.singleFile = true});
    // The three loads are requested before the scheduler runs, so the second finds the first still
    // open and can join it.
    loop.flush();
    // These checks compare address objects, not text: the second load reports the first one's
    // object. at(0) throws if no event arrived, which fails the test.
    EXPECT_EQ(a.uris.at(0), slashed);
    EXPECT_EQ(b.uris.at(0), slashed) << "one fetch, reported with the first request's address";
    EXPECT_NE(c.uris.at(0), slashed) << "a single-file load has its own fetch";
    EXPECT_EQ(b.lines.at(0).substr(0, 6), "loaded");
}
