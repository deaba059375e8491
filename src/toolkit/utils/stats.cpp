/*
 * Counts frames and reads memory over windows of just over a second, and shows the figures as
 * coloured text, a scrolling graph and a panel of per-animation means. The sampler takes one call
 * per displayed frame; when a window closes it updates its figures, rewrites its lines, logs, and
 * then lets a subclass keep the window. The read-out does not feed the sampler: it copies the
 * lines on frame events and plots on a window of its own, so the caller must drive the sampler
 * separately. The memory label is independent of both and runs on the stage's scheduler.
 */
#include "toolkit/utils/stats.h"

#include "platform/display_stage.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "platform/render.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace brellum::toolkit::utils {

namespace {
constexpr double BYTES_PER_MIB = 1'048'576;
constexpr double MIN_FRAME_RATE = 1, MAX_FRAME_RATE = 120;
} // namespace

// Keeps the clock by reference, so the scheduler must outlive the sampler. An empty reader falls
// back to the memory of the whole process.
Stats::Stats(const platform::Scheduler& clock, MemoryReader memory)
    : _clock(clock)
    , _memory(memory ? std::move(memory) : MemoryReader(platform::processMemoryBytes))
    , _mem(std::numeric_limits<double>::quiet_NaN()) {}

std::unique_ptr<Stats> Stats::buildStats(bool logging, const platform::Scheduler& clock,
                                         MemoryReader memory) {
    auto stats = std::make_unique<Stats>(clock, std::move(memory));
    // The logger keeps a reference to the sampler that owns it. That holds because the sampler
    // lives on the heap: handing the unique_ptr on does not change its address.
    if (logging)
        stats->setLogger(
            std::make_unique<StatsLogging>(*stats, logging::LoggerFactory::getStringLogger("Stats")));
    return stats;
}

void Stats::start(int width, int height, int frameRate, const std::string& name) {
    if (_logger) _logger->displayInfo(width, height, frameRate, name);
}

// Only tells the logger, if there is one; sampling is not stopped.
void Stats::end() {
    if (_logger) _logger->end();
}

// Each call counts one frame, so the result is only a frame rate if this runs exactly once per
// displayed frame.
void Stats::enterFrame(int frameRate) {
    const std::int64_t now = _clock.now();
    // Strictly more than 1000 ms: a frame at exactly 1000 ms still belongs to the open window. The
    // next window starts at this frame's time rather than at a fixed multiple of a second, so late
    // frames do not pile up.
    if (now - _msPrev > 1000) {
        _msPrev = now;
        _fps = _currentFrames;
        _currentFrames = 0;
        // Rounds to three decimals of a MiB: 47,710,208 bytes give 45.5.
        _mem = std::round(static_cast<double>(_memory()) / BYTES_PER_MIB * 1000) / 1000;
        _memMax = std::max(_memMax, _mem);
        _lines[FPS] = "FPS: " + std::to_string(_fps) + " / " + std::to_string(frameRate);
        _lines[MEM] = "MEM: " + formatNumber(_mem);
        _lines[MEM_MAX] = "MAX: " + formatNumber(_memMax);
        // The logger and the subclass hook read the figures back through the accessors, so both
        // must come after the updates above.
        if (_logger) _logger->log(now);
        windowClosed();
    }
    // Counted after the window check, so the frame that closes a window is the first one of the
    // next window.
    ++_currentFrames;
    _lines[MS] = "MS: " + std::to_string(now - _ms);
    _ms = now;
}

void SpriteStats::windowClosed() {
    _fpsArray.push_back(fps());
    _memoryArray.push_back(mem());
}

// Call it when an animation ends. Windows are filed by the moment they close, so frames of a
// window still open now count towards the next name.
void SpriteStats::setCurrentAnimationName(const std::string& name) {
    auto mean = [](const std::vector<double>& values, double none) {
        if (values.empty()) return none;
        double sum = 0;
        for (double v : values)
            sum += v;
        return sum / static_cast<double>(values.size());
    };
    // With no window closed since the last name, the latest figures are used instead of dividing
    // by zero; the memory mean is NaN if no window has ever closed. The cast cuts the maximum to
    // whole MiB: 45.9 becomes 45.
    _animationsStats.push_back(
        {name, {mean(_fpsArray, fps())}, {mean(_memoryArray, mem()), static_cast<std::int32_t>(memMax())}});
    _fpsArray.clear();
    _memoryArray.clear();
}

