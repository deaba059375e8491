// Writes a picture of every screen and every skin, drawn offscreen by the client's own renderer, at
// the stage's size and at twice it, so that a person can look at all of them in one place.

#include "client/application/main_app.h"
#include "client/application/message_box.h"
#include "client/i18n/translator.h"
#include "platform/app.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/render.h"
#include "platform/text_field.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace brellum;
namespace fs = std::filesystem;

namespace {

std::string g_out;
std::string g_root;

void save(const platform::BitmapData& image, const std::string& name) {
    const std::string path = g_out + "/" + name + ".png";
    image.savePng(path);
    std::printf("%s\n", path.c_str());
}

void shootStage(platform::Stage& stage, const std::string& name) {
    save(*platform::renderStage(stage, 1024, 600, 1), name);
    save(*platform::renderStage(stage, 2048, 1200, 2), name + "@2x");
}

std::shared_ptr<platform::TextField> caption(const std::string& text) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = 11;
    format.color = 0xE8DCC0;
    field->setDefaultTextFormat(format);
    field->setSize(300, 16);
    field->setText(text);
    return field;
}

/// Every symbol of a library that code makes by name, in each of its labelled frames, on one sheet.
void contactSheet(const platform::ArtLibrary& library, platform::Scheduler& loop) {
    auto stage = std::make_shared<platform::Stage>(loop, 1600, 1200);
    stage->color = 0x2A2118;
    double x = 16, y = 16, rowHeight = 0;
    int page = 0;
    auto flush = [&] {
        save(*platform::renderStage(*stage, stage->stageWidth, stage->stageHeight),
             "skins-" + library.name() + "-" + std::to_string(++page));
        stage->removeChildren();
        x = 16, y = 16, rowHeight = 0;
    };
    for (const auto& symbol : library.symbolNames()) {
        std::vector<std::string> frames{""};
        std::shared_ptr<platform::DisplayObject> first;
        try {
            first = library.create(symbol);
        } catch (const platform::ArtError& e) {
            std::fprintf(stderr, "brellum-shots: %s\n", e.what()); // a skin whose class is not built yet
            continue;
        }
        if (auto probe = std::dynamic_pointer_cast<platform::MovieClip>(first)) {
            frames.clear();
            for (const auto& label : probe->currentLabels())
                frames.push_back(label.name);
            if (frames.empty()) frames.push_back("");
        }
        for (const auto& frame : frames) {
            auto made = library.create(symbol);
            if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(made); clip && !frame.empty())
                clip->gotoAndStop(frame);
            const auto bounds = made->getBounds();
            const double w = std::max(120.0, std::min(bounds.width, 700.0)),
                         h = std::min(bounds.height, 500.0);
            if (x + w > stage->stageWidth - 16) x = 16, y += rowHeight + 40, rowHeight = 0;
            if (y + h + 24 > stage->stageHeight) flush();
            made->x = x - bounds.x;
            made->y = y - bounds.y;
            stage->addChild(made);
            auto label = caption(symbol + (frame.empty() ? "" : " · " + frame));
            label->x = x;
            label->y = y + h + 4;
            stage->addChild(label);
            x += w + 24;
            rowHeight = std::max(rowHeight, h);
        }
    }
    if (stage->numChildren() > 0) flush();
}

std::unique_ptr<client::application::BrellumClient> startClient(platform::ManualScheduler& loop,
                                                                std::shared_ptr<platform::Stage> stage,
                                                                const std::string& root,
                                                                const std::string& lang) {
    auto client = std::make_unique<client::application::BrellumClient>(
        stage, root, std::map<std::string, std::string>{{"lang", lang}});
    for (int i = 0; i < 50 && !client->mainApp().context(); ++i)
        loop.advance(40);
    return client;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brellum-shots OUT_DIR [RESOURCE_ROOT]\n");
        return 2;
    }
    g_out = argv[1];
    g_root =
        argc > 2
            ? std::string(argv[2]) + "/"
            : (fs::canonical("/proc/self/exe").parent_path().parent_path() / "share" / "brellum").string() +
                  "/";
    fs::create_directories(g_out);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::Application app(argc, argv);
    platform::ManualScheduler loop;

    for (const char* lang : {"en", "fr", "de", "es"}) {
        auto stage = std::make_shared<platform::Stage>(loop);
        auto client = startClient(loop, stage, g_root, lang);
        auto* context = client->mainApp().context();
        if (!context) {
            std::fprintf(stderr, "brellum-shots: the client did not start: %s\n",
                         client->mainApp().errorText().c_str());
            return 1;
        }
        auto& translator = context->injector.get<client::i18n::ITranslator>();
        auto box = client::application::MessageBoxEvent::infos(
            platform::escape(translator.getText("assets_loading_error", "ui_kit.lib")),
            translator.getText("ok"), nullptr, translator.getText("cancel"));
        context->dispatchToModules(box);
        loop.advance(80);
        shootStage(*stage, std::string("message-box-") + lang);
        auto hide = client::application::MessageBoxEvent::hide();
        context->dispatchToModules(hide);
        auto loading = context->injector.make<client::application::LoadingScreenView>();
        client->mainApp().addChild(loading);
        loop.advance(80);
        shootStage(*stage, std::string("loading-") + lang);
        client->mainApp().removeChild(*loading);
    }

    {
        auto stage = std::make_shared<platform::Stage>(loop);
        auto client = startClient(loop, stage, "/nonexistent", "en");
        loop.advance(80);
        shootStage(*stage, "startup-error");
    }

    platform::ArtLibraries libraries;
    for (const char* file : {"assets/ui/ui_kit.lib", "assets/ui/ui_overlays.lib"}) {
        auto bytes = platform::readFileNow(g_root + file);
        if (!bytes.ok) {
            std::fprintf(stderr, "brellum-shots: %s\n", bytes.error.c_str());
            return 1;
        }
        auto library = platform::ArtLibrary::load(bytes.data, &libraries);
        libraries.add(library);
        contactSheet(*library, loop);
    }
    return 0;
}
