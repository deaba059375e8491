/*
 * Checks how a URI is split into protocol, path and sub-path, how it is normalised and summed, and
 * the checksum and file name helpers. A change to a URI either takes effect whole, including its
 * sum, or throws and leaves the earlier parts alone.
 */
#include "framework/errors.h"
#include "framework/uri.h"

#include <gtest/gtest.h>

using namespace brellum::framework;

TEST(Uri, ReadsProtocolPathAndSubPath) {
    struct Case {
        const char* text;
        const char* protocol;
        const char* path;
        const char* subPath;
        const char* fileType;
        const char* fileName;
        const char* form;
    };
    const Case cases[] = {
        {"a.xml", "file", "a.xml", "", "xml", "a.xml", "file://a.xml"},
        {"HTTP://x.png", "HTTP", "x.png", "", "png", "x.png", "HTTP://x.png"},
        {"k7r://c/x.bin", "file", "k7r://c/x.bin", "", "bin", "x.bin", "file://k7r://c/x.bin"},
        {"a.zip|/b/c.xml", "file", "a.zip", "b/c.xml", "xml", "c.xml", "file://a.zip|b/c.xml"},
        {"a|b|c", "file", "a", "b|c", "b|c", "b|c", "file://a|b|c"},
        {"x|", "file", "x", "", "x", "x", "file://x"},
        {"|y", "file", "", "y", "y", "y", "file://|y"},
        {"bones/index", "file", "bones/index", "", "bones/index", "index", "file://bones/index"},
        {"dir.old/readme", "file", "dir.old/readme", "", "old/readme", "readme", "file://dir.old/readme"},
    };
    for (const auto& c : cases) {
        const Uri uri(c.text);
        EXPECT_EQ(uri.protocol(), c.protocol) << c.text;
        EXPECT_EQ(uri.path(), c.path) << c.text;
        EXPECT_EQ(uri.subPath(), c.subPath) << c.text;
        EXPECT_EQ(uri.fileType(), c.fileType) << c.text;
        EXPECT_EQ(uri.fileName(), c.fileName) << c.text;
        EXPECT_EQ(uri.toString(), c.form) << c.text;
    }
}

TEST(Uri, RefusesALineBreakInTheSubPathAndKeepsItsParts) {
    Uri uri("a.xml");
    // A line break is accepted in the path; only the sub-path refuses one.
    EXPECT_NO_THROW(uri.setUri("a\nb.xml"));
    EXPECT_EQ(uri.path(), "a\nb.xml");
    try {
        uri.setUri("a|b\nc");
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "'a|b\nc' is a misformated URI.");
    }
    EXPECT_EQ(uri.path(), "a\nb.xml");
    // The Unicode line and paragraph separators count as line breaks too.
    for (const char* text : {"a|b\rc", "a|b\u2028c", "a|b\u2029c"})
        EXPECT_THROW(uri.setUri(text), ArgumentError) << text;
    EXPECT_EQ(uri.path(), "a\nb.xml");
}

TEST(Uri, SumIsTheCrcOfTheLengthPrefixedNormalisedText) {
    // A fixed expected value reveals any change to the normalising, the length prefix or the
    // checksum.
    EXPECT_EQ(Uri("329.xml").toSum(), "f56961");
    // Backslashes become slashes for the sum only; toString keeps them as given.
    EXPECT_EQ(Uri("a\\b.xml").toSum(), Uri("a/b.xml").toSum());
    EXPECT_NE(Uri("a\\b.xml").toString(), Uri("a/b.xml").toString());

    Uri uri("329.xml");
    const std::string before = uri.toSum();
    // Changing the path must renew the sum, so one computed earlier cannot linger.
    uri.setPath("330.xml");
    EXPECT_NE(uri.toSum(), before);
    uri.setPath("329.xml");
    EXPECT_EQ(uri.toSum(), before);
}

TEST(Uri, OnlyKnownLowerCaseProtocolsNormalise) {
    try {
        (void)Uri("HTTP://x.png").normalizedUri();
        FAIL();
    } catch (const IllegalOperationError& error) {
        EXPECT_STREQ(error.what(), "Unsupported protocol HTTP for normalization.");
    }
    // An empty URI has no protocol to normalise.
    EXPECT_THROW((void)Uri().toSum(), IllegalOperationError);
    // 70000 characters do not fit the length prefix, so the sum throws instead of cutting the
    // text.
    EXPECT_THROW((void)Uri(std::string(70000, 'a')).toSum(), RangeError);
    EXPECT_EQ(Uri("mod://x").normalizedUri(), "mod://x");
}

TEST(Uri, SubPathDropsOneLeadingSlash) {
    Uri uri("a");
    uri.setSubPath("/x");
    EXPECT_EQ(uri.subPath(), "x");
    uri.setSubPath("//x");
    EXPECT_EQ(uri.subPath(), "/x");
}

TEST(Crc32, UpdatesOverARangeAndContinues) {
    CRC32 whole;
    whole.update("123456789");
    // The standard CRC-32 check value for these nine digits.
    EXPECT_EQ(whole.getValue(), 0xCBF43926u);

    CRC32 parts;
    parts.update("1234");
    parts.update("56789");
    EXPECT_EQ(parts.getValue(), whole.getValue());

    CRC32 range, three;
    // The last argument is an end, not a length: positions 2 to 4 hold "345", whereas a length of
    // 5 would also take "yy".
    range.update("xx345yy", 2, 5);
    three.update("345");
    EXPECT_EQ(range.getValue(), three.getValue());
    range.reset();
    EXPECT_EQ(range.getValue(), 0u);
}

TEST(FileUtils, SplitsOnCharactersOnly) {
    // No dot gives no value, while a final dot gives an empty extension; callers can tell the two
    // apart.
    EXPECT_EQ(FileUtils::getExtension("abc"), std::nullopt);
    EXPECT_EQ(FileUtils::getExtension("a."), "");
    EXPECT_EQ(FileUtils::getFilePath("c.xml"), "");
    EXPECT_EQ(FileUtils::getFilePath("bones/index.xml"), "bones");
    EXPECT_EQ(FileUtils::getFilePathStartName("abc"), "");
    // The name starts after the last slash and ends before the last dot, so "z.tar.gz" keeps
    // "z.tar". In the next case the backslash does not separate folders.
    EXPECT_EQ(FileUtils::getFileStartName("x|y/z.tar.gz"), "z.tar");
    EXPECT_EQ(FileUtils::getFileName("a/b\\c"), "b\\c");
}
