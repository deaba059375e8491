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

namespace brellum::client::match {

class CubeSpriteFactory;

/// One end of an order: a character (its cube, the ball badge, a halo of its side's colour) or a cell.
class TargetPicture : public ArtworkInstanceContainer {
public:
    void showBrellumer(std::shared_ptr<platform::DisplayObject> cube, bool hasBall, std::uint32_t sideColor);
    void showCell();
    bool showsCell() const { return _cell->visible; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::DisplayObject> _cell, _ball;
    std::shared_ptr<platform::DisplayObjectContainer> _cubeHolder;
};

class TargetTooltip : public ArtworkInstanceContainer {
public:
    TargetPicture& launcher() const { return *_launcher; }
    TargetPicture& target() const { return *_target; }
    ArrowPill& order(int slot) const { return *_orders.at(slot); }
    platform::DisplayObject& arrowhead() const { return *_arrowhead; }
    platform::DisplayObject& classOrder() const { return *_classOrder; }
    OrderClassIcon& classOrderIcon() const { return *_classOrderIcon; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<TargetPicture> _launcher, _target;
    std::array<std::shared_ptr<ArrowPill>, 3> _orders;
    std::shared_ptr<platform::DisplayObject> _arrowhead, _classOrder;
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
    void show(TargetPicture& picture, const BrellumerInMatchModel& brellumer) const;
    const shell::IColorScheme* _colors = nullptr;
    const IMatchColorScheme* _scheme = nullptr;
    const CubeSpriteFactory* _cubes = nullptr;
};

} // namespace brellum::client::match
