#include "platform/memory.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <condition_variable>
#include <mutex>
#include <utility>

namespace brellum::platform {

void returnFreedMemory() {
    // The address sanitizer's allocator is its own: there the C library's heap is never set up but
    // by a trim, and two first trims at once on two threads read it half made (a crash at startup).
#if !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
}

void keepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void shareFewArenas() {
    mallopt(M_ARENA_MAX, 4);
}

void* allocateLarge(std::size_t bytes, bool zeroed) {
    if (bytes < LARGE_PAGE) return zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
    // Mapped with room to start on a large page, the rest unmapped again; new pages are zero. Its
    // end needs no rounding: the part past its last whole large page takes small ones.
    const auto pages = [](std::size_t n, std::size_t page) { return (n + page - 1) / page * page; };
    const std::size_t length = pages(bytes, std::size_t(::sysconf(_SC_PAGESIZE)));
    void* mapped =
        ::mmap(nullptr, length + LARGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* const from = static_cast<char*>(mapped);
    auto* const start = from + (pages(reinterpret_cast<std::uintptr_t>(from), LARGE_PAGE) -
                                reinterpret_cast<std::uintptr_t>(from));
    if (start > from) ::munmap(from, std::size_t(start - from));
    if (auto* const end = start + length; end < from + length + LARGE_PAGE)
        ::munmap(end, std::size_t(from + length + LARGE_PAGE - end));
    // Refused where the system has no large pages: the block takes small ones.
    ::madvise(start, length, MADV_HUGEPAGE);
    return start;
}

void releaseLarge(void* bits, std::size_t bytes) {
    if (bytes < LARGE_PAGE) return std::free(bits);
    if (bits) ::munmap(bits, bytes);
}

std::size_t pageSize() {
    static const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    return page;
}

std::vector<bool> pagesWritten(const void* bits, std::size_t bytes) {
    static const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0 || bytes == 0) return {};
    const auto at = reinterpret_cast<std::uintptr_t>(bits);
    const std::size_t firstPage = at / pageSize(), pages = (at + bytes - 1) / pageSize() - firstPage + 1;
    // An entry of a page neither present nor swapped out: it reads as zeros.
    constexpr std::uint64_t PRESENT = 1ull << 63, SWAPPED = 1ull << 62;
    constexpr std::size_t CHUNK = 512;
    std::uint64_t entries[CHUNK];
    std::vector<bool> written(pages);
    for (std::size_t from = 0; from < pages; from += CHUNK) {
        const std::size_t n = std::min(CHUNK, pages - from);
        const auto want = n * sizeof entries[0];
        if (::pread(pagemap, entries, want, off_t((firstPage + from) * sizeof entries[0])) != ssize_t(want))
            return {};
        for (std::size_t i = 0; i < n; ++i)
            written[from + i] = (entries[i] & (PRESENT | SWAPPED)) != 0;
    }
    return written;
}

namespace {

/// Whether the loader had to write into the object's code (text relocations).
bool relocatesCode(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        if (info.dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
             d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return true;
    }
    return false;
}

struct CodeRelease {
    std::string_view prefix;
    std::size_t bytes = 0;
};

int releaseObjectCode(dl_phdr_info* info, std::size_t, void* data) {
    auto& release = *static_cast<CodeRelease*>(data);
    if (!info->dlpi_name) return 0;
    const char* slash = std::strrchr(info->dlpi_name, '/');
    if (!std::string_view(slash ? slash + 1 : info->dlpi_name).starts_with(release.prefix) ||
        relocatesCode(*info))
        return 0;
    // The part the loader makes read-only after relocating it is written: it is never given back.
    std::uintptr_t relroFrom = 0, relroTo = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (const auto& h = info->dlpi_phdr[i]; h.p_type == PT_GNU_RELRO) {
            relroFrom = info->dlpi_addr + h.p_vaddr;
            relroTo = relroFrom + h.p_memsz;
        }
    const std::uintptr_t page = pageSize();
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& h = info->dlpi_phdr[i];
        if (h.p_type != PT_LOAD || (h.p_flags & PF_W) || h.p_memsz != h.p_filesz) continue;
        // The pages wholly inside the segment.
        const std::uintptr_t from = (info->dlpi_addr + h.p_vaddr + page - 1) / page * page;
        const std::uintptr_t to = (info->dlpi_addr + h.p_vaddr + h.p_memsz) / page * page;
        if (to <= from || (from < relroTo && relroFrom < to)) continue;
        if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0)
            release.bytes += to - from;
    }
    return 0;
}

} // namespace

