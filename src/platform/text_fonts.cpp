/*
 * Registers font files with Qt once per process and maps requested font names onto the families
 * they provide. The faces found and the flag saying that loading was tried are function-local
 * statics shared by the functions here. The name lookup does not consult the list, so its answer
 * is the same whether or not a file was found.
 */
#include "platform/text_fonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace brellum::platform {

namespace {

struct Face {
    const char* family;
    const char* style;
    const char* file;
    const char* systemDir;
};

// Registration follows this order, and so does the list that callers get; a face with no readable
// file is left out of it.
constexpr Face FACES[] = {
    {EmbeddedFonts::BODY, "regular", "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {EmbeddedFonts::BODY, "bold", "DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {EmbeddedFonts::BODY, "italic", "DejaVuSans-Oblique.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {EmbeddedFonts::BODY, "boldItalic", "DejaVuSans-BoldOblique.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {EmbeddedFonts::MONO, "regular", "DejaVuSansMono.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {EmbeddedFonts::MONO, "bold", "DejaVuSansMono-Bold.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {EmbeddedFonts::DISPLAY, "regular", "LeckerliOne-Regular.ttf", "/usr/share/fonts/truetype/leckerli-one/"},
};

std::vector<EmbeddedFont>& loaded() {
    static std::vector<EmbeddedFont> fonts;
    return fonts;
}
bool& done() {
    static bool value = false;
    return value;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

void EmbeddedFonts::load(const std::string& resourceRoot) {
    if (done()) return;
    if (!QGuiApplication::instance())
        throw std::logic_error("fonts are loaded after the application is made");
    // Set before the files are tried, so a missing face is not looked for again, while the throw
    // above leaves the flag clear and a later call can still load. A caller with its own root has
    // to come before the first default load.
    done() = true;
    // The resource root of a build tree and of an installed client: bin/../share/brellum.
    std::string root = resourceRoot.empty()
                           ? (QCoreApplication::applicationDirPath() + "/../share/brellum").toStdString()
                           : resourceRoot;
    if (root.back() != '/') root += '/';
    for (const Face& face : FACES) {
        int id = -1;
        // The copy under the root wins; the system file is tried when that copy is missing or Qt
        // refuses it with a negative id.
        for (const std::string& path : {root.empty() ? std::string() : root + "fonts/" + face.file,
                                        std::string(face.systemDir) + face.file}) {
            if (path.empty() || !QFile::exists(QString::fromStdString(path))) continue;
            id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
            if (id >= 0) break;
        }
        if (id >= 0) loaded().push_back({face.family, face.style, "embedded"});
    }
}

const std::vector<EmbeddedFont>& EmbeddedFonts::list() {
    return loaded();
}

std::string EmbeddedFonts::familyFor(std::string_view name) {
    std::string key = lower(name);
    // "VerdanaCFF" becomes "verdana" and falls through to the body face, "MonoCFF" becomes "mono".
    // The length test keeps a bare "cff" from becoming an empty name.
    if (key.size() > 3 && key.ends_with("cff")) key.resize(key.size() - 3);
    if (key == "mono" || key == "_typewriter" || key == "courier" || key == "courier new" ||
        key == "consolas" || key == lower(MONO))
        return MONO;
    if (key == "display" || key == lower(DISPLAY)) return DISPLAY;
    return BODY;
}

} // namespace brellum::platform
