/*
 * Builds display objects from art data: fromArtItem() turns a TextSpec into a TextField, and
 * GraphicSources::make() turns a source string into a symbol or a shape. registerForArt()
 * registers the first of these as the factory for the text in art.
 */
#include "platform/text_field.h"

#include "platform/art.h"
#include "platform/diagnostics.h"

namespace brellum::platform {

std::shared_ptr<TextField> TextField::fromArtItem(const TextSpec& item) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = item.font;
    format.size = item.size;
    format.color = item.color;
    format.align = textAlignFromName(item.align).value_or(TextAlign::LEFT);
    format.bold = item.bold;
    format.italic = item.italic;
    // Zero means not given, so the format keeps the value it starts with.
    if (item.leading != 0) format.leading = item.leading;
    if (item.letterSpacing != 0) format.letterSpacing = item.letterSpacing;
    field->setDefaultTextFormat(format);
    field->setSize(item.width, item.height);
    field->setMultiline(item.multiline);
    field->setWordWrap(item.wrap);
    field->setInput(item.input);
    field->setDisplayAsPassword(item.password);
    field->setMaxChars(item.maxChars);
    // An input field is selectable whatever the item says.
    field->selectable = item.selectable || item.input;
    // An art library is the client's own data, so its markup is trusted.
    if (item.isHtml)
        field->setHtmlText(Markup::trusted(item.text));
    else
        field->setText(item.text);
    return field;
}

std::shared_ptr<DisplayObject> GraphicSources::make(const std::string& source) const {
    // Registered factories win over libraries, even for a name with a colon.
    if (auto found = _factories.find(source); found != _factories.end()) return found->second();
    // Splits at the first colon: "ui:a:b" asks library "ui" for "a:b". A source without a colon
    // gives null with no report.
    const std::size_t colon = source.find(':');
    if (!_libraries || colon == std::string::npos) return nullptr;
    const auto library = _libraries->find(std::string_view(source).substr(0, colon));
    if (!library) {
        reportMissing("symbol", source);
        return nullptr;
    }
    const std::string_view name = std::string_view(source).substr(colon + 1);
    // A symbol hides a shape of the same name.
    if (library->hasSymbol(name)) return library->create(name);
    if (library->hasShape(name)) return std::make_shared<Shape>(library->shape(name));
    reportMissing("symbol", source);
    return nullptr;
}

void TextField::registerForArt() {
    registerArtTextFactory(
        [](const TextSpec& item) -> std::shared_ptr<DisplayObject> { return fromArtItem(item); });
}

} // namespace brellum::platform
