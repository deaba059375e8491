/*
 * Measures the running program and draws the result as a small overlay with a text panel beside
 * it. After init, each ENTER_FRAME runs frameStep, which paints the samples gathered so far,
 * records the frame and opens a new column on each curve. Watches are counted on demand, and
 * updateLog repaints the panel only if its text has changed. Sections, the panel mode, the
 * snapshot and the memory log live in one static Shared, so the static methods work without an
 * overlay; the log is fed by two scheduler timers that initMemoryLog starts.
 */
#include "framework/fps.h"

#include "framework/desktop_files.h"
#include "framework/enter_frame.h"
#include "platform/display_stage.h"
#include "platform/memory.h"
#include "platform/text_field.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace brellum::framework {

namespace {
struct Shared {
    std::map<std::string, ProfilingInfo> sections;
    int panelMode = 0;
    std::optional<std::map<std::string, std::size_t>> snapshot;
    // Weak references by bare class name: counting objects must not keep them alive.
    std::map<std::string, std::vector<std::weak_ptr<const void>>> automatic;
    // The memory log.
    bool memoryLog = false;
    pugi::xml_document document;
    // A handle to a node that document owns, so it has to be cleared with the document. While it
    // is empty, memoryLogEntry and memoryLogSave do nothing.
    pugi::xml_node run;
    std::vector<std::pair<std::string, int>> interfaces;
    platform::Timer entries, saves;
};
Shared& shared() {
    static Shared s;
    return s;
}

std::shared_ptr<FPS>& instance() {
    static std::shared_ptr<FPS> overlay;
    return overlay;
}

// The mask holds the number to six digits, which with the # and the closing zero fill the eight
// characters: 0x009D9D gives #009D9D.
std::string hex(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
    return text;
}

std::string font(std::uint32_t colour, const std::string& inner) {
    return "<font color=\"" + hex(colour) + "\">" + inner + "</font>";
}

// The target comes back as the text of a LINK event and is read by followLink. It is escaped here;
// inner is taken as markup and is not.
std::string link(const std::string& target, const std::string& inner) {
    return "<a href=\"event:" + platform::escape(target).str() + "\">" + inner + "</a>";
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096;
}

std::string memoryLogFile() {
    const auto& storage = DesktopFiles::folders().applicationStorageDirectory;
    return storage.empty() ? std::string{} : storage + DesktopFiles::SEPARATOR + "memory.xml";
}

/// Counts the values of the watch labelled `label` as comma-separated "name,count" pairs.
std::string summary(const std::string& label) {
    if (!instance()) return {};
    for (const auto& w : instance()->watches()) {
        if (w.label != label || !w.collection.values) continue;
        // Names keep the order of their first appearance: a, b, a gives "a,2,b,1". Empty names are
        // left out.
        std::vector<std::pair<std::string, int>> counts;
        for (const auto& name : w.collection.values()) {
            if (name.empty()) continue;
            auto it =
                std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
            if (it == counts.end())
                counts.push_back({name, 1});
            else
                ++it->second;
        }
        std::string out;
        for (const auto& [name, n] : counts)
            out += (out.empty() ? "" : ",") + name + "," + std::to_string(n);
        return out;
    }
    return {};
}

/// Counts what below `container` receives pointer events (kind 2) or every object below it (kind 1).
std::size_t countTree(const platform::DisplayObjectContainer& container, bool pointerOnly) {
    std::size_t n = 0;
    for (int i = 0; i < container.numChildren(); ++i) {
        const auto child = container.getChildAt(i);
        const auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(child.get());
        if (!pointerOnly) {
            n += 1 + (inner ? countTree(*inner, false) : 0);
        } else if (inner) {
            // The two flags are independent: a container that takes no pointer can still hold
            // children that do, and one with mouseChildren off counts at most once, whatever it
            // holds.
            if (inner->mouseEnabled) ++n;
            if (inner->mouseChildren()) n += countTree(*inner, true);
        } else if (child->mouseEnabled && !dynamic_cast<const platform::Shape*>(child.get()) &&
                   !dynamic_cast<const platform::Bitmap*>(child.get())) {
            // Shapes and pictures never take the pointer.
            ++n;
        }
    }
    return n;
}
} // namespace

