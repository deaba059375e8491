// The panels' skins and views over the built art: score digits, periods, hourglass, the team
// panel's tabs and card, the combat log window's rows and filters, and the figure's pose.

#include "audio/interface_sounds.h"
#include "client/match/panels/match_panels.h"
#include "client/premiumservice/brellumer_badges.h"
#include "fake_translator.h"
#include "field_fixture.h"
#include "platform/text_field.h"
#include "support/pointer.h"
#include "toolkit/ui_fixture.h"

#include <gtest/gtest.h>

namespace brellum::client::match::testing {
namespace {

// Adds the panels' art to the shared UI libraries on the first call; later calls just return them.
// If a file cannot be read the initialiser throws, and since a static whose initialiser threw
// counts as uninitialised, the next call runs it again.
platform::ArtLibraries& panelLibraries() {
    static bool loaded = [] {
        auto& all = test::uiLibraries();
        registerMatchPanelClasses();
        for (const char* file : {"ui/ui_panels.lib", "artworks/brellumer-cubes.lib", "artworks/sigils.lib"}) {
            auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/" + file);
            if (!read.ok) throw std::runtime_error(std::string("cannot read ") + file);
            all.add(platform::ArtLibrary::load(read.data, &all));
        }
        return true;
    }();
    (void)loaded;
    return test::uiLibraries();
}

// Gives each test the built art, fresh colour schemes and translator, and a stage on a manual
// clock, so frames and time move only when the test moves them.
class PanelViewsTest : public FieldFixture {
protected:
    void SetUp() override {
        // An aliasing pointer with an empty owner: it points at the static libraries but never
        // deletes them, so they outlive each test.
        libraries = std::shared_ptr<platform::ArtLibraries>(std::shared_ptr<void>{}, &panelLibraries());
        art = artMakerOf(libraries);
    }
    // Throws when the symbol is missing or its class is not T, so that a test stops here instead
    // of using a null pointer later.
    template <class T> std::shared_ptr<T> make(const std::string& symbol) {
        auto made = std::dynamic_pointer_cast<T>(art(symbol));
        if (!made) throw std::runtime_error("cannot make " + symbol);
        return made;
    }
    void frame() { stage->frame(); }
    // Appends the id of each interface sound sent through the dispatcher to heard, in the order of
    // dispatch.
    void listenSounds(platform::EventDispatcher& d) {
        listeners += d.on(audio::InterfaceSoundEvent::PLAY_SOUND, [this](platform::Event& e) {
            heard.push_back(e.as<audio::InterfaceSoundEvent>()->id);
        });
    }

