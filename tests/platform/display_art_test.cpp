/*
 * Loads art libraries from JSON text and checks the display objects made from them. A library is
 * parsed first, symbols are then created by name, and a clip's frames move by direct jumps or by
 * ticks of the stage. The tests share a fixture that registers the knob's class and supplies a
 * stage with a manual scheduler. Several tests follow ownership: which libraries are shared or
 * kept, how references to other libraries resolve, and how long shapes live. The document counts
 * frames from 0, while the clips count from 1.
 */
#include "platform/art.h"
#include "platform/art_library.h"
#include "platform/display_stage.h"
#include "platform/memory.h"
#include "platform/render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

using namespace brellum::platform;

namespace {

// Four labelled state frames, a click animation whose last frame calls back, a child kept across
// frames ("face"), one made only on frame 2 ("glint"), a nested symbol and a text-free layout.
constexpr const char* KIT = R"({
  "format": "brellum-art/1", "name": "kit", "frameRate": 25,
  "shapes": { "dot": { "svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-4 -4 8 8'><circle r='4' fill='#fff'/></svg>" } },
  "symbols": {
    "Hit": { "base": "Sprite", "layers": [ { "keys": [ { "frame": 0, "shape": "dot", "alpha": 0 } ] } ] },
    "Knob": {
      "base": "TestKnob", "frames": 6,
      "labels": [[0, "Normal"], [1, "NormalOver"], [2, "Click"]],
      "actions": [[0, "stop"], [1, "stop"], [4, "event:ring"], [5, "stop"], [5, "call:clickTweenEnd"]],
      "layers": [
        { "keys": [ { "frame": 0, "duration": 6, "name": "face", "shape": "dot", "scaleX": -1 } ] },
        { "keys": [ { "frame": 0 }, { "frame": 1, "duration": 1, "name": "glint", "shape": "dot", "x": 2 } ] },
        { "keys": [ { "frame": 0, "name": "hitzone", "symbol": "Hit" } ] },
        { "keys": [ { "frame": 2, "name": "slide", "shape": "dot", "x": 0, "tween": "linear" },
                    { "frame": 4, "name": "slide", "shape": "dot", "x": 10 } ] }
      ]
    }
  }
})";

// Records what is already in place when initialise runs, so a test can tell that the name, the
// symbol and the first frame's children were set before that call and not after it.
struct TestKnob : MovieClip {
    std::string seenName, seenSymbol;
    int childrenAtInit = 0;
    std::vector<std::string> hooks;
    void initialise() override {
        seenName = name;
        seenSymbol = symbolName();
        childrenAtInit = numChildren();
    }
    void frameHook(std::string_view hook) override { hooks.emplace_back(hook); }
};

struct ArtFixture : ::testing::Test {
    ManualScheduler scheduler;
    // The stage is built on the scheduler, which is therefore declared first and destroyed last.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);
    std::shared_ptr<ArtLibrary> kit;
    ArtFixture() {
        // A symbol names its class in "base" and create() looks it up by that name, so the
        // registration has to come before the first knob is made.
        registerArtClass("TestKnob", [] { return std::make_shared<TestKnob>(); });
    }
    // Keeping the libraries read is for the rest of a process: the next test starts without it.
    ~ArtFixture() override { keepArtLibrariesRead(false); }
    // The library is loaded on first use and then held by the fixture, so the knobs of one test
    // come from the same one. The cast gives null if the object made is not a TestKnob.
    std::shared_ptr<TestKnob> knob() {
        if (!kit) kit = ArtLibrary::load(KIT);
        return std::dynamic_pointer_cast<TestKnob>(kit->create("Knob", "okButton"));
    }
};

