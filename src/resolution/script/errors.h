#pragma once
// Programming errors of the script engine and the scene. Their messages are part of the contract:
// callers and logs compare them letter for letter.

#include <stdexcept>

namespace brellum::resolution {

struct IllegalOperationError : std::logic_error {
    using std::logic_error::logic_error;
};
struct IllegalStateError : std::logic_error {
    using std::logic_error::logic_error;
};
struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
struct IllegalArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

} // namespace brellum::resolution
