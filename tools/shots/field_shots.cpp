// The planning field's pictures: the nine stadiums with a placed team, a placement drag and an
// order drag in progress, both teams' arrows, the order panel with the masked class's selector, and
// the target selector, each at 1024 by 600 and in a 1920 by 1080 window; and the crowded centre of
// each stadium in every language, with clubs of many colours, at the stage's size and at twice it.

#include "shots.h"

#include "client/match/view/field_scene.h"
#include "platform/display_stage.h"
#include "platform/io.h"

namespace brellum::shots {
namespace {

using client::match::HexPoint;
using client::match::MatchState;
using client::match::testing::FieldScene;

/// The stage at its own size and as a 1920 by 1080 window shows it: scaled to fit, centred.
void shoot(const Shots& shots, platform::Stage& stage, const std::string& name) {
    shots.save(*platform::renderStage(stage, 1024, 600, 1), name);
    const double scale = 1080.0 / 600;
    platform::Renderer renderer;
    platform::BitmapData image(1920, 1080, 0xFF000000);
    renderer.damage(stage, 1920, 1080, scale, {(1920 - 1024 * scale) / 2, 0});
    renderer.paint(image, 0xFF000000);
    shots.save(image, name + "-1920x1080");
}

std::string resource(const Shots& shots, const std::string& name) {
    auto read = platform::readFileNow(shots.root + "resources/" + name);
    if (!read.ok) throw std::runtime_error(read.error);
    return read.data;
}

/// The left side's five kick-off zones, seven cells each.
client::match::PlacementZones kickOffZones() {
    using Z = protocol::PlacementZoneType;
    client::match::PlacementZones zones;
    const std::pair<Z, HexPoint> centres[] = {{Z::CENTER, {-3, 0}},
                                              {Z::FRONT_RIGHT, {-6, 3}},
                                              {Z::FRONT_LEFT, {-6, -3}},
                                              {Z::BACK_RIGHT, {-11, 3}},
                                              {Z::BACK_LEFT, {-11, -3}}};
    for (const auto& [zone, c] : centres)
        zones[zone] = {c,
                       {c.x + 1, c.y},
                       {c.x - 1, c.y},
                       {c.x, c.y + 1},
                       {c.x, c.y - 1},
                       {c.x + 1, c.y - 1},
                       {c.x - 1, c.y + 1}};
    return zones;
}

/// Puts the left team into the zones of a kick-off and gives a few orders.
void placeTeam(FieldScene& scene) {
    const HexPoint cells[] = {{-3, 0}, {-6, 3}, {-6, -3}, {-11, 3}, {-11, -3}, {-15, 5}, {-15, -5}, {-15, 0}};
    const HexPoint right[] = {{3, 0}, {6, 3}, {6, -3}, {9, 1}, {9, -2}, {13, 4}, {13, -4}, {15, 0}};
    for (int k = 0; k < 8; ++k) {
        scene.b(k + 1)->position = cells[k];
        scene.b(101 + k)->position = right[k];
    }
    scene.field().brellball()->status = protocol::BrellballStatus::HELD;
    scene.b(1)->setHasBall(true);
    scene.field().update();
}

void giveOrders(FieldScene& scene) {
    using client::match::Element;
    auto order = [&](int id, HexPoint to, Element a, Element b, Element c) {
        auto& o = scene.b(id)->order();
        o.setTargetCell(to);
        o.fillWithElement(a);
        o.setElement(1, b);
        o.setElement(2, c);
    };
    order(2, {-1, 4}, Element::EARTH, Element::AIR, Element::EARTH);
    order(3, {-1, -4}, Element::FIRE, Element::FIRE, Element::WATER);
    order(4, {-4, 1}, Element::AIR, Element::AIR, Element::AIR);
    order(101, {0, 0}, Element::FIRE, Element::EARTH, Element::FIRE);
    order(102, {2, 4}, Element::WATER, Element::AIR, Element::EARTH);
    order(104, {4, 2}, Element::EARTH, Element::EARTH, Element::EARTH);
    scene.b(4)->order().setPassTarget(scene.b(2));
    scene.b(5)->order().setClassOrderActivated(true);
    scene.b(106)->order().setClassOrderActivated(true);
    scene.field().update();
}

const char* const NAMES[] = {"farmstead", "grimhold", "beach",    "albrecy", "norrast",
                             "mesavorn",  "forest",   "candelis", "pixel"};

void field(Shots& shots) {
    const std::string lang = resource(shots, "lang.json"), stadiums = resource(shots, "stadiums.json");
    for (int stadium = 1; stadium <= 9; ++stadium) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        stage->startFrames();
        FieldScene scene(shots.root, lang, stage, false, stadium, "en", stadiums, kickOffZones());
        scene.match->current = MatchState::PLACEMENT_PHASE;
        placeTeam(scene);
        scene.field().setDisplayPlacementZones(stadium % 3 == 1);
        shots.loop.advance(80);
        shoot(shots, *stage, std::string("field-") + NAMES[stadium - 1]);
    }

