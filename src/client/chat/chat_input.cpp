/*
 * Keeps the sent lines as a ring walked by timed key presses, and works out edits of the input as
 * plain strings.
 */
#include "client/chat/chat_input.h"

#include "client/chat/chat_parser.h"

namespace brellum::client::chat {

void ChatInputHistory::push(const std::string& line) {
    _lines.insert(_lines.begin(), line);
    if (_lines.size() > MAX_LENGTH) _lines.pop_back();
}

const std::string* ChatInputHistory::up(std::int64_t now) {
    // The pointer returned leads into _lines, so it holds only until the next push.
    if (_lines.empty()) return nullptr;
    // With three lines, Up at 5000, 6000, 7000 and 8000 gives indexes 0, 1, 2 and 0, if the step
    // before was at 3000 or earlier.
    _index = now - _lastStep < STEP_WINDOW_MS ? (_index + 1) % _lines.size() : 0;
    _lastStep = now;
    return &_lines[_index];
}

const std::string* ChatInputHistory::down(std::int64_t now) {
    if (_lines.empty() || now - _lastStep >= STEP_WINDOW_MS) return nullptr;
    _index = _index == 0 ? _lines.size() - 1 : _index - 1;
    _lastStep = now;
    return &_lines[_index];
}

int prefixChannelType(const std::string& input) {
    if (input.size() < 3 || input[0] != '/' || input[2] != ' ') return -1;
    return ChatMessageParser::getChannelType(input.substr(1, 1));
}

InputEdit whisperTo(const std::string& nickname) {
    std::string text = "/w " + nickname + " ";
    return {text, text.size()};
}

InputEdit insertNickname(const std::string& text, std::size_t caret, const std::string& nickname) {
    // substr throws past the end, hence the clamp. "hi" with caret 2 and "Bob" gives "hi Bob " and
    // caret 7.
    caret = std::min(caret, text.size());
    const std::string before = text.substr(0, caret), after = text.substr(caret);
    std::string inserted = (!before.empty() && before.back() != ' ' ? " " : "") + nickname;
    if (after.empty() || after.front() != ' ') inserted += " ";
    return {before + inserted + after, caret + inserted.size()};
}

} // namespace brellum::client::chat
