/*
 * Pairs each view with a mediator: the view owns its artwork and offers methods that change it,
 * while the mediator holds the view, the field model and the coordinate converter and joins them
 * in onRegister. Cubes are obtained through CubeSpriteFactory, whose virtual method lets a
 * subclass supply other pictures, for the field sprite and for the order picture in its tooltip
 * alike. Factories, colour schemes, translator, libraries and models are mostly kept as plain
 * references, so they must outlive the objects declared here.
 */
#pragma once
// What stands on the field: a character's sprite (its cube, side halo, carried ball, class-order
// mark, knocked-out look and tooltip), where an own character's drag starts; the ball marker on the
// ground or in the air; and the class-order marks of the opponent's characters.

#include "client/i18n/translator.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/view/coords.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"
#include "client/shell/overlays/drag_drop.h"
#include "platform/art.h"
#include "toolkit/ui/artwork.h"

#include <memory>
#include <optional>

namespace brellum::client::premiumservice {
// The forward declaration is enough for a shared_ptr member and a returned reference; code that
// calls into the cube needs the full type.
class ClassCube;
}

namespace brellum::client::match {

/// A character's cube picture, stopped on its skin when made. A skin the art lacks shows the first
/// frame (and is logged).
class BrellumerCubeSpriteView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "brellumer_cubes:BrellumerCubeSprite";
    BrellumerCubeSpriteView(const platform::ArtLibraries& libraries, int skinId);
    // Never dereferences null, because the constructor throws when the artwork is not a ClassCube.
    premiumservice::ClassCube& cube() const { return *_cube; }

private:
    std::shared_ptr<premiumservice::ClassCube> _cube;
};

/// The cube pictures of the characters.
class CubeSpriteFactory {
public:
    explicit CubeSpriteFactory(const platform::ArtLibraries& libraries)
        : _libraries(libraries) {}
    // Virtual so that a subclass can be destroyed through a pointer to this class.
    virtual ~CubeSpriteFactory() = default;
    /// A new BrellumerCubeSpriteView of the character's skin.
    virtual std::shared_ptr<platform::DisplayObject>
    getBrellumerCubeSprite(const club::IBrellumerModel& brellumer) const;

private:
    const platform::ArtLibraries& _libraries;
};

// Bound for life to one character's id and side; later changes arrive through updateBrellumer. It
// has to be owned by a shared_ptr before the pointer can roll over it, because the tooltip's
// callback relies on weak_from_this.
class BrellumerFieldRepresentationView : public platform::Sprite {
public:
    BrellumerFieldRepresentationView(const CubeSpriteFactory& cubes, const BrellumerPtr& brellumer,
                                     const shell::IColorScheme& colors, const IMatchColorScheme& scheme,
                                     const i18n::ITranslator& translator,
                                     const platform::ArtLibraries& libraries);

    BrellumerId brellumerId() const { return _id; }
    bool onPlayerSide() const { return _onPlayerSide; }
    void setHideHalo(bool hide);
    // Reads the cube's filter list instead of a flag of its own, so it holds only while the halo
    // is the one filter put there.
    bool haloHidden() const { return _cube->filters->empty(); }
    bool hasBall() const { return _hasBall; }
    void setHasBall(bool value);
    void setKo(bool value);
    void setWounded(bool value);
    bool wounded() const { return _wounded; }
    /// Only for this character: its place, ball, state, mark and tooltip.
    void updateBrellumer(const BrellumerInMatchModel& brellumer, Point2 at);
    void updateClassOrderIndicator(const OrderModel& order);
    void updateTooltip(const BrellumerInMatchModel& brellumer);
    /// The tooltip's text; the order's picture under it is made when the tooltip opens.
    const platform::Markup& tooltip() const { return _tooltip; }
    /// The character's order as its tooltip pictures it now.
    std::shared_ptr<platform::DisplayObject> orderPicture() const;
    toolkit::ui::BaseComponent& skin() const { return *_skin; }
    platform::DisplayObject& classOrderIndicator() const { return *_classOrderMark; }

