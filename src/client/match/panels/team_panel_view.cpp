/*
 * Draws the selection held by the team panel model and sends clicks back as requests, without
 * moving the selection itself. A click on a tab becomes a view event, which the mediator turns
 * into a request on the context; the highlight and the card follow when the model's change events
 * come back. Field events refresh a character already shown, found by id. init has to run before
 * anything is drawn, since drawing reads the services it stores.
 */
#include "client/match/panels/team_panel_view.h"

#include "audio/interface_sounds.h"
#include "client/club/errors.h"
#include "client/i18n/lang_constants.h"

namespace brellum::client::match {

namespace LC = i18n::LangConstants;

namespace {
constexpr int LEFT = static_cast<int>(protocol::Side::LEFT);
constexpr int RIGHT = static_cast<int>(protocol::Side::RIGHT);
constexpr int NO_CLASS = -1;
constexpr double CUBE_SCALE = 0.8;
constexpr const char* CUBE_SYMBOL = "brellumer_cubes:BrellumerCubeSprite";

// Reads a tab's index back from its instance name: "brellumer3" gives '3' - '0' = 3. One character
// is read, so this serves indexes 0 to 9; an empty name gives 0.
int lastDigit(const std::string& name) {
    return name.empty() ? 0 : name.back() - '0';
}
} // namespace

// Callers use the returned reference at once, so a tab that the artwork lacks is reported here by
// name.
BrellumerTab& TeamPanelView::tab(int index) const {
    const auto name = "brellumer" + std::to_string(index);
    auto found = toolkit::ui::DisplayListUtils::getArtworkInstance<BrellumerTab>(*this, name, false);
    if (!found) throw club::IllegalStateError("The Tab \"" + name + "\" doesn't exists !");
    return *found;
}

TeamTab& TeamPanelView::teamTab(int index) const {
    return *toolkit::ui::DisplayListUtils::getArtworkInstance<TeamTab>(*this,
                                                                       "teamTab" + std::to_string(index));
}

void TeamPanelView::init(Services services, std::shared_ptr<BrellumerSpriteHolderView> holder) {
    // Stored first, because the gauge colours set further down already read it.
    _services.emplace(std::move(services));
    auto& card = activeBrellumerInfos();
    card.setHasBall(false);
    card.orderCube().setVisibleIcons(false);
    for (int face = 0; face < 3; ++face)
        card.orderCube().setColor(face, 0);
    for (const char* deco : {"linkEarthHealth", "linkWaterRegen"})
        if (auto d = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::Sprite>(card, deco, false)) {
            // These decorations are optional in the artwork. With the mouse off for them and their
            // children, they don't catch the pointer over the card.
            d->mouseEnabled = false;
            d->setMouseChildren(false);
        }
    for (int i = 0; i < TAB_NUMBER_IN_A_ROW; ++i) {
        auto& t = tab(i);
        // The handler reads the name at click time and only announces the index. The highlight
        // moves later, through displayBrellumer, once the model has accepted the choice.
        _clicks += t.on(platform::MouseEvent::CLICK, [this, &t](platform::Event&) {
            IndexEvent e(SELECTED_BRELLUMER_CHANGED, lastDigit(t.name));
            dispatchEvent(e);
        });
        t.lifeGauge().setColor(_services->matchColors.lifeGaugeColor());
    }
    for (int i = 0; i < 2; ++i) {
        auto& t = teamTab(i);
        _clicks += t.on(platform::MouseEvent::CLICK, [this, &t](platform::Event&) {
            IndexEvent e(SELECTED_SIDE_CHANGED, lastDigit(t.name));
            dispatchEvent(e);
        });
    }
    _holder = std::move(holder);
    // The holder may be null; the card is then left without a figure.
    if (_holder) card.figureHolder().addChild(_holder);
}

void TeamPanelView::setup(int playerSide, const ClubInformationPtr& left, const ClubInformationPtr& right,
                          bool spectator) {
    _playerSide = playerSide;
    auto& s = *_services;
    teamTab(0).setClubColor(s.matchColors.getSideColor(protocol::Side::LEFT));
    teamTab(1).setClubColor(s.matchColors.getSideColor(protocol::Side::RIGHT));
    // A spectator owns neither side, so the tabs name the clubs instead of "mine" and "theirs"; a
    // club that isn't known gives an empty tooltip.
    if (spectator) {
        teamTab(0).setTooltip(left ? left->name() : std::string());
        teamTab(1).setTooltip(right ? right->name() : std::string());
        return;
    }
    auto tip = [&](bool mine) {
        return s.translator.getText(mine ? LC::TEAMPANEL_TEAMTAB_MINE_TOOLTIP
                                         : LC::TEAMPANEL_TEAMTAB_THEIR_TOOLTIP);
    };
    // For a player on the right (2), tab 0 gets the text for their team and tab 1 the text for
    // mine.
    teamTab(0).setTooltip(tip(playerSide == LEFT));
    teamTab(1).setTooltip(tip(playerSide == RIGHT));
}

// Goes through the whole row, so no tab keeps a character of the side shown before: with three
// characters, tabs 0 to 2 are filled and the rest emptied.
void TeamPanelView::displaySide(int side, const std::vector<BrellumerPtr>& brellumers) {
    _selectedSide = side;
    changeActiveTeamTab(side == LEFT ? 0 : 1);
    _shown = brellumers;
    for (int i = 0; i < TAB_NUMBER_IN_A_ROW; ++i)
        fillTab(tab(i), i < static_cast<int>(brellumers.size()) ? brellumers[i] : nullptr);
}

void TeamPanelView::fillTab(BrellumerTab& t, const BrellumerPtr& b) {
    // Tabs are reused from side to side; without this the new cube would be added on top of the
    // old one.
    t.placeholder().removeChildren();
    if (!b) {
        // An empty id equals no character's id, so updateTab passes over this tab.
        t.brellumerId.reset();
        tabProperties(t, nullptr);
        return;
    }
    t.brellumerId = b->id();
    // Without a cube of the expected type the tab still gets its id, gauge and tooltip.
    if (auto cube = std::dynamic_pointer_cast<ClassCube>(_services->art(CUBE_SYMBOL))) {
        cube->updateSkin(b->skinId(), static_cast<int>(classSkinOf(*b)));
        // The negative horizontal scale mirrors the cube for the right side.
        cube->scaleX = b->side() == protocol::Side::RIGHT ? -CUBE_SCALE : CUBE_SCALE;
        cube->scaleY = CUBE_SCALE;
        t.placeholder().addChild(cube);
    }
    tabProperties(t, b.get());
}

void TeamPanelView::tabProperties(BrellumerTab& t, const BrellumerInMatchModel* b) {
    auto& gauge = t.lifeGauge();
    if (!b) {
        // 0 out of 1 draws an empty gauge while keeping the maximum above zero.
        gauge.setMaxValue(1);
        gauge.setValue(0);
        t.setTooltip("");
        return;
    }
    const auto& attributes = *b->attributes();
    gauge.setMaxValue(std::max(1, attributes.maxHealth));
    t.setTooltip(b->name());
    auto& picture = t.placeholder();
    if (b->alive()) {
        // The placeholder outlives its cubes, so the grey of a dead character shown here earlier
        // has to be reset.
        picture.colorTransform = {};
        picture.alpha = b->status == protocol::BrellumerStatus::KO ? KO_ALPHA : ALIVE_ALPHA;
        gauge.setValue(std::max(0, attributes.health));
    } else {
        platform::ColorTransform grey;
        // Multipliers of 0 drop the picture's own colours and the offsets put 0x88 (136) in each
        // channel, so a cube of any colour becomes one flat grey.
        grey.redMultiplier = grey.greenMultiplier = grey.blueMultiplier = 0;
        grey.redOffset = grey.greenOffset = grey.blueOffset = 0x88;
        picture.colorTransform = grey;
        picture.alpha = ALIVE_ALPHA;
        gauge.setValue(0);
    }
    // Cleared at each refresh, so glows don't pile up and a character whose order no longer has a
    // target loses its glow.
    picture.filters.edit().clear();
    if (b->order().targetType() != TargetType::TARGETING_NOTHING) {
        platform::GlowFilter glow;
        glow.color = _services->matchColors.getSideColor(b->side());
        glow.blurX = glow.blurY = 4;
        glow.strength = 5;
        picture.filters.edit().push_back(glow);
    }
}

void TeamPanelView::displayBrellumer(const BrellumerInMatchModel& b, int index) {
    _selectedId = b.id();
    _selectedIndex = index;
    // An index beyond the row, as placement can give, has no tab to highlight; the card is still
    // filled for that character.
    if (index >= 0 && index < TAB_NUMBER_IN_A_ROW) changeActiveBrellumerTab(static_cast<unsigned>(index));
    updateBrellumer(b);
}

void TeamPanelView::updateTab(const BrellumerInMatchModel& b) {
    // Searches by id rather than by index, so a character without a tab is simply ignored.
    for (int i = 0; i < TAB_NUMBER_IN_A_ROW; ++i)
        if (tab(i).brellumerId == b.id()) tabProperties(tab(i), &b);
}

// Fills the card except for the order cube, which has its own setters; showBrellumer calls both so
// that a newly selected character doesn't keep the previous one's cube.
void TeamPanelView::updateBrellumer(const BrellumerInMatchModel& b) {
    auto& s = *_services;
    auto& card = activeBrellumerInfos();
    const auto& a = *b.attributes();
    const int cls = b.brellumerClass();
    card.setBrellumerName(b.name());
    // A character without a class (-1) gets an empty role here and a hidden icon below.
    card.setClassRole(cls == NO_CLASS ? std::string()
                                      : s.translator.getEnumTranslation(LC::CLASSES_ENUM, cls));
    card.setHasBall(b.hasBall());
    card.lifeTag().setValue(std::to_string(a.health) + "/" + std::to_string(a.maxHealth));
    card.lifeTag().setTooltip(
        s.translator.getText(LC::TEAMPANEL_CARAC_HEALTH_TOOLTIP, a.health, a.maxHealth));
    card.regenTag().setValue(std::to_string(a.regeneration) + " " +
                             s.translator.getText(LC::TEAMPANEL_REGEN_ABBREVIATION));
    card.regenTag().setTooltip(s.translator.getText(LC::TEAMPANEL_CARAC_REGEN_TOOLTIP, a.regeneration));
    auto& icon = card.orderSpellIcon();
    icon.visible = cls != NO_CLASS;
    icon.setClassIcon(cls);
    icon.setTooltip(s.classOrders.getTooltip(b));
    struct Row {
        const char* holder;
        Element element;
        int value;
        const char* tooltip;
    };
    // The first field is the key under which the card finds the gauge and its holder, so it must
    // stay as it is. The gauge is held at 0 or more while the tooltip gives the real value: a
    // water of -1 draws an empty gauge and reads -1.
    for (const Row& r : {Row{"Feu", Element::FIRE, a.fire, LC::TEAMPANEL_GAUGE_FIRE_TOOLTIP},
                         Row{"Terre", Element::EARTH, a.earth, LC::TEAMPANEL_GAUGE_EARTH_TOOLTIP},
                         Row{"Eau", Element::WATER, a.water, LC::TEAMPANEL_GAUGE_WATER_TOOLTIP},
                         Row{"Air", Element::AIR, a.air, LC::TEAMPANEL_GAUGE_AIR_TOOLTIP}}) {
        auto& gauge = card.gauge(r.holder);
        gauge.setMaxValue(BrellumerAttributesModel::MAX_ELEMENT_ATTRIBUTE_VALUE);
        gauge.setValue(std::max(0, r.value));
        gauge.setColor(s.colors.getElementColor(static_cast<int>(r.element)));
        card.gaugeHolder(r.holder).setTooltip(s.translator.getText(r.tooltip, r.value));
    }
}

// An order may have fewer elements than the cube has faces. With two elements, faces 0 and 1 take
// their colours and face 2 gets element 0, which stands for none and takes the neutral colour.
void TeamPanelView::setOrderCube(const OrderModel& order) {
    const auto elements = order.elements();
    auto& cube = activeBrellumerInfos().orderCube();
    for (int face = 0; face < 3; ++face) {
        const int e = face < static_cast<int>(elements.size()) ? static_cast<int>(elements[face]) : 0;
        cube.setFaceElement(face, e);
        cube.setColor(face, e ? _services->colors.getElementColor(e) : _services->colors.noElementColor());
    }
}

void TeamPanelView::setEmptyOrderCube() {
    auto& cube = activeBrellumerInfos().orderCube();
    for (int face = 0; face < 3; ++face) {
        cube.setFaceElement(face, 0);
        cube.setColor(face, _services->colors.noElementColor());
    }
}

void TeamPanelView::setOrderCubeFrom(const OrderModel& order) {
    if (order.emptyOrder())
        setEmptyOrderCube();
    else
        setOrderCube(order);
}

void TeamPanelView::setTabsVisible(bool on) {
    brellumerTabbedBox().visible = on;
    for (int i = 0; i < TAB_NUMBER_IN_A_ROW; ++i)
        tab(i).visible = on;
}

// ---- mediator

void TeamPanelMediator::showBrellumer(const BrellumerPtr& b, int index) {
    // The model announces characters taken from lists that hold no null, and the call in
    // onRegister tests the pointer first, so it is used here without a check.
    _view.displayBrellumer(*b, index);
    _view.setOrderCubeFrom(b->order());
}

// Subscribes first, then draws the model's present state if there is one, since events dispatched
// before this point don't reach the new listeners.
void TeamPanelMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _context.on(
        "com.zizivazadadir.brellum.client.match.event.MatchModel.NEW_PHASE",
        [this](platform::Event&) { _view.setTabsVisible(_match.state() != MatchState::PLACEMENT_PHASE); });
    // During the model's set-up this comes after the first side and character events. The order
    // doesn't matter to the view, because setup fills only the team tabs.
    eventMap += _context.on(TeamPanelInitializedEvent::EVENT, [this](platform::Event&) {
        _view.setup(_model.playerSide(), _model.leftClubInformation(), _model.rightClubInformation(),
                    _model.playerSide() == TeamPanelModel::SPECTATOR_SIDE);
    });
    // Comes ahead of the character event of the same change, so the tabs already hold the new side
    // when an index is highlighted.
    eventMap += _context.on(TeamPanelSelectedSideChangedEvent::EVENT, [this](platform::Event& e) {
        auto& s = *e.as<TeamPanelSelectedSideChangedEvent>();
        _view.displaySide(s.side, s.brellumers);
    });
    eventMap += _context.on(TeamPanelSelectedBrellumerChangedEvent::EVENT, [this](platform::Event& e) {
        auto& s = *e.as<TeamPanelSelectedBrellumerChangedEvent>();
        showBrellumer(s.brellumer, s.index);
    });
    eventMap += _field.on(BrellumerOrderUpdatedEvent::EVENT, [this](platform::Event& e) {
        auto& b = e.as<BrellumerEvent>()->brellumer;
        if (!b || _view.selectedBrellumerId() != b->id()) return;
        // An order shows in two places: the faces of the cube on the card and the glow around the
        // tab's picture.
        _view.setOrderCubeFrom(b->order());
        _view.updateTab(*b);
    });
    eventMap += _field.on(BrellumerUpdatedEvent::EVENT, [this](platform::Event& e) {
        auto& b = e.as<BrellumerEvent>()->brellumer;
        if (!b) return;
        // The two tests are independent: a character of the side shown may have a tab without
        // being the one on the card.
        if (static_cast<int>(b->side()) == _view.selectedSide()) _view.updateTab(*b);
        if (_view.selectedBrellumerId() == b->id()) _view.updateBrellumer(*b);
    });
    eventMap += _view.on(TeamPanelView::SELECTED_BRELLUMER_CHANGED,
                         [this](platform::Event& e) { selectedBrellumerChanged(e.as<IndexEvent>()->index); });
    eventMap += _view.on(TeamPanelView::SELECTED_SIDE_CHANGED,
                         [this](platform::Event& e) { selectedSideChanged(e.as<IndexEvent>()->index); });

