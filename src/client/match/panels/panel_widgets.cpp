/*
 * Gives the pieces of the panel art their behaviour: labels, digits, gauges, tabs and clocks. Each
 * widget looks up its named children in initArtworkInstances(), and its setters then write to
 * those children, so setters need the artwork to be in place. The instance names are a contract
 * with the art and must change together with it. Much of the visible state is a frame chosen by
 * label or number. Registration at the end ties the art's class names to these types.
 */
#include "client/match/panels/panel_widgets.h"

#include "client/club/errors.h"
#include "client/config/stadiums_config.h"
#include "client/premiumservice/brellumer_badges.h"
#include "platform/art.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brellum::client::match {

using toolkit::ui::ArtworkInstanceContainer;
using toolkit::ui::DisplayListUtils;

namespace {

const toolkit::logging::Logger LOGGER("brellum.client.match.panels.PanelWidgets");

// Lets a caller test for a frame label before jumping to it. The match is exact, including case.
bool hasLabel(const platform::MovieClip& clip, const std::string& label) {
    for (auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}

} // namespace

// ---- small pictures

void AttributeTag::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _value = getArtworkInstance<platform::TextField>("valueField");
    _icon = getArtworkInstance<platform::MovieClip>("icon");
}

// Two checks with different outcomes: a name outside the six constants is a caller's mistake and
// throws, while a valid name that this icon has no frame for leaves the icon on its current frame.
void AttributeTag::setAttribute(const std::string& attribute) {
    if (attribute != FIRE && attribute != WATER && attribute != AIR && attribute != EARTH &&
        attribute != HEALTH && attribute != REGENERATION)
        throw premiumservice::ArgumentError(
            "The attribute value must be one of the constants of AttributeTag class !");
    if (hasLabel(*_icon, attribute)) _icon->gotoAndStop(attribute);
}

void AttributeTag::setValue(const std::string& text) {
    _value->setText(text);
}

std::string AttributeTag::value() const {
    return _value->text();
}

void FieldBlason::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _blason = getArtworkInstance<platform::MovieClip>("blasonSprite");
    _mask = getArtworkInstance<platform::MovieClip>("maskSprite");
}

void FieldBlason::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // Looks at the child count before asking for child 0, so an empty mask clip ends in the
    // DefinitionError below like a first child of the wrong type.
    auto shape =
        _mask->numChildren() > 0 ? std::dynamic_pointer_cast<platform::Shape>(_mask->getChildAt(0)) : nullptr;
    if (!shape)
        throw toolkit::ui::DefinitionError("Object [object MovieClip] in [object FieldBlason] must contain a "
                                           "[class Shape] instance as first child.");
    // Neither changes while the field shows, so both are drawn once into bitmap caches.
    shape->cacheAsBitmap = true;
    _blason->cacheAsBitmap = true;
    // The mask is the shape inside the clip, not the clip, so the cached bitmap set just above is
    // the one used for masking.
    _blason->mask = shape;
}

// ---- score board

void ScoreIndicatorDigit::setDigit(int digit) {
    // The range matters because the digit becomes part of a frame label, as in "display7".
    if (digit < 0 || digit > 9) throw std::range_error("Digit must be a Number between 0 and 9 !");
    // Playing the label again would restart the animation of a digit that has not changed.
    if (digit == _digit) return;
    _digit = digit;
    gotoAndPlay("display" + std::to_string(digit));
}

void ScoreIndicator::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _unit = getArtworkInstance<ScoreIndicatorDigit>("unitSprite");
    _decade = getArtworkInstance<ScoreIndicatorDigit>("decadeSprite");
}

// Records the score now and moves the digits on the next frame. An out-of-range score is clamped
// and logged instead of thrown, so -3 shows as 0.
void ScoreIndicator::setScore(int score) {
    if (score < 0 || score > MAX_SCORE) {
        LOGGER.warn("Score {} has no two-digit form; {} is shown", score, std::clamp(score, 0, MAX_SCORE));
        score = std::clamp(score, 0, MAX_SCORE);
    }
    // Compares after clamping, so two different scores beyond the limit count as the same and the
    // second causes no update.
    if (score == _score) return;
    _score = score;
    if (_nextFrame.active()) return; // one update a frame, with the last score
    // The handler reads _score when it runs, not when it was subscribed. If 12 becomes 13 and then
    // 14 within one frame, the digits go straight to 14.
    _nextFrame = on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) {
        // Dropping the subscription makes this a one-time update and lets the next setScore()
        // subscribe again.
        _nextFrame.reset();
        // A score of 47 gives 7 for the units and 4 for the decade; a score below 10 shows a
        // leading 0.
        _unit->setDigit(_score % 10);
        _decade->setDigit(_score / 10);
    });
}

