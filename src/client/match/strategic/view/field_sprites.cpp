/*
 * Draws the match's characters, the loose ball and the class-order marks, and keeps them in step
 * with the field model. A view holds and changes display objects; its mediator subscribes in
 * onRegister to the model, and for characters also to the shared context, turns grid positions
 * into view points and pushes the result into the view. Pointer input runs the other way: the
 * character view dispatches clicks and drag requests on itself and its mediator passes them on to
 * the context. The start and the drop of a drag come back from that context as events that steer
 * the halo.
 */
#include "client/match/strategic/view/field_sprites.h"

#include "audio/interface_sounds.h"
#include "client/match/strategic/view/order_tooltip.h"
#include "client/premiumservice/premium_widgets.h"
#include "client/shell/overlays/tooltips.h"
#include "toolkit/ui/widgets.h"

namespace brellum::client::match {

using platform::Event;
using toolkit::ui::DisplayListUtils;

BrellumerCubeSpriteView::BrellumerCubeSpriteView(const platform::ArtLibraries& libraries, int skinId)
    : _cube(std::dynamic_pointer_cast<premiumservice::ClassCube>(libraries.create(SYMBOL))) {
    // The cast gives null for a null result as well as for an object of another class, so this one
    // test guards every later use of _cube.
    if (!_cube) throw platform::ArtError(std::string(SYMBOL) + " is not a ClassCube");
    _cube->updateSkin(skinId);
    addChild(_cube);
}

std::shared_ptr<platform::DisplayObject>
CubeSpriteFactory::getBrellumerCubeSprite(const club::IBrellumerModel& brellumer) const {
    return std::make_shared<BrellumerCubeSpriteView>(_libraries, brellumer.skinId());
}

// The skin and its named parts are fetched first, because setHasBall and setHideHalo, called
// further down, write to them.
BrellumerFieldRepresentationView::BrellumerFieldRepresentationView(const CubeSpriteFactory& cubes,
                                                                   const BrellumerPtr& brellumer,
                                                                   const shell::IColorScheme& colors,
                                                                   const IMatchColorScheme& scheme,
                                                                   const i18n::ITranslator& translator,
                                                                   const platform::ArtLibraries& libraries)
    : _id(brellumer->id())
    , _side(brellumer->side())
    , _onPlayerSide(brellumer->onPlayerSide)
    , _scheme(scheme)
    , _translator(translator)
    , _cubes(cubes)
    , _colors(colors)
    , _libraries(libraries)
    , _brellumer(brellumer) {
    _skin = std::dynamic_pointer_cast<toolkit::ui::BaseComponent>(
        libraries.create("match_field:BrellumerFieldSprite"));
    if (!_skin) throw platform::ArtError("match_field:BrellumerFieldSprite is not a component");
    addChild(_skin);
    buttonMode = true;
    // Negating the scale, rather than setting it to -1, keeps the size the artwork came with: 0.8
    // becomes -0.8. The cube is mirrored too, since its holder lies inside the skin.
    if (_side == protocol::Side::RIGHT) _skin->scaleX = -_skin->scaleX;
    _ballFront = DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*_skin, "brellballFront");
    _ballBack = DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*_skin, "brellballBack");
    _classOrderMark =
        DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*_skin, "classOrderIndicatorSprite");
    auto holder =
        DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(*_skin, "spriteHolder");
    _cube = cubes.getBrellumerCubeSprite(*brellumer);
    _cube->scaleX = _cube->scaleY = CUBE_SCALE;
    // The halo's blur is worked out once, not at every repaint around the sprite.
    _cube->cacheAsBitmap = true;
    holder->addChild(_cube);
    _classOrderMark->visible = false;
    // The side's colour also stands under the cube, framed so that it reads on any ground.
    DisplayListUtils::getArtworkInstance<toolkit::ui::ColorableZone>(*_skin, "sideBase")
        ->setColor(scheme.getSideColor(_side));
    // This call is needed although _hasBall already starts false: updateBrellumer calls setHasBall
    // only on a change, so a character who begins without the ball would otherwise keep whatever
    // ball parts the artwork shows.
    setHasBall(false);
    const bool own = _onPlayerSide;
    // Own characters get the wider and stronger halo, 5 and 6 against 3 and 3. It must be filled
    // in before setHideHalo(false), which copies it into the cube's filter list.
    _halo = platform::GlowFilter{scheme.getSideColor(_side), 1, own ? 5.0 : 3.0, own ? 5.0 : 3.0,
                                 own ? 6.0 : 3.0};
    setHideHalo(false);
    // Only the sound is chosen here, by side. The click's other effect comes from the mediator,
    // which listens to the same event on this view.
    _click = on(platform::MouseEvent::CLICK, [this](Event&) {
        audio::InterfaceSoundEvent sound(_onPlayerSide ? audio::InterfaceSoundEvents::MINE_BRELLUMER_CLICKED
                                                       : audio::InterfaceSoundEvents::HIS_BRELLUMER_CLICKED);
        dispatchEvent(sound);
    });
    // Opponents' characters get no watcher, so no drag request can start from them.
    if (own)
        _dragWatcher = std::make_unique<shell::overlays::DragNDropStartWatcher>(*this, [this] {
            // Tested when the drag begins and not when the watcher is made, because the state
            // changes during the match. A wounded character sends no request; the knocked-out flag
            // is not consulted.
            if (_wounded) return;
            StartDragEvent request(StartDragEvent::REQUEST, std::make_shared<LinkedBrellumerData>(
                                                                LinkedBrellumerData::BRELLUMER, _id));
            dispatchEvent(request);
        });
}

