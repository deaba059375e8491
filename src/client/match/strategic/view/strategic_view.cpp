/*
 * Builds the match screen around the field and wires it to the rest of the client. The context
 * part maps sizes, views and mediators in the injector; the view's constructor then places the
 * field and whichever panels are supplied into named containers of the skin. The mediator shows
 * the field mask while a character is active and turns button clicks into context events. A
 * separate waiting mask blocks or frees the screen by named state, together with the opponent
 * layer.
 */
#include "client/match/strategic/view/strategic_view.h"

#include "audio/interface_sounds.h"
#include "client/config/stadiums_config.h"
#include "client/match/strategic/view/arrows.h"
#include "client/match/strategic/view/field_sprites.h"
#include "client/match/strategic/view/field_view.h"
#include "client/match/strategic/view/order_panel.h"
#include "client/match/strategic/view/target_selector.h"
#include "client/shell/overlays/drag_drop.h"
#include "platform/mediators.h"

namespace brellum::client::match {

using platform::Event;
using toolkit::ui::DisplayListUtils;

namespace {
std::string stadiumName(int id) {
    // An id that is not in the list gives an empty name, and the constructor then leaves the
    // background as the art has it.
    for (const auto& [value, name] : config::StadiumsConfig::stadiumNames())
        if (value == id) return name;
    return {};
}
} // namespace

StrategicView::StrategicView(const shell::MatchLaunchDatas& launch, const IMatchColorScheme& scheme,
                             std::shared_ptr<FieldView> field, const i18n::ITranslator& translator,
                             const platform::ArtLibraries& libraries, platform::Injector& injector)
    : _field(std::move(field)) {
    _skin = std::dynamic_pointer_cast<toolkit::ui::ArtworkInstanceContainer>(
        libraries.create("match_field:StrategicUI"));
    if (!_skin) throw platform::ArtError("match_field:StrategicUI is not a skin");
    addChild(_skin);
    _waitingMask = DisplayListUtils::getArtworkInstance<platform::Sprite>(*_skin, "waitingMask");
    _fieldMask = DisplayListUtils::getArtworkInstance<ColorableZone>(*_skin, "fieldMask");
    _background = DisplayListUtils::getArtworkInstance<FieldBackground>(*_skin, "fieldBackground");
    _surrender = DisplayListUtils::getArtworkInstance<Button>(*_skin, "surrenderButtonSprite");
    _quit = DisplayListUtils::getArtworkInstance<Button>(*_skin, "quitButtonInstance");
    _combatLogButton = DisplayListUtils::getArtworkInstance<Button>(*_skin, "openCombatLogButtonSprite");
    auto container = [this](const char* name) {
        return DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(*_skin, name);
    };

    // One factor serves both axes, so the field keeps its proportions. A cell layer 1200 wide in a
    // display width of 600 would give 0.5. The layer must already have its cells, as a width of 0
    // gives no usable scale.
    const double scale = FIELD_DISPLAY_WIDTH / _field->cellsLayer().width();
    _field->scaleX = _field->scaleY = scale;
    const std::string stadium = stadiumName(launch.stadiumId());
    if (!stadium.empty()) _background->setField(stadium);
    // The panels are optional twice over: without a mapping the struct stays empty, and each null
    // member is skipped, so the screen can be built with only some of them.
    StrategicPanels panels;
    if (injector.has<StrategicPanels>()) panels = injector.get<StrategicPanels>();
    if (panels.stadiumPanel) container("stadiumPanel")->addChild(panels.stadiumPanel);
    if (panels.scorePanel) container("scorePanel")->addChild(panels.scorePanel);
    if (panels.teamPanel) container("teamPanel")->addChild(panels.teamPanel);
    container("field")->addChild(_field);
    // The screen may show the field smaller than the view's own scale; the order panel and the
    // target selector keep their drawn size there, so that their buttons stay easy to hit.
    if (const double shown = container("field")->scaleX; shown > 0 && shown != 1) {
        std::vector<platform::DisplayObject*> popups;
        if (injector.has<OrderPanelView>()) popups.push_back(&injector.get<OrderPanelView>());
        if (injector.has<TargetSelectorSpriteView>())
            popups.push_back(&injector.get<TargetSelectorSpriteView>());
        for (auto* popup : popups)
            popup->scaleX = popup->scaleY = 1 / shown;
    }
    if (panels.combatLog) container("combatLog")->addChild(panels.combatLog);
    _fieldMask->setColor(scheme.forbiddenZoneCellColor());
    _fieldMask->alpha = scheme.forbiddenZoneCellAlpha();
    _fieldMask->visible = false;
    // The field mask only tints. With the mouse enabled it would take the clicks meant for what
    // lies below it once the mediator shows it.
    _fieldMask->mouseEnabled = false;
    _fieldMask->cacheAsBitmap = true; // tinted: one picture, not one at each repaint below it
    // Starts unblocked. This also hides the opponent layer, so _field must be set by now.
    changeWaitingMaskState(WAITINGMASKSTATE_INVISIBLE_CLICK);
    _surrender->setTooltip(translator.getText("surrender_button_tooltip"));
    _quit->setTooltip(translator.getText("endbillboard_loginbackbutton_tooltip"));
    _combatLogButton->setTooltip(translator.getText("scorepanel_open_combatlog_tooltip"));
}

// Two states block the mouse, at alpha 0.5 or 0.15. Any other string, a misspelt one included,
// falls through to the end and unblocks the screen.
void StrategicView::changeWaitingMaskState(const std::string& state) {
    if (state == WAITINGMASKSTATE_VISIBLE_NOCLICK || state == WAITINGMASKSTATE_LESSVISIBLE_NOCLICK) {
        _waitingMask->visible = true;
        _waitingMask->alpha = state == WAITINGMASKSTATE_VISIBLE_NOCLICK ? 0.5 : 0.15;
        _waitingMask->mouseEnabled = true;
        // Only the fainter state shows the opponent layer. The stronger one leaves it as it was,
        // so going from the fainter to the stronger state keeps it shown.
        if (state == WAITINGMASKSTATE_LESSVISIBLE_NOCLICK) _field->showOpponentLayer();
        return;
    }
    _waitingMask->visible = false;
    _waitingMask->mouseEnabled = false;
    _field->hideOpponentLayer();
}

void StrategicMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _field.on(ActiveBrellumerChangedEvent::EVENT, [this](Event& e) {
        // Follows each change of the active character: set when there is one, cleared when it is
        // null.
        if (const auto* changed = e.as<ActiveBrellumerChangedEvent>())
            _view.fieldMask().visible = changed->activeBrellumer != nullptr;
    });
    const bool spectator = _launch.spectatorMode();
    // Exactly one of the two buttons is visible, fixed here for the whole match: quit for a
    // spectator, surrender for a player.
    _view.surrenderButton().visible = !spectator;
    _view.quitButton().visible = spectator;
    eventMap += _view.openCombatLogButton().on(platform::MouseEvent::CLICK, [this](Event&) {
        Event toggle(TOGGLE_COMBATLOG_CLICKED);
        _context.dispatchEvent(toggle);
        playSound(audio::InterfaceSoundEvents::OPEN_COMBATLOG_BUTTON_CLICKED);
    });
    // Both buttons send the same event, so whoever handles it has to tell a leaving spectator from
    // a surrendering player by other means.
    for (Button* button : {&_view.surrenderButton(), &_view.quitButton()})
        eventMap += button->on(platform::MouseEvent::CLICK, [this](Event&) {
            Event surrender(SURRENDER_CLICKED);
            _context.dispatchEvent(surrender);
            playSound(audio::InterfaceSoundEvents::SURRENDER_CLICKED);
        });
}

