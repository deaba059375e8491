#pragma once
// Colouring of a text field through a colour matrix, so that its text, selection highlight and
// selected text can each take any colour.

#include "platform/text_field.h"

#include <cstdint>
#include <memory>

namespace brellum::toolkit::ui {

/// Colours a text field's text, selection highlight and selected text through one colour matrix:
/// the field draws its text in pure red, and the matrix maps red to the text colour, a black
/// highlight to the selection colour and white selected text to the selected-text colour.
class TextFieldColor {
public:
    static constexpr double byteToPerc = 1.0 / 255;

    explicit TextFieldColor(std::shared_ptr<platform::TextField> textField, std::uint32_t textColor = 0,
                            std::uint32_t selectionColor = 0, std::uint32_t selectedColor = 0);

    const std::shared_ptr<platform::TextField>& textField() const { return _textField; }
    /// Only stores the field: it is coloured at the next colour write.
    void setTextField(std::shared_ptr<platform::TextField> field) { _textField = std::move(field); }
    std::uint32_t textColor() const { return _textColor; }
    std::uint32_t selectionColor() const { return _selectionColor; }
    std::uint32_t selectedColor() const { return _selectedColor; }
    void setTextColor(std::uint32_t color);
    void setSelectionColor(std::uint32_t color);
    void setSelectedColor(std::uint32_t color);
    const platform::ColorMatrixFilter& colorMatrixFilter() const { return _colorMatrixFilter; }

private:
    void apply();
    std::shared_ptr<platform::TextField> _textField;
    std::uint32_t _textColor, _selectionColor, _selectedColor;
    platform::ColorMatrixFilter _colorMatrixFilter;
};

} // namespace brellum::toolkit::ui
