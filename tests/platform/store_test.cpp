#include "platform/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace brellum::platform;
namespace fs = std::filesystem;

namespace {
struct StoreTest : ::testing::Test {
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
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(StoreTest, DamagedFileIsSetAsideAndNamesStayInTheFolder) {
    fs::create_directories(folder);
    std::ofstream(folder / "broken.json") << "{not json";
    auto store = LocalStore::getLocal("broken");
    EXPECT_TRUE(store->data.empty());
    EXPECT_TRUE(fs::exists(folder / "broken.json.damaged"));
    auto sneaky = LocalStore::getLocal("../../etc/passwd");
    EXPECT_EQ(fs::path(sneaky->file()).parent_path(), folder);
}

TEST_F(StoreTest, UnwritableFolderReportsFailure) {
    LocalStore::setDirectory("/proc/no-such-folder");
    auto store = LocalStore::getLocal("x");
    store->data["a"] = 1.0;
    EXPECT_EQ(store->flush(), LocalStore::FlushStatus::FAILED);
}
