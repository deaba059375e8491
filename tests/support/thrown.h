#pragma once
// The text of what a call throws, for tests that check an error's message.

#include <exception>
#include <string>

namespace brellum::testing {

/// The message of the E that `call` throws, or "no error" when it returns.
template <class E = std::exception, class F> std::string thrownMessage(F&& call) {
    try {
        call();
    } catch (const E& e) {
        return e.what();
    }
    return "no error";
}

} // namespace brellum::testing
