// Turns of the stand-in's seeded matches played by the match screen's own playback, in the
// stadium the match was drawn in: one film strip a moment (a pass and its freeze, a reception, an
// interception, a rebound, a pick-up, each fight, a fall, a class order, a touchdown, a period
// change), filmed close around the characters it concerns from shortly before the script that plays
// it starts until after it ends, in the quietest turn that has it, with every frame around a clip's
// label or a change of the ball's holder; the throw again, frame by frame, seen from the side; and
// each stadium's opening with its versus.

#include "shots.h"

#include "client/config/stadiums_config.h"
#include "client/i18n/translator.h"
#include "client/match/panels/panel_widgets.h"
#include "client/match/resolution/view/match_playback.h"
#include "client/match/resolution/view/resolution_view_part.h"
#include "client/match/sprite_engine.h"
#include "platform/io.h"
#include "platform/scene3d.h"
#include "platform/text_field.h"
#include "standin/server/recording.h"
#include "toolkit/ui/toolkit_classes.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace brellum::shots {
namespace {

using client::match::resolution::MatchPlayback;
using protocol::InteractionType;

using standin::server::recordedMatch;
using Recorded = standin::server::RecordedMatch;

std::string readText(const std::string& path) {
    auto read = platform::readFileNow(path);
    if (!read.ok) throw std::runtime_error(read.error);
    return read.data;
}

constexpr double SHOT_SCALE = 0.375;
/// A frame of a film of the moment's characters: a crop of the stage around them, drawn at this
/// size (stage pixels are magnified up to 1.6 times when the characters stand close together).
constexpr int CLOSE_W = 480, CLOSE_H = 281;

/// A frame of a film, at its time from the script's start; frozen while game time stands still.
/// `events` names what happened on this very frame: a clip's label reached by one of the moment's
/// characters, the ball leaving a hand or being taken.
struct Shot {
    std::shared_ptr<platform::BitmapData> picture;
    int ms;
    bool frozen;
    std::string events;
};

struct Film {
    std::vector<Shot> frames;
    /// Whether the filmed node ran, and whether the scene froze while it ran.
    bool ran = false, froze = false;
    /// Whether the subjects stood in the picture when the first of their labels was reached (the
    /// camera follows the ball: a fight away from it happens out of sight).
    bool inView = true;
    /// Whether, on the dense label, no nearer character hid its subject, seen from its side.
    bool clear = false;
};

/// What a film follows: the moment's characters and, where it matters, the ball.
struct Subjects {
    std::vector<std::int64_t> characters;
    bool ball = false;
    /// Every 20 ms frame from this long before a label of `dense` to this long after it, instead
    /// of one frame in five (0: only the frames of the events themselves and their neighbours).
    int denseBefore = 0, denseAfter = 0;
    std::string dense;
};
/// The playback with what the match module gives it: stage, resolution scene, settings, the
/// stadium, a translator and the match's art libraries.
struct Harness {
    Harness(Shots& shots, int stadium)
        : loop(shots.loop)
        , stage(std::make_shared<platform::Stage>(shots.loop, 1024, 600)) {
        platform::TextField::registerForArt();
        toolkit::ui::registerToolkitClasses();
        client::match::registerPanelWidgets();
        auto& i = root.injector;
        i.mapValue(stage);
        config->resourceRoot = shots.root;
        config->spindrelPath = shots.root + "assets/sprites";
        config->soundBasePath = shots.root + "assets/sounds/";
        i.mapValue<client::config::IBrellumConfig>(config);
        auto translator =
            std::make_shared<client::i18n::JSONTranslator>(readText(shots.root + "resources/lang.json"));
        translator->setLanguage("en");
        i.mapValue<client::i18n::ITranslator>(translator);
        i.mapValue<client::config::IStadiumsConfig>(std::make_shared<client::config::StadiumsConfig>(
            readText(shots.root + "resources/stadiums.json"), shots.root));
        auto launch = std::make_shared<client::shell::MatchLaunchDatas>();
        launch->setParams(stadium, false);
        i.mapValue(launch);
        auto registry = std::make_shared<client::assets::ArtLibRegistry>();
        for (const auto& [file, own] : std::vector<std::pair<std::string, bool>>{
                 {"assets/sprites/brellball.lib", true},
                 {"assets/fx/fx.lib", true},
                 {"assets/fx/onomatopoeia.lib", true},
                 {"assets/artworks/movies.lib", true},
                 {"assets/artworks/cutscene-illustration.lib", false},
                 {"assets/artworks/cutscene-pompom.lib", false},
                 {"assets/artworks/cutscene-versus.lib", false},
                 {"assets/artworks/cutscene-brellumer-repository.lib", false},
                 {"assets/artworks/sigils.lib", false}}) {
            auto domain = own ? std::make_shared<platform::ArtLibraries>() : client::assets::sharedDomain();
            auto library = platform::ArtLibrary::load(readText(shots.root + file), domain.get());
            domain->add(library);
            registry->registerLibrary({shots.root + file, domain, library});
        }
        i.mapValue(registry);
        // The match's own start of the sprite engine, as the match module makes it.
        engine = client::match::mapSpriteEngine(i);
        // The resolution scene as the match module installs it, its view on the stage.
        root.install<client::match::resolution::ResolutionViewContextPart>();
        root.setContextView(stage);
        view = i.getShared<client::match::ResolutionView>();
        stage->addChild(view);
        playback = std::make_unique<MatchPlayback>(i);
        ended = root.dispatcher.on(client::match::ResolutionEvents::SCRIPT_ENDED,
                                   [this](platform::Event&) { done = true; });
        for (int n = 0; n < 2000 && playback->loading() == MatchPlayback::Loading::PENDING; ++n) {
            loop.advance(10);
            stage->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (playback->loading() != MatchPlayback::Loading::READY)
            throw std::runtime_error("the stadium or the sprite engine did not load");
    }
    ~Harness() {
        playback.reset();
        if (engine) engine->destroy();
    }

    /// Frames of 20 ms until the script ends, shooting one every `every` ms; `screen`, when given,
    /// receives the stage at its full size as the overlay's screen last showed.
    std::vector<Shot> film(int every, std::shared_ptr<platform::BitmapData>* screen = nullptr,
                           int limit = 90000) {
        std::vector<Shot> frames;
        done = false;
        for (int t = 0; !done && t < limit; t += 20) {
            loop.advance(20);
            stage->frame();
            if (t % every == 0) frames.push_back(shoot(t));
            if (screen && t % 200 == 0 && overlayShown()) *screen = platform::renderStage(*stage, 1024, 600);
        }
        return frames;
    }

    /// Plays the script in frames of 20 ms and films the moment's subjects, from 2.5 s before the
    /// first node labelled with one of `labels` runs (a catch waits for the flight that brings the
    /// ball) until 1.5 s after it has ended: a frame every 100 ms, and every frame around a label
    /// reached by one of the subjects or a change of the ball's holder, so that the strip shows
    /// the very frame where it happens.
    Film filmNode(const std::vector<std::string>& labels, const Subjects& subjects, int limit = 90000) {
        Film out;
        const auto& script = playback->script();
        if (!script) return out;
        std::set<const resolution::INode*> seen;
        resolution::NodePtr node;
        for (const auto& [time, top] : script->nodes())
            if (!node) node = findNode(top, labels, seen);
        if (!node) return out;
        bool running = false;
        std::optional<int> endedAt;
        int t = 0;
        node->addRunCallback(this, [&](resolution::INode&) { running = out.ran = true; });
        node->addEndCallback(this, [&](resolution::INode&) {
            running = false;
            if (!endedAt) endedAt = t;
        });
        std::string events;
        auto note = [&events](const std::string& what) { events += (events.empty() ? "" : ", ") + what; };
        std::vector<platform::Listener> heard;
        std::set<std::pair<std::int64_t, std::string>> reached;
        auto& scene = playback->scene();
        for (const auto id : subjects.characters)
            if (auto character = scene.getBrellumer(id))
                for (const char* label : {"Freeze", "ThrowBall", "CatchBall", "Strike", "MoveEnd"})
                    heard.push_back(character->on(label, [&reached, note, label, id](platform::Event&) {
                        // a sprite that turns to another of its directions reaches its frame's
                        // label again: the script takes the first, and so does the caption
                        if (reached.insert({id, label}).second) note(label);
                    }));
        auto& ball = scene.ball();
        bool held = ball.isHeld();

        std::deque<Shot> before; // kept, before the node runs: the last 2.5 s
        std::deque<Shot> recent; // not kept (yet): the frames just before the current one
        int keepUntil = -1, sideways = -1;
        bool looked = subjects.characters.empty();
        const std::size_t recentFrames = std::max<std::size_t>(1, subjects.denseBefore / 20);
        auto keep = [&](Shot shot) {
            if (out.ran) {
                out.frames.push_back(std::move(shot));
                return;
            }
            before.push_back(std::move(shot));
            while (!before.empty() && before.front().ms < t - 2500)
                before.pop_front();
        };
        done = false;
        for (; !done && t < limit && !(endedAt && t > *endedAt + 1500); t += 20) {
            events.clear();
            loop.advance(20);
            stage->frame();
            if (ball.isHeld() != held) note(ball.isHeld() ? "ball taken" : "ball leaves the hand");
            held = ball.isHeld();
            const bool frozen = playback->controller().speed() == 0;
            if (running && frozen) out.froze = true;
            if (out.ran && !before.empty()) {
                out.frames.insert(out.frames.end(), before.begin(), before.end());
                before.clear();
            }
            Shot shot = shootAround(t, subjects);
            shot.events = events;
            const bool dense = !subjects.dense.empty() && events.find(subjects.dense) != std::string::npos;
            if (!events.empty() && !looked) {
                looked = true;
                out.inView = inView(subjects);
            }
            if (dense) {
                out.clear = unhidden(subjects.characters.front());
                sideways = t + 200;
            }
            if (t == sideways) out.clear = out.clear && seenSideways(subjects.characters.front());
            if (!events.empty()) {
                // the frame before shows the state the event changed
                for (std::size_t k = dense ? 0 : recent.size() - std::min<std::size_t>(1, recent.size());
                     k < recent.size(); ++k)
                    keep(std::move(recent[k]));
                recent.clear();
                keepUntil = std::max(keepUntil, t + (dense ? subjects.denseAfter : 40));
            }
            if (t % 100 == 0 || !events.empty() || t <= keepUntil) {
                keep(std::move(shot));
            } else {
                recent.push_back(std::move(shot));
                if (recent.size() > recentFrames) recent.pop_front();
            }
        }
        node->removeRunCallback(this);
        node->removeEndCallback(this);
        std::stable_sort(out.frames.begin(), out.frames.end(),
                         [](const Shot& a, const Shot& b) { return a.ms < b.ms; });
        return out;
    }

    /// Where a point of the scene (ground x and y, height z) shows on the stage.
    std::optional<platform::Point> onStage(resolution::Point3 p) const {
        const auto& view = playback->container().view();
        if (!view || !view->camera) return std::nullopt;
        using platform::scene3d::Vec3;
        const auto& camera = *view->camera;
        auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
        auto unit = [&](Vec3 v) {
            const double l = std::sqrt(dot(v, v));
            return l > 1e-9 ? v * (1 / l) : Vec3{0, 0, 1};
        };
        // the renderer's own frame: y up, looking along the forward axis
        const Vec3 forward = unit(camera.target - camera.position);
        const Vec3 right = unit({forward.z, 0, -forward.x});
        const Vec3 up{forward.y * right.z - forward.z * right.y, forward.z * right.x - forward.x * right.z,
                      forward.x * right.y - forward.y * right.x};
        const Vec3 d = Vec3{p.x, p.z, p.y} - camera.position;
        const double depth = dot(d, forward);
        if (depth < 1) return std::nullopt;
        const double focal = 100 * camera.zoom;
        const auto origin = view->localToGlobal({0, 0});
        return platform::Point{origin.x + focal * dot(d, right) / depth,
                               origin.y - focal * dot(d, up) / depth};
    }

    bool inView(const Subjects& subjects) const {
        auto& scene = playback->scene();
        for (const auto id : subjects.characters) {
            const auto character = scene.getBrellumer(id);
            const auto feet = character ? onStage(character->position()) : std::nullopt;
            if (!feet || feet->x < 0 || feet->x > 1024 || feet->y < 0 || feet->y > 600) return false;
        }
        return true;
    }

    /// A character's box on the stage, and its depth.
    std::optional<std::pair<platform::Rect, double>> boxOf(const resolution::IBrellumer& character) const {
        const auto p = character.position();
        const auto feet = onStage(p), head = onStage({p.x, p.y, p.z + 300});
        if (!feet || !head) return std::nullopt;
        const double h = feet->y - head->y, w = h / 2;
        const auto& camera = *playback->container().view()->camera;
        const double dx = p.x - camera.position.x, dy = p.y - camera.position.z;
        return std::pair{platform::Rect{feet->x - w / 2, head->y, w, h}, std::hypot(dx, dy)};
    }

    /// Whether no character nearer to the camera covers a quarter of this one.
    bool unhidden(std::int64_t id) const {
        auto& scene = playback->scene();
        const auto subject = scene.getBrellumer(id);
        const auto box = subject ? boxOf(*subject) : std::nullopt;
        if (!box) return false;
        const auto& [r, depth] = *box;
        for (const auto other : scene.brellumers()) {
            const auto o = other == id ? nullptr : scene.getBrellumer(other);
            const auto b = o ? boxOf(*o) : std::nullopt;
            if (!b || b->second >= depth) continue;
            const double w = std::min(r.right(), b->first.right()) - std::max(r.x, b->first.x);
            const double h =
                std::min(r.y + r.height, b->first.y + b->first.height) - std::max(r.y, b->first.y);
            if (w > 0 && h > 0 && w * h > r.width * r.height / 4) return false;
        }
        return true;
    }

    /// Whether the ball, flying away from this character, crosses the picture rather than going
    /// into it or out of it: the character is then seen from its side.
    bool seenSideways(std::int64_t id) const {
        auto& scene = playback->scene();
        const auto character = scene.getBrellumer(id);
        const auto from = character ? onStage(character->position()) : std::nullopt;
        auto ground = scene.ball().position();
        ground.z = 0; // its shadow: the rise of the flight is no matter here
        const auto ball = onStage(ground);
        if (!from || !ball) return false;
        const double dx = std::abs(ball->x - from->x), dy = std::abs(ball->y - from->y);
        return dx > 40 && dx > 1.5 * dy;
    }

    /// The part of the stage that holds the subjects, in the frame's proportions, or none for the
    /// whole stage (no subject, or they spread wider than it).
    std::optional<platform::Rect> around(const Subjects& subjects) const {
        auto& scene = playback->scene();
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        auto add = [&](resolution::Point3 p) {
            if (auto s = onStage(p)) {
                x0 = std::min(x0, s->x), x1 = std::max(x1, s->x);
                y0 = std::min(y0, s->y), y1 = std::max(y1, s->y);
            }
        };
        constexpr double HEAD = 300; // above a character's feet, its head and what it holds
        for (const auto id : subjects.characters)
            if (auto character = scene.getBrellumer(id)) {
                const auto p = character->position();
                add(p);
                add({p.x, p.y, p.z + HEAD});
            }
        if (subjects.ball) add(scene.ball().position());
        if (x0 > x1) return std::nullopt;
        constexpr double MARGIN = 50, MIN_W = CLOSE_W / 1.6;
        double w = std::max(MIN_W, x1 - x0 + 2 * MARGIN), h = y1 - y0 + 2 * MARGIN;
        w = std::max(w, h * CLOSE_W / CLOSE_H);
        h = w * CLOSE_H / CLOSE_W;
        if (w >= 1024 || h >= 600) return std::nullopt;
        const double x = std::clamp((x0 + x1 - w) / 2, 0.0, 1024 - w);
        const double y = std::clamp((y0 + y1 - h) / 2, 0.0, 600 - h);
        return platform::Rect{x, y, w, h};
    }

    /// Whether the overlay's layer of clips holds any.
    bool overlayShown() const {
        const auto overlay = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            view->getChildByName("scene-ui-view"));
        if (!overlay) return false;
        for (int i = 0; i < overlay->numChildren(); ++i)
            if (auto layer =
                    std::dynamic_pointer_cast<platform::DisplayObjectContainer>(overlay->getChildAt(i));
                layer && layer->numChildren() > 0)
                return true;
        return false;
    }

