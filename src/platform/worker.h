#pragma once
// The process's one queue of work off the loop: decoding sounds, art libraries and images, reading
// loaded files. The jobs of one lane run one at a time in the order given; lanes run side by side,
// so that a long sound decode never holds up a library the screen waits for. A job touches nothing
// but what it was given, catches its own exceptions and hands its result back itself. Work still
// queued when the process ends is dropped.

#include <functional>

namespace brellum::platform {

enum class WorkLane { SOUND, DECODING, LOADING };

/// Queues `job` on its lane's worker thread, which starts with the lane's first job.
void runInBackground(WorkLane lane, std::function<void()> job);

} // namespace brellum::platform