    static constexpr double CUBE_SCALE = 1.2;

private:
    void applyAlpha();
    BrellumerId _id;
    protocol::Side _side;
    bool _onPlayerSide;
    // This and the other references are used again after construction, when the alpha, the tooltip
    // or the order's picture is made, not just while the sprite is built.
    const IMatchColorScheme& _scheme;
    const i18n::ITranslator& _translator;
    const CubeSpriteFactory& _cubes;
    const shell::IColorScheme& _colors;
    const platform::ArtLibraries& _libraries;
    // Weak, so that a sprite, or a tooltip holding on to it, does not keep a removed character
    // alive. orderPicture locks it at each use.
    std::weak_ptr<BrellumerInMatchModel> _brellumer;
    platform::Markup _tooltip;
    // Also serves as the sign that the roll-over listener is already in place.
    platform::Listener _tooltipRequest;
    std::shared_ptr<toolkit::ui::BaseComponent> _skin;
    std::shared_ptr<platform::DisplayObject> _cube, _ballFront, _ballBack, _classOrderMark;
    // Kept beside the cube's filter list so that the halo can be put back after being hidden
    // without being worked out again.
    platform::GlowFilter _halo;
    // The last state applied to the picture. updateBrellumer compares _hasBall with the model to
    // find a change.
    bool _hasBall = false, _ko = false, _wounded = false;
    // Null for an opponent's character.
    std::unique_ptr<shell::overlays::DragNDropStartWatcher> _dragWatcher;
    platform::Listener _click;
};

// Joins one character's sprite to the model and the drag events, and decides when its halo shows.
class BrellumerFieldRepresentationMediator : public shell::BrellumMediator {
public:
    BrellumerFieldRepresentationMediator(BrellumerFieldRepresentationView& view, FieldModel& field,
                                         const GridViewCoordConverter& converter,
                                         platform::ContextDispatcher& context,
                                         platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view)
        , _field(field)
        , _converter(converter)
        , _context(context) {}
    void onRegister() override;

private:
    // The halo is hidden only while the character is active and not being dragged. Selecting it
    // hides the halo, starting a drag brings it back, and the drop hides it again if the character
    // is still active.
    void updateHalo() { _view.setHideHalo(_active && !_dragging); }
    BrellumerFieldRepresentationView& _view;
    FieldModel& _field;
    const GridViewCoordConverter& _converter;
    platform::ContextDispatcher& _context;
    // Two separate flags, because selection and dragging begin and end through different events.
    bool _active = false, _dragging = false;
};

// Shows the loose ball by stopping one clip on one of two labelled frames.
class BrellballFieldRepresentationView : public platform::Sprite {
public:
    // Both labels must exist in the clip's artwork; state() reports the label of the current
    // frame, so it can be compared with these constants.
    static constexpr const char* GROUND_LABEL = "ground";
    static constexpr const char* AIR_LABEL = "air";
    explicit BrellballFieldRepresentationView(const platform::ArtLibraries& libraries);
    void groundState() { _clip->gotoAndStop(GROUND_LABEL); }
    void airState() { _clip->gotoAndStop(AIR_LABEL); }
    std::string state() const { return _clip->currentFrameLabel(); }

private:
    std::shared_ptr<platform::MovieClip> _clip;
};

// Places and shows the ball at each ball update that finds it loose, and hides it at the others. A
// carried ball is left to the carrier's sprite.
class BrellballFieldRepresentationMediator : public platform::Mediator {
public:
    BrellballFieldRepresentationMediator(BrellballFieldRepresentationView& view, FieldModel& field,
                                         const GridViewCoordConverter& converter)
        : _view(view)
        , _field(field)
        , _converter(converter) {}
    void onRegister() override;

private:
    BrellballFieldRepresentationView& _view;
    FieldModel& _field;
    const GridViewCoordConverter& _converter;
};

// A free-standing mark for one character, placed in view coordinates and separate from the mark
// inside the character's own sprite.
class ClassOrderIndicatorView : public platform::Sprite {
public:
    ClassOrderIndicatorView(BrellumerId id, const platform::ArtLibraries& libraries);
    BrellumerId brellumerId() const { return _id; }
    void update(Point2 at, bool shown);

private:
    BrellumerId _id;
};

// Filters the field's order events by the view's id, so one mediator serves one mark.
class ClassOrderIndicatorMediator : public platform::Mediator {
public:
    ClassOrderIndicatorMediator(ClassOrderIndicatorView& view, FieldModel& field,
                                const GridViewCoordConverter& converter)
        : _view(view)
        , _field(field)
        , _converter(converter) {}
    void onRegister() override;

private:
    ClassOrderIndicatorView& _view;
    FieldModel& _field;
    const GridViewCoordConverter& _converter;
};

} // namespace brellum::client::match
