/*
 * Wires the match's panels into the module's context and passes match events on to their models.
 * The context part maps the models and fills in defaults for what the module left unmapped, then
 * attaches the model bridge to the match and brings it up to date. Only after that does it build
 * the views from the art, initialise them and map them with their mediators. The art classes have
 * to be registered before the art is loaded, since the views are cast to those types.
 */
#include "client/match/panels/match_panels.h"

#include "toolkit/logging/logger.h"

namespace brellum::client::match {

namespace {

const toolkit::logging::Logger LOGGER("brellum.client.match.panels.MatchPanels");

/// Without the ball's clips the figure shows no carried ball.
struct NoEquipment : sprites::IEquipementData {
    std::shared_ptr<platform::DisplayObject> getSprite(unsigned) override { return nullptr; }
    std::vector<unsigned> getDirections() const override { return {}; }
};

// The cast gives null both for a symbol that art() could not make and for one made as another
// class, so both end in the same exception. Callers can therefore use the result without a null
// check.
template <class View> std::shared_ptr<View> make(const ArtMaker& art, const char* symbol) {
    auto view = std::dynamic_pointer_cast<View>(art(symbol));
    if (!view) throw std::logic_error(std::string(symbol) + " is not loaded or not made as its view");
    return view;
}

} // namespace

void MatchPanelModels::setup(const MatchModel& match) {
    // A match whose field has no side is being watched, so the team panel gets the spectator value
    // in place of a side number.
    const auto side = match.field().side();
    _teamPanel.setup(side ? static_cast<int>(*side) : TeamPanelModel::SPECTATOR_SIDE,
                     match.field().allBrellumers(), match.leftClubInformation(),
                     match.rightClubInformation());
}

void MatchPanelModels::update(const MatchModel&) {
    _teamPanel.update();
}

void MatchPanelModels::addTurn(const protocol::ResolutionScenarioMessage& scenario,
                               const std::vector<BrellumerPtr>& onField) {
    // Stores only; the views hear of the turn when publishCombatLog() dispatches it.
    _combatLog.addDataForTurn(static_cast<int>(scenario.turn), scenario, onField);
}

void MatchPanelModels::publishCombatLog() {
    // A current turn of -1 means that there is no turn to show, and no event goes out.
    if (_combatLog.currentTurn == -1) return;
    CombatLogContentEvent content(_combatLog.classOrders(), _combatLog.sortedInteractions(),
                                  _combatLog.brellumers(), _combatLog.currentTurn, _combatLog.lastTurn());
    _context.dispatchEvent(content);
}

// A refused selection is logged and dropped, so it does not break the click handling. Only
// IllegalStateError is caught; other exceptions pass through to the caller.
void MatchPanelModels::select(const BrellumerPtr& brellumer) {
    try {
        _teamPanel.setSelectedBrellumer(brellumer);
    } catch (const club::IllegalStateError& e) {
        // The field hides characters off the field, so a click should never get here.
        LOGGER.warn("{}", e.what());
    }
}

ArtMaker artMakerOf(std::shared_ptr<const platform::ArtLibraries> libraries) {
    // Captures the shared pointer by value, so the libraries live as long as any copy of the
    // returned maker.
    return [libraries](const std::string& name) -> std::shared_ptr<platform::DisplayObject> {
        std::string qualified = name;
        // These two effects are asked for by bare name, without a library prefix, so they are
        // qualified here.
        if (name == ActionSubject::GEARINGS) qualified = "ui_panels:Gearings";
        if (name == ActionSubject::WINNER_FX) qualified = "ui_panels:WinnerFX";
        // Splits at the first colon: "ui_panels:Gearings" becomes library "ui_panels" and symbol
        // "Gearings". A name without a colon gives null, as do an unknown library and an unknown
        // symbol; make() turns that null into an exception.
        const auto colon = qualified.find(':');
        if (colon == std::string::npos) return nullptr;
        auto library = libraries->find(qualified.substr(0, colon));
        if (!library || !library->hasSymbol(qualified.substr(colon + 1))) return nullptr;
        return library->create(qualified.substr(colon + 1));
    };
}

void MatchPanelsContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    auto& match = injector.get<MatchModel>();
    injector.mapSingleton<TeamPanelModel>();
    injector.mapSingleton<CombatLogModel>();
    injector.mapSingleton<ClassOrderTextComputer>();
    injector.mapValue<IScoreSource>(std::make_shared<ScoreSourceOf<MatchModel>>(match));
    // The has() checks here and below let a mapping made earlier by the module win; the defaults
    // only fill gaps. The alias leads to the same match object, so users of the interface see its
    // live state.
    if (!injector.has<IStrategicMatch>()) injector.mapAlias<IStrategicMatch, MatchModel>();
    if (!injector.has<IBrellumerSpriteFactory>())
        injector.mapSingleton<IBrellumerSpriteFactory, InGameBrellumerSpriteFactory>();
    // The default runs the callback at once, which treats the match as ready from the start.
    if (!injector.has<OnMatchReady>())
        injector.mapValue(std::make_shared<OnMatchReady>(OnMatchReady{[](std::function<void()> f) { f(); }}));
    if (!injector.has<sprites::IEquipementData>())
        injector.mapValue<sprites::IEquipementData>(std::make_shared<NoEquipment>());
    // The bridge keeps references to the two models and the dispatcher, not copies, so these must
    // outlive it. The match shares ownership of the bridge itself.
    auto panels = std::make_shared<MatchPanelModels>(injector.get<TeamPanelModel>(),
                                                     injector.get<CombatLogModel>(), context.dispatcher);
    match.setPanels(panels);
    // Installed once the match's art is in, the match may have been set up and begun its phase.
    if (match.initialized()) {
        // Makes up for calls that the match made before it had panels. Setup goes first because it
        // hands the team panel its characters and clubs; the update follows only if a placement or
        // order phase is already under way.
        panels->setup(match);
        if (match.state() == MatchState::PLACEMENT_PHASE || match.state() == MatchState::ORDER_PHASE)
            panels->update(match);
    }

