#pragma once
// The skins of the match's side panels: the score board (names, sigils, two-digit scores, turn,
// periods, hourglass, gong), the team panel (team tabs, five character tabs, the card of the
// selected character) and the stadium panel, with the small pictures they hold (sigil, order
// cube, class-order icon, attribute tags, stadium picture). They show; the panels' views decide.

#include "client/match/combatlog/combat_log_widgets.h"
#include "client/match/strategic/view/field_widgets.h"
#include "client/premiumservice/stadium_preview.h"
#include "toolkit/ui/widgets.h"
#include "toolkit/utils/geometry.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace brellum::client::match {

using premiumservice::Blason;
using premiumservice::StadiumPreview;

// The picture of a class's order is the order panel's OrderClassIcon, one frame a class.

/// A value with its pictogram: "pv" shows a heart, "regen" a leaf.
class AttributeTag : public toolkit::ui::BaseComponent {
public:
    static constexpr const char* FIRE = "feu";
    static constexpr const char* WATER = "eau";
    static constexpr const char* AIR = "air";
    static constexpr const char* EARTH = "terre";
    static constexpr const char* HEALTH = "pv";
    static constexpr const char* REGENERATION = "regen";
    /// Throws premiumservice::ArgumentError for anything but the six constants, keeping its
    /// pictogram; a constant the art has no pictogram for keeps it too.
    void setAttribute(const std::string& attribute);
    void setValue(const std::string& text);
    std::string value() const;

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::TextField> _value;
    std::shared_ptr<platform::MovieClip> _icon;
};

/// A sigil drawn through a mask: the vector shape that is the first child of "maskSprite" masks
/// "blasonSprite" by its alpha.
class FieldBlason : public toolkit::ui::ArtworkInstanceContainer {
public:
    platform::MovieClip& blason() const { return *_blason; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::MovieClip> _blason, _mask;
};

// ---- score board

/// The spectator's gong, which stands in the gong's place: its art stops on frames 1, 2, 8, 9 and
/// 10, and frame 8 ends its click. Nothing listens to it.
class SpectateurGongButton : public toolkit::ui::Button {};

class ScoreIndicatorDigit : public toolkit::ui::ArtworkInstanceContainer {
public:
    /// Throws std::range_error outside 0..9; the same digit again does nothing.
    void setDigit(int digit);
    int digit() const { return _digit; }

private:
    int _digit = 0;
};

class ScoreIndicator : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr int MAX_SCORE = 99;
    /// The digits follow on the next frame (one update for several changes in a frame). A score
    /// outside 0..99 is shown clamped and logged.
    void setScore(int score);
    int score() const { return _score; }
    ScoreIndicatorDigit& unitDigitIndicator() const { return *_unit; }
    ScoreIndicatorDigit& decadeDigitIndicator() const { return *_decade; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<ScoreIndicatorDigit> _unit, _decade;
    int _score = 0;
    platform::Listener _nextFrame;
};

class PeriodIndicator : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* NONE = "none";
    static constexpr const char* ACTIVE = "active";
    static constexpr const char* DONE = "done";
    void setState(const std::string& state);
    const std::string& state() const { return _state; }

private:
    std::string _state = NONE;
};

class PeriodPanel : public toolkit::ui::ArtworkInstanceContainer {
public:
    /// Throws std::range_error "Max period count must be a number between 1 and 4 !" outside 1..4.
    void setMaxPeriod(int count);
    int maxPeriod() const { return _maxPeriod; }
    void setCurrentPeriod(int period);
    PeriodIndicator& indicator(int i) const;

private:
    int _maxPeriod = 2;
};

class Chrono : public toolkit::ui::BaseComponent {
public:
    void setTime(const std::string& text);
    std::string time() const;
    /// The fraction of the phase left, 1 full to 0 empty; outside 0..1 it is clamped.
    void setProgression(double fraction);
    int glassFrame() const;

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::TextField> _label;
    std::shared_ptr<platform::MovieClip> _top, _bottom;
};