TEST_F(ArtFixture, LoadsSymbolsAndMakesThemInTwoPhases) {
    auto k = knob();
    ASSERT_TRUE(k);
    EXPECT_TRUE(kit->hasSymbol("Knob"));
    EXPECT_FALSE(kit->hasSymbol("Nope"));
    EXPECT_EQ(kit->symbolNames(), (std::vector<std::string>{"Hit", "Knob"}));
    EXPECT_EQ(k->seenName, "okButton");
    EXPECT_EQ(k->seenSymbol, "Knob");
    EXPECT_EQ(k->childrenAtInit, 2); // face and hitzone: frame 1's children are there before initialise
    EXPECT_EQ(k->totalFrames(), 6);
    EXPECT_EQ(k->currentFrame(), 1);
    EXPECT_FALSE(k->isPlaying()); // frame 1 says stop
    auto face = k->getChildByName("face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->scaleX, -1);
    EXPECT_TRUE(std::dynamic_pointer_cast<Sprite>(k->getChildByName("hitzone")));
    EXPECT_EQ(k->currentLabels().size(), 3u);
    // The document puts Click at frame 2, counted from 0, so the clip reports 3.
    EXPECT_EQ(k->currentLabels()[2].frame, 3);
}

TEST_F(ArtFixture, ChildrenKeepIdentityAcrossFramesAndNewOnesReachTheStage) {
    auto k = knob();
    stage->addChild(k);
    auto face = k->getChildByName("face");
    face->alpha = 0.5; // state set by code survives while the key lasts
    int reached = 0;
    // The listener sits on k while the event's target is the child being added, so the name check
    // keeps other children from being counted.
    Listener l = k->on(
        DisplayEvent::ADDED_TO_STAGE,
        [&](Event& e) {
            if (auto* o = dynamic_cast<DisplayObject*>(e.target); o && o->name == "glint") ++reached;
        },
        0, true);
    k->gotoAndStop("NormalOver");
    EXPECT_EQ(k->getChildByName("face"), face);
    EXPECT_EQ(face->alpha, 0.5);
    auto glint = k->getChildByName("glint"); // looked up at once after the jump
    ASSERT_TRUE(glint);
    EXPECT_EQ(glint->stage(), stage.get());
    EXPECT_EQ(reached, 1);
    // The first layer gives face at 0, the second gives glint at 1, and hitzone moves up to 2. Put
    // at the end instead, the new child would be drawn over hitzone.
    EXPECT_EQ(k->getChildIndex(*glint), 1); // between its layer's neighbours
    k->gotoAndStop(1);
    EXPECT_EQ(k->getChildByName("glint"), nullptr);
    EXPECT_EQ(k->currentLabel(), "Normal");
}

TEST_F(ArtFixture, PlaysActionsTweensAndFrameEvents) {
    auto k = knob();
    stage->addChild(k);
    std::vector<std::string> events;
    Listener l =
        k->on(FrameEvent::FRAME_EVENT, [&](Event& e) { events.push_back(static_cast<FrameEvent&>(e).name); });
    // The jump shows its frame at once, without a tick: Click begins at frame 3, where slide
    // stands on its first key.
    k->gotoAndPlay("Click");
    EXPECT_EQ(k->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(k->getChildByName("slide")->x, 0);
    stage->frame();
    EXPECT_EQ(k->currentFrame(), 4);
    EXPECT_EQ(k->currentLabel(), "Click");
    EXPECT_DOUBLE_EQ(k->getChildByName("slide")->x, 5); // halfway through the linear tween
    // The first tick reaches frame 5, which sends ring; the second reaches frame 6, where the clip
    // stops and the hook is called.
    stage->frame();
    stage->frame();
    EXPECT_EQ(events, std::vector<std::string>{"ring"});
    EXPECT_EQ(k->currentFrame(), 6);
    EXPECT_FALSE(k->isPlaying());
    EXPECT_EQ(k->hooks, std::vector<std::string>{"clickTweenEnd"});
    stage->frame();
    EXPECT_EQ(k->currentFrame(), 6);
    EXPECT_THROW(k->gotoAndStop("Missing"), std::invalid_argument);
}

TEST_F(ArtFixture, PlayingOnFromTheShownStoppedFrameStaysThere) {
    auto k = knob();
    stage->addChild(k);
    // The frame's stop has already run and is not run again, yet the clip must not go on to
    // NormalOver: a tick later it still shows Normal and is not playing.
    k->gotoAndPlay("Normal"); // where a fresh button already stands
    stage->frame();
    EXPECT_EQ(k->currentLabel(), "Normal");
    EXPECT_FALSE(k->isPlaying());
    EXPECT_TRUE(k->hooks.empty()); // nothing of the frame runs twice
}

TEST_F(ArtFixture, FindsWhatTheDocumentListsInAnyOrderAndKeepsEveryKeyField) {
    // Symbols and shapes out of name order, a symbol given twice (the later one stays), a grid on a
    // symbol without labels or actions, and keys with every blend mode and tween.
    auto lib = ArtLibrary::load(R"({"format": "brellum-art/1", "name": "order",
      "shapes": {
        "zz": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'/>"},
        "aa": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2 2'/>"}},
      "bitmaps": {
        "wide": {"png": "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4z8DwH4QBEfcD/ePF9e8AAAAASUVORK5CYII="},
        "dot": {"png": "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==",
                "x": 3, "y": 4}},
      "symbols": {
        "Zed": {"base": "Sprite", "scale9": [1, 1, 2, 2], "layers": [
          {"keys": [{"frame": 0, "shape": "zz", "name": "n", "blend": "normal"}]},
          {"keys": [{"frame": 0, "shape": "aa", "name": "a", "blend": "add", "visible": false}]},
          {"keys": [{"frame": 0, "shape": "zz", "name": "m", "blend": "multiply",
                     "color": {"mul": [0.5, 1, 1, 1]}}]},
          {"keys": [{"frame": 0, "shape": "aa", "name": "s", "blend": "screen", "alpha": 0.25}]},
          {"keys": [{"frame": 0, "bitmap": "dot", "name": "b", "x": 10, "scaleX": 2}]}]},
        "Mid": {"frames": 2},
        "Alpha": {"frames": 9, "layers": [{"keys": [
          {"frame": 0, "shape": "aa", "name": "t", "tween": "in"},
          {"frame": 2, "shape": "aa", "name": "t", "x": 8, "tween": "out"},
          {"frame": 4, "shape": "aa", "name": "t", "x": 16, "tween": "inOut"},
          {"frame": 6, "shape": "aa", "name": "t", "x": 24, "tween": "linear"},
          {"frame": 8, "shape": "aa", "name": "t", "x": 32}]}]},
        "Mid": {"frames": 5}}})");
    EXPECT_EQ(lib->symbolNames(), (std::vector<std::string>{"Alpha", "Mid", "Zed"}));
    EXPECT_TRUE(lib->hasShape("aa") && lib->hasShape("zz") && !lib->hasShape("mm"));
    EXPECT_EQ(lib->shape("zz")->viewBox.width, 4);
    EXPECT_EQ(lib->bitmap("wide")->width(), 2);
    // Shapes and bitmaps are looked up apart: aa is a shape, so asking for a bitmap of that name
    // throws.
    EXPECT_THROW(lib->bitmap("aa"), ArtError);
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(lib->create("Mid"))->totalFrames(), 5);

    auto zed = std::dynamic_pointer_cast<Sprite>(lib->create("Zed"));
    ASSERT_TRUE(zed);
    ASSERT_TRUE(zed->scale9Grid->has_value());
    EXPECT_EQ(zed->scale9Grid->value().width, 2);
    // Fields a key leaves out fall back to visible, alpha 1 and multiplier 1, so beyond its blend
    // mode a row departs from these just where its key says so.
    const struct {
        const char* name;
        BlendMode blend;
        bool visible;
        double alpha, redMultiplier;
    } children[] = {{"n", BlendMode::NORMAL, true, 1, 1},
                    {"a", BlendMode::ADD, false, 1, 1},
                    {"m", BlendMode::MULTIPLY, true, 1, 0.5},
                    {"s", BlendMode::SCREEN, true, 0.25, 1}};
    for (const auto& c : children) {
        auto child = zed->getChildByName(c.name);
        ASSERT_TRUE(child) << c.name;
        EXPECT_EQ(child->blendMode, c.blend) << c.name;
        EXPECT_EQ(child->visible, c.visible) << c.name;
        EXPECT_DOUBLE_EQ(child->alpha, c.alpha) << c.name;
        EXPECT_DOUBLE_EQ(child->colorTransform->redMultiplier, c.redMultiplier) << c.name;
    }
    EXPECT_EQ(std::dynamic_pointer_cast<Shape>(zed->getChildByName("a"))->svg(), lib->shape("aa"));
    auto dot = std::dynamic_pointer_cast<Bitmap>(zed->getChildByName("b"));
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->bitmapData.get(), lib->bitmap("dot").get());
    // The bitmap carries an offset of 3, 4. The key puts it at x 10 with scaleX 2, so x becomes 10
    // + 3 * 2 = 16, while y, unscaled, becomes 0 + 4 = 4.
    EXPECT_DOUBLE_EQ(dot->x, 16); // its registration offset, scaled with it
    EXPECT_DOUBLE_EQ(dot->y, 4);

    // Halfway through each tween: in gives a quarter, out three quarters, inOut and linear a half.
    auto alpha = std::dynamic_pointer_cast<MovieClip>(lib->create("Alpha"));
    auto t = alpha->getChildByName("t");
    // Clip frames 2, 4, 6 and 8 are document frames 1, 3, 5 and 7, each midway between keys 8
    // apart: 0 + 2, 8 + 6, 16 + 4 and 24 + 4.
    const std::pair<int, double> halfway[] = {{2, 2}, {4, 14}, {6, 20}, {8, 28}};
    for (auto [frame, x] : halfway) {
        alpha->gotoAndStop(frame);
        // Neighbouring keys with the same name and shape keep one object, so t can be fetched once
        // before the loop.
        EXPECT_EQ(alpha->getChildByName("t"), t) << "frame " << frame;
        EXPECT_DOUBLE_EQ(t->x, x) << "frame " << frame;
    }
}

