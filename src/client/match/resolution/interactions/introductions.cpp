/*
 * Stages the opening of a match as one script: a camera flight over the stadium, then the two
 * clubs face to face, then an end action. openingScript looks the flight up by name through
 * createIntroduction and adds its node, the versus node and the end action to one sequential node,
 * so the order of those calls is the playing order. Each introduction's buildNodes sets a starting
 * camera pose and an ambient sound, adds timed moves that finish at bearing 270, and fades the
 * ambient channel out at the end.
 */
#include "client/match/resolution/interactions/introductions.h"
#include "client/match/resolution/interactions/script_names.h"

#include <cmath>
#include <functional>
#include <map>

namespace brellum::client::match::resolution {

using brellum::resolution::WaitActionBuilder;

namespace {
// The trailing dot matters, because the class name is appended directly: this prefix plus
// "IntroStadiumFarm" is the complete key.
constexpr const char* PACKAGE = "com.zizivazadadir.brellum.client.match.resolution.interactions.";
} // namespace

// The random source is moved into the script only when the name is found; for an unknown name it
// is dropped and the caller gets null, which it has to test.
std::unique_ptr<CommonInteractionFunctions> createIntroduction(const std::string& qualifiedName,
                                                               ScriptRandom random) {
    using Maker = std::function<std::unique_ptr<CommonInteractionFunctions>(ScriptRandom)>;
    // Built once, on the first call, and const from then on, so later calls only read it.
    static const std::map<std::string, Maker> MAKERS = [] {
        std::map<std::string, Maker> makers;
        // The class appears in no parameter, so it cannot be deduced; that is why the calls below
        // spell out operator() with the type.
        auto add = [&]<class T>(const char* name) {
            makers[std::string(PACKAGE) + name] = [](ScriptRandom r) {
                return std::make_unique<T>(std::move(r));
            };
        };
        // The _NAME constant is the class name turned into text by the header's macro. A new
        // stadium needs a line here as well as its declaration, or its lookup returns null.
        add.operator()<IntroStadiumFarm>(IntroStadiumFarm_NAME);
        add.operator()<IntroStadiumGrimhold>(IntroStadiumGrimhold_NAME);
        add.operator()<IntroStadiumBeach>(IntroStadiumBeach_NAME);
        add.operator()<IntroStadiumAlbrecy>(IntroStadiumAlbrecy_NAME);
        add.operator()<IntroStadiumNorrast>(IntroStadiumNorrast_NAME);
        add.operator()<IntroStadiumMesavorn>(IntroStadiumMesavorn_NAME);
        add.operator()<IntroStadiumForest>(IntroStadiumForest_NAME);
        add.operator()<IntroStadiumCandelis>(IntroStadiumCandelis_NAME);
        add.operator()<IntroStadiumPixel>(IntroStadiumPixel_NAME);
        return makers;
    }();
    // The match is exact and on the full name: "IntroStadiumFarm" without the package is not
    // found.
    auto it = MAKERS.find(qualifiedName);
    if (it == MAKERS.end()) return nullptr;
    return it->second(std::move(random));
}

// Fills the panel in stages and returns as soon as something is lacking: without a club the result
// keeps its default values, without a captain it has the club's data but no figure. It returns an
// object in every case, so playVersus gets no null panel.
std::shared_ptr<const brellum::resolution::ResolutionClubInformation>
VersusFunction::informationOf(const club::ClubInformation* club, const club::IBrellumerModel* captain) const {
    auto info = std::make_shared<brellum::resolution::ResolutionClubInformation>();
    if (!club) return info;
    info->name = club->name();
    // Calling an empty std::function throws, so a missing sigil maker has to be tested for and
    // gives a null sigil.
    info->sigilIllustration = _sigils ? _sigils(*club) : nullptr;
    // A club read without its colours still shows a readable panel.
    info->firstColor = club->mainColor().value_or(toolkit::Color3::fromRgbUInt(0x808080));
    info->secondColor = club->alternateColor().value_or(toolkit::Color3::fromRgbUInt(0x404040));
    info->patternColor = club->sigilColor().value_or(toolkit::Color3::fromRgbUInt(0xFFFFFF));
    info->league = club->rankingInformation()->getLocalizedFullRankInfos(_translator);
    info->ranking = club->rankingInformation()->getLocalizedVNDString(_translator);
    if (!captain) return info;
    // Drawing the figure may throw. Catching it here keeps one bad captain from stopping the whole
    // versus screen.
    try {
        auto figure =
            _illustrations.getBrellumerIllustration(illustrations::BrellumerPosingType::VERSUS, false);
        figure->update(*captain);
        // Stored only after update has succeeded, so a figure that failed halfway does not reach
        // the panel.
        info->brellumerIllustration = figure;
    } catch (const std::exception& error) {
        toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
            .error("The versus screen shows no captain: {}", error.what());
    }
    return info;
}

// Clubs and captains are passed as raw pointers that may be null; informationOf deals with both
// cases.
void VersusFunction::buildNodes() {
    playVersus(CLIP, informationOf(_leftClub.get(), _leftCaptain.get()),
               informationOf(_rightClub.get(), _rightCaptain.get()));
    playSound(AudioConfiguration::UI_EVENT, ScriptSounds::VERSUS);
}

std::shared_ptr<brellum::resolution::ScriptTreeBuilder>
openingScript(const std::string& introductionClass, VersusFunction& versus, ScriptRandom random) {
    using namespace brellum::resolution;
    auto opening = SequentialNode::create();
    opening->setStructuralNode(true);
    opening->setLabel("opening");
    // The introduction object lives only until the end of this if statement; what stays in the
    // tree is the node taken from it.
    if (auto introduction = createIntroduction(introductionClass, std::move(random)))
        opening->addNode(introduction->getNode());
    else
        toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
            .error("No stadium introduction is called {}: the match opens on the versus screen",
                   introductionClass);
    // The versus script is borrowed from the caller and joins the sequence whether or not an
    // introduction was found.
    opening->addNode(versus.getNode());
    opening->addNode(ActionNode::create(std::make_shared<EndAction>()));
    auto tree = std::make_shared<ScriptTreeBuilder>();
    tree->addNode(0, opening);
    return tree;
}

void IntroStadiumFarm::buildNodes() {
    cameraAt(0, 1000);
    zoomCamera(14);
    rotateCamera(315);
    elevateCameraTo(15);
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::AMB_HILL);
    rotateCamera(270)->duration(6000);
    zoomCamera(SC::ZOOM_MIN)->duration(7000);
    wait(3000);
    auto elevation = elevateCameraTo(40);
    elevation->duration(4500);
    auto pause = push<WaitActionBuilder>(2000);
    auto centre = moveCameraToHex({0, 0});
    centre->duration(2000);
    // The rise lasts 4500 while the other branch takes 2000 of pause plus 2000 of travel, so the
    // camera is centred 500 before it stops rising.
    group({elevation, sequence({pause, centre})});
    then();
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

// No cameraAt here: the flight sets bearing, zoom and elevation and leaves the camera's position
// alone.
void IntroStadiumGrimhold::buildNodes() {
    zoomCamera(18);
    rotateCamera(210);
    elevateCameraTo(20);
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::AMB_GRIMHOLD);
    rotateCamera(270)->duration(7000);
    // Delays the zoom and the rise into the turn: 3000 + 4000 ends with the turn at 7000, and 3000
    // + 4500 ends last, at 7500.
    wait(3000);
    zoomCamera(10)->duration(4000);
    elevateCameraTo(65)->duration(4500);
    then();
    wait(500);
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

void IntroStadiumBeach::buildNodes() {
    cameraAt(550, 2000);
    zoomCamera(13);
    rotateCamera(250);
    elevateCameraTo(6);
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::AMB_BEACH);
    wait(1000);
    rotateCamera(270)->duration(6000);
    zoomCamera(18)->duration(6000);
    elevateCameraTo(40)->duration(6000);
    auto pause = push<WaitActionBuilder>(2000);
    auto centre = moveCameraToHex({0, 0});
    centre->duration(3400);
    // The pause of 2000 and the move of 3400 make 5400, which fits inside the three moves of 6000
    // above.
    sequence({pause, centre});
    then();
    wait(1000);
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

void IntroStadiumAlbrecy::buildNodes() {
    cameraAt(0, 2000);
    rotateCamera(270);
    zoomCamera(13);
    elevateCameraTo(16);
    moveSceneViewByFromCenter(0, 210, 0);
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::AMB_ALBRECY);
    wait(1000);
    auto elevation = elevateCameraTo(40);
    elevation->duration(7000);
    auto pause = push<WaitActionBuilder>(2000);
    auto centre = moveCameraToHex({3, -6});
    centre->duration(5000);
    // Both branches end together: 2000 + 5000 equals the 7000 of the rise. The flight finishes
    // over cell (3, -6), not over (0, 0).
    group({elevation, sequence({pause, centre})});
    then();
    wait(500);
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

void IntroStadiumNorrast::buildNodes() {
    cameraAt(0, 1000);
    zoomCamera(13);
    rotateCamera(310);
    elevateCameraTo(8);
    moveSceneViewByFromCenter(0, 50, 0);
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::AMB_NORRAST);
    rotateCamera(270)->duration(6000);
    zoomCamera(18)->duration(7000);
    wait(3000);
    auto elevation = elevateCameraTo(40);
    elevation->duration(4500);
    auto pause = push<WaitActionBuilder>(2000);
    auto centre = moveCameraToHex({2, -4});
    centre->duration(2000);
    group({elevation, sequence({pause, centre})});
    then();
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

void IntroStadiumMesavorn::buildNodes() {
    // The pose is given with explicit zero durations, so the camera is in place before the timed
    // moves begin.
    rotateCamera(270)->duration(0);
    zoomCamera(12)->duration(0);
    elevateCameraTo(9)->duration(0);
    moveSceneViewByFromCenter(0, 80, 0);
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::AMB_MESAVORN);
    wait(1500);
    auto elevation = elevateCameraTo(50);
    elevation->duration(5000);
    auto offset = moveSceneViewByFromCenter(0, 20, 5000);
    auto pause = push<WaitActionBuilder>(2000);
    auto zoom = zoomCamera(15);
    zoom->duration(3000);
    // All three branches last 5000, the last one as 2000 of pause plus 3000 of zoom. Changing one
    // duration means changing the others to keep them ending together.
    group({elevation, offset, sequence({pause, zoom})});
    then();
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

void IntroStadiumForest::buildNodes() {
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::AMB_FOREST);
    // cameraAt takes orthogonal coordinates, unlike moveCameraToHex, so the cell is converted
    // first. The camera stays over this cell for the whole flight.
    const auto centre = toolkit::hexaToOrtho(-2, 4);
    cameraAt(centre.x, centre.y);
    rotateCamera(270);
    zoomCamera(43);
    elevateCameraTo(32);
    wait(500);
    elevateCameraTo(26)->duration(4000);
    zoomCamera(17)->duration(6000);
    then();
    wait(1000);
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

void IntroStadiumCandelis::buildNodes() {
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::AMB_CANDELIS);
    // Drawn once and kept, because the starting side and the later swing must agree: from the
    // right the camera starts at x = 16 and swings to 210, from the left at -16 and 330, each 60
    // away from 270.
    const bool fromRight = rollDice(2) == 1;
    const auto start = toolkit::hexaToOrtho(fromRight ? 16 : -16, 0);
    // trunc cuts towards zero, so mirrored starts stay mirrored: 3.7 becomes 3 and -3.7 becomes
    // -3, where floor would give -4.
    cameraAt(std::trunc(start.x), std::trunc(start.y));
    zoomCamera(SC::ZOOM_START_TURN);
    elevateCameraTo(30);
    rotateCamera(270);
    wait(1000);
    auto centre = moveCameraToHex({0, 0});
    centre->duration(3000);
    auto pause = push<WaitActionBuilder>(1000);
    auto swing = rotateCamera(fromRight ? 210 : 330);
    swing->duration(500);
    // The swing begins after 1000 and is over at 1500, halfway through the 3000 of travel.
    group({centre, sequence({pause, swing})});
    then();
    auto elevation = elevateCameraTo(65);
    elevation->duration(1000);
    auto back = rotateCamera(270);
    back->duration(1000);
    auto zoom = zoomCamera(18);
    zoom->duration(1000);
    group({elevation, back, zoom});
    then();
    wait(1500);
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

// A half turn from 90 to 270 while the zoom goes from 150 to 18 in the same 6000; the elevation
// stays at 89 throughout.
void IntroStadiumPixel::buildNodes() {
    cameraAt(0, 0);
    zoomCamera(150);
    rotateCamera(90);
    elevateCameraTo(89);
    // Played on the ambient channel, so the closing stopAllSounds reaches it too.
    playSound(AudioConfiguration::AMBIANT, ScriptSounds::SIK_PIXEL);
    wait(2000);
    auto turn = rotateCamera(270);
    turn->duration(6000);
    auto zoom = zoomCamera(18);
    zoom->duration(6000);
    group({turn, zoom});
    then();
    wait(1000);
    stopAllSounds(AudioConfiguration::AMBIANT)->fadeFor(1000);
}

} // namespace brellum::client::match::resolution
