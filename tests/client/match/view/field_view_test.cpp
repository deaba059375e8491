// The planning field driven as a player drives it: pointer input on the stage, checked against the
// orders in the model and what the views show.

#include "field_view_fixture.h"

#include "audio/interface_sounds.h"
#include "client/match/strategic/view/arrows.h"
#include "client/match/strategic/view/field_sprites.h"
#include "client/match/strategic/view/order_panel.h"
#include "client/match/strategic/view/order_tooltip.h"
#include "client/match/strategic/view/target_selector.h"
#include "client/shell/overlays/overlay_classes.h"
#include "client/shell/overlays/tooltips.h"
#include "toolkit/ui/widgets.h"

namespace brellum::client::match::testing {
namespace {

using protocol::BrellumerStatus;

// Looks at the layer's direct children only and keeps their order; children of another type are
// skipped.
template <class T> std::vector<std::shared_ptr<T>> viewsIn(const platform::DisplayObjectContainer& layer) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : layer.children())
        if (auto v = std::dynamic_pointer_cast<T>(child)) found.push_back(v);
    return found;
}

// Finds views by character id and logs the interface sounds. A lookup that finds nothing throws,
// so the test stops there with a message instead of using a null view.
class FieldInput : public FieldViewTest {
protected:
    BrellumerFieldRepresentationView& sprite(BrellumerId id) {
        // The vector is a temporary that ends with the loop; the returned reference stays good
        // because the layer still owns the sprite.
        for (const auto& v : viewsIn<BrellumerFieldRepresentationView>(fieldView().charactersLayer()))
            if (v->brellumerId() == id) return *v;
        throw std::runtime_error("no sprite");
    }
    DirectionArrowSpriteView& moveArrow(BrellumerId id, bool own = true) {
        // The viewer's own arrows and the opponent's live in separate layers, so the caller has to
        // say which one to search.
        auto& layer = own ? fieldView().moveArrowsLayer() : fieldView().opponentDirectionLayer();
        for (const auto& v : viewsIn<DirectionArrowSpriteView>(layer))
            if (v->brellumerId() == id) return *v;
        throw std::runtime_error("no arrow");
    }
    PassArrowSpriteView& passArrow(BrellumerId id) {
        for (const auto& v : viewsIn<PassArrowSpriteView>(fieldView().passArrowsLayer()))
            if (v->brellumerId() == id) return *v;
        throw std::runtime_error("no pass arrow");
    }
    // Clicks where the model has the character now, so a test that moves one must set the position
    // and update the field before it selects.
    void select(BrellumerId id) { clickAt(at(b(id)->position)); }
    void clickElement(Button& button) { clickAt(centre(button)); }
    std::vector<std::string> sounds;
    platform::Listener soundListener;
    void SetUp() override {
        shell::overlays::registerOverlayClasses(); // the tooltip's skin, as the client registers it
        FieldViewTest::SetUp();
        // Attached after the scene is built, so sounds played during the setup are not in the log.
        soundListener =
            context->moduleDispatcher->on(audio::InterfaceSoundEvent::PLAY_SOUND, [this](platform::Event& e) {
                sounds.push_back(e.as<audio::InterfaceSoundEvent>()->id);
            });
    }
};

TEST_F(FieldInput, PlacementDragsCharactersIntoZonesAndSwapsWithTheHolder) {
    match->current = MatchState::PLACEMENT_PHASE;
    field().setDisplayPlacementZones(true);
    EXPECT_DOUBLE_EQ(fieldView().getCell({-2, 0}).fillAlpha(), 0.25);
    EXPECT_EQ(fieldView().getCell({-2, 0}).fillColor(), 0xFF0000u);

    // Character 2 into the empty centre zone: the sprite follows the pointer, its cell blinks.
    press(at({-10, 2}));
    stage->pointerMove(at({-6, 1}));
    stage->pointerMove(at({-2, 0}));
    EXPECT_TRUE(fieldView().getCell({-10, 2}).blinking());
    EXPECT_TRUE(fieldView().getCell({-2, 0}).highlighted());
    // A sprite's own (0, 0) is compared with the cell's centre in stage coordinates, since the
    // sprite and the cells sit in different containers.
    const auto p = at({-2, 0});
    const auto s = sprite(2).localToGlobal({0, 0});
    EXPECT_NEAR(s.x, p.x, 0.01);
    EXPECT_NEAR(s.y, p.y, 0.01);
    stage->pointerUp(at({-2, 0}));
    EXPECT_EQ(b(2)->position, (HexPoint{-2, 0}));
    // The release has to clear both marks: the blinking of the cell left behind and the highlight
    // of the cell under the pointer.
    EXPECT_FALSE(fieldView().getCell({-10, 2}).blinking());
    EXPECT_FALSE(fieldView().getCell({-2, 0}).highlighted());

    // Character 3 onto the same zone: the two swap places.
    drag(at({-8, 2}), {at({-5, 1})}, at({-1, 0}));
    // The centre zone holds (-2, 0) and (-1, 0), and character 2 stands on the first. Character 3
    // is dropped on the second, which is free, and the swap still happens: 3 takes the cell it was
    // dropped on and 2 goes to (-8, 2), where 3 came from.
    EXPECT_EQ(b(3)->position, (HexPoint{-1, 0}));
    EXPECT_EQ(b(2)->position, (HexPoint{-8, 2}));
    // Outside every zone nobody moves and the sprite goes back to its cell.
    drag(at({-6, 2}), {at({5, -1})}, at({6, -1}));
    EXPECT_EQ(b(4)->position, (HexPoint{-6, 2}));
    const auto back = sprite(4).localToGlobal({0, 0});
    EXPECT_NEAR(back.x, at({-6, 2}).x, 0.01);
    // Three drops were made, into an empty zone, onto a held one and outside the zones; the sound
    // belongs to the second alone.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "placement_brellumer_dropped_onoccupedzone"), 1);
}

