/*
 * Recovers readable lines from the text draws recorded in a view's display context. The draws are
 * mapped through their transforms, grouped into rows by top edge and joined left to right, with a
 * horizontal span kept for each character. Each query rebuilds the rows, so nothing is cached
 * between calls, and a view without a context gives no lines.
 */
#include "platform/ui/DrawnText.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Utf16.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// Each character's span on its line, by its first byte in the line's text.
struct Glyph {
    std::size_t byte = 0;
    double left = 0;
    double right = 0;
};

struct Row {
    DrawnText::Line line;
    std::vector<Glyph> glyphs;
};

struct Piece {
    Rect rect;
    const GraphicsContext::DrawCall* call = nullptr;
};

std::vector<Row> rowsOf(const View& view) {
    const auto& context = view.displayContext();
    if (!context) return {};
    std::vector<Piece> pieces;
    for (const auto& call : context->drawCalls()) {
        if (call.kind == GraphicsContext::DrawCall::Kind::DrawText && !call.text.empty())
            pieces.push_back({call.ctm.apply(call.rect), &call});
    }
    // Tops are compared in half points: 10.1 and 10.2 both round to 20 and share a row, while 10.3
    // rounds to 21. Comparing rounded keys keeps the ordering consistent, which a plain tolerance
    // would not.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        const double ay = std::round(a.rect.minY() * 2), by = std::round(b.rect.minY() * 2);
        return ay != by ? ay < by : a.rect.minX() < b.rect.minX();
    });
    std::vector<Row> rows;
    for (const Piece& piece : pieces) {
        if (rows.empty() ||
            std::round(rows.back().line.rect.minY() * 2) != std::round(piece.rect.minY() * 2)) {
            rows.push_back({{"", piece.rect}, {}});
        }
        Row& row = rows.back();
        row.line.rect = row.line.rect.unionWith(piece.rect);
        const auto points = Utf16::codePoints(piece.call->text);
        double total = 0;
        for (const auto& cp : points) total += piece.call->font.advance(cp.value);
        // The box says how wide the draw was (a run delegate's box included).
        const double scale = total > 0 ? piece.rect.width() / total : 0;
        double x = piece.rect.minX();
        for (const auto& cp : points) {
            // With a box 60 wide and advances summing to 40, the scale is 1.5 and an advance of 10
            // covers 15.
            const double advance = piece.call->font.advance(cp.value) * scale;
            row.glyphs.push_back({row.line.text.size() + cp.byteOffset, x, x + advance});
            x += advance;
        }
        // Appended only after the glyphs are stored, because their byte offsets start from the
        // line's length before this piece.
        row.line.text += piece.call->text;
    }
    return rows;
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

}  // namespace

std::vector<DrawnText::Line> DrawnText::linesOf(const View& view) {
    std::vector<Line> lines;
    for (auto& row : rowsOf(view)) lines.push_back(std::move(row.line));
    return lines;
}

std::string DrawnText::textOf(const View& view) {
    std::string out;
    for (const auto& line : linesOf(view)) {
        const std::string text = withoutTrailingBlanks(line.text);
        if (text.empty()) continue;
        out += (out.empty() ? "" : " / ") + text;
    }
    return out;
}

std::optional<Point> DrawnText::pointOf(const View& view, const std::string& text) {
    if (text.empty()) return std::nullopt;
    for (const auto& row : rowsOf(view)) {
        const auto at = row.line.text.find(text);
        if (at == std::string::npos) continue;
        const std::size_t end = at + text.size();
        double left = row.line.rect.minX(), right = left;
        bool started = false;
        for (const auto& glyph : row.glyphs) {
            // The match covers the bytes from at up to but excluding end: "cd" in "abcd" takes the
            // glyphs at 2 and 3. Text split over two rows is not found.
            if (glyph.byte < at || glyph.byte >= end) continue;
            if (!started) left = glyph.left;
            started = true;
            right = glyph.right;
        }
        return Point((left + right) / 2, row.line.rect.midY());
    }
    return std::nullopt;
}

}  // namespace platform
