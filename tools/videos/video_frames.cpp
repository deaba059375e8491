// brellum-videoframes NAME RESOURCE_ROOT: the pictures of one of the tutorial's videos, played in
// the FARMSTEAD stadium with the match's own scene, camera and characters, written to standard
// output as raw 32-bit BGRA pictures of WIDTH by HEIGHT times SCALE at RATE a second, for the encoder.
//
// Each video is a recipe: where the camera is at each moment, when the title shows, and which
// moves the characters and the ball make.

#include "stadium_scene.h"

#include "platform/app.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/render.h"
#include "platform/scene3d.h"
#include "platform/text_field.h"
#include "platform/text_fonts.h"
#include "resolution/scene/ball.h"
#include "toolkit/utils/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace brellum::tools {
namespace {

// The stage is laid out at the match's size and painted at the scale of a 1920 by 1080 window; the
// encoder scales the pictures down to what ships.
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 576;
constexpr double SCALE = 1.875;
constexpr int PICTURE_WIDTH = int(WIDTH * SCALE), PICTURE_HEIGHT = int(HEIGHT * SCALE);
constexpr int RATE = 25;
constexpr int FRAME_MS = 1000 / RATE;

struct Aim {
    double azimuth, elevation, zoom, x = 0, y = 0;
};

double ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Aim between(const Aim& a, const Aim& b, double t) {
    const double e = ease(t);
    auto mix = [e](double p, double q) { return p + (q - p) * e; };
    return {mix(a.azimuth, b.azimuth), mix(a.elevation, b.elevation), mix(a.zoom, b.zoom), mix(a.x, b.x),
            mix(a.y, b.y)};
}

/// A timed cue of a recipe: runs once, at the first picture at or after `atMs`.
struct Cue {
    int atMs;
    std::function<void(StadiumScene&)> run;
};

struct Recipe {
    int lengthMs;
    std::function<Aim(double ms)> camera;
    /// Opacity of the title over the picture at each moment (0: none).
    std::function<double(double ms)> title;
    std::vector<Cue> cues;
    /// The field's grid, which the planning and the playback show; flights over the stadium leave it off.
    bool grid = false;
    /// The camera's orbit centre follows the ball (the camera function gives the angles and zoom).
    bool followBall = false;
};

// The characters of StadiumScene: ids 1 to 5 on the left (the carrier first), 6 to 10 on the right.
resolution::Point3 cell(int hx, int hy) {
    // Rows of the planning field run downwards; in the stadium the first row is the far one.
    const auto p = toolkit::hexaToOrtho(hx, hy);
    return {p.x, -p.y, 0};
}

std::shared_ptr<resolution::IBrellumer> character(StadiumScene& s, std::int64_t id) {
    return s.model().getBrellumer(id);
}

void runTo(StadiumScene& s, std::int64_t id, int hx, int hy, int ms) {
    character(s, id)->moveToDuration(s.time(), cell(hx, hy), ms);
}

void give(StadiumScene& s, std::int64_t id) {
    s.model().ball().setHolder(character(s, id));
}

void pass(StadiumScene& s, int hx, int hy, int ms) {
    auto& ball = s.model().ball();
    const auto from = ball.position();
    ball.setHolder(nullptr);
    ball.setPosition(from);
    ball.moveToDuration(s.time(), cell(hx, hy), ms, 45);
}

double fade(double ms, double in, double hold, double out) {
    if (ms < in) return 0;
    if (ms < in + 400) return (ms - in) / 400;
    if (ms < hold) return 1;
    if (ms < out) return 1 - (ms - hold) / (out - hold);
    return 0;
}

const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> all = {
        // Over the stadium from high above, down to the teams, the title over the flight; then
        // kick-off: both sides run at each other.
        {"tutorial-intro",
         {7000,
          [](double ms) {
              const Aim high{180, 70, 7}, low{270, 32, 20};
              return ms < 4200 ? between(high, low, ms / 4200)
                               : between(low, {285, 28, 24}, (ms - 4200) / 2800);
          },
          [](double ms) { return fade(ms, 400, 2600, 3400); },
          {{4200, [](StadiumScene& s) { s.run(); }}}}},
        // One slow turn round the field, the teams on their hexagonal cells, which the coach names
        // over it: it loops without a seam.
        {"layout_tuto_02",
         {16000,
          [](double ms) {
              return Aim{270 + 360 * ms / 16000, 42, 12};
          },
          {},
          {},
          true}},
        // The carrier runs up the field, passes forward and the receiver runs on.
        {"layout_tuto_01",
         {6000,
          [](double ms) {
              return between({262, 34, 26}, {278, 30, 30}, ms / 6000);
          },
          {},
          {{0, [](StadiumScene& s) { give(s, 1); }},
           {300, [](StadiumScene& s) { runTo(s, 1, -1, 0, 1500); }},
           {300, [](StadiumScene& s) { runTo(s, 2, 0, 2, 1800); }},
           {1900, [](StadiumScene& s) { pass(s, 0, 2, 700); }},
           {2700, [](StadiumScene& s) { give(s, 2); }},
           {2700, [](StadiumScene& s) { runTo(s, 2, 4, 2, 1800); }},
           {900, [](StadiumScene& s) { runTo(s, 7, 1, 1, 2000); }}},
          true,
          true}},
        // A whole attack on the right side's line, the camera along the touchline.
        {"layout_tuto_03",
         {7000,
          [](double ms) {
              return between({250, 32, 24}, {300, 28, 28}, ms / 7000);
          },
          {},
          {{0, [](StadiumScene& s) { give(s, 1); }},
           {200, [](StadiumScene& s) { runTo(s, 1, 1, 0, 1800); }},
           {200, [](StadiumScene& s) { runTo(s, 3, 2, -2, 2000); }},
           {200, [](StadiumScene& s) { runTo(s, 6, 2, 0, 1500); }},
           {2100, [](StadiumScene& s) { pass(s, 2, -2, 600); }},
           {2700, [](StadiumScene& s) { give(s, 3); }},
           {2700, [](StadiumScene& s) { runTo(s, 3, 9, -2, 2600); }},
           {2700, [](StadiumScene& s) { runTo(s, 8, 8, -1, 2600); }}},
          true,
          true}},
        // Up and away from the field, and the title to close.
        {"tutorial-outro",
         {6000,
          [](double ms) {
              return between({270, 30, 18}, {360, 72, 7}, ms / 5000);
          },
          [](double ms) { return fade(ms, 2600, 6000, 6001); },
          {{0, [](StadiumScene& s) { s.run(); }}}}},
    };
    return all;
}