TEST_F(ArtFixture, ReferencesAcrossLibraries) {
    ArtLibraries libraries;
    libraries.add(ArtLibrary::load(KIT));
    auto screen = ArtLibrary::load(R"({"format": "brellum-art/1", "name": "screen",
        "symbols": { "Panel": { "base": "Sprite", "layers": [ { "keys": [ { "frame": 0, "name": "ok", "symbol": "kit:Knob" } ] } ] } } })",
                                   &libraries);
    auto panel = std::dynamic_pointer_cast<Sprite>(screen->create("Panel"));
    auto ok = std::dynamic_pointer_cast<TestKnob>(panel->getChildByName("ok"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->seenName, "ok");
    // References resolve when a symbol is created and not when its library is loaded: the panel
    // made above worked, yet with kit removed the same call throws.
    libraries.remove("kit");
    EXPECT_THROW(screen->create("Panel"), ArtError);
}

TEST_F(ArtFixture, TheSameBytesShareOneLibraryUnlessItsReferencesResolveElsewhere) {
    // Has the same library name and symbol name as KIT, but its Knob is a plain Sprite, so the
    // class of ok shows in which domain a reference was resolved.
    const std::string otherKit = R"({"format": "brellum-art/1", "name": "kit",
        "symbols": {"Knob": {"base": "Sprite"}}})";
    const std::string screenBytes = R"({"format": "brellum-art/1", "name": "screen",
        "symbols": { "Panel": { "base": "Sprite", "layers": [ { "keys": [ { "frame": 0, "name": "ok", "symbol": "kit:Knob" } ] } ] } } })";
    ArtLibraries first, second;
    first.add(ArtLibrary::load(KIT, &first));
    second.add(ArtLibrary::load(otherKit, &second));
    EXPECT_EQ(ArtLibrary::load(KIT, &second), first.find("kit")); // it places nothing of another library
    EXPECT_NE(second.find("kit"), first.find("kit"));

    auto screen = ArtLibrary::load(screenBytes, &first);
    EXPECT_EQ(ArtLibrary::load(screenBytes, &first), screen);
    auto elsewhere = ArtLibrary::load(screenBytes, &second);
    // The bytes are the same, but kit:Knob means another symbol in the second domain, so sharing
    // the library would place the wrong knob there.
    ASSERT_NE(elsewhere, screen);
    auto okOf = [](const ArtLibrary& lib) {
        return std::dynamic_pointer_cast<Sprite>(lib.create("Panel"))->getChildByName("ok");
    };
    EXPECT_TRUE(std::dynamic_pointer_cast<TestKnob>(okOf(*screen)));
    EXPECT_FALSE(std::dynamic_pointer_cast<TestKnob>(okOf(*elsewhere)));
}

