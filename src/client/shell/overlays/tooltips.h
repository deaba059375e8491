#pragma once
// The application-wide tooltip layer. A widget raises ShowTooltipEvent on roll-over; it bubbles
// to a screen mediator, which raises it to all modules, and the layer shows one tooltip just below
// the pointer once the pointer has rested 300 ms on the widget. Roll-out, or any press or release
// anywhere, removes it.

#include "platform/art.h"
#include "platform/context.h"
#include "platform/loop.h"
#include "platform/mediators.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui/artwork.h"
#include "toolkit/ui/text_zone.h"
#include "toolkit/utils/geometry.h"

#include <memory>
#include <string>

namespace brellum::client::shell::overlays {

/// The tooltip skin: a text zone placed on a background fitted to the composed text.
class Tooltip : public toolkit::ui::ArtworkInstanceContainer {
public:
    void setFontFamily(const std::string& family);
    /// Flow markup with the factories of its inline pictures, composed at once; the background
    /// grows around it.
    void setContent(const platform::Markup& text, toolkit::ui::GraphicElements graphicElements = {});
    /// The symbol's "_bcgSprite", looked up when first needed.
    const std::shared_ptr<platform::DisplayObject>& backgroundSprite() const;
    const std::shared_ptr<toolkit::ui::TextZone>& textZone() const { return _text; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    mutable std::shared_ptr<platform::DisplayObject> _background;
    std::shared_ptr<platform::DisplayObjectContainer> _textPlace;
    std::shared_ptr<toolkit::ui::TextZone> _text;
};

class TooltipView : public Tooltip {
public:
    static constexpr double DANGERZONE_X = 1024;
    static constexpr double DANGERZONE_Y = 600;
    /// Places the top-left corner, pulled back inside the right and bottom edges.
    void setPosition(toolkit::Point2 position);

protected:
    void onConstruct() override;
};

/// The layer: takes no pointer, at the stage's origin, at most one tooltip.
class TooltipFrameView : public platform::Sprite {
public:
    TooltipFrameView();
};

class TooltipFrameMediator : public platform::Mediator {
public:
    static constexpr toolkit::Point2 OFFSET{0, 30};
    static constexpr std::int64_t SHOW_TIME_OUT = 300;

    TooltipFrameMediator(TooltipFrameView& view, platform::ModuleDispatcher& modules,
                         const platform::ArtLibraries& libraries)
        : _view(view)
        , _modules(modules)
        , _libraries(libraries) {}
    void onRegister() override;
    void onRemove() override;

private:
    void request(const toolkit::ui::ShowTooltipEvent& event);
    void restartTimer();
    void show();
    void clear();

    TooltipFrameView& _view;
    platform::ModuleDispatcher& _modules;
    const platform::ArtLibraries& _libraries;
    toolkit::logging::Logger _logger = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.client.application.tooltip.TooltipFrameMediator");
    std::shared_ptr<const toolkit::ui::ShowTooltipEvent> _request;
    platform::Timer _timer;
    std::shared_ptr<TooltipView> _tooltip;
    platform::Listeners _requestListeners, _stageListeners;
    platform::Listener _moves;
};

/// Maps the layer as a singleton of `context` (it needs platform::ArtLibraries mapped there) and
/// mediates it. The screen switcher places the view above every other overlay.
void installTooltips(platform::Context& context);

void registerTooltipClasses();

} // namespace brellum::client::shell::overlays