TEST_F(FieldInput, CellsOffTheFieldAreRefusedOrIgnored) {
    // A try block rather than EXPECT_THROW, because the text of the error is checked as well.
    try {
        fieldView().getCell({100, 0});
        ADD_FAILURE() << "no error";
    } catch (const club::IllegalStateError& e) {
        EXPECT_STREQ(e.what(), "La case (HexPoint{_x:100, _y:0}) n'existe pas !");
    }
    // One cell off the field and one on it: the first is passed over without an error and the
    // second is still coloured.
    const PlacementZones zones{{protocol::PlacementZoneType::CENTER, {{100, 0}, {0, 0}}}};
    fieldView().displayPlacementZones(zones);
    EXPECT_DOUBLE_EQ(fieldView().getCell({0, 0}).fillAlpha(), 0.25);
    // Highlighting a cell that does not exist leaves no cell highlighted, where getCell would
    // throw.
    fieldView().setHighlightedCell(HexPoint{100, 0});
    EXPECT_EQ(fieldView().highlightedCell(), std::nullopt);
}

TEST_F(FieldInput, ElementsFillTheOrderAndRecolourTheDistances) {
    select(1);
    ASSERT_EQ(field().activeBrellumer(), b(1));
    EXPECT_TRUE(view->fieldMask().visible);
    EXPECT_TRUE(panel().visible);
    // The click on the field also reaches the team panel, once.
    EXPECT_EQ(match->panel, (std::vector<BrellumerId>{1}));
    // Empty order: only the own cell is safe.
    EXPECT_DOUBLE_EQ(fieldView().getCell({-12, 2}).fillAlpha(), 0);
    // One step away is already forbidden while the slots are empty.
    EXPECT_EQ(fieldView().getCell({-11, 2}).fillColor(), scheme->forbiddenZoneCellColor());

    auto& p = panel().panel();
    clickElement(*p.earthButton()); // fills all three slots: reference 6, maximum 7.98
    EXPECT_EQ(b(1)->order().elements(),
              (std::vector<Element>{Element::EARTH, Element::EARTH, Element::EARTH}));
    EXPECT_EQ(panel().selectedFace(), 1);
    EXPECT_TRUE(p.orderCube()->highlighted(1));
    EXPECT_FALSE(p.orderCube()->highlighted(0));
    // Character 1 stands on (-12, 2), so along the row (-6, 2) is 6 away and just safe. (-5, 2) is
    // 7 away, which is (7 - 6) / (7.98 - 6) = 1 / 1.98 of the way through the risky band. (-4, 2)
    // is 8 away, beyond 7.98, and forbidden.
    EXPECT_DOUBLE_EQ(fieldView().getCell({-6, 2}).fillAlpha(), scheme->safeZoneCellAlpha());
    EXPECT_EQ(fieldView().getCell({-5, 2}).fillColor(), scheme->getRiskyZoneCellColor(1.0 / 1.98));
    EXPECT_EQ(fieldView().getCell({-4, 2}).fillColor(), scheme->forbiddenZoneCellColor());
    EXPECT_FALSE(fieldView().getCell({-5, 2}).tooltip().empty());
    // Resting on a risky cell asks for its danger text; a safe cell takes it away.
    std::vector<std::string> tooltips;
    auto listener =
        context->moduleDispatcher->on(toolkit::ui::ShowTooltipEvent::EVENT, [&](platform::Event& e) {
            tooltips.push_back(platform::plainTextOf(e.as<toolkit::ui::ShowTooltipEvent>()->text));
        });
    stage->pointerMove(at({-5, 2}));
    stage->pointerMove(at({-7, 2}));
    // Exactly two requests: the risky cell's text, then an empty one from the safe cell 5 away.
    EXPECT_EQ(tooltips, (std::vector<std::string>{fieldView().getCell({-5, 2}).tooltip(), ""}));

    // The lit face was 1, so WATER goes into the second slot and AIR into the third, and the
    // selection comes round to face 0.
    clickElement(*p.waterButton());
    clickElement(*p.airButton());
    EXPECT_EQ(b(1)->order().elements(), (std::vector<Element>{Element::EARTH, Element::WATER, Element::AIR}));
    EXPECT_EQ(panel().selectedFace(), 0);
    // A click on the empty field deselects: no colouring, no panel, no mask.
    clickAt(at({10, -8}));
    EXPECT_EQ(field().activeBrellumer(), nullptr);
    EXPECT_FALSE(panel().visible);
    EXPECT_FALSE(view->fieldMask().visible);
    // This cell was forbidden a moment ago, so a fill of 0 shows that the colouring was taken off.
    EXPECT_DOUBLE_EQ(fieldView().getCell({-4, 2}).fillAlpha(), 0);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "brellumer_unselect"), sounds.end());
}

