#include "platform/text_field.h"

#include "platform/art.h"

namespace brellum::platform {

std::shared_ptr<TextField> TextField::fromSpec(const TextSpec& spec) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = spec.font;
    format.size = spec.size;
    format.color = spec.color;
    format.align = textAlignFromName(spec.align).value_or(TextAlign::LEFT);
    format.bold = spec.bold;
    format.italic = spec.italic;
    if (spec.leading != 0) format.leading = spec.leading;
    if (spec.letterSpacing != 0) format.letterSpacing = spec.letterSpacing;
    field->setDefaultTextFormat(format);
    field->setSize(spec.width, spec.height);
    field->setMultiline(spec.multiline);
    field->setWordWrap(spec.wrap);
    field->setInput(spec.input);
    field->setDisplayAsPassword(spec.password);
    field->setMaxChars(spec.maxChars);
    field->selectable = spec.selectable || spec.input;
    // An art library is the client's own data, so its markup is trusted.
    if (spec.isHtml)
        field->setHtmlText(Markup::trusted(spec.text));
    else
        field->setText(spec.text);
    return field;
}

std::shared_ptr<DisplayObject> GraphicSources::make(const std::string& source) const {
    if (auto found = _factories.find(source); found != _factories.end()) return found->second();
    const std::size_t colon = source.find(':');
    if (!_libraries || colon == std::string::npos) return nullptr;
    const auto library = _libraries->find(std::string_view(source).substr(0, colon));
    if (!library) return nullptr;
    const std::string_view name = std::string_view(source).substr(colon + 1);
    if (library->hasSymbol(name)) return library->create(name);
    if (library->hasShape(name)) return std::make_shared<Shape>(library->shape(name));
    return nullptr;
}

void TextField::registerForArt() {
    registerArtTextFactory(
        [](const TextSpec& spec) -> std::shared_ptr<DisplayObject> { return fromSpec(spec); });
}

} // namespace brellum::platform
