/*
 * Answers HTTP requests on the loop as a small social network: a browser sign-in, calls that need
 * an access token, and open account and store pages. serve cuts one request out of a connection's
 * bytes and handle routes it. A sign-in passes through three maps: dialog puts it in _pending,
 * answer takes it out, redirectBack files a grant in _codes, and token trades the code for an
 * entry in _tokens. bearer finds that entry again for the calls that graph serves. With an
 * automatic answer configured, dialog goes straight to redirectBack.
 */
#include "standin/server/social.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string_view>

#include "standin/server/log.h"

namespace brellum::standin::server {

namespace {

// Takes the low 4 bits of 32 draws, which makes 128 bits written as lowercase hex. Pending
// sign-ins, codes and access tokens use the result as map keys, and plain hex can go into a page
// or an address without escaping.
std::string randomId() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i)
        id.push_back(hex[device() & 15]);
    return id;
}

// Drops empty pieces: "/me/photos" at '/' gives "me" and "photos", and "a&&b" at '&' gives "a" and
// "b". Callers can count on a piece having at least one character.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find(by, from);
        // The last piece runs to the end of the text; from then becomes size + 1, which ends the
        // loop.
        if (to == std::string::npos) to = text.size();
        if (to > from) out.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return out;
}

SocialNetwork::Response json(int status, const nlohmann::json& value) {
    return {status, "application/json", value.dump(), {}};
}

// The nested braces make objects, not arrays, because they hold pairs that start with a string:
// the body is {"error":{"message":"..."}}.
SocialNetwork::Response error(int status, const std::string& message) {
    return json(status, {{"error", {{"message", message}}}});
}

/// Only the client's own loopback address may be sent back to: another address would hand a code to
/// whoever owns it.
bool loopbackRedirect(const std::string& uri) {
    // The colon closes the host name, so a longer host that merely begins with localhost does not
    // match, and a port has to follow.
    for (const char* prefix : {"http://127.0.0.1:", "http://localhost:"}) {
        const std::string p = prefix;
        if (uri.rfind(p, 0) != 0) continue;
        std::size_t i = p.size(), digits = 0;
        while (i < uri.size() && std::isdigit(static_cast<unsigned char>(uri[i])))
            ++i, ++digits;
        // After the port comes the end or a path: "8080/done" passes, while "80@host" fails
        // because '@' follows the digits.
        return digits > 0 && digits <= 5 && (i == uri.size() || uri[i] == '/');
    }
    return false;
}

const char* PAGE_STYLE =
    "<style>body{font-family:sans-serif;background:#2b3a2e;color:#f3ead2;text-align:center}"
    "main{display:inline-block;margin-top:6%;padding:24px 40px;background:#3e5240;"
    "border-radius:12px}button{font-size:16px;margin:6px;padding:8px 18px}"
    "label{display:block;margin:4px}</style>";

/// The entry of a table of texts (each with its `lang`) for a language; the first, English, for any
/// other.
template <class Texts, std::size_t N>
const Texts& inLanguage(const Texts (&table)[N], std::string_view lang) {
    // The comparison is exact: "fr" is found, "fr_FR" falls back to the first entry, so a caller
    // with a locale must shorten it first. Pages print the lang of the entry found, not the
    // requested one, which is why they can insert it unescaped.
    for (const Texts& texts : table)
        if (lang == texts.lang) return texts;
    return table[0];
}

