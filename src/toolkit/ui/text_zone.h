#pragma once
// The toolkit's rich-text box: markup laid out in a box of fixed size, with links and vertical
// scrolling. A TextZone is a scrollable content, so a ScrollManager can drive it from a scroll bar.
// Text from a player or a server goes in through platform::escape or MarkupValue, never as is.

#include "platform/text_field.h"
#include "toolkit/ui/scrolling.h"

#include <optional>

namespace brellum::toolkit::ui {

class TextZone : public platform::Sprite, public IScrollableContent {
public:
    /// One wheel unit or held-arrow frame at speed 1, in pixels.
    static constexpr double SCROLL_STEP = 5;
    static constexpr double DEFAULT_WIDTH = 300, DEFAULT_HEIGHT = 300;

    /// A skin makes one in the place of a text field through textFieldToTextZone.
    TextZone();

    void setSize(double width, double height);
    double boxWidth() const { return _width; }
    double boxHeight() const { return _height; }
    void setPaddings(const Padding& paddings);
    void setDefaultFormat(const platform::TextFormat& format);
    /// Links are underlined; without a colour they keep the text's, hover falls back on normal.
    void setLinkColors(std::optional<std::uint32_t> normal, std::optional<std::uint32_t> hover);
    /// Lays the markup out at once, then raises CHANGE so a scroll bar can follow.
    void setContent(const platform::Markup& markup);
    const std::shared_ptr<platform::TextField>& field() const { return _field; }

    platform::DisplayObject& scrollDisplay() override { return *this; }
    bool canScroll() const override { return contentHeight() > _height; }
    double scrollRatio() const override { return _ratio; }
    void setScrollRatio(double ratio) override;
    double viewportRatio() const override;
    double preferedScrollStepRatio() const override;
    void updateScroll() override;
    double contentHeight() const;

private:
    void layoutBox();
    void applyRatio(double ratio);

    std::shared_ptr<platform::TextField> _field;
    std::shared_ptr<platform::Shape> _mask;
    Padding _paddings;
    double _width = DEFAULT_WIDTH, _height = DEFAULT_HEIGHT, _ratio = 0;
    platform::StyleSheet _styles;
};

} // namespace brellum::toolkit::ui
