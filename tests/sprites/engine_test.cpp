// The engine on the shipped character art, and on small fixture libraries for what the art does
// not hold (a bone without its idle, a bone file that fails to load).

#include "framework/enter_frame.h"
#include "framework/fps.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "sprites/character.h"
#include "support/application.h"
#include "support/temp_dir.h"
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

using namespace brellum;
using namespace brellum::sprites;
namespace fs = std::filesystem;

namespace {

// Ends in a slash because the tests append folder and file names straight onto it, and the paths
// the bone index returns are compared against this same prefix.
const std::string SHARE = std::string(BRELLUM_SHARE_DIR) + "/assets/sprites/";

// Builds a bone file in memory: the byte L, a byte 1, the rate and the number of names as 32-bit
// values, each name after its length, and last the library's JSON. The JSON carries no length, so
// it runs to the end of the bytes and has to come last.
std::string anbBytes(unsigned rate, const std::vector<std::string>& names, const std::string& lib) {
    std::string out = "L";
    out += '\1';
    // Writes the highest byte first by shifting 24, 16, 8, then 0 bits: a rate of 25 becomes the
    // bytes 0, 0, 0, 25.
    auto u32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out += static_cast<char>((v >> s) & 0xFF);
    };
    u32(rate);
    u32(static_cast<std::uint32_t>(names.size()));
    for (auto& n : names) {
        // The length takes two bytes, high one first, so a name may have at most 65535 bytes.
        // "AnimA_2" is written as 0, 7 and then its seven characters.
        out += static_cast<char>(n.size() >> 8);
        out += static_cast<char>(n.size() & 0xFF);
        out += n;
    }
    return out + lib;
}

/// A compiled library of clips named `<anim>_2`, four frames, Evt(Freeze) on the second.
std::string fixtureLibrary(const std::vector<std::string>& anims) {
    std::string symbols;
    std::vector<std::string> names;
    for (auto& a : anims) {
        // Each entry added is non-empty text, so an empty string means the first clip, and no
        // comma leads or trails the JSON list.
        if (!symbols.empty()) symbols += ",";
        // Frames in the JSON count from 0: label frame 1 is the clip's second frame and 2 its
        // third. The single key lasts all four frames, so the dot is drawn on each of them.
        symbols +=
            "\"" + a +
            "_2\":{\"base\":\"ScriptedAnimation\",\"frames\":4,\"labels\":[[1,\"Evt(Freeze)\"],[2,"
            "\"Evt(ThrowBall)\"]],\"layers\":[{\"keys\":[{\"frame\":0,\"duration\":4,\"shape\":\"dot\"}]}]}";
        // The header has to list the clip under the same name as the JSON symbol above, with its
        // direction suffix.
        names.push_back(a + "_2");
    }
    const std::string lib =
        "{\"format\":\"brellum-art/1\",\"name\":\"fixture\",\"frameRate\":25,\"shapes\":{\"dot\":{"
        "\"svg\":\"<svg xmlns='http://www.w3.org/2000/svg' viewBox='-4 -4 8 8'><circle r='4' "
        "fill='#fff'/></svg>\"}},\"symbols\":{" +
        symbols + "}}";
    return anbBytes(25, names, lib);
}

// Keeps the labels in the order they fire, so tests can check both how often one came and which
// followed which. Tests clear `got` before the stretch they measure, since labels from earlier
// animations land in it too.
struct Labels : IArtworkEventHandler {
    std::vector<std::string> got;
    void handleArtworkEvent(const std::string&, const std::string& label, SpindrelSprite*) override {
        got.push_back(label);
    }
    void removeEntitySound(SpindrelSprite*) override {}
    long count(const std::string& label) const { return std::count(got.begin(), got.end(), label); }
};

// A ball with a separate drawing for each of the eight directions, so a test can tell by
// `parent()` which one the sprite has attached. Each circle is centred on its own origin, which
// makes the origin's global position the ball's centre.
struct Ball : IEquipementData {
    std::vector<std::shared_ptr<platform::DisplayObject>> drawings;
    Ball() {
        for (int d = 0; d < 8; ++d) {
            auto s = std::make_shared<platform::Sprite>();
            s->graphics.beginFill(0xFFFFFF);
            s->graphics.drawCircle(0, 0, 4);
            drawings.push_back(s);
        }
    }
    // Indexes without a check: `d` has to be one of the eight values `getDirections` lists.
    std::shared_ptr<platform::DisplayObject> getSprite(unsigned d) override { return drawings[d]; }
    std::vector<unsigned> getDirections() const override { return {0, 1, 2, 3, 4, 5, 6, 7}; }
};