/// The page of the login screen's account-creation link: this server makes an account at its
/// first sign-in, so the page says how, in the language of the client's address.
std::string accountPage(const std::string& lang) {
    struct Texts {
        const char* lang;
        const char* title;
        const char* body;
    };
    static constexpr Texts TEXTS[] = {
        {"en", "A Brellum account",
         "On this server an account is made at its first sign-in: type the account name and the password "
         "you want on the login screen and connect, then choose your nickname. The account lasts as long as "
         "the server runs."},
        {"fr", "Un compte Brellum",
         "Sur ce serveur, un compte est créé à sa première connexion\u00a0: tapez le nom de compte et le mot "
         "de passe de votre choix sur l'écran de connexion, connectez-vous, puis choisissez votre surnom. Le "
         "compte dure tant que le serveur tourne."},
        {"de", "Ein Brellum-Konto",
         "Auf diesem Server entsteht ein Konto bei seiner ersten Anmeldung: Gib im Anmeldebildschirm den "
         "Kontonamen und das Passwort deiner Wahl ein, verbinde dich und wähle dann deinen Spitznamen. Das "
         "Konto besteht, solange der Server läuft."},
        {"es", "Una cuenta de Brellum",
         "En este servidor, una cuenta se crea al iniciar sesión por primera vez: escribe el nombre de "
         "cuenta y la contraseña que quieras en la pantalla de inicio de sesión, conéctate y elige tu "
         "apodo. La cuenta dura mientras el servidor funcione."},
    };
    const Texts& texts = inLanguage(TEXTS, lang);
    return std::string("<!doctype html><html lang=") + texts.lang + "><meta charset=utf-8><title>" +
           texts.title + "</title>" + PAGE_STYLE + "<main><h1>" + texts.title + "</h1><p>" + texts.body +
           "</p></main>";
}

} // namespace

