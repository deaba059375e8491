#include "platform/io.h"

#include "platform/app.h"
#include "platform/diagnostics.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace brellum::platform {

struct Load::State {
    std::function<void(LoadResult)> done;
    bool cancelled = false;
    QNetworkReply* reply = nullptr;
};

void Load::cancel() {
    if (!_state) return;
    _state->cancelled = true;
    if (_state->reply) {
        _state->reply->abort();
        _state->reply = nullptr;
    }
    _state.reset();
}

bool Load::pending() const {
    return _state && !_state->cancelled && _state->done;
}

LoadResult readFileNow(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {false, {}, "Error #2032: cannot open " + path};
    // Read into one buffer of the file's size: a library of megabytes is held once, not twice.
    const std::streamoff size = in.tellg();
    std::string data;
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(data.data(), size);
        if (in.gcount() != size) return {false, {}, "Error #2032: cannot read " + path};
    } else {
        // No size known (a pipe, a special file): read to the end.
        in.clear();
        in.seekg(0);
        std::ostringstream rest;
        rest << in.rdbuf();
        data = rest.str();
    }
    if (in.bad()) return {false, {}, "Error #2032: cannot read " + path};
    return {true, std::move(data), {}};
}

QNetworkAccessManager& sharedNetwork() {
    static QNetworkAccessManager manager;
    return manager;
}

namespace {

void finish(const std::shared_ptr<Load::State>& state, LoadResult result) {
    if (state->cancelled || !state->done) return;
    auto done = std::move(state->done);
    state->done = nullptr;
    done(std::move(result));
}
} // namespace

Load loadBytes(const std::string& address, std::function<void(LoadResult)> done) {
    auto state = std::make_shared<Load::State>();
    state->done = std::move(done);
    const QUrl url(QString::fromStdString(address));
    const QString scheme = url.scheme().toLower();
    Scheduler* loop = Scheduler::current();
    if (scheme == "http" || scheme == "https") {
        QNetworkReply* reply = sharedNetwork().get(QNetworkRequest(url));
        state->reply = reply;
        QObject::connect(reply, &QNetworkReply::finished, [state, reply] {
            reply->deleteLater();
            if (state->cancelled) return;
            state->reply = nullptr;
            LoadResult result;
            if (reply->error() == QNetworkReply::NoError) {
                const QByteArray bytes = reply->readAll();
                result = {true, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), {}};
            } else {
                result = {false, {}, reply->errorString().toStdString()};
            }
            Application::instance().scheduler().enter([&] { finish(state, std::move(result)); });
        });
        return Load(state);
    }
    std::string path = address;
    if (scheme == "file") path = url.toLocalFile().toStdString();
    if (!loop) throw std::logic_error("a load needs a running loop");
    loop->post([state, path] { finish(state, readFileNow(path)); });
    return Load(state);
}

WebAddress webAddress(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return {std::nullopt, "it is not an address"};
    std::string scheme = text.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return {std::nullopt, "only http and https addresses open, not " + scheme + ":"};
    if (text.compare(colon + 1, 2, "//") != 0) return {std::nullopt, "it names no host"};
    const std::size_t hostStart = colon + 3;
    const std::size_t hostEnd = std::min(text.find_first_of("/?#", hostStart), text.size());
    if (hostEnd == hostStart) return {std::nullopt, "it names no host"};
    static constexpr std::string_view KEPT = "-._~:/?#[]@!$&'()*+,;=";
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out = scheme + text.substr(colon, hostEnd - colon);
    for (std::size_t i = hostEnd; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool escapeAlready =
            c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
        if (std::isalnum(c) && c < 0x80)
            out += static_cast<char>(c);
        else if (KEPT.find(static_cast<char>(c)) != std::string_view::npos || escapeAlready)
            out += static_cast<char>(c);
        else {
            static constexpr char HEX[] = "0123456789ABCDEF";
            out += {'%', HEX[c >> 4], HEX[c & 15]};
        }
    }
    const QUrl url(QString::fromStdString(out), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {std::nullopt, "its host is not a host name"};
    return {out, {}};
}

bool openInBrowser(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace brellum::platform
