#pragma once
// Programming errors of the audio engine. Each names the offending value in its message.

#include <stdexcept>

namespace brellum::audio {

/// An argument that the callee refuses.
struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// A call that the object's state does not allow.
struct IllegalStateError : std::logic_error {
    using std::logic_error::logic_error;
};

/// An operation out of its sequence.
struct IllegalOperationError : std::logic_error {
    using std::logic_error::logic_error;
};

/// A value outside the defined set (such as an unknown interface sound key).
struct IllegalArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

} // namespace brellum::audio
