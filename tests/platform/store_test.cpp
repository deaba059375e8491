/*
 * Writes, damages and reopens LocalStore files in a scratch folder and checks what survives on
 * disk. Each test gets its store by name through getLocal, and those that save fill its data map
 * and call flush. Stores stay open between calls, so a test that wants a fresh read from disk
 * calls setDirectory again first. File modes, leftover names and warning texts are checked as well
 * as the values.
 */
#include "platform/store.h"

#include "platform/diagnostics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace brellum::platform;
namespace fs = std::filesystem;

namespace {
struct StoreTest : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("brellum-store-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(folder);
        LocalStore::setDirectory(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }
};
} // namespace

TEST_F(StoreTest, ValuesSurviveReopeningAndTheFileIsPrivate) {
    auto store = LocalStore::getLocal("com.game.login");
    store->data["account"] = std::string("ana");
    store->data["remember"] = true;
    store->data["channels"] = LocalStore::List{"fr", "en"};
    EXPECT_EQ(store->flush(), LocalStore::FlushStatus::FLUSHED);
    LocalStore::setDirectory(folder.string()); // forget the open store
    auto again = LocalStore::getLocal("com.game.login");
    ASSERT_NE(again->get<std::string>("account"), nullptr);
    EXPECT_EQ(*again->get<std::string>("account"), "ana");
    EXPECT_TRUE(*again->get<bool>("remember"));
    EXPECT_EQ(again->get<LocalStore::List>("channels")->size(), 2u);
    struct stat info {};
    ASSERT_EQ(::stat(again->file().c_str(), &info), 0);
    // The mask 077 covers the group and other permission bits: a file of mode 0600 gives 0, one of
    // mode 0644 gives 044 and fails.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(StoreTest, DamagedFilesAreEachSetAsideAndNamedWithoutTheirContents) {
    std::vector<std::string> warnings;
    setDiagnosticSink(
        [&](Severity, const std::string&, const std::string& text) { warnings.push_back(text); });
    fs::create_directories(folder);
    // Each is damaged in its own way, and each holds a secret that no warning may repeat.
    const std::vector<std::string> damaged{R"({"password": "hunter2)", R"(["hunter2"])",
                                           R"({"hunter2": {"a": 1}})", R"({"k": ["hunter2", 3]})"};
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        // The unnamed stream is destroyed at the end of the statement, which writes and closes the
        // file before getLocal reads it.
        std::ofstream(folder / "broken.json") << damaged[i];
        // Drops the store opened in the round before; otherwise getLocal could answer from memory
        // and not meet the new damage.
        LocalStore::setDirectory(folder.string());
        EXPECT_TRUE(LocalStore::getLocal("broken")->data.empty()) << damaged[i];
        // Files set aside in earlier rounds stay in the folder, so the number climbs: the first
        // round expects .damaged.1, the fourth .damaged.4.
        const fs::path aside = folder / ("broken.json.damaged." + std::to_string(i + 1));
        ASSERT_TRUE(fs::exists(aside)) << "each damaged file kept, numbered: " << damaged[i];
        std::ifstream kept(aside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged[i]);
    }
    EXPECT_FALSE(fs::exists(folder / "broken.json"));
    ASSERT_EQ(warnings.size(), damaged.size());
    for (const auto& line : warnings) {
        EXPECT_NE(line.find("broken.json"), std::string::npos) << line;
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    }
    setDiagnosticSink(nullptr);
    auto sneaky = LocalStore::getLocal("../../etc/passwd");
    // The parent must be the folder itself, so the slashes and dots of the name may not survive as
    // path steps.
    EXPECT_EQ(fs::path(sneaky->file()).parent_path(), folder);
}

TEST_F(StoreTest, ALeftoverTemporaryFileIsNeverReused) {
    fs::create_directories(folder);
    const fs::path leftover = folder / "login.json.tmp";
    std::ofstream(leftover) << "left by a crash";
    ::chmod(leftover.c_str(), 0666);
    auto store = LocalStore::getLocal("login");
    store->data["account"] = std::string("ana");
    ASSERT_EQ(store->flush(), LocalStore::FlushStatus::FLUSHED);
    struct stat info {};
    ASSERT_EQ(::stat(store->file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "owner-only, whatever a leftover file allowed";
    // Besides the leftover, the folder may hold the store's file alone: a flush leaves no
    // temporary file of its own behind.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_TRUE(entry.path() == leftover || entry.path() == store->file()) << entry.path();
}

TEST_F(StoreTest, UnwritableFolderReportsFailure) {
    // Directories cannot be created under /proc, even by root, so the flush fails whoever runs the
    // test.
    LocalStore::setDirectory("/proc/no-such-folder");
    auto store = LocalStore::getLocal("x");
    store->data["a"] = 1.0;
    EXPECT_EQ(store->flush(), LocalStore::FlushStatus::FAILED);
}
