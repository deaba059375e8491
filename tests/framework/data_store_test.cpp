/*
 * Checks what the framework keeps on disk and how it comes back: typed values by category, class
 * aliases, data split into chunks and an indexed file of texts, with damaged input for the
 * readers. Values go through setData into one .dat file per local category; some tests then drop
 * the manager and read again, others inspect the file itself. The manager, folders, log and text
 * accessor are shared by the process, so tests set or reset what they touch. Each store test works
 * under a folder named after itself.
 */
#include "framework/console.h"
#include "framework/data_managers.h"
#include "framework/data_store.h"
#include "framework/desktop_files.h"
#include "framework/resources.h"
#include "platform/digest.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace brellum::framework;
namespace fs = std::filesystem;

namespace {
// The first argument names the category and its file, the second says whether it is persistent. A
// persistent type needs a location and a binding too; MEMORY does without both.
const DataStoreType LOCAL("Test_local", true, DataStoreEnum::LOCATION_LOCAL, DataStoreEnum::BIND_COMPUTER);
const DataStoreType OTHER("Test_other", true, DataStoreEnum::LOCATION_LOCAL, DataStoreEnum::BIND_COMPUTER);
const DataStoreType SERVER("Test_server", true, DataStoreEnum::LOCATION_SERVER, DataStoreEnum::BIND_ACCOUNT);
const DataStoreType MEMORY("Test_memory", false);
const std::string POINT = "com.zizivazadadir.test::StoredPoint";

/// Each test has folders of its own, and a process that has not used the store yet.
struct DataStore : ::testing::Test {
    void SetUp() override {
        root = fs::path(brellum::testing::tempDir()) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        // From these two folders the store directory comes out as data/Brellum under the root, and
        // file() relies on that.
        DesktopFiles::setFolders(
            {(root / "apps/Brellum/bin").string(), (root / "data/user/Local Store").string()});
        ClassRegistry::define({POINT, {{"x", "int"}, {"y", "int"}}, {{"label", "String"}}});
        StoreDataManager::forgetForTests();
        // The flag is static and one test turns it on. Left on, damaged files would throw in later
        // tests instead of reading as empty.
        CustomSharedObject::throwException = false;
    }
    void TearDown() override {
        StoreDataManager::forgetForTests();
        DesktopFiles::setFolders({});
    }
    fs::path file(const std::string& store) const { return root / "data/Brellum" / (store + ".dat"); }
    // Puts raw bytes where the store will look, going round the manager. The unnamed stream closes
    // at the end of its statement, so the bytes are written out when this returns.
    void write(const std::string& store, const std::string& bytes) const {
        fs::create_directories(file(store).parent_path());
        std::ofstream(file(store), std::ios::binary) << bytes;
    }
    static StoreObject point(int x, int y) { return {POINT, {{"x", x}, {"y", y}, {"label", "p"}}}; }
    fs::path root;
};
} // namespace