FPS& FPS::getInstance() {
    if (!instance()) instance() = std::make_shared<FPS>(200, 50, 50);
    return *instance();
}

// The static clock and memory overrides are not part of this and stay as they are.
void FPS::resetForTests() {
    instance().reset();
    auto& s = shared();
    s.sections.clear();
    s.panelMode = 0;
    s.snapshot.reset();
    s.automatic.clear();
    s.memoryLog = false;
    s.document.reset();
    s.run = {};
    s.interfaces.clear();
    s.entries = {};
    s.saves = {};
}

FPS::FPS(int width, int height, int baseRate)
    : _width(width)
    , _height(height)
    , _baseRate(baseRate) {}

FPS::~FPS() = default;

int FPS::now() {
    // An override comes first, then the stage's scheduler, then the time since the first call that
    // got this far. The three have different zero points, so a difference only means something if
    // both times came from the same one.
    if (clock) return clock();
    if (auto stage = StageShareManager::stage()) return static_cast<int>(stage->scheduler().now());
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

// Null for a negative index, one past the end or a curve without samples. The pointer is good
// until the next Nouvelle_Valeur, which may resize _curves.
const std::vector<int>* FPS::curve(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= _curves.size() || !_curves[n]) return nullptr;
    return &*_curves[n];
}

// ---------------------------------------------------------------------------------------------
// Samples

void FPS::Nouvelle_Valeur(int curve, bool start) {
    const int t = now();
    if (curve < 0) {
        if (t - _windowStart > 1000) {
            // Moves on by exactly one second and not to t, so lateness doesn't add up: a window
            // from 0 closed at 1010 is followed by one from 1000.
            _windowStart += 1000;
            if (_frames) {
                // With a base rate of 50, fewer than 30 frames in the window show red, fewer than
                // 40 yellow and the rest blue.
                const std::uint32_t colour = _frameCounter < 0.6 * _baseRate   ? 0xF83F43
                                             : _frameCounter < 0.8 * _baseRate ? 0xF7DB40
                                                                               : 0x2F7FCC;
                _frames->setHtmlText(platform::Markup::trusted(font(colour, std::to_string(_frameCounter))));
            }
            _shownFrames = _frameCounter;
            _frameCounter = 0;
        }
        ++_frameCounter;
        // 0 stands for no earlier frame, so the first one only sets the mark. Frames at 100, 120
        // and 145 put 20 and 25 on the curve.
        if (_previousFrame == 0) {
            _previousFrame = t;
        } else {
            _frameCurve.push_back(t - _previousFrame);
            _previousFrame = t;
            if (static_cast<int>(_frameCurve.size()) > _width) _frameCurve.erase(_frameCurve.begin());
        }
        return;
    }
    // The list grows to the highest index used; curves skipped on the way stay unset and aren't
    // drawn. A start of -1 means never started, so a stop then adds nothing.
    if (static_cast<std::size_t>(curve) >= _curves.size()) {
        _curves.resize(static_cast<std::size_t>(curve) + 1);
        _curveStarts.resize(static_cast<std::size_t>(curve) + 1, -1);
    }
    auto& values = _curves[curve];
    // A curve begins with one column, because the stop below writes to back(). Several
    // measurements in one frame add up in it: 3 and then 4 give 7.
    if (!values) values = std::vector<int>{0};
    if (start)
        _curveStarts[curve] = t;
    else if (_curveStarts[curve] >= 0)
        values->back() += t - _curveStarts[curve];
}

void FPS::performanceProfiling(const std::string& name, bool start) {
    auto& sections = shared().sections;
    auto it = sections.find(name);
    // A start throws away the earlier result, so time holds the latest run and not a sum. A stop
    // for an unknown name is ignored.
    if (start) {
        if (it == sections.end())
            sections[name] = {name, now(), 0};
        else
            it->second = {name, now(), 0};
    } else if (it != sections.end()) {
        it->second.time = now() - it->second.t0;
    }
}

