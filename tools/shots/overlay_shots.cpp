// The shell's overlays over the sign-in screen, in every language: the help window, a tooltip at
// the stage's right edge, the context menu, an open item selector, the options panel's slider and
// the log console.

#include "shots.h"

#include "client/i18n/translator.h"
#include "client/shell/overlays/context_menu.h"
#include "client/shell/overlays/help_window.h"
#include "client/shell/overlays/overlay_events.h"
#include "client/shell/screens.h"
#include "overlay_window/stadium_selector.h"
#include "platform/art.h"
#include "toolkit/ui/item_selector.h"
#include "toolkit/utils/console.h"

namespace brellum::shots {
namespace {

using client::shell::IBrellumViewDisplayer;
using client::shell::overlays::ContextMenuLineModel;
using client::shell::overlays::ContextMenuModel;
using client::shell::overlays::DisplayContextMenuEvent;
using client::shell::overlays::HelpWindowEvent;
using client::shell::overlays::ShowOptionsEvent;

// One client per language shows all the overlays in turn, so each must be closed or removed before
// the next is pictured.
void overlays(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        auto* context = client->mainApp().context();
        if (!context) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        auto& translator = context->injector.get<client::i18n::ITranslator>();
        const std::string suffix = std::string("-") + lang;
        // Also runs a stage frame after advancing the loop, so that what the frame updates is in
        // the picture.
        auto shoot = [&](const std::string& name) {
            shots.loop.advance(80);
            stage->frame();
            shots.shootStage(*stage, name + suffix);
        };

        HelpWindowEvent help("tournament_help_title", "tournament_help_content", true);
        context->dispatchToModules(help);
        shoot("help-window");
        auto& helpWindow = context->injector.get<client::shell::overlays::HelpWindowView>();
        // Closes the window through its own button, as a player would, to clear the stage for the
        // tooltip.
        helpWindow.window()->closeButton()->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));

        // The options button of the system menu, at the stage's right edge: the tooltip keeps inside.
        stage->pointerMove({970, 24});
        // Holds the pointer still over the button; with the 80 that shoot adds, it has rested
        // there for 430 when the picture is taken.
        shots.loop.advance(350);
        shoot("tooltip-edge");
        // Moves the pointer off the button, so the tooltip does not stay for the context menu
        // picture.
        stage->pointerMove({10, 590});

        auto menu = std::make_shared<ContextMenuModel>("Rowan");
        // Every line carries a placeholder event, as none is chosen here. The last argument is
        // false for chat_ranking alone, which puts one differing line among the five; the
        // string_view makes that test compare text and not pointers.
        for (const char* key :
             {"chat_whisper", "chat_whois", "chat_ranking", "chat_challenge", "chat_ignore"})
            menu->addLine(ContextMenuLineModel(translator.getText(key),
                                               std::make_shared<platform::Event>("none"), false,
                                               std::string_view(key) != "chat_ranking"));
        DisplayContextMenuEvent open(700, 140, menu);
        context->dispatchToModules(open);
        stage->pointerMove({720, 215}); // the second line under the pointer
        shoot("context-menu");
        stage->pointerDown({10, 590}); // the click catcher closes it
        // Press and release at the same spot, far from the menu, complete the click.
        stage->pointerUp({10, 590});

        auto selector = tools::stadiumSelector(context->injector);
        selector->x = 420;
        selector->y = 120;
        // Added straight to the stage, after the client, so it is drawn above the sign-in screen.
        stage->addChild(selector);
        selector->openButton()->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
        shoot("item-selector");
        // The selector belongs to no screen of the client, so nothing else would take it off
        // before the options panel opens.
        stage->removeChild(*selector);

        ShowOptionsEvent options(true);
        context->dispatchToModules(options);
        shoot("options-slider");
        ShowOptionsEvent closeOptions(false);
        context->dispatchToModules(closeOptions);

        auto& console = context->injector.get<toolkit::utils::IInternalConsoleView>();
        // The lines are written into the console directly, one for each of three levels; nothing
        // is connected or loaded to produce them.
        console.appendLog("[LoginMediator] Connecting to 127.0.0.1:9991", toolkit::logging::Level::INFO);
        console.appendLog("[Connection] LOBBY: connection refused", toolkit::logging::Level::WARN);
        console.appendLog("[ConfigsLoader] motd.json: no text for this language",
                          toolkit::logging::Level::ERROR);
        auto& displayer = context->injector.get<IBrellumViewDisplayer>();
        // This call flips the visibility and does not set it, so it relies on the console being
        // hidden at this point. The second call below flips it back.
        displayer.toggleInternalConsoleViewVisibility();
        shoot("log-console");
        displayer.toggleInternalConsoleViewVisibility();
    }
}

const bool registered = add("overlays", overlays);

} // namespace
} // namespace brellum::shots
