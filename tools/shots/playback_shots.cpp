// Turns of the stand-in's seeded matches played by the match screen's own playback, in the
// stadium the match was drawn in: one film strip a moment (a pass and its freeze, a reception, an
// interception, a rebound, a pick-up, each fight, a fall, a class order, a touchdown, a period
// change), filmed from shortly before the script that plays it starts until after it ends, in the
// quietest turn that has it; and each stadium's opening with its versus.

#include "shots.h"

#include "client/config/stadiums_config.h"
#include "client/i18n/translator.h"
#include "client/match/panels/panel_widgets.h"
#include "client/match/resolution/view/match_playback.h"
#include "client/match/sprite_engine.h"
#include "platform/io.h"
#include "platform/scene3d.h"
#include "platform/text_field.h"
#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/referee/simulation.h"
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

struct Recorded {
    protocol::MatchInformationMessage information;
    std::vector<protocol::FieldStateMessage> fields;
    std::vector<protocol::ResolutionScenarioMessage> scenarios;
};

Recorded record(std::uint64_t seed) {
    Recorded match;
    for (const auto& bytes : standin::server::recordedMessages(standin::referee::playMatch(seed))) {
        auto message = protocol::decode<protocol::BrellumMessage>(bytes);
        if (message.matchInformation) match.information = *message.matchInformation;
        if (message.fieldState) match.fields.push_back(*message.fieldState);
        if (message.resolutionScenario) match.scenarios.push_back(*message.resolutionScenario);
    }
    return match;
}

std::string readText(const std::string& path) {
    auto read = platform::readFileNow(path);
    if (!read.ok) throw std::runtime_error(read.error);
    return read.data;
}

constexpr double SHOT_SCALE = 0.375;

/// A frame of a film, at its time from the script's start; frozen while game time stands still.
struct Shot {
    std::shared_ptr<platform::BitmapData> picture;
    int ms;
    bool frozen;
};

struct Film {
    std::vector<Shot> frames;
    /// Whether the filmed node ran, and whether the scene froze while it ran.
    bool ran = false, froze = false;
};

/// The playback with what the match module gives it: stage, resolution view, settings, the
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
        view = std::make_shared<client::match::ResolutionView>();
        stage->addChild(view);
        i.mapValue(view);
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
        auto launch = std::make_shared<client::application::MatchLaunchDatas>();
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

    /// Frames of 20 ms until the script ends, shooting one every `every` ms.
    std::vector<Shot> film(int every, int limit = 90000) {
        std::vector<Shot> frames;
        done = false;
        for (int t = 0; !done && t < limit; t += 20) {
            loop.advance(20);
            stage->frame();
            if (t % every == 0) frames.push_back(shoot(t));
        }
        return frames;
    }

    /// Plays the script in frames of 20 ms and films the middle of the view, a picture every
    /// 100 ms, from 2.5 s before the first node labelled with one of `labels` runs (a catch waits
    /// for the flight that brings the ball) until 1.5 s after it has ended.
    Film filmNode(const std::vector<std::string>& labels, int limit = 90000) {
        Film out;
        const auto& script = playback->playback().script();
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
        std::deque<Shot> before;
        done = false;
        for (; !done && t < limit && !(endedAt && t > *endedAt + 1500); t += 20) {
            loop.advance(20);
            stage->frame();
            const bool frozen = playback->playback().controller().speed() == 0;
            if (running && frozen) out.froze = true;
            if (t % 100) continue;
            if (!out.ran) {
                before.push_back(shoot(t, true));
                if (before.size() > 25) before.pop_front();
                continue;
            }
            out.frames.insert(out.frames.end(), before.begin(), before.end());
            before.clear();
            out.frames.push_back(shoot(t, true));
        }
        node->removeRunCallback(this);
        node->removeEndCallback(this);
        return out;
    }

    /// The whole stage, or `close`: its middle, where the camera looks, half as large again (but
    /// for a cut scene or screen of the overlay, which is shown whole).
    Shot shoot(int t, bool close = false) {
        std::shared_ptr<platform::BitmapData> picture;
        const auto overlay = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            view->getChildByName("scene-ui-view"));
        if (close && !(overlay && overlay->numChildren() > 0)) {
            constexpr double S = SHOT_SCALE * 1.6, W = 1024 * SHOT_SCALE, H = 600 * SHOT_SCALE;
            picture = std::make_shared<platform::BitmapData>(int(W), int(H), 0xFF000000);
            picture->draw(*stage, {S, 0, 0, S, W / 2 - 512 * S, H / 2 - 300 * S});
        } else {
            picture = platform::renderStage(*stage, 1024, 600, SHOT_SCALE);
        }
        return {picture, t, playback->playback().playing() && playback->playback().controller().speed() == 0};
    }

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