const std::map<std::string, ProfilingInfo>& FPS::sections() {
    return shared().sections;
}

int FPS::panelMode() {
    return shared().panelMode;
}

// ---------------------------------------------------------------------------------------------
// Watches

void FPS::watch(const std::string& label, Watch entry, bool categoryFromLabel) {
    // For a known label only the source changes: kind, category and enabled stay as first given,
    // and the panel doesn't get a second line.
    for (auto& w : _watches)
        if (w.label == label) {
            w.collection = std::move(entry.collection);
            w.container = std::move(entry.container);
            return;
        }
    entry.label = label;
    // An index into _categories, which buildPanel uses without a check, so entries there must not
    // be removed or reordered. "[Temmolin] Tooltip" goes to "[Temmolin]"; a label without a closed
    // bracket at its start stays in 0.
    entry.category = 0;
    if (categoryFromLabel && label.starts_with("[")) {
        if (const auto end = label.find(']'); end != std::string::npos) {
            const std::string name = label.substr(0, end + 1);
            auto it = std::find_if(_categories.begin(), _categories.end(),
                                   [&](const auto& c) { return c.name == name; });
            if (it == _categories.end()) {
                _categories.push_back({name, false});
                it = _categories.end() - 1;
            }
            entry.category = static_cast<std::size_t>(it - _categories.begin());
        }
    }
    _watches.push_back(std::move(entry));
}

void FPS::watchArray(const std::string& label, WatchedCollection collection, bool enabled) {
    watch(label, {label, std::move(collection), nullptr, enabled, COLLECTION, 0}, true);
}

void FPS::watchSprite(const std::string& label, std::shared_ptr<platform::DisplayObjectContainer> container,
                      bool enabled) {
    watch(label, {label, {}, std::move(container), enabled, DISPLAY_TREE, 0}, false);
}

void FPS::watchMouse(const std::string& label, std::shared_ptr<platform::DisplayObjectContainer> container,
                     bool enabled) {
    watch(label, {label, {}, std::move(container), enabled, POINTER_TARGETS, 0}, false);
}

void FPS::watchObject(const std::shared_ptr<const void>& object, const std::string& className) {
    // "a.b.Name" and "a::b::Name" both become "Name", and classes that share the bare name share
    // one count.
    const std::string bare = className.substr(
        className.find_last_of(".:") == std::string::npos ? 0 : className.find_last_of(".:") + 1);
    auto& automatic = shared().automatic;
    // Has to be read before automatic[bare], which creates the entry.
    const bool fresh = !automatic.contains(bare);
    auto& members = automatic[bare];
    // Dead entries are dropped at each addition too, so they don't pile up while nobody looks at
    // the panel.
    std::erase_if(members, [](const auto& w) { return w.expired(); });
    members.push_back(object);
    if (!fresh) return;
    // Registered once per name. The function looks the list up by name at each count and holds no
    // reference to it, so it also works after the map was cleared.
    getInstance().watchArray("[Auto] " + bare, {[bare] {
                                                    auto& set = shared().automatic[bare];
                                                    std::erase_if(set,
                                                                  [](const auto& w) { return w.expired(); });
                                                    return set.size();
                                                },
                                                {}});
}

std::size_t FPS::count(const Watch& w) const {
    switch (w.kind) {
    case COLLECTION:
        // A container given to a collection's label counts as the collection of its children.
        if (w.collection.count) return w.collection.count();
        return w.container ? static_cast<std::size_t>(w.container->numChildren()) : 0;
    case DISPLAY_TREE:
        return w.container ? countTree(*w.container, false) : 0;
    case POINTER_TARGETS:
        return w.container ? countTree(*w.container, true) : 0;
    }
    return 0;
}

void FPS::takeScreenShot() {
    // Holds counts, not a picture. Disabled watches are left out, and buildPanel takes an absent
    // label as 0.
    std::map<std::string, std::size_t> snapshot;
    for (const auto& w : _watches)
        if (w.enabled) snapshot[w.label] = count(w);
    shared().snapshot = std::move(snapshot);
}

