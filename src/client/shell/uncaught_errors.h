#pragma once
// Every error that reaches the loop's top is logged on "UNCAUGHT_ERROR".

#include <exception>
#include <string>

namespace brellum::client::shell {

struct BrellumLoggers {
    static constexpr const char* STATS = "STATS";
    static constexpr const char* SYSTEM_INFO = "SYSTEM_INFO";
    static constexpr const char* MATCH_STATE = "MATCH_STATE";
    static constexpr const char* RUNTIME_ERROR = "RUNTIME_ERROR";
    static constexpr const char* UNCAUGHT_ERROR = "UNCAUGHT_ERROR";
};

class UncaughtErrorsHandler {
public:
    /// Logs the error; the text is the exception's message.
    void handle(std::exception_ptr error) const;
    static std::string describe(std::exception_ptr error);
};

/// The phases of one match turn, in loop milliseconds; logs the durations once all four are set.
struct BrellumClientState {
    int strategicPhaseBegin = -1;
    int preresolutionPhaseBegin = -1;
    int resolutionPhaseBegin = -1;
    int resolutionPhaseEnd = -1;
    void setResolutionPhaseEnd(int value);
};

} // namespace brellum::client::shell
