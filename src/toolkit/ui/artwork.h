#pragma once
// The skin base of every widget and screen: an art symbol whose class derives from these. The
// chain of classes binds named children, switches labelled state frames, and gives every widget
// its enabled, disabled and tooltip behaviour.
//
// Making a skinned symbol runs, in this order and with the most derived overrides:
// initArtworkInstances (bind children), the enabled set-up, initState, the pointer handlers, the
// label, then the subclass's own onConstruct steps. Overrides call their base first.

#include "platform/display.h"
#include "platform/text_field.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace brellum::toolkit::ui {

struct StateLabels {
    static constexpr const char* NORMAL = "Normal";
    static constexpr const char* NORMAL_OVER = "NormalOver";
    static constexpr const char* SELECTED = "Selected";
    static constexpr const char* SELECTED_OVER = "SelectedOver";
    static constexpr const char* INACTIVE = "Inactive";
    static constexpr const char* CLICK = "Click";
};

/// A skin is missing a child: a fault of the art.
class DefinitionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A skin's child is not of the kind its class expects: a fault of the art too, told apart.
class TypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A one-line text that may be wider than its fixed field (a player's club name): what does not fit
/// is cut, whole characters at a time, and "…" ends what is kept. A field that sizes itself to its
/// text takes it whole.
void setTextFitted(platform::TextField& field, const std::string& text);

struct DisplayListUtils {
    static void
    removeAllChildren(platform::DisplayObjectContainer& container,
                      const std::function<void(std::shared_ptr<platform::DisplayObject>)>& removed = {});
    /// Throws std::logic_error for a child without a parent.
    static void bringToFront(platform::DisplayObject& child);

    /// A smoothed copy of `source` scaled by `factor`, each side cut to a whole number (at least 1),
    /// drawn over `fill` (0xAARRGGBB); an opaque copy takes the fill's colour at full alpha.
    static std::shared_ptr<platform::BitmapData> bitmapScale(const platform::BitmapData& source,
                                                             double factor, bool transparent = false,
                                                             std::uint32_t fill = 0);

    /// The child at the end of a chain of instance names joined by "."; null for a missing optional
    /// child. A name whose child is no container is followed by the next name in the same container.
    static std::shared_ptr<platform::DisplayObject>
    findInstance(const platform::DisplayObjectContainer& root, std::string_view chain, bool mandatory,
                 const std::type_info& expectedType, bool (*isExpected)(const platform::DisplayObject&));

    template <class T>
    static std::shared_ptr<T> getArtworkInstance(const platform::DisplayObjectContainer& root,
                                                 std::string_view chain, bool mandatory = true) {
        auto found = findInstance(root, chain, mandatory, typeid(T), [](const platform::DisplayObject& o) {
            if constexpr (std::is_base_of_v<T, platform::DisplayObject>)
                return (void)o, true;
            else
                return dynamic_cast<const T*>(&o) != nullptr;
        });
        return std::dynamic_pointer_cast<T>(found);
    }
};

class TextZone;

class ArtworkInstanceContainer : public platform::MovieClip {
public:
    void initialise() final;

protected:
    /// Binds the named children to fields; runs at making and again after every state jump.
    virtual void initArtworkInstances() {}
    /// The construction steps after the first binding; overrides call their base first.
    virtual void onConstruct() {}

    template <class T> std::shared_ptr<T> getArtworkInstance(std::string_view chain, bool mandatory = true) {
        return DisplayListUtils::getArtworkInstance<T>(*this, chain, mandatory);
    }
    /// Puts a rich-text zone in the place of the named text field (a mandatory child), among its
    /// siblings too, with the field's format, box, position floored to whole pixels and plain text,
    /// and removes the field. Bind it once: the field is gone after the first call. The margin is the
    /// zone's space left and right of each inline graphic.
    std::shared_ptr<TextZone> textFieldToTextZone(std::string_view chain, double graphicHMargin = 5);
};

/// Factories of the inline graphics of a text: factory n makes the graphic whose source is "[n]".
using GraphicElements = std::vector<std::function<std::shared_ptr<platform::DisplayObject>()>>;

/// A tooltip request that bubbles up to the nearest screen mediator. The text is flow markup; its
/// inline graphics are made when the tooltip shows.
struct ShowTooltipEvent : platform::Event {
    static constexpr platform::EventType<ShowTooltipEvent> EVENT{
        "com.zizivazadadir.nexplay.ui.event.ShowTooltipEvent.EVENT"};
    ShowTooltipEvent(std::shared_ptr<platform::DisplayObject> displayObject, platform::Markup text,
                     GraphicElements graphicElements = {})
        : Event(EVENT, true, true)
        , displayObject(std::move(displayObject))
        , text(std::move(text))
        , graphicElements(std::move(graphicElements)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ShowTooltipEvent>(*this); }
    const std::shared_ptr<platform::DisplayObject> displayObject;
    const platform::Markup text;
    const GraphicElements graphicElements;
};

class BaseComponent : public ArtworkInstanceContainer {
public:
    /// Each channel becomes 0.699 times itself minus 1.95; alpha is unchanged.
    static const platform::ColorMatrixFilter DISABLED_FILTER;

    bool compEnabled() const { return _compEnabled; }
    virtual void setCompEnabled(bool value);
    void setMouseChildren(bool value) override;
    /// The tooltip as the text it shows, and as the markup it is.
    const std::string& tooltip() const { return _tooltipText; }
    const platform::Markup& tooltipMarkup() const { return _tooltipMarkup; }
    const GraphicElements& tooltipGraphicElements() const { return _tooltipGraphicElements; }
    /// A non-empty text shows on roll-over; an empty one removes the tooltip.
    void setTooltip(std::string text);
    /// The same for a text in flow markup, with the factories of its inline graphics.
    void setTooltip(platform::Markup markup, GraphicElements graphicElements = {});

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::vector<platform::Filter> _initFilters;
    bool _mouseChildrenWish = true;
    bool _compEnabled = false;
    void listenForTooltip(bool shown);
    std::string _tooltipText;
    platform::Markup _tooltipMarkup;
    GraphicElements _tooltipGraphicElements;
    platform::Listener _tooltipListener;
};

class BaseStateComponent : public BaseComponent {
public:
    const std::string& currentState() const { return _currentState; }

protected:
    void onConstruct() override;
    virtual void initState() {}
    void changeState(const std::string& newState);
    virtual void applyChangedState(const std::string& newState, const std::string& oldState) = 0;

private:
    std::string _currentState;
};

class LabelSkinnedComponent : public BaseStateComponent {
public:
    bool selected() const { return _selected; }
    void setSelected(bool value);
    bool hasInactiveFame() const { return _hasInactiveFrame; }
    bool hasClickFrame() const { return _hasClickFrame; }
    void setCompEnabled(bool value) override;
    void frameHook(std::string_view name) override;

protected:
    void onConstruct() override;
    void initState() override;
    void applyChangedState(const std::string& newState, const std::string& oldState) override;
    /// The subclass's choice of state after every input that can change it.
    virtual void updateState() {}
    void clickTweenEnd();
    bool mouseOver() const { return _mouseOver; }
    bool clicked() const { return _clicked; }

private:
    bool _mouseOver = false, _clicked = false, _hasClickFrame = false, _selected = false,
         _hasInactiveFrame = false;
    platform::Listeners _pointer;
};

class TextualComponent : public LabelSkinnedComponent {
public:
    const std::optional<std::string>& componentLabel() const { return _labelText; }
    /// Plain text: a player's or server's name can never turn into markup here.
    void setComponentLabel(std::string text);
    /// Markup owned by the client (a translated text with tags).
    void setComponentLabelMarkup(platform::Markup markup);

protected:
    void initArtworkInstances() override;
    void onConstruct() override;
    void applyChangedState(const std::string& newState, const std::string& oldState) override;
    void applyLabel();
    std::shared_ptr<platform::TextField> labelField() const { return _label; }

private:
    std::shared_ptr<platform::TextField> _label;
    std::optional<std::string> _labelText;
    std::optional<platform::Markup> _labelMarkup;
};

} // namespace brellum::toolkit::ui
