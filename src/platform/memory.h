#pragma once
// The process's memory, as the system sees it.

namespace brellum::platform {

/// Gives the freed pages of every allocator arena back to the system. A worker thread that built
/// and dropped a large temporary (a library's parsed document) otherwise keeps it resident in its
/// own arena, beside the main thread's.
void returnFreedMemory();

/// Keeps every block of 256 KiB or more mapped on its own, so that freeing it gives it back at
/// once. The allocator otherwise raises that bound after each large block freed, and later
/// pictures (a stadium's, a character's frames) then stay resident in the heap once dropped.
void keepLargeBlocksApart();

} // namespace brellum::platform
