/*
 * Reads one piece of advice from JSON and turns its textual release date into seconds.
 */
#include "app/evaluation/model/EvaluationFeedbackModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationFeedbackModel::jsonProperties() const {
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("adviceContent", &EvaluationFeedbackModel::adviceContent_)
            .text("iconUrl", &EvaluationFeedbackModel::iconUrl_)
            .text("releaseDate", &EvaluationFeedbackModel::releaseDate_);
    return list;
}

std::optional<long long> EvaluationFeedbackModel::releaseSeconds() const {
    // Eighteen digits stay below the limit of long long, about 9.2e18, so the loop below can't
    // overflow.
    if (!releaseDate_ || releaseDate_->empty() || releaseDate_->size() > 18) return std::nullopt;
    long long value = 0;
    for (char c : *releaseDate_) {
        // A sign, space or decimal point makes the whole date unreadable; no partial value is
        // returned.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // "1700000000000" has 13 digits and gives 1700000000; a 10-digit text is returned unchanged.
    return releaseDate_->size() == 13 ? value / 1000 : value;
}
