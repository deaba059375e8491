#include "toolkit/logging/dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brellum::toolkit::logging {
namespace {

TEST(DumpObject, WritesOneLineAKeyDeeperForNestedValues) {
    const auto answer = nlohmann::json::parse(
        R"({"id": 7, "user": {"name": "Brindille", "friends": ["a", "b"]}, "gone": null})");
    EXPECT_EQ(LoggingUtils::dumpObject(answer), "[gone] -> null\nnull[id] -> 7\n[user] -> [object "
                                                "Object]\n\t[friends] -> a,b\n\t\t[0] -> a\n\t\t[1] -> b\n"
                                                "\t[name] -> Brindille\n");
    EXPECT_EQ(LoggingUtils::dumpObject(nullptr), "null");
    EXPECT_EQ(LoggingUtils::dumpObject(12), "");
}

TEST(DumpObject, CredentialsAreMaskedWithWhatLiesUnderThem) {
    const auto answer = nlohmann::json::parse(
        R"({"accessToken": "abc123", "auth": {"signedRequest": "xyz"}, "app_secret": "s3", "Password": "p"})");
    const std::string text = LoggingUtils::dumpObject(answer);
    for (const char* secret : {"abc123", "xyz", "s3", "\"p\"", "signedRequest"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_NE(text.find("[accessToken] -> ********"), std::string::npos);
    EXPECT_NE(text.find("[Password] -> ********"), std::string::npos);
}

} // namespace
} // namespace brellum::toolkit::logging