TEST_F(ArtFixture, KeptLibrariesAreReadOncePerProcessButThoseBoundToTheirDomain) {
    const std::string lone = R"({"format": "brellum-art/1", "name": "lone",
        "symbols": {"Dot": {"base": "Sprite"}}})";
    const std::string placing = R"({"format": "brellum-art/1", "name": "placing",
        "symbols": { "Panel": { "base": "Sprite", "layers": [ { "keys": [ { "frame": 0, "symbol": "kit:Knob" } ] } ] } } })";
    // The result of the load is a temporary, so with nobody else holding it the library is gone by
    // the end of this statement.
    std::weak_ptr<ArtLibrary> unkept = ArtLibrary::load(lone);
    EXPECT_TRUE(unkept.expired()) << "a library goes with its last holder";
    // Kept for this test only: the later tests' libraries, and their shapes, go with their holders.
    struct Keeping {
        Keeping() { keepArtLibrariesRead(); }
        ~Keeping() { keepArtLibrariesRead(false); }
    };
    std::weak_ptr<ArtLibrary> kept;
    {
        // The guard turns keeping off when the block ends, also when an ASSERT returns early.
        const Keeping keeping;
        kept = ArtLibrary::load(lone);
        ASSERT_FALSE(kept.expired());
        // The test itself holds just a weak pointer here; the second load finds the kept library
        // and returns it.
        EXPECT_EQ(ArtLibrary::load(lone), kept.lock());
        ArtLibraries domain;
        domain.add(ArtLibrary::load(KIT, &domain));
        // Its symbol places kit:Knob from the domain, so it is left out of the keeping although
        // keeping is on.
        std::weak_ptr<ArtLibrary> bound = ArtLibrary::load(placing, &domain);
        EXPECT_TRUE(bound.expired()) << "its references would resolve in a domain that may be gone";
    }
    EXPECT_TRUE(kept.expired()) << "no longer kept, it goes with its last holder";
}

