/*
 * Edits rich content through a flat list of pieces laid end to end, so that a caret position
 * becomes a plain offset. The editing functions flatten the content, cut pieces at the range's
 * edges, change what lies between and rebuild the paragraphs. A paragraph end is a piece like the
 * others, so erasing one joins two paragraphs and inserting one splits a paragraph. The rebuild
 * joins equal neighbours again, so the cuts leave no trace in the result.
 */
#include "platform/text_rich_edit.h"
#include "platform/text_edit.h"

#include <algorithm>

namespace brellum::platform {

namespace {

/// One position-bearing piece of flattened content.
struct Piece {
    // TEXT spans one position per UTF-16 unit; the other three kinds take exactly one each, which
    // is what size() relies on.
    enum class Kind { TEXT, BREAK, GRAPHIC, PARAGRAPH_END };
    Kind kind;
    std::u16string text;        // TEXT only
    TextRun run;                // format, link and graphic of the run (its text unused)
    TextFormat paragraphFormat; // PARAGRAPH_END: the format of the paragraph that follows
    int size() const { return kind == Kind::TEXT ? static_cast<int>(text.size()) : 1; }
};

// A paragraph end carries the format of the paragraph after it, so the first paragraph, which has
// no end before it, needs its format kept apart.
struct Flat {
    TextFormat rootFormat;
    TextFormat firstParagraph;
    std::vector<Piece> pieces;
};

// Empty text runs are left out, so every piece has a size of at least one and each position
// belongs to one piece. That lets splitAt() stop at the first match.
Flat flatten(const RichText& content) {
    Flat flat{content.format, content.paragraphs.empty() ? TextFormat{} : content.paragraphs[0].format, {}};
    for (std::size_t p = 0; p < content.paragraphs.size(); ++p) {
        if (p) flat.pieces.push_back({Piece::Kind::PARAGRAPH_END, {}, {}, content.paragraphs[p].format});
        for (const TextRun& run : content.paragraphs[p].runs) {
            Piece piece{Piece::Kind::TEXT, {}, run, {}};
            piece.run.text.clear();
            if (run.kind == TextRun::Kind::TEXT)
                piece.text = toUtf16(run.text);
            else if (run.kind == TextRun::Kind::BREAK)
                piece.kind = Piece::Kind::BREAK;
            else {
                piece.kind = Piece::Kind::GRAPHIC;
                // A graphic keeps its run's text, since unflatten() hands that run back unchanged;
                // for text runs the UTF-16 copy in the piece takes over.
                piece.run.text = run.text;
            }
            if (piece.kind != Piece::Kind::TEXT || !piece.text.empty())
                flat.pieces.push_back(std::move(piece));
        }
    }
    return flat;
}

// The result has at least one paragraph, even when the content flattened had none.
RichText unflatten(const Flat& flat) {
    RichText out;
    out.format = flat.rootFormat;
    out.paragraphs.emplace_back().format = flat.firstParagraph;
    for (const Piece& piece : flat.pieces) {
        if (piece.kind == Piece::Kind::PARAGRAPH_END) {
            out.paragraphs.emplace_back().format = piece.paragraphFormat;
            continue;
        }
        TextRun run = piece.run;
        if (piece.kind == Piece::Kind::TEXT) {
            run.kind = TextRun::Kind::TEXT;
            run.text = toUtf8(piece.text);
            auto& runs = out.paragraphs.back().runs;
            // Neighbours of one format and link join again.
            if (!runs.empty() && runs.back().kind == TextRun::Kind::TEXT &&
                runs.back().format == run.format && runs.back().link == run.link) {
                // This also heals the cuts of splitAt(): "ab" cut into "a" and "b" with nothing
                // changed comes back as one run.
                runs.back().text += run.text;
                continue;
            }
        } else if (piece.kind == Piece::Kind::BREAK)
            run.kind = TextRun::Kind::BREAK;
        out.paragraphs.back().runs.push_back(std::move(run));
    }
    return out;
}

/// Splits pieces so that a piece starts at `position`; returns the index of that piece.
std::size_t splitAt(Flat& flat, int position) {
    // The cut half is inserted after its head, so indices before it stay valid. Cutting the lower
    // position first therefore keeps its index good. For "abcd" and position 2 the pieces become
    // "ab" and "cd" and 1 is returned; a position past the end returns the piece count.
    int at = 0;
    for (std::size_t i = 0; i < flat.pieces.size(); ++i) {
        const int size = flat.pieces[i].size();
        if (position == at) return i;
        if (position < at + size) {
            Piece tail = flat.pieces[i];
            tail.text = flat.pieces[i].text.substr(static_cast<std::size_t>(position - at));
            flat.pieces[i].text.resize(static_cast<std::size_t>(position - at));
            flat.pieces.insert(flat.pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        at += size;
    }
    return flat.pieces.size();
}

// Gives the format of the text at `position`. On a break, graphic or paragraph end it is that of
// the text before, or, when none precedes, of the first text after. With a break followed by "ab",
// position 0 gets the format of "ab". Past the end the last text decides, and without any text the
// format is empty.
TextFormat formatAt(const Flat& flat, int position) {
    int at = 0;
    const Piece* last = nullptr;
    for (const Piece& piece : flat.pieces) {
        if (piece.kind == Piece::Kind::TEXT) {
            last = &piece;
            if (position < at + piece.size() && position >= at) return piece.run.format;
        }
        at += piece.size();
        if (at > position && last) return last->run.format;
    }
    return last ? last->run.format : TextFormat{};
}

} // namespace

std::u16string positionsText(const RichText& content) {
    std::u16string out;
    for (const Piece& piece : flatten(content).pieces) {
        switch (piece.kind) {
        case Piece::Kind::TEXT:
            out += piece.text;
            break;
        case Piece::Kind::GRAPHIC:
            out += u'\uFFFC';
            break;
        default:
            out += u'\n';
        }
    }
    return out;
}

// In "ab", paragraph end, "cd", replacing [1, 4) with "X" cuts the pieces to a, b, end, c, d,
// erases the middle three and leaves "aXd" in one paragraph with the first one's format.
void replaceRange(RichText& content, int begin, int end, std::u16string_view text,
                  const std::optional<TextFormat>& format) {
    Flat flat = flatten(content);
    // Looked up before anything is erased, as the character at `begin` may be among those
    // replaced.
    const TextFormat runFormat = format ? *format : formatAt(flat, begin);
    const std::size_t from = splitAt(flat, begin);
    // A range whose end lies before its begin counts as empty, so the text is inserted at `begin`.
    const std::size_t to = splitAt(flat, std::max(begin, end));
    // A paragraph that loses its end takes the format of the first one it joins.
    flat.pieces.erase(flat.pieces.begin() + static_cast<std::ptrdiff_t>(from),
                      flat.pieces.begin() + static_cast<std::ptrdiff_t>(to));
    std::vector<Piece> inserted;
    std::size_t start = 0;
    TextFormat paragraph;
    // New paragraphs take the format of the paragraph they are cut from.
    paragraph = flat.firstParagraph;
    // The last paragraph end left before the insertion point holds the format of the paragraph
    // being cut.
    for (std::size_t i = 0; i < from && i < flat.pieces.size(); ++i)
        if (flat.pieces[i].kind == Piece::Kind::PARAGRAPH_END) paragraph = flat.pieces[i].paragraphFormat;
    // The bound is inclusive so that text ending in a line feed gets one more pass with an empty
    // line: "x\n" gives "x" and a paragraph end. Empty text inserts nothing, which makes the call
    // a plain deletion.
    while (start <= text.size()) {
        const std::size_t nl = text.find(u'\n', start);
        const std::u16string_view line =
            text.substr(start, nl == std::u16string_view::npos ? text.npos : nl - start);
        if (!line.empty()) {
            Piece piece{Piece::Kind::TEXT, std::u16string(line), {}, {}};
            piece.run.format = runFormat;
            inserted.push_back(std::move(piece));
        }
        if (nl == std::u16string_view::npos) break;
        inserted.push_back({Piece::Kind::PARAGRAPH_END, {}, {}, paragraph});
        start = nl + 1;
    }
    flat.pieces.insert(flat.pieces.begin() + static_cast<std::ptrdiff_t>(from), inserted.begin(),
                       inserted.end());
    content = unflatten(flat);
}

// Alignment and leading go to paragraphs, the rest to runs. An empty range still formats the
// paragraph that holds `begin`.
void formatRange(RichText& content, int begin, int end, const TextFormat& format) {
    Flat flat = flatten(content);
    const std::size_t from = splitAt(flat, begin);
    const std::size_t to = splitAt(flat, end);
    TextFormat paragraphPart;
    paragraphPart.align = format.align;
    paragraphPart.leading = format.leading;
    TextFormat charPart = format;
    charPart.align.reset();
    // Paragraphs touched: the one holding `begin` up to the one holding `end`.
    std::size_t lastEnd = flat.pieces.size();
    // Walks back to the nearest paragraph end before `begin`, whose piece holds the format of that
    // paragraph. If there is none, the piece count stays as the mark for the first paragraph.
    for (std::size_t i = from; i > 0; --i)
        if (flat.pieces[i - 1].kind == Piece::Kind::PARAGRAPH_END) {
            lastEnd = i - 1;
            break;
        }
    if (lastEnd == flat.pieces.size())
        flat.firstParagraph = flat.firstParagraph.merged(paragraphPart);
    else
        flat.pieces[lastEnd].paragraphFormat = flat.pieces[lastEnd].paragraphFormat.merged(paragraphPart);
    for (std::size_t i = from; i < to && i < flat.pieces.size(); ++i) {
        Piece& piece = flat.pieces[i];
        // An end inside the range means that the paragraph after it is touched too, so its format
        // changes here.
        if (piece.kind == Piece::Kind::PARAGRAPH_END)
            piece.paragraphFormat = piece.paragraphFormat.merged(paragraphPart);
        else
            piece.run.format = piece.run.format.merged(charPart);
    }
    content = unflatten(flat);
}

std::size_t paragraphAt(const RichText& content, int position) {
    int at = 0;
    for (std::size_t p = 0; p < content.paragraphs.size(); ++p) {
        for (const TextRun& run : content.paragraphs[p].runs)
            at += run.kind == TextRun::Kind::TEXT ? static_cast<int>(toUtf16(run.text).size()) : 1;
        // The position just before a paragraph's end still belongs to it: with "ab" and "cd",
        // position 2 gives 0 and position 3 gives 1. Positions past the content give the last
        // paragraph.
        if (position <= at) return p;
        ++at; // the paragraph's end
    }
    return content.paragraphs.empty() ? 0 : content.paragraphs.size() - 1;
}

RichText maskedContent(const RichText& content, char16_t mask) {
    Flat flat = flatten(content);
    // One mask per UTF-16 unit keeps the positions equal to those of the real content; a surrogate
    // pair shows as two masks.
    for (Piece& piece : flat.pieces)
        if (piece.kind == Piece::Kind::TEXT) std::fill(piece.text.begin(), piece.text.end(), mask);
    return unflatten(flat);
}

} // namespace brellum::platform