    auto stage = std::make_shared<platform::Stage>(shots.loop);
    stage->startFrames();
    FieldScene scene(shots.root, lang, stage, false, 7, "en", stadiums, kickOffZones());
    placeTeam(scene);
    // A placement drag: the sprite follows the pointer, its cell blinks, the cell below lights up.
    scene.match->current = MatchState::PLACEMENT_PHASE;
    scene.field().setDisplayPlacementZones(true);
    scene.press(scene.at({-15, 0}));
    scene.stage->pointerMove(scene.at({-13, 0}));
    scene.stage->pointerMove(scene.at({-12, -2}));
    shots.loop.advance(80);
    shoot(shots, *stage, "field-placement-drag");
    scene.stage->pointerUp(scene.at({-15, 0}));
    scene.field().setDisplayPlacementZones(false);

    // Orders: arrows of the team, the active character's panel and its reach.
    scene.match->current = MatchState::ORDER_PHASE;
    giveOrders(scene);
    scene.clickAt(scene.at({-3, 0}));
    scene.clickAt(scene.centre(*scene.panel().panel().earthButton()));
    shots.loop.advance(80);
    shoot(shots, *stage, "field-order-panel");
    // A move drag past the order's reach.
    scene.press(scene.at({-3, 0}));
    scene.stage->pointerMove(scene.at({0, 1}));
    scene.stage->pointerMove(scene.at({8, 1}));
    shots.loop.advance(80);
    shoot(shots, *stage, "field-move-drag");
    scene.stage->pointerUp(scene.at({2, 0}));
    shots.loop.advance(80);
    shoot(shots, *stage, "field-arrows");
    // A drop on an opponent opens the target selector.
    scene.stage->pointerMove(scene.at({20, 8}));
    scene.drag(scene.at({-3, 0}), {scene.at({-1, 0})}, scene.at({3, 0}));
    shots.loop.advance(80);
    shoot(shots, *stage, "field-target-selector");
    // The masked class chooses its mask.
    scene.clickAt(scene.at({-15, 0}));
    scene.clickAt(scene.centre(*scene.panel().panel().classOrderButton()));
    shots.loop.advance(80);
    shoot(shots, *stage, "field-mask-selector");
    // Both teams' orders revealed while the turn resolves.
    scene.clickAt(scene.at({10, -8}));
    scene.view->changeWaitingMaskState(client::match::StrategicView::WAITINGMASKSTATE_LESSVISIBLE_NOCLICK);
    shots.loop.advance(600);
    shoot(shots, *stage, "field-revealed");
}

/// Club colours that are hard on some ground: greens on grass, sand on sand, black and white.
constexpr std::uint32_t CLUB_COLOURS[] = {0x2E8B3A, 0x1F5A2A, 0xE8C838, 0xF0F0F0, 0x202020, 0x7A4A2A,
                                          0x2E54C8, 0xC83C28, 0x6A3A9A, 0xE07A20, 0x6AB8E8};

/// Both teams around the centre spot, orders given, the ball loose beside the active character or
/// held in the crowd.
void crowdCentre(FieldScene& scene, bool loose) {
    const HexPoint left[] = {{-1, 0}, {-1, 1}, {0, -1}, {-2, 0}, {-2, 2}, {-3, -1}, {-8, 3}, {-12, 0}};
    const HexPoint right[] = {{1, 0}, {1, -1}, {0, 1}, {2, 0}, {1, 1}, {2, -2}, {6, -3}, {12, 0}};
    for (int k = 0; k < 8; ++k) {
        scene.b(k + 1)->position = left[k];
        scene.b(101 + k)->position = right[k];
    }
    auto& ball = *scene.field().brellball();
    if (loose) {
        ball.status = protocol::BrellballStatus::ON_GROUND;
        ball.position = HexPoint{0, 0};
    } else {
        ball.status = protocol::BrellballStatus::HELD;
        scene.b(3)->setHasBall(true);
    }
    scene.field().update();
    using client::match::Element;
    auto order = [&](int id, HexPoint to, Element a) {
        auto& o = scene.b(id)->order();
        o.setTargetCell(to);
        o.fillWithElement(a);
    };
    order(2, {1, 3}, Element::EARTH);
    order(3, {3, -3}, Element::FIRE);
    order(4, {-1, -3}, Element::WATER);
    scene.b(5)->order().setClassOrderActivated(true);
    scene.field().update();
}

void fieldCentre(Shots& shots) {
    const std::string lang = resource(shots, "lang.json"), stadiums = resource(shots, "stadiums.json");
    constexpr int COLOURS = sizeof CLUB_COLOURS / sizeof CLUB_COLOURS[0];
    for (int stadium = 1; stadium <= 9; ++stadium)
        for (int l = 0; l < 4; ++l)
            for (const bool loose : {true, false}) {
                const int c = stadium - 1 + 3 * l + (loose ? 0 : 1);
                auto stage = std::make_shared<platform::Stage>(shots.loop);
                stage->startFrames();
                FieldScene scene(shots.root, lang, stage, false, stadium, LANGUAGES[l], stadiums,
                                 kickOffZones(),
                                 std::pair{CLUB_COLOURS[c % COLOURS], CLUB_COLOURS[(c + 5) % COLOURS]});
                scene.match->current = MatchState::ORDER_PHASE;
                crowdCentre(scene, loose);
                // The active character's order ring stands over the loose ball's cell.
                if (loose) scene.clickAt(scene.at({-1, 0}));
                shots.loop.advance(80);
                shots.shootStage(*stage, "field-centre-" + std::string(NAMES[stadium - 1]) + "-" +
                                             LANGUAGES[l] + (loose ? "-loose" : "-carrier"));
            }
}

const bool registered = add("field", field) && add("field-centre", fieldCentre);

} // namespace
} // namespace brellum::shots
