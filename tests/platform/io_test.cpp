/*
 * Exercises loading files in the background, with and without a reader that works on the bytes,
 * and the checking of web addresses. A load reports through a callback run by the loop, never from
 * inside the call that started it, and dropping its handle cancels it. The tests step a
 * ManualScheduler with flush, except for one that needs a loop on the real clock to show that a
 * slow reader does not hold it up.
 */
#include "platform/io.h"
#include "platform/load_read.h"
#include "platform/loop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

using namespace brellum::platform;

TEST(Io, FileLoadReportsLaterAndCancelStopsIt) {
    ManualScheduler loop;
    const std::string path = brellum::testing::tempDir() + "/io_test.txt";
    std::ofstream(path) << "hello";
    std::optional<LoadResult> got;
    // The handle has to be kept: the block further down shows that a load whose handle is gone
    // reports nothing.
    auto load = loadBytes(path, [&](LoadResult r) { got = std::move(r); });
    EXPECT_FALSE(got) << "never from inside the call";
    loop.flush();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->data, "hello");

    // Cleared so that the first result cannot be taken for one from the cancelled load.
    got.reset();
    {
        // The handle goes at the closing brace, before the loop has run, so the flush must not
        // call back.
        auto cancelled = loadBytes(path, [&](LoadResult r) { got = std::move(r); });
    }
    loop.flush();
    EXPECT_FALSE(got);

    // A file that cannot be opened comes back the same way as a good one: later, through the
    // callback, with ok false and a text.
    auto missing = loadBytes(path + ".none", [&](LoadResult r) { got = std::move(r); });
    loop.flush();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(got->error.empty());
    std::remove(path.c_str());
}

TEST(Io, AReaderRunsOffTheLoopAndWhatItThrowsReachesTheCaller) {
    ManualScheduler loop;
    const std::string path = brellum::testing::tempDir() + "/io_read_test.txt";
    std::ofstream(path) << "twelve bytes";
    // One way a load can end. An empty expected text marks the file that is missing; otherwise
    // throws tells whether the text is a result or an error.
    struct Case {
        std::string address;
        bool throws;
        std::string expected; // what take() gives, or its error
    };
    const Case cases[] = {
        {path, false, "12"},
        {path, true, "no library here"},
        {path + ".none", false, ""}, // the file's error, and no reading
    };
    for (const auto& c : cases) {
        std::optional<std::thread::id> readOn;
        // Runs on another thread and writes to readOn in this one's frame. The test looks at it
        // only after flush has delivered the result. The flag is copied into the lambda.
        const auto read = [&, throws = c.throws](std::string_view bytes) {
            readOn = std::this_thread::get_id();
            if (throws) throw std::runtime_error("no library here");
            // The type put in here is the one that take must name: a string, which for the 12
            // bytes of the file reads "12".
            return std::any(std::to_string(bytes.size()));
        };
        std::optional<std::pair<LoadResult, Read>> got;
        auto load = loadAndRead(c.address, read,
                                [&](LoadResult r, Read made) { got.emplace(std::move(r), std::move(made)); });
        EXPECT_FALSE(got) << "never from inside the call";
        loop.flush();
        ASSERT_TRUE(got) << c.address;
        auto& [file, made] = *got;
        if (c.expected.empty()) {
            EXPECT_FALSE(file.ok);
            EXPECT_EQ(file.error, "Error #2032: cannot open " + c.address);
            EXPECT_FALSE(readOn) << "a file that did not load is not read";
            continue;
        }
        ASSERT_TRUE(file.ok);
        ASSERT_TRUE(readOn);
        EXPECT_NE(*readOn, std::this_thread::get_id()) << "read on the loader's thread";
        // The file itself loaded, so ok is true even here. The reader's exception is carried
        // across in the Read and comes out of take, on the thread that asks for it.
        if (c.throws) {
            try {
                made.take<std::string>();
                ADD_FAILURE() << "the reader's error was lost";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), c.expected);
            }
        } else {
            EXPECT_EQ(made.take<std::string>(), c.expected);
        }
    }
    std::remove(path.c_str());
}

/// A loop on the real clock, as the application runs one.
class RealLoop : public Scheduler {
public:
    // Milliseconds since this loop was made, on a clock that never steps back.
    std::int64_t now() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _start).count();
    }
    // Counts from the loop's start as now does, so it is no calendar time.
    std::int64_t wallTime() const override { return now(); }
    /// Runs the loop until `done` or ten seconds have gone.
    bool runUntil(const std::function<bool()>& done) {
        // The limit turns a loop that hangs into a failed test instead of one that never ends.
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < end) {
            runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so that work finished by the last turn still counts as success when
        // time has run out.
        return done();
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _start = Clock::now();
};

TEST(Io, ARunningLoopGoesOnWhileItsLoadsAreReadAndHearsThemInTheirOrder) {
    RealLoop loop;
    const std::string path = brellum::testing::tempDir() + "/io_order_test.txt";
    std::ofstream(path) << "bytes";
    // The first reader holds until a timer of the loop lets it go: a loop that waited for it
    // would never get there.
    std::atomic<bool> letGo = false;
    std::string order;
    // Holds the handles, since a dropped one would cancel its load. It is declared after the flag
    // and the string that the callbacks use, so it is destroyed before them.
    std::vector<Load> loads;
    for (char name : {'a', 'b', 'c'})
        loads.push_back(loadAndRead(
            name == 'b' ? path + ".none" : path,
            [&, name](std::string_view) {
                // Only the first load waits here. The second names a missing file, so its reader
                // is never called.
                while (name == 'a' && !letGo)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return std::any(name);
            },
            [&, name](LoadResult r, Read made) {
                // A failed load has nothing to take and is written in upper case: 'b' becomes 'B'.
                order += r.ok ? made.take<char>() : static_cast<char>(name - 'a' + 'A');
            }));
    // Shows that the loop still turns while the first reader is blocked: nothing else sets the
    // flag.
    auto release = loop.after(30, [&] {
        order += '-';
        letGo = true;
    });
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == 4; })) << order;
    // The dash comes first because a cannot finish without it. B fails with no reading to do, yet
    // waits for a, and c comes after both: results keep the order in which the loads were started.
    EXPECT_EQ(order, "-aBc");
    std::remove(path.c_str());
}

TEST(Io, WebAddressesAreEncodedAndRefusalsSayWhy) {
    // Characters that may not stand in an address become escapes of their UTF-8 bytes, so a space
    // turns into %20. Escapes already there are left alone, or they would be encoded twice; a
    // percent sign that starts none becomes %25. The scheme is put in lower case, and the marks
    // before the query and the fragment stay.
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
    // The reasons are told apart by how far the text gets: no scheme at all, a scheme that is not
    // allowed, no host after it, or a host with a character it cannot have.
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
        // A refusal leaves the address empty, so a caller can test that alone and read the reason
        // only when it needs one.
        EXPECT_FALSE(address.address) << text;
        EXPECT_EQ(address.refusal, reason) << text;
    }
}