TEST_F(FieldInput, MoveAndPassArrowsAreDraggedFromTheCharacterAndThePanel) {
    select(1);
    auto& p = panel().panel();
    clickElement(*p.airButton()); // AIR in every slot: a pass is allowed
    // The move arrow, dragged from the character itself; during the drag the panel hides.
    press(at({-12, 2}));
    stage->pointerMove(at({-9, 1}));
    EXPECT_FALSE(panel().visible);
    stage->pointerMove(at({-8, 1}));
    // The reference is kept to the end of the test, so the checks after the later drags read this
    // same arrow.
    auto& arrow = moveArrow(1);
    EXPECT_TRUE(arrow.visible);
    EXPECT_TRUE(fieldView().getCell({-8, 1}).highlighted());
    stage->pointerUp(at({-8, 1}));
    EXPECT_EQ(b(1)->order().targetType(), TargetType::TARGETING_CELL);
    EXPECT_EQ(b(1)->order().targetCell(), (HexPoint{-8, 1}));
    EXPECT_TRUE(panel().visible);
    // The cells are 4 columns and 1 row apart. A column is 30.5 wide and a row shifts x by half a
    // column, so the line spans 4 - 0.5 = 3.5 columns across and 26.25 down, about 109.9 long.
    EXPECT_NEAR(arrow.coloredArrow().size(), std::hypot(3.5 * 30.5, 26.25), 0.01); // (-12, 2) to (-8, 1)
    // Within reach there is no grey part: it is either not created yet or hidden.
    EXPECT_TRUE(!arrow.grayArrow() || !arrow.grayArrow()->visible);

    // The pass, from the ball handle to team-mate 3; a release on an opponent clears it.
    drag(centre(*p.ballHolder()), {at({-9, 2})}, at({-8, 2}));
    EXPECT_EQ(b(1)->order().passTarget(), b(3));
    EXPECT_TRUE(passArrow(1).visible);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "drop_pass_arrow"), sounds.end());
    // (-12, -4) is the cell of opponent 101.
    drag(centre(*p.ballHolder()), {at({-9, 2})}, at({-12, -4}));
    EXPECT_EQ(b(1)->order().passTarget(), nullptr);
    EXPECT_FALSE(passArrow(1).visible);

    // Far beyond the maximum: the coloured part stops at the reference plus three quarters.
    drag(at({-12, 2}), {at({-9, 2})}, at({8, 2}));
    const double reference =
        context->injector.get<club::Rules>().getReferenceDistance(b(1)->order().elements());
    // The line to (8, 2) is 20 cells, or 20 * 30.5 long, and (reference + 0.75) / 20 of it is
    // coloured. The reference is read from the rules, so the check follows the elements in the
    // order.
    EXPECT_NEAR(arrow.coloredArrow().size(), (reference + 0.75) / 20 * 20 * 30.5, 0.01); // along the row
    ASSERT_TRUE(arrow.grayArrow());
    EXPECT_TRUE(arrow.grayArrow()->visible);
    // Children are drawn in index order, so index 0 lies beneath the others.
    EXPECT_EQ(arrow.getChildIndex(*arrow.grayArrow()), 0) << "under the coloured part";
}

