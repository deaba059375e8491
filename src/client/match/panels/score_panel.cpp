/*
 * Match values become text, digits, sigils and sounds here. The mediators listen on the match's
 * bus, read the current values from IScoreSource and the rules, and push them into the views,
 * which keep little beyond the translator, the art maker and the turn limit. A view's init has to
 * run before its first translated text, since the translator pointer starts null. Rules are pushed
 * before turns, because the turn text also prints the limit. Each mediator does its first drawing
 * either on INITIALIZED or, if the match is already set up, while registering.
 */
#include "client/match/panels/score_panel.h"

#include "audio/interface_sounds.h"
#include "client/i18n/lang_constants.h"
#include "client/match/model/chrono_model.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/strings.h"

#include <algorithm>

namespace brellum::client::match {

namespace LC = i18n::LangConstants;

namespace {
const toolkit::logging::Logger LOGGER("brellum.client.match.panels.ScorePanel");
inline constexpr platform::EventType<platform::Event> INITIALIZED{
    "com.zizivazadadir.brellum.client.match.model.MatchModel.INITIALIZED"};
inline constexpr platform::EventType<platform::Event> NEW_PHASE{
    "com.zizivazadadir.brellum.client.match.event.MatchModel.NEW_PHASE"};
constexpr int LEFT = static_cast<int>(protocol::Side::LEFT);
} // namespace

std::shared_ptr<Blason> BlasonFactory::createFromClubInformation(const club::ClubInformation& club,
                                                                 const ArtMaker& art) {
    // The result is null when there is no art maker, when it yields nothing for the symbol, or
    // when what it yields is not a Blason. Callers have to test it.
    auto blason = art ? std::dynamic_pointer_cast<Blason>(art(SYMBOL)) : nullptr;
    if (!blason) return nullptr;
    blason->update(club.sigilCharge(), club.sigilBackground());
    blason->updateColors(club.mainColor(), club.alternateColor(), club.sigilColor());
    return blason;
}

// ---- score panel

void ScorePanelView::init(const i18n::ITranslator& translator, ArtMaker art, bool spectator) {
    // The translator is kept by address and has to outlive the view, while the art maker is moved
    // in and used at each setClubInfos.
    _translator = &translator;
    _art = std::move(art);
    setSpectatorMode(spectator);
    gongButton().setComponentLabel(translator.getText(LC::SCOREPANEL_GONG_TEXT));
    gongButton().setTooltip(translator.getText(LC::SCOREPANEL_GONG_TOOLTIP));
    chrono().setTooltip(translator.getText(LC::SCOREPANEL_CHRONO_TOOLTIP));
}

void ScorePanelView::setMaxPeriod(int count) {
    // The period panel throws outside 1..4, so the count is brought into range first: 0 draws one
    // period, 6 draws four. The warning comes before the assignment so that it still logs the
    // count received.
    if (count < 1 || count > 4) {
        LOGGER.warn("A match of {} periods cannot be drawn; {} shown", count, std::clamp(count, 1, 4));
        count = std::clamp(count, 1, 4);
    }
    periodPanel().setMaxPeriod(count);
}

// The text combines the turn with the limit held at this moment. A later setMaxTurn does not
// redraw it; the new limit shows at the next call.
void ScorePanelView::setCurrentTurn(std::uint32_t turn) {
    setTurnIndicator(_translator->getText(LC::SCOREPANEL_TURN_TEXT, turn, _maxTurn));
}

void ScorePanelView::setClubInfos(int side, const club::ClubInformation& club) {
    auto& holder = side == LEFT ? leftBlasonHolder() : rightBlasonHolder();
    // The holder is emptied first because a side can be set more than once, and sigils would
    // otherwise pile up. Without sigil art it stays empty, but the name is still written.
    holder.removeChildren();
    if (auto blason = BlasonFactory::createFromClubInformation(club, _art)) holder.addChild(blason);
    toolkit::ui::setTextFitted(side == LEFT ? leftNameField() : rightNameField(), club.name());
}

void ScorePanelView::updateNewTurnInfos(std::uint32_t turn, int left, int right, int period) {
    // The indicators show two digits: a score above 99 is shown as 99 (and logged there).
    const bool changed = std::clamp(left, 0, ScoreIndicator::MAX_SCORE) != leftScore().score() ||
                         std::clamp(right, 0, ScoreIndicator::MAX_SCORE) != rightScore().score();
    // The comparison above has to precede the setters below, which replace the scores it reads. As
    // it compares clamped values, going from 99 to 120 leaves the digits alone and plays no sound.
    setCurrentTurn(turn);
    leftScore().setScore(left);
    rightScore().setScore(right);
    periodPanel().setCurrentPeriod(period);
    if (changed) {
        audio::InterfaceSoundEvent sound(audio::InterfaceSoundEvents::SCOREPANEL_INDICATOR_UPDATED);
        dispatchEvent(sound);
    }
}

void ScorePanelView::updateChrono(int remaining, int total) {
    // A countdown that has run past its end shows as zero. The cast keeps the division from being
    // done in integers: 15 of 60 seconds gives 0.25, not 0. A phase of no length shows an empty
    // glass rather than dividing by zero.
    remaining = std::max(0, remaining);
    chrono().setTime(toolkit::TimeFormat::timeFromSeconds(remaining, toolkit::TimeFormat::MINUTES));
    chrono().setProgression(total == 0 ? 0.0 : static_cast<double>(remaining) / total);
}

void ScorePanelView::setGongWait(int seconds) {
    gongButton().setComponentLabel(seconds > 0 ? _translator->getText("scorepanel_gong_wait_text", seconds)
                                               : _translator->getText(LC::SCOREPANEL_GONG_TEXT));
}

void ScorePanelMediator::showClubs() {
    // A club that is not known yet leaves its side of the board as it was.
    if (auto left = _match.leftClubInformation()) _view.setClubInfos(LEFT, *left);
    if (auto right = _match.rightClubInformation())
        _view.setClubInfos(static_cast<int>(protocol::Side::RIGHT), *right);
}

void ScorePanelMediator::showRules() {
    const auto stadium = _match.stadiumId();
    _view.setMaxTurn(_rules.getMaxTurnDuration(stadium));
    _view.setMaxPeriod(_rules.getMaxPeriodNumber(stadium));
    _view.setSpectatorMode(_match.spectator());
}

void ScorePanelMediator::showTurn() {
    // This writes the turn text as well, so the blanking for the placement has to come after it.
    _view.updateNewTurnInfos(_match.turn(), static_cast<int>(_match.leftScore()),
                             static_cast<int>(_match.rightScore()), static_cast<int>(_match.period()));
    // The placement comes before the first turn: no turn is counted yet.
    if (_match.placement()) _view.setTurnIndicator({});
}

void ScorePanelMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _context.on(INITIALIZED, [this](platform::Event&) {
        showRules();
        showClubs();
    });
    eventMap += _context.on(NEW_PHASE, [this](platform::Event&) { showTurn(); });
    eventMap += _context.on(ChronoModel::PROGRESS, [this](platform::Event& e) {
        auto& c = *e.as<ChronoEvent>();
        _view.updateChrono(c.remainingSeconds, c.totalSeconds);
        // With a delay of 3 and a phase of 30 seconds, the gong sleeps while 30 to 27 seconds
        // remain and wakes at 26, when 4 have elapsed. At 28 the wait is min(4 - 2, 28 - 2) = 2.
        // In a phase of 5 seconds the end comes first: at 4 left the wait is min(3, 2) = 2, and it
        // wakes at 2 left. While it sleeps both terms are at least 1, so the face never falls back
        // to its plain label early.
        const int elapsed = c.totalSeconds - c.remainingSeconds;
        const bool awake = c.remainingSeconds < GONG_ACTIVATION_DELAY || elapsed > GONG_ACTIVATION_DELAY;
        _view.gongButton().setCompEnabled(awake);
        // It wakes at the first whole second past the delay, or as the phase's last seconds come.
        _view.setGongWait(awake ? 0
                                : std::min(GONG_ACTIVATION_DELAY + 1 - elapsed,
                                           c.remainingSeconds - GONG_ACTIVATION_DELAY + 1));
    });
    // The click only announces the end of the phase on the match's bus and plays its sound;
    // nothing in this handler changes the match or the gong.
    eventMap += _view.gongButton().on(platform::MouseEvent::CLICK, [this](platform::Event&) {
        PhaseEndEvent end(GONG_CLICKED);
        _context.dispatchEvent(end);
        playSound(audio::InterfaceSoundEvents::SEND_ORDERS_GONG_CLICKED);
    });
    // A resumed or watched match was set up before this screen reached the stage.
    if (_match.initialized()) {
        // The turn goes last because its text needs the limit that showRules sets.
        showRules();
        showClubs();
        showTurn();
    }
}

