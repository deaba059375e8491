#pragma once
// Each character's move arrow (a row of pills in the colours of its order's three element slots,
// with an arrowhead in the side's colour, grey beyond what the order can reach) and pass arrow
// (from the character to its receiver). Both follow the pointer while the player drags them.

#include "client/club/rules.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/view/coords.h"
#include "client/match/strategic/view/field_widgets.h"
#include "client/shell/color_scheme.h"
#include "platform/art.h"
#include "platform/mediators.h"

#include <optional>
#include <vector>

namespace brellum::client::match {

/// Asks the field to put the active character's move arrow on top of the others.
struct BringDirectionArrowToFrontEvent : platform::Event {
    static constexpr platform::EventType<BringDirectionArrowToFrontEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.BringDirectionArrowToFrontEvent.EVENT"};
    explicit BringDirectionArrowToFrontEvent(platform::DisplayObject& arrow)
        : Event(EVENT)
        , directionArrow(arrow) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<BringDirectionArrowToFrontEvent>(*this);
    }
    platform::DisplayObject& directionArrow;
};

class DirectionArrowSpriteView : public platform::Sprite {
public:
    /// Red, green and blue each become 0.3086 r + 0.6094 g + 0.082 b.
    static const platform::ColorMatrixFilter GRAYSCALE;

    DirectionArrowSpriteView(BrellumerId id, protocol::Side side, const shell::IColorScheme& colors,
                             const IMatchColorScheme& scheme, const platform::ArtLibraries& libraries);
    BrellumerId brellumerId() const { return _id; }
    bool active() const { return _active; }
    void setActive(bool active);
    void setGrayscale(bool on);
    bool grayscale() const { return !filters->empty(); }
    void update(Point2 from, Point2 to, double ratio, const std::vector<Element>& elements,
                protocol::BrellumerStatus status, bool classOrder);
    ColorableArrow& coloredArrow() const { return *_colored; }
    /// None until an order first reaches beyond what it can.
    const ColorableArrow* grayArrow() const { return _gray.get(); }

private:
    ColorableArrow& gray();
    BrellumerId _id;
    const shell::IColorScheme& _colors;
    const platform::ArtLibraries& _libraries;
    std::uint32_t _grayPills;
    std::shared_ptr<ColorableArrow> _gray, _colored;
    bool _active = false, _grayPart = false;
};

class DirectionArrowSpriteMediator : public platform::Mediator {
public:
    DirectionArrowSpriteMediator(DirectionArrowSpriteView& view, FieldModel& field, const club::Rules& rules,
                                 const GridViewCoordConverter& converter,
                                 platform::ContextDispatcher& context)
        : _view(view)
        , _field(field)
        , _rules(rules)
        , _converter(converter)
        , _context(context) {}
    void onRegister() override;

    /// The slots drawn for an order: its elements, or three WATER when empty or a class order.
    static std::vector<Element> displayedElements(const OrderModel& order);

private:
    void redraw(const BrellumerInMatchModel& brellumer);
    DirectionArrowSpriteView& _view;
    FieldModel& _field;
    const club::Rules& _rules;
    const GridViewCoordConverter& _converter;
    platform::ContextDispatcher& _context;
    std::vector<Element> _elements{Element::WATER, Element::WATER, Element::WATER};
    protocol::BrellumerStatus _status = protocol::BrellumerStatus::OK;
    bool _classOrder = false;
};

class PassArrowSpriteView : public platform::Sprite {
public:
    PassArrowSpriteView(BrellumerId id, const platform::ArtLibraries& libraries);
    BrellumerId brellumerId() const { return _id; }
    void update(Point2 from, Point2 to);
    Arrow& arrow() const { return *_arrow; }

private:
    BrellumerId _id;
    std::shared_ptr<Arrow> _arrow;
};

class PassArrowSpriteMediator : public platform::Mediator {
public:
    PassArrowSpriteMediator(PassArrowSpriteView& view, FieldModel& field,
                            const GridViewCoordConverter& converter, platform::ContextDispatcher& context)
        : _view(view)
        , _field(field)
        , _converter(converter)
        , _context(context) {}
    void onRegister() override;

private:
    PassArrowSpriteView& _view;
    FieldModel& _field;
    const GridViewCoordConverter& _converter;
    platform::ContextDispatcher& _context;
};

} // namespace brellum::client::match
