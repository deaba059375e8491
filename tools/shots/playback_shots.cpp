// Turns of the stand-in's seeded matches played by the match screen's own playback, in the
// stadium the match was drawn in: one film strip a moment (a pass and its freeze, a reception, an
// interception, a rebound, a pick-up, each fight, a fall, a class order, a touchdown, a period
// change), frames taken at even steps of the turn, and each stadium's opening with its versus.

#include "shots.h"

#include "client/config/stadiums_config.h"
#include "client/i18n/translator.h"
#include "client/match/panels/panel_widgets.h"
#include "client/match/resolution/view/match_playback.h"
#include "platform/io.h"
#include "platform/scene3d.h"
#include "platform/text_field.h"
#include "standin/server/recording.h"
#include "toolkit/ui/toolkit_classes.h"

#include <algorithm>
#include <cstdio>
#include <functional>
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
        auto view = std::make_shared<client::match::ResolutionView>();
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
        playback = std::make_unique<MatchPlayback>(i);
        ended = root.dispatcher.on(client::match::ResolutionEvents::SCRIPT_ENDED,
                                   [this](platform::Event&) { done = true; });
        for (int n = 0; n < 2000 && playback->loading() == MatchPlayback::Loading::PENDING; ++n) {
            loop.advance(10);
            stage->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~Harness() { playback.reset(); }

    /// Frames of 20 ms until the script ends, shooting one every `every` ms.
    std::vector<std::shared_ptr<platform::BitmapData>> film(int every, int limit = 90000) {
        std::vector<std::shared_ptr<platform::BitmapData>> frames;
        done = false;
        for (int t = 0; !done && t < limit; t += 20) {
            loop.advance(20);
            stage->frame();
            if (t % every == 0) frames.push_back(platform::renderStage(*stage, 1024, 600, 0.25));
        }
        return frames;
    }

    platform::ManualScheduler& loop;
    std::shared_ptr<platform::Stage> stage;
    platform::Context root{nullptr, nullptr};
    std::shared_ptr<client::config::IBrellumConfig> config =
        std::make_shared<client::config::IBrellumConfig>();
    std::unique_ptr<MatchPlayback> playback;
    platform::Listener ended;
    bool done = false;
};

/// A sheet of frames, six a row, each captioned with its time.
void sheet(const Shots& shots, const std::string& name, const std::string& title,
           const std::vector<std::shared_ptr<platform::BitmapData>>& frames, int every) {
    constexpr int PER_ROW = 6, W = 256, H = 150, CAPTION = 16;
    const int rows = std::max<int>(1, (static_cast<int>(frames.size()) + PER_ROW - 1) / PER_ROW);
    auto page = std::make_shared<platform::Stage>(shots.loop, PER_ROW * (W + 4), 24 + rows * (H + CAPTION));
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
    label(title, 6, 2, 14);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const double x = static_cast<double>(k % PER_ROW) * (W + 4);
        const double y = 24 + static_cast<double>(k / PER_ROW) * (H + CAPTION);
        auto bitmap = std::make_shared<platform::Bitmap>(frames[k]);
        bitmap->x = x, bitmap->y = y;
        page->addChild(bitmap);
        label(std::to_string(static_cast<int>(k) * every / 100 / 10.0).substr(0, 4) + " s", x + 4, y + H, 10);
    }
    shots.save(*platform::renderStage(*page, page->stageWidth, page->stageHeight), name);
}

struct Moment {
    const char* name;
    const char* title;
    std::function<bool(const protocol::ResolutionScenarioMessage&)> wanted;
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
    const std::vector<Moment> moments{
        {"pass-freeze", "A pass with its freeze",
         [](const auto& s) { return hasInteraction(s, InteractionType::PASS, true); }},
        {"reception", "A reception",
         [](const auto& s) { return hasInteraction(s, InteractionType::RECEPTION); }},
        {"interception", "An interception",
         [](const auto& s) { return hasInteraction(s, InteractionType::INTERCEPTION); }},
        {"rebound", "A rebound", [](const auto& s) { return hasInteraction(s, InteractionType::REBOUND); }},
        {"pickup", "A pick-up", [](const auto& s) { return hasInteraction(s, InteractionType::PICKUP); }},
        {"fight-brawl", "A brawl", [](const auto& s) { return hasFight(s, FT::BRAWL); }},
        {"fight-hit-and-run", "A hit and run", [](const auto& s) { return hasFight(s, FT::HIT_AND_RUN); }},
        {"fight-tackle", "A tackle", [](const auto& s) { return hasFight(s, FT::TACKLE); }},
        {"fight-dodge", "A dodge", [](const auto& s) { return hasFight(s, FT::DODGE); }},
        {"fall", "A fall", [](const auto& s) { return hasInteraction(s, InteractionType::FALL); }},
        {"class-order", "A class order", [](const auto& s) { return !s.classOrder.empty(); }},
        {"touchdown", "A touchdown",
         [](const auto& s) { return hasInteraction(s, InteractionType::TOUCHDOWN); }},
        {"period", "A period change", [](const auto& s) { return s.periodInformations.has_value(); }},
    };
    std::vector<Recorded> matches;
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        matches.push_back(recordedMatch(seed));
    constexpr int EVERY = 500;
    for (const auto& moment : moments) {
        bool shot = false;
        for (const auto& match : matches) {
            for (std::size_t i = 0; i < match.scenarios.size() && !shot; ++i) {
                if (!moment.wanted(match.scenarios[i]) || i >= match.fields.size()) continue;
                Harness harness(shots, static_cast<int>(match.information.matchStadium));
                harness.playback->playRecorded(match.information, match.fields[i], match.scenarios[i]);
                const auto frames = harness.film(EVERY);
                sheet(shots, "playback-" + std::string(moment.name),
                      std::string(moment.title) + " - turn " + std::to_string(match.scenarios[i].turn),
                      frames, EVERY);
                shot = true;
            }
            if (shot) break;
        }
        if (!shot) std::fprintf(stderr, "brellum-shots: no recorded turn shows %s\n", moment.title);
    }
}

/// Each stadium's opening: the flight of its introduction, then the versus screen.
void openings(Shots& shots) {
    if (!platform::scene3d::View3D::available()) return;
    const auto match = recordedMatch(1);
    for (const auto& [id, name] : client::config::StadiumsConfig::stadiumNames()) {
        Harness harness(shots, id);
        auto information = match.information;
        information.matchStadium = static_cast<protocol::Stadium>(id);
        harness.playback->playRecordedOpening(information, match.fields.front());
        constexpr int EVERY = 750;
        std::string file = name;
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        sheet(shots, "opening-" + file, "The opening of " + name, harness.film(EVERY), EVERY);
    }
}

const bool registered = add("playback", playback) && add("openings", openings);

} // namespace
} // namespace brellum::shots