// ---------------------------------------------------------------------------------------------
// Drawing

std::string FPS::memoryText() const {
    const std::size_t bytes = memory ? memory() : residentBytes();
    // Megabytes of 1000000 bytes, cut off after two decimals: 5078000 bytes give 507, which the
    // added zero turns into 5.07.
    const std::size_t hundredths = bytes / 10000;
    const std::size_t cents = hundredths % 100;
    return std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

std::string FPS::frameCountText() const {
    return std::to_string(_shownFrames);
}

void FPS::init() {
    // A second call would subscribe everything twice. After destroy, init may run again: the
    // children are kept from the first time, and only the background and the subscriptions are
    // renewed.
    if (_started) return;
    _started = true;
    if (!_plot) {
        _plot = std::make_shared<platform::Shape>();
        _plot->x = LEFT_COLUMN;
        auto field = [this](double y) {
            auto f = std::make_shared<platform::TextField>();
            f->setDefaultTextFormat({.font = "DejaVu Sans", .size = 11, .color = 0xFFFFFF});
            f->setSize(LEFT_COLUMN, 16);
            f->y = y;
            f->mouseEnabled = false;
            addChild(f);
            return f;
        };
        addChild(_plot);
        _frames = field(0);
        _loop = field(17);
        _memory = field(33);
        _panelBox = std::make_shared<platform::Sprite>();
        _panel = std::make_shared<platform::TextField>();
        _panel->setDefaultTextFormat({.font = "DejaVu Sans", .size = 13, .color = 0x6C77C1});
        _panel->setAutoSize(platform::AutoSize::LEFT);
        _panel->x = _panel->y = 4;
        // The box isn't added to the overlay here; panelModeStep does that when the panel is
        // turned on.
        _panelBox->addChild(_panel);
        _panelBox->x = _width + 5;
        _frames->setText("0");
        _loop->setText("-");
    }
    graphics.clear();
    graphics.beginFill(0x14141E, 0.8);
    graphics.drawRect(0, 0, _width, _height);
    graphics.endFill();
    graphics.beginFill(0x0A0A10, 0.9);
    graphics.drawRect(0, 0, LEFT_COLUMN, _height);
    graphics.endFill();
    const std::uint32_t buttons[3] = {0x009D9D, 0x004D9D, 0x9D4D4D};
    // Centres at 5, 19 and 33. press finds the button by dividing x by 14, so spacing and divisor
    // must change together.
    for (int i = 0; i < 3; ++i) {
        graphics.beginFill(buttons[i]);
        graphics.drawCircle(5 + 14 * i, _height + 7, 5);
        graphics.endFill();
    }
    _listeners += on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) { frameStep(); });
    _listeners += on(platform::MouseEvent::MOUSE_DOWN, [this](platform::MouseEvent& e) {
        press(e.localX, e.localY);
        if (e.localX >= LEFT_COLUMN || e.localY > _height) startDragAt(e.localX, e.localY);
    });
    _listeners +=
        _panel->on(platform::TextEvent::LINK, [this](platform::TextEvent& e) { followLink(e.text); });
}

void FPS::startDragAt(double pressX, double pressY) {
    if (!stage() || pressY > _height || pressX < LEFT_COLUMN) return;
    // Listening on the stage keeps the drag going when the pointer leaves the overlay. The pressed
    // point stays under the pointer: with pressX 150 and the pointer at 400, the overlay goes to
    // 250.
    _drag = stage()->on(platform::MouseEvent::MOUSE_MOVE, [this, pressX, pressY](platform::MouseEvent& e) {
        x = e.stageX - pressX;
        y = e.stageY - pressY;
    });
    _release = stage()->on(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) {
        _drag = {};
        _release = {};
    });
}

void FPS::destroy() {
    // Ends the subscriptions only; samples, watches and children are kept, so init can pick up
    // again.
    _listeners.clear();
    _drag = {};
    _release = {};
    _started = false;
}

