#pragma once
// A loaded animation library: the sprite header (marker, version, frame rate, class names) and the
// art library that follows it. The resource framework's loader hands these over once it reads
// `.anb` files itself; until then the engine reads them through this one file.

#include "platform/art.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::sprites {

class AnbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Anb {
public:
    /// Reads a whole `.anb` file; throws AnbError for a bad header, ArtError for a bad library.
    static std::shared_ptr<Anb> parse(std::string_view bytes);

    unsigned frameRate = 0;
    /// Class names in the order of the header.
    const std::vector<std::string>& getDefinitions() const { return _definitions; }
    bool hasDefinition(std::string_view name) const;
    /// Makes an instance of a class of the library; throws ArtError for an unknown one.
    std::shared_ptr<platform::DisplayObject> create(std::string_view name) const;
    const std::shared_ptr<platform::ArtLibrary>& library() const { return _library; }

private:
    std::vector<std::string> _definitions;
    std::vector<std::string> _sorted;
    std::shared_ptr<platform::ArtLibrary> _library;
};

/// Loads and parses one `.anb` file; `done` gets the library, or null and the reason.
using AnbDone = std::function<void(std::shared_ptr<Anb>, std::string error)>;
class AnbLoad;
std::shared_ptr<AnbLoad> loadAnb(const std::string& address, AnbDone done);

} // namespace brellum::sprites