namespace http {

// Undoes form encoding: "a+b%21" gives "a b!". A '%' without two hex digits after it is kept as it
// stands, so "100%" comes back unchanged and stoi gets nothing but checked digits.
std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Writes bytes other than letters, digits and four marks as %XX: a space becomes %20. The loop
// variable is unsigned because isalnum needs a non-negative value, and because a signed byte from
// 0x80 up would give a negative index into hex.
std::string encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Splits before decoding, so an encoded '&' or '=' inside a value does not break its pair. A name
// without '=' gets an empty value, and the last of a repeated name wins: "a=1&a=2&b" gives a = "2"
// and b = "". Form bodies have the same format and are read with this too.
std::map<std::string, std::string> parseQuery(const std::string& query) {
    std::map<std::string, std::string> out;
    for (const std::string& pair : split(query, '&')) {
        std::size_t eq = pair.find('=');
        out[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
    }
    return out;
}

// Both quote characters are covered because the pages put values into single-quoted attributes,
// where a bare ' would end the value early.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Draws a square portrait, a lighter head and shoulders on a ground of the given 0xRRGGBB colour,
// and packs it as a PNG with a single data chunk.
std::string picture(std::uint32_t colour, int size) {
    // A PNG chunk is the data length, a 4-letter type, the data and a checksum. The length counts
    // the data alone while the checksum covers type and data, hence the joined body.
    auto chunk = [](std::string& png, const char* type, const std::string& data) {
        auto be32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 8), static_cast<char>(v)};
        };
        std::string body = std::string(type, 4) + data;
        png += be32(static_cast<std::uint32_t>(data.size())) + body;
        png += be32(static_cast<std::uint32_t>(
            ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string rows;
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        // A PNG row starts with a filter byte, where 0 means plain pixels. A row thus takes 1 + 3
        // * size bytes, 289 for a size of 96.
        rows += '\0';
        for (int x = 0; x < size; ++x) {
            // The shapes are fractions of the size, so they scale with it. At 96 pixels c is 47.5,
            // the head is centred at y = 38 with a radius of about 21, and the shoulders begin
            // below y = 59.52, their half-width growing from about 12 to 29 at the last row.
            const double d = std::hypot(x - c, y - c * 0.8) / size;
            const bool head = d < 0.22 || (y > size * 0.62 &&
                                           std::abs(x - c) < size * (0.12 + 0.5 * (y - size * 0.62) / size));
            for (int shift : {16, 8, 0}) {
                const int v = static_cast<int>((colour >> shift) & 0xFF);
                // The clamp keeps a bright channel from wrapping around to a dark one: 0xB5 is
                // 181, and 181 + 110 = 291 becomes 255.
                rows += static_cast<char>(head ? std::min(255, v + 110) : v);
            }
        }
    }
    // compressBound gives the most room that compress can need. packedSize goes in as the room
    // available and comes back as the bytes written, so packed is cut to it afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    ::compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
               reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    // Width and height take the first 8 bytes, high byte first, so 96 is 0, 0, 0, 96. The last
    // three bytes stay 0: deflate, the standard filters, no interlacing.
    std::string header(13, '\0');
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            header[i * 4 + b] = static_cast<char>((size >> (24 - 8 * b)) & 0xFF);
    header[8] = 8; // bits per channel
    header[9] = 2; // truecolour
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

} // namespace http

// The ids serve as the first part of a picture path, as the user field of the sign-in form and as
// Grant::user. The list is static, so pointers to its entries stay valid until the program ends.
const std::vector<SocialNetwork::User>& SocialNetwork::users() {
    static const std::vector<User> all{{"100001", "Aline Morvan", "fr_FR", 0x3F6FB5},
                                       {"100002", "Bruno Keller", "de_DE", 0xB5523F},
                                       {"100003", "Carmen Ruiz", "es_ES", 0x3FA06A},
                                       {"100004", "Dana Wright", "en_GB", 0x8A4FB0}};
    return all;
}

// The photo folder exists before the port opens, so a request cannot come in ahead of it. The
// callbacks capture this, so the object must outlive the connections that the loop serves for it.
SocialNetwork::SocialNetwork(Loop& loop, SocialOptions options)
    : _loop(loop)
    , _options(std::move(options)) {
    if (_options.photos.empty()) {
        // mkdtemp creates the folder and replaces the six X in place, so the string has to be
        // writable and holds the real path afterwards. _ownFolder marks a folder made here; one
        // named in the options is left alone by the destructor.
        std::string pattern = (std::filesystem::temp_directory_path() / "brellum-photos-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the photos");
        _options.photos = pattern;
        _ownFolder = true;
    }
    std::filesystem::create_directories(_options.photos);
    _port = _loop.listen(_options.port, [this](std::shared_ptr<Connection> connection) {
        connection->onBytes = [this](Connection& c, std::string& buffer) { serve(c, buffer); };
    });
    log::info("social network on 127.0.0.1:{}, photos saved into {}", _port, _options.photos.string());
}

SocialNetwork::~SocialNetwork() {
    std::error_code ignored; // a folder that cannot go stays, as one with photos does
    // is_empty gives false on an error, so a folder that cannot be read is not removed either, and
    // the error_code forms report failure without throwing out of the destructor.
    if (_ownFolder && std::filesystem::is_empty(_options.photos, ignored))
        std::filesystem::remove(_options.photos, ignored);
}

// Returning with the buffer untouched means the request is incomplete; it is parsed again from its
// start when called with more bytes. A complete one is answered once, the whole buffer is dropped
// and the connection closes after the write.
void SocialNetwork::serve(Connection& connection, std::string& buffer) {
    const std::size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) {
        // Without this limit a client that sends no blank line could make the buffer grow without
        // end.
        if (buffer.size() > MAX_HEADER) connection.close();
        return;
    }
    Request request;
    std::vector<std::string> lines;
    // Splitting at '\n' leaves the '\r' of the line end, which is cut here. back() is valid
    // because split returns no empty pieces.
    for (const std::string& line : split(buffer.substr(0, end), '\n'))
        lines.push_back(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
    const std::vector<std::string> first = lines.empty() ? std::vector<std::string>{} : split(lines[0], ' ');
    std::size_t length = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t colon = lines[i].find(':');
        if (colon == std::string::npos) continue;
        std::string name = lines[i].substr(0, colon);
        // Header names are case-insensitive in HTTP. Lookups such as "content-length" and
        // "authorization" depend on this lower-case form.
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string value = lines[i].substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        request.headers[name] = value;
    }
    if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
        try {
            length = std::stoull(it->second);
        } catch (const std::exception&) {
            // A length that is no number, or too large for one, becomes one past the limit, so it
            // is refused below instead of being taken as an empty body.
            length = MAX_BODY + 1;
        }
    }
    Response response;
    // The request line needs three parts, as in "GET /me HTTP/1.1". Refusing comes before the wait
    // for the body, so a body announced as too large is not collected first.
    if (first.size() != 3 || length > MAX_BODY) {
        response = error(400, "bad request");
    } else {
        // The 4 is the blank line between header and body: with end = 100 and length = 20 the
        // buffer must hold 124 bytes.
        if (buffer.size() < end + 4 + length) return; // the body is still coming
        request.method = first[0];
        const std::size_t q = first[1].find('?');
        request.path = first[1].substr(0, q);
        request.query = q == std::string::npos ? "" : first[1].substr(q + 1);
        request.body = buffer.substr(end + 4, length);
        using namespace std::chrono;
        const auto now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
        // Bad input may surface as an exception, as a missing or non-numeric time does in graph.
        // It becomes a 400 answer here instead of leaving through the connection's callback.
        try {
            response = handle(request, now);
        } catch (const std::exception& e) {
            response = error(400, e.what());
        }
        log::info("social network: {} {} -> {}", request.method, request.path, response.status);
    }
    buffer.clear();
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                      (response.status < 300   ? "OK"
                       : response.status < 400 ? "Found"
                                               : "Refused") +
                      "\r\n";
    out += "Content-Type: " + response.contentType +
           "\r\nContent-Length: " + std::to_string(response.body.size()) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n";
    if (!response.location.empty()) out += "Location: " + response.location + "\r\n";
    connection.sendRaw(out + "\r\n" + response.body);
    connection.closeWhenWritten();
}

