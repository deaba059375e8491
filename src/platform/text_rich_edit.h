#pragma once
// Edits of rich content by position, as a field's caret sees it: each paragraph end and each break
// is one position, each inline graphic one (U+FFFC), text counts UTF-16 units.

#include "platform/text_format.h"

#include <string>

namespace brellum::platform {

/// The content's text in UTF-16 with those positions.
std::u16string positionsText(const RichText& content);
/// Replaces [begin, end) with `text` (line feeds end paragraphs) in `format`, or in the format of
/// the character at `begin` when none is given.
void replaceRange(RichText& content, int begin, int end, std::u16string_view text,
                  const std::optional<TextFormat>& format = std::nullopt);
/// Lays `format` over the characters [begin, end) and over the paragraphs they touch.
void formatRange(RichText& content, int begin, int end, const TextFormat& format);
/// The index of the paragraph that holds a position.
std::size_t paragraphAt(const RichText& content, int position);
/// Every character shown as `mask`, breaks and paragraphs kept.
RichText maskedContent(const RichText& content, char16_t mask);

} // namespace brellum::platform
