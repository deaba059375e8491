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

TEST(Io, WebAddressesAreEncodedAndRefusalsSayWhy) {
    const std::pair<const char*, const char*> opened[] = {
        {"http://example.org/a|b^c d", "http://example.org/a%7Cb%5Ec%20d"},
        {"HTTPS://example.org/?q=x y#top", "https://example.org/?q=x%20y#top"},
        {"http://example.org/caf%C3%A9", "http://example.org/caf%C3%A9"}, // already encoded
        {"http://example.org/café", "http://example.org/caf%C3%A9"},      // encoded once
        {"http://example.org/100%", "http://example.org/100%25"},         // a lone percent sign
        {"http://example.org", "http://example.org"},
    };
    for (const auto& [text, expected] : opened)
        EXPECT_EQ(webAddress(text).address, expected) << text;
    const std::pair<const char*, const char*> refused[] = {
        {"ftp://example.org/file", "only http and https addresses open, not ftp:"},
        {"javascript:alert(1)", "only http and https addresses open, not javascript:"},
        {"example.org/page", "it is not an address"},
        {"http:example.org", "it names no host"},
        {"http:///path", "it names no host"},
        {"http://exa mple.org/", "its host is not a host name"},
    };
    for (const auto& [text, reason] : refused) {
        const WebAddress address = webAddress(text);
        EXPECT_FALSE(address.address) << text;
        EXPECT_EQ(address.refusal, reason) << text;
    }
}
