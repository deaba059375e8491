/*
 * Shows the combat log window and ties it to the model through events. A click on a filter box or
 * turn button ends in dispatchFilter, whose event the mediator passes to the context; a content
 * event coming back goes to setContent, which rebuilds the rows. setContent can itself send a
 * filter when a new last turn appears, so it may be entered again before it returns. init has to
 * run first, since it stores the translator, colours and art maker that the other methods use.
 */
#include "client/match/combatlog/combat_log_view.h"

#include "audio/interface_sounds.h"
#include "client/club/errors.h"
#include "client/i18n/lang_constants.h"

namespace brellum::client::match {

namespace LC = i18n::LangConstants;
using protocol::InteractionOutcomeType;
using protocol::InteractionType;
using platform::literals::operator""_markup;

namespace {

constexpr std::uint32_t DIFFICULTY_COLOR = 0x999999;
constexpr std::uint32_t SUCCESS_CRITICAL = 0xFFFF77, SUCCESS = 0x99FF99, FAILURE = 0xFF7777,
                        RIGHT_CRITICAL = 0xFFFFBB;

// One filter checkbox for kinds of entry: the name that finds it through kindBox, the kinds it
// lets through, and the text key that ends its tooltip.
struct KindBox {
    const char* name;
    std::vector<InteractionType> kinds;
    const char* text;
};

// In the order their kinds enter the filter event.
const std::vector<KindBox>& kindBoxes() {
    // One box may stand for several kinds: "ball" lets through three and "move" two, so five
    // selected boxes yield eight kinds.
    static const std::vector<KindBox> boxes{
        {"touchdown", {InteractionType::TOUCHDOWN}, LC::COMBAT_LOG_FILTER_INTERACTION_TOUCHDOWN},
        {"fight", {InteractionType::FIGHT}, LC::COMBAT_LOG_FILTER_INTERACTION_FIGHT},
        {"ball",
         {InteractionType::RECEPTION, InteractionType::PASS, InteractionType::INTERCEPTION},
         LC::COMBAT_LOG_FILTER_INTERACTION_PASS},
        {"hook", {InteractionType::PICKUP}, LC::COMBAT_LOG_FILTER_INTERACTION_PICKUP},
        {"move",
         {InteractionType::MOVEMENT_RESULT, InteractionType::FALL},
         LC::COMBAT_LOG_FILTER_INTERACTION_MOVEMENT},
    };
    return boxes;
}

} // namespace

// ---- subjects

void showSubject(ActionSubject& view, const SubjectData& subject, const shell::IColorScheme& scheme,
                 const i18n::ITranslator& translator) {
    // The type of the subject decides the whole display: a character gets cube, element colour and
    // icons, while a plain difficulty gets just a grey gauge.
    const auto* b = dynamic_cast<const BrellumerSubjectData*>(&subject);
    view.setDifficulty(!b);
    // Clears the critical mark, so setSuccess or setIsCritical has to come after setSubject or its
    // mark is lost.
    view.setCritical(false);
    if (!b) {
        view.gauge()->setValue(subject.currentRoll);
        view.gauge()->setColor(DIFFICULTY_COLOR);
        return;
    }
    view.setMaxGaugeValue(b->maxRoll);
    view.gauge()->setValue(b->currentRoll);
    view.gauge()->setColor(b->mainElement ? scheme.getElementColor(b->mainElement) : scheme.noElementColor());
    if (auto cube = view.cube()) {
        cube->updateSkin(static_cast<int>(b->skinId), static_cast<int>(b->classSkinId));
        // The absolute value comes first so that a repeated call does not flip the cube back: -0.8
        // for a RIGHT character gives 0.8 * -1, again -0.8.
        cube->scaleX = std::abs(cube->scaleX) * (b->side == protocol::Side::RIGHT ? -1 : 1);
    }

    // Slot 1 holds the condition, slot 2 the ball and slot 3 the modifier. Each slot is set even
    // when it has nothing to show, so an icon or tooltip from an earlier subject does not stay
    // behind.
    auto set = [&](int i, const char* icon, const char* tooltip) {
        view.icon(i)->setIcon(icon);
        view.icon(i)->setTooltip(tooltip ? translator.getText(tooltip) : std::string());
    };
    if (b->ko())
        set(1, ActionSubjectIcon::ICON_KO, LC::COMBAT_LOG_ICON_KO);
    else if (b->stun())
        set(1, ActionSubjectIcon::ICON_STUN, LC::COMBAT_LOG_ICON_STUN);
    else
        set(1, ActionSubjectIcon::ICON_NONE, nullptr);
    if (b->gainBall)
        set(2, ActionSubjectIcon::ICON_CATCH_BALL, LC::COMBAT_LOG_ICON_CATCH_BALL);
    else if (b->loseBall)
        set(2, ActionSubjectIcon::ICON_LOSS_BALL, LC::COMBAT_LOG_ICON_LOSE_BALL);
    else
        set(2, ActionSubjectIcon::ICON_NONE, nullptr);
    const bool maneuver = b->maneuverBonus != 0;
    if (b->maneuverBonus > 0 || b->fightBonus > 0)
        set(3, ActionSubjectIcon::ICON_BONUS,
            maneuver ? LC::COMBAT_LOG_MANOEUVER_BONUS : LC::COMBAT_LOG_FIGHT_BONUS);
    else if (b->maneuverBonus < 0 || b->fightBonus < 0)
        set(3, ActionSubjectIcon::ICON_MALUS,
            maneuver ? LC::COMBAT_LOG_MANOEUVER_MALUS : LC::COMBAT_LOG_FIGHT_MALUS);
    else
        set(3, ActionSubjectIcon::ICON_NONE, nullptr);
}

void ActionSubjectLeftView::setSubject(const SubjectData& subject, const shell::IColorScheme& scheme,
                                       const i18n::ITranslator& translator) {
    showSubject(*this, subject, scheme, translator);
}

// Failure decides the colour before the outcome does, but the critical mark depends on the outcome
// alone: a failed CRITICAL gets the FAILURE background and the mark. A success with an outcome
// other than CRITICAL, NORMAL or WIDE leaves the background as it was.
void ActionSubjectLeftView::setSuccess(bool success, InteractionOutcomeType outcome) {
    const bool critical = outcome == InteractionOutcomeType::CRITICAL;
    if (!success)
        setBackgroundColor(FAILURE);
    else if (critical)
        setBackgroundColor(SUCCESS_CRITICAL);
    else if (outcome == InteractionOutcomeType::NORMAL || outcome == InteractionOutcomeType::WIDE)
        setBackgroundColor(SUCCESS);
    setCritical(critical);
}

void ActionSubjectRightView::setSubject(const SubjectData& subject, const shell::IColorScheme& scheme,
                                        const i18n::ITranslator& translator) {
    showSubject(*this, subject, scheme, translator);
}

// Only switches the highlight on; false changes nothing, and the mark is cleared by showSubject.
void ActionSubjectRightView::setIsCritical(bool critical) {
    if (!critical) return;
    setBackgroundColor(RIGHT_CRITICAL);
    setCritical(true);
}

// ---- window

void CombatLogView::init(const i18n::ITranslator& translator, const shell::IColorScheme& scheme,
                         const ClassOrderTextComputer& classOrders, ArtMaker art,
                         const IMatchColorScheme* sides) {
    visible = false;
    // May be null: sideMarkOf then gives no colour. The translator, scheme and class order texts
    // are kept by address as well, so they must outlive the view.
    _sides = sides;
    _translator = &translator;
    _scheme = &scheme;
    _classOrders = &classOrders;
    // Stored before the checkboxes below, which take their copies from _art.
    _art = std::move(art);
    _texts = std::make_unique<InteractionTextComputer>(translator);
    _scrollManager = std::make_unique<toolkit::ui::ScrollManager>(container(), scroll());
    _scrollManager->setSpeed(SCROLL_SPEED);
    using platform::MouseEvent;
    _clicks += close().on(MouseEvent::CLICK, [this](platform::Event&) {
        playSound(audio::InterfaceSoundEvents::COMBATLOG_CLOSEBUTTON_CLICKED);
        visible = false;
    });
    _clicks +=
        mineAll().on(MouseEvent::CLICK, [this](platform::Event&) { teamChanged(protocol::Side::LEFT); });
    _clicks +=
        theirAll().on(MouseEvent::CLICK, [this](platform::Event&) { teamChanged(protocol::Side::RIGHT); });
    _clicks += prevTurnButton().on(MouseEvent::CLICK, [this](platform::Event&) { stepTurn(-1); });
    _clicks += nextTurnButton().on(MouseEvent::CLICK, [this](platform::Event&) { stepTurn(1); });
    for (auto side : {protocol::Side::LEFT, protocol::Side::RIGHT})
        for (int i = 0; i < 5; ++i)
            getBrellumerCheckbox(side, i).art = _art;
    // The two team boxes are not in filterBoxes, so they get their own listeners above and their
    // tooltips separately below.
    for (auto* box : filterBoxes()) {
        _clicks += box->on(MouseEvent::CLICK, [this, box](platform::Event&) { boxChanged(*box); });
        refreshTooltip(*box);
    }
    refreshTooltip(mineAll());
    refreshTooltip(theirAll());
    // Turn 0 stands for no turn yet: the indicator is written, but the filters are not reset.
    setShownTurn(0);
}

// Fifteen boxes: five characters a side and five kinds. This order does not matter to the filter
// event, which follows kindBoxes.
std::vector<toolkit::ui::CheckBox*> CombatLogView::filterBoxes() const {
    std::vector<toolkit::ui::CheckBox*> out;
    for (auto side : {protocol::Side::LEFT, protocol::Side::RIGHT})
        for (int i = 0; i < 5; ++i)
            out.push_back(&getBrellumerCheckbox(side, i));
    for (const char* kind : {"move", "fight", "ball", "hook", "touchdown"})
        out.push_back(&kindBox(kind));
    return out;
}

void CombatLogView::refreshTooltip(toolkit::ui::CheckBox& box) {
    // The tooltip depends on the box's state, so this has to be called again after each change of
    // selection. A selected box gets the INVISIBLE text, an unselected one the VISIBLE text.
    const bool on = box.selected();
    if (&box == &mineAll() || &box == &theirAll()) {
        box.setTooltip(_translator->getText(on ? LC::COMBAT_LOG_FILTER_TEAM_INVISIBLE
                                               : LC::COMBAT_LOG_FILTER_TEAM_VISIBLE));
        return;
    }
    // Character boxes are told by their type; the team and kind boxes are matched by address.
    if (dynamic_cast<BrellumerPopCheckbox*>(&box)) {
        box.setTooltip(_translator->getText(on ? LC::COMBAT_LOG_FILTER_BRELLUMER_INVISIBLE
                                               : LC::COMBAT_LOG_FILTER_BRELLUMER_VISIBLE));
        return;
    }
    for (auto& kind : kindBoxes())
        if (&box == &kindBox(kind.name)) {
            box.setTooltip(_translator->getText(on ? LC::COMBAT_LOG_FILTER_INTERACTION_INVISIBLE
                                                   : LC::COMBAT_LOG_FILTER_INTERACTION_VISIBLE) +
                           " " + _translator->getText(kind.text));
            return;
        }
    throw club::IllegalStateError("Unknown PopCheckbox !");
}

// Only raises a request event from this view; the sound itself is left to whoever listens.
void CombatLogView::playSound(const char* key) {
    audio::InterfaceSoundEvent request(key);
    dispatchEvent(request);
}

void CombatLogView::boxChanged(toolkit::ui::CheckBox& box) {
    // The box has already switched itself on this click.
    refreshTooltip(box);
    playSound(audio::InterfaceSoundEvents::COMBATLOG_FILTERCHECKBOX_CHANGE);
    dispatchFilter();
}

// The team switch runs first because the tooltips and the filter event read the boxes' state
// afterwards.
void CombatLogView::teamChanged(protocol::Side side) {
    if (side == protocol::Side::LEFT)
        changeAllMine();
    else
        changeAllTheir();
    refreshTooltip(side == protocol::Side::LEFT ? mineAll() : theirAll());
    for (int i = 0; i < 5; ++i)
        refreshTooltip(getBrellumerCheckbox(side, i));
    playSound(audio::InterfaceSoundEvents::COMBATLOG_FILTERCHECKBOX_CHANGE);
    dispatchFilter();
}

// Keeps the shown turn between 1 and _maxTurn. At turn 1 a step back stops at the first test, and
// at turn 4 of 4 a step forward stops because 5 > 4; neither makes a sound or sends a filter.
void CombatLogView::stepTurn(int delta) {
    if (delta < 0 && _shownTurn < 2) return;
    if (delta > 0 && _shownTurn + 1 > _maxTurn) return;
    playSound(audio::InterfaceSoundEvents::COMBATLOG_CHANGETURNBUTTON_CLICKED);
    // Moving to another turn resets the filters, so the event sent next carries the default
    // selection and not the one chosen for the turn just left.
    setShownTurn(_shownTurn + delta);
    dispatchFilter();
}

void CombatLogView::setShownTurn(int turn) {
    // Filters are reset only on a real change of turn. Content that answers a checkbox click comes
    // back for the same turn, and a reset there would undo the click.
    const bool changed = turn != _shownTurn && turn != 0;
    _shownTurn = turn;
    setTurn(_translator->getText(LC::COMBATLOG_TURN_INDICATOR, turn));
    if (changed) resetFilters();
}

void CombatLogView::resetFilters() {
    // Switches on the "move" box too, so the line that switches it off must stay after this loop.
    // No filter event is sent from here; callers that need fresh rows call dispatchFilter.
    for (auto* box : filterBoxes())
        box->setSelected(true);
    mineAll().setSelected(true);
    theirAll().setSelected(true);
    // Movement results and falls are many: they start hidden.
    kindBox("move").setSelected(false);
    for (auto* box : filterBoxes())
        refreshTooltip(*box);
    refreshTooltip(mineAll());
    refreshTooltip(theirAll());
}

void CombatLogView::dispatchFilter() {
    // A selected box adds its slot even when no character fills it. With two characters on the
    // left and all boxes selected, the list holds ten elements, at least three of them empty.
    BrellumerFilter ids;
    for (int i = 0; i < 5; ++i) {
        if (getBrellumerCheckbox(protocol::Side::LEFT, i).selected()) ids.push_back(_leftIds[i]);
        if (getBrellumerCheckbox(protocol::Side::RIGHT, i).selected()) ids.push_back(_rightIds[i]);
    }
    // With the default selection this holds six kinds: touchdown, fight, reception, pass,
    // interception and pickup.
    std::vector<InteractionType> kinds;
    for (auto& kind : kindBoxes())
        if (kindBox(kind.name).selected()) kinds.insert(kinds.end(), kind.kinds.begin(), kind.kinds.end());
    CombatLogFilterUpdatedEvent event(std::move(ids), std::move(kinds), _shownTurn);
    dispatchEvent(event);
}

// The cast leaves out children that are not rows, such as the spacer setContent adds at the end.
std::vector<std::shared_ptr<ActionReport>> CombatLogView::rows() const {
    std::vector<std::shared_ptr<ActionReport>> out;
    auto& content = *container().content();
    for (int i = 0; i < content.numChildren(); ++i)
        if (auto row = std::dynamic_pointer_cast<ActionReport>(content.getChildAt(i))) out.push_back(row);
    return out;
}

// Places the row by count, which relies on rows of equal height: the third row has _rowCount 2 and
// sits two heights and two gaps down. _rowCount must go back to 0 whenever the content is emptied.
void CombatLogView::addRow(const std::shared_ptr<ActionReport>& row) {
    row->y = _rowCount * (row->height() + ROW_GAP);
    container().content()->addChild(row);
    row->updateScrollBarEnabled();
    ++_rowCount;
}

// Gives no mark for a difficulty, which belongs to neither side.
std::optional<std::uint32_t> CombatLogView::sideMarkOf(const SubjectData& subject) const {
    const auto* b = dynamic_cast<const BrellumerSubjectData*>(&subject);
    if (!b || !_sides) return std::nullopt;
    return _sides->getSideColor(b->side);
}

void CombatLogView::setContent(int currentTurn, int lastTurn,
                               const std::vector<CombatLogBrellumerModel>& brellumers,
                               const std::vector<ClassOrderData>& classOrders,
                               const std::vector<InteractionData>& entries) {
    setShownTurn(currentTurn);
    // Emptied first so that slots beyond the characters of this turn do not keep ids from the turn
    // shown before.
    _leftIds.fill(std::nullopt);
    _rightIds.fill(std::nullopt);
    int left = 0, right = 0;
    for (auto& b : brellumers) {
        const bool isLeft = b.side == protocol::Side::LEFT;
        // A reference, so the increment below advances the counter of the right side. LEFT, RIGHT,
        // LEFT fill left slot 0, right slot 0 and left slot 1.
        int& next = isLeft ? left : right;
        // A side has five boxes; further characters get no box and no id in the filter.
        if (next >= 5) continue;
        getBrellumerCheckbox(b.side, next)
            .setBrellumerCube(static_cast<int>(b.skinId), static_cast<int>(b.classSkinId));
        (isLeft ? _leftIds : _rightIds)[next++] = b.brellumerId;
    }
    if (lastTurn > -1 && lastTurn != _maxTurn) {
        // A window on the newest known turn moves along with it: showing 3 of 3 when lastTurn is
        // 4, it goes to 4. A window on an older turn stays there.
        if (_shownTurn == _maxTurn) setShownTurn(lastTurn);
        // Must be set before dispatchFilter: the answer enters setContent again with the same
        // lastTurn, and an outdated _maxTurn would send yet another filter from there.
        _maxTurn = lastTurn;
        // A new turn resets the filters: the rows their answer brings are the ones to build (this
        // one's are those of the last turn's filter, and building them cost as much again).
        const auto built = _contentsBuilt;
        dispatchFilter();
        // The count has moved only if a nested call already built the rows. If nothing answered
        // the filter, the rows are built below from the arguments at hand.
        if (_contentsBuilt != built) return;
    }
    ++_contentsBuilt;
    container().content()->removeChildren();
    _rowCount = 0;
    _scrollManager->update();

    platform::TextFormat face;
    face.font = toolkit::ui::Verdana::NAME;
    face.size = 11;
    for (auto& order : classOrders) {
        auto row = std::dynamic_pointer_cast<ActionReport>(_art(ROW_SYMBOL));
        // Without row art or a caster the order is left out. Missing subject art costs only the
        // portrait, and the row still gets its text.
        if (!row || !order.caster) continue;
        // The caster stands in the row's portrait place; a class order rolls nothing.
        if (auto l = std::dynamic_pointer_cast<ActionSubjectLeftView>(_art(LEFT_SUBJECT_SYMBOL))) {
            l->art = _art;
            // The kind and the roll of 0 merely satisfy the constructor; the gauge is hidden, so
            // the roll is not seen.
            const BrellumerSubjectData caster(*order.caster, InteractionType::MOVEMENT_RESULT, 0);
            l->setSubject(caster, *_scheme, *_translator);
            l->gauge()->visible = false;
            l->setSideMark(sideMarkOf(caster));
            row->leftSubject()->addChild(l);
        }
        row->setFittedText(_classOrders->getCombatLog(*order.caster, order.targets), face);
        addRow(row);
    }
    for (auto& entry : entries) {
        auto row = std::dynamic_pointer_cast<ActionReport>(_art(ROW_SYMBOL));
        if (!row) continue;
        if (auto l = std::dynamic_pointer_cast<ActionSubjectLeftView>(_art(LEFT_SUBJECT_SYMBOL))) {
            l->art = _art;
            l->setSubject(entry.firstSubject, *_scheme, *_translator);
            // Comes after setSubject, which would otherwise clear the critical mark again.
            l->setSuccess(entry.success, entry.outcomeType);
            l->setSideMark(sideMarkOf(entry.firstSubject));
            row->leftSubject()->addChild(l);
        }
        if (auto r = std::dynamic_pointer_cast<ActionSubjectRightView>(_art(RIGHT_SUBJECT_SYMBOL))) {
            r->art = _art;
            // Every entry must carry a second subject, be it a character or a difficulty, as it is
            // dereferenced here without a test.
            r->setSubject(*entry.secondSubject, *_scheme, *_translator);
            r->setSideMark(sideMarkOf(*entry.secondSubject));
            row->rightSubject()->addChild(r);
        }
        platform::Markup text;
        // Lines are plain text containing player names, so each is escaped and only the paragraph
        // tags are markup.
        for (auto& line : _texts->computeDescriptions(entry))
            text += "<p>"_markup + platform::escape(line) + "</p>"_markup;
        row->setFittedText(text, face);
        addRow(row);
    }
    // An invisible block that lengthens the content below the last row. With four rows it sits at
    // five times SPACER_STEP, and the scroll manager is updated after it so that it counts.
    auto spacer = std::make_shared<platform::Shape>();
    spacer->graphics.beginFill(0, 0);
    spacer->graphics.drawRect(0, 0, 10, 22);
    spacer->y = SPACER_STEP * (_rowCount + 1);
    container().content()->addChild(spacer);
    _scrollManager->update();
}

void CombatLogView::toggleVisibility() {
    // With no turn stored yet there is nothing to show, so the window keeps its present state.
    if (_maxTurn <= 0) return;
    visible = !visible;
}

// ---- mediator

void CombatLogMediator::onRemove() {
    // Releases the chat if it is still covered when the mediator goes; otherwise it would stay
    // marked as covered with no window left to free it.
    if (_covering) _screens.setChatCovered(false);
}

void CombatLogMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _context.on(CombatLogContentEvent::EVENT, [this](platform::Event& e) {
        auto& c = *e.as<CombatLogContentEvent>();
        _view.setContent(c.currentTurn, c.lastTurn, c.brellumers, c.classOrders, c.interactions);
    });
    eventMap += _context.on(TOGGLE_COMBATLOG_CLICKED, [this](platform::Event&) {
        _view.toggleVisibility();
        coverChat();
    });
    // The close button hides the window through the view's own listener, so coverChat is called
    // here as well, just as after a toggle.
    eventMap += _view.close().on(platform::MouseEvent::CLICK, [this](platform::Event&) { coverChat(); });
    coverChat();
    eventMap += _view.on(CombatLogFilterUpdatedEvent::EVENT, [this](platform::Event& e) {
        // The view is still dispatching the original, so a copy goes to the context. The answer
        // may call setContent before this handler returns.
        auto copy = e.clone();
        _context.dispatchEvent(*copy);
    });
    // A resumed or watched match: the turns stored before the window reached the stage.
    if (_model.currentTurn != -1 && _view.maxTurn() != _model.lastTurn())
        _view.setContent(_model.currentTurn, _model.lastTurn(), _model.brellumers(), _model.classOrders(),
                         _model.sortedInteractions());
}

} // namespace brellum::client::match
