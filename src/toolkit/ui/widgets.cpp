/*
 * Gives art symbols their behaviour as buttons, check boxes, gauges, sliders and text or message
 * boxes. A skin binds its named art children in initArtworkInstances; onConstruct relies on those
 * pointers to measure the art and hook up events. After that, setters store a value and move, tint
 * or resize the bound children to match. Several measures, such as paddings and the slider's
 * travel, are read from the art once, so they must be taken before code changes the layout.
 * registerWidgetClasses ties each class to its base name in the art.
 */
#include "toolkit/ui/widgets.h"

#include "platform/art.h"
#include "platform/display_stage.h"
#include "toolkit/utils/errors.h"

#include <cmath>
#include <cstdio>

namespace brellum::toolkit::ui {

using platform::DisplayObject;
using platform::Event;
using platform::MouseEvent;

namespace {
// Prints up to 15 significant digits without trailing zeros, so 0.5 reads "0.5" where
// std::to_string would give "0.500000". The longest result, with sign and exponent, fits the
// buffer.
std::string shortest(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}
} // namespace

void Button::onConstruct() {
    TextualComponent::onConstruct();
    buttonMode = true;
    useHandCursor = true;
    setMouseChildren(false);
}

// The order of the tests is the priority: inactive, then click, then selected, then normal. A skin
// that lacks the inactive or click frame falls through to the later states, so a disabled button
// without an inactive frame still shows its selected or normal look.
void Button::updateState() {
    if (!compEnabled() && hasInactiveFame())
        changeState(StateLabels::INACTIVE);
    else if (clicked() && hasClickFrame())
        changeState(StateLabels::CLICK);
    else if (selected())
        changeState(mouseOver() ? StateLabels::SELECTED_OVER : StateLabels::SELECTED);
    else
        changeState(mouseOver() ? StateLabels::NORMAL_OVER : StateLabels::NORMAL);
}

void CheckBox::initArtworkInstances() {
    TextualComponent::initArtworkInstances();
    // Both zones are optional in the art: the lookup may give null here, which the colour setters
    // test for.
    _tick = getArtworkInstance<ColorableZone>("tick", false);
    _background = getArtworkInstance<ColorableZone>("background", false);
}

void CheckBox::onConstruct() {
    TextualComponent::onConstruct();
    buttonMode = true;
    useHandCursor = true;
    _toggle = on(
        MouseEvent::CLICK,
        [this](Event&) {
            // The selection flips first, because updateState picks the frame from selected().
            setSelected(!selected());
            updateState();
        },
        999'999);
}

// Looks for the two over frames among the skin's labels, since a check box may be drawn without
// them; it then keeps the plain selected or normal frame under the pointer.
void CheckBox::updateState() {
    bool hasSelectedOver = false, hasNormalOver = false;
    for (const auto& label : currentLabels()) {
        hasSelectedOver |= label.name == StateLabels::SELECTED_OVER;
        hasNormalOver |= label.name == StateLabels::NORMAL_OVER;
    }
    if (selected())
        changeState(mouseOver() && hasSelectedOver ? StateLabels::SELECTED_OVER : StateLabels::SELECTED);
    else
        changeState(mouseOver() && hasNormalOver ? StateLabels::NORMAL_OVER : StateLabels::NORMAL);
    // The stored colours are applied again after the state change. An unset colour leaves the zone
    // as it is.
    setTickColor(_tickColor);
    setBoxColor(_boxColor);
}

// Without a tick zone the call does nothing and the colour is not kept. An empty colour is stored,
// so updateState stops tinting, but the tint already on the zone stays until something else
// changes it.
void CheckBox::setTickColor(std::optional<Color3> color) {
    if (!_tick) return;
    _tickColor = color;
    if (color) _tick->setColor(color->toRgbInt());
}

void CheckBox::setBoxColor(std::optional<Color3> color) {
    if (!_background) return;
    _boxColor = color;
    if (color) _background->setColor(color->toRgbInt());
}

// Checks the first child at each call, so reading, setting or resetting the colour of an empty
// sprite, or of one that starts with another kind of child, throws.
DisplayObject& ColorableZone::shape() const {
    auto first = numChildren() > 0 ? getChildAt(0) : nullptr;
    if (!first || !dynamic_cast<platform::Shape*>(first.get()))
        throw DefinitionError("The first child of [object ColorableZone] must be of type [class Shape]");
    return *first;
}

// Rebuilds the colour from the offsets that setColor writes: 255, 136 and 68 give 0xFF8844.
std::uint32_t ColorableZone::color() const {
    const platform::ColorTransform& t = shape().colorTransform;
    return (static_cast<std::uint32_t>(t.redOffset) << 16) |
           (static_cast<std::uint32_t>(t.greenOffset) << 8) | static_cast<std::uint32_t>(t.blueOffset);
}

void ColorableZone::setColor(std::uint32_t rgb) {
    platform::ColorTransform t;
    // Zero multipliers drop the shape's own colours, so the offsets alone decide the result.
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
    t.redOffset = (rgb >> 16) & 0xFF;
    t.greenOffset = (rgb >> 8) & 0xFF;
    t.blueOffset = rgb & 0xFF;
    // Alpha is kept: the shape's transparent surroundings stay transparent.
    shape().colorTransform = t;
}

void ColorableZone::resetColor() {
    shape().colorTransform = {};
}

// Spreads the range evenly over frames 1 to n. With 11 frames and a range of 0 to 1, the value
// 0.25 gives floor(2.5) + 1, frame 3; the last frame shows only when the value reaches the
// maximum.
int Gauge::gaugeFrame() const {
    const int n = std::max(1, totalFrames());
    if (_maxValue <= _minValue || n == 1) return 1; // an empty range shows the first frame
    const double ratio = (_value - _minValue) / (_maxValue - _minValue);
    return std::clamp(static_cast<int>(std::floor(ratio * (n - 1))) + 1, 1, n);
}

// A value below the minimum throws before anything changes. When the range changes too, set the
// limits first, as the value is checked against those in force.
void Gauge::setValue(double value) {
    if (value < _minValue)
        throw std::invalid_argument("Value (" + shortest(value) + ") is lesser than min value (" +
                                    shortest(_minValue) + ").");
    _value = std::min(value, _maxValue);
    redraw();
}

// Raises the value along with the minimum: at value 2, a new minimum of 5 makes the value 5. The
// maximum is left alone, and while the minimum is at or above it the gauge shows frame 1.
void Gauge::setMinValue(double value) {
    _minValue = value;
    _value = std::max(_value, value);
    redraw();
}

void Gauge::setMaxValue(double value) {
    _maxValue = value;
    _value = std::min(_value, value);
    redraw();
}

void Gauge::setColor(std::uint32_t rgb) {
    _color = rgb;
    applyColor();
}

// Looks the zone up at each call instead of keeping a pointer, so the colour goes to the instance
// present in the current frame.
void Gauge::applyColor() {
    getArtworkInstance<ColorableZone>("colorZone")->setColor(_color);
}

void Gauge::redraw() {
    gotoAndStop(gaugeFrame());
    // One waiting listener serves any number of calls: it compares with gaugeFrame() when it runs,
    // so the latest value counts.
    if (_waitFrame.active()) return;
    // Colour the zone once the frame that shows the value has been built.
    _waitFrame = on(platform::DisplayEvent::ENTER_FRAME, [this](Event&) {
        if (currentFrame() != gaugeFrame()) return;
        _waitFrame.reset();
        applyColor();
    });
}

void TimeGauge::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    // Dotted names lead to a child inside a child, here the text field within each label.
    _start = getArtworkInstance<platform::TextField>("startTimeLabel.textField");
    _end = getArtworkInstance<platform::TextField>("endTimeLabel.textField");
    _bar = getArtworkInstance<DisplayObject>("timeProgressBarSprite");
}

void TimeGauge::setStartTime(const std::string& text) {
    _start->setText(text);
}
void TimeGauge::setEndTime(const std::string& text) {
    _end->setText(text);
}

void TimeGauge::setProgress(double progress) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(progress >= 0 && progress <= 1))
        throw IllegalArgumentError("progress value must be between 0 and 1");
    _bar->scaleX = progress;
}