// Common ground for the tests that need a running engine. Members are destroyed in reverse order,
// so the stage goes before the scheduler it was built on, and the proxy before both. Move a member
// only with that order in mind.
struct Engine : ::testing::Test {
    platform::Application& app = test::application(); // made before the loop, so files load on the loop
    std::unique_ptr<platform::ManualScheduler> owned = std::make_unique<platform::ManualScheduler>();
    platform::ManualScheduler& loop = *owned;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);
    std::unique_ptr<SpindrelProxy> proxy;
    Labels labels;
    std::shared_ptr<toolkit::logging::MemoryTarget> log = std::make_shared<toolkit::logging::MemoryTarget>();

    // The memory target is installed first, so what the engine logs while it starts can already be
    // found with `logged`. The logging setup, the stage and the listener are shared by the whole
    // process, which is why `TearDown` has to undo each of them.
    void SetUp() override {
        toolkit::logging::LoggingConfiguration::reset(toolkit::logging::Level::INFO, {log});
        framework::StageShareManager::setStage(stage); // the clips step on its frames
        proxy = std::make_unique<SpindrelProxy>();
        SpindrelEventsManager::addListener(&labels, "Evt");
    }
    // The listener is a plain pointer to a member of this fixture, so it is taken out before the
    // fixture dies. The shared stage and the logging setup are put back too, or the next test
    // would begin with this one's.
    void TearDown() override {
        SpindrelEventsManager::removeListener(&labels);
        proxy->destroy();
        framework::StageShareManager::setStage(nullptr);
        toolkit::logging::LoggingConfiguration::useDefaults();
    }
    // Loading runs on the loop, and one finished step may queue the next, so a single flush is not
    // enough. The fixed count also ends when work keeps being queued. It steps no stage frame:
    // clips are moved on by `frames`.
    void pump() {
        for (int i = 0; i < 300; ++i)
            loop.flush();
    }
    // The assertion at the end leaves only this helper when it fails; the calling test still runs
    // on and reports failures of its own.
    void startShipped() {
        proxy->initPaths(SHARE + "bones/", SHARE + "skins/", SHARE + "bones/index.xml");
        pump();
        ASSERT_EQ(proxy->state(), SpindrelProxy::INITIALIZED);
    }
    /// Display frames of `ms` each.
    void frames(int n, int ms = 40) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the stage's frame, so the clips stepped by that frame see the
            // time that has passed. One call with a large `ms` therefore gives a single late
            // frame, which is how a stall is imitated.
            loop.advance(ms);
            stage->frame();
        }
    }
    bool logged(const std::string& part) const {
        return std::any_of(log->lines.begin(), log->lines.end(),
                           [&](auto& l) { return l.text.find(part) != std::string::npos; });
    }
    // The colours are the same for each call, so two characters of one class and gender have equal
    // looks and can share cached drawings. The last colour is the club's red. A hero of 0 means
    // the plain class figure.
    static BrellumerSprite character(int cls, int gender, std::uint32_t hero = 0) {
        return BrellumerSprite(cls, gender, hero, toolkit::Color3{120, 60, 20}, toolkit::Color3{20, 20, 200},
                               toolkit::Color3{230, 190, 150}, toolkit::Color3{230, 20, 20});
    }
};

/// Writes a fixture bone folder: bone 5 indexed over an existing and a missing file, bone 7 in one
/// file without an idle.
std::string writeFixture() {
    // Uses a fixed folder name, so a second call writes the same files over the first ones instead
    // of failing.
    const fs::path dir = fs::path(brellum::testing::tempDir()) / "sprite_fixture";
    fs::create_directories(dir / "bones");
    fs::create_directories(dir / "skins");
    std::ofstream(dir / "bones/index.xml") << "<globalindex><group id='5'/></globalindex>";
    // The index promises AnimB in 5-b.anb, which is never written here: asking for that animation
    // leads to a load that fails, while AnimA in 5-a.anb loads.
    std::ofstream(dir / "bones/5.xml") << "<index><file name='5-a.anb'><resource name='AnimA'/></file>"
                                          "<file name='5-b.anb'><resource name='AnimB'/></file></index>";
    // Binary mode keeps the header bytes as they are; in text mode some platforms would expand a
    // byte that happens to equal a line feed.
    std::ofstream(dir / "bones/5-a.anb", std::ios::binary) << fixtureLibrary({"AnimA"});
    // Bone 7 is absent from the global index, so it is found by its number alone, and its only
    // animation is a walk.
    std::ofstream(dir / "bones/7.anb", std::ios::binary) << fixtureLibrary({"AnimMarche"});
    return dir.string() + "/";
}

} // namespace

TEST_F(Engine, GatewayLoadsEveryIndexedBoneFileBeforeItIsReady) {
    int inits = 0;
    auto l = proxy->on(SpindrelProxy::INIT, [&](platform::Event&) { ++inits; });
    proxy->initPaths(SHARE + "bones/", SHARE + "skins/", SHARE + "bones/index.xml");
    // `initPaths` only starts the loading. The state is checked before the loop is pumped, to show
    // that the gateway does not call itself ready early.
    EXPECT_EQ(proxy->state(), SpindrelProxy::UNDER_INIT);
    pump();
    ASSERT_EQ(proxy->state(), SpindrelProxy::INITIALIZED);
    EXPECT_EQ(inits, 1);
    auto& index = BoneIndexManager::getInstance();
    EXPECT_EQ(index.getBones(), std::vector<std::uint32_t>{0});
    ASSERT_TRUE(index.getBoneFiles(0));
    EXPECT_EQ(index.getBoneFiles(0)->size(), 5u);
    // Three ways to a file: an animation the index names goes to the file listed for it, one it
    // does not name falls back to the bone's main file, and a bone outside the index gets a file
    // named after its number.
    EXPECT_EQ(index.getBoneFile(0, "AnimTouchdown"), SHARE + "bones/0-balle.anb");
    EXPECT_EQ(index.getBoneFile(0, "AnimNone"), SHARE + "bones/0.anb");
    EXPECT_EQ(index.getBoneFile(20, "AnimStatique"), SHARE + "bones/20.anb");
    // Being ready has to mean loaded, not just listed: each indexed file must already be in the
    // library, without another pump.
    for (auto& path : *index.getBoneFiles(0))
        EXPECT_TRUE(Spindrel::skullLibrary().entry(0)->getSpecificAnb(path)) << path;
    // The count is compared with no pump in between, so the second INIT event has to be sent from
    // inside this call.
    proxy->initPaths(SHARE + "bones/", SHARE + "skins/", SHARE + "bones/index.xml");
    EXPECT_EQ(inits, 2) << "asked again when ready: told again at once";
}

