#pragma once
// Loading whole files by address: a path, "file:" or "http(s):". A load always reports later,
// from the loop, also when the answer is known at once. The handle cancels it.

#include <functional>
#include <memory>
#include <optional>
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

/// An address as a browser takes it, or why it cannot be opened.
struct WebAddress {
    std::optional<std::string> address; // set when it opens: characters no address may hold are encoded
    std::string refusal;                // otherwise the reason, for the caller to report
};

/// Checks that the text is an http or https address with a host, and percent-encodes what may not
/// stand in one (a space, "|", "^", non-ASCII letters ...) after the host.
WebAddress webAddress(const std::string& text);

/// Hands an address that webAddress gave to the system's opener; false when it refuses any other
/// address or when the opener fails (no browser answers).
bool openInBrowser(const std::string& address);

} // namespace brellum::platform