// ---- stadium panel

void StadiumPanelView::update(int stadiumId, int turns, int periods, int turnsPerPeriod, int classOrderUses) {
    stadium().setStadium(stadiumId);
    setStadiumName(_translator->getEnumTranslation(LC::STADIUM_NAME_ENUM, stadiumId));
    // A match of one period has its own sentence, which takes just the number of turns. Otherwise
    // the text receives turns, periods and turns per period in that order, for instance 18, 2 and
    // 9.
    setDurationIndicator(
        periods == 1 ? _translator->getText(LC::STADIUM_MATCH_DURATION_ONLY_ONE_PERIOD, turns)
                     : _translator->getText(LC::STADIUM_MATCH_DURATION, turns, periods, turnsPerPeriod));
    setRulesDesc(_translator->getText(LC::STADIUM_MATCH_CLASSORDER_USES, classOrderUses));
}

void StadiumPanelMediator::show() {
    const auto s = _match.stadiumId();
    _view.update(static_cast<int>(s), _rules.getMaxTurnDuration(s), _rules.getMaxPeriodNumber(s),
                 _rules.getPeriodTurnDuration(s), _rules.getClassOrderUseByMatch(s));
}

void StadiumPanelMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _context.on(INITIALIZED, [this](platform::Event&) { show(); });
    // INITIALIZED may already have passed by the time this registers, so the panel is filled at
    // once in that case.
    if (_match.initialized()) show();
}

} // namespace brellum::client::match
