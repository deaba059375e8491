// The shell's pictures: the message box and the loading screen in every language, the start-up
// failure, and a contact sheet of each interface library's skins.

#include "shots.h"

#include "client/i18n/translator.h"
#include "client/replay/replay_console.h"
#include "client/shell/message_box.h"
#include "client/shell/screens.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/text_field.h"
#include "protocol/envelopes.h"

#include <algorithm>
#include <cstdio>

namespace brellum::shots {
namespace {

/// Every symbol of a library that code makes by name, in each of its labelled frames, on one sheet.
void contactSheet(const Shots& shots, const platform::ArtLibrary& library) {
    // One stage serves every page of the library: flush() empties it after each picture, so the
    // cursor x, y and rowHeight must be reset along with it.
    auto stage = std::make_shared<platform::Stage>(shots.loop, 1600, 1200);
    stage->color = 0x2A2118;
    double x = 16, y = 16, rowHeight = 0;
    int page = 0;
    auto flush = [&] {
        shots.save(*platform::renderStage(*stage, stage->stageWidth, stage->stageHeight),
                   "skins-" + library.name() + "-" + std::to_string(++page));
        stage->removeChildren();
        x = 16, y = 16, rowHeight = 0;
    };
    for (const auto& symbol : library.symbolNames()) {
        // The empty name means "as created": a symbol that is not a movie clip gets one picture
        // and no gotoAndStop.
        std::vector<std::string> frames{""};
        std::shared_ptr<platform::DisplayObject> first;
        try {
            // This first instance only tells whether the symbol can be built and which labels it
            // has. The pictures use fresh instances, because several frames of one symbol stand on
            // the sheet together.
            first = library.create(symbol);
        } catch (const platform::ArtError& e) {
            std::fprintf(stderr, "brellum-shots: %s\n", e.what()); // a skin whose class is not built yet
            continue;
        }
        if (auto probe = std::dynamic_pointer_cast<platform::MovieClip>(first)) {
            frames.clear();
            for (const auto& label : probe->currentLabels())
                frames.push_back(label.name);
            // A clip without labels falls back to the empty name, or it would be missing from the
            // sheet.
            if (frames.empty()) frames.push_back("");
        }
        for (const auto& frame : frames) {
            auto made = library.create(symbol);
            if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(made); clip && !frame.empty())
                clip->gotoAndStop(frame);
            // Measured after gotoAndStop, since each frame can have its own size and origin.
            const auto bounds = made->getBounds();
            // These limits shape the layout cell and leave the art's own scale alone. Art 30 wide
            // takes a cell of 120, and art 900 wide counts as 700.
            const double w = std::max(120.0, std::min(bounds.width, 700.0)),
                         h = std::min(bounds.height, 500.0);
            // The right margin is at 1584: with x = 1000 and w = 600 the sum is 1600, so the cell
            // opens a new row. This must come before the page test below, which needs the new y.
            if (x + w > stage->stageWidth - 16) x = 16, y += rowHeight + 40, rowHeight = 0;
            // The 24 keeps room for the caption, which starts 4 below the cell and is 16 high. A
            // cell on a fresh page ends at 16 + 500 + 24 = 540 at most, so this never saves an
            // empty page.
            if (y + h + 24 > stage->stageHeight) flush();
            // Art seldom starts at its own origin. With bounds.x = -20 the object goes to x + 20,
            // which puts its visible left edge exactly on x.
            made->x = x - bounds.x;
            made->y = y - bounds.y;
            stage->addChild(made);
            auto label = caption(symbol + (frame.empty() ? "" : " · " + frame), 300);
            label->x = x;
            label->y = y + h + 4;
            stage->addChild(label);
            x += w + 24;
            rowHeight = std::max(rowHeight, h);
        }
    }
    // Saves the last, partly filled page. A library from which nothing could be built leaves no
    // picture.
    if (stage->numChildren() > 0) flush();
}

// Each language gets its own stage and client, so no text or state carries over from the one
// before. The failed start comes last and needs one language only.
void shell(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        // startClient() returns even when the start fails, and a null context is the sign of it.
        // The exception ends this set alone: main() reports it and goes on with the next.
        auto* context = client->mainApp().context();
        if (!context) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        auto& translator = context->injector.get<client::i18n::ITranslator>();
        auto box = client::shell::MessageBoxEvent::infos(
            platform::escape(translator.getText("assets_loading_error", "ui_kit.lib")),
            translator.getText("ok"), nullptr, translator.getText("cancel"));
        context->dispatchToModules(box);
        // The manual loop stands still until it is advanced, so the box gets its 80 ms here before
        // the picture is taken.
        shots.loop.advance(80);
        shots.shootStage(*stage, std::string("message-box-") + lang);
        // The box has to go before the loading screen is added, or both would be in the second
        // picture.
        auto hide = client::shell::MessageBoxEvent::hide();
        context->dispatchToModules(hide);
        auto loading = context->injector.make<client::shell::LoadingScreenView>();
        client->mainApp().addChild(loading);
        shots.loop.advance(80);
        shots.shootStage(*stage, std::string("loading-") + lang);
        client->mainApp().removeChild(*loading);
    }
    auto stage = std::make_shared<platform::Stage>(shots.loop);
    // The last argument replaces the resource root with a folder that does not exist. The context
    // is not checked here, because a client without one is just what this picture shows.
    auto client = shots.startClient(stage, "en", {}, "/nonexistent/");
    shots.loop.advance(80);
    shots.shootStage(*stage, "startup-error");
}