void PeriodIndicator::setState(const std::string& state) {
    _state = state;
    gotoAndStop(state);
}

// Call this before setCurrentPeriod(), which loops up to the count stored here. The frame
// "period3", for example, is chosen for a match of three periods.
void PeriodPanel::setMaxPeriod(int count) {
    if (count < 1 || count > 4) throw std::range_error("Max period count must be a number between 1 and 4 !");
    _maxPeriod = count;
    gotoAndStop("period" + std::to_string(count));
}

// Looks the indicator up by name at each call, "period2Sprite" for i = 2, rather than keeping
// pointers, since setMaxPeriod() moves the panel to another frame. Numbering starts at 1.
PeriodIndicator& PeriodPanel::indicator(int i) const {
    return *DisplayListUtils::getArtworkInstance<PeriodIndicator>(*this,
                                                                  "period" + std::to_string(i) + "Sprite");
}

// With three periods and period 2, the marks are DONE, ACTIVE, NONE. The period is not checked: 0
// leaves all of them at NONE, and 4 marks all three DONE.
void PeriodPanel::setCurrentPeriod(int period) {
    for (int i = 1; i <= _maxPeriod; ++i)
        indicator(i).setState(i < period    ? PeriodIndicator::DONE
                              : i == period ? PeriodIndicator::ACTIVE
                                            : PeriodIndicator::NONE);
}

void Chrono::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _label = getArtworkInstance<platform::TextField>("label");
    _top = getArtworkInstance<platform::MovieClip>("topGlass");
    _bottom = getArtworkInstance<platform::MovieClip>("bottomGlass");
}

void Chrono::setTime(const std::string& text) {
    _label->setText(text);
}

std::string Chrono::time() const {
    return _label->text();
}

// The fraction is the share of time left, and the frames run the other way: 1.0 shows frame 1,
// 0.25 shows frame 75 and 0.0 shows frame 100.
void Chrono::setProgression(double fraction) {
    // NaN is replaced first because clamp would let it through, and converting it to int is
    // undefined behaviour.
    const double q = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    const int left = static_cast<int>(std::floor(q * 100 + 0.5)); // halves up
    // A full clock computes 0, but frames start at 1, hence the lower bound. From 0.985 up to 1.0
    // the glass therefore stays on frame 1.
    const int frame = std::max(1, 100 - left);
    _top->gotoAndStop(frame);
    _bottom->gotoAndStop(frame);
}

int Chrono::glassFrame() const {
    // Reading one glass is enough, as setProgression() moves both to the same frame.
    return _top->currentFrame();
}

void ScoreBoard::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _chrono = getArtworkInstance<Chrono>("chronoSprite");
    _turn = getArtworkInstance<platform::TextField>("turnIndicatorField");
    _periods = getArtworkInstance<PeriodPanel>("periods");
    _leftName = getArtworkInstance<platform::TextField>("leftNameField");
    _rightName = getArtworkInstance<platform::TextField>("rightNameField");
    _leftScore = getArtworkInstance<ScoreIndicator>("leftScoreSprite");
    _rightScore = getArtworkInstance<ScoreIndicator>("rightScoreSprite");
    _leftBlason = getArtworkInstance<platform::Sprite>("leftBlasonSprite");
    _rightBlason = getArtworkInstance<platform::Sprite>("rightBlasonSprite");
    _gong = getArtworkInstance<toolkit::ui::Button>("gongButtonSprite");
    _spectatorGong = getArtworkInstance<SpectateurGongButton>("spectatorGongButtonInstance");
    // Starts in player mode, so the spectator's gong stays hidden until setSpectatorMode(true).
    _spectatorGong->visible = false;
}

// Sets both buttons from one flag so that exactly one gong shows, whatever the mode was before.
void ScoreBoard::setSpectatorMode(bool spectator) {
    _gong->visible = !spectator;
    _spectatorGong->visible = spectator;
}

