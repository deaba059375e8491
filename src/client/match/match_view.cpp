/*
 * Draws the screens of a match and switches between them as the match model changes state. One
 * view holds a single shown screen in its layer and can ready another one hidden beneath it, so
 * that the switch is quick. Its mediator maps each state to a screen, and holds back those that
 * need the loaded bundle until the set-up is ready. A generation number, raised at each state
 * change and at removal, cancels screens still queued for an earlier state. At the match's end a
 * second mediator works out the result from the model, and the billboard fills its title, score,
 * forfeit line and two club panels from it.
 */
#include "client/match/match_view.h"

#include "client/i18n/lang_constants.h"
#include "client/match/combatlog/combat_log_view.h"
#include "client/match/panels/score_panel.h"
#include "client/shell/message_box.h"
#include "platform/modules.h"
#include "platform/render.h"
#include "resolution/script/sound_actions.h"
#include "toolkit/ui/artwork.h"
#include "toolkit/ui/widgets.h"

#include <algorithm>
#include <stdexcept>

namespace brellum::client::match {

namespace {

using toolkit::ui::DisplayListUtils;

// The captain plate is 200 pixels wide, its name banner from 196 down; an illustration stands on
// its feet (its origin). Its tallest figures (antlers, plumes) stay below the chat's corner.
constexpr double PLATE_WIDTH = 200;
// Two pixels below the banner's top at 196, so that the feet reach behind the banner.
constexpr double PLATE_FEET = 198;
// The forfeit line under the score: the parchment's ink, as wide as the title's banner.
constexpr double FORFEIT_SIZE = 17, FORFEIT_WIDTH = 440;
constexpr std::uint32_t FORFEIT_INK = 0x5A3A22;
constexpr double CAPTAIN_SCALE = 0.95;
// The club panel's sigil frame, from its holder.
constexpr double SIGIL_WIDTH = 64;
constexpr double SIGIL_HEIGHT = 76;

// A null result and a symbol that is not a clip end in the same error, so callers may use what
// they get without a check.
std::shared_ptr<platform::MovieClip> makeArt(const platform::ArtLibraries& libraries, const char* symbol) {
    auto art = std::dynamic_pointer_cast<platform::MovieClip>(libraries.create(symbol));
    if (!art) throw std::logic_error(std::string(symbol) + " is not a clip");
    return art;
}

std::shared_ptr<platform::TextField> textOf(const platform::DisplayObjectContainer& root,
                                            std::string_view chain) {
    return DisplayListUtils::getArtworkInstance<platform::TextField>(root, chain);
}

// Red 0x5A, green 0x3A and blue 0x22 pack into 0x5A3A22. A club without the colour gets a middle
// grey.
std::uint32_t rgb(const std::optional<toolkit::Color3>& c) {
    return c ? (c->r << 16) | (c->g << 8) | c->b : 0x808080;
}

// Zero multipliers drop the art's own colours and the offsets put the given one in their place:
// 0x808080 gives 128 for each channel. Transparency is left as it was, so the shape keeps its
// outline.
platform::ColorTransform tint(std::uint32_t colour) {
    platform::ColorTransform t;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
    t.redOffset = (colour >> 16) & 0xFF;
    t.greenOffset = (colour >> 8) & 0xFF;
    t.blueOffset = colour & 0xFF;
    return t;
}

} // namespace

// The text is chosen once, at construction, so the launch data must already say whether this is a
// spectator.
WaitingScreenView::WaitingScreenView(const i18n::ITranslator& translator,
                                     const shell::MatchLaunchDatas& launch,
                                     const platform::ArtLibraries& libraries) {
    auto art = makeArt(libraries, SYMBOL);
    addChild(art);
    _field = textOf(*art, "waitField");
    _field->setText(translator.getText(launch.spectatorMode() ? "awaiting_opponent_spectator_mode"
                                                              : "awaiting_opponent"));
}

// The waiting screen's art with the loading text; it needs no launch data, unlike the waiting
// screen itself.
ResumingMatchView::ResumingMatchView(const i18n::ITranslator& translator,
                                     const platform::ArtLibraries& libraries) {
    auto art = makeArt(libraries, WaitingScreenView::SYMBOL);
    addChild(art);
    _field = textOf(*art, "waitField");
    _field->setText(translator.getText(i18n::LangConstants::LOADING));
}

EndBillboardView::EndBillboardView(const i18n::ITranslator& translator, const shell::MatchLaunchDatas& launch,
                                   const platform::ArtLibraries& libraries, assets::ArtLibRegistry& registry,
                                   const config::IBrellumConfig& config)
    : _translator(translator)
    , _launch(launch)
    , _libraries(libraries)
    , _registry(registry)
    , _config(config)
    , _tooltips(translator) {
    _art = std::dynamic_pointer_cast<EndBillboard>(libraries.create(SYMBOL));
    if (!_art) throw std::logic_error(std::string(SYMBOL) + " is not an end billboard");
    // Held still on this label until display moves to the result's own label and plays it.
    _art->gotoAndStop("winLoose");
    addChild(_art);
    // A component the art lacks is passed over, so the billboard still opens without it.
    auto tooltip = [this](const char* chain, const char* key) {
        if (auto c = DisplayListUtils::getArtworkInstance<toolkit::ui::BaseComponent>(*_art, chain))
            c->setTooltip(_translator.getText(key));
    };
    tooltip("closeButtonSprite", "endbillboard_loginbackbutton_tooltip");
    tooltip("openCombatLogSprite", "scorepanel_open_combatlog_tooltip");
    _art->closeButton().setComponentLabel(_translator.getText("endbillboard_back_home"));
    if (auto log = DisplayListUtils::getArtworkInstance<toolkit::ui::Button>(*_art, "openCombatLogSprite"))
        log->setComponentLabel(_translator.getText("endbillboard_combatlog"));
    // The forfeit's line, on the parchment under the score's plate and as wide as the title.
    const auto score = textOf(*_art, "scoreField");
    _forfeit = std::make_shared<platform::TextField>();
    _forfeit->name = "forfeitField";
    // A copy of the score's format: the forfeit line keeps its font and changes only size, colour
    // and alignment.
    auto format = score->defaultTextFormat();
    format.size = FORFEIT_SIZE;
    format.color = FORFEIT_INK;
    format.align = platform::TextAlign::CENTER;
    _forfeit->setDefaultTextFormat(format);
    _forfeit->setWordWrap(true);
    // Room for two lines of 17 and 12 to spare, 46 in all, since a long club name can wrap.
    _forfeit->setSize(FORFEIT_WIDTH, 2 * FORFEIT_SIZE + 12);
    // Shares the score field's middle: a field at 100 and 300 wide has its middle at 250, so this
    // line starts at 30 and ends at 470.
    _forfeit->x = score->x + score->fieldWidth() / 2 - FORFEIT_WIDTH / 2;
    _forfeit->y = score->y + score->fieldHeight() + 22;
    _forfeit->visible = false;
    // The position was worked out from the score field's own, so the line must have the same
    // parent.
    score->parent()->addChild(_forfeit);
}

std::shared_ptr<platform::DisplayObject> EndBillboardView::closeButton() const {
    return _art->closeButton().shared_from_this();
}
// Moves the log out of wherever it hangs. The pointer taken by value keeps it alive while it has
// no parent.
void EndBillboardView::holdCombatLog(std::shared_ptr<platform::DisplayObject> log) {
    if (log->parent()) log->parent()->removeChild(*log);
    _art->combatLogHolder().addChild(std::move(log));
}

std::shared_ptr<platform::DisplayObject> EndBillboardView::combatLogButton() const {
    return _art->getChildByName("openCombatLogSprite");
}
std::string EndBillboardView::title() const {
    return textOf(*_art, "scoreStatusField")->text();
}
std::string EndBillboardView::score() const {
    return textOf(*_art, "scoreField")->text();
}

// The pose belongs to one side, while the result is the player's; here the result only tells a
// draw apart, and a draw outranks a forfeit. When the left side wins by forfeit, it gets
// WINNER_BY_DEFAULT and the right side LOOSER_BY_DEFAULT.
PosingType EndBillboardView::posing(ScoreState result, bool givenUp, bool won) {
    if (result == ScoreState::DRAW) return PosingType::DRAW;
    if (won) return givenUp ? PosingType::WINNER_BY_DEFAULT : PosingType::WINNER;
    return givenUp ? PosingType::LOOSER_BY_DEFAULT : PosingType::LOOSER;
}

// LOOSER leaves the switch for the last return, which also gives a value outside the enum an
// answer.
const char* EndBillboardView::soundKey(ScoreState result) {
    switch (result) {
    case ScoreState::DRAW:
        return "endbillboard_draw";
    case ScoreState::WINNER:
        return "endbillboard_win";
    case ScoreState::LOOSER:
        break;
    }
    return "endbillboard_lose";
}

void EndBillboardView::display(ScoreState result, bool givenUp, bool leftWon, const Side& left,
                               const Side& right) {
    // A win and a defeat share one label; the title, poses and confetti tell them apart.
    const char* label = result == ScoreState::DRAW ? "draw" : "winLoose";
    // Spectator mode is asked first, because the result is told from a player's side and a
    // spectator has none.
    const char* title = _launch.spectatorMode()        ? "endbillboard_matchend"
                        : result == ScoreState::DRAW   ? "endbillboard_drawtitle"
                        : result == ScoreState::WINNER ? "endbillboard_wintitle"
                                                       : "endbillboard_losetitle";
    // The art stands still while its texts and panels are filled; the same label is played from
    // its start once they are in place.
    _art->gotoAndStop(label);
    _art->setScoreStatus(_translator.getText(title));
    // The left side's score comes first whichever side the player is on.
    _art->setScore(_translator.getText("score") + " : " + std::to_string(left.score) + " - " +
                   std::to_string(right.score));
    // Each panel gets its own outcome: the right side won exactly when the left did not. In a draw
    // the flag has no effect.
    _art->setLeftBrellumer(fillClub(_art->leftInfos(), left, posing(result, givenUp, leftWon)));
    _art->setRightBrellumer(fillClub(_art->rightInfos(), right, posing(result, givenUp, !leftWon)));
    // A forfeit ends at any score: say who gave up, or a 0 - 0 defeat reads as a game lost.
    const bool forfeit = givenUp && result != ScoreState::DRAW;
    std::string line;
    if (forfeit && _launch.spectatorMode()) {
        // A spectator is told the name of the club that gave up, which is the one that did not
        // win; a missing club leaves the name empty.
        const auto& loser = leftWon ? right.club : left.club;
        line = _translator.getText("endbillboard_forfeit_spectator", loser ? loser->name() : std::string());
    } else if (forfeit) {
        line = _translator.getText(result == ScoreState::WINNER ? "endbillboard_forfeit_won"
                                                                : "endbillboard_forfeit_lost");
    }
    _forfeit->setText(line);
    _forfeit->visible = forfeit;
    _art->gotoAndPlay(label);
    // A defeat looks like one: no confetti falls for the player who lost.
    if (auto confetti = _art->getChildByName("confettiSprite"))
        confetti->visible = _launch.spectatorMode() || result != ScoreState::LOOSER;
}

bool EndBillboardView::showsConfetti() const {
    const auto confetti = _art->getChildByName("confettiSprite");
    return confetti && confetti->visible;
}

std::shared_ptr<platform::DisplayObject> EndBillboardView::fillClub(ClubInfosDisplayer& panel,
                                                                    const Side& side, PosingType pose) {
    // Without a club the panel shows a default one. The choice yields a temporary, which the
    // reference keeps alive until the method ends.
    const auto& club = side.club ? *side.club : club::ClubInformation{};
    panel.setClubName(club.name());
    panel.setLeagueName(club.rankingInformation()->getLocalizedFullRankInfos(_translator));
    panel.setRanking(club.rankingInformation()->getLocalizedVNDString(_translator));
    panel.setSigilIllustration(sigilOf(club));

    auto plate = makeArt(_libraries, "ui_match:CaptainPlateUI");
    static constexpr const char* LABELS[] = {"WINNER", "LOOSER", "WINNER_BY_DEFAULT", "LOOSER_BY_DEFAULT",
                                             "DRAW"};
    // The pose's number picks the label, so the list above must keep the order of PosingType.
    plate->gotoAndStop(LABELS[static_cast<int>(pose)]);
    textOf(*plate, "nameField")->setText(side.captain ? side.captain->name() : std::string());
    textOf(*plate, "roleField")->setText(_translator.getText("endbillboard_captain"));
    auto captain = captainOf(side, pose);
    // Three cases: an illustration replaces the plate's drawn figure; a captain without one keeps
    // that figure, with the kit in the club's main colour; no captain leaves the plate as drawn,
    // with an empty name.
    if (captain) {
        // WINNER gives "poseWINNERZone", the drawn figure's part for this pose, hidden along with
        // its kit.
        const std::string poseZone = std::string("pose") + LABELS[static_cast<int>(pose)] + "Zone";
        for (const std::string& figure : {std::string("kitZone"), std::string("kitLineZone"), poseZone})
            if (auto part = plate->getChildByName(figure)) part->visible = false;
        // Its feet on the banner, in the middle of the plate.
        captain->x = PLATE_WIDTH / 2;
        captain->y = PLATE_FEET;
        // At the bottom of the plate's children, so that the banner and the name are painted over
        // the figure.
        plate->addChildAt(captain, 0);
    } else if (side.captain) {
        if (auto kit = plate->getChildByName("kitZone")) kit->colorTransform = tint(rgb(club.mainColor()));
    }
    return plate;
}

// Tries the sigil built from the club's own data first, then falls back on a plain shield in the
// club's colours.
std::shared_ptr<platform::DisplayObject> EndBillboardView::sigilOf(const club::ClubInformation& club) const {
    // Splits "ui_match:SigilShieldUI" into library and symbol. Unlike makeArt it answers null for
    // an unknown name, which leaves the caller to decide.
    const ArtMaker sigils = [this](const std::string& name) -> std::shared_ptr<platform::DisplayObject> {
        const auto colon = name.find(':');
        const auto library = _libraries.find(name.substr(0, colon));
        if (colon == std::string::npos || !library || !library->hasSymbol(name.substr(colon + 1)))
            return nullptr;
        return library->create(name.substr(colon + 1));
    };
    if (auto blason = BlasonFactory::createFromClubInformation(club, sigils)) {
        // The club's own sigil is drawn for the score board: fit it into the panel's frame.
        const auto bounds = blason->getBounds();
        if (!bounds.isEmpty()) {
            // The smaller ratio keeps the proportions and fits both ways: a sigil of 128 by 100
            // gets min(0.5, 0.76) = 0.5 and becomes 64 by 50.
            const double scale = std::min(SIGIL_WIDTH / bounds.width, SIGIL_HEIGHT / bounds.height);
            blason->scaleX = blason->scaleY = scale;
            // Centres what is left over, then takes off the art's own offset: with bounds starting
            // at -64, a width of 128 and a scale of 0.5, x is 0 + 32 = 32.
            blason->x = (SIGIL_WIDTH - bounds.width * scale) / 2 - bounds.x * scale;
            blason->y = (SIGIL_HEIGHT - bounds.height * scale) / 2 - bounds.y * scale;
        }
        return blason;
    }
    // Each zone is tinted only if the art has it: ground, band and charge take the main, alternate
    // and sigil colours.
    auto shield = makeArt(_libraries, "ui_match:SigilShieldUI");
    if (auto ground = shield->getChildByName("groundZone"))
        ground->colorTransform = tint(rgb(club.mainColor()));
    if (auto band = shield->getChildByName("bandZone"))
        band->colorTransform = tint(rgb(club.alternateColor()));
    if (auto charge = shield->getChildByName("chargeZone"))
        charge->colorTransform = tint(rgb(club.sigilColor()));
    return shield;
}

std::shared_ptr<platform::DisplayObject> EndBillboardView::captainOf(const Side& side,
                                                                     PosingType pose) const {
    // The figure needs both a captain and the loaded library; on null, fillClub keeps the plate's
    // drawn figure.
    if (!side.captain || !_registry.isLoaded(_config.cutscenesBrellumerRepositoryFile())) return nullptr;
    using P = illustrations::BrellumerPosingType;
    // Indexed by the pose's number like the plate's labels, so both lists have to change together
    // with PosingType.
    static constexpr const char* SYMBOLS[] = {P::WINNER, P::LOOSER, P::WINNER_BY_DEFAULT,
                                              P::LOOSER_BY_DEFAULT, P::DRAW};
    illustrations::IllustrationViewFactory factory(_registry, _config, _tooltips);
    auto figure = factory.getBrellumerIllustration(SYMBOLS[static_cast<int>(pose)], false);
    figure->update(*side.captain);
    if (!figure->numChildren()) return nullptr; // the posing is missing from the library (reported)
    figure->scaleX = figure->scaleY = CAPTAIN_SCALE;
    return figure;
}

// The controller is driven by the frame event. Frames that come before one is set, or after
// destroy, do nothing.
ResolutionView::ResolutionView() {
    _frame = on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) {
        if (_controller) _controller->update();
    });
}

