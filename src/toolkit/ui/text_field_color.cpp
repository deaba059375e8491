/*
 * Recolours a text field by filtering its drawing instead of setting its colours directly. Each
 * setter stores its colour and runs apply, which resets the field's colours to the fixed ones the
 * matrix expects and then rebuilds the filter.
 */
#include "toolkit/ui/text_field_color.h"

namespace brellum::toolkit::ui {

TextFieldColor::TextFieldColor(std::shared_ptr<platform::TextField> textField, std::uint32_t textColor,
                               std::uint32_t selectionColor, std::uint32_t selectedColor)
    : _textField(std::move(textField))
    , _textColor(textColor)
    , _selectionColor(selectionColor)
    , _selectedColor(selectedColor) {
    apply();
}

void TextFieldColor::setTextColor(std::uint32_t color) {
    _textColor = color;
    apply();
}

void TextFieldColor::setSelectionColor(std::uint32_t color) {
    _selectionColor = color;
    apply();
}

void TextFieldColor::setSelectedColor(std::uint32_t color) {
    _selectedColor = color;
    apply();
}

void TextFieldColor::apply() {
    platform::TextFormat red;
    red.color = 0xFF0000u;
    // The default format covers text set later, the next call the text already there.
    _textField->setDefaultTextFormat(_textField->defaultTextFormat().merged(red));
    _textField->setTextFormat(red);
    auto channel = [](std::uint32_t color, int shift) {
        return static_cast<double>((color >> shift) & 0xFF);
    };
    auto& m = _colorMatrixFilter.matrix;
    for (int row = 0; row < 3; ++row) {
        int shift = 16 - 8 * row;
        double s = channel(_selectionColor, shift), t = channel(_textColor, shift),
               d = channel(_selectedColor, shift);
        // Solves one output channel as a * red + e * green + s. With s = 0, t = 51 and d = 255, a
        // is 0.2 and e is 0.8: red gives 51, white gives 255 and black gives s.
        double a = (t - 255 - s) * byteToPerc + 1;
        double e = (d - 255 - s) * byteToPerc + 1 - a;
        m[row * 5 + 0] = a;
        m[row * 5 + 1] = e;
        m[row * 5 + 2] = 0;
        m[row * 5 + 3] = 0;
        m[row * 5 + 4] = s;
    }
    // The matrix maps a black highlight behind white text, whatever the field's own highlight.
    _textField->selectionColor = 0x000000;
    _textField->selectedTextColor = 0xFFFFFF;
    _textField->filters = {_colorMatrixFilter};
}

} // namespace brellum::toolkit::ui
