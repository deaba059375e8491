#pragma once
// Named local stores that keep small values between runs: one file per store under the user's
// data folder ($XDG_DATA_HOME/brellum, else ~/.local/share/brellum), readable by the user only and
// replaced atomically when written. Each damaged file is set aside under a number of its own.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace brellum::platform {

class LocalStore {
public:
    using List = std::vector<std::string>;
    using Value = std::variant<bool, double, std::string, List>;
    enum class FlushStatus { FLUSHED, FAILED };

    /// The open store of that name, or a new one read from its file. Names keep only letters,
    /// digits, ".", "-" and "_"; anything else is replaced, so a name never leaves the folder.
    static std::shared_ptr<LocalStore> getLocal(const std::string& name);
    /// The folder of every store; tests point it elsewhere. Forgets the open stores.
    static void setDirectory(std::string folder);
    static std::string directory();

    std::map<std::string, Value> data;

    template <class T> const T* get(const std::string& key) const {
        auto it = data.find(key);
        return it == data.end() ? nullptr : std::get_if<T>(&it->second);
    }
    FlushStatus flush();
    void clear() {
        data.clear();
        flush();
    }
    const std::string& file() const { return _file; }

private:
    explicit LocalStore(std::string file)
        : _file(std::move(file)) {}
    void read();
    std::string _file;
};

} // namespace brellum::platform
