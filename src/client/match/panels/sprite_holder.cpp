/*
 * The animated figure of the character selected in the team panel is drawn and kept up to date
 * here. The mediator stores the selected id in the view and hands each redraw to a ready callback,
 * which rebuilds the figure from the character's state at that time. The view asks the factory for
 * a sprite, takes its animation provider, and picks pose and direction from status, order and
 * side. The factory keeps one set of looks per model until it is cleared.
 */
#include "client/match/panels/sprite_holder.h"

#include "client/match/panels/team_panel_model.h"

#include <cmath>

namespace brellum::client::match {

sprites::IBrellumerSprite&
InGameBrellumerSpriteFactory::getBrellumer(const club::IBrellumerModel& model,
                                           const std::optional<std::string>& look) {
    // Entries are keyed by the model's address, not by its id. The lookup creates an empty entry
    // the first time, which the next line fills; later calls reuse the same looks whatever look is
    // asked for.
    auto& looks = _looks[&model];
    if (!looks) looks = std::make_unique<Looks>(model);
    return _sprites.getBrellumer(*looks, look);
}

void InGameBrellumerSpriteFactory::clear() {
    // The sprites were requested with these looks, so they are cleared before them.
    _sprites.clear();
    _looks.clear();
}

BrellumerSpriteHolderView::BrellumerSpriteHolderView(IBrellumerSpriteFactory& factory,
                                                     sprites::IEquipementData& carriedBall)
    : _factory(factory)
    , _carriedBall(carriedBall) {
    scaleX = scaleY = SCALE;
}

void BrellumerSpriteHolderView::updateBrellumer(const club::IBrellumerModel& b) {
    // The old figure goes before the early returns, so a character of class 0, or one without a
    // provider, leaves the holder empty.
    removeBrellumerAnimation();
    if (b.brellumerClass() == 0) return;
    _provider = _factory.getBrellumer(b).getAnimationProvider();
    if (!_provider) return;
    _provider->setForcedAngle(std::nan("")); // the resolution scene may have forced a direction
    _provider->displayBall(b.hasBall(), _carriedBall);
    // STATIC is only the starting pose from which the figure is fetched; updateAnimation below
    // then sets the one that fits the character's state.
    _provider->setAnimationAndAngle(sprites::BrellumerAnimKeys::STATIC, getAngle(b));
    _figure = _provider->currentAnimation();
    if (_figure) {
        // Position and scale are reset on the figure because its size here comes from the holder's
        // own SCALE.
        _figure->x = _figure->y = 0;
        _figure->scaleX = _figure->scaleY = 1;
        addChild(_figure);
    }
    updateAnimation(b);
}

void BrellumerSpriteHolderView::removeBrellumerAnimation() {
    if (!_provider) return;
    // The figure is detached only while it is still this holder's child; if it has been placed
    // elsewhere, it stays there.
    if (_figure && _figure->parent() == this) removeChild(*_figure);
    _provider = nullptr;
    _figure.reset();
}

void BrellumerSpriteHolderView::updateAnimation(const club::IBrellumerModel& b) {
    if (_provider) _provider->setAnimationAndAngle(getAnimation(b), getAngle(b));
}

sprites::AnimationKey BrellumerSpriteHolderView::getAnimation(const club::IBrellumerModel& model) const {
    using Keys = sprites::BrellumerAnimKeys;
    const auto* inMatch = dynamic_cast<const BrellumerInMatchModel*>(&model);
    if (!inMatch) return Keys::STATIC;
    const auto& b = *inMatch;
    // Being out of action takes precedence over the order: a KO character with a fire order still
    // shows the KO pose.
    if (b.status == protocol::BrellumerStatus::KO || b.status == protocol::BrellumerStatus::WOUNDED)
        return Keys::STATIC_KO_FACE;
    if (b.order().emptyOrder()) return Keys::STATIC;
    switch (b.order().mainElement().value_or(Element{})) {
    case Element::AIR:
        return Keys::STATIC_AIR;
    case Element::EARTH:
        return Keys::STATIC_EARTH;
    case Element::FIRE:
        return Keys::STATIC_FIRE;
    case Element::WATER:
        return Keys::STATIC_WATER;
    default:
        return Keys::STATIC;
    }
}

double BrellumerSpriteHolderView::getAngle(const club::IBrellumerModel& model) const {
    const auto* b = dynamic_cast<const BrellumerInMatchModel*>(&model);
    // A model that is not in a match has no side and faces as the left team does.
    return !b || b->side() == protocol::Side::LEFT ? LEFT_ANIMATION_ANGLE : RIGHT_ANIMATION_ANGLE;
}

void BrellumerSpriteHolderMediator::show(const BrellumerPtr& brellumer) {
    // The callback reads the character when it runs: a queued one shows its latest state.
    std::weak_ptr<BrellumerInMatchModel> weak = brellumer;
    BrellumerSpriteHolderView* view = &_view;
    _onReady([weak, view] {
        if (auto b = weak.lock()) view->updateBrellumer(*b);
    });
}

void BrellumerSpriteHolderMediator::onRegister() {
    const auto select = [this](const BrellumerPtr& b) {
        // An empty selection is ignored, so the previous character and its id stay on the card.
        if (!b) return;
        _view.brellumerId = b->id();
        show(b);
    };
    eventMap += _context.on(TeamPanelSelectedBrellumerChangedEvent::EVENT, [select](platform::Event& e) {
        select(e.as<TeamPanelSelectedBrellumerChangedEvent>()->brellumer);
    });
    // A resumed or watched match may have chosen its character before the card was on screen.
    select(_teamPanel.selectedBrellumer());
    // Both kinds of update lead to a full redraw, as either can alter the pose. The id is compared
    // when the event arrives, so a new selection needs no new subscription: with 7 selected, an
    // update of 9 is skipped.
    for (const std::string& type :
         std::initializer_list<std::string>{BrellumerOrderUpdatedEvent::EVENT, BrellumerUpdatedEvent::EVENT})
        eventMap += _field.on(type, [this](platform::Event& e) {
            auto& b = e.as<BrellumerEvent>()->brellumer;
            if (b && _view.brellumerId == b->id()) show(b);
        });
}

} // namespace brellum::client::match