TEST_F(Engine, ShowsMirroredDirectionsAndTheClubColour) {
    startShipped();
    auto brellumer = character(3, 1);
    auto* provider = brellumer.getAnimationProvider();
    pump();
    auto sprite = provider->currentAnimation();
    ASSERT_TRUE(sprite->rawAnimation());
    EXPECT_EQ(sprite->getAnimation(), "AnimStatiqueFeuV2");
    EXPECT_EQ(sprite->getDirection(), 1u);

    // `angle` is what is asked, `shown` the direction whose clip is drawn, and `mirrored` whether
    // it is drawn flipped. Angle 0 gives direction 1, drawn as 2 mirrored; 300 gives 0, drawn as 3
    // mirrored; 240 gives 5, drawn as 4 mirrored.
    struct Case {
        double angle;
        unsigned shown;
        bool mirrored;
    };
    for (auto c : {Case{60, 2, false}, Case{0, 2, true}, Case{120, 3, false}, Case{300, 3, true},
                   Case{180, 4, false}, Case{240, 4, true}}) {
        EXPECT_TRUE(provider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, c.angle));
        EXPECT_EQ(sprite->getAnimDirection(), c.shown) << c.angle;
        EXPECT_EQ(sprite->fliped(), c.mirrored) << c.angle;
        // Mirroring is a negative horizontal scale on the clip, so the class name checked next
        // ends in the direction drawn, not the one asked for.
        EXPECT_EQ(sprite->rawAnimation()->scaleX < 0, c.mirrored) << c.angle;
        EXPECT_EQ(sprite->rawAnimation()->className(), "AnimCourseNormale_" + std::to_string(c.shown));
    }
    // 230 falls in the same sector as the 240 just shown, both direction 5, with the same
    // animation. Nothing changes, and the call says so by returning false.
    EXPECT_FALSE(provider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, 230));

    auto image = platform::captureBitmap(*sprite);
    // Counts nearly opaque, clearly red pixels between two rows. The club's 230, 20, 20 passes
    // with room for shading, while the other three colours given to the figure fail: 120, 60, 20
    // on its red, 230, 190, 150 on its green and 20, 20, 200 on both red and blue.
    auto redIn = [&](int fromRow, int toRow) {
        int red = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < image->width(); ++x) {
                const auto p = image->getPixel32(x, y);
                if ((p >> 24) > 200 && ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 70 && (p & 0xFF) < 70)
                    ++red;
            }
        return red;
    };
    EXPECT_GT(redIn(0, image->height()), 50) << "the shirt takes the club's red";
    // Looks at the bottom tenth only: in an image 100 rows high, rows 90 to 99.
    EXPECT_GT(redIn(image->height() * 9 / 10, image->height()), 20) << "and so does the ring under the feet";
}

TEST_F(Engine, FeedsThePerformanceOverlayWhileNothingShowsIt) {
    int ticks = 0;
    // Each reading of this clock is one higher than the last, so a measured span is above zero
    // however fast the machine is.
    framework::FPS::clock = [&] { return ++ticks; };
    startShipped();
    auto brellumer = character(3, 1);
    auto* provider = brellumer.getAnimationProvider();
    pump();
    ASSERT_TRUE(provider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, 60));
    auto& overlay = framework::FPS::getInstance();
    ASSERT_TRUE(overlay.curve(framework::FPS::SPRITES_CURVE));
    EXPECT_EQ(overlay.curve(framework::FPS::SPRITES_CURVE)->size(), 1u)
        << "one value while no frame step runs";
    EXPECT_GT(overlay.curve(framework::FPS::SPRITES_CURVE)->front(), 0);
    EXPECT_TRUE(framework::FPS::sections().contains("[Sprites] Chargement"));
    std::map<std::string, std::size_t> counts;
    // Collected by label so that a missing watch reads as 0 below and fails the expectation,
    // instead of needing a lookup of its own.
    for (const auto& watch : overlay.watches())
        counts[watch.label] = overlay.count(watch);
    EXPECT_GE(counts["[Auto] SpindrelSprite"], 1u);
    EXPECT_TRUE(std::any_of(counts.begin(), counts.end(), [](const auto& c) {
        return c.first.starts_with("[Spindrel] ") && c.first.ends_with(" libraries") && c.second > 0;
    }));
    // The clock refers to the local `ticks`, so it must be taken out before the test's variables
    // go.
    framework::FPS::clock = nullptr;
}

TEST_F(Engine, DirectionChangeGoesOnAtTheSameFrameAndForcingShowsAtTheNextRender) {
    startShipped();
    auto brellumer = character(5, 2);
    auto* provider = brellumer.getAnimationProvider();
    pump();
    auto sprite = provider->currentAnimation();
    provider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, 60);
    // Moves the clip off its first frame; otherwise a restart at frame 1 would look the same as
    // going on at the same frame.
    frames(5);
    const int frame = sprite->currentFrame();
    EXPECT_GT(frame, 1);
    provider->setAngle(120);
    EXPECT_EQ(sprite->currentFrame(), frame);
    EXPECT_EQ(sprite->getAnimDirection(), 3u);

    // NAN stands for no forced angle. None was set, so the call reports no change.
    EXPECT_FALSE(provider->setForcedAngle(NAN));
    // 200 gives direction 5. The call reports a change but draws nothing: the direction shown
    // stays 3 until `setAnimation` below causes a render.
    EXPECT_TRUE(provider->setForcedAngle(200));
    EXPECT_EQ(sprite->getAnimDirection(), 3u) << "not before the next render";
    provider->setAnimation(BrellumerAnimKeys::STATIC);
    EXPECT_EQ(sprite->getAnimDirection(), 4u) << "5 is drawn as 4 mirrored";
    EXPECT_TRUE(sprite->fliped());
    // The forced angle governs only what is drawn. The sprite's own direction is still the 3 that
    // `setAngle(120)` gave it.
    EXPECT_EQ(sprite->getDirection(), 3u);
}