TEST_F(FieldInput, AClickOnACubeFaceLightsItForTheNextElement) {
    select(1);
    auto& p = panel().panel();
    auto& cube = *p.orderCube();
    // Points well inside each face: the faces meet at the cube's origin, the top one above it.
    auto face = [&](int which) {
        const platform::Point local = which == OrderCube::TOP     ? platform::Point{0, -12}
                                      : which == OrderCube::RIGHT ? platform::Point{8, 8}
                                                                  : platform::Point{-8, 8};
        // Turned into stage coordinates at each call, so the point follows the cube if the panel
        // has moved.
        return cube.localToGlobal(local);
    };
    clickElement(*p.earthButton()); // EARTH on all three, the right face lit next
    clickElement(*p.fireButton());  // FIRE on the right face by mistake
    // The wrong element must really be in the second slot, or the correction below would prove
    // nothing.
    ASSERT_EQ(b(1)->order().elements(),
              (std::vector<Element>{Element::EARTH, Element::FIRE, Element::EARTH}));
    clickAt(face(OrderCube::RIGHT)); // taken back: that face again, not the one after it
    EXPECT_EQ(panel().selectedFace(), OrderCube::RIGHT);
    EXPECT_TRUE(cube.highlighted(OrderCube::RIGHT));
    EXPECT_FALSE(cube.highlighted(OrderCube::LEFT));
    clickElement(*p.waterButton());
    EXPECT_EQ(b(1)->order().elements(),
              (std::vector<Element>{Element::EARTH, Element::WATER, Element::EARTH}));
    EXPECT_EQ(panel().selectedFace(), OrderCube::LEFT) << "and on round from there";
    clickAt(face(OrderCube::TOP));
    EXPECT_EQ(panel().selectedFace(), OrderCube::TOP);
    EXPECT_EQ(field().activeBrellumer(), b(1)) << "the click stays in the panel";
    // Under a class order every face shows its colour and the selection stays on the first.
    clickAt(centre(*p.classOrderButton()));
    ASSERT_TRUE(b(1)->order().classOrderActivated());
    clickAt(face(OrderCube::LEFT));
    // The click on the left face is not followed: face 0 stays selected while the class order is
    // on.
    EXPECT_EQ(panel().selectedFace(), 0);
}

TEST_F(FieldInput, APressOnTheBallHandleThatNoPassCanFollowSaysWhyWithTheRefusedSound) {
    select(1);
    auto& p = panel().panel();
    clickElement(*p.earthButton()); // no AIR: no pass
    // Emptied so that the comparison below covers this one press and would also catch a second
    // sound.
    sounds.clear();
    press(centre(*p.ballHolder()));
    stage->pointerUp(centre(*p.ballHolder()));
    EXPECT_EQ(sounds, std::vector<std::string>{"tutorial_newtwrongbutton_clicked"});
    ASSERT_TRUE(panel().refusalNote());
    EXPECT_EQ(panel().refusalNote()->parent(), &panel());
    // The note takes its wording from the handle's tooltip, so the two must agree whatever the
    // reason for the refusal.
    EXPECT_EQ(panel().refusalNote()->textZone()->text(), p.ballHolder()->tooltip());
    EXPECT_NE(p.ballHolder()->tooltip().find("air"), std::string::npos) << "it names what is missing";
    // It goes by itself, and as soon as AIR makes the pass possible.
    clock.advance(OrderPanelView::REFUSAL_NOTE_MS);
    EXPECT_FALSE(panel().refusalNote());
    press(centre(*p.ballHolder()));
    stage->pointerUp(centre(*p.ballHolder()));
    ASSERT_TRUE(panel().refusalNote());
    // EARTH fills the three slots and AIR replaces one of them; a single AIR is enough to allow
    // the pass and drop the note, with no time passing.
    clickElement(*p.airButton());
    EXPECT_FALSE(panel().refusalNote());
    sounds.clear();
    press(centre(*p.ballHolder()));
    stage->pointerUp(centre(*p.ballHolder()));
    EXPECT_FALSE(panel().refusalNote());
    // Counted by name instead of comparing the whole log, as a press that is accepted may play
    // sounds of its own.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "tutorial_newtwrongbutton_clicked"), 0);
    // The class order takes the pass away whatever the slots hold: the press says that instead.
    clickAt(centre(*p.classOrderButton()));
    ASSERT_TRUE(b(1)->order().classOrderActivated());
    press(centre(*p.ballHolder()));
    stage->pointerUp(centre(*p.ballHolder()));
    ASSERT_TRUE(panel().refusalNote());
    EXPECT_EQ(panel().refusalNote()->textZone()->text(), p.ballHolder()->tooltip());
}