void StrategicViewContextPart::configure(platform::Context& context) {
    registerFieldClasses();
    auto& injector = context.injector;
    // The two sizes have the same type, so the names are what tells them apart in the injector.
    // The names must match those used where the sizes are requested.
    injector.mapValue(std::make_shared<double>(CELL_WIDTH), "grid-cell-width");
    injector.mapValue(std::make_shared<double>(CELL_HEIGHT), "grid-cell-height");
    injector.mapSingleton<GridViewCoordConverter>();
    // The drag layer reports in field space with the same cell sizes.
    injector.mapValue(std::make_shared<shell::overlays::ViewPointConverter>(
        shell::overlays::ViewPointConverter{CELL_WIDTH, CELL_HEIGHT}));
    shell::overlays::installDragNDrop(context);
    injector.mapSingleton<CubeSpriteFactory>();
    injector.mapSingleton<FieldViewFactory>();
    // The order panel and the target selector are mapped as singletons, so the instances that the
    // StrategicView constructor rescales are the ones used on the field. Without these mappings
    // its has() tests fail and the popups shrink with the field.
    injector.mapSingleton<OrderPanelView>();
    injector.mapSingleton<TargetSelectorSpriteView>();
    injector.mapSingleton<FieldView>();
    injector.mapSingleton<StrategicView>();
    // Pairs each view type with the mediator that serves it. A new view type that needs events
    // from the field or the context needs its own line here, or its mediator's onRegister does not
    // run.
    auto& mediators = *context.mediatorMap;
    mediators.mapView<StrategicView, StrategicMediator>();
    mediators.mapView<FieldView, FieldMediator>();
    mediators.mapView<TargetSelectorSpriteView, TargetSelectorSpriteMediator>();
    mediators.mapView<OrderPanelView, OrderPanelMediator>();
    mediators.mapView<BrellballFieldRepresentationView, BrellballFieldRepresentationMediator>();
    mediators.mapView<BrellumerFieldRepresentationView, BrellumerFieldRepresentationMediator>();
    mediators.mapView<DirectionArrowSpriteView, DirectionArrowSpriteMediator>();
    mediators.mapView<ClassOrderIndicatorView, ClassOrderIndicatorMediator>();
    mediators.mapView<PassArrowSpriteView, PassArrowSpriteMediator>();
}

} // namespace brellum::client::match
