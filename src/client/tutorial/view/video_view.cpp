/*
 * Drives one video stream and reduces its status notices to a single end for each play. A normal
 * end, a missing file and a failure all meet in ended(), where a flag lets the first through. The
 * mediator starts the plays from the context's events and sends that end back as an event.
 */
#include "client/tutorial/view/video_view.h"

#include "toolkit/logging/logger.h"

namespace brellum::client::tutorial {

namespace {
const toolkit::logging::Logger LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.tutorial.view.VideoView");
}

VideoView::VideoView(platform::Scheduler& clock, platform::SoundSystem* sound)
    : _area(std::make_shared<platform::Video>(DEFAULT_WIDTH, DEFAULT_HEIGHT))
    , _stream(std::make_shared<platform::VideoStream>(clock, sound)) {
    // The stream lives in this view: its notices hold no reference that would keep the view alive.
    _stream->onStatus = [this](platform::VideoStatus status, const std::string& detail) {
        statusChanged(status, detail);
    };
    _stream->onMetadata = [this](const platform::VideoMetadata& metadata) {
        // Metadata without a usable size leaves the area as it was.
        if (metadata.width > 0 && metadata.height > 0) {
            _area->areaWidth = metadata.width;
            _area->areaHeight = metadata.height;
            _area->invalidate();
        }
    };
    _area->attachStream(_stream);
    addChild(_area);
}

void VideoView::play(const std::string& file, bool loop) {
    // Reset before the stream starts, so that an end or failure reported from inside its play()
    // counts for the new file.
    _playedOnce = false;
    _file = file;
    _loop = loop;
    _area->clear();
    _stream->play(file);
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
        // Rewound before the end is reported: if the callback clears the view, closing the stream
        // then comes last.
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
    // The flag is set before the callback, so a play() made from inside it can reset the flag for
    // its own end. A looped video gets past this line at its first end and returns here at the
    // later ones.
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
    // The callback holds this mediator's pointer and must not outlast it in the view.
    _view.setStreamFinishedCallback(nullptr);
}

} // namespace brellum::client::tutorial