void Slider::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _thumb = getArtworkInstance<Button>("thumb");
    _track = getArtworkInstance<BaseComponent>("track");
}

void Slider::onConstruct() {
    BaseComponent::onConstruct();
    _colorableThumb = getArtworkInstance<ColorableZone>("thumb.arrow.colorableZone");
    // The track's offset counts as an inset on both sides: a track 200 wide at x = -5 leaves a
    // travel of 190. It must be known before setValue places the thumb.
    _internalWidth = _track->width() - 2 * std::abs(_track->x);
    setValue(0);
    _onStage += on(platform::DisplayEvent::ADDED_TO_STAGE, [this](Event& e) {
        // Only the slider's own arrival counts, not that of a child whose event passes through
        // here.
        if (e.target == this) listen(true);
    });
    _onStage += on(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target == this) listen(false);
    });
    // A slider already on the stage has missed its ADDED_TO_STAGE event, so it starts listening
    // now.
    if (stage()) listen(true);
}

void Slider::listen(bool onStage) {
    // Dropping the old listeners first keeps a repeated call from registering them twice; any drag
    // in progress ends.
    _stageListeners.clear();
    _dragging = false;
    if (!onStage || !stage()) return;
    _stageListeners += _thumb->on(MouseEvent::MOUSE_DOWN, [this](Event&) {
        _dragging = true;
        // Remembers where inside the thumb the pointer took hold, converted to the slider's scale,
        // so that the thumb does not jump when the drag starts.
        _grabX = _thumb->mouse().x * _thumb->scaleX;
    });
    _stageListeners += _track->on(MouseEvent::CLICK, [this](Event& e) {
        (void)e;
        // The slider's own coordinates, wherever it sits in the tree.
        const double position = mouse().x;
        // Clicks beyond the travel are ignored, and a travel of zero never reaches the division
        // below.
        if (position < 0 || position > _internalWidth || _internalWidth <= 0) return;
        setValue(position * MAX_VALUE / _internalWidth);
    });
    // Release and movement are heard on the stage, so a drag goes on when the pointer leaves the
    // thumb.
    _stageListeners += stage()->on(MouseEvent::MOUSE_UP, [this](Event&) { _dragging = false; });
    _stageListeners += stage()->on(MouseEvent::MOUSE_MOVE, [this](Event&) {
        if (!_dragging) return;
        // With a travel of 200 and a grip 4 pixels into the thumb, a pointer at 54 puts the thumb
        // at 50 and makes the value 0.25.
        _thumb->x = std::clamp(mouse().x - _grabX, 0.0, _internalWidth);
        _thumb->y = 0;
        _value = _internalWidth > 0 ? _thumb->x * MAX_VALUE / _internalWidth : 0;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", _value);
        _thumb->setTooltip(text);
    });
}

