// The playback's art through the client's own renderer: a film strip of every effect, aura,
// class-order sign, onomatopoeia and movie (frames spread evenly over each clip), and the period and
// versus screens at their last frame.

#include "shots.h"

#include "cutscene_cast.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/text_field.h"
#include "sprites/illustration.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace brellum::shots {
namespace {

struct Strip {
    const char* file;
    const char* only; // symbols whose name matches
    double scale;     // of each frame
    double cellWidth, cellHeight;
    double originX, originY; // where a clip's registration point sits in its cell
    const char* name;
    // a clip drawn beyond its cell (as a movie beyond the stage) is kept to it by a mask; a page
    // with such a mask draws the mask layers of other clips wrongly, so it gets a page of its own
    const char* clipped = nullptr;
};

constexpr int FRAMES = 8;

std::shared_ptr<platform::ArtLibrary> load(const Shots& shots, const std::string& file) {
    auto bytes = platform::readFileNow(shots.root + file);
    if (!bytes.ok) throw std::runtime_error(bytes.error);
    return platform::ArtLibrary::load(bytes.data);
}

/// One row a clip: its name, then FRAMES frames from the first to the last.
void strips(const Shots& shots, const Strip& strip) {
    const auto library = load(shots, strip.file);
    const std::regex only(strip.only);
    std::vector<std::string> names;
    for (const auto& symbol : library->symbolNames())
        if (std::regex_search(symbol, only)) names.push_back(symbol);
    const int rowsPerPage = std::max(1, int(1160 / strip.cellHeight));
    const double width = 190 + FRAMES * strip.cellWidth;
    for (std::size_t first = 0, page = 1; first < names.size(); first += rowsPerPage, ++page) {
        auto stage = std::make_shared<platform::Stage>(shots.loop, int(width), 1200);
        stage->color = 0x4E5E3E;
        const std::size_t last = std::min(names.size(), first + rowsPerPage);
        for (std::size_t i = first; i < last; ++i) {
            const double y = double(i - first) * strip.cellHeight;
            auto label = caption(names[i], 180);
            label->x = 8, label->y = y + strip.cellHeight / 2 - 8;
            stage->addChild(label);
            auto probe = std::dynamic_pointer_cast<platform::MovieClip>(library->create(names[i]));
            const int total = probe ? probe->totalFrames() : 1;
            for (int k = 0; k < FRAMES && k < total; ++k) {
                const int frame = total <= FRAMES ? k + 1 : 1 + k * (total - 1) / (FRAMES - 1);
                auto clip = std::dynamic_pointer_cast<platform::MovieClip>(library->create(names[i]));
                if (!clip) continue;
                clip->gotoAndStop(frame);
                clip->scaleX = clip->scaleY = strip.scale;
                clip->x = 190 + k * strip.cellWidth + strip.originX;
                clip->y = y + strip.originY;
                // each frame keeps to its cell, as the window keeps a movie to the stage
                auto cell = std::make_shared<platform::Shape>();
                cell->graphics.beginFill(0xFFFFFF);
                cell->graphics.drawRect(190 + k * strip.cellWidth, y, strip.cellWidth - 4,
                                        strip.cellHeight - 4);
                stage->addChild(cell);
                clip->mask = cell;
                stage->addChild(clip);
            }
        }
        shots.save(*platform::renderStage(*stage, stage->stageWidth, stage->stageHeight),
                   std::string("fx-") + strip.name + "-" + std::to_string(page));
    }
}

void fx(Shots& shots) {
    const Strip all[] = {
        {"assets/fx/fx.lib", "^FX_aura", 1.0, 180, 190, 90, 170, "auras"},
        {"assets/fx/fx.lib", "^FX_(?!aura|caster|target)", 1.0, 150, 150, 75, 115, "effects"},
        {"assets/fx/fx.lib", "^FX_(caster|target)", 1.0, 150, 130, 75, 75, "class-orders"},
        {"assets/fx/onomatopoeia.lib", "", 1.0, 130, 125, 65, 110, "onomatopoeias"},
        {"assets/artworks/movies.lib", "^(?!passerelle$)", 0.2, 220, 135, 110, 68, "movies"},
        {"assets/artworks/movies.lib", "^passerelle$", 0.2, 230, 140, 115, 70, "transition", "passerelle"},
    };
    for (const auto& strip : all)
        strips(shots, strip);
}

/// Every illustration cut scene two thirds through, its figures two characters in two clubs'
/// colours, the first one holding the ball, on a 1024 by 600 stage.
void cutscenes(Shots& shots) {
    sprites::registerIllustrationClasses();
    const auto library = load(shots, "assets/artworks/cutscene-illustration.lib");
    const CutsceneCast cast;
    for (const auto& name : library->symbolNames()) {
        if (name.rfind("Illustration_", 0) != 0) continue;
        // A cut scene of an action that runs the other way is shown mirrored.
        for (const bool mirrored : {false, true}) {
            auto stage = std::make_shared<platform::Stage>(shots.loop);
            auto clip = library->createAs<sprites::BrellumerIllustration>(name);
            clip->initFrom({&cast.first, &cast.second}, &cast.first);
            clip->gotoAndStop(std::max(1, clip->totalFrames() * 2 / 3));
            clip->x = 512, clip->y = 300;
            if (mirrored) clip->scaleX = -1;
            stage->addChild(clip);
            shots.loop.advance(80); // figures show from the display frame after their arrival
            shots.save(*platform::renderStage(*stage, stage->stageWidth, stage->stageHeight),
                       "cutscene-" + name + (mirrored ? "-mirrored" : ""));
        }
    }
}

const bool registered = add("fx", fx) && add("cutscenes", cutscenes);

} // namespace
} // namespace brellum::shots
