#pragma once
// The link tags that a chat line may carry: "<URL:label|address>". Only web addresses (http and
// https) become links; any other tag that reads so shows as the plain text it was, and a tag without
// label, "|" or address is left out. Everything else of the line is plain text, never markup.

#include <optional>
#include <string>
#include <vector>

namespace brellum::client::chat {

struct ChatTextRun {
    std::string text;
    /// Set for a link: the address opened in a new window.
    std::optional<std::string> address;
    bool operator==(const ChatTextRun&) const = default;
};

std::vector<ChatTextRun> parseLinkMarkup(const std::string& text);

/// The text with each run of spaces before "?", "!", ":", ";" or "»", and after "«", made one
/// no-break space: a line is never wrapped between a mark and its word ("gobelins ?", "« oui »").
std::string holdMarksToWords(const std::string& text);

} // namespace brellum::client::chat