// Prints three decimals and strips from the end: "45.500" becomes "45.5", and "12.000" becomes
// "12." and then "12". The loop stops at the point, so the zeros of 100 survive. NaN has no point
// and is left as printed.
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
    // Keys outside the five defaults are ignored, so the lookups by key in the drawing code always
    // find a colour.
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
    // Theme colours hold no alpha; the top byte is added here to make the pixels opaque.
    _graphData = std::make_shared<platform::BitmapData>(WIDTH, GRAPH_HEIGHT, 0xFF000000 | _theme["bg"]);
    _graph = std::make_shared<platform::Bitmap>(_graphData);
    _graph->y = GRAPH_HEIGHT;
    addChild(_graph);
    showLines();
    _onStage += on(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) {
        // Dropping the old listeners first means that a repeated event cannot leave two click or
        // frame handlers, which would change the rate twice per click.
        _stageListeners.clear();
        _stageListeners += on(platform::MouseEvent::CLICK, [this](platform::Event&) { clicked(); });
        _stageListeners += on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) { frame(); });
    });
    _onStage += on(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        // Only the removal of the display itself counts, not an event whose target is one of its
        // children.
        if (e.target == this) _stageListeners.clear();
    });
}

void StatsDisplay::frame() {
    auto* stage = this->stage();
    if (!stage) return;
    _timer = stage->scheduler().now();
    // A window separate from the sampler's: the two need not close on the same frame, and a plot
    // shows the last figures the sampler published.
    if (_timer - _msPrev > 1000) {
        _msPrev = _timer;
        plot();
    }
    showLines();
    // Must stay after the plot, which takes the time since the previous frame as _timer - _ms; set
    // earlier, that would always be 0.
    _ms = _timer;
}

void StatsDisplay::plot() {
    const double frameRate = stage()->frameRate();
    // A fourth root flattens the memory curve so that small and large values fit in 50 rows: 45.5
    // MiB gives 21.8, less 2, so height 19. The cap leaves at most 48. NaN gives -1, which the
    // plotting step below skips.
    const auto height = [](double mib) {
        return std::isnan(mib) ? -1 : static_cast<int>(std::min(50.0, std::pow(mib * 5000, 0.25)) - 2);
    };
    // The share of the target rate, scaled to the graph: 30 frames at a target of 60 give 25, and
    // anything at or above the target gives 50, the top row.
    const int fpsHeight = static_cast<int>(std::min(50.0, _stats.fps() / frameRate * 50));
    // One row per 2 ms: a 16 ms frame is 8 rows high. From 102 ms on, the point lies above the
    // graph and is not drawn.
    const int msHeight = static_cast<int>((_timer - _ms) >> 1);
    // Scroll one column to the right; the rightmost one drops off.
    for (int y = 0; y < GRAPH_HEIGHT; ++y) {
        // Goes from right to left so that each pixel is read before it is overwritten; the other
        // way round, column 0 would be smeared over the whole row.
        for (int x = WIDTH - 1; x > 0; --x)
            _graphData->setPixel32(x, y, _graphData->getPixel32(x - 1, y));
        _graphData->setPixel32(0, y, 0xFF000000 | _theme["bg"]);
    }
    const auto point = [this](int h, const char* key) {
        // Rows count down from the top, so height 25 is row 25 and height 50 is row 0. Height 0
        // would be row 50, just below the bitmap, and is dropped.
        const int y = GRAPH_HEIGHT - h;
        if (h >= 0 && y >= 0 && y < GRAPH_HEIGHT) _graphData->setPixel32(0, y, 0xFF000000 | _theme[key]);
    };
    point(fpsHeight, "fps");
    point(msHeight, "ms");
    point(height(_stats.mem()), "mem");
    // Drawn last, so while memory stands at its peak this colour covers the current memory point.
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
    // Same order as the sampler's Line values, since both are matched by index.
    const char* keys[] = {"fps", "ms", "mem", "memmax"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int end = begin + static_cast<int>(lines[i].size());
        platform::TextFormat colour;
        colour.color = _theme[keys[i]];
        if (end > begin) _text->setTextFormat(colour, begin, end);
        // Skips the line feed between two lines: "FPS: 60 / 60" covers 0 to 12, so the next line
        // begins at 13.
        begin = end + 1;
    }
}

