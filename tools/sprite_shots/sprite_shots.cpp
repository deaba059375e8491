// Contact sheets of the characters as the engine draws them: every class and gender in two clubs'
// colours, the six directions of a run, and film strips of animations, one frame a cell.

#include "platform/app.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "sprites/character.h"

#include <cstdio>
#include <filesystem>

using namespace brellum;
using namespace brellum::sprites;

namespace {

const toolkit::Color3 HAIR{92, 58, 30}, EYES{40, 90, 160}, SKIN{226, 180, 140};
const toolkit::Color3 CLUB_A{200, 40, 40}, CLUB_B{40, 90, 200};
constexpr double CELL_W = 90, CELL_H = 130;

// One picture in the making. The root shows the figures' animations while owned keeps the figures
// themselves alive; as they are held by pointer, the vector can grow without moving a figure whose
// provider place() has returned.
struct Sheet {
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::vector<std::unique_ptr<BrellumerSprite>> owned;
    Sheet(int columns, int rows) {
        root->graphics.beginFill(0xE8E4DA);
        root->graphics.drawRect(0, 0, columns * CELL_W, rows * CELL_H);
        root->graphics.endFill();
    }
    // Columns and rows count from 0 and are not checked against the sheet's size. Column 2, row 1
    // puts the figure at x = 2 * 90 + 45 = 225 and y = 130 + 130 - 12 = 248, 12 above the cell's
    // bottom edge. The caller picks the animation on the returned provider and must not use it
    // once the sheet is gone.
    SpindrelAnimationProvider& place(int cls, int gender, toolkit::Color3 club, int column, int row) {
        owned.push_back(std::make_unique<BrellumerSprite>(cls, gender, 0, HAIR, EYES, SKIN, club));
        auto* provider = owned.back()->getAnimationProvider();
        auto sprite = provider->currentAnimation();
        sprite->x = column * CELL_W + CELL_W / 2;
        sprite->y = row * CELL_H + CELL_H - 12;
        root->addChild(sprite);
        return *provider;
    }
    void save(const std::string& path) const {
        platform::captureBitmap(*root, 2)->savePng(path);
        std::printf("%s\n", path.c_str());
    }
};

/// The match ball as the art draws it, one drawing a direction.
struct ArtBall : IEquipementData {
    std::shared_ptr<platform::ArtLibrary> library;
    std::vector<std::shared_ptr<platform::DisplayObject>> drawings;
    explicit ArtBall(const std::string& path) {
        const auto bytes = platform::readFileNow(path);
        if (!bytes.ok) throw std::runtime_error("no ball art: " + bytes.error);
        library = platform::ArtLibrary::load(bytes.data);
        for (int d = 0; d < 8; ++d)
            drawings.push_back(library->create("brellballe_" + std::to_string(d)));
    }
    // Hands out the same drawing on each call, so figures that shared an ArtBall would share its
    // display objects. The direction must be below 8; there is no range check.
    std::shared_ptr<platform::DisplayObject> getSprite(unsigned d) override { return drawings[d]; }
    std::vector<unsigned> getDirections() const override { return {0, 1, 2, 3, 4, 5, 6, 7}; }
};

// A fixed 400 turns, not a wait for the loop to run dry: work queued by one flush has later ones
// to run in.
void pump(platform::ManualScheduler& loop) {
    for (int i = 0; i < 400; ++i)
        loop.flush();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brellum-shots-sprites OUT_DIR\n");
        return 2;
    }
    platform::Application app(argc, argv);
    platform::ManualScheduler loop; // after the application, so the files load on it
    const std::string out = argv[1];
    std::filesystem::create_directories(out);
    const std::string share = std::string(BRELLUM_SHARE_DIR) + "/assets/sprites/";
    SpindrelProxy proxy;
    proxy.initPaths(share + "bones/", share + "skins/", share + "bones/index.xml");
    pump(loop);
    if (proxy.state() != SpindrelProxy::INITIALIZED) {
        std::fprintf(stderr, "the sprite engine did not start\n");
        return 1;
    }