void FPS::Rendu() {
    if (_memory) _memory->setText(memoryText());
    if (_plot) {
        auto& g = _plot->graphics;
        g.clear();
        const double plotWidth = _width - LEFT_COLUMN;
        g.lineStyle(1, 0xB84DD2, 0.8);
        // One pixel is one millisecond and y grows downwards. With height 50 and base rate 50 the
        // line lies at 30, 20 above the bottom; a frame of 35 reaches 15 and so stands out above
        // it.
        const double base = _height - std::ceil(1000.0 / _baseRate);
        g.moveTo(0, base);
        g.lineTo(plotWidth, base);
        auto draw = [&](const std::vector<int>& values, std::uint32_t colour) {
            if (values.empty()) return;
            g.lineStyle(1, colour);
            g.moveTo(0, _height - values.front());
            for (std::size_t i = 0; i < values.size(); ++i)
                g.lineTo(static_cast<double>(i), _height - values[i]);
        };
        draw(_frameCurve, 0xFFFFFF);
        for (std::size_t n = 0; n < _curves.size(); ++n)
            if (_curves[n]) draw(*_curves[n], n < 6 ? CURVE_COLOURS[n] : 0x000000);
    }
    updateLog();
}

std::string FPS::buildPanel() const {
    const int mode = shared().panelMode;
    std::string text =
        link("$Lapin", "(\\__/)<br/>(='.'=)<br/>('')_('')" +
                           std::string(mode == 1 ? " Le lapin anti-lag !" : " Le lapin anti-fuite !")) +
        "<br/><br/>";
    if (mode == 1) {
        for (const auto& [name, info] : shared().sections)
            text += font(0x009D9D, platform::escape(name).str()) + font(0xC8C9DD, " -&gt; ") +
                    font(0x6C77C1, std::to_string(info.time)) + "<br/>";
        return text;
    }
    for (const auto& c : _categories)
        text +=
            link("#" + c.name, font(c.shown ? 0xD7007E : 0x989898, platform::escape(c.name).str())) + "<br/>";
    text += "<br/>";
    const auto& snapshot = shared().snapshot;
    for (const auto& w : _watches) {
        if (!_categories[w.category].shown) continue;
        const std::string label = platform::escape(w.label).str();
        // A disabled watch isn't counted, which spares the walk through its tree, but it keeps its
        // link.
        if (!w.enabled) {
            text += link(w.label, font(0xCB546B, label)) + "<br/>";
            continue;
        }
        const std::size_t n = count(w);
        if (snapshot) {
            auto it = snapshot->find(w.label);
            // Only what has grown since the snapshot is listed: 12 then and 15 now print "(15) 3".
            // Leaving out n <= before also keeps the unsigned difference from wrapping.
            const std::size_t before = it == snapshot->end() ? 0 : it->second;
            if (n <= before) continue;
            text += link(w.label, font(0x009D9D, label)) + font(0xC8C9DD, " -&gt; ") +
                    font(0x6C77C1, "(" + std::to_string(n) + ") " + std::to_string(n - before)) + "<br/>";
        } else {
            text += link(w.label, font(0x009D9D, label)) + font(0xC8C9DD, " -&gt; ") +
                    font(0x6C77C1, std::to_string(n)) + "<br/>";
        }
    }
    return text;
}

void FPS::updateLog() {
    if (shared().panelMode == 0) return;
    std::string text = buildPanel();
    if (text == _panelText) return;
    _panelText = std::move(text);
    if (!_panel) return;
    _panel->setHtmlText(platform::Markup::trusted(_panelText));
    _panelBox->graphics.clear();
    _panelBox->graphics.beginFill(0x14141E, 0.85);
    // Measured after the text is set, because the field sizes itself to it; 8 is the margin of 4
    // on both sides.
    _panelBox->graphics.drawRect(0, 0, _panel->width() + 8, _panel->height() + 8);
    _panelBox->graphics.endFill();
}

