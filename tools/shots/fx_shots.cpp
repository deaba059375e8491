// The playback's art through the client's own renderer: a film strip of every effect, aura,
// class-order sign, onomatopoeia and movie (frames spread evenly over each clip), and the period and
// versus screens at their last frame.

#include "shots.h"

#include "platform/art.h"
#include "platform/io.h"
#include "platform/text_field.h"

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
};

constexpr int FRAMES = 8;

std::shared_ptr<platform::TextField> caption(const std::string& text) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = 11;
    format.color = 0xE8DCC0;
    field->setDefaultTextFormat(format);
    field->setSize(180, 16);
    field->setText(text);
    return field;
}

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
            auto label = caption(names[i]);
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
        {"assets/artworks/movies.lib", "", 0.2, 220, 135, 110, 68, "movies"},
    };
    for (const auto& strip : all)
        strips(shots, strip);
}

const bool registered = add("fx", fx);

} // namespace
} // namespace brellum::shots
