#pragma once
// The order panel at the active character: four element buttons that fill the order's three slots
// in turn, the three-faced cube of those slots, the class-order button with the class's icon, the
// ball handle from which a pass is dragged, and the mask selector of the masked class. It edits
// nothing itself: it raises the events that the field's commands apply.

#include "client/club/rules.h"
#include "client/i18n/translator.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/view/coords.h"
#include "client/match/strategic/view/field_widgets.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"
#include "client/shell/overlays/drag_drop.h"
#include "client/shell/overlays/tooltips.h"
#include "platform/art.h"

#include <map>
#include <memory>
#include <optional>

namespace brellum::client::match {

/// The class-order button's text: the class, its order's name, the uses left and what it does.
std::string classOrderTooltip(const i18n::ITranslator& translator, const BrellumerInMatchModel& brellumer);

class OrderPanelView : public platform::Sprite {
public:
    static constexpr auto ELEMENT_CLICKED = OrderPanelEvents::ELEMENT_CLICKED;
    static constexpr auto CLASS_ORDER_CLICKED = OrderPanelEvents::CLASS_ORDER_CLICKED;
    static constexpr auto ORVANEMASK_CLICKED = OrderPanelEvents::ORVANEMASK_CLICKED;
    static const platform::ColorMatrixFilter GRAYSCALE;

    OrderPanelView(const shell::IColorScheme& colors, const i18n::ITranslator& translator,
                   const platform::ArtLibraries& libraries);

    std::optional<BrellumerId> brellumerId() const { return _brellumerId; }
    void show(const BrellumerInMatchModel& brellumer, Point2 at);
    void hide();
    void update(const BrellumerInMatchModel& brellumer, bool canPassBall);
    void displayOrvaneMaskSelector(protocol::OrvaneMask worn, std::optional<protocol::OrvaneMask> chosen);
    void hideOrvaneMaskSelector();
    bool orvaneMaskSelectorShown() const { return _panel->orvaneMaskSelector()->visible; }
    int selectedFace() const { return _face; }
    OrderPanel& panel() const { return *_panel; }
    static bool greyed(const platform::DisplayObject& button) { return !button.filters->empty(); }
    /// How long the line that says why a pass is refused stays under the ball handle.
    static constexpr std::int64_t REFUSAL_NOTE_MS = 3000;
    /// The line shown under the ball handle since a press that no pass could follow, or null.
    const std::shared_ptr<shell::overlays::TooltipView>& refusalNote() const { return _note; }

private:
    void selectFace(int face);
    void setGreyed(platform::DisplayObject& button, bool greyed);
    void elementClicked(Element element);
    void classOrderClicked();
    void maskClicked(int mask);
    void requestDrag(platform::EventType<toolkit::utils::DragNDropEvent> kind);
    void refusePass();
    void dropNote();
    Button& elementButton(Element element) const;

    const shell::IColorScheme& _colors;
    const i18n::ITranslator& _translator;
    std::shared_ptr<OrderPanel> _panel;
    std::optional<BrellumerId> _brellumerId;
    int _face = 0;
    bool _highlightShown = false;
    bool _canMove = true, _canPass = true, _ko = false, _classOrder = false, _noClassOrderLeft = false;
    std::map<Element, const char*> _sounds;
    const platform::ArtLibraries& _libraries;
    std::shared_ptr<shell::overlays::TooltipView> _note;
    platform::Timer _noteTimer;
    std::unique_ptr<shell::overlays::DragNDropStartWatcher> _ballWatcher, _panelWatcher;
    platform::Listeners _clicks;
};

class OrderPanelMediator : public shell::BrellumMediator {
public:
    OrderPanelMediator(OrderPanelView& view, FieldModel& field, const club::Rules& rules,
                       const GridViewCoordConverter& converter, platform::ContextDispatcher& context,
                       platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view)
        , _field(field)
        , _rules(rules)
        , _converter(converter)
        , _context(context) {}
    void onRegister() override;

private:
    void redraw(const BrellumerInMatchModel& brellumer) {
        _view.update(brellumer, _rules.canPassBall(brellumer.order()));
    }
    OrderPanelView& _view;
    FieldModel& _field;
    const club::Rules& _rules;
    const GridViewCoordConverter& _converter;
    platform::ContextDispatcher& _context;
};

} // namespace brellum::client::match
