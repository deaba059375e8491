/*
 * Turns typed lines into commands and runs them on the console that holds them. getMessage splits
 * a line into a command and its arguments; process looks the command up, runs its handler and
 * reports the time taken through output. A null entry in the handler table stands for the console
 * itself, which is how the help command reaches handle and getHelp here. Consoles are shared
 * through one registry by name, and the name also marks each output message.
 */
#include "framework/console.h"

#include "framework/data_managers.h"
#include "platform/text_markup.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace brellum::framework {

namespace {
std::map<std::string, std::shared_ptr<ConsoleHandler>>& consoles() {
    static std::map<std::string, std::shared_ptr<ConsoleHandler>> registry;
    return registry;
}

constexpr std::size_t COMPLETION_LIMIT = 29;
} // namespace

ConsoleHandler::ConsoleHandler(std::weak_ptr<MessageHandler> outputHandler, bool displayExecutionTime)
    : _output(std::move(outputHandler))
    , _displayExecutionTime(displayExecutionTime) {
    // The null entry avoids a shared_ptr from the console to itself, which would keep it alive for
    // ever; handlerOf turns null back into this console.
    _handlers["help"] = nullptr;
}

// The name must be in the table, since at throws std::out_of_range for a missing one. Callers test
// contains first or take the name from the table itself.
ConsoleInstructionHandler& ConsoleHandler::handlerOf(const std::string& name) {
    auto& handler = _handlers.at(name);
    return handler ? *handler : *this;
}

// False means the message is of another kind. An instruction with an unknown command throws
// instead, so a true result means that a handler ran to its end.
bool ConsoleHandler::process(const Message& message) {
    const auto* instruction = dynamic_cast<const ConsoleInstructionMessage*>(&message);
    if (!instruction) return false;
    if (!_handlers.contains(instruction->cmd))
        throw UnhandledConsoleInstructionError(I18n::getUiText("ui.console.notfound", {instruction->cmd}));
    // The steady clock keeps the measured time right when the system clock is set meanwhile. A
    // handler that throws leaves no time line.
    const auto start = std::chrono::steady_clock::now();
    handlerOf(instruction->cmd).handle(*this, instruction->cmd, instruction->args);
    if (_displayExecutionTime) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        output("Command " + instruction->cmd + " executed in " + std::to_string(ms) + " ms");
    }
    return true;
}

void ConsoleHandler::output(const std::string& text) {
    // Text is dropped silently once the output handler is gone. Locking keeps the handler alive
    // for the length of the call.
    if (auto handler = _output.lock()) handler->process(ConsoleOutputMessage(name, text));
}

void ConsoleHandler::addHandler(const std::string& commandName,
                                std::shared_ptr<ConsoleInstructionHandler> handler) {
    _handlers[commandName] = std::move(handler);
}

void ConsoleHandler::addHandler(const std::vector<std::string>& names,
                                const std::shared_ptr<ConsoleInstructionHandler>& handler) {
    for (const auto& n : names)
        addHandler(n, handler);
}

std::optional<std::string> ConsoleHandler::getCmdHelp(const std::string& commandName) {
    if (!_handlers.contains(commandName)) return std::nullopt;
    return handlerOf(commandName).getHelp(commandName);
}

std::vector<std::string> ConsoleHandler::getAutoCompletePossibilities(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& [commandName, handler] : _handlers)
        if (commandName.starts_with(prefix)) found.push_back(commandName);
    return found;
}

// Gives the longest start shared by all matches: with "help" and "hello" registered, "he" becomes
// "hel". A single match comes back whole, while a shared start is cut to COMPLETION_LIMIT
// characters.
std::optional<std::string> ConsoleHandler::autoComplete(const std::string& prefix) const {
    const auto found = getAutoCompletePossibilities(prefix);
    if (found.empty()) return std::nullopt;
    if (found.size() == 1) return found.front();
    std::string common = found.front();
    for (const auto& other : found) {
        // The form with both end iterators also stops at the end of the shorter name, so a name
        // that is the start of another is handled.
        const auto end = std::mismatch(common.begin(), common.end(), other.begin(), other.end()).first;
        common.erase(end, common.end());
    }
    return common.substr(0, COMPLETION_LIMIT);
}

std::vector<std::string>
ConsoleHandler::getAutoCompletePossibilitiesOnParam(const std::string& cmd, std::size_t paramIndex,
                                                    const std::vector<std::string>& params) {
    if (!_handlers.contains(cmd)) return {};
    return handlerOf(cmd).getParamPossibilities(cmd, paramIndex, params);
}

void ConsoleHandler::handle(ConsoleHandler&, const std::string& cmd, const std::vector<std::string>& args) {
    // A command added with a null handler also lands here and does nothing.
    if (cmd != "help") return;
    if (args.empty()) {
        output(I18n::getUiText("ui.console.generalHelp", {name}));
        // std::map orders its keys by code unit already.
        for (const auto& [commandName, handler] : _handlers)
            output("  - <b>" + commandName + "</b>: " + handlerOf(commandName).getHelp(commandName));
        return;
    }
    const std::string& asked = args.front();
    if (_handlers.contains(asked))
        output("<b>" + asked + "</b>: " + handlerOf(asked).getHelp(asked));
    else
        output(I18n::getUiText("ui.console.unknownCommand", {platform::escape(asked).str()}));
}

std::string ConsoleHandler::getHelp(const std::string& cmd) {
    if (cmd == "help") return I18n::getUiText("ui.console.displayhelp");
    return I18n::getUiText("ui.chat.console.noHelp", {cmd});
}

std::vector<std::string> ConsoleHandler::getParamPossibilities(const std::string&, std::size_t,
                                                               const std::vector<std::string>&) {
    return {};
}

namespace ConsolesManager {
std::shared_ptr<ConsoleHandler> getConsole(const std::string& name) {
    auto it = consoles().find(name);
    return it == consoles().end() ? nullptr : it->second;
}

void registerConsole(const std::string& name, const std::shared_ptr<ConsoleHandler>& console,
                     ConsoleInstructionRegistar& registar) {
    if (auto previous = getConsole(name)) previous->changeOutputHandler(console);
    // Name and registry entry are set before the registrar runs, so it can already use the console
    // by name.
    console->name = name;
    consoles()[name] = console;
    registar.registerInstructions(*console);
}

// "/Ban bob 3" gives the command "ban", marked local, with arguments "bob" and "3". Two spaces in
// a row give an empty argument, and an empty line gives an empty command.
ConsoleInstructionMessage getMessage(const std::string& line) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t space = line.find(' '); space != std::string::npos; space = line.find(' ', start)) {
        pieces.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    // The rest after the last space is always added, even when empty, so pieces.front() below is
    // valid.
    pieces.push_back(line.substr(start));
    std::string cmd = pieces.front();
    const bool local = cmd.starts_with("/");
    if (local) cmd.erase(0, 1);
    // Only the command is lower-cased; arguments keep their case. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(cmd.begin(), cmd.end(), cmd.begin(), [](unsigned char c) { return std::tolower(c); });
    return {std::move(cmd), local, std::vector<std::string>(pieces.begin() + 1, pieces.end())};
}

void resetForTests() {
    consoles().clear();
}
} // namespace ConsolesManager

} // namespace brellum::framework