    std::shared_ptr<platform::ArtLibraries> libraries;
    ArtMaker art;
    KeyTranslator translator;
    shell::ColorScheme colors;
    MatchColorScheme sides;
    // Built from the translator, as the stage below is built from the clock. Members are
    // initialised in declaration order, so each must stay after the one it takes.
    ClassOrderTextComputer classOrders{translator};
    platform::ManualScheduler clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(clock);
    std::vector<std::string> heard;
    // Declared last, so it is destroyed first, while heard, which the sound callbacks write to,
    // still exists.
    platform::Listeners listeners;
};

TEST_F(PanelViewsTest, ScoreDigitsPeriodsAndHourglass) {
    auto board = make<ScorePanelView>(ScorePanelView::SYMBOL);
    stage->addChild(board);
    board->init(translator, art, false);
    auto& left = board->leftScore();
    // Two scores are set within one frame; the next frame shows the later one, 45, and 42 is never
    // checked for.
    left.setScore(42);
    left.setScore(45);
    EXPECT_EQ(left.unitDigitIndicator().digit(), 0) << "digits change on the next frame";
    frame();
    EXPECT_EQ(left.unitDigitIndicator().digit(), 5);
    EXPECT_EQ(left.decadeDigitIndicator().digit(), 4);
    // Each plate draws the digit it holds, not the first one it showed.
    const auto drawn = [](const ScoreIndicatorDigit& plate) {
        // Joins the text of the plate's direct text fields, so a leftover field with an old digit
        // would show up as a second character.
        std::string shown;
        for (int i = 0; i < plate.numChildren(); ++i)
            if (auto field = std::dynamic_pointer_cast<platform::TextField>(plate.getChildAt(i)))
                shown += field->text();
        return shown;
    };
    for (int i = 0; i < 3; ++i)
        frame(); // the flip's last frame
    EXPECT_EQ(drawn(left.unitDigitIndicator()), "5");
    EXPECT_EQ(drawn(left.decadeDigitIndicator()), "4");
    left.setScore(120);
    frame();
    EXPECT_EQ(left.score(), 99) << "two digits: shown clamped";
    // A single plate is stricter than the score: it takes one digit and throws on 10, where
    // setScore clamps 120 to 99.
    EXPECT_THROW(left.unitDigitIndicator().setDigit(10), std::range_error);

    auto& periods = board->periodPanel();
    periods.setMaxPeriod(4);
    periods.setCurrentPeriod(2);
    std::vector<std::string> states;
    // Indicators are numbered from 1. With four periods and the second current, the first is done
    // and the last two are not yet marked.
    for (int i = 1; i <= 4; ++i)
        states.push_back(periods.indicator(i).state());
    EXPECT_EQ(states, (std::vector<std::string>{"done", "active", "none", "none"}));
    EXPECT_THROW(periods.setMaxPeriod(5), std::range_error);
    board->setMaxPeriod(7);
    EXPECT_EQ(periods.maxPeriod(), 4) << "the view clamps what the rules give";

    // The glass runs from frame 1 when full to frame 100 when empty: 0.5 gives 50. Values near or
    // past the ends stay in that range, so 0.004 gives 100 and 2.0 gives 1.
    for (auto [q, f] : {std::pair{1.0, 1}, {0.995, 1}, {0.5, 50}, {0.004, 100}, {0.0, 100}, {2.0, 1}}) {
        board->chrono().setProgression(q);
        EXPECT_EQ(board->chrono().glassFrame(), f) << q;
    }
    // A negative time and a zero total must still give a valid display: 00:00 and the last glass
    // frame.
    board->updateChrono(-4, 0);
    EXPECT_EQ(board->chrono().time(), "00:00");
    EXPECT_EQ(board->chrono().glassFrame(), 100);

    listenSounds(*board);
    // Both calls carry the same 99 and 2 and differ only in their first and last arguments, so
    // together they sound once.
    board->updateNewTurnInfos(3, 99, 2, 1);
    board->updateNewTurnInfos(4, 99, 2, 2);
    EXPECT_EQ(heard, std::vector<std::string>{"scorepanel_indicator_updated"}) << "only when a score changed";
    // The test translator returns the key with its parameters, which lets the check see the values
    // 4 and 18 without real texts.
    EXPECT_EQ(board->turnIndicator(), "scorepanel_turn_text(4,18)");
    board->setSpectatorMode(true);
    EXPECT_FALSE(board->gongButton().visible);
    EXPECT_TRUE(board->spectatorGongButton().visible);
}

TEST_F(PanelViewsTest, TheSpectatorsGongStrikesAndRestsOnItsStateFrameAgain) {
    auto gong = make<SpectateurGongButton>("ui_panels:SpectateurGongButton");
    stage->addChild(gong);
    test::click(*stage, *gong);
    EXPECT_EQ(gong->currentLabel(), "Click");
    std::vector<int> shown;
    // Twelve steps of 40 ms, 480 ms in all, run past the end of the stroke, so a clip that failed
    // to stop would be caught on a later frame.
    for (int i = 0; i < 12; ++i) {
        clock.advance(40);
        frame();
        shown.push_back(gong->currentFrame());
    }
    // The stroke ends on frame 8, never running on into the selected and disabled frames.
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](int f) { return f > 8; }));
    EXPECT_EQ(gong->currentLabel(), "NormalOver") << "the pointer is still over it";
}

