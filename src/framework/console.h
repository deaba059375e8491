#pragma once
// The framework's command console: named consoles, each a table of commands mapped to handlers,
// with a built-in help command, completion of command names and arguments, and the execution
// time of every command. Output lines go as messages to the console's output handler.

#include "framework/errors.h"
#include "framework/utils.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::framework {

class ConsoleHandler;

class ConsoleInstructionMessage : public Message {
public:
    ConsoleInstructionMessage(std::string cmd, bool isLocalCmd, std::vector<std::string> args)
        : cmd(std::move(cmd))
        , isLocalCmd(isLocalCmd)
        , args(std::move(args)) {}
    std::string cmd; // lower-cased, without the leading "/"
    bool isLocalCmd;
    std::vector<std::string> args;
    std::string completCmd() const { return isLocalCmd ? "/" + cmd : cmd; }
    bool equals(const ConsoleInstructionMessage& other) const {
        return completCmd() == other.completCmd() && args == other.args;
    }
};

class ConsoleOutputMessage : public Message {
public:
    ConsoleOutputMessage(std::string consoleId, std::string text)
        : _consoleId(std::move(consoleId))
        , _text(std::move(text)) {}
    const std::string& consoleId() const { return _consoleId; }
    const std::string& text() const { return _text; }

private:
    std::string _consoleId, _text;
};

class UnhandledConsoleInstructionError : public FrameworkError {
public:
    using FrameworkError::FrameworkError;
};

class ConsoleInstructionHandler {
public:
    virtual ~ConsoleInstructionHandler() = default;
    virtual void handle(ConsoleHandler& console, const std::string& cmd,
                        const std::vector<std::string>& args) = 0;
    virtual std::string getHelp(const std::string& cmd) = 0;
    virtual std::vector<std::string>
    getParamPossibilities(const std::string& cmd, std::size_t paramIndex = 0,
                          const std::vector<std::string>& currentParams = {}) = 0;
};

class ConsoleInstructionRegistar {
public:
    virtual ~ConsoleInstructionRegistar() = default;
    virtual void registerInstructions(ConsoleHandler& console) = 0;
};

class ConsoleHandler : public MessageHandler, public ConsoleInstructionHandler {
public:
    /// The output handler is held weakly: the console outlives nothing that shows it.
    explicit ConsoleHandler(std::weak_ptr<MessageHandler> outputHandler, bool displayExecutionTime = true);

    std::string name;

    bool process(const Message& message) override;
    void output(const std::string& text);
    void addHandler(const std::string& name, std::shared_ptr<ConsoleInstructionHandler> handler);
    void addHandler(const std::vector<std::string>& names,
                    const std::shared_ptr<ConsoleInstructionHandler>& handler);
    void removeHandler(const std::string& name) { _handlers.erase(name); }
    bool isHandled(const std::string& name) const { return _handlers.contains(name); }
    void changeOutputHandler(std::weak_ptr<MessageHandler> handler) { _output = std::move(handler); }
    std::shared_ptr<MessageHandler> outputHandler() const { return _output.lock(); }

    std::optional<std::string> getCmdHelp(const std::string& name);
    std::optional<std::string> autoComplete(const std::string& prefix) const;
    std::vector<std::string> getAutoCompletePossibilities(const std::string& prefix) const;
    std::vector<std::string>
    getAutoCompletePossibilitiesOnParam(const std::string& cmd, std::size_t paramIndex,
                                        const std::vector<std::string>& currentParams);

    // The help command.
    void handle(ConsoleHandler& console, const std::string& cmd,
                const std::vector<std::string>& args) override;
    std::string getHelp(const std::string& cmd) override;
    std::vector<std::string>
    getParamPossibilities(const std::string& cmd, std::size_t paramIndex = 0,
                          const std::vector<std::string>& currentParams = {}) override;

private:
    ConsoleInstructionHandler& handlerOf(const std::string& name);
    // "help" maps to the console itself, so it is kept apart from the shared handlers.
    std::map<std::string, std::shared_ptr<ConsoleInstructionHandler>> _handlers;
    std::weak_ptr<MessageHandler> _output;
    bool _displayExecutionTime;
};

namespace ConsolesManager {
std::shared_ptr<ConsoleHandler> getConsole(const std::string& name);
void registerConsole(const std::string& name, const std::shared_ptr<ConsoleHandler>& console,
                     ConsoleInstructionRegistar& registar);
ConsoleInstructionMessage getMessage(const std::string& line);
/// Forgets every console, for tests.
void resetForTests();
} // namespace ConsolesManager

} // namespace brellum::framework
