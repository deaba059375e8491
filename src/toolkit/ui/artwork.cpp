/*
 * Binds skinned art symbols to their classes and drives their states, labels, tooltips and enabled
 * look. initialise() binds the named children first and then runs the onConstruct chain, which
 * enables the component, sets its first state and attaches the pointer handlers. Later, pointer,
 * selection and enabled changes call updateState(), where a subclass may pick a state through
 * changeState(). A state change jumps to the frame of that label and binds the children again, so
 * fields taken from the art are valid only until the next jump. The helpers at the top look up
 * children by dotted chains, fit text and scale bitmaps.
 */
#include "toolkit/ui/artwork.h"

#include "toolkit/ui/text_zone.h"
#include "toolkit/utils/strings.h"

#include "platform/render.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace brellum::toolkit::ui {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;

namespace {
// Gives the C++ type name as written in source for error texts, or the raw type name when
// demangling fails. The demangler allocates its result with malloc, hence the free, which accepts
// null.
std::string readableName(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : type.name();
    std::free(plain);
    return out;
}

// Adds the frame to an error text, since a child may exist on some frames and not on others; a
// root that is no MovieClip adds nothing.
std::string framePart(const DisplayObjectContainer& root) {
    auto* clip = dynamic_cast<const MovieClip*>(&root);
    if (!clip) return "";
    const std::string label = clip->currentLabel();
    return ", frame : " + std::to_string(clip->currentFrame()) +
           ", frameLabel : " + (label.empty() ? "null" : label);
}
} // namespace

void DisplayListUtils::removeAllChildren(DisplayObjectContainer& container,
                                         const std::function<void(std::shared_ptr<DisplayObject>)>& removed) {
    // Takes the first child until none is left. The callback runs after the child has left the
    // container, and the local pointer keeps the child alive during the call. Children that the
    // callback adds to this container are removed too.
    while (container.numChildren() > 0) {
        auto child = container.removeChildAt(0);
        if (removed) removed(child);
    }
}

void setTextFitted(platform::TextField& field, const std::string& text) {
    // The whole text goes in first because fits() measures what the field currently holds.
    field.setText(text);
    // textWidth leaves out the gutter of 2 pixels on each side.
    const auto fits = [&] { return field.textWidth() <= field.fieldWidth() - 4; };
    if (field.autoSize() != platform::AutoSize::NONE || fits()) return;
    // The longest prefix that fits with its ellipsis, by halves.
    std::size_t kept = 0, over = utf16Length(text);
    while (over - kept > 1) {
        const std::size_t middle = (kept + over) / 2;
        field.setText(utf16Prefix(text, middle) + "\u2026");
        (fits() ? kept : over) = middle;
    }
    std::string prefix = utf16Prefix(text, kept);
    // Spaces before the ellipsis are dropped, so a cut after a word does not leave a gap.
    while (!prefix.empty() && prefix.back() == ' ')
        prefix.pop_back();
    field.setText(prefix + "\u2026");
}

void DisplayListUtils::bringToFront(DisplayObject& child) {
    if (!child.parent())
        throw std::logic_error(
            "'child' passed in parameter is not added to the display list, so it can't be moved "
            "in parent display index.");
    child.parent()->setChildIndex(child, child.parent()->numChildren() - 1);
}

std::shared_ptr<platform::BitmapData> DisplayListUtils::bitmapScale(const platform::BitmapData& source,
                                                                    double factor, bool transparent,
                                                                    std::uint32_t fill) {
    // The cast cuts the fraction: 5 pixels at 0.5 give 2, and 5 at 0.1 give 0, which max raises to
    // 1.
    const int width = std::max(1, static_cast<int>(source.width() * factor));
    const int height = std::max(1, static_cast<int>(source.height() * factor));
    auto out = std::make_shared<platform::BitmapData>(width, height, transparent ? fill : fill | 0xFF000000);
    // Bitmap takes a shared pointer while the caller gives only a reference, so the drawing uses a
    // copy-constructed bitmap.
    platform::Bitmap picture(std::make_shared<platform::BitmapData>(source));
    picture.smoothing = true;
    // The matrix keeps the exact factor, not the rounded size. For 5 pixels at 0.5 the picture
    // spans 2.5 pixels, and the last half falls outside the 2-pixel result.
    out->draw(picture, platform::Matrix{factor, 0, 0, factor, 0, 0});
    return out;
}

