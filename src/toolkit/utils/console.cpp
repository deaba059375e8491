/*
 * Shows log lines in an on-screen text console and links it to the logging system. Each target
 * prints to one shared route, which passes lines to the current view or keeps them until a view
 * arrives. A new console makes itself the current view, receives the waiting lines in order, and
 * withdraws when destroyed.
 */
#include "toolkit/utils/console.h"

namespace brellum::toolkit::utils {

using logging::Level;

namespace {
struct Pending {
    std::string text;
    Level level;
};
// Shared by all targets. The view is not owned, so it must withdraw itself before it dies.
struct ConsoleRoute {
    IInternalConsoleView* view = nullptr;
    std::vector<Pending> pending;
};
ConsoleRoute& route() {
    // Built at first use, so a line logged early finds the route ready.
    static ConsoleRoute shared;
    return shared;
}
} // namespace

InternalConsoleView::InternalConsoleView(unsigned maxLines, unsigned tolerance)
    : _maxLines(maxLines)
    , _tolerance(tolerance) {
    _text = std::make_shared<platform::TextField>();
    _text->setMultiline(true);
    _text->setWordWrap(true);
    _text->selectable = true;
    _text->setDefaultTextFormat({.font = "_sans", .size = 11, .color = 0xFFFFFF});
    _background = std::make_shared<platform::Shape>();
    // Added before the text so that it lies behind it.
    addChild(_background);
    addChild(_text);
    setSize(_text->fieldWidth(), _text->fieldHeight());
    attachMenu();
    // Must follow the creation of the text field, because setView writes the waiting lines into it
    // at once. The menu must exist before enableAutoScroll, which switches its entries.
    InternalConsoleTarget::setView(this);
    enableAutoScroll();
}

InternalConsoleView::~InternalConsoleView() {
    // A newer console may have taken over the route; it then stays in place.
    if (InternalConsoleTarget::view() == this) InternalConsoleTarget::setView(nullptr);
    // A menu still on show may outlive the console: its entries then do nothing.
    for (auto& item : _text->contextMenu->customItems)
        item->onSelect = nullptr;
}

void InternalConsoleView::attachMenu() {
    auto item = [](std::string caption, bool separatorBefore, std::function<void()> action) {
        return std::make_shared<platform::ContextMenuItem>(
            platform::ContextMenuItem{std::move(caption), separatorBefore, true, std::move(action)});
    };
    // These two entries are kept as members because switching auto-scroll enables one and disables
    // the other.
    _disableAutoScroll = item("Disable auto-scroll", true, [this] { disableAutoScroll(); });
    _enableAutoScroll = item("Enable auto-scroll", false, [this] { enableAutoScroll(); });
    auto menu = std::make_shared<platform::ContextMenu>();
    menu->customItems = {item("Clear console", false, [this] { clearConsole(); }), _disableAutoScroll,
                         _enableAutoScroll, item("Add separator", true, [this] { addSeparator(); })};
    _text->contextMenu = std::move(menu);
}

void InternalConsoleView::setSize(double width, double height) {
    _text->setSize(width, height);
    // Without the clear, each resize would draw another translucent rectangle over the last.
    _background->graphics.clear();
    _background->graphics.beginFill(0x000000, 0.85);
    _background->graphics.drawRect(0, 0, width, height);
}

std::uint32_t InternalConsoleView::colorOf(Level level) {
    switch (level) {
    case Level::WARN:
        return 0xFFFF00;
    case Level::ERROR:
        return 0xFF8844;
    case Level::FATAL:
        return 0xFF4444;
    case Level::DEBUG:
        return 0x3EBAE3;
    default:
        return 0xCCCCCC;
    }
}

void InternalConsoleView::appendLog(const std::string& text, Level level) {
    append(text, colorOf(level));
}

void InternalConsoleView::append(const std::string& text, std::uint32_t color) {
    // Read before the text is added, since new lines move the end; a reader who has scrolled up is
    // left in place.
    const bool atBottom = _text->scrollV() >= _text->maxScrollV();
    const int begin = _text->length();
    _text->appendText(text + "\n");
    platform::TextFormat format{.font = "_sans", .size = 11, .color = color};
    // Colours only the new text, and does so before the trim below shifts the positions.
    _text->setTextFormat(format, begin, _text->length());
    const int rows = _text->numLines();
    // The tolerance spares a cut at each line: with 100 lines and a tolerance of 20, nothing goes
    // until row 121, when the first 21 rows are removed and 100 remain.
    if (rows > static_cast<int>(_maxLines + _tolerance))
        _text->replaceText(0, _text->getLineOffset(rows - static_cast<int>(_maxLines)), "");
    if (_autoScroll && atBottom) _text->setScrollV(_text->maxScrollV());
}

void InternalConsoleView::clearConsole() {
    _text->setText("");
}

void InternalConsoleView::disableAutoScroll() {
    _autoScroll = false;
    _disableAutoScroll->enabled = false;
    _enableAutoScroll->enabled = true;
}

void InternalConsoleView::enableAutoScroll() {
    _autoScroll = true;
    _enableAutoScroll->enabled = false;
    _disableAutoScroll->enabled = true;
    // Jumps to the end at once, because append follows new lines only from there.
    _text->setScrollV(_text->maxScrollV());
}

void InternalConsoleView::addSeparator() {
    // Goes straight to append because its colour belongs to no log level; trimming and scrolling
    // still apply.
    append(std::string(SEPARATOR_LENGTH, '-'), INTERNAL_LEVEL_COLOR);
}

void InternalConsoleTarget::print(const logging::LogLine& line) {
    auto& shared = route();
    if (shared.view)
        shared.view->appendLog(line.text, line.level);
    else
        shared.pending.push_back({line.text, line.level});
}

void InternalConsoleTarget::setView(IInternalConsoleView* view) {
    auto& shared = route();
    shared.view = view;
    // Null only detaches the view, and later lines wait again.
    if (!view) return;
    // The waiting lines move to a local list first, so a line logged during the replay goes
    // straight to the view and leaves this loop undisturbed.
    auto pending = std::move(shared.pending);
    shared.pending.clear();
    for (const auto& entry : pending)
        view->appendLog(entry.text, entry.level);
}

IInternalConsoleView* InternalConsoleTarget::view() {
    return route().view;
}

// Lets the logging configuration create this target by its class name.
void InternalConsoleTarget::registerClass() {
    logging::LoggingConfiguration::registerTargetClass(
        CLASS_NAME, [](const std::string& name) -> std::shared_ptr<logging::Target> {
            return std::make_shared<InternalConsoleTarget>(name);
        });
}

} // namespace brellum::toolkit::utils