    /// A frame of the subjects, or of the whole stage while a cut scene or screen of the overlay
    /// shows, at the close size.
    Shot shootAround(int t, const Subjects& subjects) {
        auto picture = std::make_shared<platform::BitmapData>(CLOSE_W, CLOSE_H, 0xFF000000);
        const auto crop = overlayShown() ? std::nullopt : around(subjects);
        const platform::Rect r = crop.value_or(platform::Rect{0, 0, 1024, 600});
        const double s = CLOSE_W / r.width;
        picture->draw(*stage, {s, 0, 0, s, -r.x * s, -r.y * s});
        return {picture, t, frozenNow(), {}};
    }

    bool frozenNow() { return playback->playing() && playback->controller().speed() == 0; }

    /// The whole stage.
    Shot shoot(int t) { return {platform::renderStage(*stage, 1024, 600, SHOT_SCALE), t, frozenNow(), {}}; }

    static resolution::NodePtr findNode(const resolution::NodePtr& node,
                                        const std::vector<std::string>& labels,
                                        std::set<const resolution::INode*>& seen) {
        if (!node || !seen.insert(node.get()).second) return nullptr;
        if (std::find(labels.begin(), labels.end(), node->label()) != labels.end()) return node;
        for (const auto& child : node->childNodes())
            if (auto found = findNode(child, labels, seen)) return found;
        return nullptr;
    }