// The value is stored as given, so callers must keep it between 0 and MAX_VALUE for the thumb to
// stay on its travel.
void Slider::setValue(double value) {
    _value = value;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    _thumb->setTooltip(text);
    placeThumb();
}

// The reverse of the drag's sum: a value of 0.5 on a travel of 190 puts the thumb at 95.
void Slider::placeThumb() {
    _thumb->x = _internalWidth * _value / MAX_VALUE;
}

std::uint32_t Slider::thumbColor() const {
    return _colorableThumb->color();
}
void Slider::setThumbColor(std::uint32_t rgb) {
    _colorableThumb->setColor(rgb);
}

// Widens the track by its two insets, the reverse of the sum in onConstruct: a travel of 100 with
// an inset of 5 needs a track of 110. The value stays and the thumb moves to its new place.
void Slider::setTravel(double width) {
    if (width == _internalWidth) return;
    _internalWidth = width;
    _track->setWidth(width + 2 * std::abs(_track->x));
    placeThumb();
}

void PlaceHolder::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    initContentHolder();
}

void PlaceHolder::initContentHolder() {
    // A second call keeps the holder, and with it the content. Art without a holder gets an empty
    // sprite, so content and setContent can rely on one after construction.
    if (_contentHolder) return;
    _contentHolder = getArtworkInstance<platform::Sprite>("contentHolderInstance", false);
    if (!_contentHolder) {
        _contentHolder = std::make_shared<platform::Sprite>();
        addChild(_contentHolder);
    }
}