// The list is emptied before the halo goes in, so showing it twice still leaves one filter.
// haloHidden reads this same list.
void BrellumerFieldRepresentationView::setHideHalo(bool hide) {
    _cube->filters.edit().clear();
    if (!hide) _cube->filters.edit().push_back(_halo);
}

// With the ball, the skin's animation plays from frame 1 and the sprite rises above its
// neighbours; without it, the skin rests on frame 1. The parent test covers calls made before the
// sprite is in a layer.
void BrellumerFieldRepresentationView::setHasBall(bool value) {
    _hasBall = value;
    _ballFront->visible = _ballBack->visible = value;
    if (value) {
        if (parent()) DisplayListUtils::bringToFront(*this);
        _skin->gotoAndPlay(1);
    } else {
        _skin->gotoAndStop(1);
    }
}

void BrellumerFieldRepresentationView::setKo(bool value) {
    _ko = value;
    applyAlpha();
}

void BrellumerFieldRepresentationView::setWounded(bool value) {
    _wounded = value;
    applyAlpha();
}

// The look is worked out from both flags every time, so the order of setKo and setWounded does not
// matter. For a wounded character updateBrellumer first calls setKo(false), which gives the alive
// alpha, then setWounded(true), which ends on the faded one.
void BrellumerFieldRepresentationView::applyAlpha() {
    alpha = _ko || _wounded ? _scheme.koBrellumerAlpha() : _scheme.aliveBrellumerAlpha();
}

// Each character's mediator hands over every update the field announces, so this id test is what
// picks out the sprite's own. The point is already in view coordinates.
void BrellumerFieldRepresentationView::updateBrellumer(const BrellumerInMatchModel& brellumer, Point2 at) {
    if (brellumer.id() != _id) return;
    x = at.x;
    y = at.y;
    // Only a change goes through: calling setHasBall at every update would restart the carrier's
    // animation at frame 1 and raise the sprite again.
    if (brellumer.hasBall() != _hasBall) setHasBall(brellumer.hasBall());
    setKo(brellumer.status == protocol::BrellumerStatus::KO);
    setWounded(brellumer.status == protocol::BrellumerStatus::WOUNDED);
    visible = brellumer.onField;
    updateClassOrderIndicator(brellumer.order());
    updateTooltip(brellumer);
}

// An opponent's order never lights the mark on the sprite itself; those are shown by
// ClassOrderIndicatorView instead.
void BrellumerFieldRepresentationView::updateClassOrderIndicator(const OrderModel& order) {
    _classOrderMark->visible = _onPlayerSide && order.classOrderActivated();
}

