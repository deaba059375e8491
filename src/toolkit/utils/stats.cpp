#include "toolkit/utils/stats.h"

#include "platform/display_stage.h"
#include "platform/process.h"
#include "platform/render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace brellum::toolkit::utils {

namespace {
constexpr double BYTES_PER_MIB = 1'048'576;
constexpr double MIN_FRAME_RATE = 1, MAX_FRAME_RATE = 120;
} // namespace

Stats::Stats(const platform::Scheduler& clock, MemoryReader memory)
    : _clock(clock)
    , _memory(memory ? std::move(memory) : MemoryReader(platform::processMemoryBytes))
    , _mem(std::numeric_limits<double>::quiet_NaN()) {}

std::unique_ptr<Stats> Stats::buildStats(bool logging, const platform::Scheduler& clock,
                                         MemoryReader memory) {
    auto stats = std::make_unique<Stats>(clock, std::move(memory));
    if (logging)
        stats->setLogger(
            std::make_unique<StatsLogging>(*stats, logging::LoggerFactory::getStringLogger("Stats")));
    return stats;
}

void Stats::start(int width, int height, int frameRate, const std::string& name) {
    if (_logger) _logger->displayInfo(width, height, frameRate, name);
}

void Stats::end() {
    if (_logger) _logger->end();
}

void Stats::enterFrame(int frameRate) {
    const std::int64_t now = _clock.now();
    if (now - _msPrev > 1000) {
        _msPrev = now;
        _fps = _currentFrames;
        _currentFrames = 0;
        _mem = std::round(static_cast<double>(_memory()) / BYTES_PER_MIB * 1000) / 1000;
        _memMax = std::max(_memMax, _mem);
        _lines[FPS] = "FPS: " + std::to_string(_fps) + " / " + std::to_string(frameRate);
        _lines[MEM] = "MEM: " + formatNumber(_mem);
        _lines[MEM_MAX] = "MAX: " + formatNumber(_memMax);
        if (_logger) _logger->log(now);
        windowClosed();
    }
    ++_currentFrames;
    _lines[MS] = "MS: " + std::to_string(now - _ms);
    _ms = now;
}

void SpriteStats::windowClosed() {
    _fpsArray.push_back(fps());
    _memoryArray.push_back(mem());
}

void SpriteStats::setCurrentAnimationName(const std::string& name) {
    auto mean = [](const std::vector<double>& values, double none) {
        if (values.empty()) return none;
        double sum = 0;
        for (double v : values)
            sum += v;
        return sum / static_cast<double>(values.size());
    };
    _animationsStats.push_back(
        {name, {mean(_fpsArray, fps())}, {mean(_memoryArray, mem()), static_cast<std::int32_t>(memMax())}});
    _fpsArray.clear();
    _memoryArray.clear();
}

std::string Stats::formatNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

void StatsLogging::displayInfo(int width, int height, int frameRate, const std::string& name) {
    _logger.info("Starting {} | Framerate : {}, Résolution : {}x{}", name, frameRate, width, height);
}

void StatsLogging::end() {
    _logger.info("Terminating Script");
}

void StatsLogging::log(std::int64_t time) {
    _logger.info("Time : {} | FPS : {} | Mem : {}", time, _stats.fps(), Stats::formatNumber(_stats.mem()));
}

StatsDisplay::StatsDisplay(Stats& stats, const std::map<std::string, std::uint32_t>& theme)
    : _stats(stats)
    , _theme{{"bg", 0x000033}, {"fps", 0xFFFF00}, {"ms", 0x00FF00}, {"mem", 0x00FFFF}, {"memmax", 0xFF0070}} {
    for (const auto& [key, value] : theme)
        if (_theme.count(key)) _theme[key] = value;
    graphics.beginFill(_theme["bg"]);
    graphics.drawRect(0, 0, WIDTH, GRAPH_HEIGHT);
    _text = std::make_shared<platform::TextField>();
    _text->setSize(WIDTH, GRAPH_HEIGHT);
    _text->selectable = false;
    _text->mouseEnabled = false;
    _text->setMultiline(true);
    _text->setDefaultTextFormat({.font = "_sans", .size = 9, .leading = -2});
    addChild(_text);
    _graphData = std::make_shared<platform::BitmapData>(WIDTH, GRAPH_HEIGHT, 0xFF000000 | _theme["bg"]);
    _graph = std::make_shared<platform::Bitmap>(_graphData);
    _graph->y = GRAPH_HEIGHT;
    addChild(_graph);
    showLines();
    _onStage += on(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) {
        _stageListeners.clear();
        _stageListeners += on(platform::MouseEvent::CLICK, [this](platform::Event&) { clicked(); });
        _stageListeners += on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) { frame(); });
    });
    _onStage += on(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target == this) _stageListeners.clear();
    });
}

void StatsDisplay::frame() {
    auto* stage = this->stage();
    if (!stage) return;
    _timer = stage->scheduler().now();
    if (_timer - _msPrev > 1000) {
        _msPrev = _timer;
        plot();
    }
    showLines();
    _ms = _timer;
}

void StatsDisplay::plot() {
    const double frameRate = stage()->frameRate();
    const auto height = [](double mib) {
        return std::isnan(mib) ? -1 : static_cast<int>(std::min(50.0, std::pow(mib * 5000, 0.25)) - 2);
    };
    const int fpsHeight = static_cast<int>(std::min(50.0, _stats.fps() / frameRate * 50));
    const int msHeight = static_cast<int>((_timer - _ms) >> 1);
    // Scroll one column to the right; the rightmost one drops off.
    for (int y = 0; y < GRAPH_HEIGHT; ++y) {
        for (int x = WIDTH - 1; x > 0; --x)
            _graphData->setPixel32(x, y, _graphData->getPixel32(x - 1, y));
        _graphData->setPixel32(0, y, 0xFF000000 | _theme["bg"]);
    }
    const auto point = [this](int h, const char* key) {
        const int y = GRAPH_HEIGHT - h;
        if (h >= 0 && y >= 0 && y < GRAPH_HEIGHT) _graphData->setPixel32(0, y, 0xFF000000 | _theme[key]);
    };
    point(fpsHeight, "fps");
    point(msHeight, "ms");
    point(height(_stats.mem()), "mem");
    point(height(_stats.memMax()), "memmax");
    _graph->invalidate();
}

void StatsDisplay::showLines() {
    const auto& lines = _stats.lines();
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    _text->setText(text);
    int begin = 0;
    const char* keys[] = {"fps", "ms", "mem", "memmax"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int end = begin + static_cast<int>(lines[i].size());
        platform::TextFormat colour;
        colour.color = _theme[keys[i]];
        if (end > begin) _text->setTextFormat(colour, begin, end);
        begin = end + 1;
    }
}

void StatsDisplay::clicked() {
    auto* stage = this->stage();
    if (!stage) return;
    const double total = height();
    const bool lower = total > 0 && mouse().y / total > 0.5;
    const double rate = std::clamp(stage->frameRate() + (lower ? -1 : 1), MIN_FRAME_RATE, MAX_FRAME_RATE);
    stage->setFrameRate(rate);
    _stats.setLine(Stats::FPS,
                   "FPS: " + std::to_string(_stats.fps()) + " / " + std::to_string(static_cast<int>(rate)));
    showLines();
}

} // namespace brellum::toolkit::utils
