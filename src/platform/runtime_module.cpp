/*
 * Opens a shared library on demand, shares it among its holders and lets its handle go with the
 * last of them. The slot keeps a weak pointer, so ownership lies with whoever got the module from
 * acquire(), and the module's destructor closes the handle. One mutex covers the choice of file
 * and the opening, so callers arriving together get the same module.
 */
#include "platform/runtime_module.h"

#include <dlfcn.h>

namespace brellum::platform {

namespace {

using Entry = const void* (*)(int version);

// For a program at /a/bin/x, the two parent steps give /a, and the result is /a/lib/brellum/ with
// the file name.
std::filesystem::path besideTheProgram(const std::string& fileName) {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return program.parent_path().parent_path() / "lib" / "brellum" / fileName;
}

} // namespace

RuntimeModule::~RuntimeModule() {
    ::dlclose(_handle);
}

ModuleSlot::ModuleSlot(std::string fileName, std::string entry, int version, Closing closing)
    : _fileName(std::move(fileName))
    , _entry(std::move(entry))
    , _version(version)
    , _closing(closing) {}

std::shared_ptr<const RuntimeModule> ModuleSlot::acquire(std::string& error) {
    std::lock_guard lock(_mutex);
    if (auto module = _open.lock()) return module;
    const auto file = _file.empty() ? besideTheProgram(_fileName) : _file;
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : file.string() + ": cannot be opened";
        return nullptr;
    }
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, _entry.c_str()));
    const void* table = entry ? entry(_version) : nullptr;
    if (!table) {
        error =
            file.string() + (entry ? ": built for another version of the program" : ": exports no " + _entry);
        ::dlclose(handle);
        return nullptr;
    }
    // A module that is never to close stays mapped through the program's end as well: closing it
    // there would still lose what its libraries keep.
    if (_closing == Closing::NEVER) ::dlclose(::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE));
    auto module = std::make_shared<const RuntimeModule>(handle, table);
    _open = module;
    return module;
}

// A module still held stays in _open, so acquire() keeps returning it; the new path counts from
// the first opening after that.
void ModuleSlot::use(std::filesystem::path file) {
    std::lock_guard lock(_mutex);
    _file = std::move(file);
}

} // namespace brellum::platform