std::shared_ptr<DisplayObject> PlaceHolder::content() const {
    return _contentHolder->numChildren() > 0 ? _contentHolder->getChildAt(0) : nullptr;
}

// Holds one object at a time: the old one leaves before the new one enters, and null just empties
// the holder.
void PlaceHolder::setContent(std::shared_ptr<DisplayObject> content) {
    DisplayListUtils::removeAllChildren(*_contentHolder);
    if (content) _contentHolder->addChild(std::move(content));
}

std::string Padding::toString() const {
    return "[Padding, top:" + std::to_string(top) + ", right:" + std::to_string(right) +
           ", bottom:" + std::to_string(bottom) + ", left:" + std::to_string(left) + "]";
}

void ResizableTextBox::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _textBackground = getArtworkInstance<DisplayObject>("textBackgroundInstance");
    _label = getArtworkInstance<platform::TextField>("labelInstance");
}

void ResizableTextBox::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The label's box is read before auto-sizing changes it. A label at (10, 8) sized 180 by 80 on
    // a background of 200 by 100 gives top 8, right 10, bottom 12, left 10; fractions are cut off.
    const double lx = _label->x, ly = _label->y, lw = _label->fieldWidth(), lh = _label->fieldHeight();
    _textPadding = {static_cast<int>(ly), static_cast<int>(_textBackground->width() - lx - lw),
                    static_cast<int>(_textBackground->height() - ly - lh), static_cast<int>(lx)};
    _label->setWordWrap(true);
    _label->setMultiline(true);
    _label->setAutoSize(platform::AutoSize::LEFT);
    // Word wrap keeps the width, while auto-size lets the height grow from zero with the text.
    _label->setSize(lw, 0);
}

void ResizableTextBox::setHTMLText(const platform::Markup& markup) {
    _label->setHtmlText(markup);
    resize(false);
}

void ResizableTextBox::setStyleSheet(platform::StyleSheet sheet) {
    _label->setStyleSheet(std::move(sheet));
    resize(false);
}

// Lasts until the next text or style sheet, as both size the background with the bottom padding
// again.
void ResizableTextBox::forceCenterBackground() {
    resize(true);
}

void ResizableTextBox::resize(bool centred) {
    // Centring uses the top padding twice, so the text sits midway: with paddings 8 and 12, a text
    // 40 high gets a background of 56 instead of 60.
    const double extra = centred ? 2 * _textPadding.top : _textPadding.top + _textPadding.bottom;
    _textBackground->setHeight(_label->fieldHeight() + extra);
}

void MessageBox::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _firstButton = getArtworkInstance<Button>("firstButtonInstance");
    _secondButton = getArtworkInstance<Button>("secondButtonInstance");
    _resizableText = getArtworkInstance<ResizableTextBox>("resizableTextInstance");
}

void MessageBox::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    _defaultFirstButtonX = _firstButton->x;
    _defaultSecondButtonX = _secondButton->x;
    // The distance from the button's top up to the box's lower edge, taken from the art so that
    // layout can keep it for a box of any height.
    _buttonPaddingBottom = _resizableText->y + _resizableText->height() - _firstButton->y;
    _resizableText->setSelectable(true); // what a box says can be copied: an address, a code
}