void StatsDisplay::clicked() {
    auto* stage = this->stage();
    if (!stage) return;
    const double total = height();
    // With a height of 100, a click at y 70 lowers the rate by one and a click at y 30 raises it;
    // the exact middle raises.
    const bool lower = total > 0 && mouse().y / total > 0.5;
    const double rate = std::clamp(stage->frameRate() + (lower ? -1 : 1), MIN_FRAME_RATE, MAX_FRAME_RATE);
    stage->setFrameRate(rate);
    // Shows the new target at once instead of at the next window. That window rewrites the line
    // with whatever rate the caller passes to the sampler.
    _stats.setLine(Stats::FPS,
                   "FPS: " + std::to_string(_stats.fps()) + " / " + std::to_string(static_cast<int>(rate)));
    showLines();
}

namespace {
/// The shortest text that reads back to the same number, without rounding.
std::string plainNumber(double value) {
    char buffer[64];
    // The shortest form of a double is at most 24 characters, so the buffer cannot run out and the
    // error code is not checked.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, end};
}

std::shared_ptr<platform::TextField> label(platform::DisplayObjectContainer& parent, const std::string& text,
                                           double x, double y, double width, std::uint32_t color = 0) {
    auto field = std::make_shared<platform::TextField>();
    field->setDefaultTextFormat({.font = "_sans", .size = 11, .color = color});
    field->setSize(width, 20);
    // Keeps the field from taking the mouse, so that a click on a caption reaches the button
    // beneath it.
    field->mouseEnabled = false;
    field->setText(text);
    field->x = x;
    field->y = y;
    parent.addChild(field);
    return field;
}
} // namespace

AnimationStatsDisplay::AnimationStatsDisplay(platform::DisplayObjectContainer& container,
                                             std::vector<AnimationStats> records)
    : _container(container)
    , _records(std::move(records)) {
    // The browsing code indexes the list without checking that it has an entry, and relies on
    // this.
    if (_records.empty()) throw std::invalid_argument("AnimationStatsDisplay needs at least one record");
    _panel = std::make_shared<platform::Sprite>();
    _panel->graphics.beginFill(0xFFFFFF, 0.9);
    _panel->graphics.drawRoundRect(0, 0, WIDTH, HEIGHT, 5);
    _panel->graphics.endFill();
    _fields["name"] = label(*_panel, "", 0, 0, WIDTH);
    _fields["name"]->setTextFormat({.align = platform::TextAlign::CENTER});
    // The name is replaced each time a record is shown, so the centring is also made the default
    // for later text.
    _fields["name"]->setDefaultTextFormat(
        {.font = "_sans", .size = 11, .align = platform::TextAlign::CENTER});
    label(*_panel, "FPS moyen : ", 0, 25, 100);
    _fields["fps"] = label(*_panel, "", 100, 25, 100);
    label(*_panel, "Memory moyen : ", 200, 25, 100);
    _fields["memory"] = label(*_panel, "", 300, 25, 100);
    label(*_panel, "Memory max : ", 200, 50, 100);
    _fields["max"] = label(*_panel, "", 300, 50, 100);
    _prev = makeButton("Prev", 0);
    _next = makeButton("Next", WIDTH - 60);
    _listeners += _prev->on(platform::MouseEvent::CLICK, [this](platform::Event&) { previous(); });
    _listeners += _next->on(platform::MouseEvent::CLICK, [this](platform::Event&) { next(); });
}

// Returns a 60 by 30 button without a background: that is drawn when a record is shown, in a
// colour that depends on the position in the list.
std::shared_ptr<platform::Sprite> AnimationStatsDisplay::makeButton(const std::string& text, double x) {
    auto button = std::make_shared<platform::Sprite>();
    button->buttonMode = true;
    button->x = x;
    button->y = HEIGHT - 30;
    auto field = label(*button, text, 0, 5, 60, 0xFFFFFF);
    field->setTextFormat({.align = platform::TextAlign::CENTER});
    _panel->addChild(button);
    return button;
}

void AnimationStatsDisplay::pop() {
    // The stage's size is its window's, not that of what it holds.
    const bool stage = dynamic_cast<platform::Stage*>(&_container) != nullptr;
    // Measured before the panel is added, since the panel could widen the container. In a
    // container of 800 by 600 it lands at 200, 200.
    const double width = stage ? platform::Stage::WIDTH : _container.width();
    const double height = stage ? platform::Stage::HEIGHT : _container.height();
    _panel->x = (width - WIDTH) / 2;
    _panel->y = (height - HEIGHT) / 2;
    _container.addChild(_panel);
    _index = 0;
    show();
}

void AnimationStatsDisplay::next() {
    // Adding to the index rather than subtracting from the size keeps the unsigned arithmetic from
    // wrapping. At the last record the same one is shown again.
    if (_index + 1 < _records.size()) ++_index;
    show();
}

