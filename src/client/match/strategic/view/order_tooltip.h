#pragma once
// The picture of a character's order that its field tooltip shows under the text: the character,
// then either its class order's icon, or its three element pills and an arrowhead to its target
// (a character, or a cell). Made anew each time the tooltip opens, so it shows the order as it is.

#include "client/match/strategic/model/brellumer_in_match.h"
#include "client/match/strategic/model/match_color_scheme.h"
#include "client/match/strategic/view/field_widgets.h"
#include "client/shell/color_scheme.h"

#include <array>
#include <memory>
#include <string>

namespace brellum::client::match {

class CubeSpriteFactory;

namespace components {

/// One end of an order, pictured as the ball, a character or a cell. (The skins' namespace keeps
/// it apart from the order's own TargetType.)
class TargetType : public ArtworkInstanceContainer {
public:
    static constexpr const char* TYPE_BALL = "ball";
    static constexpr const char* TYPE_BRELLUMER = "brellumer";
    static constexpr const char* TYPE_CASE = "case";

    /// Shows the picture of that kind alone; any other kind throws IllegalOperationError and
    /// leaves all three hidden.
    void setType(const std::string& type);
    /// The character picture: its cube, the ball badge while it holds the ball, and one glow of
    /// its side's colour.
    void setBrellumerInfos(std::shared_ptr<platform::DisplayObject> picture, bool hasBall,
                           std::uint32_t color);
    platform::DisplayObject& ballPicture() const { return *_ball; }
    platform::DisplayObject& brellumerPicture() const { return *_brellumer; }
    platform::DisplayObject& cellPicture() const { return *_cell; }
    toolkit::ui::PlaceHolder& spriteHolder() const { return *_spriteHolder; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::DisplayObject> _ball, _brellumer, _cell, _ballBadge;
    std::shared_ptr<toolkit::ui::PlaceHolder> _spriteHolder;
};

} // namespace components

class TargetTooltip : public ArtworkInstanceContainer {
public:
    components::TargetType& launcher() const { return *_launcher; }
    components::TargetType& target() const { return *_target; }
    ArrowPill& order(int slot) const { return *_orders.at(slot); }
    ColorableArrowhead& arrowhead() const { return *_arrowhead; }
    platform::DisplayObject& classOrder() const { return *_classOrder; }
    OrderClassIcon& classOrderIcon() const { return *_classOrderIcon; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<components::TargetType> _launcher, _target;
    std::array<std::shared_ptr<ArrowPill>, 3> _orders;
    std::shared_ptr<ColorableArrowhead> _arrowhead;
    std::shared_ptr<platform::DisplayObject> _classOrder;
    std::shared_ptr<OrderClassIcon> _classOrderIcon;
};

class TargetTooltipView : public TargetTooltip {
public:
    static constexpr const char* SYMBOL = "match_field:TargetTooltipUI";
    static constexpr std::uint32_t CLASS_ORDER_BACKGROUND = 0xC4AE8D;

    /// A new picture from the field's art; ArtError when the art lacks it.
    static std::shared_ptr<TargetTooltipView> make(const platform::ArtLibraries& libraries,
                                                   const shell::IColorScheme& colors,
                                                   const IMatchColorScheme& scheme,
                                                   const CubeSpriteFactory& cubes);
    /// Draws the character's order of this moment.
    void update(const BrellumerInMatchModel& brellumer);

private:
    void show(components::TargetType& picture, const BrellumerInMatchModel& brellumer) const;
    const shell::IColorScheme* _colors = nullptr;
    const IMatchColorScheme* _scheme = nullptr;
    const CubeSpriteFactory* _cubes = nullptr;
};

} // namespace brellum::client::match
