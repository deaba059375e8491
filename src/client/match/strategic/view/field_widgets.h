#pragma once
// The skins of the planning field: the arrows and their pills, the order cube and its illustrated
// form, the class icon and button, the mask selector, the order panel and the field background.
// Each binds the named children of its art symbol (art/match).

#include "toolkit/ui/artwork.h"
#include "toolkit/ui/widgets.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace brellum::client::match {

using toolkit::ui::ArtworkInstanceContainer;
using toolkit::ui::Button;
using toolkit::ui::ColorableZone;

class ColorableArrowhead : public ArtworkInstanceContainer {
public:
    void setColor(std::uint32_t rgb) { _zone->setColor(rgb); }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<ColorableZone> _zone;
};

class ArrowPill : public ArtworkInstanceContainer {
public:
    void setColor(std::uint32_t rgb) { _zone->setColor(rgb); }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<ColorableZone> _zone;
};

/// A row of pills along the positive x axis with an arrowhead: the move arrow.
class ColorableArrow : public ArtworkInstanceContainer {
public:
    static constexpr int PILLS_COUNT = 94;

    double size() const { return _size; }
    /// Shows the pills on the shaft (below `size` less the arrowhead) and puts the arrowhead at the end.
    void setSize(double size);
    /// Pill i takes colour i modulo the count: three slots repeat along the arrow.
    void setArrowColors(const std::vector<std::uint32_t>& colors);
    ColorableArrowhead& arrowhead() const { return *_arrowhead; }
    const std::vector<std::shared_ptr<ArrowPill>>& pills() const { return _pills; }
    double arrowheadSize() const { return _arrowheadSize; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<ColorableArrowhead> _arrowhead;
    std::shared_ptr<platform::DisplayObject> _mask;
    std::vector<std::shared_ptr<ArrowPill>> _pills;
    std::vector<std::uint32_t> _colors;
    double _arrowheadSize = 0, _maskWidth = 1, _size = 0;
};

/// A path and an arrowhead: the pass arrow.
class Arrow : public ArtworkInstanceContainer {
public:
    double size() const { return _size; }
    void setSize(double size);
    platform::DisplayObject& arrowhead() const { return *_arrowhead; }
    ColorableZone& pathZone() const { return *_path; }
    double arrowheadSize() const { return _arrowheadSize; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::DisplayObject> _arrowhead;
    std::shared_ptr<ColorableZone> _path;
    double _arrowheadSize = 0, _pathWidth = 1, _size = 0;
};

/// The three-faced cube of an order: faces TOP 0, RIGHT 1, LEFT 2, each with a highlight.
class OrderCube : public toolkit::ui::BaseComponent {
public:
    static constexpr int TOP = 0, RIGHT = 1, LEFT = 2;
    static constexpr const char* FACE_PREFIX = "face";
    static constexpr const char* HIGHLIGHT_PREFIX = "highlight";
    static constexpr std::array<const char*, 3> SUFFIXES{"Top", "Right", "Left"};

    /// Throws IllegalOperationError for a face other than 0, 1 or 2.
    void setColor(int face, std::uint32_t rgb);
    std::uint32_t color(int face) const;
    void enableHighlight(int face);
    void disableHighlight(int face);
    bool highlighted(int face) const;
    /// The face under a point of the cube's own space, or -1 off the cube. The art's three faces
    /// meet at the origin; the top one lies above the two edges that rise from there, 0.58 up for
    /// each unit across (the parts' boxes overlap, so their boxes cannot tell).
    int faceAt(platform::Point local) const;
    static constexpr double TOP_EDGE_SLOPE = 0.58;

protected:
    void initArtworkInstances() override;
    void onConstruct() override;
    /// The colour zone of a face; the illustrated cube finds it inside the face.
    virtual std::shared_ptr<ColorableZone> faceZone(int face);
    static void checkFace(int face);

private:
    std::array<std::shared_ptr<ColorableZone>, 3> _faces;
    std::array<std::shared_ptr<platform::DisplayObject>, 3> _highlights;
};

/// The cube with an element icon on each face.
class IllustratedOrderCube : public OrderCube {
public:
    void setVisibleIcons(bool visible);
    /// An element 1 to 4, or 0 for none; any other throws IllegalOperationError "Unknown orderType".
    void setFaceElement(int face, int element);

protected:
    void initArtworkInstances() override;
    std::shared_ptr<ColorableZone> faceZone(int face) override;

private:
    std::array<std::shared_ptr<platform::MovieClip>, 3> _icons;
};

/// One frame a character class: frame n shows class n; a number without a frame keeps the frame.
class OrderClassIcon : public ArtworkInstanceContainer {
public:
    void setClassIcon(int brellumerClass) {
        if (brellumerClass >= 1 && brellumerClass <= totalFrames()) gotoAndStop(brellumerClass);
    }
};

class OrderClassButton : public Button {
public:
    void setClass(int brellumerClass);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<OrderClassIcon> _icon;
    int _class = 1;
};

/// The three masks of the masked class: CLASS 1, PSYCHO 2, COWARD 3.
class OrvaneMaskSelector : public ArtworkInstanceContainer {
public:
    /// Each button is selected exactly when its mask is the value; 0 selects none.
    void setSelectedMask(int mask);
    const std::shared_ptr<Button>& classButton() const { return _buttons[0]; }
    const std::shared_ptr<Button>& psychoButton() const { return _buttons[1]; }
    const std::shared_ptr<Button>& cowardButton() const { return _buttons[2]; }
    /// The button of a mask 1 to 3.
    const std::shared_ptr<Button>& button(int mask) const { return _buttons.at(mask - 1); }

protected:
    void initArtworkInstances() override;

private:
    std::array<std::shared_ptr<Button>, 3> _buttons;
};

class OrderPanel : public ArtworkInstanceContainer {
public:
    platform::DisplayObjectContainer& elementsPanel() const { return *_elementsPanel; }
    const std::shared_ptr<Button>& airButton() const { return _air; }
    const std::shared_ptr<Button>& earthButton() const { return _earth; }
    const std::shared_ptr<Button>& fireButton() const { return _fire; }
    const std::shared_ptr<Button>& waterButton() const { return _water; }
    const std::shared_ptr<OrderClassButton>& classOrderButton() const { return _classOrder; }
    const std::shared_ptr<Button>& ballHolder() const { return _ballHolder; }
    const std::shared_ptr<OrderCube>& orderCube() const { return _cube; }
    const std::shared_ptr<OrvaneMaskSelector>& orvaneMaskSelector() const { return _masks; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::DisplayObjectContainer> _elementsPanel;
    std::shared_ptr<Button> _air, _earth, _fire, _water, _ballHolder;
    std::shared_ptr<OrderClassButton> _classOrder;
    std::shared_ptr<OrderCube> _cube;
    std::shared_ptr<OrvaneMaskSelector> _masks;
};

/// The picture under the field: one frame a stadium, labelled with the stadium's name.
class FieldBackground : public platform::MovieClip {
public:
    void setField(const std::string& label) { gotoAndStop(label); }
};

/// Registers the skins above under the base names the field's art uses.
void registerFieldClasses();

} // namespace brellum::client::match