// A label that is absent hides its button, while an empty one still shows it. The layout comes
// last because it needs the new text height and both visible flags.
void MessageBox::internalUpdate(const platform::Markup& text, const std::optional<std::string>& firstLabel,
                                const std::optional<std::string>& secondLabel) {
    _resizableText->setHTMLText(text);
    _firstButton->setComponentLabel(firstLabel.value_or(""));
    _secondButton->setComponentLabel(secondLabel.value_or(""));
    _firstButton->visible = firstLabel.has_value();
    _secondButton->visible = secondLabel.has_value();
    layout();
}

void MessageBox::setStyleSheet(platform::StyleSheet sheet) {
    _resizableText->setStyleSheet(std::move(sheet));
    layout();
}

void MessageBox::layout() {
    auto& box = *_resizableText;
    // A box of 400 by 200 lands at (312, 200); with a bottom distance of 40 its buttons go to y =
    // 360.
    box.x = (DEFAULT_SIZE.x - box.width()) / 2;
    box.y = (DEFAULT_SIZE.y - box.height()) / 2;
    const double buttonY = box.y + box.height() - _buttonPaddingBottom;
    if (_firstButton->visible) {
        // Alone, the first button is centred; beside the second it returns to its place in the
        // art.
        _firstButton->x =
            _secondButton->visible ? _defaultFirstButtonX : (DEFAULT_SIZE.x - _firstButton->width()) / 2;
        _firstButton->y = buttonY;
    }
    if (_secondButton->visible) {
        _secondButton->x = _defaultSecondButtonX;
        _secondButton->y = buttonY;
    }
    // With no buttons, the space below the text becomes the same as the space above it.
    if (!_firstButton->visible && !_secondButton->visible) box.forceCenterBackground();
}

} // namespace brellum::toolkit::ui

namespace brellum::toolkit::ui {

std::shared_ptr<SimpleButton> SimpleButton::create(const platform::ArtLibraries& libraries,
                                                   std::string_view symbol, const std::string& label) {
    auto button = std::dynamic_pointer_cast<SimpleButton>(libraries.create(symbol));
    // The cast gives null both for no object and for one of another class, so either case throws.
    if (!button) throw platform::ArtError(std::string(symbol) + " is not a SimpleButton");
    button->setComponentLabel(label);
    return button;
}

void registerWidgetClasses() {
    using platform::registerArtClass;
    // The strings must match the base names in the art; each factory makes a new widget per call.
    registerArtClass("ArtworkInstanceContainer", [] { return std::make_shared<ArtworkInstanceContainer>(); });
    registerArtClass("Button", [] { return std::make_shared<Button>(); });
    registerArtClass("SimpleButton", [] { return std::make_shared<SimpleButton>(); });
    registerArtClass("BaseComponentItem", [] { return std::make_shared<BaseComponentItem>(); });
    registerArtClass("CheckBox", [] { return std::make_shared<CheckBox>(); });
    registerArtClass("ColorableZone", [] { return std::make_shared<ColorableZone>(); });
    registerArtClass("Gauge", [] { return std::make_shared<Gauge>(); });
    registerArtClass("TimeGauge", [] { return std::make_shared<TimeGauge>(); });
    registerArtClass("Slider", [] { return std::make_shared<Slider>(); });
    registerArtClass("SliderTrack", [] { return std::make_shared<SliderTrack>(); });
    registerArtClass("PlaceHolder", [] { return std::make_shared<PlaceHolder>(); });
    registerArtClass("ResizableTextBox", [] { return std::make_shared<ResizableTextBox>(); });
    registerArtClass("MessageBox", [] { return std::make_shared<MessageBox>(); });
}

} // namespace brellum::toolkit::ui
