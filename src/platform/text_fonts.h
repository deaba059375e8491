#pragma once
// The fonts embedded in the client. Text is drawn only in these faces, whatever a field or a flow
// names, so that every machine shows the same letters:
//   body    DejaVu Sans (the game's texts name it "Verdana", and "VerdanaCFF" for rich text)
//   mono    DejaVu Sans Mono ("_typewriter", "Courier", consoles)
//   display Leckerli One (titles and banners)
// A name that is none of these shows in the body face.

#include <string>
#include <string_view>
#include <vector>

namespace brellum::platform {

struct EmbeddedFont {
    std::string fontName;
    std::string fontStyle; // "regular", "bold", "italic" or "boldItalic"
    std::string fontType;  // "embedded"
};

struct EmbeddedFonts {
    /// Loads the faces once: copies under `<resourceRoot>/fonts/` first (the default root is
    /// bin/../share/brellum), else the system's font files. Needs the application object. Later
    /// calls do nothing; text loads them on first use.
    static void load(const std::string& resourceRoot = {});
    /// The faces loaded, in a fixed order.
    static const std::vector<EmbeddedFont>& list();
    /// The embedded family that shows a font name.
    static std::string familyFor(std::string_view name);

    static constexpr const char* BODY = "DejaVu Sans";
    static constexpr const char* MONO = "DejaVu Sans Mono";
    static constexpr const char* DISPLAY = "Leckerli One";
};

} // namespace brellum::platform