class ScoreBoard : public toolkit::ui::ArtworkInstanceContainer {
public:
    /// A spectator sees the spectator's gong in place of the gong.
    void setSpectatorMode(bool spectator);
    Chrono& chrono() const { return *_chrono; }
    void setTurnIndicator(const std::string& text);
    std::string turnIndicator() const;
    PeriodPanel& periodPanel() const { return *_periods; }
    void setLeftName(const std::string& name);
    void setRightName(const std::string& name);
    ScoreIndicator& leftScore() const { return *_leftScore; }
    ScoreIndicator& rightScore() const { return *_rightScore; }
    /// Where the sigils go; the sigils are the club art's, made by the panel's view.
    platform::Sprite& leftBlasonHolder() const { return *_leftBlason; }
    platform::Sprite& rightBlasonHolder() const { return *_rightBlason; }
    toolkit::ui::Button& gongButton() const { return *_gong; }
    SpectateurGongButton& spectatorGongButton() const { return *_spectatorGong; }
    platform::TextField& leftNameField() const { return *_leftName; }
    platform::TextField& rightNameField() const { return *_rightName; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<Chrono> _chrono;
    std::shared_ptr<platform::TextField> _turn, _leftName, _rightName;
    std::shared_ptr<PeriodPanel> _periods;
    std::shared_ptr<ScoreIndicator> _leftScore, _rightScore;
    std::shared_ptr<platform::Sprite> _leftBlason, _rightBlason;
    std::shared_ptr<toolkit::ui::Button> _gong;
    std::shared_ptr<SpectateurGongButton> _spectatorGong;
};

// ---- team panel

class TeamTab : public toolkit::ui::Button {
public:
    std::uint32_t clubColor() const;
    void setClubColor(std::uint32_t rgb);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<toolkit::ui::ColorableZone> _color;
};

class BrellumerTab : public toolkit::ui::Button {
public:
    toolkit::ui::Gauge& lifeGauge() const { return *_life; }
    platform::Sprite& placeholder() const { return *_placeholder; }
    std::optional<std::int64_t> brellumerId;

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<toolkit::ui::Gauge> _life;
    std::shared_ptr<platform::Sprite> _placeholder;
};

class OrderSpellTooltipHandler : public toolkit::ui::BaseComponent {
public:
    void setClassIcon(int brellumerClass);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<OrderClassIcon> _icon;
};

class ActiveBrellumerInfos : public toolkit::ui::ArtworkInstanceContainer {
public:
    void setBrellumerName(const std::string& name);
    void setClassRole(const std::string& text);
    void setHasBall(bool on);
    bool hasBall() const;
    IllustratedOrderCube& orderCube() const { return *_cube; }
    AttributeTag& lifeTag() const { return *_life; }
    AttributeTag& regenTag() const { return *_regen; }
    OrderSpellTooltipHandler& orderSpellIcon() const { return *_spell; }
    /// Throws club::IllegalOperationError when the holder or its "colorGauge" is missing.
    toolkit::ui::Gauge& gauge(const std::string& element) const;
    toolkit::ui::BaseComponent& gaugeHolder(const std::string& element) const;
    platform::TextField& nameField() const { return *_name; }
    platform::Sprite& figureHolder() const { return *_figure; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::TextField> _name, _class;
    std::shared_ptr<platform::DisplayObject> _ball;
    std::shared_ptr<IllustratedOrderCube> _cube;
    std::shared_ptr<AttributeTag> _life, _regen;
    std::shared_ptr<OrderSpellTooltipHandler> _spell;
    std::shared_ptr<platform::Sprite> _figure;
};

class TeamPanel : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr int TAB_NUMBER_IN_A_ROW = 5;
    int activeTeamTab() const { return _activeTeam; }
    int activeBrellumerTab() const { return _activeBrellumer; }
    ActiveBrellumerInfos& activeBrellumerInfos() const { return *_infos; }

protected:
    void initArtworkInstances() override;
    /// Throws std::range_error above 1.
    void changeActiveTeamTab(unsigned index);
    /// Throws std::range_error above 4.
    void changeActiveBrellumerTab(unsigned index);
    platform::MovieClip& brellumerTabbedBox() const { return *_brellumerBox; }
    platform::MovieClip& teamTabbedBox() const { return *_teamBox; }

private:
    std::shared_ptr<ActiveBrellumerInfos> _infos;
    std::shared_ptr<platform::MovieClip> _teamBox, _brellumerBox;
    int _activeTeam = 0, _activeBrellumer = 0;
};

// ---- stadium panel

class StadiumPanel : public toolkit::ui::ArtworkInstanceContainer {
public:
    StadiumPreview& stadium() const { return *_stadium; }
    void setStadiumName(const std::string& text);
    void setDurationIndicator(const std::string& text);
    void setRulesDesc(const std::string& text);
    /// Kept hidden whatever it holds.
    void setSpecialRulesDesc(const std::string& text);
    platform::TextField& durationField() const { return *_duration; }
    platform::TextField& rulesField() const { return *_rules; }
    platform::TextField& nameField() const { return *_name; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<StadiumPreview> _stadium;
    std::shared_ptr<platform::TextField> _name, _duration, _rules, _special;
};

/// Registers the widget classes of the side panels' skins.
void registerPanelWidgets();

} // namespace brellum::client::match