TEST_F(FieldInput, TheRefusedPassesLineStaysOnTheStageAtTheFieldsEdges) {
    for (int row : {-10, 10}) {
        // On the second round this closes the panel left open by the first, so the panel opens
        // afresh at the new position.
        clickAt(at({10, -8})); // nobody selected
        // The position is written straight into the model. update() has to carry it to the views
        // before select(1) clicks on it.
        b(1)->position = {-4, row};
        field().update();
        select(1);
        auto& p = panel().panel();
        clickElement(*p.earthButton());
        press(centre(*p.ballHolder()));
        stage->pointerUp(centre(*p.ballHolder()));
        ASSERT_TRUE(panel().refusalNote()) << row;
        // What shows is the background, which grows around the composed lines.
        const auto box = panel().refusalNote()->backgroundSprite()->getBounds(stage.get());
        EXPECT_GE(box.y, 0) << row;
        EXPECT_LE(box.y + box.height, platform::Stage::HEIGHT) << row;
    }
}

TEST_F(FieldInput, ATargetedCharacterOpensTheSelectorWhoseCellChoiceTargetsTheCell) {
    select(1);
    clickElement(*panel().panel().fireButton());
    auto& selector = context->injector.get<TargetSelectorSpriteView>();
    drag(at({-12, 2}), {at({-11, 1})}, at({-10, -4})); // on opponent 102
    // The drop first targets the character; the selector then offers the cell as the other choice.
    EXPECT_EQ(b(1)->order().targetType(), TargetType::TARGETING_PLAYER);
    ASSERT_TRUE(selector.visible);
    // The choice closes the selector and fixes the target to the cell 102 stands on, so the order
    // no longer names the character.
    clickAt(centre(selector.selectCellButton()));
    EXPECT_FALSE(selector.visible);
    EXPECT_EQ(b(1)->order().targetType(), TargetType::TARGETING_CELL);
    EXPECT_EQ(b(1)->order().targetCell(), (HexPoint{-10, -4}));
    // A new drag hides a shown selector without a choice.
    drag(at({-12, 2}), {at({-11, 1})}, at({-10, -4}));
    ASSERT_TRUE(selector.visible);
    // Nobody stands on (-11, 0), so this drag has no character to offer and the selector stays
    // closed after it.
    drag(at({-12, 2}), {at({-11, 1})}, at({-11, 0}));
    EXPECT_FALSE(selector.visible);
}

TEST_F(FieldInput, ACharactersTooltipPicturesItsOrderWhenItOpens) {
    std::vector<std::shared_ptr<const toolkit::ui::ShowTooltipEvent>> requests;
    auto listener =
        context->moduleDispatcher->on(toolkit::ui::ShowTooltipEvent::EVENT, [&](platform::Event& e) {
            // Only requests that name a display object are kept. Each is copied, so its picture
            // factory can still be called after the event has been handled.
            if (auto* r = e.as<toolkit::ui::ShowTooltipEvent>(); r && r->displayObject)
                requests.push_back(std::make_shared<toolkit::ui::ShowTooltipEvent>(*r));
        });
    stage->pointerMove(at({-12, 2}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->text, sprite(1).tooltip());
    const std::string& markup = sprite(1).tooltip().str();
    // rfind with position 0 matches at the very start or not at all, so this asks whether the
    // markup begins with the name.
    EXPECT_EQ(markup.rfind(
                  R"(<span fontWeight="bold">)" + b(1)->name() + R"(</span><br /><span color="#FFFF00">)", 0),
              0u)
        << "the name in bold, the hit points in yellow: " << markup;
    EXPECT_EQ(markup.find("[0]"), std::string::npos) << "an empty order has no picture line";
    ASSERT_EQ(requests[0]->graphicElements.size(), 1u) << "the factory of the order's picture";
    // The picture shows the order of the moment it opens, not of the roll-over.
    select(1);
    clickElement(*panel().panel().fireButton());
    drag(at({-12, 2}), {at({-11, 1})}, at({-10, -4})); // on opponent 102
    // The picture line appears once there is an order to show; the image source [0] goes with the
    // first entry of graphicElements.
    EXPECT_TRUE(sprite(1).tooltip().str().ends_with(R"(<br /><img source="[0]" />)"))
        << sprite(1).tooltip().str();
    // requests[0] was made at the roll-over, when the order was still empty. Calling its factory
    // now gives the FIRE order with its target, so the order is read at the call.
    auto picture = std::dynamic_pointer_cast<TargetTooltipView>(requests[0]->graphicElements[0]());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->target().visible);
    EXPECT_TRUE(picture->target().brellumerPicture().visible) << "the targeted character";
    EXPECT_FALSE(picture->target().cellPicture().visible);
    EXPECT_FALSE(picture->classOrder().visible);
    clickAt(centre(context->injector.get<TargetSelectorSpriteView>().selectCellButton()));
    // The same factory a second time: the choice of the cell made in between shows in the new
    // picture.
    picture = std::dynamic_pointer_cast<TargetTooltipView>(requests[0]->graphicElements[0]());
    EXPECT_TRUE(picture->target().cellPicture().visible);
    EXPECT_FALSE(picture->target().brellumerPicture().visible);

    select(8);
    clickAt(centre(*panel().panel().classOrderButton()));
    clickAt(centre(*panel().panel().orvaneMaskSelector()->psychoButton()));
    // The pointer goes to character 1 first and then to 8, so that entering 8 is a new roll-over
    // and sends a new request.
    stage->pointerMove(at({-12, 2}));
    stage->pointerMove(at(b(8)->position));
    ASSERT_FALSE(requests.empty());
    picture = std::dynamic_pointer_cast<TargetTooltipView>(requests.back()->graphicElements[0]());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->classOrder().visible);
    EXPECT_FALSE(picture->target().visible) << "a class order has no target";
    // The icon's frame number is the class number, 14 for character 8.
    EXPECT_EQ(picture->classOrderIcon().currentFrame(), b(8)->brellumerClass());
}