TEST_F(DataStore, ValuesAndAliasesSurviveANewProcess) {
    EXPECT_EQ(CustomSharedObject::getCustomSharedObjectDirectory(), (root / "data/Brellum").string() + "/");
    // Another process writes the store and ends; this one has never held it.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child is a copy of the whole test program and must leave through _exit: returning would
    // go on with the parent's remaining tests and exit handlers. A failed assertion in it would
    // not reach the parent, so the exit status carries the result.
    if (writer == 0) {
        auto& manager = StoreDataManager::getInstance();
        manager.setData(LOCAL, "text", "héllo");
        // Signed 29 bit integers reach down to -268435456. -300000000 lies below that, so it comes
        // back as a real, while 1 stays an integer.
        manager.setData(LOCAL, "numbers", StoreList{1, -300000000, 2.5, true, StoreValue{}});
        manager.setData(LOCAL, "point", point(3, -4));
        manager.setData(LOCAL, "nested", StoreMap{{"a", StoreMap{{"b", "c"}}}});
        // A local category is written at once: nothing is left to do at exit.
        _exit(fs::exists(file("Test_local")) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writing process failed";

    StoreDataManager::forgetForTests();
    auto& next = StoreDataManager::getInstance();
    EXPECT_EQ(next.getData(LOCAL, "text"), StoreValue("héllo"));
    // Beyond 29 bits an integer travels as a real.
    EXPECT_EQ(next.getData(LOCAL, "numbers"),
              StoreValue(StoreList{1, -300000000.0, 2.5, true, StoreValue{}}));
    EXPECT_EQ(next.getData(LOCAL, "point"), StoreValue(point(3, -4))) << "read back as its own class";
    EXPECT_EQ(next.getData(LOCAL, "nested"), StoreValue(StoreMap{{"a", StoreMap{{"b", "c"}}}}));
    // The alias is the MD5 of the qualified name in hex, so both processes arrive at the same one
    // independently.
    EXPECT_EQ(ClassRegistry::aliasOf(POINT), brellum::platform::md5Hex(POINT));
}

TEST_F(DataStore, AliasListHoldsOneEntryAClass) {
    auto& manager = StoreDataManager::getInstance();
    manager.setData(LOCAL, "a", point(1, 2));
    manager.setData(LOCAL, "b", point(5, 6));
    // Aliases are kept in a store category of their own, as a map from the base64 of the class
    // name to the alias. Two points of one class must leave a single pair.
    const auto list = manager.getData(HalvornConstants::DATASTORE_CLASS_ALIAS(), "classAliasList");
    ASSERT_TRUE(list.get<StoreMap>());
    EXPECT_EQ(*list.get<StoreMap>(),
              (StoreMap{{brellum::platform::base64Encode(POINT), brellum::platform::md5Hex(POINT)}}));
}

TEST_F(DataStore, RefusesSecureAndSelfSerialisingValues) {
    ClassRegistry::define({.qualifiedName = "t::Secret", .secure = true});
    ClassRegistry::define({.qualifiedName = "t::Own", .selfSerialising = true});
    auto& manager = StoreDataManager::getInstance();
    EXPECT_THROW(manager.setData(LOCAL, "s", StoreObject{"t::Secret", {}}), ArgumentError);
    EXPECT_THROW(manager.setData(LOCAL, "o", StoreObject{"t::Own", {}}), ArgumentError);
    EXPECT_TRUE(manager.getData(LOCAL, "s").isNone());
}

/// Every registration is announced to the log, a class that cannot be found before its failure.
TEST_F(DataStore, EachRegistrationIsAnnouncedToTheLogBeforeItsOutcome) {
    struct Recorder : LoggingTarget {
        std::vector<std::string>* seen = nullptr;
        void logEvent(const LogEvent& e) override { seen->push_back(e.isText ? e.message : "<register>"); }
    };
    // Static, so that the factory below can name it without a capture. It is cleared because it
    // would keep its lines if the test ran again in the same process.
    static std::vector<std::string> seen;
    seen.clear();
    Log::resetForTests();
    Log::registerTargetClass("test.Recorder", [] {
        auto target = std::make_shared<Recorder>();
        target->seen = &seen;
        return target;
    });
    Log::configure("<logging><targets><target module=\"test.Recorder\"/></targets><filters/></logging>");
    auto& manager = StoreDataManager::getInstance();
    manager.setData(LOCAL, "p", point(1, 2));
    manager.setData(LOCAL, "g", StoreObject{"t::Gone", {}});
    // The same unknown class under another key adds no line to the log, because its failed lookup
    // is remembered.
    manager.setData(LOCAL, "again", StoreObject{"t::Gone", {}});
    Log::resetForTests();
    const std::vector<std::string> want{"<register>", "[StoreDataManager] Register " + POINT, "<register>",
                                        "[StoreDataManager] Impossible de trouver la classe t::Gone dans "
                                        "l'application domain courant"};
    EXPECT_EQ(seen, want) << "an unknown class is tried once";
}

TEST_F(DataStore, DeepScanRegistersTheClassesInsideAValue) {
    const std::string line = "t::Line";
    ClassRegistry::define({line, {{"from", POINT}, {"to", POINT}}, {}});
    // The last argument asks for the deep scan. It goes from the list to the t::Line object and on
    // to the point in its from member, so both classes gain an alias.
    StoreDataManager::getInstance().setData(LOCAL, "l", StoreList{StoreObject{line, {{"from", point(0, 0)}}}},
                                            true);
    EXPECT_TRUE(ClassRegistry::aliasOf(line));
    EXPECT_TRUE(ClassRegistry::aliasOf(POINT));
}

TEST_F(DataStore, NestedSequencesWriteOnceAtTheOuterEnd) {
    auto& manager = StoreDataManager::getInstance();
    manager.startStoreSequence();
    manager.startStoreSequence();
    manager.setData(LOCAL, "a", 1);
    // Two starts and one stop leave a sequence open, so neither a nor the later b may reach the
    // disk. The second stop writes both categories.
    manager.stopStoreSequence();
    manager.setData(OTHER, "b", 2);
    EXPECT_FALSE(fs::exists(file("Test_local")));
    manager.stopStoreSequence();
    EXPECT_TRUE(fs::exists(file("Test_local")));
    EXPECT_TRUE(fs::exists(file("Test_other")));
    manager.stopStoreSequence(); // without a sequence: nothing
}

TEST_F(DataStore, ClearEmptiesOnlyTheNamedCategory) {
    auto& manager = StoreDataManager::getInstance();
    manager.setData(MEMORY, "m", 1);
    manager.setData(LOCAL, "a", 1);
    manager.setData(OTHER, "b", 2);
    manager.clear(LOCAL);
    EXPECT_TRUE(manager.getData(LOCAL, "a").isNone());
    EXPECT_EQ(manager.getData(MEMORY, "m"), StoreValue(1)) << "a memory category keeps its values";
    EXPECT_EQ(manager.getData(OTHER, "b"), StoreValue(2));
    // Dropping the manager sends the next read to the file; otherwise the check would see just the
    // emptied memory.
    StoreDataManager::forgetForTests();
    EXPECT_TRUE(StoreDataManager::getInstance().getData(LOCAL, "a").isNone()) << "the file was emptied";
}

TEST_F(DataStore, ServerCategoriesAndBadCategories) {
    auto& manager = StoreDataManager::getInstance();
    manager.setData(SERVER, "k", 1);
    EXPECT_TRUE(manager.getData(SERVER, "k").isNone());
    // With no value under the key, the default is both returned and stored, as the next line
    // shows.
    EXPECT_EQ(manager.getSetData(MEMORY, "d", "default"), StoreValue("default"));
    EXPECT_EQ(manager.getData(MEMORY, "d"), StoreValue("default"));
    EXPECT_THROW(DataStoreType("x", true), HalvornError);
    EXPECT_THROW(DataStoreType("x", true, DataStoreEnum::LOCATION_LOCAL), HalvornError);
    EXPECT_THROW(StoreDataManager{}, SingletonError);
}

TEST(DataStoreCategories, TheFrameworksOwnAreLocalAndBoundToTheComputer) {
    // The binding is written into nothing but its number, so the number is what must hold.
    EXPECT_EQ(DataStoreEnum::BIND_COMPUTER, 0u);
    EXPECT_EQ(DataStoreEnum::BIND_ACCOUNT, 1u);
    EXPECT_EQ(DataStoreEnum::BIND_CHARACTER, 2u);
    // The category also names the file on disk, as Test_local does for Test_local.dat. Changing
    // one letter would leave data already saved unread, so the names are compared whole.
    const std::pair<const DataStoreType&, const char*> categories[] = {
        {HalvornConstants::DATASTORE_CLASS_ALIAS(), "Halvorn_classAlias"},
        {HalvornConstants::DATASTORE_LANG(), "Halvorn_lang"},
        {HalvornConstants::DATASTORE_LANG_VERSIONS(), "Halvorn_lang_vesrion"},
        {HalvornConstants::DATASTORE_FILES_INFO(), "Halvorn_file_version"},
        {HalvornConstants::DATASTORE_MD5(), "Halvorn_md5"},
        {HalvornConstants::DATASTORE_GAME_DATA(), "Halvorn_gameData"},
    };
    for (const auto& [type, name] : categories) {
        EXPECT_EQ(type.category(), name);
        EXPECT_TRUE(type.persistant()) << name;
        EXPECT_EQ(type.location(), DataStoreEnum::LOCATION_LOCAL) << name;
        EXPECT_EQ(type.bind(), 0u) << name;
    }
}

TEST_F(DataStore, ADamagedFileIsSetAsideAndNeverOverwritten) {
    // Six bytes cannot hold the key, the text and their markers, so reading this file stops
    // partway through a value that began well.
    const std::string damaged = Amf3::write(StoreMap{{"a", "kept"}}).substr(0, 6);
    write("Test_local", damaged);
    auto& manager = StoreDataManager::getInstance();
    EXPECT_TRUE(manager.getData(LOCAL, "a").isNone());
    // Writing after a failed read is where the old bytes could be lost. They must survive byte for
    // byte under the .damaged name.
    manager.setData(LOCAL, "b", 1);
    std::ifstream aside(file("Test_local").string() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);

    write("Test_other", "\x0A\x0B");
    // With the flag on, an unreadable file raises an error instead of counting as empty. OTHER has
    // not been used in this test, so its file is first read here.
    CustomSharedObject::throwException = true;
    EXPECT_THROW(manager.getData(OTHER, "x"), CustomSharedObjectFileFormatError);
}

TEST_F(DataStore, WithoutFoldersValuesStayInMemory) {
    DesktopFiles::setFolders({});
    auto& manager = StoreDataManager::getInstance();
    manager.setData(LOCAL, "a", 1);
    EXPECT_EQ(manager.getData(LOCAL, "a"), StoreValue(1));
    EXPECT_FALSE(fs::exists(root / "data"));
}

TEST(Amf3Reading, HostileBytesFailTheReadAndNeverCrash) {
    // A reader that recursed into this without a limit would run out of stack, so the nesting
    // depth has to be bounded.
    const std::string deep = std::string(100000, '\x09');
    // An entry containing a zero byte needs its length given, since a std::string built from a
    // bare literal stops at the first zero.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"unknown marker", "\x11"},
        {"text longer than the data", "\x06\xFF\xFF\xFF\x7F"},
        {"array count beyond the data", std::string("\x09\xFF\xFF\xFF\x7F\x01", 6)},
        {"member count beyond the data", std::string("\x0A\xFF\xFF\xFF\x73\x01", 6)},
        {"object refers to itself", std::string("\x09\x03\x01\x09\x00", 5)},
        {"reference out of range", std::string("\x0A\x10", 2)},
        {"nesting beyond reason", deep},
        {"trailing bytes", std::string("\x01\x01", 2)},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_THROW(Amf3::read(bytes), AmfFormatError) << what;
}

TEST(DescribeTypes, VariablesOnlyStayVariablesOnly) {
    ClassRegistry::define({"t::Described", {{"a", "int"}}, {{"b", "int"}}});
    EXPECT_EQ(DescribeTypeCache::getVariables("t::Described"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(DescribeTypeCache::getVariables("t::Described", true), (std::vector<std::string>{"a"}));
}

// ---------------------------------------------------------------------------------------------
// Chunked data

namespace {
struct Chunks : AbstractDataManager {
    // The last argument is the prefix of what the test stores: chunk_chunkLength and
    // chunk_filelist among the file infos, chunk0 and chunk2 as categories.
    Chunks() { init(2, 10, "com.zizivazadadir.test::Chunks", "chunk"); }
};
} // namespace

TEST_F(DataStore, ChunksAreFoundByIdThroughTheirCaches) {
    auto& manager = StoreDataManager::getInstance();
    const auto& info = HalvornConstants::DATASTORE_FILES_INFO();
    manager.setData(info, "chunk_chunkLength", 100u);
    manager.setData(info, "chunk_filelist", StoreList{0u, 2u, 7u});
    // With a chunk length of 100, id 250 falls in chunk 2 (250 / 100). Inside the chunk the value
    // sits at the full id, 250, and not at the remainder 50, so the list needs 251 entries.
    StoreList two(251);
    two[250] = "two-fifty";
    StoreDataManager::getInstance().setData(
        DataStoreType("chunk2", true, DataStoreEnum::LOCATION_LOCAL, DataStoreEnum::BIND_COMPUTER), "data",
        two);
    StoreDataManager::getInstance().setData(
        DataStoreType("chunk0", true, DataStoreEnum::LOCATION_LOCAL, DataStoreEnum::BIND_COMPUTER), "data",
        StoreList{"zero"});
    Chunks chunks;
    EXPECT_EQ(chunks.getObject(250), StoreValue("two-fifty"));
    CustomSharedObject::getLocal("chunk2")->data.clear();
    EXPECT_EQ(chunks.getObject(250), StoreValue("two-fifty")) << "the second read comes from the value cache";
    EXPECT_TRUE(chunks.getObject(310).isNone()) << "no chunk 3";
    // This goes by the chunks and not by the value cache, or id 250 would still turn up. The
    // single entry left is the one of chunk 0.
    auto all = chunks.getObjects();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 1u) << "chunk 2 now holds nothing and chunk 7 is missing";

    // The chunk number comes from dividing by this length, so a 0 has to end in resource error 16
    // and not in a division by zero.
    manager.setData(info, "chunk_chunkLength", 0u);
    try {
        Chunks{}.getObject(5);
        ADD_FAILURE() << "a chunk length of 0 must fail";
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.id, 16);
    }
}

// ---------------------------------------------------------------------------------------------
// The indexed text file

namespace {
// Four bytes, highest first: 1000 gives 00 00 03 E8. The unsigned copy keeps the shifts well
// defined for negative numbers.
std::string be32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
}
// A two-byte length, high byte first, then the text: "one" becomes 00 03 and its three letters.
std::string str(const std::string& s) {
    return std::string{char(s.size() >> 8), char(s.size() & 0xFF)} + s;
}

struct TextFile : DataStore {
    /// Texts at the offsets they get, then the index: ids and names.
    std::string build(const std::vector<std::pair<std::int32_t, std::string>>& byId,
                      const std::vector<std::pair<std::string, std::string>>& byName) {
        // Offsets count from the start of the file, whose first four bytes are reserved for the
        // index position. For ids 1 "one" and 2 "two" the texts land at 4 and 9 and the index
        // starts at 14.
        std::string body = be32(0);
        std::string ids, names;
        for (const auto& [id, text] : byId) {
            ids += be32(id) + be32(static_cast<std::int32_t>(body.size()));
            body += str(text);
        }
        for (const auto& [name, text] : byName) {
            names += str(name) + be32(static_cast<std::int32_t>(body.size()));
            body += str(text);
        }
        // The index position is known once all texts are in. It replaces the four reserved bytes
        // without changing the length, so the offsets already handed out still hold.
        const auto p = static_cast<std::int32_t>(body.size());
        body.replace(0, 4, be32(p));
        // The id index is preceded by its length in bytes, 8 for each entry. The names have no
        // length and run to the end of the file.
        return body + be32(static_cast<std::int32_t>(ids.size())) + ids + names;
    }
    Uri save(const std::string& bytes) {
        const auto path = root / "texts.bin";
        fs::create_directories(root);
        std::ofstream(path, std::ios::binary) << bytes;
        return Uri(path.string());
    }
    void TearDown() override {
        // The accessor outlives the test, so it lets go of the file before a later test replaces
        // it.
        I18nFileAccessor::getInstance().close();
        DataStore::TearDown();
    }
};
} // namespace

TEST_F(TextFile, FindsTextsByIdAndNameAndFillsParameters) {
    auto& file = I18nFileAccessor::getInstance();
    // Text 7 repeats %1 to show that a parameter fills its first place alone. In ui.a, filling %1
    // first would turn %10 into 10, so the two must be told apart. Text 8 is the word null, which
    // counts as no text.
    file.init(save(build({{7, "%1 beats %2, then %1"}, {8, "null"}}, {{"ui.a", "ten: %10 one: %1"}})));
    EXPECT_EQ(I18n::getText(7, {"A", "B"}), "A beats B, then %1");
    EXPECT_EQ(I18n::getText(8), "[UNKNOWN_TEXT_ID_8]");
    EXPECT_EQ(I18n::getText(9), "[UNKNOWN_TEXT_ID_9]");
    // Id 0 gives no value at all, unlike an unknown id, which gives a marker text.
    EXPECT_EQ(I18n::getText(0), std::nullopt);
    EXPECT_EQ(I18n::getUiText("ui.a", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "X"}), "ten: X one: 1");
    EXPECT_EQ(I18n::getUiText("ui.none"), "[UNKNOWN_TEXT_NAME_ui.none]");
    EXPECT_TRUE(I18n::hasUiText("ui.a"));
    file.close();
    EXPECT_FALSE(file.getText(7));
}

