#pragma once
// Script actions on the audio channels, the grid of the scene and the overlay: cut scenes,
// movies, and the period and versus screens.

#include "audio/values.h"
#include "platform/display_stage.h"
#include "resolution/scene/controlled_clip.h"
#include "resolution/script/builders.h"

#include <functional>
#include <optional>
#include <vector>

namespace brellum::resolution {

class PlaySoundAction : public BaseAction {
public:
    PlaySoundAction(std::string channel, audio::AudioRequest request)
        : _channel(std::move(channel))
        , _request(std::move(request)) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;
    const audio::AudioRequest& request() const { return _request; }

private:
    std::string _channel;
    audio::AudioRequest _request;
};

/// Fades a channel out; ends when the fade is over, on the real clock.
class StopAllSoundsAction : public BaseAction, public IUpdatable {
public:
    StopAllSoundsAction(std::string channel, std::uint32_t duration)
        : _channel(std::move(channel))
        , _duration(duration) {}
    void execute(ISceneController& controller) override;
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    std::string toString() const override;

private:
    std::string _channel;
    std::uint32_t _duration;
    std::int64_t _end = 0;
};

class SetVolumeAction : public BaseAction {
public:
    SetVolumeAction(std::string channel, double volume)
        : _channel(std::move(channel))
        , _volume(volume) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::string _channel;
    double _volume;
};

class GridSizeAction : public BaseAction {
public:
    GridSizeAction(std::int32_t width, std::int32_t height)
        : _width(width)
        , _height(height) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::int32_t _width, _height;
};

class DisplayGridAction : public BaseAction {
public:
    explicit DisplayGridAction(bool show)
        : _show(show) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override {
        return std::string("DisplayGridAction{_show:") + (_show ? "true" : "false") + "}";
    }

private:
    bool _show;
};

/// Plays an animated cut scene on the overlay, the 3D scene and its characters hidden meanwhile;
/// ends when the player reports it over. A cut scene that cannot be shown is logged, the scene is
/// shown again and the action ends.
class PlayCutSceneAction : public BaseAction {
public:
    PlayCutSceneAction(std::string name, std::vector<std::int64_t> characters)
        : PlayCutSceneAction(std::move(name), std::move(characters), false, std::nullopt, false) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

protected:
    PlayCutSceneAction(std::string name, std::vector<std::int64_t> characters, bool illustration,
                       std::optional<std::int64_t> ballHolder, bool flipped)
        : _name(std::move(name))
        , _characters(std::move(characters))
        , _illustration(illustration)
        , _ballHolder(ballHolder)
        , _flipped(flipped) {}

private:
    void hide(bool hidden);
    std::string _name;
    std::vector<std::int64_t> _characters;
    /// The characters an animated cut scene hides while it plays.
    std::vector<std::shared_ptr<IBrellumer>> _hidden;
    bool _playing = false, _over = false;
    bool _illustration;
    std::optional<std::int64_t> _ballHolder;
    bool _flipped;
};

/// A colourised illustration of the characters, the ball on its holder's figure, the 3D scene
/// hidden meanwhile.
class PlayCutSceneIllustrationAction : public PlayCutSceneAction {
public:
    PlayCutSceneIllustrationAction(std::string name, std::vector<std::int64_t> characters,
                                   std::optional<std::int64_t> ballHolder, bool flipped)
        : PlayCutSceneAction(std::move(name), std::move(characters), true, ballHolder, flipped) {}
    std::string toString() const override { return BaseAction::toString(); }
};

/// A clip of an overlay library on a frame controller that the scene controller steps among its
/// updatables; ends at the clip's last frame. A clip that cannot be made or prepared is logged,
/// nothing reaches the overlay, and the action ends.
class OverlayClipAction : public BaseAction {
protected:
    struct Clip {
        std::string library, name;
        std::int32_t duration, alignment;
        bool realTime, flipped;
    };
    void play(ISceneController& controller, const Clip& clip);
    /// Fills the clip in before it reaches the overlay.
    virtual void prepare(platform::MovieClip&) {}
    /// Whether the clip stays on the overlay, at its last frame, after the action ended.
    virtual bool keepsClip() const { return false; }
    /// Told as the clip shows each of its frames.
    virtual void frameShown(platform::MovieClip&, std::int32_t /*frame*/) {}

private:
    void lastFrame();
    std::shared_ptr<IFrameController> _frames;
    std::shared_ptr<ControlledClip> _clip;
    platform::Listener _lastFrame, _frameChanged;
    /// The overlay's clips fill the window while they play (a versus screen, a period's, a movie):
    /// a large window paints them at a bounded resolution.
    platform::BoundedResolution _bounded;
};

/// A movie of the overlay, on the real clock unless built for game time; a duration stretches
/// its loop section.
class PlayMovieAction : public OverlayClipAction {
public:
    /// `ahead`: the cut scene that follows it, made ready while it plays.
    PlayMovieAction(std::string name, std::int32_t duration, std::int32_t alignment, bool realTime,
                    bool flipped, std::optional<CutSceneAhead> ahead = std::nullopt)
        : _name(std::move(name))
        , _duration(duration)
        , _alignment(alignment)
        , _realTime(realTime)
        , _flipped(flipped)
        , _ahead(std::move(ahead)) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override {
        return "PlayMovieAction{_name:\"" + _name + "\", _duration:" + std::to_string(_duration) + "}";
    }

private:
    std::string _name;
    std::int32_t _duration, _alignment;
    bool _realTime, _flipped;
    std::optional<CutSceneAhead> _ahead;
};

/// The period screen, on the game clock: two cheerleaders in the team's colour, their hair, eyes
/// and skin drawn from palettes, under the title.
class PlayPeriodAction : public OverlayClipAction {
public:
    /// Raised by the period screen, bubbling, once it is on the overlay: the last scene of a turn's
    /// playback, so what the match shows next may make itself ready while it plays.
    static constexpr const char* SHOWN = "periodScreenShown";
    /// `random` gives a number in [0, 1); without one the palettes' first colours are taken.
    PlayPeriodAction(std::string name, std::string title, toolkit::Color3 color,
                     std::function<double()> random = nullptr)
        : _name(std::move(name))
        , _title(std::move(title))
        , _color(color)
        , _random(std::move(random)) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override {
        return "PlayPeriodAction{_name:\"" + _name + "\", _title:" + _title + "}";
    }

private:
    void prepare(platform::MovieClip& clip) override;
    std::string _name, _title;
    toolkit::Color3 _color;
    std::function<double()> _random;
    std::weak_ptr<platform::DisplayObject> _screen;
};

/// The versus screen of both clubs, on the game clock; ends at its last frame and stays on show
/// until the overlay is next reset.
class PlayVersusAction : public OverlayClipAction {
public:
    /// Raised by the versus screen, bubbling, half a second before its last frame: the opening's
    /// last scene, so the planning screen that comes after it may make itself ready.
    static constexpr const char* ENDING = "versusScreenEnding";
    static constexpr std::int32_t ENDING_FRAMES = 12;
    PlayVersusAction(std::string name, std::shared_ptr<const ResolutionClubInformation> left,
                     std::shared_ptr<const ResolutionClubInformation> right)
        : _name(std::move(name))
        , _left(std::move(left))
        , _right(std::move(right)) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override { return BaseAction::toString(); }

private:
    void prepare(platform::MovieClip& clip) override;
    bool keepsClip() const override { return true; }
    void frameShown(platform::MovieClip& clip, std::int32_t frame) override;
    std::string _name;
    std::shared_ptr<const ResolutionClubInformation> _left, _right;
    bool _toldEnding = false;
};

class PlayCutSceneActionBuilder;

class PlayMovieActionBuilder : public BaseActionBuilder {
public:
    explicit PlayMovieActionBuilder(std::string name)
        : _name(std::move(name)) {}
    PlayMovieActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        return *this;
    }
    PlayMovieActionBuilder& align(std::int32_t alignment) {
        _alignment = alignment;
        return *this;
    }
    PlayMovieActionBuilder& gameTime() {
        _realTime = false;
        return *this;
    }
    PlayMovieActionBuilder& flip(bool flipped) {
        _flipped = flipped;
        return *this;
    }
    /// The illustration cut scene that follows the movie, made ready while it plays, as its options
    /// stand now. The movie is built when the next step is added, before the cut scene is: this
    /// builds it again.
    PlayMovieActionBuilder& before(const PlayCutSceneActionBuilder& scene);
    std::shared_ptr<IAction> build() override {
        return std::make_shared<PlayMovieAction>(_name, _duration, _alignment, _realTime, _flipped, _ahead);
    }

private:
    std::string _name;
    std::int32_t _duration = -1, _alignment = 1;
    bool _realTime = true, _flipped = false;
    std::optional<CutSceneAhead> _ahead;
};