TEST_F(ArtFixture, KeysOfTheSamePoseShareItAndEachPlacesItsItemWhereItSays) {
    const std::string bytes = R"({"format": "brellum-art/1", "name": "poses", "symbols": {
        "Dot": {"base": "Sprite"},
        "Walk": {"base": "MovieClip", "frames": 3, "layers": [
          {"keys": [{"frame": 0, "name": "a", "symbol": "Dot", "x": 4, "y": -2, "rotation": 30},
                    {"frame": 1, "name": "a", "symbol": "Dot", "x": 5, "y": -2, "rotation": 30},
                    {"frame": 2, "name": "a", "symbol": "Dot", "x": 4, "y": -2, "rotation": 30}]},
          {"keys": [{"frame": 0, "name": "b", "symbol": "Dot", "x": 4, "y": -2, "rotation": 30, "alpha": 0.5}]}]}}})";
    const auto library = ArtLibrary::load(bytes);
    // Four keys give three poses: the first and third of a are equal, the second has x 5, and b
    // differs from the first by its alpha alone. If alpha were left out of the comparison, b would
    // share a's pose and show at full strength.
    EXPECT_EQ(library->impl().poses.size(), 3u);
    auto walk = std::dynamic_pointer_cast<MovieClip>(library->create("Walk"));
    stage->addChild(walk);
    auto a = walk->getChildByName("a"), b = walk->getChildByName("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ((std::tuple<double, double, double, double>(a->x, a->y, a->rotation, a->alpha)),
              std::tuple(4.0, -2.0, 30.0, 1.0));
    EXPECT_EQ(b->alpha, 0.5);
    walk->gotoAndStop(2);
    EXPECT_EQ(walk->getChildByName("a")->x, 5);
    walk->gotoAndStop(3);
    EXPECT_EQ(walk->getChildByName("a")->x, 4);
}