TEST_F(FieldInput, TheSelectorOpensBeyondTheTargetWithItsButtonsAcrossTheLine) {
    auto& selector = context->injector.get<TargetSelectorSpriteView>();
    const double side = selector.sideOffset(), forward = selector.forwardOffset();
    // By the field's steps (-1, 2) lies at x = 30.5 * (-1 + 2 / 2) = 0 and y = -26.25 * 2 = -52.5.
    // The selector goes `forward` further along that line, and its buttons stand `side` to the
    // left and right of it.
    selector.setDisplay({0, 0}, {-1, 2}, true, false); // straight up the view
    EXPECT_NEAR(selector.x, 0, 1e-9);
    EXPECT_NEAR(selector.y, -52.5 - forward, 1e-9);
    EXPECT_NEAR(selector.selectBrellumerButton().x, -side, 1e-9);
    EXPECT_NEAR(selector.selectCellButton().x, side, 1e-9);
    // The last argument was false, which hides the cell button though it is still placed.
    EXPECT_FALSE(selector.selectCellButton().visible);
    // (2, 0) lies at x = 2 * 30.5 = 61. The line is now level, so the buttons stand above and
    // below it instead of left and right.
    selector.setDisplay({0, 0}, {2, 0}, true, true); // to the right
    EXPECT_NEAR(selector.x, 61 + forward, 1e-9);
    EXPECT_NEAR(selector.selectBrellumerButton().y, -side, 1e-9);
    EXPECT_NEAR(selector.selectCellButton().y, side, 1e-9);
}

TEST_F(FieldInput, TheMaskedClassChoosesItsMaskAndTheClassOrderGreysTheElements) {
    // Character 8 is the one on the left side with class 14, for which the mask selector opens.
    select(8);
    auto& p = panel().panel();
    clickAt(centre(*p.classOrderButton()));
    ASSERT_TRUE(panel().orvaneMaskSelectorShown());
    EXPECT_TRUE(OrderPanelView::greyed(*p.orvaneMaskSelector()->classButton())); // the mask worn
    clickAt(centre(*p.orvaneMaskSelector()->psychoButton()));
    EXPECT_TRUE(b(8)->order().classOrderActivated());
    EXPECT_EQ(b(8)->order().orvaneMask(), protocol::OrvaneMask::PSYCHO);
    EXPECT_TRUE(p.orvaneMaskSelector()->psychoButton()->selected());
    // While the class order is on, the element buttons and the ball handle are greyed, as neither
    // applies.
    EXPECT_TRUE(OrderPanelView::greyed(*p.airButton()));
    EXPECT_TRUE(OrderPanelView::greyed(*p.ballHolder()));
    EXPECT_TRUE(sprite(8).classOrderIndicator().visible);
    // Switching the class order off hides the selector again.
    clickAt(centre(*p.classOrderButton()));
    EXPECT_FALSE(b(8)->order().classOrderActivated());
    EXPECT_FALSE(panel().orvaneMaskSelectorShown());
}

