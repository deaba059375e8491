#pragma once
// The chat panel's input line without its display: the history of sent lines walked with the arrow
// keys, the channel a typed prefix names, and the whisper and copy services of the nickname menu.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brellum::client::chat {

class ChatInputHistory {
public:
    static constexpr std::size_t MAX_LENGTH = 20;
    /// Presses closer together than this walk on; a later Up starts again from the newest line.
    static constexpr std::int64_t STEP_WINDOW_MS = 2000;

    explicit ChatInputHistory(std::int64_t createdAt)
        : _lastStep(createdAt) {}

    /// A validated line, as typed (an empty one too), goes in front.
    void push(const std::string& line);
    /// The line to show for Up, or nothing while the history is empty.
    const std::string* up(std::int64_t now);
    /// The line to show for Down; nothing when empty or when the last step is too old.
    const std::string* down(std::int64_t now);
    const std::vector<std::string>& lines() const { return _lines; }

private:
    std::vector<std::string> _lines; // newest first
    std::size_t _index = 0;
    std::int64_t _lastStep;
};

/// The channel kind that "/x " at the start of the input names (one letter), or -1.
int prefixChannelType(const std::string& input);

struct InputEdit {
    std::string text;
    std::size_t caret; // in bytes
};

/// "/w NICK " with the caret at its end.
InputEdit whisperTo(const std::string& nickname);
/// The nickname put at the caret, with a space on each side where none stands.
InputEdit insertNickname(const std::string& text, std::size_t caret, const std::string& nickname);

} // namespace brellum::client::chat
