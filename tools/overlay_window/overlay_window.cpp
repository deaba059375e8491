// The client in a real window, with keys that raise the shell's overlays over its first screen:
//   F1 help window   F2 context menu at the pointer   F3 item selector   F4 message box
//   F5 options panel F6 log console   F12 help window holding a long text (the nine stadiums)
// Tooltips show on any widget that has one. Same options as the client (--lang, --root ...).

#include "client/application/command_line.h"
#include "client/application/main_app.h"
#include "client/i18n/translator.h"
#include "client/shell/message_box.h"
#include "client/shell/overlays/context_menu.h"
#include "client/shell/overlays/help_window.h"
#include "client/shell/overlays/overlay_events.h"
#include "client/shell/screens.h"
#include "overlay_window/stadium_selector.h"
#include "platform/app.h"
#include "platform/art.h"
#include "platform/text_field.h"
#include "platform/window.h"
#include "toolkit/ui/item_selector.h"

#include <cstdio>
#include <cstdlib>

using namespace brellum;
using namespace brellum::client::application;
using namespace brellum::client::shell;

namespace {

// Handles one key press and ignores keys it does not know. Most overlays are raised by dispatching
// an event to the client's modules; the item selector is put on the stage directly, and the
// console is toggled through its displayer. The selector is passed by reference because it must
// survive from one press to the next.
void raise(platform::Stage& stage, platform::Context& context, std::uint32_t key,
           std::shared_ptr<toolkit::ui::ItemSelector>& selector) {
    auto& translator = context.injector.get<client::i18n::ITranslator>();
    switch (key) {
    case platform::Key::F1: {
        overlays::HelpWindowEvent help("tournament_help_title", "tournament_help_content", true);
        context.dispatchToModules(help);
        break;
    }
    // The function keys are reached by counting from F1, so F1 + 1 is F2 and F1 + 11 is F12. This
    // relies on their codes being consecutive.
    case platform::Key::F1 + 1: {
        auto menu = std::make_shared<overlays::ContextMenuModel>("Rowan");
        // Each entry carries a message box that repeats its own label. The label is escaped for
        // the box but given to the menu as plain text.
        for (const char* line :
             {"chat_whisper", "chat_whois", "chat_ranking", "chat_challenge", "chat_ignore"})
            menu->addLine({translator.getText(line),
                           std::make_shared<MessageBoxEvent>(MessageBoxEvent::infos(
                               platform::escape(translator.getText(line)), translator.getText("ok"))),
                           true});
        overlays::DisplayContextMenuEvent open(static_cast<int>(stage.mouseX()),
                                               static_cast<int>(stage.mouseY()), menu);
        context.dispatchToModules(open);
        break;
    }
    case platform::Key::F1 + 2:
        // A non-null selector means it is on the stage, so the key works as a toggle. It has to
        // leave the stage before the pointer is reset, since the removal dereferences it.
        if (selector) {
            stage.removeChild(*selector);
            selector.reset();
        } else {
            selector = tools::stadiumSelector(context.injector);
            selector->x = 420;
            selector->y = 120;
            stage.addChild(selector);
        }
        break;
    case platform::Key::F1 + 3: {
        auto box = MessageBoxEvent::infos(
            platform::escape(translator.getText("assets_loading_error", "assets/ui/ui_kit.lib")),
            translator.getText("ok"), nullptr, translator.getText("cancel"));
        context.dispatchToModules(box);
        break;
    }
    case platform::Key::F1 + 4: {
        overlays::ShowOptionsEvent options(true);
        context.dispatchToModules(options);
        break;
    }
    case platform::Key::F1 + 5:
        context.injector.get<IBrellumViewDisplayer>().toggleInternalConsoleViewVisibility();
        break;
    case platform::Key::F1 + 11: {
        overlays::HelpWindowEvent help("matchmaking_stadiumexplorator_title", "tournament_help_content",
                                       true);
        context.dispatchToModules(help);
        // Names and descriptions are escaped one by one while the tags around them are not, so
        // only the tags written here act as markup.
        std::string text;
        for (int stadium = 1; stadium <= 9; ++stadium)
            text +=
                "<b>" + platform::escape(translator.getEnumTranslation("stadium_name_enum", stadium)).str() +
                "</b><br/>" +
                platform::escape(translator.getEnumTranslation("stadium_description_enum", stadium)).str() +
                "<br/><br/>";
        // Replaces the text the event asked for, so it has to come after the dispatch. It also
        // relies on the window existing as soon as the dispatch returns.
        context.injector.get<overlays::HelpWindowView>().window()->contentField()->setContent(
            platform::Markup::trusted(text));
        break;
    }
    default:
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto line = parseCommandLine(args, std::getenv("BRELLUM_TOKEN"));
    // Checked before the application is created, so a wrong command line ends with code 2 and
    // opens no window.
    if (line.error || !line.resourceRoot) {
        std::fprintf(stderr, "usage: brellum-overlay-window --root SHARE_DIR [client options]\n");
        return 2;
    }
    platform::Application app(argc, argv);
    // The stage runs on the application's scheduler, so the application is declared first and
    // destroyed last.
    auto stage = std::make_shared<platform::Stage>(app.scheduler());
    BrellumClient client(stage, *line.resourceRoot + "/", line.parameters);
    platform::Window window(*stage, "Brellum overlays");
    // Closing the window ends the event loop, and exec() below then returns 0.
    window.onClose = [&app] {
        app.quit(0);
        return true;
    };
    // Declared before the listener whose callback refers to it, so it outlives that listener.
    std::shared_ptr<toolkit::ui::ItemSelector> selector;
    platform::Listener keys = stage->on(platform::KeyboardEvent::KEY_DOWN, [&](platform::Event& e) {
        // There may be no context yet, in which case the key press is dropped.
        if (auto* context = client.mainApp().context())
            raise(*stage, *context, e.as<platform::KeyboardEvent>()->keyCode, selector);
    });
    window.show();
    // Frames have to be started before exec(), which blocks until the application quits.
    stage->startFrames();
    const int code = app.exec();
    stage->stopFrames();
    return code;
}