std::shared_ptr<DisplayObject> DisplayListUtils::findInstance(const DisplayObjectContainer& root,
                                                              std::string_view chain, bool mandatory,
                                                              const std::type_info& expectedType,
                                                              bool (*isExpected)(const DisplayObject&)) {
    if (chain.empty())
        throw std::invalid_argument("'chainName' parameter must be filled with at least one value.");
    const DisplayObjectContainer* search = &root;
    std::shared_ptr<DisplayObject> found;
    std::size_t from = 0;
    // For "a.b" the first turn looks up "a" and moves from to 2; the second finds no further dot,
    // looks up "b" and leaves the loop.
    while (from <= chain.size()) {
        const std::size_t dot = chain.find('.', from);
        const std::string_view name =
            chain.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from);
        found = search->getChildByName(name);
        if (!found) {
            // An optional chain gives null as soon as one of its names is missing, not just the
            // last.
            if (!mandatory) return nullptr;
            throw DefinitionError("The instance '" + std::string(name) + "' is missing in " +
                                  root.className() + " (child chain : " + std::string(chain) +
                                  framePart(root) + ").");
        }
        if (auto* container = dynamic_cast<const DisplayObjectContainer*>(found.get())) search = container;
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    // Only the last child is checked for its type, and a wrong type throws even when the child is
    // optional.
    if (!isExpected(*found))
        throw TypeError("The instance '[object " + found->className() + "]' in " + root.className() +
                        " is not the expected type (expected type : [" + readableName(expectedType) +
                        "], found type : [" + found->className() + "], child chain : " + std::string(chain) +
                        framePart(root) + ").");
    return found;
}

// Binding comes before construction because the onConstruct steps use the bound children. Both
// calls are virtual, so the most derived overrides run.
void ArtworkInstanceContainer::initialise() {
    initArtworkInstances();
    onConstruct();
}

std::shared_ptr<TextZone> ArtworkInstanceContainer::textFieldToTextZone(std::string_view chain,
                                                                        double graphicHMargin) {
    auto field = getArtworkInstance<platform::TextField>(chain);
    auto zone = std::make_shared<TextZone>(graphicHMargin);
    zone->name = field->name;
    // The zone draws the compact face of the field's font.
    const auto format = field->defaultTextFormat();
    // Font, size and colour are optional in the format; where one is unset the zone keeps its own
    // default.
    if (format.font && !format.font->empty()) zone->defaultFontFamily = *format.font + "CFF";
    if (format.size) zone->defaultFontSize = static_cast<int>(*format.size);
    if (format.color) zone->defaultTextColor = Color3::fromRgbUInt(*format.color);
    zone->defaultTextAlign = format.align;
    zone->defaultLeading = format.leading;
    zone->defaultLetterSpacing = format.letterSpacing;
    zone->setSize(field->fieldWidth(), field->fieldHeight());
    zone->x = std::floor(field->x);
    zone->y = std::floor(field->y);
    // The text is escaped so that characters with a meaning in markup show as they are.
    zone->setContent(platform::escapeLines(field->text()));
    if (auto* parent = field->parent()) {
        // The zone enters at the field's index, which moves the field up by one; removing the
        // field then leaves the zone in its place among the siblings.
        parent->addChildAt(zone, parent->getChildIndex(*field));
        parent->removeChild(*field);
    }
    return zone;
}

// Each row of five gives one output channel: a red of 200 becomes 0.699 * 200 - 1.95 = 137.85.
const platform::ColorMatrixFilter BaseComponent::DISABLED_FILTER{
    {0.699, 0, 0, 0, -1.95, 0, 0.699, 0, 0, -1.95, 0, 0, 0.699, 0, -1.95, 0, 0, 0, 1, 0}};

void BaseComponent::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    if (auto zone = getArtworkInstance<DisplayObject>("hitzone", false)) {
        // The hit zone only lends its shape: it is hidden and takes no mouse events itself, while
        // the component uses it as its hitArea.
        hitArea = zone;
        zone->mouseEnabled = false;
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(zone.get()))
            container->setMouseChildren(false);
        zone->visible = false;
    } else {
        // Binding runs again after a state jump, so a frame without a hit zone must let go of the
        // previous frame's.
        hitArea = nullptr;
    }
}

void BaseComponent::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The skin's own filters and mouse setting are recorded before the first setCompEnabled(),
    // which builds on both.
    _initFilters = filters;
    _mouseChildrenWish = mouseChildren();
    // _compEnabled starts false, so this call passes the equality check and does its work. It is
    // virtual: in a LabelSkinnedComponent it already calls updateState(), before initState() and
    // before the frame labels have been scanned.
    setCompEnabled(true);
}

void BaseComponent::setCompEnabled(bool value) {
    if (value == _compEnabled) return;
    _compEnabled = value;
    mouseEnabled = value;
    // Calls the base version directly, since the override would record this value as the wish and
    // a disabled component would forget what to restore.
    DisplayObjectContainer::setMouseChildren(value && _mouseChildrenWish);
    // Starting again from the recorded filters keeps the disabled filter from piling up, and also
    // discards filters set on the component since construction.
    filters = _initFilters;
    if (!value) filters.edit().push_back(DISABLED_FILTER);
}

// While the component is disabled the wish is only remembered; it takes effect when
// setCompEnabled(true) runs.
void BaseComponent::setMouseChildren(bool value) {
    _mouseChildrenWish = value;
    DisplayObjectContainer::setMouseChildren(value && _compEnabled);
}