// Tries the open paths first; whatever is left needs a valid token before graph sees it. A new
// path that works without sign-in must therefore go above the bearer check, or it answers 401.
SocialNetwork::Response SocialNetwork::handle(const Request& request, std::int64_t nowSeconds) {
    if (request.method == "GET" && request.path == "/account")
        return {200, "text/html; charset=utf-8", accountPage(http::parseQuery(request.query)["lang"]), {}};
    // The store that the client's store addresses lead to: "buying" a credit grants it for free.
    // The client's address names the player, whom the page then need not ask for.
    if (request.method == "GET" && request.path == "/store") {
        auto query = http::parseQuery(request.query);
        return store(0, query["lang"], query["nickname"], std::nullopt);
    }
    if (request.method == "GET" && request.path.rfind("/store/item/", 0) == 0) {
        const std::string id = request.path.substr(12);
        // At most 9 digits means at most 999999999, which fits 32 bits, so stoul cannot fail.
        // Other ids become 0, which is no item, and the page opens with no button focused.
        const bool digits =
            !id.empty() && id.size() < 10 && id.find_first_not_of("0123456789") == std::string::npos;
        auto query = http::parseQuery(request.query);
        return store(digits ? static_cast<std::uint32_t>(std::stoul(id)) : 0, query["lang"],
                     query["nickname"], std::nullopt);
    }
    if (request.method == "POST" && request.path == "/store/buy") {
        auto fields = http::parseQuery(request.body);
        // item refers into fields; the lookups below may add entries, but a map keeps references
        // to its existing ones valid.
        const std::string& item = fields["item"];
        if (item.empty() || item.size() > 9 || item.find_first_not_of("0123456789") != std::string::npos)
            return error(400, "no such item");
        const auto id = static_cast<std::uint32_t>(std::stoul(item));
        // The callback in the options does the purchase and its result picks the text shown; with
        // no callback the store reports itself closed.
        return store(id, fields["lang"], fields["nickname"],
                     _options.buy ? _options.buy(fields["nickname"], id) : Purchase::CLOSED);
    }
    if (request.method == "GET" && request.path == "/dialog/oauth") return dialog(request);
    if (request.method == "GET" && request.path == "/dialog/answer") return answer(request);
    if (request.method == "POST" && request.path == "/oauth/access_token") return token(request);
    // A picture path has two parts, the user id and "picture", and is served without a token.
    const auto parts = split(request.path, '/');
    if (request.method == "GET" && parts.size() == 2 && parts[1] == "picture") {
        for (const User& user : users())
            if (user.id == parts[0]) return {200, "image/png", http::picture(user.colour, 96), {}};
        return error(404, "no such user");
    }
    const Grant* grant = bearer(request);
    if (!grant) return error(401, "sign in first");
    return graph(request, *grant, nowSeconds);
}

