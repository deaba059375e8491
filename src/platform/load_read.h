#pragma once
// Loading a file and reading it (parsing, decoding) on the loader's thread, so that the loop is
// handed what the caller needs: a library of megabytes is read beside the frames, not in one.

#include "platform/io.h"

#include <any>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace brellum::platform {

/// What a load's reader made of the file's bytes, or what it threw.
struct Read {
    std::any made;
    std::exception_ptr failed;

    /// The reader's result; throws what the reader threw.
    template <class T> T take() {
        if (failed) std::rethrow_exception(failed);
        return std::any_cast<T>(std::move(made));
    }
};

using Reader = std::function<std::any(std::string_view bytes)>;

/// As loadBytes; once the file has loaded, `read` runs on the loader's thread with its bytes, and
/// `done` gets both on the loop (the reader is not run for a load that failed). Loads report in the
/// order they were asked for. The reader touches nothing but the bytes and what it holds: never
/// the stage, a display object or one of Qt's GUI objects.
[[nodiscard]] Load loadAndRead(const std::string& address, Reader read,
                               std::function<void(LoadResult, Read)> done);

} // namespace brellum::platform
