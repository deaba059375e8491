#pragma once
// HTTP requests with a method, headers and a body, and a one-shot listener on the loopback address
// for a browser's redirect. Answers arrive later, from the loop; a handle cancels what it holds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brellum::platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url; // http or https only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// An answer longer than this is cut off and fails: a peer cannot make us hold more.
    std::size_t maxBytes = 4 * 1024 * 1024;
    /// Gives up when the whole exchange takes longer.
    int timeoutMs = 20'000;
};

struct HttpResponse {
    bool ok = false;  // a complete answer with a 2xx status
    int status = 0;   // 0 when no answer came
    std::string body; // whole, when ok
    std::string contentType;
    std::string location; // a redirect's target; redirects are never followed
    std::string error;    // what went wrong, when not ok
};

class HttpCall {
public:
    HttpCall() = default;
    HttpCall(HttpCall&&) noexcept = default;
    HttpCall& operator=(HttpCall&&) noexcept;
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;
    ~HttpCall() { cancel(); }
    void cancel();
    bool pending() const;

    struct State;
    explicit HttpCall(std::shared_ptr<State> state)
        : _state(std::move(state)) {}

private:
    std::shared_ptr<State> _state;
};

/// Needs the Application's loop. Another scheme fails at once (reported later, like any answer).
[[nodiscard]] HttpCall sendHttp(HttpRequest request, std::function<void(HttpResponse)> done);

/// Percent-encodes a query value (RFC 3986 unreserved characters stay).
std::string urlEncode(const std::string& text);
/// The value of `key` in a query ("a=1&b=2"), decoded; absent keys give nothing.
std::optional<std::string> queryValue(const std::string& query, const std::string& key);

/// Listens on 127.0.0.1 at a port of the system's choosing for one browser request at a time.
/// Each request's target ("/path?query") goes to the handler, whose page is sent back as HTML.
/// Requests of more than 8 KiB, or not a GET, are refused without reaching the handler.
class LoopbackListener {
public:
    using Handler = std::function<std::string(const std::string& target)>;
    /// Fails (throws std::runtime_error) when no port can be had.
    explicit LoopbackListener(Handler handler);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    int port() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace brellum::platform
