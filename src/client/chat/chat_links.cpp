/*
 * Cuts a chat line into plain and link runs by searching for one tag after another, and ties
 * punctuation to its word with no-break spaces.
 */
#include "client/chat/chat_links.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace brellum::client::chat {

namespace {
bool isWebAddress(const std::string& address) {
    std::string head = address.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.starts_with("http://") || head.starts_with("https://");
}
} // namespace

std::vector<ChatTextRun> parseLinkMarkup(const std::string& text) {
    static const std::regex TAG("<URL:([^>]+)>");
    static const std::regex LINK("([^|]+)\\|([^>]+)");
    std::vector<ChatTextRun> runs;
    auto plain = [&](std::string piece) {
        if (piece.empty()) return;
        if (!runs.empty() && !runs.back().address)
            runs.back().text += piece;
        else
            runs.push_back({std::move(piece), std::nullopt});
    };
    auto rest = text.cbegin();
    std::smatch tag;
    while (std::regex_search(rest, text.cend(), tag, TAG)) {
        plain(std::string(rest, tag[0].first));
        std::smatch link;
        const std::string inner = tag[1].str();
        // The label ends at the first "|"; later ones belong to the address.
        if (std::regex_match(inner, link, LINK)) {
            if (isWebAddress(link[2].str()))
                runs.push_back({link[1].str(), link[2].str()});
            else
                plain(tag[0].str());
        }
        rest = tag[0].second;
    }
    plain(std::string(rest, text.cend()));
    return runs;
}

std::string holdMarksToWords(const std::string& text) {
    static const std::string NO_BREAK = "\u00A0";
    // "»" is an alternative outside the brackets because it takes two bytes in UTF-8, and a char
    // regex would match each byte alone.
    static const std::regex BEFORE(" +([?!:;]|\u00BB)");
    static const std::regex AFTER("(\u00AB) +");
    return std::regex_replace(std::regex_replace(text, BEFORE, NO_BREAK + "$1"), AFTER, "$1" + NO_BREAK);
}

} // namespace brellum::client::chat
