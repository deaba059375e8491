#include "client/tutorial/view/video_view.h"

#include "toolkit/logging/logger.h"

#include <algorithm>

namespace brellum::client::tutorial {

namespace {
const toolkit::logging::Logger LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.tutorial.view.VideoView");
}

VideoView::VideoView(platform::Scheduler& clock, platform::SoundSystem* sound, std::string root)
    : _area(std::make_shared<platform::Video>(DEFAULT_WIDTH, DEFAULT_HEIGHT))
    , _stream(std::make_shared<platform::VideoStream>(clock, sound))
    , _root(std::move(root)) {
    // The stream lives in this view: its notices hold no reference that would keep the view alive.
    _stream->onStatus = [this](platform::VideoStatus status, const std::string& detail) {
        statusChanged(status, detail);
    };
    _stream->onMetadata = [this](const platform::VideoMetadata& metadata) {
        if (metadata.width > 0 && metadata.height > 0) {
            _area->areaWidth = metadata.width;
            _area->areaHeight = metadata.height;
            _area->invalidate();
            fit();
        }
    };
    _area->attachStream(_stream);
    addChild(_area);
}

void VideoView::play(const std::string& file, bool loop) {
    _playedOnce = false;
    _file = file;
    _loop = loop;
    _area->clear();
    _stream->play(file.starts_with('/') ? file : _root + file);
}

void VideoView::setFrame(double width, double height) {
    _frame = {width, height};
    fit();
}

void VideoView::fit() {
    if (!_frame || _area->areaWidth <= 0 || _area->areaHeight <= 0) return;
    const auto [width, height] = *_frame;
    const double scale = std::min(width / _area->areaWidth, height / _area->areaHeight);
    _area->scaleX = _area->scaleY = scale;
    _area->x = (width - _area->areaWidth * scale) / 2;
    _area->y = (height - _area->areaHeight * scale) / 2;
}

void VideoView::clearView() {
    _stream->pause();
    _stream->close();
    _area->clear();
}

void VideoView::statusChanged(platform::VideoStatus status, const std::string& detail) {
    switch (status) {
    case platform::VideoStatus::STARTED:
        return;
    case platform::VideoStatus::STOPPED_AT_END:
        if (_loop) _stream->seek(0);
        ended();
        return;
    case platform::VideoStatus::NOT_FOUND:
    case platform::VideoStatus::FAILED:
        // Never a black area that waits for ever: the screen goes on as if the video had ended.
        LOGGER.warn("The video {} cannot be played ({}): {}", _file, platform::toString(status), detail);
        ended();
        return;
    }
}

void VideoView::ended() {
    if (std::exchange(_playedOnce, true)) return;
    if (_finished) _finished();
}

VideoMediator::VideoMediator(VideoView& view, platform::ContextDispatcher& context)
    : _view(view)
    , _context(context) {
    _view.setStreamFinishedCallback([this] { _context.dispatchEvent(TutorialScreenEndedEvent()); });
}

void VideoMediator::onRegister() {
    eventMap += _context.on(VideoScreenCommandEvents::PLAY,
                            [this](VideoTutorialEvent& event) { _view.play(event.videoFile, event.loop); });
}

void VideoMediator::onRemove() {
    _view.setStreamFinishedCallback(nullptr);
}

} // namespace brellum::client::tutorial
