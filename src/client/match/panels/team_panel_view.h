#pragma once
// The team panel: up to five characters of the side shown as tabs with a cube and a life gauge,
// two team tabs, and the card of the selected character (name, class, ball, life, regeneration,
// elements, order cube, class-order icon, figure). The mediator feeds it from the team panel
// model and the field, and turns tab clicks into the model's commands.

#include "client/i18n/translator.h"
#include "client/match/combatlog/combat_log_texts.h"
#include "client/match/panels/panel_widgets.h"
#include "client/match/panels/sprite_holder.h"
#include "client/match/panels/team_panel_model.h"
#include "client/match/strategic/model/commands.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"

namespace brellum::client::match {

class TeamPanelView : public TeamPanel {
public:
    static constexpr const char* SYMBOL = "ui_panels:TeamPanelUI";
    static constexpr platform::EventType<IndexEvent> SELECTED_SIDE_CHANGED{
        "com.zizivazadadir.brellum.client.match.strategic.view.teampanel.TeamPanelView.SelectedSideChanged"};
    static constexpr platform::EventType<IndexEvent> SELECTED_BRELLUMER_CHANGED{
        "com.zizivazadadir.brellum.client.match.strategic.view.teampanel.TeamPanelView."
        "SelectedBrellumerChanged"};
    static constexpr std::uint32_t WOUNDED_GREY = 0x888888;
    static constexpr double KO_ALPHA = 0.5, ALIVE_ALPHA = 1;

    struct Services {
        const i18n::ITranslator& translator;
        const shell::IColorScheme& colors;
        const IMatchColorScheme& matchColors;
        const ClassOrderTextComputer& classOrders;
        /// Makes a character's cube picture.
        ArtMaker art;
    };
    /// Wires the panel once made from its art.
    void init(Services services, std::shared_ptr<BrellumerSpriteHolderView> holder);

    void setup(int playerSide, const ClubInformationPtr& left, const ClubInformationPtr& right,
               bool spectator);
    void displaySide(int side, const std::vector<BrellumerPtr>& brellumers);
    void displayBrellumer(const BrellumerInMatchModel& brellumer, int index);
    void updateTab(const BrellumerInMatchModel& brellumer);
    void updateBrellumer(const BrellumerInMatchModel& brellumer);
    void setOrderCube(const OrderModel& order);
    void setEmptyOrderCube();
    void setOrderCubeFrom(const OrderModel& order);
    void setTabsVisible(bool visible);

    std::optional<BrellumerId> selectedBrellumerId() const { return _selectedId; }
    int selectedBrellumerIndex() const { return _selectedIndex; }
    int selectedSide() const { return _selectedSide; }
    BrellumerTab& tab(int index) const;
    TeamTab& teamTab(int index) const;

private:
    void fillTab(BrellumerTab& tab, const BrellumerPtr& brellumer);
    void tabProperties(BrellumerTab& tab, const BrellumerInMatchModel* brellumer);

    std::optional<Services> _services;
    std::shared_ptr<BrellumerSpriteHolderView> _holder;
    std::optional<BrellumerId> _selectedId;
    int _selectedIndex = 0, _selectedSide = 0, _playerSide = 0;
    std::vector<BrellumerPtr> _shown;
    platform::Listeners _clicks;
};

class TeamPanelMediator : public shell::BrellumMediator {
public:
    TeamPanelMediator(TeamPanelView& view, platform::ContextDispatcher& context,
                      platform::ModuleDispatcher& modules, FieldModel& field, const TeamPanelModel& model,
                      const IStrategicMatch& match)
        : BrellumMediator(view, modules)
        , _view(view)
        , _context(context)
        , _field(field)
        , _model(model)
        , _match(match) {}
    void onRegister() override;

private:
    void selectedBrellumerChanged(int index);
    void selectedSideChanged(int index);
    void showBrellumer(const BrellumerPtr& b, int index);

    TeamPanelView& _view;
    platform::ContextDispatcher& _context;
    FieldModel& _field;
    const TeamPanelModel& _model;
    const IStrategicMatch& _match;
};

} // namespace brellum::client::match
