// Every adapter and protocol through real loads: files on disk, an archive, a container, and HTTP
// from a server on the loopback interface.

#include "framework/adapters.h"
#include "framework/errors.h"
#include "framework/loaders.h"
#include "framework/pools.h"
#include "platform/art.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "platform/sound.h"
#include "support.h"
#include "support/application.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace brellum;
using namespace brellum::framework;
using framework::test::Recorder;

namespace {

// The frame rate of 25 differs on purpose from the 30 a test writes in a library header, so that
// the test can tell which of the two is reported.
const std::string LIBRARY = R"({"format":"brellum-art/1","name":"t","frameRate":25,)"
                            R"("symbols":{"AnimStatique_1":{"frames":2},"Other":{}}})";

// Writes the number with its highest byte first, whatever the host's byte order: 30 becomes 00 00
// 00 1E. The result usually holds zero bytes, so it must stay a std::string and never pass through
// a C string.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}
std::string be16(std::uint16_t v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Builds a library file: two marker bytes, the rate, the number of names, then each name behind a
// 16-bit length. The code part has no length of its own and runs to the end of the file. The count
// therefore starts at offset 6, where the malformed cases cut.
std::string anb(std::uint32_t rate, const std::vector<std::string>& names, const std::string& code) {
    std::string bytes = "L\x01" + be32(rate) + be32(static_cast<std::uint32_t>(names.size()));
    for (const auto& n : names)
        bytes += be16(static_cast<std::uint16_t>(n.size())) + n;
    return bytes + code;
}

std::string writeTemp(const std::string& name, const std::string& content) {
    const std::string path = brellum::testing::tempDir() + "/formats/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when its path is returned. Writing the same name again replaces the
    // content.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = brellum::testing::tempDir() + "/formats/made.zip";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : entries) {
        // The final 0 leaves the buffer with the caller. libzip reads it only when the archive is
        // closed, so the entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    // Closing is what writes the file; reading it back any earlier would find no archive. Entries
    // keep the order in which they were added, which the loader test relies on.
    zip_close(archive);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Loads one address through a single loader and runs the loop until it has reported.
struct Loaded {
    // The line is "loaded" with the resource type or "error" with the code, both in decimal. The
    // message is filled only on failure and the resource only on success.
    std::string line, message;
    Resource resource;
};
Loaded loadNow(const std::string& address) {
    platform::ManualScheduler loop;
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::SINGLE_LOADER);
    // The recorder is attached before the load starts, so no report can be missed.
    Recorder events(*loader);
    loader->load(makeUri(address));
    // Big libraries are parsed on the worker, which a sanitizer build slows many times over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (events.lines.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        // Advancing the manual clock runs what is queued on the loop but takes hardly any real
        // time, so the short sleep below gives the worker a chance to finish.
        loop.advance(5);
        if (events.lines.size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(events.lines.size(), 2u) << address << ": exactly one report, then completion";
    // The expectation above does not stop the function, so a load that timed out without a report
    // must leave here before the lists are indexed.
    if (events.lines.empty()) return {};
    if (!events.types.empty()) return {"loaded " + std::to_string(events.types[0]), "", events.resources[0]};
    return {"error " + std::to_string(events.codes.at(0)), events.messages.at(0), {}};
}

} // namespace

TEST(Adapters, ChooseByFileTypeAsWritten) {
    struct Case {
        const char* address;
        const char* content;
        const char* outcome;
    };
    // The same bytes give different outcomes by file type alone: "not png" is plain binary under
    // .PNG but a failed image under .png. An unclosed tag and a cut archive each fail with the
    // code of their own adapter.
    const Case cases[] = {
        {"a.xml", "<bones><group/></bones>", "loaded 6"},
        {"bad.xml", "<bones>", "error 48"},
        {"notes.txt", "text", "loaded 8"},
        {"logo.PNG", "not png", "loaded 1"}, // binary: file types keep their case
        {"broken.png", "not png", "error 1"},
        {"bad.zip", "PK\x03\x04 cut short", "error 65"},
        {"empty.zip", "", "error 65"},
    };
    for (const auto& c : cases) {
        const auto got = loadNow(writeTemp(c.address, c.content));
        EXPECT_EQ(got.line, c.outcome) << c.address << " " << got.message;
    }
    auto xml = loadNow(writeTemp("a.xml", "<bones><group/></bones>")).resource;
    // any_cast needs the exact stored type, here a shared pointer to the document; any other type
    // would throw.
    EXPECT_STREQ(std::any_cast<std::shared_ptr<pugi::xml_document>>(xml)->first_child().name(), "bones");
    auto logo = loadNow(writeTemp("logo.PNG", "not png")).resource;
    EXPECT_EQ(*std::any_cast<std::shared_ptr<std::string>>(logo), "not png");
}

TEST(Adapters, DecodeImagesAndArtLibraries) {
    (void)brellum::test::application();
    // The picture comes from the platform's own encoder, so the adapter decodes a real 3 by 2 PNG
    // rather than stored bytes.
    const auto png = loadNow(writeTemp("dot.png", platform::BitmapData(3, 2, 0xFF00FF00).encodePng()));
    ASSERT_EQ(png.line, "loaded 2") << png.message;
    EXPECT_EQ(std::any_cast<std::shared_ptr<platform::BitmapData>>(png.resource)->width(), 3);

    const auto lib = loadNow(writeTemp("t.lib", LIBRARY));
    ASSERT_EQ(lib.line, "loaded 4") << lib.message;
    EXPECT_TRUE(std::any_cast<std::shared_ptr<platform::ArtLibrary>>(lib.resource)->hasSymbol("Other"));
    EXPECT_EQ(loadNow(writeTemp("bad.lib", "{")).line, "error 255");
}

TEST(Adapters, ASymbolOfAnArtLibraryLoadsTheWholeLibraryWithItsDomain) {
    (void)brellum::test::application();
    const std::string path = writeTemp("sized.lib", R"({"format":"brellum-art/1","name":"sized",)"
                                                    R"("width":1024,"height":600,"symbols":{"Face":{}}})");
    // The part after the bar names a symbol, yet the result is a record of the whole library: its
    // content, the stage size written in the file and a domain that makes symbols by
    // "library:symbol".
    const auto got = loadNow(path + "|Face");
    ASSERT_EQ(got.line, "loaded 9") << got.message;
    // The record is stored as a pointer to const, and the cast must say so or it throws.
    const auto record = std::any_cast<std::shared_ptr<const AArtLib>>(got.resource);
    EXPECT_EQ(record->content->name(), "sized");
    EXPECT_EQ(record->loaderWidth, 1024);
    EXPECT_EQ(record->loaderHeight, 600);
    EXPECT_NE(record->applicationDomain->create("sized:Face"), nullptr);

    // A sub-path of a type the table holds keeps its adapter; outside a library none becomes a record.
    EXPECT_EQ(loadNow(path + "|data.xml").line, "error 48");
    // The .xml sub-path above sends the library's JSON to the XML adapter, which refuses it with
    // 48. Here the file is no library, so its raw bytes are loaded and the sub-path changes
    // nothing.
    EXPECT_EQ(loadNow(writeTemp("a.bin", "raw") + "|Face").line, "loaded 1");
}

TEST(SimpleLoaderAdapter, HoldsItsContentUntilFreedAndTakesNoOtherLoadTillThen) {
    (void)brellum::test::application();
    // Keeps the reports in order but only the latest resource, so a test that needs an earlier one
    // must take its own copy before the next load.
    struct Observer : IResourceObserver {
        std::vector<std::string> reports;
        Resource resource;
        void onLoaded(const UriPtr&, std::uint32_t type, const Resource& r) override {
            reports.push_back("loaded " + std::to_string(type));
            resource = r;
        }
        void onFailed(const UriPtr&, const std::string&, std::uint32_t code) override {
            reports.push_back("error " + std::to_string(code));
        }
        void onProgress(const UriPtr&, std::uint64_t, std::uint64_t) override {}
    };
    platform::ManualScheduler loop;
    auto observer = std::make_shared<Observer>();
    auto adapter = AdapterFactory::make(AdapterKind::SIMPLE_LOADER);
    // Pumps the loop until enough reports have come or a minute has passed. It asserts nothing
    // itself, so the caller checks the count afterwards.
    auto waitForReports = [&](std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (observer->reports.size() < count && std::chrono::steady_clock::now() < deadline) {
            loop.advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    auto bytes = [](std::string text) { return std::make_shared<const std::string>(std::move(text)); };
    const auto uri = makeUri("t.lib");

    adapter->loadFromData(uri, bytes(LIBRARY), observer, false);
    EXPECT_TRUE(observer->reports.empty()) << "a decoded load reports later";
    waitForReports(1);
    // This adapter reports 255 for a library and for a picture alike, as what it hands out is the
    // loader holding the content, not the content itself.
    ASSERT_EQ(observer->reports, std::vector<std::string>{"loaded 255"});
    const auto display = std::any_cast<std::shared_ptr<PoolableLoader>>(observer->resource);
    EXPECT_TRUE(std::any_cast<std::shared_ptr<platform::ArtLibrary>>(display->content)->hasSymbol("Other"));
    // The load has finished, but the adapter still holds its content, so a second load is refused
    // until free() is called.
    EXPECT_THROW(adapter->loadFromData(uri, bytes(LIBRARY), observer, false), IllegalOperationError);

    adapter->free();
    // The test's own pointer keeps the loader alive past free(), which makes the emptied content
    // visible.
    EXPECT_FALSE(display->content.has_value()) << "freeing the adapter unloads what it held";
    // The address still ends in .lib while the bytes are a PNG, and a picture comes out: the
    // content decides the format here, not the name.
    adapter->loadFromData(uri, bytes(platform::BitmapData(2, 2, 0xFF0000FF).encodePng()), observer, false);
    waitForReports(2);
    ASSERT_EQ(observer->reports.size(), 2u);
    EXPECT_EQ(observer->reports[1], "loaded 255");
    const auto picture = std::any_cast<std::shared_ptr<PoolableLoader>>(observer->resource);
    EXPECT_EQ(std::any_cast<std::shared_ptr<platform::BitmapData>>(picture->content)->width(), 2);

    adapter->free();
    adapter->loadFromData(uri, bytes("{broken"), observer, false);
    waitForReports(3);
    ASSERT_EQ(observer->reports.size(), 3u);
    // A broken library gives 1 through this adapter, whereas the adapter chosen for a .lib file
    // reports 255.
    EXPECT_EQ(observer->reports[2], "error 1");
    // A failed load holds nothing, so the next is taken at once.
    EXPECT_NO_THROW(adapter->loadFromData(uri, bytes(LIBRARY), observer, false));
    waitForReports(4); // no decoding may outlive the test
    ASSERT_EQ(observer->reports.size(), 4u);
    EXPECT_EQ(observer->reports[3], "loaded 255");
    adapter->free();
}

TEST(AnbAdapter, ReadsTheHeaderAndLoadsTheCodePartAsArt) {
    const auto got = loadNow(writeTemp("lib.anb", anb(30, {"AnimStatique_1", "AnimStatique_1"}, LIBRARY)));
    ASSERT_EQ(got.line, "loaded 5") << got.message;
    const auto library = std::any_cast<std::shared_ptr<Anb>>(got.resource);
    EXPECT_EQ(library->frameRate(), 30u) << "the header's rate, not the code part's";
    // The list is returned as the header has it, in order and with the duplicate kept.
    EXPECT_EQ(library->getDefinitions(), (std::vector<std::string>{"AnimStatique_1", "AnimStatique_1"}));
    EXPECT_TRUE(library->hasDefinition("Other")) << "lookups ask the code part, not the list";
    EXPECT_FALSE(library->hasDefinition("Missing"));
    EXPECT_NE(library->getDefinition("AnimStatique_1"), nullptr);
}

TEST(AnbAdapter, RefusesMalformedLibrariesWithTheirCode) {
    struct Case {
        const char* name;
        // A std::string, since the big-endian fields contain zero bytes that would end a C string
        // early.
        std::string bytes;
        const char* outcome;
        const char* message;
    };
    const std::string eof = "Malformated library file (end of file).";
    // Each case breaks one step of the reading. "count" claims 0x80000000 names but holds one, so
    // the data runs out; read as a signed number it would be negative and no name would be read at
    // all. "name" promises 40 bytes and has 5. "nocode" has a complete header with nothing after
    // it, which is why it fails with 33 and not 32.
    const Case cases[] = {
        {"empty", "", "error 32", "Malformated library file (end of file)."},
        {"marker", "L", "error 32", "Malformated library file (end of file)."},
        {"header", "X" + anb(25, {}, LIBRARY).substr(1), "error 32",
         "Malformated library file (wrong header)."},
        {"count", anb(25, {"a"}, "").substr(0, 6) + be32(0x80000000u) + be16(1) + "a", "error 32",
         "Malformated library file (end of file)."},
        {"name", anb(25, {}, "").substr(0, 6) + be32(1) + be16(40) + "short", "error 32",
         "Malformated library file (end of file)."},
        {"nocode", anb(25, {"a"}, ""), "error 33",
         "Library loading from binaries failed: the code part is empty."},
    };
    for (const auto& c : cases) {
        const auto got = loadNow(writeTemp(std::string(c.name) + ".anb", c.bytes));
        EXPECT_EQ(got.line, c.outcome) << c.name;
        EXPECT_EQ(got.message, c.message) << c.name;
    }
    // The header is whole and the code part is not empty but does not parse. The code is the same
    // as for an empty part; only the fixed start of the message is compared.
    const auto corrupt = loadNow(writeTemp("corrupt.anb", anb(25, {"a"}, "{\"format\":")));
    EXPECT_EQ(corrupt.line, "error 33");
    EXPECT_TRUE(corrupt.message.starts_with("Library loading from binaries failed: ")) << corrupt.message;
}

TEST(AnbAdapter, LoadsTheBuiltLibraries) {
    const std::filesystem::path bones = std::filesystem::path(BRELLUM_SHARE_DIR) / "assets/sprites/bones";
    ASSERT_TRUE(std::filesystem::exists(bones)) << "the assets are built before the tests run";
    int loaded = 0;
    for (const auto& file : std::filesystem::directory_iterator(bones)) {
        if (file.path().extension() != ".anb") continue;
        const auto got = loadNow(file.path().string());
        EXPECT_EQ(got.line, "loaded 5") << file.path() << " " << got.message;
        ++loaded;
    }
    // Without this a folder holding no library would pass, as the loop would check nothing.
    EXPECT_GT(loaded, 0);
}

TEST(DxAdapter, AKeyedScriptNamesACompiledInScriptMadeUnderTheSharedDomain) {
    // The script reaches the libraries of its domain: none unless the shared slot holds some.
    registerDxScript("Tutorial", [](const platform::ArtLibraries& domain) {
        return std::any(domain.find("shared") ? 42 : 7);
    });
    // Writes two marker bytes, the key behind its 16-bit length, then the name XORed with the key,
    // which repeats: with "k3y" the fourth letter of "Tutorial" meets the "k" again. XOR undoes
    // itself, so reading applies the same step. The key must not be empty because of the modulo,
    // so the empty-key case is written out by hand.
    auto keyed = [](const std::string& key, const std::string& name) {
        std::string bytes = "S\x01" + be16(static_cast<std::uint16_t>(key.size())) + key;
        for (std::size_t i = 0; i < name.size(); ++i)
            bytes += static_cast<char>(name[i] ^ key[i % key.size()]);
        return bytes;
    };
    const std::string file = writeTemp("s.dx", keyed("k3y", "Tutorial"));
    const auto alone = loadNow(file);
    ASSERT_EQ(alone.line, "loaded 3") << alone.message;
    // Two casts: the resource holds a script, and what the script makes is again an std::any, here
    // holding an int.
    EXPECT_EQ(std::any_cast<int>(std::any_cast<DxScript>(alone.resource).make()), 7);

    auto shared = std::make_shared<platform::ArtLibraries>();
    shared->add(platform::ArtLibrary::load(R"({"format":"brellum-art/1","name":"shared","symbols":{}})"));
    // The slot is shared by the whole process. The library in it is what the registered script
    // looks up by name, turning its answer from 7 into 42.
    ApplicationDomainShareManager::currentApplicationDomain = shared;
    const auto under = loadNow(file);
    // Emptied before the script is made below, so that the 42 can only come from a domain fixed
    // during the load. It also keeps later tests from seeing this library.
    ApplicationDomainShareManager::currentApplicationDomain.reset();
    ASSERT_EQ(under.line, "loaded 3") << under.message;
    EXPECT_EQ(std::any_cast<int>(std::any_cast<DxScript>(under.resource).make()), 42)
        << "the domain was made at the load, under the slot as it stood then";

    struct Case {
        const char* name;
        std::string bytes;
        const char* outcome;
        const char* message;
    };
    // "nokey" gives its length, 12, because a literal with zero bytes would otherwise be cut at
    // the first. "negative" is joined from two literals, since "abc" right after \xFF would be
    // read as more hex digits; its key length of 0xFFFF is far beyond the three bytes left.
    // "unknown" decodes well but names no registered script, hence 19.
    const Case cases[] = {
        {"empty", "", "error 16", "Malformated script file (end of file)."},
        {"short", "S\x01\x00", "error 16", "Malformated script file (end of file)."},
        {"marker", "T\x01\x00", "error 16", "Malformated script file (wrong header)."},
        {"nokey", std::string("S\x01\x00\x00Tutorial", 12), "error 16",
         "Malformated script file (empty key)."},
        {"negative", std::string("S\x01\xFF\xFF") + "abc", "error 16",
         "Malformated script file (end of file)."},
        {"unknown", keyed("k", "rm -rf"), "error 19",
         "There wasn't any script class inside of the script binaries."},
    };
    for (const auto& c : cases) {
        const auto failed = loadNow(writeTemp(std::string(c.name) + ".dx", c.bytes));
        EXPECT_EQ(failed.line, c.outcome) << c.name;
        EXPECT_EQ(failed.message, c.message) << c.name;
    }
    // The registry outlives the test, so the entry is taken out again.
    unregisterDxScript("Tutorial");
}

TEST(ZipProtocol, ServesEntriesOfOneDownloadAndFailsEachRequestOnce) {
    platform::ManualScheduler loop;
    const std::string path = writeTemp("bundle.zip", zipOf({{"x.xml", "<x/>"}, {"y.txt", "why"}}));
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::PARALLEL_LOADER);
    Recorder events(*loader);
    auto cache = std::make_shared<InfiniteCache>();
    loader->load({makeUri("zip://" + path + "|x.xml"), makeUri("zip://" + path + "|missing.xml"),
                  makeUri("zip://" + path + "|y.txt")},
                 {cache});
    loop.flush();
    // Three requests give three reports in the order asked, then one completion. The missing entry
    // fails alone with 64 and does not disturb the others.
    ASSERT_EQ(events.lines.size(), 4u);
    EXPECT_EQ(events.lines[0], "loaded " + path + "|x.xml");
    EXPECT_EQ(events.lines[1], "error " + path + "|missing.xml 64");
    EXPECT_EQ(events.lines[2], "loaded " + path + "|y.txt");
    // The download is cached under the archive's path without any entry name, which lets requests
    // for different entries share it.
    EXPECT_TRUE(cache->contains("RES_ZIP_" + path));

    const std::string bad = writeTemp("corrupt.zip", "PK\x03\x04 this is no archive");
    loader->load({makeUri("zip://" + bad + "|a.xml"), makeUri("zip://" + bad + "|b.xml"),
                  makeUri("zip://" + path + "|x.xml")});
    loop.flush();
    ASSERT_EQ(events.lines.size(), 8u);
    // An archive that cannot be read fails each request waiting for it with 65, one report apiece,
    // while the entry of the good archive in the same batch still loads.
    EXPECT_EQ(events.lines[4], "error " + bad + "|a.xml 65");
    EXPECT_EQ(events.lines[5], "error " + bad + "|b.xml 65");
    EXPECT_EQ(events.lines[6], "loaded " + path + "|x.xml");
    // The loader counts across both calls, three requests and then three more, and failed ones
    // count as done.
    EXPECT_EQ(events.lines[7], "complete 6/6");

    // Loaded without the zip scheme, the file goes to the archive adapter and the whole archive is
    // the resource.
    const auto archive = loadNow(path);
    ASSERT_EQ(archive.line, "loaded 7");
    EXPECT_EQ(std::any_cast<std::shared_ptr<ZipArchive>>(archive.resource)->getFileDatas("y.txt"), "why");
}

TEST(ZipLoader, ReadsAnArchiveInOrderAndKeepsItsEntriesAfterDestroy) {
    platform::ManualScheduler loop;
    const std::string path = writeTemp("loader.zip", zipOf({{"b.txt", "bee"}, {"a.txt", "ay"}}));
    int completed = 0;
    std::vector<std::string> errors;
    ZipLoader loader(std::nullopt, 7);
    // Both callbacks capture locals declared before the loader, so they stay valid for as long as
    // it can call them.
    loader.onComplete = [&] { ++completed; };
    loader.onIoError = [&](const std::string& e) { errors.push_back(e); };
    loader.load(path);
    EXPECT_EQ(loader.name(), "ZIP_" + path);
    EXPECT_EQ(loader.url, path);
    EXPECT_FALSE(loader.inUse());
    EXPECT_EQ(std::any_cast<int>(loader.extraData), 7);
    EXPECT_EQ(completed, 0) << "the download reports later";
    loop.flush();
    ASSERT_EQ(completed, 1);
    // The list follows the order in the archive and is not sorted.
    EXPECT_EQ(loader.getFilesList(), (std::vector<std::string>{"b.txt", "a.txt"}));
    EXPECT_TRUE(loader.fileExists("a.txt"));
    EXPECT_FALSE(loader.fileExists("A.txt"));
    loader.destroy();
    // Entries already read stay available after destroy(); a name that is not in the archive
    // throws instead of giving an empty string.
    EXPECT_EQ(loader.getFileDatas("b.txt"), "bee");
    EXPECT_THROW(loader.getFileDatas("c.txt"), std::runtime_error);

    loader.load(writeTemp("notzip.zip", "PK\x03\x04 no archive"));
    EXPECT_TRUE(loader.getFilesList().empty()) << "a new load forgets the entries";
    loop.flush();
    // The count is still 1: a broken archive is reported through the error callback alone.
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].empty());
}

TEST(PakProtocol, ReadsEntriesThroughTheFileLayer) {
    EXPECT_EQ(loadNow("pak://game.pak|a.xml").line, "error 97") << "the default layer has no files";

    const std::string entry = "<a/>";
    // The file starts with the offset of its index, here 8: four bytes for that offset and four
    // for the entry. The index then gives the name behind its length, the entry's offset (4) and
    // its size (4).
    std::string pak = be32(4 + static_cast<std::uint32_t>(entry.size())) + entry;
    pak += be16(5) + "a.xml" + be32(4) + be32(static_cast<std::uint32_t>(entry.size()));
    writeTemp("game.pak", pak);
    // Dropping three bytes leaves only one of the four that hold the entry's size, so the index
    // itself is cut.
    writeTemp("cut.pak", pak.substr(0, pak.size() - 3));
    writeTemp("huge.pak", be32(4 + 4) + entry + be16(5) + "a.xml" + be32(4) + be32(0x7FFFFFFF));
    setFileLayer(std::make_shared<LocalFileLayer>(brellum::testing::tempDir() + "/formats"));
    EXPECT_EQ(loadNow("pak://game.pak|a.xml").line, "loaded 6");
    // An entry missing from a readable index gives 96; a pak that cannot be found or read properly
    // gives 97.
    EXPECT_EQ(loadNow("pak://game.pak|b.xml").line, "error 96");
    EXPECT_EQ(loadNow("pak://cut.pak|a.xml").line, "error 97");
    EXPECT_EQ(loadNow("pak://huge.pak|a.xml").line, "error 97") << "a length beyond the file is refused";
    // The layer is a global setting, so it is cleared for the tests that follow.
    setFileLayer(nullptr);
}

namespace {
/// Answers every request on the loopback interface with the body for its path, or 404.
class LoopbackHttp {
public:
    explicit LoopbackHttp(std::map<std::string, std::string> files)
        : _files(std::move(files)) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 8);
        // The address left the port at zero, so the system picked a free one at bind; asking the
        // socket for its name is how it is learned.
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known. The thread uses this
        // object through its pointer, so the object must not move while it runs.
        _thread = std::thread([this] { serve(); });
    }
    ~LoopbackHttp() {
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        // Shutting the socket down makes the blocked accept fail, which ends serve(). The join
        // must follow, as destroying a thread that is still joinable terminates the process.
        _thread.join();
    }
    int port = 0;

private:
    // Handles one connection after another on the server's thread and returns once accept fails.
    void serve() {
        for (;;) {
            const int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            // A request may arrive in pieces, so reading goes on until the blank line that ends
            // the headers, or until the client closes.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // The path lies between the first two spaces: "GET /lib.anb HTTP/1.1" starts at 4 and
            // gives "/lib.anb". With no space at all, npos + 1 wraps to 0 and the whole text is
            // looked up as a path.
            const auto start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            const auto it = _files.find(path);
            const std::string body = it == _files.end() ? "missing" : it->second;
            // Each connection carries one response and is then closed. It is sent with
            // MSG_NOSIGNAL, so a client that has already gone causes an error return and not a
            // SIGPIPE that would end the test program.
            const std::string response =
                std::string(it == _files.end() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK") +
                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }
    // Read by the server thread without a lock; this holds because nothing changes it after
    // construction.
    std::map<std::string, std::string> _files;
    int _socket = -1;
    std::thread _thread;
};
} // namespace

TEST(HttpProtocol, LoadsFromAServer) {
    auto& app = brellum::test::application();
    LoopbackHttp server({{"/bones/index.xml", "<index/>"}, {"/lib.anb", anb(25, {"Other"}, LIBRARY)}});
    const std::string root = "http://127.0.0.1:" + std::to_string(server.port);
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::PARALLEL_LOADER);
    Recorder events(*loader);
    loader->load(
        {makeUri(root + "/bones/index.xml"), makeUri(root + "/lib.anb"), makeUri(root + "/none.xml")});
    // Real sockets need the application's own loop, not a manual clock. Four lines means three
    // reports and the completion.
    ASSERT_TRUE(app.runUntil([&] { return events.lines.size() == 4; }, 10000)) << events.lines.size();
    // The three requests may finish in any order, so their lines are sorted before comparing. The
    // last is left in place, since completion must come after them all.
    std::sort(events.lines.begin(), events.lines.end() - 1);
    EXPECT_EQ(events.lines[0], "error 127.0.0.1:" + std::to_string(server.port) + "/none.xml 1");
    EXPECT_EQ(events.lines[1], "loaded 127.0.0.1:" + std::to_string(server.port) + "/bones/index.xml");
    EXPECT_EQ(events.lines[2], "loaded 127.0.0.1:" + std::to_string(server.port) + "/lib.anb");
    EXPECT_EQ(events.lines[3], "complete 3/3");
}

