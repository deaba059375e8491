#pragma once
// How the client runs: a sampler fed once a display frame that counts frames and reads the
// process's memory over windows of a little more than a second, and a 70 by 100 read-out of it
// with a scrolling graph whose clicks lower (lower half) or raise (upper half) the frame rate.

#include "platform/display.h"
#include "platform/loop.h"
#include "platform/text_field.h"
#include "toolkit/logging/logger.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::toolkit::utils {

class IStatsLogging {
public:
    virtual ~IStatsLogging() = default;
    virtual void displayInfo(int width, int height, int frameRate, const std::string& name) = 0;
    virtual void end() = 0;
    virtual void log(std::int64_t time) = 0;
};

class Stats {
public:
    /// Bytes: 64 bits, so that a client above 2 GiB still reads right.
    using MemoryReader = std::function<std::uint64_t()>;
    /// The four display lines, in order: frames, frame time, memory, highest memory.
    enum Line { FPS, MS, MEM, MEM_MAX };

    explicit Stats(const platform::Scheduler& clock, MemoryReader memory = {});
    virtual ~Stats() = default;
    /// With `logging`, every closed window is logged to the logger "Stats".
    static std::unique_ptr<Stats> buildStats(bool logging, const platform::Scheduler& clock,
                                             MemoryReader memory = {});

    unsigned fps() const { return _fps; }
    /// MiB, 3 decimals; NaN before the first window closed.
    double mem() const { return _mem; }
    double memMax() const { return _memMax; }
    const std::array<std::string, 4>& lines() const { return _lines; }
    void setLine(Line line, std::string text) { _lines[line] = std::move(text); }

    void start(int width, int height, int frameRate, const std::string& name);
    void end();
    /// Samples one frame; `frameRate` is the stage's target, as a whole number.
    void enterFrame(int frameRate);
    void setLogger(std::unique_ptr<IStatsLogging> logger) { _logger = std::move(logger); }

    /// At most 3 decimals, no trailing zeros: 45.5, 12, 0.375.
    static std::string formatNumber(double value);

protected:
    /// Called once a window has closed, after its lines are set and it is logged.
    virtual void windowClosed() {}

private:
    const platform::Scheduler& _clock;
    MemoryReader _memory;
    unsigned _fps = 0, _currentFrames = 0;
    double _mem, _memMax = 0;
    std::int64_t _ms = 0, _msPrev = 0;
    std::array<std::string, 4> _lines{"FPS:", "MS:", "MEM:", "MAX:"};
    std::unique_ptr<IStatsLogging> _logger;
};

/// What one animation cost while it played: mean frame rate, mean and highest memory (MiB).
struct AnimationFPSStats {
    double mean;
};
struct AnimationMemoryStats {
    double mean;
    /// Whole MiB.
    std::int32_t max;
};
struct AnimationStats {
    std::string name;
    AnimationFPSStats fps;
    AnimationMemoryStats memory;
};

/// A sampler that files its windows under the animation that played during them: a driver playing
/// animations one after the other names each one as it ends.
class SpriteStats : public Stats {
public:
    using Stats::Stats;
    /// Records the windows closed since the previous name under `name`; with none closed, the
    /// current figures stand in for the means.
    void setCurrentAnimationName(const std::string& name);
    const std::vector<AnimationStats>& animationsStats() const { return _animationsStats; }

protected:
    void windowClosed() override;

private:
    std::vector<AnimationStats> _animationsStats;
    std::vector<double> _fpsArray, _memoryArray;
};

class StatsLogging : public IStatsLogging {
public:
    StatsLogging(const Stats& stats, logging::Logger logger)
        : _stats(stats)
        , _logger(std::move(logger)) {}
    void displayInfo(int width, int height, int frameRate, const std::string& name) override;
    void end() override;
    void log(std::int64_t time) override;

private:
    const Stats& _stats;
    logging::Logger _logger;
};

class StatsDisplay : public platform::Sprite {
public:
    static constexpr int WIDTH = 70, GRAPH_HEIGHT = 50;
    /// Colours by key "bg", "fps", "ms", "mem", "memmax"; a given key replaces the default.
    StatsDisplay(Stats& stats, const std::map<std::string, std::uint32_t>& theme = {});
    const std::shared_ptr<platform::TextField>& textField() const { return _text; }
    const std::shared_ptr<platform::BitmapData>& graph() const { return _graphData; }
    std::uint32_t color(const std::string& key) const { return _theme.at(key); }

private:
    void frame();
    void plot();
    void showLines();
    void clicked();

    Stats& _stats;
    std::map<std::string, std::uint32_t> _theme;
    std::shared_ptr<platform::TextField> _text;
    std::shared_ptr<platform::BitmapData> _graphData;
    std::shared_ptr<platform::Bitmap> _graph;
    std::int64_t _timer = 0, _ms = 0, _msPrev = 0;
    platform::Listeners _stageListeners, _onStage;
};

/// Browses a list of animation records on a 400 by 200 panel, one record at a time, with "Prev"
/// and "Next" buttons that stop at the ends.
class AnimationStatsDisplay {
public:
    static constexpr double WIDTH = 400, HEIGHT = 200;
    /// `records` must not be empty.
    AnimationStatsDisplay(platform::DisplayObjectContainer& container, std::vector<AnimationStats> records);
    /// Adds the panel to the container, centred on it, showing the first record.
    void pop();
    void next();
    void previous();
    const std::shared_ptr<platform::Sprite>& panel() const { return _panel; }
    std::size_t index() const { return _index; }
    const std::shared_ptr<platform::TextField>& field(const std::string& name) const {
        return _fields.at(name);
    }
    const std::shared_ptr<platform::Sprite>& previousButton() const { return _prev; }
    const std::shared_ptr<platform::Sprite>& nextButton() const { return _next; }
    /// Black while there is a record in the button's direction, grey at the end.
    std::uint32_t buttonColor(const platform::Sprite& button) const;

private:
    std::shared_ptr<platform::Sprite> makeButton(const std::string& label, double x);
    void show();

    platform::DisplayObjectContainer& _container;
    std::vector<AnimationStats> _records;
    std::size_t _index = 0;
    std::shared_ptr<platform::Sprite> _panel, _prev, _next;
    std::map<std::string, std::shared_ptr<platform::TextField>> _fields;
    std::map<const platform::Sprite*, std::uint32_t> _buttonColors;
    platform::Listeners _listeners;
};

/// The process's memory in MiB, written each second while on the stage, above every sibling.
/// Hovering lightens it, a double click gives freed memory back, and it can be dragged.
class MemoryMonitor : public platform::Sprite {
public:
    static constexpr std::uint32_t TEXT_COLOR = 0x09CD07, OVER_COLOR = 0x22F821, BACKGROUND = 0x222222;
    static constexpr std::int64_t PERIOD = 1000;
    explicit MemoryMonitor(Stats::MemoryReader memory = {});
    /// Needs the stage's clock: does nothing off the stage.
    void start();
    void stop();
    bool dragEnabled = true;
    const std::shared_ptr<platform::TextField>& textField() const { return _text; }
    std::uint32_t textColor() const;

private:
    void update();
    void setTextColor(std::uint32_t color);
    void keepOnTop(platform::Event& added);

    Stats::MemoryReader _memory;
    std::shared_ptr<platform::TextField> _text;
    platform::Timer _timer;
    bool _autoTop = true;
    platform::Listeners _listeners, _parentListeners;
};

} // namespace brellum::toolkit::utils
