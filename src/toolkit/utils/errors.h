#pragma once
// The toolkit's own error for an argument that breaks a rule of the call.

#include <stdexcept>
#include <string>

namespace brellum::toolkit {

/// The message names the offending value; the id lets a caller tell one rule from another.
class IllegalArgumentError : public std::invalid_argument {
public:
    explicit IllegalArgumentError(const std::string& message = "", int id = 0)
        : std::invalid_argument(message)
        , id(id) {}
    int id;
};

} // namespace brellum::toolkit