    // Panel requests arrive as context events and are answered by commands, so the views need no
    // reference to the match.
    context.commandMap.mapEvent<TeamPanelShowBrellumerCommand, IndexEvent>(
        TeamPanelRequests::SELECTED_BRELLUMER_UPDATED);
    context.commandMap.mapEvent<TeamPanelShowSideCommand, IndexEvent>(
        TeamPanelRequests::SELECTED_SIDE_UPDATED);
    context.commandMap.mapEvent<UpdateCombatLogCommand, CombatLogFilterUpdatedEvent>(
        CombatLogFilterUpdatedEvent::EVENT);

    const auto art = artMakerOf(injector.getShared<platform::ArtLibraries>());
    auto& translator = injector.get<i18n::ITranslator>();
    auto& colors = injector.get<shell::IColorScheme>();
    auto& classOrders = injector.get<ClassOrderTextComputer>();

    // One holder serves both the team panel, which receives it in init(), and the injector mapping
    // below. Creating a second one would separate the figure on the card from the one others look
    // up.
    auto holder = std::make_shared<BrellumerSpriteHolderView>(injector.get<IBrellumerSpriteFactory>(),
                                                              injector.get<sprites::IEquipementData>());
    // Each view is initialised straight after it is made and before it is mapped, so whoever
    // fetches it from the injector gets a view that already has its translator and art.
    auto team = make<TeamPanelView>(art, TeamPanelView::SYMBOL);
    team->init({translator, colors, injector.get<IMatchColorScheme>(), classOrders, art}, holder);
    auto score = make<ScorePanelView>(art, ScorePanelView::SYMBOL);
    score->init(translator, art, match.spectator());
    auto stadium = make<StadiumPanelView>(art, StadiumPanelView::SYMBOL);
    stadium->init(translator);
    auto log = make<CombatLogView>(art, CombatLogView::SYMBOL);
    log->init(translator, colors, classOrders, art);

    injector.mapValue(holder);
    injector.mapValue(team);
    injector.mapValue(score);
    injector.mapValue(stadium);
    injector.mapValue(log);
    context.mediatorMap->mapView<BrellumerSpriteHolderView, BrellumerSpriteHolderMediator>();
    context.mediatorMap->mapView<TeamPanelView, TeamPanelMediator>();
    context.mediatorMap->mapView<ScorePanelView, ScorePanelMediator>();
    context.mediatorMap->mapView<StadiumPanelView, StadiumPanelMediator>();
    context.mediatorMap->mapView<CombatLogView, CombatLogMediator>();
}

// The strings are the class names the art uses, and the types must match those that make() casts
// to in the context part. The smaller widgets go first through registerPanelWidgets().
void registerMatchPanelClasses() {
    using platform::registerArtClass;
    registerPanelWidgets();
    registerArtClass("TeamPanelView", [] { return std::make_shared<TeamPanelView>(); });
    registerArtClass("ScorePanelView", [] { return std::make_shared<ScorePanelView>(); });
    registerArtClass("StadiumPanelView", [] { return std::make_shared<StadiumPanelView>(); });
    registerArtClass("CombatLogView", [] { return std::make_shared<CombatLogView>(); });
    registerArtClass("ActionSubjectLeftView", [] { return std::make_shared<ActionSubjectLeftView>(); });
    registerArtClass("ActionSubjectRightView", [] { return std::make_shared<ActionSubjectRightView>(); });
}

} // namespace brellum::client::match
