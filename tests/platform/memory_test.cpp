// Freed memory inside the heap goes back to the system only when something trims it.

#include "platform/memory.h"
#include "support/resident.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace brellum::platform {
namespace {

// The address sanitizer's allocator keeps its own pages: there, no heap is left to trim.
#if !defined(__SANITIZE_ADDRESS__)
long residentMiB() {
    return brellum::testing::residentKiB() / 1024;
}

/// 48 MiB of small blocks freed behind one that is kept, so that the heap's end cannot shrink.
std::unique_ptr<char[]> leaveAHole() {
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(48 * 256);
    for (int i = 0; i < 48 * 256; ++i) {
        blocks.emplace_back(new char[4000]);
        std::memset(blocks.back().get(), 1, 4000);
    }
    // Too large for any freed small block: it comes from the heap's end, after the others.
    auto pin = std::make_unique<char[]>(100'000);
    return pin;
}

TEST(FreedMemoryReturner, GivesBackTheHolesThatFreeingLeavesInsideTheHeap) {
    const long before = residentMiB();
    const auto pin = leaveAHole();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GT(residentMiB() - before, 40) << "the allocator kept no hole: nothing here to return";

    const FreedMemoryReturner returner(std::chrono::milliseconds(20));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (residentMiB() - before > 16 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(residentMiB() - before, 16);
}
TEST(FreedMemoryReturner, TrimsBeforeThePeriodEndsOnceTheResidentSetHasGrown) {
    const long before = residentMiB();
    const auto pin = leaveAHole();
    const FreedMemoryReturner returner(std::chrono::hours(1));
    std::this_thread::sleep_for(FreedMemoryReturner::LOOK * 3);
    EXPECT_EQ(returner.trims(), 0) << "trimmed with nothing grown";
    // New pages, as a scene's next frames fault in: the hole goes long before the period's end.
    // Mapped apart, since the allocator would serve a block of any size from the hole.
    const std::size_t size = 4 * FreedMemoryReturner::GROWTH;
    void* grown = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(grown, MAP_FAILED);
    std::memset(grown, 1, size);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The trim is counted once it returns: the pages may be seen gone a moment before.
    while ((residentMiB() - before > 16 + 8 || returner.trims() < 1) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(residentMiB() - before, 16 + 8);
    EXPECT_GE(returner.trims(), 1);
    ::munmap(grown, size);
}
TEST(FreedMemoryReturner, PassesByQuietPeriodsAndTrimsAgainOncePagesAreTouched) {
    const FreedMemoryReturner returner(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int idle = returner.trims();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // About 40 periods: only the one in QUIET_PERIODS that trims all the same.
    EXPECT_LE(returner.trims() - idle, 40 / FreedMemoryReturner::QUIET_PERIODS + 2)
        << "a still process is trimmed every period";
    { const auto pin = leaveAHole(); }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (returner.trims() == idle && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(returner.trims(), idle);
}
/// Faults in `count` new pages.
void touchPages(int count = 1) {
    const std::size_t size = 4096 * std::size_t(count);
    auto* pages =
        static_cast<char*>(::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    for (std::size_t at = 0; at < size; at += 4096)
        pages[at] = 1;
    ::munmap(pages, size);
}

TEST(FreedMemoryReturner, LooksEverFurtherApartWhileNoPageIsFaultedInAndOftenAgainOnceOneIs) {
    using std::chrono::milliseconds;
    FreedMemoryReturner returner(std::chrono::seconds(1));
    std::this_thread::sleep_for(milliseconds(1000));
    const int settled = returner.looks();
    // The loop's turns (a caret's blinks) with no page faulted in wake nothing.
    for (int i = 0; i < 6; ++i) {
        returner.awake();
        std::this_thread::sleep_for(milliseconds(530));
    }
    EXPECT_LE(returner.looks() - settled, 3) << "a still process is looked at often";
    // A scene playing on the loop: some 64 KiB faulted in at every turn, a turn every few
    // milliseconds.
    const int busy = returner.looks();
    const auto until = std::chrono::steady_clock::now() + milliseconds(1200);
    while (std::chrono::steady_clock::now() < until) {
        touchPages(16);
        returner.awake();
        std::this_thread::sleep_for(milliseconds(5));
    }
    EXPECT_GE(returner.looks() - busy, 8) << "the looks stayed far apart once pages were faulted in";
}
TEST(FreedMemoryReturner, PassesByPeriodsThatFaultedInAFewPagesOnly) {
    const FreedMemoryReturner returner(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int before = returner.trims();
    // A page or two a period, as a caret's blinks and an advert turning fault in.
    for (int i = 0; i < 40; ++i) {
        touchPages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Some 20 periods: only the one in QUIET_PERIODS that trims all the same.
    EXPECT_LE(returner.trims() - before, 20 / FreedMemoryReturner::QUIET_PERIODS + 2)
        << "each period that faulted in a page was trimmed";
}
#endif

TEST(LargeBlocks, AreZeroedAndTheLargeOnesStartOnALargePage) {
    for (const std::size_t bytes : {std::size_t(1000), LARGE_PAGE - 1, LARGE_PAGE, 3 * LARGE_PAGE + 12345}) {
        auto* block = static_cast<unsigned char*>(allocateLarge(bytes, true));
        ASSERT_NE(block, nullptr) << bytes;
        if (bytes >= LARGE_PAGE) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % LARGE_PAGE, 0u) << bytes;
        }
        const std::vector<unsigned char> zeros(bytes);
        EXPECT_EQ(std::memcmp(block, zeros.data(), bytes), 0) << bytes;
        std::memset(block, 0xAB, bytes); // every byte is the block's own
        releaseLarge(block, bytes);
    }
}

TEST(PagesWritten, TellsThePagesWrittenOrReadFromThoseNeverTouched) {
    const std::size_t page = pageSize(), pages = 16;
    auto* mapped = static_cast<char*>(
        ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(mapped, MAP_FAILED);
    mapped[3 * page + 10] = 1;
    const volatile char* read = mapped + 7 * page; // maps the zero page: it may no longer be skipped
    EXPECT_EQ(*read, 0);
    mapped[15 * page + page - 1] = 1;
    // From the page holding its first byte to the one holding its last.
    std::vector<bool> expected(15);
    expected[3] = expected[7] = true;
    EXPECT_EQ(pagesWritten(mapped + 100, 14 * page), expected);
    expected.push_back(true); // the last page, written at its last byte
    EXPECT_EQ(pagesWritten(mapped, pages * page), expected);
    ::munmap(mapped, pages * page);
}

TEST(LibraryCode, IsGivenBackWhileWhatTheLoaderRelocatedStays) {
    EXPECT_EQ(releaseLibraryCode("no-such-library"), 0u);
    const long before = brellum::testing::readOnlyResidentKiB("libstdc++");
    ASSERT_GT(before, 256);
    EXPECT_GT(releaseLibraryCode("libstdc++"), std::size_t(before) * 1024);
    const long after = brellum::testing::readOnlyResidentKiB("libstdc++");
    EXPECT_LT(after, before / 2) << before << " KiB before";
    // Virtual calls and a thrown exception go through the tables the loader filled in: had those
    // been given back, they would point nowhere.
    std::ostringstream text;
    text << std::setw(6) << 42;
    EXPECT_EQ(text.str(), "    42");
    EXPECT_THROW(throw std::runtime_error("still caught"), std::runtime_error);
}

TEST(FreedMemoryReturner, StopsAtOnceWhenDropped) {
    const auto began = std::chrono::steady_clock::now();
    { const FreedMemoryReturner returner(std::chrono::hours(1)); }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
}

} // namespace
} // namespace brellum::platform