// The help command names what was typed inside a marked-up line: the name must stay text.
TEST_F(TextFile, HelpShowsAnUnknownNameAsTextAndNotAsMarkup) {
    I18nFileAccessor::getInstance().init(save(build({}, {{"ui.console.unknownCommand", "No command %1."}})));
    struct Screen : MessageHandler {
        std::vector<std::string> lines;
        bool process(const Message& message) override {
            const auto* out = dynamic_cast<const ConsoleOutputMessage*>(&message);
            if (out) lines.push_back(out->text());
            return out != nullptr;
        }
    };
    struct None : ConsoleInstructionRegistar {
        void registerInstructions(ConsoleHandler&) override {}
    } none;
    // This test class does not reset the consoles by itself, so the test does it at both ends.
    ConsolesManager::resetForTests();
    auto screen = std::make_shared<Screen>();
    auto console = std::make_shared<ConsoleHandler>(screen, false);
    ConsolesManager::registerConsole("main", console, none);
    // The name holds an ampersand as well as angle brackets, so the expected line shows each of
    // them escaped exactly once.
    console->process(ConsolesManager::getMessage("help <img&src=x>"));
    EXPECT_EQ(screen->lines, std::vector<std::string>{"No command &lt;img&amp;src=x&gt;."});
    ConsolesManager::resetForTests();
}

