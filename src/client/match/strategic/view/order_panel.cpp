/*
 * Shows the active character's order and turns clicks and drags on it into events, without
 * changing the order itself. The mediator answers field events by calling show and then update,
 * and update caches flags such as _canMove, _ko and _classOrder that the click handlers test
 * later. A click goes from its handler to dispatchEvent on the view, and the mediator passes a
 * copy on to the context. A changed order comes back as a field event that leads to update again.
 * While no character is set, _brellumerId is empty and drags, cube clicks and pass refusals do
 * nothing.
 */
#include "client/match/strategic/view/order_panel.h"

#include "audio/interface_sounds.h"
#include "platform/display_stage.h"

#include <algorithm>

namespace brellum::client::match {

using audio::InterfaceSoundEvents;
using platform::Event;

// Four rows of five factors give red, green, blue and alpha. The three colour rows are equal, so
// the result is grey, and their weights add up to 1, so white stays white. Pure red at 255 becomes
// 0.3086 * 255, about 79, in all three channels. The last row keeps alpha as it is.
const platform::ColorMatrixFilter OrderPanelView::GRAYSCALE{
    {0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0, 0, 0, 0, 1, 0}};

// The class number is the key into three enumerations and is used here unclamped, while update
// clamps it to 1 to 14 for the button's icon.
std::string classOrderTooltip(const i18n::ITranslator& translator, const BrellumerInMatchModel& brellumer) {
    const int cls = brellumer.brellumerClass();
    return translator.getText(
        "orderpanel_btn_class_tooltip", translator.getEnumTranslation("classes_enum", cls),
        translator.getEnumTranslation("classes_order_name_enum", cls), brellumer.attributes()->classOrders,
        translator.getEnumTranslation("classes_order_tooltip_desc_enum", cls));
}

OrderPanelView::OrderPanelView(const shell::IColorScheme& colors, const i18n::ITranslator& translator,
                               const platform::ArtLibraries& libraries)
    : _colors(colors)
    , _translator(translator)
    , _libraries(libraries) {
    // The cast gives null both when the library returns nothing and when the symbol has another
    // type, so one test covers both. It has to come before the lines below, which use _panel
    // unchecked.
    _panel = std::dynamic_pointer_cast<OrderPanel>(libraries.create("match_field:OrderPanelUI"));
    if (!_panel) throw platform::ArtError("match_field:OrderPanelUI is not an OrderPanel");
    addChild(_panel);
    _sounds = {{Element::AIR, InterfaceSoundEvents::AIR_ORDER_CLICKED},
               {Element::EARTH, InterfaceSoundEvents::EARTH_ORDER_CLICKED},
               {Element::FIRE, InterfaceSoundEvents::FIRE_ORDER_CLICKED},
               {Element::WATER, InterfaceSoundEvents::WATER_ORDER_CLICKED}};
    // The panel and the cube only carry their children's clicks.
    _panel->mouseEnabled = false;
    _panel->orderCube()->mouseEnabled = false;
    _panel->ballHolder()->buttonMode = true;
    _panel->orvaneMaskSelector()->visible = false;
    for (Element e : {Element::AIR, Element::EARTH, Element::FIRE, Element::WATER})
        _clicks += elementButton(e).on(platform::MouseEvent::CLICK, [this, e](Event&) { elementClicked(e); });
    _clicks +=
        _panel->classOrderButton()->on(platform::MouseEvent::CLICK, [this](Event&) { classOrderClicked(); });
    // Masks count from 1, the same numbers that displayOrvaneMaskSelector casts from the enum; 0
    // means no choice there.
    for (int mask = 1; mask <= 3; ++mask) {
        auto& button = *_panel->orvaneMaskSelector()->button(mask);
        button.setTooltip(translator.getEnumTranslation("orderpanel_btn_mask_tooltip_enum", mask));
        _clicks += button.on(platform::MouseEvent::CLICK, [this, mask](Event&) { maskClicked(mask); });
    }
    // A click on a face of the cube lights it: the next element goes there, so a slot charged by
    // mistake is charged again without going round the other two.
    _clicks += _panel->orderCube()->on(platform::MouseEvent::CLICK, [this](Event&) {
        // A negative face means that the pointer is on none of them. Under a class order the faces
        // do not stand for slots, so the highlight stays on face 0, where update put it.
        const int face = _panel->orderCube()->faceAt(_panel->orderCube()->mouse());
        if (face >= 0 && _brellumerId && !_classOrder) selectFace(face);
    });
    // The handle takes the press even when no pass can follow it; the press then says why at once,
    // where the tooltip that said it goes with the press.
    _clicks += _panel->ballHolder()->on(platform::MouseEvent::MOUSE_DOWN, [this](Event&) {
        if (_brellumerId && (!_canPass || _classOrder)) refusePass();
    });
    // The flags are read when a drag starts, not when the watcher is made, so the latest update
    // decides. The test of _brellumerId must stay, because requestDrag dereferences it.
    _ballWatcher = std::make_unique<shell::overlays::DragNDropStartWatcher>(*_panel->ballHolder(), [this] {
        if (!_brellumerId || !_canPass) return;
        requestDrag(LinkedBrellumerData::PASS);
        audio::InterfaceSoundEvent sound(InterfaceSoundEvents::DRAG_PASS_ARROW);
        dispatchEvent(sound);
    });
    _panelWatcher = std::make_unique<shell::overlays::DragNDropStartWatcher>(*_panel, [this] {
        if (_brellumerId && _canMove) requestDrag(LinkedBrellumerData::BRELLUMER);
    });
}

// The default branch serves WATER and also any value outside the enum, so the function has a
// button to return in every case.
Button& OrderPanelView::elementButton(Element element) const {
    switch (element) {
    case Element::AIR:
        return *_panel->airButton();
    case Element::EARTH:
        return *_panel->earthButton();
    case Element::FIRE:
        return *_panel->fireButton();
    default:
        return *_panel->waterButton();
    }
}

void OrderPanelView::requestDrag(platform::EventType<toolkit::utils::DragNDropEvent> kind) {
    StartDragEvent request(StartDragEvent::REQUEST,
                           std::make_shared<LinkedBrellumerData>(kind, *_brellumerId));
    dispatchEvent(request);
}

// The reason shown is the handle's own tooltip, so it is whatever text the last update set there.
// Dropping the previous note first keeps repeated presses from stacking notes.
void OrderPanelView::refusePass() {
    audio::InterfaceSoundEvent sound(InterfaceSoundEvents::TUTORIAL_NEXTWRONGBUTTON_CLICKED);
    dispatchEvent(sound);
    dropNote();
    _note =
        std::dynamic_pointer_cast<shell::overlays::TooltipView>(_libraries.create("ui_overlays:TooltipUI"));
    // Without the tooltip art the refusal is the sound alone.
    if (!_note) return;
    auto& ball = *_panel->ballHolder();
    _note->setFontFamily(toolkit::ui::Verdana::NAME);
    _note->setContent(ball.tooltipMarkup());
    // Bounds are taken in this view's coordinates because the note becomes its child. The size is
    // read after setContent, as the background depends on the text. With a handle at x 100, 40
    // wide, and a note 160 wide, x is 100 + 20 - 80 = 40, which centres the note under the handle.
    const auto box = ball.getBounds(this);
    const double height = _note->backgroundSprite()->height();
    _note->x = box.x + box.width / 2 - _note->backgroundSprite()->width() / 2;
    _note->y = box.y + box.height + 4;
    // A handle near the stage's bottom edge has the line above it, and never below the edge.
    if (const auto* s = stage(); s && localToGlobal({0, _note->y + height}).y > s->stageHeight - 4) {
        _note->y = box.y - height - 4;
        // The stage edge is converted to local coordinates, since this view may be moved and
        // scaled. The smaller y wins, so the note's bottom stays at least 4 stage pixels above the
        // edge even when the handle itself lies below it.
        _note->y = std::min<double>(_note->y, globalToLocal({0, s->stageHeight - 4.0}).y - height);
    }
    addChild(_note);
    // The scheduler belongs to the stage. Off the stage no timer is set, and the note lasts until
    // the next refusal, hide, or update that allows a pass.
    if (auto* s = stage()) _noteTimer = s->scheduler().after(REFUSAL_NOTE_MS, [this] { dropNote(); });
}

// May be called with no note shown. The parent is checked because removeChild applies only while
// the note is still a child of this view.
void OrderPanelView::dropNote() {
    _noteTimer = {};
    if (!_note) return;
    if (_note->parent() == this) removeChild(*_note);
    _note.reset();
}

// The old face must be unlit before _face is overwritten, or its number is lost and two faces stay
// lit. _highlightShown is false only before the first call, when no face has been lit yet.
void OrderPanelView::selectFace(int face) {
    auto& cube = *_panel->orderCube();
    if (_highlightShown) cube.disableHighlight(_face);
    _face = face;
    _highlightShown = true;
    cube.enableHighlight(_face);
}

// Keeps the id and not the model, and leaves the cached flags as they were for the previous
// character. A call to update must follow, as the mediator's redraw does.
void OrderPanelView::show(const BrellumerInMatchModel& brellumer, Point2 at) {
    _brellumerId = brellumer.id();
    x = at.x;
    y = at.y;
    visible = true;
    selectFace(0);
}

// Clearing the id is what stops later drags and makes the mediator ignore order updates; visible
// alone would not, since a drag in progress also turns that off and on.
void OrderPanelView::hide() {
    dropNote();
    _brellumerId.reset();
    visible = false;
    selectFace(0);
}

// Clearing first keeps repeated updates from piling up filters, and greyed() reads any filter at
// all as grey, so these buttons should carry no others. Only the look changes: a grey button still
// gets clicks, and the handlers must refuse them by the flags.
void OrderPanelView::setGreyed(platform::DisplayObject& button, bool greyed) {
    button.filters.edit().clear();
    if (greyed) button.filters.edit().push_back(GRAYSCALE);
}

void OrderPanelView::update(const BrellumerInMatchModel& b, bool canPassBall) {
    const OrderModel& order = b.order();
    const auto& attributes = *b.attributes();
    _canMove = b.canMove();
    _canPass = canPassBall;
    _ko = b.status == protocol::BrellumerStatus::KO;
    _classOrder = order.classOrderActivated();
    // The note explains why no pass was possible, so it goes as soon as that stops being true.
    if (_canPass && !_classOrder) dropNote();
    _noClassOrderLeft = attributes.classOrders <= 0;
    const auto elements = order.elements();
    const bool water = std::find(elements.begin(), elements.end(), Element::WATER) != elements.end();
    const std::pair<Element, std::pair<const char*, int>> tooltips[] = {
        {Element::AIR, {"orderpanel_btn_air_tooltip", attributes.air}},
        {Element::EARTH, {"orderpanel_btn_earth_tooltip", attributes.earth}},
        {Element::FIRE, {"orderpanel_btn_fire_tooltip", attributes.fire}},
        {Element::WATER, {"orderpanel_btn_water_tooltip", attributes.water}}};
    for (const auto& [element, tip] : tooltips) {
        Button& button = elementButton(element);
        // A class order outranks the KO rule. A KO character without water in its order has only
        // the water button in colour; once water is in a slot, all four are in colour again.
        if (_classOrder) {
            button.setTooltip(_translator.getText("orderpanel_btn_unactive_hasclassorder_tooltip"));
            setGreyed(button, true);
        } else if (_ko && !water && element != Element::WATER) {
            button.setTooltip(_translator.getText("orderpanel_btn_unactive_tooltip"));
            setGreyed(button, true);
        } else {
            button.setTooltip(_translator.getText(tip.first, tip.second));
            setGreyed(button, false);
        }
    }
    Button& ball = *_panel->ballHolder();
    if (_classOrder) {
        ball.setTooltip(_translator.getText("orderpanel_btn_pass_unactive_hasclassorder_tooltip"));
        setGreyed(ball, true);
    } else {
        ball.setTooltip(
            _translator.getText(_canPass ? "orderpanel_ball_tooltip" : "orderpanel_ballholder_tooltip"));
        setGreyed(ball, !_canPass);
    }
    auto& classButton = *_panel->classOrderButton();
    // A class outside the range takes the nearest icon: 0 becomes 1 and 20 becomes 14.
    classButton.setClass(std::clamp(b.brellumerClass(), 1, 14));
    // Having no uses left is tested before KO, so a KO character with none left reads the depleted
    // text.
    if (_noClassOrderLeft) {
        classButton.setTooltip(_translator.getText("orderpanel_btn_class_depleted_tooltip"));
        setGreyed(classButton, true);
    } else if (_ko) {
        classButton.setTooltip(_translator.getText("orderpanel_btn_class_ko_tooltip"));
        setGreyed(classButton, true);
    } else {
        classButton.setTooltip(classOrderTooltip(_translator, b));
        setGreyed(classButton, false);
    }
    classButton.setSelected(_classOrder);
    // Runs at every update, so a selector opened by a mask selection request closes at the next
    // update unless the class order is active.
    if (b.brellumerClass() == static_cast<int>(protocol::BrellumerClass::ORVANE) && _classOrder)
        displayOrvaneMaskSelector(b.currentOrvaneMask, order.orvaneMask());
    else
        hideOrvaneMaskSelector();
    auto& cube = *_panel->orderCube();
    // An empty order is tested first, then a class order, which paints all faces alike. Otherwise
    // face i takes element i; the size test prevents a read past the end and passes 0 for a
    // missing element.
    for (int i = 0; i < OrderModel::ELEMENT_COUNT; ++i) {
        const std::uint32_t colour =
            order.emptyOrder() ? _colors.noElementColor()
            : _classOrder      ? _colors.classOrderColor()
                               : _colors.getElementColor(i < int(elements.size()) ? int(elements[i]) : 0);
        cube.setColor(i, colour);
    }
    if (_classOrder) selectFace(0);
    cube.setTooltip(
        _translator.getText(_canMove ? "orderpanel_cube_tooltip" : "orderpanel_cube_class_order_tooltip"));
}

// The selector and the element buttons take each other's place, so both visible flags must change
// together here and in hideOrvaneMaskSelector. The worn mask is greyed, and the selection is 0
// when nothing is chosen.
void OrderPanelView::displayOrvaneMaskSelector(protocol::OrvaneMask worn,
                                               std::optional<protocol::OrvaneMask> chosen) {
    auto& selector = *_panel->orvaneMaskSelector();
    for (int mask = 1; mask <= 3; ++mask)
        setGreyed(*selector.button(mask), mask == static_cast<int>(worn));
    selector.setSelectedMask(chosen ? static_cast<int>(*chosen) : 0);
    selector.visible = true;
    _panel->elementsPanel().visible = false;
}

void OrderPanelView::hideOrvaneMaskSelector() {
    _panel->orvaneMaskSelector()->visible = false;
    _panel->elementsPanel().visible = true;
}

// Water is accepted even from a character that cannot move; the other elements are not.
void OrderPanelView::elementClicked(Element element) {
    if ((!_canMove && element != Element::WATER) || _classOrder) return;
    audio::InterfaceSoundEvent sound(_sounds.at(element));
    dispatchEvent(sound);
    ElementClickedEvent clicked(_face, element);
    dispatchEvent(clicked);
    // Moves on only after the event has been sent with the face it fills. On three faces the order
    // is 0, 1, 2 and then (2 + 1) % 3 = 0, so a fourth click overwrites the first slot.
    selectFace((_face + 1) % OrderModel::ELEMENT_COUNT);
}

// The button's selected state is not touched here; it follows the model at the next update.
void OrderPanelView::classOrderClicked() {
    if (_ko || _noClassOrderLeft) return;
    audio::InterfaceSoundEvent sound(InterfaceSoundEvents::CLASS_ORDER_CLICKED);
    dispatchEvent(sound);
    Event clicked(CLASS_ORDER_CLICKED);
    dispatchEvent(clicked);
}

void OrderPanelView::maskClicked(int mask) {
    if (_noClassOrderLeft) return;
    audio::InterfaceSoundEvent sound(InterfaceSoundEvents::CLASS_ORDER_CLICKED);
    dispatchEvent(sound);
    IndexEvent clicked(ORVANEMASK_CLICKED, mask);
    dispatchEvent(clicked);
}

void OrderPanelMediator::onRegister() {
    BrellumMediator::onRegister();
    for (const std::string& type : std::initializer_list<std::string>{
             OrderPanelView::ELEMENT_CLICKED, OrderPanelView::CLASS_ORDER_CLICKED,
             OrderPanelView::ORVANEMASK_CLICKED, StartDragEvent::REQUEST})
        eventMap += _view.on(type, [this](Event& e) {
            // Events of the same type that bubble up from children are left out. A clone is sent
            // on because the original is still being dispatched by the view.
            if (e.target != &_view) return;
            auto copy = e.clone();
            _context.dispatchEvent(*copy);
        });
    eventMap += _field.on(ActiveBrellumerChangedEvent::EVENT, [this](Event& e) {
        const auto* changed = e.as<ActiveBrellumerChangedEvent>();
        if (!changed) return;
        if (!changed->activeBrellumer) {
            _view.hide();
            return;
        }
        // show must come before redraw: it sets the id and the first face, then redraw fills in
        // flags, colours and tooltips.
        _view.show(*changed->activeBrellumer,
                   _converter.viewPointFromGridPoint(changed->activeBrellumer->position));
        redraw(*changed->activeBrellumer);
    });
    eventMap += _field.on(BrellumerOrderUpdatedEvent::EVENT, [this](Event& e) {
        const auto* updated = e.as<BrellumerOrderUpdatedEvent>();
        // Orders of other characters change too; only the one on the panel is redrawn.
        if (updated && _view.brellumerId() && updated->brellumer->id() == *_view.brellumerId())
            redraw(*updated->brellumer);
    });
    // Hides through visible and not hide(), so the id survives the drag and the drop below can
    // bring the panel back.
    eventMap += _context.on(StartDragEvent::STARTED, [this](Event&) { _view.visible = false; });
    for (auto kind : {LinkedBrellumerData::BRELLUMER, LinkedBrellumerData::PASS})
        eventMap += _context.on(kind, [this](Event& e) {
            const auto* drag = e.as<DragNDropEvent>();
            if (!drag || !drag->drop) return;
            // If the active character was cleared during the drag, the id is empty and the panel
            // stays hidden.
            _view.visible = _view.brellumerId().has_value();
            if (drag->type == LinkedBrellumerData::PASS) playSound(InterfaceSoundEvents::DROP_PASS_ARROW);
        });
    eventMap += _field.on(FieldModelEvent::ORVANE_MASK_SELECTION_REQUEST, [this](Event&) {
        // The request works as a toggle. With the selector closed and no active character it does
        // nothing.
        if (_view.orvaneMaskSelectorShown()) {
            _view.hideOrvaneMaskSelector();
        } else if (const auto& active = _field.activeBrellumer()) {
            _view.displayOrvaneMaskSelector(active->currentOrvaneMask, active->order().orvaneMask());
        }
    });
}

} // namespace brellum::client::match