    { // every class and gender, in both clubs' colours
        // Columns are classes 1 to 14; rows pair the clubs within a gender: gender 2 in CLUB_B
        // lands on row (2 - 1) * 2 + 1 = 3.
        Sheet sheet(14, 4);
        for (int cls = 1; cls <= 14; ++cls)
            for (int g = 1; g <= 2; ++g)
                for (int club = 0; club < 2; ++club)
                    sheet.place(cls, g, club ? CLUB_B : CLUB_A, cls - 1, (g - 1) * 2 + club)
                        .setAnimationAndAngle(BrellumerAnimKeys::STATIC, 60);
        pump(loop);
        sheet.save(out + "/figures.png");
    }
    // Declared outside the block so that the balls outlive the sheet, whose figures are handed
    // references to them by displayBall().
    std::vector<std::unique_ptr<ArtBall>> balls;
    { // the six directions of a run, at the same frame, carrying the ball; column d shows direction d
        Sheet sheet(6, 2);
        for (int d = 0; d < 6; ++d)
            for (int g = 1; g <= 2; ++g) {
                auto& provider = sheet.place(g == 1 ? 5 : 2, g, g == 1 ? CLUB_A : CLUB_B, d, g - 1);
                // Direction 0 gets (0 + 4) % 6 * 60 + 30 = 270 degrees, direction 1 gets 330 and
                // direction 2 wraps round to 30.
                provider.setAnimationAndAngle(BrellumerAnimKeys::COURSE_NORMALE, ((d + 4) % 6) * 60 + 30);
                balls.push_back(std::make_unique<ArtBall>(share + "brellball.lib"));
                provider.displayBall(true, *balls.back());
            }
        pump(loop);
        for (auto& child : sheet.root->children())
            if (auto sprite = std::dynamic_pointer_cast<SpindrelSprite>(child))
                if (auto clip = std::dynamic_pointer_cast<ScriptedAnimation>(sprite->rawAnimation()))
                    clip->moveTo(3);
        sheet.save(out + "/directions.png");
    }
    // film strips: every frame of a clip in each drawn direction
    for (const AnimationKey& key :
         {BrellumerAnimKeys::COURSE_NORMALE, BrellumerAnimKeys::LANCER_DEVANT, BrellumerAnimKeys::RECEPTION,
          BrellumerAnimKeys::TAMPON_FACE, BrellumerAnimKeys::TOUCHDOWN, BrellumerAnimKeys::STATIC_FIRE}) {
        // The sheet's width depends on the clip's length, so a throwaway figure of the class and
        // gender used below loads the clip first and gives its frame count.
        BrellumerSprite probe(6, 1, 0, HAIR, EYES, SKIN, CLUB_A);
        probe.getAnimationProvider()->setAnimationAndAngle(key, 60);
        pump(loop);
        const int frames = static_cast<int>(probe.getAnimationProvider()->currentAnimation()->maxFrame());
        // No frames means no columns: the key is skipped and no picture is written for it.
        if (frames == 0) continue;
        Sheet sheet(frames, 3);
        const double angles[] = {60, 120, 180}; // directions 2, 3 and 4, the drawn ones
        for (int row = 0; row < 3; ++row)
            for (int f = 0; f < frames; ++f)
                sheet.place(6, 1, CLUB_A, f, row).setAnimationAndAngle(key, angles[row]);
        pump(loop);
        // Children come in the order place() added them, row by row, so i % frames is the column.
        // With 8 frames, i = 7 shows frame 8 and i = 8 starts the next row at frame 1. The count
        // relies on every figure passing both casts, as i moves on only for those that do.
        int i = 0;
        for (auto& child : sheet.root->children())
            if (auto sprite = std::dynamic_pointer_cast<SpindrelSprite>(child))
                if (auto clip = std::dynamic_pointer_cast<ScriptedAnimation>(sprite->rawAnimation())) {
                    sprite->stopAnimation();
                    clip->moveTo(i++ % frames + 1);
                }
        sheet.save(out + "/anim_" + key.value() + ".png");
    }
    // every class and gender in every direction of the clips that the panels and the tutorial show,
    // at their middle frame: row 2 * (class - 1) + gender - 1, column d shows direction d
    for (const AnimationKey& key : {BrellumerAnimKeys::STATIC, BrellumerAnimKeys::STATIC_AIR,
                                    BrellumerAnimKeys::STATIC_EARTH, BrellumerAnimKeys::STATIC_FIRE,
                                    BrellumerAnimKeys::STATIC_WATER, BrellumerAnimKeys::STATIC_KO_FACE}) {
        Sheet sheet(6, 28);
        for (int cls = 1; cls <= 14; ++cls)
            for (int g = 1; g <= 2; ++g)
                for (int d = 0; d < 6; ++d)
                    sheet.place(cls, g, CLUB_A, d, (cls - 1) * 2 + g - 1)
                        .setAnimationAndAngle(key, ((d + 5) % 6) * 60.0);
        pump(loop);
        for (auto& child : sheet.root->children())
            if (auto sprite = std::dynamic_pointer_cast<SpindrelSprite>(child))
                if (auto clip = std::dynamic_pointer_cast<ScriptedAnimation>(sprite->rawAnimation())) {
                    sprite->stopAnimation();
                    // Frames count from 1 and the division drops the remainder: 10 frames give
                    // frame 6, 7 give 4 and a single one gives 1.
                    clip->moveTo(clip->frameCount() / 2 + 1);
                }
        sheet.save(out + "/classes_" + key.value() + ".png");
    }
    // Each sheet and probe has gone out of scope by now, so the figures are destroyed before the
    // engine is shut down.
    proxy.destroy();
    return 0;
}
