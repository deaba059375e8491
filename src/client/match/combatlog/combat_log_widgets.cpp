/*
 * Finds each widget's parts by name in the art and gives the window's view the operations it works
 * them with. Parts are bound in initArtworkInstances and later used directly, so binding has to
 * come first. Cubes and effects are instead made on demand through a widget's art function, which
 * must be set before one can appear. What is shown is read from the display list itself: an effect
 * by its holder having a child, a scroll bar by its parent.
 */
#include "client/match/combatlog/combat_log_widgets.h"

#include "client/club/errors.h"
#include "platform/art.h"

namespace brellum::client::match {

using toolkit::ui::ArtworkInstanceContainer;
using toolkit::ui::DisplayListUtils;

// ---- ActionSubjectIcon

void ActionSubjectIcon::setIcon(const std::string& label) {
    _icon = label;
    if (label == ICON_NONE || label == ICON_KO || label == ICON_STUN)
        gotoAndStop(label);
    else
        gotoAndPlay(label);
}

// ---- ActionSubject

void ActionSubject::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _gauge = getArtworkInstance<toolkit::ui::Gauge>("gaugeSprite");
    _cubeHolder = getArtworkInstance<platform::Sprite>("cubeSprite");
    // The art counts icons from 1 and the array from 0: icon(1) reads _icons[0], which holds
    // icon1Sprite.
    for (int i = 0; i < 3; ++i)
        _icons[i] = getArtworkInstance<ActionSubjectIcon>("icon" + std::to_string(i + 1) + "Sprite");
    _cubeBackground = getArtworkInstance<platform::DisplayObject>("cubeBackground");
    _background = getArtworkInstance<toolkit::ui::ColorableZone>("background");
    _difficultyHolder = getArtworkInstance<platform::MovieClip>("difficultyHolder");
    _criticalHolder = getArtworkInstance<platform::MovieClip>("criticalHolder");
    _gauge->setMaxValue(_maxGaugeValue);
}

// A failed attempt leaves _cube null, whether art is unset, lacks the symbol or makes another
// type, so the next call tries again.
std::shared_ptr<ClassCube> ActionSubject::cube() {
    if (!_cube && art) {
        _cube = std::dynamic_pointer_cast<ClassCube>(art(CUBE));
        if (_cube) _cubeHolder->addChild(_cube);
    }
    return _cube;
}

void ActionSubject::setBackgroundColor(std::uint32_t rgb) {
    _background->setColor(rgb);
}

// The old mark comes off first, so a null colour just returns with none shown. One shape serves
// for every colour, hence the clear before drawing.
void ActionSubject::setSideMark(std::optional<std::uint32_t> rgb) {
    auto* holder = _cubeBackground->parent();
    if (_sideMark && _sideMark->parent()) _sideMark->parent()->removeChild(*_sideMark);
    if (!rgb || !holder) return;
    if (!_sideMark) _sideMark = std::make_shared<platform::Shape>();
    constexpr double WIDTH = 3;
    // Measured in the holder's coordinates, since the mark becomes the background's sibling there.
    const auto box = _cubeBackground->getBounds(holder);
    auto& g = _sideMark->graphics;
    g.clear();
    g.lineStyle(WIDTH, *rgb);
    // The stroke is centred on its path, so the path lies half a width outside the box. For a box
    // from 10 to 50 it runs from 8.5 to 51.5, and the stroke covers 7 to 10 and 50 to 53, framing
    // the picture without covering it.
    g.drawRoundRect(box.x - WIDTH / 2, box.y - WIDTH / 2, box.width + WIDTH, box.height + WIDTH, 8);
    holder->addChildAt(_sideMark, holder->getChildIndex(*_cubeBackground) + 1);
}

void ActionSubject::setMaxGaugeValue(double value) {
    _maxGaugeValue = value;
    _gauge->setMaxValue(value);
}

// A holder that already has a child keeps it, so repeated calls neither stack effects nor replace
// the one there.
void ActionSubject::show(platform::DisplayObjectContainer& holder, const char* effect) {
    if (holder.numChildren() > 0 || !art) return;
    if (auto made = art(effect)) holder.addChild(made);
}

// Each branch empties the other's holder, so this call never leaves both effects up. Turning the
// difficulty off also asks for the winner effect, so a setCritical(false) has to come afterwards
// to take it away.
void ActionSubject::setDifficulty(bool on) {
    _cubeBackground->visible = !on;
    _cubeHolder->visible = !on;
    for (auto& icon : _icons)
        icon->visible = !on;
    if (on) {
        _criticalHolder->removeChildren();
        show(*_difficultyHolder, GEARINGS);
    } else {
        _difficultyHolder->removeChildren();
        show(*_criticalHolder, WINNER_FX);
    }
}

void ActionSubject::setCritical(bool on) {
    if (on)
        show(*_criticalHolder, WINNER_FX);
    else
        _criticalHolder->removeChildren();
}

bool ActionSubject::difficultyShown() const {
    return _difficultyHolder->numChildren() > 0;
}
bool ActionSubject::criticalShown() const {
    return _criticalHolder->numChildren() > 0;
}

// ---- ActionReport

void ActionReport::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _left = getArtworkInstance<platform::Sprite>("leftMember");
    _right = getArtworkInstance<platform::Sprite>("rightMember");
    // updateScrollBarEnabled may have taken the bar off the row, so a bar already held is kept,
    // not looked up again.
    if (!_scrollBar) _scrollBar = getArtworkInstance<toolkit::ui::ScrollBar>("scrollBar");
}