TEST_F(FieldInput, KnockedOutCharactersOnlyTakeWater) {
    // Changed in the model only; update() brings the status to the sprite, which turns half
    // transparent.
    b(2)->status = BrellumerStatus::KO;
    field().update();
    EXPECT_DOUBLE_EQ(sprite(2).alpha, 0.5);
    select(2);
    auto& p = panel().panel();
    // AIR is refused while the order holds no WATER, so the order stays empty.
    clickElement(*p.airButton());
    EXPECT_TRUE(b(2)->order().emptyOrder());
    EXPECT_TRUE(OrderPanelView::greyed(*p.airButton()));
    EXPECT_FALSE(OrderPanelView::greyed(*p.waterButton()));
    // WATER fills the three slots and lights the second face, so the AIR that follows goes there.
    // It is accepted now because WATER is in the order, which ends as WATER, AIR, WATER.
    clickElement(*p.waterButton());
    clickElement(*p.airButton());
    EXPECT_EQ(b(2)->order().elements(), (std::vector<Element>{Element::WATER, Element::AIR, Element::WATER}));
    EXPECT_FALSE(OrderPanelView::greyed(*p.airButton()));
    // A wounded character cannot be dragged.
    b(3)->status = BrellumerStatus::WOUNDED;
    field().update();
    select(3);
    // The character is selected, yet the drag leaves its order empty.
    drag(at({-8, 2}), {at({-5, 2})}, at({-4, 2}));
    EXPECT_TRUE(b(3)->order().emptyOrder());
}

TEST_F(FieldInput, TokensKeepToTheirCellsAndTheOrderPanelLeavesTheNeighboursInSight) {
    // A crowd: the first character in the middle, six more on the cells around it.
    const HexPoint middle{0, 0};
    std::vector<HexPoint> around;
    // Of the nine offsets, (0, 0) is the middle itself, and (1, 1) and (-1, -1) are two steps away
    // on this grid. Six neighbours are left.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (middle.getDistance({dx, dy}) == 1) around.push_back({dx, dy});
    ASSERT_EQ(around.size(), 6u);
    b(1)->position = middle;
    // Characters 2 to 7 take the six cells in the order in which they were found.
    for (std::size_t k = 0; k < around.size(); ++k)
        b(static_cast<BrellumerId>(2 + k))->position = around[k];
    field().update();
    // The step of one column as measured on the stage, so the limit follows the scale the field is
    // shown at.
    const double cellWidth = at({1, 0}).x - at(middle).x;
    for (BrellumerId id : {1, 2, 101}) {
        SCOPED_TRACE(id);
        EXPECT_LE(sprite(id).getBounds(stage.get()).width, cellWidth);
    }
    // Each side's colour stands under its tokens as well as in their halo.
    for (BrellumerId id : {1, 101}) {
        auto base = toolkit::ui::DisplayListUtils::getArtworkInstance<toolkit::ui::ColorableZone>(
            sprite(id).skin(), "sideBase");
        EXPECT_EQ(base->color(), scheme->getSideColor(b(id)->side()));
    }
    // A click on a cell's centre takes that cell's own character, not a neighbour's.
    for (std::size_t k = 0; k < around.size(); ++k) {
        // The tokens stand side by side, so a hit area reaching over a neighbour's centre would
        // activate the wrong id here.
        select(static_cast<BrellumerId>(2 + k));
        ASSERT_TRUE(field().activeBrellumer());
        EXPECT_EQ(field().activeBrellumer()->id(), static_cast<BrellumerId>(2 + k)) << around[k].toString();
    }
    // With the middle one's panel open, a loose ball on any cell around it stays uncovered.
    select(1);
    auto& p = panel().panel();
    // Plain pointers are enough, as the panel owns the controls for the length of the test.
    const std::vector<const platform::DisplayObject*> controls = {
        p.earthButton().get(),      p.airButton().get(),  p.fireButton().get(), p.waterButton().get(),
        p.classOrderButton().get(), p.ballHolder().get(), p.orderCube().get()};
    // The model's own ball, changed in place; each update() in the loop moves its marker.
    auto& ball = *field().brellball();
    ball.status = protocol::BrellballStatus::ON_GROUND;
    for (const HexPoint cell : around) {
        ball.position = cell;
        field().update();
        // The bounds are read again after each move and compared with all seven controls on the
        // stage, so overlap is judged as a player sees it.
        const auto marker = fieldView().ballLayer().getChildAt(0)->getBounds(stage.get());
        for (const auto* control : controls)
            EXPECT_FALSE(marker.intersects(control->getBounds(stage.get())))
                << cell.toString() << " " << control->name;
    }
}