    platform::ManualScheduler& loop;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<client::match::ResolutionView> view;
    platform::Context root{nullptr, nullptr};
    std::shared_ptr<client::config::IBrellumConfig> config =
        std::make_shared<client::config::IBrellumConfig>();
    std::shared_ptr<sprites::SpindrelProxy> engine;
    std::unique_ptr<MatchPlayback> playback;
    platform::Listener ended;
    bool done = false;
};

/// A sheet of at most `most` frames of the film, captioned with their time, whether the scene
/// stood frozen and what happened on them. The frames where something happens, and those kept
/// around them, are all shown; the others are taken evenly to fill the sheet.
void sheet(const Shots& shots, const std::string& name, const std::string& title, std::vector<Shot> frames,
           std::size_t most = 30) {
    if (frames.empty()) return;
    if (frames.size() > most) {
        // a frame off the 100 ms beat was kept for what happens on or around it
        auto telling = [](const Shot& s) { return !s.events.empty() || s.ms % 100 != 0; };
        const auto told = static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), telling));
        const std::size_t others = frames.size() - told, room = most > told ? most - told : 0;
        std::set<std::size_t> even;
        for (std::size_t i = 0; i < room; ++i)
            even.insert(room == 1 ? 0 : i * (others - 1) / (room - 1));
        std::vector<Shot> kept;
        std::size_t k = 0;
        for (auto& shot : frames)
            if (telling(shot) || even.count(k++)) kept.push_back(std::move(shot));
        frames = std::move(kept);
    }
    const int w = frames.front().picture->width(), h = frames.front().picture->height(), CAPTION = 18;
    const int perRow = std::max(1, 1940 / (w + 4));
    const int rows = (static_cast<int>(frames.size()) + perRow - 1) / perRow;
    auto page = std::make_shared<platform::Stage>(shots.loop, perRow * (w + 4), 26 + rows * (h + CAPTION));
    page->color = 0x202020;
    auto label = [&](const std::string& text, double x, double y, double size, std::uint32_t color) {
        auto field = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.size = size;
        format.color = color;
        field->setDefaultTextFormat(format);
        field->setSize(w * perRow, size + 6);
        field->setText(text);
        field->x = x, field->y = y;
        page->addChild(field);
    };
    label(title, 6, 3, 15, 0xE8DCC0);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const double x = static_cast<double>(k % static_cast<std::size_t>(perRow)) * (w + 4);
        const double y = 26 + static_cast<double>(k / static_cast<std::size_t>(perRow)) * (h + CAPTION);
        auto bitmap = std::make_shared<platform::Bitmap>(frames[k].picture);
        bitmap->x = x, bitmap->y = y;
        page->addChild(bitmap);
        char time[32];
        std::snprintf(time, sizeof time, "%.2f s%s", frames[k].ms / 1000.0,
                      frames[k].frozen ? "  frozen" : "");
        label(time, x + 4, y + h + 1, 11, 0xE8DCC0);
        if (!frames[k].events.empty()) label(frames[k].events, x + 110, y + h + 1, 11, 0xFFD040);
    }
    shots.save(*platform::renderStage(*page, page->stageWidth, page->stageHeight), name);
}

