#pragma once
// The stand-in for the social network, over HTTP on loopback: a sign-in page that grants or refuses
// the permissions asked for and sends the browser back to the client's loopback address, access
// tokens, a few users with a name, a locale and a picture, play activities that expire, and
// uploaded photos saved as PNG files into a folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "standin/server/loop.h"

namespace brellum::standin::server {

/// What came of buying an item on the store page.
enum class Purchase { DONE, NOT_SOLD, NO_PLAYER, CLOSED };

struct SocialOptions {
    std::uint16_t port = 0;
    std::string appId = "brellum";
    std::filesystem::path photos; // empty: a new folder under the system's temporary folder
    /// "grant:UID" answers every sign-in page as that user at once, "refuse" refuses at once; empty
    /// shows the page to a person.
    std::string automatic;
    /// Permissions the users decline when they grant the others.
    std::set<std::string> declined;
    /// The store's "purchase" of an item for a player, by nickname.
    std::function<Purchase(const std::string& nickname, std::uint32_t storeId)> buy;
};

class SocialNetwork {
public:
    static constexpr std::size_t MAX_HEADER = 16 * 1024;
    static constexpr std::size_t MAX_BODY = 8 * 1024 * 1024;
    struct User {
        std::string id, name, locale;
        std::uint32_t colour;
    };

    /// Throws PortInUse, or std::runtime_error when the photo folder cannot be made.
    SocialNetwork(Loop& loop, SocialOptions options);
    /// A folder it made for itself goes with it when no photo came.
    ~SocialNetwork();
    SocialNetwork(const SocialNetwork&) = delete;
    SocialNetwork& operator=(const SocialNetwork&) = delete;
    std::uint16_t port() const { return _port; }
    const std::filesystem::path& photos() const { return _options.photos; }
    static const std::vector<User>& users();

    struct Request {
        std::string method, path, query, body;
        std::map<std::string, std::string> headers; // names in lower case
    };
    struct Response {
        int status = 200;
        std::string contentType = "application/json";
        std::string body;
        std::string location;
    };
    /// One request, for the tests as for the connections.
    Response handle(const Request& request, std::int64_t nowSeconds);

private:
    struct Grant {
        std::string user;
        std::set<std::string> permissions;
        std::string redirectUri;
    };
    struct PendingSignIn {
        std::string redirectUri, state;
        std::vector<std::string> scope;
    };
    struct Play {
        std::string user;
        std::int64_t start, end;
    };
    void serve(Connection& connection, std::string& buffer);
    Response dialog(const Request& request);
    Response answer(const Request& request);
    Response token(const Request& request);
    /// The store page, its player's field filled with `nickname`.
    Response store(std::uint32_t storeId, const std::string& lang, const std::string& nickname,
                   std::optional<Purchase> said) const;
    Response graph(const Request& request, const Grant& grant, std::int64_t nowSeconds);
    Response redirectBack(const PendingSignIn& sign, const std::optional<std::string>& user,
                          const std::set<std::string>& declined);
    const Grant* bearer(const Request& request) const;

    Loop& _loop;
    SocialOptions _options;
    bool _ownFolder = false;
    std::uint16_t _port = 0;
    std::map<std::string, PendingSignIn> _pending; // by request id
    std::map<std::string, Grant> _codes;           // single use
    std::map<std::string, Grant> _tokens;
    std::map<std::string, Play> _plays;
    int _nextPlay = 1;
    int _nextPhoto = 1;
};

/// Pieces of HTTP the stand-in needs, kept apart for their tests.
namespace http {
std::string decode(const std::string& text);
std::string encode(const std::string& text);
std::map<std::string, std::string> parseQuery(const std::string& query);
std::string escapeHtml(const std::string& text);
/// A PNG of `width` by `height` pixels of one colour with a lighter disc: a user's picture.
std::string picture(std::uint32_t colour, int size);
} // namespace http

} // namespace brellum::standin::server
