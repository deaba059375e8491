#pragma once
// Art libraries: compiled symbol libraries (see docs/art-format.md) and the class registry that
// makes a symbol as a C++ class.
//
// Loading validates the whole library and throws ArtError naming the library and the symbol; after
// a successful load, making a symbol cannot fail on its data. Instances share the parsed symbol, so
// making one costs only its children. A symbol of another library ("lib:Symbol") is looked up in the
// ArtLibraries registry at making time and must have been loaded by then.

#include "platform/display.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::platform {

class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An SVG document placed by its viewBox, parsed once and drawn by every shape that shows it.
struct SvgData {
    /// Throws std::runtime_error for a document that is not valid SVG or has no viewBox.
    static std::shared_ptr<const SvgData> parse(std::string_view svg);
    ~SvgData();

    Rect viewBox;
    /// Whether a point of the viewBox space is drawn, treating transparent fills as opaque.
    bool hit(Point p) const;
    void paint(QPainter& painter) const;

    struct Impl;
    std::unique_ptr<Impl> impl;
};

/// What a placed text item asks for; the text field class turns it into a field.
struct TextSpec {
    std::string font = "body";
    double size = 12;
    std::uint32_t color = 0x000000;
    std::string align = "left";
    bool bold = false, italic = false;
    double width = 100, height = 20;
    bool multiline = false, wrap = false, input = false, password = false, selectable = false;
    int maxChars = 0;
    std::string text;
    /// Set instead of text when the item holds markup.
    bool isHtml = false;
    double leading = 0, letterSpacing = 0;
};

using ArtClassFactory = std::function<std::shared_ptr<DisplayObject>()>;
using ArtTextFactory = std::function<std::shared_ptr<DisplayObject>(const TextSpec&)>;

/// Makes symbols whose `base` is `name` as the class the factory makes. "MovieClip" and "Sprite"
/// are built in. Registering a name again replaces the factory.
void registerArtClass(std::string name, ArtClassFactory factory);
bool hasArtClass(std::string_view name);
/// The text field class for text items; making a symbol with text fails while none is registered.
void registerArtTextFactory(ArtTextFactory factory);

class ArtLibraries;

class ArtLibrary : public std::enable_shared_from_this<ArtLibrary> {
public:
    /// Parses a compiled library. `libraries` resolves cross-library references (may be null when
    /// the library has none); the library does not add itself to it. A library read from the same
    /// bytes and still held is shared instead of read again, unless it places symbols of other
    /// libraries and `libraries` differs.
    static std::shared_ptr<ArtLibrary> load(std::string_view bytes, const ArtLibraries* libraries = nullptr);
    ~ArtLibrary();

    const std::string& name() const;
    double frameRate() const;
    bool hasSymbol(std::string_view symbol) const;
    std::vector<std::string> symbolNames() const;
    /// Makes a symbol in two phases; throws ArtError for an unknown symbol or a missing library.
    std::shared_ptr<DisplayObject> create(std::string_view symbol, std::string instanceName = {}) const;
    template <class T> std::shared_ptr<T> createAs(std::string_view symbol) const {
        auto made = std::dynamic_pointer_cast<T>(create(symbol));
        if (!made)
            throw ArtError("symbol " + std::string(symbol) + " of " + name() + " is not of the asked class");
        return made;
    }
    bool hasShape(std::string_view shape) const;
    std::shared_ptr<const SvgData> shape(std::string_view shape) const;
    std::shared_ptr<BitmapData> bitmap(std::string_view bitmap) const;

    struct Impl;
    const Impl& impl() const { return *_impl; }

private:
    ArtLibrary();
    std::unique_ptr<Impl> _impl;
};

/// The loaded libraries by name, for references from one library to another.
class ArtLibraries {
public:
    /// Replaces a library of the same name.
    void add(std::shared_ptr<ArtLibrary> library);
    void remove(std::string_view name);
    std::shared_ptr<ArtLibrary> find(std::string_view name) const;
    /// Makes "library:Symbol"; throws ArtError when either is unknown.
    std::shared_ptr<DisplayObject> create(std::string_view qualified) const;

private:
    std::map<std::string, std::shared_ptr<ArtLibrary>, std::less<>> _libraries;
};

} // namespace brellum::platform