void ActionReport::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    _text = std::make_shared<toolkit::ui::TextZone>();
    _text->defaultFontSize = 11;
    _text->setSize(TEXT_WIDTH, TEXT_HEIGHT);
    _text->x = TEXT_X;
    _text->y = TEXT_Y;
    addChild(_text);
    _scroll = std::make_unique<toolkit::ui::ScrollManager>(*_text, _scrollBar);
}

// Tries sizes one point apart until the text no longer scrolls. From 11 it goes to 10, then 9, and
// stops there even if the text still overflows; a format size below 9 is tried once. updateNow
// precedes canScroll so the answer is for the size just set. The bar is not touched here, so
// updateScrollBarEnabled belongs after this call.
void ActionReport::setFittedText(const platform::Markup& text, platform::TextFormat format) {
    for (double size = format.size.value_or(11);; size -= 1) {
        _text->defaultFontFamily = format.font.value_or("");
        _text->defaultFontSize = static_cast<int>(size);
        _text->setContent(text);
        _text->updateNow();
        if (size <= MIN_TEXT_SIZE || !_text->canScroll()) return;
    }
}

// The parent check makes repeated calls harmless: the bar is added or removed only when its state
// has to change. The manager is updated last, once the bar is on or off the row.
void ActionReport::updateScrollBarEnabled() {
    _text->updateScroll();
    const bool can = _text->canScroll();
    if (can && !scrollBarShown())
        addChild(_scrollBar);
    else if (!can && scrollBarShown())
        removeChild(*_scrollBar);
    _scroll->update();
}

// ---- filter boxes

void PopCheckBox::onConstruct() {
    CheckBox::onConstruct();
    setSelected(true);
    updateState();
}

void BrellumerPopCheckbox::initArtworkInstances() {
    PopCheckBox::initArtworkInstances();
    _cubeHolder = getArtworkInstance<platform::Sprite>("cube");
}

void BrellumerPopCheckbox::setBrellumerCube(int skinId, int classSkinId) {
    if (!_cube && art) {
        _cube = std::dynamic_pointer_cast<ClassCube>(art(ActionSubject::CUBE));
        if (_cube) _cubeHolder->addChild(_cube);
    }
    if (_cube) _cube->updateSkin(skinId, classSkinId);
}

void TeamPopCheckBox::initArtworkInstances() {
    PopCheckBox::initArtworkInstances();
    _color = getArtworkInstance<toolkit::ui::ColorableZone>("cubes.color");
}

void TeamPopCheckBox::setCubesColor(std::uint32_t rgb) {
    _color->setColor(rgb);
}

// ---- CombatLog

void CombatLog::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _mineAll = getArtworkInstance<TeamPopCheckBox>("mineAll");
    _theirAll = getArtworkInstance<TeamPopCheckBox>("theirAll");
    for (int i = 0; i < 5; ++i) {
        _mine[i] = getArtworkInstance<BrellumerPopCheckbox>("mine" + std::to_string(i));
        _their[i] = getArtworkInstance<BrellumerPopCheckbox>("their" + std::to_string(i));
    }
    // The art's name for a box is also its key, so kindBox must be given one of these five; at
    // throws std::out_of_range for another name.
    for (const char* kind : {"move", "fight", "ball", "hook", "touchdown"})
        _kinds[kind] = getArtworkInstance<toolkit::ui::CheckBox>(kind);
    _turn = getArtworkInstance<platform::TextField>("turnField");
    _prev = getArtworkInstance<toolkit::ui::Button>("prevTurn");
    _next = getArtworkInstance<toolkit::ui::Button>("nextTurn");
    _container = getArtworkInstance<toolkit::ui::ScrollContent>("scrollContent");
    _scroll = getArtworkInstance<toolkit::ui::ScrollBar>("scrollBar");
    _close = getArtworkInstance<toolkit::ui::Button>("closeButton");
}

BrellumerPopCheckbox& CombatLog::getBrellumerCheckbox(protocol::Side side, int index) const {
    if (index < 0 || index > 4)
        throw club::IllegalOperationError("BrellumerCheckbox Index must be between 0 and 4 !");
    return *(side == protocol::Side::LEFT ? _mine : _their)[index];
}

toolkit::ui::CheckBox& CombatLog::kindBox(const std::string& name) const {
    return *_kinds.at(name);
}

void CombatLog::setTurn(const std::string& text) {
    _turn->setText(text);
}
std::string CombatLog::turn() const {
    return _turn->text();
}

// The copy goes one way: changing a single character's box does not alter the side's box here.
void CombatLog::changeAllMine() {
    for (auto& box : _mine)
        box->setSelected(_mineAll->selected());
}

void CombatLog::changeAllTheir() {
    for (auto& box : _their)
        box->setSelected(_theirAll->selected());
}

void registerCombatLogWidgets() {
    using platform::registerArtClass;
    // The cube and the sigil are the premium catalogue's, the same on every screen.
    premiumservice::registerPremiumWidgetClasses();
    registerArtClass("ActionSubjectIcon", [] { return std::make_shared<ActionSubjectIcon>(); });
    registerArtClass("ActionSubject", [] { return std::make_shared<ActionSubject>(); });
    registerArtClass("ActionReport", [] { return std::make_shared<ActionReport>(); });
    registerArtClass("PopCheckBox", [] { return std::make_shared<PopCheckBox>(); });
    registerArtClass("BrellumerPopCheckbox", [] { return std::make_shared<BrellumerPopCheckbox>(); });
    registerArtClass("TeamPopCheckBox", [] { return std::make_shared<TeamPopCheckBox>(); });
    registerArtClass("CombatLog", [] { return std::make_shared<CombatLog>(); });
}

} // namespace brellum::client::match
