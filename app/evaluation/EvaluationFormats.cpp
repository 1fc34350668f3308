/*
 * Prints and reads the figures of the results pages, with zero standing in where a rate or text
 * yields no finite number.
 */
#include "app/evaluation/EvaluationFormats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string formatted(const char* format, double value) {
    char text[64];
    // The format has to take exactly one double; text beyond 63 characters is cut.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string EvaluationFormats::twoDecimals(double value) {
    return formatted("%0.2f", value);
}

std::string EvaluationFormats::wholePercent(double value) {
    return formatted("%.0f%%", value);
}

float EvaluationFormats::participation(long long done, long long total) {
    // Tested before dividing, so an empty class gives 0 and not NaN. 3 of 4 gives 75.
    if (total == 0) return 0.0f;
    return static_cast<float>(done) / static_cast<float>(total) * 100.0f;
}

std::string EvaluationFormats::questionnaireRate(const nlohmann::json& fraction) {
    double value = fraction.is_number() ? fraction.get<double>() : 0.0;
    if (!std::isfinite(value)) value = 0.0;
    // 0.29 × 100 is 28.999999999999996 in doubles; sixteen digits print it as 29.
    return formatted("%.16g", value * 100.0) + "%";
}

float EvaluationFormats::floatValue(const std::string& text) {
    const float value = std::strtof(text.c_str(), nullptr);
    // strtof also accepts "nan" and "inf" and overflows to infinity; these read as 0.
    return std::isfinite(value) ? value : 0.0f;
}
