// Writes a picture of every screen and every skin, drawn offscreen by the client's own renderer, at
// the stage's size and at twice it, so that a person can look at all of them in one place.
//   brellum-shots OUT_DIR [RESOURCE_ROOT] [SET ...]

#include "shots.h"

#include "platform/app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace brellum::shots {
namespace {

// The map is a local static so that it exists at the first call. The sets register from the
// initialisers of other files, whose order among files is not fixed, and a plain global might not
// be built yet.
std::map<std::string, ShotSet>& registry() {
    static std::map<std::string, ShotSet> sets;
    return sets;
}

} // namespace

// A second set under the same name replaces the first. The result exists so that a call can
// initialise a constant.
bool add(const std::string& name, ShotSet shots) {
    registry()[name] = std::move(shots);
    return true;
}

std::shared_ptr<platform::TextField> caption(const std::string& text, double width) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = 11;
    format.color = 0xE8DCC0;
    field->setDefaultTextFormat(format);
    field->setSize(width, 16);
    field->setText(text);
    return field;
}

// The folder must exist already; main() creates it. Paths go to stdout and errors to stderr, so
// stdout can be read as a list of the pictures.
void Shots::save(const platform::BitmapData& image, const std::string& name) const {
    const std::string path = out + "/" + name + ".png";
    image.savePng(path);
    std::printf("%s\n", path.c_str());
}

void Shots::shootStage(platform::Stage& stage, const std::string& name) const {
    // Sent once for both sizes. The loop does not move between the two renders, so they show the
    // same moment.
    stage.sendRenderNotices();
    save(*platform::renderStage(stage, 1024, 600, 1), name);
    save(*platform::renderStage(stage, 1024, 600, 2), name + "@2x");
}

void Shots::shootWindow(platform::Stage& stage, const std::string& name) const {
    // The height decides the scale: 1080 / 600 = 1.8. The stage is then 1024 * 1.8 = 1843.2 wide,
    // which leaves a black band of 38.4 on either side and none above or below.
    const double scale = 1080.0 / 600;
    stage.sendRenderNotices();
    platform::Renderer renderer;
    platform::BitmapData image(1920, 1080, 0xFF000000);
    renderer.damage(stage, 1920, 1080, scale, {(1920 - 1024 * scale) / 2, 0});
    renderer.paint(image, 0xFF000000);
    save(image, name + "-1920x1080");
}

std::unique_ptr<client::application::BrellumClient>
Shots::startClient(std::shared_ptr<platform::Stage> stage, const std::string& lang,
                   std::map<std::string, std::string> parameters, const std::string& otherRoot) const {
    // emplace() does not overwrite, so a "lang" already among the parameters wins over the
    // argument.
    parameters.emplace("lang", lang);
    auto client = std::make_unique<client::application::BrellumClient>(
        stage, otherRoot.empty() ? root : otherRoot, std::move(parameters));
    // Waits at most 50 * 40 = 2000 ms of the manual loop's time and stops as soon as there is a
    // context. Running out of rounds is not an error here: callers that need the context check it
    // themselves.
    for (int i = 0; i < 50 && !client->mainApp().context(); ++i)
        loop.advance(40);
    return client;
}

} // namespace brellum::shots

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const auto usage = [](std::FILE* to) {
        std::fprintf(to, "usage: brellum-shots OUT_DIR [RESOURCE_ROOT|-] [SET ...]\n"
                         "Renders every set, or the sets named, into OUT_DIR. Sets:\n");
        for (const auto& [name, set] : brellum::shots::registry())
            std::fprintf(to, "  %s\n", name.c_str());
    };
    // The count is tested first, so argv[1] is read only when it exists. An argument with a
    // leading dash is never taken as the output folder.
    if (argc < 2 || std::string_view(argv[1]).starts_with('-')) {
        const bool asked =
            argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
        usage(asked ? stdout : stderr);
        return asked ? 0 : 2;
    }
    // Without a root, or with "-", the resources are looked for beside the program's folder:
    // /opt/x/bin/brellum-shots gives /opt/x/share/brellum/. The final slash matters because file
    // names are simply appended to the root.
    const std::string root =
        argc > 2 && std::string(argv[2]) != "-"
            ? std::string(argv[2]) + "/"
            : (fs::canonical("/proc/self/exe").parent_path().parent_path() / "share" / "brellum").string() +
                  "/";
    fs::create_directories(argv[1]);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Built after the variable above is set, as Qt chooses its platform when the application
    // starts. The 0 in setenv keeps a value the user has already set.
    brellum::platform::Application app(argc, argv);
    brellum::platform::ManualScheduler loop;
    brellum::shots::Shots shots{argv[1], root, loop};
    // Set names start at the fourth argument, so "-" has to hold the root's place when sets are
    // named. With two arguments both ends are equal and the empty list means every set.
    std::vector<std::string> wanted(argv + std::min(argc, 3), argv + argc);
    int failures = 0;
    for (auto& [name, set] : brellum::shots::registry()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) continue;
        try {
            // Each set draws its random choices (an opening's flight) from the same start, whichever
            // sets ran before it: its pictures are the same alone, after others and run after run.
            loop.seed(1);
            set(shots);
        } catch (const std::exception& e) {
            // A failed set does not stop the others, but it makes the exit code 1. Code 2 is kept
            // for wrong usage.
            std::fprintf(stderr, "brellum-shots: %s: %s\n", name.c_str(), e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
