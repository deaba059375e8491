/*
 * Runs one help clip at a time from a single frame listener, which serves both a clip that plays
 * and a name that yields none. While the listener is held an end is still due; once it is dropped,
 * by an end or by clearing, none is reported. The mediator brings plays and cleans in from the
 * context and sends the ends out.
 */
#include "client/tutorial/view/clip_view.h"

#include "toolkit/logging/logger.h"

namespace brellum::client::tutorial {

namespace {
const toolkit::logging::Logger LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.tutorial.view.ClipView");
}

ClipView::ClipView(const resolution::IClipRegistry& registry, const config::IBrellumConfig& config)
    : _registry(registry)
    , _config(config) {
    mouseEnabled = false;
    setMouseChildren(false);
}

void ClipView::play(const std::string& name) {
    // Drops the earlier clip's listener too, so a clip replaced midway reports no end.
    clearView();
    const auto file = _config.tutoStrategicHelpFile();
    _clip = std::dynamic_pointer_cast<platform::MovieClip>(_registry.instanciate(file, name));
    if (!_clip) {
        LOGGER.warn("No help clip {} in {}: its screen goes on as if it had played", name, file);
        // Reported on the next frame, as a clip of one frame would be, never from inside play().
        _frames = on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) { end(); });
        return;
    }
    _clip->gotoAndStop(1);
    // The listener is the view's, so it does not keep the clip alive once cleared.
    _frames = _clip->on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) { frame(); });
    addChild(_clip);
    _clip->play();
}

void ClipView::frame() {
    // A clip of 10 frames passes here untouched until frame 10 is seen; a clip of one frame ends
    // at its first notice.
    if (_clip && _clip->currentFrame() >= _clip->totalFrames()) {
        _clip->stop();
        end();
    }
}

void ClipView::end() {
    // Dropped before the callback runs: the callback may call play(), whose new listener a later
    // reset would remove.
    _frames.reset();
    if (_ended) _ended();
}

void ClipView::clearView() {
    _frames.reset();
    if (!_clip) return;
    _clip->stop();
    removeChild(*_clip);
    _clip.reset();
}

ClipMediator::ClipMediator(ClipView& view, platform::ContextDispatcher& context)
    : _view(view)
    , _context(context) {
    _view.setPlayEndedCallback([this] { _context.dispatchEvent(TutorialScreenEndedEvent()); });
}

void ClipMediator::onRegister() {
    eventMap += _context.on(OverlayTutorialEvent::PLAY, [this](OverlayTutorialEvent& event) {
        if (event.clip) _view.play(*event.clip);
    });
    eventMap += _context.on(OverlayTutorialEvent::CLEAN, [this](platform::Event&) { _view.clearView(); });
}

void ClipMediator::onRemove() {
    // The callback captures this mediator, so the view must not keep it; end() accepts an empty
    // one.
    _view.setPlayEndedCallback(nullptr);
}

} // namespace brellum::client::tutorial
