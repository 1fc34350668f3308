#pragma once

// The height the evaluation pages give a section header or footer they want to show nothing:
// the smallest the table takes (a zero would fall back to the table's default).
struct EvaluationLayout {
    static constexpr double kMinimalHeight = 0.01;
    static constexpr double kBottomBarHeight = 54;
};