const Recipe& recipe(const std::string& name) {
    const auto found = recipes().find(name);
    if (found == recipes().end()) throw std::runtime_error("no video " + name);
    return found->second;
}

} // namespace

int printLength(const std::string& name) {
    std::printf("%d\n", recipe(name).lengthMs);
    return 0;
}

int render(const std::string& name, std::string root) {
    const Recipe& recipe = tools::recipe(name);
    if (!platform::scene3d::View3D::available())
        throw std::runtime_error("OpenGL cannot start: " + platform::scene3d::View3D::unavailableReason());
    if (!root.empty() && root.back() != '/') root += '/';
    platform::EmbeddedFonts::load(root);
    platform::TextField::registerForArt();

    platform::ManualScheduler loop;
    StadiumScene scene(loop, root);
    scene.show("FARMSTEAD");
    const auto logo = platform::readFileNow(root + "assets/ui/ui_login.lib");
    if (!logo.ok) throw std::runtime_error("cannot read the title's library");
    const auto logoLibrary = platform::ArtLibrary::load(logo.data);
    // The ball and the name alone: one video serves every language, so the band that carries the
    // translated tagline stays off.
    auto title = std::dynamic_pointer_cast<platform::MovieClip>(logoLibrary->create("LoginLogo"));
    if (auto tagline = title->getChildByName("tagline_fr")) tagline->visible = false;
    title->getChildAt(0)->visible = false;
    title->scaleX = title->scaleY = 1.8;
    const auto bounds = title->getBounds(&scene.stage());
    // The name's text box runs on past its letters: the drawn part's centre lies left of the box's.
    title->x += 512 - (bounds.x + bounds.width / 2) + 60;
    title->y += 240 - (bounds.y + bounds.height / 2);
    scene.stage().addChild(title);

    scene.model().grid().setVisible(recipe.grid);
    std::vector<bool> done(recipe.cues.size(), false);
    std::vector<std::uint32_t> row(PICTURE_WIDTH);
    resolution::Point3 centre{0, 0, 0};
    for (int ms = 0; ms < recipe.lengthMs; ms += FRAME_MS) {
        for (std::size_t i = 0; i < recipe.cues.size(); ++i)
            if (!done[i] && recipe.cues[i].atMs <= ms) {
                done[i] = true;
                recipe.cues[i].run(scene);
            }
        Aim aim = recipe.camera(ms);
        if (recipe.followBall) {
            // Eased towards the ball, so that a pass is followed rather than jumped to.
            const auto ball = scene.model().ball().position();
            centre = ms == 0 ? ball
                             : resolution::Point3{centre.x + (ball.x - centre.x) * 0.08,
                                                  centre.y + (ball.y - centre.y) * 0.08, 0};
            aim.x = centre.x;
            aim.y = centre.y;
        }
        scene.aim(aim.azimuth, aim.elevation, aim.zoom, aim.x, aim.y);
        title->alpha = recipe.title ? recipe.title(ms) : 0;
        title->visible = title->alpha > 0;
        scene.frame(FRAME_MS);
        const auto picture = platform::renderStage(scene.stage(), WIDTH, HEIGHT, SCALE);
        for (int y = 0; y < PICTURE_HEIGHT; ++y) {
            for (int x = 0; x < PICTURE_WIDTH; ++x)
                row[std::size_t(x)] = picture->getPixel32(x, y) | 0xFF000000u;
            if (std::fwrite(row.data(), 4, row.size(), stdout) != row.size())
                throw std::runtime_error("cannot write the pictures");
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace brellum::tools

int main(int argc, char** argv) {
    using namespace brellum;
    const bool length = argc == 4 && std::string(argv[3]) == "--length";
    if (argc != 3 && !length) {
        std::fprintf(stderr, "usage: brellum-videoframes NAME RESOURCE_ROOT [--length] > pictures.bgra\n");
        return 2;
    }
    try {
        platform::Application app(argc, argv);
        if (length) return brellum::tools::printLength(argv[1]);
        return brellum::tools::render(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brellum-videoframes: %s\n", e.what());
        return 1;
    }
}