TEST_F(Engine, LabelsFireEachLoopAndNoneIsLostAfterAStall) {
    startShipped();
    auto brellumer = character(2, 1);
    auto* provider = brellumer.getAnimationProvider();
    pump();
    int ends = 0;
    auto l = provider->on(AnimationProviderEvent::END_FRAME_REACHED, [&](platform::Event&) { ++ends; });
    provider->setAnimationAndAngle(BrellumerAnimKeys::LANCER_DEVANT, 120);
    auto sprite = provider->currentAnimation();
    const int length = static_cast<int>(sprite->maxFrame());
    ASSERT_GT(length, 4);
    // The clip has already been set and may have fired labels, so the list is emptied for the
    // three loops to be counted alone.
    labels.got.clear();
    frames(length * 3);
    EXPECT_EQ(labels.count("ThrowBall"), 3);
    EXPECT_EQ(labels.count("Freeze"), 3);
    EXPECT_GE(ends, 2);

    labels.got.clear();
    frames(1, 40 * length * 4); // a stall of four loops
    frames(40);
    const long throws = labels.count("ThrowBall");
    EXPECT_EQ(throws, labels.count("Freeze"));
    // The stall accounts for four loops and the 40 frames for 40 / length whole ones, less one for
    // a loop cut off at either end. With 16 frames that is 4 + 2 - 1 = 5 throws at least.
    EXPECT_GE(throws, 4 + 40 / length - 1) << "every frame moved fires its labels";
    // A Freeze is always followed by its throw: no release is skipped by the catch-up.
    for (std::size_t i = 0; i < labels.got.size(); ++i)
        if (labels.got[i] == "Freeze" && i + 1 < labels.got.size()) {
            // Skips any other labels in between. A Freeze with nothing of either kind after it is
            // accepted, since the run may stop between the two.
            auto next = std::find_if(labels.got.begin() + static_cast<long>(i) + 1, labels.got.end(),
                                     [](auto& s) { return s == "Freeze" || s == "ThrowBall"; });
            if (next != labels.got.end()) {
                EXPECT_EQ(*next, "ThrowBall");
            }
        }
}

TEST_F(Engine, ARasterizedSpriteShowsDrawingsOfItsHiddenClipAndFiresItsLabels) {
    startShipped();
    auto brellumer = character(2, 1);
    auto* provider = brellumer.getAnimationProvider();
    pump();
    provider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, 120);
    auto sprite = provider->currentAnimation();
    // The flag does not touch the clip already shown; it counts from the next render, so another
    // animation is set right after it.
    sprite->rasterize = true;
    provider->setAnimationAndAngle(BrellumerAnimKeys::LANCER_DEVANT, 120);
    const auto copy = std::dynamic_pointer_cast<RasterizedAnimation>(sprite->rawAnimation());
    ASSERT_NE(copy, nullptr) << "the copy becomes the sprite's clip";
    std::shared_ptr<ScriptedAnimation> source;
    // `rawAnimation` now gives the copy, so the clip it is drawn from has to be looked for among
    // the sprite's children.
    for (const auto& child : sprite->children())
        if (auto clip = std::dynamic_pointer_cast<ScriptedAnimation>(child)) source = clip;
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->visible) << "the copy shows in the clip's place";
    EXPECT_EQ(sprite->maxFrame(), static_cast<unsigned>(source->totalFrames()));
    EXPECT_EQ(copy->totalFrames(), source->totalFrames());
    EXPECT_EQ(copy->currentFrame(), 1);
    const platform::Rect drawn = copy->getBounds(sprite.get());
    EXPECT_GT(drawn.width, 10);
    EXPECT_GT(drawn.height, 10);

    const int length = copy->totalFrames();
    labels.got.clear();
    // The first loop draws each frame from the hidden clip, and the second plays from the
    // drawings. Two throws in two loops show that labels are neither lost nor doubled when the
    // clip is let go.
    frames(length * 2);
    EXPECT_EQ(labels.count("ThrowBall"), 2) << "the copy fires the clip's labels on every loop";
    EXPECT_EQ(source->parent(), nullptr) << "with every frame drawn, the clip has left the sprite";
    EXPECT_FALSE(FpsControler::isControlled(source.get()));

    // A second copy of the same clip at the same look draws nothing anew.
    auto other = character(2, 1);
    auto* otherProvider = other.getAnimationProvider();
    pump();
    otherProvider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, 120);
    otherProvider->currentAnimation()->rasterize = true;
    // Taken just before the throw is asked for, so that any list or frame added from here on
    // belongs to the second copy.
    const auto before = RasterizedAnimation::countFrames();
    otherProvider->setAnimationAndAngle(BrellumerAnimKeys::LANCER_DEVANT, 120);
    ASSERT_NE(
        std::dynamic_pointer_cast<RasterizedAnimation>(otherProvider->currentAnimation()->rawAnimation()),
        nullptr);
    EXPECT_EQ(RasterizedAnimation::countFrames().lists, before.lists);
    EXPECT_EQ(RasterizedAnimation::countFrames().frames, before.frames);

    // Life 5 + 2, death 1, 2, 3 ...: gone after the third ageing.
    RasterizedAnimation::optimize();
    RasterizedAnimation::optimize();
    EXPECT_EQ(RasterizedAnimation::countFrames().lists, before.lists);
    RasterizedAnimation::optimize(40);
    EXPECT_EQ(RasterizedAnimation::countFrames().lists, 0u);

    // As with switching it on, switching it off shows only at the next animation, which must bring
    // back a plain, visible clip.
    sprite->rasterize = false;
    provider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, 120);
    EXPECT_TRUE(std::dynamic_pointer_cast<ScriptedAnimation>(sprite->rawAnimation()));
    EXPECT_TRUE(sprite->rawAnimation()->visible);
}