std::size_t releaseLibraryCode(std::string_view prefix) {
    CodeRelease release{prefix};
    dl_iterate_phdr(releaseObjectCode, &release);
    return release.bytes;
}

namespace {
/// The pages the process has faulted in so far. Counting what the heap holds in use walks every
/// free block of every arena, and cost a still screen as much as the trim it would have saved.
long pagesFaulted() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

/// The pages resident now, or -1 when the system will not say.
long pagesResident() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[128];
    const auto got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return -1;
    text[got] = 0;
    char* end = nullptr;
    std::strtol(text, &end, 10); // the size mapped, then the size resident
    return std::strtol(end, nullptr, 10);
}
} // namespace

FreedMemoryReturner::FreedMemoryReturner(std::chrono::milliseconds period)
    : _thread([this, period](std::stop_token stop) { serve(stop, period); }) {}

void FreedMemoryReturner::awake() {
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::int64_t before = _lastAwake.exchange(now, std::memory_order_relaxed);
    // A turn alone (a caret's blink) faults in little, and the count costs some microseconds to
    // read: a scene's turns come close together.
    if (now - before > std::chrono::nanoseconds(LOOK).count()) return;
    if (now < _nextAwakeLook.load(std::memory_order_relaxed)) return;
    _nextAwakeLook.store(now + std::chrono::nanoseconds(LOOK).count(), std::memory_order_relaxed);
    if (!_sleepingLong || pagesFaulted() - _lastLooked < FEW_PAGES) return;
    {
        const std::lock_guard hold(_lock);
        _woken = true;
    }
    _wake.notify_one();
}

void FreedMemoryReturner::serve(std::stop_token stop, std::chrono::milliseconds period) {
    using Clock = std::chrono::steady_clock;
    const Clock::duration firstLook = std::min(period, LOOK), lookAtMost = period * QUIET_PERIODS;
    Clock::duration look = firstLook;
    const long growth = GROWTH / ::sysconf(_SC_PAGESIZE);
    long faulted = -1, resident = pagesResident();
    auto trimmed = Clock::now();
    std::unique_lock hold(_lock);
    for (;;) {
        _sleepingLong = look > LOOK;
        // No look passes by the end of a period that faulted in pages worth a trim, nor the end of
        // the quiet periods.
        const auto due = trimmed + (_lastLooked - faulted >= FEW_PAGES ? period : lookAtMost);
        const auto wait = std::clamp<Clock::duration>(due - Clock::now(), Clock::duration(0), look);
        _wake.wait_for(hold, stop, wait, [this] { return _woken; });
        if (stop.stop_requested()) return;
        const bool woken = std::exchange(_woken, false);
        hold.unlock();
        ++_looks;
        // The resident set is read only once a page was faulted in: a still screen costs a
        // look at a counter.
        const long nowFaulted = pagesFaulted();
        // Only as many pages as a scene's frames fault in bring the looks close again.
        look = woken || nowFaulted - _lastLooked >= FEW_PAGES ? firstLook : std::min(look * 2, lookAtMost);
        _lastLooked = nowFaulted;
        const bool grown = nowFaulted != faulted && resident >= 0 && pagesResident() - resident >= growth;
        const auto now = Clock::now();
        // Fewer pages faulted in than are worth a trim: what was freed meanwhile without them still
        // goes, at the latest after QUIET_PERIODS.
        const bool few = nowFaulted - faulted < FEW_PAGES;
        if (grown || (now >= trimmed + period && !few) || now >= trimmed + period * QUIET_PERIODS) {
            returnFreedMemory();
            ++_trims;
            faulted = pagesFaulted();
            resident = pagesResident();
            trimmed = Clock::now();
        }
        hold.lock();
    }
}

} // namespace brellum::platform
