#include "platform/store.h"

#include "platform/diagnostics.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace brellum::platform {

namespace {
std::string& folderSetting() {
    static std::string folder;
    return folder;
}
std::map<std::string, std::shared_ptr<LocalStore>>& openStores() {
    static std::map<std::string, std::shared_ptr<LocalStore>> stores;
    return stores;
}
std::string safeName(const std::string& name) {
    std::string out;
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') ? c : '_';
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

void LocalStore::read() {
    std::ifstream in(_file, std::ios::binary);
    if (!in) return; // a missing file is an empty store
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const auto& v = it.value();
            if (v.is_boolean())
                data[it.key()] = v.get<bool>();
            else if (v.is_number())
                data[it.key()] = v.get<double>();
            else if (v.is_string())
                data[it.key()] = v.get<std::string>();
            else if (v.is_array())
                data[it.key()] = v.get<List>();
            else
                throw std::runtime_error("unreadable value under \"" + it.key() + "\"");
        }
    } catch (const std::exception& e) {
        data.clear();
        const std::string aside = _file + ".damaged";
        std::error_code ec;
        fs::rename(_file, aside, ec);
        report(Severity::WARN, "LocalStore",
               "the store " + _file + " is damaged (" + e.what() + "); it was set aside as " + aside);
    }
}

LocalStore::FlushStatus LocalStore::flush() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : data)
        std::visit([&](const auto& v) { doc[key] = v; }, value);
    std::error_code ec;
    fs::create_directories(fs::path(_file).parent_path(), ec);
    ::chmod(fs::path(_file).parent_path().c_str(), 0700);
    const std::string temp = _file + ".tmp";
    {
        const mode_t old = ::umask(077);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ::umask(old);
        out << doc.dump();
        out.flush();
        if (!out) {
            report(Severity::ERROR, "LocalStore", "cannot write " + temp);
            fs::remove(temp, ec);
            return FlushStatus::FAILED;
        }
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