TEST_F(Engine, ARasterizedSpriteDrawsItsClipAnewAtAColourOrScaleChange) {
    // Without kept part images a colour change would otherwise recolour the hidden clip in place.
    struct NoPartImages {
        NoPartImages() { setPartImageCaching(false); }
        // The switch is shared by the whole process. The destructor turns it back on even when a
        // failed ASSERT leaves the test early.
        ~NoPartImages() { setPartImageCaching(true); }
    } noPartImages;
    startShipped();
    auto brellumer = character(2, 1);
    auto* provider = brellumer.getAnimationProvider();
    pump();
    auto sprite = provider->currentAnimation();
    sprite->rasterize = true;
    provider->setAnimationAndAngle(BrellumerAnimKeys::LANCER_DEVANT, 120);
    const auto first = sprite->rawAnimation();
    ASSERT_TRUE(std::dynamic_pointer_cast<RasterizedAnimation>(first));
    const double width = first->getBounds(sprite.get()).width;
    const auto lists = RasterizedAnimation::countFrames().lists;

    // The drawings hold the old colours and scales: only a new render shows the change.
    sprite->look()->setColor(1, 0x00FF00);
    const auto recoloured = sprite->rawAnimation();
    ASSERT_TRUE(std::dynamic_pointer_cast<RasterizedAnimation>(recoloured));
    EXPECT_NE(recoloured, first);
    // Drawings are kept by look, so the new colour adds one list and leaves the old one in place.
    EXPECT_EQ(RasterizedAnimation::countFrames().lists, lists + 1) << "drawn under the new look";

    const auto* look = sprite->look().get();
    sprite->look()->setScales(look->getScaleX() * 2, look->getScaleY() * 2);
    const auto scaled = sprite->rawAnimation();
    ASSERT_TRUE(std::dynamic_pointer_cast<RasterizedAnimation>(scaled));
    EXPECT_NE(scaled, recoloured);
    // Bounds are measured in the sprite's own space. The tolerance is a tenth of the first width:
    // 40 must become 80, give or take 4.
    EXPECT_NEAR(scaled->getBounds(sprite.get()).width, 2 * width, 0.1 * width);
}

TEST_F(Engine, SlowMotionHalvesAndZeroFreezes) {
    startShipped();
    auto brellumer = character(4, 1);
    auto* provider = brellumer.getAnimationProvider();
    pump();
    provider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, 60);
    auto sprite = provider->currentAnimation();
    int moves = 0;
    labels.got.clear();
    auto counter = sprite->on(SpindrelEvent::ANIMATION_END, [&](platform::Event&) { ++moves; });
    frames(sprite->maxFrame() * 4);
    const int normal = moves;
    moves = 0;
    proxy->slowAnimations(0.5);
    frames(sprite->maxFrame() * 4);
    // The margin covers an odd count: 3 ends at full speed halve to 1.5, and both 1 and 2 lie
    // within 0.6 of that.
    EXPECT_NEAR(moves, normal / 2.0, 0.6);
    proxy->slowAnimations(0);
    const int frozenAt = sprite->currentFrame();
    frames(100);
    EXPECT_EQ(sprite->currentFrame(), frozenAt);
    proxy->slowAnimations(1);
    frames(1);
    // One frame after the freeze the clip must move by exactly one, with no catching up on the 100
    // frames that passed. The remainder handles the wrap: from 5 of 12 it goes to 6, from 12 of 12
    // to 1.
    EXPECT_EQ(sprite->currentFrame(), frozenAt % static_cast<int>(sprite->maxFrame()) + 1)
        << "the freeze keeps no lateness";
}

TEST_F(Engine, CarriedBallFollowsTheHand) {
    startShipped();
    auto brellumer = character(7, 2);
    auto* provider = brellumer.getAnimationProvider();
    pump();
    provider->setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, 60);
    Ball ball;
    provider->displayBall(true, ball);
    EXPECT_TRUE(provider->hasBall());
    auto sprite = provider->currentAnimation();
    double travel = 0;
    std::optional<platform::Point> first;
    for (unsigned f = 0; f < sprite->maxFrame(); ++f) {
        frames(1);
        // Angle 60 is direction 2, so the drawing for direction 2 is the one that must hang in the
        // hand's slot, on each frame of the loop.
        auto& drawing = ball.drawings[2];
        ASSERT_TRUE(drawing->parent()) << "frame " << f;
        EXPECT_EQ(drawing->parent()->className(), "ballSlot_8_2");
        auto hand = sprite->rawAnimation()->getChildByName("handL");
        ASSERT_TRUE(hand);
        const auto b = drawing->localToGlobal({0, 0});
        const auto h = hand->localToGlobal({0, 0});
        EXPECT_LT(std::hypot(b.x - h.x, b.y - h.y), 25) << "frame " << f;
        if (!first) first = h;
        // Keeps the largest distance of the hand from where it began. Without it, a clip that
        // never moved would pass the check that the ball stays near the hand.
        travel = std::max(travel, std::hypot(h.x - first->x, h.y - first->y));
        EXPECT_FALSE(ball.drawings[3]->parent()) << "only the drawing of the shown direction";
    }
    EXPECT_GT(travel, 5) << "the hand swings, and the ball with it";
    provider->displayBall(false, ball);
    EXPECT_FALSE(ball.drawings[2]->parent()) << "a hidden ball leaves the hand at once";
    EXPECT_FALSE(provider->hasBall());
}

