#pragma once
// The tutorial's video view: plays one video file at a time, once or in a loop, and reports the
// first end of each play. A file that cannot be played is logged and counts as ended at once, so
// the screen moves on rather than wait on a black area.

#include "client/tutorial/event/tutorial_events.h"
#include "platform/context.h"
#include "platform/display.h"
#include "platform/mediators.h"
#include "platform/video.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brellum::platform {
class Scheduler;
class SoundSystem;
} // namespace brellum::platform

namespace brellum::client::tutorial {

/// A view whose medium the tutorial view stops when it puts another view in its place.
class ITutorialCleanableScreenView {
public:
    virtual ~ITutorialCleanableScreenView() = default;
    virtual void clearView() = 0;
};

class VideoView : public platform::Sprite, public ITutorialCleanableScreenView {
public:
    /// The area's size until a file's metadata gives its own.
    static constexpr double DEFAULT_WIDTH = 640;
    static constexpr double DEFAULT_HEIGHT = 360;

    /// `sound` may be null: the videos then play without their sound track. A relative file is
    /// read below `root`.
    VideoView(platform::Scheduler& clock, platform::SoundSystem* sound, std::string root = {});

    /// Called at the first end of each play (or at once when the file cannot be played).
    void setStreamFinishedCallback(std::function<void()> callback) { _finished = std::move(callback); }
    /// Plays `file` from its start; `loop` plays it again at each end.
    void play(const std::string& file, bool loop);
    /// The videos show scaled to fit this box and centred in it, whatever their own size.
    void setFrame(double width, double height);
    /// Stops and closes the stream: nothing plays or is reported until the next play.
    void clearView() override;

    const platform::Video& area() const { return *_area; }

private:
    void statusChanged(platform::VideoStatus status, const std::string& detail);
    void ended();
    void fit();

    std::shared_ptr<platform::Video> _area;
    std::shared_ptr<platform::VideoStream> _stream;
    std::string _root;
    std::string _file;
    bool _loop = false;
    bool _playedOnce = false;
    std::function<void()> _finished;
    std::optional<std::pair<double, double>> _frame;
};

/// Plays the video screens' files and turns each first end into TutorialScreenEndedEvent.
class VideoMediator : public platform::Mediator {
public:
    VideoMediator(VideoView& view, platform::ContextDispatcher& context);
    void onRegister() override;
    void onRemove() override;

private:
    VideoView& _view;
    platform::ContextDispatcher& _context;
};

} // namespace brellum::client::tutorial