TEST_F(TextFile, DamagedFilesFailToOpenAndBadOffsetsFindNothing) {
    auto& file = I18nFileAccessor::getInstance();
    const std::string good = build({{1, "one"}, {2, "two"}}, {});
    // The index ends the file and takes 20 bytes: 4 for the length and 8 for each of two ids. The
    // file has 34 bytes, so p is 14, and replacing the four bytes there changes just the id index
    // length.
    const std::size_t p = good.size() - 20;
    const std::vector<std::pair<const char*, std::string>> broken{
        {"missing", ""},
        {"index position past the end", be32(1000)},
        {"negative index position", be32(-5)},
        {"id index longer than the file", good.substr(0, p) + be32(0x7FFFFFF0) + good.substr(p + 4)},
        {"negative id index length", good.substr(0, p) + be32(-8) + good.substr(p + 4)},
        {"name entry cut short", good + str("ui.x") + "\x00"},
    };
    for (const auto& [what, bytes] : broken) {
        const Uri address = std::string(what) == "missing" ? Uri((root / "none.bin").string()) : save(bytes);
        try {
            file.init(address);
            ADD_FAILURE() << what;
        } catch (const HalvornError& e) {
            EXPECT_STREQ(e.what(), "I18n file not readable.") << what;
        }
    }
    // Two id entries, then a text offset beyond the end of the file.
    std::string outside = good;
    // Past p come 4 bytes of length, the 8 of the first entry and the 4 of the second id. So 14 +
    // 4 + 12 = 30 is where the text offset of id 2 begins.
    outside.replace(p + 4 + 12, 4, be32(999999));
    // A bad text offset does not stop the file from opening; it shows when that text is read.
    // hasText goes by the index, so it still finds id 2.
    file.init(save(outside));
    EXPECT_EQ(file.getText(1), "one");
    EXPECT_FALSE(file.getText(2));
    EXPECT_TRUE(file.hasText(2));
}