TEST_F(Engine, SubEntitiesFollowTheirParentByTheirCategorysBehaviourOrTheParentsRule) {
    startShipped();
    auto parentCharacter = character(3, 1), subCharacter = character(5, 2);
    auto* parentProvider = parentCharacter.getAnimationProvider();
    auto* subProvider = subCharacter.getAnimationProvider();
    pump();
    auto parent = parentProvider->currentAnimation();
    auto sub = subProvider->currentAnimation();
    ASSERT_TRUE(parent->rendered() && sub->rendered());
    parent->addSubEntity(sub, 3, 0);

    // The parent's rule: the sub-entity takes the request, in the mirror of a direction the parent
    // draws only mirrored (5 is drawn as 4).
    parent->setAnimationAndDirection(std::string("AnimCourseNormale"), 2);
    EXPECT_EQ(sub->getAnimation(), "AnimCourseNormale");
    EXPECT_EQ(sub->getDirection(), 2u);
    // No animation is given, so only the direction changes. The parent draws 5 as 4 mirrored, and
    // the sub-entity is handed the 4.
    parent->setAnimationAndDirection(std::nullopt, 5);
    EXPECT_EQ(sub->getDirection(), 4u);

    // A behaviour replaces the rule for its category and may rewrite the request, unless locked.
    struct Behaviour : ISubEntityBehavior {
        std::vector<std::string> calls;
        bool lock = false;
        void updateFromParentEntity(SpindrelSprite&, BehaviorData& data) override {
            // Notes the request as it came in, before the lines below rewrite it, so `calls` shows
            // what the parent was asked for and not what it ended up doing.
            calls.push_back(data.animationStartValue() + "/" + std::to_string(data.directionStartValue()));
            // Set before the two setters: with the lock on, their changes do not reach the parent,
            // which keeps the animation and direction it was asked for.
            data.lock = lock;
            data.setAnimation("AnimStatique");
            data.setDirection(1);
        }
        void remove() override { calls.push_back("remove"); }
    };
    auto behaviour = std::make_shared<Behaviour>();
    parent->setSubEntityBehaviour(3, behaviour);
    parent->setAnimationAndDirection(std::string("AnimCourseNormale"), 3);
    EXPECT_EQ(parent->getAnimation(), "AnimStatique");
    EXPECT_EQ(parent->getDirection(), 1u);
    EXPECT_EQ(sub->getDirection(), 4u) << "the behaviour, not the rule, moved it (it did not)";
    behaviour->lock = true;
    parent->setAnimationAndDirection(std::string("AnimCourseNormale"), 3);
    EXPECT_EQ(parent->getAnimation(), "AnimCourseNormale");
    EXPECT_EQ(parent->getDirection(), 3u);

    // Detaching the sub-entity ends its category's behaviour.
    parent->removeSubEntity(*sub);
    // The same category is used again, yet the behaviour must not come back with it: `calls` gains
    // no entry after "remove", and the sub-entity follows the parent's rule to direction 2.
    parent->addSubEntity(sub, 3, 0);
    parent->setAnimationAndDirection(std::string("AnimCourseNormale"), 2);
    EXPECT_EQ(behaviour->calls,
              (std::vector<std::string>{"AnimCourseNormale/3", "AnimCourseNormale/3", "remove"}));
    EXPECT_EQ(sub->getDirection(), 2u);
}

TEST_F(Engine, AHeroWithoutArtShowsTheClassFigure) {
    startShipped();
    auto brellumer = character(3, 1, 999);
    auto* provider = brellumer.getAnimationProvider();
    int succeeded = 0;
    // Attached before the pump, because the render that succeeds happens while the loop runs.
    auto l = provider->currentAnimation()->on(SpindrelEvent::RENDER_SUCCEED,
                                              [&](platform::Event&) { ++succeeded; });
    pump();
    EXPECT_GE(succeeded, 1);
    ASSERT_TRUE(provider->currentAnimation()->rawAnimation());
    EXPECT_TRUE(logged("999"));
    const auto bounds = provider->currentAnimation()->getBounds();
    EXPECT_GT(bounds.height, 80) << "a whole figure, not an invisible one";
}

TEST_F(Engine, AMissingIdleReportsFailure) {
    const std::string dir = writeFixture();
    proxy->initPaths(dir + "bones/", dir + "skins/", dir + "bones/index.xml");
    pump();
    ASSERT_EQ(proxy->state(), SpindrelProxy::INITIALIZED) << "a failed bone file does not hold the screen";

    // Neither idle is in bone 7's file. Each has to end in exactly one failure event, with no
    // success beside it, so whoever waits for the sprite is not left waiting.
    for (const char* anim : {"AnimStatique", "AnimStatiqueFeuV2"}) {
        auto sprite = SpindrelSprite::create(SpindrelEntityLook::fromString("{7}"));
        std::vector<std::string> heard;
        auto ok = sprite->on(SpindrelEvent::RENDER_SUCCEED, [&](platform::Event&) { heard.push_back("ok"); });
        auto ko =
            sprite->on(SpindrelEvent::RENDER_FAILED, [&](platform::Event&) { heard.push_back("failed"); });
        sprite->init();
        sprite->setAnimationAndDirection(std::string(anim), 2);
        pump();
        EXPECT_EQ(heard, std::vector<std::string>{"failed"}) << anim;
    }
}

TEST_F(Engine, OneFailedFileKeepsTheOtherWaiters) {
    const std::string dir = writeFixture();
    Spindrel::getInstance().init(dir + "bones/", dir + "skins/", dir + "bones/index.xml");
    pump();
    // Returns a sprite whose request is already under way. The listeners can still be added
    // afterwards, because the result arrives only when the loop is pumped.
    auto make = [](const char* anim) {
        auto sprite = SpindrelSprite::create(SpindrelEntityLook::fromString("{5}"));
        sprite->init();
        sprite->setAnimationAndDirection(std::string(anim), 2);
        return sprite;
    };
    std::vector<std::string> a, b;
    // The animation whose file is missing is asked for first, so its failure comes while the other
    // request for the same bone is waiting.
    auto missing = make("AnimB");
    auto present = make("AnimA");
    auto l1 = missing->on(SpindrelEvent::RENDER_FAILED, [&](platform::Event&) { b.push_back("failed"); });
    auto l2 = present->on(SpindrelEvent::RENDER_SUCCEED, [&](platform::Event&) { a.push_back("ok"); });
    pump();
    EXPECT_EQ(b, std::vector<std::string>{"failed"});
    EXPECT_EQ(a, std::vector<std::string>{"ok"});
    EXPECT_TRUE(present->rawAnimation());
    EXPECT_TRUE(Spindrel::skullLibrary().isLoaded(5, std::string("AnimA"))) << "the bone keeps its good file";
}

