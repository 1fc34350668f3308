#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The figures of the results pages as the platform's format strings print them.
class EvaluationFormats {
  public:
    // "%0.2f".
    static std::string twoDecimals(double value);
    // "%.0f%%".
    static std::string wholePercent(double value);
    // done / total × 100 in single precision, 0 when there is no total.
    static float participation(long long done, long long total);
    // A questionnaire's rate: the fraction × 100 as the platform's number text (at most 16
    // significant digits) and "%": 0.29 → "29%", 0.125 → "12.5%". A value that is no number
    // reads as 0.
    static std::string questionnaireRate(const nlohmann::json& fraction);
    // The leading decimal of a text as a float (0 when it has none), as the platform reads it.
    static float floatValue(const std::string& text);
};
