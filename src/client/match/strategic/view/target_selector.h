/*
 * Splits the chooser between a view, which deals with geometry and buttons, and a mediator, which
 * connects it to the field model's events and the match context. The mediator hands over two grid
 * points and two permissions, and the view turns them into its position and the visibility of its
 * buttons.
 */
#pragma once
// Opens beyond a target cell where another character stands, after the move arrow was dropped
// there: keep the character as the target, or target its cell.

#include "client/i18n/translator.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/view/coords.h"
#include "client/shell/brellum_mediator.h"
#include "platform/art.h"
#include "toolkit/ui/widgets.h"

namespace brellum::client::match {

class TargetSelectorSpriteView : public platform::Sprite {
public:
    TargetSelectorSpriteView(const i18n::ITranslator& translator, const GridViewCoordConverter& converter,
                             const platform::ArtLibraries& libraries);
    toolkit::ui::Button& selectBrellumerButton() const { return *_brellumer; }
    toolkit::ui::Button& selectCellButton() const { return *_cell; }
    void setDisplay(HexPoint source, HexPoint target, bool brellumerAllowed, bool cellAllowed);
    double sideOffset() const { return _side; }
    double forwardOffset() const { return _forward; }

private:
    // Held by reference, so the converter must outlive the view.
    const GridViewCoordConverter& _converter;
    std::shared_ptr<toolkit::ui::ArtworkInstanceContainer> _skin;
    std::shared_ptr<toolkit::ui::Button> _brellumer, _cell, _ball;
    // Distances taken as absolute values from the skin: _side away from the line through source
    // and target, _forward past the target along it.
    double _side = 0, _forward = 0;
};

class TargetSelectorSpriteMediator : public shell::BrellumMediator {
public:
    TargetSelectorSpriteMediator(TargetSelectorSpriteView& view, FieldModel& field,
                                 platform::ContextDispatcher& context, platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view)
        , _field(field)
        , _context(context) {}
    void onRegister() override;

private:
    void choose(TargetSelectionEvent::Choice choice);
    TargetSelectorSpriteView& _view;
    FieldModel& _field;
    platform::ContextDispatcher& _context;
};

} // namespace brellum::client::match
