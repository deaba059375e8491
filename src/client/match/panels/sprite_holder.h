#pragma once
// The selected character's figure on the team panel's card: its one shared match sprite,
// borrowed while the planning screen shows and standing still in a pose that tells its order.

#include "client/match/panels/team_panel_model.h"
#include "client/match/strategic/model/field_model.h"
#include "platform/display.h"
#include "platform/mediators.h"
#include "sprites/character.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace brellum::client::match {

/// One animated sprite per character model for the whole match, shared by the card's figure and
/// the resolution scene. Two model objects of one id get two sprites.
class IBrellumerSpriteFactory {
public:
    virtual ~IBrellumerSpriteFactory() = default;
    virtual sprites::IBrellumerSprite&
    getBrellumer(const club::IBrellumerModel& model,
                 const std::optional<std::string>& look = std::nullopt) = 0;
    /// Releases every sprite.
    virtual void clear() = 0;
};

class InGameBrellumerSpriteFactory : public IBrellumerSpriteFactory {
public:
    sprites::IBrellumerSprite& getBrellumer(const club::IBrellumerModel& model,
                                            const std::optional<std::string>& look = std::nullopt) override;
    void clear() override;

private:
    /// What the sprite engine reads of a character, read when the sprite is made.
    struct Looks : sprites::IBrellumerModel {
        explicit Looks(const club::IBrellumerModel& m)
            : model(m) {}
        const club::IBrellumerModel& model;
        int brellumerClass() const override { return model.brellumerClass(); }
        int gender() const override { return model.gender(); }
        bool isUniqueCharacter() const override { return model.isUniqueCharacter(); }
        std::uint32_t uniqueCharacter() const override {
            return static_cast<std::uint32_t>(model.uniqueCharacter());
        }
        toolkit::Color3 hairColor() const override { return model.hairColor(); }
        toolkit::Color3 eyesColor() const override { return model.eyeColor(); }
        toolkit::Color3 skinColor() const override { return model.skinColor(); }
        toolkit::Color3 teamColor() const override { return model.teamColor(); }
    };
    sprites::InGameBrellumerSpriteFactory _sprites;
    std::map<const club::IBrellumerModel*, std::unique_ptr<Looks>> _looks;
};

class BrellumerSpriteHolderView : public platform::Sprite {
public:
    static constexpr double LEFT_ANIMATION_ANGLE = 300, RIGHT_ANIMATION_ANGLE = 120, SCALE = 2;

    /// `carriedBall`: the clips of the carried ball, shown on a figure that holds it.
    BrellumerSpriteHolderView(IBrellumerSpriteFactory& factory, sprites::IEquipementData& carriedBall);
    ~BrellumerSpriteHolderView() override = default;

    /// Rebuilds the figure: none for a character of class 0.
    void updateBrellumer(const club::IBrellumerModel& brellumer);
    /// Lets the figure go; one that another parent has taken meanwhile is only forgotten.
    void removeBrellumerAnimation();
    void updateAnimation(const club::IBrellumerModel& brellumer);
    /// On the match's card, the pose that tells a character's state and order, facing its side;
    /// a character out of a match stands still facing left.
    virtual sprites::AnimationKey getAnimation(const club::IBrellumerModel& brellumer) const;
    virtual double getAngle(const club::IBrellumerModel& brellumer) const;
    std::optional<BrellumerId> brellumerId;
    const std::shared_ptr<platform::DisplayObject>& figure() const { return _figure; }

private:
    IBrellumerSpriteFactory& _factory;
    sprites::IEquipementData& _carriedBall;
    sprites::SpindrelAnimationProvider* _provider = nullptr;
    std::shared_ptr<platform::DisplayObject> _figure;
};

/// Runs a callback now when the match's art is ready, else queued, in order, until it is.
struct OnMatchReady {
    std::function<void(std::function<void()>)> run;
    void operator()(std::function<void()> callback) const { run(std::move(callback)); }
};

/// Follows the team panel's selection; lets the figure go when the planning screen leaves.
class BrellumerSpriteHolderMediator : public platform::Mediator {
public:
    BrellumerSpriteHolderMediator(BrellumerSpriteHolderView& view, platform::ContextDispatcher& context,
                                  FieldModel& field, OnMatchReady& onReady, const TeamPanelModel& teamPanel)
        : _view(view)
        , _context(context)
        , _field(field)
        , _onReady(onReady)
        , _teamPanel(teamPanel) {}
    void onRegister() override;
    void onRemove() override { _view.removeBrellumerAnimation(); }

private:
    void show(const BrellumerPtr& brellumer);
    BrellumerSpriteHolderView& _view;
    platform::ContextDispatcher& _context;
    FieldModel& _field;
    OnMatchReady& _onReady;
    const TeamPanelModel& _teamPanel;
};

} // namespace brellum::client::match