void skins(Shots& shots) {
    // A started client has registered every class and font that the skins name, as in the game.
    auto stage = std::make_shared<platform::Stage>(shots.loop);
    auto client = shots.startClient(stage, "en");
    platform::ArtLibraries libraries;
    // Each library is loaded with the set of those added before it: ui_kit.lib meets an empty set,
    // ui_overlays.lib one that holds ui_kit.lib. Keep that in mind when changing the order.
    for (const char* file : {"assets/ui/ui_kit.lib", "assets/ui/ui_overlays.lib", "assets/ui/ui_login.lib",
                             "assets/ui/ui_options.lib", "assets/ui/ui_chat.lib", "assets/ui/ui_home.lib"}) {
        auto bytes = platform::readFileNow(shots.root + file);
        if (!bytes.ok) throw std::runtime_error(bytes.error);
        auto library = platform::ArtLibrary::load(bytes.data, &libraries);
        libraries.add(library);
        contactSheet(shots, *library);
    }
}

/// The replay console with two captured envelopes described.
void replayConsole(Shots& shots) {
    auto stage = std::make_shared<platform::Stage>(shots.loop);
    auto client = shots.startClient(stage, "en");
    auto* context = client->mainApp().context();
    if (!context) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
    auto& view = context->injector.get<client::replay::ReplayConsoleView>();
    view.visible = true;
    // Writes two digits for each byte, so 0x0A gives "0A". The loop variable is unsigned because a
    // negative char would index outside the digits.
    auto hex = [](const std::string& bytes) {
        static const char* digits = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : bytes)
            out += {digits[c >> 4], digits[c & 15]};
        return out;
    };
    protocol::WaitingListMessage waiting;
    waiting.availableClientCount = 12;
    waiting.matchType = protocol::WaitingListMessage::MatchType::RANDOM;
    // A comment line, then the same envelope twice, each on its own line.
    const std::string text = "// the waiting list, twice\n" +
                             hex(protocol::encode(protocol::wrap<protocol::BrellumMessage>(waiting))) + "\n" +
                             hex(protocol::encode(protocol::wrap<protocol::BrellumMessage>(waiting)));
    view.inputText().setText(text);
    client::replay::StringDataEvent describe(client::replay::ReplayConsoleRequests::DESCRIBE, text);
    context->dispatcher.dispatchEvent(describe);
    shots.loop.advance(80);
    shots.shootStage(*stage, "replay-console");
}

// add() returns true each time, so the && chain reaches all three calls. They run while the
// program's globals are initialised, before main() reads the registry.
const bool registered = add("shell", shell) && add("skins", skins) && add("replay", replayConsole);

} // namespace
} // namespace brellum::shots