// Goes through the plain constructor to get the frame listener. The overlay is added second, so it
// is painted over the scene.
ResolutionView::ResolutionView(std::shared_ptr<platform::DisplayObject> scene,
                               std::shared_ptr<platform::DisplayObject> overlay)
    : ResolutionView() {
    addChild(std::move(scene));
    addChild(std::move(overlay));
}

void ResolutionView::destroy() {
    // The listener goes first, so that no later frame asks for an update while the rest is taken
    // down.
    _frame.reset();
    _controller = nullptr;
    removeChildren();
}

MatchView::MatchView(std::shared_ptr<IStrategicScreen> strategic, std::shared_ptr<ResolutionView> resolution,
                     std::shared_ptr<EndBillboardView> billboard, std::shared_ptr<WaitingScreenView> waiting)
    : _layer(std::make_shared<platform::Sprite>())
    , _strategic(std::move(strategic))
    , _resolution(std::move(resolution))
    , _billboard(std::move(billboard))
    , _waiting(std::move(waiting)) {
    _layer->name = "mainViewLayer";
    addChild(_layer);
    // Needs the layer in place and the strategic screen set, so it follows both.
    displayStrategicView();
    // A period shown or a versus about to end means the planning screen may be wanted soon, so its
    // shapes are made while the playback is still up.
    _periodShown = on(brellum::resolution::PlayPeriodAction::SHOWN,
                      [this](platform::Event&) { prepareStrategicView(); });
    _versusEnding = on(brellum::resolution::PlayVersusAction::ENDING,
                       [this](platform::Event&) { prepareStrategicView(); });
}