TEST_F(FieldInput, BothTeamsArrowsShowWhileTheOrdersAreRevealed) {
    // The opponent's orders as the revealed view rebuilds them.
    auto other = b(101);
    other->order().setTargetCell({-2, -2});
    other->order().fillWithElement(Element::FIRE);
    field().update();
    EXPECT_FALSE(fieldView().opponentLayerShown());
    // The arrow is visible in its layer already; it is the layer that stays hidden until the
    // orders are revealed.
    EXPECT_TRUE(moveArrow(101, false).visible);
    view->changeWaitingMaskState(StrategicView::WAITINGMASKSTATE_LESSVISIBLE_NOCLICK);
    EXPECT_TRUE(fieldView().opponentLayerShown());
    EXPECT_TRUE(view->waitingMask().visible);
    EXPECT_DOUBLE_EQ(view->waitingMask().alpha, 0.15);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "opponent_arrows_display"), sounds.end());
    // The mask takes the clicks while it shows.
    clickAt(at({-12, 2}));
    EXPECT_EQ(field().activeBrellumer(), nullptr);
    // A state the view does not know takes away both the mask and the opponent's layer.
    view->changeWaitingMaskState("anything else");
    EXPECT_FALSE(fieldView().opponentLayerShown());
    EXPECT_FALSE(view->waitingMask().visible);
}

TEST_F(FieldInput, ScreenReturnsWithFreshMediatorsAndTheSameSprites) {
    select(1);
    stage->removeChild(*view);
    // The active character is cleared while the view is off the stage, so the returning view has
    // to show the model as it is then.
    field().setActiveBrellumer(nullptr);
    stage->addChild(view);
    // Two sides of eight: coming back must not add a second set of sprites.
    EXPECT_EQ(viewsIn<BrellumerFieldRepresentationView>(fieldView().charactersLayer()).size(), 16u);
    // A click that selects and opens the panel shows that input is wired up again after the
    // return.
    select(2);
    EXPECT_EQ(field().activeBrellumer(), b(2));
    EXPECT_TRUE(panel().visible);
}

class SpectatorField : public FieldInput {
protected:
    // Set in the constructor, because SetUp builds the scene from it.
    SpectatorField() { spectator = true; }
};

TEST_F(SpectatorField, EveryArrowIsTheOpponentsAndNobodyBecomesActive) {
    EXPECT_EQ(viewsIn<DirectionArrowSpriteView>(fieldView().moveArrowsLayer()).size(), 0u);
    // Without a side of its own the viewer has no own arrows, so all sixteen are in the opponent's
    // layer.
    EXPECT_EQ(viewsIn<DirectionArrowSpriteView>(fieldView().opponentDirectionLayer()).size(), 16u);
    select(1);
    EXPECT_EQ(field().activeBrellumer(), nullptr);
    // The click still reaches the team panel, though it makes nobody active.
    EXPECT_EQ(match->panel, (std::vector<BrellumerId>{1}));
    EXPECT_FALSE(view->surrenderButton().visible);
    EXPECT_TRUE(view->quitButton().visible);
}

} // namespace
} // namespace brellum::client::match::testing

namespace brellum::client::match::testing {

// Two contexts watching one view would each mediate the other's views with their own models.
TEST_F(FieldViewTest, ASecondSceneOnTheStageOfALiveOneIsRefusedAndOneAfterItIsSound) {
    // Hovers, clicks and drags characters 1 to 3 in turn, each to (1, 0), with stage frames in
    // between, so hover, selection and orders are all used.
    auto play = [&](FieldScene& s) {
        for (int k = 1; k <= 3; ++k) {
            stage->pointerMove(s.at(s.b(k)->position));
            stage->frame();
            s.clickAt(s.at(s.b(k)->position));
            s.drag(s.at(s.b(k)->position), {s.at({0, 0})}, s.at({1, 0}));
            stage->frame();
        }
        s.field().update();
    };
    // The stage still carries the fixture's scene, so the constructor throws. Playing the first
    // scene afterwards shows that the attempt left it working.
    EXPECT_THROW(FieldScene(BRELLUM_SHARE_DIR, englishTexts(), stage), std::logic_error);
    play(*scene);
    EXPECT_EQ(b(3)->order().targetCell(), (HexPoint{1, 0}));
    scene.reset();
    // The fixture's `view` still holds the old strategic view after the reset, so it is taken off
    // the stage by hand before the next scene is built.
    stage->removeChildren();
    FieldScene next(BRELLUM_SHARE_DIR, englishTexts(), stage);
    play(next);
    // Asked of `next` directly: the fixture's b() goes through `scene`, which is null by now.
    EXPECT_EQ(next.b(3)->order().targetCell(), (HexPoint{1, 0}));
}

} // namespace brellum::client::match::testing