// Gives null for a missing header, another scheme or an unknown token; 7 is the length of "Bearer
// ". The result points into _tokens and lasts as long as its entry, which graph leaves in place.
const SocialNetwork::Grant* SocialNetwork::bearer(const Request& request) const {
    const auto it = request.headers.find("authorization");
    if (it == request.headers.end() || it->second.rfind("Bearer ", 0) != 0) return nullptr;
    const auto found = _tokens.find(it->second.substr(7));
    return found == _tokens.end() ? nullptr : &found->second;
}

namespace {

/// The store page's texts in one language.
struct StoreTexts {
    const char* lang;
    const char* title;
    const char* heading;
    const char* free;
    const char* forPlayer;
    const char* items[5];
    const char* outcomes[4]; // by Purchase
};

// The four credits and a tournament ticket, in the order of StoreTexts::items.
constexpr std::uint32_t STORE_ITEMS[] = {2324, 2325, 2322, 2323, 2365};

// English must stay first, as inLanguage falls back to the first entry. A new item needs a text in
// every language here: a shorter list still compiles but leaves a null pointer that store would
// append to the page.
constexpr StoreTexts STORE_TEXTS[] = {
    {"en",
     "Store",
     "Brellum store",
     "Everything here is free on this server.",
     "For the player",
     {"One club look change", "One new team", "One character look change", "One character replacement",
      "One tournament ticket"},
     {"Done: the game shows it already.", "This item is not sold here.", "No player of that name.",
      "The store is closed."}},
    {"fr",
     "Boutique",
     "Boutique Brellum",
     "Tout est gratuit sur ce serveur.",
     "Pour le joueur",
     {"Un changement d'apparence du club", "Une nouvelle équipe", "Un changement d'apparence de personnage",
      "Un remplacement de personnage", "Un ticket de tournoi"},
     {"C'est fait : le jeu l'affiche déjà.", "Cet article n'est pas vendu ici.",
      "Aucun joueur ne porte ce nom.", "La boutique est fermée."}},
    {"de",
     "Shop",
     "Brellum-Shop",
     "Auf diesem Server ist alles kostenlos.",
     "Für den Spieler",
     {"Eine Änderung des Vereinsaussehens", "Eine neue Mannschaft", "Eine Änderung des Figurenaussehens",
      "Ein Figurenersatz", "Ein Turnierticket"},
     {"Erledigt: Das Spiel zeigt es schon an.", "Dieser Artikel wird hier nicht verkauft.",
      "Kein Spieler mit diesem Namen.", "Der Shop ist geschlossen."}},
    {"es",
     "Tienda",
     "Tienda de Brellum",
     "Todo es gratis en este servidor.",
     "Para el jugador",
     {"Un cambio de aspecto del club", "Un equipo nuevo", "Un cambio de aspecto de personaje",
      "Un reemplazo de personaje", "Un ticket de torneo"},
     {"Hecho: el juego ya lo muestra.", "Este artículo no se vende aquí.", "Ningún jugador con ese nombre.",
      "La tienda está cerrada."}},
};

/// The sign-in page's texts, in the language of the locale that the game passes (de_DE: German);
/// English for any other.
struct DialogTexts {
    const char* lang;
    const char* title;
    const char* heading;
    const char* asks;
    const char* signInAs;
    const char* refuse;
};

// Keeps what precedes the underscore: "de_DE" gives "de", and a locale without one is used whole.
// The table is static, so the returned reference outlives the call.
const DialogTexts& dialogTexts(const std::string& locale) {
    static constexpr DialogTexts TEXTS[] = {
        {"en", "Sign in", "Sign in to play Brellum", "Brellum asks to:", "Sign in as", "Refuse"},
        {"fr", "Connexion", "Connectez-vous pour jouer à Brellum",
         "Brellum demande l'autorisation de\u00a0:", "Se connecter en tant que", "Refuser"},
        {"de", "Anmelden", "Melde dich an, um Brellum zu spielen",
         "Brellum bittet um die Erlaubnis für:", "Anmelden als", "Ablehnen"},
        {"es", "Iniciar sesión", "Inicia sesión para jugar a Brellum",
         "Brellum pide permiso para:", "Iniciar sesión como", "Rechazar"},
    };
    return inLanguage(TEXTS, locale.substr(0, locale.find('_')));
}

} // namespace