void FPS::frameStep() {
    // Painting comes first: the last column then holds the full time of the frame just ended. With
    // the new 0 pushed before it, each curve would be drawn ending in 0.
    Rendu();
    Nouvelle_Valeur(-1);
    for (auto& values : _curves) {
        if (!values) continue;
        values->push_back(0);
        if (static_cast<int>(values->size()) > _width) values->erase(values->begin());
    }
}

// ---------------------------------------------------------------------------------------------
// The pointer

int FPS::getCPUSpeed() {
    // Times a fixed amount of work, so a higher result means a slower run, and blocks the caller
    // meanwhile. volatile keeps the loop from being optimised away.
    const int start = now();
    volatile double v = 1.0001;
    for (int i = 0; i < 1000000; ++i)
        v = v * 1.0000001;
    const int ms = now() - start;
    if (_loop) _loop->setHtmlText(platform::Markup::trusted(font(0xFF66BB, std::to_string(ms))));
    return ms;
}

void FPS::setCPUSpeed(int ms) {
    if (_loop) _loop->setText(std::to_string(ms));
}

void FPS::press(double px, double py) {
    if (py > _height) {
        // Cells are 14 wide: x 20 gives button 1, and from x 42 on there is no button.
        const int button = static_cast<int>(px / 14);
        if (button == 0) {
            // Tints every object cached as a bitmap: its blue doubled and raised by 20.
            std::function<void(platform::DisplayObject&)> tint = [&](platform::DisplayObject& o) {
                if (o.cacheAsBitmap) {
                    o.colorTransform = {};
                    o.colorTransform.edit().blueMultiplier = 2;
                    o.colorTransform.edit().blueOffset = 20;
                }
                if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
                    for (int i = 0; i < c->numChildren(); ++i)
                        tint(*c->getChildAt(i));
            };
            if (auto stage = StageShareManager::stage()) tint(*stage);
        } else if (button == 2) {
            if (auto stage = StageShareManager::stage()) {
                // Each press goes one step on: 50, 12, the maximum, 50 again. Any other rate goes
                // to 50 first.
                const double rate = stage->frameRate();
                // The stage takes no more than its maximum rate: the fast step is that.
                stage->setFrameRate(rate == 50 ? 12 : rate == 12 ? platform::Stage::MAX_FRAME_RATE : 50);
            }
        }
        // The second button runs the characters of a map-based engine; this client has none.
        return;
    }
    // The rest of the overlay is for dragging. The limits 17 and 33 are the y of the loop and
    // memory labels set in init.
    if (px >= LEFT_COLUMN) return;
    if (py < 17) {
        _redrawRegions = !_redrawRegions;
        if (auto stage = StageShareManager::stage())
            stage->redrawRegionsColor =
                _redrawRegions ? std::optional<std::uint32_t>(REDRAW_REGIONS_COLOR) : std::nullopt;
    } else if (py < 33)
        getCPUSpeed();
    else
        platform::returnFreedMemory();
}

void FPS::panelModeStep(bool inLeftColumn) {
    if (inLeftColumn) {
        takeScreenShot();
        return;
    }
    auto& mode = shared().panelMode;
    // Goes from 0, hidden, to 1, the sections, to 2, the watches, and back to 0. From 1 to 2 the
    // box already has a parent and is left in place.
    mode = (mode + 1) % 3;
    if (mode == 0) {
        if (_panelBox && _panelBox->parent()) removeChild(*_panelBox);
        _panelText.clear();
    } else if (_panelBox && !_panelBox->parent()) {
        addChild(_panelBox);
    }
}