// Rebuilds the whole text at each call, from the name and hit points (30 of 40 reads as 30/40 and
// the translated label) to the state, ball and order lines that apply.
void BrellumerFieldRepresentationView::updateTooltip(const BrellumerInMatchModel& brellumer) {
    using platform::literals::operator""_markup;
    // The name in bold, as the player typed it (escaped), the hit points in yellow.
    const auto& a = *brellumer.attributes();
    platform::Markup text = platform::fillMarkup(
        R"(<span fontWeight="bold">$1</span><br /><span color="#FFFF00">$2/$3 $4</span>)"_markup,
        {brellumer.name(), a.health, a.maxHealth, _translator.getText("field_brellumer_pv_tooltip")});
    const auto line = [&](const char* key) {
        text += "<br />"_markup + platform::escape(_translator.getText(key));
    };
    if (brellumer.status == protocol::BrellumerStatus::KO)
        line("field_brellumer_ko_tooltip");
    else if (brellumer.status == protocol::BrellumerStatus::WOUNDED)
        line("field_brellumer_wounded_tooltip");
    if (brellumer.hasBall()) line("field_brellumer_ball_tooltip");
    // The picture of the order is made when the tooltip opens, so it shows the order of that moment.
    if (!brellumer.order().emptyOrder()) text += R"(<br /><img source="[0]" />)"_markup;
    _tooltip = std::move(text);
    // The listener reads _tooltip at the moment of the roll-over, so one registration is enough
    // and later calls only replace the text.
    if (_tooltipRequest.active()) return;
    _tooltipRequest = _skin->on(platform::MouseEvent::ROLL_OVER, [this](Event&) {
        // The tooltip opens later; the sprite may be gone by then (the match ended).
        std::weak_ptr<platform::DisplayObject> self = weak_from_this();
        // The list's single function supplies the picture the text refers to as [0]. The weak
        // pointer is taken at the roll-over because in the constructor no shared_ptr owns the
        // sprite yet.
        toolkit::ui::ShowTooltipEvent request(_skin, _tooltip,
                                              {[self, this]() -> std::shared_ptr<platform::DisplayObject> {
                                                  // The pointer returned by lock() lives until the
                                                  // return expression ends, so the sprite cannot be
                                                  // destroyed while orderPicture runs.
                                                  return self.lock() ? orderPicture() : nullptr;
                                              }});
        _skin->dispatchEvent(request);
    });
}

// Built anew from the live model at each call. It gives null when the character is gone or the
// match_field library cannot be found.
std::shared_ptr<platform::DisplayObject> BrellumerFieldRepresentationView::orderPicture() const {
    auto brellumer = _brellumer.lock();
    if (!brellumer || !_libraries.find("match_field")) return nullptr;
    auto picture = TargetTooltipView::make(_libraries, _colors, _scheme, _cubes);
    picture->update(*brellumer);
    return picture;
}

void BrellumerFieldRepresentationMediator::onRegister() {
    BrellumMediator::onRegister();
    const BrellumerId id = _view.brellumerId();
    // A resumed or watched match: the field was set before this sprite reached the stage.
    if (const auto b = _field.getBrellumer(id))
        _view.updateBrellumer(*b, _converter.viewPointFromGridPoint(b->position));
    // Moves only the view during placement and leaves the model alone; the character's next model
    // update sets the position again from its grid cell.
    eventMap += _context.on(DragNDropUpdateViewEvent::PLACEMENT, [this, id](Event& e) {
        const auto* preview = e.as<DragNDropUpdateViewEvent>();
        if (!preview || preview->sourceId != id) return;
        const Point2 at = _converter.viewFromLogicalPoint(preview->position);
        _view.x = at.x;
        _view.y = at.y;
    });
    eventMap += _field.on(BrellumerUpdatedEvent::EVENT, [this](Event& e) {
        if (const auto* updated = e.as<BrellumerUpdatedEvent>())
            _view.updateBrellumer(*updated->brellumer,
                                  _converter.viewPointFromGridPoint(updated->brellumer->position));
    });
    // The new active character is tested before the previous one, so if an event names this
    // character as both, it stays active. Events about two other characters leave the halo
    // untouched.
    eventMap += _field.on(ActiveBrellumerChangedEvent::EVENT, [this, id](Event& e) {
        const auto* changed = e.as<ActiveBrellumerChangedEvent>();
        if (!changed) return;
        if (changed->activeBrellumer && changed->activeBrellumer->id() == id)
            _active = true;
        else if (changed->previousActiveBrellumer && changed->previousActiveBrellumer->id() == id)
            _active = false;
        else
            return;
        updateHalo();
    });
    // No id is checked: any character's drop clears the flag, which changes nothing for a sprite
    // that was not being dragged. Drag events that are not drops are ignored.
    for (auto kind : {LinkedBrellumerData::BRELLUMER, LinkedBrellumerData::PASS})
        eventMap += _context.on(kind, [this](Event& e) {
            const auto* drag = e.as<DragNDropEvent>();
            if (!drag || !drag->drop) return;
            _dragging = false;
            updateHalo();
        });
    // Sends the same event as a click before marking the drag, so that whatever the click changes
    // is in place when updateHalo runs last.
    eventMap += _context.on(StartDragEvent::STARTED, [this, id](Event& e) {
        const auto* started = e.as<StartDragEvent>();
        const auto* data = started ? linkedBrellumer(started->attachedData) : nullptr;
        if (!data || data->brellumerId != id) return;
        playSound(audio::InterfaceSoundEvents::DRAG_MOVE_ARROW);
        BrellumerClickedEvent clicked(id);
        _context.dispatchEvent(clicked);
        _dragging = true;
        updateHalo();
    });
    // A new order changes neither position nor state, so only the mark and the tooltip are redone.
    eventMap += _field.on(BrellumerOrderUpdatedEvent::EVENT, [this, id](Event& e) {
        const auto* updated = e.as<BrellumerOrderUpdatedEvent>();
        if (!updated || updated->brellumer->id() != id) return;
        _view.updateClassOrderIndicator(updated->brellumer->order());
        _view.updateTooltip(*updated->brellumer);
    });
    eventMap += _view.on(platform::MouseEvent::CLICK, [this, id](Event&) {
        BrellumerClickedEvent clicked(id);
        _context.dispatchEvent(clicked);
    });
    eventMap += _view.on(StartDragEvent::REQUEST, [this](Event& e) {
        // Requests that bubble up from a child are left alone. A copy is sent on, since the
        // original is still being dispatched on the view.
        if (e.target != &_view) return;
        auto copy = e.clone();
        _context.dispatchEvent(*copy);
    });
}

