#pragma once
// The framework's programming errors. A failed load is never thrown: it is reported through the
// load contract (resources.h). These are for misuse: a wrong argument, a call in the wrong state.

#include <stdexcept>
#include <string>

namespace brellum::framework {

/// Base of the framework's errors: a message and a numeric id, as every one of them carries.
class FrameworkError : public std::runtime_error {
public:
    explicit FrameworkError(const std::string& message, int id = 0)
        : std::runtime_error(message)
        , id(id) {}
    int id;
};

#define BRELLUM_FRAMEWORK_ERROR(Name)                                                                        \
    class Name : public FrameworkError {                                                                     \
    public:                                                                                                  \
        using FrameworkError::FrameworkError;                                                                \
    }

BRELLUM_FRAMEWORK_ERROR(ArgumentError);
BRELLUM_FRAMEWORK_ERROR(IllegalOperationError);
BRELLUM_FRAMEWORK_ERROR(RangeError);
BRELLUM_FRAMEWORK_ERROR(ResourceError);
BRELLUM_FRAMEWORK_ERROR(SingletonError);
BRELLUM_FRAMEWORK_ERROR(HalvornError);
BRELLUM_FRAMEWORK_ERROR(AbstractMethodCallError);

#undef BRELLUM_FRAMEWORK_ERROR

} // namespace brellum::framework