TEST_F(ArtFixture, ALibrarysShapesKeepTheirTextsTogetherSmallAndComeBackWhole) {
    // Squares of a colour each, as a cut scene's parts differ in their numbers, and one long shape
    // early on that does not fit the texts kept as they are.
    auto svg = [](int i) {
        char colour[24]; // room for any int, which the compiler cannot rule out
        // The three parts stay within 40 to 239, 0 to 255 and 6 to 255, so two hex digits hold
        // each one. For i = 1 the colour is #2907fe.
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", 40 + i % 200, (i * 7) % 256, 255 - i % 250);
        return std::string(
                   "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'><path d='M0 0 L8 0 L8 8 ") +
               "L0 8 Z' fill='" + colour + "' stroke='#000000' stroke-width='0' opacity='1'/></svg>";
    };
    std::string longShape = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'>";
    for (int i = 0; i < 400; ++i)
        longShape += "<rect x='0' y='0' width='8' height='8' fill='#0000ff' opacity='0.01'/>";
    longShape += "</svg>";
    constexpr int COUNT = 400;
    std::string shapes = "\"long\": {\"svg\": \"" + longShape + "\"}";
    std::size_t textBytes = longShape.size();
    for (int i = 0; i < COUNT; ++i) {
        shapes += ", \"s" + std::to_string(i) + "\": {\"svg\": \"" + svg(i) + "\"}";
        textBytes += svg(i).size();
    }
    const std::string bytes = R"({"format": "brellum-art/1", "name": "squares", "shapes": {)" + shapes +
                              R"(}, "symbols": {"S": {"base": "Sprite"}}})";

    // The count is not tied to one library, so the test works with the difference from this point.
    const auto before = shapeSourceBytes();
    auto library = ArtLibrary::load(bytes);
    // The growth must stay under a third of the summed SVG text, which plain copies of the texts
    // would exceed.
    EXPECT_LT(shapeSourceBytes() - before, static_cast<std::int64_t>(textBytes) / 3);
    // Renders on an 8 by 8 stage and reads the pixel at 4, 4, inside the area the drawing fills.
    // Comparing it with a fresh parse of the source shows that the stored form still draws the
    // same.
    auto colourOf = [](std::shared_ptr<const SvgData> data) {
        return renderStage(Shape(std::move(data)), 8, 8)->getPixel32(4, 4);
    };
    // Steps of 7 sample the set and still take in both ends, since 57 * 7 = 399.
    for (int i = 0; i < COUNT; i += 7)
        EXPECT_EQ(colourOf(library->shape("s" + std::to_string(i))), colourOf(SvgData::parse(svg(i)))) << i;
    EXPECT_EQ(colourOf(library->shape("long")), colourOf(SvgData::parse(longShape)));
    EXPECT_TRUE(library->shape("s399")->hit({4, 4}));

    auto outliving = library->shape("s398");
    // From here the shape is the one thing the test holds, and it must be able to draw without the
    // library object.
    library.reset();
    EXPECT_EQ(colourOf(outliving), colourOf(SvgData::parse(svg(398)))) << "a shape outlives its library";
    outliving.reset();
    EXPECT_EQ(shapeSourceBytes(), before) << "the texts go with the last shape";
}

