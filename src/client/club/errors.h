#pragma once
// Programming errors of the game model: a caller broke a precondition that it can test first.

#include <stdexcept>

namespace brellum::client::club {

/// An operation that the object's current form does not offer (reading an unset value).
struct IllegalOperationError : std::logic_error {
    using std::logic_error::logic_error;
};

/// A call that the object's state does not allow (setting a match up twice).
struct IllegalStateError : std::logic_error {
    using std::logic_error::logic_error;
};

} // namespace brellum::client::club
