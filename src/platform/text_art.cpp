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

void TextField::registerForArt() {
    registerArtTextFactory(
        [](const TextSpec& spec) -> std::shared_ptr<DisplayObject> { return fromSpec(spec); });
}

} // namespace brellum::platform