// Builds the page both for a visit, where said is empty, and after a purchase, where it holds the
// outcome. storeId merely gives its button the focus.
SocialNetwork::Response SocialNetwork::store(std::uint32_t storeId, const std::string& lang,
                                             const std::string& nickname,
                                             std::optional<Purchase> said) const {
    // The account's language, which the client's store address carries.
    const StoreTexts& texts = inLanguage(STORE_TEXTS, lang);
    std::string page = std::string("<!doctype html><html lang=") + texts.lang +
                       "><meta charset=utf-8><title>" + texts.title + "</title>" + PAGE_STYLE + "<main><h1>" +
                       texts.heading + "</h1><p>" + texts.free + "</p>";
    // The enum's value is the index into outcomes, so the order of Purchase and of the texts must
    // change together.
    if (said) page += std::string("<p><b>") + texts.outcomes[static_cast<int>(*said)] + "</b></p>";
    // The hidden lang field keeps the language across the purchase, since the form's POST carries
    // no query. The nickname comes from the request and is escaped for its quoted attribute.
    page += std::string("<form method=post action='/store/buy'><input type=hidden name=lang value=") +
            texts.lang + "><p>" + texts.forPlayer + " <input name=nickname required value='" +
            http::escapeHtml(nickname) + "'></p>";
    // The buttons share one name, and a browser sends the value of the pressed one, which
    // /store/buy reads as the item.
    for (std::size_t i = 0; i < std::size(STORE_ITEMS); ++i)
        page += "<p><button name=item value='" + std::to_string(STORE_ITEMS[i]) + "'" +
                (STORE_ITEMS[i] == storeId ? " autofocus" : "") + ">" + texts.items[i] + "</button></p>";
    page += "</form></main>";
    return {200, "text/html; charset=utf-8", page, {}};
}

// Opens a sign-in. The application and the redirect address are checked before anything is stored,
// and a failure is answered here rather than redirected, as the address has not been accepted yet.
SocialNetwork::Response SocialNetwork::dialog(const Request& request) {
    auto query = http::parseQuery(request.query);
    if (query["client_id"] != _options.appId) return error(400, "unknown application");
    if (!loopbackRedirect(query["redirect_uri"]))
        return error(400, "the redirect must be a loopback address");
    PendingSignIn sign{query["redirect_uri"], query["state"], split(query["scope"], ',')};
    // An automatic setting skips the page: "refuse" denies, and "grant:100002" signs in user
    // 100002 without the permissions in _options.declined. The 6 is the length of "grant:". With
    // other values the page is shown.
    if (_options.automatic == "refuse") return redirectBack(sign, std::nullopt, {});
    if (_options.automatic.rfind("grant:", 0) == 0)
        return redirectBack(sign, _options.automatic.substr(6), _options.declined);
    // The form carries this id, while the redirect address and the state wait in _pending until
    // answer looks them up by it.
    const std::string id = randomId();
    _pending[id] = sign;
    const DialogTexts& texts = dialogTexts(query["locale"]);
    std::string page =
        std::string("<!doctype html><html lang=") + texts.lang + "><meta charset=utf-8><title>" +
        texts.title + "</title>" + PAGE_STYLE + "<main><h1>" + texts.heading +
        "</h1><form action='/dialog/answer'><input type=hidden name=request value='" + id + "'>";
    if (!sign.scope.empty()) page += std::string("<p>") + texts.asks + "</p>";
    // A ticked box sends grant=permission and an unticked one sends nothing, so answer has to work
    // out the refusals from the stored scope.
    for (const std::string& permission : sign.scope)
        page += "<label><input type=checkbox name=grant value='" + http::escapeHtml(permission) +
                "' checked> " + http::escapeHtml(permission) + "</label>";
    page += std::string("<p>") + texts.signInAs + "</p>";
    for (const User& user : users())
        page += "<button name=user value='" + user.id + "'>" + http::escapeHtml(user.name) + "</button>";
    page += std::string("<p><button name=refuse value=1>") + texts.refuse + "</button></p></form></main>";
    return {200, "text/html; charset=utf-8", page, {}};
}