void ScoreBoard::setTurnIndicator(const std::string& text) {
    _turn->setText(text);
}
std::string ScoreBoard::turnIndicator() const {
    return _turn->text();
}
void ScoreBoard::setLeftName(const std::string& name) {
    _leftName->setText(name);
}
void ScoreBoard::setRightName(const std::string& name) {
    _rightName->setText(name);
}

// ---- team panel

void TeamTab::initArtworkInstances() {
    Button::initArtworkInstances();
    _color = getArtworkInstance<toolkit::ui::ColorableZone>("clubFirstColorSprite");
}

std::uint32_t TeamTab::clubColor() const {
    return _color->color();
}
void TeamTab::setClubColor(std::uint32_t rgb) {
    _color->setColor(rgb);
}

void BrellumerTab::initArtworkInstances() {
    Button::initArtworkInstances();
    _life = getArtworkInstance<toolkit::ui::Gauge>("lifeGaugeSprite.colorGauge");
    _placeholder = getArtworkInstance<platform::Sprite>("placeholder");
}

void OrderSpellTooltipHandler::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _icon = getArtworkInstance<OrderClassIcon>("iconSprite");
}

void OrderSpellTooltipHandler::setClassIcon(int brellumerClass) {
    _icon->setClassIcon(brellumerClass);
}

void ActiveBrellumerInfos::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _name = getArtworkInstance<platform::TextField>("brellumerNameField");
    _class = getArtworkInstance<platform::TextField>("classRoleField");
    _ball = getArtworkInstance<platform::DisplayObject>("brellumerBall");
    _cube = getArtworkInstance<IllustratedOrderCube>("brellumerOrdersCube");
    _regen = getArtworkInstance<AttributeTag>("regenCaracTagSprite");
    _life = getArtworkInstance<AttributeTag>("lifeCaracTagSprite");
    _spell = getArtworkInstance<OrderSpellTooltipHandler>("orderSpellIconSprite");
    _figure = getArtworkInstance<platform::Sprite>("brellumerPlaceHolder");
}

// The two tags keep their icons for the life of the card, so the attributes are set once here and
// later changes concern only the values. setAttribute() uses the tag's icon, so the children must
// have been looked up by then.
void ActiveBrellumerInfos::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    _life->setAttribute(AttributeTag::HEALTH);
    _regen->setAttribute(AttributeTag::REGENERATION);
}

void ActiveBrellumerInfos::setBrellumerName(const std::string& name) {
    _name->setText(name);
}
void ActiveBrellumerInfos::setClassRole(const std::string& text) {
    _class->setText(text);
}
// The ball's visibility is the only record of this state, and hasBall() reads it back; hiding the
// ball in another way changes that answer too.
void ActiveBrellumerInfos::setHasBall(bool on) {
    _ball->visible = on;
}
bool ActiveBrellumerInfos::hasBall() const {
    return _ball->visible;
}

// Builds the instance name by appending the element unchanged, so its spelling and case must match
// the art. The lookup is told not to insist on a result, which leaves the missing holder to the
// more precise error below.
toolkit::ui::BaseComponent& ActiveBrellumerInfos::gaugeHolder(const std::string& element) const {
    const auto name = "jauge" + element;
    auto holder = DisplayListUtils::getArtworkInstance<toolkit::ui::BaseComponent>(*this, name, false);
    if (!holder)
        throw club::IllegalOperationError(
            "An instance of ActiveBrellumerInfos should have an instance named '" + name +
            "' that contains a 'colorGauge' named instance !");
    return *holder;
}

// Goes down two levels, from the element's holder to its "colorGauge" child, and throws a separate
// message for a missing holder, a missing child and a child of another type. The reference
// returned does not own the gauge: it is valid only while the gauge stays alive in the display
// list.
toolkit::ui::Gauge& ActiveBrellumerInfos::gauge(const std::string& element) const {
    auto& holder = gaugeHolder(element);
    auto child = holder.getChildByName("colorGauge");
    if (!child)
        throw club::IllegalOperationError(
            "An instance of ActiveBrellumerInfos should have an instance named 'jauge" + element +
            "' that contains a 'colorGauge' named instance !");
    auto* gauge = dynamic_cast<toolkit::ui::Gauge*>(child.get());
    if (!gauge) throw club::IllegalOperationError("The 'colorGauge' instance should be a Gauge !");
    return *gauge;
}

