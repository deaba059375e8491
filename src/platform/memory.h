#pragma once
// The process's memory, as the system sees it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace brellum::platform {

/// From now on, every art library read that places no other library's symbols stays in memory for
/// the life of the process, shared read-only by every later load of the same bytes: for a program
/// that opens and closes the same screens many times over. The client lets a screen's art go with it.
/// Off again, the libraries kept go with their last other holder.
void keepArtLibrariesRead(bool on = true);

/// Gives the freed pages of every allocator arena back to the system. A worker thread that built
/// and dropped a large temporary (a library's parsed document) otherwise keeps it resident in its
/// own arena, beside the main thread's.
void returnFreedMemory();

/// Keeps every block of 256 KiB or more mapped on its own, so that freeing it gives it back at
/// once. The allocator otherwise raises that bound after each large block freed, and later
/// pictures (a stadium's, a character's frames) then stay resident in the heap once dropped.
void keepLargeBlocksApart();

/// Lets every thread share a few allocator arenas. Each thread that allocates otherwise gets one
/// of its own (the rasteriser's, the loaders', the pool's: some fifty in a match), and the free
/// blocks left inside each stay resident beside the others'.
void shareFewArenas();

/// Memory for a large image painted and dropped within a few frames (a layer's), zeroed when
/// `zeroed`, or null. Blocks of LARGE_PAGE or more are mapped on their own in pages of that size
/// where the system has them: under a hypervisor, faulting in the 512 small pages of one took some
/// 2.3 ms, ten times what the one large page took. Given back by releaseLarge with the same `bytes`.
void* allocateLarge(std::size_t bytes, bool zeroed);
void releaseLarge(void* bits, std::size_t bytes);
inline constexpr std::size_t LARGE_PAGE = 2u << 20;

/// For each page over [bits, bits + bytes), from the one holding `bits`, whether it may hold
/// anything but zeros: a page never written since it was mapped (nor read, which maps the zero
/// page) holds none. Empty where the system will not say. An image painted on a fresh mapping
/// looked at this way need not be read, and so faulted in, where no draw reached.
std::vector<bool> pagesWritten(const void* bits, std::size_t bytes);
std::size_t pageSize();

/// Gives back the resident pages of each loaded library whose file name begins with `prefix` that
/// hold no more than its file does (code and constants, not the data the loader relocated): the
/// system reads them in again where they run. For a library that runs seldom after start-up, whose
/// loading and first use leave tens of megabytes resident. Returns the bytes of the ranges given
/// back: none for a library with relocations in its code.
std::size_t releaseLibraryCode(std::string_view prefix);

/// Gives freed memory back every period, on a thread of its own, while it lives. The allocator
/// returns only the free end of its heap: the holes that a load's temporaries and dropped pictures
/// leave inside it stay resident (about 25 MiB through a 3D match) until something trims it. A
/// trim takes about a millisecond, so it runs beside the loop rather than on it. A period in
/// which the process faulted in fewer than FEW_PAGES pages (a still screen, a caret's blinks, an
/// advert turning) is passed by, up to QUIET_PERIODS - 1 in a row: all a busy one frees is given
/// back at its end, as before, and a trim for a few pages cost more than they are worth.
///
/// A playing scene frees what it allocates, yet its frames fault in anew pages that the last trim
/// gave back: up to 20 MiB a second that each trim found free again. Every LOOK, once the resident
/// set has grown by GROWTH since the last trim, the trim comes at once rather than at the period's
/// end. A look after one that found fewer than FEW_PAGES faulted in comes twice as late, up to the
/// end of the quiet periods: each look wakes the thread, and on a still screen the looks at a
/// bound of 400 ms were most of what the returner cost. A scene is played on the loop, which calls
/// awake() at the end of each turn: that looks at the count of pages faulted in, at most every
/// LOOK, and wakes the thread to look often again once FEW_PAGES or more were faulted in since its
/// last look.
class FreedMemoryReturner {
public:
    static constexpr std::chrono::milliseconds PERIOD{1000};
    static constexpr int QUIET_PERIODS = 10;
    static constexpr std::chrono::milliseconds LOOK{50};
    static constexpr long GROWTH = 2l << 20;
    static constexpr long FEW_PAGES = 128;
    explicit FreedMemoryReturner(std::chrono::milliseconds period = PERIOD);
    /// The loop is awake (a turn ends): wakes the thread where FEW_PAGES were faulted in since it
    /// last looked and it sleeps longer than LOOK. Cheap: a clock read, and a count read at most
    /// every LOOK, where the turn comes within LOOK of the one before.
    void awake();
    /// The trims made so far.
    int trims() const { return _trims; }
    /// The looks at the resident set so far.
    int looks() const { return _looks; }

private:
    void serve(std::stop_token stop, std::chrono::milliseconds period);
    std::atomic<int> _trims = 0, _looks = 0;
    std::mutex _lock;
    std::condition_variable_any _wake;
    bool _woken = false;
    std::atomic<long> _lastLooked = -1; // the faults the thread's last look counted
    std::atomic<bool> _sleepingLong = false;
    std::atomic<std::int64_t> _lastAwake = 0, _nextAwakeLook = 0; // in steady-clock nanoseconds
    std::jthread _thread;
};

} // namespace brellum::platform