TEST(Character, LookStringsAndShape) {
    const std::map<std::uint32_t, toolkit::Color3> colours{{1, {1, 2, 3}}, {4, {255, 0, 0}}};
    // The parts are the bone, the skins and the colours, split by bars. The skins are 0, the
    // gender, and the class followed by the gender: class 14 with gender 2 gives 142. A hero adds
    // its number at the end, and without colours the last bar stays.
    EXPECT_EQ(BrellumerSprite::lookString(1, 1, 0, colours), "{0|0,1,11|1=#010203,4=#ff0000}");
    EXPECT_EQ(BrellumerSprite::lookString(14, 2, 0, {}), "{0|0,2,142|}");
    EXPECT_EQ(BrellumerSprite::lookString(6, 1, 400, {}), "{0|0,1,61,400|}");

    BrellumerSprite s(11, 2, 0, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {9, 9, 9});
    // Four colours go in and five come out, because shirt and trousers both take the team's
    // colour.
    EXPECT_EQ(s.colors().size(), 5u);
    EXPECT_EQ(s.colors().at(BrellumerColorIndex::SHIRT), s.colors().at(BrellumerColorIndex::TROUSER));
    EXPECT_THROW(s.uniqueCharacter(), std::logic_error);
    auto back = BrellumerSprite::createFromLook(BrellumerSprite::lookString(11, 2, 0, s.colors()));
    EXPECT_EQ(back->brellumerClass(), 11);
    EXPECT_EQ(back->gender(), 2);
    // A character's look needs its colour part. This one stops after the skins and is refused,
    // while a custom look below may be a bare bone.
    EXPECT_THROW(BrellumerSprite::createFromLook("{0|0,1,31}"), std::invalid_argument);
    auto custom = BrellumerSprite::createFromCustomLook("{20}");
    EXPECT_EQ(custom->look()->getBone(), 20u);
    EXPECT_EQ(custom->brellumerClass(), BrellumerSprite::GRUNDAR);
}

TEST(Character, AnglesKeysAndFactory) {
    // The listed pairs follow sectors of 60 degrees that include their upper end: divide by 60,
    // round up, add 1 and wrap at 6. 60 gives 2, 61 gives 3, and 300 gives 6, which wraps to 0.
    // Angles outside the circle are brought into it first, so -60 counts as 300 and 420 as 60.
    const std::pair<double, unsigned> angles[] = {{0, 1},     {30, 2},  {60, 2},  {61, 3},  {120, 3},
                                                  {180, 4},   {181, 5}, {240, 5}, {300, 0}, {301, 1},
                                                  {359.9, 1}, {-60, 0}, {420, 2}};
    for (auto [angle, direction] : angles)
        EXPECT_EQ(directionOfAngle(angle), direction) << angle;
    // Flipping pairs 0 with 3, 1 with 2 and 4 with 5, so flipping twice must lead back. A
    // direction outside these, such as 7, is returned as it came.
    for (unsigned d : {0u, 1u, 2u, 3u, 4u, 5u})
        EXPECT_EQ(SpindrelUtility::getFlipDirection(SpindrelUtility::getFlipDirection(d)), d);
    EXPECT_EQ(SpindrelUtility::getFlipDirection(0), 3u);
    EXPECT_EQ(SpindrelUtility::getFlipDirection(1), 2u);
    EXPECT_EQ(SpindrelUtility::getFlipDirection(4), 5u);
    EXPECT_EQ(SpindrelUtility::getFlipDirection(7), 7u);

    EXPECT_EQ(BrellumerAnimKeys::fromString("AnimStatique"), BrellumerAnimKeys::JORRIK_STATIC);
    // Names are matched whole and by case, so a longer name that starts with a known key, or the
    // same one in small letters, finds nothing.
    for (const char* none : {"AnimTacleCutScene", "AnimEsquiveRatee", "AnimStatiqueVide", "animstatique"})
        EXPECT_FALSE(BrellumerAnimKeys::fromString(none)) << none;
    EXPECT_EQ(BrellumerAnimKeys::DEFAULT.value(), "AnimStatiqueFeuV2");
    EXPECT_EQ(BrellumerAnimKeys::BRELLUMER_RUN, BrellumerAnimKeys::BRELLUMER_WALK);
    EXPECT_THROW(AnimationKey(""), std::logic_error);

    struct Model : IBrellumerModel {
        int brellumerClass() const override { return 3; }
        int gender() const override { return 1; }
        bool isUniqueCharacter() const override { return true; }
        std::uint32_t uniqueCharacter() const override { return 201; }
        toolkit::Color3 hairColor() const override { return {}; }
        toolkit::Color3 eyesColor() const override { return {}; }
        toolkit::Color3 skinColor() const override { return {}; }
        toolkit::Color3 teamColor() const override { return {200, 0, 0}; }
    } one, same;
    InGameBrellumerSpriteFactory factory;
    auto& first = factory.getBrellumer(one);
    // The sprite is looked up by the model object, so a custom look passed on a later call does
    // not replace the one already made.
    EXPECT_EQ(&factory.getBrellumer(one, "{20}"), &first);
    EXPECT_NE(&factory.getBrellumer(same), &first) << "two model objects, two sprites";
    EXPECT_EQ(first.uniqueCharacter(), 201u);
    EXPECT_EQ(first.colors().at(BrellumerColorIndex::SHIRT), (toolkit::Color3{200, 0, 0}));
    factory.clear();
    EXPECT_EQ(factory.size(), 0u);
}

