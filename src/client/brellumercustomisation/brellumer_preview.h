#pragma once
// The edited character as an animated figure on the character editor: a sprite factory that keeps
// only the figure it made last, the holder that plays the editor's chosen animation in it, and the
// holder's mediator, which lets the figure go when the holder leaves the screen.

#include "client/assets/art_libs.h"
#include "client/match/panels/sprite_holder.h"

#include <memory>
#include <optional>

namespace brellum::client::brellumercustomisation {

/// Every request makes a new figure and frees the one before, so at most one exists at a time.
class UniqueBrellumerSpriteFactory : public match::IBrellumerSpriteFactory {
public:
    sprites::IBrellumerSprite& getBrellumer(const club::IBrellumerModel& brellumer,
                                            const std::optional<std::string>& look = std::nullopt) override;
    void clear() override;

private:
    std::unique_ptr<sprites::BrellumerSprite> _sprite;
};

/// Plays the animation the editor has chosen, always facing the player's right at 60 degrees.
class BrellumerEditorSpriteHolderView : public match::BrellumerSpriteHolderView {
public:
    static constexpr double ANGLE = 60;
    BrellumerEditorSpriteHolderView(match::IBrellumerSpriteFactory& factory,
                                    sprites::IEquipementData& carriedBall)
        : BrellumerSpriteHolderView(factory, carriedBall) {}
    void setCurrentAnimationKey(sprites::AnimationKey key) { _key = std::move(key); }
    /// The chosen key; the still pose until the editor has given one.
    sprites::AnimationKey getAnimation(const club::IBrellumerModel&) const override {
        return _key.value_or(sprites::BrellumerAnimKeys::STATIC);
    }
    double getAngle(const club::IBrellumerModel&) const override { return ANGLE; }

private:
    std::optional<sprites::AnimationKey> _key;
};

class BrellumerEditorSpriteHolderMediator : public platform::Mediator {
public:
    explicit BrellumerEditorSpriteHolderMediator(BrellumerEditorSpriteHolderView& view)
        : _view(view) {}
    void onRemove() override { _view.removeBrellumerAnimation(); }

private:
    BrellumerEditorSpriteHolderView& _view;
};

} // namespace brellum::client::brellumercustomisation
