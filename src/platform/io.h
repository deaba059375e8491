#pragma once
// Loading whole files by address: a path, "file:" or "http(s):". A load always reports later,
// from the loop, also when the answer is known at once. The handle cancels it.

#include <functional>
#include <memory>
#include <string>

namespace brellum::platform {

struct LoadResult {
    bool ok = false;
    std::string data;  // the whole file
    std::string error; // what went wrong, when not ok
};

class Load {
public:
    Load() = default;
    Load(Load&&) noexcept = default;
    Load& operator=(Load&&) noexcept = default;
    ~Load() { cancel(); }
    void cancel();
    bool pending() const;

    struct State;
    explicit Load(std::shared_ptr<State> state)
        : _state(std::move(state)) {}

private:
    std::shared_ptr<State> _state;
};

/// Needs the Application's loop for HTTP; files are read on a later turn of any Scheduler.
[[nodiscard]] Load loadBytes(const std::string& address, std::function<void(LoadResult)> done);

/// Reads a file now; for start-up pieces that cannot wait for the loop (logging, the version).
LoadResult readFileNow(const std::string& path);

/// Opens an http or https address in the system's browser; refuses any other scheme, and says so
/// by its result alone: the caller reports the refusal.
bool openInBrowser(const std::string& address);

} // namespace brellum::platform