class PlayPeriodActionBuilder : public BaseActionBuilder {
public:
    PlayPeriodActionBuilder(std::string name, std::string title, toolkit::Color3 color)
        : _name(std::move(name))
        , _title(std::move(title))
        , _color(color) {}
    /// The cheerleaders' colours are drawn from it when the screen shows.
    PlayPeriodActionBuilder& random(std::function<double()> source) {
        _random = std::move(source);
        return *this;
    }
    std::shared_ptr<IAction> build() override {
        return std::make_shared<PlayPeriodAction>(_name, _title, _color, _random);
    }

private:
    std::string _name, _title;
    toolkit::Color3 _color;
    std::function<double()> _random;
};

class PlayVersusActionBuilder : public BaseActionBuilder {
public:
    PlayVersusActionBuilder(std::string name, std::shared_ptr<const ResolutionClubInformation> left,
                            std::shared_ptr<const ResolutionClubInformation> right)
        : _name(std::move(name))
        , _left(std::move(left))
        , _right(std::move(right)) {}
    std::shared_ptr<IAction> build() override {
        return std::make_shared<PlayVersusAction>(_name, _left, _right);
    }

private:
    std::string _name;
    std::shared_ptr<const ResolutionClubInformation> _left, _right;
};

class PlaySoundActionBuilder : public BaseActionBuilder {
public:
    PlaySoundActionBuilder(std::string channel, std::string url)
        : _channel(std::move(channel))
        , _url(std::move(url)) {}
    /// Multiplies the volume, so that successive calls compound.
    PlaySoundActionBuilder& volume(double factor) {
        _volume *= factor;
        return *this;
    }
    PlaySoundActionBuilder& pan(double pan) {
        _pan = audio::PanData(pan);
        return *this;
    }
    PlaySoundActionBuilder& loops(std::int32_t count) {
        _loops = audio::LoopsData(count);
        return *this;
    }
    PlaySoundActionBuilder& infiniteLoop() {
        _loops = audio::LoopsData::MAX_LOOPS;
        return *this;
    }
    PlaySoundActionBuilder& crossFadeIfPossible(bool on) {
        _crossFade = on;
        return *this;
    }
    double volumeFactor() const { return _volume; }
    std::shared_ptr<IAction> build() override;

private:
    std::string _channel, _url;
    double _volume = 1;
    audio::PanData _pan = audio::PanData::CENTER;
    audio::LoopsData _loops = audio::LoopsData::NO_LOOP;
    bool _crossFade = true;
};

