#pragma once
// Readers of the two markup dialects into `RichText`, and the registry of inline graphic sources.
//
// Field markup is the HTML-like subset of text fields: p (align, class), br, b, i, u,
// font (face, size in pixels or +N/-N, color), a (href, target), img (src, width, height, hspace),
// span (class), li; unknown tags are dropped and their content kept; a line feed ends a
// paragraph. Flow markup is the XML dialect of rich-text containers: a root `flow` element with
// `p`, `span`, `a`, `br`, `img` and `div` (and `b`, `i`, `u` for a bold, italic or underlined span),
// carrying fontFamily, fontSize, color, fontWeight, fontStyle, textDecoration, textAlign, leading
// and letterSpacing; runs of white space collapse.

#include "platform/text_format.h"
#include "platform/text_markup.h"
#include "platform/text_style.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace brellum::platform {

/// Makes the display object of an inline graphic. Sources resolve only through such a callback:
/// no markup ever names a file, an address or a class that the client did not register.
using GraphicResolver = std::function<std::shared_ptr<DisplayObject>(const TextRun& graphic)>;

class ArtLibraries;

/// Named graphic factories, e.g. the symbols and packaged pictures a screen offers its texts.
class GraphicSources {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;
    void add(std::string source, Factory factory) { _factories[std::move(source)] = std::move(factory); }
    /// Also resolves "library:name" to a symbol or a shape of a loaded art library (which must
    /// outlive this registry); any other source stays unresolved.
    void useLibraries(const ArtLibraries* libraries) { _libraries = libraries; }
    bool has(const std::string& source) const { return _factories.count(source) > 0; }
    /// The graphic for a source, or none when nothing of that name is registered.
    std::shared_ptr<DisplayObject> make(const std::string& source) const;
    /// A resolver over this registry (the registry must outlive it).
    GraphicResolver resolver() const;

private:
    std::map<std::string, Factory> _factories;
    const ArtLibraries* _libraries = nullptr;
};

RichText parseFieldMarkup(const Markup& markup, const StyleSheet& styles = {});

/// The flow's content, or nothing when the markup is not well-formed flow markup.
std::optional<RichText> parseFlowMarkup(const Markup& markup);

/// Decodes &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric entities; an unknown one stays.
std::string decodeEntities(std::string_view text);

} // namespace brellum::platform
