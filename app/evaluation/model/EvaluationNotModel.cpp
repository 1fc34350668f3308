/*
 * Maps the JSON of a trainee who has not taken part to the model.
 */
#include "app/evaluation/model/EvaluationNotModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationNotModel::jsonProperties() const {
    // `selected` is left out because it is the page's own mark, not part of the reply.
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("userId", &EvaluationNotModel::userId_)
            .text("iconUrl", &EvaluationNotModel::iconUrl_)
            .text("name", &EvaluationNotModel::name_);
    return list;
}