/// A sheet of at most `most` frames taken evenly from the film, five a row, each captioned with
/// its time and whether the scene stood frozen.
void sheet(const Shots& shots, const std::string& name, const std::string& title, std::vector<Shot> frames,
           std::size_t most = 30) {
    if (frames.size() > most) {
        std::vector<Shot> even;
        for (std::size_t k = 0; k < most; ++k)
            even.push_back(frames[k * (frames.size() - 1) / (most - 1)]);
        frames = std::move(even);
    }
    constexpr int PER_ROW = 5, W = int(1024 * SHOT_SCALE), H = int(600 * SHOT_SCALE), CAPTION = 18;
    const int rows = std::max<int>(1, (static_cast<int>(frames.size()) + PER_ROW - 1) / PER_ROW);
    auto page = std::make_shared<platform::Stage>(shots.loop, PER_ROW * (W + 4), 26 + rows * (H + CAPTION));
    page->color = 0x202020;
    auto label = [&](const std::string& text, double x, double y, double size) {
        auto field = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.size = size;
        format.color = 0xE8DCC0;
        field->setDefaultTextFormat(format);
        field->setSize(W * PER_ROW, size + 6);
        field->setText(text);
        field->x = x, field->y = y;
        page->addChild(field);
    };
    label(title, 6, 3, 15);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const double x = static_cast<double>(k % PER_ROW) * (W + 4);
        const double y = 26 + static_cast<double>(k / PER_ROW) * (H + CAPTION);
        auto bitmap = std::make_shared<platform::Bitmap>(frames[k].picture);
        bitmap->x = x, bitmap->y = y;
        page->addChild(bitmap);
        char time[32];
        std::snprintf(time, sizeof time, "%.1f s%s", frames[k].ms / 1000.0,
                      frames[k].frozen ? "  frozen" : "");
        label(time, x + 4, y + H + 1, 11);
    }
    shots.save(*platform::renderStage(*page, page->stageWidth, page->stageHeight), name);
}

struct Moment {
    const char* name;
    const char* title;
    /// The script nodes that play it.
    std::vector<std::string> nodes;
    std::function<bool(const protocol::ResolutionScenarioMessage&)> wanted;
    /// Only a film in which the scene froze while the node ran shows it.
    bool freezes = false;
};

bool hasInteraction(const protocol::ResolutionScenarioMessage& s, InteractionType type,
                    bool cutScene = false) {
    for (const auto& entry : s.interaction)
        if (entry.interactionDetails && entry.interactionDetails->type == type &&
            (!cutScene || entry.interactionDetails->isCutscene))
            return true;
    return false;
}

bool hasFight(const protocol::ResolutionScenarioMessage& s, protocol::FightType type) {
    for (const auto& entry : s.interaction)
        if (entry.interactionDetails && entry.interactionDetails->fightTest &&
            entry.interactionDetails->fightTest->type == type)
            return true;
    return false;
}