SocialNetwork::Response SocialNetwork::answer(const Request& request) {
    std::set<std::string> granted;
    std::map<std::string, std::string> fields;
    // parseQuery would keep one value per name, but the ticked boxes all arrive as grant:
    // "grant=a&grant=b" must yield both.
    for (const std::string& pair : split(request.query, '&')) {
        const std::size_t eq = pair.find('=');
        const std::string key = http::decode(pair.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : http::decode(pair.substr(eq + 1));
        if (key == "grant")
            granted.insert(value);
        else
            fields[key] = value;
    }
    const auto it = _pending.find(fields["request"]);
    if (it == _pending.end()) return error(400, "this sign-in was already answered");
    // Copied because the erase destroys the entry. Erasing it lets a sign-in be answered once;
    // loading the same answer again gives 400.
    const PendingSignIn sign = it->second;
    _pending.erase(it);
    if (fields.count("refuse")) return redirectBack(sign, std::nullopt, {});
    // The refusals are the scope less the ticked boxes: scope a, b with a ticked declines b. A
    // grant value outside the scope has no effect, since the loop walks the scope.
    std::set<std::string> declined;
    for (const std::string& permission : sign.scope)
        if (!granted.contains(permission)) declined.insert(permission);
    return redirectBack(sign, fields["user"], declined);
}

// Ends a sign-in with a redirect to the client. No user, or an id that users() does not hold,
// gives access_denied; a known one gives a fresh code. The state goes back in both cases, so that
// the client can match the answer to its request.
SocialNetwork::Response SocialNetwork::redirectBack(const PendingSignIn& sign,
                                                    const std::optional<std::string>& user,
                                                    const std::set<std::string>& declined) {
    // An address that already has a query gets the answer appended with '&', which keeps its own
    // fields intact.
    std::string location = sign.redirectUri + (sign.redirectUri.find('?') == std::string::npos ? "?" : "&");
    const bool known =
        user && std::any_of(users().begin(), users().end(), [&](const User& u) { return u.id == *user; });
    if (!known) {
        location += "error=access_denied&state=" + http::encode(sign.state);
    } else {
        const std::string code = randomId();
        // The redirect address is kept with the grant because token compares it with the one sent
        // along with the code.
        Grant grant{*user, {}, sign.redirectUri};
        for (const std::string& permission : sign.scope)
            if (!declined.contains(permission)) grant.permissions.insert(permission);
        _codes[code] = grant;
        location += "code=" + code + "&state=" + http::encode(sign.state);
    }
    return {302, "text/html; charset=utf-8", "", location};
}

// Trades a code for an access token. The application, the code and the redirect address must all
// fit; a failed attempt leaves the code usable, while a successful one removes it, so it works
// once.
SocialNetwork::Response SocialNetwork::token(const Request& request) {
    auto form = http::parseQuery(request.body);
    const auto it = _codes.find(form["code"]);
    if (form["client_id"] != _options.appId || it == _codes.end() ||
        it->second.redirectUri != form["redirect_uri"])
        return error(400, "the code is unknown or was used already");
    const Grant grant = it->second;
    _codes.erase(it);
    const std::string accessToken = randomId();
    _tokens[accessToken] = grant;
    log::info("social network: user {} signed in", grant.user);
    return json(200, {{"access_token", accessToken}, {"user_id", grant.user}, {"expires_in", 3600}});
}

// Serves the calls made with a token; "me" in a path is the grant's user. Activities and photos
// also need their own permission and answer 403 without it.
SocialNetwork::Response SocialNetwork::graph(const Request& request, const Grant& grant,
                                             std::int64_t nowSeconds) {
    const User* user = nullptr;
    for (const User& u : users())
        if (u.id == grant.user) user = &u;
    if (!user) return error(404, "no such user");
    if (request.method == "GET" && request.path == "/me")
        return json(200, {{"id", user->id}, {"name", user->name}, {"locale", user->locale}});
    if (request.method == "GET" && request.path == "/me/permissions") {
        // The two publishing permissions are reported even when absent: a grant of "email" alone
        // gives both as declined and email as granted. Clients find the record as the single
        // element of the data array.
        nlohmann::json record = nlohmann::json::object();
        for (const std::string& permission : {std::string("publish_stream"), std::string("publish_actions")})
            record[permission] = grant.permissions.contains(permission) ? "granted" : "declined";
        for (const std::string& permission : grant.permissions)
            record[permission] = "granted";
        return json(200, {{"data", nlohmann::json::array({record})}});
    }
    if (request.path == "/me/games.plays") {
        if (!grant.permissions.contains("publish_actions"))
            return error(403, "publish_actions was not granted");
        // GET lists the activities; any other method on this path goes on to create one from the
        // form in the body.
        if (request.method == "GET") {
            nlohmann::json list = nlohmann::json::array();
            // Ended activities are left out of the list but not erased: one with end 100 is listed
            // at 99 and no longer at 100.
            for (const auto& [id, play] : _plays)
                if (play.user == user->id && play.end > nowSeconds)
                    list.push_back({{"id", id}, {"start_time", play.start}, {"end_time", play.end}});
            return json(200, {{"data", list}});
        }
        auto form = http::parseQuery(request.body);
        // at throws for a missing field and stoll for text that is no number; serve answers both
        // with 400. The times are in seconds, like the nowSeconds they are compared with.
        const std::int64_t start = std::stoll(form.at("start_time")), end = std::stoll(form.at("end_time"));
        if (end <= start) return error(400, "the activity ends before it starts");
        // The counter gives a new id to each activity. An id holds no '/', which the DELETE path
        // below relies on.
        const std::string id = "play-" + std::to_string(_nextPlay++);
        _plays[id] = {user->id, start, end};
        return json(200, {{"id", id}});
    }
    if (request.method == "POST" && request.path == "/me/photos") {
        if (!grant.permissions.contains("publish_stream"))
            return error(403, "publish_stream was not granted");
        // Compares the eight signature bytes of a PNG; the rest of the body is saved as received.
        if (request.body.rfind("\x89PNG\r\n\x1a\n", 0) != 0) return error(400, "a photo is a PNG file");
        // The number goes up in the success answer below, so the file name, the log line and the
        // returned id agree, and a failed write leaves the number for the next photo.
        const auto path = _options.photos / ("photo-" + std::to_string(_nextPhoto) + ".png");
        std::ofstream out(path, std::ios::binary);
        out.write(request.body.data(), static_cast<std::streamsize>(request.body.size()));
        if (!out) return error(500, "the photo could not be saved");
        const auto query = http::parseQuery(request.query);
        log::info("social network: photo {} of {} bytes saved to {} (\"{}\")", _nextPhoto,
                  request.body.size(), path.string(), query.count("message") ? query.at("message") : "");
        return json(200, {{"id", "photo-" + std::to_string(_nextPhoto++)}});
    }
    // The path is the id alone, as in "/play-3". Another user's activity gets the same 404 as an
    // unknown id, so the answer does not reveal that it exists.
    if (request.method == "DELETE" && split(request.path, '/').size() == 1) {
        const auto it = _plays.find(split(request.path, '/')[0]);
        if (it == _plays.end() || it->second.user != user->id) return error(404, "no such object");
        _plays.erase(it);
        return json(200, {{"success", true}});
    }
    return error(404, "unknown path");
}

} // namespace brellum::standin::server
