#pragma once
// The in-game log console: log lines coloured by level, with a right-click menu to clear it, add a
// separator and switch automatic scrolling. Lines reach it through InternalConsoleTarget, which
// queues them until the console exists.

#include "platform/display.h"
#include "platform/text_field.h"
#include "toolkit/logging/logger.h"

#include <memory>
#include <string>
#include <vector>

namespace brellum::toolkit::utils {

/// What the console target writes to.
class IInternalConsoleView {
public:
    virtual ~IInternalConsoleView() = default;
    virtual void appendLog(const std::string& text, logging::Level level) = 0;
    virtual platform::DisplayObject& ui() = 0;
};

class InternalConsoleView : public platform::Sprite, public IInternalConsoleView {
public:
    static constexpr unsigned MAX_LINES = 1000, MAX_LINES_TOLERANCE = 500;
    static constexpr std::uint32_t INTERNAL_LEVEL_COLOR = 0x22AA22;
    /// The separator line of "Add separator".
    static constexpr std::size_t SEPARATOR_LENGTH = 113;

    /// Registers itself as the console target's view, so the queued lines show at once. Past
    /// `maxLines` + `tolerance` displayed rows the oldest go, leaving `maxLines`.
    explicit InternalConsoleView(unsigned maxLines = MAX_LINES, unsigned tolerance = MAX_LINES_TOLERANCE);
    ~InternalConsoleView() override;

    void appendLog(const std::string& text, logging::Level level) override;
    platform::DisplayObject& ui() override { return *this; }
    void setSize(double width, double height);
    static std::uint32_t colorOf(logging::Level level);

    /// The text field's right-click menu: "Clear console", "Disable auto-scroll", "Enable
    /// auto-scroll" and "Add separator", a rule before the second and the fourth. Of the two
    /// auto-scroll entries only the one that changes something is enabled.
    const std::shared_ptr<platform::ContextMenu>& menu() const { return _text->contextMenu; }

    // The console's menu entries.
    void clearConsole();
    void disableAutoScroll();
    void enableAutoScroll();
    void addSeparator();
    bool autoScroll() const { return _autoScroll; }
    const std::shared_ptr<platform::TextField>& textField() const { return _text; }

private:
    void append(const std::string& text, std::uint32_t color);
    void attachMenu();
    std::shared_ptr<platform::TextField> _text;
    std::shared_ptr<platform::ContextMenuItem> _disableAutoScroll, _enableAutoScroll;
    std::shared_ptr<platform::Shape> _background;
    unsigned _maxLines, _tolerance;
    bool _autoScroll = false;
};

/// Sends each line to the console view, or keeps it until a view is set. The view and the queue
/// are shared by every instance, as the console is one for the whole run.
class InternalConsoleTarget : public logging::Target {
public:
    static constexpr const char* CLASS_NAME =
        "com.zizivazadadir.nexplay.utils.logging.targets.InternalConsoleTarget";
    explicit InternalConsoleTarget(std::string name = {})
        : _name(std::move(name)) {}
    void print(const logging::LogLine& line) override;
    /// Setting a view hands it every queued line in order; null detaches it.
    static void setView(IInternalConsoleView* view);
    static IInternalConsoleView* view();
    /// Makes the configuration's "class" attribute know this target.
    static void registerClass();

private:
    std::string _name;
};

} // namespace brellum::toolkit::utils