void playback(Shots& shots) {
    if (!platform::scene3d::View3D::available()) {
        std::fprintf(stderr, "brellum-shots: no playback pictures, OpenGL cannot start (%s)\n",
                     platform::scene3d::View3D::unavailableReason().c_str());
        return;
    }
    using FT = protocol::FightType;
    using IT = InteractionType;
    auto with = [](IT type) { return [type](const auto& s) { return hasInteraction(s, type); }; };
    auto fight = [](FT type) { return [type](const auto& s) { return hasFight(s, type); }; };
    const std::vector<Moment> moments{
        {"pass-freeze", "A pass with its freeze", {"PassFunction"}, with(IT::PASS), true},
        {"reception", "A reception", {"ReceptionFunction"}, with(IT::RECEPTION)},
        {"interception", "An interception", {"InterceptionFunction"}, with(IT::INTERCEPTION)},
        {"rebound", "A rebound", {"ReboundFunction"}, with(IT::REBOUND)},
        {"pickup", "A pick-up", {"PickUpFunction"}, with(IT::PICKUP)},
        {"fight-brawl", "A brawl", {"BrawlFunction"}, fight(FT::BRAWL)},
        {"fight-hit-and-run", "A hit and run", {"HitAndRunFunction"}, fight(FT::HIT_AND_RUN)},
        {"fight-tackle", "A tackle", {"TackleFunction"}, fight(FT::TACKLE)},
        {"fight-dodge", "A dodge", {"DodgeFunction"}, fight(FT::DODGE)},
        {"fall", "A fall", {"MovementFailFunction"}, with(IT::FALL)},
        {"class-order",
         "A class order",
         {"ClassOrderBuffFunction", "ClassOrderDebuffFunction"},
         [](const auto& s) { return !s.classOrder.empty(); }},
        {"touchdown", "A touchdown", {"TouchdownFunction"}, with(IT::TOUCHDOWN)},
        {"period",
         "A period change",
         {"PeriodFunction"},
         [](const auto& s) { return s.periodInformations.has_value(); }},
    };
    std::vector<Recorded> matches;
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        matches.push_back(record(seed));
    const auto names = client::config::StadiumsConfig::stadiumNames();
    for (const auto& moment : moments) {
        // The quietest turns first: the fewer other interactions, the clearer the moment.
        std::vector<std::pair<const Recorded*, std::size_t>> candidates;
        for (const auto& match : matches)
            for (std::size_t i = 0; i < match.scenarios.size() && i < match.fields.size(); ++i)
                if (moment.wanted(match.scenarios[i])) candidates.emplace_back(&match, i);
        std::stable_sort(candidates.begin(), candidates.end(), [](auto& a, auto& b) {
            return a.first->scenarios[a.second].interaction.size() <
                   b.first->scenarios[b.second].interaction.size();
        });
        bool shot = false;
        for (std::size_t c = 0; c < candidates.size() && c < 8 && !shot; ++c) {
            const auto& [match, i] = candidates[c];
            const int stadium = static_cast<int>(match->information.matchStadium);
            Harness harness(shots, stadium);
            harness.playback->playRecorded(match->information, match->fields[i], match->scenarios[i]);
            auto film = harness.filmNode(moment.nodes);
            if (!film.ran || (moment.freezes && !film.froze)) continue;
            const auto place = std::find_if(names.begin(), names.end(),
                                            [stadium](auto& named) { return named.first == stadium; });
            sheet(shots, "playback-" + std::string(moment.name),
                  std::string(moment.title) + ": turn " + std::to_string(match->scenarios[i].turn) + " in " +
                      (place == names.end() ? std::string("?") : place->second),
                  std::move(film.frames));
            shot = true;
        }
        if (!shot) std::fprintf(stderr, "brellum-shots: no recorded turn shows %s\n", moment.title);
    }
}

/// Each stadium's opening: the flight of its introduction, then the versus screen.
void openings(Shots& shots) {
    if (!platform::scene3d::View3D::available()) return;
    const auto match = record(1);
    for (const auto& [id, name] : client::config::StadiumsConfig::stadiumNames()) {
        Harness harness(shots, id);
        auto information = match.information;
        information.matchStadium = static_cast<protocol::Stadium>(id);
        harness.playback->playRecordedOpening(information, match.fields.front());
        constexpr int EVERY = 750;
        std::string file = name;
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        sheet(shots, "opening-" + file, "The opening of " + name, harness.film(EVERY));
    }
}

const bool registered = add("playback", playback) && add("openings", openings);

} // namespace
} // namespace brellum::shots
