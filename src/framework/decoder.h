#pragma once
// Decoding off the main thread: libraries and images are parsed one at a time on the decoding
// lane of the background queue (platform/worker.h), touching nothing but the bytes they are given;
// results come back on the loop, a few milliseconds later, through a timer of the scheduler that
// was current when the job was given.

#include <any>
#include <exception>
#include <functional>

namespace brellum::framework {

/// Runs `job` on the worker; `done` runs on the loop with its result or its exception.
void decodeOffThread(std::function<std::any()> job, std::function<void(std::any, std::exception_ptr)> done);

} // namespace brellum::framework
