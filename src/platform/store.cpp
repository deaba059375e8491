/*
 * Keeps small values between runs: getLocal() turns a name into a file path, reads the JSON there
 * into `data` and hands the same object to later callers. Callers change `data` directly, and
 * nothing reaches the disk until flush() writes the whole store to a temporary file and renames it
 * over the old one. When read() cannot use a file, it tries to move it aside and the store starts
 * empty.
 */
#include "platform/store.h"

#include "platform/diagnostics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brellum::platform {

namespace {
std::string& folderSetting() {
    static std::string folder;
    return folder;
}
// Holds each store opened since the last setDirectory(), so a second getLocal() shares `data`
// instead of making a rival copy whose flush() would overwrite the first.
std::map<std::string, std::shared_ptr<LocalStore>>& openStores() {
    static std::map<std::string, std::shared_ptr<LocalStore>> stores;
    return stores;
}
std::string safeName(const std::string& name) {
    std::string out;
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') ? c : '_';
    // Covers the empty name and names of dots: "" becomes "_" and ".." becomes "_..", so no key is
    // a hidden file or a parent folder.
    if (out.empty() || out.front() == '.') out.insert(out.begin(), '_');
    return out;
}
} // namespace

std::string LocalStore::directory() {
    if (!folderSetting().empty()) return folderSetting();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/brellum";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/brellum";
}

void LocalStore::setDirectory(std::string folder) {
    folderSetting() = std::move(folder);
    // A store that a caller still holds keeps its old path and flushes there; the next getLocal()
    // reads from the new folder.
    openStores().clear();
}

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
    const std::string key = safeName(name);
    auto& stores = openStores();
    if (auto it = stores.find(key); it != stores.end()) return it->second;
    std::shared_ptr<LocalStore> store(new LocalStore(directory() + "/" + key + ".json"));
    store->read();
    stores[key] = store;
    return store;
}

namespace {
/// A store's file content is the player's own: an error names where, never what it read.
struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Moves the damaged file to the first free "NAME.damaged.N", never over an earlier one.
std::optional<std::string> setAside(const std::string& file) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = file + ".damaged." + std::to_string(n);
        // link() fails with EEXIST when the name is taken, where rename() would replace it: with
        // ".damaged.1" present, the file becomes ".damaged.2". Another error ends the search.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

void LocalStore::read() {
    std::ifstream in(_file, std::ios::binary);
    if (!in) return; // a missing file is an empty store
    std::stringstream text;
    text << in.rdbuf();
    try {
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(text.str());
        } catch (const nlohmann::json::parse_error& e) {
            // The library's own message can quote the text it read, so only the byte offset goes
            // into the report.
            throw Damage("not JSON, from byte " + std::to_string(e.byte));
        }
        if (!doc.is_object()) throw Damage("not an object");
        // Each number becomes a double and an empty array an empty List; null, a nested object or
        // a mixed array condemns the whole file.
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const auto& v = it.value();
            if (v.is_boolean())
                data[it.key()] = v.get<bool>();
            else if (v.is_number())
                data[it.key()] = v.get<double>();
            else if (v.is_string())
                data[it.key()] = v.get<std::string>();
            else if (v.is_array() && std::all_of(v.begin(), v.end(), [](auto& e) { return e.is_string(); }))
                data[it.key()] = v.get<List>();
            else
                throw Damage("a value of an unknown kind");
        }
    } catch (const Damage& e) {
        data.clear();
        const auto aside = setAside(_file);
        report(
            Severity::WARN, "LocalStore",
            "the store " + _file + " is damaged (" + e.what() + "); " +
                (aside ? "it was set aside as " + *aside : "it could not be set aside and is left as it is"));
    }
}

LocalStore::FlushStatus LocalStore::flush() {
    // Starts as an object so that an empty store is written as {}: a default json value is null,
    // which read() would refuse.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : data)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    std::error_code ec;
    fs::create_directories(fs::path(_file).parent_path(), ec);
    ::chmod(fs::path(_file).parent_path().c_str(), 0700);
    // A fresh file each time, made for the owner alone: a leftover one, whatever its rights,
    // is never written into.
    std::string temp = _file + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        report(Severity::ERROR, "LocalStore", "cannot write a temporary file beside " + _file);
        return FlushStatus::FAILED;
    }
    const std::string bytes = doc.dump();
    bool written = ::fchmod(fd, 0600) == 0;
    // write() may take fewer bytes than asked: if 6 of 10 go out, the next round sends the other
    // 4. An interrupted call is repeated.
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // close() stands first in the condition so that the descriptor is released after a failed
    // write too.
    written = ::close(fd) == 0 && written;
    if (!written) {
        report(Severity::ERROR, "LocalStore", "cannot write " + temp);
        fs::remove(temp, ec);
        return FlushStatus::FAILED;
    }
    fs::rename(temp, _file, ec);
    if (ec) {
        report(Severity::ERROR, "LocalStore", "cannot replace " + _file + ": " + ec.message());
        fs::remove(temp, ec);
        return FlushStatus::FAILED;
    }
    return FlushStatus::FLUSHED;
}

} // namespace brellum::platform
