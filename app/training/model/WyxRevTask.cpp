/*
 * Fills one row of an online class from its JSON and strips markup from server texts. The key
 * table sends "name" through strippedText, which passes strings on to removeHTML2.
 */
#include "app/training/model/WyxRevTask.h"

#include "app/gateway/model/ModelKeyTable.h"

std::string WyxRevTask::removeHTML2(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    bool inside = false;  // in an odd piece, between two brackets
    for (char c : text) {
        if (c == '<' || c == '>') {
            // Either bracket flips the state, so a lone one counts too: "a > b" keeps "a " and
            // drops the rest.
            inside = !inside;
        } else if (!inside) {
            kept.push_back(c);
        }
    }
    static const std::string kSpace = "&nbsp;";
    // Runs after the brackets are gone, so "&nb<b>sp;" is joined and removed as well. Searching
    // again from the same place catches entities that stand side by side.
    for (auto at = kept.find(kSpace); at != std::string::npos; at = kept.find(kSpace, at)) {
        kept.erase(at, kSpace.size());
    }
    return kept;
}

nlohmann::json WyxRevTask::strippedText(const nlohmann::json& value) {
    return value.is_string() ? removeHTML2(value.get<std::string>()) : std::string();
}

const ModelKeyTable& WyxRevTask::keyTable() const {
    using T = WyxRevTask;
    static const ModelKeyTable table =
        ModelKeyTable("WyxRevTask")
            .key("id", &T::taskId_)
            .convert<T>("name", [](T& t, const nlohmann::json& v) { t.name_ = strippedText(v); })
            .key("type", &T::type_)
            .key("resId", &T::resId_)
            .key("restype", &T::resType_)
            .key("resDownloadUrl", &T::resDownloadUrl_)
            .key("ordNum", &T::ordNum_)
            .key("duration", &T::duration_)
            .key("begDate", &T::begDate_)
            .key("endDate", &T::endDate_)
            .key("status", &T::status_)
            .key("progress", &T::progress_)
            .key("parentId", &T::parentId_)
            .key("courseInfo", &T::courseInfo_)
            .key("resName", &T::resName_)
            .key("description", &T::des_)
            .key("isEvaluation", &T::isEvaluation_);
    return table;
}