void MatchView::show(std::shared_ptr<platform::DisplayObject> view) {
    if (_shown == view) return;
    // What was readied goes, but for the billboard's stand-in while the waiting screen shows: the
    // match's end may come next.
    if (_ahead && view == _waiting && _waiting->parent() == _ahead.get())
        _ahead->removeChild(*_waiting);
    else if (_ahead && view != _waiting)
        _ahead->removeChildren();
    // This takes the hidden holder out of the layer too, so it is put back at the bottom below if
    // it still holds a screen.
    _layer->removeChildren();
    _shown = std::move(view);
    _layer->addChild(_shown);
    if (_ahead && _ahead->numChildren()) _layer->addChildAt(_ahead, 0);
}

void MatchView::displayStrategicView() {
    show(_strategic->view());
    // Runs even when this view was already shown: show returns early then, and a mask left from
    // the last phase would stay.
    _strategic->changeWaitingMaskState(WaitingMaskState::INVISIBLE_CLICK);
}
void MatchView::displayResolutionView() {
    show(_resolution);
}
void MatchView::displayEndBillboardView() {
    show(_billboard);
}
void MatchView::displayWaitingView() {
    show(_waiting);
    // The planning screen can follow the waiting one, so the wait is used to make its shapes.
    prepareStrategicView();
}

