#include "platform/io.h"
#include "platform/loop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace brellum::platform;

TEST(Io, FileLoadReportsLaterAndCancelStopsIt) {
    ManualScheduler loop;
    const std::string path = brellum::testing::tempDir() + "/io_test.txt";
    std::ofstream(path) << "hello";
    std::optional<LoadResult> got;
    auto load = loadBytes(path, [&](LoadResult r) { got = std::move(r); });
    EXPECT_FALSE(got) << "never from inside the call";
    loop.flush();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->data, "hello");

    got.reset();
    {
        auto cancelled = loadBytes(path, [&](LoadResult r) { got = std::move(r); });
    }
    loop.flush();
    EXPECT_FALSE(got);

    auto missing = loadBytes(path + ".none", [&](LoadResult r) { got = std::move(r); });
    loop.flush();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(got->error.empty());
    std::remove(path.c_str());
}
