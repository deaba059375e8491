#pragma once
// The widgets screens place in their art and drive from code. Each follows the skin contract of
// artwork.h: named children, labelled state frames, the darkened disabled look, tooltips.

#include "toolkit/ui/artwork.h"
#include "toolkit/utils/geometry.h"

#include <optional>
#include <string_view>

namespace brellum::platform {
class ArtLibraries;
}

namespace brellum::toolkit::ui {

class Button : public TextualComponent {
protected:
    void onConstruct() override;
    void updateState() override;
};

/// The client's plain labelled push button, for tools that have no art of their own.
class SimpleButton : public Button {
public:
    /// Makes the skin `symbol` labelled `label`; throws platform::ArtError when the skin is not a
    /// SimpleButton.
    static std::shared_ptr<SimpleButton> create(const platform::ArtLibraries& libraries,
                                                std::string_view symbol, const std::string& label);
};

class CheckBox : public TextualComponent {
public:
    void setTickColor(std::optional<Color3> color);
    void setBoxColor(std::optional<Color3> color);

protected:
    void initArtworkInstances() override;
    void onConstruct() override;
    void updateState() override;

private:
    std::shared_ptr<class ColorableZone> _tick, _background;
    std::optional<Color3> _tickColor, _boxColor;
    platform::Listener _toggle;
};

/// An item of a selector list: a button with an id.
class BaseComponentItem : public Button {
public:
    int id = 0;
};

/// A sprite whose first child is a vector shape that code tints one flat colour.
class ColorableZone : public platform::Sprite {
public:
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb);
    void resetColor();

private:
    platform::DisplayObject& shape() const;
};

class Gauge : public BaseComponent {
public:
    double value() const { return _value; }
    /// Throws std::invalid_argument below the minimum; above the maximum becomes the maximum.
    void setValue(double value);
    void setMinValue(double value);
    void setMaxValue(double value);
    void setColor(std::uint32_t rgb);
    int gaugeFrame() const;

private:
    void redraw();
    void applyColor();
    std::uint32_t _color = 0;
    double _value = 0, _minValue = 0, _maxValue = 1;
    platform::Listener _waitFrame;
};

class TimeGauge : public ArtworkInstanceContainer {
public:
    void setStartTime(const std::string& text);
    void setEndTime(const std::string& text);
    /// Throws IllegalArgumentError outside 0..1; the bar keeps its scale.
    void setProgress(double progress);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::TextField> _start, _end;
    std::shared_ptr<platform::DisplayObject> _bar;
};

class SliderTrack : public BaseComponent {};

class Slider : public BaseComponent {
public:
    static constexpr double MAX_VALUE = 1;
    double value() const { return _value; }
    void setValue(double value);
    std::uint32_t thumbColor() const;
    void setThumbColor(std::uint32_t rgb);
    /// The thumb's travel.
    double travel() const { return _internalWidth; }
    void setTravel(double width);

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void placeThumb();
    void listen(bool onStage);
    std::shared_ptr<Button> _thumb;
    std::shared_ptr<BaseComponent> _track;
    std::shared_ptr<ColorableZone> _colorableThumb;
    double _value = 0, _internalWidth = 0, _grabX = 0;
    bool _dragging = false;
    platform::Listeners _stageListeners, _onStage;
};

class PlaceHolder : public ArtworkInstanceContainer {
public:
    std::shared_ptr<platform::DisplayObject> content() const;
    void setContent(std::shared_ptr<platform::DisplayObject> content);

protected:
    void onConstruct() override;
    virtual void initContentHolder();

private:
    std::shared_ptr<platform::Sprite> _contentHolder;
};

/// Inner margins, in whole pixels.
struct Padding {
    int top = 0, right = 0, bottom = 0, left = 0;
    /// "[Padding, top:1, right:2, bottom:3, left:4]".
    std::string toString() const;
};

/// A text box whose background grows with its markup text.
class ResizableTextBox : public ArtworkInstanceContainer {
public:
    void setHTMLText(const platform::Markup& markup);
    void setStyleSheet(platform::StyleSheet sheet);
    void forceCenterBackground();
    /// Lets the pointer select the text, for copying.
    void setSelectable(bool value) { _label->selectable = value; }
    const Padding& textPadding() const { return _textPadding; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void resize(bool centred);
    std::shared_ptr<platform::TextField> _label;
    std::shared_ptr<platform::DisplayObject> _textBackground;
    Padding _textPadding;
};

/// The skin of the one message box: a text box centred on the stage and up to two buttons.
class MessageBox : public ArtworkInstanceContainer {
public:
    static constexpr Point2 DEFAULT_SIZE{1024, 600};
    const std::shared_ptr<Button>& firstButton() const { return _firstButton; }
    const std::shared_ptr<Button>& secondButton() const { return _secondButton; }
    void setStyleSheet(platform::StyleSheet sheet);

protected:
    void initArtworkInstances() override;
    void onConstruct() override;
    void internalUpdate(const platform::Markup& text, const std::optional<std::string>& firstLabel,
                        const std::optional<std::string>& secondLabel = std::nullopt);

private:
    void layout();
    double _buttonPaddingBottom = 0, _defaultFirstButtonX = 0, _defaultSecondButtonX = 0;
    std::shared_ptr<ResizableTextBox> _resizableText;
    std::shared_ptr<Button> _firstButton, _secondButton;
};

/// Registers the widget classes under the base names the art libraries use.
void registerWidgetClasses();

} // namespace brellum::toolkit::ui