struct Moment {
    const char* name;
    const char* title;
    /// The script nodes that play it.
    std::vector<std::string> nodes;
    /// The characters and ball that show the moment in a turn, or none where the turn lacks it.
    std::function<std::optional<Subjects>(const protocol::ResolutionScenarioMessage&)> find;
    /// Only a film in which the scene froze while the node ran shows it.
    bool freezes = false;
    /// Only a film in which no nearer character hides the subject on the dense label shows it.
    bool unhidden = false;
};

using Details = protocol::InteractionDetails;

/// The participants of the turn's earliest interaction that `wanted` accepts.
std::optional<Subjects> earliest(const protocol::ResolutionScenarioMessage& s,
                                 const std::function<bool(const Details&)>& wanted, Subjects subjects) {
    const Details* first = nullptr;
    for (const auto& entry : s.interaction)
        if (entry.interactionDetails && wanted(*entry.interactionDetails) &&
            (!first || entry.interactionDetails->startTick < first->startTick))
            first = &*entry.interactionDetails;
    if (!first) return std::nullopt;
    for (const auto& participant : first->participants)
        if (participant.brellumerId) subjects.characters.push_back(*participant.brellumerId);
    return subjects;
}

void playback(Shots& shots) {
    if (!platform::scene3d::View3D::available()) {
        std::fprintf(stderr, "brellum-shots: no playback pictures, OpenGL cannot start (%s)\n",
                     platform::scene3d::View3D::unavailableReason().c_str());
        return;
    }
    using FT = protocol::FightType;
    using IT = InteractionType;
    auto of = [](IT type, bool ball = false) {
        return [type, ball](const protocol::ResolutionScenarioMessage& s) {
            return earliest(s, [type](const Details& d) { return d.type == type; }, {{}, ball});
        };
    };
    auto fight = [](FT type) {
        return [type](const protocol::ResolutionScenarioMessage& s) {
            return earliest(s, [type](const Details& d) { return d.fightTest && d.fightTest->type == type; },
                            {});
        };
    };
    // The thrower alone and close, every frame from 300 ms before the ball leaves to 500 ms after,
    // in a turn where the ball reaches a receiver: the flight leaves the thrower behind.
    auto throwing = [](const protocol::ResolutionScenarioMessage& s) {
        if (!earliest(s, [](const Details& d) { return d.type == IT::RECEPTION; }, {}))
            return std::optional<Subjects>();
        auto subjects = earliest(s, [](const Details& d) { return d.type == IT::PASS && !d.isCutscene; },
                                 {{}, false, 300, 500, "ThrowBall"});
        if (!subjects) return subjects;
        subjects->characters.clear();
        for (const auto& entry : s.interaction)
            if (entry.interactionDetails && entry.interactionDetails->type == IT::PASS)
                for (const auto& p : entry.interactionDetails->participants)
                    if (p.role == protocol::InteractionRole::PASS_THROWER && p.brellumerId &&
                        subjects->characters.empty())
                        subjects->characters.push_back(*p.brellumerId);
        return subjects;
    };
    auto classOrder = [](const protocol::ResolutionScenarioMessage& s) -> std::optional<Subjects> {
        if (s.classOrder.empty()) return std::nullopt;
        Subjects subjects;
        const auto& order = s.classOrder.front();
        if (order.brellumerId) subjects.characters.push_back(*order.brellumerId);
        for (const auto& target : order.target)
            if (target.brellumerId) subjects.characters.push_back(*target.brellumerId);
        return subjects;
    };
    const std::vector<Moment> moments{
        {"pass-freeze", "A pass with its freeze", {"PassFunction"}, of(IT::PASS), true},
        {"pass-throw", "The throw, close", {"PassFunction"}, throwing, false, true},
        {"reception", "A reception", {"ReceptionFunction"}, of(IT::RECEPTION, true)},
        {"interception", "An interception", {"InterceptionFunction"}, of(IT::INTERCEPTION, true)},
        {"rebound", "A rebound", {"ReboundFunction"}, of(IT::REBOUND, true)},
        {"pickup", "A pick-up", {"PickUpFunction"}, of(IT::PICKUP, true)},
        {"fight-brawl", "A brawl", {"BrawlFunction"}, fight(FT::BRAWL)},
        {"fight-hit-and-run", "A hit and run", {"HitAndRunFunction"}, fight(FT::HIT_AND_RUN)},
        {"fight-tackle", "A tackle", {"TackleFunction"}, fight(FT::TACKLE)},
        {"fight-dodge", "A dodge", {"DodgeFunction"}, fight(FT::DODGE)},
        {"fall", "A fall", {"MovementFailFunction"}, of(IT::FALL)},
        {"class-order", "A class order", {"ClassOrderBuffFunction", "ClassOrderDebuffFunction"}, classOrder},
        {"touchdown", "A touchdown", {"TouchdownFunction"}, of(IT::TOUCHDOWN)},
        {"period",
         "A period change",
         {"PeriodFunction"},
         [](const protocol::ResolutionScenarioMessage& s) {
             return s.periodInformations ? std::optional<Subjects>(Subjects{}) : std::nullopt;
         }},
    };
    std::vector<Recorded> matches;
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        matches.push_back(recordedMatch(seed));
    const auto names = client::config::StadiumsConfig::stadiumNames();
    for (const auto& moment : moments) {
        // The quietest turns first: the fewer other interactions, the clearer the moment.
        std::vector<std::pair<const Recorded*, std::size_t>> candidates;
        for (const auto& match : matches)
            for (std::size_t i = 0; i < match.scenarios.size() && i < match.fields.size(); ++i)
                if (moment.find(match.scenarios[i])) candidates.emplace_back(&match, i);
        std::stable_sort(candidates.begin(), candidates.end(), [](auto& a, auto& b) {
            return a.first->scenarios[a.second].interaction.size() <
                   b.first->scenarios[b.second].interaction.size();
        });
        bool shot = false;
        for (std::size_t c = 0; c < candidates.size() && c < (moment.unhidden ? 40 : 16) && !shot; ++c) {
            const auto& [match, i] = candidates[c];
            const int stadium = static_cast<int>(match->information.matchStadium);
            Harness harness(shots, stadium);
            harness.playback->playRecorded(match->information, match->fields[i], match->scenarios[i]);
            auto film = harness.filmNode(moment.nodes, *moment.find(match->scenarios[i]));
            if (!film.ran || !film.inView || (moment.freezes && !film.froze) ||
                (moment.unhidden && !film.clear))
                continue;
            const auto place = std::find_if(names.begin(), names.end(),
                                            [stadium](auto& named) { return named.first == stadium; });
            sheet(shots, "playback-" + std::string(moment.name),
                  std::string(moment.title) + ": turn " + std::to_string(match->scenarios[i].turn) + " in " +
                      (place == names.end() ? std::string("?") : place->second),
                  std::move(film.frames), moment.name == std::string("pass-throw") ? 45 : 32);
            shot = true;
        }
        if (!shot) std::fprintf(stderr, "brellum-shots: no recorded turn shows %s\n", moment.title);
    }
}

/// Each stadium's opening: the flight of its introduction, then the versus screen.
void openings(Shots& shots) {
    if (!platform::scene3d::View3D::available()) return;
    const auto match = recordedMatch(1);
    bool first = true;
    for (const auto& [id, name] : client::config::StadiumsConfig::stadiumNames()) {
        Harness harness(shots, id);
        auto information = match.information;
        information.matchStadium = static_cast<protocol::Stadium>(id);
        harness.playback->playRecordedOpening(information, match.fields.front());
        constexpr int EVERY = 500;
        std::string file = name;
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // the versus screen is the same in every stadium: once at its full size, to read it
        std::shared_ptr<platform::BitmapData> versus;
        sheet(shots, "opening-" + file, "The opening of " + name,
              harness.film(EVERY, first ? &versus : nullptr));
        if (versus) shots.save(*versus, "opening-versus");
        first = false;
    }
}

const bool registered = add("playback", playback) && add("openings", openings);

} // namespace
} // namespace brellum::shots