TEST_F(PanelViewsTest, TeamPanelTabsShowEachCharactersState) {
    // Left-side characters have ids from 1 and right-side ones from 101; the tabs below show the
    // right side.
    build(3);
    sides.setSideColor(protocol::Side::RIGHT, 0xD04A2E);
    auto panel = make<TeamPanelView>(TeamPanelView::SYMBOL);
    stage->addChild(panel);
    panel->init({translator, colors, sides, classOrders, art}, nullptr);
    b(102)->status = protocol::BrellumerStatus::KO;
    b(103)->status = protocol::BrellumerStatus::WOUNDED;
    b(101)->order().setTargetType(TargetType::TARGETING_CELL);
    b(101)->order().setTargetCell({1, 1});
    // Three characters for five tabs: tabs 3 and 4 stay empty, and the checks below rely on it.
    panel->displaySide(2, {b(101), b(102), b(103)});

    auto& first = panel->tab(0);
    ASSERT_EQ(first.placeholder().numChildren(), 1);
    EXPECT_LT(first.placeholder().getChildAt(0)->scaleX, 0) << "a right-side cube is mirrored";
    ASSERT_EQ(first.placeholder().filters->size(), 1u);
    // The glow marks a character whose order has a target and takes its side's colour, here the
    // one set for the right side at the start.
    EXPECT_EQ(std::get<platform::GlowFilter>(first.placeholder().filters->at(0)).color, 0xD04A2Eu);
    // A KO character's picture is drawn at half opacity, while a wounded one is told apart by its
    // colour transform.
    EXPECT_DOUBLE_EQ(panel->tab(1).placeholder().alpha, 0.5);
    EXPECT_FALSE(panel->tab(2).placeholder().colorTransform->isIdentity()) << "wounded shows grey";
    EXPECT_EQ(panel->tab(2).lifeGauge().value(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(toolkit::ui::DisplayListUtils::getArtworkInstance<toolkit::ui::ColorableZone>(
                      panel->tab(i).lifeGauge(), "colorZone")
                      ->color(),
                  sides.lifeGaugeColor())
            << "tab " << i << "'s life gauge takes the match's life colour";
    // An empty tab has no picture, no tooltip and no character id, so nothing of a former occupant
    // can show.
    EXPECT_EQ(panel->tab(3).placeholder().numChildren(), 0);
    EXPECT_EQ(panel->tab(3).tooltip(), "");
    EXPECT_FALSE(panel->tab(3).brellumerId.has_value());

    // The reset also clears the element slots; without it the order would keep them under the
    // class order and the cube would not show the "no element" colour.
    b(101)->order().resetToEmptyOrder();
    b(101)->order().setClassOrderActivated(true);
    // The panel is told of the changed order by hand: the card, its cube and the tab are refreshed
    // by separate calls.
    panel->displayBrellumer(*b(101), 0);
    panel->setOrderCubeFrom(b(101)->order());
    panel->updateTab(*b(101));
    EXPECT_TRUE(first.placeholder().filters->empty()) << "a class order targets nothing: no glow";
    EXPECT_EQ(panel->activeBrellumerInfos().orderCube().color(0), colors.noElementColor());
    EXPECT_EQ(panel->activeBrellumerInfos().gauge("Feu").value(), 5);

    std::vector<int> clicked;
    listeners += panel->on(TeamPanelView::SELECTED_BRELLUMER_CHANGED,
                           [&](platform::Event& e) { clicked.push_back(e.as<IndexEvent>()->index); });
    platform::MouseEvent click(platform::MouseEvent::CLICK);
    // Tab 4 holds no character, yet its click is still reported with its index; whoever listens
    // must allow for an empty tab.
    panel->tab(4).dispatchEvent(click);
    EXPECT_EQ(clicked, std::vector<int>{4}) << "the tab's number is the last digit of its name";
}

TEST_F(PanelViewsTest, CombatLogWindowRowsFiltersAndTurns) {
    build(2);
    auto log = make<CombatLogView>(CombatLogView::SYMBOL);
    stage->addChild(log);
    log->init(translator, colors, classOrders, art);
    std::vector<std::string> filters;
    // Writes each filter event as "turn:ids,kinds": an id or "-" for each ticked character box,
    // then the number of ticked interaction kinds.
    listeners += log->on(CombatLogFilterUpdatedEvent::EVENT, [&](platform::Event& e) {
        auto& f = *e.as<CombatLogFilterUpdatedEvent>();
        std::string line = std::to_string(f.selectedTurn) + ":";
        for (auto& id : f.selectedBrellumers)
            line += (id ? std::to_string(*id) : "-") + ",";
        line += std::to_string(f.selectedInteractionTypes.size());
        filters.push_back(line);
    });
    listenSounds(*log);
    log->toggleVisibility();
    EXPECT_FALSE(log->visible) << "nothing to show before the first turn";

    // A pickup has one character and, in place of an opponent, a difficulty of 40; the second
    // subject is therefore of another type than the first.
    InteractionData entry{BrellumerSubjectData(*b(1), protocol::InteractionType::PICKUP, 50),
                          std::make_shared<DifficultySubjectData>(40),
                          protocol::InteractionType::PICKUP,
                          protocol::InteractionOutcomeType::CRITICAL,
                          3,
                          false};
    // One class order and one interaction make the two rows expected below.
    log->setContent(2, 2, {{1, 11, 11, protocol::Side::LEFT}, {101, 11, 11, protocol::Side::RIGHT}},
                    {{b(2), {b(101)}}}, {entry});
    EXPECT_EQ(log->rows().size(), 2u);
    EXPECT_EQ(log->shownTurn(), 2);
    EXPECT_FALSE(log->kindBox("move").selected()) << "a new turn hides runs and falls";
    // All ten character boxes are ticked, five a side, but the roster has just two characters, so
    // the other eight appear as "-".
    EXPECT_EQ(filters, std::vector<std::string>{"2:1,101,-,-,-,-,-,-,-,-,6"});

    log->toggleVisibility();
    EXPECT_TRUE(log->visible);
    platform::MouseEvent click(platform::MouseEvent::CLICK);
    // Unticks the right side's five boxes in one go and sends one event. Unticked boxes leave the
    // list altogether, which shrinks it from ten entries to five.
    log->theirAll().dispatchEvent(click);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(log->getBrellumerCheckbox(protocol::Side::RIGHT, i).selected());
    EXPECT_TRUE(log->getBrellumerCheckbox(protocol::Side::LEFT, 0).selected());
    EXPECT_EQ(filters.back(), "2:1,-,-,-,-,6");
    // On the newest turn this click does nothing, not even a sound: heard below holds a single
    // turn change, the one from the previous-turn button.
    log->nextTurnButton().dispatchEvent(click); // already the newest turn
    log->prevTurnButton().dispatchEvent(click);
    EXPECT_EQ(log->shownTurn(), 1);
    EXPECT_TRUE(log->getBrellumerCheckbox(protocol::Side::RIGHT, 0).selected())
        << "another turn resets the boxes";
    EXPECT_EQ(heard, (std::vector<std::string>{"combatlog_filtercheckbox_change",
                                               "combatlog_changeturnbutton_clicked"}));
    // Each side has boxes 0 to 4; index 5 throws.
    EXPECT_THROW(log->getBrellumerCheckbox(protocol::Side::LEFT, 5), club::IllegalOperationError);

    auto subject = make<ActionSubjectLeftView>(CombatLogView::LEFT_SUBJECT_SYMBOL);
    subject->art = art;
    subject->setSubject(*entry.secondSubject, colors, translator);
    EXPECT_TRUE(subject->difficultyShown());
    EXPECT_FALSE(subject->criticalShown());
    // The same view is given a second subject, so the difficulty shown for the first must be
    // hidden again.
    subject->setSubject(entry.firstSubject, colors, translator);
    subject->setSuccess(false, protocol::InteractionOutcomeType::CRITICAL);
    subject->setCritical(true);
    EXPECT_FALSE(subject->difficultyShown());
    EXPECT_TRUE(subject->criticalShown());
}

// A new turn resets the filters, and what their answer brings is built; the rows of the content
// that brought the turn, filtered as the turn before was, are not built as well.
TEST_F(PanelViewsTest, ANewTurnsRowsAreBuiltOnceWhereItsFilterIsAnswered) {
    build(2);
    int rowsMade = 0;
    // Wraps the fixture's art maker and counts requests for the row symbol, so it measures rows
    // built, not just rows left on show.
    const ArtMaker counting = [&](const std::string& name) {
        if (name == CombatLogView::ROW_SYMBOL) ++rowsMade;
        return art(name);
    };
    auto log = make<CombatLogView>(CombatLogView::SYMBOL);
    stage->addChild(log);
    log->init(translator, colors, classOrders, counting);
    const std::vector<CombatLogBrellumerModel> team{{1, 11, 11, protocol::Side::LEFT}};
    const std::vector<ClassOrderData> orders{{b(2), {b(101)}}};
    int answers = 0;
    // Answers a filter event at once with the content of the turn it names, inside the setContent
    // call that raised it. The answer repeats the turn already shown and so raises no further
    // event; otherwise the two would call each other without end.
    listeners += log->on(CombatLogFilterUpdatedEvent::EVENT, [&](platform::Event& e) {
        ++answers;
        log->setContent(e.as<CombatLogFilterUpdatedEvent>()->selectedTurn, 3, team, orders, {});
    });
    // With one class order and no interactions, each build makes exactly one row, so rowsMade
    // equals the number of builds.
    log->setContent(3, 3, team, orders, {});
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(log->rows().size(), 1u);
    EXPECT_EQ(rowsMade, 1) << "built for the filter's answer only";

    platform::MouseEvent click(platform::MouseEvent::CLICK);
    // Going back from turn 3 asks for turn 2, which brings one more answer and one more row.
    log->prevTurnButton().dispatchEvent(click);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(rowsMade, 2) << "an older turn is built as it is asked for";
}

// A class order's row shows its caster; every character's picture is framed in its side's colour;
// a long entry shrinks its text to fit its row, and only one that fits at no size scrolls.
TEST_F(PanelViewsTest, CombatLogRowsMarkTheirSidesAndFitLongEntries) {
    using platform::literals::operator""_markup;
    build(2);
    sides.setSideColor(protocol::Side::LEFT, 0x2255CC);
    sides.setSideColor(protocol::Side::RIGHT, 0xCC3322);
    auto log = make<CombatLogView>(CombatLogView::SYMBOL);
    // The side colours are passed in here, unlike in the tests above, because the marks around the
    // pictures take their colour from them.
    log->init(translator, colors, classOrders, art, &sides);
    InteractionData fight{
        BrellumerSubjectData(*b(1), protocol::InteractionType::FIGHT, 50),
        std::make_shared<BrellumerSubjectData>(*b(101), protocol::InteractionType::FIGHT, 40),
        protocol::InteractionType::FIGHT,
        protocol::InteractionOutcomeType::NORMAL,
        3,
        true};
    // Class orders come before interactions: rows[0] is the order cast by 101 and rows[1] is the
    // fight.
    log->setContent(2, 2, {{1, 11, 11, protocol::Side::LEFT}, {101, 11, 11, protocol::Side::RIGHT}},
                    {{b(101), {b(1)}}}, {fight});
    const auto rows = log->rows();
    ASSERT_EQ(rows.size(), 2u);
    // Gives null both for an empty holder and for a first child that is not an ActionSubject.
    auto subjectOf = [](const platform::Sprite& holder) {
        return holder.numChildren() ? std::dynamic_pointer_cast<ActionSubject>(holder.getChildAt(0))
                                    : nullptr;
    };
    auto caster = subjectOf(*rows[0]->leftSubject());
    ASSERT_TRUE(caster) << "the class order's caster in the portrait's place";
    EXPECT_FALSE(caster->gauge()->visible) << "a class order rolls nothing";
    EXPECT_TRUE(caster->sideMarkShown());
    for (auto* holder : {rows[1]->leftSubject().get(), rows[1]->rightSubject().get()}) {
        auto subject = subjectOf(*holder);
        ASSERT_TRUE(subject);
        EXPECT_TRUE(subject->sideMarkShown());
    }

    auto row = make<ActionReport>(CombatLogView::ROW_SYMBOL);
    platform::TextFormat face;
    face.size = 11;
    // At a base size of 11, three lines fit as they are, six fit once the text is smaller, and
    // thirty do not fit even then and get the scroll bar.
    const struct {
        int lines;
        bool smaller, scrolls;
    } cases[] = {{3, false, false}, {6, true, false}, {30, true, true}};
    for (const auto& c : cases) {
        platform::Markup text;
        for (int i = 0; i < c.lines; ++i)
            text += "<p>"_markup + platform::escape("Line " + std::to_string(i) + " of a long entry") +
                    "</p>"_markup;
        // The size has to be settled first: whether the scroll bar is needed depends on the height
        // of the text at its final size.
        row->setFittedText(text, face);
        row->updateScrollBarEnabled();
        const int size = row->text()->defaultFontSize;
        EXPECT_EQ(size < 11, c.smaller) << c.lines << " lines at " << size;
        EXPECT_EQ(row->scrollBarShown(), c.scrolls) << c.lines << " lines";
    }
}

// Any request for a sprite throws, so a test using this factory also proves that none was asked
// for.
struct NoSprites : IBrellumerSpriteFactory {
    sprites::IBrellumerSprite& getBrellumer(const club::IBrellumerModel&,
                                            const std::optional<std::string>&) override {
        throw std::logic_error("no sprite in this test");
    }
    void clear() override {}
};

struct NoBall : sprites::IEquipementData {
    std::shared_ptr<platform::DisplayObject> getSprite(unsigned) override { return nullptr; }
    std::vector<unsigned> getDirections() const override { return {}; }
};

TEST_F(PanelViewsTest, FigurePoseFollowsStatusAndOrder) {
    build(1);
    NoSprites factory;
    NoBall ball;
    BrellumerSpriteHolderView holder(factory, ball);
    auto& c = *b(1);
    // Starts from a reset order each time and makes it target a cell, since elements cannot be set
    // on an empty order. It reads three elements, so the list must hold at least that many.
    auto pose = [&](std::vector<Element> elements) {
        c.resetOrder();
        c.order().setTargetType(TargetType::TARGETING_CELL);
        for (int i = 0; i < 3; ++i)
            c.order().setElement(i, elements[i]);
        return holder.getAnimation(c).value();
    };
    using E = Element;
    // The order's main element picks the animation: a pair wins, and AIR, WATER, FIRE shows the
    // fire one although fire is in the last slot.
    EXPECT_EQ(pose({E::FIRE, E::FIRE, E::AIR}), "AnimStatiqueFeuV2");
    EXPECT_EQ(pose({E::AIR, E::AIR, E::WATER}), "AnimStatiqueAir");
    EXPECT_EQ(pose({E::AIR, E::WATER, E::FIRE}), "AnimStatiqueFeuV2");
    EXPECT_EQ(pose({E::EARTH, E::WATER, E::AIR}), "AnimStatiqueTerre");
    c.resetOrder();
    c.order().setClassOrderActivated(true);
    EXPECT_EQ(holder.getAnimation(c).value(), "AnimStatique");
    // The class order is still on, so this also shows that KO takes precedence over it.
    c.status = protocol::BrellumerStatus::KO;
    EXPECT_EQ(holder.getAnimation(c).value(), "AnimStatiqueKoFace");
    // The two sides lie in opposite directions, 300 and 120 being 180 degrees apart.
    EXPECT_EQ(holder.getAngle(c), 300);
    EXPECT_EQ(holder.getAngle(*b(101)), 120);

    auto blank = std::make_shared<BrellumerInMatchModel>(
        BrellumerInMatchModel::Identity{.id = 9, .brellumerClass = 0}, protocol::Side::LEFT, true,
        std::make_shared<club::BrellumerAttributesModel>());
    holder.updateBrellumer(*blank); // the factory would throw: a class-0 character asks for no sprite
    EXPECT_EQ(holder.figure(), nullptr);
}

TEST_F(PanelViewsTest, TheCardShowsTheCharacterChosenBeforeItsMediatorCame) {
    build(2);
    NoSprites factory;
    NoBall ball;
    BrellumerSpriteHolderView holder(factory, ball);
    platform::ContextDispatcher context;
    TeamPanelModel team(context);
    team.setup(static_cast<int>(protocol::Side::LEFT), {b(1), b(2), b(101), b(102)}, nullptr, nullptr);
    // Any event raised by this choice has gone before the mediator exists, so onRegister must read
    // the selection from the model instead of waiting for a change.
    team.setSelectedBrellumer(b(2)); // a resumed match: chosen while the screen was being built
    int shown = 0;
    // Counts the callbacks handed over without running them, so the final check sees that exactly
    // one was queued.
    OnMatchReady ready{[&](std::function<void()>) { ++shown; }};
    BrellumerSpriteHolderMediator mediator(holder, context, field, ready, team);
    mediator.onRegister();
    EXPECT_EQ(holder.brellumerId, b(2)->id());
    EXPECT_EQ(shown, 1);
}

TEST_F(PanelViewsTest, AnAttributeTagTakesOnlyItsSixConstantsAndKeepsItsValue) {
    auto tag = make<AttributeTag>("ui_panels:AttributeTagUI");
    // Looks the icon up again on each call, so the label read is the current one.
    const auto icon = [&] {
        return toolkit::ui::DisplayListUtils::getArtworkInstance<platform::MovieClip>(*tag, "icon")
            ->currentLabel();
    };
    tag->setValue("12");
    // Two changes in a row: the later one decides the icon, and neither touches the value set
    // before them.
    tag->setAttribute(AttributeTag::REGENERATION);
    tag->setAttribute(AttributeTag::HEALTH);
    EXPECT_EQ(icon(), "pv");
    EXPECT_EQ(tag->value(), "12");
    for (const char* accepted : {"feu", "eau", "air", "terre"})
        EXPECT_NO_THROW(tag->setAttribute(accepted)) << accepted;
    // Names must match exactly: upper-case, empty and unknown ones are refused. The exception is
    // caught by hand so that its message can be compared too.
    for (const char* refused : {"FIRE", "PV", "", "life"}) {
        try {
            tag->setAttribute(refused);
            ADD_FAILURE() << refused << " was taken";
        } catch (const premiumservice::ArgumentError& e) {
            EXPECT_STREQ(e.what(),
                         "The attribute value must be one of the constants of AttributeTag class !");
        }
        EXPECT_EQ(icon(), "pv") << refused;
    }
}

TEST_F(PanelViewsTest, AFieldSigilIsDrawnThroughTheShapeOfItsMask) {
    const std::string dot = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><circle cx='2' "
                            "cy='2' r='2' fill='#fff'/></svg>";
    // Pic holds a shape directly, while Nested holds the symbol Pic and so has a clip as its first
    // child. Good and Bad differ only in which of the two serves as maskSprite.
    auto sigils = platform::ArtLibrary::load(
        R"({"format":"brellum-art/1","name":"field_sigil","shapes":{"dot":{"svg":")" + dot +
            R"("}},"symbols":{"Pic":{"layers":[{"keys":[{"frame":0,"shape":"dot"}]}]},)"
            R"("Nested":{"layers":[{"keys":[{"frame":0,"symbol":"Pic"}]}]},)"
            R"("Good":{"base":"FieldBlason","layers":[{"keys":[{"frame":0,"name":"blasonSprite","symbol":"Pic"}]},)"
            R"({"keys":[{"frame":0,"name":"maskSprite","symbol":"Pic"}]}]},)"
            R"("Bad":{"base":"FieldBlason","layers":[{"keys":[{"frame":0,"name":"blasonSprite","symbol":"Pic"}]},)"
            R"({"keys":[{"frame":0,"name":"maskSprite","symbol":"Nested"}]}]}}})",
        libraries.get());
    auto sigil = std::dynamic_pointer_cast<FieldBlason>(sigils->create("Good"));
    ASSERT_NE(sigil, nullptr);
    auto maskClip =
        toolkit::ui::DisplayListUtils::getArtworkInstance<platform::MovieClip>(*sigil, "maskSprite");
    // The mask is the shape inside the clip, not the clip itself, which is why the clip's first
    // child has to be a shape.
    EXPECT_EQ(sigil->blason().mask.get(), maskClip->getChildAt(0).get());
    // Both the masked picture and its mask must be cached as bitmaps; checking just one would miss
    // half of the setup.
    EXPECT_TRUE(sigil->blason().cacheAsBitmap);
    EXPECT_TRUE(maskClip->getChildAt(0)->cacheAsBitmap);

    try {
        // The refusal comes while the symbol is being created, so no half-built sigil is handed
        // out.
        sigils->create("Bad");
        ADD_FAILURE() << "a mask whose first child is no shape is refused";
    } catch (const std::exception& e) {
        // Searched for as part of the message, so text added around it does not break the check.
        EXPECT_NE(std::string(e.what()).find("must contain a [class Shape] instance as first child."),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace brellum::client::match::testing
