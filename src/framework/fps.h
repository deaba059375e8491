#pragma once
// The framework's debugging overlay: a 200 by 50 panel that plots the intervals between display
// frames and the per-frame time of instrumented code, shows the frames of the last second, the
// memory in use and a measured loop time, and opens a side panel of timing sections or of the
// sizes of watched collections. Nothing in the client shows it: its feeders record into bounded
// counters that cost two clock reads a sample.

#include "platform/display.h"
#include "platform/loop.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::platform {
class TextField;
class Stage;
} // namespace brellum::platform

namespace brellum::framework {

struct ProfilingInfo {
    std::string name;
    int t0 = 0;
    int time = 0;
};

/// What a kind 0 watch counts, and the values it prints when its label is clicked.
struct WatchedCollection {
    std::function<std::size_t()> count;
    std::function<std::vector<std::string>()> values;

    template <class C> static WatchedCollection of(std::shared_ptr<C> collection) {
        return {[collection] { return collection->size(); }, {}};
    }
};

class FPS : public platform::Sprite {
public:
    enum Kind { COLLECTION = 0, DISPLAY_TREE = 1, POINTER_TARGETS = 2 };
    struct Watch {
        std::string label;
        WatchedCollection collection;                                // kind 0
        std::shared_ptr<platform::DisplayObjectContainer> container; // kinds 1 and 2
        bool enabled = true;
        Kind kind = COLLECTION;
        std::size_t category = 0;
    };
    struct Category {
        std::string name;
        bool shown = false;
    };

    static constexpr std::uint32_t CURVE_COLOURS[6] = {0x6C77C1, 0xCB546B, 0x009D55,
                                                       0xEAE81B, 0xFC28FF, 0x0FFFF7};
    static constexpr int LEFT_COLUMN = 40;
    static constexpr std::uint32_t REDRAW_REGIONS_COLOR = 0x0044BB;
    /// The curves that the sprite engine and the JPEG encoder sample.
    static constexpr int SPRITES_CURVE = 2, ENCODER_CURVE = 3;
    static constexpr std::int64_t MEMORY_ENTRY_PERIOD = 300000, MEMORY_SAVE_PERIOD = 600000;

    /// The overlay, made on first use with 200 by 50 pixels and a base rate of 50.
    static FPS& getInstance();
    FPS(int width, int height, int baseRate);
    ~FPS() override;

    /// Milliseconds since the application started: the stage's clock unless a test sets another.
    static inline std::function<int()> clock;
    /// Bytes in use; the process's resident memory unless a test sets another.
    static inline std::function<std::size_t()> memory;
    /// Called by the "$Lapin" link in place of a garbage collection when set.
    static inline std::function<void()> Fonction;

    void init();
    void destroy();
    /// A sample on a named curve; curve -1 is the frame tick.
    void Nouvelle_Valeur(int curve, bool start = false);
    static void performanceProfiling(const std::string& name, bool start = false);
    void watchArray(const std::string& label, WatchedCollection collection, bool enabled = true);
    void watchSprite(const std::string& label, std::shared_ptr<platform::DisplayObjectContainer> container,
                     bool enabled = true);
    void watchMouse(const std::string& label, std::shared_ptr<platform::DisplayObjectContainer> container,
                    bool enabled = true);
    /// Watches `object` among the live instances of its class, named without its package.
    static void watchObject(const std::shared_ptr<const void>& object, const std::string& className);
    void takeScreenShot();
    int getCPUSpeed();
    void setCPUSpeed(int ms);
    void Rendu();
    void updateLog();

    static bool initMemoryLog();
    static void interfaceOpened(const std::string& name);
    static std::string tootipInfo();
    static std::string uiRootContainerStuck();
    /// One entry and one save of the memory log, as its two timers make them.
    static void memoryLogEntry();
    static void memoryLogSave();
    /// The memory log's document as it would be saved.
    static std::string memoryLogText();

    /// Forgets the overlay and every shared counter, for tests.
    static void resetForTests();

    /// One display frame: draw, count the frame, advance the curves.
    void frameStep();
    /// A press at a point of the overlay (its own coordinates).
    void press(double x, double y);
    /// The side panel's mode step, with the pointer in the left column or not.
    void panelModeStep(bool inLeftColumn);
    /// A link of the side panel: "$Lapin", "#" and a category, or a watch's label.
    void followLink(const std::string& target);

    static int panelMode();
    static const std::map<std::string, ProfilingInfo>& sections();
    const std::vector<int>& frameCurve() const { return _frameCurve; }
    const std::vector<int>* curve(int n) const;
    const std::vector<Watch>& watches() const { return _watches; }
    const std::vector<Category>& categories() const { return _categories; }
    std::size_t count(const Watch& watch) const;
    /// The side panel's markup as last built.
    const std::string& panelText() const { return _panelText; }
    std::string frameCountText() const;
    std::string memoryText() const;
    bool redrawRegions() const { return _redrawRegions; }

private:
    static int now();
    void watch(const std::string& label, Watch entry, bool categoryFromLabel);
    std::string buildPanel() const;
    void drawPanel();
    void startDragAt(double pressX, double pressY);

    int _width, _height, _baseRate;
    std::vector<int> _frameCurve;
    std::vector<std::optional<std::vector<int>>> _curves;
    std::vector<int> _curveStarts;
    int _frameCounter = 0;
    int _shownFrames = 0;
    int _windowStart = 0;
    int _previousFrame = 0;
    std::vector<Watch> _watches;
    std::vector<Category> _categories{{"[Divers]", false}};
    std::string _panelText;
    bool _redrawRegions = false;
    bool _started = false;

    std::shared_ptr<platform::Shape> _plot;
    std::shared_ptr<platform::TextField> _frames, _loop, _memory, _panel;
    std::shared_ptr<platform::Sprite> _panelBox;
    platform::Listeners _listeners;
    platform::Listener _drag, _release;
};

/// Samples the time of a scope on a curve of the overlay.
class CurveSample {
public:
    explicit CurveSample(int curve)
        : _curve(curve) {
        FPS::getInstance().Nouvelle_Valeur(_curve, true);
    }
    ~CurveSample() { FPS::getInstance().Nouvelle_Valeur(_curve, false); }
    CurveSample(const CurveSample&) = delete;

private:
    int _curve;
};

} // namespace brellum::framework