void MatchView::prepareStrategicView() {
    const auto view = _strategic->view();
    // Shapes are made without attaching the view, and only while this view is on a stage and the
    // planning screen is on none.
    if (auto* on = stage(); on && view != _shown && !view->stage()) on->makeShapesAhead(view);
}
void MatchView::prepareWaitingView() {
    prepare(_waiting);
}
// Hangs the view in an invisible holder that takes no mouse input, beneath the shown screen, and
// has its shapes made there. show takes it out again when its turn comes.
void MatchView::prepare(const std::shared_ptr<platform::DisplayObject>& view) {
    // A view that already has a parent is shown or readied, and moving it would take it away from
    // there.
    if (view == _shown || view->parent() || !stage()) return;
    // Larger, the full-window shapes keep images at the bounded scale, some 8 MB each whatever
    // the size, and held apart from the budget until painted they raised the match's peak at
    // 3840 by 2160 from 291 to 314 MiB.
    if (stage()->shownScale > platform::SHAPE_SCALE_BOUND) return;
    if (!_ahead) {
        _ahead = std::make_shared<platform::Sprite>();
        _ahead->visible = false;
        _ahead->mouseEnabled = false;
        _ahead->setMouseChildren(false);
    }
    _ahead->addChild(view);
    if (!_ahead->parent()) _layer->addChildAt(_ahead, 0);
    // The view reaches a stage only through the holder and the layer, so this must come after both
    // are attached.
    if (auto* stage = view->stage()) stage->makeShapesAhead(view);
}