TEST_F(ArtFixture, BadLibrariesNameTheLibraryAndTheSymbol) {
    // Gives the error's text, or "loaded" when nothing was thrown, so a library wrongly accepted
    // fails the searches below with a readable message.
    auto message = [](const std::string& json) -> std::string {
        try {
            ArtLibrary::load(json);
        } catch (const ArtError& e) {
            return e.what();
        }
        return "loaded";
    };
    // Leaves two braces open, the symbols' and the library's; they are closed after the body of S
    // has been added.
    const std::string head = R"({"format": "brellum-art/1", "name": "bad", "symbols": { "S": )";
    // Each row pairs a faulty body with a part of the text expected for it. In the mask row the
    // lone layer, number 0, names layer 1; in the color row the multiplier 3 is too large. In the
    // last row frame 2 lies outside a two-frame symbol and shape x does not exist either, so the
    // frame range is the fault that has to be reported.
    const struct {
        const char* symbol;
        const char* expected;
    } cases[] = {
        {R"({"layers": [ { "keys": [ { "frame": 0, "shape": "nope" } ] } ] })", "no shape \"nope\""},
        {R"({"layers": [ { "keys": [ { "frame": 0, "bitmap": "nope" } ] } ] })", "no bitmap \"nope\""},
        {R"({"layers": [ { "keys": [ { "frame": 0, "symbol": "Nope" } ] } ] })", "no symbol \"Nope\""},
        {R"({"frames": 2, "actions": [[1, "goto:Nowhere"]] })", "goes to no frame"},
        {R"({"actions": [[0, "explode"]] })", "unknown frame action"},
        {R"({"layers": [ { "keys": [ { "frame": 0, "symbol": "S" } ] } ] })", "holds itself"},
        {R"({"layers": [ { "keys": [ { "frame": 0, "shape": "x", "bitmap": "y" } ] } ] })",
         "places one item"},
        {R"({"layers": [ { "keys": [ { "frame": 0, "color": { "mul": [3, 1, 1, 1] } } ] } ] })",
         "out of range"},
        {R"({"frames": 3, "layers": [ { "keys": [ { "frame": 2 }, { "frame": 1 } ] } ] })",
         "follow each other"},
        {R"({"layers": [ { "mask": 1, "keys": [] } ] })", "mask layer"},
        {R"({"frames": "many"})", "must be an integer"},
        {R"({"frames": 2, "layers": [ { "keys": [ { "frame": 2, "shape": "x" } ] } ] })", "outside 0..1"},
    };
    for (const auto& c : cases) {
        const std::string m = message(head + c.symbol + "}}");
        EXPECT_NE(m.find("art library bad, symbol S"), std::string::npos) << m;
        EXPECT_NE(m.find(c.expected), std::string::npos) << m;
    }
    EXPECT_NE(message("{ not json").find("not JSON"), std::string::npos);
    EXPECT_NE(message(R"({"format": "other/2", "name": "x", "symbols": {}})").find("unknown format"),
              std::string::npos);
    EXPECT_NE(
        message(
            R"({"format": "brellum-art/1", "name": "x", "shapes": {"s": {"svg": "<svg/>"}}, "symbols": {}})")
            .find("shape \"s\""),
        std::string::npos);

    EXPECT_NE(message(R"({"format": "brellum-art/1", "name": "x", "symbols": [{"base": "Sprite"}]})")
                  .find("symbols must be an object"),
              std::string::npos);
    // Members come in any order: a symbol may be read before the shape it places.
    auto early = ArtLibrary::load(R"({"symbols": {"S": {"base": "Sprite", "layers": [{"keys": [
        {"frame": 0, "shape": "dot", "name": "d"}]}]}}, "name": "early", "format": "brellum-art/1",
        "shapes": {"dot": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2 2'/>"}}})");
    auto made = std::dynamic_pointer_cast<Sprite>(early->create("S"));
    ASSERT_TRUE(made && made->getChildByName("d"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(made->getChildByName("d")));

    // An unregistered class is no loading error; it comes out when the symbol is made. The same
    // error type answers for a name the library does not have.
    auto lib = ArtLibrary::load(head + R"({"base": "Unregistered"}}})");
    EXPECT_THROW(lib->create("S"), ArtError);
    EXPECT_THROW(lib->create("Other"), ArtError);
}

} // namespace
