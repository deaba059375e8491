// The root context's hover layers: the console, the help window, the message box, the system menu,
// the replay console, the context menu, the tooltips, drag and drop and the statistics overlay.
#include "client/application/application_context.h"

#include "client/application/color_scheme.h"
#include "client/application/message_box.h"
#include "client/application/overlays/context_menu.h"
#include "client/application/overlays/drag_drop.h"
#include "client/application/overlays/help_window.h"
#include "client/application/overlays/stats_overlay.h"
#include "client/application/overlays/system_menu.h"
#include "client/application/overlays/tooltips.h"
#include "client/replay/replay_console.h"
#include "platform/art.h"
#include "platform/mediators.h"
#include "toolkit/utils/console.h"

#include <stdexcept>

namespace brellum::client::application {

void ApplicationContext::mapOverlays() {
    using Slot = HoverLayers::Slot;
    auto& layers = injector.get<HoverLayers>();
    auto libraries =
        injector.has<platform::ArtLibraries>() ? injector.getShared<platform::ArtLibraries>() : nullptr;
    if (!libraries) throw std::logic_error("the interface art must be loaded before the root context starts");

    auto console = std::make_shared<toolkit::utils::InternalConsoleView>();
    console->setSize(1024, 300);
    toolkit::utils::InternalConsoleTarget::setView(console.get());
    injector.mapValue<toolkit::utils::IInternalConsoleView>(console);
    layers.add(Slot::LOG_CONSOLE, [console](platform::Injector&) -> std::shared_ptr<platform::DisplayObject> {
        return console;
    });

    overlays::installHelpWindow(*this);
    layers.addSingleton<overlays::HelpWindowView>(Slot::HELP_WINDOW);

    auto messageBox = libraries->create(MessageBoxView::SYMBOL);
    auto view = std::dynamic_pointer_cast<MessageBoxView>(messageBox);
    if (!view)
        throw std::logic_error(std::string(MessageBoxView::SYMBOL) + " is not made as " +
                               MessageBoxView::CLASS);
    view->setColorScheme(injector.get<IColorScheme>());
    injector.mapValue(view);
    mediatorMap->mapView<MessageBoxView, MessageBoxMediator>();
    layers.addSingleton<MessageBoxView>(Slot::MESSAGE_BOX);

    overlays::installSystemMenu(*this);
    layers.addSingleton<overlays::SystemMenuView>(Slot::SYSTEM_MENU);
    injector.mapValue(std::make_shared<replay::ReplayConsoleView>(*libraries));
    mediatorMap->mapView<replay::ReplayConsoleView, replay::ReplayConsoleMediator>();
    layers.addSingleton<replay::ReplayConsoleView>(Slot::REPLAY_CONSOLE);
    overlays::installContextMenu(*this);
    layers.addSingleton<overlays::ContextMenuFrameView>(Slot::CONTEXT_MENU);
    overlays::installTooltips(*this);
    layers.addSingleton<overlays::TooltipFrameView>(Slot::TOOLTIP);
    overlays::installDragNDrop(*this);
    overlays::installStatsOverlay(*this, _stage->scheduler());
    // LoadingScreenView is made anew at each request, so it is not mapped: modules make it.
}

} // namespace brellum::client::application