void FPS::followLink(const std::string& target) {
    if (target == "$Lapin") {
        if (Fonction)
            Fonction();
        else
            platform::returnFreedMemory();
        return;
    }
    if (target.starts_with("#")) {
        const std::string name = target.substr(1);
        for (auto& c : _categories)
            c.shown = c.name == name ? !c.shown : false;
        return;
    }
    for (auto& w : _watches) {
        if (w.label != target) continue;
        // A collection prints its values to the error stream and stays as it is; the tree watches
        // are switched on or off.
        if (w.kind == COLLECTION) {
            if (w.collection.values)
                for (const auto& v : w.collection.values())
                    std::cerr << v << '\n';
        } else {
            w.enabled = !w.enabled;
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The memory log

bool FPS::initMemoryLog() {
    auto& s = shared();
    if (s.memoryLog) return false;
    s.memoryLog = true;
    const std::string file = memoryLogFile();
    pugi::xml_document read;
    // The default parsing of pugixml leaves out the XML declaration, so the first child is the
    // root element. A missing, unreadable or empty file leads to a new root.
    if (!file.empty() && DesktopFiles::exists(file) && read.load_file(file.c_str()) && read.first_child())
        s.document.append_copy(read.first_child());
    else
        s.document.append_child("MemoryLog");
    s.run = s.document.first_child().append_child("S");
    // Without a stage there are no timers, and entries come only from direct calls.
    if (auto stage = StageShareManager::stage()) {
        s.entries = stage->scheduler().every(MEMORY_ENTRY_PERIOD, memoryLogEntry);
        s.saves = stage->scheduler().every(MEMORY_SAVE_PERIOD, memoryLogSave);
    }
    return true;
}

void FPS::interfaceOpened(const std::string& name) {
    if (name.find("instance") != std::string::npos) return;
    auto& list = shared().interfaces;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
    if (it == list.end())
        list.push_back({name, 1});
    else
        ++it->second;
}

std::string FPS::tootipInfo() {
    return summary("[Temmolin] Tooltip");
}

std::string FPS::uiRootContainerStuck() {
    return summary("[Temmolin] UiRootContainer");
}

void FPS::memoryLogEntry() {
    auto& s = shared();
    if (!s.run) return;
    // Done before measuring, so that memory the allocator only holds on to isn't counted.
    platform::returnFreedMemory();
    auto interfaces = s.interfaces;
    std::stable_sort(interfaces.begin(), interfaces.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (!interfaces.empty()) {
        std::string text;
        for (const auto& [name, n] : interfaces)
            text += (text.empty() ? "" : ",") + name + "," + std::to_string(n);
        s.run.remove_attribute("I");
        s.run.append_attribute("I") = text.c_str();
    }
    const std::size_t bytes = memory ? memory() : residentBytes();
    // Grows by one number per entry, in whole megabytes: "120" and then 125900000 bytes give
    // "120,125".
    std::string m = s.run.attribute("M").value();
    m += (m.empty() ? "" : ",") + std::to_string(bytes / 1000000);
    s.run.remove_attribute("M");
    s.run.append_attribute("M") = m.c_str();
    s.run.remove_attribute("TI");
    s.run.append_attribute("TI") = tootipInfo().c_str();
    s.run.remove_attribute("UiS");
    s.run.append_attribute("UiS") = uiRootContainerStuck().c_str();
    if (!instance()) return;
    // The D nodes are matched to the enabled collections by position, not by their N. This holds
    // because watch only appends and followLink doesn't switch collections; a collection added
    // later starts its own node, with fewer values.
    auto child = s.run.child("D");
    for (const auto& w : instance()->watches()) {
        if (!w.enabled || w.kind != COLLECTION) continue;
        const std::string n = std::to_string(instance()->count(w));
        if (!child) {
            child = s.run.append_child("D");
            child.append_attribute("N") = w.label.c_str();
            child.append_attribute("V") = n.c_str();
        } else {
            const std::string v = std::string(child.attribute("V").value()) + "," + n;
            child.attribute("V") = v.c_str();
        }
        child = child.next_sibling("D");
    }
}

void FPS::memoryLogSave() {
    auto& s = shared();
    if (!s.run) return;
    s.run.remove_attribute("Time");
    s.run.append_attribute("Time") = now();
    const std::string file = memoryLogFile();
    // The document still holds the earlier runs, so the file is replaced as a whole. Without a
    // storage folder nothing is written.
    if (!file.empty()) std::ofstream(file, std::ios::binary | std::ios::trunc) << memoryLogText();
}

std::string FPS::memoryLogText() {
    std::ostringstream out;
    shared().document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace brellum::framework