void AnimationStatsDisplay::previous() {
    if (_index > 0) --_index;
    show();
}

std::uint32_t AnimationStatsDisplay::buttonColor(const platform::Sprite& button) const {
    // Colours are filled in when a record is first shown; before that, or for a sprite that is
    // neither button, this throws std::out_of_range.
    return _buttonColors.at(&button);
}

void AnimationStatsDisplay::show() {
    const auto& record = _records[_index];
    _fields["name"]->setText(record.name);
    _fields["fps"]->setText(plainNumber(record.fps.mean));
    _fields["memory"]->setText(plainNumber(record.memory.mean));
    _fields["max"]->setText(std::to_string(record.memory.max));
    const auto paint = [this](platform::Sprite& button, bool more) {
        const std::uint32_t color = more ? 0x000000 : 0x888888;
        _buttonColors[&button] = color;
        // Without clearing, each visit would add another rectangle on top of the old ones.
        button.graphics.clear();
        button.graphics.beginFill(color);
        button.graphics.drawRoundRect(0, 0, 60, 30, 5);
        button.graphics.endFill();
    };
    // With three records, the first shows Prev grey and Next black, and the last the reverse.
    paint(*_prev, _index > 0);
    paint(*_next, _index + 1 < _records.size());
}

MemoryMonitor::MemoryMonitor(Stats::MemoryReader memory)
    : _memory(memory ? std::move(memory) : Stats::MemoryReader(platform::processMemoryBytes)) {
    _text = std::make_shared<platform::TextField>();
    _text->setAutoSize(platform::AutoSize::LEFT);
    _text->background = BACKGROUND;
    _text->setDefaultTextFormat({.font = "_sans", .size = 11, .color = TEXT_COLOR});
    addChild(_text);
    _listeners += on(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target != this) return;
        start();
        // The parent may differ each time the label comes onto a stage, so its listener is renewed
        // here and not set up once.
        _parentListeners.clear();
        if (auto* up = parent())
            _parentListeners +=
                up->on(platform::DisplayEvent::ADDED, [this](platform::Event& added) { keepOnTop(added); });
    });
    _listeners += on(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target != this) return;
        stop();
        _parentListeners.clear();
    });
    _listeners += on(platform::MouseEvent::ROLL_OVER, [this](platform::Event&) { setTextColor(OVER_COLOR); });
    _listeners += on(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { setTextColor(TEXT_COLOR); });
    _listeners += on(platform::MouseEvent::DOUBLE_CLICK, [this](platform::Event&) {
        // The pause keeps the timer from overwriting the note while memory is being released; the
        // next timed update then replaces it.
        stop();
        _text->appendText("  GC!");
        platform::returnFreedMemory();
        start();
    });
    _listeners += on(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) {
        if (dragEnabled) startDrag();
    });
    _listeners += on(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) {
        if (dragEnabled) stopDrag();
    });
}

void MemoryMonitor::start() {
    auto* stage = this->stage();
    if (!stage) return;
    _timer = stage->scheduler().every(PERIOD, [this] { update(); });
}

void MemoryMonitor::stop() {
    _timer.stop();
}

void MemoryMonitor::update() {
    char buffer[64];
    // Divides by 1,048,576, so the MB shown are MiB: 47,710,208 bytes read "45.50 MB".
    std::snprintf(buffer, sizeof buffer, "%.2f MB", static_cast<double>(_memory()) / BYTES_PER_MIB);
    _text->setText(buffer);
}

std::uint32_t MemoryMonitor::textColor() const {
    return _text->defaultTextFormat().color.value_or(0);
}

void MemoryMonitor::setTextColor(std::uint32_t color) {
    auto format = _text->defaultTextFormat();
    format.color = color;
    // The default format colours the text that later updates write; the next call recolours what
    // is already shown.
    _text->setDefaultTextFormat(format);
    _text->setTextFormat(format);
}

void MemoryMonitor::keepOnTop(platform::Event& added) {
    auto* up = parent();
    auto* child = dynamic_cast<platform::DisplayObject*>(added.target);
    // Reacts to direct siblings only. Something added deeper inside a sibling does not change the
    // order at this level, and the label's own arrival is ignored.
    if (!_autoTop || !up || !child || child == this || child->parent() != up) return;
    up->setChildIndex(*this, up->numChildren() - 1);
}

} // namespace brellum::toolkit::utils