MatchMediator::MatchMediator(MatchView& view, MatchModel& match, InGameSetup& setup,
                             platform::ContextDispatcher& context, platform::ModuleDispatcher& modules,
                             platform::Scheduler& clock, shell::IBrellumViewDisplayer& screens)
    : BrellumMediator(view, modules)
    , _view(view)
    , _match(match)
    , _setup(setup)
    , _context(context)
    , _clock(clock)
    , _screens(screens) {}

void MatchMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _context.on(MatchModel::STATE_CHANGED, [this](platform::Event&) { stateChanged(); });
    eventMap += _context.on(ResolutionEvents::SCRIPT_CLOSING, [this](platform::Event&) {
        // The introduction plays in the same view, but only a resolution is followed by
        // RESOLUTION_DONE and its waiting screen.
        if (_match.state() != MatchState::RESOLUTION) return;
        _view.prepareWaitingView();
    });
    // A screen made after the match began shows where it stands.
    if (_match.state() != MatchState::NONE) stateChanged();
}

void MatchMediator::onRemove() {
    if (_chatCovered) _screens.setChatCovered(false);
    _ordersTimer.stop();
    // Callbacks still queued in the set-up now find another number and leave the removed screen
    // alone.
    ++*_generation;
}

// Runs f at once or when the bundle is ready, unless the state has moved on. Queued at generation
// 3, it is dropped if a state change has made it 4. The weak pointer covers a mediator already
// destroyed, which f must not touch because it uses this.
void MatchMediator::whenReady(std::function<void()> f) {
    std::weak_ptr<int> alive = _generation;
    const int generation = *_generation;
    _setup.onReady([alive, generation, f = std::move(f)] {
        auto current = alive.lock();
        if (current && *current == generation) f();
    });
}