// The ball takes no part in mouse handling, so it does not catch clicks meant for what lies under
// it. It stays hidden until the mediator has a place for it.
BrellballFieldRepresentationView::BrellballFieldRepresentationView(const platform::ArtLibraries& libraries) {
    _clip =
        std::dynamic_pointer_cast<platform::MovieClip>(libraries.create("match_field:BrellballFieldSprite"));
    if (!_clip) throw platform::ArtError("match_field:BrellballFieldSprite is not a clip");
    addChild(_clip);
    mouseEnabled = false;
    setMouseChildren(false);
    groundState();
    visible = false;
}

void BrellballFieldRepresentationMediator::onRegister() {
    // An event without a ball leaves the view as it was. A loose ball is shown only when it also
    // has a position, which is optional and is dereferenced just below.
    eventMap += _field.on(BrellballUpdatedEvent::EVENT, [this](Event& e) {
        const auto* updated = e.as<BrellballUpdatedEvent>();
        if (!updated || !updated->brellball) return;
        const auto& ball = *updated->brellball;
        const bool loose = ball.status == protocol::BrellballStatus::ON_GROUND ||
                           ball.status == protocol::BrellballStatus::IN_AIR;
        // A held ball is drawn by its holder; one out of bounds or busy is not drawn.
        if (!loose || !ball.position) {
            _view.visible = false;
            return;
        }
        const Point2 at = _converter.viewPointFromGridPoint(*ball.position);
        _view.x = at.x;
        _view.y = at.y;
        if (ball.status == protocol::BrellballStatus::ON_GROUND)
            _view.groundState();
        else
            _view.airState();
        _view.visible = true;
    });
}

// The mark ignores the mouse and stays hidden until its first update.
ClassOrderIndicatorView::ClassOrderIndicatorView(BrellumerId id, const platform::ArtLibraries& libraries)
    : _id(id) {
    addChild(libraries.create("match_field:ClassOrderIndicatorUI"));
    filters.edit().push_back(platform::GlowFilter{0xFFFFFF, 1, 2, 2, 5});
    mouseEnabled = false;
    setMouseChildren(false);
    visible = false;
}

void ClassOrderIndicatorView::update(Point2 at, bool shown) {
    x = at.x;
    y = at.y;
    visible = shown;
}

// Place and visibility are taken together from each order event of this one character; the mark
// does not listen to position updates.
void ClassOrderIndicatorMediator::onRegister() {
    eventMap += _field.on(BrellumerOrderUpdatedEvent::EVENT, [this](Event& e) {
        const auto* updated = e.as<BrellumerOrderUpdatedEvent>();
        if (!updated || updated->brellumer->id() != _view.brellumerId()) return;
        _view.update(_converter.viewPointFromGridPoint(updated->brellumer->position),
                     updated->brellumer->order().classOrderActivated());
    });
}

} // namespace brellum::client::match