class StopAllSoundsActionBuilder : public BaseActionBuilder {
public:
    explicit StopAllSoundsActionBuilder(std::string channel)
        : _channel(std::move(channel)) {}
    StopAllSoundsActionBuilder& fadeFor(std::uint32_t ms) {
        _duration = ms;
        return *this;
    }
    std::shared_ptr<IAction> build() override {
        return std::make_shared<StopAllSoundsAction>(_channel, _duration);
    }

private:
    std::string _channel;
    std::uint32_t _duration = 0;
};

class SetVolumeActionBuilder : public BaseActionBuilder {
public:
    SetVolumeActionBuilder(std::string channel, double volume)
        : _channel(std::move(channel))
        , _volume(volume) {}
    std::shared_ptr<IAction> build() override { return std::make_shared<SetVolumeAction>(_channel, _volume); }

private:
    std::string _channel;
    double _volume;
};

class GridSizeActionBuilder : public BaseActionBuilder {
public:
    GridSizeActionBuilder(std::int32_t width, std::int32_t height)
        : _width(width)
        , _height(height) {}
    std::shared_ptr<IAction> build() override { return std::make_shared<GridSizeAction>(_width, _height); }

private:
    std::int32_t _width, _height;
};

class DisplayGridActionBuilder : public BaseActionBuilder {
public:
    explicit DisplayGridActionBuilder(bool show)
        : _show(show) {}
    std::shared_ptr<IAction> build() override { return std::make_shared<DisplayGridAction>(_show); }

private:
    bool _show;
};

class IBrellumerReference;

class PlayCutSceneActionBuilder : public BaseActionBuilder {
public:
    PlayCutSceneActionBuilder(std::string name, std::vector<std::int64_t> characters)
        : _name(std::move(name))
        , _characters(std::move(characters)) {}
    PlayCutSceneActionBuilder& illustration() {
        _illustration = true;
        return *this;
    }
    /// Keeps the reference's id.
    PlayCutSceneActionBuilder& ballHolder(const IBrellumerReference& holder);
    PlayCutSceneActionBuilder& flip(bool flipped) {
        _flipped = flipped;
        return *this;
    }
    std::shared_ptr<IAction> build() override;
    /// The cut scene as it will start, if it is an illustration.
    std::optional<CutSceneAhead> ahead() const;

private:
    std::string _name;
    std::vector<std::int64_t> _characters;
    bool _illustration = false;
    std::optional<std::int64_t> _ballHolder;
    bool _flipped = false;
};

} // namespace brellum::resolution
