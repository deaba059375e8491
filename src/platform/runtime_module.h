#pragma once
// Modules of our own opened at run time, so that the libraries only one task needs are mapped
// only once (or while) it runs: a module lies in lib/brellum/ beside bin/, in the build tree as in
// the install, exports one entry that hands out its table for the version it was built for, and is
// closed when the last holder lets it go, unless its libraries cannot be closed cleanly.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace brellum::platform {

/// One open module; its table is valid while it is held.
class RuntimeModule {
public:
    RuntimeModule(void* handle, const void* table)
        : table(table)
        , _handle(handle) {}
    ~RuntimeModule();
    RuntimeModule(const RuntimeModule&) = delete;
    RuntimeModule& operator=(const RuntimeModule&) = delete;

    const void* table;

private:
    void* _handle;
};

/// Where one module is found, and the one open while anybody holds it.
class ModuleSlot {
public:
    enum class Closing {
        WITH_THE_LAST_HOLDER,
        /// For libraries that leave memory behind when they are closed: open from the first use on.
        NEVER,
    };

    /// `fileName` beside the program; `entry` is the exported `const void* entry(int version)`.
    ModuleSlot(std::string fileName, std::string entry, int version, Closing closing);

    /// The module, opened if nobody holds it; null with `error` set when it cannot be.
    std::shared_ptr<const RuntimeModule> acquire(std::string& error);
    /// Opens `file` from now on in its place; an empty path is the one beside the program.
    void use(std::filesystem::path file);

private:
    const std::string _fileName;
    const std::string _entry;
    const int _version;
    const Closing _closing;
    std::mutex _mutex;
    std::filesystem::path _file;
    std::weak_ptr<const RuntimeModule> _open;
};

} // namespace brellum::platform