void TeamPanel::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _infos = getArtworkInstance<ActiveBrellumerInfos>("brellumerInfos");
    _teamBox = getArtworkInstance<platform::MovieClip>("teamTabBox");
    _brellumerBox = getArtworkInstance<platform::MovieClip>("brellumerTabBox");
}

// Takes 0 or 1. The index is unsigned, so a -1 passed by a caller turns into a huge number and is
// rejected too. The check comes before any change, which keeps the stored index and the frame in
// step after a throw.
void TeamPanel::changeActiveTeamTab(unsigned index) {
    if (index > 1) throw std::range_error("Team tab index " + std::to_string(index) + " is out of range");
    _activeTeam = static_cast<int>(index);
    _teamBox->gotoAndStop("tab" + std::to_string(index));
}

// Works like the team tabs with five positions, 0 to 4, shown by the frames "tab0" to "tab4".
void TeamPanel::changeActiveBrellumerTab(unsigned index) {
    if (index > 4)
        throw std::range_error("Character tab index " + std::to_string(index) + " is out of range");
    _activeBrellumer = static_cast<int>(index);
    _brellumerBox->gotoAndStop("tab" + std::to_string(index));
}

// ---- stadium panel

void StadiumPanel::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _stadium = getArtworkInstance<StadiumPreview>("stadiumSprite");
    _name = getArtworkInstance<platform::TextField>("stadiumNameField");
    _duration = getArtworkInstance<platform::TextField>("durationIndicatorField");
    _rules = getArtworkInstance<platform::TextField>("rulesDescField");
    _special = getArtworkInstance<platform::TextField>("specialRulesDescField");
}

void StadiumPanel::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The special rules start hidden, and setSpecialRulesDesc() changes only the text, not the
    // visibility.
    _special->visible = false;
}

void StadiumPanel::setStadiumName(const std::string& text) {
    _name->setText(text);
}
void StadiumPanel::setDurationIndicator(const std::string& text) {
    _duration->setText(text);
}
void StadiumPanel::setRulesDesc(const std::string& text) {
    _rules->setText(text);
}
void StadiumPanel::setSpecialRulesDesc(const std::string& text) {
    _special->setText(text);
}

// Brings in the combat log and field classes first, because the panels use widgets from both.
// "BaseComponent" is registered only if no one has done so yet, which leaves an earlier
// registration in force.
void registerPanelWidgets() {
    using platform::registerArtClass;
    registerCombatLogWidgets();
    registerFieldClasses(); // the class-order icon is the order panel's
    // Tooltip carriers of the card (the gauge holders) are plain components.
    if (!platform::hasArtClass("BaseComponent"))
        registerArtClass("BaseComponent", [] { return std::make_shared<toolkit::ui::BaseComponent>(); });
    registerArtClass("AttributeTag", [] { return std::make_shared<AttributeTag>(); });
    registerArtClass("FieldBlason", [] { return std::make_shared<FieldBlason>(); });
    registerArtClass("SpectateurGongButton", [] { return std::make_shared<SpectateurGongButton>(); });
    registerArtClass("ScoreIndicatorDigit", [] { return std::make_shared<ScoreIndicatorDigit>(); });
    registerArtClass("ScoreIndicator", [] { return std::make_shared<ScoreIndicator>(); });
    registerArtClass("PeriodIndicator", [] { return std::make_shared<PeriodIndicator>(); });
    registerArtClass("PeriodPanel", [] { return std::make_shared<PeriodPanel>(); });
    registerArtClass("Chrono", [] { return std::make_shared<Chrono>(); });
    registerArtClass("TeamTab", [] { return std::make_shared<TeamTab>(); });
    registerArtClass("BrellumerTab", [] { return std::make_shared<BrellumerTab>(); });
    registerArtClass("OrderSpellTooltipHandler", [] { return std::make_shared<OrderSpellTooltipHandler>(); });
    registerArtClass("ActiveBrellumerInfos", [] { return std::make_shared<ActiveBrellumerInfos>(); });
}

} // namespace brellum::client::match
