// The root context's hover layers: the console, the help window, the message box, the system menu,
// the replay console, the context menu, the tooltips, drag and drop and the statistics overlay.
#include "client/application/application_context.h"

#include "client/replay/replay_console.h"
#include "client/shell/color_scheme.h"
#include "client/shell/message_box.h"
#include "client/shell/overlays/context_menu.h"
#include "client/shell/overlays/drag_drop.h"
#include "client/shell/overlays/help_window.h"
#include "client/shell/overlays/stats_overlay.h"
#include "client/shell/overlays/system_menu.h"
#include "client/shell/overlays/tooltips.h"
#include "platform/art.h"
#include "platform/mediators.h"
#include "toolkit/utils/console.h"

#include <stdexcept>

namespace brellum::client::application {

// Each view is mapped or installed before its layer is added, because addSingleton is given only
// the view's type and a slot. The interface art must already be in the injector, since the message
// box and the replay console are built from it.
void ApplicationContext::mapOverlays() {
    using Slot = shell::HoverLayers::Slot;
    auto& layers = injector.get<shell::HoverLayers>();
    // Asking has first turns missing art into the error below, with a text that tells the cause.
    auto libraries =
        injector.has<platform::ArtLibraries>() ? injector.getShared<platform::ArtLibraries>() : nullptr;
    if (!libraries) throw std::logic_error("the interface art must be loaded before the root context starts");

    auto console = std::make_shared<toolkit::utils::InternalConsoleView>();
    console->setSize(1024, 300);
    // The target is given a bare pointer. The copy captured by the layer's factory below keeps the
    // view alive for as long as that factory exists, and the factory hands out this same view at
    // every call.
    toolkit::utils::InternalConsoleTarget::setView(console.get());
    injector.mapValue<toolkit::utils::IInternalConsoleView>(console);
    layers.add(Slot::LOG_CONSOLE, [console](platform::Injector&) -> std::shared_ptr<platform::DisplayObject> {
        return console;
    });

    shell::overlays::installHelpWindow(*this);
    layers.addSingleton<shell::overlays::HelpWindowView>(Slot::HELP_WINDOW);

    auto messageBox = libraries->create(shell::MessageBoxView::SYMBOL);
    // The library returns a general display object, so the cast checks that the symbol was really
    // built as the view's class. A null object fails the cast too and ends in the same error.
    auto view = std::dynamic_pointer_cast<shell::MessageBoxView>(messageBox);
    if (!view)
        throw std::logic_error(std::string(shell::MessageBoxView::SYMBOL) + " is not made as " +
                               shell::MessageBoxView::CLASS);
    // Coloured before it is mapped, so whoever takes the view from the injector finds its colours
    // set.
    view->setColorScheme(injector.get<shell::IColorScheme>());
    injector.mapValue(view);
    mediatorMap->mapView<shell::MessageBoxView, shell::MessageBoxMediator>();
    layers.addSingleton<shell::MessageBoxView>(Slot::MESSAGE_BOX);

    shell::overlays::installSystemMenu(*this);
    layers.addSingleton<shell::overlays::SystemMenuView>(Slot::SYSTEM_MENU);
    injector.mapValue(std::make_shared<replay::ReplayConsoleView>(*libraries));
    mediatorMap->mapView<replay::ReplayConsoleView, replay::ReplayConsoleMediator>();
    layers.addSingleton<replay::ReplayConsoleView>(Slot::REPLAY_CONSOLE);
    shell::overlays::installContextMenu(*this);
    layers.addSingleton<shell::overlays::ContextMenuFrameView>(Slot::CONTEXT_MENU);
    shell::overlays::installTooltips(*this);
    layers.addSingleton<shell::overlays::TooltipFrameView>(Slot::TOOLTIP);
    // Drag and drop and the statistics overlay get no layer here; the overlay is handed the
    // stage's scheduler instead.
    shell::overlays::installDragNDrop(*this);
    shell::overlays::installStatsOverlay(*this, _stage->scheduler());
    // LoadingScreenView is made anew at each request, so it is not mapped: modules make it.
}

} // namespace brellum::client::application