    // A resumed or watched match: the panel was set up before this screen reached the stage.
    if (_model.selectedSide() != 0) {
        _view.setup(_model.playerSide(), _model.leftClubInformation(), _model.rightClubInformation(),
                    _model.playerSide() == TeamPanelModel::SPECTATOR_SIDE);
        _view.displaySide(_model.selectedSide(), _model.onField(_model.selectedSide()));
        const auto list = _model.onField(_model.selectedSide());
        if (const auto& b = _model.selectedBrellumer()) {
            // The index isn't kept by the model, so it is worked out again among the characters on
            // the field. For a selected character who is no longer there, the view keeps its
            // current index and the card is still filled.
            const auto it = std::find(list.begin(), list.end(), b);
            showBrellumer(b, it == list.end() ? _view.selectedBrellumerIndex()
                                              : static_cast<int>(it - list.begin()));
        }
        // Catches up with a phase change that may have been announced before the listener above
        // existed.
        _view.setTabsVisible(_match.state() != MatchState::PLACEMENT_PHASE);
    }
}

void TeamPanelMediator::selectedBrellumerChanged(int index) {
    // A click on the tab already selected sends no request and plays no sound.
    if (index == _view.selectedBrellumerIndex()) return;
    IndexEvent request(TeamPanelRequests::SELECTED_BRELLUMER_UPDATED, index);
    _context.dispatchEvent(request);
    // A spectator has no side of their own, so characters of both sides give the HIS sound.
    const bool own =
        _model.playerSide() != TeamPanelModel::SPECTATOR_SIDE && _view.selectedSide() == _model.playerSide();
    playSound(own ? audio::InterfaceSoundEvents::MINE_BRELLUMER_CLICKED
                  : audio::InterfaceSoundEvents::HIS_BRELLUMER_CLICKED);
}

void TeamPanelMediator::selectedSideChanged(int index) {
    // The side is needed only for the comparison: with the left shown, tab 0 gives LEFT and stops
    // here, while tab 1 gives RIGHT and goes on. The request carries the tab's index, which
    // TeamPanelShowSideCommand maps to a side in the same way.
    const int side = index == 0 ? LEFT : RIGHT;
    if (side == _view.selectedSide()) return;
    IndexEvent request(TeamPanelRequests::SELECTED_SIDE_UPDATED, index);
    _context.dispatchEvent(request);
    playSound(audio::InterfaceSoundEvents::TEAMTAB_CLICKED);
}

} // namespace brellum::client::match
