#pragma once
// The skins of the combat log window: the window with its filter boxes, turn buttons and scrolled
// rows; a report row with a subject picture on each side and its own scrolling text; the subject
// picture (class cube, roll gauge, three status icons, or a test's difficulty); the filter boxes.
// The window's view gives them meaning; these carry the pictures and the boxes' states.

#include "client/premiumservice/premium_widgets.h"
#include "protocol/records.h"
#include "toolkit/ui/scrolling.h"
#include "toolkit/ui/text_zone.h"
#include "toolkit/ui/widgets.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brellum::client::match {

/// Makes a symbol of the loaded art ("library:Symbol", or an effect's class name); null when the
/// art does not have it.
using ArtMaker = std::function<std::shared_ptr<platform::DisplayObject>(const std::string& name)>;

using premiumservice::ClassCube;

class ActionSubjectIcon : public toolkit::ui::BaseComponent {
public:
    static constexpr const char* ICON_NONE = "none";
    static constexpr const char* ICON_KO = "ko";
    static constexpr const char* ICON_STUN = "stun";
    static constexpr const char* ICON_BONUS = "bonus";
    static constexpr const char* ICON_MALUS = "malus";
    static constexpr const char* ICON_CATCH_BALL = "catch_ball";
    static constexpr const char* ICON_LOSS_BALL = "loss_ball";
    /// The still icons stop on their label; the others play from it.
    void setIcon(const std::string& label);
    const std::string& icon() const { return _icon; }

private:
    std::string _icon = ICON_NONE;
};

class ActionSubject : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* GEARINGS = "com.zizivazadadir.brellum.client.components.combatlog.Gearings";
    static constexpr const char* WINNER_FX = "com.zizivazadadir.brellum.client.components.combatlog.WinnerFX";

    static constexpr const char* CUBE = "brellumer_cubes:BrellumerCubeSprite";

    const std::shared_ptr<toolkit::ui::Gauge>& gauge() const { return _gauge; }
    /// The character's cube, made in its holder on first use; null without art.
    std::shared_ptr<ClassCube> cube();
    const std::shared_ptr<ActionSubjectIcon>& icon(int i) const { return _icons.at(i - 1); }
    void setBackgroundColor(std::uint32_t rgb);
    /// A frame of the character's side colour round its picture: two characters of one class, one
    /// on each side, read apart. Null takes it away.
    void setSideMark(std::optional<std::uint32_t> rgb);
    bool sideMarkShown() const { return _sideMark && _sideMark->parent(); }
    /// A test's difficulty: no cube, no icons, the gearing effect; otherwise the reverse.
    void setDifficulty(bool on);
    void setCritical(bool on);
    double maxGaugeValue() const { return _maxGaugeValue; }
    void setMaxGaugeValue(double value);
    /// Where the effects and the cube come from; without it they are not shown.
    ArtMaker art;
    bool difficultyShown() const;
    bool criticalShown() const;

protected:
    void initArtworkInstances() override;

private:
    void show(platform::DisplayObjectContainer& holder, const char* effect);
    std::shared_ptr<toolkit::ui::Gauge> _gauge;
    std::shared_ptr<platform::Sprite> _cubeHolder;
    std::shared_ptr<ClassCube> _cube;
    std::array<std::shared_ptr<ActionSubjectIcon>, 3> _icons;
    std::shared_ptr<platform::DisplayObject> _cubeBackground;
    std::shared_ptr<platform::Shape> _sideMark;
    std::shared_ptr<toolkit::ui::ColorableZone> _background;
    std::shared_ptr<platform::MovieClip> _difficultyHolder, _criticalHolder;
    double _maxGaugeValue = 120;
};

/// One row of the log: the two subjects and the row's own scrolling text.
class ActionReport : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr double TEXT_X = 290, TEXT_Y = 10, TEXT_WIDTH = 340, TEXT_HEIGHT = 70;
    const std::shared_ptr<platform::Sprite>& leftSubject() const { return _left; }
    const std::shared_ptr<platform::Sprite>& rightSubject() const { return _right; }
    const std::shared_ptr<toolkit::ui::TextZone>& text() const { return _text; }
    /// The smallest size a long entry's text takes to fit its row before it scrolls.
    static constexpr double MIN_TEXT_SIZE = 9;
    /// Sets the text in the format's size, or a smaller one down to MIN_TEXT_SIZE when it would not
    /// fit the row: a long entry reads whole instead of losing its last line behind a scroll bar.
    void setFittedText(const platform::Markup& text, platform::TextFormat format);
    /// Lays the text out now; the scroll bar is a child exactly when the text can scroll.
    void updateScrollBarEnabled();
    bool scrollBarShown() const { return _scrollBar && _scrollBar->parent() == this; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::Sprite> _left, _right;
    std::shared_ptr<toolkit::ui::ScrollBar> _scrollBar;
    std::shared_ptr<toolkit::ui::TextZone> _text;
    std::unique_ptr<toolkit::ui::ScrollManager> _scroll;
};

/// A filter box; it starts ticked.
class PopCheckBox : public toolkit::ui::CheckBox {
protected:
    void onConstruct() override;
};

class BrellumerPopCheckbox : public PopCheckBox {
public:
    /// `classSkinId`: the cube shown when the art has none for the skin.
    void setBrellumerCube(int skinId, int classSkinId = 0);
    const std::shared_ptr<ClassCube>& cube() const { return _cube; }
    /// Where the cube comes from.
    ArtMaker art;

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::Sprite> _cubeHolder;
    std::shared_ptr<ClassCube> _cube;
};

class TeamPopCheckBox : public PopCheckBox {
public:
    void setCubesColor(std::uint32_t rgb);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<toolkit::ui::ColorableZone> _color;
};

/// The window. "mine" is always side LEFT and "their" side RIGHT, whoever the player is.
class CombatLog : public toolkit::ui::ArtworkInstanceContainer {
public:
    /// Throws club::IllegalOperationError for an index outside 0..4.
    BrellumerPopCheckbox& getBrellumerCheckbox(protocol::Side side, int index) const;
    TeamPopCheckBox& mineAll() const { return *_mineAll; }
    TeamPopCheckBox& theirAll() const { return *_theirAll; }
    toolkit::ui::CheckBox& kindBox(const std::string& name) const;
    void setTurn(const std::string& text);
    std::string turn() const;
    toolkit::ui::Button& prevTurnButton() const { return *_prev; }
    toolkit::ui::Button& nextTurnButton() const { return *_next; }
    toolkit::ui::Button& close() const { return *_close; }
    toolkit::ui::ScrollContent& container() const { return *_container; }
    const std::shared_ptr<toolkit::ui::ScrollBar>& scroll() const { return _scroll; }

protected:
    void initArtworkInstances() override;
    /// Each box of the side takes the state of the side's box; nothing is raised.
    void changeAllMine();
    void changeAllTheir();

private:
    std::shared_ptr<TeamPopCheckBox> _mineAll, _theirAll;
    std::array<std::shared_ptr<BrellumerPopCheckbox>, 5> _mine, _their;
    std::map<std::string, std::shared_ptr<toolkit::ui::CheckBox>> _kinds;
    std::shared_ptr<platform::TextField> _turn;
    std::shared_ptr<toolkit::ui::Button> _prev, _next, _close;
    std::shared_ptr<toolkit::ui::ScrollContent> _container;
    std::shared_ptr<toolkit::ui::ScrollBar> _scroll;
};

/// Registers the widget classes of the combat log's skins.
void registerCombatLogWidgets();

} // namespace brellum::client::match
