#pragma once
// The loaded art libraries, as the scene's presenters make clips from them.

#include "platform/display.h"

#include <memory>
#include <string>

namespace brellum::resolution {

class IClipRegistry {
public:
    virtual ~IClipRegistry() = default;
    virtual bool isLoaded(const std::string& file) const = 0;
    /// A new instance of the class of that library, or null.
    virtual std::shared_ptr<platform::DisplayObject> instanciate(const std::string& file,
                                                                 const std::string& className) const = 0;
};

} // namespace brellum::resolution