void BaseComponent::setTooltip(std::string text) {
    // Must come before the move on the next line, which gives the text away.
    _tooltipMarkup = platform::escapeLines(text);
    _tooltipText = std::move(text);
    _tooltipGraphicElements.clear();
    listenForTooltip(!_tooltipText.empty());
}

void BaseComponent::setTooltip(platform::Markup markup, GraphicElements graphicElements) {
    _tooltipText = platform::plainTextOf(markup);
    // Read before the markup is moved from.
    const bool shown = !markup.empty();
    _tooltipMarkup = std::move(markup);
    _tooltipGraphicElements = std::move(graphicElements);
    listenForTooltip(shown);
}

void BaseComponent::listenForTooltip(bool shown) {
    if (!shown) {
        _tooltipListener.reset();
        return;
    }
    // One listener is enough for later texts too, because the handler reads the tooltip fields at
    // roll-over and not when it is attached.
    if (_tooltipListener.active()) return;
    _tooltipListener = on(platform::MouseEvent::ROLL_OVER, [this](platform::Event&) {
        // shared_from_this() requires that the component is owned by a shared_ptr when the pointer
        // rolls over it.
        ShowTooltipEvent request(shared_from_this(), _tooltipMarkup, _tooltipGraphicElements);
        dispatchEvent(request);
    });
}

void BaseStateComponent::onConstruct() {
    BaseComponent::onConstruct();
    initState();
}

void BaseStateComponent::changeState(const std::string& newState) {
    if (newState == _currentState) return;
    // The state is recorded before it is applied, so asking for the same state again while it is
    // being applied does nothing.
    const std::string old = std::exchange(_currentState, newState);
    applyChangedState(newState, old);
}

void LabelSkinnedComponent::onConstruct() {
    BaseStateComponent::onConstruct();
    _pointer += on(platform::MouseEvent::ROLL_OVER, [this](platform::Event&) {
        _mouseOver = true;
        updateState();
    });
    _pointer += on(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) {
        _mouseOver = false;
        updateState();
    });
    // Registered before any owner's handler, so the state is current when theirs run.
    _pointer += on(
        platform::MouseEvent::CLICK,
        [this](platform::Event&) {
            // Stays set until clickTweenEnd() clears it, so a subclass can hold its click state
            // while the animation plays.
            _clicked = true;
            updateState();
        },
        1'000'000);
    // Runs after the base steps, so updateState() calls made during those still see both flags
    // false.
    for (const auto& label : currentLabels()) {
        if (label.name == StateLabels::INACTIVE) _hasInactiveFrame = true;
        if (label.name == StateLabels::CLICK) _hasClickFrame = true;
    }
}

void LabelSkinnedComponent::initState() {
    changeState(StateLabels::NORMAL);
}

void LabelSkinnedComponent::applyChangedState(const std::string& newState, const std::string&) {
    gotoAndPlay(newState);
    // The jump can replace the named children, so the fields are bound again through the most
    // derived override.
    initArtworkInstances();
}

void LabelSkinnedComponent::setSelected(bool value) {
    if (value == _selected) return;
    _selected = value;
    updateState();
}

void LabelSkinnedComponent::setCompEnabled(bool value) {
    BaseStateComponent::setCompEnabled(value);
    // Runs even when the value did not change, because the base call returns early without
    // telling.
    updateState();
}

void LabelSkinnedComponent::frameHook(std::string_view name) {
    // Hook names other than this one are ignored.
    if (name == "clickTweenEnd") clickTweenEnd();
}

void LabelSkinnedComponent::clickTweenEnd() {
    _clicked = false;
    updateState();
}

void TextualComponent::initArtworkInstances() {
    LabelSkinnedComponent::initArtworkInstances();
    // Null on a frame without a label; applyLabel() then does nothing and the text waits for a
    // frame that has one.
    _label = getArtworkInstance<platform::TextField>("label", false);
}

void TextualComponent::onConstruct() {
    LabelSkinnedComponent::onConstruct();
    if (_label) _labelText = _label->text();
}

void TextualComponent::applyChangedState(const std::string& newState, const std::string& oldState) {
    LabelSkinnedComponent::applyChangedState(newState, oldState);
    // The label field may be a new instance after the jump, so the stored text is written into it
    // again.
    applyLabel();
}

void TextualComponent::setComponentLabel(std::string text) {
    _labelText = std::move(text);
    // Markup takes precedence in applyLabel(), so it has to go or the old markup would hide the
    // new text.
    _labelMarkup.reset();
    applyLabel();
}

void TextualComponent::setComponentLabelMarkup(platform::Markup markup) {
    // Taken before the move, so componentLabel() gives the readable text without tags.
    _labelText = platform::plainTextOf(markup);
    _labelMarkup = std::move(markup);
    applyLabel();
}

void TextualComponent::applyLabel() {
    if (!_label) return;
    // The label lets mouse events pass to the component behind it.
    _label->mouseEnabled = false;
    if (_labelMarkup)
        _label->setHtmlText(*_labelMarkup);
    else
        _label->setText(_labelText.value_or(""));
}

} // namespace brellum::toolkit::ui