TEST(MP3Adapter, DecodesThroughTheMixer) {
    const std::string file = std::string(BRELLUM_SHARE_DIR) + "/assets/sounds/interface/draw.mp3";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the sounds are built before the tests run";
    auto mixer = platform::SoundSystem::openSilent();
    // The adapter decodes through this shared pointer, so it is set before the first load. It does
    // not own the mixer.
    setSoundSystem(mixer.get());
    platform::ManualScheduler loop;
    auto loader = ResourceLoaderFactory::getLoader(ResourceLoaderType::PARALLEL_LOADER);
    Recorder events(*loader);
    loader->load({makeUri(file), makeUri(writeTemp("noise.mp3", "not a sound"))});
    for (int i = 0; i < 2000 && events.lines.size() < 3; ++i) {
        // The mixer must be polled along with the loop for its results to come through; the
        // bounded loop ends the wait if they never do.
        mixer->poll();
        loop.advance(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(events.lines.size(), 3u);
    EXPECT_EQ(events.types.at(0), ResourceType::RESOURCE_MP3);
    EXPECT_GT(std::any_cast<std::shared_ptr<platform::Sound>>(events.resources.at(0))->lengthMs(), 0);
    // Successes and failures are recorded in separate lists, so index 0 is the real sound above
    // and the undecodable file here, whichever finished first.
    EXPECT_EQ(events.codes.at(0), ResourceErrorCode::RESOURCE_NOT_FOUND);
    // Cleared while the mixer still exists, so the global pointer does not dangle once it is
    // destroyed at the end of the test.
    setSoundSystem(nullptr);
}
