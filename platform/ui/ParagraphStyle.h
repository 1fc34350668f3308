/*
 * Plain values describing how a paragraph is set: two enums with fixed numbers and a struct that
 * bundles them with the line spacing.
 */
#pragma once

namespace platform {

// The platform's values, in its order.
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

enum class LineBreakMode {
    ByWordWrapping = 0,
    ByCharWrapping = 1,
    ByClipping = 2,
    ByTruncatingHead = 3,
    ByTruncatingTail = 4,
    ByTruncatingMiddle = 5,
};

struct ParagraphStyle {
    double lineSpacing = 0;
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::ByWordWrapping;

    // Member by member; lineSpacing has to match exactly.
    bool operator==(const ParagraphStyle&) const = default;
};

}  // namespace platform