TEST_F(Engine, ANamedEventFromAClipNotShownIsOnlyLogged) {
    const std::string dir = writeFixture();
    Spindrel::getInstance().init(dir + "bones/", dir + "skins/", dir + "bones/index.xml");
    pump();
    auto sprite = SpindrelSprite::create(SpindrelEntityLook::fromString("{5}"));
    sprite->init();
    sprite->setAnimationAndDirection(std::string("AnimA"), 2);
    pump();
    ASSERT_TRUE(sprite->rawAnimation());
    int heard = 0;
    auto l = sprite->on(SpindrelEvent::ANIMATION_EVENT, [&](platform::Event&) { ++heard; });
    // A null clip cannot be the one on show, so the event is dropped before the sprite's listeners
    // hear it. The log line has to name both sides for someone to trace where it came from.
    sprite->onAnimationEvent("Hit", nullptr);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(logged("SpindrelSprite.onAnimationEvent canceled with _rendered = true, eventName = Hit, "
                       "animation = null, rawAnimation = AnimA_2, _currentAnimation = AnimA"))
        << (log->lines.empty() ? "" : log->lines.back().text);
}

TEST_F(Engine, DroppingTheLooksSubEntitiesDrawsTheSpriteAnew) {
    const std::string dir = writeFixture();
    Spindrel::getInstance().init(dir + "bones/", dir + "skins/", dir + "bones/index.xml");
    pump();
    auto look = SpindrelEntityLook::fromString("{5}");
    auto sprite = SpindrelSprite::create(look);
    sprite->init();
    sprite->setAnimationAndDirection(std::string("AnimA"), 2);
    pump();
    // The look is shared with the sprite, so a change made here reaches it without the sprite
    // being called.
    look->addSubEntity(7, 0, SpindrelEntityLook::fromString("{5}"));
    pump();
    ASSERT_EQ(sprite->getSubEntitiesList().size(), 1u);
    // Held so that the comparison at the end is between two living clips; a freed one could have
    // its address used again by the new clip.
    const auto carrying = sprite->rawAnimation();
    ASSERT_TRUE(carrying);
    look->resetSubEntities();
    pump();
    EXPECT_TRUE(sprite->getSubEntitiesList().empty());
    EXPECT_TRUE(sprite->rawAnimation());
    EXPECT_NE(sprite->rawAnimation(), carrying) << "a new clip, without what was carried";
}

TEST_F(Engine, PartImagesGoOnceNoFigureShowsThemAndStayWhileOneDoes) {
    startShipped();
    clearPartImageCache();
    // `shade` goes into three of the four colours, so figures of different shades cannot use each
    // other's tinted images, while two of the same shade can.
    auto figure = [&](std::uint8_t shade) {
        auto made = std::make_unique<BrellumerSprite>(
            3, 1, 0, toolkit::Color3{shade, 60, 20}, toolkit::Color3{20, 20, shade},
            toolkit::Color3{230, 190, 150}, toolkit::Color3{shade, 20, 20});
        made->getAnimationProvider();
        pump();
        return made;
    };
    const auto kept = figure(10);
    // The cost of one figure, measured with an empty cache before it, is the unit for the limit
    // below.
    const auto one = partImageCacheSize();
    ASSERT_GT(one, 0u);
    // A long evening: figure after figure in colours of their own, each dropped after it showed.
    for (std::uint8_t shade = 20; shade < 220; shade += 10) {
        // The result is not kept, so the figure is destroyed as soon as it has been shown. The
        // shade has eight bits: the loop's limit must stay low enough that adding 10 cannot wrap
        // round.
        figure(shade);
        // As a match's module goes: the engine is reset, and lets go of the clips it stepped.
        proxy->destroy();
        proxy = std::make_unique<SpindrelProxy>();
        startShipped();
    }
    EXPECT_LT(partImageCacheSize(), 8 * one) << "the dropped figures' images went, not 21 figures' worth";
    const auto before = partImageCacheSize();
    // The same colours as `kept`, which is still alive. Had its images been dropped along with the
    // others, they would be made again here and the count would rise.
    figure(10);
    EXPECT_EQ(partImageCacheSize(), before) << "the shown figure's images stayed and served again";
}

TEST_F(Engine, AFigureTurnedBackToASideItShowedMakesNoImageOfItAgain) {
    startShipped();
    clearPartImageCache();
    // Each in a turn of the loop, as the client runs: what a turn lets go goes as it ends.
    auto figure = [&](std::uint8_t shade) {
        std::unique_ptr<BrellumerSprite> made;
        // The figure is built inside a turn of the loop, and the pump that follows runs outside
        // it.
        loop.enter([&] {
            made = std::make_unique<BrellumerSprite>(
                3, 1, 0, toolkit::Color3{shade, 60, 20}, toolkit::Color3{20, 20, shade},
                toolkit::Color3{230, 190, 150}, toolkit::Color3{shade, 20, 20});
            made->getAnimationProvider();
        });
        pump();
        return made;
    };
    // Turns the figure within a turn of its own and then pumps, so the new side is drawn and
    // whatever the turn released is gone before the cache is measured.
    auto turn = [&](BrellumerSprite& sprite, double angle) {
        loop.enter([&] { sprite.getAnimationProvider()->setAngle(angle); });
        pump();
    };
    const auto turned = figure(10);
    turn(*turned, 90);
    const auto firstSide = partImageCacheSize();
    turn(*turned, 150); // its other side, as a camera turned at once shows it
    ASSERT_GT(partImageCacheSize(), firstSide) << "the other side is drawn from parts of its own";
    // Other figures in colours of their own come and go meanwhile, enough for the cache to trim.
    for (std::uint8_t shade = 20; shade < 120; shade += 10)
        figure(shade);
    // Measured after the other figures have come and gone, so that a rise from here on can only
    // come from the first side being made again.
    const auto before = partImageCacheSize();
    turn(*turned, 90);
    EXPECT_EQ(partImageCacheSize(), before) << "the side it showed first kept its images while it lives";
}