// Tells the shell only of a change; the assignment in the argument keeps the flag in step with
// what was told.
void MatchMediator::coverChat(bool covered) {
    if (covered != _chatCovered) _screens.setChatCovered(_chatCovered = covered);
}

void MatchMediator::stateChanged() {
    // A new state drops what the last one left pending: the orders' display, a queued screen.
    _ordersTimer.stop();
    ++*_generation;
    // Only the introduction covers the chat from its start. A resolution covers it later, when its
    // view appears, and other states uncover it.
    coverChat(_match.state() == MatchState::INTRODUCTION);
    switch (_match.state()) {
    // The waiting screen does not wait for the set-up, so it can be shown while the bundle loads.
    case MatchState::RESUMING:
        return _view.displayWaitingView();
    case MatchState::RESOLUTION_DONE:
        return _view.displayWaitingView();
    case MatchState::INTRODUCTION:
        return whenReady([this] { _view.displayResolutionView(); });
    case MatchState::PLACEMENT_PHASE:
    case MatchState::ORDER_PHASE:
        return whenReady([this] { _view.displayStrategicView(); });
    case MatchState::PLACEMENT_PHASE_DONE:
    case MatchState::ORDER_PHASE_DONE:
        return _view.displayWaitingSprite();
    case MatchState::RESOLUTION:
        _view.hideWaitingSprite();
        // The orders stay in view for a while before the playback. Stopping the timer cancels this
        // first wait, and the generation cancels the second one, for the bundle.
        _ordersTimer = _clock.after(ORDERS_DISPLAY_MS, [this] {
            whenReady([this] {
                coverChat(true);
                _view.displayResolutionView();
                // Sent after the resolution view is in place, so that listeners find it shown.
                InitSceneEvent init;
                _context.dispatchEvent(init);
            });
        });
        return;
    case MatchState::MATCH_END: {
        // An open message box would otherwise stay over the billboard.
        auto hide = shell::MessageBoxEvent::hide();
        modules().dispatchEvent(hide);
        return _view.displayEndBillboardView();
    }
    // onRegister skips this state, so a change back to NONE ends in the error below, as does a
    // value outside the enum.
    case MatchState::NONE:
        break;
    }
    throw club::IllegalStateError("Not handled match state : " +
                                  std::to_string(static_cast<int>(_match.state())));
}

void EndBillboardMediator::onRegister() {
    BrellumMediator::onRegister();
    const auto winner = _match.winnerSide();
    const auto side = _match.field().side();
    // No winner is a draw. Someone without a side gets LOOSER in a decided match, which is why
    // display asks for spectator mode before it picks a title or hides the confetti.
    const ScoreState result = !winner                    ? ScoreState::DRAW
                              : side && *side == *winner ? ScoreState::WINNER
                                                         : ScoreState::LOOSER;
    // An empty winner compares unequal, so a draw gives false here.
    const bool leftWon = winner == protocol::Side::LEFT;
    auto& field = _match.field();
    _view.display(
        result, _match.isGivenUp(), leftWon,
        {_match.leftClubInformation(), field.sideCaptainOrNone(protocol::Side::LEFT), _match.leftScore()},
        {_match.rightClubInformation(), field.sideCaptainOrNone(protocol::Side::RIGHT), _match.rightScore()});
    playSound(EndBillboardView::soundKey(result));
    // The log is optional: it is put into the billboard only when the injector knows one.
    if (_injector.has<CombatLogView>()) _view.holdCombatLog(_injector.getShared<CombatLogView>());
    if (auto log = _view.combatLogButton())
        eventMap += log->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
            platform::Event toggle(MatchEvents::TOGGLE_COMBATLOG_CLICKED);
            _context.dispatchEvent(toggle);
        });
    if (auto close = _view.closeButton())
        eventMap += close->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
            // Sent to the modules, not to this context, since the screen it asks for lies outside
            // the match.
            platform::DisplayViewEvent home(shell::BrellumViews::MATCHMAKING);
            modules().dispatchEvent(home);
        });
}

} // namespace brellum::client::match
